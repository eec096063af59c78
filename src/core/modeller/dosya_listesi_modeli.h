#pragma once
// The case list of either mode as a table model: the list filter the page was opened with, and the rows of
// the store shown through columns named after the fields of DosyaListeSatiri. The list page only shows it.

#include "core/sozluk/calisma_modu.h"
#include "core/sozluk/gecis_verileri.h"
#include "core/veritabani/satirlar.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace mirvelta {

class DosyaListesiModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    // A shown column: its header and the field of DosyaListeSatiri it shows.
    struct Sutun {
        QString baslik;
        QString alan;
    };

    explicit DosyaListesiModeli(const ModTanimi& mod, QObject* parent = nullptr);

    const ModTanimi& mod() const { return *mod_; }

    // The list filter (`dosya_turu`): "Açık" at first, then the data of the last on_show (empty: "Açık").
    const DosyaFiltresi& filtre() const { return filtre_; }
    void on_show(const GecisVerisi& data) { filtre_ = dosya_filtresi_oku(data); }

    void sutunlari_ayarla(QList<Sutun> sutunlar);
    void satirlari_ayarla(QList<DosyaListeSatiri> satirlar);
    const QList<DosyaListeSatiri>& satirlar() const { return satirlar_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const ModTanimi* mod_;
    DosyaFiltresi filtre_;
    QList<Sutun> sutunlar_;
    QList<int> sutun_siralari_;
    QList<DosyaListeSatiri> satirlar_;
};

} // namespace mirvelta

#pragma once
// The parties panel of the detail pages without its window: the parties table of the loaded file as a Qt
// item model (TarafTabloSatiri: row id the party id, first column the running number), the remembered
// party and the store operations of the form's buttons. The panel widget only mirrors it.

#include "dosya_detay_kurallari.h"

#include <QAbstractTableModel>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace mirvelta {

class DBManager;

class TarafTabloModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TarafTabloModeli(const DetayTanimi& t, QObject* parent = nullptr);

    void satirlari_ayarla(QList<TarafSatiri> satirlar);
    const QList<TarafSatiri>& satirlar() const { return satirlar_; }
    // The party id of a row (the row's identifier), or -1.
    qint64 taraf_id(int satir) const;
    int satir_bul(qint64 taraf_id) const;
    // The row's values as shown, in column order (the running number first; a missing value as "").
    QStringList degerler(int satir) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const DetayTanimi* t_;
    QList<TarafSatiri> satirlar_;
};

// The form's texts by field key (tur, tckn, ad_soyad, baba, anne, dogum, adres, telefon, vekil,
// vekil_telefon).
using TarafFormu = QMap<QString, QString>;

class TarafPaneliModeli {
public:
    // `depo` gives the store at each use (the program's db() unless a test sets its own).
    TarafPaneliModeli(const DetayTanimi& t, std::function<DBManager&()> depo);

    const DetayTanimi& tanim() const { return *t_; }
    TarafTabloModeli& tablo() { return tablo_; }
    std::optional<qint64> aktif_dosya_id() const { return aktif_dosya_id_; }
    std::optional<qint64> secili_taraf_id() const { return secili_taraf_id_; }

    // Shows the parties of `dosya_id`; another file than the one shown forgets the remembered party. A
    // store failure leaves the table as it was after its last complete load (false, `hata` set).
    bool dosya_yukle(std::optional<qint64> dosya_id, QString* hata = nullptr);
    // Empties the table and forgets the file and the remembered party (a file that cannot be shown).
    void bosalt();

    // The selection: the first selected row's party becomes the remembered one; the form values of that
    // row (no value with no row).
    std::optional<TarafFormu> sec(int ilk_secili_satir);
    void temizle() { secili_taraf_id_.reset(); }

    // The store operations; each returns false with `hata` set when the store call failed (the table
    // keeps its last complete load). ekle with no file loaded and guncelle/sil with no remembered party do
    // nothing and return false with an empty `hata`.
    bool ekle(const TarafFormu& form, QString* hata = nullptr);
    bool guncelle(const TarafFormu& form, QString* hata = nullptr);
    bool sil(QString* hata = nullptr);

    // The record of the form: every field as typed; mediation gives baba, anne and dogum as empty texts.
    TarafKaydi kayit(const TarafFormu& form) const;

private:
    const DetayTanimi* t_;
    std::function<DBManager&()> depo_;
    TarafTabloModeli tablo_;
    std::optional<qint64> aktif_dosya_id_;
    std::optional<qint64> secili_taraf_id_;
};

} // namespace mirvelta

#pragma once
// The status page of the open files of a mode: the four filter cards, the remaining days of each file
// coloured by the warning limit, the fee state, the search and the data signature by which a show
// decides whether the table needs building again. Plain rules and a Qt table model; the page only
// mirrors them.

#include "core/sozluk/calisma_modu.h"
#include "core/veritabani/satirlar.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QString>

namespace mirvelta {

enum class DurumFiltresi { Tumu, Kritik, Bekleyen, Tahsil };
// "Tümü", "Kritik", "Bekleyen", "Tahsil".
QString durum_filtresi_metni(DurumFiltresi f);

// The filter after a click on the card of `kart`: that card's filter, or "Tümü" when it already was.
DurumFiltresi kart_tiklandi(DurumFiltresi aktif, DurumFiltresi kart);

// How a row looks: overdue or under the limit, under the limit plus 10 days, fee collected, the rest.
enum class DurumEtiketi { Kritik, Uyari, Basari, Normal };

struct DurumSatiri {
    qint64 id = 0;
    QString dosya_no;
    QString gorev_tarihi;
    QString asama;
    QString kalan_metni;
    QString ucret_metni;
    QString durum_metni;
    DurumEtiketi etiket = DurumEtiketi::Normal;
};

struct DurumGorunumu {
    QString baslik;        // "DURUM ANALİZİ (UZLAŞTIRMA)"
    int acik = 0;          // every open file of the mode, whatever the filter and the search
    int kritik = 0;        // files overdue or under the limit (a collected fee still counts)
    double bekleyen = 0.0; // fees "Bekliyor"
    double tahsil = 0.0;   // fees "Ödendi"
    QList<DurumSatiri> satirlar; // the rows the filter and the search let through, in the store's order
    QString imza;
    // The value shown on a card: the two counts, or the sum in whole lira ("4.000 TL").
    QString kart_degeri(DurumFiltresi f) const;
};

// The warning limit `uyari_gunu`: a decimal number truncated to whole days; 5 for a text that is none.
int uyari_limiti_oku(const QString& metin);

// The search text and the row's search source are lower-cased by this one locale-independent rule.
QString durum_aramasi_kucult(const QString& metin);

// Rows count, id of the store's last row (0 without rows), filter, search text and mode, joined by "_".
QString durum_veri_imzasi(const QList<DosyaListeSatiri>& dosyalar, DurumFiltresi filtre, const QString& arama,
                          CalismaModu mod);

// Builds the view from the open files of the mode (as dosyalari_getir gives them, newest first). Fees are
// read by the store's money reader, so "1.250,50" is 1250.50 and "1.000" is 1000.
DurumGorunumu durum_gorunumu_kur(const QList<DosyaListeSatiri>& dosyalar, int uyari_limiti,
                                 DurumFiltresi filtre, const QString& arama, CalismaModu mod,
                                 const QString& imza, QDate bugun);

// The table of the page: a hidden id column and the six shown ones.
class DurumTabloModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    static const QStringList& basliklar();
    static const QList<int>& genislikler();

    void satirlari_ayarla(QList<DurumSatiri> satirlar);
    const QList<DurumSatiri>& satirlar() const { return satirlar_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The role that gives a row's tag (DurumEtiketi as int).
    static constexpr int EtiketRolu = Qt::UserRole + 1;

private:
    QList<DurumSatiri> satirlar_;
};

} // namespace mirvelta

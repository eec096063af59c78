#pragma once
// The notes page: the view a navigation value asks for (every open file's notes, or one file's), the
// filter as the user types, the way back, and the table of the rows. The page only mirrors it.

#include "core/sozluk/calisma_modu.h"
#include "core/sozluk/gecis_verileri.h"
#include "core/veritabani/satirlar.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <optional>

namespace mirvelta {

// What a NotlarimGorunumu value shows: a whole number is one file's view, anything else (GLOBAL, a mode
// name, nothing) the notes of every open file.
struct NotlarGorunumu {
    std::optional<qint64> dosya_id;
    QString baslik; // "TÜM NOTLARIM" / "DOSYA NOTLARI (12)"
    bool dosya_mi() const { return dosya_id.has_value(); }
};
NotlarGorunumu notlar_gorunumu(const GecisVerisi& veri);

// Whether the row's date, content and reference (as the store gave it), joined by blanks, contain the
// search text; both lower-cased by the locale-independent rule. An empty search matches every row.
bool not_eslesir(const NotSatiri& satir, const QString& arama);

// The back button: the mode's detail page with (id, the mode's home page, "Açık") for a file view, the
// mode's home page alone otherwise.
std::pair<SayfaAnahtari, GecisVerisi> notlar_geri_donus(const GecisVerisi& son_kaynak, CalismaModu mod);

// The table: a hidden note id, the date, the reference ("Bu Dosya" in a file view) and the content. It
// holds the rows of the last load less the deleted ones, and shows those that match the filter.
class NotlarTabloModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    static const QStringList& basliklar();
    static const QList<int>& genislikler();

    void yukle(QList<NotSatiri> satirlar, bool dosya_gorunumu);
    void filtrele(const QString& arama);
    // Removes the note from the rows and the cache.
    void notu_cikar(qint64 not_id);
    const QList<NotSatiri>& onbellek() const { return onbellek_; }
    const QList<NotSatiri>& gorunen() const { return gorunen_; }
    std::optional<NotSatiri> satir(int sira) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void doldur();
    QList<NotSatiri> onbellek_;
    QList<NotSatiri> gorunen_;
    QString arama_;
    bool dosya_gorunumu_ = false;
};

} // namespace mirvelta

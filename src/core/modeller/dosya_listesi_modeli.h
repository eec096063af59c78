#pragma once
// The case list of either mode: what the two list pages differ by (DosyaListesiTanimi), the rules that
// turn a filter into a title and headings and a store row into the texts of a table row, and the table
// model the page shows. The list page only mirrors the model; DosyaListesiDenetcisi
// (dosya_listesi_denetcisi.h) loads it and carries out the page's actions.

#include "core/sozluk/calisma_modu.h"
#include "core/sozluk/gecis_verileri.h"
#include "core/veritabani/satirlar.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace mirvelta {

// An entry of a list page's context menu; Ayrac is a separator.
enum class ListeEylemi { Ayrac, KlasorAc, Detay, Sil };

struct ListeMenuOgesi {
    ListeEylemi eylem;
    QString metin;
    bool tehlikeli = false; // shown in red
};

// What the mediation and the conciliation list differ by.
struct DosyaListesiTanimi {
    CalismaModu mod;
    QString ilk_baslik;           // the title before the first on_show
    QStringList sutun_kimlikleri; // also the headings before the first on_show
    QList<int>
        sutun_genislikleri; // least widths in pixels of the 1920 x 1080 layout; more room is shared out
    bool dikey_kaydirma;    // vertical scroll bar
    bool seritli;           // alternating row stripes
    QString arama_ipucu;
    int arama_en_az;      // characters (after trimming) from which the search starts
    bool aramayi_temizle; // on_show empties the search field
    bool excel;           // the spreadsheet report button
    QList<ListeMenuOgesi> menu;
    // Opening the folder: mediation offers to create a missing one, conciliation opens the mode folder.
    bool klasor_yoksa_sor;
    // The detail page gets (id, this page's key, filter) instead of (id, filter).
    bool detaya_sayfa_anahtari;
    QString silme_hatasi_oneki; // before the error text of a failed delete
};

const DosyaListesiTanimi& dosya_listesi_tanimi(CalismaModu mod);

// --- The rules ----------------------------------------------------------------------------------------

// The title after on_show with `filtre`.
QString liste_basligi(CalismaModu mod, const DosyaFiltresi& filtre);
// The headings after on_show with `filtre`.
QStringList sutun_basliklari(CalismaModu mod, const DosyaFiltresi& filtre);
// The texts of a table row, one per column, with the days left counted up to `bugun`.
QStringList satir_metinleri(CalismaModu mod, const DosyaListeSatiri& satir, const QDate& bugun);
// The search term that typing `metin` leads to: the text trimmed, or empty (no search) when it is
// shorter than the mode's minimum.
QString arama_terimi(CalismaModu mod, const QString& metin);

// --- The table model ----------------------------------------------------------------------------------

class DosyaListesiModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DosyaListesiModeli(const ModTanimi& mod, QObject* parent = nullptr);

    const ModTanimi& mod() const { return *mod_; }
    const DosyaListesiTanimi& tanim() const { return dosya_listesi_tanimi(mod_->mod); }

    // The list filter (`dosya_turu`): "Açık" at first, then the data of the last on_show (empty: "Açık").
    const DosyaFiltresi& filtre() const { return filtre_; }
    // Takes the filter and sets the headings for it.
    void on_show(const GecisVerisi& data);

    // Replaces the rows; their texts are counted up to `bugun`, each when it is first asked for (a table
    // of ten thousand rows shows only a screenful).
    void satirlari_ayarla(QList<DosyaListeSatiri> satirlar, const QDate& bugun);
    // The same for the rows of `kaynak` at the positions `secim`, in that order; no row is copied (a
    // search shows part of the list it keeps).
    void satirlari_ayarla(QList<DosyaListeSatiri> kaynak, std::vector<int> secim, const QDate& bugun);
    // The rows as shown.
    const QList<DosyaListeSatiri>& satirlar() const;
    const DosyaListeSatiri& satir(int satir) const;
    // The texts of row `satir` as shown.
    const QStringList& satir_metni(int satir) const;
    const QStringList& basliklar() const { return basliklar_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const ModTanimi* mod_;
    DosyaFiltresi filtre_;
    QStringList basliklar_;
    QList<DosyaListeSatiri> kaynak_;
    std::optional<std::vector<int>> secim_;
    mutable std::optional<QList<DosyaListeSatiri>> secilenler_; // satirlar() of a selection, once asked
    QDate bugun_;
    mutable std::vector<std::optional<QStringList>> metinler_;
};

} // namespace mirvelta

#pragma once
// What a case list page does, without a window: loading its model from the store, the live search, the
// double click to the detail page, opening the archive folder, deleting a case file with its folder and
// the spreadsheet report. The page hands in how to ask, tell and navigate (Baglantilar); tests hand in
// recorders and drive it against a real store and archive.

#include "core/sozluk/soru_turu.h"
#include "dosya_listesi_modeli.h"

#include <functional>
#include <optional>
#include <vector>

namespace mirvelta {

class DBManager;

enum class MesajTuru { Bilgi, Uyari, Hata };

class DosyaListesiDenetcisi {
public:
    struct Baglantilar {
        // The yes-or-no box (waits for the answer); `tur` tells a question whose yes destroys data.
        std::function<bool(const QString& baslik, const QString& mesaj, SoruTuru tur)> sor;
        std::function<void(MesajTuru tur, const QString& baslik, const QString& mesaj)> bildir;
        // show_frame of the shell.
        std::function<void(const SayfaAnahtari& sayfa, const GecisVerisi& veri)> sayfa_goster;
        // The save dialog of the report: the chosen path, or empty when cancelled.
        std::function<QString()> kayit_yolu_sor;
    };

    // `depo` gives the store when it is first needed.
    DosyaListesiDenetcisi(std::function<DBManager&()> depo, const ModTanimi& mod, Baglantilar baglantilar);

    DosyaListesiModeli& model() { return model_; }
    const DosyaListesiModeli& model() const { return model_; }
    const DosyaListesiTanimi& tanim() const { return model_.tanim(); }

    // The title (lbl_baslik) and the text of the search field (ent_search) as they should be shown.
    const QString& baslik() const { return baslik_; }
    const QString& arama_metni() const { return arama_metni_; }

    // on_show(data): the filter (empty: "Açık"), the title and headings; conciliation empties the search
    // field, mediation leaves it; then loads without search.
    void on_show(const GecisVerisi& data);
    // Loads with the current filter and `term` what dosya_ara (non-empty term) or dosyalari_getir gives.
    // The files of the filter are read once with the texts the store's search looks in and kept while
    // the store's data and the day stay as read: a term is then answered from them, a term that extends
    // the last one only among the rows it found. A term with a wildcard goes to the store. When the store
    // fails, the table keeps what it showed; false then.
    bool verileri_yukle(const QString& term = {});
    // A change of the search field's text.
    void arama_yap(const QString& metin);

    // The actions on a table row (its position in the model); a position outside the rows does nothing.
    // Folders open through the platform's opener (platform::dosya_ac).
    void detay_ac(int satir);
    void klasor_ac(int satir);
    void dosya_sil(int satir);
    // The spreadsheet report of the rows as shown.
    void export_excel();

private:
    void hata(const QString& mesaj);

    DBManager& depo() const { return depo_(); }
    bool liste_gecerli(const DBManager& depo, const QDate& bugun) const;
    bool depodan_yukle(const QString& term);

    std::function<DBManager&()> depo_;
    Baglantilar b_;
    DosyaListesiModeli model_;
    QString baslik_;
    QString arama_metni_;
    // The files of a filter with their search texts, and the last term answered from them.
    std::optional<AranabilirListe> liste_;
    QString liste_filtresi_;
    QDate liste_gunu_;
    std::optional<QString> son_terim_;
    std::vector<int> son_bulunan_;
};

} // namespace mirvelta

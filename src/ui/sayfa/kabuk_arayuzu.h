#pragma once
// What a page may ask of the main window. Pages receive this narrow interface instead of the window
// itself; the main window (UzlastirmaApp) implements it, and page tests hand in a small fake
// (tests/ui/sahte_kabuk.h), so a page is built and tested without the window.

#include "core/sozluk/calisma_modu.h"
#include "core/sozluk/gecis_verileri.h"


class QObject;
class QString;

namespace mirvelta {
class DBManager;
}

namespace mirvelta::ui {

class KabukArayuzu {
public:
    virtual ~KabukArayuzu() = default;

    // Raises the page `page_name` and calls its on_show with `data` a moment later.
    virtual void show_frame(const SayfaAnahtari& page_name, const GecisVerisi& data = {}) = 0;
    // The working mode chosen on the mode-selection page.
    virtual CalismaModu aktif_mod() const = 0;
    virtual void aktif_modu_ayarla(CalismaModu mod) = 0;
    const ModTanimi& mod() const { return mod_tanimi(aktif_mod()); }
    // Closes the open floating menu of the top bar, if any.
    virtual void _floating_menu_kapat() = 0;
    // Refreshes the information shown in the header (notice band and top bar).
    virtual void header_bilgi_guncelle() = 0;
    // Reloads the rows of the page `page_name` of the page table (its verileri_yukle), when it exists: a
    // detail page saved a file and the list page shows it again with the filter it last showed.
    virtual void sayfa_verilerini_yukle(const SayfaAnahtari& page_name) { (void)page_name; }
    // The store the pages read and write: the program's db() unless the shell was given another (tests).
    virtual DBManager& depo();
    // Ends the program after a restore replaced the database file: no exit question, no backup, the
    // store (already shut down by the restore) is not written again.
    virtual void geri_yukleme_sonrasi_bitir() {}
    // The update script a finished download left to run when the program closes; empty: none.
    virtual QString bekleyen_guncelleme_betigi() const;
    virtual void bekleyen_guncelleme_betigi_ayarla(const QString& yol) { (void)yol; }
};

// The store of `kabuk`; the program's db() for a page built without a shell.
DBManager& kabuk_deposu(KabukArayuzu* kabuk);

} // namespace mirvelta::ui

#pragma once
// What a page may ask of the main window. Pages receive this narrow interface instead of the window
// itself; the main window (UzlastirmaApp) implements it, and page tests hand in a small fake
// (tests/ui/sahte_kabuk.h), so a page is built and tested without the window.

#include "core/sozluk/calisma_modu.h"
#include "core/sozluk/gecis_verileri.h"

#include <functional>

class QObject;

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
    // Runs `is` on the interface thread on a later turn of its event loop, unless `baglam` is gone by
    // then. Callable from any thread: this is how a worker hands its result to a page.
    virtual void arayuzde_calistir(QObject* baglam, std::function<void()> is);
};

} // namespace mirvelta::ui

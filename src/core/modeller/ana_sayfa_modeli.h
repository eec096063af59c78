#pragma once
// The state of a home page of either mode: whether it was shown before and the view it last opened.

#include "core/sozluk/calisma_modu.h"
#include "core/sozluk/gecis_verileri.h"

#include <optional>

namespace mirvelta {

class AnaSayfaModeli {
public:
    explicit AnaSayfaModeli(const ModTanimi& mod) : mod_(&mod) {}

    // What on_show does with `data`: an empty value after the first show does nothing; otherwise the
    // dashboard is shown.
    enum class Gosterim { Yok, Pano };
    Gosterim on_show(const GecisVerisi& data);

    bool yuklendi() const { return yuklendi_; }
    // The last list view opened (`_last_dashboard_view`); none before the first.
    std::optional<AnaSayfaGorunumu> son_gorunum() const { return son_gorunum_; }
    void gorunum_acildi(AnaSayfaGorunumu g) { son_gorunum_ = g; }
    const ModTanimi& mod() const { return *mod_; }

private:
    const ModTanimi* mod_;
    bool yuklendi_ = false;
    std::optional<AnaSayfaGorunumu> son_gorunum_;
};

} // namespace mirvelta

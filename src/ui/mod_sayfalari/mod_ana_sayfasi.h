#pragma once
// The home page of either mode: one implementation, driven by the mode description. UzlastirmaAnaSayfa
// and ArabuluculukAnaSayfa only pick the description.

#include "core/modeller/ana_sayfa_modeli.h"
#include "ui/sayfa/yer_tutucu_sayfa.h"

namespace mirvelta::ui {

class ModAnaSayfasi : public YerTutucuSayfa {
    Q_OBJECT
public:
    ModAnaSayfasi(const ModTanimi& mod, QWidget* parent, KabukArayuzu* controller);

    // An AnaSayfaGorunumu or empty; empty after the first show does nothing.
    void on_show(const GecisVerisi& data) override;
    void show_default_view() override {}

    AnaSayfaModeli model;
};

} // namespace mirvelta::ui

#pragma once
// The conciliation home page.

#include "ui/mod_sayfalari/mod_ana_sayfasi.h"

namespace mirvelta::ui {

class UzlastirmaAnaSayfa : public ModAnaSayfasi {
    Q_OBJECT
public:
    UzlastirmaAnaSayfa(QWidget* parent, KabukArayuzu* controller)
        : ModAnaSayfasi(mod_tanimi(CalismaModu::Uzlastirma), parent, controller) {}
};

} // namespace mirvelta::ui

/*
 * Binds the shared mode home page to the mediation definition; it adds no behaviour of its own.
 */
#pragma once
// The mediation home page.

#include "ui/mod_sayfalari/mod_ana_sayfasi.h"

namespace mirvelta::ui {

class ArabuluculukAnaSayfa : public ModAnaSayfasi {
    Q_OBJECT
public:
    ArabuluculukAnaSayfa(QWidget* parent, KabukArayuzu* controller)
        : ModAnaSayfasi(mod_tanimi(CalismaModu::Arabuluculuk), parent, controller) {}
};

} // namespace mirvelta::ui

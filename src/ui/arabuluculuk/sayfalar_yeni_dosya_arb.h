/*
 * Binds the shared new-file page to the mediation definition; it adds no behaviour of its own.
 */
#pragma once
// The mediation new-file page.

#include "ui/mod_sayfalari/mod_yeni_dosya.h"

namespace mirvelta::ui {

class ArbYeniDosyaSayfasi : public ModYeniDosyaSayfasi {
    Q_OBJECT
public:
    ArbYeniDosyaSayfasi(QWidget* parent, KabukArayuzu* controller)
        : ModYeniDosyaSayfasi(mod_tanimi(CalismaModu::Arabuluculuk), parent, controller) {}
};

} // namespace mirvelta::ui

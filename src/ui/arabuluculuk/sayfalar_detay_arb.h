#pragma once
// The mediation file detail page.

#include "ui/mod_sayfalari/mod_dosya_detay.h"

namespace mirvelta::ui {

class ArbDosyaDetaySayfasi : public ModDosyaDetaySayfasi {
    Q_OBJECT
public:
    ArbDosyaDetaySayfasi(QWidget* parent, KabukArayuzu* controller)
        : ModDosyaDetaySayfasi(mod_tanimi(CalismaModu::Arabuluculuk), parent, controller) {}
};

} // namespace mirvelta::ui

#pragma once
// The conciliation file detail page.

#include "ui/mod_sayfalari/mod_dosya_detay.h"

namespace mirvelta::ui {

class DosyaDetaySayfasi : public ModDosyaDetaySayfasi {
    Q_OBJECT
public:
    DosyaDetaySayfasi(QWidget* parent, KabukArayuzu* controller)
        : ModDosyaDetaySayfasi(mod_tanimi(CalismaModu::Uzlastirma), parent, controller) {}
};

} // namespace mirvelta::ui

#pragma once
// The conciliation new-file page.

#include "ui/mod_sayfalari/mod_yeni_dosya.h"

namespace mirvelta::ui {

class YeniDosyaSayfasi : public ModYeniDosyaSayfasi {
    Q_OBJECT
public:
    YeniDosyaSayfasi(QWidget* parent, KabukArayuzu* controller)
        : ModYeniDosyaSayfasi(mod_tanimi(CalismaModu::Uzlastirma), parent, controller) {}
};

} // namespace mirvelta::ui

#pragma once
// The support request page. Until its content is built it shows its title.

#include "ui/ofis/yer_tutucu_sayfa.h"

namespace mirvelta::ui {

class IletisimDestekSayfasi : public YerTutucuSayfa {
    Q_OBJECT
public:
    IletisimDestekSayfasi(QWidget* parent, KabukArayuzu* controller);
    bool on_show_kancasi() const override { return false; }
};

} // namespace mirvelta::ui

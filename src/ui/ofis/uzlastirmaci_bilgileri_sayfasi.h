#pragma once
// The practitioner's profile page. Until its content is built it shows its title.

#include "ui/ofis/yer_tutucu_sayfa.h"

namespace mirvelta::ui {

class UzlastirmaciBilgileriSayfasi : public YerTutucuSayfa {
    Q_OBJECT
public:
    UzlastirmaciBilgileriSayfasi(QWidget* parent, KabukArayuzu* controller);
    // The data is ignored; the profile is reloaded.
    void on_show(const GecisVerisi&) override {}
};

} // namespace mirvelta::ui

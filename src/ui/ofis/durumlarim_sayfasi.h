#pragma once
// The status page of the open files. Until its content is built it shows its title.

#include "ui/ofis/yer_tutucu_sayfa.h"

namespace mirvelta::ui {

class DurumlarimSayfasi : public YerTutucuSayfa {
    Q_OBJECT
public:
    DurumlarimSayfasi(QWidget* parent, KabukArayuzu* controller);
    // The data is ignored; a background refresh follows.
    void on_show(const GecisVerisi&) override {}
};

} // namespace mirvelta::ui

#pragma once
// The notes page: every note of the files, or those of one file. Until its content is built it shows its title.

#include "ui/ofis/yer_tutucu_sayfa.h"

namespace mirvelta::ui {

class NotlarimSayfasi : public YerTutucuSayfa {
    Q_OBJECT
public:
    NotlarimSayfasi(QWidget* parent, KabukArayuzu* controller);
    // A NotlarimGorunumu: "GLOBAL" or a case-file id.
    void on_show(const GecisVerisi&) override {}
};

} // namespace mirvelta::ui

#pragma once
// The settings page: its tabs come from the table of settings tabs (ayarlar_sekmeleri.h), the tab in
// view from its model. Until the tabs are built it shows its title.

#include "core/modeller/ayarlar_modeli.h"
#include "ui/ofis/yer_tutucu_sayfa.h"

namespace mirvelta::ui {

class AyarlarSayfasi : public YerTutucuSayfa {
    Q_OBJECT
public:
    AyarlarSayfasi(QWidget* parent, KabukArayuzu* controller);
    // An AyarlarSekmesi: empty selects the first tab, an unknown key keeps the current one. An open
    // floating menu of the main window is closed first.
    void on_show(const GecisVerisi& data) override;

    AyarlarModeli model;
};

} // namespace mirvelta::ui

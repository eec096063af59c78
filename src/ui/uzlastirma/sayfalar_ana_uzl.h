#pragma once
// The conciliation home page.

#include "ui/ana_pencere/gecis.h"
#include "ui/ana_pencere/yer_tutucu_sayfa.h"

namespace mirvelta::ui {

class UzlastirmaAnaSayfa : public YerTutucuSayfa, public GosterimKancasi, public VarsayilanGorunumKancasi {
    Q_OBJECT
public:
    UzlastirmaAnaSayfa(QWidget* parent, UzlastirmaApp* controller);
    // An AnaSayfaGorunumu or empty; empty after the first show does nothing.
    void on_show(const GecisVerisi& data) override;
    void show_default_view() override {}

    bool _page_loaded = false;
};

} // namespace mirvelta::ui

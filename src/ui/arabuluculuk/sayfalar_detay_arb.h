#pragma once
// The mediation file detail page.

#include "ui/ana_pencere/gecis.h"
#include "ui/ana_pencere/yer_tutucu_sayfa.h"

namespace mirvelta::ui {

class ArbDosyaDetaySayfasi : public YerTutucuSayfa, public GosterimKancasi {
    Q_OBJECT
public:
    ArbDosyaDetaySayfasi(QWidget* parent, UzlastirmaApp* controller);
    // The data that opens a file (DetayGecisVerisi).
    void on_show(const GecisVerisi&) override {}
};

} // namespace mirvelta::ui

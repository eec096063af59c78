#pragma once
// The conciliation new-file page.

#include "ui/ana_pencere/gecis.h"
#include "ui/ana_pencere/yer_tutucu_sayfa.h"

namespace mirvelta::ui {

class YeniDosyaSayfasi : public YerTutucuSayfa, public GosterimKancasi {
    Q_OBJECT
public:
    YeniDosyaSayfasi(QWidget* parent, UzlastirmaApp* controller);
    // The data is ignored; the form is cleared.
    void on_show(const GecisVerisi&) override {}
};

} // namespace mirvelta::ui

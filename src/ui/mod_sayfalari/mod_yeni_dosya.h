#pragma once
// The new-file page of either mode: one implementation, driven by the mode description. YeniDosyaSayfasi
// and ArbYeniDosyaSayfasi only pick the description.

#include "ui/sayfa/yer_tutucu_sayfa.h"

namespace mirvelta::ui {

class ModYeniDosyaSayfasi : public YerTutucuSayfa {
    Q_OBJECT
public:
    ModYeniDosyaSayfasi(const ModTanimi& mod, QWidget* parent, KabukArayuzu* controller)
        : YerTutucuSayfa(mod.yeni_dosya, parent, controller), mod_(&mod) {}

    // The data is ignored; the form is cleared.
    void on_show(const GecisVerisi&) override {}
    const ModTanimi& mod() const { return *mod_; }

private:
    const ModTanimi* mod_;
};

} // namespace mirvelta::ui

#pragma once
// The file detail page of either mode: one implementation, driven by the mode description.
// DosyaDetaySayfasi and ArbDosyaDetaySayfasi only pick the description.

#include "ui/sayfa/yer_tutucu_sayfa.h"

namespace mirvelta::ui {

class ModDosyaDetaySayfasi : public YerTutucuSayfa {
    Q_OBJECT
public:
    ModDosyaDetaySayfasi(const ModTanimi& mod, QWidget* parent, KabukArayuzu* controller)
        : YerTutucuSayfa(mod.dosya_detay, parent, controller), mod_(&mod) {}

    // The data that opens a file (DetayGecisVerisi).
    void on_show(const GecisVerisi&) override {}
    const ModTanimi& mod() const { return *mod_; }

private:
    const ModTanimi* mod_;
};

} // namespace mirvelta::ui

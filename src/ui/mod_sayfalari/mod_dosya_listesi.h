#pragma once
// The case list of either mode: one implementation, driven by the mode description. DosyalarimSayfasi and
// ArbDosyalarimSayfasi only pick the description.

#include "core/modeller/dosya_listesi_modeli.h"
#include "ui/sayfa/yer_tutucu_sayfa.h"

namespace mirvelta::ui {

class ModDosyaListesi : public YerTutucuSayfa {
    Q_OBJECT
public:
    ModDosyaListesi(const ModTanimi& mod, QWidget* parent, KabukArayuzu* controller);

    // The list filter (DosyaFiltresi); empty means "Açık".
    void on_show(const GecisVerisi& data) override;
    void verileri_yukle(const QString& term = {}) override;

    DosyaListesiModeli model;
};

} // namespace mirvelta::ui

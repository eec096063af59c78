#pragma once
// The conciliation file list.

#include "ui/mod_sayfalari/mod_dosya_listesi.h"

namespace mirvelta::ui {

class DosyalarimSayfasi : public ModDosyaListesi {
    Q_OBJECT
public:
    DosyalarimSayfasi(QWidget* parent, KabukArayuzu* controller)
        : ModDosyaListesi(mod_tanimi(CalismaModu::Uzlastirma), parent, controller) {}
};

} // namespace mirvelta::ui

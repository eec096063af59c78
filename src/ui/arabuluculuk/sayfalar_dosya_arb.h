/*
 * Binds the shared mode file list to the mediation definition; it adds no behaviour of its own.
 */
#pragma once
// The mediation file list.

#include "ui/mod_sayfalari/mod_dosya_listesi.h"

namespace mirvelta::ui {

class ArbDosyalarimSayfasi : public ModDosyaListesi {
    Q_OBJECT
public:
    ArbDosyalarimSayfasi(QWidget* parent, KabukArayuzu* controller)
        : ModDosyaListesi(mod_tanimi(CalismaModu::Arabuluculuk), parent, controller) {}
};

} // namespace mirvelta::ui

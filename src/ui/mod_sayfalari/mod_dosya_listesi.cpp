#include "mod_dosya_listesi.h"

namespace mirvelta::ui {

ModDosyaListesi::ModDosyaListesi(const ModTanimi& mod, QWidget* parent, KabukArayuzu* controller)
    : YerTutucuSayfa(mod.dosya_listesi, parent, controller), model(mod) {}

void ModDosyaListesi::on_show(const GecisVerisi& data) {
    model.on_show(data);
    verileri_yukle();
}

void ModDosyaListesi::verileri_yukle(const QString&) {}

} // namespace mirvelta::ui

#include "mod_ana_sayfasi.h"

namespace mirvelta::ui {

ModAnaSayfasi::ModAnaSayfasi(const ModTanimi& mod, QWidget* parent, KabukArayuzu* controller)
    : YerTutucuSayfa(mod.ana_sayfa, parent, controller), model(mod) {}

void ModAnaSayfasi::on_show(const GecisVerisi& data) {
    if (model.on_show(data) == AnaSayfaModeli::Gosterim::Pano) {
        show_default_view();
    }
}

} // namespace mirvelta::ui

#include "ayarlar_sayfasi.h"

namespace mirvelta::ui {

AyarlarSayfasi::AyarlarSayfasi(QWidget* parent, KabukArayuzu* controller_)
    : YerTutucuSayfa(sayfa::AyarlarSayfasi, parent, controller_) {}

void AyarlarSayfasi::on_show(const GecisVerisi& data) {
    if (controller != nullptr) {
        controller->_floating_menu_kapat();
    }
    model.on_show(data);
}

} // namespace mirvelta::ui

#include "sayfalar_ekstra.h"

namespace mirvelta::ui {

void AyarlarSayfasi::on_show(const GecisVerisi& data) {
    if (controller != nullptr) {
        controller->_floating_menu_kapat();
    }
    model.on_show(data);
}

} // namespace mirvelta::ui

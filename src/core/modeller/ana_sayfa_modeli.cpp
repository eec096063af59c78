#include "ana_sayfa_modeli.h"

namespace mirvelta {

AnaSayfaModeli::Gosterim AnaSayfaModeli::on_show(const GecisVerisi& data) {
    if (yuklendi_ && data.toString().isEmpty()) {
        return Gosterim::Yok;
    }
    yuklendi_ = true;
    return Gosterim::Pano;
}

} // namespace mirvelta

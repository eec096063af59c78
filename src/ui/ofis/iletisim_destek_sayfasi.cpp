#include "iletisim_destek_sayfasi.h"

namespace mirvelta::ui {

IletisimDestekSayfasi::IletisimDestekSayfasi(QWidget* parent, KabukArayuzu* controller_)
    : YerTutucuSayfa(sayfa::IletisimDestekSayfasi, parent, controller_) {}

} // namespace mirvelta::ui

#include "notlarim_sayfasi.h"

namespace mirvelta::ui {

NotlarimSayfasi::NotlarimSayfasi(QWidget* parent, KabukArayuzu* controller_)
    : YerTutucuSayfa(sayfa::NotlarimSayfasi, parent, controller_) {}

} // namespace mirvelta::ui

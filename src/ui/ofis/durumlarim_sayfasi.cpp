#include "durumlarim_sayfasi.h"

namespace mirvelta::ui {

DurumlarimSayfasi::DurumlarimSayfasi(QWidget* parent, KabukArayuzu* controller_)
    : YerTutucuSayfa(sayfa::DurumlarimSayfasi, parent, controller_) {}

} // namespace mirvelta::ui

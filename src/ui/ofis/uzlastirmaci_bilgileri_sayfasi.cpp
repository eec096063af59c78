#include "uzlastirmaci_bilgileri_sayfasi.h"

namespace mirvelta::ui {

UzlastirmaciBilgileriSayfasi::UzlastirmaciBilgileriSayfasi(QWidget* parent, KabukArayuzu* controller_)
    : YerTutucuSayfa(sayfa::UzlastirmaciBilgileriSayfasi, parent, controller_) {}

} // namespace mirvelta::ui

#include "sayfalar_detay_uzl.h"

namespace mirvelta::ui {

DosyaDetaySayfasi::DosyaDetaySayfasi(QWidget* parent, UzlastirmaApp* controller)
    : YerTutucuSayfa(QStringLiteral("DosyaDetaySayfasi"), parent, controller) {}

} // namespace mirvelta::ui

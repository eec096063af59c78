#include "sayfalar_yeni_dosya_uzl.h"

namespace mirvelta::ui {

YeniDosyaSayfasi::YeniDosyaSayfasi(QWidget* parent, UzlastirmaApp* controller)
    : YerTutucuSayfa(QStringLiteral("YeniDosyaSayfasi"), parent, controller) {}

} // namespace mirvelta::ui

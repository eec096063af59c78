/*
 * Passes its class name to the base page as title and object name.
 */
#include "sayfalar_detay_arb.h"

namespace mirvelta::ui {

ArbDosyaDetaySayfasi::ArbDosyaDetaySayfasi(QWidget* parent, UzlastirmaApp* controller)
    : YerTutucuSayfa(QStringLiteral("ArbDosyaDetaySayfasi"), parent, controller) {}

} // namespace mirvelta::ui

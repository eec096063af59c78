/*
 * Passes its class name to the base page as title and object name.
 */
#include "sayfalar_yeni_dosya_arb.h"

namespace mirvelta::ui {

ArbYeniDosyaSayfasi::ArbYeniDosyaSayfasi(QWidget* parent, UzlastirmaApp* controller)
    : YerTutucuSayfa(QStringLiteral("ArbYeniDosyaSayfasi"), parent, controller) {}

} // namespace mirvelta::ui

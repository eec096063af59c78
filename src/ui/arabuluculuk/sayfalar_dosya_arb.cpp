/*
 * Takes the list's filter from the show data, falling back to "Açık" when that is empty, and sets
 * it before asking for the reload.
 */
#include "sayfalar_dosya_arb.h"

namespace mirvelta::ui {

ArbDosyalarimSayfasi::ArbDosyalarimSayfasi(QWidget* parent, UzlastirmaApp* controller)
    : YerTutucuSayfa(QStringLiteral("ArbDosyalarimSayfasi"), parent, controller) {}

void ArbDosyalarimSayfasi::on_show(const GecisVerisi& data) {
    const QString filtre = data.toString();
    dosya_turu = filtre.isEmpty() ? QStringLiteral("Açık") : filtre;
    verileri_yukle();
}

void ArbDosyalarimSayfasi::verileri_yukle(const QString&) {}

} // namespace mirvelta::ui

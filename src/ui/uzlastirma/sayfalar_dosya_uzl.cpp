#include "sayfalar_dosya_uzl.h"

namespace mirvelta::ui {

DosyalarimSayfasi::DosyalarimSayfasi(QWidget* parent, UzlastirmaApp* controller)
    : YerTutucuSayfa(QStringLiteral("DosyalarimSayfasi"), parent, controller) {}

void DosyalarimSayfasi::on_show(const GecisVerisi& data) {
    const QString filtre = data.toString();
    dosya_turu = filtre.isEmpty() ? QStringLiteral("Açık") : filtre;
    verileri_yukle();
}

void DosyalarimSayfasi::verileri_yukle(const QString&) {}

} // namespace mirvelta::ui

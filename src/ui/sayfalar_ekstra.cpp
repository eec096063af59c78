#include "sayfalar_ekstra.h"

#include "ui/ana_pencere/uzlastirma_app.h"

namespace mirvelta::ui {

NotlarimSayfasi::NotlarimSayfasi(QWidget* parent, UzlastirmaApp* controller)
    : YerTutucuSayfa(QStringLiteral("NotlarimSayfasi"), parent, controller) {}

UzlastirmaciBilgileriSayfasi::UzlastirmaciBilgileriSayfasi(QWidget* parent, UzlastirmaApp* controller)
    : YerTutucuSayfa(QStringLiteral("UzlastirmaciBilgileriSayfasi"), parent, controller) {}

DurumlarimSayfasi::DurumlarimSayfasi(QWidget* parent, UzlastirmaApp* controller)
    : YerTutucuSayfa(QStringLiteral("DurumlarimSayfasi"), parent, controller) {}

QStringList ayarlar_sekmeleri() {
    return {QStringLiteral("tab_genel"), QStringLiteral("tab_iletisim"), QStringLiteral("tab_sablon"),
            QStringLiteral("tab_veri"), QStringLiteral("tab_yz")};
}

AyarlarSayfasi::AyarlarSayfasi(QWidget* parent, UzlastirmaApp* controller)
    : YerTutucuSayfa(QStringLiteral("AyarlarSayfasi"), parent, controller) {}

void AyarlarSayfasi::on_show(const GecisVerisi& data) {
    if (controller != nullptr && controller->floating_menu) {
        delete controller->floating_menu.data();
        controller->floating_menu = nullptr;
    }
    const QString sekme = data.toString();
    if (sekme.isEmpty()) {
        aktif_sekme = ayarlar_sekmeleri().constFirst();
    } else if (ayarlar_sekmeleri().contains(sekme)) {
        aktif_sekme = sekme;
    }
}

IletisimDestekSayfasi::IletisimDestekSayfasi(QWidget* parent, UzlastirmaApp* controller)
    : YerTutucuSayfa(QStringLiteral("IletisimDestekSayfasi"), parent, controller) {}

} // namespace mirvelta::ui

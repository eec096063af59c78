#pragma once
// The office pages of the main window: notes, the practitioner's profile, the status of open files,
// settings and support.

#include "ui/ana_pencere/gecis.h"
#include "ui/ana_pencere/yer_tutucu_sayfa.h"

#include <QStringList>

namespace mirvelta::ui {

class NotlarimSayfasi : public YerTutucuSayfa, public GosterimKancasi {
    Q_OBJECT
public:
    NotlarimSayfasi(QWidget* parent, UzlastirmaApp* controller);
    // A NotlarimGorunumu: "GLOBAL" or a case-file id.
    void on_show(const GecisVerisi&) override {}
};

class UzlastirmaciBilgileriSayfasi : public YerTutucuSayfa, public GosterimKancasi {
    Q_OBJECT
public:
    UzlastirmaciBilgileriSayfasi(QWidget* parent, UzlastirmaApp* controller);
    // The data is ignored; the profile is reloaded.
    void on_show(const GecisVerisi&) override {}
};

class DurumlarimSayfasi : public YerTutucuSayfa, public GosterimKancasi {
    Q_OBJECT
public:
    DurumlarimSayfasi(QWidget* parent, UzlastirmaApp* controller);
    // The data is ignored; a background refresh follows.
    void on_show(const GecisVerisi&) override {}
};

// The tab keys of the settings page, in tab order.
QStringList ayarlar_sekmeleri();

class AyarlarSayfasi : public YerTutucuSayfa, public GosterimKancasi {
    Q_OBJECT
public:
    AyarlarSayfasi(QWidget* parent, UzlastirmaApp* controller);
    // An AyarlarSekmesi: empty selects the first tab, an unknown key keeps the current one. An open
    // floating menu of the main window is destroyed first.
    void on_show(const GecisVerisi& data) override;

    QString aktif_sekme = QStringLiteral("tab_genel");
};

class IletisimDestekSayfasi : public YerTutucuSayfa {
    Q_OBJECT
public:
    IletisimDestekSayfasi(QWidget* parent, UzlastirmaApp* controller);
};

} // namespace mirvelta::ui

#pragma once
// The office pages of the main window: notes, the practitioner's profile, the status of open files,
// settings and support.

#include "core/modeller/ayarlar_modeli.h"
#include "ui/sayfa/yer_tutucu_sayfa.h"

namespace mirvelta::ui {

class NotlarimSayfasi : public YerTutucuSayfa {
    Q_OBJECT
public:
    NotlarimSayfasi(QWidget* parent, KabukArayuzu* controller)
        : YerTutucuSayfa(sayfa::NotlarimSayfasi, parent, controller) {}
    // A NotlarimGorunumu: "GLOBAL" or a case-file id.
    void on_show(const GecisVerisi&) override {}
};

class UzlastirmaciBilgileriSayfasi : public YerTutucuSayfa {
    Q_OBJECT
public:
    UzlastirmaciBilgileriSayfasi(QWidget* parent, KabukArayuzu* controller)
        : YerTutucuSayfa(sayfa::UzlastirmaciBilgileriSayfasi, parent, controller) {}
    // The data is ignored; the profile is reloaded.
    void on_show(const GecisVerisi&) override {}
};

class DurumlarimSayfasi : public YerTutucuSayfa {
    Q_OBJECT
public:
    DurumlarimSayfasi(QWidget* parent, KabukArayuzu* controller)
        : YerTutucuSayfa(sayfa::DurumlarimSayfasi, parent, controller) {}
    // The data is ignored; a background refresh follows.
    void on_show(const GecisVerisi&) override {}
};

class AyarlarSayfasi : public YerTutucuSayfa {
    Q_OBJECT
public:
    AyarlarSayfasi(QWidget* parent, KabukArayuzu* controller)
        : YerTutucuSayfa(sayfa::AyarlarSayfasi, parent, controller) {}
    // An AyarlarSekmesi: empty selects the first tab, an unknown key keeps the current one. An open
    // floating menu of the main window is closed first.
    void on_show(const GecisVerisi& data) override;

    AyarlarModeli model;
};

class IletisimDestekSayfasi : public YerTutucuSayfa {
    Q_OBJECT
public:
    IletisimDestekSayfasi(QWidget* parent, KabukArayuzu* controller)
        : YerTutucuSayfa(sayfa::IletisimDestekSayfasi, parent, controller) {}
    bool on_show_kancasi() const override { return false; }
};

} // namespace mirvelta::ui

#pragma once
// The navigation contract between the main window and its pages: page keys, the data handed to a page's
// on_show, and the hooks a page may offer.

#include <QString>
#include <QStringList>
#include <QVariant>

namespace mirvelta::ui {

// A page name: the class name of one of the 14 pages.
using SayfaAnahtari = QString;
// What show_frame hands to a page's on_show: empty, a text (a view, a list filter, a tab key, "GLOBAL"),
// a whole number or a list (the data that opens a detail page).
using GecisVerisi = QVariant;

namespace sayfa {
inline const QString GirisSecimEkrani = QStringLiteral("GirisSecimEkrani");
inline const QString UzlastirmaAnaSayfa = QStringLiteral("UzlastirmaAnaSayfa");
inline const QString ArabuluculukAnaSayfa = QStringLiteral("ArabuluculukAnaSayfa");
inline const QString YeniDosyaSayfasi = QStringLiteral("YeniDosyaSayfasi");
inline const QString DosyalarimSayfasi = QStringLiteral("DosyalarimSayfasi");
inline const QString ArbYeniDosyaSayfasi = QStringLiteral("ArbYeniDosyaSayfasi");
inline const QString ArbDosyalarimSayfasi = QStringLiteral("ArbDosyalarimSayfasi");
inline const QString DosyaDetaySayfasi = QStringLiteral("DosyaDetaySayfasi");
inline const QString ArbDosyaDetaySayfasi = QStringLiteral("ArbDosyaDetaySayfasi");
inline const QString NotlarimSayfasi = QStringLiteral("NotlarimSayfasi");
inline const QString UzlastirmaciBilgileriSayfasi = QStringLiteral("UzlastirmaciBilgileriSayfasi");
inline const QString DurumlarimSayfasi = QStringLiteral("DurumlarimSayfasi");
inline const QString AyarlarSayfasi = QStringLiteral("AyarlarSayfasi");
inline const QString IletisimDestekSayfasi = QStringLiteral("IletisimDestekSayfasi");
} // namespace sayfa

// The 14 page keys in the order the pages are built.
QStringList sayfa_anahtarlari();

// The working modes.
inline const QString MOD_UZLASTIRMA = QStringLiteral("Uzlaştırma");
inline const QString MOD_ARABULUCULUK = QStringLiteral("Arabuluculuk");

// A page with an on_show hook: called by the main window 5 ms after the page is raised.
class GosterimKancasi {
public:
    virtual ~GosterimKancasi() = default;
    virtual void on_show(const GecisVerisi& data) = 0;
};

// A home page: the home tab resets it to its dashboard.
class VarsayilanGorunumKancasi {
public:
    virtual ~VarsayilanGorunumKancasi() = default;
    virtual void show_default_view() = 0;
};

// A list page: the detail pages reload it after a save.
class ListeYenilemeKancasi {
public:
    virtual ~ListeYenilemeKancasi() = default;
    virtual void verileri_yukle(const QString& term = {}) = 0;
};

} // namespace mirvelta::ui

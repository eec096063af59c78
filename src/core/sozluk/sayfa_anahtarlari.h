#pragma once
// The page keys: the class names of the main window's pages. A key is written only here; everything else
// names the constant, so a mistyped key does not compile.

#include <QString>
#include <QVariant>

namespace mirvelta {

// A page name: the class name of one of the pages.
using SayfaAnahtari = QString;
// What show_frame hands to a page's on_show: empty, or the text form of one of the navigation data types
// (gecis_verileri.h).
using GecisVerisi = QVariant;

namespace sayfa {
inline const SayfaAnahtari GirisSecimEkrani = QStringLiteral("GirisSecimEkrani");
inline const SayfaAnahtari UzlastirmaAnaSayfa = QStringLiteral("UzlastirmaAnaSayfa");
inline const SayfaAnahtari ArabuluculukAnaSayfa = QStringLiteral("ArabuluculukAnaSayfa");
inline const SayfaAnahtari YeniDosyaSayfasi = QStringLiteral("YeniDosyaSayfasi");
inline const SayfaAnahtari DosyalarimSayfasi = QStringLiteral("DosyalarimSayfasi");
inline const SayfaAnahtari ArbYeniDosyaSayfasi = QStringLiteral("ArbYeniDosyaSayfasi");
inline const SayfaAnahtari ArbDosyalarimSayfasi = QStringLiteral("ArbDosyalarimSayfasi");
inline const SayfaAnahtari DosyaDetaySayfasi = QStringLiteral("DosyaDetaySayfasi");
inline const SayfaAnahtari ArbDosyaDetaySayfasi = QStringLiteral("ArbDosyaDetaySayfasi");
inline const SayfaAnahtari NotlarimSayfasi = QStringLiteral("NotlarimSayfasi");
inline const SayfaAnahtari UzlastirmaciBilgileriSayfasi = QStringLiteral("UzlastirmaciBilgileriSayfasi");
inline const SayfaAnahtari DurumlarimSayfasi = QStringLiteral("DurumlarimSayfasi");
inline const SayfaAnahtari AyarlarSayfasi = QStringLiteral("AyarlarSayfasi");
inline const SayfaAnahtari IletisimDestekSayfasi = QStringLiteral("IletisimDestekSayfasi");
} // namespace sayfa

} // namespace mirvelta

#pragma once
// The page keys: the class names of the main window's pages. A key is written only here; everything else
// names the constant, so a mistyped key does not compile.

#include <QList>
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

// Every page key with its title, in the order the main window builds its pages: the one list of pages.
// The page table (ui/ana_pencere/sayfa_tablosu.cpp) has a row for each, in this order (checked in its
// test), and the navigation rules ask it whether a name is a page.
struct SayfaKaydi {
    SayfaAnahtari anahtar;
    QString baslik;
};
inline const QList<SayfaKaydi>& tum_sayfalar() {
    static const QList<SayfaKaydi> sayfalar{
        {GirisSecimEkrani, QStringLiteral("Giriş")},
        {UzlastirmaAnaSayfa, QStringLiteral("Ana Sayfa")},
        {ArabuluculukAnaSayfa, QStringLiteral("Ana Sayfa")},
        {YeniDosyaSayfasi, QStringLiteral("Yeni Dosya")},
        {DosyalarimSayfasi, QStringLiteral("Dosyalarım")},
        {ArbYeniDosyaSayfasi, QStringLiteral("Yeni Dosya")},
        {ArbDosyalarimSayfasi, QStringLiteral("Dosyalarım")},
        {DosyaDetaySayfasi, QStringLiteral("Dosya Detayı")},
        {ArbDosyaDetaySayfasi, QStringLiteral("Dosya Detayı")},
        {NotlarimSayfasi, QStringLiteral("Notlarım")},
        {UzlastirmaciBilgileriSayfasi, QStringLiteral("Kişi Bilgileri")},
        {DurumlarimSayfasi, QStringLiteral("Durum Analizi")},
        {AyarlarSayfasi, QStringLiteral("Ayarlar")},
        {IletisimDestekSayfasi, QStringLiteral("Destek Talebi")},
    };
    return sayfalar;
}
// The page keys of tum_sayfalar, in its order.
inline const QList<SayfaAnahtari>& tum_anahtarlar() {
    static const QList<SayfaAnahtari> anahtarlar = [] {
        QList<SayfaAnahtari> l;
        for (const SayfaKaydi& k : tum_sayfalar()) {
            l.append(k.anahtar);
        }
        return l;
    }();
    return anahtarlar;
}
// The title of a page; empty for an unknown key.
inline QString baslik(const SayfaAnahtari& anahtar) {
    for (const SayfaKaydi& k : tum_sayfalar()) {
        if (k.anahtar == anahtar) {
            return k.baslik;
        }
    }
    return {};
}
} // namespace sayfa

} // namespace mirvelta

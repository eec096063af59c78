// The menu table of both modes and the size rule of a menu window.
#include "ui/ana_pencere/menu_tablosu.h"
#include "ui/ana_pencere/sayfa_tablosu.h"

#include <gtest/gtest.h>

using namespace mirvelta;
using namespace mirvelta::ui;

// Heights follow 12 plus 36 per entry: four entries give 12 + 4 * 36 = 156, six give 228, and a
// menu with no entries keeps 12. A key without a menu, like "home" or the unknown "yok", yields an
// empty list, whose width is still 120.
TEST(MenuTablosu, BoyutKurali) {
    const struct {
        QString anahtar;
        int adet;
        QSize boyut;
    } durumlar[] = {{QStringLiteral("files"), 4, {138, 156}},
                    {QStringLiteral("tools"), 4, {138, 156}},
                    {QStringLiteral("settings"), 6, {180, 228}},
                    {QStringLiteral("home"), 0, {120, 12}},
                    {QStringLiteral("yok"), 0, {120, 12}}};
    for (const auto& d : durumlar) {
        // Both modes are held to the same row, so a mode may change where an entry leads but not
        // the number of entries or the menu's size.
        for (const CalismaModu mod : {CalismaModu::Uzlastirma, CalismaModu::Arabuluculuk}) {
            const QList<MenuOgesi> ogeler = menu_ogeleri(d.anahtar, mod);
            EXPECT_EQ(ogeler.size(), d.adet) << d.anahtar.toStdString();
            EXPECT_EQ(menu_boyutu(ogeler), d.boyut) << d.anahtar.toStdString();
        }
    }
    // Long and short texts meet the limits.
    EXPECT_EQ(menu_boyutu({{QString(40, u'x'), {}, {}}}).width(), 200);
    EXPECT_EQ(menu_boyutu({{QStringLiteral("ab"), {}, {}}}).width(), 120);
}

TEST(MenuTablosu, DosyaHedefleriModaGore) {
    const struct {
        CalismaModu mod;
        QString yeni;
        QString liste;
    } durumlar[] = {
        {CalismaModu::Uzlastirma, sayfa::YeniDosyaSayfasi, sayfa::DosyalarimSayfasi},
        {CalismaModu::Arabuluculuk, sayfa::ArbYeniDosyaSayfasi, sayfa::ArbDosyalarimSayfasi},
    };
    for (const auto& d : durumlar) {
        const QList<MenuOgesi> o = menu_ogeleri(QStringLiteral("files"), d.mod);
        // An assertion, because the indexes below would read past the end of a shorter list.
        ASSERT_EQ(o.size(), 4);
        EXPECT_EQ(o[0].hedef, d.yeni);
        EXPECT_TRUE(o[0].veri.isNull());
        EXPECT_EQ(o[1].metin, QStringLiteral("📂 Açık Dosyalar"));
        // The three list entries share one target page, so only veri tells that page which files
        // to show.
        for (int i = 1; i < 4; ++i) {
            EXPECT_EQ(o[i].hedef, d.liste);
        }
        EXPECT_EQ(o[1].veri.toString(), QStringLiteral("Açık"));
        EXPECT_EQ(o[2].veri.toString(), QStringLiteral("Kapalı"));
        EXPECT_EQ(o[3].veri.toString(), QStringLiteral("Hepsi"));
        // The tools and settings menus are the same in both modes.
        const QList<MenuOgesi> t = menu_ogeleri(QStringLiteral("tools"), d.mod);
        EXPECT_EQ(t[0].hedef, sayfa::NotlarimSayfasi);
        EXPECT_EQ(t[0].veri.toString(), QStringLiteral("GLOBAL"));
        EXPECT_EQ(t[3].hedef, HEDEF_AI_TOGGLE);
    }
    QStringList sekmeler;
    for (const MenuOgesi& o : menu_ogeleri(QStringLiteral("settings"), CalismaModu::Uzlastirma)) {
        sekmeler << o.veri.toString();
    }
    // Comparing the whole list checks the order of the tabs as well as their names.
    EXPECT_EQ(sekmeler, (QStringList{"tab_genel", "tab_iletisim", "tab_sablon", "tab_veri", "tab_yz", ""}));
}

TEST(MenuTablosu, OnDortSayfaAnahtari) {
    const QStringList a = sayfa_anahtarlari();
    EXPECT_EQ(a.size(), 14);
    EXPECT_EQ(a.first(), sayfa::GirisSecimEkrani);
    EXPECT_EQ(a.last(), sayfa::IletisimDestekSayfasi);
    // The set drops duplicates, so a size of 14 here means that no key occurs twice.
    EXPECT_EQ(QSet<QString>(a.begin(), a.end()).size(), 14);
}

// The page table and the page base: every page is built from its row with a fake shell, no main window.
#include "core/veritabani/dbmanager.h"
#include "sahte_kabuk.h"
#include "support/gecici_klasor.h"
#include "ui/arabuluculuk/sayfalar_dosya_arb.h"
#include "ui/ana_pencere/sayfa_tablosu.h"
#include "ui/ofis/ayarlar_sayfasi.h"
#include "ui/ofis/ayarlar_sekmeleri.h"
#include "ui/ofis/durumlarim_sayfasi.h"
#include "ui/ofis/iletisim_destek_sayfasi.h"
#include "ui/ofis/notlarim_sayfasi.h"
#include "ui/ofis/uzlastirmaci_bilgileri_sayfasi.h"
#include "ui/uzlastirma/sayfalar_ana_uzl.h"
#include "ui/uzlastirma/sayfalar_dosya_uzl.h"

#include <QLabel>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace mirvelta;
using namespace mirvelta::ui;
using namespace mirvelta::test;

namespace {
// The home pages read the program's store: it stays in temporary folders.
class GeciciOrtamOrtami : public ::testing::Environment {
public:
    // Runs before the first test rather than while static objects are being set up.
    void SetUp() override { o_ = std::make_unique<GeciciOrtam>(); }
    // Removes the folders as soon as the last test is over, without waiting for the environment
    // object itself to be deleted.
    void TearDown() override { o_.reset(); }

private:
    std::unique_ptr<GeciciOrtam> o_;
};
// The initializer registers the environment before main() starts the tests. GoogleTest takes
// ownership of the object, so nothing here deletes it; the pointer exists only to make the call
// happen.
[[maybe_unused]] ::testing::Environment* const gecici_ortam =
    ::testing::AddGlobalTestEnvironment(new GeciciOrtamOrtami);
} // namespace

// Builds each page of the table in turn and checks that its shell, parent, title and class agree
// with its row.
TEST(SayfaTablosu, HerSatirSayfasiniKurar) {
    SahteKabuk kabuk;
    QWidget ust;
    QSet<QString> anahtarlar;
    for (const SayfaTanimi& t : sayfa_tablosu()) {
        anahtarlar.insert(t.anahtar);
        // Owned here although it also has a parent: a QObject deleted first takes itself off its
        // parent's list, so it is not deleted twice.
        std::unique_ptr<Sayfa> s(t.uret(&ust, &kabuk));
        ASSERT_NE(s, nullptr) << t.anahtar.toStdString();
        EXPECT_EQ(s->controller, &kabuk);
        EXPECT_EQ(s->parentWidget(), &ust);
        EXPECT_FALSE(t.baslik.isEmpty());
        EXPECT_EQ(sayfa_basligi(t.anahtar), t.baslik);
        // The class is the key.
        EXPECT_EQ(QString::fromLatin1(s->metaObject()->className()).section(u':', -1), t.anahtar);
    }
    // A set drops duplicates, so the sizes match only when no key occurs twice.
    EXPECT_EQ(anahtarlar.size(), sayfa_tablosu().size());
    // The table follows the one list of page keys, row for row.
    EXPECT_EQ(sayfa_anahtarlari(), QStringList(sayfa::tum_anahtarlar()));
    // An unknown key gives an empty title.
    EXPECT_TRUE(sayfa_basligi(QStringLiteral("YokSayfasi")).isEmpty());
}

TEST(SayfaTablosu, IkizSayfalarModTanimindanSecer) {
    GeciciOrtam ortam;
    DBManager depo;
    SahteKabuk kabuk;
    ArbDosyalarimSayfasi arb(nullptr, &kabuk);
    DosyalarimSayfasi uzl(nullptr, &kabuk);
    // The store is handed over after both file pages are built, and before the first on_show().
    kabuk.sahte_depo = &depo;
    EXPECT_EQ(arb.model.mod().mod, CalismaModu::Arabuluculuk);
    EXPECT_EQ(uzl.model.mod().mod, CalismaModu::Uzlastirma);
    EXPECT_EQ(arb.objectName(), sayfa::ArbDosyalarimSayfasi);
    arb.on_show(QStringLiteral("Hepsi"));
    EXPECT_EQ(arb.model.filtre().deger, DosyaFiltresi::HEPSI);
    // This page was never shown, so it still has its starting filter; the change made on the other
    // page did not reach it.
    EXPECT_EQ(uzl.model.filtre().deger, DosyaFiltresi::ACIK);

    UzlastirmaAnaSayfa ana(nullptr, &kabuk);
    EXPECT_EQ(ana.model.mod().ana_sayfa, sayfa::UzlastirmaAnaSayfa);
    ana.on_show({});
    EXPECT_TRUE(ana.model.yuklendi());
}

TEST(SayfaTablosu, AyarlarSayfasiMenuyuKapatirSekmeSecer) {
    SahteKabuk kabuk;
    AyarlarSayfasi s(nullptr, &kabuk);
    s.on_show(ayarlar_sekmesi_verisi(AyarlarSekmesi::Sablon));
    // Exactly one call: showing the page closes the menu once.
    EXPECT_EQ(kabuk.menu_kapatma, 1);
    EXPECT_EQ(s.model.aktif_sekme(), AyarlarSekmesi::Sablon);
}


TEST(SayfaTablosu, AyarlarSekmeleriTablosuHerSekmeIcinBirSatir) {
    QList<AyarlarSekmesi> sirasi;
    QWidget ust;
    DBManager depo;
    SahteKabuk kabuk;
    kabuk.sahte_depo = &depo;
    AyarlarOrtami ortam;
    ortam.kabuk = &kabuk;
    QStringList kutular;
    ortam.diyaloglar = {[](const QString&, const QString&, const QString&, const QString&, SoruTuru) { return false; },
                        [&](const QString& b, const QString&) { kutular << b; },
                        [&](const QString& b, const QString&) { kutular << b; }};
    for (const AyarlarSekmesiTanimi& t : ayarlar_sekmesi_tablosu()) {
        sirasi.append(t.anahtar);
        EXPECT_EQ(t.baslik, ayarlar_sekmesi_basligi(t.anahtar));
        std::unique_ptr<QWidget> w(t.kur(&ust, ortam));
        EXPECT_EQ(w->objectName(), ayarlar_sekmesi_anahtari(t.anahtar));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget(), &ust);
        // Loads from an actual store and saves straight back, so both functions of each row run on
        // the widget that row built.
        t.yukle(w.get(), depo);
        t.kaydet(w.get(), depo);
    }
    EXPECT_EQ(sirasi, ayarlar_sekmeleri());
    // Compares addresses, not contents: the lookup must return the table's own row, here the last
    // one, and not a copy.
    EXPECT_EQ(&ayarlar_sekmesi_tanimi(AyarlarSekmesi::Yz), &ayarlar_sekmesi_tablosu().back());
}

// The header's rules without a window, and the announcement feed against a local HTTPS server.
#include "core/modeller/ust_bilgi_modeli.h"
#include "core/servisler/duyuru_kaynagi.h"
#include "peers/https_sunucusu.h"
#include "support/gecici_klasor.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

using namespace mirvelta;
using mirvelta::test::HttpIstegi;
using mirvelta::test::HttpYaniti;
using mirvelta::test::TestCA;
using mirvelta::test::TestHttpsSunucusu;

namespace {

// Turkish letters and emoji sit in the sources as UTF-8 bytes, so literals with them go through
// this before being compared with a QString.
QString L(const char* s) {
    return QString::fromUtf8(s);
}

// The one entry expected when a feed was read but holds nothing to show. A failed read gives a
// different entry, so the two outcomes must stay apart.
const DuyuruGirdisi AKTIF{L("✨ MIRVELTA SİSTEMİ AKTİF - SUNUCU BAĞLANTISI KURULDU ✨"), DuyuruRengi::Aktif};

TEST(Duyurular, OkumaVeGirdiler) {
    EXPECT_EQ(duyuru_girdileri(std::nullopt),
              (QList<DuyuruGirdisi>{{L("📢 Duyuru bulunamadı"), DuyuruRengi::Notr}}));
    EXPECT_EQ(duyuru_girdileri(QList<DuyuruOgesi>{}), QList<DuyuruGirdisi>{AKTIF});
    // An object without a text field and one with an empty text both drop out, which leaves the
    // same result as an empty list.
    EXPECT_EQ(duyuru_girdileri(duyurulari_oku(R"([{"tur": "ozel"}, {"icerik": ""}])")),
              QList<DuyuruGirdisi>{AKTIF});

    // An empty or null field is passed over for the next one with text, and "text" beats "body"
    // though "body" is written first. The number and the nested array give no entry. Upper-casing
    // does not follow Turkish rules: "yeni" becomes "YENI" with a plain I. Markup is kept as
    // ordinary characters.
    const auto liste = duyurulari_oku(QByteArray(R"([
        {"tur": "ozel", "icerik": "", "message": null, "mesaj": "bakım"},
        "yeni sürüm",
        {"body": "ödeme günü", "text": "ilk dolu alan"},
        {"tur": "genel", "message": "<b>kalın</b>"},
        42, [1]
    ])"));
    ASSERT_TRUE(liste);
    EXPECT_EQ(duyuru_girdileri(liste),
              (QList<DuyuruGirdisi>{{L("💎 ÖZEL: BAKIM"), DuyuruRengi::Ozel},
                                    {L("📢 YENI SÜRÜM"), DuyuruRengi::Genel},
                                    {L("📢 DUYURU: ILK DOLU ALAN"), DuyuruRengi::Genel},
                                    {L("📢 DUYURU: <B>KALIN</B>"), DuyuruRengi::Genel}}));
    // One value counts as a list of that one item; junk is no list.
    EXPECT_EQ(duyurulari_oku(R"("tek")"), (QList<DuyuruOgesi>{{false, {}, L("tek")}}));
    // A bare object without "tur" gets the type "genel". The leading true marks an object; a plain
    // string has false and an empty type, which is why its line lacks the "DUYURU:" prefix.
    EXPECT_EQ(duyurulari_oku(R"({"mesaj": "m"})"), (QList<DuyuruOgesi>{{true, L("genel"), L("m")}}));
    EXPECT_EQ(duyurulari_oku("<html>"), std::nullopt);
    EXPECT_EQ(duyurulari_oku(""), std::nullopt);
}

TEST(KayanYazi, YerlesimVeDarBant) {
    const QList<DuyuruGirdisi> g{
        {L("abc"), DuyuruRengi::Genel}, {L("x"), DuyuruRengi::Genel}, {L("yz"), DuyuruRengi::Genel}};
    // Returning 0 for "x" forces the fallback width; the other texts measure 10 per character.
    const auto olc = [](const QString& m) { return m == L("x") ? 0.0 : 10.0 * m.size(); };
    const auto o = kayan_yazi_yerlesimi(g, 800, olc);
    ASSERT_EQ(o.size(), 3);
    // The first entry starts 50 past the band, 800 + 50. Each later one starts 100 after the
    // previous right edge: 850 + 30 + 100 = 980, then 980 + 8 + 100 = 1088.
    EXPECT_DOUBLE_EQ(o[0].x, 850);
    EXPECT_DOUBLE_EQ(o[0].genislik, 30);
    EXPECT_DOUBLE_EQ(o[1].x, 980);
    EXPECT_DOUBLE_EQ(o[1].genislik, 8); // not measured: 8 per character
    EXPECT_DOUBLE_EQ(o[2].x, 1088);
    // A band narrower than 100 is laid out as if it were 1200 wide, giving 1250; at exactly 100
    // the real width counts, giving 150.
    EXPECT_DOUBLE_EQ(kayan_yazi_yerlesimi(g, 99, olc)[0].x, 1250);
    EXPECT_DOUBLE_EQ(kayan_yazi_yerlesimi(g, 100, olc)[0].x, 150);
}

TEST(KayanYazi, AdimVeGeriDonusum) {
    QList<KayanOge> o{{-1, 2}, {50, 10}, {200, 30}};
    kayan_yazi_adimi(o);
    // The first left on the left (right edge -1 < 0): 100 after the rightmost right edge before the step
    // (230).
    EXPECT_DOUBLE_EQ(o[0].x, 330);
    EXPECT_DOUBLE_EQ(o[1].x, 48);
    EXPECT_DOUBLE_EQ(o[2].x, 198);
    // A step moves entries 2 to the left, so the first two both end with a negative right edge (-1
    // and -1.5) in the same step. The rightmost edge must be updated after the first one moves, or
    // both would land on 105.
    QList<KayanOge> iki{{-9, 10}, {-9.5, 10}, {0, 5}};
    kayan_yazi_adimi(iki);
    EXPECT_DOUBLE_EQ(iki[0].x, 105);            // rightmost before: 5
    EXPECT_DOUBLE_EQ(iki[1].x, 105 + 10 + 100); // behind the entry just moved
    EXPECT_DOUBLE_EQ(iki[2].x, -2);
    // Many steps: the count never grows, every entry comes back, and none overlaps another.
    QList<KayanOge> uzun = kayan_yazi_yerlesimi({{L("a"), DuyuruRengi::Genel}, {L("b"), DuyuruRengi::Genel}},
                                                300, [](const QString&) { return 40.0; });
    for (int i = 0; i < 1000; ++i) {
        kayan_yazi_adimi(uzun);
    }
    ASSERT_EQ(uzun.size(), 2);
    for (const KayanOge& k : uzun) {
        // An entry whose right edge turns negative is moved within that same step, so none is left
        // beyond the left side afterwards.
        EXPECT_GE(k.sag(), 0);
        EXPECT_LT(k.x, 300 + 50 + 2 * 140);
    }
    // 140 is the width 40 plus the gap 100. After a return the distance is 142, because the other
    // entry's right edge is taken before its own 2 px move.
    EXPECT_GE(std::abs(uzun[0].x - uzun[1].x), 140);
}

TEST(KayanYazi, BoyutDegisikligi) {
    BoyutIzleyici b;
    EXPECT_FALSE(b.degisti(800, false)); // the first only records
    // Against the recorded 800, the widths 803 and 796 are off by 3 and 4 and report no change;
    // 805 is off by 5 and does.
    EXPECT_FALSE(b.degisti(803, false));
    EXPECT_FALSE(b.degisti(796, false));
    EXPECT_TRUE(b.degisti(805, false));
    EXPECT_FALSE(b.degisti(900, true)); // minimised or hidden
    EXPECT_TRUE(b.degisti(800, false));
    EXPECT_EQ(b.son_genislik(), 800);
}

// The file number is built from the id, so the expected texts below follow from the ids alone.
HatirlatmaSatiri h(qint64 id, const QString& metin) {
    return {id, QStringLiteral("2025/%1").arg(id), metin, QStringLiteral("01.01.2025")};
}

TEST(Hatirlatma, HerNotBirKezVeMetin) {
    QSet<qint64> gosterilen;
    // One character over the 80 that a note may show, so it is cut and gets "...".
    const QString uzun(81, QLatin1Char('a'));
    auto yeni = yeni_hatirlatmalar({h(1, L("Arabulucu toplantısı")), h(2, uzun)}, gosterilen);
    ASSERT_EQ(yeni.size(), 2);
    EXPECT_EQ(hatirlatma_metni(yeni),
              L("Hatırlatma tarihi gelen notlarınız:\n\n📌 Dosya 2025/1: Arabulucu toplantısı\n\n"
                "📌 Dosya 2025/2: ") +
                  QString(80, QLatin1Char('a')) + L("..."));
    // Notes are remembered by id in the set passed in: note 1 stays silent although its text is
    // now different.
    EXPECT_TRUE(yeni_hatirlatmalar({h(1, L("x")), h(2, uzun)}, gosterilen).isEmpty());
    yeni = yeni_hatirlatmalar({h(1, L("x")), h(3, QString(80, QLatin1Char('b')))}, gosterilen);
    ASSERT_EQ(yeni.size(), 1);
    EXPECT_EQ(hatirlatma_metni(yeni),
              L("Hatırlatma tarihi gelen notlarınız:\n\n📌 Dosya 2025/3: ") + QString(80, QLatin1Char('b')));
    // Characters, not UTF-16 units.
    const QString emoji = QString(79, QLatin1Char('c')) + L("😀😀");
    // 79 letters and two emoji are 81 characters but 83 UTF-16 units. The cut keeps the first
    // emoji whole; cutting at 80 units would split its surrogate pair.
    EXPECT_TRUE(hatirlatma_metni({h(4, emoji)}).endsWith(QString(79, QLatin1Char('c')) + L("😀...")));
}

TEST(Baslatma, BirKezVeHatadaYeniden) {
    TekSeferlikBaslatma b;
    int deneme = 0;
    // The exception does not leave baslat. It comes back as false and the object stays unstarted,
    // so the next call may try again.
    EXPECT_FALSE(b.baslat([&] {
        ++deneme;
        throw std::runtime_error("robot.png okunamadı");
    }));
    EXPECT_FALSE(b.baslatildi());
    EXPECT_TRUE(b.baslat([&] { ++deneme; }));
    EXPECT_FALSE(b.baslat([&] { ++deneme; }));
    // The failed and the successful attempt ran; the third call returned false without running its
    // function.
    EXPECT_EQ(deneme, 2);
    // A start that asks for itself while it runs does nothing the second time.
    TekSeferlikBaslatma ic;
    int ic_sayac = 0;
    EXPECT_TRUE(ic.baslat([&] {
        ++ic_sayac;
        ic.baslat([&] { ++ic_sayac; });
    }));
    EXPECT_EQ(ic_sayac, 1);
}

TEST(Yerlesim, SohbetKonumuVeButonBoyutu) {
    // The window goes left of the button and up: 1700 - 420 - 10 = 1270 and 900 - 720 + 50 = 230.
    // An axis that would turn negative uses the button position plus 90 instead, so 20 gives 110.
    // Each axis decides alone, and a result of exactly 0 is still accepted.
    EXPECT_EQ(sohbet_konumu({1700, 900}, {420, 720}), QPoint(1270, 230));
    EXPECT_EQ(sohbet_konumu({20, 30}, {420, 720}), QPoint(110, 120));
    EXPECT_EQ(sohbet_konumu({430, 669}, {420, 720}), QPoint(0, 759));
    EXPECT_EQ(sohbet_konumu({429, 670}, {420, 720}), QPoint(519, 0));
    // Images shrink to fit 80 with their proportions kept, and small ones are not enlarged.
    EXPECT_EQ(buton_boyutu({256, 128}), QSize(80, 40));
    EXPECT_EQ(buton_boyutu({64, 64}), QSize(64, 64));
    EXPECT_EQ(buton_boyutu({100, 80}), QSize(80, 64));
}

class DuyuruAkisi : public ::testing::Test {
protected:
    test::GeciciOrtam ortam;
    TestCA ca;
    // Declared after ca on purpose: members are built in declaration order, and this initialiser
    // needs the CA to sign the certificate.
    TestHttpsSunucusu sunucu{{ca.imzala({QStringLiteral("IP:127.0.0.1")})}};
    DuyuruKaynagi kaynak;

    void SetUp() override {
        // A fatal failure here keeps the test body from running against a server that has no port.
        ASSERT_NE(sunucu.port(), 0);
        const QString ca_yolu = ortam.yol(QStringLiteral("ca.pem"));
        ASSERT_TRUE(test::ca_dosyasi_yaz(ca, ca_yolu));
        kaynak.url = sunucu.adres() + QStringLiteral("/duyurular.json");
        kaynak.ca_dosyasi = ca_yolu;
    }
    // The lambda holds its own copy of the answer, as the parameter is gone by the time a request
    // arrives. A later call replaces the answer for the same path.
    void yanit(HttpYaniti y) {
        sunucu.isleyici("GET", QStringLiteral("/duyurular.json"), [y](const HttpIstegi&) { return y; });
    }
};

TEST_F(DuyuruAkisi, ListeKayitlarVeBos) {
    yanit(HttpYaniti::json_yaniti(R"(["yeni sürüm", {"tur": "ozel", "mesaj": "bakım"}])"));
    EXPECT_EQ(duyurulari_getir(kaynak),
              (QList<DuyuruOgesi>{{false, {}, L("yeni sürüm")}, {true, L("ozel"), L("bakım")}}));
    yanit(HttpYaniti::json_yaniti("[]"));
    EXPECT_EQ(duyurulari_getir(kaynak), QList<DuyuruOgesi>{});
    ASSERT_FALSE(sunucu.istekler().isEmpty());
    EXPECT_EQ(sunucu.istekler().last().yol, QStringLiteral("/duyurular.json"));
}

// A feed that trickles 2 bytes every 50 ms never stalls: the fetch ends at its overall time, so refreshes
// never pile up waiting threads.
TEST_F(DuyuruAkisi, DamlatanAkisToplamSuredeBiter) {
    // The body is 404 bytes, so at 2 bytes per 50 ms it needs about 10 seconds. Finishing in under
    // 3 therefore shows that the 500 ms limit ended the fetch.
    HttpYaniti y = HttpYaniti::json_yaniti("[\"" + QByteArray(400, 'a') + "\"]");
    y.damla_bayt = 2;
    y.damla_ms = 50;
    yanit(y);
    kaynak.toplam_sure = std::chrono::milliseconds(500);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(duyurulari_getir(kaynak), std::nullopt);
    EXPECT_LT(t.elapsed(), 3'000) << t.elapsed() << " ms, sınır 500 ms";
}

TEST_F(DuyuruAkisi, HerHataBasarisizAlim) {
    // The quotes and brackets bring this to 4 bytes over 1 MiB; the answer is refused as a whole,
    // not cut short.
    QByteArray buyuk = "[\"" + QByteArray(1024 * 1024, 'a') + "\"]";
    yanit(HttpYaniti::json_yaniti(buyuk));
    EXPECT_EQ(duyurulari_getir(kaynak), std::nullopt);
    // Just under the cap is taken.
    yanit(HttpYaniti::json_yaniti("[\"" + QByteArray(DuyuruKaynagi::EN_BUYUK_YANIT - 4, 'b') + "\"]"));
    // Four bytes of JSON punctuation are added to EN_BUYUK_YANIT - 4 letters, so this body has
    // exactly the permitted size.
    const auto sinirda = duyurulari_getir(kaynak);
    ASSERT_TRUE(sinirda);
    EXPECT_EQ(sinirda->size(), 1);
    yanit(HttpYaniti::metin_yaniti(200, "<html>bakım</html>"));
    EXPECT_EQ(duyurulari_getir(kaynak), std::nullopt);
    // The body is valid JSON, so the status 500 alone makes the fetch fail.
    yanit(HttpYaniti::json_yaniti("[\"x\"]", 500));
    EXPECT_EQ(duyurulari_getir(kaynak), std::nullopt);
    // A server certificate the configured CA did not sign.
    const TestCA baska;
    const QString baska_yolu = ortam.yol(QStringLiteral("baska.pem"));
    ASSERT_TRUE(test::ca_dosyasi_yaz(baska, baska_yolu));
    // A copy that differs in its CA file alone, so the certificate check is what decides the
    // outcome.
    DuyuruKaynagi yabanci = kaynak;
    yabanci.ca_dosyasi = baska_yolu;
    yanit(HttpYaniti::json_yaniti("[\"x\"]"));
    EXPECT_EQ(duyurulari_getir(yabanci), std::nullopt);
    // Plain HTTP is never spoken.
    DuyuruKaynagi duz = kaynak;
    duz.url.replace(QStringLiteral("https://"), QStringLiteral("http://"));
    EXPECT_EQ(duyurulari_getir(duz), std::nullopt);
}

TEST_F(DuyuruAkisi, ZamanAsimi) {
    HttpYaniti y = HttpYaniti::json_yaniti("[\"geç gelen duyuru\"]");
    y.durmadan_once = 2;
    y.durma_ms = 20'000;
    yanit(y);
    kaynak.bekleme_suresi = std::chrono::milliseconds(1500);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(duyurulari_getir(kaynak), std::nullopt);
    // The bound lies below the 20-second pause, so passing means the fetch gave up instead of
    // waiting it out.
    EXPECT_LT(t.elapsed(), 15'000);
}

TEST(DuyuruKaynagiProgram, GuncellemeSunucusundanAdres) {
    test::GeciciOrtam ortam;
    EXPECT_EQ(DuyuruKaynagi::programdan().url,
              QStringLiteral("https://guncelleme.mirvelta.com.tr/duyurular.json"));
}

} // namespace

// The chat asdiraret's answer engine against a real store in a temporary folder.
#include "core/veritabani/dbmanager.h"
#include "core/yapay_zeka/adirare_motoru.h"
#include "depo_ornekleri.h"
#include "support/gecici_klasor.h"
#include "support/sabit_saat.h"

#include <gtest/gtest.h>

using namespace mirvelta;
using test::gun_metni;
using test::ornek_dosya;

namespace {

QString L(const char* s) {
    return QString::fromUtf8(s);
}

QString metin(const QList<SohbetParcasi>& c, qsizetype ilk = 1) {
    QString m;
    for (qsizetype i = ilk; i < c.size(); ++i) {
        m += c[i].metin;
    }
    return m;
}

QList<qint64> baglantilar(const QList<SohbetParcasi>& c) {
    QList<qint64> ids;
    for (const SohbetParcasi& p : c) {
        if (p.dosya_id) {
            ids.append(*p.dosya_id);
        }
    }
    return ids;
}

const QDate BUGUN(2025, 6, 30);

class Adirare : public ::testing::Test {
protected:
    test::GeciciOrtam ortam;
    test::SabitSaat saat{QDateTime(BUGUN, QTime(10, 0))};
    DBManager depo;
    AdirareMotoru motor{depo, [](qsizetype) { return qsizetype{0}; }};

    // A file assigned `gun_once` days before today (none: no assignment date).
    qint64 dosya(const QString& no, std::optional<int> gun_once, const QString& mod = MOD_UZLASTIRMA,
                 const QString& suc = QStringLiteral("Hakaret"), const QString& sonuc = {}) {
        DosyaKaydi d = ornek_dosya(no, mod);
        d.gorevlendirme_tarihi = gun_once ? gun_metni(BUGUN.addDays(-*gun_once)) : QString();
        d.suc = suc;
        d.sonuc = sonuc;
        d.kapanma_tarihi = QString();
        d.basvuru_tarihi = QString();
        d.arabulucu_turu = mod == MOD_ARABULUCULUK ? L("İş Hukuku") : QString();
        const qint64 id = depo.dosya_ekle(d);
        if (!sonuc.isEmpty()) {
            depo.dosya_guncelle(id, d); // the result is set when a file is edited
        }
        return id;
    }
    QList<SohbetParcasi> sor(const char* soru, CalismaModu mod = CalismaModu::Uzlastirma) {
        return motor.cevapla(L(soru), mod);
    }
};

TEST(AdirareKatlama, TurkceHarflerDuzHarfeVeKucuge) {
    EXPECT_EQ(adirare_katla(L("ĞÜŞIİÖÇ ğüşıiöç Süre NASIL")), L("gusiioc gusiioc sure nasil"));
}

TEST(Benzerlik, OranVeEsitlikKurali) {
    EXPECT_DOUBLE_EQ(benzerlik_orani(L("abcd"), L("bcde")), 0.75);
    EXPECT_DOUBLE_EQ(benzerlik_orani(QString(), QString()), 1.0);
    EXPECT_DOUBLE_EQ(benzerlik_orani(L("abc"), QString()), 0.0);
    // Equal longest blocks: the one earliest in the first text is taken, then the pieces beside it. Taking
    // "ab" first leaves nothing to its left in the second text; taking "cd" first would leave "ab" to match.
    EXPECT_DOUBLE_EQ(benzerlik_orani(L("abxcd"), L("cdab")), 2.0 * 2 / 9);
    // Among equal blocks the earliest in the second text: "a" at 0 of "aa", then the second "a" to its right.
    EXPECT_DOUBLE_EQ(benzerlik_orani(L("a"), L("aa")), 2.0 / 3);
    EXPECT_DOUBLE_EQ(benzerlik_orani(L("ab"), L("bab")), 0.8);
    // Code points, not UTF-16 units.
    EXPECT_DOUBLE_EQ(benzerlik_orani(L("😀a"), L("😀b")), 0.5);
}

TEST(Benzerlik, BilgiBankasiEslesmesi) {
    EXPECT_EQ(bilgi_bankasi_eslesmesi(adirare_katla(L("gizlilik var mi"))), 8);
    EXPECT_EQ(bilgi_bankasi_eslesmesi(adirare_katla(L("Edim örnekleri?"))), 4);
    EXPECT_EQ(bilgi_bankasi_eslesmesi(adirare_katla(L("merhaba dostum"))), std::nullopt);
}

TEST(AdirareMetinleri, SayilarVeSifirGenislikliBirlestiriciYok) {
    EXPECT_EQ(adirare_metinleri::bilgi_bankasi().size(), 17);
    EXPECT_EQ(adirare_metinleri::selamlar().size(), 7);
    EXPECT_EQ(adirare_metinleri::hal_hatir().size(), 8);
    EXPECT_EQ(adirare_metinleri::bulunamadi().size(), 8);
    EXPECT_EQ(adirare_metinleri::hukuki_bilgiler().size(), 9);
    EXPECT_EQ(adirare_metinleri::arabuluculuk_bilgileri().size(), 8);
    EXPECT_EQ(
        adirare_metinleri::bulunamadi()[3].toUtf8(),
        QByteArray("\xf0\x9f\xa4\xb7\xe2\x99\x82\xef\xb8\x8f 404 Hata: Aradığınız dosya şu an firarda."));
}

TEST_F(Adirare, GruplarSirasiyla) {
    dosya(QStringLiteral("2025/1"), 3);
    struct Vaka {
        const char* soru;
        const char* ilk_satir; // the answer's first piece
    };
    const Vaka vakalar[] = {
        {"Merhaba", "Ooo selamlar dostum! Hoş geldin.\n\n"},
        {"nasılsın", "İyidir dostum, seni sormalı? Dosyalarla boğuşuyoruz işte. 😅\n\n"},
        {"sağol", "Rica ederim dostum, lafı bile olmaz! Başka? 😎\n\n"},
        {"Abbas Yılmaz", "Hadi görüşürüz, kendine iyi bak! 👋\n\n"},
        {"Süre ne kadar?", "⏳ UZLAŞTIRMA SÜRE RAPORU\n"},
        {"dosya nasıl açılır", "⏳ UZLAŞTIRMA SÜRE RAPORU\n"},
        {"ücret ne kadar", "💰 Uzlaştırma - Ödeme Bekleyenler:\n\n"},
        {"Ödenen ücretler", "💰 Uzlaştırma - Tahsilatı Yapılanlar:\n\n"},
        {"ödeme bekleyen", "💰 Uzlaştırma - Ödeme Bekleyenler:\n\n"},
        {"açık dosyalar", "📂 Aktif Dosyalar:\n\n"},
        {"arşiv", "🗄️ Arşiv Dosyaları:\n\n"},
        {"istatistik", "📊 Uzlaştırma genel durum raporunu hazırladım dostum:\n\n"},
        {"olumlu", "🤝 Uzlaştırma - Olumlu (Uzlaşma Sağlanan) Dosyalar:\n\n"},
        {"başarısız", "🚫 Uzlaştırma - Olumsuz (Uzlaşma Sağlanamayan) Dosyalar:\n\n"},
        {"notlarım", "Hiç notun yok dostum.\n\n"},
        {"ipucu", "💡 BİLGİ: Uzlaştırma süresi kural olarak 30 gündür. Bu süre en fazla 20 + 20 gün daha "
                  "uzatılabilir (Toplam 70 gün).\n\n"},
        {"gizlilik var mi", "🤔 Konu: 'gizlilik var mı'\n"},
        {"merhaba dostum", "📉 Veritabanının altını üstüne getirdim ama nafile. Yok ki yok!\n\n"},
    };
    for (const Vaka& v : vakalar) {
        const auto c = sor(v.soru);
        ASSERT_GE(c.size(), 2) << v.soru;
        EXPECT_EQ(c[0], (SohbetParcasi{L(v.soru) + L("\n\n"), SohbetStili::Kullanici, std::nullopt}));
        EXPECT_EQ(c[1].metin, L(v.ilk_satir)) << v.soru;
    }
    const auto konu = sor("gizlilik var mi");
    ASSERT_EQ(konu.size(), 3);
    EXPECT_EQ(konu[1].stil, SohbetStili::Duz);
    EXPECT_EQ(konu[2],
              sohbet_mesaji(L("✅ ") + adirare_metinleri::bilgi_bankasi()[8].second, SohbetStili::Adirare));
    EXPECT_EQ(sor("selam")[1].stil, SohbetStili::Adirare);
    EXPECT_EQ(sor("tesekkurler")[1].stil, SohbetStili::Duz);
    EXPECT_TRUE(motor.cevapla(L("   "), CalismaModu::Uzlastirma).isEmpty());
    // Mediation tips in mediation mode.
    EXPECT_EQ(sor("bilgi", CalismaModu::Arabuluculuk)[1].metin,
              adirare_metinleri::arabuluculuk_bilgileri()[0] + L("\n\n"));
}

TEST_F(Adirare, RastgeleKaynakSecer) {
    AdirareMotoru m(depo, [](qsizetype n) { return n - 1; });
    EXPECT_EQ(m.cevapla(L("slm"), CalismaModu::Uzlastirma)[1].metin,
              L("Merhabalar efendim, ama biz bizeyiz 'Dostum' de geç. 😎\n\n"));
}

TEST_F(Adirare, SureRaporu) {
    const qint64 gecen = dosya(QStringLiteral("U-GECEN"), 33);  // 30 days: 3 days past
    const qint64 kritik5 = dosya(QStringLiteral("U-K5"), 25);   // 5 left
    const qint64 kritik2 = dosya(QStringLiteral("U-K2"), 28);   // 2 left
    const qint64 kritik5b = dosya(QStringLiteral("U-K5B"), 25); // 5 left, newer
    dosya(QStringLiteral("U-NORMAL"), 1);
    dosya(QStringLiteral("U-TARIHSIZ"), std::nullopt);
    const qint64 kapali = dosya(QStringLiteral("U-KAPALI"), 40);
    depo.dosya_durum_degistir(kapali, QStringLiteral("Kapalı"));
    dosya(QStringLiteral("A-1"), 60, MOD_ARABULUCULUK);
    depo.not_ekle(kritik2, QStringLiteral("01.06.2025"), QStringLiteral("Ek süre istenecek"));
    depo.not_ekle(kritik2, QStringLiteral("02.06.2025"), QStringLiteral("Taraf aranacak"));
    const auto c = sor("kritik");
    EXPECT_EQ(metin(c), L("⏳ UZLAŞTIRMA SÜRE RAPORU\n"
                          "─────────────────────\n"
                          "🔴 SÜRESİ GEÇEN : 1 Dosya\n"
                          "🟠 KRİTİK (≤10) : 3 Dosya\n"
                          "🟢 NORMAL SÜRE  : 2 Dosya\n"
                          "─────────────────────\n"
                          "TOPLAM AÇIK: 6\n"
                          "\n🚨 SÜRESİ GEÇENLER (ACİL!):\n"
                          "💀 U-GECEN -> 3 Gün Geçti!\n"
                          "\n⚠️ KRİTİK DOSYALAR:\n"
                          "🟠 U-K2 -> Son 2 Gün\n"
                          "🟠 U-K5B -> Son 5 Gün\n"
                          "🟠 U-K5 -> Son 5 Gün\n"
                          "\n📌 MEVZUAT BİLGİSİ:\n") +
                            adirare_metinleri::hukuki_bilgiler()[0] + L("\n") +
                            L("\n📒 SÜRE İLE İLGİLİ NOTLARIN:\n• Ek süre istenecek\n"));
    EXPECT_EQ(baglantilar(c), (QList<qint64>{gecen, kritik2, kritik5b, kritik5}));
    for (const SohbetParcasi& p : c.mid(1)) {
        EXPECT_EQ(p.stil, SohbetStili::Duz);
    }
}

TEST_F(Adirare, SureRaporuSikisikDosyaYok) {
    dosya(QStringLiteral("A-1"), 1, MOD_ARABULUCULUK);
    const auto c = sor("vakit", CalismaModu::Arabuluculuk);
    const QString m = metin(c);
    EXPECT_TRUE(m.startsWith(L("⏳ ARABULUCULUK SÜRE RAPORU\n"))) << m.toStdString();
    EXPECT_TRUE(m.contains(
        L("TOPLAM AÇIK: 1\nHarikasın dostum! Arabuluculuk dosyalarında süresi sıkışık dosya yok. ☕\n\n"
          "\n📌 MEVZUAT BİLGİSİ:\n") +
        adirare_metinleri::arabuluculuk_bilgileri()[0] + L("\n")))
        << m.toStdString();
}

TEST_F(Adirare, DurumRaporu) {
    dosya(QStringLiteral("U-1"), 3);
    const qint64 k =
        dosya(QStringLiteral("U-2"), 3, MOD_UZLASTIRMA, QStringLiteral("Tehdit"), L("Uzlaşma Sağlandı"));
    depo.dosya_durum_degistir(k, QStringLiteral("Kapalı"));
    const auto c = sor("genel durum");
    EXPECT_EQ(c[1],
              sohbet_mesaji(L("📊 Uzlaştırma genel durum raporunu hazırladım dostum:"), SohbetStili::Adirare));
    const IstatistikSozlugu s = depo.get_dashboard_stats(MOD_UZLASTIRMA);
    EXPECT_EQ(metin(c, 2), L("📊 UZLAŞTIRMA DURUM RAPORU\n"
                             "─────────────────────────────\n"
                             "📂 GENEL\n"
                             "• Toplam Dosya      : 2\n"
                             "• Açık (Aktif)      : 1\n"
                             "• Kapalı (Arşiv)    : 1\n"
                             "\n🤝 SONUÇLAR\n"
                             "• Anlaşma Sağlanan : %1\n"
                             "• Anlaşma Olmayan  : %2\n"
                             "\n💰 MALİ DURUM\n"
                             "• Ödemesi Alınan   : %3\n"
                             "• Ödeme Bekleyen   : %4\n"
                             "─────────────────────────────\n")
                               .arg(s.saglanan)
                               .arg(s.saglanmayan)
                               .arg(s.odendi)
                               .arg(s.odenmeyen));
}

TEST_F(Adirare, UcretListeleri) {
    const qint64 a = dosya(QStringLiteral("U-1"), 3);
    const qint64 b = dosya(QStringLiteral("U-2"), 3);
    dosya(QStringLiteral("A-1"), 3, MOD_ARABULUCULUK);
    ASSERT_TRUE(depo.dosya_sure_ucret_guncelle(a, 0, 0, QStringLiteral("5000 TL"), L("Ödendi")));
    ASSERT_TRUE(depo.dosya_sure_ucret_guncelle(b, 0, 0, QString(), QStringLiteral("Bekliyor")));
    const auto odenen = sor("tahsilat tamam");
    EXPECT_EQ(metin(odenen, 2), L("📂 U-1 | 5000 TL ↗️\n"));
    EXPECT_EQ(baglantilar(odenen), QList<qint64>{a});
    const auto bekleyen = sor("bekleyen");
    EXPECT_EQ(metin(bekleyen, 2), L("📂 U-2 | Tutar Yok ↗️\n"));
    EXPECT_EQ(metin(sor("tahsilat tamam", CalismaModu::Arabuluculuk), 2),
              L("Bu kriterde dosya bulunamadı dostum.\n\n"));
}

TEST_F(Adirare, AcikListesiSekizle) {
    for (int i = 1; i <= 10; ++i) {
        dosya(QStringLiteral("U-%1").arg(i), 3);
    }
    const auto c = sor("aktif");
    EXPECT_EQ(baglantilar(c).size(), 8);
    EXPECT_EQ(c[2].metin, L("📂 U-10 | Tutar Yok ↗️\n")); // newest first
}

TEST_F(Adirare, AramaYediBulurBesBaglantiGosterir) {
    QList<qint64> ids;
    for (int i = 1; i <= 7; ++i) {
        ids.append(dosya(QStringLiteral("U-%1").arg(i), 3, MOD_UZLASTIRMA, QStringLiteral("Yağma"),
                         i == 7 ? L("Uzlaşma Sağlandı") : QString()));
    }
    dosya(QStringLiteral("A-1"), 3, MOD_ARABULUCULUK, QStringLiteral("Yağma"));
    dosya(QStringLiteral("U-8"), 3, MOD_UZLASTIRMA, QStringLiteral("Tehdit"));
    const auto c = sor("  yağma ");
    EXPECT_EQ(c[1], sohbet_mesaji(L("🔍 Dostum, 'yağma' araması için 7 kayıt buldum:"), SohbetStili::Adirare));
    EXPECT_EQ(c.size(), 7);
    EXPECT_EQ(c[2].metin, L("📂 ✅ U-7 | Yağma ↗️\n"));
    EXPECT_EQ(c[3].metin, L("📂 📂 U-6 | Yağma ↗️\n"));
    EXPECT_EQ(baglantilar(c), (QList<qint64>{ids[6], ids[5], ids[4], ids[3], ids[2]}));
}

TEST_F(Adirare, AramaMetniBagliDegerOlarakGider) {
    dosya(QStringLiteral("U-1"), 3);
    const auto c = sor("x' OR '1'='1");
    EXPECT_TRUE(baglantilar(c).isEmpty());
    EXPECT_EQ(c.size(), 2);
    EXPECT_EQ(depo.dosyalari_getir(DosyaFiltresi::HEPSI).size(), 1);
}

TEST_F(Adirare, SonNotlarAcikDosyalarinBesi) {
    const qint64 a = dosya(QStringLiteral("U-1"), 3);
    const qint64 b = dosya(QStringLiteral("A-1"), 3, MOD_ARABULUCULUK);
    for (int i = 1; i <= 6; ++i) {
        depo.not_ekle(i % 2 ? a : b, gun_metni(BUGUN), QStringLiteral("Not %1").arg(i));
    }
    const auto c = sor("ajanda");
    EXPECT_EQ(c[1], sohbet_mesaji(L("📒 Son notların:"), SohbetStili::Adirare));
    EXPECT_EQ(c.size(), 7);
    EXPECT_EQ(c[2].metin.left(2), L("• "));
}

TEST(DosyaGecisi, ModunDetaySayfasi) {
    const DosyaGecisi arb = dosya_gecisi(QStringLiteral("42"), CalismaModu::Arabuluculuk);
    EXPECT_EQ(arb.sayfa, sayfa::ArbDosyaDetaySayfasi);
    EXPECT_EQ(arb.dosya_id, 42);
    EXPECT_EQ(arb.mesaj, L("🚀 Dosya açıldı, iyi çalışmalar!"));
    EXPECT_EQ(dosya_gecisi(QStringLiteral("7"), CalismaModu::Uzlastirma).sayfa, sayfa::DosyaDetaySayfasi);
    for (const char* kotu : {"", "4a", "-1", " 4", "99999999999999999999999"}) {
        const DosyaGecisi g = dosya_gecisi(L(kotu), CalismaModu::Uzlastirma);
        EXPECT_FALSE(g.sayfa) << kotu;
        EXPECT_EQ(g.mesaj, L("❌ Geçersiz dosya ID'si!"));
    }
}

TEST(Karsilama, ModIleIkiSatir) {
    EXPECT_EQ(AdirareMotoru::karsilama(CalismaModu::Arabuluculuk),
              QList<SohbetParcasi>{
                  sohbet_mesaji(L("Selam dostum! 👋\nArabuluculuk modunda her şey hazır. Dinliyorum..."),
                                SohbetStili::Adirare)});
}

} // namespace

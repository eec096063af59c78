// The 2026 fee tariffs of both modes: every table figure row by row, the worked examples, the readers of
// the calculator's entries, the steppers and the result texts.
#include "core/araclar/arabuluculuk_tarifesi.h"
#include "core/araclar/uzlastirma_tarifesi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace mirvelta;

namespace {

using arb_tarife::Girdi;
using arb_tarife::Grup;
using arb_tarife::Mod;

TEST(ArabuluculukTarifesi, GrupTablosuSatirSatir) {
    struct Satir {
        Grup grup;
        // The values stand in the order of BANTLAR, because the loop below pairs them by index.
        double degerler[4];
    };
    const Satir tablo[] = {
        {Grup::AileTuketiciDiger, {1000, 2200, 2300, 2400}},
        {Grup::IsciIsveren, {1130, 2460, 2560, 2660}},
        {Grup::KiraKomsKat, {1170, 2540, 2640, 2740}},
        {Grup::Ticari, {1500, 3200, 3300, 3400}},
    };
    for (const Satir& s : tablo) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(arb_tarife::grup_tarifesi(s.grup, arb_tarife::BANTLAR.at(i)), s.degerler[i]);
        }
        // A band outside the table has no value, rather than falling back to the nearest one.
        EXPECT_EQ(arb_tarife::grup_tarifesi(s.grup, QStringLiteral("12+")), std::nullopt);
    }
    struct Tur {
        const char* ad;
        Grup grup;
        double min;
    };
    // The rows are compared by index, so this list also fixes the order of the types. The minimum
    // does not follow from the group: "Ortaklığın Giderilmesi" shares its group with the rent
    // cases but has 13000 where they have 9000.
    const Tur turler[] = {
        {"İşçi - İşveren Uyuşmazlığı", Grup::IsciIsveren, 9000},
        {"Ticari Uyuşmazlıklar", Grup::Ticari, 13000},
        {"Tüketici Uyuşmazlıkları", Grup::AileTuketiciDiger, 9000},
        {"Kira Uyuşmazlıkları", Grup::KiraKomsKat, 9000},
        {"Komşu Hakkı Uyuşmazlıkları", Grup::KiraKomsKat, 9000},
        {"Kat Mülkiyeti Uyuşmazlıkları", Grup::KiraKomsKat, 9000},
        {"Ortaklığın Giderilmesi", Grup::KiraKomsKat, 13000},
        {"Aile Hukuku Uyuşmazlıkları", Grup::AileTuketiciDiger, 9000},
        {"Diğer Tür Uyuşmazlıklar", Grup::AileTuketiciDiger, 9000},
    };
    // Stops on a wrong size, because the loop reads nine entries by index.
    ASSERT_EQ(arb_tarife::TUR_VERI_2026().size(), 9);
    for (qsizetype i = 0; i < 9; ++i) {
        const arb_tarife::TurVerisi& t = arb_tarife::TUR_VERI_2026().at(i);
        EXPECT_EQ(t.ad, QString::fromUtf8(turler[i].ad));
        EXPECT_EQ(t.maktu, turler[i].grup);
        EXPECT_EQ(t.min_nisbi, turler[i].min);
    }
    // These are the widths of the slices, not their upper limits: the second slice ends at 600000
    // + 960000 = 1560000. There are seven widths for eight rates, since the last slice is open.
    const double genislikler[] = {600000, 960000, 1560000, 3120000, 9360000, 12480000, 24960000};
    const double oranlar[] = {0.06, 0.05, 0.04, 0.03, 0.02, 0.015, 0.01, 0.005};
    ASSERT_EQ(arb_tarife::NISBI_DILIMLER_2026().size(), 8);
    for (int i = 0; i < 8; ++i) {
        const arb_tarife::Dilim& d = arb_tarife::NISBI_DILIMLER_2026().at(i);
        EXPECT_EQ(d.oran, oranlar[i]);
        // The test on i keeps the read inside the seven widths; the eighth slice must have no
        // width at all.
        EXPECT_EQ(d.genislik, i < 7 ? std::optional<double>(genislikler[i]) : std::nullopt);
    }
}

TEST(ArabuluculukTarifesi, OkuyucularVeBantlar) {
    struct Taraf {
        const char* metin;
        std::optional<qint64> n;
    };
    // Empty text and numbers below 2 become 2, and a fraction is cut off, not rounded: "3,7" gives
    // 3. Text that is not a number has no value, and neither has a number that is too large, such
    // as 1e13, though a double can hold it.
    const Taraf taraflar[] = {{"", 2},      {"2", 2},  {"1", 2},        {"-3", 2},       {"3,7", 3},
                              {"3.7", 3},   {"11", 11}, {"abc", std::nullopt}, {"4x", std::nullopt},
                              {"nan", std::nullopt}, {"1e400", std::nullopt}, {"1e13", std::nullopt}};
    for (const Taraf& t : taraflar) {
        EXPECT_EQ(arb_tarife::taraf_sayisi_oku(QString::fromUtf8(t.metin)), t.n) << t.metin;
    }
    struct Bant {
        qint64 n;
        const char* bant;
    };
    // The cases sit on both edges of the bands: 2 and 3, 5 and 6, 10 and 11. A count of 0 falls
    // into the lowest band.
    for (const Bant& b : std::initializer_list<Bant>{{0, "2"}, {2, "2"}, {3, "3-5"}, {5, "3-5"}, {6, "6-10"},
                                                    {10, "6-10"}, {11, "11+"}, {500, "11+"}}) {
        EXPECT_EQ(arb_tarife::tarife_key_from_n(b.n), QString::fromUtf8(b.bant)) << b.n;
    }
    struct Saat {
        const char* metin;
        std::optional<double> h;
    };
    // Unlike the party count, an empty or negative duration is refused instead of being raised to
    // a minimum. Zero is a valid duration, so a caller must tell 0.0 from no value.
    for (const Saat& s : std::initializer_list<Saat>{{"1,5", 1.5}, {"1.5", 1.5}, {"0", 0.0}, {"", std::nullopt},
                                                    {"-1", std::nullopt}, {"iki", std::nullopt},
                                                    {"inf", std::nullopt}}) {
        EXPECT_EQ(arb_tarife::sure_oku(QString::fromUtf8(s.metin)), s.h) << s.metin;
    }
    // Steppers: a fraction is dropped; parties stay at 2 or more, hours at 0 or more.
    EXPECT_EQ(arb_tarife::saat_adimla(QStringLiteral("1,5"), +1), QStringLiteral("2"));
    // The fraction goes first and the step comes after it: 1.5 becomes 1, then 0.
    EXPECT_EQ(arb_tarife::saat_adimla(QStringLiteral("1.5"), -1), QStringLiteral("0"));
    EXPECT_EQ(arb_tarife::saat_adimla(QStringLiteral("0"), -1), QStringLiteral("0"));
    EXPECT_EQ(arb_tarife::saat_adimla(QStringLiteral(""), +1), QStringLiteral("1"));
    // Unreadable hours count as 0 before the step. Unreadable parties count as 2, so the same text
    // gives "3" in the party stepper below.
    EXPECT_EQ(arb_tarife::saat_adimla(QStringLiteral("abc"), +1), QStringLiteral("1"));
    EXPECT_EQ(arb_tarife::taraf_adimla(QStringLiteral("2"), -1), QStringLiteral("2"));
    EXPECT_EQ(arb_tarife::taraf_adimla(QStringLiteral("3,7"), +1), QStringLiteral("4"));
    EXPECT_EQ(arb_tarife::taraf_adimla(QStringLiteral("abc"), +1), QStringLiteral("3"));

    EXPECT_EQ(arb_tarife::fmt_tr(1234.56), QStringLiteral("1.234,56"));
    EXPECT_EQ(arb_tarife::fmt_tr(0), QStringLiteral("0,00"));
    EXPECT_EQ(arb_tarife::fmt_tr(std::nan("")), QStringLiteral("-"));
}

// The fields of Girdi are filled by position: mode, type, parties, hours, amount, several
// mediators. The amount stays empty in this mode; its counterpart below leaves the hours empty.
// The entries are passed as text, so the readers are tested along with the calculation.
Girdi maktu(const char* tur, const char* taraf, const char* saat, bool coklu = false) {
    return {Mod::Maktu, QString::fromUtf8(tur), QString::fromUtf8(taraf), QString::fromUtf8(saat), {}, coklu};
}
Girdi nisbi(const char* tur, const char* taraf, const char* tutar, bool coklu = false) {
    return {Mod::Nisbi, QString::fromUtf8(tur), QString::fromUtf8(taraf), {}, QString::fromUtf8(tutar), coklu};
}

TEST(ArabuluculukTarifesi, MaktuOrnekleri) {
    // The opening state.
    const auto ilk = arb_tarife::hesapla(maktu("İşçi - İşveren Uyuşmazlığı", "2", "2"));
    ASSERT_TRUE(ilk.basarili());
    EXPECT_EQ(ilk.dokum, QStringLiteral("Mod: Maktu / Saatlik\nUyuşmazlık Türü: İşçi - İşveren Uyuşmazlığı\n"
                                        "Taraf Sayısı: 2 (Tarife: 2)\nTaraf Başına Saat Ücreti: 1.130,00 TL\n"
                                        "Saatlik Toplam: 2.260,00 TL\nSüre (Saat): 2"));
    EXPECT_EQ(ilk.toplam_satiri(), QStringLiteral("TOPLAM HAK EDİLEN: 4.520,00 TL"));
    EXPECT_EQ(ilk.pay_satiri(), QStringLiteral("Ödeme Planı: Taraf Başına 2.260,00 TL (Toplam 2 Taraf)"));
    // With one mediator there is no share to show, so the line is empty.
    EXPECT_EQ(ilk.arabulucu_satiri(), QString());
    // The copied text is the bare figure, without label or currency.
    EXPECT_EQ(ilk.kopya_metni(), QStringLiteral("4.520,00"));

    // From three parties on, the table figure covers all of them: 3200 an hour divided by 4 is 800
    // each. Three hours make 9600, or 2400 for each party.
    const auto ticari = arb_tarife::hesapla(maktu("Ticari Uyuşmazlıklar", "4", "3"));
    EXPECT_TRUE(ticari.dokum.contains(QStringLiteral("Taraf Sayısı: 4 (Tarife: 3-5)")));
    EXPECT_TRUE(ticari.dokum.contains(QStringLiteral("Taraf Başına Saat Ücreti: 800,00 TL")));
    EXPECT_TRUE(ticari.dokum.contains(QStringLiteral("Saatlik Toplam: 3.200,00 TL")));
    EXPECT_EQ(ticari.toplam_satiri(), QStringLiteral("TOPLAM HAK EDİLEN: 9.600,00 TL"));
    EXPECT_EQ(ticari.pay_satiri(), QStringLiteral("Ödeme Planı: Taraf Başına 2.400,00 TL (Toplam 4 Taraf)"));

    // The doubling is applied to the total alone: 9600 becomes 19200, while both hourly figures
    // stay as above. Each mediator's share is then half of it, 9600.
    const auto coklu = arb_tarife::hesapla(maktu("Ticari Uyuşmazlıklar", "4", "3", true));
    EXPECT_EQ(coklu.toplam_satiri(), QStringLiteral("TOPLAM HAK EDİLEN: 19.200,00 TL"));
    EXPECT_EQ(coklu.arabulucu_satiri(), QStringLiteral("Arabulucu Başına Düşen Hakediş: 9.600,00 TL"));
    EXPECT_TRUE(coklu.dokum.contains(QStringLiteral("Taraf Başına Saat Ücreti: 800,00 TL")));
    EXPECT_TRUE(coklu.dokum.contains(QStringLiteral("Saatlik Toplam: 3.200,00 TL")));
    EXPECT_TRUE(coklu.dokum.endsWith(QStringLiteral("\nBirden Fazla Arabulucu: Açık (Toplam Maliyet x2)")));

    // Hours 1,5 and 1.5 alike; zero hours give 0; parties below 2 count as 2, 3,7 as 3.
    EXPECT_EQ(arb_tarife::hesapla(maktu("İşçi - İşveren Uyuşmazlığı", "2", "1,5")).tutar, 3390.0);
    EXPECT_EQ(arb_tarife::hesapla(maktu("İşçi - İşveren Uyuşmazlığı", "2", "1.5")).tutar, 3390.0);
    EXPECT_TRUE(arb_tarife::hesapla(maktu("İşçi - İşveren Uyuşmazlığı", "2", "1,5"))
                    .dokum.endsWith(QStringLiteral("Süre (Saat): 1,5")));
    // Zero hours are a valid entry, so the total is written as "0,00" and can be copied, where a
    // failed calculation would show "-".
    const auto sifir = arb_tarife::hesapla(maktu("İşçi - İşveren Uyuşmazlığı", "2", "0"));
    EXPECT_EQ(sifir.toplam_satiri(), QStringLiteral("TOPLAM HAK EDİLEN: 0,00 TL"));
    EXPECT_EQ(sifir.kopya_metni(), QStringLiteral("0,00"));
    EXPECT_EQ(arb_tarife::hesapla(maktu("İşçi - İşveren Uyuşmazlığı", "-3", "2")).taraf, 2);
    EXPECT_EQ(arb_tarife::hesapla(maktu("İşçi - İşveren Uyuşmazlığı", "3,7", "2")).taraf, 3);

    // Every type and band: the figure of the table, per party in band 2, for all parties otherwise.
    for (const arb_tarife::TurVerisi& t : arb_tarife::TUR_VERI_2026()) {
        // One party count from each of the four bands: "2", "3-5", "6-10" and "11+".
        for (const qint64 n : {2, 4, 7, 12}) {
            const QString bant = arb_tarife::tarife_key_from_n(n);
            // The value can be read without a check because the table has a figure for each group
            // in each band.
            const double v = *arb_tarife::grup_tarifesi(t.maktu, bant);
            const auto h = arb_tarife::calc_maktu(t.ad, bant, 1, n);
            ASSERT_TRUE(h);
            // For a commercial case with 2 parties 1500 is doubled to 3000 an hour; with 4 parties
            // 3200 is already the sum, and one party's part is 800.
            EXPECT_EQ(h->saatlik_toplam, n == 2 ? v * 2 : v) << t.ad.toStdString() << n;
            EXPECT_EQ(h->kisi_basi_saat, n == 2 ? v : v / static_cast<double>(n));
        }
    }
}

TEST(ArabuluculukTarifesi, NisbiOrnekleri) {
    // The first 600000 at 0.06 give 36000 and the remaining 650000 at 0.05 give 32500, together
    // 68500. That is above both the minimum of 9000 and the flat check of 1130 x 2 parties x 2
    // hours = 4520, so it stands.
    const auto buyuk = arb_tarife::hesapla(nisbi("İşçi - İşveren Uyuşmazlığı", "2", "1.250.000,00"));
    ASSERT_TRUE(buyuk.basarili());
    EXPECT_EQ(buyuk.dokum, QStringLiteral("Mod: Nisbi / Anlaşma\nUyuşmazlık Türü: İşçi - İşveren Uyuşmazlığı\n"
                                          "Anlaşılan Tutar: 1.250.000,00\nKümülatif Nisbi: 68.500,00\n"
                                          "Maktu Kontrol (2 Saat): 4.520,00"));
    EXPECT_EQ(buyuk.toplam_satiri(), QStringLiteral("TOPLAM HAK EDİLEN: 68.500,00 TL"));
    EXPECT_EQ(buyuk.pay_satiri(), QStringLiteral("Ödeme Planı: Taraf Başına 34.250,00 TL (Toplam 2 Taraf)"));

    // A case where the flat check wins. 80000 at 0.06 is 4800, and several mediators raise it to
    // 7200, the figure shown as the cumulative fee. The flat check is 2740 x 2 hours, doubled for
    // several mediators: 10960. It exceeds the minimum of 9000 too, and 10960 / 11 is 996.36.
    const auto kira = arb_tarife::hesapla(nisbi("Kira Uyuşmazlıkları", "11", "80.000", true));
    EXPECT_EQ(kira.dokum, QStringLiteral("Mod: Nisbi / Anlaşma\nUyuşmazlık Türü: Kira Uyuşmazlıkları\n"
                                         "Anlaşılan Tutar: 80.000,00\nKümülatif Nisbi: 7.200,00\n"
                                         "Birden Fazla Arabulucu: Açık (x1.5)\nAlt Sınır (Nisbi): 9.000,00\n"
                                         "Maktu Kontrol (2 Saat): 10.960,00\n"
                                         "Uygulanan En Yüksek Alt Sınır: 10.960,00"));
    EXPECT_EQ(kira.pay_satiri(), QStringLiteral("Ödeme Planı: Taraf Başına 996,36 TL (Toplam 11 Taraf)"));
    // The share per mediator belongs to the hourly mode; here the line stays empty even with
    // several mediators.
    EXPECT_EQ(kira.arabulucu_satiri(), QString());

    // The seven full slices, then each further lira at 0.005.
    const double yedi = 600000 + 960000 + 1560000 + 3120000 + 9360000 + 12480000 + 24960000;
    // Each term is a slice width times its rate, such as 960000 x 0.05 = 48000. The sums are
    // compared with a small tolerance, as rates like 0.06 have no exact binary form.
    const double yedi_ucret = 36000 + 48000 + 62400 + 93600 + 187200 + 187200 + 249600;
    EXPECT_DOUBLE_EQ(arb_tarife::calc_nisbi_kumulatif(yedi), yedi_ucret);
    EXPECT_DOUBLE_EQ(arb_tarife::calc_nisbi_kumulatif(yedi + 1000), yedi_ucret + 5);
    // 1.5 reads as 15 TL: slice sum 0,90, the type's minimum wins.
    const auto kucuk = arb_tarife::hesapla(nisbi("Ticari Uyuşmazlıklar", "2", "1.5"));
    EXPECT_TRUE(kucuk.dokum.contains(QStringLiteral("Kümülatif Nisbi: 0,90")));
    EXPECT_TRUE(kucuk.dokum.contains(QStringLiteral("Alt Sınır (Nisbi): 13.000,00")));
    EXPECT_EQ(kucuk.tutar, 13000.0);
    // A type not in the table: minimum 9000, flat check 0.
    const auto yabanci = arb_tarife::hesapla(nisbi("Başka", "2", "1000"));
    EXPECT_EQ(yabanci.tutar, 9000.0);
    EXPECT_TRUE(yabanci.dokum.contains(QStringLiteral("Maktu Kontrol (2 Saat): 0,00")));
}

TEST(ArabuluculukTarifesi, HataMetinleri) {
    struct Vaka {
        Girdi g;
        const char* hata;
    };
    // Each row has one bad entry and is otherwise valid, so the message can be tied to that entry.
    // The order in which several errors would be reported is left open.
    const Vaka vakalar[] = {
        {maktu("İşçi - İşveren Uyuşmazlığı", "iki", "2"), "Taraf sayısı hatalı."},
        {nisbi("İşçi - İşveren Uyuşmazlığı", "x", "1000"), "Taraf sayısı hatalı."},
        {maktu("İşçi - İşveren Uyuşmazlığı", "2", ""), "Süre alanı hatalı."},
        {maktu("İşçi - İşveren Uyuşmazlığı", "2", "-1"), "Süre alanı hatalı."},
        {maktu("Yok Böyle Tür", "2", "2"), "Seçimler hatalı."},
        {nisbi("İşçi - İşveren Uyuşmazlığı", "2", ""), "Anlaşılan tutar giriniz."},
        {nisbi("İşçi - İşveren Uyuşmazlığı", "2", "0"), "Anlaşılan tutar giriniz."},
        {nisbi("İşçi - İşveren Uyuşmazlığı", "2", "-5"), "Anlaşılan tutar giriniz."},
        {nisbi("İşçi - İşveren Uyuşmazlığı", "2", "12abc"), "Anlaşılan tutar giriniz."},
        {nisbi("İşçi - İşveren Uyuşmazlığı", "2", "inf"), "Anlaşılan tutar giriniz."},
    };
    for (const Vaka& v : vakalar) {
        const auto s = arb_tarife::hesapla(v.g);
        EXPECT_EQ(s.hata, QString::fromUtf8(v.hata));
        // After an error the total keeps its label with a dash, while the payment line and the
        // copied text are empty, so there is no figure to pass on.
        EXPECT_EQ(s.toplam_satiri(), QStringLiteral("TOPLAM HAK EDİLEN: -"));
        EXPECT_EQ(s.pay_satiri(), QString());
        EXPECT_EQ(s.kopya_metni(), QString());
    }
    // A type typed with blanks around is found.
    EXPECT_TRUE(arb_tarife::hesapla(maktu("  Ticari Uyuşmazlıklar ", "2", "1")).basarili());
}

TEST(UzlastirmaTarifesi, TabloSatirSatir) {
    struct Satir {
        const char* sonuc;
        const char* bant;
        double min, max;
    };
    const Satir tablo[] = {
        {"Teklif", "", 1158, 1738},     {"Olumlu", "2-3", 3486, 4664},  {"Olumlu", "4-6", 4664, 5822},
        {"Olumlu", "7-9", 5822, 6991},  {"Olumlu", "10+", 6991, 8159},  {"Olumsuz", "2-3", 1738, 2317},
        {"Olumsuz", "4-6", 2317, 2906}, {"Olumsuz", "7-9", 2906, 3486}, {"Olumsuz", "10+", 3486, 4065},
    };
    for (const Satir& s : tablo) {
        const auto a = uzl_tarife::TARIFE_2026(QString::fromUtf8(s.sonuc), QString::fromUtf8(s.bant));
        // Stops before the value is read. Since this ends the whole test, the code after the loop
        // can rely on the nine rows being there.
        ASSERT_TRUE(a) << s.sonuc << s.bant;
        EXPECT_EQ(a->min, s.min);
        EXPECT_EQ(a->max, s.max);
    }
    // Each band's upper bound is the next band's lower one; "Sağlanamadı" 10+ starts where "Sağlandı" 2-3 does.
    const QStringList bantlar{"2-3", "4-6", "7-9", "10+"};
    // Three neighbouring pairs are compared for each outcome, for example 4664 as the end of "2-3"
    // and the start of "4-6" when the outcome is "Olumlu".
    for (const char* sonuc : {"Olumlu", "Olumsuz"}) {
        for (int i = 0; i + 1 < 4; ++i) {
            EXPECT_EQ(uzl_tarife::TARIFE_2026(QString::fromUtf8(sonuc), bantlar.at(i))->max,
                      uzl_tarife::TARIFE_2026(QString::fromUtf8(sonuc), bantlar.at(i + 1))->min);
        }
    }
    EXPECT_EQ(uzl_tarife::TARIFE_2026(QStringLiteral("Olumsuz"), QStringLiteral("10+"))->min,
              uzl_tarife::TARIFE_2026(QStringLiteral("Olumlu"), QStringLiteral("2-3"))->min);
    EXPECT_EQ(uzl_tarife::TARIFE_2026(QStringLiteral("Olumlu"), QStringLiteral("11+")), std::nullopt);
}

TEST(UzlastirmaTarifesi, SonucMetinleri) {
    // Index 1 is the reached settlement; index 0 is the proposal stage and index 2 the failed one.
    // The tests rely on this order of the status list.
    const auto ilk = uzl_tarife::hesapla(uzl_tarife::DURUMLAR.at(1), uzl_tarife::TARAF_BANTLARI.at(0));
    ASSERT_TRUE(ilk.metin);
    // The whole box is compared, so a change to its blanks, frame or line breaks fails here too.
    EXPECT_EQ(*ilk.metin, QStringLiteral("\n╔═══════════════════════════════════════╗\n"
                                         "║  ✅ UZLAŞMA SAĞLANDI               ║\n"
                                         "╚═══════════════════════════════════════╝\n\n"
                                         "👥 Taraf Sayısı: 2-3 Taraf\n\n"
                                         "💰 Minimum Ücret: 3.486,00 TL\n💰 Maksimum Ücret: 4.664,00 TL\n\n"
                                         "ℹ️  Uzlaştırma Savcısı, bu aralıkta takdir\n"
                                         "   yetkisini kullanarak ücret belirler.\n"));
    // The proposal stage ignores the party box, whatever it holds.
    for (const QString& taraf : {uzl_tarife::TARAF_BANTLARI.at(3), QStringLiteral("yanlış"), QString()}) {
        // The text must be the same for a valid band, an unknown one and an empty one, since the
        // proposal fee has a single row without a band.
        const auto t = uzl_tarife::hesapla(uzl_tarife::DURUMLAR.at(0), taraf);
        ASSERT_TRUE(t.metin);
        EXPECT_EQ(*t.metin, QStringLiteral("\n╔═══════════════════════════════════════╗\n"
                                           "║  📋 TEKLİF AŞAMASI (Olumsuz)          ║\n"
                                           "╚═══════════════════════════════════════╝\n\n"
                                           "💰 Minimum Ücret: 1.158,00 TL\n💰 Maksimum Ücret: 1.738,00 TL\n\n"
                                           "ℹ️  Teklif aşamasında olumsuz sonuçlanan\n"
                                           "   dosyalar için taraf sayısı önemsizdir.\n"));
    }
    // The label "10+ Taraf" has to lead to the table key "10+"; a bare key such as "4-6" is
    // accepted as well.
    const auto olumsuz = uzl_tarife::hesapla(uzl_tarife::DURUMLAR.at(2), QStringLiteral("10+ Taraf"));
    ASSERT_TRUE(olumsuz.metin);
    EXPECT_TRUE(olumsuz.metin->contains(QStringLiteral("║  ❌ UZLAŞMA SAĞLANAMADI               ║\n")));
    EXPECT_TRUE(olumsuz.metin->contains(QStringLiteral("💰 Minimum Ücret: 3.486,00 TL\n💰 Maksimum Ücret: 4.065,00 TL")));
    // A band that is not in the table, or none.
    EXPECT_FALSE(uzl_tarife::hesapla(uzl_tarife::DURUMLAR.at(1), QStringLiteral("12 Taraf")).metin);
    EXPECT_FALSE(uzl_tarife::hesapla(uzl_tarife::DURUMLAR.at(1), QString()).metin);
    // A typed status is classified by its words.
    EXPECT_TRUE(uzl_tarife::hesapla(QStringLiteral("Sağlandı"), QStringLiteral("4-6")).metin->contains(
        QStringLiteral("4.664,00 TL")));
    // The box is closed exactly where its content is ignored, at the proposal stage, and open
    // where the fee depends on the band.
    EXPECT_FALSE(uzl_tarife::taraf_kutusu_acik(uzl_tarife::DURUMLAR.at(0)));
    EXPECT_TRUE(uzl_tarife::taraf_kutusu_acik(uzl_tarife::DURUMLAR.at(2)));
}

} // namespace

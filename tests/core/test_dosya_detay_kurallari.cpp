// The rules of the detail pages as plain functions: the return targets, the date rule, the mediation kind
// keywords, the card from the stored row and the record from the card, the net-fee rule with its amount
// reading, and the WhatsApp recipient rules of the parties panels.
#include "core/araclar/ucret.h"
#include "core/modeller/dosya_detay_kurallari.h"
#include "support/qt_yazdir.h"

#include <gtest/gtest.h>

using namespace mirvelta;

namespace {

// Pins down the pure rules behind the detail pages by comparing inputs with expected outputs, so
// no window or store is needed. Both modes share the same functions and differ by the definition
// or flag handed in, which is why the date table holds a result for each. One test follows a
// stored row all the way round: kart_doldur makes an editable card, the test changes it as a user
// would, and kayit_olustur turns it back into a record.
const ModTanimi& ARB = mod_tanimi(CalismaModu::Arabuluculuk);
const ModTanimi& UZL = mod_tanimi(CalismaModu::Uzlastirma);

} // namespace

// A known page in the incoming data is kept as the target; without one, or with a text such as
// "Arama" that is no page, the mode's own case list is used. Missing data is filled in by page: a
// home page with no data or empty data gets the open filter, while the status page gets empty
// data.
TEST(DetayKurallari, DonusHedefiTablosu) {
    struct Durum {
        const char* ad;
        const ModTanimi* mod;
        DetayGecisVerisi gelen;
        DonusHedefi beklenen;
    };
    const QList<Durum> durumlar{
        {"liste sayfası ve süzgeci",
         &ARB,
         DetayGecisVerisi(7, sayfa::ArbDosyalarimSayfasi, QStringLiteral("Kapalı")),
         {sayfa::ArbDosyalarimSayfasi, QStringLiteral("Kapalı")}},
        {"süzgeç yalnız",
         &UZL,
         DetayGecisVerisi(7, DosyaFiltresi(DosyaFiltresi::HEPSI)),
         {sayfa::DosyalarimSayfasi, DosyaFiltresi::HEPSI}},
        {"ana sayfa verisiz",
         &ARB,
         DetayGecisVerisi(7, sayfa::ArabuluculukAnaSayfa),
         {sayfa::ArabuluculukAnaSayfa, DosyaFiltresi::ACIK}},
        {"ana sayfa boş veriyle",
         &UZL,
         DetayGecisVerisi(7, sayfa::UzlastirmaAnaSayfa, QString()),
         {sayfa::UzlastirmaAnaSayfa, DosyaFiltresi::ACIK}},
        {"ana sayfa görünümüyle",
         &UZL,
         DetayGecisVerisi(7, sayfa::UzlastirmaAnaSayfa, ana_sayfa_gorunumu_verisi(AnaSayfaGorunumu::Kritik)),
         {sayfa::UzlastirmaAnaSayfa, QStringLiteral("Kritik")}},
        {"durum sayfası",
         &UZL,
         DetayGecisVerisi(7, sayfa::DurumlarimSayfasi),
         {sayfa::DurumlarimSayfasi, {}}},
        {"Arama",
         &ARB,
         DetayGecisVerisi(7, QStringLiteral("Arama")),
         {sayfa::ArbDosyalarimSayfasi, DosyaFiltresi::ACIK}},
        {"yalnız numara", &UZL, DetayGecisVerisi(7), {sayfa::DosyalarimSayfasi, DosyaFiltresi::ACIK}},
    };
    for (const Durum& d : durumlar) {
        const DonusHedefi h = donus_hedefi(*d.mod, d.gelen);
        EXPECT_EQ(h.sayfa, d.beklenen.sayfa) << d.ad;
        EXPECT_EQ(h.veri, d.beklenen.veri) << d.ad;
    }
    // The text form that show_frame carries gives the same targets.
    const auto okunan = DetayGecisVerisi::oku(QVariantList{QStringLiteral("12"), sayfa::DurumlarimSayfasi});
    // Here the case number arrives as text and no filter follows it. ASSERT is needed because the
    // next line dereferences the optional.
    ASSERT_TRUE(okunan);
    EXPECT_EQ(donus_hedefi(UZL, *okunan).sayfa, sayfa::DurumlarimSayfasi);
}

// An empty optional from tarih_duzelt means there is nothing to correct and the typed text stands.
// "5/3/24" is split at the separators, day and month are padded and the year is completed, giving
// 05.03.2024. Text already written with dots is left alone, even when unpadded like 5.3.2024.
TEST(DetayKurallari, TarihKurali) {
    struct Durum {
        const char* girdi;
        const char* arb; // nullptr: unchanged
        const char* uzl;
    };
    const Durum durumlar[] = {
        {"5/3/24", "05.03.2024", "05.03.2024"},
        {"05032024", "05.03.2024", "05.03.2024"},
        {"5-3-2024", "05.03.2024", "05.03.2024"},
        {"5,3,24", "05.03.2024", "05.03.2024"},
        {"050324", nullptr, "05.03.2024"},
        {"5.3.2024", nullptr, nullptr},
        {"5/3", nullptr, nullptr},
        {"5 /3/2024", nullptr, nullptr},
        {"  01022024 ", "01.02.2024", "01.02.2024"},
        {"", nullptr, nullptr},
        {"a/b/c", nullptr, nullptr},
        {"12/5/2024", "12.05.2024", "12.05.2024"},
        // Only exactly eight (or, in conciliation, six) digits are a date without separators.
        {"050320241", nullptr, nullptr},
        {"0503202412", nullptr, nullptr},
        {"0503241", nullptr, nullptr},
        {"0503202", nullptr, nullptr},
    };
    for (const Durum& d : durumlar) {
        const QString g = QString::fromUtf8(d.girdi);
        const auto arb = tarih_duzelt(g, false);
        // The true flag adds the six-digit form: 050324 becomes 05.03.2024 here but gives no
        // result in the call above. For the other inputs in the table both calls agree.
        const auto uzl = tarih_duzelt(g, true);
        EXPECT_EQ(arb, d.arb ? std::optional<QString>(QString::fromUtf8(d.arb)) : std::nullopt) << d.girdi;
        EXPECT_EQ(uzl, d.uzl ? std::optional<QString>(QString::fromUtf8(d.uzl)) : std::nullopt) << d.girdi;
    }
    // Unlike tarih_duzelt, this returns a text in any case: with no correction to make, the input
    // comes back with its outer spaces removed but day and month still unpadded.
    EXPECT_EQ(tarih_kurali(QStringLiteral(" 5.3.2024 "), true), QStringLiteral("5.3.2024"));
}

TEST(DetayKurallari, ArabuluculukTuruAnahtarKelimeleri) {
    EXPECT_EQ(arabuluculuk_turu_eslestir(QStringLiteral("İş Hukuku")),
              QStringLiteral("İşçi işveren uyuşmazlıkları"));
    EXPECT_EQ(arabuluculuk_turu_eslestir(QStringLiteral("Ticari")), QStringLiteral("Ticari uyuşmazlıklar"));
    EXPECT_EQ(arabuluculuk_turu_eslestir(QStringLiteral("Aile")),
              QStringLiteral("Aile Hukuku ile ilgili uyuşmazlıklar"));
    // Every full kind stays itself; an unknown or empty kind is shown unchanged; the test is case-sensitive.
    for (const QString& tur : arabuluculuk_turleri()) {
        // The mapping must leave its own results alone, because a saved file already holds the
        // full kind and passes through it again on the next load. "Ticari uyuşmazlıklar" itself
        // contains the keyword "Ticari".
        EXPECT_EQ(arabuluculuk_turu_eslestir(tur), tur);
    }
    EXPECT_EQ(arabuluculuk_turu_eslestir(QStringLiteral("Sigorta")), QStringLiteral("Sigorta"));
    EXPECT_EQ(arabuluculuk_turu_eslestir(QString()), QString());
    EXPECT_EQ(arabuluculuk_turu_eslestir(QStringLiteral("ticari")), QStringLiteral("ticari"));
}

TEST(DetayKurallari, KartDoldurVeKayitOlustur) {
    DosyaDetaySatiri r;
    r.id = 3;
    r.sorusturma_no = QStringLiteral(" 2024/9 ");
    r.uzlastirma_no = QStringLiteral("2024/15");
    // esas_no and suc get different values so that the checks can tell which column fed the card's
    // "suc" field: X in mediation, Y in conciliation.
    r.esas_no = QStringLiteral("X");
    r.bassavcilik = QStringLiteral("None");
    r.suc = QStringLiteral("Y");
    r.konu = QStringLiteral("  konu  ");
    r.gorevlendirme_tarihi = QStringLiteral("01.03.2024");
    r.ek_sure_1 = 1;
    r.ek_sure_2 = 0;
    r.ucret_miktari = QStringLiteral("1000");
    r.ucret_durumu = QStringLiteral("Bekliyor");
    r.arabulucu_turu = QStringLiteral("İş Hukuku");
    r.dosya_turu = MOD_ARABULUCULUK;

    // Mediation: trimmed, "None" empty, the dispute type from esas_no, "Açık" for no result, flags kept 0.
    const DetayTanimi& arb = detay_tanimi(CalismaModu::Arabuluculuk);
    // Reused for both modes: ek1 is 0 after the mediation call and 1 after the conciliation call,
    // so the second value must have been loaded by that second call.
    DosyaUcretDurumu u;
    DetayKarti k = kart_doldur(arb, r, &u);
    EXPECT_EQ(k.alanlar.value("sorusturma_no"), QStringLiteral("2024/9"));
    EXPECT_EQ(k.alanlar.value("bassavcilik"), QString());
    EXPECT_EQ(k.alanlar.value("suc"), QStringLiteral("X"));
    EXPECT_FALSE(k.alanlar.contains("esas_no"));
    EXPECT_EQ(k.konu, QStringLiteral("konu"));
    EXPECT_EQ(k.sonuc, QStringLiteral("Açık"));
    EXPECT_EQ(k.arb_turu, QStringLiteral("İşçi işveren uyuşmazlıkları"));
    EXPECT_EQ(u.ek1, 0);
    EXPECT_EQ(u.ucret, QStringLiteral("1000"));
    // From here the card holds raw typed text. Dates are corrected and the subject trimmed only
    // when kayit_olustur builds the record, not while the card is edited.
    k.alanlar["kapanma_tarihi"] = QStringLiteral("01022024");
    k.alanlar["basvuru_tarihi"] = QStringLiteral("5/3/24");
    k.konu = QStringLiteral("\n yeni konu \n");
    DosyaKaydi d = kayit_olustur(arb, k);
    EXPECT_EQ(d.suc, QStringLiteral("X"));
    // Saving moves the dispute type over: it was loaded from esas_no, is written to suc, and
    // esas_no is emptied. The check on a row with an empty esas_no below covers the next load,
    // where the type has to come from suc.
    EXPECT_EQ(d.esas_no, QStringLiteral(""));
    EXPECT_EQ(d.kapanma_tarihi, QStringLiteral("01.02.2024"));
    EXPECT_EQ(d.basvuru_tarihi, QStringLiteral("05.03.2024"));
    EXPECT_EQ(d.konu, QStringLiteral("yeni konu"));
    EXPECT_EQ(d.sonuc, QStringLiteral("Açık"));
    EXPECT_EQ(d.arabulucu_turu, QStringLiteral("İşçi işveren uyuşmazlıkları"));
    r.esas_no = QStringLiteral("");
    EXPECT_EQ(kart_doldur(arb, r).alanlar.value("suc"), QStringLiteral("Y"));

    // Conciliation: not trimmed, esas_no its own field, empty result empty, flags loaded, no application
    // date.
    const DetayTanimi& uzl = detay_tanimi(CalismaModu::Uzlastirma);
    r.esas_no = QStringLiteral("E-1");
    k = kart_doldur(uzl, r, &u);
    EXPECT_EQ(k.alanlar.value("sorusturma_no"), QStringLiteral(" 2024/9 "));
    EXPECT_EQ(k.alanlar.value("bassavcilik"), QStringLiteral("None"));
    EXPECT_EQ(k.alanlar.value("esas_no"), QStringLiteral("E-1"));
    EXPECT_EQ(k.alanlar.value("suc"), QStringLiteral("Y"));
    EXPECT_EQ(k.sonuc, QString());
    EXPECT_EQ(u.ek1, 1);
    // Six digits without separators are accepted as a date in this mode only, so this also proves
    // that kayit_olustur passes the mode on to the date rule.
    k.alanlar["gorevlendirme_tarihi"] = QStringLiteral("010324");
    d = kayit_olustur(uzl, k);
    EXPECT_EQ(d.gorevlendirme_tarihi, QStringLiteral("01.03.2024"));
    EXPECT_EQ(d.esas_no, QStringLiteral("E-1"));
    EXPECT_EQ(d.arabulucu_turu, QStringLiteral(""));
    // No value is kept apart from an empty text here: the field does not belong to this mode, so
    // the record must not claim to hold a date for it.
    EXPECT_FALSE(d.basvuru_tarihi.has_value());
    EXPECT_EQ(d.sonuc, QString());
}

// Net is worked out from the unrounded parts and rounded once at the end. For 2500 at 20 the parts
// are 500 and 18.975, so net is 1981.025 and shows as 1981.03, although 2500 - 500 - 18.98 would
// give 1981.02. Rounding the parts first would break that row.
TEST(DetayKurallari, NetUcretTablosu) {
    struct Durum {
        const char* brut;
        const char* oran;
        const char* w;
        const char* d;
        const char* n;
    };
    const Durum durumlar[] = {
        {"1000", "20", "200.00", "7.59", "792.41"},
        {"1234,5", "15", "185.17", "9.37", "1039.96"}, // W lies just below 185.175
        {"2500", "20", "500.00", "18.98", "1981.03"},  // one cent above the shown parts' difference
        {"5000", "27", "1350.00", "37.95", "3612.05"},
        {"1234.56", "20", "246.91", "9.37", "978.28"},
    };
    for (const Durum& d : durumlar) {
        const auto g = tutar_oku(QString::fromUtf8(d.brut));
        const auto r = oran_oku(QString::fromUtf8(d.oran));
        ASSERT_TRUE(g && r) << d.brut;
        const NetUcret n = net_ucret(*g, *r);
        EXPECT_EQ(iki_ondalik(n.stopaj), QString::fromUtf8(d.w)) << d.brut;
        EXPECT_EQ(iki_ondalik(n.damga), QString::fromUtf8(d.d)) << d.brut;
        EXPECT_EQ(iki_ondalik(n.net), QString::fromUtf8(d.n)) << d.brut;
    }
    // The two errors: a thousands separator in the gross, a decimal rate.
    EXPECT_FALSE(tutar_oku(QStringLiteral("1.234,56")));
    EXPECT_FALSE(oran_oku(QStringLiteral("17,5")));
    // Several of these are accepted by common number parsers: "nan" and "inf" as special values,
    // "0x10" as hexadecimal. "1e400" is well formed but too large for a double, and "1,2,3" has
    // more than one decimal comma.
    for (const char* kotu : {"12abc", "nan", "inf", "-inf", "1e400", "", " ", "1,2,3", "0x10", "١٢"}) {
        EXPECT_FALSE(tutar_oku(QString::fromUtf8(kotu))) << kotu;
    }
    EXPECT_EQ(tutar_oku(QStringLiteral("12,5")), 12.5);
    EXPECT_EQ(tutar_oku(QStringLiteral(" -3 ")), -3.0);
    EXPECT_EQ(tutar_oku(QStringLiteral("1e3")), 1000.0);
    EXPECT_EQ(oran_oku(QStringLiteral(" 18 ")), 18);
    EXPECT_FALSE(oran_oku(QStringLiteral("20%")));
    // Ties go to the even digit of the exact value; no thousands separator; -0 shows as 0.00.
    EXPECT_EQ(iki_ondalik(0.125), QStringLiteral("0.12"));
    // 0.125 and 0.375 are exact in binary, so they are true ties: the first goes down to 0.12 and
    // the second up to 0.38, since 2 and 8 are even.
    EXPECT_EQ(iki_ondalik(0.375), QStringLiteral("0.38"));
    EXPECT_EQ(iki_ondalik(1234567.891), QStringLiteral("1234567.89"));
    EXPECT_EQ(iki_ondalik(-0.001), QStringLiteral("0.00"));
}

TEST(DetayKurallari, WhatsAppAlicilari) {
    EXPECT_EQ(vekil_gorunen_adi(QStringLiteral("Av. Deniz Deneme")), QStringLiteral("Av. Deniz Deneme"));
    // The title is recognised in any of the tested spellings, with or without a space after the
    // dot, and is then not added a second time.
    EXPECT_EQ(vekil_gorunen_adi(QStringLiteral("AV.Deniz")), QStringLiteral("AV.Deniz"));
    EXPECT_EQ(vekil_gorunen_adi(QStringLiteral("Deniz Deneme")), QStringLiteral("Av. Deniz Deneme"));
    EXPECT_EQ(vekil_gorunen_adi(QStringLiteral("  ")), QStringLiteral("Sayın İlgili"));

    // A party phone of 7 digits and a representative phone of 11: only the representative, no choice.
    ArbWaSecimi s = arb_wa_secimi(QStringLiteral("5551234"), QStringLiteral("05321112233"),
                                  QStringLiteral("Ali"), QStringLiteral("Deniz"));
    // The 7-digit party number does not count as a phone, so no question about the recipient
    // arises. The counted one is brought to international form: 05321112233 becomes 905321112233.
    EXPECT_EQ(s.tur, ArbWaSecimi::Tur::Vekil);
    EXPECT_EQ(s.vekil_no, QStringLiteral("905321112233"));
    EXPECT_EQ(s.vekil_adi, QStringLiteral("Av. Deniz"));
    s = arb_wa_secimi(QStringLiteral("0532 111 22 33"), QStringLiteral("5321112234"), QStringLiteral(" Ali "),
                      {});
    // Spaces inside a number and a missing leading zero do not matter: both numbers end up with 90
    // in front, and two usable numbers mean that the user has to choose.
    EXPECT_EQ(s.tur, ArbWaSecimi::Tur::Ikisi);
    EXPECT_EQ(s.taraf_no, QStringLiteral("905321112233"));
    EXPECT_EQ(s.vekil_no, QStringLiteral("905321112234"));
    EXPECT_EQ(s.taraf_adi, QStringLiteral("Ali"));
    EXPECT_EQ(s.vekil_adi, QStringLiteral("Sayın İlgili"));
    EXPECT_EQ(arb_wa_secimi(QStringLiteral("05321112233"), {}, {}, {}).tur, ArbWaSecimi::Tur::Taraf);
    EXPECT_EQ(arb_wa_secimi({}, QStringLiteral("123"), {}, {}).tur, ArbWaSecimi::Tur::NumaraYok);
    EXPECT_FALSE(sayilan_telefon(QString()));
    EXPECT_FALSE(sayilan_telefon(QStringLiteral("abc")));
}

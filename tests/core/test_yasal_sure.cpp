/*
 * Pins down four small rules of the core: the days left on a case, the reading of a date, the
 * normalising of a phone number and the folding of Turkish text to plain capitals. The deadline
 * rows go through one parameterised test that asks the calculation twice, once on the first day
 * and once on the expected last day, so a row states only the period and the stage. The deadline
 * checks pass their own "today", apart from the clock test, which fixes the program's clock, and
 * the unreadable dates, whose result holds no day count. The phone and text tables are plain loops
 * that name the failing input.
 */
#include "core/araclar/telefon.h"
#include "core/araclar/turkce_metin.h"
#include "core/araclar/yasal_sure.h"

#include "support/qt_yazdir.h"
#include "support/sabit_saat.h"

#include <gtest/gtest.h>

namespace mirvelta {
// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of KalanSure. Moved into the anonymous namespace below, it would no longer be found and a failed
// comparison would print raw bytes.
void PrintTo(const KalanSure& s, std::ostream* os) {
    *os << '(' << s.gun << ", \"" << s.asama.toStdString() << "\")";
}
} // namespace mirvelta

using namespace mirvelta;
using mirvelta::test::SabitSaat;

namespace {

// One row of the deadline table. The name in ad becomes part of the test's name, so it must be
// unique and hold only ASCII letters, digits and underscores.
struct SureVakasi {
    const char* ad;
    const char* tarih;
    // In conciliation ek1 and ek2 add 20 days each: 30 with neither, 50 with ek2 alone, 70 with
    // both. The stage follows ek1, so ek2 alone still reads "Normal Süre". In the mediation rows
    // ek2 changes nothing: the voluntary kind gets 49 days with 1, 0 and with 1, 1.
    int ek1;
    int ek2;
    const char* mod;
    const char* tur;
    int toplam_gun; // period the file gets; expected end = start + toplam_gun
    const char* asama;
};

// Keeps the listing of a parameter readable: the row's name in place of its bytes.
void PrintTo(const SureVakasi& v, std::ostream* os) {
    *os << v.ad;
}

class KalanSureTablosu : public ::testing::TestWithParam<SureVakasi> {};

TEST_P(KalanSureTablosu, BitisTarihiVeAsama) {
    const SureVakasi& v = GetParam();
    // Dereferenced without a test, so a row's date has to be one that tarih_oku accepts.
    const QDate baslangic = *tarih_oku(QString::fromUtf8(v.tarih));
    // The day of assignment is not counted: on it the whole period is left, 0 on the last day.
    const KalanSure s = kalan_sure_hesapla(QString::fromUtf8(v.tarih), v.ek1, v.ek2, QString::fromUtf8(v.mod),
                                           QString::fromUtf8(v.tur), baslangic);
    // Asked on the start day itself, the answer is the whole period, extensions included.
    EXPECT_EQ(s.gun, v.toplam_gun) << v.ad;
    EXPECT_EQ(s.asama, QString::fromUtf8(v.asama)) << v.ad;
    // The same row seen from the other end: 30 days from 01.03.2025 lead to 31.03.2025, where
    // nothing is left.
    EXPECT_EQ(kalan_sure_hesapla(QString::fromUtf8(v.tarih), v.ek1, v.ek2, QString::fromUtf8(v.mod),
                                 QString::fromUtf8(v.tur), baslangic.addDays(v.toplam_gun))
                  .gun,
              0)
        << v.ad;
}

// The kind is matched without regard to case or outer blanks, so " KİRA UYUŞMAZLIKLARI " gets the
// 21 days of "Kira uyuşmazlıkları". The mode is matched exactly: "arabuluculuk" with "İş Hukuku"
// falls to the general 28 days instead of 21. An unknown or empty kind gets the same 28, or 35
// when extended.
INSTANTIATE_TEST_SUITE_P(
    Tablo, KalanSureTablosu,
    ::testing::Values(
        SureVakasi{"uzl_iki_ek", "01.03.2025", 1, 1, "Uzlaştırma", "", 70, "Ek Süre"},
        SureVakasi{"uzl_yalniz_ek2", "01.03.2025", 0, 1, "Uzlaştırma", "", 50, "Normal Süre"},
        SureVakasi{"uzl_eksiz", "01.03.2025", 0, 0, "Uzlaştırma", "", 30, "Normal Süre"},
        SureVakasi{"isci_isveren", "01.03.2025", 0, 0, "Arabuluculuk", "İşçi işveren uyuşmazlıkları", 21,
                   "Normal Süre"},
        SureVakasi{"isci_isveren_ek", "01.03.2025", 1, 1, "Arabuluculuk", "İşçi işveren uyuşmazlıkları", 28,
                   "Ek Süre"},
        SureVakasi{"tuketici_yeni", "01.03.2025", 1, 0, "Arabuluculuk", "Tüketici uyuşmazlıkları", 28,
                   "Ek Süre"},
        SureVakasi{"kira_yeni", "01.03.2025", 0, 0, "Arabuluculuk", "Kira uyuşmazlıkları", 21, "Normal Süre"},
        SureVakasi{"ortaklik_yeni", "01.03.2025", 0, 0, "Arabuluculuk",
                   "Ortaklığın Giderilmesi Uyuşmazlıkları", 21, "Normal Süre"},
        SureVakasi{"is_hukuku", "01.03.2025", 0, 0, "Arabuluculuk", "İş Hukuku", 21, "Normal Süre"},
        SureVakasi{"is_hukuku_ek", "01.03.2025", 1, 0, "Arabuluculuk", "İş Hukuku", 28, "Ek Süre"},
        SureVakasi{"ihtiyari", "01.03.2025", 0, 0, "Arabuluculuk", "İhtiyari (İsteğe Bağlı)", 21,
                   "Normal Süre"},
        SureVakasi{"ihtiyari_ek", "01.03.2025", 1, 1, "Arabuluculuk", "İhtiyari (İsteğe Bağlı)", 49,
                   "Ek Süre"},
        SureVakasi{"ticari", "01.03.2025", 0, 0, "Arabuluculuk", "Ticari uyuşmazlıklar", 42, "Normal Süre"},
        SureVakasi{"ticari_ek", "01.03.2025", 1, 1, "Arabuluculuk", "Ticaret Hukuku", 56, "Ek Süre"},
        SureVakasi{"tarimsal", "01.03.2025", 0, 0, "Arabuluculuk", "Tarımsal üretim sözleşmeleri", 14,
                   "Normal Süre"},
        SureVakasi{"tarimsal_buyuk_ek", "01.03.2025", 1, 0, "Arabuluculuk", "TARIMSAL ÜRETİM", 21, "Ek Süre"},
        SureVakasi{"kat_mulkiyeti", "01.03.2025", 1, 0, "Arabuluculuk", "Kat Mülkiyeti Kanunundan doğan", 28,
                   "Ek Süre"},
        SureVakasi{"komsu", "01.03.2025", 0, 0, "Arabuluculuk", "Komşu hakkı", 21, "Normal Süre"},
        SureVakasi{"buyuk_harf_ve_bosluk", "01.03.2025", 0, 0, "Arabuluculuk", " KİRA UYUŞMAZLIKLARI ", 21,
                   "Normal Süre"},
        SureVakasi{"ortaklik_buyuk", "01.03.2025", 0, 0, "Arabuluculuk", "ORTAKLIĞIN GİDERİLMESİ", 21,
                   "Normal Süre"},
        SureVakasi{"ihtiyari_kucuk_bosluklu", "01.03.2025", 1, 0, "Arabuluculuk", "ihtiyari (isteğe bağlı) ",
                   49, "Ek Süre"},
        SureVakasi{"aile_genel", "01.03.2025", 1, 0, "Arabuluculuk", "Aile hukuku", 35, "Ek Süre"},
        SureVakasi{"bilinmeyen_genel", "01.03.2025", 0, 0, "Arabuluculuk", "Diğer", 28, "Normal Süre"},
        SureVakasi{"bos_tur_genel", "01.03.2025", 0, 0, "Arabuluculuk", "", 28, "Normal Süre"},
        SureVakasi{"kucuk_harf_mod", "01.03.2025", 0, 0, "arabuluculuk", "İş Hukuku", 28, "Normal Süre"},
        SureVakasi{"kucuk_harf_mod_ek2", "01.03.2025", 1, 1, "arabuluculuk", "", 35, "Ek Süre"},
        SureVakasi{"egik_cizgi", "05/03/2025", 0, 0, "Uzlaştırma", "", 30, "Normal Süre"},
        SureVakasi{"tek_haneli", "5.3.2025", 0, 0, "Uzlaştırma", "", 30, "Normal Süre"}),
    [](const auto& info) { return std::string(info.param.ad); });

// Counted by hand: 30 days reach 31 March, 30 more reach 30 April, and the last 10 reach 10 May.
TEST(KalanSure, UzlastirmaIkiEkBitisi10Mayis) {
    // 70 days from 01.03.2025 end on 10.05.2025, the last day: 1 the day before, 0 on it, -1 after it.
    EXPECT_EQ(kalan_sure_hesapla("01.03.2025", 1, 1, "Uzlaştırma", "", QDate(2025, 5, 9)).gun, 1);
    EXPECT_EQ(kalan_sure_hesapla("01.03.2025", 1, 1, "Uzlaştırma", "", QDate(2025, 5, 10)).gun, 0);
    // A passed deadline is not clamped at zero; the negative value tells how late the case is.
    EXPECT_EQ(kalan_sure_hesapla("01.03.2025", 1, 1, "Uzlaştırma", "", QDate(2025, 5, 11)).gun, -1);
}

TEST(KalanSure, BugunProgramSaatindenGelir) {
    // Without a date of its own the rule counts from the program's clock, not the system's.
    const SabitSaat saat(QDateTime(QDate(2031, 6, 10), QTime(12, 0)));
    // The fixed clock stands 9 days after the start, so 30 - 9 = 21 days are left. The clock
    // object is a named variable because it has to live through both calls.
    EXPECT_EQ(kalan_sure_hesapla("01.06.2031", 0, 0, "Uzlaştırma").gun, 21);
    // The same 9 days taken from the commercial period of 42.
    EXPECT_EQ(kalan_sure_hesapla("01.06.2031", 0, 0, "Arabuluculuk", "Ticari uyuşmazlıklar").gun, 33);
}

// Sixty days into a period of 30, the case is 30 days overdue.
TEST(KalanSure, AltmisGunOnce) {
    const QDate bugun(2025, 6, 15);
    // Written with two-digit day and month, the form in which the rule reads dates.
    const QString tarih = bugun.addDays(-60).toString("dd.MM.yyyy");
    EXPECT_EQ(kalan_sure_hesapla(tarih, 0, 0, "Uzlaştırma", "", bugun).gun, -30);
}

// The day comes first with slashes too. Read month first, this would be 3 May, a valid date, and
// the mistake would pass unnoticed.
TEST(KalanSure, EgikCizgiGunAyYil) {
    EXPECT_EQ(*tarih_oku("05/03/2025"), QDate(2025, 3, 5));
}

TEST(KalanSure, OkunamayanVeEksikTarihler) {
    // 999 is the day count that goes with a date that gave no result; callers tell the two reasons
    // apart by the stage text.
    const KalanSure hata{999, "Hata"};
    // The whole text must be a date with a four-digit year and one kind of separator. The rows
    // with a final newline catch a pattern whose end anchor lets a newline through, and the
    // Arabic-Indic digits catch one that takes any Unicode digit.
    for (const char* t : {"2025-03-05", "05.03.25", "05.03.2025 10:00", "31.02.2025", "abc", " 05.03.2025",
                          "05.03/2025", "05.03.2025\n", "05/03/2025\n", "٠٥.٠٣.٢٠٢٥"}) {
        EXPECT_EQ(kalan_sure_hesapla(t, 0, 0), hata) << t;
    }
    // An empty date is a case of its own, reported as missing and not as an error, even with both
    // extensions set.
    EXPECT_EQ(kalan_sure_hesapla("", 1, 1), (KalanSure{999, "Tarih Yok"}));
}

// After the punctuation is dropped, ten digits get 90 in front, and eleven digits with a leading 0
// lose it first: 05321112233 becomes 905321112233. Other lengths pass through as bare digits.
TEST(TelefonTemizle, Tablo) {
    const std::pair<const char*, const char*> vakalar[] = {
        {"0532 111 22 33", "905321112233"},
        {"0532-111-22-33", "905321112233"},
        {"5321112233", "905321112233"},
        {"+90 532 111 22 33", "905321112233"},
        {"+90 (912) 345 67 89", "909123456789"}, // a 9 right after the country code stays
        {"0 912 345 67 89", "909123456789"},
        {"2124445566", "902124445566"}, // ten digits, a landline: not only mobile numbers
        {"0212 444 55 66", "902124445566"},
        {"53211122334", "53211122334"}, // eleven digits without the leading 0 stay as they are
        {"90532111223", "90532111223"},
        {"12345", "12345"},
        {"tel yok", ""},
    };
    for (const auto& [girdi, beklenen] : vakalar) {
        // The result is optional, so the row without digits also checks that an empty text comes
        // back and not a missing value.
        EXPECT_EQ(telefon_temizle(QString::fromUtf8(girdi)), QString::fromUtf8(beklenen)) << girdi;
    }
    // A null string gives no value at all, unlike a text in which no digit was found.
    EXPECT_FALSE(telefon_temizle(QString()).has_value());
}

// Both the dotted and the dotless i end as a plain I, and accents are dropped. The result can be
// longer than the input, since ß becomes two letters.
TEST(TurkishUpper, Tablo) {
    const std::pair<const char*, const char*> vakalar[] = {
        {"Çağrı İşçi", "CAGRI ISCI"},       {"dilekçe", "DILEKCE"}, {"0", "0"},           {"", ""},
        {"ığüşöç ĞÜŞÖÇİ", "IGUSOC GUSOCI"}, {"straße", "STRASSE"},  {"Ismail", "ISMAIL"},
    };
    for (const auto& [girdi, beklenen] : vakalar) {
        EXPECT_EQ(turkish_upper(QString::fromUtf8(girdi)), QString::fromUtf8(beklenen)) << girdi;
    }
}

} // namespace

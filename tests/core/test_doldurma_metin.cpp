/*
 * Pins the Turkish text rules that form filling relies on: the province table, the case
 * conversions and the word formatter format_metin. The plain tests check the table and the letter
 * rules directly, while the formatter runs through a parameterised table of input and expected
 * pairs. All inputs are UTF-8 literals turned into QString by one helper.
 */
#include "core/doldurma/metin_bicimi.h"

#include <gtest/gtest.h>

#include <set>

using namespace mirvelta::doldurma;

namespace {

QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

TEST(Sehirler, PlakaSirasi) {
    // ASSERT rather than EXPECT, so a shorter table ends the test before index 80 is read. The
    // index is the plate code minus one: İSTANBUL, plate 34, is at 33.
    ASSERT_EQ(SEHIRLER.size(), 81u);
    EXPECT_EQ(SEHIRLER[0], u"ADANA");
    EXPECT_EQ(SEHIRLER[1], u"ADIYAMAN");
    EXPECT_EQ(SEHIRLER[2], u"AFYON");
    EXPECT_EQ(SEHIRLER[5], u"ANKARA");
    EXPECT_EQ(SEHIRLER[29], u"HAKKARİ");
    EXPECT_EQ(SEHIRLER[33], u"İSTANBUL");
    EXPECT_EQ(SEHIRLER[41], u"KONYA");
    EXPECT_EQ(SEHIRLER[45], u"KAHRAMANMARAŞ");
    EXPECT_EQ(SEHIRLER[80], u"DÜZCE");
    // every name once, in Turkish capitals, without circumflex
    std::set<QString> adlar;
    for (const QStringView s : SEHIRLER) {
        adlar.insert(s.toString());
        EXPECT_EQ(tr_upper(s.toString()), s.toString());
        EXPECT_FALSE(s.contains(u'Â') || s.contains(u'Î') || s.contains(u'Û')) << s.toString().toStdString();
    }
    EXPECT_EQ(adlar.size(), 81u);
}

TEST(TurkceHarfler, BuyukVeKucukBicim) {
    EXPECT_EQ(tr_upper(S("ıi şğüöç")), S("Iİ ŞĞÜÖÇ"));
    EXPECT_EQ(tr_lower(S("Iİ ŞĞÜÖÇ")), S("ıi şğüöç"));
    // A letter after a space, hyphen, colon or full stop starts a word, and runs of spaces
    // survive. The last row covers surrogate pairs: 𝐀 is a letter, so b stays small, while the
    // emoji is not, so ali gets its capital.
    const std::pair<const char*, const char*> basliklar[] = {
        {"İZMİR", "İzmir"},
        {"ihbar", "İhbar"},
        {"IŞIK", "Işık"},
        {"", ""},
        {"ALİ VELİ-yılmaz", "Ali Veli-Yılmaz"},
        {"  çağrı  ışık  ", "  Çağrı  Işık  "},
        {"no:5 d:3 2.KAT", "No:5 D:3 2.Kat"},
        {"𝐀bc 😀ali", "𝐀bc 😀Ali"},
    };
    for (const auto& [girdi, beklenen] : basliklar) {
        EXPECT_EQ(mirvelta::tr_title(S(girdi)), S(beklenen)) << girdi;
    }
    EXPECT_EQ(mirvelta::tr_capitalize(S("İSTANBUL İLİ")), S("İstanbul ili"));
}

struct BicimVakasi {
    const char* ad;
    const char* girdi;
    const char* beklenen;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BicimVakasi.
void PrintTo(const BicimVakasi& v, std::ostream* os) {
    *os << v.ad;
}

class FormatMetin : public ::testing::TestWithParam<BicimVakasi> {};

TEST_P(FormatMetin, Kelimeler) {
    EXPECT_EQ(format_metin(S(GetParam().girdi)), S(GetParam().beklenen));
}

// A later word becomes capitals only when the whole of it is a province: "konya" gives KONYA, but
// "ANKARA," with its comma gives "Ankara,".
INSTANTIATE_TEST_SUITE_P(
    Tablo, FormatMetin,
    ::testing::Values(
        BicimVakasi{"ad_soyad", "MEHMET ALİ YILMAZ", "Mehmet Ali Yılmaz"},
        BicimVakasi{"adres_ili", "ATATÜRK CAD. NO:5 D:3 KONAK izmir", "Atatürk Cad. No:5 D:3 Konak İZMİR"},
        // the first word is capitalised even when it is a province, by Turkish rules (i gives İ)
        BicimVakasi{"ilk_kelime_il", "İZMİR YOLU 5. KM", "İzmir Yolu 5. Km"},
        BicimVakasi{"ısparta", "ISPARTA yolu ısparta", "Isparta Yolu ISPARTA"},
        BicimVakasi{"tek_harf_isaret_rakam", "a b (c) 12ABC x", "A b (c) 12ABC x"},
        BicimVakasi{"noktalamali_il_degil", "yol ANKARA, konya", "Yol Ankara, KONYA"},
        BicimVakasi{"afyon_kisa_adi", "merkez afyon afyonkarahisar", "Merkez AFYON Afyonkarahisar"},
        BicimVakasi{"bosluklar_tek", "  gül\n\tmah.\u00a0 5.  sok ", "Gül Mah. 5. Sok"},
        BicimVakasi{"yalniz_bosluk", " \n\t ", ""}, BicimVakasi{"bos", "", ""},
        BicimVakasi{"i_ile_baslayan", "ihbar ile ıslak", "İhbar İle Islak"}));

} // namespace

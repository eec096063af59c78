#include "core/araclar/turkce_eslesme.h"

#include <gtest/gtest.h>

using namespace mirvelta;

namespace {

QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

struct EslesmeVakasi {
    const char* ad;
    const char* desen;
    const char* metin;
    const char* beklenen; // the match cut from the original text; nullptr: no match
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing row is printed as raw bytes.
void PrintTo(const EslesmeVakasi& v, std::ostream* os) {
    *os << v.ad;
}

class EslesmeTablosu : public ::testing::TestWithParam<EslesmeVakasi> {};

TEST_P(EslesmeTablosu, OrijinaldenKesilir) {
    const EslesmeVakasi& v = GetParam();
    const TrDesen d(S(v.desen));
    // A bad pattern matches nothing, so without this stop the rows that expect no match would pass
    // for the wrong reason.
    ASSERT_TRUE(d.gecerli()) << d.hata().toStdString();
    // The TrMetin is a temporary that is gone after this statement, yet e is read below, so a
    // TrEslesme has to keep its text available by itself.
    const TrEslesme e = d.ara(TrMetin(S(v.metin)));
    if (v.beklenen == nullptr) {
        EXPECT_FALSE(e.var()) << e.metin().toStdString();
    } else {
        ASSERT_TRUE(e.var());
        EXPECT_EQ(e.metin(), S(v.beklenen));
    }
}

// Folding a pattern must not touch its escapes: "\S+" on "  AB c" gives "AB", while a fold to
// "\s+" would take the two leading spaces. Between \Q and \E the letters are folded but the dot
// stays literal, so "a.b" is found and "axb" is not.
INSTANTIATE_TEST_SUITE_P(Tablo, EslesmeTablosu,
                         ::testing::Values(
                             // I, ı, i and İ are one letter, in text and pattern alike
                             EslesmeVakasi{"dort_i_bir", "BAŞSAVCILIĞI", "Örnekkent Başsavcılığı",
                                           "Başsavcılığı"},
                             EslesmeVakasi{"noktasiz_noktali", "KATILAN", "Katilan", "Katilan"},
                             EslesmeVakasi{"buyuk_i_kucuk_ı", "ıişİ", "IİŞi", "IİŞi"},
                             // Ş, Ğ, Ç, Ö, Ü match their own pair only
                             EslesmeVakasi{"s_ş_degil", "SUÇ", "SUC", nullptr},
                             EslesmeVakasi{"ş_s_degil", "BASVURU", "Başvuru", nullptr},
                             EslesmeVakasi{"g_ğ_degil", "AGRI", "Ağrı", nullptr},
                             EslesmeVakasi{"o_ö_degil", "ORNEK", "Örnek", nullptr},
                             EslesmeVakasi{"u_ü_degil", "MUSTERI", "müşteri", nullptr},
                             EslesmeVakasi{"ş_çifti", "şüpheli", "ŞÜPHELİ", "ŞÜPHELİ"},
                             // the no-break space is white space
                             EslesmeVakasi{"nbsp_bosluk", "a\\s+b", "a\u00a0 b", "a\u00a0 b"},
                             // escapes keep their meaning through the fold
                             EslesmeVakasi{"buyuk_S_kacisi", "\\S+", "  AB c", "AB"},
                             EslesmeVakasi{"buyuk_D_kacisi", "\\D+", "12Ab3", "Ab"},
                             EslesmeVakasi{"buyuk_W_kacisi", "\\W+", "ab, cd", ", "},
                             EslesmeVakasi{"buyuk_B_kacisi", "\\Bİ\\B", "I KİT", "İ"},
                             EslesmeVakasi{"ozellik_kacisi", "\\p{L}+", "12abÇİX!", "abÇİX"},
                             EslesmeVakasi{"tek_harfli_ozellik", "\\pL+", "12ŞxY", "ŞxY"},
                             EslesmeVakasi{"kod_kacisi", "\\d\\x{2F}\\d", "a 1/2", "1/2"},
                             EslesmeVakasi{"Q_E_harf_katlanir", "\\QA.B\\E", "xa.b", "a.b"},
                             EslesmeVakasi{"Q_E_nokta_harfi", "\\QA.B\\E", "axb", nullptr},
                             EslesmeVakasi{"unicode_kelime_siniri", "\\bmuş\\b", "MUŞ'ta", "MUŞ"},
                             // character classes: literals folded, syntax kept
                             EslesmeVakasi{"sinif_araligi", "[A-Z]+", "xyzQ1", "xyzQ"},
                             EslesmeVakasi{"olumsuz_sinif", "[^A-Z ]+", "AB 12 c", "12"},
                             EslesmeVakasi{"sinifta_kacis", "[\\d\\s]+", "Tel 05 55 x", " 05 55 "},
                             EslesmeVakasi{"posix_sinifi", "[[:digit:]]+", "ab12", "12"},
                             EslesmeVakasi{"sinifta_ilk_kapanis", "[]I]+", "x]ı]", "]ı]"},
                             // group syntax is kept
                             EslesmeVakasi{"adli_grup", "(?<Ad>İL)\\k<Ad>", "ilIL", "ilIL"},
                             EslesmeVakasi{"arkaya_bakis", "(?<=NO:)\\d+", "no:42", "42"},
                             EslesmeVakasi{"olumsuz_arkaya_bakis", "(?<!X)Y", "xY", nullptr},
                             EslesmeVakasi{"secenekli_grup", "(?s:A.B)", "a\nb", "a\nb"},
                             EslesmeVakasi{"tembel_ve_acgozlu", "A.*?B", "aXbYb", "aXb"},
                             // code points outside the basic plane fold and keep their offsets
                             EslesmeVakasi{"deseret_katlanir", "\U00010400", "x\U00010428", "\U00010428"},
                             EslesmeVakasi{"emoji_sonrasi", "istanbul", "😀İSTANBUL", "İSTANBUL"}));

TEST(TrKatla, UzunlukVeKonumKorunur) {
    // Standard Unicode lower-casing turns "İ" into two units, an i and a combining dot, which
    // would shift all that follows. The emoji takes two units and keeps both, so the length is 14
    // before and after.
    const QString metin = S("İzmir 😀 ŞIK\u00a0ı");
    const QString katli = tr_katla(metin);
    EXPECT_EQ(katli.size(), metin.size());
    EXPECT_EQ(katli, S("izmir 😀 şik\u00a0i"));
}

TEST(TrKatla, YarimVekilIsaretiDegistirilir) {
    QString metin = S("ab");
    metin.insert(1, QChar(0xD800)); // a lone high surrogate
    const QString katli = tr_katla(metin);
    ASSERT_EQ(katli.size(), 3);
    EXPECT_EQ(katli[1], QChar(0xFFFD));
    // and matching still works around it, also case-sensitively
    EXPECT_TRUE(TrDesen(S("B")).eslesir(TrMetin(metin)));
    // The replaced surrogate still fills position 1, so "b" is found at 2 on the case-sensitive
    // path as well.
    EXPECT_EQ(TrDesen(S("b"), TrDesen::Harf::Duyarli).ara(TrMetin(metin)).bas(), 2);
}

TEST(TrEsit, BuyukKucukVeIHarfleri) {
    EXPECT_TRUE(tr_esit(u"TEHDİT", u"tehdit"));
    EXPECT_TRUE(tr_esit(u"IŞIK", u"ışık"));
    EXPECT_FALSE(tr_esit(u"IŞIK", u"isik"));
    EXPECT_FALSE(tr_esit(u"ab", u"abc"));
}

TEST(TrMetin, DuzAramaHarfDuyarsiz) {
    const TrMetin m(S("T.C. Örnekkent CUMHURİYET Başsavcılığı"));
    // "T.C. " takes 5 units and "Örnekkent " 10, hence 15. The end given to parca below is
    // exclusive: 15 + 10 letters = 25.
    EXPECT_EQ(m.bul(u"cumhuriyet"), 15);
    EXPECT_EQ(m.bul(u"t.c."), 0);
    EXPECT_EQ(m.bul(u"T.C.", 1), -1);
    EXPECT_FALSE(m.iceriyor(u"BASSAVCILIGI"));
    EXPECT_EQ(m.parca(15, 25), S("CUMHURİYET"));
}

TEST(TrDesen, HarfDuyarliSecenek) {
    const TrMetin m(S("tc 11111111110 TC 22222222220"));
    // With case kept, the lower-case "tc" and its number are passed over; the default search
    // further down stops at that first number.
    const TrEslesme e = TrDesen(S("TC (\\d{11})"), TrDesen::Harf::Duyarli).ara(m);
    ASSERT_TRUE(e.var());
    EXPECT_EQ(e.metin(1), S("22222222220"));
    EXPECT_EQ(TrDesen(S("TC (\\d{11})")).ara(m).metin(1), S("11111111110"));
}

TEST(TrDesen, GruplarVeKonumlar) {
    const TrMetin m(S("Soruşturma No : 2024/1234"));
    const TrEslesme e = TrDesen(S("SORUŞTURMA\\s*NO\\s*:\\s*(\\d{4}/\\d+)(X)?")).ara(m);
    ASSERT_TRUE(e.var());
    EXPECT_EQ(e.metin(1), S("2024/1234"));
    EXPECT_EQ(e.bas(1), 16);
    EXPECT_EQ(e.son(1), 25);
    // An optional group that took no part is told apart from one that matched nothing, though its
    // text is empty in both cases.
    EXPECT_FALSE(e.yakalandi(2));
    EXPECT_TRUE(e.metin(2).isEmpty());
}

TEST(TrDesen, HepsiSolaDogruCakismadan) {
    const TrMetin m(S("aaa İİ ii"));
    QStringList bulunan;
    for (const TrEslesme& e : TrDesen(S("II|AA")).hepsi(m)) {
        bulunan.append(e.metin());
    }
    // "aaa" gives one match: the search goes on after the first two letters, and the single "a"
    // left over is too short.
    EXPECT_EQ(bulunan, (QStringList{S("aa"), S("İİ"), S("ii")}));
    // and from an offset, seeing what stands before it
    const QList<TrEslesme> sonra = TrDesen(S("(?<=a)a")).hepsi(m, 2);
    // From the start there would be matches at 1 and 2. Starting at 2 leaves one, and its
    // lookbehind still sees the "a" at 1, so the text is not cut at the offset.
    ASSERT_EQ(sonra.size(), 1);
    EXPECT_EQ(sonra.first().bas(), 2);
}

TEST(TrDesen, BuradaYalnizVerilenKonumda) {
    const TrMetin m(S("x SEVK y"));
    EXPECT_TRUE(TrDesen(S(" sevk")).burada(m, 1).var());
    EXPECT_FALSE(TrDesen(S(" sevk")).burada(m, 0).var());
}

TEST(TrDesen, DegistirOrijinaliKorur) {
    const TrMetin m(S("Av.Deniz ve AV.ALİ, Av. Can"));
    const TrDesen av(S("Av\\.(?!\\s)"));
    // The callback gets the original letters, so "AV." stays in capitals. "Av. Can" already has
    // its blank and is left out by the lookahead.
    EXPECT_EQ(av.degistir(m, [](const TrEslesme& e) { return e.metin() + u' '; }),
              S("Av. Deniz ve AV. ALİ, Av. Can"));
    EXPECT_EQ(TrDesen(S("\\bİLE\\b")).degistir(TrMetin(S("a ile b İLE c ileri")), QString()),
              S("a  b  c ileri"));
}

TEST(TrDesen, GecersizDesenBildirilir) {
    const TrDesen d(S("(abc"));
    EXPECT_FALSE(d.gecerli());
    EXPECT_FALSE(d.hata().isEmpty());
    EXPECT_FALSE(d.eslesir(TrMetin(S("abc"))));
}

} // namespace

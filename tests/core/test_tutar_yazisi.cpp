// Amounts in words and the money format, which share one rounding to whole kuruş.
#include "core/araclar/ucret.h"
#include "core/belgeler/tutar_yazisi.h"
#include "veritabani_test_yardim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

using namespace mirvelta;
using belgeler::sayiyi_yaziya_cevir;

namespace {

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// The amount is rounded before it is split into lira and kuruş, so 999.996 carries over to "Bin"
// and 475.446 gives 45 kuruş. One thousand is "Bin" without a "Bir" before it, also inside a
// larger number, while 21000 keeps its "YirmiBir". Negative amounts are written as zero.
TEST(TutarYazisi, SayilarTablosu) {
    const std::pair<double, const char*> tablo[] = {
        {1, "BirTürkLirası"},
        {1000, "BinTürkLirası"},
        {1001, "BinBirTürkLirası"},
        {2000, "İkiBinTürkLirası"},
        {100000, "YüzBinTürkLirası"},
        {1001000, "BirMilyonBinTürkLirası"},
        {1250.50, "BinİkiYüzElliTürkLirası,ElliKuruş"},
        {0.01, "SıfırTürkLirası,BirKuruş"},
        {475.446, "DörtYüzYetmişBeşTürkLirası,KırkBeşKuruş"},
        {999.996, "BinTürkLirası"},
        {10.10, "OnTürkLirası,OnKuruş"},
        {20.05, "YirmiTürkLirası,BeşKuruş"},
        {111, "YüzOnBirTürkLirası"},
        {0, "SıfırTürkLirası"},
        {-5, "SıfırTürkLirası"},
        {-0.5, "SıfırTürkLirası"},
        {21000, "YirmiBirBinTürkLirası"},
        {1000000, "BirMilyonTürkLirası"},
        // Beyond the millions the groups go on in the same way.
        {2500000000.0, "İkiMilyarBeşYüzMilyonTürkLirası"},
        {1000000000000.0, "BirTrilyonTürkLirası"},
        {1001001001.0, "BirMilyarBirMilyonBinBirTürkLirası"},
    };
    for (const auto& [tutar, beklenen] : tablo) {
        EXPECT_EQ(sayiyi_yaziya_cevir(tutar), u(beklenen)) << tutar;
    }
}

// A single dot is read by what follows it: "1.250" is one thousand two hundred and fifty, "1.5" is
// one and a half. Blanks around the number are dropped, but one inside it is an error. Empty text
// counts as zero, not as an error, and a figure too long for the group names is refused.
TEST(TutarYazisi, MetinlerTablosu) {
    const std::pair<const char*, const char*> tablo[] = {
        {"1.250", "BinİkiYüzElliTürkLirası"},
        {"1.250,50", "BinİkiYüzElliTürkLirası,ElliKuruş"},
        {"12.345.678", "OnİkiMilyonÜçYüzKırkBeşBinAltıYüzYetmişSekizTürkLirası"},
        {"1.5", "BirTürkLirası,ElliKuruş"},
        {"1,5", "BirTürkLirası,ElliKuruş"},
        {"  20.05 ", "YirmiTürkLirası,BeşKuruş"},
        {"0", "SıfırTürkLirası"},
        {"", "SıfırTürkLirası"},
        {"-300", "SıfırTürkLirası"},
        {"1e3", "BinTürkLirası"},
        // Every figure of a text counts, however long.
        {"1000000000000000000000000000000000", "BirDesilyonTürkLirası"},
        {"1 250", "HataTürkLirası"},
        {"abc", "HataTürkLirası"},
        {"nan", "HataTürkLirası"},
        {"inf", "HataTürkLirası"},
        {"12,5,3", "HataTürkLirası"},
        {"10000000000000000000000000000000000000", "HataTürkLirası"},
    };
    for (const auto& [metin, beklenen] : tablo) {
        EXPECT_EQ(sayiyi_yaziya_cevir(u(metin)), u(beklenen)) << metin;
    }
}

TEST(TutarYazisi, DegerTurleriVeHataSatiri) {
    EXPECT_EQ(sayiyi_yaziya_cevir(QVariant()), u("SıfırTürkLirası"));
    EXPECT_EQ(sayiyi_yaziya_cevir(QVariant(0)), u("SıfırTürkLirası"));
    EXPECT_EQ(sayiyi_yaziya_cevir(QVariant(2000)), u("İkiBinTürkLirası"));
    EXPECT_EQ(sayiyi_yaziya_cevir(QVariant(QStringLiteral("1.250"))), u("BinİkiYüzElliTürkLirası"));
    EXPECT_EQ(sayiyi_yaziya_cevir(QVariant(1250.5)), u("BinİkiYüzElliTürkLirası,ElliKuruş"));
    // The recorder has to exist before the failing calls, since it counts what they write to the
    // console: three bad values, three lines.
    test::KonsolKaydi konsol;
    EXPECT_EQ(sayiyi_yaziya_cevir(std::numeric_limits<double>::infinity()), u("HataTürkLirası"));
    EXPECT_EQ(sayiyi_yaziya_cevir(std::nan("")), u("HataTürkLirası"));
    EXPECT_EQ(sayiyi_yaziya_cevir(QStringLiteral("12abc")), u("HataTürkLirası"));
    EXPECT_EQ(konsol.sayi(u("Sayıyı yazıya çevirme hatası: ")), 3);
}

// Rounding comes before the sign is written, so -0.001 has no minus. An infinite amount is shown
// as zero here, whereas the same value in words gives the error text.
TEST(ParaBicimi, GruplarVirgulVeYuvarlama) {
    const std::pair<double, const char*> tablo[] = {
        {12345.6, "12.345,60 TL"},
        {0, "0,00 TL"},
        {999.996, "1.000,00 TL"},
        {1234567.891, "1.234.567,89 TL"},
        {75.9, "75,90 TL"},
        {-12.5, "-12,50 TL"},
        {-0.001, "0,00 TL"},
        // A half on the written value goes to the even kuruş, whatever the binary value.
        {0.125, "0,12 TL"},
        {0.135, "0,14 TL"},
        {2.675, "2,68 TL"},
        {1.005, "1,00 TL"},
        {std::numeric_limits<double>::infinity(), "0,00 TL"},
    };
    for (const auto& [tutar, beklenen] : tablo) {
        EXPECT_EQ(para_tl(tutar), u(beklenen)) << tutar;
    }
    EXPECT_EQ(para_bicimi(12345.6), QStringLiteral("12.345,60"));
}

// The last row computes its amount, 10000 - 2000 - 75.9, so the double may differ slightly from
// the literal 7924.1 in the row above; both must still give the same figures and words.
TEST(ParaBicimi, RakamlaVeYaziylaAyniYuvarlanir) {
    // The figures and the words of one amount never disagree, also at the halves.
    const std::tuple<double, const char*, const char*> tablo[] = {
        {0.125, "0,12", "SıfırTürkLirası,OnİkiKuruş"},
        {0.135, "0,14", "SıfırTürkLirası,OnDörtKuruş"},
        {2.675, "2,68", "İkiTürkLirası,AltmışSekizKuruş"},
        {7924.1, "7.924,10", "YediBinDokuzYüzYirmiDörtTürkLirası,OnKuruş"},
        {10000 - 2000 - 10000 * 0.00759, "7.924,10", "YediBinDokuzYüzYirmiDörtTürkLirası,OnKuruş"},
    };
    for (const auto& [tutar, rakamlar, kelimeler] : tablo) {
        EXPECT_EQ(para_bicimi(tutar), u(rakamlar)) << tutar;
        EXPECT_EQ(sayiyi_yaziya_cevir(tutar), u(kelimeler)) << tutar;
    }
    EXPECT_FALSE(kurusa_yuvarla(QStringLiteral("1.2.3")));
    // Empty text has no value here, although sayiyi_yaziya_cevir writes it as zero.
    EXPECT_FALSE(kurusa_yuvarla(QStringLiteral("")));
    // A half that carries: 99.995 lies between 99.99 and 100.00, the even kuruş is 100.00, and the
    // carry must reach the lira part, which is held as text.
    EXPECT_EQ(kurusa_yuvarla(QStringLiteral("99.995"))->lira, QStringLiteral("100"));
    EXPECT_EQ(kurusa_yuvarla(QStringLiteral(".5"))->kurus, 50);
}

// Worked through: 20 percent of 10000 is 2000, the stamp duty at 0.00759 is 75.90, and 10000 -
// 2000 - 75.90 leaves 7924.10.
TEST(NetUcret, OnBinBrut) {
    const NetUcret n = net_ucret(10000, 20);
    EXPECT_EQ(para_tl(n.stopaj), QStringLiteral("2.000,00 TL"));
    EXPECT_EQ(para_tl(n.damga), QStringLiteral("75,90 TL"));
    EXPECT_EQ(para_tl(n.net), QStringLiteral("7.924,10 TL"));
}

} // namespace

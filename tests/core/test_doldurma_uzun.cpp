// Long texts through both auto-fill engines.
//
// Each case is built so that a rule written with an unbounded lazy or greedy search would read the text
// once per possible start; the engines must still give the right answer, which is checked at the end of
// the text. The normal suite runs them at 256 kB. The DISABLED_ benchmark runs the same texts and whole
// documents at 2 MB and prints the times:
//   test_doldurma_uzun --gtest_also_run_disabled_tests --gtest_filter='*Olcum*'

#include "core/doldurma/oto_doldur.h"

#include "doldurma_test_yardim.h"

#include <QElapsedTimer>

#include <functional>
#include <iostream>

using namespace mirvelta::doldurma;
using mirvelta::test::S;

namespace {

// Appends whole copies until the length is reached, so the result may be longer than asked by less
// than one piece. For a piece of 15 characters and a length of 20 it has 30 characters, which the
// reserved 35 cover. The piece must not be empty, or the loop would never end.
QString tekrarla(const QString& parca, qsizetype boy) {
    QString s;
    s.reserve(boy + parca.size());
    while (s.size() < boy) {
        s.append(parca);
    }
    return s;
}

// One long text with its own check. The length is a parameter so that the normal suite and the
// benchmark share the case. The name also becomes part of the test name and so has to be unique
// and consist of ASCII letters, digits and underscores.
struct UzunVaka {
    const char* ad;
    std::function<void(qsizetype boy)> calistir;
};

// name, then a body that builds a text of about `boy` characters, runs an engine and checks its result
const std::vector<UzunVaka>& vakalar() {
    // Built on the first call, so the list is ready whether the name generator or a test asks for
    // it first.
    static const std::vector<UzunVaka> v = {
        {"uzl_durdurucusuz_suclar",
         [](qsizetype boy) {
             // One value has a stop word and the repeated ones have none, so a search for the stop
             // would run to the end from each of them.
             const DoldurmaSonucu s =
                 verileri_cek_uzl(S("SUÇ : Hırsızlık SEVK ") + tekrarla(S("SUÇ : x "), boy));
             EXPECT_EQ(s.alanlar.value(QStringLiteral("suc")), S("Hırsızlık"));
         }},
        {"uzl_basliksiz_tc",
         [](qsizetype boy) {
             // Each "T.C." could open a heading, but the heading never follows.
             const DoldurmaSonucu s = verileri_cek_uzl(tekrarla(S("T.C. Örnekkent "), boy));
             EXPECT_FALSE(s.alanlar.contains(QStringLiteral("bassavcilik")));
         }},
        {"uzl_ikametsiz_nufus",
         [](qsizetype boy) {
             // The phrase repeats without a word of residence; the address starts after its first
             // occurrence and ends at the offence label.
             const DoldurmaSonucu s =
                 verileri_cek_uzl(S("MÜŞTEKİ : ALİ VELİ TC: 11111111110, ") +
                                  tekrarla(S("nüfusa kayıtlı Gül "), boy) + S("SUÇ : x"));
             ASSERT_EQ(s.taraflar_listesi.size(), 1);
             EXPECT_TRUE(s.taraflar_listesi[0].adres.startsWith(S("Gül nüfusa kayıtlı")));
         }},
        {"uzl_bosluksuz_uzun_kelime",
         [](qsizetype boy) {
             const DoldurmaSonucu s = verileri_cek_uzl(S("MÜŞTEKİ : ALİ VELİ, ") + tekrarla(S("a"), boy) +
                                                       S(" Ayşe'den olma Gül"));
             ASSERT_EQ(s.taraflar_listesi.size(), 1);
             // Two blanks remain where the mother's phrase was removed.
             EXPECT_TRUE(s.taraflar_listesi[0].adres.endsWith(S("a  Gül")));
             // the run of letters before "'den olma" reaches back to the comma
             EXPECT_TRUE(s.taraflar_listesi[0].anne.endsWith(S("aaa Ayşe")));
             EXPECT_FALSE(s.taraflar_listesi[0].anne.contains(u','));
         }},
        {"uzl_rakam_dizisi",
         [](qsizetype boy) {
             // The digits directly before the role label are one huge number, and the label must
             // still be found behind them.
             const DoldurmaSonucu s = verileri_cek_uzl(tekrarla(S("1"), boy) + S("-ŞÜPHELİ : ALİ VELİ, x"));
             ASSERT_EQ(s.taraflar_listesi.size(), 1);
             EXPECT_EQ(s.taraflar_listesi[0].tur, S("Şüpheli"));
         }},
        {"uzl_kapanissiz_ozet",
         [](qsizetype boy) {
             // The phrase that opens a removal repeats but is never closed, so nothing may be
             // removed and the end of the text must survive.
             const DoldurmaSonucu s =
                 verileri_cek_uzl(S("OLAYIN ÖZETİ ") + tekrarla(S("bilgileri yazılı x "), boy) + S("son"));
             ASSERT_TRUE(s.konu);
             EXPECT_TRUE(s.konu->endsWith(S("x son.")));
         }},
        {"uzl_annesiz_oglu",
         [](qsizetype boy) {
             const DoldurmaSonucu s = verileri_cek_uzl(S("MÜŞTEKİ : ALİ VELİ TC: 11111111110, Kemal ") +
                                                       tekrarla(S("Oğlu "), boy) + S("Ayşe'den olma"));
             ASSERT_EQ(s.taraflar_listesi.size(), 1);
             EXPECT_EQ(s.taraflar_listesi[0].baba, S("Kemal"));
         }},
        {"uzl_cok_kisi",
         [](qsizetype boy) {
             // every person twice (same number), each followed by representatives
             QString metin;
             // Counts the pieces. n / 2 gives neighbouring pieces the same name and number: 0 and
             // 1 are KİŞİ0, 2 and 3 are KİŞİ1. With three pieces (3 + 1) / 2 = 2 parties are
             // expected, so an unpaired last piece counts as well.
             qsizetype n = 0;
             while (metin.size() < boy) {
                 metin += QStringLiteral(
                              "ŞÜPHELİ : 1- KİŞİ%1 TC: %2, Tel: 0555 000 00 00 VEKİL : 1- Av. V%1 2- Av. W ")
                              .arg(n / 2)
                              .arg(10000000000LL + n / 2);
                 ++n;
             }
             const DoldurmaSonucu s = verileri_cek_uzl(metin);
             ASSERT_EQ(s.taraflar_listesi.size(), (n + 1) / 2);
             // Merging must not double the lawyers: both mentions bring the same two.
             EXPECT_EQ(s.taraflar_listesi.last().vekil.count(QStringLiteral("Vekil: ")), 2);
         }},
        {"arb_tek_uzun_satir",
         [](qsizetype boy) {
             // The address is one line full of digit groups. It has to end with the city, leaving
             // out the "x" after it.
             const DoldurmaSonucu s =
                 verileri_cek_arb(S("BAŞVURUCU\nADI SOYADI : ali\nADRES : ") +
                                      tekrarla(S("Gül 12345678901 0532 "), boy) + S(" KONYA x"),
                                  {});
             ASSERT_EQ(s.taraflar_listesi.size(), 1);
             EXPECT_TRUE(s.taraflar_listesi[0].adres.endsWith(S("0532 KONYA")));
         }},
        {"arb_cok_satir_cok_kisi",
         [](qsizetype boy) {
             // A single heading covers all persons here. Their numbers differ, so none are merged
             // and the count equals n.
             QString metin = S("BAŞVURUCU\n");
             qsizetype n = 0;
             while (metin.size() < boy) {
                 metin +=
                     QStringLiteral("ADI SOYADI : kişi %1\nTC KİMLİK NO : %2\nADRES : Gül Sok. No %1 Konya\n")
                         .arg(n)
                         .arg(10000000000LL + n);
                 ++n;
             }
             const DoldurmaSonucu s = verileri_cek_arb(metin, {});
             EXPECT_EQ(s.taraflar_listesi.size(), n);
         }},
        {"arb_uzun_etiketler",
         [](qsizetype boy) {
             // The opening brackets are never closed, so a search for the closing one would fail
             // from each of them.
             const DoldurmaSonucu s =
                 verileri_cek_arb(tekrarla(S("<"), boy) + S("BAŞVURUCU\nADI SOYADI : ali"), {});
             EXPECT_EQ(s.taraflar_listesi.size(), 1);
         }},
    };
    return v;
}

// The parameter is an index into vakalar(), which keeps the function objects out of GoogleTest's
// parameter handling.
class UzunMetin : public ::testing::TestWithParam<std::size_t> {};

TEST_P(UzunMetin, DogruSonuc) {
    vakalar()[GetParam()].calistir(256 * 1024);
}

// The range excludes its end, so the indices are 0 to 10. It must grow together with the list.
INSTANTIATE_TEST_SUITE_P(Vakalar, UzunMetin, ::testing::Range<std::size_t>(0, 11),
                         [](const ::testing::TestParamInfo<std::size_t>& i) {
                             return std::string(vakalar()[i.param].ad);
                         });

// Guards the fixed range above: an added case would otherwise not run in the normal suite, and a
// removed one would lead to an index past the end.
TEST(UzunMetin, VakaSayisi) {
    EXPECT_EQ(vakalar().size(), 11u);
}

// Measures all that the callback does. For the cases above this includes building the text and
// checking the result.
void sure_yaz(const char* ad, const std::function<void()>& is) {
    QElapsedTimer t;
    t.start();
    is();
    std::cout << "  " << ad << ": " << t.elapsed() << " ms" << std::endl;
}

TEST(UzunMetinOlcum, DISABLED_IkiMegabayt) {
    constexpr qsizetype BOY = 2 * 1024 * 1024;
    for (const UzunVaka& v : vakalar()) {
        sure_yaz(v.ad, [&] { v.calistir(BOY); });
    }
    // whole documents: the samples many times over, behind the page's document headers
    const QString uzl = tekrarla(S("\n\n========================================\n📄 BELGE: sevk.udf\n"
                                   "========================================\n") +
                                     mirvelta::test::doldurma_verisi("uzl_tam.txt"),
                                 BOY);
    const QString arb =
        tekrarla(S("\n📄 BELGE: basvuru.udf\n") + mirvelta::test::doldurma_verisi("arb_tam.txt"), BOY);
    // Just checks that parties are found, because the sample has one without an identity number,
    // and such parties are not merged across the copies. In the other sample the number stays at
    // two however often it is repeated.
    sure_yaz("uzl_ornek_belgeler", [&] { EXPECT_FALSE(verileri_cek_uzl(uzl).taraflar_listesi.isEmpty()); });
    sure_yaz("arb_ornek_belgeler", [&] { EXPECT_EQ(verileri_cek_arb(arb, {}).taraflar_listesi.size(), 2); });
}

} // namespace

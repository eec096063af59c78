/*
 * Pins down the helpers that the UDF reader and filler rest on: cutting text by run offsets,
 * splitting CDATA, parsing numbers, colours and tab stops, cleaning values, and checking template
 * names. These tests pass literals straight to the functions and touch no disk. The UdfYazici
 * tests at the end go through real files instead: udf_yaz packs the XML into an archive, and
 * libzip, udf_oku or a plain byte read looks at what landed there. Offsets and lengths throughout
 * are code points, so expected values must be counted that way and not in UTF-16 units or bytes.
 */
#include "core/araclar/udf/udf_bicimi.h"
#include "core/araclar/udf/udf_kapsayici.h"
#include "support/gecici_klasor.h"
#include "udf_zip_yardim.h"

#include <QDir>
#include <QFile>

#include <pugixml.hpp>
#include <zip.h>

#include <gtest/gtest.h>

using namespace mirvelta;
using namespace mirvelta::udf;
using mirvelta::test::dosya_oku;

namespace {

TEST(UdfBicimi, OffsetsCountCodePointsNotBytes) {
    // The code points are 5 letters, a line feed, 4 letters, a blank, the emoji, a blank and 3
    // letters, 16 in all. A QString of the same text has size 17, because the emoji takes two
    // UTF-16 units there.
    const KodMetni metin = kod_metni(QStringLiteral("Çağrı\nİğde 🙂 son"));
    EXPECT_EQ(metin.size(), 16u);
    // A five-letter name with Turkish letters and its line feed: length 6.
    EXPECT_EQ(qmetin(run_metni(metin, 0, 6)), QStringLiteral("Çağrı\n"));
    EXPECT_EQ(qmetin(run_metni(metin, 11, 4)), QStringLiteral("🙂 so"));
    // Ç, ğ and ı take two bytes each and a and r one, so a byte count would give 8 for these five
    // letters.
    EXPECT_EQ(QStringLiteral("Çağrı").toUtf8().size(), 8);
}

// Bad offsets give a shortened or empty text, not an error. The text has 7 characters, so the run
// (4, 4) keeps the 3 that exist, and a negative start or length yields nothing.
TEST(UdfBicimi, RunsAreClippedToTheText) {
    const KodMetni metin = kod_metni(QStringLiteral("abc\nson"));
    struct Durum {
        qint64 s, l;
        const char* beklenen;
    };
    const Durum durumlar[] = {
        {4, 4, "son"},                    // the last paragraph's run one past the end
        {0, 100, "abc\nson"}, {7, 1, ""}, // starts at the end
        {9, 2, ""},                       // beyond the end
        {2, 0, ""},                       // length 0
        {2, -1, ""},          {-1, 3, ""},
    };
    for (const Durum& d : durumlar) {
        EXPECT_EQ(qmetin(run_metni(metin, d.s, d.l)), QString::fromUtf8(d.beklenen)) << d.s << "," << d.l;
    }
}

TEST(UdfBicimi, CdataSplitRoundTripsThroughAnXmlReader) {
    const QString metin = QStringLiteral("a]]>b]]]>c]]>>");
    const QString xml = QStringLiteral("<template><content>") + cdata_bolumu(metin) +
                        QStringLiteral("</content><elements/></template>");
    // The cut falls between "]]" and ">", so neither section holds the closing sequence "]]>" in
    // its own text.
    EXPECT_EQ(cdata_bolumu(QStringLiteral("x]]>y")), QStringLiteral("<![CDATA[x]]]]><![CDATA[>y]]>"));
    const UdfIcerigi r = udf_xml_coz(xml.toUtf8());
    ASSERT_TRUE(r.belge);
    EXPECT_EQ(r.metin, metin);
    QByteArray ham;
    // The text was written as several adjacent sections, so ilk_cdata has to join them to give
    // back the whole string.
    ASSERT_TRUE(ilk_cdata(xml.toUtf8(), &ham));
    EXPECT_EQ(QString::fromUtf8(ham), metin);
}

TEST(UdfBicimi, NumbersAreReadWholeAndLocaleFree) {
    EXPECT_EQ(tam_sayi(u"12"), 12);
    EXPECT_EQ(tam_sayi(u" -65536 "), -65536);
    EXPECT_EQ(tam_sayi(u"+7"), 7);
    // The last entry is 12 in Arabic-Indic digits: those are refused too, so it is not enough that
    // a character counts as a digit in Unicode.
    for (const char16_t* kotu : {u"12abc", u"", u" ", u"1.0", u"0x10", u"--1", u"+-1", u"1 2", u"١٢"}) {
        EXPECT_FALSE(tam_sayi(kotu).has_value()) << QString::fromUtf16(kotu).toStdString();
    }
    EXPECT_DOUBLE_EQ(*ondalik(u"42.525"), 42.525);
    EXPECT_DOUBLE_EQ(*ondalik(u"168"), 168.0);
    EXPECT_DOUBLE_EQ(*ondalik(u"1e2"), 100.0);
    EXPECT_DOUBLE_EQ(*ondalik(u".5"), 0.5);
    // A decimal comma is refused whatever the locale, and so are the words nan and inf, which many
    // number parsers accept.
    for (const char16_t* kotu : {u"1,5", u"12abc", u"", u"nan", u"inf", u"1.2.3"}) {
        EXPECT_FALSE(ondalik(kotu).has_value()) << QString::fromUtf16(kotu).toStdString();
    }
    EXPECT_TRUE(dogru_mu(u"TRUE"));
    EXPECT_TRUE(dogru_mu(u"True"));
    EXPECT_FALSE(dogru_mu(u"1"));
    EXPECT_FALSE(dogru_mu(u"yes"));
}

// The low 24 bits carry the colour: -65536 is 0xFFFF0000, hence red 255, and -13421773 is
// 0xFF333333, hence 51 three times. 0x00123456 has alpha 0 and still gives an opaque colour.
TEST(UdfBicimi, ArgbColoursIgnoreAlpha) {
    EXPECT_EQ(java_rengi(-65536), QColor(255, 0, 0));
    EXPECT_EQ(java_rengi(-13421773), QColor(51, 51, 51));
    EXPECT_EQ(java_rengi(-16777216), QColor(0, 0, 0));
    EXPECT_EQ(java_rengi(0x00123456), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(java_rengi(0x1FF0000FFLL), QColor(0, 0, 255)); // taken modulo 2^32
}

// Entries are separated by commas and the part before the first colon is the position. An entry
// whose position is no number is skipped without losing the others, and the result is sorted, so
// 120 and 35 come back as 35, 120.
TEST(UdfBicimi, TabSetPositions) {
    EXPECT_EQ(tab_konumlari(QStringLiteral("168.0:0:0")), QList<double>{168.0});
    EXPECT_EQ(tab_konumlari(QStringLiteral("abc:0:0,72:1:2")), QList<double>{72.0});
    EXPECT_EQ(tab_konumlari(QStringLiteral("120:0:0, 35 :0:0")), (QList<double>{35.0, 120.0}));
    EXPECT_TRUE(tab_konumlari(QString()).isEmpty());
    EXPECT_TRUE(tab_konumlari(QStringLiteral(",,:")).isEmpty());
}

TEST(UdfBicimi, ValuesAreCleanedOfCharactersXmlForbids) {
    // Tab, line feed and carriage return are the control characters XML 1.0 allows, so they stay.
    // The lone surrogate 0xD800 goes, while the proper pair that forms the emoji must survive.
    const QString kirli = QStringLiteral("a") + QChar(0x01) + QStringLiteral("b\tc\nd\re") + QChar(0x0B) +
                          QChar(0xFFFE) + QChar(0xD800) + QStringLiteral("f🙂");
    EXPECT_EQ(xml_metni_temizle(kirli), QStringLiteral("ab\tc\nd\ref🙂"));
    VeriSozlugu v{{QStringLiteral("{A}"), QStringLiteral("x") + QChar(0x07)},
                  {QStringLiteral("{B}"), 12.5},
                  {QStringLiteral("{C}"), QVariant()}};
    // Setting a key that exists replaces its value in place, so the count stays at 3 and the order
    // of entries, which the filler depends on, does not change.
    v.ayarla(QStringLiteral("{A}"), QStringLiteral("y") + QChar(0x00) + QStringLiteral("z"));
    EXPECT_EQ(v.ogeler().size(), 3);
    EXPECT_EQ(v.ogeler().first().first, QStringLiteral("{A}")); // keeps its place
    EXPECT_EQ(v.metin(QStringLiteral("{A}")), QStringLiteral("yz"));
    EXPECT_EQ(v.metin(QStringLiteral("{B}")), QStringLiteral("12.5"));
    EXPECT_EQ(v.metin(QStringLiteral("{C}")), QString());
    EXPECT_EQ(v.metin(QStringLiteral("{YOK}")), QString());
}

TEST(UdfBicimi, TemplateNames) {
    EXPECT_EQ(udf_uzantili(QStringLiteral("Sablon_Tebligat")), QStringLiteral("Sablon_Tebligat.udf"));
    EXPECT_EQ(udf_uzantili(QStringLiteral("Sablon.UDF")), QStringLiteral("Sablon.UDF"));
    EXPECT_TRUE(guvenli_ad(QStringLiteral("Sablon_Arb_Davet_İzalei_Suyu")));
    EXPECT_TRUE(guvenli_ad(QStringLiteral("ARABULUCULUK")));
    for (const char* kotu : {"../x", "a/b", "a\\b", "..", "", "C:x", " "}) {
        EXPECT_FALSE(guvenli_ad(QString::fromUtf8(kotu))) << kotu;
    }
}

// GoogleTest builds a new fixture object for each test, so no test sees the files of another
// through ortam.
class UdfYazici : public ::testing::Test {
protected:
    test::GeciciOrtam ortam;
};

TEST_F(UdfYazici, WritesOnlyContentXmlDeflated) {
    const QString yol = ortam.yol(QStringLiteral("a.udf"));
    QString hata;
    const QByteArray xml =
        QByteArray("<template><content><![CDATA[") + QByteArray(2000, 'x') + "]]></content></template>";
    ASSERT_TRUE(udf_yaz(yol, xml, &hata)) << hata.toStdString();
    int kod = 0;
    zip_t* z = zip_open(QFile::encodeName(yol).constData(), ZIP_RDONLY, &kod);
    ASSERT_TRUE(z);
    EXPECT_EQ(zip_get_num_entries(z, 0), 1);
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(z, 0, 0, &st), 0);
    EXPECT_STREQ(st.name, "content.xml");
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
    EXPECT_EQ(st.size, static_cast<zip_uint64_t>(xml.size()));
    // st.name points into memory the archive owns, so it is compared before this call. Discarding
    // closes the archive without writing anything.
    zip_discard(z);
    EXPECT_EQ(udf_oku(yol).xml, xml);
}

TEST_F(UdfYazici, AFailedRewriteKeepsTheEarlierDocumentAndLeavesNoPartialFile) {
    const QString yol = ortam.yol(QStringLiteral("belge.udf"));
    QString hata;
    ASSERT_TRUE(udf_yaz(yol, "<template><content><![CDATA[ilk]]></content></template>", &hata));
    const QByteArray once = dosya_oku(yol);
    const auto kes = [](qint64 yazilan, qint64) { return yazilan == 0; }; // fails after the first block
    // The 300000 bytes are far more than the first document, so a writer that worked on the target
    // directly would change the bytes compared below.
    EXPECT_FALSE(udf_yaz(yol, QByteArray(300000, 'y'), &hata, kes));
    EXPECT_TRUE(hata.contains(QStringLiteral("yazılamadı"))) << hata.toStdString();
    EXPECT_EQ(dosya_oku(yol), once);
    EXPECT_EQ(QDir(ortam.kok()).entryList(QDir::Files), QStringList{QStringLiteral("belge.udf")});
    EXPECT_EQ(udf_oku(yol).metin, QStringLiteral("ilk"));

    EXPECT_FALSE(udf_yaz(ortam.yol(QStringLiteral("yok/belge.udf")), "<a/>", &hata));
    EXPECT_FALSE(QFile::exists(ortam.yol(QStringLiteral("yok/belge.udf"))));
}

} // namespace

/*
 * Checks how a UDF file, a ZIP archive with a content.xml member, is opened and its text taken
 * out. The tests write archives through the fixture's temporary environment, hand the path to
 * udf_oku and examine the returned UdfIcerigi: success flag, error text, plain text, raw XML bytes
 * and parsed document. Two outcomes are kept apart: a broken container or bytes that are not UTF-8
 * fail with a message, while malformed XML still succeeds but carries no document. The raw search
 * ilk_cdata is tested beside it, because both must give the same text.
 */
#include "core/araclar/udf/udf_kapsayici.h"
#include "support/gecici_klasor.h"
#include "udf_zip_yardim.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <pugixml.hpp>

#include <gtest/gtest.h>

using namespace mirvelta;
using namespace mirvelta::udf;
using mirvelta::test::dosya_oku;
using mirvelta::test::dosya_yaz;
using mirvelta::test::udf_zip_yaz;
using mirvelta::test::zip_yaz;

namespace {

// GoogleTest builds a new fixture object for each test, so the environment is set up anew each
// time and no test may count on files left by another.
class UdfKapsayici : public ::testing::Test {
protected:
    test::GeciciOrtam ortam;
    QString yol(const char* ad) const { return ortam.yol(QString::fromUtf8(ad)); }
};

// The argument goes in as raw XML, so the caller decides between CDATA sections, escaped text or a
// mix. The single run has the fixed range 0 to 6, whatever the length of the text.
QByteArray belge_xml(const QByteArray& cdata_bolumu) {
    return QByteArrayLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<template format_id=\"1.8\">\n<content>") +
           cdata_bolumu +
           QByteArrayLiteral("</content>\n<elements resolver=\"hvl-default\"><paragraph><content "
                             "startOffset=\"0\" length=\"6\"/></paragraph></elements>\n</template>\n");
}

TEST_F(UdfKapsayici, ReadsTheTextOfTheContentElementAndIgnoresOtherMembers) {
    const QByteArray xml = belge_xml("<![CDATA[Çağrı Işık\nİkinci satır\r\nüç]]>");
    ASSERT_TRUE(zip_yaz(
        yol("a.udf"),
        {{"mimetype", "application/x-udf"}, {"content.xml", xml}, {"sign.sgn", QByteArray(100, '\x01')}}));
    const UdfIcerigi r = udf_oku(yol("a.udf"));
    ASSERT_TRUE(r.basarili) << r.hata.toStdString();
    EXPECT_TRUE(r.hata.isEmpty());
    // "\r\n" inside the text keeps both characters: offsets count them.
    EXPECT_EQ(r.metin, QStringLiteral("Çağrı Işık\nİkinci satır\r\nüç"));
    EXPECT_EQ(r.xml, xml);
    // ASSERT rather than EXPECT, because the lines below dereference the document.
    ASSERT_TRUE(r.belge);
    EXPECT_STREQ(r.belge->document_element().name(), "template");
    EXPECT_TRUE(r.belge->document_element().child("elements").child("paragraph"));
}

// CDATA cannot hold its own end mark, so "a]]>b" is written as the sections "a]]" and ">b" and has
// to be joined again. A single blank between two sections already ends the joining: "x", blank,
// "y" gives only "x".
TEST_F(UdfKapsayici, JoinsAdjacentCdataSectionsOnly) {
    struct Durum {
        const char* ad;
        QByteArray bolum;
        QString beklenen;
    };
    const Durum durumlar[] = {
        {"a text holding ]]> written split", "<![CDATA[a]]]]><![CDATA[>b]]>", QStringLiteral("a]]>b")},
        {"three adjacent sections", "<![CDATA[x]]><![CDATA[y]]><![CDATA[z]]>", QStringLiteral("xyz")},
        {"a section after other text is not joined", "<![CDATA[x]]> <![CDATA[y]]>", QStringLiteral("x")},
        {"whitespace before the first section", "\n  <![CDATA[metin]]>", QStringLiteral("metin")},
        {"an empty section", "<![CDATA[]]>", QString()},
        {"no section: the escaped text", "a &amp; b", QStringLiteral("a & b")},
    };
    for (const Durum& d : durumlar) {
        const QByteArray xml = belge_xml(d.bolum);
        ASSERT_TRUE(udf_zip_yaz(yol("b.udf"), xml));
        const UdfIcerigi r = udf_oku(yol("b.udf"));
        ASSERT_TRUE(r.basarili) << d.ad;
        EXPECT_EQ(r.metin, d.beklenen) << d.ad;
        // The raw search gives the same text wherever the file has a CDATA section.
        QByteArray ham;
        // The last row has no CDATA section, so the search returns false and there is nothing to
        // compare.
        if (ilk_cdata(xml, &ham)) {
            EXPECT_EQ(QString::fromUtf8(ham), d.beklenen) << d.ad;
        }
    }
}

// The byte range is half open and includes the section marks. Here "<t><content>" takes 12 bytes
// and the two sections 15 + 14, so bas is 12 and bit is 41. The section inside x lies behind a
// closing tag and stays out.
TEST_F(UdfKapsayici, RawCdataSearchGivesTheByteRangeOfTheJoinedSections) {
    const QByteArray xml = "<t><content><![CDATA[a]]]]><![CDATA[>b]]></content><x><![CDATA[c]]></x></t>";
    QByteArray metin;
    qsizetype bas = 0;
    qsizetype bit = 0;
    ASSERT_TRUE(ilk_cdata(xml, &metin, &bas, &bit));
    EXPECT_EQ(metin, "a]]>b");
    EXPECT_EQ(xml.mid(bas, bit - bas), "<![CDATA[a]]]]><![CDATA[>b]]>");
    EXPECT_FALSE(ilk_cdata("<t><content>yok</content></t>", &metin));
    EXPECT_FALSE(ilk_cdata("<t><content><![CDATA[kapanmamış", &metin));
}

// The open tag at the end breaks the XML after the text is complete. The reader then reports the
// parse error in xml_hatasi, not as a failure, and still returns the text with its trailing blank
// and the unchanged bytes.
TEST_F(UdfKapsayici, MalformedXmlIsNoFailureButGivesNoDocument) {
    const QByteArray xml = "<template><content><![CDATA[Metin ]]></content><elements><paragraph>"
                           "<content startOffset=\"0\" length=\"5\"/></paragraph></elements><bozuk";
    ASSERT_TRUE(udf_zip_yaz(yol("c.udf"), xml));
    const UdfIcerigi r = udf_oku(yol("c.udf"));
    ASSERT_TRUE(r.basarili);
    EXPECT_FALSE(r.belge);
    EXPECT_FALSE(r.xml_hatasi.isEmpty());
    EXPECT_EQ(r.metin, QStringLiteral("Metin "));
    EXPECT_EQ(r.xml, xml);
}

TEST_F(UdfKapsayici, BrokenFilesGiveAClearError) {
    struct Durum {
        const char* ad;
        // Builds the broken file at the given path; the row for the missing file does nothing.
        std::function<void(const QString&)> hazirla;
        const char* mesaj_parcasi;
    };
    const QByteArray gecerli = belge_xml("<![CDATA[metin]]>");
    const Durum durumlar[] = {
        {"missing file", [](const QString&) {}, "bulunamadı"},
        {"plain text", [](const QString& y) { dosya_yaz(y, "bu bir zip değil"); }, "UDF belgesi değil"},
        {"empty file", [](const QString& y) { dosya_yaz(y, QByteArray()); }, "UDF"},
        {"zip without content.xml",
         [](const QString& y) {
             zip_yaz(y, {{"baska.xml", "<a/>"}});
         },
         "content.xml bulunamadı"},
        {"content.xml in a folder only",
         [](const QString& y) {
             zip_yaz(y, {{"alt/content.xml", "<a/>"}});
         },
         "content.xml bulunamadı"},
        {"cut archive",
         [&](const QString& y) {
             // A ZIP archive keeps its central directory at the end, so dropping the second half
             // of the bytes leaves an archive without its member list.
             udf_zip_yaz(y, gecerli + QByteArray(4000, 'x'));
             QByteArray b = dosya_oku(y);
             dosya_yaz(y, b.left(b.size() / 2));
         },
         "UDF"},
        {"not UTF-8",
         [](const QString& y) {
             // The bytes FF and FE occur in no valid UTF-8 sequence.
             udf_zip_yaz(y, "<template><content><![CDATA[\xff\xfe]]></content></template>");
         },
         "UTF-8"},
    };
    for (const Durum& d : durumlar) {
        const QString y = yol("bozuk.udf");
        // All rows share one path; without the removal a row that writes nothing would read the
        // file of an earlier one.
        QFile::remove(y);
        d.hazirla(y);
        const UdfIcerigi r = udf_oku(y);
        EXPECT_FALSE(r.basarili) << d.ad;
        EXPECT_TRUE(r.hata.contains(QString::fromUtf8(d.mesaj_parcasi)))
            << d.ad << ": " << r.hata.toStdString();
        // A failed read must leave neither partial text nor a document behind.
        EXPECT_TRUE(r.metin.isEmpty()) << d.ad;
        EXPECT_FALSE(r.belge) << d.ad;
    }
}

TEST_F(UdfKapsayici, ContentOverTheLimitIsRefusedAndTheLimitItselfIsRead) {
    // Blanks deflate to almost nothing: the archive is small, the member is not.
    const QByteArray bas = "<template><content><![CDATA[";
    const QByteArray son = "]]></content></template>";
    // The buffer starts at exactly the limit, and head and tail overwrite blanks of the same
    // length, so the size does not move.
    QByteArray tam(ICERIK_UST_SINIRI, ' ');
    tam.replace(0, bas.size(), bas);
    tam.replace(tam.size() - son.size(), son.size(), son);
    ASSERT_TRUE(udf_zip_yaz(yol("sinir.udf"), tam));
    EXPECT_TRUE(udf_oku(yol("sinir.udf")).basarili);

    // One blank more inside the section gives limit + 1 bytes while the XML stays well formed, so
    // size is the only reason for the refusal.
    tam.insert(bas.size(), ' ');
    ASSERT_TRUE(udf_zip_yaz(yol("buyuk.udf"), tam));
    const UdfIcerigi r = udf_oku(yol("buyuk.udf"));
    EXPECT_FALSE(r.basarili);
    EXPECT_TRUE(r.hata.contains(QStringLiteral("64 MiB"))) << r.hata.toStdString();
}

TEST_F(UdfKapsayici, NoDtdIsLoadedAndNoEntityExpanded) {
    ASSERT_TRUE(dosya_yaz(yol("gizli.txt"), "GIZLI-ICERIK"));
    // The entity dis points at a file that really exists, so a loaded entity would show its
    // content. The nested ones would grow tenfold per level: a is 10 characters, b 100, c 1,000.
    const QByteArray dis = "<?xml version=\"1.0\"?>\n<!DOCTYPE template [\n<!ENTITY dis SYSTEM \"file://" +
                           QFile::encodeName(yol("gizli.txt")) +
                           "\">\n<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
                           "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>\n"
                           "<template><content>&dis;&c;</content><elements/></template>";
    ASSERT_TRUE(udf_zip_yaz(yol("dtd.udf"), dis));
    const UdfIcerigi r = udf_oku(yol("dtd.udf"));
    ASSERT_TRUE(r.basarili);
    EXPECT_FALSE(r.metin.contains(QStringLiteral("GIZLI")));
    EXPECT_FALSE(r.metin.contains(QStringLiteral("aaaa")));
    // The unexpanded references "&dis;&c;" are 8 characters long and fit under the bound; the
    // expansion of c alone would not.
    EXPECT_LT(r.metin.size(), 20);
}

TEST_F(UdfKapsayici, NothingIsExtractedToDisk) {
    ASSERT_TRUE(QDir().mkpath(yol("d")));
    ASSERT_TRUE(udf_zip_yaz(yol("d/a.udf"), belge_xml("<![CDATA[x]]>")));
    // The listings are taken after the archive is written, so a difference can only come from the
    // read.
    const QStringList once = QDir(ortam.kok()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QStringList gecici_once = QDir(ortam.gecici()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    ASSERT_TRUE(udf_oku(yol("d/a.udf")).basarili);
    EXPECT_EQ(QDir(ortam.kok()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), once);
    EXPECT_EQ(QDir(ortam.gecici()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), gecici_once);
    EXPECT_EQ(QDir(yol("d")).entryList(QDir::Files), QStringList{QStringLiteral("a.udf")});
}

} // namespace

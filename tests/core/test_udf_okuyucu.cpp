/*
 * Checks how UDFParser turns the XML of a UDF document into OkunanUdf: text, page margins, base
 * font size, footer flag and a list of paragraphs and tables in document order. Most tests pass
 * XML made by small builders straight to parse_xml; one goes through parse_udf with real files.
 * Well-formed XML is read by structure, malformed XML by a simpler pattern search with defaults
 * for what it does not read. Unreadable numbers in the body and documents beyond fixed bounds end
 * in UdfOkumaHatasi, and the last test also limits the time and memory this may take.
 */
#include "core/araclar/udf/udf_okuyucu.h"
#include "udf_test_yardim.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>

#ifndef _WIN32
#include <sys/resource.h>
#endif

using namespace mirvelta;
using namespace mirvelta::udf;
using namespace mirvelta::test;

namespace {

// The text is fixed at 20 characters, with the line feed at offset 13. ek goes between content and
// elements, where properties and styles belong, and govde inside elements.
QByteArray belge(const QByteArray& govde, const QByteArray& ek = {}) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><template><content><![CDATA[Birinci "
           "satır\nİkinci]]></content>" +
           ek + "<elements resolver=\"hvl-default\">" + govde + "</elements></template>";
}

// std::get throws when the entry is a table, so a wrong kind of element fails the test instead of
// being misread.
const ParagrafKaydi& paragraf(const OkunanUdf& d, qsizetype i) {
    return std::get<ParagrafKaydi>(d.elems.at(i));
}

// Names and truth values are matched in any case: Space, TAB, "TRUE" and "True" all count. The
// Alignment "x" on a run raises nothing, although the same attribute on a paragraph must be a
// number.
TEST(UdfOkuyucu, ReadsParagraphsRunsAndTheirAttributes) {
    const OkunanUdf d = UDFParser::parse_xml(
        belge("<paragraph Alignment=\"3\" LeftIndent=\"10.5\" RightIndent=\"2\" FirstLineIndent=\"35.0\" "
              "TabSet=\"120:0:0,35:0:0\" LineSpacing=\"0.25\" Numbered=\"TRUE\">"
              "<content startOffset=\"0\" length=\"14\" bold=\"TRUE\" italic=\"false\" underline=\"True\" "
              "foreground=\"-16777216\"/><Space startOffset=\"14\" length=\"1\" foreground=\"mavi\"/>"
              "<tab startOffset=\"15\"/><image startOffset=\"1\" length=\"1\"/>"
              "<TAB startOffset=\"15\" length=\"6\" Alignment=\"x\"/></paragraph>"
              "<Paragraph/><footer/><bilinmeyen/>"));
    EXPECT_EQ(d.cdata, QStringLiteral("Birinci satır\nİkinci"));
    // Two paragraphs remain, the second written with a capital P; the footer and the unknown
    // element add no entry.
    ASSERT_EQ(d.elems.size(), 2);
    const ParagrafKaydi& p = paragraf(d, 0);
    EXPECT_EQ(p.align, 3);
    EXPECT_DOUBLE_EQ(p.li, 10.5);
    EXPECT_DOUBLE_EQ(p.ri, 2);
    EXPECT_DOUBLE_EQ(p.fli, 35);
    EXPECT_DOUBLE_EQ(p.ls, 0.25);
    ASSERT_TRUE(p.tab);
    // tab keeps the stop written first, 120, while tab_stops is sorted and begins with 35.
    EXPECT_DOUBLE_EQ(*p.tab, 120);
    EXPECT_EQ(p.tab_stops, (QList<double>{35, 120}));
    // content, space and tab in any case, with both offsets; the run without a length and others skipped.
    ASSERT_EQ(p.contents.size(), 3);
    EXPECT_TRUE(p.contents[0].b);
    EXPECT_FALSE(p.contents[0].i);
    EXPECT_TRUE(p.contents[0].u);
    EXPECT_EQ(p.contents[0].fg, -16777216);
    EXPECT_FALSE(p.contents[1].fg.has_value()); // an unreadable colour is no colour
    EXPECT_EQ(p.contents[2].s, 15);
    // The run ends at 15 + 6 = 21, one past the 20 characters of the text, and is passed on
    // unclipped.
    EXPECT_EQ(p.contents[2].l, 6);
    const ParagrafKaydi& bos = paragraf(d, 1);
    EXPECT_EQ(bos.align, 0);
    EXPECT_FALSE(bos.tab);
    EXPECT_TRUE(bos.tab_stops.isEmpty());
    EXPECT_TRUE(bos.contents.isEmpty());
    EXPECT_FALSE(d.footer_pn);
}

TEST(UdfOkuyucu, MarginsAndBaseSize) {
    struct Durum {
        const char* ek;
        SayfaKenarlari kenar;
        double boyut;
    };
    // A margin that is missing or unreadable falls back to 42.525 without an error. The size comes
    // from hvl-default in both rows with styles, once as the larger value and once as the smaller.
    // The style baska and the unreadable "x" change nothing.
    const Durum durumlar[] = {
        {"", {}, 12.0},
        {"<properties><pageFormat leftMargin=\"20\" rightMargin=\"abc\" topMargin=\"70.5\"/></properties>"
         "<styles><style name=\"default\" size=\"11\"/><style name=\"hvl-default\" size=\"12\"/></styles>",
         {20, 42.525, 70.5, 42.525},
         12.0},
        {"<styles><style name=\"default\" size=\"12\"/><style name=\"hvl-default\" size=\"11\"/>"
         "<style name=\"baska\" size=\"30\"/><style name=\"default\" size=\"x\"/></styles>",
         {},
         11.0},
    };
    for (const Durum& du : durumlar) {
        const OkunanUdf d = UDFParser::parse_xml(belge("<paragraph/>", du.ek));
        EXPECT_DOUBLE_EQ(d.pf.lm, du.kenar.lm) << du.ek;
        EXPECT_DOUBLE_EQ(d.pf.rm, du.kenar.rm) << du.ek;
        EXPECT_DOUBLE_EQ(d.pf.tm, du.kenar.tm) << du.ek;
        EXPECT_DOUBLE_EQ(d.pf.bm, du.kenar.bm) << du.ek;
        EXPECT_DOUBLE_EQ(d.fsz, du.boyut) << du.ek;
    }
}

// Empty entries in columnSpans are skipped, so "4500, ,9500," gives two widths. The declared
// column count of 3 is kept although the rows have fewer cells. A bare table gets 2 columns, no
// widths and the border "borderNone"; a border that is given keeps its spelling.
TEST(UdfOkuyucu, ReadsTables) {
    const OkunanUdf d = UDFParser::parse_xml(belge(
        "<table columnCount=\"3\" columnSpans=\"4500, ,9500,\" border=\"BorderNone\">"
        "<row minHeight=\"30.0\"><cell><paragraph Alignment=\"1\"><content startOffset=\"0\" length=\"3\"/>"
        "</paragraph><paragraph/></cell><cell/></row><row><cell/></row></table><table/>"));
    ASSERT_EQ(d.elems.size(), 2);
    const TabloKaydi& t = std::get<TabloKaydi>(d.elems[0]);
    EXPECT_EQ(t.cc, 3);
    EXPECT_EQ(t.cs, (QList<qint64>{4500, 9500}));
    EXPECT_EQ(t.border, QStringLiteral("BorderNone"));
    ASSERT_EQ(t.rows.size(), 2);
    EXPECT_DOUBLE_EQ(t.rows[0].mh, 30);
    EXPECT_DOUBLE_EQ(t.rows[1].mh, 0);
    ASSERT_EQ(t.rows[0].cells.size(), 2);
    ASSERT_EQ(t.rows[0].cells[0].paras.size(), 2);
    EXPECT_EQ(t.rows[0].cells[0].paras[0].align, 1);
    EXPECT_EQ(t.rows[0].cells[0].paras[0].contents.size(), 1);
    const TabloKaydi& bos = std::get<TabloKaydi>(d.elems[1]);
    EXPECT_EQ(bos.cc, 2);
    EXPECT_TRUE(bos.cs.isEmpty());
    EXPECT_EQ(bos.border, QStringLiteral("borderNone"));
    EXPECT_TRUE(bos.rows.isEmpty());
}

TEST(UdfOkuyucu, MalformedXmlFallsBackToThePatterns) {
    // The element kapanmamis is never closed, which forces the pattern search. The text itself
    // holds "<dünya>", which has to stay text and not count as a tag.
    const QByteArray xml =
        "<template><content><![CDATA[Merhaba <dünya>\n]]></content><properties><pageFormat "
        "leftMargin=\"10\"/>"
        "</properties><styles><style name=\"default\" size=\"20\"/></styles>"
        "<elements><paragraph Alignment=\"1\" TabSet='abc:0:0,72:0:0'><content startOffset=\"0\" "
        "length=\"8\" "
        "bold=\"true\"/><tab/><content length=\"3\"/></paragraph>\n<paragraph><content startOffset=\"8\" "
        "length=\"8\"/></paragraph><table><row><cell><paragraph/></cell></row></table><kapanmamis></elements>"
        "<footer x=\"1\" pageNumber-spec=\"a\"></template>";
    const OkunanUdf d = UDFParser::parse_xml(xml);
    EXPECT_EQ(d.cdata, QStringLiteral("Merhaba <dünya>\n"));
    EXPECT_DOUBLE_EQ(d.pf.lm, 42.525); // no structure: defaults
    EXPECT_DOUBLE_EQ(d.fsz, 12.0);
    EXPECT_TRUE(d.footer_pn);
    ASSERT_EQ(d.elems.size(), 2); // tables are not read by the fall-back
    const ParagrafKaydi& p = paragraf(d, 0);
    EXPECT_EQ(p.align, 1);
    EXPECT_EQ(p.tab_stops, QList<double>{72});
    // The bare tab becomes a run at 0 with length 0, whereas reading by structure skips a run that
    // lacks an offset.
    ASSERT_EQ(p.contents.size(), 3);
    EXPECT_TRUE(p.contents[0].b);
    EXPECT_EQ(p.contents[1].s, 0); // offsets default to 0 in the fall-back
    EXPECT_EQ(p.contents[1].l, 0);
    EXPECT_EQ(p.contents[2].l, 3);
    EXPECT_EQ(paragraf(d, 1).contents[0].s, 8);
}

// The flag depends on the attribute pageNumber-spec, not on the footer as such. The paragraph
// inside the footer is not part of the body.
TEST(UdfOkuyucu, FooterOnlyGivesNoElementsAndAsksForPageNumbers) {
    const OkunanUdf d = UDFParser::parse_xml(belge(
        "<footer pageNumber-spec=\"true\"><paragraph><content startOffset=\"0\" length=\"1\"/></paragraph>"
        "</footer>"));
    EXPECT_TRUE(d.footer_pn);
    EXPECT_TRUE(d.elems.isEmpty());
    EXPECT_FALSE(UDFParser::parse_xml(belge("<footer other=\"1\"/>")).footer_pn);
}

TEST(UdfOkuyucu, NumbersThatAreNoNumbersRaise) {
    // Each body has a single bad value: a fraction where an integer is expected, trailing letters,
    // an empty string, a lone sign, a word or a unit. None of them is quietly read as 0 or cut to
    // its leading digits.
    for (const char* govde : {
             "<paragraph Alignment=\"1.0\"/>",
             "<paragraph LeftIndent=\"12abc\"/>",
             "<paragraph LineSpacing=\"\"/>",
             "<paragraph><content startOffset=\"12abc\" length=\"1\"/></paragraph>",
             "<paragraph><content startOffset=\"1\" length=\"-\"/></paragraph>",
             "<table columnCount=\"iki\"/>",
             "<table columnSpans=\"4500,yarım\"/>",
             "<table><row minHeight=\"30pt\"/></table>",
         }) {
        EXPECT_THROW(UDFParser::parse_xml(belge(govde)), UdfOkumaHatasi) << govde;
    }
    try {
        UDFParser::parse_xml(belge("<paragraph Alignment=\"orta\"/>"));
        ADD_FAILURE();
    } catch (const UdfOkumaHatasi& e) {
        // The message has to name the attribute, so that the bad place in a document can be found.
        EXPECT_TRUE(e.mesaj().contains(QStringLiteral("Alignment"))) << e.what();
    }
}

// Reading from a file reports container errors by the same exception as bad content, so a caller
// needs one handler for both.
TEST(UdfOkuyucu, FilesThatAreNoDocumentsRaise) {
    GeciciOrtam ortam;
    const QString zipsiz = ortam.yol(QStringLiteral("a.udf"));
    ASSERT_TRUE(dosya_yaz(zipsiz, "düz metin"));
    EXPECT_THROW(UDFParser::parse_udf(zipsiz), UdfOkumaHatasi);
    const QString uyesiz = ortam.yol(QStringLiteral("b.udf"));
    ASSERT_TRUE(zip_yaz(uyesiz, {{"baska.xml", "<a/>"}}));
    EXPECT_THROW(UDFParser::parse_udf(uyesiz), UdfOkumaHatasi);
    EXPECT_THROW(UDFParser::parse_udf(ortam.yol(QStringLiteral("yok.udf"))), UdfOkumaHatasi);
    const QString iyi = ortam.yol(QStringLiteral("c.udf"));
    ASSERT_TRUE(udf_zip_yaz(iyi, belge("<paragraph/>")));
    EXPECT_EQ(UDFParser::parse_udf(iyi).elems.size(), 1);
}

// The peak resident size of the process so far, in MB (0 where the system does not tell).
double tepe_mb() {
#ifdef _WIN32
    // With 0 before and after, the growth is 0 and the memory check below always holds on this
    // system.
    return 0;
#else
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    // Linux gives ru_maxrss in kilobytes. The value is a high-water mark that never falls, so only
    // growth beyond earlier peaks shows in a difference.
    return static_cast<double>(r.ru_maxrss) / 1024.0;
#endif
}

// The message of the refusal, or empty when the document was read.
QString ret_nedeni(const QByteArray& xml) {
    try {
        UDFParser::parse_xml(xml);
        return {};
    } catch (const UdfOkumaHatasi& e) {
        // Catches the reader's own exception only; any other type goes on to GoogleTest and fails
        // the test.
        return e.mesaj();
    }
}

// Builds n different stops, for example "10:0:0,11:0:0,12:0:0" for 3, so that no two of them could
// be merged as duplicates.
QByteArray sekmeler(int n) {
    QByteArray s;
    for (int i = 0; i < n; ++i) {
        s += (i ? "," : "") + QByteArray::number(10 + i) + ":0:0";
    }
    return s;
}

QByteArray tablo(int sutun, int satir, const QByteArray& oz = {}) {
    const QByteArray hucre = "<cell><paragraph><content startOffset=\"0\" length=\"1\"/></paragraph></cell>";
    const QByteArray s = "<row>" + hucre.repeated(sutun) + "</row>";
    // The declared count is capped at the bound. A row with one cell too many is thus refused for
    // its cells and not for the attribute.
    return "<table columnCount=\"" + QByteArray::number(std::min(sutun, UDF_EN_COK_SUTUN)) + "\"" + oz + ">" +
           s.repeated(satir) + "</table>";
}

TEST(UdfOkuyucu, DocumentsBeyondWhatARealOneHoldsAreRefused) {
    const QByteArray p = "<paragraph><content startOffset=\"0\" length=\"1\"/></paragraph>";
    const QByteArray ham_p = "<paragraph><content startOffset=\"0\" length=\"1\"/></paragraph>";
    struct Durum {
        const char* ad;
        QByteArray xml;
        const char* ne; // what the message names; null: read
    };
    // Where a bound is tested closely, one row sits exactly on it and is read, and another has one
    // item more and is refused. The paragraph count spans body and cells: bound - 10 in the body
    // plus 11 in the table is one too many. The 64 × 5,000 table makes 320,000 cells. The huge
    // columnCount stands in a few bytes of input, so the declared number alone has to be refused.
    const Durum durumlar[] = {
        {"tab stops at the bound", belge("<paragraph TabSet=\"" + sekmeler(UDF_EN_COK_SEKME) + "\"/>"), nullptr},
        {"one tab stop more", belge("<paragraph TabSet=\"" + sekmeler(UDF_EN_COK_SEKME + 1) + "\"/>"),
         "sekme durağı"},
        {"a TabSet of 20,000 entries", belge("<paragraph TabSet=\"" + sekmeler(20'000) + "\"/>"), "sekme durağı"},
        {"columns at the bound", belge(tablo(UDF_EN_COK_SUTUN, 2)), nullptr},
        {"a row of one cell more", belge(tablo(UDF_EN_COK_SUTUN + 1, 1)), "tablo sütunu"},
        {"a column count beyond", belge("<table columnCount=\"1000000000\"><row/></table>"), "tablo sütunu"},
        {"column widths beyond",
         belge("<table columnSpans=\"" + QByteArray("1,").repeated(UDF_EN_COK_SUTUN) + "1\"><row/></table>"),
         "tablo sütunu"},
        {"a 64 × 5,000 table", belge(tablo(64, 5'000)), "tablo hücresi"},
        {"paragraphs at the bound", belge(p.repeated(UDF_EN_COK_PARAGRAF)), nullptr},
        {"one paragraph more", belge(p.repeated(UDF_EN_COK_PARAGRAF + 1)), "paragraf"},
        {"paragraphs in cells count too",
         belge(p.repeated(UDF_EN_COK_PARAGRAF - 10) + tablo(11, 1)), "paragraf"},
        {"runs beyond",
         belge("<paragraph>" +
               QByteArray("<content startOffset=\"0\" length=\"1\"/>").repeated(UDF_EN_COK_PARCA + 1) +
               "</paragraph>"),
         "metin parçası"},
        {"the fall-back reading is bounded too",
         "<template><content><![CDATA[x]]></content><elements>" + ham_p.repeated(UDF_EN_COK_PARAGRAF + 1) +
             "</elements><bozuk></template>",
         "paragraf"},
    };
    for (const Durum& d : durumlar) {
        QElapsedTimer sure;
        sure.start();
        // The inputs of all rows are already built at this point, so their own memory is part of
        // the starting value. An input of 1 MiB may raise the peak by less than 64 + 8 = 72.
        const double once = tepe_mb();
        const QString neden = ret_nedeni(d.xml);
        EXPECT_LT(sure.elapsed(), 3'000) << d.ad;
        // The peak of the process grows by no more than a small multiple of the input.
        EXPECT_LT(tepe_mb() - once, 64.0 + 8.0 * static_cast<double>(d.xml.size()) / (1024 * 1024)) << d.ad;
        // For documents on the bound, an empty reason means they were read.
        if (d.ne == nullptr) {
            EXPECT_TRUE(neden.isEmpty()) << d.ad << ": " << neden.toStdString();
            continue;
        }
        // The fixed wording around the name ensures that the document was refused for the expected
        // bound and not for some other error.
        EXPECT_TRUE(neden.startsWith(QStringLiteral("UDF belgesi gerçek bir belgenin tutabileceğinden fazla ") +
                                     QString::fromUtf8(d.ne) + QStringLiteral(" içeriyor (en çok ")))
            << d.ad << ": " << neden.toStdString();
    }
}

} // namespace

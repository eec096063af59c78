/*
 * Fills templates through UDFIslemcisi::create_udf and checks the document that comes out. A test
 * writes a template with sablon, whose paragraphs p builds from hand-counted offsets; doldur then
 * fills it and reads the result back from disk as text, paragraphs and runs. Ordinary placeholders
 * are replaced where they stand and the runs shift with them, while block keys are blanked out and
 * their lines are appended to the text and shown by new paragraphs. The offsets count from the
 * start of the whole text, so a changed template text needs new numbers in p. The remaining tests
 * cover splitting and wrapping block lines, and what create_udf reports and leaves on disk when it
 * fails.
 */
#include "core/araclar/atomik_yazici.h"
#include "core/araclar/udf/udf_islemleri.h"
#include "udf_test_yardim.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <gtest/gtest.h>

using namespace mirvelta;
using namespace mirvelta::udf;
using namespace mirvelta::test;

namespace {

// The folder and the mode below belong together: create_udf with this mode looks for its templates
// in SABLONLAR/ARABULUCULUK, so changing one without the other makes the templates unfindable.
const QString KLASOR = QStringLiteral("ARABULUCULUK");
constexpr CalismaModu MOD = CalismaModu::Arabuluculuk;

// Builds one paragraph element from pairs of start and length. The starts count from the beginning
// of the template text and not of the paragraph, and the pairs may overlap or leave gaps, which
// some tests use on purpose.
QString p(std::initializer_list<std::pair<int, int>> runlar) {
    QString s = QStringLiteral("<paragraph Alignment=\"0\">");
    for (const auto& [bas, uz] : runlar) {
        s += QStringLiteral("<content startOffset=\"%1\" length=\"%2\"/>").arg(bas).arg(uz);
    }
    return s + QStringLiteral("</paragraph>");
}

class UdfDoldurucu : public ::testing::Test {
protected:
    GeciciOrtam ortam;
    // Initialised from ortam, so it has to stay declared after it: members are initialised in the
    // order of declaration.
    QString hedef = ortam.yol(QStringLiteral("cikti.udf"));

    // The default file name S.udf matches the default S in doldur, where create_udf adds the
    // extension.
    void sablon(const QString& metin, const QString& ogeler, const QString& ad = QStringLiteral("S.udf")) {
        sablon_yaz(ortam, KLASOR, ad, sablon_xml(metin, ogeler));
    }
    // Uses EXPECT because the ASSERT macros return without a value and so cannot stand in a
    // function that returns one. After a failed fill the test therefore goes on and reads whatever
    // is at hedef.
    OkunanBelge doldur(const VeriSozlugu& v, const QString& ad = QStringLiteral("S")) {
        const IslemSonucu r = UDFIslemcisi::create_udf(hedef, v, ad, MOD);
        EXPECT_TRUE(r.first) << r.second.toStdString();
        EXPECT_EQ(r.second, QStringLiteral("Belge oluşturuldu."));
        return belge_oku(hedef);
    }
    static std::vector<std::pair<qint64, qint64>> konumlar(const OkunanBelge& b) {
        std::vector<std::pair<qint64, qint64>> k;
        for (const OkunanRun& r : b.runlar) {
            k.emplace_back(r.s, r.l);
        }
        return k;
    }
};

using Konumlar = std::vector<std::pair<qint64, qint64>>;

// A run that contains the key changes its length, and a run that starts after the key changes its
// start. With the five-letter value the shift is 5 - 3 = 2, so (4, 2) becomes (6, 2) and the run
// over the whole line grows from 6 to 8. The fifth run overlaps the first three, which shows that
// each run is adjusted on its own.
TEST_F(UdfDoldurucu, OrdinaryPlaceholdersShiftTheRuns) {
    // "A" | "{X}" | "B\n" | "C\n", and one run over the whole first line.
    sablon(QStringLiteral("A{X}B\nC\n"), p({{0, 1}, {1, 3}, {4, 2}}) + p({{6, 2}}) + p({{0, 6}}));
    struct Durum {
        QString deger;
        Konumlar beklenen;
    };
    const Durum durumlar[] = {
        {QStringLiteral("Çağrı"), {{0, 1}, {1, 5}, {6, 2}, {8, 2}, {0, 8}}}, // longer: +2
        {QString(), {{0, 1}, {1, 0}, {1, 2}, {3, 2}, {0, 3}}},               // empty: -3
        {QStringLiteral("xyz"), {{0, 1}, {1, 3}, {4, 2}, {6, 2}, {0, 6}}},   // same length
    };
    for (const Durum& d : durumlar) {
        const OkunanBelge b = doldur({{QStringLiteral("{X}"), d.deger}});
        EXPECT_EQ(konumlar(b), d.beklenen) << d.deger.toStdString();
        EXPECT_EQ(b.icerik.metin, QStringLiteral("A") + d.deger + QStringLiteral("B\nC\n"));
        // The run of the empty value is kept with length 0, so the count stays 5 and the indexes
        // below hold in all three cases.
        ASSERT_EQ(b.runlar.size(), 5u);
        EXPECT_EQ(b.runlar[1].metin, d.deger);
        EXPECT_EQ(b.runlar[3].metin, QStringLiteral("C\n"));
    }
}

TEST_F(UdfDoldurucu, ReplacementOrderAndValuesHoldingKeys) {
    // The order of the entries matters: {A} goes in first, so the {B} inside its value is already
    // in the text when {B} has its turn.
    sablon(QStringLiteral("{A} ve {A}; {B}; {YOK}\n"), p({{0, 23}}));
    const OkunanBelge b = doldur({{QStringLiteral("{A}"), QStringLiteral("<{A}&{B}>")},
                                  {QStringLiteral("{B}"), QStringLiteral("b]]>c")},
                                  {QStringLiteral("{BOS}"), QStringLiteral("hiç yok")}});
    // {A}'s own key stays inside its value; {B} is replaced in the template and inside {A}'s values;
    // a placeholder without an entry stays as written.
    const QString beklenen = QStringLiteral("<{A}&b]]>c> ve <{A}&b]]>c>; b]]>c; {YOK}\n");
    EXPECT_EQ(b.icerik.metin, beklenen);
    ASSERT_EQ(b.runlar.size(), 1u);
    // The run grows from 23 to 41: each {A} adds 8 in the end, as 3 characters become 11, and {B}
    // adds 2. The size of the QString can be compared with a code point length because no
    // character here needs two UTF-16 units.
    EXPECT_EQ(b.runlar[0].l, static_cast<qint64>(beklenen.size()));
    // The value brings in the sequence that would close the CDATA section, so the writer has to
    // split it between "]]" and ">".
    EXPECT_TRUE(b.icerik.xml.contains("b]]]]><![CDATA[>c"));
}

// Two runs share the key, the first holding "{A" and the second "D}". The value must appear once
// across the pair, and both runs stay in the document, which is why "son" is still found at index
// 4.
TEST_F(UdfDoldurucu, APlaceholderSplitOverRunsIsShownOnce) {
    // "Ad: " | "{A" | "D}" | "\n" | "son\n"
    sablon(QStringLiteral("Ad: {AD}\nson\n"), p({{0, 4}, {4, 2}, {6, 2}, {8, 1}}) + p({{9, 4}}));
    const OkunanBelge b = doldur({{QStringLiteral("{AD}"), QStringLiteral("Ayşe Yılmaz")}});
    EXPECT_EQ(paragraf_metinleri(b),
              (QStringList{QStringLiteral("Ad: Ayşe Yılmaz\n"), QStringLiteral("son\n")}));
    EXPECT_EQ(b.runlar[0].metin, QStringLiteral("Ad: "));
    EXPECT_EQ(b.runlar[4].metin, QStringLiteral("son\n"));
}

TEST_F(UdfDoldurucu, EverythingOutsideTheTextAndTheElementsStaysByteForByte) {
    // The mixed quotes, the non-ASCII attribute name and the unknown elements are there because
    // parsing the XML and writing it out again could alter them. They come through only if the
    // filler edits the original bytes.
    sablon(QStringLiteral("{X}\n"), QStringLiteral("<paragraph Alignment='1' Özel=\"ç\"><content bold='true' "
                                                   "startOffset='0' length='4'/><tab x=\"1\"/></paragraph>"
                                                   "<footer pageNumber-spec=\"1\"><bilinmeyen/></footer>"));
    const QByteArray once =
        udf_oku(QDir(ortam.kaynak()).filePath(QStringLiteral("SABLONLAR/ARABULUCULUK/S.udf"))).xml;
    const OkunanBelge b = doldur({{QStringLiteral("{X}"), QStringLiteral("uzun değer")}});
    const QByteArray sonra = b.icerik.xml;
    // The file is compared in pieces: everything before the CDATA, the part between its end and
    // the elements, and the part from the closing elements tag on. The positions are looked up
    // separately in the two files because the longer value moves what follows it.
    const qsizetype c = once.indexOf("<![CDATA[");
    EXPECT_EQ(sonra.left(c), once.left(c));
    const qsizetype e1 = once.indexOf("<elements");
    const qsizetype e2 = sonra.indexOf("<elements");
    const qsizetype k1 = once.indexOf("]]></content>");
    const qsizetype k2 = sonra.indexOf("]]></content>");
    EXPECT_EQ(sonra.mid(k2, e2 - k2), once.mid(k1, e1 - k1));
    EXPECT_EQ(sonra.mid(sonra.indexOf("</elements>")), once.mid(once.indexOf("</elements>")));
    // Inside the elements only the digits changed.
    QByteArray ic_once = once.mid(e1, once.indexOf("</elements>") - e1);
    // The key with its line feed has length 4; the 10 characters of the value and the line feed
    // make 11. The single quotes around the number have to stay as well.
    ic_once.replace("length='4'", "length='11'");
    EXPECT_EQ(sonra.mid(e2, sonra.indexOf("</elements>") - e2), ic_once);
    EXPECT_EQ(b.runlar[0].metin, QStringLiteral("uzun değer\n"));
}

TEST_F(UdfDoldurucu, SayinAfterALineFeedStandsAfterThePreviousParagraph) {
    // The first 12 characters are followed by a line feed at 12 and the key at 13 to 19. Together
    // these are the 8 blanks expected below, so "Son" still starts at 21 and the block text begins
    // at 25, the old end of the text.
    sablon(QStringLiteral("Paragraf bir\n{SAYIN}\nSon\n"), p({{0, 13}}) + p({{13, 8}}) + p({{21, 4}}));
    const OkunanBelge b = doldur(
        {{QStringLiteral("{SAYIN}"), QStringLiteral("SAYIN : Ali Veli\r\nVEKİLİ : Av. Ayşe Kaya\n\n")}});
    // The line feed before the key and the key became blanks; the text keeps its length up to the block.
    EXPECT_EQ(b.icerik.metin, QStringLiteral("Paragraf bir") + QString(8, QLatin1Char(' ')) +
                                  QStringLiteral("\nSon\nSAYIN\t: Ali Veli\nVEKİLİ\t: Av. Ayşe Kaya\n"));
    // The first run keeps its length of 13 and now ends in a blank where its line feed was. The
    // block comes next, and the key's own paragraph, now 7 blanks and a line feed, stands after
    // it.
    EXPECT_EQ(paragraf_metinleri(b),
              (QStringList{QStringLiteral("Paragraf bir "), QStringLiteral("SAYIN\t: Ali Veli\n"),
                           QStringLiteral("VEKİLİ\t: Av. Ayşe Kaya\n"),
                           QString(7, QLatin1Char(' ')) + QLatin1Char('\n'), QStringLiteral("Son\n")}));
    const pugi::xml_node blok = b.paragraflar[1];
    EXPECT_STREQ(blok.attribute("Alignment").value(), "0");
    EXPECT_STREQ(blok.attribute("TabSet").value(), "168.0:0:0");
    EXPECT_STREQ(blok.attribute("LineSpacing").value(), "0.25");
    EXPECT_FALSE(blok.attribute("FirstLineIndent"));
    EXPECT_STREQ(blok.first_child().attribute("bold").value(), "true");
    // A line is split into a run for the label with its tab and a run for the colon, the value and
    // the line feed. The tab replaces the blank before the colon and leads to the stop at 168.
    EXPECT_EQ(b.runlar[1].metin, QStringLiteral("SAYIN\t"));
    EXPECT_EQ(b.runlar[2].metin, QStringLiteral(": Ali Veli\n"));
}

TEST_F(UdfDoldurucu, LineStartBlocksTakeOnlyALineFeedBeforeThem) {
    // "Sayın:{SAYIN}": the colon before the key is no line feed and stays; the block follows the
    // paragraph that holds the key.
    sablon(QStringLiteral("Bir\nSayın:{SAYIN}\nSon\n"), p({{0, 4}}) + p({{4, 14}}) + p({{18, 4}}));
    const OkunanBelge b = doldur({{QStringLiteral("{SAYIN}"), QStringLiteral("Ad : Can")}});
    // Just the 7 characters of the key turn into blanks. The line feed after "Bir" is not directly
    // before the key, so it is kept and the two lines stay apart.
    EXPECT_TRUE(b.icerik.metin.startsWith(QStringLiteral("Bir\nSayın:") + QString(7, QLatin1Char(' ')) +
                                          QStringLiteral("\nSon\n")))
        << b.icerik.metin.toStdString();
    EXPECT_EQ(paragraf_metinleri(b),
              (QStringList{QStringLiteral("Bir\n"), QStringLiteral("Sayın:") + QString(7, QLatin1Char(' ')) +
                                                       QLatin1Char('\n'),
                           QStringLiteral("Ad\t: Can\n"), QStringLiteral("Son\n")}));
}

TEST_F(UdfDoldurucu, AnOrdinaryBlockAtTheStartOfItsLineFollowsItsOwnParagraph) {
    // Only the two line-start keys take the line feed before them; any other block stands after the
    // paragraph of its own line, never after the one before.
    sablon(QStringLiteral("Bir\n{IMZA_BLOK}\nSon\n"), p({{0, 4}}) + p({{4, 12}}) + p({{16, 4}}));
    // The key has 11 characters, so its line becomes 11 blanks and keeps its line feed, and the
    // paragraph after "Bir" is still the key's own. The block then follows that one.
    const OkunanBelge b = doldur({{QStringLiteral("{IMZA_BLOK}"), QStringLiteral("Ad : Can")}});
    EXPECT_EQ(paragraf_metinleri(b),
              (QStringList{QStringLiteral("Bir\n"), QString(11, QLatin1Char(' ')) + QLatin1Char('\n'),
                           QStringLiteral("Ad\t: Can\n"), QStringLiteral("Son\n")}));
}

TEST_F(UdfDoldurucu, ImzaBlockGetsALineFeedAndARedValue) {
    // The template text ends with the key and has no line feed, so one is added at offset 17 to
    // keep the block text from running on from it. The old run still ends at 17 and does not take
    // it in.
    sablon(QStringLiteral("Metin {IMZA_BLOK}"), p({{0, 17}}));
    const OkunanBelge b =
        doldur({{QStringLiteral("{IMZA_BLOK}"),
                 QStringLiteral("Arabulucu : Av. Deniz Arslan\nİmza : E-imzalıdır\nİmza : ")}});
    EXPECT_EQ(b.icerik.metin, QStringLiteral("Metin            \nArabulucu\t: Av. Deniz Arslan\n"
                                             "İmza\t: E-imzalıdır\nİmza\t:\n"));
    ASSERT_EQ(b.paragraflar.size(), 4u);
    // The line feed before the block belongs to no run.
    EXPECT_EQ(b.runlar[0].metin, QStringLiteral("Metin            "));
    const std::vector<OkunanRun>& r = b.runlar;
    // One run comes from the template, two from the Arabulucu line, three from the signed İmza
    // line, where the value is cut off to be coloured, and two from the empty İmza line, where
    // there is no value to colour.
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[3].metin, QStringLiteral("İmza\t"));
    EXPECT_EQ(r[4].metin, QStringLiteral(": "));
    EXPECT_FALSE(r[4].dugum.attribute("foreground"));
    EXPECT_EQ(r[5].metin, QStringLiteral("E-imzalıdır\n"));
    EXPECT_STREQ(r[5].dugum.attribute("foreground").value(), "-65536");
    EXPECT_STREQ(r[5].dugum.first_attribute().name(), "foreground");
    EXPECT_EQ(r[6].metin, QStringLiteral("İmza\t"));
    EXPECT_EQ(r[7].metin, QStringLiteral(":\n"));
    EXPECT_FALSE(r[7].dugum.attribute("foreground"));
}

TEST_F(UdfDoldurucu, ABlockKeyTwiceShowsItsBlockTwiceOverOneText) {
    sablon(QStringLiteral("Üst {ISIM_BLOK}\nOrta\nAlt {ISIM_BLOK}\n"),
           p({{0, 16}}) + p({{16, 5}}) + p({{21, 16}}));
    const OkunanBelge b =
        doldur({{QStringLiteral("{ISIM_BLOK}"), QStringLiteral("BAŞVURUCU\nAdı Soyadı : Can Er")}});
    const QStringList pm = paragraf_metinleri(b);
    // Three paragraphs of the template and two lines of block shown twice make 7. The block stands
    // at 1 and 2 after "Üst" and again at 5 and 6 after "Alt".
    ASSERT_EQ(pm.size(), 7);
    EXPECT_EQ(pm[1], QStringLiteral("BAŞVURUCU\t:\n"));
    EXPECT_EQ(pm[2], QStringLiteral("Adı Soyadı\t: Can Er\n"));
    EXPECT_EQ(pm[5], pm[1]);
    EXPECT_EQ(pm[6], pm[2]);
    EXPECT_EQ(pm[4].trimmed(), QStringLiteral("Alt"));
    // The block text is appended once however many places show it, so the size of the text does
    // not grow with the number of keys.
    EXPECT_EQ(b.icerik.metin.count(QStringLiteral("Can Er")), 1);
    // The same runs address the one appended text; a label alone beginning so is underlined.
    EXPECT_STREQ(b.paragraflar[1].first_child().attribute("underline").value(), "true");
    EXPECT_EQ(b.paragraflar[1].first_child().attribute("startOffset").as_int(),
              b.paragraflar[5].first_child().attribute("startOffset").as_int());
}

TEST_F(UdfDoldurucu, BlockKeysWithoutAPlaceOrAValue) {
    // {KARSI_TARAF_BLOK} lies in text no run addresses: its block goes to the end of the elements.
    // {BASVURUCU_BLOK} has no entry: it is blanked and gets no paragraph.
    sablon(QStringLiteral("Giriş\n{BASVURUCU_BLOK}\n{KARSI_TARAF_BLOK}"), p({{0, 6}}));
    // The line BOŞLUK yields an empty paragraph as a spacer, without label or colon, while KARŞI
    // TARAF without a value still gets its tab and colon.
    const OkunanBelge b =
        doldur({{QStringLiteral("{KARSI_TARAF_BLOK}"), QStringLiteral("BOŞLUK\nKARŞI TARAF")}});
    EXPECT_FALSE(b.icerik.metin.contains(QLatin1Char('{')));
    EXPECT_EQ(paragraf_metinleri(b), (QStringList{QStringLiteral("Giriş\n"), QStringLiteral("\n"),
                                                  QStringLiteral("KARŞI TARAF\t:\n")}));
}

TEST_F(UdfDoldurucu, LongValuesWrapIntoContinuationParagraphs) {
    const QString adres =
        QStringLiteral("Atatürk Mahallesi Cumhuriyet Caddesi No: 12 Daire: 4 Kat: 2 "
                       "Çankaya Ankara Türkiye posta kodu 06420 yanındaki iş merkezi blok B");
    // With at most 50 characters to a line, 120 characters need at least 3 lines. Together with
    // the key's own paragraph this gives the 4 paragraphs asserted below.
    ASSERT_GE(adres.size(), 120);
    sablon(QStringLiteral("{IMZA_BLOK}\n"), p({{0, 12}}));
    const OkunanBelge b = doldur({{QStringLiteral("{IMZA_BLOK}"), QStringLiteral("Adresi : ") + adres}});
    ASSERT_GE(b.paragraflar.size(), 4u);
    const QStringList pm = paragraf_metinleri(b);
    EXPECT_TRUE(pm[1].startsWith(QStringLiteral("Adresi\t: ")));
    // "Adresi", the tab, the colon and the blank are 9 characters and the line feed is 1; the
    // width of 50 applies to the value alone.
    EXPECT_LE(pm[1].size() - 9 - 1, 50);
    QString birlesik = pm[1].mid(9).chopped(1);
    // Continuation lines carry no label, so they are indented to 168, the tab stop at which the
    // first line's value begins. Joining the pieces with single blanks must give back the address,
    // which shows that no word is lost or doubled at a break.
    for (std::size_t k = 2; k < b.paragraflar.size(); ++k) {
        EXPECT_STREQ(b.paragraflar[k].attribute("FirstLineIndent").value(), "168.0");
        EXPECT_LE(pm[static_cast<qsizetype>(k)].size() - 1, 50);
        birlesik += QLatin1Char(' ') + pm[static_cast<qsizetype>(k)].chopped(1);
    }
    EXPECT_EQ(birlesik, adres);
}

TEST(UdfBlokSatirlari, LinesToPairsAndWrapping) {
    // The input mixes the three kinds of line end. Empty lines are dropped, a line is cut at its
    // first colon so "Can : Er" stays whole, and the line beginning with ##OTO## is not cut in
    // spite of its colon.
    const QList<EtiketDeger> c = UDFIslemcisi::blok_ciftleri(
        QStringLiteral("  BOŞLUK \r\nAdı Soyadı : Can : Er\rİmza : \n\n##OTO## : x\nYalnız etiket\n"));
    EXPECT_EQ(c, (QList<EtiketDeger>{{QStringLiteral("BOŞLUK"), QString()},
                                     {QStringLiteral("Adı Soyadı"), QStringLiteral("Can : Er")},
                                     {QStringLiteral("İmza"), QString()},
                                     {QStringLiteral("##OTO## : x"), QString()},
                                     {QStringLiteral("Yalnız etiket"), QString()}}));
    EXPECT_TRUE(UDFIslemcisi::blok_ciftleri(QString()).isEmpty());

    struct Genislik {
        const char* etiket;
        int beklenen;
    };
    // The label decides the width, regardless of case: "vekili" and "Vekili" give the same. A
    // party name outweighs that word, so "Başvurucu Vekili" gets 45 and not 9999. With 9999 a
    // value of ordinary length stays on one line. "T.C. Kimlik No" belongs to none of these groups
    // and gets 60.
    for (const Genislik& g : {Genislik{"Adresi", 50}, Genislik{"Ünvanı", 50}, Genislik{"unvan", 50},
                              Genislik{"Başvurucu Vekili", 45}, Genislik{"Karşı Taraf", 45},
                              Genislik{"Arabulucu", 45}, Genislik{"Sayın", 9999}, Genislik{"Vekili", 9999},
                              Genislik{"vekili", 9999}, Genislik{"T.C. Kimlik No", 60}}) {
        EXPECT_EQ(UDFIslemcisi::sarma_genisligi(QString::fromUtf8(g.etiket)), g.beklenen) << g.etiket;
    }
    const QString kelime(130, QChar(0x015F)); // ş × 130
    // A word longer than the width is cut hard, 130 into 60, 60 and 10. The letter takes two bytes
    // in UTF-8, so counting bytes would cut after 30.
    EXPECT_EQ(
        UDFIslemcisi::satirlara_bol(kelime, 60),
        (QStringList{QString(60, QChar(0x015F)), QString(60, QChar(0x015F)), QString(10, QChar(0x015F))}));
    // Tabs, no-break spaces and line feeds count as blanks, and a row of them shrinks to one. "a
    // bb ccc" would have 8 characters, over the limit of 6, so "ccc" starts a new line.
    EXPECT_EQ(UDFIslemcisi::satirlara_bol(QStringLiteral("  a\tbb\u00a0 ccc\n dddd  "), 6),
              (QStringList{QStringLiteral("a bb"), QStringLiteral("ccc"), QStringLiteral("dddd")}));
    // Blank input gives a list with one empty line, not an empty list, so a caller can rely on a
    // first line being there.
    EXPECT_EQ(UDFIslemcisi::satirlara_bol(QStringLiteral(" \n "), 6), QStringList{QString()});
    // A line that fits exactly is not wrapped; one character more is.
    EXPECT_EQ(UDFIslemcisi::satirlara_bol(QStringLiteral("aa bbb cc"), 6),
              (QStringList{QStringLiteral("aa bbb"), QStringLiteral("cc")}));
    EXPECT_EQ(UDFIslemcisi::satirlara_bol(QStringLiteral("aa bbbb"), 6),
              (QStringList{QStringLiteral("aa"), QStringLiteral("bbbb")}));
    EXPECT_EQ(UDFIslemcisi::satirlara_bol(QStringLiteral("şşşşşş ç"), 6),
              (QStringList{QStringLiteral("şşşşşş"), QStringLiteral("ç")}));
}

TEST_F(UdfDoldurucu, FailuresAndTheirMessages) {
    const QString klasor = QDir(ortam.kaynak()).filePath(QStringLiteral("SABLONLAR/ARABULUCULUK"));
    const VeriSozlugu v{{QStringLiteral("{X}"), QStringLiteral("x")}};
    IslemSonucu r = UDFIslemcisi::create_udf(hedef, v, QStringLiteral("Yok"), MOD);
    EXPECT_EQ(
        r, IslemSonucu(false, QStringLiteral("Şablon bulunamadı: ") + klasor + QStringLiteral("/Yok.udf")));

    // The content element has text but no CDATA section, which is an error of its own. The
    // upper-case extension also shows that a name already ending in .UDF is used as it stands.
    sablon_yaz(ortam, KLASOR, QStringLiteral("CdataYok.UDF"),
               "<template><content>metin</content><elements><paragraph/></elements></template>");
    r = UDFIslemcisi::create_udf(hedef, v, QStringLiteral("CdataYok.UDF"), MOD);
    EXPECT_EQ(r, IslemSonucu(false, QStringLiteral("Şablon içeriği (CDATA) okunamadı.")));

    // The text itself contains "<elements>" while the real element is empty and self-closed. A
    // search that did not skip the CDATA would take the text for the start of the section.
    sablon_yaz(ortam, KLASOR, QStringLiteral("ElementsYok.udf"),
               "<template><content><![CDATA[<elements>]]></content><elements/></template>");
    r = UDFIslemcisi::create_udf(hedef, v, QStringLiteral("ElementsYok"), MOD);
    EXPECT_EQ(r, IslemSonucu(false, QStringLiteral("Şablon elements bölümü okunamadı.")));

    ASSERT_TRUE(dosya_yaz(QDir(klasor).filePath(QStringLiteral("Bozuk.udf")), "zip değil"));
    r = UDFIslemcisi::create_udf(hedef, v, QStringLiteral("Bozuk"), MOD);
    EXPECT_FALSE(r.first);
    EXPECT_TRUE(r.second.startsWith(QStringLiteral("Hata: "))) << r.second.toStdString();
    // None of the failures so far may have created the output file.
    EXPECT_FALSE(QFile::exists(hedef));

    // Names with a folder part are refused with a message of their own before it matters whether
    // such a file exists. The first one would lead back to the regular template folder and is
    // refused all the same.
    for (const char* kotu : {"../ARABULUCULUK/S", "alt/S", "..\\S"}) {
        r = UDFIslemcisi::create_udf(hedef, v, QString::fromUtf8(kotu), MOD);
        EXPECT_FALSE(r.first) << kotu;
        EXPECT_TRUE(r.second.startsWith(QStringLiteral("Hata: Geçersiz şablon adı"))) << kotu;
    }

    // A write error keeps the earlier good document.
    sablon(QStringLiteral("{X}\n"), p({{0, 4}}));
    ASSERT_TRUE(UDFIslemcisi::create_udf(hedef, v, QStringLiteral("S"), MOD).first);
    // These bytes are the reference for the failures that follow; after each check against them
    // the file must be exactly as this successful call left it.
    const QByteArray iyi = dosya_oku(hedef);
    // Each mode reads its own template folder only.
    r = UDFIslemcisi::create_udf(hedef, v, QStringLiteral("S"), CalismaModu::Uzlastirma);
    EXPECT_EQ(r, IslemSonucu(
                     false, QStringLiteral("Şablon bulunamadı: ") +
                                QDir(ortam.kaynak()).filePath(QStringLiteral("SABLONLAR/UZLASTIRMA/S.udf"))));
    r = UDFIslemcisi::create_udf(ortam.yol(QStringLiteral("yok/cikti.udf")), v, QStringLiteral("S"), MOD);
    EXPECT_FALSE(r.first);
    EXPECT_TRUE(r.second.startsWith(QStringLiteral("Hata: "))) << r.second.toStdString();
    EXPECT_EQ(dosya_oku(hedef), iyi);

    // A full disk at the rename: the earlier document stays and no partial file is left beside it.
    yazma_arizasi_ayarla(
        [](YazmaAdimi adim, const QString&, qint64) { return adim == YazmaAdimi::YerineKoy ? ENOSPC : 0; });
    // The value differs from the one in the earlier document, so a replacement that went through
    // in spite of the error would show in the bytes.
    r = UDFIslemcisi::create_udf(hedef, {{QStringLiteral("{X}"), QStringLiteral("başka")}},
                                 QStringLiteral("S"), MOD);
    // The injected error stays set until it is cleared, so this comes straight after the call and
    // before the checks. Otherwise later writes in the same process would fail too.
    yazma_arizasi_ayarla({});
    EXPECT_FALSE(r.first);
    EXPECT_TRUE(r.second.startsWith(QStringLiteral("Hata: "))) << r.second.toStdString();
    EXPECT_EQ(dosya_oku(hedef), iyi);
    EXPECT_EQ(QDir(ortam.kok()).entryList(QDir::Files), QStringList{QStringLiteral("cikti.udf")});
}

TEST_F(UdfDoldurucu, ControlCharactersInValuesNeverReachTheDocument) {
    // The template has an ordinary placeholder and a block key because their values reach the text
    // by different ways, one in place and one through the appended lines. Both must arrive without
    // the control characters, and the letters around them close up to "abc" and "de".
    sablon(QStringLiteral("{X}|{IMZA_BLOK}\n"), p({{0, 16}}));
    const OkunanBelge b = doldur({{QStringLiteral("{X}"), QStringLiteral("a\u0001b\u000bc")},
                                  {QStringLiteral("{IMZA_BLOK}"), QStringLiteral("Ad : d\u0002e")}});
    EXPECT_TRUE(b.icerik.metin.startsWith(QStringLiteral("abc|")));
    EXPECT_TRUE(b.icerik.metin.contains(QStringLiteral("Ad\t: de\n")));
}

} // namespace

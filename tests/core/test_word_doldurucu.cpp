// The Word template filler: each layout rule on a small document, the walk, and the written package read
// back (its document.xml with pugixml, the other parts as stored, the PDF LibreOffice makes of it).
#include "core/araclar/word/word_doldurucu.h"
#include "core/platform/pdf_donusturucu.h"
#include "support/gecici_klasor.h"
#include "word_test_yardim.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstring>

using namespace mirvelta;
using namespace mirvelta::word;
using mirvelta::test::dosya_oku;

namespace {

// Reads the bytes of a literal as UTF-8, so Turkish letters can be written directly in the
// expected texts.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// The properties of one run as read back from the XML, so that tests compare plain values and keep
// no nodes. boyut stays in the half-points of the format: 24 means 12 pt.
struct OkunanRun {
    QString metin;
    bool kalin = false;
    bool alti_cizili = false;
    QString yazi;
    QString boyut;
};

// Walks the direct w:r children. A run nested deeper, for example in a hyperlink, is not listed,
// although paragraf_metni may still see its text.
std::vector<OkunanRun> runlar(pugi::xml_node p) {
    std::vector<OkunanRun> v;
    for (pugi::xml_node r = p.child("w:r"); r; r = r.next_sibling("w:r")) {
        OkunanRun x;
        pugi::xml_document d;
        // paragraf_metni expects a paragraph, so the run is copied into a scratch w:p to get the
        // text of this run alone, with its tabs and line breaks.
        pugi::xml_node kap = d.append_child("w:p");
        kap.append_copy(r);
        x.metin = paragraf_metni(kap);
        const pugi::xml_node pr = r.child("w:rPr");
        // In this format a w:b element without w:val means bold, w:val="0" switches it off, and no
        // element means not bold.
        x.kalin = pr.child("w:b") && std::strcmp(pr.child("w:b").attribute("w:val").as_string("1"), "0") != 0;
        x.alti_cizili = std::strcmp(pr.child("w:u").attribute("w:val").as_string(""), "single") == 0;
        // pugixml returns empty nodes and attributes for what is missing, so the chain needs no
        // checks and ends in an empty string.
        x.yazi = QString::fromUtf8(pr.child("w:rFonts").attribute("w:ascii").as_string());
        x.boyut = QString::fromUtf8(pr.child("w:sz").attribute("w:val").as_string());
        v.push_back(x);
    }
    return v;
}

// Gives the attribute as text, and an empty string when it is missing. An expected "0" therefore
// demands that the zero was really written, not merely that no indent is set.
QString ind(pugi::xml_node p, const char* ad) {
    return QString::fromUtf8(p.child("w:pPr").child("w:ind").attribute(ad).as_string());
}
QString jc(pugi::xml_node p) {
    return QString::fromUtf8(p.child("w:pPr").child("w:jc").attribute("w:val").as_string());
}
// Tab stop positions in document order, in twentieths of a point.
QStringList sekmeler(pugi::xml_node p) {
    QStringList v;
    for (pugi::xml_node t = p.child("w:pPr").child("w:tabs").child("w:tab"); t; t = t.next_sibling("w:tab")) {
        v << QString::fromUtf8(t.attribute("w:pos").as_string());
    }
    return v;
}

TarafSatiri taraf(const char* tur, const char* ad, const char* vekil = "") {
    TarafSatiri t;
    t.tur = u(tur);
    t.ad_soyad = u(ad);
    t.vekil = u(vekil);
    return t;
}

// One document of the given body, filled with the dictionary.
class Doldurma : public ::testing::Test {
protected:
    test::GeciciOrtam ortam;
    // A test may load several bodies into it one after another.
    WordBelgesi belge;
    // Keeps its values between the loads of one test, so a test that changes the setting midway
    // must assign rapor and the party data again.
    DoldurmaBaglami baglam;

    // Returns void because ASSERT needs it, and a failed ASSERT leaves this helper alone; the test
    // itself goes on. Each call overwrites the same s.docx and opens it into belge.
    void yukle(const QByteArray& govde) {
        ASSERT_TRUE(test::docx_yaz(ortam.yol(QStringLiteral("s.docx")), govde));
        QString hata;
        ASSERT_TRUE(belge.ac(ortam.yol(QStringLiteral("s.docx")), &hata)) << hata.toStdString();
    }
    // The returned nodes point into the tree of belge, so they must be read before the next yukle.
    // The paragraphs are collected after the filling, which can add some.
    std::vector<pugi::xml_node> doldur(const udf::VeriSozlugu& s) {
        belgeyi_doldur(belge, s, baglam);
        return govde_paragraflari(belge.govde());
    }
};

// metin goes into the XML unescaped, so callers must pass text that is already valid there. The
// preserve attribute keeps blanks at the edges of the text.
QByteArray par(const QByteArray& metin, const QByteArray& ppr = "") {
    return "<w:p>" + (ppr.isEmpty() ? QByteArray() : "<w:pPr>" + ppr + "</w:pPr>") +
           "<w:r><w:t xml:space=\"preserve\">" + metin + "</w:t></w:r></w:p>";
}

TEST_F(Doldurma, ReportLabelLineAndTheSameLineInACoverLetter) {
    for (const bool rapor : {true, false}) {
        yukle(par("Suç\t: {SUC}", "<w:ind w:left=\"100\" w:firstLine=\"50\"/>"));
        baglam.rapor = rapor;
        // The value carries XML special characters and must come back unchanged, so it has to be
        // set as text and not pasted in as markup.
        const auto p = doldur({{u("{SUC}"), u("Hırsızlık & <Yağma>")}});
        ASSERT_EQ(p.size(), 1u);
        const auto r = runlar(p[0]);
        if (rapor) {
            ASSERT_EQ(r.size(), 2u);
            // The label run ends with the first colon and gets a blank in front of it: "Suç\t:"
            // becomes "Suç\t :". The value run keeps the blank that followed the colon.
            EXPECT_EQ(r[0].metin, u("Suç\t :"));
            EXPECT_TRUE(r[0].kalin && r[0].alti_cizili);
            EXPECT_EQ(r[1].metin, u(" Hırsızlık & <Yağma>"));
            EXPECT_FALSE(r[1].kalin || r[1].alti_cizili);
            EXPECT_EQ(ind(p[0], "w:left"), u("100")); // the label rule sets no indents
        } else {
            ASSERT_EQ(r.size(), 1u);
            EXPECT_EQ(r[0].metin, u("Suç\t: Hırsızlık & <Yağma>"));
            EXPECT_FALSE(r[0].kalin);
            // Outside a report the indents 100 and 50 of the template are overwritten with zeros.
            EXPECT_EQ(ind(p[0], "w:left"), u("0"));
            EXPECT_EQ(ind(p[0], "w:firstLine"), u("0"));
        }
        for (const OkunanRun& x : r) {
            // Font and size are set on each run under both rules; 24 half-points are 12 pt.
            EXPECT_EQ(x.yazi, u("Times New Roman"));
            EXPECT_EQ(x.boyut, u("24"));
        }
    }
}

TEST_F(Doldurma, LongReportParagraphKeepsOneRunWithAHangingIndent) {
    yukle(par("Konu: {KONU}"));
    baglam.rapor = true;
    const QString uzun = QString(u("ç")).repeated(194); // "Konu: " + 194 = 200 characters
    auto p = doldur({{u("{KONU}"), uzun}});
    // At 200 characters the label rule no longer applies, although the text has a colon: label and
    // value stay in one run.
    ASSERT_EQ(runlar(p[0]).size(), 1u);
    EXPECT_EQ(ind(p[0], "w:left"), QString::number(GIRINTI_6_5));
    EXPECT_EQ(ind(p[0], "w:hanging"), QString::number(GIRINTI_6_5));
    // 3685 twentieths of a point are 184.25 pt, or about 6.5 cm.
    EXPECT_EQ(GIRINTI_6_5, 3685);

    yukle(par("Konu: {KONU}"));
    // One character less is enough to switch the rule. The length that counts is that of the
    // filled text, since the template itself has just 12 characters.
    p = doldur({{u("{KONU}"), uzun.left(193)}}); // 199: the label rule
    EXPECT_EQ(runlar(p[0]).size(), 2u);
}

TEST_F(Doldurma, IdentityBlockLayoutAndTheReportLabelRuleForASingleParty) {
    // The parties are separated by several blank lines, one of them holding blanks and a tab, to
    // show that the whole gap collapses into one empty paragraph. The last line has no colon,
    // which is the other case to cover.
    const QString iki = u("Müşteki-1 :\n\tAdı ve Soyadı\t\t: Zeynep Ak\n\tT.C. Kimlik No\t: 1\n\tAdresi\t\t\t: Uzun "
                          "Sokak\n\n\n  \t\n\nŞüpheli-1 :\n\tAdı ve Soyadı\t\t: Ali Kaya\n\tNot satırı");
    // The words around the placeholder, the centring and the indent of 300 must all disappear,
    // because the block replaces the content and layout of its paragraph.
    yukle(par("önce {TARAFLAR_KIMLIK_BLOK} sonra", "<w:jc w:val=\"center\"/><w:ind w:left=\"300\"/>") +
          par("son"));
    baglam.rapor = false;
    const auto p = doldur({{u("{TARAFLAR_KIMLIK_BLOK}"), iki}});
    ASSERT_EQ(p.size(), 9u); // 4 + empty + 3 + "son"
    const auto baslik = runlar(p[0]);
    ASSERT_EQ(baslik.size(), 1u);
    EXPECT_EQ(baslik[0].metin, u("Müşteki-1 :"));
    EXPECT_TRUE(baslik[0].kalin && baslik[0].alti_cizili);
    EXPECT_EQ(jc(p[0]), u("left"));
    EXPECT_EQ(ind(p[0], "w:left"), u("0"));
    const auto ad = runlar(p[1]);
    // A field line becomes six runs: tab, label, tab, colon, blank, value. The two tabs between
    // label and colon in the source shrink to one, because the tab stops now do the alignment.
    ASSERT_EQ(ad.size(), 6u);
    const QStringList beklenen = {u("\t"), u("Adı ve Soyadı"), u("\t"), u(":"), u(" "), u("Zeynep Ak")};
    // Which of the six runs are bold: the label with its tab and colon, but not the leading tab or
    // the value.
    const std::vector<bool> etiket = {false, true, true, true, false, false};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(ad[i].metin, beklenen[static_cast<qsizetype>(i)]) << i;
        EXPECT_EQ(ad[i].kalin, etiket[i]) << i;
    }
    // The first tab of a line goes to 709 and the second to 3685, so the colons stand under each
    // other whatever the length of the label.
    EXPECT_EQ(sekmeler(p[1]), (QStringList{u("709"), u("3685")}));
    EXPECT_EQ(ind(p[1], "w:hanging"), u("3685")); // a name wraps under its value
    EXPECT_EQ(ind(p[2], "w:firstLine"), u("0"));  // the number does not
    // An address can be long as well, so it gets the same hanging indent as the name.
    EXPECT_EQ(ind(p[3], "w:hanging"), u("3685"));
    EXPECT_EQ(paragraf_metni(p[4]), QString());
    EXPECT_EQ(paragraf_metni(p[5]), u("Şüpheli-1 :"));
    // Without a colon there is no label to set apart: the line is one run, and its leading tab is
    // dropped.
    EXPECT_EQ(runlar(p[7]).size(), 1u);
    EXPECT_EQ(paragraf_metni(p[7]), u("Not satırı"));
    EXPECT_EQ(paragraf_metni(p[8]), u("son"));

    // In a report one party's short block is a label line instead.
    yukle(par("{TARAFLAR_KIMLIK_BLOK}"));
    baglam.rapor = true;
    const QString bir = u("Müşteki-1 :\n\tAdı ve Soyadı\t\t: Zeynep Ak");
    const auto r = doldur({{u("{TARAFLAR_KIMLIK_BLOK}"), bir}});
    ASSERT_EQ(r.size(), 1u);
    const auto rr = runlar(r[0]);
    // The filled text is shorter than 200 characters and has a colon, so the label rule of reports
    // takes it before the block layout can. It stays one paragraph with the line breaks inside.
    ASSERT_EQ(rr.size(), 2u);
    // Two blanks: one was already in the text before the colon, and the rule adds its own.
    EXPECT_EQ(rr[0].metin, u("Müşteki-1  :"));
    EXPECT_EQ(rr[1].metin, u("\n\tAdı ve Soyadı\t\t: Zeynep Ak"));

    // Trailing tabs of a label go too, and blocks of blanks only leave the paragraph empty.
    yukle(par("{TARAFLAR_KIMLIK_BLOK}"));
    baglam.rapor = false;
    auto t = doldur({{u("{TARAFLAR_KIMLIK_BLOK}"), u("Baş\nAdresi \t\t:\t  Ev")}});
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(runlar(t[1])[1].metin, u("Adresi"));
    // The tab and blanks after the colon are removed too, so the value starts right after the
    // single blank run.
    EXPECT_EQ(runlar(t[1])[5].metin, u("Ev"));
    yukle(par("a {TARAFLAR_KIMLIK_BLOK} b"));
    t = doldur({{u("{TARAFLAR_KIMLIK_BLOK}"), u(" \n\t\n\n ")}});
    // The paragraph itself is kept, but it loses all its runs, including the "a" and "b" around
    // the placeholder.
    ASSERT_EQ(t.size(), 1u);
    EXPECT_TRUE(runlar(t[0]).empty());
}

TEST_F(Doldurma, SignatureLinesOfTwoPartiesAndThePractitioner) {
    yukle(par("{IMZA_BLOK}", "<w:jc w:val=\"right\"/>"));
    // The one-letter vekil "A" gives no VEKİL line below, while the longer one does, with its
    // surrounding blanks kept.
    baglam.hedef_liste = {taraf("SSÇ", "ismail şık", "A"), taraf("müşteki", "Zeynep Ak", " Av. Ece Su ")};
    baglam.uzlastirmaci_adi = u("Deniz Yıldız");
    // The dictionary value just has to be there. The lines are built from baglam, so this text
    // must not appear in the result.
    const auto p = doldur({{u("{IMZA_BLOK}"), u("kullanılmaz")}});
    ASSERT_EQ(p.size(), 1u);
    // The capitals come from a mapping without Turkish rules: ismail becomes ISMAIL with a plain
    // I. Everything stays in one paragraph, with line breaks between the signature lines.
    EXPECT_EQ(paragraf_metni(p[0]),
              u("Ssç\t:  ISMAIL ŞIK\n\nMüşteki\t:  ZEYNEP AK\nVEKİL\t:   Av. Ece Su \n\nUzlaştırmacı\t:  DENIZ YILDIZ\n"));
    EXPECT_EQ(jc(p[0]), u("left"));
    EXPECT_EQ(sekmeler(p[0]), QStringList{u("3685")});
    const auto r = runlar(p[0]);
    ASSERT_EQ(r.size(), 20u);
    EXPECT_TRUE(r[0].kalin && r[0].alti_cizili && r[1].kalin && r[2].kalin);
    EXPECT_FALSE(r[3].kalin || r[4].kalin);
    EXPECT_EQ(r[10].metin, u("VEKİL"));

    // No parties and no profile: an empty paragraph.
    yukle(par("x {IMZA_BLOK}"));
    // Both have to be cleared, since baglam still holds the parties and the name from the first
    // half.
    baglam.hedef_liste.clear();
    baglam.uzlastirmaci_adi.clear();
    EXPECT_TRUE(runlar(doldur({{u("{IMZA_BLOK}"), QString()}})[0]).empty());
}

TEST_F(Doldurma, PartyListSignaturePanelAndStatementBlocks) {
    yukle(par("Taraflar: {TOPLU_TARAF_LISTESI}", "<w:ind w:left=\"99\" w:right=\"98\" w:firstLine=\"97\"/>") +
          par("{UZLASTIRMACI_IMZA_PANELI}") + par("giriş {KABUL_BEYANLARI_BLOK}", "<w:jc w:val=\"center\"/>") +
          par("{EDIM_DETAY_BLOK}"));
    // The values mix \r\n, \n and a lone \r, and each of them must count as one line end.
    const auto p = doldur({{u("{TOPLU_TARAF_LISTESI}"), u("\r\nŞüpheli\r\nAD SOYAD\t:  Ali\r\n\r\nMüşteki\r")},
                           {u("{UZLASTIRMACI_IMZA_PANELI}"), u("Deniz Yıldız\nSicil No 12\n(e-imzalıdır)")},
                           {u("{KABUL_BEYANLARI_BLOK}"), u("  bir \n\n iki\r\n\tüç")},
                           {u("{EDIM_DETAY_BLOK}"), u("  \n ")}});
    // Six paragraphs for the party list, one for the signature panel, three for the statements and
    // one for the blank block.
    ASSERT_EQ(p.size(), 11u);
    // An empty first line is skipped, so the first name goes into a new paragraph; later empty lines
    // stay empty paragraphs. The text around the placeholder is dropped.
    EXPECT_EQ(paragraf_metni(p[0]), QString());
    EXPECT_EQ(paragraf_metni(p[1]), u("Şüpheli"));
    EXPECT_EQ(paragraf_metni(p[2]), u("AD SOYAD\t:  Ali"));
    EXPECT_EQ(paragraf_metni(p[3]), QString());
    EXPECT_EQ(paragraf_metni(p[4]), u("Müşteki"));
    // The lone \r at the end of the list closes the last name, and the empty rest after it makes
    // this paragraph.
    EXPECT_EQ(paragraf_metni(p[5]), QString());
    // The paragraphs with text; the template indents 99, 98 and 97 must not survive in them.
    for (const size_t i : {1u, 2u, 4u}) {
        EXPECT_EQ(ind(p[i], "w:left"), u("850")) << i;
        EXPECT_EQ(ind(p[i], "w:right"), u("0")) << i;
        EXPECT_EQ(ind(p[i], "w:firstLine"), u("0")) << i;
        EXPECT_EQ(jc(p[i]), u("left")) << i;
        EXPECT_EQ(runlar(p[i]).size(), 1u) << i;
    }
    // Unlike the party list, the panel stays one paragraph with line breaks. The heading is added
    // by the filler and is not part of the value.
    EXPECT_EQ(paragraf_metni(p[6]), u("UZLAŞTIRMACI\nDeniz Yıldız\nSicil No 12\n(e-imzalıdır)"));
    EXPECT_EQ(jc(p[6]), u("center"));
    // 5953 twentieths of a point are about 10.5 cm, so the centred lines sit in the right part of
    // the page.
    EXPECT_EQ(ind(p[6], "w:left"), u("5953"));
    EXPECT_EQ(ind(p[6], "w:right"), u("0"));
    EXPECT_EQ(QString::fromUtf8(p[6].child("w:pPr").child("w:spacing").attribute("w:line").as_string()), u("276"));
    // The blank line between the statements makes no paragraph of its own here, unlike in the
    // party list. Each line is trimmed and justified.
    for (const size_t i : {7u, 8u, 9u}) {
        EXPECT_EQ(jc(p[i]), u("both")) << i;
        EXPECT_EQ(ind(p[i], "w:firstLine"), u("709")) << i;
        EXPECT_EQ(runlar(p[i]).size(), 1u);
    }
    EXPECT_EQ(paragraf_metni(p[7]), u("bir"));
    EXPECT_EQ(paragraf_metni(p[9]), u("üç"));
    EXPECT_TRUE(runlar(p[10]).empty());

    // A list that starts with a name writes it into the paragraph itself.
    yukle(par("{TOPLU_TARAF_LISTESI}"));
    const auto q = doldur({{u("{TOPLU_TARAF_LISTESI}"), u("Şüpheli\nAD SOYAD\t:  Ali")}});
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(paragraf_metni(q[0]), u("Şüpheli"));
}

TEST_F(Doldurma, TheWalkFindsSplitPlaceholdersAndCellsButNotWhatItInserted) {
    // {AD_SOYAD} is spread over three runs with a proofErr element between them, as Word often
    // stores it, and {SUC} sits inside a hyperlink. Neither is found by looking at single runs;
    // the paragraph text has to be joined first.
    yukle("<w:p><w:pPr><w:pStyle w:val=\"Baslik\"/></w:pPr><w:r><w:rPr><w:b/><w:i/></w:rPr><w:t>Sayın {AD_</w:t></w:r>"
          "<w:proofErr w:type=\"spellStart\"/><w:r><w:t>SOY</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>AD}, </w:t></w:r>"
          "<w:hyperlink r:id=\"x\"><w:r><w:t>{SUC}</w:t></w:r></w:hyperlink></w:p>" +
          par("{KABUL_BEYANLARI_BLOK}") +
          "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>{SUC}</w:t></w:r></w:p>"
          "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>{SUC}</w:t></w:r></w:p></w:tc></w:tr></w:tbl></w:tc>"
          "<w:tc><w:p><w:r><w:t>{AD_SOYAD}</w:t></w:r></w:p></w:tc></w:tr></w:tbl>");
    // {YOK} is not in the template and must be ignored. The values of the block contain a
    // placeholder themselves, to see whether inserted text is searched.
    const auto p = doldur({{u("{KABUL_BEYANLARI_BLOK}"), u("a {SUC}\nb {SUC}")},
                           {u("{AD_SOYAD}"), u("Ali & Ortakları <Ltd>")},
                           {u("{SUC}"), u("Tehdit")},
                           {u("{YOK}"), u("x")}});
    // The text paragraph and the two statements. Paragraphs in table cells do not count as
    // paragraphs of the body.
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(paragraf_metni(p[0]), u("Sayın Ali & Ortakları <Ltd>, Tehdit"));
    // The template's bold is gone, the paragraph style stays.
    for (const OkunanRun& r : runlar(p[0])) {
        EXPECT_FALSE(r.kalin);
    }
    EXPECT_STREQ(p[0].child("w:pPr").child("w:pStyle").attribute("w:val").as_string(), "Baslik");
    // The first statement is written into the original paragraph, which is still searched
    // afterwards, so its {SUC} is filled. The second goes into a new paragraph that the walk does
    // not visit.
    EXPECT_EQ(paragraf_metni(p[1]), u("a Tehdit"));
    EXPECT_EQ(paragraf_metni(p[2]), u("b {SUC}")); // inserted: not searched again
    std::vector<pugi::xml_node> hucreler;
    const auto h = hucre_paragraflari(govde_tablolari(belge.govde())[0], &hucreler);
    // One paragraph for each outer cell; the one in the nested table is not collected.
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(paragraf_metni(h[0]), u("Tehdit"));
    EXPECT_EQ(paragraf_metni(h[1]), u("Ali & Ortakları <Ltd>"));
    // The nested table is not entered, so its placeholder stays as it was.
    EXPECT_EQ(paragraf_metni(hucreler[0].child("w:tbl").child("w:tr").child("w:tc").child("w:p")), u("{SUC}"));
}

TEST_F(Doldurma, SavedPackageKeepsOtherPartsAndHeadersAndOpensInLibreOffice) {
    const QString sablon = ortam.yol(QStringLiteral("sablon.docx"));
    // The header holds a placeholder as well. Filling works on the body alone, so this part has to
    // come out byte for byte the same, with {AD_SOYAD} still in it.
    const QByteArray baslik_xml = "<w:hdr xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                                  "<w:p><w:r><w:t>{AD_SOYAD} başlıkta</w:t></w:r></w:p></w:hdr>";
    ASSERT_TRUE(test::zip_yaz(
        sablon, {{"[Content_Types].xml", test::docx_turleri()},
                 {"_rels/.rels", test::docx_iliskileri()},
                 {"word/header1.xml", baslik_xml},
                 {"word/document.xml",
                  test::docx_govdesi(par("Sayın {AD_SOYAD}") + par("{TARAFLAR_KIMLIK_BLOK}") + par("Şüpheli: {SUC}"))}}));
    WordBelgesi b;
    QString hata;
    ASSERT_TRUE(b.ac(sablon, &hata));
    DoldurmaBaglami bag;
    belgeyi_doldur(b, {{u("{AD_SOYAD}"), u("Çağrı & <Işık> İğneci")},
                       {u("{TARAFLAR_KIMLIK_BLOK}"), u("Müşteki-1 :\n\tAdı ve Soyadı\t\t: Şule Öztürk")},
                       {u("{SUC}"), u("Hakaret")}},
                   bag);
    // The file name has letters outside ASCII, so saving, reading and the conversion must all cope
    // with them.
    const QString cikti = ortam.yol(QStringLiteral("arsiv/Çağrı_Belge.docx"));
    QDir().mkpath(QFileInfo(cikti).path());
    ASSERT_EQ(b.kaydet(cikti, &hata), KayitSonucu::Tamam) << hata.toStdString();

    // Opened as a new object, so the check reads what is in the file and not the tree still in
    // memory. It also shows that the special characters were escaped properly.
    WordBelgesi geri;
    ASSERT_TRUE(geri.ac(cikti, &hata)) << hata.toStdString();
    const auto p = govde_paragraflari(geri.govde());
    EXPECT_EQ(paragraf_metni(p[0]), u("Sayın Çağrı & <Işık> İğneci"));
    ZipArsivi z;
    ASSERT_TRUE(z.ac(cikti, &hata));
    QByteArray h;
    ASSERT_TRUE(z.oku(QStringLiteral("word/header1.xml"), &h, &hata, 1 << 20));
    EXPECT_EQ(h, baslik_xml);

    // A target that cannot be replaced (here: a folder of that name) changes nothing.
    const QString engel = ortam.yol(QStringLiteral("arsiv/engel.docx"));
    QDir().mkpath(engel);
    // The folder must survive, and the caller gets a result of its own for this case instead of a
    // general failure.
    EXPECT_EQ(b.kaydet(engel, &hata), KayitSonucu::IzinYok);
    EXPECT_TRUE(QFileInfo(engel).isDir());

    // Placed after the package checks, so those run on machines without LibreOffice too. The skip
    // returns from the test, so nothing below it is executed.
    if (platform::libreoffice_bul().isEmpty()) {
        GTEST_SKIP() << "LibreOffice kurulu değil";
    }
    const QString pdf = ortam.yol(QStringLiteral("arsiv/Çağrı_Belge.pdf"));
    const platform::PdfSonucu s = platform::belgeyi_pdfe_donustur(cikti, pdf, platform::varsayilan_donusturuculer());
    ASSERT_TRUE(s.basarili) << s.hatalar.join(" | ").toStdString();
    const QString metin = test::pdf_metni(pdf);
    // The last proof that the package is sound: another program opens it and shows the filled
    // text.
    EXPECT_TRUE(metin.contains(u("Sayın Çağrı & <Işık> İğneci"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(u("Şule Öztürk")));
    EXPECT_TRUE(metin.contains(u("Hakaret")));
}

TEST_F(Doldurma, ASectionBreakStaysOneAfterTheLastWrittenParagraph) {
    // A w:sectPr inside a paragraph ends the section at that paragraph. If it stayed with the
    // first statement, the other two would fall into the next section and take over its page
    // setup.
    yukle(par("{KABUL_BEYANLARI_BLOK}", "<w:jc w:val=\"left\"/><w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr>") +
          par("ikinci bölüm"));
    const auto p = doldur({{u("{KABUL_BEYANLARI_BLOK}"), u("bir\niki\nüç")}});
    // The three statements and the paragraph of the second section.
    ASSERT_EQ(p.size(), 4u);
    EXPECT_FALSE(p[0].child("w:pPr").child("w:sectPr"));
    EXPECT_FALSE(p[1].child("w:pPr").child("w:sectPr"));
    // The break has to move to the last statement and exist once; a copy left on an earlier
    // paragraph would add a section.
    ASSERT_TRUE(p[2].child("w:pPr").child("w:sectPr"));
    EXPECT_STREQ(p[2].child("w:pPr").last_child().name(), "w:sectPr"); // after w:jc, as the format orders it
    EXPECT_EQ(paragraf_metni(p[2]), u("üç"));
}

// The first letter of each word becomes a capital and the rest small. A hyphen starts a new word
// just as a blank does.
TEST(BaslikHarfli, PlainMapping) {
    EXPECT_EQ(baslik_harfli(u("SSÇ")), u("Ssç"));
    EXPECT_EQ(baslik_harfli(u("suça sürüklenen çocuk")), u("Suça Sürüklenen Çocuk"));
    EXPECT_EQ(baslik_harfli(u("müşteki-şüpheli")), u("Müşteki-Şüpheli"));
    // The mapping follows no Turkish rules: the leading i becomes a plain I, and the final İ
    // becomes i plus a combining dot, so four characters turn into five.
    EXPECT_EQ(baslik_harfli(u("iŞÇİ")), u("Işçi̇"));
    EXPECT_EQ(baslik_harfli(QString()), QString());
}

} // namespace

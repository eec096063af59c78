/*
 * Checks the documents UDFManager::create_udf writes from a template text and a dictionary of
 * placeholder values. A test stores a template under the environment's SABLONLAR folder, lets the
 * fixture write to one target path and read the result back, then compares text, paragraphs, runs
 * and tables. Each line of the filled text ends up as a paragraph or a table row, and runs refer
 * to the text by offset and length, so layout and offsets are checked together. Other tests cover
 * the search for templates, the built-in text used when none can be read, and failed writes.
 */
#include "core/araclar/udf/udf_manager.h"
#include "udf_test_yardim.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace mirvelta;
using namespace mirvelta::udf;
using namespace mirvelta::test;

namespace {

// A Qt message handler is a plain function pointer and cannot capture a local variable, so the
// messages are collected at file level. The test that installs the handler clears the list first.
QStringList konsol;
void konsol_yakala(QtMsgType, const QMessageLogContext&, const QString& m) {
    konsol.append(m);
}

class UdfYerlesim : public ::testing::Test {
protected:
    GeciciOrtam ortam;
    // Its initializer calls ortam, and members are initialized in the order of declaration, so
    // this must stay below ortam.
    QString hedef = ortam.yol(QStringLiteral("cikti.udf"));

    // The stored template has just one empty paragraph as its layout. The paragraphs and tables
    // that the tests find in the output are therefore derived from the lines of the text.
    void sablon(const QString& ad, const QString& metin, const QString& mod = QStringLiteral("UZLASTIRMA")) {
        sablon_yaz(ortam, mod, ad, sablon_xml(metin, QStringLiteral("<paragraph/>")));
    }
    // Also checks the message, because success alone does not tell whether the template was used:
    // the default is the message for a template that was found, and tests of the built-in text
    // pass the longer one.
    OkunanBelge yaz(const VeriSozlugu& v, const QString& ad = QStringLiteral("Sablon_Test"),
                    const QString& mesaj = QStringLiteral("Belge oluşturuldu.")) {
        const IslemSonucu r = UDFManager::create_udf(hedef, v, ad);
        EXPECT_TRUE(r.first) << r.second.toStdString();
        EXPECT_EQ(r.second, mesaj);
        return belge_oku(hedef);
    }
    // Direct children of `elements`: "p:<Alignment>" for paragraphs, "table:<rows>" for tables.
    static QStringList ogeler(const OkunanBelge& b) {
        QStringList l;
        for (pugi::xml_node n : b.ogeler.children()) {
            // Wrapping the name in QByteArray compares characters; two plain char pointers would
            // compare addresses.
            if (QByteArray(n.name()) == "table") {
                l.append(QStringLiteral("table:%1")
                             .arg(std::distance(n.children("row").begin(), n.children("row").end())));
            } else {
                // An absent attribute reads as an empty string in pugixml, so a paragraph without
                // Alignment would show up as "p:" and not match "p:0".
                l.append(QStringLiteral("p:") + QString::fromUtf8(n.attribute("Alignment").value()));
            }
        }
        return l;
    }
};

TEST_F(UdfYerlesim, WithoutATemplateTheBuiltInTextIsLaidOut) {
    konsol.clear();
    // The handler is global to the process, so it is swapped in only around the one call and put
    // back before the first ASSERT, which could leave the test early.
    const QtMessageHandler eski = qInstallMessageHandler(konsol_yakala);
    const OkunanBelge b =
        yaz({{QStringLiteral("{BASSAVCILIK}"), QStringLiteral("Ankara Cumhuriyet Başsavcılığı")},
             {QStringLiteral("{UZLASTIRMA_NO}"), QStringLiteral("2024/77")}},
            QStringLiteral("Sablon_Yok"),
            QStringLiteral("Belge oluşturuldu (şablon bulunamadı, varsayılan metin kullanıldı)."));
    qInstallMessageHandler(eski);
    // The missing template is reported exactly once, with the path that was tried.
    ASSERT_EQ(konsol.size(), 1);
    EXPECT_TRUE(konsol.first().contains(QStringLiteral("SABLONLAR/UZLASTIRMA/Sablon_Yok.udf")))
        << konsol.first().toStdString();

    // Eight lines, blank ones included, give the eight paragraphs below. The text is 80 characters
    // long, so the last run has to end at 81. {IMZA_BLOK} has no value in the dictionary and stays
    // as it is.
    EXPECT_EQ(b.icerik.metin,
              QStringLiteral("T.C.\nAnkara Cumhuriyet Başsavcılığı\n\nDOSYA NO: 2024/77\n\nKONU: "
                             "Evrak\n\n{IMZA_BLOK}"));
    // "DOSYA NO:" has no blank before its colon, so this line is a paragraph and not a table row.
    EXPECT_EQ(ogeler(b), (QStringList{"p:1", "p:3", "p:0", "p:0", "p:0", "p:0", "p:0", "p:1"}));
    EXPECT_STREQ(b.paragraflar[1].attribute("FirstLineIndent").value(), "35.0");
    EXPECT_EQ(paragraf_metinleri(b).at(3), QStringLiteral("DOSYA NO: 2024/77\n"));
    EXPECT_EQ(paragraf_metinleri(b).at(2), QStringLiteral("\n"));
    // The last run counts the line feed the text lacks.
    EXPECT_EQ(b.runlar.back().s + b.runlar.back().l, static_cast<qint64>(b.metin.size()) + 1);
    EXPECT_EQ(b.runlar.back().metin, QStringLiteral("{IMZA_BLOK}"));

    // The fixed page format, styles and root.
    const pugi::xml_node kok = b.icerik.belge->document_element();
    EXPECT_TRUE(b.icerik.xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_STREQ(kok.attribute("format_id").value(), "1.8");
    QStringList cocuklar;
    for (pugi::xml_node n : kok.children()) {
        // Keeps element nodes only; a text node between them would add an empty name to the list.
        if (n.type() == pugi::node_element) {
            cocuklar.append(QString::fromUtf8(n.name()));
        }
    }
    EXPECT_EQ(cocuklar, (QStringList{"content", "properties", "elements", "styles"}));
    const pugi::xml_node pf = kok.child("properties").child("pageFormat");
    // The values are compared as strings, so the notation counts too: "42.5250", or "20" in place
    // of "20.0", would fail.
    for (const char* a : {"leftMargin", "rightMargin", "topMargin", "bottomMargin"}) {
        EXPECT_STREQ(pf.attribute(a).value(), "42.525");
    }
    EXPECT_STREQ(pf.attribute("headerFOffset").value(), "20.0");
    EXPECT_STREQ(b.ogeler.attribute("resolver").value(), "hvl-default");
    // The order of the styles is part of the check: default comes first, hvl-default directly
    // after it.
    const pugi::xml_node st = kok.child("styles").first_child();
    EXPECT_STREQ(st.attribute("name").value(), "default");
    EXPECT_STREQ(st.attribute("description").value(), "Geçerli");
    EXPECT_STREQ(st.attribute("foreground").value(), "-13421773");
    EXPECT_STREQ(st.next_sibling().attribute("name").value(), "hvl-default");
    EXPECT_STREQ(st.next_sibling().attribute("description").value(), "Gövde");
}

TEST_F(UdfYerlesim, SignaturePanelLinesAreCentredRightAndTheirMarksLeaveTheText) {
    // Covers both ways into the signature layout: the panel placeholder, whose value brings three
    // lines, and a template line that starts with "IMZA|".
    sablon(QStringLiteral("Sablon_Test.udf"),
           QStringLiteral("Giriş metni burada.\n{UZLASTIRMACI_IMZA_PANELI}\nIMZA|Mühür\nSon satır."));
    const OkunanBelge b = yaz({{QStringLiteral("{UZLASTIRMACI_IMZA_PANELI}"),
                                QStringLiteral("Av. Deniz Arslan\r\nUzlaştırmacı\nİmza")}});
    EXPECT_FALSE(b.icerik.metin.contains(QStringLiteral("##OTO_IMZA##")));
    EXPECT_FALSE(b.icerik.metin.contains(QStringLiteral("IMZA|")));
    // The carriage return of the value is gone: "\r\n" counts as one line break and leaves neither
    // an extra paragraph nor a stray character.
    EXPECT_EQ(paragraf_metinleri(b), (QStringList{"Giriş metni burada.\n", "Av. Deniz Arslan\n",
                                                  "Uzlaştırmacı\n", "İmza\n", "Mühür\n", "Son satır."}));
    // Paragraphs 1 to 3 come from the panel value and 4 from the "IMZA|" line; 0 and 5 are
    // ordinary text around them.
    for (int i = 1; i <= 4; ++i) {
        const pugi::xml_node p = b.paragraflar[static_cast<std::size_t>(i)];
        EXPECT_STREQ(p.attribute("Alignment").value(), "1");
        EXPECT_STREQ(p.attribute("LeftIndent").value(), "280.0");
        EXPECT_STREQ(p.attribute("FirstLineIndent").value(), "0.0");
        EXPECT_STREQ(p.attribute("RightIndent").value(), "5.0");
    }
    EXPECT_STREQ(b.paragraflar[5].attribute("Alignment").value(), "3");
}

// Lines with " : " that follow each other are gathered in one table. Of the eight template lines,
// the second to sixth become its five rows; the seventh has no blank before the colon and ends the
// table.
TEST_F(UdfYerlesim, IdentityLinesBecomeOneInvisibleTable) {
    sablon(QStringLiteral("Sablon_Test.udf"),
           QStringLiteral(
               "TARAF BİLGİLERİ\nAdı Soyadı : {AD}\nT.C. Kimlik No : 12345678901\n  Adresi  :  Kızılay : "
               "Ankara\nBOŞLUK : .\nDOSYA NO : 15\nDOSYA NO: 15\nAçıklama ______ tarih ---- ve -----"));
    const OkunanBelge b = yaz({{QStringLiteral("{AD}"), QStringLiteral("Ayşe Kaya")}});
    EXPECT_EQ(ogeler(b), (QStringList{"p:0", "table:5", "p:0", "p:3"}));
    // The filling marks are removed but the blanks around them stay, hence two blanks after
    // "Açıklama". Five dashes go, four dashes are kept as text.
    EXPECT_TRUE(b.icerik.metin.endsWith(QStringLiteral("Açıklama  tarih ---- ve ")));

    const pugi::xml_node tablo = b.ogeler.child("table");
    // The heading "TARAF BİLGİLERİ" and its line feed take 15 + 1 characters, the same 16 as in
    // the table name.
    EXPECT_STREQ(tablo.attribute("tableName").value(), "Tablo16");
    for (const auto& [ad, deger] :
         std::vector<std::pair<const char*, const char*>>{{"columnCount", "2"},
                                                          {"columnSpans", "4500,9500"},
                                                          {"border", "borderNone"},
                                                          {"borderSpec", "31"},
                                                          {"borderColor", "-16777216"},
                                                          {"borderStyle", "borderStyle-plain"},
                                                          {"borderWidth", "1.0"}}) {
        EXPECT_STREQ(tablo.attribute(ad).value(), deger) << ad;
    }
    std::vector<pugi::xml_node> satirlar(tablo.children("row").begin(), tablo.children("row").end());
    // The rows are indexed up to 4 below, so a wrong count has to stop the test here.
    ASSERT_EQ(satirlar.size(), 5u);
    EXPECT_STREQ(satirlar[0].attribute("rowName").value(), "row1");
    // The line "BOŞLUK : ." turns into a spacer row. Numbers count from 1 across both kinds of
    // rows, so index 3 is spacer4, and it is the row checked for a minimum height.
    EXPECT_STREQ(satirlar[3].attribute("rowName").value(), "spacer4");
    EXPECT_STREQ(satirlar[3].attribute("minHeight").value(), "30.0");
    EXPECT_FALSE(satirlar[0].attribute("minHeight"));

    struct Beklenen {
        // Null marks the spacer row, which has neither indents nor text.
        const char* girinti;
        const char* etiket;
        const char* deger;
    };
    // The split is at the first colon, and one blank after it belongs to the label. "  Adresi  :
    // Kızılay : Ankara" thus gives "  Adresi  : " and " Kızılay : Ankara": the second blank and
    // the second colon stay in the value. The line feed of the source line goes with the value.
    const Beklenen beklenen[] = {{"35.0", "Adı Soyadı : ", "Ayşe Kaya\n"},
                                 {"35.0", "T.C. Kimlik No : ", "12345678901\n"},
                                 {"35.0", "  Adresi  : ", " Kızılay : Ankara\n"},
                                 {nullptr, "", ""},
                                 {"1.0", "DOSYA NO : ", "15\n"}};
    // Connects a run's text with its XML node. Two pugixml handles to the same node share one
    // internal pointer, so a node reached through the table finds the text collected in b.runlar.
    std::map<pugi::xml_node_struct*, QString> metinler;
    for (const OkunanRun& r : b.runlar) {
        metinler[r.dugum.internal_object()] = r.metin;
    }
    for (std::size_t i = 0; i < 5; ++i) {
        const pugi::xml_node sol = satirlar[i].first_child();
        const pugi::xml_node sag = sol.next_sibling();
        EXPECT_STREQ(sol.attribute("border").value(), "borderNone");
        const pugi::xml_node ls = sol.child("paragraph").child("content");
        const pugi::xml_node rs = sag.child("paragraph").child("content");
        if (!beklenen[i].girinti) {
            // The fallback of -1 tells a missing length attribute from a real 0.
            EXPECT_EQ(ls.attribute("length").as_int(-1), 0);
            EXPECT_EQ(rs.attribute("length").as_int(-1), 0);
            EXPECT_FALSE(sol.child("paragraph").first_attribute());
            continue;
        }
        // The indent stands on the paragraph and again on its run; both have to agree.
        EXPECT_STREQ(sol.child("paragraph").attribute("LeftIndent").value(), beklenen[i].girinti) << i;
        EXPECT_STREQ(ls.attribute("LeftIndent").value(), beklenen[i].girinti) << i;
        EXPECT_STREQ(ls.attribute("RightIndent").value(), "5.0");
        EXPECT_STREQ(rs.attribute("LeftIndent").value(), "5.0");
        EXPECT_STREQ(rs.attribute("RightIndent").value(), "1.0");
        EXPECT_EQ(metinler[ls.internal_object()], QString::fromUtf8(beklenen[i].etiket)) << i;
        EXPECT_EQ(metinler[rs.internal_object()], QString::fromUtf8(beklenen[i].deger)) << i;
    }
    // The lines after the table start where the rows ended.
    const QStringList pm = paragraf_metinleri(b);
    // The list holds no paragraphs from table cells, so index 1 is the first line after the table,
    // not the first row.
    EXPECT_EQ(pm[1], QStringLiteral("DOSYA NO: 15\n"));
    EXPECT_EQ(pm[2], QStringLiteral("Açıklama  tarih ---- ve "));
}

TEST_F(UdfYerlesim, RowsAtTheEndAndLongCapitalLines) {
    // The length is 60 + 1 + 39 = 100 characters, with Ş as a capital outside ASCII.
    const QString uzun = QString(60, QLatin1Char('A')) + QLatin1Char(' ') + QString(39, QChar(0x015E));
    ASSERT_EQ(uzun.size(), 100);
    sablon(QStringLiteral("Sablon_Test.udf"),
           uzun + QStringLiteral("\n") + uzun.left(99) +
               QStringLiteral("\nVEKİLİ : Av. Can Er\nTel : 0312 000 00 00"));
    const OkunanBelge b = yaz({});
    // Sets the boundary for these capital lines: at 100 characters the line is laid out as body
    // text with Alignment 3 and a first line indent, at 99 it gets Alignment 1.
    EXPECT_EQ(ogeler(b), (QStringList{"p:3", "p:1", "table:2"}));
    EXPECT_STREQ(b.paragraflar[0].attribute("FirstLineIndent").value(), "35.0");
    EXPECT_EQ(b.runlar.back().metin, QStringLiteral("0312 000 00 00"));
    // The extra line feed is also counted when the text ends in a table cell instead of a
    // paragraph.
    EXPECT_EQ(b.runlar.back().s + b.runlar.back().l, static_cast<qint64>(b.metin.size()) + 1);
}

// XML 1.0 does not allow the character U+0001, so it is dropped from the value. "]]>" would close
// the section early, so it is cut between "]]" and ">" and reads back as one text.
TEST_F(UdfYerlesim, ValuesAreCleanedAndATextHoldingTheCdataEndIsSplit) {
    sablon(QStringLiteral("Sablon_Test.udf"), QStringLiteral("Konu metni {X}."));
    const OkunanBelge b = yaz({{QStringLiteral("{X}"), QStringLiteral("a]]>b\u0001c")}});
    EXPECT_EQ(b.icerik.metin, QStringLiteral("Konu metni a]]>bc."));
    EXPECT_TRUE(b.icerik.xml.contains("a]]]]><![CDATA[>bc."));
    EXPECT_EQ(paragraf_metinleri(b), QStringList{QStringLiteral("Konu metni a]]>bc.")});
}

TEST_F(UdfYerlesim, TemplatePathsAndModes) {
    sablon(QStringLiteral("Sablon_EkSure.udf"), QStringLiteral("x"));
    sablon(QStringLiteral("Sablon_Arb_Ozel.UDF"), QStringLiteral("Arabuluculuk metni"),
           QStringLiteral("ARABULUCULUK"));
    // Paths are compared in full, which also fixes how the extension is handled: ".udf" is added
    // to a bare name, while a name that already has one, in small or capital letters, is left
    // alone.
    const QString k = QDir(ortam.kaynak()).filePath(QStringLiteral("SABLONLAR"));
    EXPECT_EQ(UDFManager::get_template_path(QStringLiteral("Sablon_EkSure")),
              k + QStringLiteral("/UZLASTIRMA/Sablon_EkSure.udf"));
    EXPECT_EQ(UDFManager::get_template_path(QStringLiteral("Sablon_EkSure.udf"), CalismaModu::Uzlastirma),
              k + QStringLiteral("/UZLASTIRMA/Sablon_EkSure.udf"));
    // The file exists only in the other mode's folder, and the search does not cross over.
    EXPECT_FALSE(UDFManager::get_template_path(QStringLiteral("Sablon_EkSure"), CalismaModu::Arabuluculuk));
    EXPECT_EQ(UDFManager::get_template_path(QStringLiteral("Sablon_Arb_Ozel.UDF"), CalismaModu::Arabuluculuk),
              k + QStringLiteral("/ARABULUCULUK/Sablon_Arb_Ozel.UDF"));
    // Followed literally, this path would reach an existing file; a name that climbs out of the
    // mode folder still gives no result.
    EXPECT_FALSE(UDFManager::get_template_path(QStringLiteral("../UZLASTIRMA/Sablon_EkSure")));

    // A name holding "Arb" reads the mediation folder.
    const OkunanBelge b = yaz({}, QStringLiteral("Sablon_Arb_Ozel.UDF"));
    EXPECT_EQ(b.icerik.metin, QStringLiteral("Arabuluculuk metni"));

    // Unlike a template that is merely missing, a name with ".." fails outright and does not fall
    // back to the built-in text.
    IslemSonucu r = UDFManager::create_udf(hedef, {}, QStringLiteral("../Sablon_EkSure"));
    EXPECT_FALSE(r.first);
    EXPECT_TRUE(r.second.startsWith(QStringLiteral("UDF Oluşturma Hatası: "))) << r.second.toStdString();
}

TEST_F(UdfYerlesim, AnUnreadableTemplateGivesTheBuiltInTextAndAWriteErrorFails) {
    const QString k = QDir(ortam.kaynak()).filePath(QStringLiteral("SABLONLAR/UZLASTIRMA"));
    QDir().mkpath(k);
    // The file is found but is no archive, which leads to the same message and text as a missing
    // template.
    ASSERT_TRUE(dosya_yaz(k + QStringLiteral("/Sablon_Bozuk.udf"), "zip değil"));
    const OkunanBelge b =
        yaz({}, QStringLiteral("Sablon_Bozuk"),
            QStringLiteral("Belge oluşturuldu (şablon bulunamadı, varsayılan metin kullanıldı)."));
    EXPECT_TRUE(b.icerik.metin.startsWith(QStringLiteral("T.C.\n")));

    const QByteArray iyi = dosya_oku(hedef);
    // The folder "yok" was never created, so the output cannot be written and the call fails. The
    // document written before at the other path must keep its bytes.
    const IslemSonucu r =
        UDFManager::create_udf(ortam.yol(QStringLiteral("yok/a.udf")), {}, QStringLiteral("Sablon_Bozuk"));
    EXPECT_FALSE(r.first);
    EXPECT_TRUE(r.second.startsWith(QStringLiteral("UDF Oluşturma Hatası: "))) << r.second.toStdString();
    EXPECT_EQ(dosya_oku(hedef), iyi);
}

// The conciliation templates the program ships: every placeholder of the dictionary is replaced, the
// signature panel is centred on the right, the file numbers stand in a table.
TEST_F(UdfYerlesim, ShippedTemplatesFillCompletely) {
    const QString kaynak = QStringLiteral(MIRVELTA_KAYNAK_KAYNAGI) + QStringLiteral("/SABLONLAR/UZLASTIRMA");
    // Has to hold a value for each placeholder that occurs in the shipped templates, since the
    // loop below accepts no brace in the output. Some values have several lines, which become
    // paragraphs or rows of their own.
    const VeriSozlugu veri{
        {QStringLiteral("{TARIH}"), QStringLiteral("12.03.2025")},
        {QStringLiteral("{GOREV_TARIHI}"), QStringLiteral("01.03.2025")},
        {QStringLiteral("{BASSAVCILIK}"), QStringLiteral("ANKARA CUMHURİYET BAŞSAVCILIĞI")},
        {QStringLiteral("{SORUSTURMA_NO}"), QStringLiteral("2025/1234")},
        {QStringLiteral("{UZLASTIRMA_NO}"), QStringLiteral("2025/56")},
        {QStringLiteral("{SUC}"), QStringLiteral("Basit yaralama")},
        {QStringLiteral("{AD_SOYAD}"), QStringLiteral("Ayşe Kaya")},
        {QStringLiteral("{SEGBIS_TARIH_SAAT}"), QStringLiteral("20.03.2025 14:30")},
        {QStringLiteral("{TALIMAT_SAVCILIGI}"), QStringLiteral("İzmir")},
        {QStringLiteral("{TEBLIGAT_SERHI}"),
         QStringLiteral("Taraflar arasında yürütülen süreçte tebligat talep ederim.")},
        {QStringLiteral("{TOPLU_TARAF_LISTESI}"),
         QStringLiteral("Müşteki\nAD SOYAD\t:  Ayşe Kaya\nADRES\t:  Kızılay Ankara\n")},
        {QStringLiteral("{UZLASTIRMACI_IMZA_PANELI}"),
         QStringLiteral("Av. Deniz Arslan\nSicil No 4567\n(e-imzalıdır)")},
    };
    const QStringList adlar = QDir(kaynak).entryList({QStringLiteral("*.udf")}, QDir::Files);
    // Names all shipped templates in sorted order; adding, renaming or removing one means changing
    // this list.
    EXPECT_EQ(adlar, (QStringList{"Sablon_EkSure.udf", "Sablon_Segbis.udf", "Sablon_Talimat.udf",
                                  "Sablon_Tebligat.udf"}));
    const QString hedef_klasor = QDir(ortam.kaynak()).filePath(QStringLiteral("SABLONLAR/UZLASTIRMA"));
    QDir().mkpath(hedef_klasor);
    for (const QString& ad : adlar) {
        // The templates are looked up below the environment's source folder, so each one is copied
        // there first and the shipped file is only read.
        ASSERT_TRUE(QFile::copy(QDir(kaynak).filePath(ad), QDir(hedef_klasor).filePath(ad)));
        // Cuts off the four characters of ".udf", so the lookup by bare name is used.
        const OkunanBelge b = yaz(veri, ad.chopped(4));
        EXPECT_FALSE(b.icerik.metin.contains(QLatin1Char('{'))) << ad.toStdString();
        EXPECT_TRUE(b.icerik.metin.contains(QStringLiteral("ANKARA CUMHURİYET BAŞSAVCILIĞI")))
            << ad.toStdString();
        const QStringList pm = paragraf_metinleri(b);
        const qsizetype imza = pm.indexOf(QStringLiteral("Av. Deniz Arslan\n"));
        // indexOf gives -1 when the line is missing; the cast to size_t below would turn that into
        // a huge index.
        ASSERT_GE(imza, 0) << ad.toStdString();
        EXPECT_STREQ(b.paragraflar[static_cast<std::size_t>(imza)].attribute("LeftIndent").value(), "280.0");
        EXPECT_TRUE(b.ogeler.child("table")) << ad.toStdString();
    }
}

} // namespace

// The text of UDF documents as the new-case pages read it.
#include "core/araclar/udf/udf_metin.h"
#include "support/gecici_klasor.h"
#include "udf_zip_yardim.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace mirvelta;
using mirvelta::test::dosya_yaz;
using mirvelta::test::udf_zip_yaz;
using mirvelta::test::zip_yaz;

namespace {

// read_udf returns one string for text and errors alike, so this prefix is what tells a failure
// from a document.
const QString HATA = QStringLiteral("UDF Okuma Hatası: ");

class UdfMetni : public ::testing::Test {
protected:
    test::GeciciOrtam ortam;
    QString yol(const char* ad) const { return ortam.yol(QString::fromUtf8(ad)); }
};

// An element contributes its own text up to its first child, trimmed, as one line. In the third
// row the blanks in template give an empty line, elements has nothing before p and gives none, and
// "son" comes after a child, so the result is "", "Metin", "bir". A "\r\n" becomes "\n" here,
// whereas udf_oku keeps both characters.
TEST_F(UdfMetni, ElemanlarinKendiMetinleriBelgeSirasiyla) {
    struct Durum {
        const char* ad;
        QByteArray xml;
        QString beklenen;
    };
    const Durum durumlar[] = {
        {"one CDATA section: outer blanks trimmed, inner line breaks kept",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><template><content><![CDATA[\n  İSTANBUL ARABULUCULUK "
         "BÜROSU\nBaşvuru No: 2025/12  \n]]></content><properties><pageFormat "
         "mediaSizeName=\"1\"/></properties>"
         "</template>",
         QStringLiteral("İSTANBUL ARABULUCULUK BÜROSU\nBaşvuru No: 2025/12")},
        {"two adjacent CDATA sections are one text",
         "<template><content><![CDATA[a]]]]><![CDATA[>b\r\nc]]></content></template>",
         QStringLiteral("a]]>b\nc")},
        {"white-space-only own text gives an empty line; text after a child does not count",
         "<template>\n  <content><![CDATA[Metin]]></content>\n  "
         "<elements><p>bir</p>son</elements></template>",
         QStringLiteral("\nMetin\nbir")},
        {"depth first, root first", "<a>1<b>2<c>3</c></b><d>4</d></a>", QStringLiteral("1\n2\n3\n4")},
    };
    for (const Durum& d : durumlar) {
        ASSERT_TRUE(udf_zip_yaz(yol("belge.udf"), d.xml)) << d.ad;
        EXPECT_EQ(UDFReader::read_udf(yol("belge.udf")), d.beklenen) << d.ad;
    }
}

// Malformed XML is an error for this reader. The first file begins with a ZIP signature, so
// looking at the first bytes would not be enough to reject it.
TEST_F(UdfMetni, BozukDosyalarHataMetniVerir) {
    ASSERT_TRUE(dosya_yaz(yol("zip_degil.udf"), "PK\x03\x04 bu bir zip değil"));
    ASSERT_TRUE(zip_yaz(yol("uyesiz.udf"), {{"baska.xml", "<template/>"}}));
    ASSERT_TRUE(udf_zip_yaz(yol("bozuk_xml.udf"), "<template><content><![CDATA[a]]></template>"));
    for (const char* ad : {"zip_degil.udf", "uyesiz.udf", "bozuk_xml.udf", "hic_yok.udf"}) {
        const QString metin = UDFReader::read_udf(yol(ad));
        EXPECT_TRUE(metin.startsWith(HATA)) << ad << ": " << metin.toStdString();
        EXPECT_GT(metin.size(), HATA.size()) << ad;
    }
}

TEST_F(UdfMetni, VarlikBombasiGenisletilmez) {
    QByteArray xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n";
    for (int i = 1; i <= 9; ++i) {
        // Each entity names the one before it ten times, and lol1 starts from lol: lol1 stands for
        // 10 copies, lol2 for 100, lol9 for 10^9.
        xml += "<!ENTITY lol" + QByteArray::number(i) + " \"" +
               QByteArray("&lol" + (i == 1 ? QByteArray() : QByteArray::number(i - 1)) + ";").repeated(10) +
               "\">\n";
    }
    xml += "]>\n<template><content>&lol9;</content></template>";
    ASSERT_TRUE(udf_zip_yaz(yol("bomba.udf"), xml));
    QElapsedTimer sure;
    sure.start();
    const QString metin = UDFReader::read_udf(yol("bomba.udf"));
    // Expanded, the text would be 3 × 10^9 characters; it stays the size of the file.
    EXPECT_LT(metin.size(), xml.size());
    EXPECT_FALSE(metin.contains(QStringLiteral("lollol")));
    EXPECT_LT(sure.elapsed(), 10'000);
}

TEST_F(UdfMetni, CokSayidaBitisikBolumDogrusalSurede) {
    // 400,000 one-byte sections of one element (a few KB once zipped): joined once, not piece by piece.
    constexpr int BOLUM = 400'000;
    QByteArray xml = "<template><content>";
    // A section takes 9 + 1 + 3 = 13 bytes; the 64 more cover the tags and the last section.
    xml.reserve(BOLUM * 13 + 64);
    for (int i = 0; i < BOLUM; ++i) {
        xml += "<![CDATA[a]]>";
    }
    // The last section holds one character of two bytes, U+0131. It shows that the end is reached
    // and that the length counts characters: BOLUM + 1.
    xml += "<![CDATA[\xC4\xB1]]></content></template>";
    ASSERT_TRUE(udf_zip_yaz(yol("bolumler.udf"), xml));
    QElapsedTimer sure;
    sure.start();
    const QString metin = UDFReader::read_udf(yol("bolumler.udf"));
    EXPECT_LT(sure.elapsed(), 2'000);
    ASSERT_EQ(metin.size(), BOLUM + 1) << metin.left(200).toStdString();
    EXPECT_EQ(metin.back(), QChar(0x0131));
    EXPECT_EQ(metin.count(QLatin1Char('a')), BOLUM);
}

} // namespace

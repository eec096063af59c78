#pragma once
// Helpers of the UDF tests: templates written into the test's resource folder, and documents read back
// with the container reader and pugixml (well formed, every run inside the text).

#include "core/araclar/udf/udf_bicimi.h"
#include "core/araclar/udf/udf_kapsayici.h"
#include "support/gecici_klasor.h"
#include "udf_zip_yardim.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace mirvelta::test {

// A template's "content.xml" with the given text and inner part of `elements`.
inline QByteArray sablon_xml(const QString& metin, const QString& ogeler) {
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                           "<template format_id=\"1.7\" extra='evet'>\n<content>") +
            udf::cdata_bolumu(metin) +
            QStringLiteral("</content>\n<properties><pageFormat mediaSizeName=\"1\" leftMargin=\"50.0\" "
                           "rightMargin=\"42.525\" topMargin=\"42.525\" bottomMargin=\"42.525\" "
                           "paperOrientation=\"1\"/></properties>\n<elements resolver=\"hvl-default\">\n") +
            ogeler +
            QStringLiteral("\n</elements>\n<styles><style name=\"hvl-default\" family=\"Times New Roman\" "
                           "size=\"12\"/></styles>\n<bilinmeyen a=\"1\"><![CDATA[dokunma]]></bilinmeyen>\n"
                           "</template>\n"))
        .toUtf8();
}

// Writes SABLONLAR/<mod>/<ad> below the test's resource folder.
inline QString sablon_yaz(const GeciciOrtam& ortam, const QString& mod, const QString& ad,
                          const QByteArray& xml) {
    const QString klasor = QDir(ortam.kaynak()).filePath(QStringLiteral("SABLONLAR/") + mod);
    QDir().mkpath(klasor);
    const QString yol = QDir(klasor).filePath(ad);
    EXPECT_TRUE(udf_zip_yaz(yol, xml));
    return yol;
}

struct OkunanRun {
    qint64 s = 0;
    qint64 l = 0;
    QString metin; // the characters it shows, clipped
    pugi::xml_node dugum;
};

struct OkunanBelge {
    udf::UdfIcerigi icerik;
    udf::KodMetni metin;
    std::vector<OkunanRun> runlar;           // every run of `elements`, in document order
    std::vector<pugi::xml_node> paragraflar; // paragraphs directly under `elements`
    pugi::xml_node ogeler;
};

// Reads a written document back; fails the test when it is not well formed or a run leaves the text
// (beyond the one-character allowance of the last line).
inline OkunanBelge belge_oku(const QString& yol) {
    OkunanBelge b;
    b.icerik = udf::udf_oku(yol);
    EXPECT_TRUE(b.icerik.basarili) << b.icerik.hata.toStdString();
    EXPECT_TRUE(b.icerik.belge) << b.icerik.xml_hatasi.toStdString();
    if (!b.icerik.belge) {
        return b;
    }
    b.metin = udf::kod_metni(b.icerik.metin);
    b.ogeler = b.icerik.belge->document_element().child("elements");
    EXPECT_TRUE(b.ogeler);
    for (pugi::xml_node p : b.ogeler.children("paragraph")) {
        b.paragraflar.push_back(p);
    }
    const auto n = static_cast<qint64>(b.metin.size());
    for (pugi::xpath_node x : b.ogeler.select_nodes(".//*[@startOffset and @length]")) {
        OkunanRun r;
        r.dugum = x.node();
        r.s = r.dugum.attribute("startOffset").as_llong(-1);
        r.l = r.dugum.attribute("length").as_llong(-1);
        EXPECT_GE(r.s, 0);
        EXPECT_GE(r.l, 0);
        EXPECT_LE(r.s, n) << "run starts beyond the text";
        EXPECT_LE(r.s + r.l, n + 1) << "run ends beyond the text";
        r.metin = udf::qmetin(udf::run_metni(b.metin, r.s, r.l));
        b.runlar.push_back(r);
    }
    return b;
}

// The text each paragraph shows (its runs joined), paragraph by paragraph.
inline QStringList paragraf_metinleri(const OkunanBelge& b) {
    QStringList l;
    for (const pugi::xml_node& p : b.paragraflar) {
        QString s;
        for (const OkunanRun& r : b.runlar) {
            if (r.dugum.parent() == p) {
                s += r.metin;
            }
        }
        l.append(s);
    }
    return l;
}

} // namespace mirvelta::test

#pragma once
// Reads a UDF document for rendering: the text, the page margins, the base size, the paragraphs and
// tables in display order and whether the footer asks for page numbers. When the XML does not parse,
// the paragraphs are read from the XML text itself.

#include "core/araclar/udf/udf_bicimi.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>
#include <variant>

namespace pugi {
class xml_node;
}

namespace mirvelta::udf {

// A reading failure (no zip archive, no "content.xml", not UTF-8, an attribute that must be a number and
// is not); what() is the Turkish text in UTF-8.
class UdfOkumaHatasi : public std::runtime_error {
public:
    explicit UdfOkumaHatasi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()) {}
    QString mesaj() const { return QString::fromUtf8(what()); }
};

// What a real document holds at most. A file beyond any of these is refused with UdfOkumaHatasi naming
// what it holds too much of, so a small file can never cost the reader or the renderer more than a
// document of a few hundred pages.
inline constexpr int UDF_EN_COK_SEKME = 64;          // tab stops of one paragraph
inline constexpr int UDF_EN_COK_SUTUN = 64;          // columns of one table, cells of one row
inline constexpr int UDF_EN_COK_HUCRE = 20'000;      // table cells of the document
inline constexpr int UDF_EN_COK_PARAGRAF = 20'000;   // paragraphs of the document, those in cells too
inline constexpr int UDF_EN_COK_PARCA = 200'000;     // runs (content, space, tab) of the document

struct RunKaydi {
    qint64 s = 0;
    qint64 l = 0;
    bool b = false;
    bool i = false;
    bool u = false;
    std::optional<qint64> fg;
};

struct ParagrafKaydi {
    int align = 0;
    double li = 0;
    double ri = 0;
    double fli = 0;
    std::optional<double> tab; // the largest tab-stop position
    QList<double> tab_stops;   // ascending; empty when the paragraph has no readable position
    double ls = 0;
    QList<RunKaydi> contents;
};

struct HucreKaydi {
    QList<ParagrafKaydi> paras;
};

struct SatirKaydi {
    double mh = 0;
    QList<HucreKaydi> cells;
};

struct TabloKaydi {
    qint64 cc = 2;
    QList<qint64> cs;
    QString border = QStringLiteral("borderNone");
    QList<SatirKaydi> rows;
};

using OgeKaydi = std::variant<ParagrafKaydi, TabloKaydi>;

struct SayfaKenarlari {
    double lm = 42.525;
    double rm = 42.525;
    double tm = 42.525;
    double bm = 42.525;
};

struct OkunanUdf {
    QString cdata;
    SayfaKenarlari pf;
    double fsz = 12.0;
    QList<OgeKaydi> elems;
    bool footer_pn = false;
};

class UDFParser {
public:
    // Throws UdfOkumaHatasi, also for a document beyond the bounds above.
    static OkunanUdf parse_udf(const QString& udf_path);
    // The same for a "content.xml" in memory.
    static OkunanUdf parse_xml(const QByteArray& xml);

    static ParagrafKaydi _pp(const pugi::xml_node& paragraf);
    static TabloKaydi _pt(const pugi::xml_node& tablo);
    static QList<ParagrafKaydi> _regex(const QString& xml);
};

} // namespace mirvelta::udf

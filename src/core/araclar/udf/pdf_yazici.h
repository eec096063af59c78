#pragma once
// A small PDF writer for laid-out text: pages of glyphs, filled rectangles and lines. Each TrueType face
// the glyphs come from is embedded once per document as a subset (the glyphs drawn and their components)
// with a ToUnicode map, so the text can be searched and copied. The page content is written straight from
// the glyph positions the layout computed: nothing is measured or shaped again.
//
// Pages are written independently (PdfSayfasi, on any thread) and put together in order by PdfYazici.

#include <QByteArray>
#include <QColor>
#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace mirvelta::udf {

// A face as the file needs it (its tables, names and Unicode map), read once for the process.
struct PdfYuzu;
// The face of `f`; null when its tables cannot be read. Safe on any thread.
std::shared_ptr<const PdfYuzu> pdf_yuzu(const QRawFont& f);

// The TrueType file of `f` with the outlines of `glifler`, their components and .notdef only; glyph numbers
// stay as they are. Empty when the face's tables cannot be read. (What a document embeds.)
QByteArray truetype_alt_kumesi(const QRawFont& f, const QList<quint32>& glifler);

// Glyphs of one face, size and colour, at positions in points (y down, baselines). A face that cannot be
// embedded (no TrueType outlines) gives its glyphs as outlines instead, drawn as filled shapes.
struct PdfGlifleri {
    std::shared_ptr<const PdfYuzu> yuz;
    QList<QPainterPath> yollar; // without a face: each glyph's outline, from its position
    double boyut = 12;
    QColor renk = QColor(0, 0, 0);
    bool egik = false; // slanted, for a face that has no italic of its own
    QList<quint32> glifler;
    QList<QPointF> yerler;
};

// The content of one page.
class PdfSayfasi {
public:
    explicit PdfSayfasi(double sayfa_yuksekligi);
    ~PdfSayfasi();
    PdfSayfasi(PdfSayfasi&&) noexcept;
    PdfSayfasi& operator=(PdfSayfasi&&) noexcept;

    // The glyphs moved by `konum` (points from the page's top-left corner).
    void yazi(const PdfGlifleri& g, const QPointF& konum);
    void dikdortgen(const QRectF& r, const QColor& renk);
    void cizgiler(const std::vector<QLineF>& cizgiler, double kalinlik, const QColor& renk);
    // Compresses the content (done by PdfYazici otherwise); nothing can be drawn afterwards.
    void kapat();

private:
    friend class PdfYazici;
    struct Ic;
    std::unique_ptr<Ic> d_;
};

class PdfYazici {
public:
    // `sayfa` in points; `baslik` and `yapan` go to the document information (Title, Creator).
    PdfYazici(const QSizeF& sayfa, const QString& baslik, const QString& yapan);
    ~PdfYazici();
    PdfYazici(const PdfYazici&) = delete;
    PdfYazici& operator=(const PdfYazici&) = delete;

    // The next page.
    void sayfa_ekle(PdfSayfasi&& sayfa);
    // The whole file.
    QByteArray bitir();

private:
    struct Ic;
    std::unique_ptr<Ic> d_;
};

} // namespace mirvelta::udf

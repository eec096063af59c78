/*
 * Checks the conversion of UDF documents to PDF at three stages: the plan of flowables that _build
 * derives from a parsed document, the pages that sayfala lays that plan out on, and the finished
 * bytes, read back and rendered with poppler. Most inputs come from UdfKurucu, which writes text
 * and markup together so that run offsets fit the text; the result is either parsed directly or
 * zipped into a UDF on disk. Tests on files take their paths from the UdfPdf fixture. Expected
 * widths are measured with the same font family the converter picks, so the tests need Liberation
 * or DejaVu fonts installed.
 */
#include "../core/udf_fuzz_yardim.h"
#include "../core/udf_test_yardim.h"
#include "core/araclar/udf/pdf_yazici.h"
#include "core/araclar/udf/udf_manager.h"
#include "core/araclar/udf/udf_to_pdf.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <QProcess>
#include <QRawFont>
#include <QTextLayout>

#include <poppler-document.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <thread>
#include <vector>

using namespace mirvelta;
using namespace mirvelta::udf;
using namespace mirvelta::test;

namespace {

// Several of these letters (ğ, ş, ı, İ) lie outside Latin-1, so a face or an encoding limited to
// Latin-1 loses them. The text is used both to pick glyphs and to search the text extracted from
// finished PDFs.
const QString TURKCE = QStringLiteral("ğüşıöçİĞÜŞIÖÇ");

// Builds a document paragraph by paragraph: each piece of text gets one run with the given attributes.
class UdfKurucu {
public:
    using Parca = std::pair<QString, QString>; // text, run attributes
    // Adds no line break of its own: a caller that wants the paragraph to end in one writes "\n"
    // into the last piece. The attributes go into the markup unescaped, so they must already be
    // valid XML.
    UdfKurucu& p(const QString& oznitelik, std::initializer_list<Parca> parcalar) {
        // runlar appends to metin while it returns the markup, so the paragraphs must be added in
        // the order their text is to stand. Only the attributes pass through arg(); the text goes
        // into metin untouched, and a "%15" in it survives.
        ogeler += QStringLiteral("<paragraph %1>").arg(oznitelik) + runlar(parcalar) +
                  QStringLiteral("</paragraph>");
        return *this;
    }
    // A table of rows of cells, each cell one paragraph of one run.
    UdfKurucu& tablo(const QString& oznitelik, const QList<QList<QString>>& satirlar,
                     const QString& satir_oz = {}) {
        // An empty list of rows still writes the table element, which is how the tests get a table
        // without rows.
        ogeler += QStringLiteral("<table %1>").arg(oznitelik);
        for (const QList<QString>& s : satirlar) {
            ogeler += QStringLiteral("<row %1>").arg(satir_oz);
            for (const QString& h : s) {
                // A cell given as an empty string still gets a paragraph with a run of length 0.
                // That differs from a cell left out of the row, which has no markup at all.
                ogeler += QStringLiteral("<cell><paragraph>") + runlar({{h, {}}}) +
                          QStringLiteral("</paragraph></cell>");
            }
            ogeler += QStringLiteral("</row>");
        }
        ogeler += QStringLiteral("</table>");
        return *this;
    }
    // ek goes between the text and the elements, where the tests put page properties and styles.
    // Calling this does not change the builder, so one document can be written several times with
    // different extras, or extended and written again.
    QByteArray xml(const QString& ek = {}) const {
        return (QStringLiteral(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><template format_id=\"1.8\"><content>") +
                cdata_bolumu(metin) + QStringLiteral("</content>") + ek +
                QStringLiteral("<elements resolver=\"hvl-default\">") + ogeler +
                QStringLiteral("</elements></template>"))
            .toUtf8();
    }
    // Skips the zip container and the disk: the XML goes straight to the parser, which is enough
    // for tests of the plan.
    OkunanUdf oku(const QString& ek = {}) const { return UDFParser::parse_xml(xml(ek)); }
    // Both strings are public because some tests edit the markup after building it, to make
    // offsets or elements that p() and tablo() cannot produce. Such edits do not update the
    // running offset, which depends on the text alone.
    QString metin;
    QString ogeler;

private:
    // Offsets in the markup count code points, while QString::size() counts UTF-16 units; the two
    // part ways at the first character outside the basic plane. Keeping a running total also saves
    // counting the whole text again for each run.
    qsizetype kod_sayisi = 0; // code points of metin
    QString runlar(std::initializer_list<Parca> parcalar) {
        QString s;
        for (const auto& [t, oz] : parcalar) {
            // The start is taken before the total grows. In a new builder, the pieces "ab" and
            // "cde" get start 0 with length 2 and start 2 with length 3.
            const qsizetype bas = kod_sayisi;
            const auto uzunluk = static_cast<qsizetype>(kod_metni(t).size());
            metin += t;
            kod_sayisi += uzunluk;
            // The attributes are filled in first and the numbers afterwards, so attributes
            // containing a marker such as "%2" would have it replaced by an offset.
            s += QStringLiteral("<content %1startOffset=\"%2\" length=\"%3\"/>")
                     .arg(oz.isEmpty() ? QString() : oz + QLatin1Char(' '))
                     .arg(bas)
                     .arg(uzunluk);
        }
        return s;
    }
};

// Dereferences the font set at once, so a machine without a usable family fails here. Hinting is
// off so that advances are not rounded to the pixel grid and can be compared with the layout in
// points.
QFont duz_yazi(double boyut = 12) {
    QFont f(FontManager::initialize()->aile);
    f.setPointSizeF(boyut);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}
// Measures on a one-pixel image set to 2835 dots per metre, which is 2835 × 0.0254 ≈ 72 dpi. One
// pixel is then one point, and the result can be compared directly with column widths and indents
// in the plan.
double genislik(const QString& s, bool kalin = false) {
    QImage aygit(1, 1, QImage::Format_ARGB32);
    aygit.setDotsPerMeterX(2835);
    aygit.setDotsPerMeterY(2835);
    QFont f = duz_yazi();
    f.setBold(kalin);
    return QFontMetricsF(f, &aygit).horizontalAdvance(s);
}

// EXPECT does not stop a function, so after a bad index or a wrong type at() or std::get throws,
// and the test fails with the flowable's number already printed. The reference points into the
// plan, which must outlive it.
template <typename T> const T& akis(const BelgePlani& plan, std::size_t i) {
    EXPECT_LT(i, plan.akislar.size());
    EXPECT_TRUE(std::holds_alternative<T>(plan.akislar.at(i))) << "flowable " << i;
    return std::get<T>(plan.akislar.at(i));
}

// The defaults are what a caller sees when the bytes could not be loaded: no pages, no texts and
// an empty title.
struct PdfMetni {
    int sayfa = 0;
    QStringList sayfalar;
    QString baslik;
};
// poppler reads from the caller's buffer without copying it, so the bytes must outlive the
// document. Both end within this call, which makes it fine to pass a temporary.
PdfMetni pdf_oku(const QByteArray& pdf) {
    PdfMetni m;
    std::unique_ptr<poppler::document> d(
        poppler::document::load_from_raw_data(pdf.constData(), static_cast<int>(pdf.size())));
    EXPECT_TRUE(d) << "not a PDF";
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded above
    // and the null document is caught here.
    if (!d) {
        return m;
    }
    m.sayfa = d->pages();
    const poppler::byte_array b = d->info_key("Title").to_utf8();
    // The bytes from poppler carry no terminating zero, so the length has to be passed along with
    // the pointer.
    m.baslik = QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size()));
    for (int i = 0; i < m.sayfa; ++i) {
        std::unique_ptr<poppler::page> s(d->create_page(i));
        const poppler::byte_array t = s->text().to_utf8();
        m.sayfalar.append(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
    }
    return m;
}

TEST(UdfPdfYaziTipi, TheFirstFamilyWithTurkishLettersIsUsed) {
    const auto& kume = FontManager::initialize();
    ASSERT_TRUE(kume) << "fonts-liberation or fonts-dejavu is missing";
    EXPECT_EQ(kume->FONT_FAMILY, QStringLiteral("LiberationSerif")); // no Windows fonts here
    // Comparing addresses rather than contents shows that the second call hands out the same
    // object instead of building an equal one.
    EXPECT_EQ(&FontManager::initialize(), &kume);                    // set up once

    const FontManager::Aday yok{
        QStringLiteral("Yok"), {QStringLiteral("/yok/a.ttf")}, {QStringLiteral("/yok/b.ttf")}, {}, {}};
    const QString sembol = QStringLiteral("/usr/share/fonts/truetype/libreoffice/opens___.ttf");
    const FontManager::Aday turkcesiz{QStringLiteral("Sembol"), {sembol}, {sembol}, {}, {}};
    // Taken by position: the third entry of the candidate list has to stay DejaVu, or the family
    // checked at the end no longer matches.
    const FontManager::Aday dejavu = FontManager::adaylar().at(2);
    EXPECT_FALSE(FontManager::dene({yok}));
    // The symbol font comes with LibreOffice and may not be installed. Without it the candidate
    // would be turned down for its absent file, which says nothing about the letters.
    if (QFile::exists(sembol)) {
        EXPECT_FALSE(FontManager::dene({turkcesiz})); // a face without ğ, ş, ı, İ is no use
    }
    // Candidates are tried in order, and the unusable ones before DejaVu must be passed over
    // rather than end the search. This holds with or without the symbol font, since that candidate
    // is refused either way.
    const auto d = FontManager::dene({yok, turkcesiz, dejavu});
    ASSERT_TRUE(d);
    EXPECT_EQ(d->FONT_FAMILY, QStringLiteral("DejaVuSerif"));
}

// A document embeds its faces cut down to the glyphs it draws: those keep their outlines and advances (the
// accented letters with the pieces they are built from), every other glyph is empty.
TEST(UdfPdfYaziTipi, TheEmbeddedSubsetKeepsTheDrawnOutlinesOnly) {
    // Regular and bold are separate faces with their own glyph tables, so each is cut down and
    // compared on its own.
    for (const bool kalin : {false, true}) {
        QFont yazi = duz_yazi();
        yazi.setBold(kalin);
        const QRawFont f = QRawFont::fromFont(yazi);
        ASSERT_TRUE(f.isValid());
        const QList<quint32> glifler = f.glyphIndexesForString(TURKCE + QStringLiteral("Ââ Éé ñ 5070 (e-imza)"));
        const QByteArray alt = truetype_alt_kumesi(f, glifler);
        // Loaded at the same pixel size as the full face, because outlines and advances are
        // compared below without any scaling.
        const QRawFont a(alt, f.pixelSize(), QFont::PreferNoHinting);
        ASSERT_TRUE(a.isValid());
        // The whole subset, with all its tables, must be smaller than a quarter of the outline
        // table alone of the full face.
        EXPECT_LT(alt.size(), f.fontTable("glyf").size() / 4);
        for (const quint32 g : glifler) {
            // The same index is looked up in both faces, so the subset must keep the original
            // glyph numbers. Renumbering would put other shapes behind the indices that the page
            // refers to.
            const QPainterPath pa = a.pathForGlyph(g), pf = f.pathForGlyph(g);
            EXPECT_EQ(pa.elementCount(), pf.elementCount()) << "glyph " << g;
            EXPECT_EQ(pa.boundingRect(), pf.boundingRect()) << "glyph " << g;
        }
        EXPECT_EQ(a.advancesForGlyphIndexes(glifler), f.advancesForGlyphIndexes(glifler));
        // None of these four letters occurs in the drawn text; the "z" of "e-imza" is a different
        // glyph from the capital "Z". Their outlines must exist in the full face first, or an
        // empty one in the subset would prove nothing.
        const QList<quint32> baska = f.glyphIndexesForString(QStringLiteral("ZQxw"));
        for (const quint32 g : baska) {
            EXPECT_FALSE(f.pathForGlyph(g).isEmpty());
            EXPECT_TRUE(a.pathForGlyph(g).isEmpty()) << "glyph " << g;
        }
    }
}

// Glyphs of a face the file cannot embed come as outlines and are filled where the glyphs stand.
TEST(UdfPdfYazici, GlyphsWithoutAnEmbeddableFaceAreFilledOutlines) {
    // With y growing downwards, a square from -20 to 0 stands on the baseline. Placed at x 100 and
    // 140 on baseline 200 and shifted by 10, the two squares cover x 110 to 130 and 150 to 170,
    // both from y 180 to 200.
    QPainterPath kare;
    kare.addRect(QRectF(0, -20, 20, 20)); // from the baseline up
    PdfGlifleri g;
    g.yollar = {kare, kare};
    g.yerler = {QPointF(100, 200), QPointF(140, 200)};
    PdfSayfasi sayfa(842);
    sayfa.yazi(g, QPointF(10, 0));
    PdfYazici yazici(QSizeF(595, 842), QStringLiteral("Deneme"), QStringLiteral("Mirvelta"));
    yazici.sayfa_ekle(std::move(sayfa));
    const QByteArray pdf = yazici.bitir();
    std::unique_ptr<poppler::document> d(
        poppler::document::load_from_raw_data(pdf.constData(), static_cast<int>(pdf.size())));
    ASSERT_TRUE(d);
    ASSERT_EQ(d->pages(), 1);
    std::unique_ptr<poppler::page> s(d->create_page(0));
    // At 72 dpi one pixel is one point, so the coordinates probed below are the page coordinates
    // themselves, counted from the top.
    const poppler::image resim = poppler::page_renderer().render_page(s.get(), 72, 72);
    const auto koyu = [&](int x, int y) {
        // A pixel takes four bytes, but rows may be padded, so the row offset comes from
        // bytes_per_row and not from the width.
        const auto* b = reinterpret_cast<const uchar*>(resim.const_data()) + y * resim.bytes_per_row() + 4 * x;
        return b[0] < 100 && b[1] < 100 && b[2] < 100;
    };
    for (const int x : {115, 155}) {
        EXPECT_TRUE(koyu(x, 190)) << x; // inside a square
    }
    // The point at x 105 also guards the shift: without the added 10 the first square would cover
    // 100 to 120 and that point would be dark. The points at y 170 and 210 would catch squares
    // drawn above or below their baseline position.
    for (const auto& [x, y] : {std::pair{135, 190}, {115, 170}, {115, 210}, {105, 190}}) {
        EXPECT_FALSE(koyu(x, y)) << x << ", " << y; // between, above, below, left of them
    }
    const poppler::byte_array baslik = d->info_key("Title").to_utf8();
    EXPECT_EQ(QString::fromUtf8(baslik.data(), static_cast<qsizetype>(baslik.size())), QStringLiteral("Deneme"));
}

TEST(UdfPdfPlani, HeaderFooterAndPageNumbers) {
    struct Durum {
        QString metin;
        QString baslik;
        bool altbilgi;
    };
    // Puts the file number on the 26th line, where the header search no longer picks it up.
    const QString yirmi_bes(25, QLatin1Char('\n'));
    // The header is matched regardless of case and spacing and written back in one form: "ESAS NO
    // : 2024/15" and "Esasno 2024/15" both give "Esas No : 2024/15". A two-digit year such as
    // 24/15 gives none. The footer needs the number 5070 together with a mention of e-imza or
    // elektronik; either alone is not enough.
    const Durum durumlar[] = {
        {QStringLiteral("T.C.\n  ESAS NO : 2024/15 \nmetin"), QStringLiteral("Esas No : 2024/15"), false},
        {QStringLiteral("Esas No: 2023/1\nEsasno 2024/15\nKarar   No : 2024/99"),
         QStringLiteral("Esas No : 2024/15  /  Karar No : 2024/99"), false},
        {QStringLiteral("Karar No: 2024/7 E-imza 5070"), QStringLiteral("Karar No : 2024/7"), true},
        {QStringLiteral("Esas No: 24/15\nsayı 5070, Elektronik"), QString(), true},
        // Lower-cased, a capital İ keeps a combining dot: "ELEKTRONİK" is not "elektronik".
        {QStringLiteral("5070 ELEKTRONİK"), QString(), false},
        {yirmi_bes + QStringLiteral("Esas No: 2024/15"), QString(), false},
        {QStringLiteral("e-imza ile, 507 sayılı"), QString(), false},
    };
    for (const Durum& d : durumlar) {
        EXPECT_EQ(UDFtoPDFConverter::_hdr(d.metin), d.baslik) << d.metin.toStdString();
        // Only the presence of the footer is compared, hence the negation: an empty text is
        // expected exactly where the case says there is none.
        EXPECT_EQ(UDFtoPDFConverter::altbilgi_metni(d.metin).isEmpty(), !d.altbilgi) << d.metin.toStdString();
    }
    UdfKurucu k;
    k.p({}, {{QStringLiteral("Esas No : 2024/15\n"), {}}});
    // Page numbers are switched on by either of two things: a file number in the text, as here, or
    // a footer element with a page number attribute, as in the second builder below.
    EXPECT_TRUE(UDFtoPDFConverter::_build(k.oku()).sayfa_no);
    UdfKurucu n;
    n.p({}, {{QStringLiteral("Metin\n"), {}}});
    EXPECT_FALSE(UDFtoPDFConverter::_build(n.oku()).sayfa_no);
    // The same builder is used again with the footer element added to its markup, so the element
    // is the one difference between the two results.
    n.ogeler += QStringLiteral("<footer pageNumber-spec=\"x\"/>");
    EXPECT_TRUE(UDFtoPDFConverter::_build(n.oku()).sayfa_no);
}

TEST(UdfPdfPlani, PageFrameFromTheMargins) {
    UdfKurucu k;
    k.p({}, {{QStringLiteral("x"), {}}});
    const BelgePlani plan = UDFtoPDFConverter::_build(k.oku(QStringLiteral(
        "<properties><pageFormat leftMargin=\"50\" rightMargin=\"40\" topMargin=\"60\" "
        "bottomMargin=\"30\"/></properties><styles><style name=\"hvl-default\" size=\"11\"/></styles>")));
    // A4 in points, 210 × 297 mm at 72 points to the inch. The plan keeps the fractions; whole
    // points appear only in the written page box.
    EXPECT_NEAR(plan.sayfa.width(), 595.28, 0.01);
    EXPECT_NEAR(plan.sayfa.height(), 841.89, 0.01);
    // The usable width is the page less both side margins: 595.28 - 50 - 40 = 505.28.
    EXPECT_NEAR(plan.pw, 595.28 - 90, 0.01);
    EXPECT_DOUBLE_EQ(plan.cerceve.left(), 50);
    // The frame keeps 18 points below the top margin and 12 above the bottom one. Here it runs
    // from y = 78 to 841.89 - 30 - 12 = 799.89.
    EXPECT_DOUBLE_EQ(plan.cerceve.top(), 60 + 18);
    EXPECT_NEAR(plan.cerceve.bottom(), 841.89 - 30 - 12, 0.01);
    EXPECT_DOUBLE_EQ(plan.taban, 11);
    // The style's size replaces the base size of 12 and the line height follows it: 1.35 × 11 =
    // 14.85.
    EXPECT_DOUBLE_EQ(akis<ParagrafAkisi>(plan, 0).satir, 1.35 * 11);
    const BelgePlani letter = UDFtoPDFConverter::_build(k.oku(), QPageSize(QPageSize::Letter));
    EXPECT_NEAR(letter.sayfa.width(), 612, 0.01);
}

TEST(UdfPdfPlani, ParagraphCases) {
    // Each paragraph becomes one flowable, so the numbers in the remarks are indices into the
    // plan. Inserting a case in the middle shifts every check after it.
    UdfKurucu k;
    k.p({}, {{QStringLiteral(" \n"), {}}})                                       // 0 empty: 0.5 × size
        .p(QStringLiteral("LineSpacing=\"0.25\""), {{QStringLiteral("\n"), {}}}) // 1 max(0.25, 0.3) × size
        .p(QStringLiteral("LineSpacing=\"0.5\""), {{QString(), {}}})             // 2 0.5 × size
        .p(QStringLiteral("Alignment=\"7\" LeftIndent=\"10\" RightIndent=\"4\" FirstLineIndent=\"20\""),
           {{QStringLiteral("\t\tÇağrı "), QStringLiteral("bold=\"true\"")},
            {QStringLiteral("Işık\n"),
             QStringLiteral("italic=\"TRUE\" underline=\"true\" foreground=\"-65536\"")},
            {QStringLiteral("\n"),
             {}}}) // 3 ordinary: other alignment left, leading tabs dropped, empty run skipped
        .p(QStringLiteral("Alignment=\"3\" LeftIndent=\"280.0\" RightIndent=\"5.0\" LineSpacing=\"0.5\""),
           {{QStringLiteral("Uzlaştırmacı"), {}}}) // 4 far-indented: centred
        .p(QStringLiteral("TabSet=\"168:0:0,72:0:0\""),
           {{QStringLiteral("\t\tGirintili paragraf\n"), {}}}) // 5
        .p({}, {{QStringLiteral("\tSekmesiz girinti\n"), {}}}) // 6
        .p(QStringLiteral("Alignment=\"2\" FirstLineIndent=\"12\" TabSet=\"50:0:0\""),
           {{QStringLiteral("\tKendi girintisi"), {}}}); // 7
    const BelgePlani plan = UDFtoPDFConverter::_build(k.oku());
    ASSERT_EQ(plan.akislar.size(), 8u);
    EXPECT_DOUBLE_EQ(akis<BoslukAkisi>(plan, 0).yukseklik, 6.0);
    // For an empty paragraph LineSpacing is a share of the font size with a floor: 0.25 is raised
    // to 0.3, and 0.3 × 12 = 3.6. For a paragraph with text it is added to 1 instead, as the fifth
    // paragraph shows.
    EXPECT_NEAR(akis<BoslukAkisi>(plan, 1).yukseklik, 3.6, 1e-9);
    EXPECT_DOUBLE_EQ(akis<BoslukAkisi>(plan, 2).yukseklik, 6.0);

    const ParagrafAkisi& p3 = akis<ParagrafAkisi>(plan, 3);
    // Alignment 7 is not one of the known values and falls back to 0, left, instead of being
    // refused.
    EXPECT_EQ(p3.hiza, 0);
    EXPECT_DOUBLE_EQ(p3.sol, 10);
    EXPECT_DOUBLE_EQ(p3.sag, 4);
    EXPECT_DOUBLE_EQ(p3.ilk, 20);
    EXPECT_DOUBLE_EQ(p3.satir, 1.35 * 12);
    // The third piece held only a line break and leaves no run behind, while the break at the end
    // of the second piece is cut off its text.
    ASSERT_EQ(p3.yazilar.size(), 2);
    EXPECT_EQ(p3.yazilar[0].metin, QStringLiteral("Çağrı "));
    EXPECT_TRUE(p3.yazilar[0].kalin);
    EXPECT_EQ(p3.yazilar[0].renk, QColor(0, 0, 0));
    EXPECT_EQ(p3.yazilar[1].metin, QStringLiteral("Işık"));
    // Attribute values of true are read regardless of case: the italic attribute was written as
    // "TRUE".
    EXPECT_TRUE(p3.yazilar[1].egik && p3.yazilar[1].alti_cizili && !p3.yazilar[1].kalin);
    // Colours are signed 32-bit ARGB numbers: -65536 is 0xFFFF0000, opaque red. A run without the
    // attribute is black, as the first one is.
    EXPECT_EQ(p3.yazilar[1].renk, QColor(255, 0, 0));

    const ParagrafAkisi& p4 = akis<ParagrafAkisi>(plan, 4);
    // The paragraph asked for alignment 3, but its left indent of 280 turns it into a centred one.
    // The indents themselves are kept.
    EXPECT_EQ(p4.hiza, 1);
    EXPECT_DOUBLE_EQ(p4.sol, 280);
    EXPECT_DOUBLE_EQ(p4.sag, 5);
    // With text, the line height is (1 + LineSpacing) × size: 1.5 × 12 = 18. Without the attribute
    // the factor is 1.35.
    EXPECT_DOUBLE_EQ(p4.satir, 1.5 * 12);

    // Only leading tabs: an ordinary paragraph indented to the smallest stop, or 35 without stops.
    EXPECT_DOUBLE_EQ(akis<ParagrafAkisi>(plan, 5).ilk, 72);
    // The tabs turn into the first-line indent and must not stay in the text as well, or the
    // indent would count twice.
    EXPECT_EQ(akis<ParagrafAkisi>(plan, 5).metin(), QStringLiteral("Girintili paragraf"));
    EXPECT_DOUBLE_EQ(akis<ParagrafAkisi>(plan, 6).ilk, 35);
    // An indent given by the paragraph itself wins over the tab stop: 12 stays although the
    // smallest stop is 50.
    EXPECT_DOUBLE_EQ(akis<ParagrafAkisi>(plan, 7).ilk, 12);
    EXPECT_EQ(akis<ParagrafAkisi>(plan, 7).hiza, 2);
}

TEST(UdfPdfPlani, RunsOutsideTheTextAreClipped) {
    UdfKurucu k;
    k.p({}, {{QStringLiteral("Son satır"), {}}});
    // The last run reaches one past the end; another starts beyond it.
    k.ogeler.replace(QStringLiteral("length=\"9\""), QStringLiteral("length=\"10\""));
    // The text is 9 characters long, so this run starts well past its end and is cut to nothing.
    // Its paragraph is then handled as an empty one and gives a space of 0.5 × 12 = 6.
    k.ogeler += QStringLiteral("<paragraph><content startOffset=\"40\" length=\"3\"/></paragraph>");
    const BelgePlani plan = UDFtoPDFConverter::_build(k.oku());
    EXPECT_EQ(akis<ParagrafAkisi>(plan, 0).metin(), QStringLiteral("Son satır"));
    EXPECT_DOUBLE_EQ(akis<BoslukAkisi>(plan, 1).yukseklik, 6);
}

TEST(UdfPdfPlani, TabLines) {
    // Replacing each of 40 blanks repeats the phrase 40 times; the blanks inside the inserted
    // phrase are not replaced again. The result is long enough to pass the limit for a value in
    // the right-hand column.
    const QString uzun_deger =
        QStringLiteral(": ") +
        QString(40, QLatin1Char(' ')).replace(QLatin1Char(' '), QStringLiteral("Ankara Çankaya "));
    UdfKurucu k;
    // The usual label line: one stop at 168 and tight spacing, which gives a line height of 1.25 ×
    // 12 = 15.
    const QString ts = QStringLiteral("Alignment=\"0\" TabSet=\"168.0:0:0\" LineSpacing=\"0.25\"");
    k.p(ts, {{QStringLiteral("Adı Soyadı\t"), QStringLiteral("bold=\"true\"")},
             {QStringLiteral(": Ayşe Kaya\n"), {}}}) // 0
        .p(ts, {{QStringLiteral("Adresi\t"), QStringLiteral("bold=\"true\"")},
                {uzun_deger + QLatin1Char('\n'), {}}})                                         // 1
        .p(QStringLiteral("TabSet=\"100:0:0,200:0:0\""), {{QStringLiteral("A\t\tDeğer"), {}}}) // 2
        .p(QStringLiteral("TabSet=\"50:0:0\""),
           {{QStringLiteral("Çok uzun bir etiket metni\t"), {}},
            {QStringLiteral("x"), QStringLiteral("foreground=\"-65536\"")}}) // 3
        .p(ts, {{QStringLiteral("İmza\t"), QStringLiteral("bold=\"true\" underline=\"true\"")},
                {QStringLiteral(":\n"), {}}}) // 4
        .p(QStringLiteral("TabSet=\"168:0:0\" Alignment=\"3\""),
           {{QStringLiteral("\tdeğer\t"), {}}, {QStringLiteral("ek\tson"), {}}}); // 5 label side a bare tab
    const BelgePlani plan = UDFtoPDFConverter::_build(k.oku());
    const double pw = plan.pw;

    const TabloAkisi& t0 = akis<TabloAkisi>(plan, 0);
    EXPECT_TRUE(t0.sekme_satiri);
    EXPECT_FALSE(t0.izgara);
    // A tab line becomes a table of one row without a grid. The stop sets the label column, and
    // the value takes whatever is left of the usable width.
    EXPECT_EQ(t0.sutunlar, (QList<double>{168, pw - 168}));
    // With a sum of zero there is no padding, so the value starts exactly at the tab stop.
    EXPECT_DOUBLE_EQ(t0.dolgu_sol + t0.dolgu_sag + t0.dolgu_ust + t0.dolgu_alt, 0);
    const ParagrafAkisi& sol = t0.satirlar[0].hucreler[0].paragraflar[0];
    const ParagrafAkisi& sag = t0.satirlar[0].hucreler[1].paragraflar[0];
    EXPECT_TRUE(sol.kalin_taban);
    EXPECT_EQ(sol.metin(), QStringLiteral("Adı Soyadı"));
    EXPECT_EQ(sag.metin(), QStringLiteral(": Ayşe Kaya"));
    EXPECT_DOUBLE_EQ(sag.satir, 1.25 * 12);
    // A hanging indent: the paragraph is moved in by the width of ": " and its first line moved
    // back by the same amount. The colon stands at the column's edge and the wrapped lines align
    // with the text after it.
    EXPECT_NEAR(sag.sol, genislik(QStringLiteral(": ")), 1e-6);
    EXPECT_DOUBLE_EQ(sag.ilk, -sag.sol);

    // A value over 2.5 times the right column: one full-width paragraph, label, no-break spaces, value.
    const ParagrafAkisi& p1 = akis<ParagrafAkisi>(plan, 1);
    ASSERT_EQ(p1.yazilar.size(), 3);
    EXPECT_EQ(p1.yazilar[0].metin, QStringLiteral("Adresi"));
    EXPECT_TRUE(p1.yazilar[0].kalin);
    // The gap up to the stop is filled with whole no-break spaces, rounded down. The label is
    // measured in bold because it is drawn in bold; the regular width would give a different
    // count.
    const int adet =
        static_cast<int>((168 - genislik(QStringLiteral("Adresi"), true)) / genislik(QString(QChar(0xA0))));
    EXPECT_EQ(p1.yazilar[1].metin, QString(adet, QChar(0xA0)));
    EXPECT_EQ(p1.yazilar[2].metin, uzun_deger);
    EXPECT_EQ(p1.hiza, 0);
    EXPECT_DOUBLE_EQ(p1.satir, 1.25 * 12);

    // Two tabs and two stops: the second stop.
    EXPECT_DOUBLE_EQ(akis<TabloAkisi>(plan, 2).sutunlar[0], 200);
    // A label wider than every stop: label width + 8.
    EXPECT_NEAR(akis<TabloAkisi>(plan, 3).sutunlar[0],
                genislik(QStringLiteral("Çok uzun bir etiket metni")) + 8, 1e-6);
    // The value's run attributes must survive the split into cells, not just its text.
    EXPECT_EQ(akis<TabloAkisi>(plan, 3).satirlar[0].hucreler[1].paragraflar[0].yazilar[0].renk,
              QColor(255, 0, 0));
    // A value side of only ":" and an underlined label.
    const TabloAkisi& t4 = akis<TabloAkisi>(plan, 4);
    EXPECT_TRUE(t4.satirlar[0].hucreler[0].paragraflar[0].yazilar[0].alti_cizili);
    EXPECT_EQ(t4.satirlar[0].hucreler[1].paragraflar[0].metin(), QStringLiteral(":"));
    // First run starting with a tab: a bare tab label; a later run with a tab joins its two sides.
    const TabloAkisi& t5 = akis<TabloAkisi>(plan, 5);
    // A line that starts with a tab has no label text; its label cell holds one no-break space
    // instead of being empty.
    EXPECT_EQ(t5.satirlar[0].hucreler[0].paragraflar[0].metin(), QString(QChar(0xA0)));
    // The tab that ends the first run is dropped, the one inside the later run becomes a blank,
    // and nothing is put between the runs: "değer" and "ek son" join to "değerek son".
    EXPECT_EQ(t5.satirlar[0].hucreler[1].paragraflar[0].metin(), QStringLiteral("değerek son"));
}

TEST(UdfPdfPlani, Tables) {
    UdfKurucu k;
    k.tablo(QStringLiteral("columnCount=\"2\" columnSpans=\"4500,9500\" border=\"BORDERNONE\""),
            {{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("tek")}})
        .tablo(QStringLiteral("columnCount=\"3\" border=\"borderAll\""), {{QStringLiteral("x")}},
               QStringLiteral("minHeight=\"30.0\""))
        .tablo(QStringLiteral("border=\"none\""), {})
        .tablo(QStringLiteral("columnSpans=\"0,0\""), {{QStringLiteral("y"), QString()}},
               QStringLiteral("minHeight=\"10\""));
    // Only the first cell's run starts at offset 0, so this edit gives the indent and the unknown
    // alignment to that one cell. It relies on the exact markup tablo() writes.
    k.ogeler.replace(
        QStringLiteral("<cell><paragraph><content startOffset=\"0\""),
        QStringLiteral("<cell><paragraph LeftIndent=\"400\" Alignment=\"5\"><content startOffset=\"0\""));
    const BelgePlani plan = UDFtoPDFConverter::_build(k.oku());
    ASSERT_EQ(plan.akislar.size(), 3u); // the table without rows gives nothing
    const double pw = plan.pw;
    const TabloAkisi& t0 = akis<TabloAkisi>(plan, 0);
    EXPECT_FALSE(t0.izgara);
    ASSERT_EQ(t0.sutunlar.size(), 2);
    // The given widths are shares, not points: 4500 + 9500 = 14000 is scaled to the usable width,
    // so the columns fill it exactly.
    EXPECT_NEAR(t0.sutunlar[0], 4500.0 / 14000 * pw, 1e-9);
    EXPECT_NEAR(t0.sutunlar[1], 9500.0 / 14000 * pw, 1e-9);
    EXPECT_DOUBLE_EQ(t0.dolgu_ust, 1);
    EXPECT_DOUBLE_EQ(t0.dolgu_sol, 2);
    const ParagrafAkisi& h = t0.satirlar[0].hucreler[0].paragraflar[0];
    // An indent inside a cell is limited to 0.4 of its column. Without the limit, 400 points would
    // push the text out of the cell.
    EXPECT_DOUBLE_EQ(h.sol, 0.4 * t0.sutunlar[0]); // its own 400 clipped
    EXPECT_EQ(h.hiza, 0);
    EXPECT_DOUBLE_EQ(h.satir, 1.25 * 12);
    ASSERT_EQ(t0.satirlar[1].hucreler.size(), 2); // filled with an empty cell
    // The cell added to fill a short row holds no paragraphs, whereas an empty cell present in the
    // document keeps its paragraph with no runs, as the last check of this test shows.
    EXPECT_TRUE(t0.satirlar[1].hucreler[1].paragraflar.isEmpty());
    // No minHeight in the row means no value at all, which leaves the height to the content; a 0
    // would be a different statement.
    EXPECT_FALSE(t0.satirlar[0].yukseklik);

    const TabloAkisi& t1 = akis<TabloAkisi>(plan, 1);
    EXPECT_TRUE(t1.izgara);
    // No widths are given, so columnCount divides the width evenly, even though the row has a
    // single cell.
    EXPECT_EQ(t1.sutunlar, QList<double>(3, pw / 3));
    EXPECT_DOUBLE_EQ(*t1.satirlar[0].yukseklik, 13.5); // max(30 × 0.45, 0.8 × 12)
    const TabloAkisi& t2 = akis<TabloAkisi>(plan, 2);
    // The floor applies here: 10 × 0.45 = 4.5 is less than 0.8 × 12 = 9.6.
    EXPECT_DOUBLE_EQ(*t2.satirlar[0].yukseklik, 9.6);
    EXPECT_EQ(t2.sutunlar, QList<double>(2, pw / 2)); // widths of 0 give equal columns
    EXPECT_TRUE(t2.satirlar[0].hucreler[1].paragraflar[0].yazilar.isEmpty());
}

TEST(UdfPdfPlani, PaginationSplitsParagraphsAndRows) {
    UdfKurucu k;
    QString uzun;
    // Numbered words wrap at varying places, and 400 of them make a paragraph of many lines. The
    // table cell below holds three times that text, so its single row cannot fit on one page and
    // has to be split.
    for (int i = 0; i < 400; ++i) {
        uzun += QStringLiteral("kelime%1 ").arg(i);
    }
    k.p(QStringLiteral("Alignment=\"3\""), {{uzun + QLatin1Char('\n'), {}}});
    k.tablo(QStringLiteral("border=\"borderAll\""), {{uzun + uzun + uzun, QStringLiteral("kısa")}});
    const BelgePlani plan = UDFtoPDFConverter::_build(k.oku());
    const SayfaPlani sp = UDFtoPDFConverter::sayfala(plan);
    ASSERT_GE(sp.sayfalar.size(), 3u);
    // The frame's inner padding narrows it at both ends; lines have to stay within the padded
    // area.
    const double alt = plan.cerceve.bottom() - plan.dolgu;
    const double ust = plan.cerceve.top() + plan.dolgu;
    int satir = 0;
    for (const Sayfa& s : sp.sayfalar) {
        for (const CizimParcasi& c : s.metinler) {
            // A piece refers to a layout and the line it starts with. Line positions are relative
            // to the layout, so the piece's own position has to be added to get the place on the
            // page.
            const QTextLine l = c.duzen->lineAt(c.ilk_satir);
            const double tepe = c.konum.y() + l.position().y();
            EXPECT_GE(tepe, ust - 1e-6);
            // Checked with the paragraph's line height of 1.35 × 12 = 16.2 points, the larger of
            // the two in play: cell text uses 1.25 × 12 = 15.
            EXPECT_LE(tepe + 1.35 * 12 - 1e-6, alt) << "a line below the frame";
            ++satir;
        }
    }
    // The first flowable begins on page 1, the table continues over the following pages.
    EXPECT_EQ(sp.sayfalar[0].akis_yerleri.front(), std::make_pair(0, ust));
    EXPECT_EQ(sp.sayfalar.back().akis_yerleri.back().first, 1);
    EXPECT_GT(satir, 60);
    // The grid has to be drawn again for the part of the row that ends up on the last page.
    EXPECT_FALSE(sp.sayfalar.back().cizgiler.empty());
}

// A value of several lines filled into one placeholder keeps its lines; tabs and runs of blanks stay
// single gaps, and line breaks at a paragraph's ends add no line.
TEST(UdfPdfPlani, LineBreaksInsideAParagraphStartNewLines) {
    UdfKurucu k;
    // Both "\n" and "\r\n" count as one break, so this gives three lines and no stray blank one.
    k.p(QStringLiteral("Alignment=\"2\""), {{QStringLiteral("ARABULUCU\nElif Şahin\r\nSicil No 45678\n"), {}}});
    k.p({}, {{QStringLiteral("\nbir\t iki   üç\n"), {}}});
    // Two breaks in a row inside the text leave an empty line between the sentences, hence three
    // lines for two sentences.
    k.p({}, {{QStringLiteral("Birinci paragraf.\n\nİkinci paragraf.\n"), {}}});
    const BelgePlani plan = UDFtoPDFConverter::_build(k.oku());
    const SayfaPlani sp = UDFtoPDFConverter::sayfala(plan);
    ASSERT_EQ(sp.sayfalar.size(), 1u);
    QList<int> satirlar;
    QStringList metinler;
    const QTextLayout* onceki = nullptr;
    for (const CizimParcasi& c : sp.sayfalar[0].metinler) {
        // Several pieces can share one layout, and they follow each other on the page. Comparing
        // with the previous pointer counts each paragraph once, however many pieces it was cut
        // into.
        if (c.duzen.get() != onceki) {
            onceki = c.duzen.get();
            satirlar << c.duzen->lineCount();
            metinler << c.duzen->text();
        }
    }
    EXPECT_EQ(satirlar, (QList<int>{3, 1, 3})) << metinler.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(metinler.value(1), QStringLiteral("bir iki üç"));
}

class UdfPdf : public ::testing::Test {
protected:
    // Must stay the first member: members are initialised in the order they are declared, and the
    // two paths below are built from it. The paths are names only; each test writes the files it
    // needs.
    GeciciOrtam ortam;
    QString udf = ortam.yol(QStringLiteral("belge.udf"));
    QString pdf = ortam.yol(QStringLiteral("belge.pdf"));
};

TEST_F(UdfPdf, AFilledTemplateRendersWithItsDecorationsOnEveryPage) {
    // A template with a file number, a long body and the e-signature sentence, filled by the filler.
    QString govde;
    QString ogeler;
    const auto ekle = [&](const QString& satir,
                          const QString& oz = QStringLiteral("Alignment=\"3\" FirstLineIndent=\"35.0\"")) {
        // Offsets are taken before the line is added to the body, and the length includes the line
        // break. "T.C." gets start 0 and length 5, so the next paragraph starts at 5.
        ogeler += QStringLiteral("<paragraph %1><content startOffset=\"%2\" length=\"%3\"/></paragraph>")
                      .arg(oz)
                      .arg(kod_metni(govde).size())
                      .arg(kod_metni(satir).size() + 1);
        govde += satir + QLatin1Char('\n');
    };
    ekle(QStringLiteral("T.C."), QStringLiteral("Alignment=\"1\""));
    ekle(QStringLiteral("Esas No : {ESAS}"), QStringLiteral("Alignment=\"0\""));
    ekle(QStringLiteral("{SAYIN}"), QStringLiteral("Alignment=\"0\""));
    // Enough text for more than one page, since the header, footer and page number are to be found
    // on each page and not just on the first.
    for (int i = 0; i < 60; ++i) {
        ekle(QStringLiteral(
                 "%1. Taraflar %2 harfleriyle yazılan bu paragrafta uyuşmazlığın konusunu, görüşmelerin "
                 "seyrini ve varılan sonucu ayrıntılı biçimde açıkladılar.")
                 .arg(i + 1)
                 .arg(TURKCE));
    }
    ekle(QStringLiteral("Bu tutanak 5070 sayılı Kanun uyarınca güvenli elektronik imza ile imzalanmıştır."));
    sablon_yaz(ortam, QStringLiteral("ARABULUCULUK"), QStringLiteral("Sablon_Test.udf"),
               sablon_xml(govde, ogeler));
    // The second value contains a line break, so one placeholder has to turn into two lines of the
    // document. The filler must shift the offsets of everything after it as the text grows.
    const VeriSozlugu veri{
        {QStringLiteral("{ESAS}"), QStringLiteral("2024/15")},
        {QStringLiteral("{SAYIN}"), QStringLiteral("Sayın : Ayşe Kaya\nAdresi : Kızılay Ankara")}};
    // Listed before the conversion so that files already in the folder do not count; afterwards
    // the list must be the same.
    const QStringList gecici_once = QDir(ortam.gecici()).entryList(QDir::Files);
    const IslemSonucu r = UDFtoPDFConverter::convert_from_data(veri, QStringLiteral("Sablon_Test"), pdf);
    ASSERT_TRUE(r.first) << r.second.toStdString();
    EXPECT_EQ(r.second, QStringLiteral("PDF oluşturuldu: ") + pdf);
    EXPECT_EQ(QDir(ortam.gecici()).entryList(QDir::Files), gecici_once); // the temporary UDF is gone

    const PdfMetni m = pdf_oku(dosya_oku(pdf));
    ASSERT_GE(m.sayfa, 2);
    EXPECT_EQ(m.baslik, QStringLiteral("UYAP Belgesi"));
    for (int i = 0; i < m.sayfa; ++i) {
        const QString& s = m.sayfalar.at(i);
        EXPECT_TRUE(s.contains(QStringLiteral("Esas No : 2024/15"))) << "page " << i + 1;
        EXPECT_TRUE(s.contains(UDFtoPDFConverter::ALTBILGI_5070)) << "page " << i + 1;
        EXPECT_TRUE(s.contains(TURKCE)) << "page " << i + 1;
        // The page number is the first text poppler extracts from a page and stands on a line of
        // its own, so the break after it keeps page 1 from matching a text that begins with "10".
        EXPECT_TRUE(s.trimmed().startsWith(QString::number(i + 1) + QLatin1Char('\n')))
            << s.left(80).toStdString();
    }
    EXPECT_TRUE(m.sayfalar.first().contains(QStringLiteral("Ayşe Kaya")));
    EXPECT_TRUE(m.sayfalar.first().contains(QStringLiteral("Kızılay Ankara")));
    EXPECT_FALSE(m.sayfalar.join(QString()).contains(QStringLiteral("{SAYIN}")));

    // The filler's failure is passed on.
    const IslemSonucu f = UDFtoPDFConverter::convert_from_data(veri, QStringLiteral("Yok"), pdf);
    EXPECT_FALSE(f.first);
    EXPECT_TRUE(f.second.startsWith(QStringLiteral("UDF hata: Şablon bulunamadı: ")))
        << f.second.toStdString();
}

TEST_F(UdfPdf, ADocumentWithNothingToShowGivesOneEmptyPage) {
    // The first document has text that no element refers to, the second has a footer but no
    // paragraph. Neither gives a flowable, yet a PDF needs a page, so an empty one is written.
    for (const QByteArray& xml :
         {QByteArray("<template><content><![CDATA[metin]]></content><elements/></template>"),
          QByteArray("<template><content><![CDATA[x]]></content><elements>"
                     "<footer pageNumber-spec=\"1\"/></elements></template>")}) {
        ASSERT_TRUE(udf_zip_yaz(udf, xml));
        const auto bayt = UDFtoPDFConverter::convert_to_bytes(udf);
        ASSERT_TRUE(bayt);
        EXPECT_TRUE(bayt->startsWith("%PDF"));
        const PdfMetni m = pdf_oku(*bayt);
        EXPECT_EQ(m.sayfa, 1);
    }
}

// The words of a rendered page with their boxes, in points from the page's top-left corner.
std::vector<std::pair<QString, QRectF>> sozcukler(const QByteArray& pdf, int sayfa = 0) {
    std::vector<std::pair<QString, QRectF>> sonuc;
    std::unique_ptr<poppler::document> d(
        poppler::document::load_from_raw_data(pdf.constData(), static_cast<int>(pdf.size())));
    // Page numbers are zero-based here, so a document of one page accepts only 0. The failure is
    // recorded and an empty list returned, which lets callers loop without a further check.
    if (!d || d->pages() <= sayfa) {
        ADD_FAILURE() << "no page " << sayfa + 1;
        return sonuc;
    }
    std::unique_ptr<poppler::page> s(d->create_page(sayfa));
    for (const poppler::text_box& k : s->text_list()) {
        const poppler::byte_array b = k.text().to_utf8();
        const poppler::rectf r = k.bbox();
        sonuc.emplace_back(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())),
                           QRectF(r.x(), r.y(), r.width(), r.height()));
    }
    return sonuc;
}

TEST_F(UdfPdf, JustifiedParagraphsReachTheRightEdgeOfTheFrame) {
    // Short words, then two long ones of which only the first fits on the first line: left-aligned, that
    // line ends well short of the frame.
    const QString uzun_kelime(30, QLatin1Char('m'));
    const QString uzun = QStringLiteral("bir iki üç dört beş ") + uzun_kelime + QLatin1Char(' ') + uzun_kelime +
                         QStringLiteral(" son söz");
    // The right end of the first line.
    const auto ilk_satirin_sonu = [&](int hiza) {
        UdfKurucu k;
        k.p(QStringLiteral("Alignment=\"%1\"").arg(hiza), {{uzun, {}}});
        // EXPECT and not ASSERT, because the lambda returns a value. If the conversion fails, the
        // word list below is empty and the result is 0.
        EXPECT_TRUE(udf_zip_yaz(udf, k.xml()));
        const auto bayt = UDFtoPDFConverter::convert_to_bytes(udf);
        EXPECT_TRUE(bayt);
        const auto kelimeler = bayt ? sozcukler(*bayt) : decltype(sozcukler({})){};
        // The word "bir" occurs once and marks the first line. If it is not found, the top stays
        // at 1e9, no word lies near it and the result is 0, which fails the comparison with the
        // frame's edge.
        double ust = 1e9;
        for (const auto& [m, r] : kelimeler) {
            if (m == QStringLiteral("bir")) {
                ust = r.top();
            }
        }
        double sag = 0;
        for (const auto& [m, r] : kelimeler) {
            // Boxes on one line may differ slightly in height, so tops within 2 points count as
            // the same line; the next line is much further down.
            if (std::abs(r.top() - ust) < 2) {
                sag = std::max(sag, r.right());
            }
        }
        return sag;
    };
    // Any document with default margins has the same frame, so a one-letter one is enough to find
    // the right edge.
    UdfKurucu bos;
    bos.p({}, {{QStringLiteral("x"), {}}});
    const BelgePlani plan = UDFtoPDFConverter::_build(bos.oku());
    const double kenar = plan.cerceve.right() - plan.dolgu;
    const double iki_yana = ilk_satirin_sonu(3);
    const double sola = ilk_satirin_sonu(0);
    // Only the justified line reaches the edge. The left-aligned one must end at least 50 points
    // short of it, which proves that the words were spread and the line was not full by chance.
    EXPECT_NEAR(iki_yana, kenar, 1.5);
    EXPECT_LT(sola, iki_yana - 50);
}

// Colours and underlines as the page shows them: the page drawn by poppler at 144 dpi, looked at inside each
// word's box.
TEST_F(UdfPdf, ColoursAndUnderlinesReachThePage) {
    UdfKurucu k;
    // -16776961 is 0xFF0000FF, opaque blue.
    k.p({}, {{QStringLiteral("Mavi "), QStringLiteral("foreground=\"-16776961\"")},
             {QStringLiteral("kalem"), QStringLiteral("underline=\"true\"")},
             {QStringLiteral(" kelam\n"), {}}});
    ASSERT_TRUE(udf_zip_yaz(udf, k.xml()));
    const auto bayt = UDFtoPDFConverter::convert_to_bytes(udf);
    ASSERT_TRUE(bayt);
    std::unique_ptr<poppler::document> d(
        poppler::document::load_from_raw_data(bayt->constData(), static_cast<int>(bayt->size())));
    ASSERT_TRUE(d);
    std::unique_ptr<poppler::page> s(d->create_page(0));
    // A4 in whole points, as printers take it.
    const poppler::rectf medya = s->page_rect(poppler::media_box);
    EXPECT_EQ(QRectF(medya.x(), medya.y(), medya.width(), medya.height()), QRectF(0, 0, 595, 842));
    poppler::page_renderer r;
    // At 144 dpi a point is two pixels, which is why the word boxes are doubled below.
    const poppler::image resim = r.render_page(s.get(), 144, 144);
    ASSERT_EQ(resim.format(), poppler::image::format_argb32);
    struct Sayim {
        int mavi = 0, koyu = 0;
        double en_dolu_satir = 0; // the largest share of dark pixels in one row of the box
    };
    const auto say = [&](const QRectF& kutu) {
        Sayim c;
        // The two extra rows at the bottom take in an underline that lies just under the word's
        // box.
        const QRect p(static_cast<int>(kutu.left() * 2), static_cast<int>(kutu.top() * 2),
                      static_cast<int>(kutu.width() * 2), static_cast<int>(kutu.height() * 2) + 2);
        for (int y = std::max(0, p.top()); y <= p.bottom() && y < resim.height(); ++y) {
            int satir = 0;
            for (int x = std::max(0, p.left()); x <= p.right() && x < resim.width(); ++x) {
                const auto* b = reinterpret_cast<const uchar*>(resim.const_data()) + y * resim.bytes_per_row() + 4 * x;
                // In ARGB32 on a little-endian machine the bytes of a pixel lie in memory as blue,
                // green, red, alpha.
                const int mavi = b[0], yesil = b[1], kirmizi = b[2];
                c.mavi += mavi > 150 && yesil < 90 && kirmizi < 90;
                const bool koyu = mavi < 110 && yesil < 110 && kirmizi < 110;
                c.koyu += koyu;
                satir += koyu;
            }
            // The divisor is one more than the pixels counted in a row, so a full line comes close
            // to 1 without reaching it: 60 dark pixels in a box 60 wide give 60 / 61 ≈ 0.98, still
            // above the 0.95 asked for an underline.
            c.en_dolu_satir = std::max(c.en_dolu_satir, satir / static_cast<double>(p.width() + 1));
        }
        return c;
    };
    std::map<QString, Sayim> sayimlar;
    for (const auto& [m, kutu] : sozcukler(*bayt)) {
        sayimlar[m] = say(kutu);
    }
    // The map is keyed by the word, so three entries mean that poppler found the three words
    // apart. Checking this first matters because operator[] would silently add an empty count for
    // a missing word.
    ASSERT_EQ(sayimlar.size(), 3u) << sayimlar.size();
    EXPECT_GT(sayimlar[QStringLiteral("Mavi")].mavi, 30);
    // Blue glyphs keep their blue channel high even where edges blend into white, so none of their
    // pixels counts as dark.
    EXPECT_EQ(sayimlar[QStringLiteral("Mavi")].koyu, 0);
    for (const QString& siyah : {QStringLiteral("kalem"), QStringLiteral("kelam")}) {
        EXPECT_EQ(sayimlar[siyah].mavi, 0) << siyah.toStdString();
        EXPECT_GT(sayimlar[siyah].koyu, 30) << siyah.toStdString();
    }
    // The same letters: only the underlined word has a row dark from end to end.
    EXPECT_GT(sayimlar[QStringLiteral("kalem")].en_dolu_satir, 0.95);
    EXPECT_LT(sayimlar[QStringLiteral("kelam")].en_dolu_satir, 0.9);
}

TEST_F(UdfPdf, CellsBeyondTheGivenColumnWidthsAreShownOnThePage) {
    UdfKurucu k;
    // Two columns are declared but the row has three cells. The third must get a place inside the
    // frame instead of being dropped or drawn beyond the edge.
    k.tablo(QStringLiteral("columnCount=\"2\" columnSpans=\"1,1\" border=\"borderAll\""),
            {{QStringLiteral("birinci"), QStringLiteral("ikinci"), QStringLiteral("üçüncü")}});
    ASSERT_TRUE(udf_zip_yaz(udf, k.xml()));
    const auto bayt = UDFtoPDFConverter::convert_to_bytes(udf);
    ASSERT_TRUE(bayt);
    const BelgePlani plan = UDFtoPDFConverter::_build(k.oku());
    QStringList gorulen;
    for (const auto& [m, r] : sozcukler(*bayt)) {
        gorulen << m;
        // One point of tolerance on either side, since the boxes come from the font's metrics and
        // not from the ink.
        EXPECT_LE(r.right(), plan.cerceve.right() + 1) << m.toStdString();
        EXPECT_GE(r.left(), plan.cerceve.left() - 1) << m.toStdString();
    }
    for (const QString& h : {QStringLiteral("birinci"), QStringLiteral("ikinci"), QStringLiteral("üçüncü")}) {
        EXPECT_TRUE(gorulen.contains(h)) << h.toStdString() << " in " << gorulen.join(' ').toStdString();
    }
}

TEST_F(UdfPdf, DocumentsBeyondARealOneAreRefusedQuicklyWithTheirReason) {
    // A 64 x 5,000 table and paragraphs with 40 KB TabSets: small files that once cost gigabytes.
    const QByteArray hucre = "<cell><paragraph><content startOffset=\"0\" length=\"1\"/></paragraph></cell>";
    // 64 cells in each of 5,000 rows make 320,000 cells, all pointing at the same single
    // character.
    const QByteArray satir = "<row>" + hucre.repeated(64) + "</row>";
    QByteArray ts;
    // Grows until the list is 40,000 bytes long; the stops repeat after 500 different positions.
    // Fifty paragraphs with it carry about 2 MB of stops.
    for (int i = 0; ts.size() < 40'000; ++i) {
        ts += (i ? "," : "") + QByteArray::number(i % 500) + ":0:0";
    }
    const QByteArray govde = "<template><content><![CDATA[x]]></content><elements>";
    const QByteArray son = "</elements></template>";
    const QByteArray tablo = govde + "<table columnCount=\"64\">" + satir.repeated(5'000) + "</table>" + son;
    const QByteArray sekme = govde +
                             ("<paragraph TabSet=\"" + ts + "\"><content startOffset=\"0\" length=\"1\"/></paragraph>")
                                 .repeated(50) +
                             son;
    for (const QByteArray& xml : {tablo, sekme}) {
        ASSERT_TRUE(udf_zip_yaz(udf, xml));
        QElapsedTimer sure;
        sure.start();
        const IslemSonucu r = UDFtoPDFConverter::convert(udf, pdf);
        // The time limit shows that the document is turned down before the expensive work, not
        // after it.
        EXPECT_LT(sure.elapsed(), 3'000);
        EXPECT_FALSE(r.first);
        EXPECT_TRUE(r.second.startsWith(QStringLiteral("Hata: UDF belgesi gerçek bir belgenin tutabileceğinden fazla")))
            << r.second.toStdString();
        // Neither document may leave an output behind; the check in the second round also covers
        // the first.
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

TEST_F(UdfPdf, FailuresAreReportedAndWriteNothing) {
    // The fixture has only named the path so far, so the source does not exist yet. This has its
    // own message, without the "Hata: " prefix of the later failures.
    IslemSonucu r = UDFtoPDFConverter::convert(udf, pdf);
    EXPECT_EQ(r, IslemSonucu(false, QStringLiteral("Dosya yok: ") + udf));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(UDFtoPDFConverter::convert_to_bytes(udf));

    ASSERT_TRUE(dosya_yaz(udf, "zip değil"));
    r = UDFtoPDFConverter::convert(udf, pdf);
    EXPECT_FALSE(r.first);
    EXPECT_TRUE(r.second.startsWith(QStringLiteral("Hata: "))) << r.second.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(UDFtoPDFConverter::convert_to_bytes(udf));

    UdfKurucu k;
    // The alignment is a word where a number is expected. Unlike an unknown number, which falls
    // back to left, this makes the whole conversion fail.
    k.p(QStringLiteral("Alignment=\"sol\""), {{QStringLiteral("x"), {}}});
    ASSERT_TRUE(udf_zip_yaz(udf, k.xml()));
    r = UDFtoPDFConverter::convert(udf, pdf);
    EXPECT_FALSE(r.first);
    EXPECT_TRUE(r.second.startsWith(QStringLiteral("Hata: "))) << r.second.toStdString();

    // A missing output folder; an earlier PDF stays when the rewrite fails.
    UdfKurucu iyi;
    iyi.p({}, {{QStringLiteral("Metin"), {}}});
    ASSERT_TRUE(udf_zip_yaz(udf, iyi.xml()));
    r = UDFtoPDFConverter::convert(udf, ortam.yol(QStringLiteral("yok/belge.pdf")));
    EXPECT_FALSE(r.first);
    EXPECT_TRUE(r.second.startsWith(QStringLiteral("Hata: "))) << r.second.toStdString();
    ASSERT_TRUE(UDFtoPDFConverter::convert(udf, pdf).first);
    // The good PDF is kept byte for byte and compared after a failed conversion to the same path,
    // so the output may be replaced only once the new one is complete.
    const QByteArray once = dosya_oku(pdf);
    ASSERT_TRUE(udf_zip_yaz(udf, k.xml()));
    EXPECT_FALSE(UDFtoPDFConverter::convert(udf, pdf).first);
    EXPECT_EQ(dosya_oku(pdf), once);
}

TEST_F(UdfPdf, TheCommandLineProgram) {
    const QString program = QStringLiteral(MIRVELTA_UDF2PDF);
    // Waits for the program to end before reading, for at most two minutes. Only standard output
    // is returned, so the usage text and the errors checked below must be printed there and not on
    // standard error.
    const auto calistir = [&](const QStringList& argumanlar, QString* cikti) {
        QProcess p;
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start(program, argumanlar);
        EXPECT_TRUE(p.waitForFinished(120000));
        *cikti = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        return p.exitCode();
    };
    QString cikti;
    EXPECT_EQ(calistir({}, &cikti), 1);
    EXPECT_EQ(cikti, QStringLiteral("Kullanım: mirvelta-udf2pdf <dosya.udf> [çıktı.pdf]"));

    UdfKurucu k;
    k.p({}, {{QStringLiteral("Komut satırı ") + TURKCE, {}}});
    // The name holds a blank, a Turkish letter and a second dot. Only the last suffix may be
    // exchanged: "Dava dosyası.v2.udf" becomes "Dava dosyası.v2.pdf", not "Dava dosyası.pdf".
    const QString girdi = ortam.yol(QStringLiteral("Dava dosyası.v2.udf"));
    ASSERT_TRUE(udf_zip_yaz(girdi, k.xml()));
    EXPECT_EQ(calistir({girdi}, &cikti), 0);
    const QString beklenen = ortam.yol(QStringLiteral("Dava dosyası.v2.pdf"));
    EXPECT_EQ(cikti, QStringLiteral("PDF oluşturuldu: ") + beklenen);
    EXPECT_TRUE(pdf_oku(dosya_oku(beklenen)).sayfalar.value(0).contains(TURKCE));

    // With a second argument the output goes to that path instead of next to the source.
    EXPECT_EQ(calistir({girdi, pdf}, &cikti), 0);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(calistir({ortam.yol(QStringLiteral("yok.udf"))}, &cikti), 1);
    EXPECT_EQ(cikti, QStringLiteral("Dosya yok: ") + ortam.yol(QStringLiteral("yok.udf")));
}


// A hundred pages of what documents hold: a heading, tab lines, justified paragraphs with bold, italic,
// underlined and coloured runs, a line break inside a run, bordered tables, the header and the footer.
UdfKurucu yuz_sayfalik_belge() {
    const QStringList cumleler{
        QStringLiteral("Taraflar uyuşmazlığın konusunu ve beklentilerini ayrıntılı biçimde anlattılar."),
        QStringLiteral("Görüşmede ") + TURKCE + QStringLiteral(" harfli adlar tutanağa geçirildi."),
        QStringLiteral("Arabulucu, sürecin gizliliğini ve eşit hakları hatırlattı; fiyat, ofis ve afiş "
                       "giderleri de konuşuldu."),
        QStringLiteral("Ödeme takvimi (%15 peşin), teslim yeri ve masraflar tek tek ele alındı."),
        QStringLiteral("Vekiller söz alarak müvekkillerinin beyanlarını tekrar ettiler."),
    };
    const QString sekme = QStringLiteral("Alignment=\"0\" TabSet=\"168.0:0:0\" LineSpacing=\"0.25\"");
    UdfKurucu k;
    k.p(QStringLiteral("Alignment=\"1\""), {{QStringLiteral("T.C.\n"), QStringLiteral("bold=\"true\"")}});
    k.p(QStringLiteral("Alignment=\"1\""),
        {{QStringLiteral("ARABULUCULUK SON TUTANAĞI\n"), QStringLiteral("bold=\"true\"")}});
    k.p(sekme, {{QStringLiteral("Esas No\t"), QStringLiteral("bold=\"true\"")}, {QStringLiteral(": 2024/15\n"), {}}});
    for (int i = 0; i < 1250; ++i) {
        QString govde;
        // Gives 1 to 6 sentences: i = 0 gives 1, i = 5 gives 1 + 35 % 6 = 6, and i = 6 starts
        // again at 1. Paragraphs of different length put the page breaks at different places
        // within them.
        for (int j = 0; j < 1 + (i * 7) % 6; ++j) {
            govde += cumleler.at((i + j) % cumleler.size()) + QLatin1Char(' ');
        }
        const QString vurgu = i % 4 == 0   ? QStringLiteral("bold=\"true\"")
                              : i % 4 == 1 ? QStringLiteral("italic=\"true\"")
                              : i % 4 == 2 ? QStringLiteral("underline=\"true\"")
                                           : QStringLiteral("foreground=\"-16776961\"");
        k.p(QStringLiteral("Alignment=\"%1\" FirstLineIndent=\"35.0\"").arg(i % 7 == 0 ? 0 : 3),
            {{QStringLiteral("%1. ").arg(i + 1), {}},
             {QStringLiteral("Madde %1").arg(i + 1), vurgu},
             {QLatin1Char(' ') + govde.trimmed() + (i % 9 == 4 ? QStringLiteral("\nİkinci satır.\n")
                                                                : QStringLiteral("\n")),
              {}}});
        if (i % 11 == 10) {
            k.p(sekme, {{QStringLiteral("Başvurucu %1\t").arg(i), QStringLiteral("bold=\"true\"")},
                        {QStringLiteral(": Ayşe Kaya, Kızılay Mah. Ankara\n"), {}}});
            k.p({}, {{QStringLiteral("\n"), {}}});
        }
        // True for i = 150, 450, 750 and 1050, which makes four tables spread over the document.
        if (i % 300 == 150) {
            QList<QList<QString>> satirlar;
            // The amounts and days are computed from the row: the seventh reads "Kalem 7" with 7 ×
            // 1250 = 8750 and day 11.
            for (int r = 0; r < 14; ++r) {
                satirlar.append({QStringLiteral("Kalem %1").arg(r + 1),
                                 QStringLiteral("%1,00 TL ödeme, %2. gün içinde yapılacaktır.")
                                     .arg((r + 1) * 1250)
                                     .arg(r + 5)});
            }
            k.tablo(QStringLiteral("columnCount=\"2\" columnSpans=\"4500,9500\" border=\"borderAll\""), satirlar);
        }
    }
    // The sentence names 5070 and elektronik, which brings in the signature footer; the "Esas No"
    // line at the start brings in the header and the page numbers.
    k.p({}, {{QStringLiteral("Bu tutanak 5070 sayılı Kanun uyarınca elektronik imza ile imzalanmıştır.\n"), {}}});
    return k;
}


// The pages of a hundred-page document hold the text they held when it was recorded (page texts separated
// by U+001E), and three of them (the first, the first with a table, the last) each word where it stood,
// within a quarter point: the recording is the painter's output the renderer must keep.
TEST_F(UdfPdf, AHundredPagesHoldTheirRecordedTextAndPlaces) {
    ASSERT_TRUE(udf_zip_yaz(udf, yuz_sayfalik_belge().xml()));
    const auto bayt = UDFtoPDFConverter::convert_to_bytes(udf);
    ASSERT_TRUE(bayt);
    const PdfMetni m = pdf_oku(*bayt);
    const QString klasor = QStringLiteral(MIRVELTA_TEST_VERI "/udf_pdf/");
    const QStringList beklenen =
        QString::fromUtf8(dosya_oku(klasor + QStringLiteral("yuz_sayfa_metinleri.txt"))).split(QChar(0x1E));
    // Stops the test on a different page count, because the loop below indexes the recorded list
    // with the page numbers of the new document.
    ASSERT_EQ(m.sayfa, beklenen.size());
    EXPECT_GE(m.sayfa, 100);
    for (int i = 0; i < m.sayfa; ++i) {
        EXPECT_EQ(m.sayfalar.at(i), beklenen.at(i)) << "page " << i + 1;
    }
    EXPECT_EQ(m.baslik, UDFtoPDFConverter::BELGE_BASLIGI);

    // The distance from the beginning is the page's index. If no page holds the row, find_if
    // returns the end, the index equals the page count and the next check stops the test.
    const int tablolu = static_cast<int>(std::find_if(m.sayfalar.begin(), m.sayfalar.end(),
                                                      [](const QString& s) {
                                                          return s.contains(QStringLiteral("Kalem 7"));
                                                      }) -
                                         m.sayfalar.begin());
    ASSERT_LT(tablolu, m.sayfa);
    QString yerler;
    for (const int s : {0, tablolu, m.sayfa - 1}) {
        for (const auto& [sozcuk, r] : sozcukler(*bayt, s)) {
            // The word is filled in last on purpose: the document contains "(%15", and a later
            // arg() would take its "%1" for a marker and overwrite it.
            yerler += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
                          .arg(s + 1)
                          .arg(r.x(), 0, 'f', 2)
                          .arg(r.y(), 0, 'f', 2)
                          .arg(r.width(), 0, 'f', 2)
                          .arg(r.height(), 0, 'f', 2)
                          .arg(sozcuk);
        }
    }
    const QStringList olan = yerler.split(QLatin1Char('\n'));
    const QStringList kayitli =
        QString::fromUtf8(dosya_oku(klasor + QStringLiteral("yuz_sayfa_yerleri.tsv"))).split(QLatin1Char('\n'));
    // Both texts end in a line break, so both lists end in an empty entry; that entry is what the
    // size check in the loop skips.
    ASSERT_EQ(olan.size(), kayitli.size());
    for (qsizetype i = 0; i < olan.size(); ++i) {
        const QStringList a = olan.at(i).split(QLatin1Char('\t'));
        const QStringList b = kayitli.at(i).split(QLatin1Char('\t'));
        ASSERT_EQ(a.size(), b.size()) << kayitli.at(i).toStdString();
        if (a.size() < 6) {
            continue;
        }
        // Page and word have to match exactly; only the four numbers of the box may differ, by up
        // to a quarter point.
        EXPECT_EQ(a.at(0), b.at(0));
        EXPECT_EQ(a.at(5), b.at(5)) << "page " << b.at(0).toStdString();
        for (int k = 1; k <= 4; ++k) {
            EXPECT_NEAR(a.at(k).toDouble(), b.at(k).toDouble(), 0.25)
                << "page " << b.at(0).toStdString() << ", \"" << b.at(5).toStdString() << "\"";
        }
    }
}

TEST_F(UdfPdf, ConversionsOnWorkerThreadsAtOnce) {
    UdfKurucu k;
    for (int i = 0; i < 40; ++i) {
        k.p(QStringLiteral("Alignment=\"3\""),
            {{QStringLiteral("Paragraf %1: ").arg(i) + TURKCE + QStringLiteral(" ").repeated(3) +
                  QStringLiteral("uzlaşma görüşmesinin ayrıntıları burada yer alır.\n"),
              {}}});
    }
    ASSERT_TRUE(udf_zip_yaz(udf, k.xml()));
    std::vector<std::thread> isciler;
    // Sized before the threads start, so each one writes to its own element and the vector never
    // moves its storage meanwhile. No lock is needed for that.
    std::vector<IslemSonucu> sonuclar(4);
    for (int i = 0; i < 4; ++i) {
        // The counter is captured by value, since it goes on changing while the thread runs. The
        // threads all read the same source but write to separate outputs.
        isciler.emplace_back([&, i] {
            sonuclar[static_cast<std::size_t>(i)] =
                UDFtoPDFConverter::convert(udf, ortam.yol(QStringLiteral("is%1.pdf").arg(i)));
        });
    }
    for (std::thread& t : isciler) {
        // The results may be read only after every thread has ended, so the checks are kept out of
        // the threads and made here afterwards.
        t.join();
    }
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(sonuclar[static_cast<std::size_t>(i)].first)
            << sonuclar[static_cast<std::size_t>(i)].second.toStdString();
        const PdfMetni m = pdf_oku(dosya_oku(ortam.yol(QStringLiteral("is%1.pdf").arg(i))));
        EXPECT_GE(m.sayfa, 1);
        // The last paragraph with its Turkish letters must be there in each output, which shows
        // that the text was written to the end and that no conversion disturbed another's glyphs.
        EXPECT_TRUE(m.sayfalar.join(QString()).contains(QStringLiteral("Paragraf 39: ") + TURKCE));
    }
}

// Whatever the reader accepts, the layout accepts: mutated documents are laid out, paginated and
// drawn without a crash or a hang.
TEST(UdfPdfFuzz, LayoutOfMutatedDocuments) {
    const QList<QByteArray> ornekler = udf_fuzz_ornekleri();
    // The fixed seed gives the same mutations on each run, so the input number printed by a
    // failure is enough to reproduce it.
    UdfMutator m(20250102u);
    for (int i = 0; i < 400; ++i) {
        OkunanUdf d;
        try {
            d = UDFParser::parse_xml(m.uret(ornekler.at(i % ornekler.size())));
        } catch (const UdfOkumaHatasi&) {
            continue;
        }
        const BelgePlani plan = UDFtoPDFConverter::_build(d);
        const SayfaPlani sp = UDFtoPDFConverter::sayfala(plan);
        ASSERT_FALSE(sp.sayfalar.empty()) << "input " << i;
        // A small input must not unfold into an endless document. The bound also catches a
        // pagination that keeps adding pages without making progress.
        ASSERT_LT(sp.sayfalar.size(), 1000u) << "input " << i;
        // Drawing costs more than laying out, so at most 20 of the 400 inputs are drawn, fewer if
        // the parser refused some of them.
        if (i % 20 == 0) {
            EXPECT_TRUE(UDFtoPDFConverter::ciz(plan, sp).startsWith("%PDF")) << "input " << i;
        }
    }
}

} // namespace

/*
 * Turns a UDF document into PDF bytes in three passes: _build makes a plan of flowables from the
 * parsed records, sayfala breaks that plan into lines placed on pages, and ciz writes the pages
 * out. convert and convert_to_bytes run the chain on an existing file, while convert_from_data
 * first fills a template into a temporary UDF and passes it to convert. The passes share the font
 * family that FontManager settles on its first call, so text is drawn with the face it was
 * measured with. Measuring and page writing are spread over threads, but page breaking runs in
 * order, because a block starts where the one before it ended. The plan has to outlive page
 * breaking, which keeps a reference to it and pointers into it.
 */
#include "udf_to_pdf.h"

#include "core/araclar/atomik_yazici.h"
#include "core/araclar/udf/pdf_yazici.h"
#include "core/araclar/udf/udf_kapsayici.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTextLayout>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>

namespace mirvelta::udf {

namespace {

const QChar NBSP(0x00A0);
// A face lacking even one of these letters is refused by kaydet.
const QString TURKCE_HARFLER = QStringLiteral("ğüşıöçİĞÜŞIÖÇ");

} // namespace

// --- Font set ---------------------------------------------------------------------------------------------

const QList<FontManager::Aday>& FontManager::adaylar() {
    // In order of preference: dene takes the first entry whose regular and bold files exist and
    // register under one family. Within an entry each style may list several paths, of which the
    // first existing file counts.
    static const QList<Aday> liste{
        {QStringLiteral("TimesNewRoman"),
         {QStringLiteral("C:\\Windows\\Fonts\\times.ttf"), QStringLiteral("C:\\Windows\\Fonts\\Times.ttf")},
         {QStringLiteral("C:\\Windows\\Fonts\\timesbd.ttf"),
          QStringLiteral("C:\\Windows\\Fonts\\Timesbd.ttf")},
         {QStringLiteral("C:\\Windows\\Fonts\\timesi.ttf")},
         {QStringLiteral("C:\\Windows\\Fonts\\timesbi.ttf")}},
        {QStringLiteral("LiberationSerif"),
         {QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf")},
         {QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf")},
         {QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSerif-Italic.ttf")},
         {QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSerif-BoldItalic.ttf")}},
        {QStringLiteral("DejaVuSerif"),
         {QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf")},
         {QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf")},
         {QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif-Italic.ttf")},
         {QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif-BoldItalic.ttf")}},
    };
    return liste;
}

namespace {

QString ilk_var_olan(const QStringList& yollar) {
    for (const QString& y : yollar) {
        if (QFileInfo(y).isFile()) {
            return y;
        }
    }
    return {};
}

// Registers one face; its family name, or empty when the file is no usable font or lacks a Turkish letter.
QString kaydet(const QString& yol) {
    // A raw font shows which letters the file covers without adding it to the application's font
    // database, so a face that fails the test is not registered. The size given here has no
    // bearing on the coverage.
    const QRawFont ham(yol, 12);
    if (!ham.isValid()) {
        return {};
    }
    for (const QChar c : TURKCE_HARFLER) {
        if (!ham.supportsCharacter(c)) {
            return {};
        }
    }
    const int kimlik = QFontDatabase::addApplicationFont(yol);
    if (kimlik < 0) {
        return {};
    }
    const QStringList aileler = QFontDatabase::applicationFontFamilies(kimlik);
    // A font file may hold several families; the first name stands for the file.
    return aileler.isEmpty() ? QString() : aileler.first();
}

} // namespace

// Regular and bold are both required and must report the same family name, because yazi_tipi asks
// for a face by family and weight alone. A candidate that fails either condition is passed over
// for the next one.
std::optional<FontManager::YaziTipleri> FontManager::dene(const QList<Aday>& adaylar) {
    for (const Aday& a : adaylar) {
        const QString regular = ilk_var_olan(a.regular);
        const QString bold = ilk_var_olan(a.bold);
        if (regular.isEmpty() || bold.isEmpty()) {
            continue;
        }
        const QString aile = kaydet(regular);
        if (aile.isEmpty() || kaydet(bold) != aile) {
            continue;
        }
        const QString italic = ilk_var_olan(a.italic);
        const QString bold_italic = ilk_var_olan(a.bold_italic);
        // The slanted faces are optional and their results are ignored. Without them, italic text
        // resolves to an upright face and glifleri_ekle marks its glyphs to be slanted.
        if (!italic.isEmpty()) {
            kaydet(italic);
        }
        if (!bold_italic.isEmpty()) {
            kaydet(bold_italic);
        }
        return YaziTipleri{a.ad, aile};
    }
    return std::nullopt;
}

// The search runs once per process, and threads that call meanwhile wait for its result. A failed
// search is kept too: later calls return the same empty value without looking again or repeating
// the warning.
const std::optional<FontManager::YaziTipleri>& FontManager::initialize() {
    static std::once_flag bayrak;
    static std::optional<YaziTipleri> kume;
    std::call_once(bayrak, [] {
        kume = dene(adaylar());
        if (!kume) {
            qWarning().noquote() << QStringLiteral(
                "PDF için Türkçe harfleri gösterebilen bir TrueType yazı tipi bulunamadı.");
        }
    });
    return kume;
}

// Joins the runs as they are, before olc collapses blanks and tabs, so tabs and no-break spaces
// can still be found in the result.
QString ParagrafAkisi::metin() const {
    QString s;
    for (const Yazi& y : yazilar) {
        s += y.metin;
    }
    return s;
}

// --- Text, colours, decorations ---------------------------------------------------------------------------

namespace {

// A run's text without the line ends it starts and ends with.
QString satir_sonlari_kirpik(const QString& t) {
    // Moves in from both ends over carriage returns and line feeds. Breaks between other
    // characters stay: "\r\nAd\nSoyad\n" becomes "Ad\nSoyad", and olc later turns the inner break
    // into a new line. Text made of line ends alone becomes empty.
    qsizetype a = 0;
    qsizetype b = t.size();
    while (a < b && (t.at(a) == QLatin1Char('\n') || t.at(a) == QLatin1Char('\r'))) {
        ++a;
    }
    while (b > a && (t.at(b - 1) == QLatin1Char('\n') || t.at(b - 1) == QLatin1Char('\r'))) {
        --b;
    }
    return a == 0 && b == t.size() ? t : t.mid(a, b - a);
}

} // namespace

// With ham set, the line ends around the run are kept. That form shows whether a run really begins
// with a tab; the trimmed form is what gets printed.
QString UDFtoPDFConverter::_tx(const KodMetni& metin, const RunKaydi& run, bool ham) {
    const QString t = qmetin(run_metni(metin, run.s, run.l));
    return ham ? t : satir_sonlari_kirpik(t);
}

QColor UDFtoPDFConverter::_java_color(const std::optional<qint64>& fg) {
    return fg ? java_rengi(*fg) : QColor(0, 0, 0);
}

// Builds the page header from the document text. A line counts when it holds a number such as
// 2021/45 together with "esas no" or "karar no"; its first number is taken, and a later matching
// line replaces an earlier one. Lines "Esas No: 2021/45" and "Karar No: 2022/7" give "Esas No :
// 2021/45  /  Karar No : 2022/7".
QString UDFtoPDFConverter::_hdr(const QString& metin) {
    // The pair "\r\n" comes first among the alternatives, so it counts as one line end. Tried
    // after "\r", it would yield an extra empty line and use up two of the 25.
    static const QRegularExpression satir_sonu(QStringLiteral("\r\n|\r|\n|\u2028|\u2029|\u0085|\f|\v"));
    static const QRegularExpression esas(QStringLiteral(R"(esas\s*no)"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression karar(QStringLiteral(R"(karar\s*no)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression numara(QStringLiteral(R"([0-9]{4}/[0-9]+)"));
    // The first 25 lines only: the document's heading.
    QStringList satirlar;
    qsizetype bas = 0;
    // The matches are found lazily, so a long document is scanned no further than its 25th line
    // end. When no line end is left, the remaining text becomes the last line.
    for (auto it = satir_sonu.globalMatch(metin); satirlar.size() < 25;) {
        if (!it.hasNext()) {
            satirlar.append(metin.mid(bas));
            break;
        }
        const QRegularExpressionMatch m = it.next();
        satirlar.append(metin.mid(bas, m.capturedStart() - bas));
        bas = m.capturedEnd();
    }
    QString esas_no;
    QString karar_no;
    for (qsizetype i = 0; i < std::min<qsizetype>(25, satirlar.size()); ++i) {
        const QString s = satirlar.at(i).trimmed();
        const QRegularExpressionMatch n = numara.match(s);
        if (!n.hasMatch()) {
            continue;
        }
        if (esas.match(s).hasMatch()) {
            esas_no = n.captured(0);
        }
        if (karar.match(s).hasMatch()) {
            karar_no = n.captured(0);
        }
    }
    QStringList parcalar;
    if (!esas_no.isEmpty()) {
        parcalar.append(QStringLiteral("Esas No : ") + esas_no);
    }
    if (!karar_no.isEmpty()) {
        parcalar.append(QStringLiteral("Karar No : ") + karar_no);
    }
    // With one number found there is no separator; with none the result is empty, which _build and
    // ciz take to mean that there is no header.
    return parcalar.join(QStringLiteral("  /  "));
}

// The notice needs "5070" and, in any letter case, "elektronik" or "e-imza". Otherwise the result
// is empty and ciz draws no footer.
QString UDFtoPDFConverter::altbilgi_metni(const QString& metin) {
    if (!metin.contains(QStringLiteral("5070"))) {
        return {};
    }
    // As in the lower-cased text: every character of a match there lowers to one character of the word,
    // so it is among the case-insensitive matches, each checked by lowering it alone.
    const auto var = [&](const QString& sozcuk) {
        for (qsizetype i = metin.indexOf(sozcuk, 0, Qt::CaseInsensitive); i >= 0;
             i = metin.indexOf(sozcuk, i + 1, Qt::CaseInsensitive)) {
            if (metin.mid(i, sozcuk.size()).toLower() == sozcuk) {
                return true;
            }
        }
        return false;
    };
    return var(QStringLiteral("elektronik")) || var(QStringLiteral("e-imza")) ? ALTBILGI_5070 : QString();
}

// --- Measuring --------------------------------------------------------------------------------------------

namespace {

// Runs is(i) for every i below n, on up to four threads (the calling one among them) when there is enough
// to share; the first exception is passed on once all have stopped.
template <typename F> void paralel(std::size_t n, F&& is) {
    // hardware_concurrency may return 0 when the number is unknown; that is taken as one.
    const std::size_t donanim = std::max(1u, std::thread::hardware_concurrency());
    // A thread is worth starting for 32 items at least. On a machine with eight cores 63 items run
    // on the caller alone, 100 items on three threads and 128 or more on four.
    const std::size_t t = std::min<std::size_t>({donanim, 4, n / 32});
    if (t <= 1) {
        for (std::size_t i = 0; i < n; ++i) {
            is(i);
        }
        return;
    }
    std::atomic<std::size_t> sonraki{0};
    std::exception_ptr hata;
    std::mutex hata_kilidi;
    const auto calis = [&] {
        // The shared counter hands each index to exactly one thread, in no fixed order between
        // threads. The callback must therefore write nowhere but in its own slot, as the callers
        // here do with vectors sized beforehand.
        for (std::size_t i = sonraki++; i < n; i = sonraki++) {
            try {
                is(i);
            } catch (...) {
                const std::lock_guard<std::mutex> k(hata_kilidi);
                if (!hata) {
                    hata = std::current_exception();
                }
                // Moving the counter to the end stops the other threads after the item they are
                // on. Later increments only carry it beyond n, which still ends their loops.
                sonraki = n;
            }
        }
    };
    std::vector<std::thread> isciler;
    isciler.reserve(t - 1);
    for (std::size_t k = 1; k < t; ++k) {
        try {
            isciler.emplace_back(calis);
        } catch (const std::system_error&) {
            break; // no thread to be had: the threads there are do the rest
        }
    }
    // The calling thread takes items as well, so the work is finished even when not a single extra
    // thread could be started.
    calis();
    // The workers use the counter, the lock and the callback by reference. They must be joined
    // before those go out of scope, and so before an exception is passed on.
    for (std::thread& i : isciler) {
        i.join();
    }
    if (hata) {
        std::rethrow_exception(hata);
    }
}

// Layout works in points: a paint device of 72 dots per inch.
const QImage& olcum_aygiti() {
    static const QImage aygit = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        // 72 dots per inch are 72 / 0.0254 = 2834.6 dots per metre, hence 2835. One unit of the
        // layout is then one point of the page.
        i.setDotsPerMeterX(2835);
        i.setDotsPerMeterY(2835);
        return i;
    }();
    return aygit;
}

// Sizes are held at 1 or more, because Qt does not accept a point size of zero or less: the page
// number's font is the base size minus 2, which for a base of 1 would be -1. Hinting is off so
// that glyph widths are not fitted to the pixel grid of the 72 dpi device.
QFont yazi_tipi(const QString& aile, double boyut, bool kalin = false, bool egik = false) {
    QFont f(aile);
    f.setPointSizeF(std::max(1.0, boyut));
    f.setBold(kalin);
    f.setItalic(egik);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The codes of the document: 1 centre, 2 right, 3 justified, anything else left.
Qt::Alignment hizalama(int hiza) {
    switch (hiza) {
    case 1:
        return Qt::AlignHCenter;
    case 2:
        return Qt::AlignRight;
    case 3:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft;
    }
}

// One laid-out paragraph: its lines stand `satir` apart from its top.
struct Olculmus {
    // Shared, because each line placed on a page refers to the layout of its whole paragraph and
    // keeps it alive after page breaking is over.
    std::shared_ptr<QTextLayout> duzen;
    int satir_sayisi = 0;
    double satir = 0;
    double yukseklik() const { return satir_sayisi * satir; }
};

// Joins the runs into one string, noting each run's range in it as it grows, and then breaks the
// string into lines. The ranges count characters after collapsing: runs "Ad:\t" and " Ali" give
// "Ad: Ali" with ranges 0 to 4 and 4 to 7, because the blank of the second run follows one already
// there. No member state is touched, so paragraphs can be measured on several threads at once.
Olculmus olc(const ParagrafAkisi& p, double genislik_, const QString& aile, double taban) {
    // Tabs and runs of blanks are single word gaps; a no-break space keeps its width. A line break inside
    // the paragraph's text (a value of several lines filled into one placeholder) starts a new line.
    QString metin;
    QList<QTextLayout::FormatRange> bicimler;
    for (const Yazi& y : p.yazilar) {
        const qsizetype bas = metin.size();
        for (qsizetype i = 0; i < y.metin.size(); ++i) {
            QChar c = y.metin.at(i);
            // The carriage return of a "\r\n" pair is skipped and its line feed makes the break.
            // One standing alone is a break itself.
            if (c == QLatin1Char('\r')) {
                if (i + 1 < y.metin.size() && y.metin.at(i + 1) == QLatin1Char('\n')) {
                    continue;
                }
                c = QLatin1Char('\n');
            }
            if (c == QLatin1Char('\n')) {
                // A break before any text is dropped, as are those at the end further down. Breaks
                // in a row between text are kept and leave blank lines. The line separator starts
                // a new line without ending the paragraph for QTextLayout.
                if (!metin.isEmpty()) {
                    metin.append(QChar(QChar::LineSeparator));
                }
                continue;
            }
            if (c == QLatin1Char('\t')) {
                c = QLatin1Char(' ');
            }
            // The test looks at the joined text, not at the run, so blanks also collapse across
            // the border between two runs.
            if (c == QLatin1Char(' ') &&
                (metin.isEmpty() || metin.back() == QLatin1Char(' ') || metin.back() == QChar(QChar::LineSeparator))) {
                continue;
            }
            metin.append(c);
        }
        QTextCharFormat b;
        if (y.kalin || p.kalin_taban) {
            b.setFontWeight(QFont::Bold);
        }
        if (y.egik) {
            b.setFontItalic(true);
        }
        if (y.alti_cizili) {
            b.setFontUnderline(true);
        }
        b.setForeground(y.renk);
        // A run that collapsed to nothing gets no format range.
        if (metin.size() > bas) {
            bicimler.append({static_cast<int>(bas), static_cast<int>(metin.size() - bas), b});
        }
    }
    // The ranges are already noted when the end is trimmed, so the last one may reach past the
    // text. satir_cizimi cuts each range to its line.
    while (metin.endsWith(QLatin1Char(' ')) || metin.endsWith(QChar(QChar::LineSeparator))) {
        metin.chop(1);
    }
    Olculmus o;
    o.satir = p.satir;
    // The device supplies the resolution for measuring; nothing is painted on it.
    o.duzen = std::make_shared<QTextLayout>(metin, yazi_tipi(aile, taban, p.kalin_taban),
                                            const_cast<QImage*>(&olcum_aygiti()));
    QTextOption secenek(hizalama(p.hiza));
    // Lines break between words. A word is split just when it is wider than a whole line, so a
    // long unbroken string cannot run out of its column.
    secenek.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    secenek.setUseDesignMetrics(true);
    o.duzen->setTextOption(secenek);
    o.duzen->setFormats(bicimler);
    // Keeps the shaped text in the layout after measuring, since satir_cizimi reads the glyphs of
    // the same layout later.
    o.duzen->setCacheEnabled(true);
    o.duzen->beginLayout();
    double y = 0;
    for (bool ilk = true;; ilk = false) {
        QTextLine satir = o.duzen->createLine();
        if (!satir.isValid()) {
            break;
        }
        // The first-line indent is added to the left indent. A negative value makes a hanging
        // indent, which _rtab_table uses for values that begin with a colon.
        const double girinti = p.sol + (ilk ? p.ilk : 0);
        // Indents may together exceed the column. With a width of at least 1 the line still takes
        // some text and the loop moves on.
        satir.setLineWidth(std::max(1.0, genislik_ - girinti - p.sag));
        satir.setPosition(QPointF(girinti, y));
        // Lines follow each other at the fixed pitch of the paragraph, whatever the font's own
        // height. satirlar relies on this when it computes a line's top as its number times the
        // pitch.
        y += p.satir;
        ++o.satir_sayisi;
    }
    o.duzen->endLayout();
    return o;
}

// --- Flowables --------------------------------------------------------------------------------------------

class PlanKurucu {
public:
    // The plan must already carry the base size, from which the fonts are made here, and the
    // content width, which the tab rows and tables read later. Document and plan are held by
    // reference.
    PlanKurucu(const OkunanUdf& belge, BelgePlani& plan, const QString& aile)
        : belge_(belge), plan_(plan), aile_(aile), metin_(kod_metni(belge.cdata)), fsz_(plan.taban),
          duz_(yazi_tipi(aile, fsz_)), kalin_(yazi_tipi(aile, fsz_, true)), duz_olcu_(duz_, &olcum_aygiti()),
          kalin_olcu_(kalin_, &olcum_aygiti()) {}

    // Appends at most one flowable per record, in document order. A table without rows adds
    // nothing.
    void oge(const OgeKaydi& o) {
        if (const auto* p = std::get_if<ParagrafKaydi>(&o)) {
            plan_.akislar.push_back(_rp(*p));
        } else if (const auto* t = std::get_if<TabloKaydi>(&o)) {
            if (auto tablo = _rt(*t)) {
                plan_.akislar.push_back(std::move(*tablo));
            }
        }
    }

private:
    // A positive ls is the extra over single spacing: 0.5 at a base of 12 gives 18 points. Zero or
    // less falls back to the caller's usual factor, so 1.35 gives 16.2.
    double satir_araligi(double ls, double normal) const { return ls > 0 ? (1 + ls) * fsz_ : normal * fsz_; }

    // Makes the printable runs. Tabs at the start of a run are removed, as _rp expresses those of
    // the first run as an indent, and a run with nothing else in it is left out.
    QList<Yazi> _mk(const ParagrafKaydi& p) const {
        QList<Yazi> yazilar;
        for (const RunKaydi& r : p.contents) {
            QString t = tx(r);
            qsizetype k = 0;
            while (k < t.size() && t.at(k) == QLatin1Char('\t')) {
                ++k;
            }
            t.remove(0, k);
            if (t.isEmpty()) {
                continue;
            }
            yazilar.append({t, r.b, r.i, r.u, UDFtoPDFConverter::_java_color(r.fg)});
        }
        if (yazilar.isEmpty()) {
            // The layout skips table paragraphs without runs, and an empty text would show no
            // height, so one no-break space holds the line.
            yazilar.append({QString(NBSP)});
        }
        return yazilar;
    }

    QString birlesik(const ParagrafKaydi& p, bool ham) const {
        QString s;
        for (const RunKaydi& r : p.contents) {
            s += tx(r, ham);
        }
        return s;
    }

    // Chooses between a spacer for blank text, a label and value row for text with a tab in the
    // middle, and an ordinary paragraph.
    Akis _rp(const ParagrafKaydi& p) const {
        if (birlesik(p, false).trimmed().isEmpty()) {
            // At a base of 12, no ls gives 6 points, an ls of 0.1 is raised to 0.3 and gives 3.6,
            // and an ls of 1 gives 12.
            return BoslukAkisi{p.ls > 0 ? std::max(p.ls, 0.3) * fsz_ : 0.5 * fsz_};
        }
        // Leading tabs are skipped before the search, so "\tMadde 1" stays an indented paragraph
        // while "Ad\tAli" becomes a tab row. _rtab reads the tab position without a check and
        // depends on this condition.
        if (p.tab && *p.tab > 0) {
            const QString ham = birlesik(p, true);
            qsizetype k = 0;
            while (k < ham.size() && ham.at(k) == QLatin1Char('\t')) {
                ++k;
            }
            if (ham.indexOf(QLatin1Char('\t'), k) >= 0) {
                return _rtab(p);
            }
        }
        ParagrafAkisi a;
        a.yazilar = _mk(p);
        a.satir = satir_araligi(p.ls, 1.35);
        a.sol = p.li;
        a.sag = p.ri;
        // So deep an indent means centring. The indents stay in force, so the text is centred in
        // the space they leave, while the document's alignment and first-line indent are passed
        // over.
        if (p.li >= 200) {
            a.hiza = 1;
            return a;
        }
        a.hiza = (p.align >= 0 && p.align <= 3) ? p.align : 0;
        a.ilk = p.fli;
        // A first-line indent given in the document wins. Without one, a tab at the very start of
        // the first run stands for it and moves the line to the first tab stop, or by 35 points
        // when there is none.
        if (p.fli == 0 && !p.contents.isEmpty() &&
            tx(p.contents.first(), true).startsWith(QLatin1Char('\t'))) {
            a.ilk = p.tab_stops.isEmpty() ? 35.0 : p.tab_stops.first();
        }
        return a;
    }

    // A stretch of a label and value row. A label segment may still end with its tab, which marks
    // where the label stops; value segments hold none.
    struct Parca {
        QString metin;
        bool kalin, alti;
        QColor renk;
        bool deger; // value side
    };

    // Sorts the runs into label and value around the first tab, picks the horizontal position of
    // the value, and then lets the value's length decide between a two-column row and a flowing
    // paragraph.
    Akis _rtab(const ParagrafKaydi& p) const {
        // Tab count: the first run of tabs in the text.
        const QString metin = birlesik(p, false);
        // Counted on the joined text, because tabs in a row may be spread over several runs:
        // "Davacı\t\t: Ali" counts 2.
        int sekme = 0;
        for (qsizetype k = metin.indexOf(QLatin1Char('\t'));
             k >= 0 && k < metin.size() && metin.at(k) == QLatin1Char('\t'); ++k) {
            ++sekme;
        }
        // Segments.
        QList<Parca> parcalar;
        bool sekme_goruldu = false;
        for (const RunKaydi& r : p.contents) {
            const QString& t = tx(r);
            const QColor renk = UDFtoPDFConverter::_java_color(r.fg);
            if (!t.contains(QLatin1Char('\t'))) {
                parcalar.append({t, r.b, r.u, renk, sekme_goruldu});
                continue;
            }
            // For "Davacı\t\t: Ali" the parts are "Davacı", "" and ": Ali". The label segment
            // becomes "Davacı\t" and son_dolu ends as ": Ali", which starts the value.
            const QStringList bolumler = t.split(QLatin1Char('\t'));
            QString son_dolu;
            for (qsizetype k = 1; k < bolumler.size(); ++k) {
                if (!bolumler.at(k).trimmed().isEmpty()) {
                    son_dolu = bolumler.at(k);
                }
            }
            if (!sekme_goruldu) {
                // When the tab opens the run, the label came in earlier runs. A segment with just
                // the tab is added so that the measuring below knows where the label ends.
                if (bolumler.first().isEmpty()) {
                    parcalar.append({QStringLiteral("\t"), false, false, QColor(0, 0, 0), false});
                } else {
                    parcalar.append({bolumler.first() + QLatin1Char('\t'), r.b, r.u, renk, false});
                }
                if (!son_dolu.isEmpty()) {
                    parcalar.append({son_dolu, r.b, r.u, renk, true});
                }
                sekme_goruldu = true;
            } else {
                QStringList ikisi;
                if (!bolumler.first().isEmpty()) {
                    ikisi.append(bolumler.first());
                }
                if (!son_dolu.isEmpty()) {
                    ikisi.append(son_dolu);
                }
                parcalar.append({ikisi.join(QLatin1Char(' ')), r.b, r.u, renk, true});
            }
        }
        // Label width, up to the text before the first tab.
        double etiket_gen = 0;
        for (const Parca& s : parcalar) {
            if (s.deger) {
                continue;
            }
            const QFont& f = s.kalin ? kalin_ : duz_;
            const qsizetype t = s.metin.indexOf(QLatin1Char('\t'));
            etiket_gen += genislik(f, t < 0 ? s.metin : s.metin.left(t));
            if (t >= 0) {
                break;
            }
        }
        // Tab position.
        const double tab = *p.tab;
        QList<double> duraklar = p.tab_stops.isEmpty() ? QList<double>{tab} : p.tab_stops;
        std::sort(duraklar.begin(), duraklar.end());
        // Gives the first stop beyond the limit, or a place at least 8 points after the label when
        // there is none. With a label of 80 and the limit 82, stops 70 and 150 give 150; a single
        // stop at 70 gives 88.
        const auto ilk_otesi = [&](double sinir) {
            for (double d : duraklar) {
                if (d > sinir) {
                    return d;
                }
            }
            return std::max(tab, etiket_gen + 8);
        };
        double konum = 0;
        // Several tabs step through the stops: two tabs with stops 50, 100 and 150 lead to 100. If
        // the label is 110 wide and already covers that stop, the first one beyond 112 is taken,
        // here 150.
        if (sekme > 1 && duraklar.size() >= sekme) {
            konum = duraklar.at(sekme - 1);
            if (konum <= etiket_gen) {
                konum = ilk_otesi(etiket_gen + 2);
            }
        } else {
            konum = ilk_otesi(etiket_gen + 2);
        }
        QString deger;
        for (const Parca& s : parcalar) {
            if (s.deger) {
                deger += s.metin;
            }
        }
        deger = deger.trimmed();
        const double pw = plan_.pw;
        // Two and a half lines is the limit for the narrow column. With a content width of 510 and
        // the value at 150 the column is 360 wide, so a value longer than 900 goes to the full
        // width. When no column is left at all, the right side is zero or negative and a value of
        // any width goes there too.
        if (genislik(duz_, deger) > 2.5 * (pw - konum)) {
            return _rtab_fullwidth(p, parcalar, etiket_gen, konum);
        }
        return _rtab_table(p, parcalar, deger, konum);
    }

    // Label, gap and value form one paragraph, so that lines after the first use the whole width
    // instead of staying in the value's column.
    Akis _rtab_fullwidth(const ParagrafKaydi& p, const QList<Parca>& parcalar, double etiket_gen,
                         double konum) const {
        ParagrafAkisi a;
        for (const Parca& s : parcalar) {
            if (!s.deger) {
                QString t = s.metin;
                t.remove(QLatin1Char('\t'));
                if (!t.isEmpty()) {
                    a.yazilar.append({t, s.kalin, false, s.alti, s.renk});
                }
            }
        }
        // The gap is filled with no-break spaces, since olc would shrink ordinary ones to a single
        // blank. The count is rounded down and is at least 1: a gap of 70 with a space 3 wide
        // gives 23.
        const double bosluk = std::max(konum - etiket_gen, fsz_);
        const int adet = std::max(1, static_cast<int>(std::floor(bosluk / genislik(duz_, QString(NBSP)))));
        a.yazilar.append({QString(adet, NBSP)});
        for (const Parca& s : parcalar) {
            if (s.deger && !s.metin.isEmpty()) {
                a.yazilar.append({s.metin, s.kalin, false, s.alti, s.renk});
            }
        }
        // Left, centre and right are kept; any other code means justified here, unlike in _rp,
        // where an unknown code means left.
        a.hiza = (p.align >= 0 && p.align <= 2) ? p.align : 3;
        a.satir = satir_araligi(p.ls, 1.35);
        return a;
    }

    // Builds a table of one row with two cells and no padding. The first column is as wide as the
    // value's position, so the value begins exactly there, and the second takes the rest of the
    // content width.
    Akis _rtab_table(const ParagrafKaydi& p, const QList<Parca>& parcalar, const QString& deger,
                     double konum) const {
        const double satir = satir_araligi(p.ls, 1.25);
        ParagrafAkisi sol;
        // Makes the whole label bold, whatever its runs say, because olc combines this flag with
        // that of each run.
        sol.kalin_taban = true;
        sol.satir = satir;
        ParagrafAkisi sag;
        sag.satir = satir;
        for (const Parca& s : parcalar) {
            if (!s.deger) {
                const qsizetype t = s.metin.indexOf(QLatin1Char('\t'));
                const QString m = t < 0 ? s.metin : s.metin.left(t);
                if (!m.isEmpty()) {
                    sol.yazilar.append({m, s.kalin, false, s.alti});
                }
            } else if (!s.metin.isEmpty()) {
                sag.yazilar.append({s.metin, s.kalin, false, s.alti, s.renk});
            }
        }
        // A hanging indent by the width of the colon and its blank: the first line starts at w - w
        // = 0, the following ones at w, so wrapped text stands under the text and not under the
        // colon.
        if (deger.startsWith(QStringLiteral(": "))) {
            const double w = genislik(duz_, QStringLiteral(": "));
            sag.sol = w;
            sag.ilk = -w;
        }
        for (ParagrafAkisi* a : {&sol, &sag}) {
            // tablo skips paragraphs without runs, so an empty side gets a no-break space to keep
            // its line. trimmed also strips no-break spaces, hence the second test, which leaves a
            // side that already has one as it is.
            if (a->metin().trimmed().isEmpty() && !a->metin().contains(NBSP)) {
                a->yazilar = {Yazi{QString(NBSP)}};
            }
        }
        TabloAkisi t;
        t.sekme_satiri = true;
        t.sutunlar = {konum, plan_.pw - konum};
        t.dolgu_ust = t.dolgu_alt = t.dolgu_sol = t.dolgu_sag = 0;
        t.satirlar.append(SatirAkisi{std::nullopt, {HucreAkisi{{sol}}, HucreAkisi{{sag}}}});
        return t;
    }

    // The document's widths count as proportions of the content width: 100 and 300 on a width of
    // 510 give 127.5 and 382.5. A single negative width discards them all.
    std::optional<TabloAkisi> _rt(const TabloKaydi& t) const {
        if (t.rows.isEmpty()) {
            return std::nullopt;
        }
        const double pw = plan_.pw;
        qsizetype en_cok = 0;
        for (const SatirKaydi& r : t.rows) {
            en_cok = std::max(en_cok, r.cells.size());
        }
        QList<double> sutunlar;
        const bool olumsuz = std::any_of(t.cs.begin(), t.cs.end(), [](qint64 v) { return v < 0; });
        if (!t.cs.isEmpty() && !olumsuz) {
            double toplam = 0;
            for (qint64 v : t.cs) {
                toplam += static_cast<double>(v);
            }
            // Widths that are all zero would divide by zero. With a total of 1 they stay zero, and
            // the next step replaces them with equal columns.
            if (toplam <= 0) {
                toplam = 1;
            }
            for (qint64 v : t.cs) {
                sutunlar.append(static_cast<double>(v) / toplam * pw);
            }
        }
        if (sutunlar.isEmpty() ||
            std::all_of(sutunlar.begin(), sutunlar.end(), [](double v) { return v <= 0; })) {
            // The column count is bounded before it is used, so that zero cannot divide and a huge
            // number cannot build a huge list.
            const qint64 n = std::clamp<qint64>(t.cc, 1, 64);
            sutunlar = QList<double>(n, pw / static_cast<double>(n));
        }
        const qsizetype verilen = sutunlar.size();
        if (en_cok > verilen) {
            // Cells beyond the given widths share the width with them, so nothing falls off the page.
            const double oran = static_cast<double>(verilen) / static_cast<double>(en_cok);
            // Widths 200 and 310 on 510 with a row of three cells: the factor 2/3 gives 133.3 and
            // 206.7, the added column is 510 / 3 = 170, and the sum is 510 again.
            for (double& s : sutunlar) {
                s *= oran;
            }
            while (sutunlar.size() < en_cok) {
                sutunlar.append(pw / static_cast<double>(en_cok));
            }
        }
        TabloAkisi a;
        a.sutunlar = sutunlar;
        // The default "borderNone" therefore draws no grid; a border name without "none" in it
        // does.
        a.izgara = !t.border.contains(QStringLiteral("none"), Qt::CaseInsensitive);
        for (const SatirKaydi& r : t.rows) {
            SatirAkisi s;
            // A positive mh fixes the row's height: 100 gives 45 points, and the result is no less
            // than 0.8 of the base size. Otherwise the height stays unset and tablo takes it from
            // the content.
            if (r.mh > 0) {
                s.yukseklik = std::max(r.mh * 0.45, 0.8 * fsz_);
            }
            // Short rows are filled up with empty cells, so that each row has one cell per column.
            for (qsizetype c = 0; c < sutunlar.size(); ++c) {
                HucreAkisi h;
                if (c < r.cells.size()) {
                    for (const ParagrafKaydi& p : r.cells.at(c).paras) {
                        ParagrafAkisi pa;
                        pa.satir = 1.25 * fsz_;
                        // A blank paragraph keeps its place in the cell but gets no runs. Both
                        // olc_hepsini and tablo pass over such entries, and they must keep doing
                        // so alike.
                        if (!birlesik(p, false).trimmed().isEmpty()) {
                            pa.yazilar = _mk(p);
                            pa.hiza = (p.align >= 0 && p.align <= 3) ? p.align : 0;
                            // The indent is limited to 40% of the column, so that text in a narrow
                            // one still has room. Columns beyond the given widths allow up to 50
                            // points.
                            pa.sol = std::min(p.li, c < verilen ? 0.4 * sutunlar.at(c) : 50.0);
                        }
                        h.paragraflar.append(pa);
                    }
                }
                s.hucreler.append(h);
            }
            a.satirlar.append(s);
        }
        return a;
    }

    const OkunanUdf& belge_;
    BelgePlani& plan_;
    QString aile_;
    KodMetni metin_;
    // Members are initialised in the order of declaration: the base size must stand before the
    // fonts made from it, and the fonts before the metrics that read them.
    double fsz_;
    QFont duz_;
    QFont kalin_;
    QFontMetricsF duz_olcu_;
    QFontMetricsF kalin_olcu_;
    // The text of each run, read once: (start, length) -> text as stored, text without its line ends.
    mutable QHash<std::pair<qint64, qint64>, std::pair<QString, QString>> runlar_;

    // The reference points into the hash, and inserting another run may move the entries, so use
    // or copy the text before asking for a different run. The cache is filled from const methods
    // without a lock, which ties one builder to one thread.
    const std::pair<QString, QString>& run(const RunKaydi& r) const {
        auto it = runlar_.find({r.s, r.l});
        if (it == runlar_.end()) {
            const QString ham = UDFtoPDFConverter::_tx(metin_, r, true);
            it = runlar_.insert({r.s, r.l}, {ham, satir_sonlari_kirpik(ham)});
        }
        return *it;
    }
    const QString& tx(const RunKaydi& r, bool ham = false) const { return ham ? run(r).first : run(r).second; }
    // The metrics are chosen by the address of the font, not by its properties. Pass kalin_
    // itself: a copy of it would be measured as regular text.
    double genislik(const QFont& f, const QString& metin) const {
        return (&f == &kalin_ ? kalin_olcu_ : duz_olcu_).horizontalAdvance(metin);
    }
};

// An empty name means that no usable font was found. _build refuses to make a plan in that case,
// so the later passes can use the name without checking it.
const QString& aile_adi() {
    static const QString bos;
    const auto& kume = FontManager::initialize();
    return kume ? kume->aile : bos;
}

} // namespace

namespace {

// Numbers from outside kept within what a page can hold, so that no value can overflow the layout's
// arithmetic; an ordinary document is left exactly as it is.
void sinirla(ParagrafKaydi& p, double W) {
    // Negative indents stay possible down to one page width, so text may reach into the margin.
    p.li = std::clamp(p.li, -W, W);
    p.ri = std::clamp(p.ri, -W, W);
    p.fli = std::clamp(p.fli, -W, W);
    p.ls = std::clamp(p.ls, -1.0, 10.0);
    for (double& t : p.tab_stops) {
        t = std::clamp(t, -W, W);
    }
    if (p.tab) {
        p.tab = std::clamp(*p.tab, -W, W);
    }
}

// Works on a copy and leaves the caller's document as it was.
OkunanUdf olcule_getir(const OkunanUdf& kaynak, const QSizeF& sayfa) {
    OkunanUdf d = kaynak;
    const double W = sayfa.width();
    const double H = sayfa.height();
    // A size of zero or less counts as not given and becomes 12.
    d.fsz = d.fsz > 0 ? std::clamp(d.fsz, 1.0, 200.0) : 12.0;
    // Each margin is limited so that two at their limit still leave room. On A4 the side limit is
    // (595.28 - 72) / 2 = 261.6, which leaves 72 points of text width; from the height 102 points
    // remain, of which the frame in _build gives up 30.
    const double yatay = std::max(0.0, (W - 72) / 2);
    const double dikey = std::max(0.0, (H - 102) / 2);
    d.pf.lm = std::clamp(d.pf.lm, 0.0, yatay);
    d.pf.rm = std::clamp(d.pf.rm, 0.0, yatay);
    d.pf.tm = std::clamp(d.pf.tm, 0.0, dikey);
    d.pf.bm = std::clamp(d.pf.bm, 0.0, dikey);
    for (OgeKaydi& o : d.elems) {
        if (auto* p = std::get_if<ParagrafKaydi>(&o)) {
            sinirla(*p, W);
        } else if (auto* t = std::get_if<TabloKaydi>(&o)) {
            for (SatirKaydi& r : t->rows) {
                r.mh = std::clamp(r.mh, 0.0, H);
                for (HucreKaydi& h : r.cells) {
                    for (ParagrafKaydi& p : h.paras) {
                        sinirla(p, W);
                    }
                }
            }
        }
    }
    return d;
}

} // namespace

// Margins, base size and content width are set before the builder is created, because it reads
// them from the plan. Throws UdfOkumaHatasi when no font is available.
BelgePlani UDFtoPDFConverter::_build(const OkunanUdf& okunan, const std::optional<QPageSize>& ps) {
    const QString& aile = aile_adi();
    if (aile.isEmpty()) {
        throw UdfOkumaHatasi(QStringLiteral("Türkçe harfleri gösterebilen bir TrueType yazı tipi bulunamadı "
                                            "(Liberation Serif ya da DejaVu Serif kurulu olmalı)."));
    }
    BelgePlani plan;
    // In points from the size in millimetres (A4 is 210 by 297 mm): Qt rounds sizes in points.
    plan.sayfa = (ps ? *ps : QPageSize(QPageSize::A4)).size(QPageSize::Millimeter) * (72.0 / 25.4);
    const OkunanUdf belge = olcule_getir(okunan, plan.sayfa);
    plan.kenar = belge.pf;
    plan.taban = belge.fsz;
    const double W = plan.sayfa.width();
    const double H = plan.sayfa.height();
    plan.pw = W - plan.kenar.lm - plan.kenar.rm;
    // Frame: bottom edge at bottom margin + 12, top edge 18 below the top margin.
    plan.cerceve = QRectF(plan.kenar.lm, plan.kenar.tm + 18, plan.pw, H - plan.kenar.tm - plan.kenar.bm - 30);
    plan.baslik = _hdr(belge.cdata);
    plan.altbilgi = altbilgi_metni(belge.cdata);
    // A document with a recognised heading gets page numbers even if its footer does not ask for
    // them.
    plan.sayfa_no = belge.footer_pn || !plan.baslik.isEmpty();
    PlanKurucu kurucu(belge, plan, aile);
    for (const OgeKaydi& o : belge.elems) {
        kurucu.oge(o);
    }
    // A document without elements still yields a plan with one flowable.
    if (plan.akislar.empty()) {
        plan.akislar.push_back(BoslukAkisi{1});
    }
    return plan;
}

// --- Pages ------------------------------------------------------------------------------------------------

namespace {

// A laid-out line inside a cell or a paragraph, relative to its block's top.
struct Satir {
    std::shared_ptr<QTextLayout> duzen;
    int no;
    double ust;
    double yuk;
    double x; // left edge of the block the layout's positions are relative to
};

class Sayfalayici {
public:
    // The first page exists from the start, so sayfa can rely on there being a last one. y_ runs
    // downwards from the top of the padded frame.
    explicit Sayfalayici(const BelgePlani& plan)
        : plan_(plan), aile_(aile_adi()), ust_(plan.cerceve.top() + plan.dolgu),
          alt_(plan.cerceve.bottom() - plan.dolgu), sol_(plan.cerceve.left() + plan.dolgu),
          ic_gen_(plan.cerceve.width() - 2 * plan.dolgu) {
        sonuc_.sayfalar.emplace_back();
        y_ = ust_;
    }

    // Measures everything first and then places the flowables one after the other. The result is
    // moved out, so an instance serves for one run.
    SayfaPlani calistir() {
        olc_hepsini();
        for (std::size_t i = 0; i < plan_.akislar.size(); ++i) {
            const Akis& a = plan_.akislar[i];
            if (const auto* b = std::get_if<BoslukAkisi>(&a)) {
                yer_kaydet(static_cast<int>(i));
                // The small tolerance absorbs rounding in the added heights. Without it a block
                // that fits exactly could be pushed to the next page.
                if (y_ + b->yukseklik > alt_ + 1e-6) {
                    yeni_sayfa(); // a space that does not fit ends the page and is dropped
                } else {
                    y_ += b->yukseklik;
                }
            } else if (const auto* p = std::get_if<ParagrafAkisi>(&a)) {
                paragraf(static_cast<int>(i), *p);
            } else if (const auto* t = std::get_if<TabloAkisi>(&a)) {
                tablo(static_cast<int>(i), *t);
            }
        }
        return std::move(sonuc_);
    }

private:
    Sayfa& sayfa() { return sonuc_.sayfalar.back(); }
    // Judged by the cursor alone, so a spacer placed at the top of a page already counts as
    // content.
    bool bos_mu() const { return y_ <= ust_ + 1e-6; }
    void yeni_sayfa() {
        sonuc_.sayfalar.emplace_back();
        y_ = ust_;
    }
    // Notes where flowable i begins on the current page. After each page break inside it the
    // flowable is noted again, so it can have entries on several pages.
    void yer_kaydet(int i) { sayfa().akis_yerleri.emplace_back(i, y_); }

    // Every paragraph of the plan laid out at once, spread over threads: the paragraphs do not depend on
    // each other, the pages are then filled in order from these.
    void olc_hepsini() {
        struct Is {
            const ParagrafAkisi* p;
            double genislik;
        };
        // The jobs must be listed in the order in which paragraf and tablo later ask for them,
        // with the same empty entries left out, because satirlar takes the results off in
        // sequence.
        std::vector<Is> isler;
        for (const Akis& a : plan_.akislar) {
            if (const auto* p = std::get_if<ParagrafAkisi>(&a)) {
                isler.push_back({p, ic_gen_});
            } else if (const auto* t = std::get_if<TabloAkisi>(&a)) {
                for (const SatirAkisi& r : t->satirlar) {
                    for (qsizetype c = 0; c < r.hucreler.size(); ++c) {
                        const double w = c < t->sutunlar.size() ? t->sutunlar.at(c) : 0;
                        for (const ParagrafAkisi& p : r.hucreler.at(c).paragraflar) {
                            if (!p.yazilar.isEmpty()) {
                                isler.push_back({&p, hucre_genisligi(*t, w)});
                            }
                        }
                    }
                }
            }
        }
        olculmus_.resize(isler.size());
        // Each job writes to its own slot of a vector that already has its final size, so no lock
        // is needed.
        paralel(isler.size(), [&](std::size_t i) {
            olculmus_[i] = {isler[i].p, isler[i].genislik, olc(*isler[i].p, isler[i].genislik, aile_, plan_.taban)};
        });
    }
    static double hucre_genisligi(const TabloAkisi& t, double w) { return std::max(1.0, w - t.dolgu_sol - t.dolgu_sag); }

    std::vector<Satir> satirlar(const ParagrafAkisi& p, double genislik, double x) {
        Olculmus o;
        // The paragraph's address and the exact width identify the prepared result; the exact
        // comparison works because both sides compute the width with the same expression. If they
        // differ, the paragraph is measured again on the spot, which costs time but gives the same
        // lines.
        if (sonraki_ < olculmus_.size() && olculmus_[sonraki_].p == &p && olculmus_[sonraki_].genislik == genislik) {
            o = std::move(olculmus_[sonraki_++].o);
        } else {
            o = olc(p, genislik, aile_, plan_.taban);
        }
        std::vector<Satir> s;
        for (int k = 0; k < o.satir_sayisi; ++k) {
            s.push_back({o.duzen, k, k * o.satir, o.satir, x});
        }
        return s;
    }

    // Drawing adds the layout's own line position to konum, so that position is taken off here.
    // With a pitch of 16 the third line stands at 32 in its layout; after a page break before it
    // y_ust is y_ - 32, and the line lands exactly at y_.
    void ciz(const Satir& s, double y_ust) {
        // The line's own position holds its indent and its top inside the layout.
        const QPointF konum(s.x, y_ust + s.ust - s.duzen->lineAt(s.no).position().y());
        sayfa().metinler.push_back({s.duzen, s.no, s.no + 1, konum});
    }

    // Fills the page line by line, so a paragraph may split between any two lines. After a break
    // kaydirma holds the top of the first line on the new page: if the line at 32 did not fit, it
    // is drawn at the page top and the one at 48 stands 16 below.
    void paragraf(int i, const ParagrafAkisi& p) {
        const std::vector<Satir> s = satirlar(p, ic_gen_, sol_);
        yer_kaydet(i);
        double kaydirma = 0; // top of the first line left for this page
        for (std::size_t k = 0; k < s.size(); ++k) {
            const double ust = s[k].ust - kaydirma;
            // The first line on an empty page is placed even when it is taller than the frame; a
            // new page would offer it no more room.
            if (y_ + ust + s[k].yuk > alt_ + 1e-6 && !(bos_mu() && ust <= 1e-6)) {
                y_ += ust;
                yeni_sayfa();
                kaydirma = s[k].ust;
                yer_kaydet(i);
            }
            ciz(s[k], y_ - kaydirma);
        }
        if (!s.empty()) {
            y_ += s.back().ust + s.back().yuk - kaydirma;
        }
    }

    // Lays out the cells of a row first, since the row's height follows from its tallest cell, and
    // then places the row whole, on this page or the next. Just a row without a fixed height that
    // is taller than an empty page is split.
    void tablo(int i, const TabloAkisi& t) {
        double tablo_gen = 0;
        for (double w : t.sutunlar) {
            tablo_gen += w;
        }
        const double x0 = sol_ + (ic_gen_ - tablo_gen) / 2; // centred on the frame
        yer_kaydet(i);
        for (const SatirAkisi& r : t.satirlar) {
            std::vector<std::vector<Satir>> hucreler;
            double icerik = 0;
            double x = x0;
            for (qsizetype c = 0; c < r.hucreler.size(); ++c) {
                const double w = c < t.sutunlar.size() ? t.sutunlar.at(c) : 0;
                std::vector<Satir> hs;
                double y = 0;
                for (const ParagrafAkisi& p : r.hucreler.at(c).paragraflar) {
                    if (p.yazilar.isEmpty()) {
                        continue; // an empty entry
                    }
                    for (Satir s : satirlar(p, hucre_genisligi(t, w), x + t.dolgu_sol)) {
                        // Line tops count from the inner top of the cell, so each paragraph is
                        // moved down by the height of those before it.
                        s.ust += y;
                        hs.push_back(s);
                    }
                    y = hs.empty() ? y : hs.back().ust + hs.back().yuk;
                }
                icerik = std::max(icerik, y);
                hucreler.push_back(std::move(hs));
                x += w;
            }
            // A fixed height counts as the whole row: neither the content nor the padding is added
            // to it.
            const double yukseklik = r.yukseklik ? *r.yukseklik : icerik + t.dolgu_ust + t.dolgu_alt;
            if (y_ + yukseklik > alt_ + 1e-6 && !bos_mu()) {
                yeni_sayfa();
                yer_kaydet(i);
            }
            // A row with a fixed height is drawn in one piece in any case; the splitting below
            // works with content heights.
            if (y_ + yukseklik <= alt_ + 1e-6 || r.yukseklik) {
                for (const auto& hs : hucreler) {
                    for (const Satir& s : hs) {
                        ciz(s, y_ + t.dolgu_ust);
                    }
                }
                izgara(t, x0, y_, yukseklik);
                y_ += yukseklik;
                continue;
            }
            // A row taller than a page: its cells continue line by line on the next pages.
            double kaydirma = 0;
            // For each cell the next line to draw. Cells advance independently, as their lines may
            // have different heights.
            std::vector<std::size_t> sira(hucreler.size(), 0);
            for (;;) {
                const double bos_alan = alt_ - y_ - t.dolgu_ust - t.dolgu_alt;
                bool kalan = false;
                double kullanilan = 0;
                for (std::size_t c = 0; c < hucreler.size(); ++c) {
                    auto& k = sira[c];
                    while (k < hucreler[c].size()) {
                        const Satir& s = hucreler[c][k];
                        const double ust = s.ust - kaydirma;
                        // A cell stops at its first line that does not fit. A line at the very top
                        // of the piece is drawn regardless, so each page takes at least one line
                        // and the loop comes to an end.
                        if (ust + s.yuk > bos_alan + 1e-6 && ust > 1e-6) {
                            kalan = true;
                            break;
                        }
                        ciz(s, y_ + t.dolgu_ust - kaydirma);
                        kullanilan = std::max(kullanilan, ust + s.yuk);
                        ++k;
                    }
                }
                // While lines are left over, the grid box reaches down to the end of the page; the
                // last piece is just as high as its content.
                const double h = (kalan ? bos_alan : kullanilan) + t.dolgu_ust + t.dolgu_alt;
                izgara(t, x0, y_, h);
                if (!kalan) {
                    y_ += h;
                    break;
                }
                // The next page begins with the highest line left over.
                double sonraki = std::numeric_limits<double>::max();
                for (std::size_t c = 0; c < hucreler.size(); ++c) {
                    if (sira[c] < hucreler[c].size()) {
                        sonraki = std::min(sonraki, hucreler[c][sira[c]].ust);
                    }
                }
                // One common offset keeps the cells level with each other: with lines left at 480
                // and 496, the next page starts at 480 and the second line stands 16 lower.
                kaydirma = sonraki;
                yeni_sayfa();
                yer_kaydet(i);
            }
        }
    }

    // Draws the top, the bottom, the left edge and then the right edge of each column, five lines
    // for two columns. It is called once for each piece of a split row, so each piece is closed.
    void izgara(const TabloAkisi& t, double x0, double y, double h) {
        if (!t.izgara) {
            return;
        }
        double x = x0;
        double son = x0;
        for (double w : t.sutunlar) {
            son += w;
        }
        sayfa().cizgiler.emplace_back(x0, y, son, y);
        sayfa().cizgiler.emplace_back(x0, y + h, son, y + h);
        sayfa().cizgiler.emplace_back(x, y, x, y + h);
        for (double w : t.sutunlar) {
            x += w;
            sayfa().cizgiler.emplace_back(x, y, x, y + h);
        }
    }

    // A measured paragraph together with the address and width it was measured for, which satirlar
    // compares before using it.
    struct Hazir {
        const ParagrafAkisi* p = nullptr;
        double genislik = 0;
        Olculmus o;
    };
    const BelgePlani& plan_;
    QString aile_;
    std::vector<Hazir> olculmus_;
    // The first prepared result not yet taken.
    std::size_t sonraki_ = 0;
    double ust_, alt_, sol_, ic_gen_;
    double y_ = 0;
    SayfaPlani sonuc_;
};

} // namespace

SayfaPlani UDFtoPDFConverter::sayfala(const BelgePlani& plan) {
    return Sayfalayici(plan).calistir();
}

namespace {

// What one laid-out line draws: its glyphs span by span of the layout's formats, with their colours and
// slant, and the underlines; in the layout's own coordinates.
struct SatirCizimi {
    std::vector<PdfGlifleri> kosular;
    std::vector<std::pair<QRectF, QColor>> alt_cizgiler;
};

// Runs mostly share their face: the last one found is kept.
struct SonYuz {
    QRawFont ham;
    std::shared_ptr<const PdfYuzu> yuz;
};

void glifleri_ekle(SatirCizimi& c, const QList<QGlyphRun>& runlar, const QColor& renk, bool egik, SonYuz& son) {
    for (const QGlyphRun& run : runlar) {
        const QRawFont ham = run.rawFont();
        PdfGlifleri g;
        // Looking up a face costs more than comparing it with the previous one, so the lookup is
        // repeated only when the face changes or the last one gave nothing to embed.
        if (!(son.ham == ham) || !son.yuz) {
            son.yuz = pdf_yuzu(ham);
            son.ham = ham;
        }
        g.yuz = son.yuz;
        g.boyut = ham.pixelSize();
        g.renk = renk;
        // The slant is asked for just when the text is italic but the face found is upright. A
        // real italic face would otherwise be slanted twice.
        g.egik = egik && ham.style() == QFont::StyleNormal;
        g.glifler = run.glyphIndexes();
        g.yerler = run.positions();
        if (!g.yuz) {
            // Not a face the file can embed: its glyphs are drawn as their outlines.
            for (const quint32 k : std::as_const(g.glifler)) {
                // One outline per glyph, in the order of the glyph list, so both lists share their
                // indexes with the positions.
                g.yollar.append(ham.pathForGlyph(k));
            }
        }
        c.kosular.push_back(std::move(g));
    }
}

// The spaces a line ends with are drawn as the painter draws them.
SatirCizimi satir_cizimi(const QTextLayout& duzen, int no, SonYuz& onceki) {
    SatirCizimi c;
    const QTextLine satir = duzen.lineAt(no);
    const int bas = satir.textStart();
    // The line's characters are taken up to where the next line starts, so nothing between two
    // lines is lost; the last line goes to the end of the text.
    const int son = no + 1 < duzen.lineCount() ? duzen.lineAt(no + 1).textStart()
                                               : static_cast<int>(duzen.text().size());
    const int metin_sonu = bas + satir.textLength();
    // Reads the characters from a to b with one format. Without a format they are black, upright
    // and not underlined.
    const auto parca = [&](int a, int b, const QTextCharFormat* bicim) {
        if (b <= a) {
            return;
        }
        const QColor renk = bicim && bicim->hasProperty(QTextFormat::ForegroundBrush)
                                ? bicim->foreground().color()
                                : QColor(0, 0, 0);
        const QList<QGlyphRun> runlar = satir.glyphRuns(a, b - a);
        glifleri_ekle(c, runlar, renk, bicim && bicim->fontItalic(), onceki);
        if (bicim && bicim->fontUnderline() && std::min(b, metin_sonu) > a && !runlar.isEmpty()) {
            const QRawFont ham = runlar.first().rawFont();
            const double x1 = satir.cursorToX(a);
            const double x2 = satir.cursorToX(std::min(b, metin_sonu));
            const double kalin = std::max(0.1, ham.lineThickness());
            const double taban = satir.y() + satir.ascent();
            // In right-to-left text the start may lie to the right of the end, hence the minimum
            // and the absolute value. The rectangle is centred on the font's underline position:
            // at 1.2 below the baseline and 0.6 thick it begins 0.9 below it. The thickness is at
            // least 0.1, so the line does not vanish.
            c.alt_cizgiler.emplace_back(
                QRectF(std::min(x1, x2), taban + ham.underlinePosition() - kalin / 2, std::abs(x2 - x1), kalin),
                renk);
        }
    };
    if (son <= bas) {
        return c;
    }
    int i = bas;
    for (const QTextLayout::FormatRange& f : duzen.formats()) {
        const int a = std::max(bas, f.start);
        const int b = std::min(son, f.start + f.length);
        // Ranges outside the line, and ranges that begin before the point already reached, are
        // skipped, so no character is drawn twice. This relies on ranges in ascending order
        // without overlap, as olc makes them.
        if (b <= a || a < i) {
            continue;
        }
        parca(i, a, nullptr); // text no format covers
        parca(a, b, &f.format);
        i = b;
    }
    parca(i, son, nullptr);
    return c;
}

// A one-line text whose baseline starts at (x, taban); centred on `orta` when given.
struct TekSatir {
    SatirCizimi cizim;
    QPointF konum;
    void ciz(PdfSayfasi& sayfa) const {
        for (const PdfGlifleri& g : cizim.kosular) {
            sayfa.yazi(g, konum);
        }
    }
};
// The layout is local and discarded; just the glyphs and their place are kept. That is why one
// result can be drawn on many pages, from several threads at once.
TekSatir tek_satir(const QString& metin, const QFont& f, double x, double taban, std::optional<double> orta,
                   const QColor& renk) {
    TekSatir t;
    QTextLayout duzen(metin, f, const_cast<QImage*>(&olcum_aygiti()));
    QTextOption secenek;
    secenek.setWrapMode(QTextOption::NoWrap);
    duzen.setTextOption(secenek);
    duzen.beginLayout();
    QTextLine satir = duzen.createLine();
    if (satir.isValid()) {
        satir.setPosition(QPointF(0, 0));
    }
    duzen.endLayout();
    if (!satir.isValid()) {
        return t;
    }
    if (orta) {
        x = *orta - satir.horizontalAdvance() / 2;
    }
    SonYuz son;
    glifleri_ekle(t.cizim, satir.glyphRuns(), renk, false, son);
    // Glyph positions count from the top of the layout, with the baseline one ascent below it. For
    // a baseline at 25 and an ascent of 9 the layout's top goes to 16.
    t.konum = QPointF(x, taban - satir.ascent());
    return t;
}

} // namespace

QByteArray UDFtoPDFConverter::ciz(const BelgePlani& plan, const SayfaPlani& sayfalar) {
    // Each layout is read once, on one thread (a layout is not shared between threads); the pages are then
    // written from what was read, each on any thread, and put together in order.
    std::vector<const QTextLayout*> duzenler;
    std::unordered_map<const QTextLayout*, std::size_t> sira;
    for (const Sayfa& s : sayfalar.sayfalar) {
        for (const CizimParcasi& p : s.metinler) {
            // The lines of a paragraph share one layout, which is numbered the first time it
            // appears. emplace reports false for a repeated one, so it is not listed twice.
            if (p.duzen && sira.emplace(p.duzen.get(), duzenler.size()).second) {
                duzenler.push_back(p.duzen.get());
            }
        }
    }
    std::vector<std::vector<SatirCizimi>> cizimler(duzenler.size());
    paralel(duzenler.size(), [&](std::size_t i) {
        const QTextLayout& d = *duzenler[i];
        cizimler[i].reserve(static_cast<std::size_t>(d.lineCount()));
        // Each layout has its own memory of the last face, so the threads share none.
        SonYuz son;
        for (int k = 0; k < d.lineCount(); ++k) {
            cizimler[i].push_back(satir_cizimi(d, k, son));
        }
    });

    const QString& aile = aile_adi();
    const double W = plan.sayfa.width();
    const double H = plan.sayfa.height();
    const QFont no_yazisi = yazi_tipi(aile, plan.taban - 2);
    // Header and footer are the same on every page: laid out once.
    const TekSatir baslik = plan.baslik.isEmpty() ? TekSatir{}
                                                  : tek_satir(plan.baslik, yazi_tipi(aile, 8, true), plan.kenar.lm,
                                                              35, std::nullopt, QColor(0, 0, 0));
    const TekSatir altbilgi = plan.altbilgi.isEmpty() ? TekSatir{}
                                                      : tek_satir(plan.altbilgi, yazi_tipi(aile, 7), 0, H - 18, W / 2,
                                                                  QColor::fromRgbF(0.3f, 0.3f, 0.3f));
    // The page in whole points, as printers take it; the content stays placed from the top-left corner.
    const QSizeF medya = QPageSize(plan.sayfa, QPageSize::Point).sizePoints();
    // Each thread fills the slot of its own page. The pages may be finished in any order and are
    // appended in sequence afterwards.
    std::vector<std::optional<PdfSayfasi>> sayfalar_(sayfalar.sayfalar.size());
    paralel(sayfalar_.size(), [&](std::size_t n) {
        PdfSayfasi sayfa(medya.height());
        const Sayfa& s = sayfalar.sayfalar[n];
        for (const CizimParcasi& p : s.metinler) {
            if (!p.duzen) {
                continue;
            }
            const std::vector<SatirCizimi>& satirlar = cizimler[sira.at(p.duzen.get())];
            // The line range is cut to the lines the layout really has.
            for (int k = std::max(0, p.ilk_satir); k < p.son_satir && k < static_cast<int>(satirlar.size()); ++k) {
                const SatirCizimi& c = satirlar[static_cast<std::size_t>(k)];
                for (const PdfGlifleri& g : c.kosular) {
                    sayfa.yazi(g, p.konum);
                }
                for (const auto& [r, renk] : c.alt_cizgiler) {
                    sayfa.dikdortgen(r.translated(p.konum), renk);
                }
            }
        }
        sayfa.cizgiler(s.cizgiler, 0.5, QColor(0, 0, 0));
        // Decorations: page number, header, footer.
        if (plan.sayfa_no) {
            tek_satir(QString::number(n + 1), no_yazisi, 0, 25, W / 2, QColor(0, 0, 0)).ciz(sayfa);
        }
        baslik.ciz(sayfa);
        altbilgi.ciz(sayfa);
        sayfa.kapat();
        sayfalar_[n].emplace(std::move(sayfa));
    });
    PdfYazici yazici(medya, BELGE_BASLIGI, QStringLiteral("Mirvelta"));
    for (std::optional<PdfSayfasi>& s : sayfalar_) {
        yazici.sayfa_ekle(std::move(*s));
    }
    return yazici.bitir();
}

// --- Entry points -----------------------------------------------------------------------------------------

namespace {

// Errors of reading, planning and drawing leave here as exceptions, and the public functions turn
// them into their own results.
QByteArray isle(const QString& udf_path, const std::optional<QPageSize>& ps) {
    // The font database needs a QGuiApplication. The cast gives null both when there is no
    // application object and when it is a plain QCoreApplication, so both cases are refused.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        throw UdfOkumaHatasi(QStringLiteral("PDF oluşturmak için grafik uygulaması başlatılmamış."));
    }
    const OkunanUdf belge = UDFParser::parse_udf(udf_path);
    const BelgePlani plan = UDFtoPDFConverter::_build(belge, ps);
    return UDFtoPDFConverter::ciz(plan, UDFtoPDFConverter::sayfala(plan));
}

} // namespace

// Reports the outcome as a success flag with a Turkish message, also for standard exceptions
// thrown on the way.
IslemSonucu UDFtoPDFConverter::convert(const QString& udf_path, const QString& pdf_path,
                                       const std::optional<QPageSize>& ps) {
    if (!QFileInfo(udf_path).isFile()) {
        return {false, QStringLiteral("Dosya yok: ") + udf_path};
    }
    try {
        const QByteArray pdf = isle(udf_path, ps);
        QString hata;
        if (pdf.isEmpty()) {
            return {false, QStringLiteral("Hata: PDF oluşturulamadı.")};
        }
        // The target is written once the complete PDF is in memory, so an error while reading or
        // laying out leaves an existing file as it was.
        if (!atomik_yaz(pdf_path, pdf, &hata)) {
            return {false, QStringLiteral("Hata: %1 yazılamadı (%2)").arg(pdf_path, hata)};
        }
        return {true, QStringLiteral("PDF oluşturuldu: ") + pdf_path};
    } catch (const UdfOkumaHatasi& e) {
        return {false, QStringLiteral("Hata: ") + e.mesaj()};
    } catch (const std::exception& e) {
        return {false, QStringLiteral("Hata: ") + QString::fromUtf8(e.what())};
    }
}

// Like convert, but the bytes are returned and nothing is written. Each failure gives an empty
// optional without a reason; call convert where the message matters.
std::optional<QByteArray> UDFtoPDFConverter::convert_to_bytes(const QString& udf_path,
                                                              const std::optional<QPageSize>& ps) {
    if (!QFileInfo(udf_path).isFile()) {
        return std::nullopt;
    }
    try {
        QByteArray pdf = isle(udf_path, ps);
        if (pdf.isEmpty()) {
            return std::nullopt;
        }
        return pdf;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

IslemSonucu UDFtoPDFConverter::convert_from_data(const VeriSozlugu& veri, const QString& sablon,
                                                 const QString& pdf_path, CalismaModu mod,
                                                 const std::optional<QPageSize>& ps) {
    try {
        // A fresh file for each call, created exclusively, removed afterwards.
        QTemporaryFile gecici(
            QDir(QDir::tempPath())
                .filePath(QStringLiteral("_tmp_%1_XXXXXX.udf").arg(QCoreApplication::applicationPid())));
        if (!gecici.open()) {
            return {false, QStringLiteral("Geçici UDF dosyası oluşturulamadı: ") + gecici.errorString()};
        }
        // Closed so that create_udf can write to it by name. The name stays reserved, and the file
        // is removed when gecici goes out of scope.
        gecici.close();
        const IslemSonucu doldurma = UDFIslemcisi::create_udf(gecici.fileName(), veri, sablon, mod);
        if (!doldurma.first) {
            return {false, QStringLiteral("UDF hata: ") + doldurma.second};
        }
        // convert has read the file completely when it returns, so the removal of the temporary
        // file afterwards does not disturb it.
        return convert(gecici.fileName(), pdf_path, ps);
    } catch (const std::exception& e) {
        return {false, QString::fromUtf8(e.what())};
    }
}

} // namespace mirvelta::udf

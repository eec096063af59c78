#pragma once
// The UDF-to-PDF renderer. A document is read (UDFParser), turned into a plan of flowables with every
// computed value (BelgePlani: paragraphs, vertical spaces and tables in points), the plan is broken into
// pages by our own paginator (SayfaPlani), and the pages' glyphs, as the layouts placed them, are written
// by our own PDF writer (pdf_yazici.h). Paragraphs are laid out and pages written on up to four threads.
// Needs a QGuiApplication (the offscreen platform is enough).

#include "core/araclar/udf/udf_islemleri.h"
#include "core/araclar/udf/udf_okuyucu.h"

#include <QByteArray>
#include <QColor>
#include <QLineF>
#include <QList>
#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

class QTextLayout;

namespace mirvelta::udf {

// The process-wide font set: the first candidate family whose regular and bold files exist, register
// and hold the Turkish letters. Set up once.
class FontManager {
public:
    struct Aday {
        QString ad; // "TimesNewRoman", "LiberationSerif", "DejaVuSerif"
        QStringList regular, bold, italic, bold_italic;
    };
    struct YaziTipleri {
        QString FONT_FAMILY; // the candidate's name
        QString aile;        // the family name the fonts registered under
    };
    static const QList<Aday>& adaylar();
    // The set of the process; none when no candidate family could be used.
    static const std::optional<YaziTipleri>& initialize();
    // Tries the given candidates in order (the set-up of initialize, without registering twice).
    static std::optional<YaziTipleri> dene(const QList<Aday>& adaylar);
};

// A styled span of a paragraph.
struct Yazi {
    QString metin;
    bool kalin = false;
    bool egik = false;
    bool alti_cizili = false;
    QColor renk = QColor(0, 0, 0);
};

struct ParagrafAkisi {
    QList<Yazi> yazilar;
    int hiza = 0; // 0 left, 1 centre, 2 right, 3 justified
    double sol = 0;
    double sag = 0;
    double ilk = 0;   // first-line indent (negative: a hanging indent)
    double satir = 0; // leading
    bool kalin_taban = false;
    QString metin() const;
};

struct BoslukAkisi {
    double yukseklik = 0;
};

struct HucreAkisi {
    QList<ParagrafAkisi> paragraflar; // empty paragraphs have no spans
};

struct SatirAkisi {
    std::optional<double> yukseklik; // fixed row height, else the content's
    QList<HucreAkisi> hucreler;
};

struct TabloAkisi {
    QList<double> sutunlar;
    QList<SatirAkisi> satirlar;
    bool izgara = false; // black 0.5 grid, else none
    double dolgu_ust = 1, dolgu_alt = 1, dolgu_sol = 2, dolgu_sag = 2;
    bool sekme_satiri = false; // the two-column form of a tab line
};

using Akis = std::variant<ParagrafAkisi, BoslukAkisi, TabloAkisi>;

struct BelgePlani {
    QSizeF sayfa;         // points
    SayfaKenarlari kenar; // points
    QRectF cerceve;       // the text frame, from the page's top-left corner
    double dolgu = 6;     // frame padding
    double pw = 0;        // usable width: page width minus both margins
    double taban = 12;    // base size
    QString baslik;       // header, empty for none
    QString altbilgi;     // footer note, empty for none
    bool sayfa_no = false;
    std::vector<Akis> akislar;
};

// A page of the paginated plan: pieces of laid-out paragraphs and grid lines, in points from the page's
// top-left corner.
struct CizimParcasi {
    std::shared_ptr<QTextLayout> duzen;
    int ilk_satir = 0;
    int son_satir = 0; // exclusive
    QPointF konum;     // where the layout's origin lies on the page
};
struct Sayfa {
    std::vector<CizimParcasi> metinler;
    std::vector<QLineF> cizgiler;
    // Where each flowable of the plan landed: (index in akislar, top on this page).
    std::vector<std::pair<int, double>> akis_yerleri;
};
struct SayfaPlani {
    std::vector<Sayfa> sayfalar;
};

class UDFtoPDFConverter {
public:
    static IslemSonucu convert(const QString& udf_path, const QString& pdf_path,
                               const std::optional<QPageSize>& ps = std::nullopt);
    static std::optional<QByteArray> convert_to_bytes(const QString& udf_path,
                                                      const std::optional<QPageSize>& ps = std::nullopt);
    static IslemSonucu convert_from_data(const VeriSozlugu& veri, const QString& sablon,
                                         const QString& pdf_path, CalismaModu mod = CalismaModu::Arabuluculuk,
                                         const std::optional<QPageSize>& ps = std::nullopt);

    // The steps, open to tests. _build needs the font set (throws UdfOkumaHatasi without one).
    static BelgePlani _build(const OkunanUdf& belge, const std::optional<QPageSize>& ps = std::nullopt);
    static SayfaPlani sayfala(const BelgePlani& plan);
    static QByteArray ciz(const BelgePlani& plan, const SayfaPlani& sayfalar);
    static QString _hdr(const QString& metin);
    static QString altbilgi_metni(const QString& metin);
    static QString _tx(const KodMetni& metin, const RunKaydi& run, bool ham = false);
    static QColor _java_color(const std::optional<qint64>& fg);

    static inline const QString BELGE_BASLIGI = QStringLiteral("UYAP Belgesi");
    static inline const QString ALTBILGI_5070 =
        QStringLiteral("Bu belge 5070 sayılı Yasa hükümlerine göre elektronik olarak imzalanmıştır.");
};

} // namespace mirvelta::udf

// Benchmark of the UDF-to-PDF renderer: 20- and 100-page UDFs (paragraphs, tab lines, two tables) rendered to
// PDF, beside LibreOffice headless converting the same text as a .docx to PDF in the same run.
//
//   bench_udf [--cikti KLASOR]   the table; with --cikti the UDF, both PDFs and a filled template
//                                sample are kept in KLASOR for a look
//   bench_udf --yalniz N         the renderer alone on a 100-page document, N rounds, each step timed
//                                (reading, plan, pages, painting, the file's write) for a profiler
#include "core/araclar/atomik_yazici.h"
#include "core/araclar/udf/udf_kapsayici.h"
#include "core/araclar/udf/udf_manager.h"
#include "core/araclar/udf/udf_to_pdf.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace mirvelta;
using namespace mirvelta::udf;
using Saat = std::chrono::steady_clock;

namespace {

double ms(Saat::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// One block of the sample document.
struct Blok {
    // tur decides which of the fields below are filled: metin alone for Paragraf, metin and deger
    // for SekmeSatiri, satirlar alone for Tablo. Both document writers branch on it and read only
    // those.
    enum Tur { Paragraf, SekmeSatiri, Tablo } tur;
    QString metin;               // paragraph text, or the label of a tab line
    QString deger;               // the value of a tab line
    QList<QStringList> satirlar; // table rows
};

// The same count gives the same blocks each time; olc relies on this when it builds the list again
// for the Word document. A count of 150 gives 3 opening blocks, 150 paragraphs, 25 pairs of tab
// lines, 2 tables and the closing line, 206 blocks in all.
std::vector<Blok> belge_bloklari(int paragraf_sayisi) {
    const QStringList cumleler{
        QStringLiteral(
            "Taraflar, uyuşmazlığın konusunu ve birbirlerinden beklentilerini ayrıntılı biçimde anlattılar."),
        QStringLiteral("Görüşmede ğüşıöçİĞÜŞIÖÇ harflerini taşıyan adlar ve adresler eksiksiz olarak "
                       "tutanağa geçirildi."),
        QStringLiteral(
            "Arabulucu, sürecin gizliliğini ve tarafların eşit haklara sahip olduğunu hatırlattı."),
        QStringLiteral(
            "Ödeme takvimi, teslim yeri ve masrafların kimin tarafından karşılanacağı tek tek konuşuldu."),
        QStringLiteral("Tarafların vekilleri de söz alarak müvekkillerinin beyanlarını tekrar ettiler."),
    };
    std::vector<Blok> b;
    b.push_back({Blok::Paragraf, QStringLiteral("T.C."), {}, {}});
    b.push_back({Blok::Paragraf, QStringLiteral("ARABULUCULUK SON TUTANAĞI"), {}, {}});
    b.push_back({Blok::SekmeSatiri, QStringLiteral("Esas No"), QStringLiteral(": 2024/15"), {}});
    for (int i = 0; i < paragraf_sayisi; ++i) {
        QString p = QStringLiteral("%1. ").arg(i + 1);
        for (int k = 0; k < 5; ++k) {
            // Starts at sentence i and wraps round, so each paragraph holds all five sentences in
            // a rotated order. Paragraphs thus hardly differ in length, which keeps the number of
            // paragraphs per page steady for the search in olc.
            p += cumleler.at((i + k) % cumleler.size()) + QLatin1Char(' ');
        }
        b.push_back({Blok::Paragraf, p.trimmed(), {}, {}});
        if (i % 6 == 5) {
            b.push_back({Blok::SekmeSatiri,
                         QStringLiteral("Başvurucu %1").arg(i),
                         QStringLiteral(": Ayşe Kaya, Kızılay Mah. Ankara"),
                         {}});
            b.push_back(
                {Blok::SekmeSatiri, QStringLiteral("Vekili"), QStringLiteral(": Av. Deniz Arslan"), {}});
        }
        if (i == paragraf_sayisi / 3 || i == 2 * paragraf_sayisi / 3) {
            Blok t{Blok::Tablo, {}, {}, {}};
            for (int r = 0; r < 12; ++r) {
                t.satirlar.append({QStringLiteral("Kalem %1 : ").arg(r + 1),
                                   QStringLiteral("%1,00 TL ödeme, %2. gün içinde yapılacaktır.")
                                       .arg((r + 1) * 1250)
                                       .arg(r + 5)});
            }
            b.push_back(t);
        }
    }
    b.push_back(
        {Blok::Paragraf,
         QStringLiteral("Bu tutanak 5070 sayılı Kanun uyarınca güvenli elektronik imza ile imzalanmıştır."),
         {},
         {}});
    return b;
}

// The ampersand has to go first: the other way round, the one in a freshly written less-than
// entity would be escaped again and the reader would see the entity instead of the sign. Quotes
// are left alone, so this suits element text, not attribute values.
QString kacis(QString s) {
    return s.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"));
}

// The blocks as a UDF "content.xml", offsets in code points.
QByteArray udf_xml(const std::vector<Blok>& bloklar) {
    // metin collects the whole document text, ogeler the elements that point into it by offset and
    // length. An element's offset is the length of metin at that moment, so text has to be added
    // in reading order.
    QString metin;
    QString ogeler;
    // Appends parca to the text and returns the element that covers it; the start has to be taken
    // before the append. In the sample the first run is "T.C." plus newline, offset 0, length 5;
    // the title follows at 5 with length 26, and the label "Esas No" plus tab at 31 with length 8.
    const auto run = [&](const QString& parca, const QString& oz = {}) {
        const auto bas = kod_metni(metin).size();
        metin += parca;
        return QStringLiteral("<content %1startOffset=\"%2\" length=\"%3\"/>")
            .arg(oz.isEmpty() ? QString() : oz + QLatin1Char(' '))
            .arg(bas)
            .arg(kod_metni(parca).size());
    };
    for (const Blok& b : bloklar) {
        if (b.tur == Blok::Paragraf) {
            ogeler += QStringLiteral("<paragraph Alignment=\"3\" FirstLineIndent=\"35.0\">") +
                      run(b.metin + QLatin1Char('\n')) + QStringLiteral("</paragraph>");
        } else if (b.tur == Blok::SekmeSatiri) {
            // Two statements: the label's run must take its offset before the value's.
            const QString etiket = run(b.metin + QLatin1Char('\t'), QStringLiteral("bold=\"true\""));
            const QString deger = run(b.deger + QLatin1Char('\n'));
            ogeler +=
                QStringLiteral("<paragraph Alignment=\"0\" TabSet=\"168.0:0:0\" LineSpacing=\"0.25\">") +
                etiket + deger + QStringLiteral("</paragraph>");
        } else {
            ogeler +=
                QStringLiteral("<table columnCount=\"2\" columnSpans=\"4500,9500\" border=\"borderAll\">");
            for (const QStringList& r : b.satirlar) {
                ogeler += QStringLiteral("<row>");
                for (const QString& h : r) {
                    ogeler +=
                        QStringLiteral("<cell><paragraph>") + run(h) + QStringLiteral("</paragraph></cell>");
                }
                // The newline that ends a table row is in the text but in no element. The next run
                // takes its offset from the grown text, so it starts one further on and the later
                // offsets stay right.
                metin += QLatin1Char('\n');
                ogeler += QStringLiteral("</row>");
            }
            ogeler += QStringLiteral("</table>");
        }
    }
    return (QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><template format_id=\"1.8\"><content>") +
            cdata_bolumu(metin) +
            QStringLiteral("</content><properties><pageFormat leftMargin=\"42.525\" rightMargin=\"42.525\" "
                           "topMargin=\"42.525\" bottomMargin=\"42.525\"/></properties><elements "
                           "resolver=\"hvl-default\">") +
            ogeler + QStringLiteral("</elements></template>"))
        .toUtf8();
}

// The same blocks as a minimal Word document.
QByteArray docx_document(const std::vector<Blok>& bloklar) {
    QString g;
    // The size is in half-points, so 24 is 12 pt. Without xml:space the trailing blank in cells
    // such as "Kalem 1 : " could be dropped.
    const auto r = [&](const QString& t, bool kalin = false) {
        return QStringLiteral(
                   "<w:r><w:rPr>%1<w:rFonts w:ascii=\"Liberation Serif\" w:hAnsi=\"Liberation Serif\"/><w:sz "
                   "w:val=\"24\"/></w:rPr><w:t xml:space=\"preserve\">%2</w:t></w:r>")
            .arg(kalin ? QStringLiteral("<w:b/>") : QString(), kacis(t));
    };
    for (const Blok& b : bloklar) {
        if (b.tur == Blok::Paragraf) {
            // Word measures in twentieths of a point, so 700 matches the UDF paragraph's 35.0
            // indent, and in the next branch the tab at 3360 matches its 168.0. A change on one
            // side needs the same change on the other to keep the two layouts comparable.
            g += QStringLiteral("<w:p><w:pPr><w:jc w:val=\"both\"/><w:ind w:firstLine=\"700\"/></w:pPr>") +
                 r(b.metin) + QStringLiteral("</w:p>");
        } else if (b.tur == Blok::SekmeSatiri) {
            g += QStringLiteral(
                     "<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"3360\"/></w:tabs></w:pPr>") +
                 r(b.metin, true) + QStringLiteral("<w:r><w:tab/></w:r>") + r(b.deger) +
                 QStringLiteral("</w:p>");
        } else {
            // The column widths 3281 and 6925 add up to the table's 10206 and split it in the same
            // proportion as the UDF's 4500 and 9500.
            g += QStringLiteral(
                "<w:tbl><w:tblPr><w:tblW w:w=\"10206\" w:type=\"dxa\"/><w:tblBorders><w:top w:val=\"single\" "
                "w:sz=\"4\"/><w:left w:val=\"single\" w:sz=\"4\"/><w:bottom w:val=\"single\" "
                "w:sz=\"4\"/><w:right "
                "w:val=\"single\" w:sz=\"4\"/><w:insideH w:val=\"single\" w:sz=\"4\"/><w:insideV "
                "w:val=\"single\" "
                "w:sz=\"4\"/></w:tblBorders></w:tblPr><w:tblGrid><w:gridCol w:w=\"3281\"/><w:gridCol "
                "w:w=\"6925\"/></w:tblGrid>");
            for (const QStringList& s : b.satirlar) {
                g += QStringLiteral("<w:tr>");
                for (const QString& h : s) {
                    g += QStringLiteral("<w:tc><w:p>") + r(h) + QStringLiteral("</w:p></w:tc>");
                }
                g += QStringLiteral("</w:tr>");
            }
            g += QStringLiteral("</w:tbl>");
        }
    }
    return (QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:document "
                "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>") +
            g +
            QStringLiteral(
                "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"851\" w:right=\"851\" "
                "w:bottom=\"851\" w:left=\"851\" w:header=\"400\" "
                "w:footer=\"400\"/></w:sectPr></w:body></w:document>"))
        .toUtf8();
}

bool docx_yaz(const QString& yol, const QByteArray& belge) {
    const QByteArray tipler =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Types "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default "
        "Extension=\"xml\" "
        "ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></"
        "Types>";
    const QByteArray iliskiler =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/></Relationships>";
    int kod = 0;
    // ZIP_TRUNCATE empties a file left by an earlier run; with ZIP_CREATE alone its old entries
    // would stay and adding the same names again would fail.
    zip_t* z = zip_open(QFile::encodeName(yol).constData(), ZIP_CREATE | ZIP_TRUNCATE, &kod);
    if (!z) {
        return false;
    }
    for (const auto& [ad, veri] : {std::pair<const char*, const QByteArray*>{"[Content_Types].xml", &tipler},
                                   {"_rels/.rels", &iliskiler},
                                   {"word/document.xml", &belge}}) {
        // The last 0 leaves the bytes with the caller. libzip reads them only in zip_close, so
        // tipler, iliskiler and belge have to live until then.
        zip_source_t* k = zip_source_buffer(z, veri->constData(), static_cast<zip_uint64_t>(veri->size()), 0);
        // Once added, the source belongs to the archive; after a failed add it is still ours and
        // is freed by hand. zip_discard then drops the archive without writing it.
        if (zip_file_add(z, ad, k, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(k);
            zip_discard(z);
            return false;
        }
    }
    return zip_close(z) == 0;
}

// Runs reading, planning and page breaking but no painting, which spares the page search in olc
// the cost of producing a PDF on each try.
int sayfa_sayisi(const QString& udf) {
    const OkunanUdf d = UDFParser::parse_udf(udf);
    const BelgePlani plan = UDFtoPDFConverter::_build(d);
    return static_cast<int>(UDFtoPDFConverter::sayfala(plan).sayfalar.size());
}

void satir(const char* ad, double deger, const char* birim, const QString& sinir, bool gecti) {
    std::printf("| %-46s | %10.1f %-5s | %-34s | %-5s |\n", ad, deger, birim, sinir.toUtf8().constData(),
                gecti ? "geçti" : "KALDI");
}

struct UdfOlcumu {
    int sayfa = 0;
    std::size_t blok = 0;
    // Milliseconds, except oran, which is LibreOffice's time divided by ours. lo stays at -1 when
    // LibreOffice was not run, and main tests for that before it prints or judges the comparison.
    double sicak = 0, soguk = 0, lo = -1, oran = 0;
};

// v must hold at least one sample. For an even count this takes the upper of the two middle ones,
// such as index 2 of 4.
double ortanca(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A document of `hedef` pages: our renderer and LibreOffice headless (same text as .docx, own profile, a
// first conversion to warm it up) in turns, five pairs; the first conversion of the process apart.
UdfOlcumu olc(const QString& klasor, const QString& profil_klasoru, int hedef) {
    UdfOlcumu o;
    const QString ad = QStringLiteral("bench_%1_sayfa").arg(hedef);
    const QString udf = QDir(klasor).filePath(ad + QStringLiteral(".udf"));
    const QString pdf = QDir(klasor).filePath(ad + QStringLiteral(".pdf"));

    // As many paragraphs as make exactly `hedef` pages.
    int n = 150 * hedef / 20;
    QString hata;
    // Each try writes the document again and counts its pages. The first guess is 7.5 paragraphs a
    // page, 150 for 20 pages and 750 for 100. Sixty tries bound the search; main requires the
    // exact page counts for a pass.
    for (int deneme = 0; deneme < 60; ++deneme) {
        if (!udf_yaz(udf, udf_xml(belge_bloklari(n)), &hata)) {
            std::fprintf(stderr, "UDF yazılamadı: %s\n", hata.toUtf8().constData());
            std::exit(2);
        }
        const int s = sayfa_sayisi(udf);
        if (s == hedef) {
            break;
        }
        // Grows by 5 paragraphs per missing page and shrinks by 3 per extra page: at 18 of 20
        // pages n rises by 10, at 21 it falls by 3. With equal steps the search could jump for
        // good between one count that is a page short and one that is a page long.
        n += s < hedef ? std::max(1, (hedef - s) * 5) : -std::max(1, (s - hedef) * 3);
    }
    const std::vector<Blok> bloklar = belge_bloklari(n);
    o.blok = bloklar.size();
    o.sayfa = sayfa_sayisi(udf);

    auto bas = Saat::now();
    const IslemSonucu ilk = UDFtoPDFConverter::convert(udf, pdf);
    o.soguk = ms(Saat::now() - bas);
    if (!ilk.first) {
        std::fprintf(stderr, "%s\n", ilk.second.toUtf8().constData());
        std::exit(2);
    }
    const QString docx = QDir(klasor).filePath(ad + QStringLiteral("_lo.docx"));
    docx_yaz(docx, docx_document(bloklar));
    // Empty when soffice is not on the PATH; the calls below test for that, and the renderer is
    // then measured alone.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // UserInstallation takes a file URL, not a path. With a profile of its own the run is not
    // handed over to a LibreOffice already open on the user's profile, which would spoil the time.
    const QString profil = QUrl::fromLocalFile(profil_klasoru).toString();
    const QString lo_klasor = QDir(klasor).filePath(QStringLiteral("lo"));
    QDir().mkpath(lo_klasor);
    const QStringList argumanlar{QStringLiteral("-env:UserInstallation=") + profil,
                                 QStringLiteral("--headless"),
                                 QStringLiteral("--norestore"),
                                 QStringLiteral("--convert-to"),
                                 QStringLiteral("pdf"),
                                 QStringLiteral("--outdir"),
                                 lo_klasor,
                                 docx};
    // Times the whole process from start to exit, program start-up included, whereas our renderer
    // runs inside this process. The wait gives up after 300,000 ms, five minutes.
    const auto lo_calistir = [&] {
        QProcess p;
        const auto b = Saat::now();
        p.start(soffice, argumanlar);
        p.waitForFinished(300000);
        return ms(Saat::now() - b);
    };
    if (!soffice.isEmpty()) {
        (void)lo_calistir();
    }
    std::vector<double> bizim, onun, oran;
    for (int i = 0; i < 5; ++i) {
        bas = Saat::now();
        UDFtoPDFConverter::convert(udf, pdf);
        bizim.push_back(ms(Saat::now() - bas));
        if (!soffice.isEmpty()) {
            onun.push_back(lo_calistir());
            // Above 1 means our renderer is faster: 1200 ms against 40 ms gives 30. Dividing
            // within a pair lets a change in load weigh on both sides alike.
            oran.push_back(onun.back() / bizim.back());
        }
    }
    o.sicak = ortanca(bizim);
    if (!onun.empty()) {
        o.lo = ortanca(onun);
        o.oran = ortanca(oran);
    }
    return o;
}

// The renderer's steps on the 100-page document, `tur` rounds: medians of reading, planning, breaking
// into pages and painting.
int yalniz_renderer(const QString& klasor, int tur) {
    const QString udf = QDir(klasor).filePath(QStringLiteral("yalniz.udf"));
    QString hata;
    if (!udf_yaz(udf, udf_xml(belge_bloklari(820)), &hata)) {
        std::fprintf(stderr, "UDF yazılamadı: %s\n", hata.toUtf8().constData());
        return 2;
    }
    std::vector<double> okuma, plan, sayfa, cizim, toplam, yazma, donusum;
    const QString pdf = QDir(klasor).filePath(QStringLiteral("yalniz.pdf"));
    std::size_t sayfa_sayisi_ = 0;
    // At least one round, since ortanca needs a sample; an argument that is no number arrives as 0
    // and gives one round too.
    for (int i = 0; i < std::max(1, tur); ++i) {
        // The marks t0 to t6 are back to back, so each span ends where the next begins. Painting
        // returns the PDF in memory, so t4 - t0 holds no write of the PDF; t4 to t5 is that write
        // alone, and t5 to t6 a full convert() over the same file, to set beside the sum of the
        // steps.
        const auto t0 = Saat::now();
        const OkunanUdf d = UDFParser::parse_udf(udf);
        const auto t1 = Saat::now();
        const BelgePlani p = UDFtoPDFConverter::_build(d);
        const auto t2 = Saat::now();
        const SayfaPlani s = UDFtoPDFConverter::sayfala(p);
        const auto t3 = Saat::now();
        const QByteArray pdf_ = UDFtoPDFConverter::ciz(p, s);
        const auto t4 = Saat::now();
        QString h;
        atomik_yaz(pdf, pdf_, &h);
        const auto t5 = Saat::now();
        UDFtoPDFConverter::convert(udf, pdf);
        const auto t6 = Saat::now();
        yazma.push_back(ms(t5 - t4));
        donusum.push_back(ms(t6 - t5));
        sayfa_sayisi_ = s.sayfalar.size();
        okuma.push_back(ms(t1 - t0));
        plan.push_back(ms(t2 - t1));
        sayfa.push_back(ms(t3 - t2));
        cizim.push_back(ms(t4 - t3));
        toplam.push_back(ms(t4 - t0));
    }
    std::printf("%zu pages: read %.1f, plan %.1f, pages %.1f, paint %.1f, all %.1f ms; the file written and "
                "synced %.1f ms; convert() %.1f ms (medians of %d)\n",
                sayfa_sayisi_, ortanca(okuma), ortanca(plan), ortanca(sayfa), ortanca(cizim), ortanca(toplam),
                ortanca(yazma), ortanca(donusum), std::max(1, tur));
    return 0;
}

// The file starts with the three averages: "0.52 0.58 0.59 1/467 12345" becomes "0.52 / 0.58 /
// 0.59". Where it cannot be read, "?" is printed and the run goes on.
QByteArray yuk() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) {
        return "?";
    }
    const QList<QByteArray> p = f.readAll().split(' ');
    return p.size() >= 3 ? p[0] + " / " + p[1] + " / " + p[2] : QByteArray("?");
}

} // namespace

int main(int argc, char** argv) {
    // Only a default: a platform chosen in the environment stays. It has to be set before
    // QGuiApplication is built, which loads the platform plugin; Qt's fonts in turn need that
    // object before anything is rendered.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QStringList arg = QCoreApplication::arguments();
    const qsizetype c = arg.indexOf(QStringLiteral("--cikti"));
    QTemporaryDir gecici;
    // indexOf gives -1 for a missing option and index 0 is the program's name, so c > 0 means the
    // option was given. With --cikti as the last word there is no folder to take and the temporary
    // one serves.
    const QString klasor = c > 0 && c + 1 < arg.size() ? arg.at(c + 1) : gecici.path();
    QDir().mkpath(klasor);
    // --yalniz N: only the renderer, N rounds on the 100-page document, each step timed (for a profiler).
    const qsizetype y = arg.indexOf(QStringLiteral("--yalniz"));
    if (y > 0 && y + 1 < arg.size()) {
        return yalniz_renderer(klasor, arg.at(y + 1).toInt());
    }
    std::printf("Load average (1 / 5 / 15 min): %s\n", yuk().constData());
    // The profile stays in the temporary folder even with --cikti, so it is removed at the end and
    // does not land among the kept files.
    const QString profil = QDir(gecici.path()).filePath(QStringLiteral("lo_profil"));
    const UdfOlcumu yirmi = olc(klasor, profil, 20);
    const UdfOlcumu yuz = olc(klasor, profil, 100);

    // A filled conciliation template, kept for a look.
    if (c > 0) {
        qputenv("MIRVELTA_KAYNAK_DIZINI", QFile::encodeName(QStringLiteral(MIRVELTA_KAYNAKLAR)));
        const VeriSozlugu veri{
            {QStringLiteral("{BASSAVCILIK}"), QStringLiteral("ANKARA CUMHURİYET BAŞSAVCILIĞI")},
            {QStringLiteral("{SORUSTURMA_NO}"), QStringLiteral("2025/1234")},
            {QStringLiteral("{UZLASTIRMA_NO}"), QStringLiteral("2025/56")},
            {QStringLiteral("{SUC}"), QStringLiteral("Basit yaralama")},
            {QStringLiteral("{GOREV_TARIHI}"), QStringLiteral("01.03.2025")},
            {QStringLiteral("{TARIH}"), QStringLiteral("12.03.2025")},
            {QStringLiteral("{UZLASTIRMACI_IMZA_PANELI}"),
             QStringLiteral("Av. Deniz Arslan\nSicil No 4567\n(e-imzalıdır)")}};
        const QString o = QDir(klasor).filePath(QStringLiteral("ornek_ek_sure.udf"));
        const IslemSonucu y = UDFManager::create_udf(o, veri, QStringLiteral("Sablon_EkSure"));
        const IslemSonucu p =
            UDFtoPDFConverter::convert(o, QDir(klasor).filePath(QStringLiteral("ornek_ek_sure.pdf")));
        std::printf("sample: %s / %s\n", y.second.toUtf8().constData(), p.second.toUtf8().constData());
    }

    std::printf(
        "\nUDF-to-PDF renderer (paragraphs, tab lines, two tables), renderer and LibreOffice in turns, "
        "medians of 5\n");
    std::printf("| %-46s | %16s | %-34s | %-5s |\n", "figure", "measured", "limit", "");
    std::printf("|%s|%s|%s|%s|\n", QByteArray(48, '-').constData(), QByteArray(18, '-').constData(),
                QByteArray(36, '-').constData(), QByteArray(7, '-').constData());
    bool gecti = yirmi.sayfa == 20 && yuz.sayfa == 100;
    for (const UdfOlcumu* o : {&yirmi, &yuz}) {
        const double sinir = o->sayfa <= 20 ? 300 : 150;
        const QByteArray a1 =
            QStringLiteral("render %1 pages (%2 blocks)").arg(o->sayfa).arg(o->blok).toUtf8();
        satir(a1.constData(), o->sicak, "ms", QStringLiteral("%1 ms").arg(sinir), o->sicak < sinir);
        const QByteArray a2 = QStringLiteral("render %1 pages, first of the process").arg(o->sayfa).toUtf8();
        satir(a2.constData(), o->soguk, "ms", QStringLiteral("(for information)"), true);
        // Without LibreOffice the speed-up is not judged, so the program can still return 0 on the
        // renderer's own times and page counts.
        if (o->lo >= 0) {
            const QByteArray a3 =
                QStringLiteral("LibreOffice %1 pages .docx -> PDF, warm").arg(o->sayfa).toUtf8();
            satir(a3.constData(), o->lo, "ms", QStringLiteral("(peer)"), true);
            satir("  speed-up over LibreOffice (median of pairs)", o->oran, "x",
                  QStringLiteral("at least 10 x"), o->oran >= 10);
            gecti = gecti && o->oran >= 10;
        } else {
            std::printf("LibreOffice (soffice) not found: the comparison was not made\n");
        }
        gecti = gecti && o->sicak < sinir;
    }
    std::printf("Load average at the end: %s\n", yuk().constData());
    // 1 means a missed limit or page count; a benchmark document that could not be written or
    // first converted has already ended the program with 2.
    return gecti ? 0 : 1;
}

// Benchmark of the new-case document readers and the UDF renderer on hostile documents: each case runs
// in a process of its own (this program started again with --vaka N), which reports its time and the
// peak memory it added, beside the library's own work on the same input (pugixml parsing the XML,
// poppler opening the PDF) measured in the same run. Then a fuzz round of both readers on mutated
// documents: no input may take a second.
//
//   bench_belgeler [--fuzz N]    the table and a round of N mutated inputs per reader (default 3000)
#include "../tests/core/udf_fuzz_yardim.h"
#include "core/araclar/pdf_metin.h"
#include "core/araclar/udf/udf_okuyucu.h"
#include "core/araclar/udf/udf_to_pdf.h"
#include "core/araclar/udf/udf_metin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <poppler-document.h>
#include <poppler-global.h>
#include <pugixml.hpp>
#include <zip.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>

using namespace mirvelta;
using namespace mirvelta::udf;
using Saat = std::chrono::steady_clock;

namespace {

// Keeps the fraction, so a span of 1500 microseconds gives 1.5 and not 1.
double ms(Saat::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The process's highest resident size so far, which Linux reports in KB. It never goes down, so a
// difference of two calls shows only growth beyond the earlier peak.
double tepe_mb() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_maxrss) / 1024.0;
}

// Packs the XML as the single entry content.xml. The source borrows the bytes of xml instead of
// copying them (last argument 0), and libzip reads them at zip_close, so xml must stay alive and
// unchanged until then.
bool zip_yaz(const QString& yol, const QByteArray& xml) {
    int kod = 0;
    zip_t* za = zip_open(QFile::encodeName(yol).constData(), ZIP_CREATE | ZIP_TRUNCATE, &kod);
    if (!za) {
        return false;
    }
    zip_source_t* k = zip_source_buffer(za, xml.constData(), static_cast<zip_uint64_t>(xml.size()), 0);
    // A successful add hands the source over to the archive. Only after a failed add does it still
    // belong to this function and have to be freed here.
    if (zip_file_add(za, "content.xml", k, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(k);
        zip_discard(za);
        return false;
    }
    // The archive is written to disk at this point, so write errors show up in this result.
    return zip_close(za) == 0;
}

bool yaz(const QString& yol, const QByteArray& b) {
    QFile f(yol);
    return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
}

// A PDF written by hand: `sayfa` pages, the page tree stating `sayim`.
QByteArray elle_pdf(int sayfa, int sayim) {
    QByteArray pdf = "%PDF-1.4\n";
    std::vector<qsizetype> konumlar;
    // Numbers objects by the order of the calls: the offset is stored first, so the new list size
    // is the object's number, from 1 up. The references written as text below (2 0 R, 3 0 R, 4 0
    // R) hold only while this order stays as it is.
    auto nesne = [&](const QByteArray& govde) {
        konumlar.push_back(pdf.size());
        pdf += QByteArray::number(static_cast<qsizetype>(konumlar.size())) + " 0 obj\n" + govde + "\nendobj\n";
    };
    QByteArray cocuklar;
    for (int i = 0; i < sayfa; ++i) {
        // Four objects come before the pages, so page i is object 5 + i; two pages give "5 0 R 6 0
        // R ".
        cocuklar += QByteArray::number(5 + i) + " 0 R ";
    }
    const QByteArray akis = "BT /F1 12 Tf 50 700 Td (Sayfa) Tj ET";
    nesne("<< /Type /Catalog /Pages 2 0 R >>");
    // The stated count is independent of the list of children, so a document can claim 1,000,000
    // pages and hold two.
    nesne("<< /Type /Pages /Kids [" + cocuklar + "] /Count " + QByteArray::number(sayim) + " >>");
    nesne("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    nesne("<< /Length " + QByteArray::number(akis.size()) + " >>\nstream\n" + akis + "\nendstream");
    for (int i = 0; i < sayfa; ++i) {
        // All pages share font 3 and content stream 4, so each further page costs only this small
        // dictionary.
        nesne("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R >> >> "
              "/Contents 4 0 R >>");
    }
    const qsizetype xref = pdf.size();
    // One entry more than there are objects, for the free entry 0 that opens the table. Each entry
    // must be exactly 20 bytes, hence the padded offset and the space before the line end; object
    // 1 starts right after the 9-byte header, at 0000000009.
    pdf += "xref\n0 " + QByteArray::number(static_cast<qsizetype>(konumlar.size()) + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype k : konumlar) {
        pdf += QByteArray::number(k).rightJustified(10, '0') + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size " + QByteArray::number(static_cast<qsizetype>(konumlar.size()) + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Each section is 13 bytes of markup around one letter, so 400,000 of them make about 5.2 MB of
// XML for 400,000 characters of text.
QByteArray bolumlu_udf(int bolum) {
    QByteArray xml = "<template><content>";
    for (int i = 0; i < bolum; ++i) {
        xml += "<![CDATA[a]]>";
    }
    return xml + "</content></template>";
}

// The offsets used by the callers point into this fixed text: 0 with length 5 is "Metin", and 5
// with length 1 is the space after it.
QByteArray udf_govdesi(const QByteArray& ogeler) {
    return "<template><content><![CDATA[Metin satırı]]></content><elements>" + ogeler + "</elements></template>";
}

QByteArray sekme_saldirisi() {
    // One TabSet attribute of 40 KB on each of a hundred paragraphs.
    QByteArray ts;
    // The loop is bounded by the size reached, not by a number of stops; the positions start again
    // from 0 after 499.
    for (int i = 0; ts.size() < 40'000; ++i) {
        ts += (i ? "," : "") + QByteArray::number(i % 500) + ":0:0";
    }
    QByteArray p;
    for (int i = 0; i < 100; ++i) {
        p += "<paragraph TabSet=\"" + ts + "\"><content startOffset=\"0\" length=\"5\"/><tab startOffset=\"5\" "
             "length=\"1\"/></paragraph>";
    }
    return udf_govdesi(p);
}

// Gives every row as many cells as columnCount states. 64 x 5,000 makes 320,000 cells and 64 x 300
// makes 19,200.
QByteArray tablo(int sutun, int satir) {
    const QByteArray h = "<cell><paragraph><content startOffset=\"0\" length=\"5\"/></paragraph></cell>";
    const QByteArray s = "<row>" + h.repeated(sutun) + "</row>";
    return udf_govdesi("<table columnCount=\"" + QByteArray::number(sutun) + "\" border=\"borderAll\">" +
                       s.repeated(satir) + "</table>");
}

QByteArray uzun_belge(int paragraf) {
    QString metin;
    QByteArray ogeler;
    const QString cumle = QStringLiteral("Taraflar uyuşmazlığın konusunu ve beklentilerini ayrıntılı biçimde "
                                         "anlattılar; ğüşıöçİĞÜŞIÖÇ harfleri eksiksiz yazıldı.\n");
    for (int i = 0; i < paragraf; ++i) {
        // The start is the text length before this sentence is appended, so the append has to stay
        // after it. Lengths are counted on the QString, in UTF-16 units; in UTF-8 the Turkish
        // letters take two bytes, and offsets counted there would run ahead of the text.
        ogeler += "<paragraph Alignment=\"3\"><content startOffset=\"" + QByteArray::number(metin.size()) +
                  "\" length=\"" + QByteArray::number(cumle.size()) + "\"/></paragraph>";
        metin += cumle;
    }
    return "<template><content><![CDATA[" + metin.toUtf8() + "]]></content><elements>" + ogeler +
           "</elements></template>";
}

// One row of the table. The input is a function, so a large document is built only in the process
// that measures it, and the parent can read the name and limit without building it.
struct Vaka {
    const char* ad;
    std::function<QByteArray()> girdi;
    bool udf;      // a UDF (zipped) or a PDF
    bool isleyici; // renderer (true) or the new-case text reader (false)
    double sinir_ms;
};

// The position in this list is the case number passed after --vaka. Parent and child are the same
// program, so both see the same order.
const std::vector<Vaka>& vakalar() {
    static const std::vector<Vaka> v{
        {"UDF text, 400,000 adjacent sections", [] { return bolumlu_udf(400'000); }, true, false, 1000},
        {"UDF text, 800,000 adjacent sections", [] { return bolumlu_udf(800'000); }, true, false, 1000},
        {"PDF, 100,000 pages (first 500 read)", [] { return elle_pdf(100'000, 100'000); }, false, false, 1000},
        {"PDF, 2 pages stating 1,000,000", [] { return elle_pdf(2, 1'000'000); }, false, false, 1000},
        {"UDF render, 100 TabSets of 40 KB (refused)", [] { return sekme_saldirisi(); }, true, true, 1000},
        {"UDF render, 64 x 5,000 table (refused)", [] { return tablo(64, 5'000); }, true, true, 1000},
        {"UDF render, 64 x 300 table", [] { return tablo(64, 300); }, true, true, 5000},
        {"UDF render, 20,000 paragraphs (the bound)", [] { return uzun_belge(UDF_EN_COK_PARAGRAF); }, true, true,
         30000},
    };
    return v;
}

// One case in this process: prints "ms peak_added_MB raw_ms pages bytes_of_input".
int vaka_calistir(int n, const QString& klasor) {
    // A number outside the list, negative ones included, makes at() throw.
    const Vaka& v = vakalar().at(static_cast<std::size_t>(n));
    const QByteArray ham = v.girdi();
    const QString yol = QDir(klasor).filePath(QStringLiteral("girdi_%1.%2").arg(n).arg(v.udf ? "udf" : "pdf"));
    // The parent reports any exit code other than 0 as a failed case.
    if (!(v.udf ? zip_yaz(yol, ham) : yaz(yol, ham))) {
        return 2;
    }
    // The size on disk: for a UDF that is the compressed archive, not the XML inside it.
    const qint64 boyut = QFileInfo(yol).size();
    // The library's own work on the same input, first.
    const auto h0 = Saat::now();
    if (v.udf) {
        pugi::xml_document d;
        d.load_buffer(ham.constData(), static_cast<std::size_t>(ham.size()), pugi::parse_default | pugi::parse_ws_pcdata);
    } else {
        std::unique_ptr<poppler::document> d(
            poppler::document::load_from_raw_data(ham.constData(), static_cast<int>(ham.size())));
    }
    const double ham_ms = ms(Saat::now() - h0);
    // Taken after the raw run, so the input and the library's own parse are already in the
    // baseline. With a baseline of 120 MB and a later peak of 150 MB the case reports 30; if it
    // stays under 120 MB it reports 0.
    const double taban = tepe_mb();
    const auto t0 = Saat::now();
    int sayfa = 0;
    if (v.isleyici) {
        // A refused document yields no PDF and leaves the page count at 0, which the table shows
        // as "-". Reopening the result to count its pages falls within the measured time.
        if (const auto pdf = UDFtoPDFConverter::convert_to_bytes(yol)) {
            std::unique_ptr<poppler::document> d(
                poppler::document::load_from_raw_data(pdf->constData(), static_cast<int>(pdf->size())));
            sayfa = d ? d->pages() : 0;
        }
    } else if (v.udf) {
        (void)UDFReader::read_udf(yol);
    } else {
        (void)pdf_metni_oku(yol);
    }
    const double sure = ms(Saat::now() - t0);
    std::printf("%.1f %.1f %.1f %d %lld\n", sure, std::max(0.0, tepe_mb() - taban), ham_ms, sayfa,
                static_cast<long long>(boyut));
    return 0;
}

// A fuzz round: mutated UDFs through the text reader and the render reader, mutated PDFs through the
// PDF reader. Returns the slowest input of each, in ms.
void fuzz(int sayi, const QString& klasor) {
    // A constant seed, as for the PDF round below, so that a run can be repeated with the same
    // settings.
    test::UdfMutator m(20'251'227);
    const QList<QByteArray> ornekler = test::udf_fuzz_ornekleri();
    const QString yol = QDir(klasor).filePath(QStringLiteral("fuzz.udf"));
    double en_udf = 0;
    double en_ayr = 0;
    for (int i = 0; i < sayi; ++i) {
        const QByteArray g = m.uret(ornekler.at(i % ornekler.size()));
        zip_yaz(yol, g);
        auto t0 = Saat::now();
        (void)UDFReader::read_udf(yol);
        en_udf = std::max(en_udf, ms(Saat::now() - t0));
        t0 = Saat::now();
        // Refusing a broken document by an exception is an accepted outcome; the time until the
        // throw still counts.
        try {
            (void)UDFParser::parse_xml(g);
        } catch (const std::exception&) {
        }
        en_ayr = std::max(en_ayr, ms(Saat::now() - t0));
    }
    std::mt19937 rng(1227);
    const QByteArray temel = elle_pdf(3, 3);
    const QString pdf_yolu = QDir(klasor).filePath(QStringLiteral("fuzz.pdf"));
    const QList<QByteArray> parcalar{"/Count 999999999", "/Kids [", "]", "<<", ">>", "0 R", "obj", "endobj",
                                     "stream\n", "\nendstream", "xref", "trailer", "/Type /Pages", "-1", "\xff"};
    double en_pdf = 0;
    for (int i = 0; i < sayi; ++i) {
        QByteArray b = temel;
        // One to eight changes on a fresh copy of the base document. The loop ends early if
        // deletions empty it, which also keeps the modulo below from dividing by zero.
        const int degisiklik = 1 + static_cast<int>(rng() % 8);
        for (int k = 0; k < degisiklik && !b.isEmpty(); ++k) {
            const qsizetype yer = static_cast<qsizetype>(rng() % static_cast<unsigned>(b.size()));
            switch (rng() % 3) {
            case 0:
                b[yer] = static_cast<char>(rng() % 256);
                break;
            case 1:
                b.insert(yer, parcalar.at(static_cast<qsizetype>(rng() % static_cast<unsigned>(parcalar.size()))));
                break;
            default:
                // Deletes 1 to 16 bytes; near the end, QByteArray cuts off only what is there.
                b.remove(yer, 1 + static_cast<qsizetype>(rng() % 16));
                break;
            }
        }
        yaz(pdf_yolu, b);
        const auto t0 = Saat::now();
        (void)pdf_metni_oku(pdf_yolu);
        en_pdf = std::max(en_pdf, ms(Saat::now() - t0));
    }
    std::printf("\nFuzz round, %d mutated inputs per reader\n\n", sayi);
    std::printf("| reader | slowest input | limit |\n|---|---|---|\n");
    std::printf("| UDF text reader (new-case pages) | %.1f ms | < 1000 ms |\n", en_udf);
    std::printf("| UDF reader for rendering | %.1f ms | < 1000 ms |\n", en_ayr);
    std::printf("| PDF reader (new-case pages) | %.1f ms | < 1000 ms |\n", en_pdf);
}

} // namespace

int main(int argc, char** argv) {
    // Qt chooses its platform when the application object is constructed, so this has to come
    // first; it lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Drops poppler's messages about damaged PDFs, which would otherwise clutter the output.
    poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr);
    const QStringList arg = app.arguments();
    // The child's path: it works in the parent's folder and leaves before a temporary folder of
    // its own is made.
    if (arg.size() >= 4 && arg.at(1) == QStringLiteral("--vaka")) {
        return vaka_calistir(arg.at(2).toInt(), arg.at(3));
    }
    int fuzz_sayisi = 3000;
    if (const qsizetype i = arg.indexOf(QStringLiteral("--fuzz")); i >= 0 && i + 1 < arg.size()) {
        fuzz_sayisi = arg.at(i + 1).toInt();
    }
    QTemporaryDir klasor;
    if (!klasor.isValid()) {
        return 1;
    }
    std::printf("Hostile documents, each in a process of its own\n\n");
    std::printf("| document | file | time | limit | raw (library alone) | peak memory added | pages |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    int hata = 0;
    for (std::size_t n = 0; n < vakalar().size(); ++n) {
        QProcess p;
        // A fresh process for each case, because a peak left by an earlier case would hide the
        // memory of a later one.
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--vaka"), QString::number(n), klasor.path()});
        if (!p.waitForFinished(300'000) || p.exitCode() != 0) {
            std::printf("| %s | failed |\n", vakalar().at(n).ad);
            hata = 1;
            continue;
        }
        const QStringList d = QString::fromUtf8(p.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
        // Empty output splits into one empty field, so a child that printed nothing ends up here
        // too.
        if (d.size() < 5) {
            std::printf("| %s | no figures |\n", vakalar().at(n).ad);
            hata = 1;
            continue;
        }
        const double sure = d.at(0).toDouble();
        const int sayfa = d.at(3).toInt();
        std::printf("| %s | %.0f KB | %.0f ms | < %.0f ms | %.0f ms | %.1f MB | %s |\n", vakalar().at(n).ad,
                    d.at(4).toDouble() / 1024.0, sure, vakalar().at(n).sinir_ms, d.at(2).toDouble(),
                    d.at(1).toDouble(),
                    sayfa > 0 ? qPrintable(QStringLiteral("%1 (%2 MB a page)")
                                               .arg(sayfa)
                                               .arg(d.at(1).toDouble() / sayfa, 0, 'f', 2))
                              : "-");
        // Reaching the limit already counts as a miss; the remaining cases and the fuzz round
        // still run, and the exit status becomes 1.
        if (sure >= vakalar().at(n).sinir_ms) {
            hata = 1;
        }
    }
    fuzz(fuzz_sayisi, klasor.path());
    return hata;
}

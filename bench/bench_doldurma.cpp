// Auto-fill ("OTO-DOLDUR") of both modes on long combined texts: the sample documents many times over,
// clean and with one "i" + combining dot above (what lower-casing "İ" gives) at the start, timed in turns
// (clean, marked, clean, ...). The clean text is the peer: a mark must cost nothing extra.
#include "core/doldurma/oto_doldur.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

using namespace mirvelta::doldurma;

namespace {

constexpr int TEKRAR = 5;

// Ends the process with code 2 when the sample cannot be opened, so callers use the text without
// checking for an error. The bytes are decoded as UTF-8.
QString veri(const char* ad) {
    QFile f(QStringLiteral(MIRVELTA_TEST_VERI "/doldurma/") + QString::fromLatin1(ad));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "okunamadı: %s\n", ad);
        std::exit(2);
    }
    return QString::fromUtf8(f.readAll());
}

// Appends whole copies until the length reaches boy, so the result runs past it by less than one
// copy, which is why the reserve adds parca.size(). parca must not be empty or the loop never
// ends; both callers put a heading line before the sample text.
QString tekrarla(const QString& parca, qsizetype boy) {
    QString s;
    s.reserve(boy + parca.size());
    while (s.size() < boy) {
        s.append(parca);
    }
    return s;
}

// Takes a copy, so the caller's run order survives the sort. v must hold at least one value; with
// five runs index 5 / 2 = 2 is the true middle.
double ortanca(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double sure_ms(const std::function<void()>& is) {
    QElapsedTimer t;
    t.start();
    is();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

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
    QCoreApplication uygulama(argc, argv);
    std::printf("Auto-fill on long texts, clean and marked in turns, median of %d pairs. Load average "
                "(1 / 5 / 15 min): %s\n\n",
                TEKRAR, yuk().constData());
    std::printf("| %-34s | %10s | %10s | %8s |\n|%s|%s|%s|%s|\n", "text", "clean ms", "marked ms", "ratio",
                "------------------------------------", "------------", "------------", "----------");
    const QString uzl_parca = QStringLiteral("\n📄 BELGE: sevk.udf\n") + veri("uzl_tam.txt");
    const QString arb_parca = QStringLiteral("\n📄 BELGE: basvuru.udf\n") + veri("arb_tam.txt");
    const QString isaret = QString::fromUtf8("ci\u0307ddi\n");
    for (const qsizetype boy : {qsizetype(2) << 20, qsizetype(4) << 20}) {
        const QString uzl = tekrarla(uzl_parca, boy);
        const QString arb = tekrarla(arb_parca, boy);
        const std::pair<const char*, std::function<void(const QString&)>> motorlar[] = {
            {"conciliation", [](const QString& m) { (void)verileri_cek_uzl(m); }},
            {"mediation", [](const QString& m) { (void)verileri_cek_arb(m, {}); }},
        };
        for (const auto& [ad, motor] : motorlar) {
            // The label picks the text, so renaming "conciliation" in the table above without
            // changing it here would hand that engine the mediation text.
            const QString& temiz = std::string_view(ad) == "conciliation" ? uzl : arb;
            // Built before timing starts, so neither side pays for the copy.
            const QString isaretli = isaret + temiz;
            std::vector<double> t, i, o;
            for (int n = 0; n < TEKRAR; ++n) {
                t.push_back(sure_ms([&] { motor(temiz); }));
                i.push_back(sure_ms([&] { motor(isaretli); }));
                // Each ratio pairs two neighbouring runs, so a slow change in load touches both
                // alike. The printed ratio is therefore the median of the pairs, not the quotient
                // of the two printed medians.
                o.push_back(i.back() / t.back());
            }
            char etiket[64];
            std::snprintf(etiket, sizeof etiket, "%s, %lld M characters", ad,
                          static_cast<long long>(boy >> 20));
            std::printf("| %-34s | %10.1f | %10.1f | %7.2fx |\n", etiket, ortanca(t), ortanca(i), ortanca(o));
            std::fflush(stdout);
        }
    }
    std::printf("\nLoad average at the end: %s\n", yuk().constData());
    return 0;
}

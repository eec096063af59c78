// The program's start at office scale: how long after launch the splash is on screen, beside the time the
// store takes to read its database file (which now runs behind the splash), and the peak memory of the
// whole run and of its exit save (after one change left unsaved), beside the size of the store's image
// (the JSON text of the database file) and three times that.
//
//   bench_acilis [N ...]         offices of N files (by default 10,000 and 50,000), five starts each
//   bench_acilis --cocuk T0      one start as the program makes it (MIRVELTA_BASE_DIR names the office),
//                                T0 the parent's monotonic clock at launch in ms; prints its figures
//   bench_acilis --buro KLASOR N only makes an office of N files in KLASOR (for a profiler)
#include "depo_sinamasi.h"

#include "core/araclar/sifre.h"
#include "core/araclar/kurulum.h"
#include "core/sabitler.h"
#include "core/veritabani/dbmanager.h"
#include "ui/ana_pencere/acilis_ekrani.h"
#include "ui/ana_pencere/program_baglantilari.h"
#include "ui/ana_pencere/tek_ornek.h"
#include "ui/ana_pencere/uzlastirma_app.h"
#include "ui/bilesenler/uygulama.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace mirvelta;

namespace {

constexpr int TEKRAR = 5;

// The monotonic clock in ms, the same in every process of the machine.
qint64 simdi_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<qint64>(t.tv_sec) * 1000 + t.tv_nsec / 1'000'000;
}

long bellek_kb(const char* alan) {
    std::ifstream f("/proc/self/status");
    std::string s;
    while (std::getline(f, s)) {
        if (s.rfind(alan, 0) == 0) {
            return std::atol(s.c_str() + std::strlen(alan));
        }
    }
    return 0;
}

QByteArray yuk() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) {
        return "?";
    }
    const QList<QByteArray> p = f.readAll().split(' ');
    return p.size() >= 3 ? p[0] + " / " + p[1] + " / " + p[2] : QByteArray("?");
}

qint64 depo_alindi_bas = 0;
qint64 depo_alindi_son = 0;
long depo_oncesi_kb = 0;

DBManager& olculen_depo() {
    if (depo_alindi_bas == 0) {
        depo_oncesi_kb = bellek_kb("VmRSS:");
        depo_alindi_bas = simdi_ms();
        DBManager& d = db();
        depo_alindi_son = simdi_ms();
        return d;
    }
    return db();
}

// One start, as main() makes it, up to the mode-selection page; then the exit save.
int cocuk(int argc, char** argv, qint64 t0) {
    ui::MirveltaUygulamasi app(argc, argv);
    auto guard = std::make_unique<ui::SingleInstance>();
    ui::KabukBaglantilari b = ui::program_baglantilari(&olculen_depo);
    // No pauses, nothing online: only what a start reads and draws.
    b.kontrol_beklemesi_ms = b.asama_beklemesi_ms = 0;
    b.hatirlatici_gonder = b.yerel_yedek = b.drive_yedek = {};
    b.guncelleme_kontrol = {};
    b.duyurulari_getir = {};
    b.drive_yukleyici = {};
    auto pencere = std::make_unique<ui::UzlastirmaApp>(guard.get(), b);
    const qint64 splash = pencere->splash && pencere->splash->isVisible() ? simdi_ms() : -1;
    qint64 hazir = -1;
    qint64 kayit_bas = -1;
    long acilis_tepesi_kb = 0;
    long kayit_oncesi_kb = 0;
    QObject::connect(pencere.get(), &ui::UzlastirmaApp::baslangic_tamamlandi, &app, [&] {
        hazir = simdi_ms();
        QTimer::singleShot(0, &app, [&] {
            // One change the user made, still unsaved (a settings value waits for the timer's next
            // tick), so the end writes the whole file as an exit after a change does.
            db().ayar_kaydet(QStringLiteral("uyari_gunu"), QStringLiteral("7"));
            // The peak so far; from here on the counter holds the peak of the exit save alone.
            acilis_tepesi_kb = bellek_kb("VmHWM:");
            { std::ofstream("/proc/self/clear_refs") << "5"; }
            kayit_oncesi_kb = bellek_kb("VmRSS:");
            // The program's end: leaving the loop runs the closing save of the store (aboutToQuit).
            kayit_bas = simdi_ms();
            QCoreApplication::quit();
        });
    });
    QTimer::singleShot(120'000, &app, &QCoreApplication::quit);
    QApplication::exec();
    const qint64 kayit_son = simdi_ms();
    const long kayit_tepesi_kb = bellek_kb("VmHWM:");
    pencere.reset();
    db().shutdown();
    std::printf("%lld %lld %lld %lld %ld %ld %ld %ld\n", static_cast<long long>(splash - t0),
                static_cast<long long>(depo_alindi_son - depo_alindi_bas), static_cast<long long>(hazir - t0),
                static_cast<long long>(kayit_son - kayit_bas), std::max(acilis_tepesi_kb, kayit_tepesi_kb),
                depo_oncesi_kb, kayit_tepesi_kb, kayit_oncesi_kb);
    std::fflush(stdout);
    guard.reset();
    return 0;
}

// An office of `dosya` files in `klasor` (its installation values and database file).
void buro_kur(const QString& klasor, int dosya) {
    DBSecenekleri sec;
    sec.kurulum = kurulum_yukle(klasor);
    DBManager d(QDir(klasor).filePath(QStringLiteral("mirvelta.db")), sec);
    depo_sinamasi::ofis_doldur(d, dosya, 12);
    d.shutdown();
}

double ortanca(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--cocuk") == 0) {
        return cocuk(argc, argv, std::atoll(argv[2]));
    }
    QCoreApplication uygulama(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--buro") == 0) {
        // Only the office, for a profiler to run the start on (--cocuk with MIRVELTA_BASE_DIR=KLASOR).
        QDir().mkpath(QString::fromLocal8Bit(argv[2]));
        qputenv("MIRVELTA_BASE_DIR", argv[2]);
        buro_kur(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
        return 0;
    }
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QTemporaryDir kok;
    std::printf("The program's start, %d starts per office (medians). Load average (1 / 5 / 15 min): %s\n\n",
                TEKRAR, yuk().constData());
    std::printf("| %-7s | %-8s | %-22s | %-18s | %-10s | %-18s | %-26s |\n", "files", "image MB",
                "splash on screen ms", "store read ms", "ready ms", "end (exit save) ms",
                "peak MB (store's part)");
    std::printf(
        "|---------|----------|------------------------|--------------------|------------|--------------------|"
        "----------------------------|\n");
    bool hepsi_tuttu = true;
    QByteArray bellek_satirlari;
    std::vector<int> boyutlar;
    for (int i = 1; i < argc; ++i) {
        boyutlar.push_back(std::atoi(argv[i]));
    }
    if (boyutlar.empty()) {
        boyutlar = {10'000, 50'000};
    }
    for (const int dosya : boyutlar) {
        const QString klasor = QDir(kok.path()).filePath(QStringLiteral("b%1").arg(dosya));
        QDir().mkpath(klasor);
        qputenv("MIRVELTA_BASE_DIR", klasor.toLocal8Bit());
        const KurulumDegerleri kur = kurulum_yukle(klasor);
        const QString yol = QDir(klasor).filePath(QStringLiteral("mirvelta.db"));
        buro_kur(klasor, dosya);
        double goruntu_mb = 0;
        {
            QFile f(yol);
            f.open(QIODevice::ReadOnly);
            const auto duz =
                Fernet::turet((kur.gizli_kelime + kur.blob_anahtar_eki).toUtf8())->coz(f.readAll());
            goruntu_mb = static_cast<double>(duz ? duz->size() : 0) / (1024.0 * 1024.0);
        }
        std::vector<double> splash, okuma, hazir, kayit, tepe, pay, kayit_payi, kayit_eki;
        for (int i = 0; i < TEKRAR; ++i) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("MIRVELTA_BASE_DIR"), klasor);
            env.insert(QStringLiteral("HOME"), QDir(kok.path()).filePath(QStringLiteral("ev")));
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            p.setProcessEnvironment(env);
            p.setProcessChannelMode(QProcess::SeparateChannels);
            const qint64 t0 = simdi_ms();
            p.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--cocuk"), QString::number(t0)});
            p.waitForFinished(180'000);
            const QList<QByteArray> v = p.readAllStandardOutput().trimmed().split('\n').last().split(' ');
            if (v.size() != 8) {
                std::fprintf(stderr, "start failed (exit status %d, code %d): %s\n",
                             static_cast<int>(p.exitStatus()), p.exitCode(),
                             p.readAllStandardError().constData());
                return 1;
            }
            splash.push_back(v[0].toDouble());
            okuma.push_back(v[1].toDouble());
            hazir.push_back(v[2].toDouble());
            kayit.push_back(v[3].toDouble());
            tepe.push_back(v[4].toDouble() / 1024.0);
            pay.push_back((v[4].toDouble() - v[5].toDouble()) / 1024.0);
            kayit_payi.push_back((v[6].toDouble() - v[5].toDouble()) / 1024.0);
            kayit_eki.push_back((v[6].toDouble() - v[7].toDouble()) / 1024.0);
        }
        char t1[40], t2[40], t3[40];
        std::snprintf(t1, sizeof t1, "%.0f (limit 150)", ortanca(splash));
        std::snprintf(t2, sizeof t2, "%.0f", ortanca(okuma));
        std::snprintf(t3, sizeof t3, "%.0f (%.0f, %.2fx image)", ortanca(tepe), ortanca(pay),
                      ortanca(pay) / goruntu_mb);
        std::printf("| %7d | %8.1f | %-22s | %-18s | %10.0f | %18.0f | %-26s |\n", dosya, goruntu_mb, t1, t2,
                    ortanca(hazir), ortanca(kayit), t3);
        std::fflush(stdout);
        const double sinir = 3 * goruntu_mb;
        const bool tuttu = ortanca(pay) < sinir && ortanca(kayit_payi) < sinir && ortanca(splash) < 150;
        hepsi_tuttu = hepsi_tuttu && tuttu;
        char b1[64], b2[64], b3[64];
        std::snprintf(b1, sizeof b1, "%.0f (%.2fx)", ortanca(pay), ortanca(pay) / goruntu_mb);
        std::snprintf(b2, sizeof b2, "%.0f (%.2fx)", ortanca(kayit_payi), ortanca(kayit_payi) / goruntu_mb);
        std::snprintf(b3, sizeof b3, "%.0f", ortanca(kayit_eki));
        char satir[256];
        std::snprintf(satir, sizeof satir, "| %7d | %8.1f | %13.0f | %-22s | %-22s | %-21s | %-4s |\n", dosya,
                      goruntu_mb, sinir, b1, b2, b3, tuttu ? "yes" : "no");
        bellek_satirlari += satir;
        QFile::remove(yol);
    }
    // The store's part: the process's peak less what it held before it took the store up.
    std::printf(
        "\nPeak memory, the store's part (medians), beside the image (the database file's JSON text)\n\n");
    std::printf("| %-7s | %-8s | %-13s | %-22s | %-22s | %-21s | %-4s |\n", "files", "image MB",
                "limit 3x, MB", "whole run MB (x image)", "exit save MB (x image)", "exit save adds MB",
                "met");
    std::printf("|---------|----------|---------------|------------------------|------------------------|"
                "-----------------------|------|\n%s",
                bellek_satirlari.constData());
    std::printf("\nLoad average at the end: %s\n", yuk().constData());
    return hepsi_tuttu ? 0 : 1;
}

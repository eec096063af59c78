// The case list pages at office scale: 10,000 case files of the mode with 30,000 parties in a real store
// on a temporary folder. Measures on_show("Hepsi") up to the painted table and one live-search keystroke
// up to the painted result, each beside the time of the store's own call in the same run.
#include "core/sozluk/calisma_modu.h"
#include "core/veritabani/dbmanager.h"
#include "ui/arabuluculuk/sayfalar_dosya_arb.h"
#include "ui/bilesenler/tema.h"
#include "ui/sayfa/kabuk_arayuzu.h"
#include "ui/uzlastirma/sayfalar_dosya_uzl.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace mirvelta;
using namespace mirvelta::ui;

namespace {

constexpr int DOSYA = 10'000;
constexpr int TARAF_BASINA = 3;
// With 21 runs ozet takes index 10 as the median and 21 * 95 / 100 = 19 as the 95 % value, which
// is the second slowest run, so one stray run does not set it.
constexpr int TEKRAR = 21;
constexpr double GOSTERIM_SINIRI_MS = 150.0;
constexpr double TUS_SINIRI_MS = 16.0;
// Typed key by key: a surname in many files, a number that every file holds, a file number.
const QStringList TERIMLER{QStringLiteral("kaya"), QStringLiteral("2025"), QStringLiteral("U-424")};

QByteArray yuk() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) {
        return "?";
    }
    const QList<QByteArray> p = f.readAll().split(' ');
    return p.size() >= 3 ? p[0] + " / " + p[1] + " / " + p[2] : QByteArray("?");
}

// A shell with just enough behind it to host a page without the main window: navigation and header
// calls do nothing, and the mode is only remembered.
class BosKabuk : public KabukArayuzu {
public:
    void show_frame(const SayfaAnahtari&, const GecisVerisi&) override {}
    CalismaModu aktif_mod() const override { return mod_; }
    void aktif_modu_ayarla(CalismaModu m) override { mod_ = m; }
    void _floating_menu_kapat() override {}
    void header_bilgi_guncelle() override {}
    DBManager& depo() override { return *depo_; }

    // Borrowed, not owned. depo() dereferences it, so it must be set before the page is built, as
    // sayfa_olc does.
    DBManager* depo_ = nullptr;

private:
    CalismaModu mod_ = CalismaModu::Uzlastirma;
};

struct Olcum {
    double ortanca = 0;
    double p95 = 0;
};

Olcum ozet(std::vector<double> sureler) {
    std::sort(sureler.begin(), sureler.end());
    return {sureler[sureler.size() / 2], sureler[(sureler.size() * 95) / 100]};
}

// The page's step and the store's own call timed in turns, TEKRAR times each.
std::pair<Olcum, Olcum> olc(const std::function<void()>& hazirla, const std::function<void()>& is,
                            const std::function<void()>& depo_cagrisi) {
    std::vector<double> sureler, depo_sureleri;
    for (int i = 0; i < TEKRAR; ++i) {
        hazirla();
        QElapsedTimer t;
        t.start();
        is();
        sureler.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        t.restart();
        depo_cagrisi();
        depo_sureleri.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    return {ozet(sureler), ozet(depo_sureleri)};
}

void doldur(DBManager& depo, const QString& mod) {
    static const QStringList adlar{"Ahmet", "Ayşe",   "Mehmet",  "Fatma",  "Mustafa", "Emine",
                                   "Ali",   "Hatice", "Hüseyin", "Zeynep", "İbrahim", "Elif",
                                   "Çağrı", "Gökhan", "Şule",    "Özgür"};
    static const QStringList soyadlar{"Yılmaz", "Kaya",  "Demir",   "Şahin",  "Çelik", "Yıldız", "Yıldırım",
                                      "Öztürk", "Aydın", "Özdemir", "Arslan", "Doğan", "Kılıç",  "Aslan"};
    static const QStringList suclar{"Hakaret",
                                    "Tehdit",
                                    "Basit yaralama",
                                    "Mala zarar verme",
                                    "Konut dokunulmazlığını ihlal",
                                    "Güveni kötüye kullanma"};
    const QDate bugun = QDate::currentDate();
    depo.islem([&] {
        for (int i = 0; i < DOSYA; ++i) {
            DosyaKaydi d;
            d.sorusturma_no = QStringLiteral("2025/%1").arg(10'000 + i);
            d.uzlastirma_no = QStringLiteral("2025/U-%1").arg(i);
            d.esas_no = QStringLiteral("2025/E-%1").arg(i);
            d.bassavcilik = QStringLiteral("Ankara");
            d.suc = suclar.at(i % suclar.size());
            d.konu = QString();
            d.gorevlendirme_tarihi = bugun.addDays(-(i % 90)).toString(QStringLiteral("dd.MM.yyyy"));
            d.dosya_turu = mod;
            d.arabulucu_turu = QStringLiteral("İşçi işveren uyuşmazlıkları");
            const qint64 id = depo.dosya_ekle(d);
            // Indexes 0, 3, 6 and so on: 3,334 of the 10,000 files get this state and the other
            // 6,666 keep the one they had after dosya_ekle.
            if (i % 3 == 0) {
                depo.dosya_durum_degistir(id, QStringLiteral("Kapalı"));
            }
            for (int k = 0; k < TARAF_BASINA; ++k) {
                TarafKaydi t;
                t.tur = k == 0 ? QStringLiteral("Şüpheli") : QStringLiteral("Müşteki");
                // Fixed formulas instead of random picks give the same parties on each run. For i
                // = 3, k = 1 the name is adlar[4] and the surname soyadlar[22 % 14 = 8], "Mustafa
                // Aydın". Since 7 is half of 14, the surname index is k for even i and 7 + k for
                // odd i, which puts "Kaya" in the 5,000 even files.
                t.ad_soyad = adlar.at((i + k) % adlar.size()) + QLatin1Char(' ') +
                             soyadlar.at((i * 7 + k) % soyadlar.size());
                // Gives each party its own eleven-digit number, from 10000000000 to 10000029999.
                // The 3 has to equal TARAF_BASINA; with more parties per file the ranges of
                // neighbouring files would overlap.
                t.tckn = QStringLiteral("%1").arg(10'000'000'000LL + i * 3 + k);
                t.baba = t.anne = t.dogum = t.adres = QString();
                depo.taraf_ekle(id, t);
            }
        }
    });
}

// Prints the limit beside the result but does not compare the two; main returns 0 however slow the
// page is.
void satir_yaz(const char* olcu, const Olcum& o, double sinir, const Olcum& depo_olcumu) {
    std::printf("| %-50s | %8.2f | %8.2f | < %5.0f | %8.2f |\n", olcu, o.ortanca, o.p95, sinir,
                depo_olcumu.ortanca);
}

template <typename Sayfa> void sayfa_olc(const QString& mod, const char* ad, const QStringList& terimler) {
    QTemporaryDir klasor;
    // Set before the store and the page are created, so whatever looks these up afterwards lands
    // in this run's temporary folder. klasor is declared before depo and is therefore removed only
    // after the store object is destroyed.
    qputenv("MIRVELTA_BASE_DIR", QDir(klasor.path()).filePath(QStringLiteral("program")).toUtf8());
    qputenv("HOME", QDir(klasor.path()).filePath(QStringLiteral("ev")).toUtf8());
    QDir().mkpath(QDir(klasor.path()).filePath(QStringLiteral("program")));
    DBManager depo(QDir(klasor.path()).filePath(QStringLiteral("program/mirvelta.db")));
    QElapsedTimer dolum;
    dolum.start();
    doldur(depo, mod);
    std::printf("\n%s: %d files, %d parties (filled in %.1f s)\n", ad, DOSYA, DOSYA * TARAF_BASINA,
                static_cast<double>(dolum.elapsed()) / 1000.0);

    BosKabuk kabuk;
    kabuk.depo_ = &depo;
    QWidget pencere;
    pencere.resize(1600, 900);
    // The page has two owners, the window as its parent and this pointer. The pointer is declared
    // later and so destroyed first; the page then leaves the window's child list and is not
    // deleted twice.
    auto sayfa = std::make_unique<Sayfa>(&pencere, &kabuk);
    sayfa->setGeometry(pencere.rect());
    pencere.show();
    (void)QTest::qWaitForWindowExposed(&pencere);
    QCoreApplication::processEvents();

    const auto boya = [&] {
        // repaint() paints at once instead of queueing the request, so the painting falls inside
        // the timed step; processEvents then works off what the page has posted.
        sayfa->tree->viewport()->repaint();
        QCoreApplication::processEvents();
    };
    const QString hepsi = DosyaFiltresi::HEPSI;
    // Each show reads the store afresh (a write in between, as when the user comes back from a detail page).
    const auto [gosterim, depo_hepsi] = olc(
        [&] {
            sayfa->on_show(QStringLiteral("Açık"));
            depo.ayar_kaydet(QStringLiteral("bench"), QString::number(QDateTime::currentMSecsSinceEpoch()));
        },
        [&] {
            sayfa->on_show(hepsi);
            boya();
        },
        [&] { (void)depo.dosyalari_getir(hepsi, {}, mod); });
    // Read here because the searches below replace the rows.
    const int satir = sayfa->tree->model()->rowCount();

    std::printf("| %-50s | %8s | %8s | %7s | %8s |\n", "measure (ms)", "median", "95 %", "limit", "store");
    std::printf("|%s|%s|%s|%s|%s|\n", "----------------------------------------------------", "----------",
                "----------", "---------", "----------");
    satir_yaz("on_show(\"Hepsi\") to the painted table", gosterim, GOSTERIM_SINIRI_MS, depo_hepsi);
    QStringList bulunanlar;
    double en_kotu = 0;
    for (const QString& tum : terimler) {
        // Each prefix is measured, so the three terms give 4 + 4 + 5 = 13 keystrokes. For "kaya"
        // and n = 3, `once` is "ka", `terim` is "kay" and `son` is "y"; for n = 1 `once` is empty.
        for (qsizetype n = 1; n <= tum.size(); ++n) {
            // The keystroke that takes the search field of the "Hepsi" list from `once` to `terim`, typed
            // key by key from the empty field as a user types it.
            const QString terim = tum.left(n);
            const QString once = terim.left(terim.size() - 1);
            const QChar son = terim.at(terim.size() - 1);
            const auto [tus, depo_arama] = olc(
                [&] {
                    sayfa->ent_search->clear();
                    // Applies the emptied field at once, so each round types from the same
                    // starting list.
                    sayfa->arama_yap();
                    sayfa->ent_search->setFocus();
                    for (const QChar c : once) {
                        // keyClick takes a char, and toLatin1() gives 0 for a character outside
                        // Latin-1, so the search terms have to stay with plain letters, digits and
                        // signs.
                        QTest::keyClick(sayfa->ent_search, c.toLatin1());
                    }
                    boya();
                },
                [&] {
                    QTest::keyClick(sayfa->ent_search, son.toLatin1());
                    boya();
                },
                [&] { (void)depo.dosya_ara(hepsi, terim, mod); });
            en_kotu = std::max(en_kotu, tus.ortanca);
            // After the last round the field still holds terim, so this is that search's row
            // count; printed at the end, it shows whether the searches found anything.
            bulunanlar << QString::number(sayfa->tree->model()->rowCount());
            const QByteArray tus_adi =
                QStringLiteral("keystroke \"%1\" -> \"%2\" to the painted result").arg(once, terim).toUtf8();
            satir_yaz(tus_adi.constData(), tus, TUS_SINIRI_MS, depo_arama);
        }
    }
    std::printf("slowest keystroke (median): %.2f ms, limit %.0f ms\n", en_kotu, TUS_SINIRI_MS);
    std::printf("rows shown: %d (Hepsi), %s (searches)\n", satir,
                bulunanlar.join(QStringLiteral(", ")).toUtf8().constData());
    // Shuts the store down while its folder still exists. The page, window and store objects are
    // destroyed only after this call.
    depo.shutdown();
}

} // namespace

int main(int argc, char** argv) {
    // Has to precede QApplication, which picks its platform plugin in its constructor; with
    // offscreen no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication uygulama(argc, argv);
    Tema::ornek().uygula(QStringLiteral("light"));
    std::printf("Case list pages, %d runs each; 'store' is the store's own call, timed in turns with the "
                "page's step. Load average (1 / 5 / 15 min): %s\n",
                TEKRAR, yuk().constData());
    sayfa_olc<DosyalarimSayfasi>(MOD_UZLASTIRMA, "Conciliation list (DosyalarimSayfasi)", TERIMLER);
    sayfa_olc<ArbDosyalarimSayfasi>(MOD_ARABULUCULUK, "Mediation list (ArbDosyalarimSayfasi)", TERIMLER);
    std::printf("Load average at the end: %s\n", yuk().constData());
    return 0;
}

// Benchmark of the home pages at office scale: 10,000 case files of the mode (and as many of the other
// mode), 30,000 parties and 20,000 notes of the mode. Each figure is printed beside its target and beside
// the time of the store's own reads it is made of, measured in the same run:
//   a live-search keystroke (the page's live_search with its cards; the texts already read, and again
//   right after a change of the store, when they are read anew), a refresh pass, and the first show.
//
//   bench_ana_sayfa             the table for both modes
#include "core/modeller/ana_sayfa_modeli.h"
#include "core/veritabani/dbmanager.h"
#include "ui/arabuluculuk/sayfalar_ana_arb.h"
#include "ui/bilesenler/tema.h"
#include "ui/mod_sayfalari/mod_ana_sayfasi.h"
#include "ui/uzlastirma/sayfalar_ana_uzl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using namespace mirvelta;
using namespace mirvelta::ui;

namespace {

// The shell of the measured page: only the store.
class DepoKabugu : public KabukArayuzu {
public:
    explicit DepoKabugu(DBManager& d) : depo_(d) {}
    void show_frame(const SayfaAnahtari&, const GecisVerisi&) override {}
    CalismaModu aktif_mod() const override { return mod_; }
    void aktif_modu_ayarla(CalismaModu m) override { mod_ = m; }
    void _floating_menu_kapat() override {}
    void header_bilgi_guncelle() override {}
    DBManager& depo() override { return depo_; }

private:
    DBManager& depo_;
    CalismaModu mod_ = CalismaModu::Uzlastirma;
};

constexpr int DOSYA = 10'000;
constexpr int TARAF = 30'000;
constexpr int NOT = 20'000;

template <typename F> double sure(F&& f, int tekrar) {
    std::vector<double> olcumler;
    for (int i = 0; i < tekrar; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        olcumler.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::sort(olcumler.begin(), olcumler.end());
    return olcumler[olcumler.size() / 2];
}

void satir(const char* ad, double deger, double hedef, double depo) {
    std::printf("  %-44s %9.2f ms   hedef < %5.0f ms   depo %9.2f ms   %s\n", ad, deger, hedef, depo,
                deger < hedef ? "tamam" : "AŞILDI");
}

const char* const ADLAR[] = {"Mehmet", "Ayşe", "Hüseyin", "Zeynep", "Ali", "Fatma", "Mustafa", "Emine"};
const char* const SOYADLAR[] = {"Yılmaz", "Kaya", "Demir", "Şahin", "Çelik", "Yıldız", "Öztürk", "Aydın"};
const char* const SUCLAR[] = {"Hakaret", "Tehdit", "Basit yaralama", "Mala zarar verme",
                              "Konut dokunulmazlığını ihlal"};

void buro_doldur(DBManager& depo, const QString& mod) {
    depo.islem([&] {
        QList<qint64> idler;
        for (int i = 0; i < DOSYA; ++i) {
            DosyaKaydi d;
            d.sorusturma_no = QStringLiteral("2025/%1").arg(10000 + i);
            d.uzlastirma_no = QStringLiteral("2025/U-%1").arg(i);
            d.esas_no = QString();
            d.bassavcilik = QStringLiteral("Ankara");
            d.suc = QString::fromUtf8(SUCLAR[i % 5]);
            d.konu = d.suc;
            d.gorevlendirme_tarihi =
                QDate::currentDate().addDays(-(i % 90)).toString(QStringLiteral("dd.MM.yyyy"));
            d.dosya_turu = mod;
            d.arabulucu_turu = QStringLiteral("Kira uyuşmazlıkları");
            idler << depo.dosya_ekle(d);
        }
        for (int i = 0; i < TARAF; ++i) {
            TarafKaydi t;
            t.tur = QStringLiteral("Müşteki");
            t.ad_soyad =
                QString::fromUtf8(ADLAR[i % 8]) + QLatin1Char(' ') + QString::fromUtf8(SOYADLAR[(i / 8) % 8]);
            t.tckn = QStringLiteral("%1").arg(10000000000LL + i);
            t.baba = QStringLiteral("Ali");
            t.anne = QStringLiteral("Ayşe");
            t.dogum = QStringLiteral("01.01.1980");
            t.adres = QStringLiteral("Kızılay Mah. %1. Sok. No: %2 Çankaya/Ankara").arg(i % 300).arg(i % 40);
            t.telefon = QStringLiteral("0532%1").arg(1000000 + i);
            depo.taraf_ekle(idler.at(i % DOSYA), t);
        }
        for (int i = 0; i < NOT; ++i) {
            depo.not_ekle(idler.at(i % DOSYA), QStringLiteral("01.03.2026"),
                          QStringLiteral("Taraflarla görüşüldü, %1 numaralı tutanak hazırlandı").arg(i));
        }
    });
}

void olc(DBManager& depo, CalismaModu mod) {
    const QString metin = mod_metni(mod);
    std::printf("\n%s: %d dosya, %d taraf, %d not\n", qPrintable(metin), DOSYA, TARAF, NOT);

    // First show: the page built, shown and its first on_show handled, up to the first paint.
    DepoKabugu kabuk(depo);
    kabuk.aktif_modu_ayarla(mod);
    std::unique_ptr<ModAnaSayfasi> sayfa;
    const double ilk = sure(
        [&] {
            if (mod == CalismaModu::Arabuluculuk) {
                sayfa = std::make_unique<ArabuluculukAnaSayfa>(nullptr, &kabuk);
            } else {
                sayfa = std::make_unique<UzlastirmaAnaSayfa>(nullptr, &kabuk);
            }
            sayfa->resize(1400, 820);
            sayfa->show();
            sayfa->on_show({});
            sayfa->repaint();
            QCoreApplication::processEvents();
        },
        1);
    // Its passes run on a worker; wait until they are handled.
    for (int i = 0; i < 400 && (sayfa->model.gecis_suruyor() || sayfa->gecis_sayisi < 1); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    const double gecis = sure([&] { (void)yenileme_gecisi(depo, mod); }, 9);
    const double gecis_depo = sure(
        [&] {
            (void)depo.get_dashboard_stats(metin);
            (void)depo.dosyalari_getir(DosyaFiltresi::ACIK, {}, metin);
        },
        9);

    const double okuma_depo = sure(
        [&] {
            (void)depo.canli_arama_metinleri(metin);
            (void)depo.dosyalari_getir(DosyaFiltresi::HEPSI, {}, metin);
        },
        5);
    const auto tus = [&](const QString& yazilan) {
        sayfa->search_entry->setText(yazilan);
        sayfa->live_search();
    };
    // Until the page has the texts of the store as it stands now (read on a worker).
    const auto metinler_gelsin = [&] {
        while (!sayfa->arama.guncel_mi(depo)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    };
    tus(QStringLiteral("ş"));
    metinler_gelsin();
    const QStringList yazilanlar{QStringLiteral("şa"),       QStringLiteral("şah"),
                                 QStringLiteral("şahi"),     QStringLiteral("şahin"),
                                 QStringLiteral("2025/1"),   QStringLiteral("tutanak 19"),
                                 QStringLiteral("yok böyle")};
    int sira = 0;
    const double tus_sicak = sure([&] { tus(yazilanlar.at(sira++ % yazilanlar.size())); }, 21);
    // The first keystroke after a change of the store (the write itself not timed): it searches the texts
    // read before and has them read anew on a worker, which then searches again.
    std::vector<double> soguk;
    std::vector<double> arka;
    for (int i = 0; i < 5; ++i) {
        depo.ayar_kaydet(QStringLiteral("bench_degisiklik"), QString::number(sira++));
        QElapsedTimer t;
        t.start();
        soguk.push_back(sure([&] { tus(QStringLiteral("şahin")); }, 1));
        metinler_gelsin();
        arka.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::sort(soguk.begin(), soguk.end());
    std::sort(arka.begin(), arka.end());
    const double tus_soguk = soguk[soguk.size() / 2];
    const double arka_plan = arka[arka.size() / 2];
    const AramaMetinleri metinler = depo.canli_arama_metinleri(metin);
    const QList<DosyaListeSatiri> dosyalar = depo.dosyalari_getir(DosyaFiltresi::HEPSI, {}, metin);
    const double kurulum = sure([&] { (void)AramaDizini::kur(dosyalar, metinler); }, 5);

    int sira2 = 0;
    const double yalniz_arama =
        sure([&] { (void)sayfa->arama.dizin()->eslesenler(yazilanlar.at(sira2++ % yazilanlar.size())); }, 21);
    satir("canlı arama, bir tuş", tus_sicak, 16, 0.0);
    std::printf("  %-44s %9.2f ms\n", "  bunun metinlerde arama kısmı", yalniz_arama);
    satir("canlı arama, depo değiştikten sonraki ilk tuş", tus_soguk, 16, 0.0);
    std::printf("  %-44s %9.2f ms   (işçide; depo okumaları %.2f ms, metinlerin kurulması %.2f ms)\n",
                "  metinlerin yeniden okunup aranması", arka_plan, okuma_depo, kurulum);
    satir("yenileme geçişi", gecis, 100, gecis_depo);
    satir("ilk gösterim", ilk, 200, 0.0);
    QCoreApplication::processEvents();
    sayfa.reset();
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QTemporaryDir klasor;
    qputenv("MIRVELTA_BASE_DIR", klasor.path().toUtf8());
    qputenv("HOME", klasor.path().toUtf8());
    QApplication app(argc, argv);
    Tema::ornek().uygula(QStringLiteral("dark"));
    qSetMessagePattern(QStringLiteral("%{if-critical}%{message}%{endif}"));
    std::printf("Ana sayfalar (bench/bench_ana_sayfa.cpp); 'depo': aynı işin yalnız depo okumaları\n");
    DBManager depo;
    buro_doldur(depo, MOD_UZLASTIRMA);
    buro_doldur(depo, MOD_ARABULUCULUK);
    olc(depo, CalismaModu::Uzlastirma);
    olc(depo, CalismaModu::Arabuluculuk);
    depo.shutdown();
    return 0;
}

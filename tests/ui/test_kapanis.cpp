// The closing sequence, termination without the exit dialog, and an unreadable database file.
#include "core/araclar/atomik_yazici.h"
#include "core/araclar/yedek.h"
#include "core/veritabani/dbmanager.h"
#include "kabuk_yardimci.h"
#include "ui/ana_pencere/program_baglantilari.h"

#include <QDir>
#include <QFile>
#include <QLabel>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>

using namespace mirvelta::ui;
using namespace mirvelta::test;

namespace {

// What the services saw, in order.
struct Gunluk {
    // The tests read the log from the interface thread while a backup may still be running on a
    // worker thread, so both access paths take this lock.
    std::mutex kilit;
    QStringList olaylar;
    void ekle(const QString& o) {
        std::lock_guard<std::mutex> l(kilit);
        olaylar << o;
    }
    QStringList al() {
        // Returns a copy made under the lock, so a caller can compare or count it while a service
        // goes on appending.
        std::lock_guard<std::mutex> l(kilit);
        return olaylar;
    }
};

// Wires the store and backup services to a log; the lock file tells whether the guard is still held.
void baglan(Kabuk& k, const std::shared_ptr<Gunluk>& g) {
    // The lambdas share ownership of the log. In the tests g is declared after k and is destroyed
    // first, so these copies keep the log alive while the shell is torn down.
    const QString kilit = kilit_dosyasi_yolu();
    // The lock file is looked up when the store is closed, not when it is wired. "kilit=var"
    // therefore records that the store was closed before the guard was released; the opposite
    // order would log "kilit=yok".
    k.b.depo_kapat = [g, kilit] {
        g->ekle(QStringLiteral("depo_kapat kilit=") + (QFile::exists(kilit) ? "var" : "yok"));
    };
    k.b.yerel_yedek = [g] { g->ekle(QStringLiteral("yerel_yedek")); };
    k.b.drive_yedek = [g] { g->ekle(QStringLiteral("drive_yedek")); };
}

} // namespace

TEST(Kapanis, IptalHerSeyiOlduguGibiBirakir) {
    Kabuk k;
    auto g = std::make_shared<Gunluk>();
    baglan(k, g);
    QStringList sorular;
    // Stands in for the exit dialog and answers no. Each question adds two strings, title and
    // message, so the list length is twice the number of questions.
    k.b.cikis_sor = [&sorular](const QString& baslik, const QString& mesaj) {
        sorular << baslik << mesaj;
        return false;
    };
    k.baslat(true);
    k.app->cikis_onay();
    EXPECT_EQ(sorular, (QStringList{QStringLiteral("Programdan Çıkış"),
                                    QStringLiteral("Programdan çıkmak istediğinize emin misiniz?\n\n"
                                                   "Kaydedilmemiş değişiklikler kaybolacaktır.")}));
    // Something that must not happen cannot be waited for, so the event loop runs for a fixed time
    // in which a wrongly started shutdown would leave a log entry or an end call.
    QTest::qWait(300);
    EXPECT_TRUE(g->al().isEmpty());
    EXPECT_TRUE(k.app->is_running);
    EXPECT_EQ(k.bitis->sayi, 0);
    EXPECT_TRUE(QFile::exists(k.guard->lock_file));
    // The close box asks the same question.
    k.app->close();
    // The first question left two strings and the close request adds two more, hence four. The
    // answer is no again, so the window has to stay visible.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sorular.size() == 4; }, 1000));
    EXPECT_TRUE(k.app->isVisible());
}

TEST(Kapanis, OnaydaDepoOnceSonraKilitSonraYedekHizliBitis) {
    Kabuk k;
    auto g = std::make_shared<Gunluk>();
    baglan(k, g);
    k.b.cikis_sor = [](const QString&, const QString&) { return true; };
    k.baslat(true);
    const QString kilit = k.guard->lock_file;
    QElapsedTimer t;
    t.start();
    k.app->cikis_onay();
    // Nothing is waited for between the call and these checks: clearing is_running, closing the
    // store and releasing the guard must all be done by the time cikis_onay returns.
    EXPECT_FALSE(k.app->is_running);
    // The guard is released only after the store wrote the file; the backups run after both.
    EXPECT_FALSE(QFile::exists(kilit));
    EXPECT_FALSE(k.guard->_mutex);
    auto* bekleme = k.app->findChild<QWidget*>(QStringLiteral("cikis_bekleme"));
    ASSERT_NE(bekleme, nullptr);
    EXPECT_TRUE(bekleme->isVisible());
    EXPECT_TRUE(bekleme->windowFlags() & Qt::WindowStaysOnTopHint);
    auto* yazi = bekleme->findChild<QLabel*>();
    ASSERT_NE(yazi, nullptr);
    EXPECT_EQ(yazi->text(), QStringLiteral("⏳ Çıkılıyor, yedekleme yapılıyor..."));
    // The waiting window is centred on the main window including its frame, with integer division.
    // For example, a frame at left 100 and 1000 wide with a 300 wide waiting window gives x = 100
    // + 700 / 2 = 450.
    const QRect ana = k.app->frameGeometry();
    EXPECT_EQ(bekleme->pos(), QPoint(ana.left() + (ana.width() - bekleme->width()) / 2,
                                     ana.top() + (ana.height() - bekleme->height()) / 2));

    ASSERT_TRUE(QTest::qWaitFor([&] { return k.bitis->sayi > 0; }, 3000));
    EXPECT_EQ(k.bitis->kod, 0);
    EXPECT_FALSE(k.bitis->hemen);
    // Both backups here just write a log line, so the first check already finds them finished. The
    // bounds below show that this check comes after a pause and that the full series is not sat
    // out: fifty checks of 190 ms would take 9.5 s.
    EXPECT_EQ(k.app->cikis_kontrolleri, 1);
    EXPECT_GE(t.elapsed(), 190);
    EXPECT_LT(t.elapsed(), 1500);
    EXPECT_EQ(g->al(), (QStringList{"depo_kapat kilit=var", "yerel_yedek", "drive_yedek"}));
    // A new start is the first instance again.
    SingleInstance yeni;
    // The old guard object still exists inside k, so a socket here proves that the closing
    // sequence itself gave up the instance, not the guard's destructor.
    EXPECT_NE(yeni.socket, nullptr);
}

TEST(Kapanis, BitmeyenYedekElliYoklamadaKesilir) {
    Kabuk k;
    // Fifty checks at 10 ms take about half a second, which keeps the cut-off well inside the 5
    // second wait below.
    k.b.cikis_kontrol_araligi_ms = 10;
    auto birak = std::make_shared<std::atomic<bool>>(false);
    // Holds the worker until the test lets it go. The flag is shared and atomic because the worker
    // reads it while the test thread writes it.
    k.b.drive_yedek = [birak] {
        while (!*birak) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    k.baslat();
    k.app->on_closing();
    ASSERT_TRUE(QTest::qWaitFor([&] { return k.bitis->sayi > 0; }, 5000));
    EXPECT_EQ(k.app->cikis_kontrolleri, 50);
    EXPECT_EQ(k.bitis->kod, 0);
    // The worker is still running: the process ends without waiting for it.
    EXPECT_TRUE(k.bitis->hemen);
    EXPECT_FALSE(k.app->yedek_tamamlandi());
    // Ten more check intervals pass here. A timer left running after the cut-off would raise the
    // check count or end the process a second time.
    QTest::qWait(100);
    EXPECT_EQ(k.app->cikis_kontrolleri, 50);
    EXPECT_EQ(k.bitis->sayi, 1);
    *birak = true;
    // Once released, the worker must be seen to finish before the test returns, so that k is not
    // torn down around a backup still in its loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return k.app->yedek_tamamlandi(); }, 2000));
}

TEST(Kapanis, GuncellemeBetigiYalnizcaVarsaCalisir) {
    for (const bool var : {true, false}) {
        Kabuk k;
        const QString betik = k.ortam.yol(QStringLiteral("guncelleme/uygula.sh"));
        // The script writes its marker to a relative path, so finding it under guncelleme/ shows
        // which working directory the script was started in.
        ASSERT_TRUE(dosya_yaz(betik, "echo uygulandi > isaret\n"));
        k.baslat();
        k.app->_guncelleme_batch_path = betik;
        // The path stays set on the window while the file disappears, so this round covers a
        // script that was prepared but is gone by the time of closing.
        if (!var) {
            QFile::remove(betik);
        }
        k.app->on_closing();
        ASSERT_TRUE(QTest::qWaitFor([&] { return k.bitis->sayi > 0; }, 3000));
        EXPECT_EQ(k.bitis->kod, 0);
        const QString isaret = k.ortam.yol(QStringLiteral("guncelleme/isaret"));
        if (var) {
            // Started in the script's own folder, not waited for.
            ASSERT_TRUE(QTest::qWaitFor([&] { return dosya_oku(isaret) == "uygulandi\n"; }, 3000));
        } else {
            QTest::qWait(200);
            EXPECT_FALSE(QFile::exists(isaret));
        }
    }
}

TEST(Kapanis, DepoKapatmaHatasiSiraBozmaz) {
    Kabuk k;
    auto g = std::make_shared<Gunluk>();
    baglan(k, g);
    // Replaces the logging version from baglan, which is why no depo_kapat entry is expected
    // below. The exception must not leave the closing sequence: the guard is still released, the
    // backups still run and the exit code stays 0.
    k.b.depo_kapat = [] { throw std::runtime_error("disk dolu"); };
    k.baslat(true);
    k.app->on_closing();
    ASSERT_TRUE(QTest::qWaitFor([&] { return k.bitis->sayi > 0; }, 3000));
    EXPECT_EQ(k.bitis->kod, 0);
    EXPECT_FALSE(QFile::exists(k.guard->lock_file));
    EXPECT_EQ(g->al(), (QStringList{"yerel_yedek", "drive_yedek"}));
}

TEST(Kapanis, OkunamayanDosyadaYedekYokUyariVar) {
    Kabuk k;
    KutuYakalayici kutular;
    auto g = std::make_shared<Gunluk>();
    baglan(k, g);
    // Like the store: the state reads "unreadable" until the shutdown closes it.
    auto kapali = std::make_shared<std::atomic<bool>>(false);
    // The logging function is copied out before it is replaced, so the wrapper can still call it
    // and the log keeps its entry.
    const auto depo_kapat = k.b.depo_kapat;
    k.b.depo_kapat = [depo_kapat, kapali] {
        depo_kapat();
        *kapali = true;
    };
    // After depo_kapat the answer turns to "readable". A shell that asked only then would start
    // the backups, so the expected log holds only if the state was read before the store was
    // closed.
    k.b.depo_dosyasi_okunamadi = [kapali] { return !*kapali; };
    k.baslat(true);
    // Told once the main window is shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !kutular.kutular.isEmpty(); }, 2000));
    EXPECT_TRUE(k.app->isVisible());
    ASSERT_EQ(kutular.kutular.size(), 1);
    EXPECT_EQ(kutular.kutular[0].baslik, QStringLiteral("Veritabanı Okunamadı"));
    const QString metin = kutular.kutular[0].metin;
    EXPECT_TRUE(metin.contains(QStringLiteral("Veritabanı dosyası okunamadı"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("hiçbir şey yazmayacak")));
    EXPECT_TRUE(metin.contains(QStringLiteral("\"Yedekler\"")));
    EXPECT_TRUE(metin.contains(k.ortam.program() + QStringLiteral("/Yedekler")));

    k.app->on_closing();
    ASSERT_TRUE(QTest::qWaitFor([&] { return k.bitis->sayi > 0; }, 3000));
    // The store still gets its shutdown (it writes nothing over the file itself); no backup, no upload.
    EXPECT_EQ(g->al(), QStringList{"depo_kapat kilit=var"});
}

TEST(Kapanis, KurulumDosyasiYazilamadiysaNedeniSoylenir) {
    // A first start on a full disk: no database file exists; what failed is the installation file.
    Kabuk k;
    KutuYakalayici kutular;
    k.b.depo_dosyasi_okunamadi = [] { return true; };
    const QString neden =
        QStringLiteral("Kurulum dosyası yazılamadı: /x/mirvelta.ini (") + qt_error_string(ENOSPC) + QLatin1Char(')');
    // Both conditions are set at once: the store reports an unreadable file and there is an
    // installation error. The installation error has to win, with a single box and none of the
    // database wording.
    k.b.kurulum_hatasi = [neden] { return neden; };
    k.baslat();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !kutular.kutular.isEmpty(); }, 2000));
    ASSERT_EQ(kutular.kutular.size(), 1);
    EXPECT_EQ(kutular.kutular[0].baslik, QStringLiteral("Kurulum Dosyası"));
    const QString metin = kutular.kutular[0].metin;
    EXPECT_TRUE(metin.contains(neden)) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("mirvelta.ini")));
    EXPECT_FALSE(metin.contains(QStringLiteral("Veritabanı dosyası okunamadı"))) << metin.toStdString();
}

TEST(Kapanis, OkunabilirDosyadaUyariYok) {
    Kabuk k;
    KutuYakalayici kutular;
    k.b.depo_dosyasi_okunamadi = [] { return false; };
    k.baslat();
    // Gives a warning time to appear; the tests that expect one wait for it after the same start.
    QTest::qWait(400);
    EXPECT_TRUE(kutular.kutular.isEmpty());
}

// The parameter is the number of the signal to raise.
class SonlandirmaSinyaliKapanisi : public ::testing::TestWithParam<int> {};

TEST_P(SonlandirmaSinyaliKapanisi, VeriYaziliKilitBirakiliCikisSifir) {
    Kabuk k;
    auto g = std::make_shared<Gunluk>();
    baglan(k, g);
    k.baslat(true);
    // raise returns after the handler has run in this thread. The handlers must be installed by
    // now, because the default action of these signals would end the whole test process. The
    // shutdown is then waited for in the event loop.
    ASSERT_EQ(::raise(GetParam()), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return k.bitis->sayi > 0; }, 3000));
    EXPECT_EQ(k.bitis->kod, 0);
    EXPECT_FALSE(k.bitis->hemen);
    // Store first (the guard still held), then the guard; no exit dialog, no backup.
    EXPECT_EQ(g->al(), QStringList{"depo_kapat kilit=var"});
    EXPECT_FALSE(QFile::exists(k.guard->lock_file));
    EXPECT_FALSE(k.app->findChild<QWidget*>(QStringLiteral("cikis_bekleme")));
}

INSTANTIATE_TEST_SUITE_P(Sinyaller, SonlandirmaSinyaliKapanisi, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

TEST(Kapanis, BeklemedeGelenSinyalHemenBitirir) {
    Kabuk k;
    auto g = std::make_shared<Gunluk>();
    baglan(k, g);
    auto birak = std::make_shared<std::atomic<bool>>(false);
    // Only the local backup is made to hang; the store and the drive backup keep their logging
    // versions.
    k.b.yerel_yedek = [birak] {
        while (!*birak) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    k.baslat(true);
    k.app->on_closing();
    // Lets the closing sequence settle into its wait for the backup, so the signal arrives while
    // the store is already closed and a worker is busy.
    QTest::qWait(50);
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return k.bitis->sayi > 0; }, 3000));
    EXPECT_EQ(k.bitis->kod, 0);
    EXPECT_TRUE(k.bitis->hemen);
    // The store was shut down once.
    EXPECT_EQ(g->al().count(QStringLiteral("depo_kapat kilit=var")), 1);
    *birak = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return k.app->yedek_tamamlandi(); }, 2000));
}

TEST(Kapanis, BaslangicSirasindaSinyalVeriyiKapatir) {
    Kabuk k;
    auto g = std::make_shared<Gunluk>();
    baglan(k, g);
    // The pause is longer than the 3 second wait below, so the process end seen there cannot come
    // from the start-up checks simply running out.
    k.b.kontrol_beklemesi_ms = 5000;
    k.b.saglik_kontrolleri = QList<SaglikKontrolu>{{QStringLiteral("Dosya"), [] { return true; }}};
    // Guard and window are built by hand instead of through baslat, which leaves the start-up
    // unfinished when the signal is raised. The services in k.b must be set before this, as the
    // window receives them in its constructor.
    k.guard = std::make_unique<SingleInstance>();
    k.app = std::make_unique<UzlastirmaApp>(k.guard.get(), k.b);
    QTest::qWait(300); // the worker is in its pause
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return k.bitis->sayi > 0; }, 3000));
    EXPECT_EQ(g->al(), QStringList{"depo_kapat kilit=var"});
    // The window goes at once: its worker's pause ends on the stop request.
    QElapsedTimer t;
    t.start();
    k.app.reset();
    // Even if the end above had taken its full 3 seconds, about 1.7 s of the 5 s pause would
    // remain, so staying under one second shows that the pause was cut short.
    EXPECT_LT(t.elapsed(), 1000);
}

namespace {

// The shell wired to a real store on the temporary program folder, as the program wires it; the local
// backup is logged instead. Returns the program's own wiring, for the tests that use its backup.
KabukBaglantilari depoya_bagla(Kabuk& k, mirvelta::DBManager& depo, const std::shared_ptr<Gunluk>& g) {
    // Takes the settings and store functions from the program's wiring. These work on depo, so the
    // store has to outlive their use by the shell.
    KabukBaglantilari p = program_baglantilari(depo);
    k.b.servisleri_al = [] {};
    k.b.ayar_getir = p.ayar_getir;
    k.b.depo_kapat = p.depo_kapat;
    k.b.depo_dosyasi_okunamadi = p.depo_dosyasi_okunamadi;
    k.b.yerel_yedek = [g] { g->ekle(QStringLiteral("yerel_yedek")); };
    return p;
}

} // namespace

TEST(KapanisGercekDepo, SinyaldeYazilanlarDosyayaGecer) {
    Kabuk k;
    auto g = std::make_shared<Gunluk>();
    auto depo = std::make_unique<mirvelta::DBManager>();
    depoya_bagla(k, *depo, g);
    k.baslat(true);
    // Typed by the user during the run; the save timer has not written it yet.
    ASSERT_TRUE(depo->ayar_kaydet(QStringLiteral("uyari_gunu"), QStringLiteral("9")));
    ASSERT_TRUE(depo->ayar_kaydet(QStringLiteral("mail_user"), QStringLiteral("büro@örnek.com.tr")));
    // Makes sure the values are still only in memory. If the save timer had already run, the test
    // would pass without the shutdown writing anything.
    ASSERT_TRUE(depo->kayit_bekliyor());
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return k.bitis->sayi > 0; }, 3000));
    EXPECT_EQ(k.bitis->kod, 0);
    EXPECT_EQ(depo->durum(), mirvelta::DepoDurumu::Kapali);
    EXPECT_FALSE(QFile::exists(k.guard->lock_file));
    // The window goes first because its services work on the store. The store is then destroyed
    // before the file is opened again, so the values below can only come from disk.
    k.app.reset();
    depo.reset();

    mirvelta::DBManager yeniden;
    EXPECT_EQ(yeniden.durum(), mirvelta::DepoDurumu::Acik);
    EXPECT_EQ(yeniden.ayar_getir(QStringLiteral("uyari_gunu")), QStringLiteral("9"));
    EXPECT_EQ(yeniden.ayar_getir(QStringLiteral("mail_user")), QStringLiteral("büro@örnek.com.tr"));
}

TEST(KapanisGercekDepo, OkunamayanDosyaDokunulmadanKalirYedeklenmez) {
    Kabuk k;
    KutuYakalayici kutular;
    const QByteArray bozuk("bu bir veritabanı dosyası değil \x01\x02\x03");
    // The file must be in place before the store is created, because the store reads it and
    // settles its state on opening.
    ASSERT_TRUE(dosya_yaz(mirvelta::veritabani_yolu(), bozuk));
    auto g = std::make_shared<Gunluk>();
    auto depo = std::make_unique<mirvelta::DBManager>();
    ASSERT_EQ(depo->durum(), mirvelta::DepoDurumu::DosyaOkunamadi);
    depoya_bagla(k, *depo, g);
    k.baslat(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !kutular.kutular.isEmpty(); }, 2000));
    EXPECT_EQ(kutular.kutular[0].baslik, QStringLiteral("Veritabanı Okunamadı"));
    // A setting changed during the run must not reach the damaged file, which is compared byte for
    // byte at the end.
    depo->ayar_kaydet(QStringLiteral("uyari_gunu"), QStringLiteral("3"));
    k.app->on_closing();
    ASSERT_TRUE(QTest::qWaitFor([&] { return k.bitis->sayi > 0; }, 3000));
    EXPECT_TRUE(g->al().isEmpty());
    EXPECT_EQ(dosya_oku(mirvelta::veritabani_yolu()), bozuk);
}

TEST(KapanisGercekDepo, SonKayitYazilamazsaProgramBitmedenKutuGosterilir) {
    Kabuk k;
    KutuYakalayici kutular;
    auto g = std::make_shared<Gunluk>();
    auto depo = std::make_unique<mirvelta::DBManager>();
    depoya_bagla(k, *depo, g);
    // Holds -1 until the process end is requested, then the number of boxes shown up to that
    // moment. Expecting 1 checks the order, which the final box count alone could not.
    auto bitiste_kutu = std::make_shared<int>(-1);
    k.b.sureci_bitir = [bitis = k.bitis, bitiste_kutu, &kutular](int kod, bool hemen) {
        *bitiste_kutu = static_cast<int>(kutular.kutular.size());
        bitis->kod = kod;
        bitis->hemen = hemen;
        ++bitis->sayi;
    };
    k.baslat(true);
    ASSERT_TRUE(depo->ayar_kaydet(QStringLiteral("uyari_gunu"), QStringLiteral("9")));
    // Makes the write step of the database file report a full disk; 0 lets the other steps and
    // files through. It is set after the start and the change, so it is the save at closing that
    // meets the error.
    mirvelta::yazma_arizasi_ayarla([](mirvelta::YazmaAdimi adim, const QString& hedef, qint64) {
        return adim == mirvelta::YazmaAdimi::Yaz && hedef.endsWith(QStringLiteral("/mirvelta.db")) ? ENOSPC
                                                                                                   : 0;
    });
    k.app->on_closing();
    ASSERT_TRUE(QTest::qWaitFor([&] { return k.bitis->sayi > 0; }, 5000));
    // The failure hook lives outside the store and the shell, so it has to be cleared here or it
    // would reach later writes, including those of other tests.
    mirvelta::yazma_arizasi_ayarla({});
    ASSERT_EQ(kutular.kutular.size(), 1);
    EXPECT_EQ(*bitiste_kutu, 1); // told before the program ended
    EXPECT_EQ(kutular.kutular[0].baslik, QStringLiteral("Veritabanı Hatası"));
    EXPECT_TRUE(kutular.kutular[0].metin.startsWith(
        QStringLiteral("Veritabanı kaydedilemedi: No space left on device\n\nSon değişiklikler yazılamadı")));
    EXPECT_TRUE(kutular.kutular[0].metin.endsWith(QStringLiteral("Yedekler: ") +
                                                  QDir::toNativeSeparators(mirvelta::yedek_klasoru())));
}

TEST(KapanisGercekDepo, UstUsteUcZamanliKayitHatasiBirKezSoylenir) {
    Kabuk k;
    KutuYakalayici kutular;
    auto g = std::make_shared<Gunluk>();
    mirvelta::DBSecenekleri s;
    s.kayit_araligi = std::chrono::milliseconds(10);
    auto deneme = std::make_shared<std::atomic<int>>(0);
    // Returning false stops the write. Counting only when nothing has been written yet counts an
    // attempt once, at its start.
    s.yazma_denetimi = [deneme](qint64 yazilan, qint64) {
        if (yazilan == 0) {
            ++*deneme;
        }
        return false;
    };
    auto depo = std::make_unique<mirvelta::DBManager>(QStringLiteral("mirvelta.db"), s);
    depoya_bagla(k, *depo, g);
    k.baslat(true);
    ASSERT_TRUE(depo->ayar_kaydet(QStringLiteral("uyari_gunu"), QStringLiteral("9")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !kutular.kutular.isEmpty(); }, 10000));
    // Retries are counted from the moment the first box is seen. If 3 attempts had been made by
    // then, the test waits for the eighth, and all of those further failures must stay silent.
    const int o_an = *deneme;
    ASSERT_TRUE(QTest::qWaitFor([&] { return *deneme >= o_an + 5; }, 10000));
    QTest::qWait(100); // a second warning would be on its way to the interface thread by now
    ASSERT_EQ(kutular.kutular.size(), 1);
    EXPECT_EQ(kutular.kutular[0].baslik, QStringLiteral("Veritabanı Hatası"));
    EXPECT_TRUE(kutular.kutular[0].metin.startsWith(
        QStringLiteral("Veritabanı kaydedilemedi: yazma 0 baytta kesildi\n\nDeğişiklikler şimdilik yalnızca "
                       "bellekte")));
    // This test never goes through on_closing, so the store is closed by hand.
    depo->shutdown();
}

TEST(Kapanis, CikisSorusuKendiDugmeleriyle) {
    Kabuk k;
    auto g = std::make_shared<Gunluk>();
    baglan(k, g);
    k.baslat(true);
    // No comes first, because yes ends the run and leaves nothing to ask again.
    for (const bool evet : {false, true}) {
        QStringList dugmeler;
        // Armed before the click, since the click does not return until the question is answered.
        // Boxes already closed are skipped because the one from the first round may still be a
        // child of the window.
        QTimer::singleShot(100, k.app.get(), [&] {
            for (auto* c : k.app->findChildren<ModernConfirm*>()) {
                if (!c->kapatildi()) {
                    dugmeler << c->title_label()->text() << c->btn_evet()->text() << c->btn_hayir()->text();
                    (evet ? c->btn_evet() : c->btn_hayir())->click();
                }
            }
        });
        // Clicking "ÇIKIŞ" asks; it waits for the answer.
        QTest::mouseClick(k.app->findChild<QPushButton*>(QStringLiteral("btn_cikis")), Qt::LeftButton);
        EXPECT_EQ(dugmeler, (QStringList{"Programdan Çıkış", "Evet, Çık", "İptal"}));
        if (!evet) {
            QTest::qWait(300);
            EXPECT_TRUE(g->al().isEmpty());
            EXPECT_TRUE(k.app->is_running);
        }
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return k.bitis->sayi > 0; }, 3000));
    EXPECT_EQ(g->al(), (QStringList{"depo_kapat kilit=var", "yerel_yedek", "drive_yedek"}));
}

TEST(Kapanis, ArdArdaIkiKapatmaIstegiTekSoru) {
    Kabuk k;
    auto g = std::make_shared<Gunluk>();
    baglan(k, g);
    k.baslat(true);
    // The question waits in a nested loop: everything the user does meanwhile runs from timers.
    int acik_soru_en_cok = 0;
    int soru_sayisi = 0;
    bool ikinci_istek = false;
    QTimer izle;
    QObject::connect(&izle, &QTimer::timeout, k.app.get(), [&] {
        QList<ModernConfirm*> acik;
        for (auto* c : k.app->findChildren<ModernConfirm*>()) {
            if (!c->kapatildi()) {
                acik << c;
                // The same box is met again on each 10 ms round; the mark on it keeps it from
                // being counted twice.
                if (!c->property("sayildi").toBool()) {
                    c->setProperty("sayildi", true);
                    ++soru_sayisi;
                }
            }
        }
        acik_soru_en_cok = std::max(acik_soru_en_cok, static_cast<int>(acik.size()));
        if (acik.isEmpty()) {
            return;
        }
        if (!ikinci_istek) {
            ikinci_istek = true;
            k.app->close(); // the second click on the close mark, while the question is up
            // The answer is held back for 300 ms, about thirty rounds of the watching timer, so a
            // second question would be seen beside the first.
            QTimer::singleShot(300, k.app.get(), [&] {
                for (auto* c : k.app->findChildren<ModernConfirm*>()) {
                    if (!c->kapatildi()) {
                        c->btn_hayir()->click();
                    }
                }
            });
        }
    });
    izle.start(10);
    k.app->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return soru_sayisi >= 1 && ikinci_istek; }, 5000));
    // Outlasts the 300 ms answer timer, so the question has been answered with no before the
    // counts are checked.
    QTest::qWait(400);
    EXPECT_EQ(acik_soru_en_cok, 1);
    EXPECT_EQ(soru_sayisi, 1);
    EXPECT_TRUE(k.app->is_running);
    // The watching timer has to stop before the next request. It would also count the new box, and
    // the total would pass the exact 2 awaited below.
    izle.stop();
    // Afterwards a close request asks again.
    QTimer::singleShot(200, k.app.get(), [&] {
        for (auto* c : k.app->findChildren<ModernConfirm*>()) {
            if (!c->kapatildi()) {
                ++soru_sayisi;
                c->btn_hayir()->click();
            }
        }
    });
    k.app->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return soru_sayisi == 2; }, 3000));
}

TEST(KapanisGercekDepo, CikistaDosyaYazilirSonraYedeklenir) {
    Kabuk k;
    auto depo = std::make_unique<mirvelta::DBManager>();
    auto g = std::make_shared<Gunluk>();
    // depoya_bagla puts the logging backup into k.b, and the assignment then replaces it with the
    // program's own, so this test makes a real backup file.
    k.b.yerel_yedek = depoya_bagla(k, *depo, g).yerel_yedek;
    k.baslat(true);
    ASSERT_TRUE(depo->ayar_kaydet(QStringLiteral("uyari_gunu"), QStringLiteral("7")));
    k.app->on_closing();
    ASSERT_TRUE(QTest::qWaitFor([&] { return k.bitis->sayi > 0; }, 5000));
    EXPECT_FALSE(k.bitis->hemen);
    const QDir yedekler(mirvelta::yedek_klasoru());
    const QStringList adlar = yedekler.entryList({QStringLiteral("OtoYedek_*.db")}, QDir::Files);
    ASSERT_EQ(adlar.size(), 1);
    // The copy is of the file the shutdown wrote, with what was typed in this run.
    EXPECT_EQ(dosya_oku(yedekler.filePath(adlar.first())), dosya_oku(mirvelta::veritabani_yolu()));
    k.app.reset();
    depo.reset();
    mirvelta::DBManager yeniden;
    EXPECT_EQ(yeniden.ayar_getir(QStringLiteral("uyari_gunu")), QStringLiteral("7"));
}

TEST(KapanisGercekDepo, OkunamayanDosyadaEskiYedeklerKorunur) {
    Kabuk k;
    KutuYakalayici kutular;
    ASSERT_TRUE(dosya_yaz(mirvelta::veritabani_yolu(), "bozuk içerik"));
    QStringList eski;
    for (int i = 0; i < 10; ++i) {
        // The loop gives the days 10 to 19, so the names have equal length and are created in name
        // order. That lets the list be compared directly with the sorted folder listing; a new
        // backup or a deleted old one would show.
        const QString ad = QStringLiteral("OtoYedek_2025-01-%1_09-30-05.db").arg(i + 10);
        ASSERT_TRUE(dosya_yaz(mirvelta::yedek_klasoru() + u'/' + ad, "iyi yedek"));
        eski << ad;
    }
    auto depo = std::make_unique<mirvelta::DBManager>();
    auto g = std::make_shared<Gunluk>();
    // Uses the program's real backup, because a logged one could not touch the old files this test
    // watches.
    k.b.yerel_yedek = depoya_bagla(k, *depo, g).yerel_yedek;
    k.baslat(true);
    k.app->on_closing();
    ASSERT_TRUE(QTest::qWaitFor([&] { return k.bitis->sayi > 0; }, 5000));
    EXPECT_EQ(QDir(mirvelta::yedek_klasoru()).entryList(QDir::Files, QDir::Name), eski);
    EXPECT_EQ(dosya_oku(mirvelta::veritabani_yolu()), "bozuk içerik");
}

TEST(KapanisGercekDepo, ProgramYedegiOkunamayanDosyayiKendisiDeSorar) {
    // The program's backup, called even by a shell that did not ask the store first (the termination
    // path, a later caller): the store's own answer keeps the good backups.
    GeciciOrtam ortam;
    ASSERT_TRUE(dosya_yaz(mirvelta::veritabani_yolu(), "bozuk içerik"));
    QStringList eski;
    for (int i = 0; i < 10; ++i) {
        const QString ad = QStringLiteral("OtoYedek_2025-01-%1_09-30-05.db").arg(i + 10);
        ASSERT_TRUE(dosya_yaz(mirvelta::yedek_klasoru() + u'/' + ad, "iyi yedek"));
        eski << ad;
    }
    mirvelta::DBManager depo;
    ASSERT_TRUE(depo.dosya_okunamadi());
    const KabukBaglantilari p = program_baglantilari(depo);
    // The store is closed before the backup is called, so the program's backup must still learn
    // afterwards that the file could not be read.
    depo.shutdown();
    p.yerel_yedek();
    EXPECT_EQ(QDir(mirvelta::yedek_klasoru()).entryList(QDir::Files, QDir::Name), eski);
    EXPECT_EQ(dosya_oku(mirvelta::veritabani_yolu()), "bozuk içerik");
}

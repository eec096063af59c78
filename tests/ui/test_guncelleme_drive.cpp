// The main window's quiet update check and its dialogs, and the Drive menu with its two actions against
// the local Drive peer.
#include "core/drive/drive_uploader.h"
#include "core/platform/platform.h"
#include "core/sabitler.h"
#include "core/sozluk/ayar_anahtarlari.h"
#include "core/veritabani/dbmanager.h"
#include "kabuk_yardimci.h"
#include "peers/drive_istemcisi.h"
#include "ui/bilesenler/modern_alert.h"
#include "ui/bilesenler/tema.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>

using namespace mirvelta;
using namespace mirvelta::ui;
using namespace mirvelta::test;

namespace {

// The answer of a check that found version 1.6. Only the size varies, because it decides the text
// in the question: 0 reads "Bilinmiyor", 2048 reads "2.0 KB" and 1'048'576 reads "1.00 MB".
guncelleme::GuncellemeDurumu guncelleme_var(qint64 boyut) {
    guncelleme::GuncellemeDurumu d;
    d.var = true;
    d.surum = QStringLiteral("1.6");
    d.boyut = boyut;
    return d;
}

// Keeps the event loop running for up to 20 s until at least n boxes were caught. The list grows
// through the whole test, so n is a running total and not the number of new boxes. More than n
// also passes, so tests that need an exact number check the size themselves.
bool kutu_sayisi(const KutuYakalayici& y, int n) {
    return QTest::qWaitFor([&] { return y.kutular.size() >= n; }, 20'000);
}

// The size takes the place of %1. The running version, v1.5, is part of the text, so this string
// has to follow when the version changes.
const QString SORU = QStringLiteral("Yeni bir güncelleme bulundu (v1.6).\n\nMevcut sürümünüz: v1.5\n\n"
                                    "İndirilecek yaklaşık boyut: %1\n\nGüncellemeyi şimdi indirip program "
                                    "kapatıldığında otomatik kurmak ister misiniz?");

TEST(GuncellemeDenetimi, DahaSonraIndirmez) {
    Kabuk k;
    // Atomic, so the count stays valid even if the callback runs on another thread than the test.
    std::atomic<int> indirme{0};
    k.b.guncelleme_gecikmesi_ms = 50;
    k.b.guncelleme_kontrol = [] { return guncelleme_var(1'048'576); };
    k.b.guncelleme_indir = [&] {
        ++indirme;
        return guncelleme::GuncellemeSonucu{};
    };
    KutuYakalayici y(false);
    k.baslat();
    ASSERT_TRUE(kutu_sayisi(y, 1));
    EXPECT_EQ(y.kutular[0].baslik, QStringLiteral("Güncelleme Bulundu"));
    EXPECT_EQ(y.kutular[0].metin, SORU.arg(QStringLiteral("1.00 MB")));
    EXPECT_EQ(y.kutular[0].dugmeler,
              (QStringList{QStringLiteral("Evet, Güncelle"), QStringLiteral("Daha Sonra")}));
    // A download started by mistake would need a moment to show, so the loop runs on for 300 ms
    // before the count is expected to be 0.
    QTest::qWait(300);
    EXPECT_EQ(indirme, 0);
    EXPECT_EQ(y.kutular.size(), 1);
}

TEST(GuncellemeDenetimi, EvetSonraHazirKutusuVeBekleyenBetik) {
    Kabuk k;
    k.b.guncelleme_gecikmesi_ms = 50;
    k.b.guncelleme_kontrol = [] { return guncelleme_var(0); };
    k.b.guncelleme_indir = [] {
        return guncelleme::GuncellemeSonucu{true, QStringLiteral("1.6"), QStringLiteral("/yol/betik.sh")};
    };
    // The answer depends on the title: yes to "Güncelleme Bulundu", no to the rest. That leads
    // through the download and then down the "Sonra" branch, which ends in the third box.
    KutuYakalayici y(std::function<bool(const QString&)>(
        [](const QString& baslik) { return baslik == QStringLiteral("Güncelleme Bulundu"); }));
    k.baslat();
    ASSERT_TRUE(kutu_sayisi(y, 3));
    EXPECT_EQ(y.kutular[0].metin, SORU.arg(QStringLiteral("Bilinmiyor")));
    EXPECT_EQ(y.kutular[1].baslik, QStringLiteral("Güncelleme İndirildi"));
    EXPECT_EQ(y.kutular[1].metin,
              QStringLiteral(
                  "Güncelleme (v1.6) indirildi.\n\nGüncellemeyi şimdi uygulamak için program kapatılacak "
                  "ve yeniden açılacaktır.\n\n‘Şimdi Güncelle’ derseniz program hemen kapanır ve "
                  "güncelleme kurulur.\n‘Sonra’ derseniz programı kapattığınızda güncelleme otomatik "
                  "uygulanır."));
    EXPECT_EQ(y.kutular[1].dugmeler,
              (QStringList{QStringLiteral("Şimdi Güncelle"), QStringLiteral("Sonra")}));
    EXPECT_EQ(y.kutular[2].baslik, QStringLiteral("Güncelleme Hazır"));
    EXPECT_EQ(y.kutular[2].metin,
              QStringLiteral("Güncelleme indirildi.\n\nProgramı daha sonra kapattığınızda "
                             "güncelleme otomatik uygulanacaktır."));
    // After "Sonra" the script's path is kept for the later close and the program goes on running.
    EXPECT_EQ(k.app->_guncelleme_batch_path, QStringLiteral("/yol/betik.sh"));
    EXPECT_TRUE(k.app->is_running);
}

TEST(GuncellemeDenetimi, SimdiGuncelleOnaysizKapatirVeBetigiBaslatir) {
    Kabuk k;
    // The script creates this file when it runs, so its existence proves that the script was
    // really started and not just remembered.
    const QString isaret = k.ortam.yol(QStringLiteral("betik_calisti"));
    const QString betik = k.ortam.yol(QStringLiteral("uygula.sh"));
    // The path stands in single quotes inside the script, so a space in the temporary folder's
    // name does not split it.
    ASSERT_TRUE(dosya_yaz(betik, QStringLiteral("#!/bin/sh\necho tamam > '%1'\n").arg(isaret).toUtf8()));
    int cikis_sorusu = 0;
    // Answers yes, so a question asked by mistake would not hold up the close; the counter alone
    // would reveal it.
    k.b.cikis_sor = [&](const QString&, const QString&) {
        ++cikis_sorusu;
        return true;
    };
    k.b.guncelleme_gecikmesi_ms = 50;
    k.b.guncelleme_kontrol = [] { return guncelleme_var(2048); };
    k.b.guncelleme_indir = [betik] {
        return guncelleme::GuncellemeSonucu{true, QStringLiteral("1.6"), betik};
    };
    KutuYakalayici y(true);
    k.baslat();
    ASSERT_TRUE(QTest::qWaitFor([&] { return k.bitis->sayi == 1; }, 20'000));
    EXPECT_EQ(k.bitis->kod, 0);
    EXPECT_EQ(cikis_sorusu, 0);
    // The question and the "downloaded" box, nothing more: the notice about applying the update
    // later belongs to the other branch.
    EXPECT_EQ(y.kutular.size(), 2);
    EXPECT_EQ(y.kutular[0].metin, SORU.arg(QStringLiteral("2.0 KB")));
    // The script runs as a process of its own and may finish after the window has ended, so its
    // mark is waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(isaret); }, 20'000));
}

// The apply script's note of a failed apply is shown once the window is up; at the end a running download is
// told to stop.
TEST(GuncellemeDenetimi, BasarisizKurulumAcilistaSoylenirCikistaIndirmeDurur) {
    Kabuk k;
    std::atomic<int> soruldu{0};
    std::atomic<int> durduruldu{0};
    const QString metin = QStringLiteral("Son güncelleme kurulamadı: bir dosya kopyalanamadı.");
    k.b.onceki_guncelleme_sonucu = [&]() -> std::optional<QString> {
        ++soruldu;
        return metin;
    };
    k.b.guncelleme_durdur = [&] { ++durduruldu; };
    KutuYakalayici y(true);
    k.baslat();
    ASSERT_TRUE(kutu_sayisi(y, 1));
    EXPECT_EQ(y.kutular[0].baslik, QStringLiteral("Güncelleme Kurulamadı"));
    EXPECT_EQ(y.kutular[0].metin, metin);
    EXPECT_EQ(soruldu, 1);
    // Still 0 while the window is open, which ties the single stop checked below to destroy().
    EXPECT_EQ(durduruldu, 0);
    // The stop and the end are checked right after this call with no event loop between, so both
    // have to happen inside destroy() itself.
    k.app->destroy();
    EXPECT_EQ(durduruldu, 1);
    EXPECT_EQ(k.bitis->sayi, 1);
}

// Pictures of that notice in both appearances at two screen sizes, when MIRVELTA_EKRAN_GORUNTUSU names a
// folder.
TEST(GuncellemeDenetimi, BasarisizKurulumKutusununResimleri) {
    const QString hedef = qEnvironmentVariable("MIRVELTA_EKRAN_GORUNTUSU");
    if (hedef.isEmpty()) {
        GTEST_SKIP() << "MIRVELTA_EKRAN_GORUNTUSU is not set";
    }
    QDir().mkpath(hedef);
    for (const bool koyu : {false, true}) {
        for (const QSize boyut : {QSize(1366, 768), QSize(1920, 1080)}) {
            // A new window for each of the four combinations, so neither theme nor size carries
            // over from the round before.
            Kabuk k;
            // Writes a result file into a private temporary folder and lets the real reader turn
            // it into the notice, so the picture shows the text a user would get.
            k.b.onceki_guncelleme_sonucu = [] {
                guncelleme::GuncellemeAyarlari a;
                a.app_dir = QStringLiteral("C:/Program Files/Mirvelta");
                a.betik_klasoru = platform::ozel_gecici_klasor();
                dosya_yaz(QDir(a.betik_klasoru).filePath(QString::fromLatin1(guncelleme::SONUC_DOSYASI_ADI)),
                          "eksik\n");
                return guncelleme::onceki_guncelleme_sonucu(a);
            };
            // Only the theme is answered here; every other setting gets the default its caller
            // passed in.
            k.b.ayar_getir = [koyu](const QString& anahtar, const QString& varsayilan) {
                return anahtar == ayar::TEMA.anahtar() ? QString::fromLatin1(koyu ? "dark" : "light")
                                                       : varsayilan;
            };
            k.baslat();
            k.app->resize(boyut);
            ui::ModernAlert* kutu = nullptr;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    for (ui::ModernAlert* m : k.app->findChildren<ui::ModernAlert*>()) {
                        // A closed box can still be a child of the window until it is deleted, so
                        // only an open and visible one counts.
                        if (!m->kapatildi() && m->isVisible()) {
                            kutu = m;
                        }
                    }
                    return kutu != nullptr;
                },
                10'000));
            // Gives layout and painting time to settle before the picture is taken.
            QTest::qWait(300);
            // The name carries size and appearance, for example
            // guncelleme_kurulamadi_1366x768_acik.png, so the four pictures do not overwrite each
            // other.
            ASSERT_TRUE(k.app->grab().save(QStringLiteral("%1/guncelleme_kurulamadi_%2x%3_%4.png")
                                               .arg(hedef)
                                               .arg(boyut.width())
                                               .arg(boyut.height())
                                               .arg(koyu ? QStringLiteral("koyu") : QStringLiteral("acik"))));
            kutu->btn_tamam()->click();
        }
    }
}

// A failed check shows no box. A failed download shows none either, but it clears the path of a
// script that was waiting before.
TEST(GuncellemeDenetimi, HatalarSessizIndirmeHatasiBetigiUnutur) {
    Kabuk k;
    k.b.guncelleme_gecikmesi_ms = 50;
    std::atomic<int> kontrol{0};
    k.b.guncelleme_kontrol = [&] {
        // Only the first check throws; from the second on an update is found. One callback thus
        // serves both halves of the test.
        if (++kontrol == 1) {
            throw guncelleme::GuncellemeHatasi(QStringLiteral("ağ yok"));
        }
        return guncelleme_var(10);
    };
    std::atomic<bool> indirildi{false};
    k.b.guncelleme_indir = [&]() -> guncelleme::GuncellemeSonucu {
        indirildi = true;
        throw guncelleme::GuncellemeHatasi(QStringLiteral("Dosya indirilemedi (a): zaman aşımı"));
    };
    KutuYakalayici y(true);
    k.baslat();
    ASSERT_TRUE(QTest::qWaitFor([&] { return kontrol == 1; }, 20'000));
    // The counter rises before the exception is thrown, so the window needs this extra time to
    // deal with the error before the boxes are counted.
    QTest::qWait(300);
    EXPECT_TRUE(y.kutular.isEmpty());

    // A second look (the settings page may have left a script waiting) whose download fails.
    k.app->_guncelleme_batch_path = QStringLiteral("/eski/betik.sh");
    k.app->_arka_plan_guncelleme_kontrol();
    // The path was filled just above, so an empty one can only come from the failed download. Had
    // it started empty, this wait would end at once and prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return k.app->_guncelleme_batch_path.isEmpty(); }, 20'000));
    EXPECT_TRUE(indirildi);
    // The one box is the question that led to the download; the download's error adds no second
    // one.
    EXPECT_EQ(y.kutular.size(), 1);
}

// --- Drive ----------------------------------------------------------------------------------------

const QString KIMLIK =
    QStringLiteral("123456789012-abcdefghijklmnopqrstuvwxyz012345.apps.googleusercontent.com");
const QString SIR = QStringLiteral("GOCSPX-gizli-istemci-sirri-0123456789");

// Joins a window to a Drive peer on this machine. The uploader gets the peer's settings, links
// meant for the browser go to the peer, and the store's save and close calls are only counted.
class DrivePenceresi : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ca_dosyasi_yaz(ca, k.ortam.yol(QStringLiteral("ca.pem"))));
        // Hands web addresses to the peer, which plays the browser's part in the sign-in. Anything
        // that is not a URL is reported as not opened.
        platform::acici_ayarla(
            [this](const QString& hedef, bool url_mi) { return url_mi && peer.tarayici_ac(hedef); });
        db = QDir(k.ortam.program()).filePath(QString::fromLatin1(DB_NAME));
        // ayarlar() is called anew for each uploader, so a test that changes sir affects the next
        // uploader made.
        k.b.drive_yukleyici = [this] {
            return std::make_unique<DriveUploader>(k.ortam.program(), ayarlar());
        };
        k.b.depo_kaydet = [this] {
            ++kayit;
            return true;
        };
        k.b.depo_kapat = [this] { ++kapatma; };
    }
    void TearDown() override {
        // The peer's browser part must have ended before the opener is reset and the members it
        // uses are destroyed.
        EXPECT_TRUE(peer.tarayici_bitti(30'000));
        // The opener captured this fixture, so it may not outlive the test.
        platform::acici_sifirla();
    }
    DriveAyarlari ayarlar() const {
        return drive_test_ayarlari(peer, k.ortam.yol(QStringLiteral("ca.pem")), sir);
    }
    // The button counts as given back only when it is enabled and also shows its normal label
    // again.
    bool dugme_hazir() const {
        return k.app->btn_drive->isEnabled() &&
               k.app->btn_drive->text() == QStringLiteral("☁️ Drive İşlemleri");
    }

    Kabuk k;
    TestCA ca;
    // Members are built in the order they are declared, so ca has to stand above peer, whose
    // certificate it signs.
    TestDriveSunucusu peer{ca.imzala({QStringLiteral("IP:127.0.0.1")}), KIMLIK, SIR};
    // The client's own copy of the secret. Emptying it leaves the peer unchanged and makes the
    // client look as if it was not set up.
    QString sir = SIR;
    QString db;
    std::atomic<int> kayit{0};
    std::atomic<int> kapatma{0};
};

TEST_F(DrivePenceresi, MenuDugmeninAltindaIkiGirisIkinciTiklamaKapatir) {
    k.baslat();
    k.app->show();
    QPushButton* d = k.app->btn_drive;
    ASSERT_NE(d, nullptr);
    d->click();
    ASSERT_TRUE(k.app->floating_menu);
    QWidget* m = k.app->floating_menu;
    EXPECT_EQ(m->size(), QSize(olc(240), olc(84)));
    // The menu starts at the button's left edge, 2 pixels below its bottom edge, in screen
    // coordinates.
    EXPECT_EQ(m->pos(), d->mapToGlobal(QPoint(0, d->height() + 2)));
    QStringList girisler;
    for (QPushButton* g : m->findChildren<QPushButton*>()) {
        girisler << g->text();
    }
    // The order matters further down, where the restore entry is picked by its index 1.
    EXPECT_EQ(girisler, (QStringList{QStringLiteral("📤 Drive'a Yedekle"),
                                     QStringLiteral("📥 Drive'dan Senkronize Et")}));
    EXPECT_EQ(k.app->_floating_menus.size(), 1);
    d->click();
    EXPECT_TRUE(k.app->_floating_menus.isEmpty());

    // An entry closes the menu and starts its action: the restore without a sign-in contacts nothing.
    KutuYakalayici y(true);
    d->click();
    // Read again, because the click above opened a new menu and the old pointer belongs to the
    // closed one.
    m = k.app->floating_menu;
    m->findChildren<QPushButton*>().at(1)->click();
    ASSERT_TRUE(kutu_sayisi(y, 1));
    EXPECT_TRUE(k.app->_floating_menus.isEmpty());
    EXPECT_EQ(y.kutular[0].baslik, QStringLiteral("Drive Bağlantısı"));
    EXPECT_EQ(y.kutular[0].metin,
              QStringLiteral("Önce Google Drive'a bağlanmalısınız.\n\n'Drive'a Yedekle' ile en az "
                             "bir kez yedek alın."));
    EXPECT_TRUE(dugme_hazir());
    // The refusal comes before any contact: the peer saw neither a file request nor a sign-in.
    EXPECT_TRUE(peer.sunucu().istekler().isEmpty());
    EXPECT_EQ(peer.gorulen().yetki_istegi, 0);
}

TEST_F(DrivePenceresi, IlkYedekBaglantiyiSorarSonrakiSormaz) {
    ASSERT_TRUE(dosya_yaz(db, QByteArray(4096, 'v')));
    k.baslat();
    KutuYakalayici y(true);
    k.app->google_drive_yedekle();
    // Checked as soon as the call returns, so the waiting label and the disabled state must be set
    // by then.
    EXPECT_EQ(k.app->btn_drive->text(), QStringLiteral("⏳ Bekleniyor..."));
    EXPECT_FALSE(k.app->btn_drive->isEnabled());
    ASSERT_TRUE(kutu_sayisi(y, 2));
    EXPECT_EQ(y.kutular[0].baslik, QStringLiteral("Google Drive Bağlantısı"));
    EXPECT_EQ(y.kutular[0].metin,
              QStringLiteral("Google Drive'a ilk kez bağlanacaksınız.\n\nTarayıcı açılacak ve "
                             "Google hesabınıza giriş yapmanız istenecek.\n\nDevam etmek istiyor "
                             "musunuz?"));
    EXPECT_EQ(y.kutular[1].baslik, QStringLiteral("Yedekleme Başarılı"));
    EXPECT_EQ(y.kutular[1].metin, QStringLiteral("Veritabanı Google Drive'a başarıyla yedeklendi!"));
    // The result box can appear before the button is given back, so the button is waited for and
    // not checked at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dugme_hazir(); }, 5000));
    // The store was saved once for this backup, and the bytes that reached the peer are those of
    // the file on disk.
    EXPECT_EQ(kayit, 1);
    EXPECT_EQ(peer.dosyalar().back().icerik, dosya_oku(db));

    k.app->google_drive_yedekle();
    // The total rises from 2 to 3, so the second backup shows only its result and asks nothing.
    ASSERT_TRUE(kutu_sayisi(y, 3));
    EXPECT_EQ(y.kutular[2].baslik, QStringLiteral("Yedekleme Başarılı"));
    // Still one authorization request after two backups: the second one used the sign-in of the
    // first.
    EXPECT_EQ(peer.gorulen().yetki_istegi, 1);
}

TEST_F(DrivePenceresi, BasarisizYuklemeHataKutusu) {
    ASSERT_TRUE(dosya_yaz(db, "veri"));
    peer.yuklemeyi_reddet(true);
    k.baslat();
    KutuYakalayici y(true);
    k.app->google_drive_yedekle();
    // The connection question is box 0, as no sign-in exists yet, so the upload's error is box 1.
    ASSERT_TRUE(kutu_sayisi(y, 2));
    EXPECT_EQ(y.kutular[1].baslik, QStringLiteral("Yedekleme Hatası"));
    EXPECT_EQ(y.kutular[1].metin,
              QStringLiteral("Yedekleme sırasında hata oluştu:\n\nYedekleme başarısız oldu!"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dugme_hazir(); }, 5000));
}

TEST_F(DrivePenceresi, KurulmamisIstemciVeOkunamayanDosya) {
    ASSERT_TRUE(dosya_yaz(db, "veri"));
    sir.clear();
    std::atomic<bool> okunamadi{false};
    k.b.depo_dosyasi_okunamadi = [&] { return okunamadi.load(); };
    k.baslat();
    KutuYakalayici y(true);
    k.app->google_drive_yedekle();
    // Drive not set up is said first, before any sign-in is offered, in the user's words.
    ASSERT_TRUE(kutu_sayisi(y, 1));
    // A sign-in question following the error would turn up in this time; the exact count after it
    // rules that out.
    QTest::qWait(100);
    ASSERT_EQ(y.kutular.size(), 1);
    EXPECT_EQ(y.kutular[0].baslik, QStringLiteral("Drive Hatası"));
    EXPECT_TRUE(y.kutular[0].metin.startsWith(QStringLiteral("Google Drive yedeklemesi bu kurulumda henüz açılmamış.")));
    EXPECT_FALSE(y.kutular[0].metin.contains(QStringLiteral("DRIVE_ISTEMCI")));
    EXPECT_TRUE(dugme_hazir());

    // A database file held unreadable in this run is never sent.
    sir = SIR;
    okunamadi = true;
    k.app->google_drive_yedekle();
    // No sign-in has happened yet, so the connection question comes first and the refusal follows
    // it, which makes three boxes in all.
    ASSERT_TRUE(kutu_sayisi(y, 3));
    EXPECT_EQ(y.kutular[1].baslik, QStringLiteral("Google Drive Bağlantısı"));
    EXPECT_EQ(y.kutular[2].baslik, QStringLiteral("Yedekleme Hatası"));
    EXPECT_TRUE(y.kutular[2].metin.contains(QStringLiteral("okunamadı")));
    // Neither a save nor a request, although the question was accepted: the unreadable file stops
    // the backup before the store or the peer is touched.
    EXPECT_EQ(kayit, 0);
    EXPECT_TRUE(peer.sunucu().istekler().isEmpty());
    EXPECT_TRUE(dugme_hazir());
}

// Makes a real database file and returns its bytes. The theme value makes two such files differ,
// and the save and shutdown come before the read so that the bytes are those of a finished file.
QByteArray veritabani(const QString& ad, const QString& tema) {
    DBManager d(ad);
    d.ayar_kaydet(QStringLiteral("tema"), tema);
    d.force_save();
    d.shutdown();
    return dosya_oku(d.db_path());
}

TEST_F(DrivePenceresi, GeriYuklemeEnSonDegistirileniSorarVeYerineKoyar) {
    const QByteArray yedek = veritabani(QStringLiteral("kaynak.db"), QStringLiteral("light"));
    const QByteArray mevcut = veritabani(QString::fromLatin1(DB_NAME), QStringLiteral("dark"));
    // Signs in beforehand with the same program folder the window's uploader uses, so the window
    // finds the sign-in and goes straight to the restore question.
    ASSERT_TRUE(DriveUploader(k.ortam.program(), ayarlar()).authenticate());
    // The folder has to exist first, because the backups below name its id as their parent.
    const QString klasor = peer.dosya_ekle({{},
                                            QStringLiteral("Mirvelta_Yedek"),
                                            QStringLiteral("application/vnd.google-apps.folder"),
                                            {},
                                            {},
                                            {},
                                            {}});
    const QDateTime t0(QDate(2026, 2, 1), QTime(9, 0), QTimeZone::utc());
    peer.dosya_ekle({{},
                     QStringLiteral("Mirvelta_Yedek_2026-02-05_09-00-00.db"),
                     {},
                     {klasor},
                     "eski",
                     t0.addDays(4),
                     t0.addDays(4)});
    // The older name wins here. This file is named 1 February but its last time is t0 plus 9 days,
    // 10 February; the other is named 5 February and has 5 February in both times. Choosing by
    // name would restore "eski".
    peer.dosya_ekle({{},
                     QStringLiteral("Mirvelta_Yedek_2026-02-01_09-00-00.db"),
                     {},
                     {klasor},
                     yedek,
                     t0,
                     t0.addDays(9)});
    k.baslat();
    KutuYakalayici y(true);
    k.app->google_drive_senkronize();
    ASSERT_TRUE(kutu_sayisi(y, 2));
    EXPECT_EQ(y.kutular[0].baslik, QStringLiteral("Drive'dan Senkronize Et"));
    EXPECT_EQ(
        y.kutular[0].metin,
        QStringLiteral("Drive'daki en son yedek geri yüklenecek:\n\nMirvelta_Yedek_2026-02-01_09-00-00.db\n\n"
                       "Mevcut yerel verilerin üzerine yazılacak.\nDevam etmek istiyor musunuz?"));
    EXPECT_EQ(y.kutular[1].baslik, QStringLiteral("Senkronize Tamamlandı"));
    EXPECT_EQ(y.kutular[1].metin, QStringLiteral("Veritabanı Drive'dan geri yüklendi.\n\nDeğişikliklerin "
                                                 "uygulanması için uygulamayı yeniden başlatın."));
    // The store is closed exactly once, for the restore that replaces its file.
    EXPECT_EQ(kapatma, 1);
    EXPECT_EQ(dosya_oku(db), yedek);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dugme_hazir(); }, 5000));

    // A backup that is no database file of this installation: refused, the store left open.
    peer.dosya_ekle({{}, QStringLiteral("bozuk.db"), {}, {klasor}, "bozuk", t0, t0.addDays(30)});
    // With a last time of t0 plus 30 days the broken file is now the newest, so it is the one
    // chosen.
    k.app->google_drive_senkronize();
    // Two more boxes, the question and then the error, bring the total to four.
    ASSERT_TRUE(kutu_sayisi(y, 4));
    EXPECT_EQ(y.kutular[3].baslik, QStringLiteral("Senkronize Hatası"));
    // Still 1: the file is refused before the store is closed, and the database keeps the bytes of
    // the earlier restore.
    EXPECT_EQ(kapatma, 1);
    EXPECT_EQ(dosya_oku(db), yedek);
    (void)mevcut;
}

} // namespace

/*
 * Runs Drive sign-in, upload, listing, download and restore against a local peer that plays the
 * token service, the Drive service and the browser. The fixture gives a test its own program
 * folder, certificate authority and fixed clock, and hooks the platform's opener so that a sign-in
 * address goes to the peer. Status texts reach a callback that collects them, the peer records the
 * requests it saw, and the tests compare both with the files on disk. Uploaders made one after
 * another in a test share only the program folder, so a stored token file is what carries a
 * sign-in from one to the next. Switches on the peer have to be set before the call they are meant
 * to affect.
 */
#include "core/drive/drive_uploader.h"
#include "core/platform/platform.h"
#include "core/sabitler.h"
#include "core/veritabani/dbmanager.h"
#include "peers/drive_istemcisi.h"
#include "support/gecici_klasor.h"
#include "support/sabit_saat.h"
#include "veritabani_test_yardim.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace mirvelta;
using mirvelta::test::dosya_oku;
using mirvelta::test::dosya_yaz;
using mirvelta::test::GeciciOrtam;
using mirvelta::test::KonsolKaydi;
using mirvelta::test::TestCA;
using mirvelta::test::TestDriveSunucusu;
using Onay = mirvelta::test::TestDriveSunucusu::Onay;

namespace {

const QString KIMLIK =
    QStringLiteral("123456789012-abcdefghijklmnopqrstuvwxyz012345.apps.googleusercontent.com");
// Two tests also search for the bare prefix GOCSPX. A changed value has to keep that prefix, or
// those checks would pass without looking for anything real.
const QString SIR = QStringLiteral("GOCSPX-gizli-istemci-sirri-0123456789");

class DriveSunucusu : public ::testing::Test {
protected:
    // The ASSERT macros leave only this function on failure, but gtest then skips the test body
    // and still runs TearDown.
    void SetUp() override {
        ASSERT_TRUE(test::ca_dosyasi_yaz(ca, ortam.yol(QStringLiteral("ca.pem"))));
        ASSERT_NE(peer.sunucu().port(), 0);
        // The hook captures this fixture, so it has to be reset before the fixture is destroyed. A
        // target that is no address returns false and never reaches the peer.
        platform::acici_ayarla(
            [this](const QString& hedef, bool url_mi) { return url_mi && peer.tarayici_ac(hedef); });
        db = QDir(ortam.program()).filePath(QString::fromLatin1(DB_NAME));
        // The size matters in two tests: 2048 bytes appear as "2.0 KB" in the upload's last text,
        // and they exceed the 1024 byte download limit set in YanitBoyutSinirlari. The content is
        // no real database, which is enough for uploads.
        ASSERT_TRUE(dosya_yaz(db, QByteArray(2048, 'x')));
    }
    // Waits up to 30 seconds for the peer's browser to finish before the hook goes away. EXPECT is
    // used rather than ASSERT so that the hook is reset even when the wait fails.
    void TearDown() override {
        EXPECT_TRUE(peer.tarayici_bitti(30'000));
        platform::acici_sifirla();
    }

    // Returns a fresh value on each call, so a test can change one field for one uploader without
    // affecting those made by yukleyici().
    DriveAyarlari ayarlar() const {
        DriveAyarlari a = test::drive_test_ayarlari(peer, ortam.yol(QStringLiteral("ca.pem")));
        return a;
    }
    // A new uploader holds no sign-in in memory. Calling this twice in a test therefore checks
    // what the token file alone can do.
    DriveUploader yukleyici() const { return DriveUploader(ortam.program(), ayarlar()); }
    QString token_dosyasi() const { return DriveUploader::token_dosyasi(ortam.program()); }

    GeciciOrtam ortam;
    TestCA ca;
    // Members are built in declaration order: ca has to stay above peer because it signs the
    // peer's certificate here. The certificate names the IP address 127.0.0.1.
    TestDriveSunucusu peer{ca.imzala({QStringLiteral("IP:127.0.0.1")}), KIMLIK, SIR};
    QString db;
    // Backup names and token times read the program's clock.
    test::SabitSaat saat{QDateTime(QDate(2026, 3, 2), QTime(9, 5, 3))};
};

struct Kayit {
    QStringList metinler;
    // The callback holds a pointer to this object, so the Kayit has to outlive the call it is
    // passed to and must not be copied or moved in between. Texts are kept in the order they
    // arrive.
    DriveCb cb() {
        return [this](const QString& m) { metinler << m; };
    }
};

TEST(DriveAdlari, YedekAdiYerelSaatle) {
    // A QDateTime made from a date and a time alone is in local time, so the expected name is the
    // same in any time zone. Single digits are padded: 9:05:03 becomes 09-05-03.
    EXPECT_EQ(DriveUploader::yedek_adi(QDateTime(QDate(2026, 3, 2), QTime(9, 5, 3))),
              QStringLiteral("Mirvelta_Yedek_2026-03-02_09-05-03.db"));
    EXPECT_EQ(DriveUploader::yedek_adi(QDateTime(QDate(2026, 1, 24), QTime(14, 5, 9))),
              QStringLiteral("Mirvelta_Yedek_2026-01-24_14-05-09.db"));
}

// Follows one full round: browser sign-in, folder creation, upload and token storage, then a
// second upload that has to manage with the stored token and the existing folder.
TEST_F(DriveSunucusu, IlkYuklemeTarayiciyla_PkceDurumVeSifreliToken) {
    Kayit k;
    DriveUploader u = yukleyici();
    ASSERT_TRUE(u.upload_backup(db, k.cb()));
    // The whole list is compared, so an added, missing or reordered text fails the test. The file
    // name comes from the fixture's clock, and 2048 / 1024 gives the 2.0 KB.
    EXPECT_EQ(k.metinler, (QStringList{QStringLiteral("Kimlik doğrulanıyor..."),
                                       QStringLiteral("Tarayıcıda Google hesabınızla giriş yapın..."),
                                       QStringLiteral("Google Drive bağlantısı başarılı!"),
                                       QStringLiteral("Yedek klasörü aranıyor..."),
                                       QStringLiteral("Klasör oluşturuluyor: Mirvelta_Yedek"),
                                       QStringLiteral("Klasör oluşturuldu: Mirvelta_Yedek"),
                                       QStringLiteral("Yükleniyor: Mirvelta_Yedek_2026-03-02_09-05-03.db"),
                                       QStringLiteral("Yükleme tamamlandı! (2.0 KB)")}));
    EXPECT_TRUE(u.is_authenticated);
    EXPECT_EQ(u.folder_id, peer.klasor_id());

    const TestDriveSunucusu::Gorulen g = peer.gorulen();
    EXPECT_EQ(g.yetki_istegi, 1);
    EXPECT_EQ(g.code_challenge_method, QStringLiteral("S256"));
    EXPECT_TRUE(g.verifier_uyustu);
    // 43 characters is the shortest code verifier that PKCE (RFC 7636) permits.
    EXPECT_GE(g.code_verifier.size(), 43);
    EXPECT_GE(g.state.size(), 20);
    // Only the start is compared, because the listener's port is not known beforehand.
    EXPECT_TRUE(g.redirect_uri.startsWith(QStringLiteral("http://127.0.0.1:")));
    EXPECT_EQ(
        g.scope,
        QStringLiteral("https://www.googleapis.com/auth/drive.file https://www.googleapis.com/auth/drive"));
    EXPECT_EQ(g.istemci_sirri, SIR); // it goes in the token request's body only
    for (const QString& adres : g.adresler) {
        EXPECT_FALSE(adres.contains(SIR) || adres.contains(QStringLiteral("GOCSPX"))) << adres.toStdString();
    }

    const std::vector<TestDriveSunucusu::DriveDosyasi> dosyalar = peer.dosyalar();
    // The folder is itself a file on Drive and is created first, so the backup is at index 1.
    ASSERT_EQ(dosyalar.size(), 2u);
    EXPECT_EQ(dosyalar[1].name, QStringLiteral("Mirvelta_Yedek_2026-03-02_09-05-03.db"));
    EXPECT_EQ(dosyalar[1].parents, QStringList{peer.klasor_id()});
    EXPECT_EQ(dosyalar[1].mimeType, QStringLiteral("application/x-sqlite3"));
    EXPECT_EQ(dosyalar[1].icerik, dosya_oku(db));

    // The token file: private, and no token in the clear.
    const QFileInfo tf(token_dosyasi());
    ASSERT_TRUE(tf.isFile());
    // Masks out the owner's and the current user's read and write bits. Whatever is left would be
    // a right for the group or others, or an execute bit, and has to be empty.
    EXPECT_EQ(tf.permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                   QFileDevice::WriteUser),
              QFileDevice::Permissions());
    // The enciphered file is base64url text, in which "at-" or "rt-" turn up by chance now and then: the
    // check looks for the tokens themselves.
    const QByteArray icerik = dosya_oku(token_dosyasi());
    const QStringList belirtecler = peer.verilen_belirtecler();
    ASSERT_EQ(belirtecler.size(), 2);
    for (const QString& b : belirtecler) {
        EXPECT_FALSE(icerik.contains(b.toUtf8())) << b.toStdString();
        // A token that was merely base64 encoded would count as being in the clear too, so that
        // form is searched for as well.
        EXPECT_FALSE(icerik.contains(b.toUtf8().toBase64())) << b.toStdString();
    }
    EXPECT_FALSE(icerik.contains(SIR.toUtf8()));

    // A later action signs in from the file: no browser, the folder is found.
    Kayit k2;
    saat.ilerlet(60);
    DriveUploader u2 = yukleyici();
    ASSERT_TRUE(u2.upload_backup(db, k2.cb()));
    // The count is still the 1 from the first upload: u2 never asked for authorization.
    EXPECT_EQ(peer.gorulen().yetki_istegi, 1);
    EXPECT_TRUE(k2.metinler.contains(QStringLiteral("Klasör bulundu: Mirvelta_Yedek")));
    EXPECT_FALSE(k2.metinler.contains(QStringLiteral("Tarayıcıda Google hesabınızla giriş yapın...")));
}

TEST_F(DriveSunucusu, SuresiDolanTokenYenilenirYenilenemezseTarayici) {
    // With a lifetime of 0 the first token has already expired when the second uploader loads it.
    // That forces the renewal path: one renewal, and the authorization count stays at 1.
    peer.token_omru(0);
    ASSERT_TRUE(yukleyici().authenticate());
    Kayit k;
    ASSERT_TRUE(yukleyici().authenticate(k.cb()));
    EXPECT_EQ(k.metinler,
              (QStringList{QStringLiteral("Kimlik doğrulanıyor..."), QStringLiteral("Token yenileniyor..."),
                           QStringLiteral("Google Drive bağlantısı başarılı!")}));
    EXPECT_EQ(peer.gorulen().yenileme, 1);
    EXPECT_EQ(peer.gorulen().yetki_istegi, 1);

    // The stored token is still expired, but now its renewal is refused. Sign-in has to warn on
    // the console and fall back to the browser, which raises the authorization count to 2.
    peer.yenilemeyi_reddet(true);
    KonsolKaydi konsol;
    ASSERT_TRUE(yukleyici().authenticate());
    EXPECT_EQ(konsol.sayi(QStringLiteral("[UYARI] Token yenilenemedi: HTTP 400: invalid_grant")), 1);
    EXPECT_EQ(peer.gorulen().yetki_istegi, 2);
    // Console lines are plain text, so searching for the token prefixes is enough here, unlike in
    // the enciphered token file.
    for (const QString& satir : konsol.hepsi()) {
        EXPECT_FALSE(satir.contains(SIR) || satir.contains(QStringLiteral("rt-")) ||
                     satir.contains(QStringLiteral("at-")))
            << satir.toStdString();
    }
}

// The status check's sign-in: the stored token, renewed when it expired, never the browser.
TEST_F(DriveSunucusu, TarayicisizOturumYalnizSaklananToken) {
    // The second argument, false, rules out the browser: without a usable token the call fails
    // instead of opening one. The empty first argument is the status callback.
    EXPECT_FALSE(yukleyici().authenticate({}, false)); // no token file
    EXPECT_EQ(peer.gorulen().yetki_istegi, 0);
    peer.token_omru(0);
    ASSERT_TRUE(yukleyici().authenticate());
    EXPECT_EQ(peer.gorulen().yetki_istegi, 1);
    EXPECT_TRUE(yukleyici().authenticate({}, false)); // renewed
    peer.yenilemeyi_reddet(true);
    KonsolKaydi konsol;
    // The same refused renewal that leads to the browser in the test above ends in failure here,
    // and the authorization count stays at 1.
    EXPECT_FALSE(yukleyici().authenticate({}, false));
    EXPECT_EQ(peer.gorulen().yetki_istegi, 1);
}

TEST_F(DriveSunucusu, BaskaBilgisayarinTokeniOkunmazTarayiciyaGidilir) {
    // Puts content in the token file that cannot be deciphered here. It has to be treated like a
    // missing token, with a warning, and not block the sign-in.
    ASSERT_TRUE(dosya_yaz(token_dosyasi(), "gAAAAAbaska-bir-bilgisayarin-tokeni"));
    KonsolKaydi konsol;
    ASSERT_TRUE(yukleyici().authenticate());
    EXPECT_EQ(konsol.sayi(QStringLiteral("[UYARI] Token yüklenemedi: dosya bu bilgisayarda çözülemedi")), 1);
    EXPECT_EQ(peer.gorulen().yetki_istegi, 1);
    // The new sign-in replaced the file whole.
    ASSERT_TRUE(yukleyici().authenticate());
    // Still 1: the second uploader read the token stored by the first one. Had the unreadable file
    // stayed, this would be 2.
    EXPECT_EQ(peer.gorulen().yetki_istegi, 1);
}

// Goes through four ways the browser step can fail. In each the last status text names the cause,
// the uploader stays signed out and no token file appears.
TEST_F(DriveSunucusu, OturumAcmaHatalari) {
    struct Satir {
        Onay onay;
        QString metin;
    };
    for (const Satir& s :
         {Satir{Onay::Reddet, QStringLiteral("OAuth hatası: yetkilendirme reddedildi: access_denied")},
          Satir{Onay::BaskaState,
                QStringLiteral(
                    "OAuth hatası: yetkilendirme yanıtı bu oturum açmaya ait değil (state uyuşmuyor)")},
          Satir{Onay::Cevapsiz, QStringLiteral("OAuth hatası: tarayıcıdan yanıt gelmedi (zaman aşımı)")},
          Satir{Onay::Kodsuz, QStringLiteral("OAuth hatası: yetkilendirme reddedildi: kod yok")}}) {
        peer.onay(s.onay);
        DriveAyarlari a = ayarlar();
        // The Cevapsiz row has to wait out this limit in full, so it is cut to 1.5 seconds to keep
        // the test short.
        a.oturum_acma_suresi = std::chrono::milliseconds(1500);
        DriveUploader u(ortam.program(), a);
        Kayit k;
        EXPECT_FALSE(u.authenticate(k.cb()));
        // value() returns an empty string for an index outside the list. If no text arrived, the
        // comparison fails cleanly, whereas last() must not be called on an empty list.
        EXPECT_EQ(k.metinler.value(k.metinler.size() - 1), s.metin);
        EXPECT_FALSE(u.is_authenticated);
        EXPECT_FALSE(QFileInfo::exists(token_dosyasi()));
        // The peer's browser has to be done with this row before the next one changes its
        // behaviour.
        ASSERT_TRUE(peer.tarayici_bitti(30'000));
    }
    // None of the four answers may lead to a code exchange, not even the one with a foreign state.
    EXPECT_EQ(peer.gorulen().kod_takasi, 0);
}

// Other programs on this computer reach the listener before the browser: a silent connection, a trickling
// one, a wrong state and none. Each is answered or dropped within its own short limit, and the real redirect
// wins.
TEST_F(DriveSunucusu, AradakiBaglantilarDinleyiciyiDurdurmaz) {
    peer.araya_girenler(true);
    DriveAyarlari a = ayarlar();
    // Limits how long one connection may hold the listener, so the silent and the trickling one
    // are dropped and the browser gets its turn within the sign-in time.
    a.dinleyici_okuma_suresi = std::chrono::milliseconds(400);
    DriveUploader u(ortam.program(), a);
    Kayit k;
    QElapsedTimer sure;
    sure.start();
    ASSERT_TRUE(u.authenticate(k.cb())) << k.metinler.join(QLatin1Char('\n')).toStdString();
    EXPECT_LT(sure.elapsed(), 10'000) << sure.elapsed() << " ms";
    EXPECT_EQ(k.metinler.last(), QStringLiteral("Google Drive bağlantısı başarılı!"));
    // These are HTTP statuses, not the 400 ms from above: the requests with a wrong state and with
    // none are answered with Bad Request.
    EXPECT_EQ(peer.gorulen().araya_girenler, (QList<int>{400, 400}));
    EXPECT_EQ(peer.gorulen().kod_takasi, 1);
}

TEST_F(DriveSunucusu, HttpsOlmayanYetkiAdresiAcilmaz) {
    DriveAyarlari a = ayarlar();
    // Same host and port as the peer, only the scheme differs, so the refusal can come from
    // nothing but the missing HTTPS. The count of 0 below shows that it happens before the browser
    // is opened.
    a.yetki_adresi = QStringLiteral("http://127.0.0.1:%1/o/oauth2/auth").arg(peer.sunucu().port());
    DriveUploader u(ortam.program(), a);
    Kayit k;
    EXPECT_FALSE(u.authenticate(k.cb()));
    EXPECT_EQ(k.metinler.last(), QStringLiteral("OAuth hatası: yetkilendirme adresi HTTPS değil"));
    EXPECT_EQ(peer.gorulen().yetki_istegi, 0);
}

// A token endpoint that repeats the request (client secret, refresh token, code, verifier) in its errors:
// none of it reaches a status text or the console.
TEST_F(DriveSunucusu, YankilayanTokenUcuGizliVermez) {
    // The expired token makes the next sign-in try two token requests: first the renewal, whose
    // error goes to the console, then the code exchange after the browser, whose error goes to the
    // status text. Both echoed errors are examined below.
    peer.token_omru(0);
    ASSERT_TRUE(yukleyici().authenticate());
    // Taken before the peer starts echoing, so the list holds the tokens of the successful
    // sign-in, which the renewal then sends.
    const QStringList belirtecler = peer.verilen_belirtecler();
    peer.token_yankila(true);
    KonsolKaydi konsol;
    Kayit k;
    DriveUploader u = yukleyici();
    EXPECT_FALSE(u.authenticate(k.cb()));
    EXPECT_EQ(peer.gorulen().yenileme, 1);
    ASSERT_TRUE(peer.tarayici_bitti(30'000));
    const QStringList hepsi = k.metinler + konsol.hepsi();
    EXPECT_TRUE(k.metinler.last().startsWith(QStringLiteral("OAuth hatası: belirteç alınamadı: HTTP 400: ")))
        << k.metinler.last().toStdString();
    // Shows that the echoed request did reach the text with its value masked. Without this check
    // the test would also pass if the error's details were simply dropped.
    EXPECT_TRUE(k.metinler.last().contains(QStringLiteral("code=***")));
    EXPECT_EQ(konsol.sayi(QStringLiteral("[UYARI] Token yenilenemedi: HTTP 400: ")), 1)
        << konsol.hepsi().join('\n').toStdString();
    const TestDriveSunucusu::Gorulen g = peer.gorulen();
    for (const QString& satir : hepsi) {
        EXPECT_FALSE(satir.contains(SIR)) << satir.toStdString();
        EXPECT_FALSE(satir.contains(QStringLiteral("GOCSPX"))) << satir.toStdString();
        EXPECT_FALSE(satir.contains(g.code_verifier)) << satir.toStdString();
        for (const QString& b : belirtecler) {
            EXPECT_FALSE(satir.contains(b)) << satir.toStdString();
        }
    }
}

// An access token with a line break would add a header line to every Drive request: it is refused.
TEST_F(DriveSunucusu, YazdirilamayanErisimBelirteciReddedilir) {
    peer.erisim_eki(QStringLiteral("\r\nX-Enjekte: 1"));
    Kayit k;
    DriveUploader u = yukleyici();
    EXPECT_FALSE(u.upload_backup(db, k.cb()));
    EXPECT_EQ(k.metinler.last(), QStringLiteral("OAuth hatası: hizmet geçersiz bir erişim belirteci verdi"));
    EXPECT_EQ(peer.drive_istekleri(), 0);
    // The refusal comes before the token is stored; otherwise a later uploader would load the bad
    // token from the file.
    EXPECT_FALSE(QFileInfo::exists(token_dosyasi()));
}

// Sets three separate limits in turn, for the token answer, the downloaded backup and JSON
// answers. Exceeding one ends the call with a text that names the limit.
TEST_F(DriveSunucusu, YanitBoyutSinirlari) {
    DriveAyarlari a = ayarlar();
    a.azami_token_yaniti = 16;
    Kayit k;
    EXPECT_FALSE(DriveUploader(ortam.program(), a).authenticate(k.cb()));
    EXPECT_EQ(k.metinler.last(),
              QStringLiteral("OAuth hatası: belirteç alınamadı: yanıt 16 bayt sınırını aşıyor"));
    // The sign-in failed at the code exchange, so the browser may still be busy. The next upload
    // needs it again.
    ASSERT_TRUE(peer.tarayici_bitti(30'000));

    ASSERT_TRUE(yukleyici().upload_backup(db));
    a = ayarlar();
    a.azami_yedek_boyutu = 1024; // the backup is 2048 bytes
    const QString hedef = ortam.yol(QStringLiteral("indirilen.db"));
    Kayit k2;
    EXPECT_FALSE(
        DriveUploader(ortam.program(), a).download_backup(peer.dosyalar().back().id, hedef, k2.cb()));
    EXPECT_EQ(k2.metinler.last(), QStringLiteral("İndirme hatası: yanıt 1024 bayt sınırını aşıyor"));
    // An oversized answer leaves no partial file at the target.
    EXPECT_FALSE(QFileInfo::exists(hedef));

    a = ayarlar();
    a.azami_json_yaniti = 8;
    Kayit k3;
    EXPECT_TRUE(DriveUploader(ortam.program(), a).get_backup_list(k3.cb()).isEmpty());
    // The folder search is the first JSON answer of a listing, so the limit shows up as a folder
    // error before any files are listed.
    EXPECT_EQ(k3.metinler.last(), QStringLiteral("Klasör hatası: yanıt 8 bayt sınırını aşıyor"));
}

TEST_F(DriveSunucusu, IstemciTanimsizsaTarayiciAcilmaz) {
    DriveAyarlari a = ayarlar();
    a.istemci_sirri.clear();
    DriveUploader u(ortam.program(), a);
    // An empty secret alone makes this false, while is_available() stays true: the two answer
    // different questions and must not be swapped for each other.
    EXPECT_FALSE(u.has_credentials_file());
    EXPECT_TRUE(u.is_available());
    Kayit k;
    EXPECT_FALSE(u.upload_backup(db, k.cb()));
    EXPECT_EQ(
        k.metinler.last(),
        QStringLiteral("OAuth hatası: Drive istemci kimliği ve sırrı kurulum dosyasında tanımlı değil"));
    EXPECT_EQ(peer.gorulen().yetki_istegi, 0);
    EXPECT_EQ(peer.drive_istekleri(), 0);
}

TEST_F(DriveSunucusu, OnbirinciYuklemeOnBirakir_EnEskiOlusturulanSilinir) {
    DriveUploader u = yukleyici();
    ASSERT_TRUE(u.authenticate());
    // Ten backups made earlier, one of them put there by hand with a name of its own.
    const QString klasor = peer.dosya_ekle({{},
                                            QStringLiteral("Mirvelta_Yedek"),
                                            QStringLiteral("application/vnd.google-apps.folder"),
                                            {},
                                            {},
                                            {},
                                            {}});
    const QDateTime t0(QDate(2025, 12, 1), QTime(10, 0), QTimeZone::utc());
    // Creation runs from 1 December (i = 0) to 10 December (i = 9). The upload makes eleven files,
    // so one has to go, and i = 0 is the oldest. The hand-placed file at i = 4 counts too: without
    // it there would be just ten and nothing would be deleted.
    for (int i = 0; i < 10; ++i) {
        peer.dosya_ekle(
            {{},
             i == 4 ? QStringLiteral("elle_konan.db") : QStringLiteral("Mirvelta_Yedek_eski_%1.db").arg(i),
             QStringLiteral("application/x-sqlite3"),
             {klasor},
             "eski",
             t0.addDays(i),
             t0.addDays(i)});
    }
    Kayit k;
    ASSERT_TRUE(u.upload_backup(db, k.cb()));
    EXPECT_EQ(k.metinler.last(), QStringLiteral("1 eski yedek silindi."));
    QStringList adlar;
    // The folder has no parent, so this filter leaves it out and counts only the files inside.
    for (const auto& d : peer.dosyalar()) {
        if (d.parents.contains(klasor)) {
            adlar << d.name;
        }
    }
    EXPECT_EQ(adlar.size(), 10);
    EXPECT_FALSE(adlar.contains(QStringLiteral("Mirvelta_Yedek_eski_0.db")));
    EXPECT_TRUE(adlar.contains(QStringLiteral("elle_konan.db")));
    EXPECT_TRUE(adlar.contains(QStringLiteral("Mirvelta_Yedek_2026-03-02_09-05-03.db")));
}

TEST_F(DriveSunucusu, ListeEnYeniDegistirileniOnceVerir) {
    DriveUploader u = yukleyici();
    ASSERT_TRUE(u.authenticate());
    const QString klasor = peer.dosya_ekle({{},
                                            QStringLiteral("Mirvelta_Yedek"),
                                            QStringLiteral("application/vnd.google-apps.folder"),
                                            {},
                                            {},
                                            {},
                                            {}});
    const QDateTime t0(QDate(2026, 1, 1), QTime(10, 0), QTimeZone::utc());
    // Created last but changed first, and the other way round.
    peer.dosya_ekle({QStringLiteral("yeni_olusturulan"),
                     QStringLiteral("a.db"),
                     {},
                     {klasor},
                     "a",
                     t0.addDays(5),
                     t0.addDays(5)});
    peer.dosya_ekle(
        {QStringLiteral("yeni_degisen"), QStringLiteral("b.db"), {}, {klasor}, "b", t0, t0.addDays(9)});
    // Changed on 21 January, later than both backups, so it would head the list if it were not
    // left out. All three files have an empty MIME type, which leaves the name's .db ending as the
    // difference.
    peer.dosya_ekle(
        {QStringLiteral("baska"), QStringLiteral("not.txt"), {}, {klasor}, "c", t0, t0.addDays(20)});
    // The first file was created and changed on 6 January, the second created on 1 January and
    // changed on 10 January. Sorting by change puts the second first; sorting by creation would
    // reverse them.
    const QList<DriveYedekKaydi> liste = u.get_backup_list();
    ASSERT_EQ(liste.size(), 2);
    EXPECT_EQ(liste[0].id, QStringLiteral("yeni_degisen"));
    EXPECT_EQ(liste[0].modifiedTime, QStringLiteral("2026-01-10T10:00:00.000Z"));
    EXPECT_EQ(liste[0].size, QStringLiteral("1"));
    EXPECT_EQ(liste[1].id, QStringLiteral("yeni_olusturulan"));
    EXPECT_EQ(u.get_last_backup_info()->id, QStringLiteral("yeni_degisen"));

    peer.listelemeyi_reddet(true);
    Kayit k;
    // A failed listing returns an empty list, just as an empty folder would. Only the status text
    // tells the caller which it was.
    EXPECT_TRUE(u.get_backup_list(k.cb()).isEmpty());
    EXPECT_EQ(k.metinler.last(), QStringLiteral("Klasör hatası: HTTP 500: Backend Error"));
}

TEST_F(DriveSunucusu, BasarisizYuklemeVeEksikDosya) {
    peer.yuklemeyi_reddet(true);
    Kayit k;
    DriveUploader u = yukleyici();
    EXPECT_FALSE(u.upload_backup(db, k.cb()));
    EXPECT_EQ(k.metinler.last(), QStringLiteral("Yükleme hatası: HTTP 503: Service Unavailable"));

    // An upload address on another host never gets the file or the access token.
    peer.yuklemeyi_reddet(false);
    // Forgets the earlier requests, so the search for PUT below covers only the second upload.
    peer.sunucu().istekleri_temizle();
    peer.yukleme_koken(QStringLiteral("https://localhost:%1").arg(peer.sunucu().port()));
    Kayit k3;
    EXPECT_FALSE(u.upload_backup(db, k3.cb()));
    EXPECT_EQ(k3.metinler.last(), QStringLiteral("Yükleme hatası: hizmet geçersiz bir yükleme adresi verdi"));
    for (const auto& i : peer.sunucu().istekler()) {
        EXPECT_NE(i.yontem, "PUT");
    }

    const int once = peer.drive_istekleri();
    Kayit k2;
    const QString yok = QDir(ortam.program()).filePath(QStringLiteral("yok.db"));
    EXPECT_FALSE(u.upload_backup(yok, k2.cb()));
    // The list holds this one text and no sign-in text: the file is looked for before
    // authentication starts.
    EXPECT_EQ(k2.metinler, QStringList{QStringLiteral("Dosya bulunamadı: ") + yok});
    EXPECT_EQ(peer.drive_istekleri(), once);
}

TEST_F(DriveSunucusu, IndirmeBellegeSonraTekYazim) {
    DriveUploader u = yukleyici();
    ASSERT_TRUE(u.upload_backup(db));
    const QString id = peer.dosyalar().back().id;
    const QString hedef = ortam.yol(QStringLiteral("indirilen.db"));
    Kayit k;
    // A new uploader has to authenticate again, which is why the first text below is the sign-in
    // one.
    DriveUploader u2 = yukleyici();
    ASSERT_TRUE(u2.download_backup(id, hedef, k.cb()));
    EXPECT_EQ(k.metinler.first(), QStringLiteral("Kimlik doğrulanıyor..."));
    EXPECT_TRUE(k.metinler.contains(QStringLiteral("Yedek indiriliyor...")));
    EXPECT_TRUE(k.metinler.contains(QStringLiteral("İndiriliyor... 100%")));
    EXPECT_EQ(k.metinler.last(), QStringLiteral("İndirme tamamlandı."));
    EXPECT_EQ(dosya_oku(hedef), dosya_oku(db));

    // Places an older file at the target to show that a failed download leaves its content as it
    // was.
    ASSERT_TRUE(dosya_yaz(hedef, "onceki"));
    Kayit k2;
    EXPECT_FALSE(u2.download_backup(QStringLiteral("olmayan"), hedef, k2.cb()));
    EXPECT_EQ(k2.metinler.last(), QStringLiteral("İndirme hatası: HTTP 404: File not found"));
    EXPECT_EQ(dosya_oku(hedef), "onceki");
}

TEST_F(DriveSunucusu, CikisYuklemesiTokenYoksaHicbirSeyeBaglanmaz) {
    // Nobody has signed in yet, so there is no token file. The exit backup has to give up without
    // a single request, not even to the token service.
    drive_cikis_yedegi(ortam.program(), ayarlar());
    EXPECT_EQ(peer.drive_istekleri(), 0);
    EXPECT_TRUE(peer.sunucu().istekler().isEmpty());

    ASSERT_TRUE(yukleyici().authenticate());
    drive_cikis_yedegi(ortam.program(), ayarlar());
    EXPECT_EQ(peer.dosyalar().size(), 2u); // folder and backup
}

// --- Restore --------------------------------------------------------------------------------------

QByteArray veritabani_dosyasi(const QString& ad, const QString& deger) {
    // Makes a real database file holding one setting and returns its bytes. The store is saved and
    // shut down before the file is read, so the bytes are those of a closed database.
    DBManager d(ad);
    EXPECT_TRUE(d.ayar_kaydet(QStringLiteral("tema"), deger));
    EXPECT_TRUE(d.force_save());
    d.shutdown();
    return dosya_oku(d.db_path());
}

TEST_F(DriveSunucusu, GeriYuklemeDogrularKopyaTutarDegistirir) {
    // SetUp filled this path with 2048 letters, which is no database. It has to go before
    // DBManager creates a real one under the same name.
    ASSERT_TRUE(QFile::remove(db));
    // The two databases differ in the tema value, light in the backup and dark in the current one,
    // so the end of the test can tell which one is in place.
    const QByteArray yedek = veritabani_dosyasi(QStringLiteral("yedek_kaynagi.db"), QStringLiteral("light"));
    const QByteArray mevcut = veritabani_dosyasi(QString::fromLatin1(DB_NAME), QStringLiteral("dark"));
    DriveUploader u = yukleyici();
    ASSERT_TRUE(u.authenticate());
    const QString klasor = peer.dosya_ekle({{},
                                            QStringLiteral("Mirvelta_Yedek"),
                                            QStringLiteral("application/vnd.google-apps.folder"),
                                            {},
                                            {},
                                            {},
                                            {}});
    const QString iyi = peer.dosya_ekle({{}, QStringLiteral("iyi.db"), {}, {klasor}, yedek, {}, {}});
    const QString bozuk =
        peer.dosya_ekle({{}, QStringLiteral("bozuk.db"), {}, {klasor}, "bozuk icerik", {}, {}});
    // Counts how often the restore asks for the store to be shut down: 0 after the two refused
    // attempts and 1 after the successful one.
    int kapatildi = 0;
    auto kapat = [&] { ++kapatildi; };
    const QString gecici =
        QDir(platform::ozel_gecici_klasor()).filePath(QString::fromLatin1(DRIVE_RESTORE_DOSYASI));

    // A file that is no database of this installation is refused before anything is shut down.
    GeriYuklemeSonucu s = drive_geri_yukle(u, {bozuk, {}, {}, {}, {}}, ortam.program(), kapat);
    EXPECT_FALSE(s.basarili);
    // Tells the two failures apart: the download itself worked here and only the content was
    // refused, while the unknown id below sets this flag.
    EXPECT_FALSE(s.indirme_basarisiz);
    EXPECT_TRUE(s.hata.contains(QStringLiteral("okunamadı")));
    EXPECT_EQ(kapatildi, 0);
    EXPECT_EQ(dosya_oku(db), mevcut);
    EXPECT_FALSE(QFileInfo::exists(gecici));

    // A failed download: the store stays open, the file untouched.
    s = drive_geri_yukle(u, {QStringLiteral("olmayan"), {}, {}, {}, {}}, ortam.program(), kapat);
    EXPECT_TRUE(s.indirme_basarisiz);
    EXPECT_EQ(kapatildi, 0);
    EXPECT_EQ(dosya_oku(db), mevcut);

    s = drive_geri_yukle(u, {iyi, {}, {}, {}, {}}, ortam.program(), kapat);
    EXPECT_TRUE(s.basarili) << s.hata.toStdString();
    EXPECT_EQ(kapatildi, 1);
    EXPECT_EQ(dosya_oku(db), yedek);
    EXPECT_FALSE(QFileInfo::exists(gecici));
    const QStringList kopyalar =
        QDir(ortam.program()).entryList({QStringLiteral("mirvelta_geri_yukleme_oncesi_*.db")});
    // Exactly one copy also shows that the two failed attempts made none. It holds the bytes of
    // the database that was replaced.
    ASSERT_EQ(kopyalar.size(), 1);
    EXPECT_EQ(dosya_oku(QDir(ortam.program()).filePath(kopyalar.first())), mevcut);
    // Equal bytes alone do not show that the store can use the file, so it is opened again and has
    // to return the backup's light.
    DBManager okunan(QString::fromLatin1(DB_NAME));
    EXPECT_EQ(okunan.ayar_getir(QStringLiteral("tema")), QStringLiteral("light"));
}

} // namespace

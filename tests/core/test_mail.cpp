/*
 * Follows the deadline reminder from a list of files to the message that a mail server receives.
 * hatirlatma_satirlari picks the files with 0 to 3 days left, hatirlatma_mesaji wraps the lines in
 * a MIME message, and HatirlatmaPostasi::gonder gets settings and files through a
 * HatirlatmaKaynagi and sends the result. The sending tests use a local STARTTLS server.
 * sunucu_baslat writes its port and CA into mirvelta.ini, so it has to run before
 * SmtpAyarlari::kurulumdan reads them. ayristir takes a message apart again for comparison.
 */
#include "core/servisler/mail.h"
#include "core/araclar/sifre.h"
#include "core/sabitler.h"
#include "core/veritabani/dbmanager.h"
#include "peers/smtp_sunucusu.h"
#include "support/gecici_klasor.h"
#include "veritabani_test_yardim.h"

#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSettings>

#include <gtest/gtest.h>

#include <thread>

using namespace mirvelta;
using mirvelta::test::SunucuSertifikasi;
using mirvelta::test::TestCA;
using mirvelta::test::TestSmtpSunucusu;

namespace mirvelta {
// The enum value is the index into the names, so their order has to follow HatirlatmaSonucu. A
// value added there without a name here would read past the array. The function sits in the enum's
// namespace so that GoogleTest finds it.
void PrintTo(HatirlatmaSonucu s, std::ostream* os) {
    static const char* const adlar[] = {"Gonderildi",        "DahaOnceCalisti", "AyarEksik",
                                        "GecersizKullanici", "DosyaYok",        "Gonderilemedi"};
    *os << adlar[static_cast<int>(s)];
}
} // namespace mirvelta

namespace {

// A fixed day keeps the expected numbers independent of the date on which the tests run.
const QDate BUGUN(2025, 3, 31);

// A conciliation file assigned `gun_once` days before `gun` (BUGUN unless given).
HatirlatmaDosyasi dosya(const char* no, const char* suc, int gun_once, int ek1 = 0, int ek2 = 0,
                        QDate gun = BUGUN) {
    // The date is passed on as text in the form dd.MM.yyyy. For BUGUN and 27 days, for example, it
    // is "04.03.2025".
    return {QString::fromUtf8(no), QString::fromUtf8(suc),
            gun.addDays(-gun_once).toString(QStringLiteral("dd.MM.yyyy")), ek1, ek2};
}

TEST(HatirlatmaSatirlari, SifirIleUcGunArasiSirasiyla) {
    // 30 days from assignment, the day of assignment not counted: on that day 30 are left.
    const std::vector<HatirlatmaDosyasi> dosyalar{
        dosya("2025/10", "Hırsızlık", 27),                                          // 3 left
        dosya("2025/11", "Tehdit", 26),                                             // 4
        dosya("2025/12", "Hakaret", 30),                                            // 0
        dosya("2025/13", "Yaralama", 31),                                           // -1: period ended
        {QStringLiteral("2025/14"), QStringLiteral("Mala zarar"), QString(), 0, 0}, // no date: 999
        {QStringLiteral("2025/15"), QStringLiteral("Dolandırıcılık"), QStringLiteral("31.02.2025"), 0, 0},
        dosya("2025/16", "Güveni kötüye kullanma", 47, 1, 0), // first extension: 50 days, 3 left
        dosya("2025/17", "Konut dokunulmazlığı", 67, 1, 1),   // both: 70 days, 3 left
        dosya("2025/18", "Kasten yaralama", 46, 1, 0),        // 4 left
        dosya("2025/19", "Tehdit", 27, 1, 0),                 // 23 left
    };
    // Both ends count: 0 and 3 are listed, -1 and 4 are not. Each extension adds 20 days, so 47
    // days after assignment 50 - 47 = 3 are left. 31.02.2025 is not a calendar date, and that file
    // is left out just like the one without a date. The lines keep the order of the input.
    EXPECT_EQ(hatirlatma_satirlari(dosyalar, BUGUN),
              (QStringList{QStringLiteral("• 2025/10 | Hırsızlık | Kalan: 3 Gün"),
                           QStringLiteral("• 2025/12 | Hakaret | Kalan: 0 Gün"),
                           QStringLiteral("• 2025/16 | Güveni kötüye kullanma | Kalan: 3 Gün"),
                           QStringLiteral("• 2025/17 | Konut dokunulmazlığı | Kalan: 3 Gün")}));
}

TEST(MailKullanicisi, SatirSonuVeDenetimKarakteriReddedilir) {
    EXPECT_TRUE(mail_kullanicisi_gecerli(QStringLiteral("arabulucu@gmail.com")));
    EXPECT_TRUE(mail_kullanicisi_gecerli(QStringLiteral("arabulucu+buro_2025@ornek.com.tr")));
    // The address goes into the message headers and the SMTP commands, where a line break would
    // start a line of its own, such as a Bcc. The list also has the Unicode line ends U+0085 and
    // U+2028, a space, DEL, and letters outside ASCII on either side of the @.
    for (const char* kotu :
         {"a@b.com\r\nBcc: x@y.com", "a@b.com\nBcc: x@y.com", "a@b.com\r", "a@b.com\t", "a@b.com\xc2\x85x",
          "a@b.com\xe2\x80\xa8x", "şükrü.öz@örnek.com.tr", "buro@örnek.com.tr", "a b@c.com", "a@b.com\x7f"}) {
        EXPECT_FALSE(mail_kullanicisi_gecerli(QString::fromUtf8(kotu))) << kotu;
    }
    // The length is given because the text contains a zero byte. Without it the conversion would
    // stop there and test only "a".
    EXPECT_FALSE(mail_kullanicisi_gecerli(QString::fromUtf8("a\0@b.com", 8)));
}

// The parts of a message as the reminder builds it.
struct Ayristirilmis {
    QMap<QByteArray, QByteArray> basliklar;
    QString konu;
    QString govde;
    bool yalniz_crlf = true;
};

// Reads only the message form the reminder produces and is no general MIME parser. A part that is
// not found leaves its field empty, so the comparison in the test fails instead of the parser.
Ayristirilmis ayristir(const QByteArray& mesaj) {
    Ayristirilmis a;
    for (qsizetype i = 0; i < mesaj.size(); ++i) {
        // A line feed counts as bare when it is the first byte or has no carriage return before
        // it. One of them is enough to clear the flag.
        if (mesaj.at(i) == '\n' && (i == 0 || mesaj.at(i - 1) != '\r')) {
            a.yalniz_crlf = false;
        }
    }
    const qsizetype bas_sonu = mesaj.indexOf("\r\n\r\n");
    // The headers end at the first empty line. Splitting at the line feed leaves a carriage return
    // on each piece, which trimmed() removes.
    for (const QByteArray& satir : mesaj.left(bas_sonu).split('\n')) {
        const QByteArray s = satir.trimmed();
        // Only the first colon separates name and value. Values may hold more of them, as the time
        // in Date does.
        const qsizetype iki = s.indexOf(':');
        a.basliklar[s.left(iki)] = s.mid(iki + 1).trimmed();
    }
    const QByteArray konu = a.basliklar.value("Subject");
    if (konu.startsWith("=?UTF-8?B?") && konu.endsWith("?=")) {
        // The prefix "=?UTF-8?B?" has 10 characters and the closing "?=" has 2, so the Base64 text
        // starts at 10 and is 12 shorter than the whole.
        a.konu = QString::fromUtf8(QByteArray::fromBase64(konu.mid(10, konu.size() - 12)));
    }
    const QByteArray isaret = "Content-Transfer-Encoding: base64\r\n\r\n";
    const qsizetype g = mesaj.indexOf(isaret);
    if (g >= 0) {
        const qsizetype bas = g + isaret.size();
        // The encoded text runs up to the line break in front of the next boundary, which starts
        // with "--".
        const qsizetype son = mesaj.indexOf("\r\n--", bas);
        QByteArray b64 = mesaj.mid(bas, son - bas);
        // Line breaks inside the encoded text only wrap it, so they are taken out before decoding.
        // Breaks that belong to the text itself are inside the Base64 and come out of the
        // decoding.
        b64.replace("\r\n", "");
        a.govde = QString::fromUtf8(QByteArray::fromBase64(b64));
    }
    return a;
}

TEST(HatirlatmaMesaji, KonuUtf8KelimesiGovdeTekMetinParcasi) {
    const QStringList satirlar{QStringLiteral("• 2025/10 | Hırsızlık | Kalan: 3 Gün"),
                               QStringLiteral("• 2025/12 | Hakaret | Kalan: 0 Gün")};
    const QByteArray m =
        hatirlatma_mesaji(QStringLiteral("arabulucu@gmail.com"), satirlar, QDateTime(BUGUN, QTime(9, 30, 5)));
    const Ayristirilmis a = ayristir(m);
    EXPECT_TRUE(a.yalniz_crlf);
    EXPECT_EQ(a.basliklar.value("From"), QByteArray("arabulucu@gmail.com"));
    EXPECT_EQ(a.basliklar.value("To"), QByteArray("arabulucu@gmail.com"));
    EXPECT_EQ(a.konu, QStringLiteral("⚠️ Dosya Hatırlatması"));
    EXPECT_TRUE(a.basliklar.value("Content-Type").startsWith("multipart/mixed; boundary="));
    EXPECT_FALSE(a.basliklar.value("Date").isEmpty());
    EXPECT_EQ(m.count("Content-Type: text/plain; charset=\"utf-8\""), 1);
    // Canonical text: CR LF between the lines inside the encoding too.
    EXPECT_EQ(a.govde, satirlar.join(QStringLiteral("\r\n")));
    // A Message-ID of the sender's domain, new for every message.
    const QByteArray kimlik = a.basliklar.value("Message-ID");
    // Digits, a dot and 16 hex digits stand before the @, and the domain is the one from the
    // sender's address.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^<\d+\.[0-9a-f]{16}@gmail\.com>$)"))
                    .match(QString::fromLatin1(kimlik))
                    .hasMatch())
        << kimlik.toStdString();
    // The second message has the same sender, lines and time, so the difference in the ID cannot
    // come from the arguments.
    EXPECT_NE(ayristir(hatirlatma_mesaji(QStringLiteral("arabulucu@gmail.com"), satirlar,
                                         QDateTime(BUGUN, QTime(9, 30, 5))))
                  .basliklar.value("Message-ID"),
              kimlik);
    // Headers are plain ASCII.
    for (char c : m.left(m.indexOf("\r\n\r\n"))) {
        // The lower bound lets the CR and LF of the line ends through and rejects a tab. The cast
        // is needed because char may be signed, and a byte from 0x80 up would then be negative and
        // pass the upper check.
        EXPECT_GE(static_cast<unsigned char>(c), 0x0a);
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    }
}

// --- Against the local STARTTLS server ----------------------------------------------------------------

class HatirlatmaGonderimi : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(test::dosya_yaz(ca_yolu, ca.sertifika_pem())); }

    // A server with `sertifika`, and the installation pointed at it.
    std::unique_ptr<TestSmtpSunucusu> sunucu_baslat(const SunucuSertifikasi& sertifika, bool starttls = true,
                                                    const QString& ca_dosyasi = QStringLiteral("*")) {
        // The server is created first, since its port is needed for the settings written below.
        auto s =
            std::make_unique<TestSmtpSunucusu>(TestSmtpSunucusu::Secenekler{sertifika, starttls, 30'000});
        QSettings ini(QDir(ortam.program()).filePath(QStringLiteral("mirvelta.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("kurulum/SMTP_SUNUCUSU"), QStringLiteral("127.0.0.1"));
        ini.setValue(QStringLiteral("kurulum/SMTP_PORT"), QString::number(s->port()));
        // "*" stands for the fixture's own CA file. Any other value is written as given, which
        // lets a test try a relative path.
        ini.setValue(QStringLiteral("kurulum/CA_DOSYASI"),
                     ca_dosyasi == QStringLiteral("*") ? ca_yolu : ca_dosyasi);
        // Puts the settings on disk before the caller goes on, because SmtpAyarlari::kurulumdan is
        // called right after this function.
        ini.sync();
        return s;
    }

    HatirlatmaKaynagi kaynak(const QString& kullanici, const QString& saklanan_sifre) {
        HatirlatmaKaynagi k;
        // The strings are captured by value, because the lambda outlives the arguments of this
        // call. The file query below captures this instead, so the source must not outlive the
        // fixture.
        k.ayar_getir = [kullanici, saklanan_sifre](const QString& a, const QString& v) {
            if (a == QStringLiteral("mail_user")) {
                return kullanici;
            }
            if (a == QStringLiteral("mail_pass")) {
                return saklanan_sifre;
            }
            // A setting the test does not know yields the caller's default.
            return v;
        };
        k.sifre_coz = [](const QString& s) {
            // Stands in for decryption: one known stored text becomes the password, anything else
            // comes back unchanged. The server's view then shows whether the sender decrypted
            // before logging in.
            return s == QStringLiteral("gAAAA-sifreli") ? QStringLiteral("uygulama şifresi") : s;
        };
        k.acik_uzlastirma_dosyalari = [this] {
            // Counts the queries, so that tests can show that a refused or repeated run never
            // asked for the files.
            ++dosya_sorgusu;
            // These have 3, 4 and 0 days left on the day in referans, so a message built from them
            // has two lines and leaves out 2025/11.
            return std::vector<HatirlatmaDosyasi>{dosya("2025/10", "Hırsızlık", 27, 0, 0, referans),
                                                  dosya("2025/11", "Tehdit", 26, 0, 0, referans),
                                                  dosya("2025/12", "Hakaret", 30, 0, 0, referans)};
        };
        return k;
    }

    test::GeciciOrtam ortam;
    TestCA ca;
    // Uses ortam in its initialiser, so ortam has to stay declared above it.
    QString ca_yolu = ortam.yol(QStringLiteral("test_ca.pem"));
    int dosya_sorgusu = 0;
    QDate referans = BUGUN; // the day the files' remaining days are counted on
};

TEST_F(HatirlatmaGonderimi, StarttlsUzerindenGirisVeMesaj) {
    auto sunucu = sunucu_baslat(ca.imzala({QStringLiteral("IP:127.0.0.1")}));
    ASSERT_NE(sunucu->port(), 0);
    const SmtpAyarlari ayarlar = SmtpAyarlari::kurulumdan();
    EXPECT_EQ(ayarlar.sunucu, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(ayarlar.port, sunucu->port());

    HatirlatmaPostasi posta(ayarlar);
    EXPECT_EQ(
        posta.gonder(kaynak(QStringLiteral("arabulucu@gmail.com"), QStringLiteral("gAAAA-sifreli")), BUGUN),
        HatirlatmaSonucu::Gonderildi);
    // The record is read only after the message has arrived, or it might still be incomplete. The
    // wait gives up after 5000 ms.
    ASSERT_TRUE(sunucu->mesaj_bekle(1, 5000));
    const TestSmtpSunucusu::Gorulen g = sunucu->gorulen();
    EXPECT_TRUE(g.tls);
    EXPECT_EQ(g.kullanici, QStringLiteral("arabulucu@gmail.com"));
    // The server has to see the decrypted password, not the stored text "gAAAA-sifreli".
    EXPECT_EQ(g.sifre, QStringLiteral("uygulama şifresi"));
    EXPECT_EQ(g.mail_from, QStringLiteral("<arabulucu@gmail.com>"));
    EXPECT_EQ(g.rcpt, QStringList{QStringLiteral("<arabulucu@gmail.com>")});
    // The login comes only after the switch to TLS.
    const qsizetype starttls = g.komutlar.indexOf(QStringLiteral("STARTTLS"));
    // AUTH is searched by its prefix because the mechanism follows on the same line, whereas
    // STARTTLS stands alone and can be looked up as a whole.
    const auto auth = std::find_if(g.komutlar.begin(), g.komutlar.end(),
                                   [](const QString& k) { return k.startsWith(QStringLiteral("AUTH ")); });
    // Both commands have to be present before their order is compared. A missing STARTTLS gives
    // -1, which would otherwise count as coming before AUTH.
    ASSERT_GE(starttls, 0);
    ASSERT_NE(auth, g.komutlar.end());
    EXPECT_LT(starttls, auth - g.komutlar.begin());

    const Ayristirilmis m = ayristir(g.mesajlar.value(0));
    EXPECT_EQ(m.konu, QStringLiteral("⚠️ Dosya Hatırlatması"));
    EXPECT_EQ(m.basliklar.value("From"), QByteArray("arabulucu@gmail.com"));
    EXPECT_EQ(m.basliklar.value("To"), QByteArray("arabulucu@gmail.com"));
    EXPECT_EQ(m.govde,
              QStringLiteral("• 2025/10 | Hırsızlık | Kalan: 3 Gün\r\n• 2025/12 | Hakaret | Kalan: 0 Gün"));
    // EHLO names this machine: its full name or an address literal, never a bare "localhost".
    ASSERT_FALSE(g.komutlar.isEmpty());
    const QString ehlo = g.komutlar.first();
    ASSERT_TRUE(ehlo.startsWith(QStringLiteral("EHLO "))) << ehlo.toStdString();
    const QString ad = ehlo.mid(5);
    EXPECT_EQ(ad, ehlo_adi(QStringLiteral("127.0.0.1"), sunucu->port()));
    // A name without a dot is refused, and a bracketed form is accepted only for the loopback
    // address used here.
    EXPECT_TRUE(ad.contains(QLatin1Char('.')) && (ad == QStringLiteral("[127.0.0.1]") || !ad.startsWith('[')))
        << ad.toStdString();

    // Once per run: a second call neither reads nor connects.
    EXPECT_EQ(
        posta.gonder(kaynak(QStringLiteral("arabulucu@gmail.com"), QStringLiteral("gAAAA-sifreli")), BUGUN),
        HatirlatmaSonucu::DahaOnceCalisti);
    // The count is still 1, so the second call returned before it asked for the files.
    EXPECT_EQ(dosya_sorgusu, 1);
    // Waiting until the connections have closed makes the counts below final.
    EXPECT_TRUE(sunucu->baglantilar_kapandi(5000));
    EXPECT_EQ(sunucu->gorulen().baglanti, 1);
    EXPECT_EQ(sunucu->gorulen().mesajlar.size(), 1);
}

TEST_F(HatirlatmaGonderimi, DogrulanmayanSunucuGirisGormez) {
    TestCA yabanci(QStringLiteral("Bilinmeyen CA"));
    struct Vaka {
        const char* ad;
        SunucuSertifikasi sertifika;
        bool starttls;
        QString ca_dosyasi;
    };
    // Each row differs in one respect from the set-up that works in the test above: the name in
    // the certificate, its issuer, the CA setting, or the offer of STARTTLS. A failure therefore
    // points to one single check.
    const Vaka vakalar[] = {
        {"yanlis_ad", ca.imzala({QStringLiteral("DNS:smtp.baska.example")}), true, QStringLiteral("*")},
        {"bilinmeyen_ca", yabanci.imzala({QStringLiteral("IP:127.0.0.1")}), true, QStringLiteral("*")},
        {"sistem_deposu", ca.imzala({QStringLiteral("IP:127.0.0.1")}), true, QString()},
        {"starttls_yok", ca.imzala({QStringLiteral("IP:127.0.0.1")}), false, QStringLiteral("*")},
    };
    for (const Vaka& v : vakalar) {
        auto sunucu = sunucu_baslat(v.sertifika, v.starttls, v.ca_dosyasi);
        // A new object for each row, because one that has already run would answer DahaOnceCalisti
        // and never reach the server.
        HatirlatmaPostasi posta(SmtpAyarlari::kurulumdan());
        EXPECT_EQ(posta.gonder(kaynak(QStringLiteral("arabulucu@gmail.com"), QStringLiteral("gAAAA-sifreli")),
                               BUGUN),
                  HatirlatmaSonucu::Gonderilemedi)
            << v.ad;
        EXPECT_TRUE(sunucu->baglantilar_kapandi(5000)) << v.ad;
        const TestSmtpSunucusu::Gorulen g = sunucu->gorulen();
        EXPECT_EQ(g.baglanti, 1) << v.ad; // it was reached ...
        EXPECT_FALSE(g.auth) << v.ad;     // ... but never saw a login
        EXPECT_TRUE(g.kullanici.isEmpty() && g.sifre.isEmpty()) << v.ad;
        // Without a verified connection not even the sender's address may be sent.
        EXPECT_FALSE(g.komutlar.contains(QStringLiteral("MAIL FROM:<arabulucu@gmail.com>"))) << v.ad;
        EXPECT_TRUE(g.mesajlar.isEmpty()) << v.ad;
    }
}

TEST_F(HatirlatmaGonderimi, EksikVeyaGecersizAyarHicBaglanmaz) {
    struct Vaka {
        const char* ad;
        QString kullanici;
        QString sifre;
        HatirlatmaSonucu sonuc;
    };
    const Vaka vakalar[] = {
        {"bos_sifre", QStringLiteral("arabulucu@gmail.com"), QString(), HatirlatmaSonucu::AyarEksik},
        {"bos_kullanici", QString(), QStringLiteral("gAAAA-sifreli"), HatirlatmaSonucu::AyarEksik},
        {"satir_sonu", QStringLiteral("arabulucu@gmail.com\r\nBcc: baska@example.com"),
         QStringLiteral("gAAAA-sifreli"), HatirlatmaSonucu::GecersizKullanici},
        {"yalniz_lf", QStringLiteral("arabulucu@gmail.com\nX: y"), QStringLiteral("gAAAA-sifreli"),
         HatirlatmaSonucu::GecersizKullanici},
        {"turkce_harf", QStringLiteral("büro@örnek.com.tr"), QStringLiteral("gAAAA-sifreli"),
         HatirlatmaSonucu::GecersizKullanici},
    };
    // One server is enough for all rows, as none of them may connect. Its connection count at the
    // end covers the whole table.
    auto sunucu = sunucu_baslat(ca.imzala({QStringLiteral("IP:127.0.0.1")}));
    for (const Vaka& v : vakalar) {
        // Created anew for each row so that the once-per-run rule does not hide the result of the
        // later ones.
        HatirlatmaPostasi posta(SmtpAyarlari::kurulumdan());
        test::KonsolKaydi konsol;
        EXPECT_EQ(posta.gonder(kaynak(v.kullanici, v.sifre), BUGUN), v.sonuc) << v.ad;
        // The reason is said, never the address itself (it may hold anything).
        EXPECT_EQ(konsol.sayi(QStringLiteral("Hatırlatma e-postası gönderilmedi: e-posta adresi (mail_user) "
                                             "yalnızca boşluksuz ASCII")),
                  v.sonuc == HatirlatmaSonucu::GecersizKullanici ? 1 : 0)
            << v.ad;
    }
    // The settings are checked first: over all rows the files were never asked for.
    EXPECT_EQ(dosya_sorgusu, 0);
    EXPECT_EQ(sunucu->gorulen().baglanti, 0);
}

TEST_F(HatirlatmaGonderimi, GoreliCaDosyasiProgramKlasorundenOkunur) {
    // The CA file lies below the program folder, and the setting names it by a relative path.
    ASSERT_TRUE(test::dosya_yaz(QDir(ortam.program()).filePath(QStringLiteral("sertifikalar/ca.pem")),
                                ca.sertifika_pem()));
    auto sunucu = sunucu_baslat(ca.imzala({QStringLiteral("IP:127.0.0.1")}), true,
                                QStringLiteral("sertifikalar/ca.pem"));
    // The current folder belongs to the whole process, so it is remembered here and put back
    // before the result is checked. Left changed, it would affect the tests that follow.
    const QString eski = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(ortam.ev())); // started from another folder
    const SmtpAyarlari ayarlar = SmtpAyarlari::kurulumdan();
    // The path is resolved against the program folder. Resolved against the current folder it
    // would point into ortam.ev(), where no such file was written.
    EXPECT_EQ(ayarlar.ca_dosyasi, QDir(ortam.program()).filePath(QStringLiteral("sertifikalar/ca.pem")));
    HatirlatmaPostasi posta(ayarlar);
    const HatirlatmaSonucu sonuc =
        posta.gonder(kaynak(QStringLiteral("arabulucu@gmail.com"), QStringLiteral("gAAAA-sifreli")), BUGUN);
    QDir::setCurrent(eski);
    EXPECT_EQ(sonuc, HatirlatmaSonucu::Gonderildi);
    EXPECT_TRUE(sunucu->mesaj_bekle(1, 5000));
}

TEST_F(HatirlatmaGonderimi, ListelenecekDosyaYoksaBaglanmaz) {
    auto sunucu = sunucu_baslat(ca.imzala({QStringLiteral("IP:127.0.0.1")}));
    HatirlatmaKaynagi k = kaynak(QStringLiteral("arabulucu@gmail.com"), QStringLiteral("gAAAA-sifreli"));
    k.acik_uzlastirma_dosyalari = [] {
        // The only file has 30 - 26 = 4 days left, so no line remains, and sending stops before a
        // connection is opened.
        return std::vector<HatirlatmaDosyasi>{dosya("2025/11", "Tehdit", 26)};
    };
    HatirlatmaPostasi posta(SmtpAyarlari::kurulumdan());
    EXPECT_EQ(posta.gonder(k, BUGUN), HatirlatmaSonucu::DosyaYok);
    EXPECT_EQ(sunucu->gorulen().baglanti, 0);
}

TEST_F(HatirlatmaGonderimi, DepodakiAcikUzlastirmaDosyalari) {
    auto sunucu = sunucu_baslat(ca.imzala({QStringLiteral("IP:127.0.0.1")}));
    DBManager depo;
    ASSERT_TRUE(depo.ayar_kaydet(QStringLiteral("mail_user"), QStringLiteral("arabulucu@gmail.com")));
    // Stored encrypted, as hatirlatma_kaynagi expects it. The server must still see the plain
    // password, which shows that the store's source decrypts it.
    ASSERT_TRUE(depo.ayar_kaydet(QStringLiteral("mail_pass"),
                                 SecurityManager::sifrele(QStringLiteral("uygulama şifresi"))));
    // gonder is called without a day further down, so the files are dated back from today and not
    // from BUGUN.
    const QDate bugun = QDate::currentDate();
    // Adds a file assigned gun_once days ago and returns its id, which the calls for the extension
    // and the closing need.
    auto ekle = [&](const char* no, int gun_once, const char* tur) {
        DosyaKaydi d;
        d.sorusturma_no = QStringLiteral("S-") + QString::fromUtf8(no);
        d.uzlastirma_no = QString::fromUtf8(no);
        d.esas_no = QString();
        d.bassavcilik = QStringLiteral("Ankara");
        d.suc = QStringLiteral("Hırsızlık");
        d.konu = QString();
        d.gorevlendirme_tarihi = bugun.addDays(-gun_once).toString(QStringLiteral("dd.MM.yyyy"));
        d.dosya_turu = QString::fromUtf8(tur);
        return depo.dosya_ekle(d);
    };
    ekle("2025/1", 27, "Uzlaştırma");                         // 3 left
    const qint64 uzatilan = ekle("2025/2", 47, "Uzlaştırma"); // 3 left with the first extension
    // The first extension gives 50 - 47 = 3 days. Without it the file would be 17 days past its
    // end and missing from the message.
    ASSERT_TRUE(depo.dosya_sure_ucret_guncelle(uzatilan, 1, 0, QString(), QStringLiteral("Bekliyor")));
    const qint64 kapali = ekle("2025/3", 27, "Uzlaştırma"); // closed
    // Its dates alone would put it on the list with 3 days left, so only the closed state can keep
    // it out.
    depo.dosya_durum_degistir(kapali, QStringLiteral("Kapalı"));
    ekle("2025/4", 27, "Arabuluculuk"); // mediation: never listed
    ekle("2025/5", 26, "Uzlaştırma");   // 4 left

    HatirlatmaPostasi posta(SmtpAyarlari::kurulumdan());
    EXPECT_EQ(posta.gonder(hatirlatma_kaynagi(depo)), HatirlatmaSonucu::Gonderildi);
    ASSERT_TRUE(sunucu->mesaj_bekle(1, 5000));
    const TestSmtpSunucusu::Gorulen g = sunucu->gorulen();
    EXPECT_EQ(g.sifre, QStringLiteral("uygulama şifresi"));
    // Newest first, as the store lists them.
    EXPECT_EQ(ayristir(g.mesajlar.value(0)).govde,
              QStringLiteral("• 2025/2 | Hırsızlık | Kalan: 3 Gün\r\n• 2025/1 | Hırsızlık | Kalan: 3 Gün"));
    depo.shutdown();
}

// Collects console lines.
QMutex konsol_kilidi;
// Null means that nothing is collected. The list belongs to the running test, and the mutex guards
// both the pointer and the list.
QStringList* konsol = nullptr;
void konsol_yakala(QtMsgType, const QMessageLogContext&, const QString& m) {
    // Messages may come from the worker thread as well as from the test's own, so each line is
    // added under the lock.
    QMutexLocker l(&konsol_kilidi);
    if (konsol != nullptr) {
        konsol->append(m);
    }
}

TEST_F(HatirlatmaGonderimi, ProgramBirCalismadaBirKezGonderirSifreYazilmaz) {
    auto sunucu = sunucu_baslat(ca.imzala({QStringLiteral("IP:127.0.0.1")}));
    referans = QDate::currentDate(); // the program's call counts on today
    QStringList satirlar;
    {
        QMutexLocker l(&konsol_kilidi);
        // The target is set before the handler is installed, so that the first line is not lost.
        konsol = &satirlar;
    }
    const QtMessageHandler onceki = qInstallMessageHandler(konsol_yakala);
    const HatirlatmaKaynagi k =
        kaynak(QStringLiteral("arabulucu@gmail.com"), QStringLiteral("gAAAA-sifreli"));
    // The first call runs in a thread that is joined before the second, so the order is fixed: the
    // first sends, the second must do nothing. The object-free call means that the once-per-run
    // mark belongs to the process, and a further test calling it in the same process would send
    // nothing.
    std::thread isci([&] { MailManager::hatirlatici_gonder(k); });
    isci.join();
    MailManager::hatirlatici_gonder(k);
    // The handler is put back first and the pointer cleared afterwards. satirlar is local, so a
    // pointer left set would dangle once the test returns.
    qInstallMessageHandler(onceki);
    {
        QMutexLocker l(&konsol_kilidi);
        konsol = nullptr;
    }
    ASSERT_TRUE(sunucu->mesaj_bekle(1, 5000));
    EXPECT_TRUE(sunucu->baglantilar_kapandi(5000));
    // One connection after two calls shows that the second did not even connect.
    EXPECT_EQ(sunucu->gorulen().baglanti, 1);
    EXPECT_EQ(sunucu->gorulen().mesajlar.size(), 1);
    for (const QString& s : satirlar) {
        // Neither the decrypted password nor its stored form may appear in a console line of
        // either call.
        EXPECT_FALSE(s.contains(QStringLiteral("uygulama şifresi"))) << s.toStdString();
        EXPECT_FALSE(s.contains(QStringLiteral("gAAAA-sifreli"))) << s.toStdString();
    }
}

} // namespace

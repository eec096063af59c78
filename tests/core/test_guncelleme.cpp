/*
 * Exercises the self-update in three stages: the pure rules on versions, paths, manifests and
 * script text; downloads from a local HTTPS server; and, outside Windows, a real run of the apply
 * script on a small installation. An update reads the manifest, fetches the files whose digest
 * differs into an update folder and writes a script; that script replaces the files once the
 * program's process is gone and leaves a note for the next start if it failed. The two fixtures
 * hold the settings and a temporary folder for each test. The write-fault hook and the stop
 * request live outside the fixtures, so a test that sets one must clear it before it ends.
 */
#include "core/araclar/atomik_yazici.h"
#include "core/guncelleme/guncelleme.h"
#include "core/platform/platform.h"
#include "peers/https_sunucusu.h"
#include "support/gecici_klasor.h"
#include "support/tepe_bellek.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <cerrno>

#include <atomic>
#include <thread>

using namespace mirvelta;
using namespace mirvelta::guncelleme;
using mirvelta::test::dosya_oku;
using mirvelta::test::dosya_yaz;
using mirvelta::test::GeciciOrtam;
using mirvelta::test::HttpIstegi;
using mirvelta::test::HttpYaniti;
using mirvelta::test::TestCA;
using mirvelta::test::TestHttpsSunucusu;

namespace {

// Gives lower-case hex, as toHex() writes it. Tests that need to show that the case of a digest
// does not matter turn the result to upper case themselves.
QString md5(const QByteArray& b) {
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Md5).toHex());
}
QString sha256(const QByteArray& b) {
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
}

// --- Rules ------------------------------------------------------------------------------------------

TEST(GuncellemeKurallari, SurumSiralamasi) {
    struct Satir {
        const char* metin;
        std::array<int, 3> uclu;
    };
    for (const Satir& s : std::initializer_list<Satir>{{"1.10", {1, 10, 0}},
                                                       {"1.5.0", {1, 5, 0}},
                                                       {"1.6-beta", {1, 0, 0}}, // the word goes with its part
                                                       {"v1.6", {6, 0, 0}},     // later parts move forward
                                                       {" 2.0.1.7 ", {2, 0, 1}},
                                                       {"", {0, 0, 0}},
                                                       {"abc", {0, 0, 0}},
                                                       {"99999999999.1", {0, 0, 0}}}) {
        EXPECT_EQ(_versiyon_sirala(QString::fromUtf8(s.metin)), s.uclu) << s.metin;
    }
    // Parts compare as numbers, so 10 is above 5 although the text "1.10" sorts before "1.5".
    // Missing parts count as zero, which makes "1.5.0" equal to "1.5" and therefore no update. The
    // dropped parts have an effect too: "1.6-beta" is {1, 0, 0} and stays below 1.5, while "v1.6"
    // is {6, 0, 0} and lies above it.
    EXPECT_GT(_versiyon_sirala(QStringLiteral("1.10")), _versiyon_sirala(QStringLiteral("1.5")));
    EXPECT_FALSE(_versiyon_sirala(QStringLiteral("1.5.0")) > _versiyon_sirala(QStringLiteral("1.5")));
    EXPECT_FALSE(_versiyon_sirala(QStringLiteral("1.6-beta")) > _versiyon_sirala(QStringLiteral("1.5")));
    EXPECT_GT(_versiyon_sirala(QStringLiteral("v1.6")), _versiyon_sirala(QStringLiteral("1.5")));
}

TEST(GuncellemeKurallari, YolKurali) {
    // Two dots are refused only when they are a whole path part, so "a..b.txt" passes. Both kinds
    // of slash separate parts, and a leading "./" does no harm.
    for (const char* iyi :
         {"Mirvelta.exe", "lib/qt/a.dll", "a..b.txt", "resources\\SABLONLAR\\x.docx", "./a"}) {
        EXPECT_TRUE(yol_guvenli(QString::fromUtf8(iyi))) << iyi;
    }
    // A path must stay relative and inside the program folder. A ".." part is refused even where
    // the path would come back inside, as in "a/../b". A colon is refused in any position, since
    // on Windows "C:x" is relative to a drive and "a/b:c" names a stream of a file. The empty path
    // is refused as well.
    for (const char* kotu :
         {"../x", "a/../b", "a\\..\\b", "..", "/etc/passwd", "\\Windows\\x", "C:/x", "C:x", "a/b:c", ""}) {
        EXPECT_FALSE(yol_guvenli(QString::fromUtf8(kotu))) << kotu;
    }
}

TEST(GuncellemeKurallari, BoyutMetni) {
    // Zero stands for an unknown size, not for an empty download. The unit is chosen before
    // rounding: 1,048,575 bytes is one short of a megabyte, so it is shown in KB, and 1023.999
    // then rounds to "1024.0 KB". Likewise 5,500,000 / 1,048,576 is 5.245, shown as "5.25 MB".
    EXPECT_EQ(boyut_metni(0), QStringLiteral("Bilinmiyor"));
    EXPECT_EQ(boyut_metni(1'048'576), QStringLiteral("1.00 MB"));
    EXPECT_EQ(boyut_metni(1'048'575), QStringLiteral("1024.0 KB"));
    EXPECT_EQ(boyut_metni(1536), QStringLiteral("1.5 KB"));
    EXPECT_EQ(boyut_metni(5'500'000), QStringLiteral("5.25 MB"));
}

TEST(GuncellemeKurallari, ManifestIkiBicimVeSiraKorunur) {
    // An entry is either a bare digest or an object. In an object an empty "hash" falls through to
    // "checksum", and a size of 0 falls through to "bytes", which may be a number in quotes. A
    // version given as a JSON number is taken as text.
    const QByteArray govde = R"({"version": 2.1, "files": {
        "z.dll": "0123456789abcdef0123456789abcdef",
        "a/b.txt": {"hash": "", "checksum": "ABCDEF0123456789ABCDEF0123456789", "size": 0, "bytes": "2048"},
        "m.bin": {"md5": "00000000000000000000000000000000", "size": -5, "sha256": "AB"}}})";
    const Manifest m = manifest_coz(govde);
    EXPECT_EQ(m.version, QStringLiteral("2.1"));
    ASSERT_EQ(m.files.size(), 3u);
    // The entries keep the order of the manifest: sorted by name, "z.dll" would come last.
    // Downloads, progress messages and the script follow this order, so a parser that sorts its
    // keys would change all three.
    EXPECT_EQ(m.files[0].rel_path, QStringLiteral("z.dll"));
    EXPECT_EQ(m.files[1].rel_path, QStringLiteral("a/b.txt"));
    EXPECT_EQ(m.files[1].bilgi.md5, QStringLiteral("ABCDEF0123456789ABCDEF0123456789"));
    EXPECT_EQ(m.files[1].bilgi.size, 2048);
    // A negative size counts as unknown and becomes 0. Digests keep the case in which they were
    // written; the comparison has to ignore it.
    EXPECT_EQ(m.files[2].bilgi.size, 0);
    EXPECT_EQ(m.files[2].bilgi.sha256, QStringLiteral("AB"));
    // Without a version the manifest counts as "0", which is not above any installed version, so
    // it does not lead to an update.
    EXPECT_EQ(manifest_coz(R"({"files": {}})").version, QStringLiteral("0"));
}

TEST(GuncellemeKurallari, OkunamayanVeBaskaBicimdeManifest) {
    // One entry that cannot be checked makes the whole manifest unreadable: an empty digest, an
    // entry with only a size, or a path that leaves the program folder. No entry is skipped
    // silently.
    for (const char* okunamaz :
         {"not json", R"({"version":"2","files":{"a.txt":""}})",
          R"({"version":"2","files":{"a.txt":{"size":10}}})",
          R"({"version":"2","files":{"../a.txt":"0123456789abcdef0123456789abcdef"}})"}) {
        EXPECT_THROW(manifest_coz(okunamaz), ManifestOkunamadi) << okunamaz;
    }
    // "files" as a list is well-formed JSON of an unexpected shape and has an error of its own
    // that names the field. The handler for ManifestOkunamadi has to stand first: if that type is
    // a kind of GuncellemeHatasi, the other handler would accept it too and the test could not
    // tell them apart.
    try {
        manifest_coz(R"({"version":"2","files":["a.txt"]})");
        ADD_FAILURE() << "a list of files was read";
    } catch (const ManifestOkunamadi&) {
        ADD_FAILURE() << "another shape is not an unreadable manifest";
    } catch (const GuncellemeHatasi& e) {
        EXPECT_TRUE(e.mesaj().contains(QStringLiteral("files")));
    }
}

TEST(GuncellemeKurallari, WindowsBetigiYedekKopyaGeriAlma) {
    // The folders come in with mixed slashes and with two trailing backslashes on purpose. In the
    // script they must have backslashes only and end in exactly one, because the script joins
    // names directly to them, as in "%APP_DIR%Mirvelta.exe".
    const QString metin =
        apply_bat_metni(QStringLiteral("C:/Program Files/Mirvelta/Mirvelta_Update_temp"),
                        QStringLiteral("C:\\Program Files\\Mirvelta\\\\"), 4312,
                        {QStringLiteral("Mirvelta.exe"), QStringLiteral("lib/100% & (x).dll")},
                        QStringLiteral("C:/Users/u/AppData/Local/Temp/s.txt"));
    const QStringList satirlar = metin.split(QStringLiteral("\r\n"));
    // Equal counts mean that no line feed stands without a carriage return before it, so the whole
    // script has Windows line ends.
    EXPECT_EQ(metin.count(QLatin1Char('\n')), metin.count(QStringLiteral("\r\n")));
    // Each of these must be a whole line of the script, not just a part of one. The folder for the
    // kept copies lies inside the program folder, next to the update folder. The code page is set
    // to UTF-8 so that names outside ASCII are read as they were written.
    for (const char* satir : {"@echo off", "chcp 65001 >nul",
                              "set \"UPDATE_DIR=C:\\Program Files\\Mirvelta\\Mirvelta_Update_temp\\\"",
                              "set \"APP_DIR=C:\\Program Files\\Mirvelta\\\"",
                              "set \"ONCEKI_DIR=C:\\Program Files\\Mirvelta\\Mirvelta_Update_onceki\\\"",
                              "set \"SONUC=C:\\Users\\u\\AppData\\Local\\Temp\\s.txt\"", "set \"PID=4312\"",
                              "tasklist /FI \"PID eq %PID%\" 2>NUL | find /I \"%PID%\" >NUL",
                              "start \"\" \"%APP_DIR%Mirvelta.exe\"", "del \"%~f0\""}) {
        EXPECT_TRUE(satirlar.contains(QString::fromUtf8(satir))) << satir;
    }
    // Every file is kept before any is replaced; a failed copy puts them all back.
    const QString ad1 = QStringLiteral("set \"F=Mirvelta.exe\"");
    // A batch file reads "%%" as one percent sign, so the name must be doubled here to come out as
    // "100%". The "&" and the brackets need no change because they stand inside the quotes of the
    // set command.
    const QString ad2 = QStringLiteral("set \"F=lib\\100%% & (x).dll\"");
    // Finds the line that sets F to a name with the given call directly below it, and returns -1
    // if there is no such pair. The two lines belong together: the called routine works on
    // whatever F holds at that moment.
    const auto sira = [&](const QString& ad, const QString& cagri) {
        for (qsizetype i = 0; i + 1 < satirlar.size(); ++i) {
            if (satirlar[i] == ad && satirlar[i + 1] == cagri) {
                return i;
            }
        }
        return qsizetype(-1);
    };
    const qsizetype s1 = sira(ad1, QStringLiteral("call :sakla || goto yedeklenemedi"));
    const qsizetype s2 = sira(ad2, QStringLiteral("call :sakla || goto yedeklenemedi"));
    const qsizetype k1 = sira(ad1, QStringLiteral("call :kopyala || goto geri_al"));
    const qsizetype k2 = sira(ad2, QStringLiteral("call :kopyala || goto geri_al"));
    const qsizetype g1 = sira(ad1, QStringLiteral("call :geri_koy"));
    const qsizetype g2 = sira(ad2, QStringLiteral("call :geri_koy"));
    // The chain of comparisons fixes three complete passes: keep all, copy all, put all back. A
    // pair that was not found is -1 and breaks the chain too, since the first index must be above
    // 0 and each later one above its predecessor. Keeping and copying stop at the first failure;
    // putting back has no such jump, so one failed file does not prevent the others.
    ASSERT_TRUE(s1 > 0 && s2 > s1 && k1 > s2 && k2 > k1 && g1 > k2 && g2 > g1) << metin.toStdString();
    // The note that all was put back may be written only after the last file of the third pass.
    EXPECT_GT(satirlar.indexOf(QStringLiteral(">\"%SONUC%\" echo geri_alindi")), g2);
    // When something could not be put back, the program is not started and the copies stay.
    const qsizetype eksik = satirlar.indexOf(QStringLiteral(":eksik"));
    // value() gives an empty string past the end instead of failing hard. If the label were
    // missing, the index would be -1 and the first lines of the script would be compared, which do
    // not match either.
    EXPECT_EQ(satirlar.value(eksik + 1), QStringLiteral(">\"%SONUC%\" echo eksik"));
    EXPECT_EQ(satirlar.value(eksik + 2), QStringLiteral("goto end"));
    // The end label comes after the line that starts the program, which is why the jump from the
    // incomplete case skips the start.
    EXPECT_GT(satirlar.indexOf(QStringLiteral(":end")),
              satirlar.indexOf(QStringLiteral("start \"\" \"%APP_DIR%Mirvelta.exe\"")));

    // A "%" in a folder name stands for itself; a quote or a line break cannot be written into the script.
    EXPECT_TRUE(apply_bat_metni(QStringLiteral("C:\\100%\\u"), QStringLiteral("C:\\100%"), 1)
                    .contains(QStringLiteral("set \"APP_DIR=C:\\100%%\\\"\r\n")));
    // Inside the quoted set command a quote would close the string early, and a line break would
    // begin a new command. There is no escape for them in this form, so a folder or file name that
    // holds one is refused with an error instead of being changed.
    EXPECT_THROW(apply_bat_metni(QStringLiteral("C:\\a\"b"), QStringLiteral("C:\\a"), 1), GuncellemeHatasi);
    EXPECT_THROW(
        apply_bat_metni(QStringLiteral("C:\\u"), QStringLiteral("C:\\a"), 1, {QStringLiteral("a\"b")}),
        GuncellemeHatasi);
    EXPECT_THROW(
        apply_bat_metni(QStringLiteral("C:\\u"), QStringLiteral("C:\\a"), 1, {QStringLiteral("a\r\nb")}),
        GuncellemeHatasi);
}

TEST(GuncellemeKurallari, KullaniciVerisiVeAygitAdlariReddedilir) {
    // The comparison has to follow what Windows takes to be the same file: case is ignored, and
    // trailing dots and spaces fall away, so "mirvelta.db . " is the database. Short names with
    // "~1" are refused because they can stand for a longer, protected name. Device names such as
    // CON or LPT9 stay devices in a subfolder and with an extension. The update's own folders, the
    // lock file and control characters are refused as well.
    for (const char* kotu : {"mirvelta.db",
                             "MIRVELTA.DB",
                             "Mirvelta.db.",
                             "mirvelta.db . ",
                             "./mirvelta.ini",
                             "Mirvelta.INI",
                             "drive_token.enc",
                             "DRIVE_TOKEN.ENC  ",
                             "Yedekler/OtoYedek_2026-01-01_10-00-00.db",
                             "yedekler\\a.db",
                             "mirvelta.db.lock",
                             "mirvelta.ini.yaziliyor-abc",
                             "uzlastirma.db",
                             "mirvelta_geri_yukleme_oncesi_x.db",
                             "mirvelta_drive_restore.db",
                             "baska.db",
                             "Mirvelta_Update_temp/a.txt",
                             "mirvelta_update_onceki/a",
                             "mirvelta_lock.lock",
                             "menu_hata_log.txt",
                             "CON",
                             "lib/nul.txt",
                             "com1",
                             "Lpt9.log",
                             "aux .txt",
                             "MIRVEL~1.DB",
                             "lib/PROGRA~1/x",
                             "a\nb",
                             "a\tb"}) {
        EXPECT_FALSE(yasak_yol_nedeni(QString::fromUtf8(kotu)).isEmpty()) << kotu;
        // The bad name is placed behind a good entry, so the test also shows that one forbidden
        // path rejects the entire manifest. dump() escapes backslashes and control characters,
        // which keeps the text valid JSON: the refusal then comes from the name and not from a
        // syntax error.
        const QByteArray manifest =
            "{\"version\": \"9\", \"files\": {\"ok.txt\": \"0123456789abcdef0123456789abcdef\", " +
            QByteArray::fromStdString(nlohmann::json(std::string(kotu)).dump()) +
            ": \"0123456789abcdef0123456789abcdef\"}}";
        EXPECT_THROW(manifest_coz(manifest), ManifestOkunamadi) << kotu;
    }
    // These are near misses that must stay allowed. A database in a subfolder is accepted while
    // "baska.db" at the top is not, "console.dll" and "comx.dll" only begin like device names, and
    // "Yedekler2" is a different folder from "Yedekler".
    for (const char* iyi : {"Mirvelta.exe", "lib/mirvelta.db.txt", "lib/veri.db", "console.dll", "icon.ico",
                            "resources/SABLONLAR/davet.docx", "Yedekler2/a.txt", "mirvelta.dbx", "comx.dll",
                            "a b.txt", "100%.txt", "x#y.txt", "soru?.txt"}) {
        EXPECT_EQ(yasak_yol_nedeni(QString::fromUtf8(iyi)), QString()) << iyi;
    }
}

TEST(GuncellemeKurallari, DosyaAdresiParcaParcaKodlanir) {
    // Each part of the path is encoded by itself and the slashes between parts stay. Without that,
    // "#" would begin a fragment and "?" a query, and the server would be asked for a shorter
    // name. Backslashes become slashes, letters outside ASCII are encoded as UTF-8 bytes (ş is C5
    // 9F), and the base address may end with or without a slash.
    const QString taban = QStringLiteral("https://s/update/files/");
    EXPECT_EQ(dosya_adresi(taban, QStringLiteral("lib\\a b.dll")),
              QStringLiteral("https://s/update/files/lib/a%20b.dll"));
    EXPECT_EQ(dosya_adresi(taban, QStringLiteral("100%#?.txt")),
              QStringLiteral("https://s/update/files/100%25%23%3F.txt"));
    EXPECT_EQ(dosya_adresi(QStringLiteral("https://s/f"), QStringLiteral("şablon/ç.docx")),
              QStringLiteral("https://s/f/%C5%9Fablon/%C3%A7.docx"));
}

// --- Against the update server ------------------------------------------------------------------------

struct Dosya {
    // Tests build the manifest's digest from this content. It is also what the server sends,
    // unless sunulan holds something else to imitate a damaged file.
    QByteArray icerik;
    QByteArray sunulan; // what the server sends; empty: icerik
    int durma_ms = 0;
    qint64 akis = 0;  // this many more bytes after what is sent
    int damla_ms = 0; // two bytes every so many milliseconds
    // Not explicit, so a test can write {content}, {content, served} or {content, {}, pause}
    // directly in a call to sun(). The streaming and dripping fields are not parameters and have
    // to be set on a named object first.
    Dosya(QByteArray i = {}, QByteArray s = {}, int d = 0)
        : icerik(std::move(i)), sunulan(std::move(s)), durma_ms(d) {}
};

// Each test gets a fresh server, certificate authority, folder and settings, as the test library
// builds a new fixture every time. A test usually registers its files with sun(), sets a manifest
// and runs the update through hata() or directly. The script is written here but not started, so
// the installed files stay as they were.
class GuncellemeSunucusu : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::ca_dosyasi_yaz(ca, ortam.yol(QStringLiteral("ca.pem"))));
        ASSERT_NE(sunucu.port(), 0);
        a.manifest_url = sunucu.adres() + QStringLiteral("/update/manifest.json");
        a.files_base_url = sunucu.adres() + QStringLiteral("/update/files");
        a.app_dir = ortam.program();
        a.betik_klasoru = platform::ozel_gecici_klasor();
        ASSERT_FALSE(a.betik_klasoru.isEmpty());
        a.program_yolu = QDir(a.app_dir).filePath(QStringLiteral("mirvelta"));
        // The installed version against which all manifests of this fixture are measured: "1.6" is
        // an update, "1.5.0" is not.
        a.surum = QStringLiteral("1.5");
        a.ca_dosyasi = ortam.yol(QStringLiteral("ca.pem"));
        // The number only has to appear in the script text. No process is looked up, because these
        // tests do not run the script.
        a.pid = 4242;
        // Generous limits, so that a slow machine does not fail the ordinary tests. Those about
        // timeouts lower the one limit they are about.
        a.manifest_suresi = std::chrono::milliseconds(10'000);
        a.dosya_suresi = std::chrono::milliseconds(10'000);
        // One handler serves all files and looks each one up at the time of the request, so a test
        // may add files after the server has started. The lock is held until the answer is built,
        // because d refers into the map that sun() may change. A name that was not registered gets
        // a 404.
        sunucu.isleyici("GET", QStringLiteral("/update/files/*"), [this](const HttpIstegi& i) {
            QMutexLocker l(&kilit);
            const QString ad = i.yol.mid(QStringLiteral("/update/files/").size());
            if (!dosyalar.contains(ad)) {
                return HttpYaniti::metin_yaniti(404);
            }
            const Dosya& d = dosyalar[ad];
            HttpYaniti y = HttpYaniti::metin_yaniti(200, d.sunulan.isEmpty() ? d.icerik : d.sunulan);
            if (d.durma_ms > 0) {
                y.durmadan_once = 3;
                y.durma_ms = d.durma_ms;
            }
            y.akis_boyutu = d.akis;
            y.uzunluk_yok = d.akis > 0;
            if (d.damla_ms > 0) {
                y.damla_bayt = 2;
                y.damla_ms = d.damla_ms;
            }
            return y;
        });
    }

    // May be called again within a test to replace the manifest. The JSON is captured by value,
    // since the handler outlives this call and its argument.
    void manifest(const QByteArray& json) {
        sunucu.isleyici("GET", QStringLiteral("/update/manifest.json"),
                        [json](const HttpIstegi&) { return HttpYaniti::json_yaniti(json); });
    }
    // Replaces an earlier file of the same name. The lock is needed because the request handler
    // reads the same map.
    void sun(const QString& ad, Dosya d) {
        QMutexLocker l(&kilit);
        dosyalar[ad] = std::move(d);
    }
    QStringList indirilenler() const {
        QStringList s;
        for (const HttpIstegi& i : sunucu.istekler()) {
            if (i.yol.startsWith(QStringLiteral("/update/files/"))) {
                // The prefix "/update/files/" is 14 characters long. What remains is the decoded
                // name, in the order in which the requests arrived, so tests can compare it
                // directly with the manifest's order.
                s << i.yol.mid(14);
            }
        }
        return s;
    }
    QString update_dir() const { return update_klasoru(a.app_dir); }
    QString betik() const { return QDir(a.betik_klasoru).filePath(QString::fromLatin1(APPLY_BETIK_ADI)); }

    // Runs a complete update attempt and returns its error message, or an empty string when it
    // succeeded. Other kinds of exception are not caught and fail the test. Every call talks to
    // the server again and can leave files, so it is not a mere query.
    QString hata(const IlerlemeCb& cb = {}) {
        try {
            check_and_apply_updates(cb, a);
        } catch (const GuncellemeHatasi& e) {
            return e.mesaj();
        }
        return {};
    }

    GeciciOrtam ortam;
    TestCA ca;
    TestHttpsSunucusu sunucu{{ca.imzala({QStringLiteral("IP:127.0.0.1")})}};
    GuncellemeAyarlari a;
    QMutex kilit;
    QMap<QString, Dosya> dosyalar;
};

TEST_F(GuncellemeSunucusu, UcDosyaIndirilirIlerlemeVeBetik) {
    const QByteArray yeni_exe = "yeni program";
    const QByteArray yeni_dll = "yeni kitaplik";
    const QByteArray sablon = "sablon v2";
    const QByteArray ayni = "degismeyen";
    ASSERT_TRUE(dosya_yaz(QDir(a.app_dir).filePath(QStringLiteral("mirvelta")), "eski program"));
    ASSERT_TRUE(dosya_yaz(QDir(a.app_dir).filePath(QStringLiteral("lib/ayni.txt")), ayni));
    sun(QStringLiteral("mirvelta"), {yeni_exe});
    sun(QStringLiteral("lib/a.so"), {yeni_dll});
    sun(QStringLiteral("resources/SABLONLAR/davet.docx"), {sablon});
    manifest(
        QStringLiteral(R"({"version": "1.6.0", "files": {
        "mirvelta": {"md5": "%1", "size": 100},
        "lib/ayni.txt": "%2",
        "lib/a.so": "%3",
        "resources\\SABLONLAR\\davet.docx": {"checksum": "%4", "sha256": "%5"}}})")
            .arg(md5(yeni_exe), md5(ayni).toUpper(), md5(yeni_dll), md5(sablon), sha256(sablon).toUpper())
            .toUtf8());

    QList<std::pair<int, QString>> adimlar;
    const GuncellemeSonucu s = check_and_apply_updates(
        [&](int y, const QString& m) {
            adimlar.append({y, m});
            throw std::runtime_error("a failing callback is ignored");
        },
        a);

    // The downloads share the range from 10 to 90 and the result is cut to a whole number: after
    // one of three files 10 + 80 / 3 = 36.7 gives 36, after two 63.3 gives 63. Messages show only
    // the last part of the path, and the unchanged file does not count among the three. All ten
    // steps arrive although the callback throws each time.
    const QList<std::pair<int, QString>> beklenen{{5, QStringLiteral("Güncelleme bulundu, hazırlanıyor...")},
                                                  {10, QStringLiteral("3 dosya indiriliyor...")},
                                                  {10, QStringLiteral("İndiriliyor: mirvelta")},
                                                  {36, QStringLiteral("İndirildi: mirvelta")},
                                                  {36, QStringLiteral("İndiriliyor: a.so")},
                                                  {63, QStringLiteral("İndirildi: a.so")},
                                                  {63, QStringLiteral("İndiriliyor: davet.docx")},
                                                  {90, QStringLiteral("İndirildi: davet.docx")},
                                                  {95, QStringLiteral("Güncelleme hazırlanıyor...")},
                                                  {100, QStringLiteral("Tamamlandı.")}};
    EXPECT_EQ(adimlar, beklenen);
    EXPECT_TRUE(s.guncelleme_yapildi);
    EXPECT_EQ(s.yeni_surum, QStringLiteral("1.6.0"));
    ASSERT_TRUE(s.batch_path);
    EXPECT_EQ(*s.batch_path, betik());
    // The unchanged file (its digest given in upper case) is not fetched.
    EXPECT_EQ(indirilenler(), (QStringList{QStringLiteral("mirvelta"), QStringLiteral("lib/a.so"),
                                           QStringLiteral("resources/SABLONLAR/davet.docx")}));
    EXPECT_EQ(dosya_oku(QDir(update_dir()).filePath(QStringLiteral("mirvelta"))), yeni_exe);
    EXPECT_EQ(dosya_oku(QDir(update_dir()).filePath(QStringLiteral("resources/SABLONLAR/davet.docx"))),
              sablon);
    // Downloading only prepares the update. The installed program must keep its old content until
    // the script runs.
    EXPECT_EQ(dosya_oku(QDir(a.app_dir).filePath(QStringLiteral("mirvelta"))), "eski program");
    // The script will run with the user's rights, so on systems with such permission bits neither
    // the group nor others may read it.
    EXPECT_EQ(QFileInfo(*s.batch_path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    const QString metin = QString::fromUtf8(dosya_oku(*s.batch_path));
#ifdef _WIN32
    EXPECT_TRUE(metin.contains(QStringLiteral("set \"PID=4242\"\r\n")));
#else
    EXPECT_TRUE(metin.contains(QStringLiteral("PID=4242\n")));
    EXPECT_TRUE(metin.contains(QStringLiteral("UPDATE_DIR='") + update_dir() + QLatin1Char('\'')));
#endif

    // The size of what would be downloaded: the differing entries with a size.
    const GuncellemeDurumu d = check_updates_only(a);
    EXPECT_TRUE(d.var);
    EXPECT_EQ(d.surum, QStringLiteral("1.6.0"));
    // Three files differ, but only "mirvelta" declares a size, so the total is 100. The earlier
    // download does not change this answer, because the comparison is with the installed files.
    EXPECT_EQ(d.boyut, 100);
}

TEST_F(GuncellemeSunucusu, SurumYuksekDegilseVeyaDosyaYoksaIslemYok) {
    // 1.5.0 equals the installed 1.5 once the missing part is filled with zero. The file in the
    // list is not installed, yet it is not fetched: the version decides before any digest is
    // compared.
    manifest(R"({"version": "1.5.0", "files": {"a.txt": "0123456789abcdef0123456789abcdef"}})");
    const GuncellemeSonucu s = check_and_apply_updates({}, a);
    EXPECT_FALSE(s.guncelleme_yapildi);
    EXPECT_FALSE(s.yeni_surum);
    EXPECT_FALSE(s.batch_path);
    EXPECT_FALSE(check_updates_only(a).var);

    // An empty "files" with a higher version: nothing to download, yet the check reports an update.
    manifest(R"({"version": "2.0", "files": {}})");
    EXPECT_FALSE(check_and_apply_updates({}, a).guncelleme_yapildi);
    const GuncellemeDurumu d = check_updates_only(a);
    EXPECT_TRUE(d.var);
    EXPECT_EQ(d.boyut, 0);
    EXPECT_TRUE(indirilenler().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(update_dir()));
}

TEST_F(GuncellemeSunucusu, BozukDosyaDurdururVeKlasorBirakmaz) {
    // An earlier download's script and folder are there.
    ASSERT_TRUE(dosya_yaz(betik(), "eski betik"));
    ASSERT_TRUE(dosya_yaz(QDir(update_dir()).filePath(QStringLiteral("eski.txt")), "x"));
    sun(QStringLiteral("a.txt"), {"dogru"});
    // The digest in the manifest belongs to "dogru b", but the server sends "bozuk b".
    sun(QStringLiteral("b.txt"), {"dogru b", "bozuk b"});
    sun(QStringLiteral("c.txt"), {"c"});
    manifest(QStringLiteral(R"({"version": "1.6", "files": {"a.txt": "%1", "b.txt": "%2", "c.txt": "%3"}})")
                 .arg(md5("dogru"), md5("dogru b"), md5("c"))
                 .toUtf8());
    EXPECT_EQ(hata(), QStringLiteral("Dosya bütünlük hatası (b.txt): indirilen dosya bozuk. Güncelleme "
                                     "durduruldu, mevcut sürümünüz korundu."));
    // The files are fetched one after another in manifest order, and the first bad one ends the
    // update: c.txt is never requested.
    EXPECT_EQ(indirilenler(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
    EXPECT_FALSE(QFileInfo::exists(update_dir()));
    // The earlier script has to go too, as it would install from an update folder that no longer
    // exists.
    EXPECT_FALSE(QFileInfo::exists(betik()));
}

TEST_F(GuncellemeSunucusu, DoluDiskteSisteminNedeniSoylenir) {
    // The file must be larger than one write block, so that the fault below, which waits for bytes
    // already written, is reached in the middle of the file.
    sun(QStringLiteral("a.txt"), {QByteArray(300'000, 'a')});
    manifest(QStringLiteral(R"({"version": "1.6", "files": {"a.txt": "%1"}})")
                 .arg(md5(QByteArray(300'000, 'a')))
                 .toUtf8());
    // The disk fills after the first block of the download.
    yazma_arizasi_ayarla([](YazmaAdimi adim, const QString& hedef, qint64 yazilan) {
        return adim == YazmaAdimi::Yaz && hedef.endsWith(QStringLiteral("a.txt")) && yazilan > 0 ? ENOSPC : 0;
    });
    const QString h = hata();
    // The hook stays set beyond this test if it is not cleared, and would then act on later
    // writes. It is cleared before the checks, right after the attempt it was meant for.
    yazma_arizasi_ayarla({});
    EXPECT_TRUE(h.contains(qt_error_string(ENOSPC))) << h.toStdString();
    EXPECT_FALSE(h.contains(QStringLiteral("Unknown error"))) << h.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(update_dir()).filePath(QStringLiteral("a.txt"))));
}

TEST_F(GuncellemeSunucusu, Sha256UyusmazligiBozukSayilir) {
    // The MD5 is correct and only the SHA-256 is wrong. When a manifest gives both, both have to
    // match.
    sun(QStringLiteral("a.txt"), {"icerik"});
    manifest(QStringLiteral(R"({"version": "1.6", "files": {"a.txt": {"md5": "%1", "sha256": "%2"}}})")
                 .arg(md5("icerik"), sha256("baska"))
                 .toUtf8());
    EXPECT_TRUE(hata().startsWith(QStringLiteral("Dosya bütünlük hatası (a.txt)")));
}

TEST_F(GuncellemeSunucusu, OkunamayanManifestHicbirDosyaIndirmez) {
    struct Satir {
        QByteArray manifest;
        QString hata_basi;
    };
    // The rows are a file with a size but no digest, a path that climbs out from its middle after
    // a valid first entry, and JSON that is cut off. In the last case only the beginning of the
    // message is compared, since the rest comes from the parser.
    for (const Satir& s : {Satir{R"({"version":"9","files":{"a.txt":{"size":5}}})",
                                 QStringLiteral("Manifest alınamadı: özeti olmayan dosya: a.txt")},
                           Satir{R"({"version":"9","files":{"a.txt":"0123456789abcdef0123456789abcdef",
                                    "x/../../evil.txt":"0123456789abcdef0123456789abcdef"}})",
                                 QStringLiteral("Manifest alınamadı: program klasörünün dışına çıkan yol")},
                           Satir{"{\"version\": ", QStringLiteral("Manifest alınamadı: ")}}) {
        manifest(s.manifest);
        EXPECT_TRUE(hata().startsWith(s.hata_basi)) << hata().toStdString();
        EXPECT_THROW(check_updates_only(a), ManifestOkunamadi);
    }
    EXPECT_TRUE(indirilenler().isEmpty());

    // Another shape keeps its own message.
    manifest(R"({"version":"9","files":[1]})");
    EXPECT_FALSE(hata().startsWith(QStringLiteral("Manifest alınamadı")));
}

TEST_F(GuncellemeSunucusu, SunucuYoksaVeyaGuvenilmezseManifestAlinamadi) {
    // No manifest has been registered yet, so the server answers 404.
    EXPECT_EQ(hata(), QStringLiteral("Manifest alınamadı: HTTP 404"));
    manifest(R"({"version":"9","files":{}})");
    // Under another CA the server's certificate is not trusted.
    const TestCA baska;
    ASSERT_TRUE(test::ca_dosyasi_yaz(baska, ortam.yol(QStringLiteral("baska.pem"))));
    // The server keeps its certificate and now has a manifest to offer. Only the authority that
    // the client trusts has changed, so the failure comes from the certificate check and not from
    // the 404 seen before.
    a.ca_dosyasi = ortam.yol(QStringLiteral("baska.pem"));
    EXPECT_TRUE(hata().startsWith(QStringLiteral("Manifest alınamadı: "))) << hata().toStdString();
    EXPECT_THROW(check_updates_only(a), GuncellemeHatasi);
}

TEST_F(GuncellemeSunucusu, YavasDosyaZamanAsimindaKesilir) {
    // The server pauses for 20 seconds in the middle of the file, well beyond this limit of one
    // second.
    a.dosya_suresi = std::chrono::milliseconds(1000);
    sun(QStringLiteral("yavas.bin"), {"0123456789", {}, 20'000});
    manifest(QStringLiteral(R"({"version": "1.6", "files": {"yavas.bin": "%1"}})")
                 .arg(md5("0123456789"))
                 .toUtf8());
    const QString h = hata();
    EXPECT_TRUE(h.startsWith(QStringLiteral("Dosya indirilemedi (yavas.bin): "))) << h.toStdString();
    EXPECT_FALSE(QFileInfo::exists(update_dir()));
}

TEST_F(GuncellemeSunucusu, AyniAndaTekIndirme) {
    // The pause of 300 ms keeps the first download busy long enough for the second thread to
    // arrive while it runs.
    sun(QStringLiteral("a.txt"), {"aaaa", {}, 300});
    manifest(QStringLiteral(R"({"version": "1.6", "files": {"a.txt": "%1"}})").arg(md5("aaaa")).toUtf8());
    std::atomic<int> etkin{0};
    std::atomic<int> en_cok{0};
    // Step 5 marks the begin of an update and step 100 its end. If the two ran at once, the second
    // 5 would come before the first 100 and the count would reach 2.
    auto cb = [&](int y, const QString&) {
        if (y == 5) {
            en_cok = std::max(en_cok.load(), ++etkin);
        } else if (y == 100) {
            --etkin;
        }
    };
    std::atomic<int> tamam{0};
    std::thread t1([&] { tamam += check_and_apply_updates(cb, a).guncelleme_yapildi ? 1 : 0; });
    std::thread t2([&] { tamam += check_and_apply_updates(cb, a).guncelleme_yapildi ? 1 : 0; });
    t1.join();
    t2.join();
    // The second caller waits for its turn and is not turned away. It then finds the same update
    // again, because the first one only prepared the files and the installation is still old.
    EXPECT_EQ(tamam, 2);
    EXPECT_EQ(en_cok, 1);
}

TEST_F(GuncellemeSunucusu, KullaniciVerisiniAnanManifestHicbirDosyaIndirmez) {
    // Both files are served with matching digests, so nothing but the name can cause the refusal.
    // The allowed program file comes first in the manifest and still is not fetched: the names are
    // checked before the first download.
    sun(QStringLiteral("Mirvelta.exe"), {"yeni"});
    sun(QStringLiteral("Mirvelta.INI"), {"[kurulum]"});
    manifest(QStringLiteral(R"({"version": "1.6", "files": {"Mirvelta.exe": "%1", "Mirvelta.INI": "%2"}})")
                 .arg(md5("yeni"), md5("[kurulum]"))
                 .toUtf8());
    EXPECT_EQ(hata(), QStringLiteral("Manifest alınamadı: güncellemenin değiştiremeyeceği dosya (kullanıcı "
                                     "verisi): Mirvelta.INI"));
    EXPECT_THROW(check_updates_only(a), ManifestOkunamadi);
    EXPECT_TRUE(indirilenler().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(update_dir()));
}

// A file declared as 4 bytes for which the server sends 256 MiB more: the download stops at once, holds
// little memory and leaves nothing behind; without a declared size the installation's limit holds.
TEST_F(GuncellemeSunucusu, BildirilenBoyuttanFazlasiGelinceDurur) {
    Dosya d{"abcd"};
    d.akis = 256LL * 1024 * 1024;
    sun(QStringLiteral("a.bin"), d);
    manifest(QStringLiteral(R"({"version": "1.6", "files": {"a.bin": {"md5": "%1", "size": 4}}})")
                 .arg(md5("abcd"))
                 .toUtf8());
    // The peak is reset before the base value is read, so that memory used by earlier tests does
    // not count. Either reading may be unavailable on a system; the memory check is then left out
    // and the others still apply.
    test::tepe_bellek_sifirla();
    const std::optional<qint64> once = test::bellek_kib();
    QElapsedTimer sure;
    sure.start();
    EXPECT_EQ(hata(),
              QStringLiteral("Dosya indirilemedi (a.bin): sunucu beklenen boyuttan (4 bayt) fazlasını "
                             "gönderdi"));
    const qint64 gecen = sure.elapsed();
    const std::optional<qint64> tepe = test::tepe_bellek_kib();
    EXPECT_LT(gecen, 5'000) << gecen << " ms, sınır 5000 ms";
    if (once && tepe) {
        // The bound lies far below the 256 MiB on offer, so a download that collected the whole
        // body in memory would exceed it.
        EXPECT_LT(*tepe - *once, 16 * 1024) << "tepe +" << (*tepe - *once) << " KiB, sınır 16384 KiB";
    }
    EXPECT_FALSE(QFileInfo::exists(update_dir()));
    EXPECT_FALSE(QFileInfo::exists(betik()));

    // This manifest gives no size, so the general limit from the settings takes the place of the
    // declared 4 bytes and shows up in the message as 1024.
    a.azami_dosya_boyutu = 1024;
    manifest(QStringLiteral(R"({"version": "1.6", "files": {"a.bin": "%1"}})").arg(md5("abcd")).toUtf8());
    EXPECT_EQ(hata(), QStringLiteral("Dosya indirilemedi (a.bin): sunucu beklenen boyuttan (1024 bayt) "
                                     "fazlasını gönderdi"));
    EXPECT_FALSE(QFileInfo::exists(update_dir()));
}

// A manifest far over its limit (256 MiB offered, 1 MiB allowed) fails at once and holds little memory.
TEST_F(GuncellemeSunucusu, BuyukManifestSinirdaKesilir) {
    sunucu.isleyici("GET", QStringLiteral("/update/manifest.json"), [](const HttpIstegi&) {
        HttpYaniti y = HttpYaniti::json_yaniti(R"({"version": "1.6", "files": {"a": ")");
        y.akis_boyutu = 256LL * 1024 * 1024;
        y.uzunluk_yok = true;
        return y;
    });
    test::tepe_bellek_sifirla();
    const std::optional<qint64> once = test::bellek_kib();
    QElapsedTimer sure;
    sure.start();
    EXPECT_EQ(hata(), QStringLiteral("Manifest alınamadı: yanıt 1048576 bayt sınırını aşıyor"));
    // This is a second full attempt. The time and the peak memory checked below cover both.
    EXPECT_THROW(check_updates_only(a), ManifestOkunamadi);
    const std::optional<qint64> tepe = test::tepe_bellek_kib();
    EXPECT_LT(sure.elapsed(), 5'000) << sure.elapsed() << " ms";
    if (once && tepe) {
        EXPECT_LT(*tepe - *once, 24 * 1024) << "tepe +" << (*tepe - *once) << " KiB, sınır 24576 KiB";
    }
}

TEST_F(GuncellemeSunucusu, OzelKarakterliAdlarKodlanarakIndirilir) {
    const QStringList adlar{QStringLiteral("a b.txt"), QStringLiteral("100%.txt"), QStringLiteral("x#y.txt"),
                            QStringLiteral("soru?.txt"), QStringLiteral("şablon/ç.txt")};
    QStringList girdiler;
    for (const QString& ad : adlar) {
        // Each file contains its own name, so two files that were mixed up would show in the
        // comparison below.
        sun(ad, {ad.toUtf8()});
        girdiler << QStringLiteral("\"%1\": \"%2\"").arg(ad, md5(ad.toUtf8()));
    }
    manifest((QStringLiteral(R"({"version": "1.6", "files": {)") + girdiler.join(QStringLiteral(", ")) +
              QStringLiteral("}}"))
                 .toUtf8());
    const GuncellemeSonucu s = check_and_apply_updates({}, a);
    ASSERT_TRUE(s.guncelleme_yapildi);
    EXPECT_EQ(indirilenler(), adlar);
    for (const QString& ad : adlar) {
        EXPECT_EQ(dosya_oku(QDir(update_dir()).filePath(ad)), ad.toUtf8()) << ad.toStdString();
    }
    // The names compared above are already decoded and would look right in any encoding. The raw
    // request targets show that the special characters were in fact encoded on the way.
    QByteArrayList hedefler;
    for (const HttpIstegi& i : sunucu.istekler()) {
        hedefler << i.hedef;
    }
    for (const char* kod : {"/update/files/a%20b.txt", "/update/files/100%25.txt", "/update/files/x%23y.txt",
                            "/update/files/soru%3F.txt", "/update/files/%C5%9Fablon/%C3%A7.txt"}) {
        EXPECT_TRUE(hedefler.contains(QByteArray(kod))) << kod;
    }
}

// A server that sends 2 bytes every 50 ms never stalls; the overall limits end the manifest and a file.
TEST_F(GuncellemeSunucusu, DamlatanSunucuToplamSuredeKesilir) {
    // The 200 spaces are valid JSON whitespace, so the manifest would be read if it came through.
    // At 2 bytes per 50 ms they alone take 5 seconds, ten times the overall limit set below, while
    // the stall limit of 10 seconds is never reached.
    sunucu.isleyici("GET", QStringLiteral("/update/manifest.json"), [](const HttpIstegi&) {
        HttpYaniti y = HttpYaniti::json_yaniti(QByteArray(200, ' ') + R"({"version": "1.6", "files": {}})");
        y.damla_bayt = 2;
        y.damla_ms = 50;
        return y;
    });
    a.manifest_toplam_suresi = std::chrono::milliseconds(500);
    QElapsedTimer sure;
    sure.start();
    EXPECT_EQ(hata(), QStringLiteral("Manifest alınamadı: sunucu zamanında yanıt vermedi (zaman aşımı)"));
    EXPECT_THROW(check_updates_only(a), ManifestOkunamadi);
    EXPECT_LT(sure.elapsed(), 4'000) << sure.elapsed() << " ms, sınır 2 × 500 ms";

    // 200 bytes at the same pace would also need 5 seconds, against an overall limit of 500 ms for
    // the file.
    Dosya d{QByteArray(200, 'd')};
    d.damla_ms = 50;
    sun(QStringLiteral("d.bin"), d);
    manifest(QStringLiteral(R"({"version": "1.6", "files": {"d.bin": "%1"}})").arg(md5(d.icerik)).toUtf8());
    a.dosya_toplam_suresi = std::chrono::milliseconds(500);
    sure.restart();
    EXPECT_EQ(hata(),
              QStringLiteral("Dosya indirilemedi (d.bin): sunucu zamanında yanıt vermedi (zaman aşımı)"));
    EXPECT_LT(sure.elapsed(), 3'000) << sure.elapsed() << " ms, sınır 500 ms";
    EXPECT_FALSE(QFileInfo::exists(update_dir()));
}

TEST_F(GuncellemeSunucusu, ProgramKapanirkenIndirmeDururKlasorKalmaz) {
    Dosya d{QByteArray(400, 'd')};
    d.damla_ms = 50; // ten seconds in all
    sun(QStringLiteral("d.bin"), d);
    manifest(QStringLiteral(R"({"version": "1.6", "files": {"d.bin": "%1"}})").arg(md5(d.icerik)).toUtf8());
    QString h;
    // The download runs in a thread of its own because the stop request has to come from outside
    // it. The message h may be read only after the join.
    std::thread indirme([&] { h = hata(); });
    // A fresh timer has not expired, so the outcome of the lambda decides. It looks every 20 ms
    // for a file in the update folder, hidden ones included, and gives up after 10 seconds. Only
    // then is it certain that the stop meets a download in progress.
    ASSERT_TRUE(QDeadlineTimer(10'000).hasExpired() || [&] {
        QDeadlineTimer son(10'000);
        // The download writes into a temporary file of the update folder until it is complete.
        while (QDir(update_dir()).isEmpty(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot) &&
               !son.hasExpired()) {
            QThread::msleep(20);
        }
        return !son.hasExpired();
    }());
    QElapsedTimer sure;
    sure.start();
    // Waits for the running download to end, at most for the given time. Staying under 3 seconds
    // shows that it ended by itself and that the wait did not run out; the whole file would have
    // taken ten.
    indirmeyi_durdur(std::chrono::milliseconds(3'000));
    const qint64 gecen = sure.elapsed();
    indirme.join();
    EXPECT_LT(gecen, 3'000);
    EXPECT_EQ(h, QStringLiteral("Dosya indirilemedi (d.bin): program kapanıyor"));
    EXPECT_FALSE(QFileInfo::exists(update_dir()));
    EXPECT_FALSE(QFileInfo::exists(betik()));
    // No later download starts in this process.
    EXPECT_EQ(hata(), QStringLiteral("program kapanıyor"));
    // The stop request holds for the process and not just for this fixture. Without this line
    // every later test that downloads would fail with the message checked above.
    indirmeye_izin_ver();
}

TEST_F(GuncellemeSunucusu, BaslangictaKalanKlasorSilinirBasarisizKurulumBildirilir) {
    // A leftover folder without a note means a download that was broken off. It is removed and
    // nothing is reported, as the installation was never touched.
    ASSERT_TRUE(dosya_yaz(QDir(update_dir()).filePath(QStringLiteral("yarim.bin")), "x"));
    EXPECT_EQ(onceki_guncelleme_sonucu(a), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(update_dir()));
    const QString sonuc = QDir(a.betik_klasoru).filePath(QString::fromLatin1(SONUC_DOSYASI_ADI));
    // These are the words the apply script writes, with the line end that echo adds. Each of them
    // leads to a message of its own.
    for (const auto& [not_, bas] : std::initializer_list<std::pair<const char*, const char*>>{
             {"geri_alindi\n", "Son güncelleme kurulamadı: bir dosya kopyalanamadı."},
             {"yedeklenemedi\n", "Son güncelleme kurulamadı: mevcut dosyaların yedeği alınamadı."},
             {"eksik\n", "Son güncelleme kurulamadı ve bazı dosyalar geri alınamadı."}}) {
        ASSERT_TRUE(dosya_yaz(sonuc, not_));
        const std::optional<QString> m = onceki_guncelleme_sonucu(a);
        ASSERT_TRUE(m.has_value()) << not_;
        EXPECT_TRUE(m->startsWith(QString::fromUtf8(bas))) << m->toStdString();
        // Reading the note also deletes it, so the user is told once and the next call finds
        // nothing.
        EXPECT_FALSE(QFileInfo::exists(sonuc));
        EXPECT_EQ(onceki_guncelleme_sonucu(a), std::nullopt);
    }
}

// --- The apply script on this system ------------------------------------------------------------------

#ifndef _WIN32
bool bekle(const std::function<bool()>& kosul, int ms) {
    QDeadlineTimer son(ms);
    // The condition is tested before the deadline, so one that comes true during the last sleep
    // still counts, and one that holds from the start returns without waiting.
    while (!kosul()) {
        if (son.hasExpired()) {
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

// Builds a small installation and a finished update folder, so that the script can be run without
// a server. There are two files to replace and one, yeni/c.txt, that is new and lies in a folder
// the installation does not have yet.
class UygulamaBetigi : public ::testing::Test {
protected:
    void SetUp() override {
        app = ortam.yol(QStringLiteral("kurulum"));
        upd = update_klasoru(app);
        isaret = ortam.yol(QStringLiteral("yeniden_basladi"));
        program = QDir(app).filePath(QStringLiteral("mirvelta"));
        // The program is replaced by a shell script that writes an environment variable into the
        // marker file. The file shows that the program was started again, and its content shows
        // with which environment.
        ASSERT_TRUE(dosya_yaz(
            program, QStringLiteral("#!/bin/sh\necho \"$MIRVELTA_BASE_DIR\" > '%1'\n").arg(isaret).toUtf8()));
        QFile::setPermissions(program,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        ASSERT_TRUE(dosya_yaz(QDir(app).filePath(QStringLiteral("a.txt")), "eski a"));
        ASSERT_TRUE(dosya_yaz(QDir(app).filePath(QStringLiteral("lib/b.txt")), "eski b"));
        ASSERT_TRUE(dosya_yaz(QDir(upd).filePath(QStringLiteral("a.txt")), "yeni a"));
        ASSERT_TRUE(dosya_yaz(QDir(upd).filePath(QStringLiteral("lib/b.txt")), "yeni b"));
        ASSERT_TRUE(dosya_yaz(QDir(upd).filePath(QStringLiteral("yeni/c.txt")), "c"));
        a.betik_klasoru = platform::ozel_gecici_klasor();
        a.program_yolu = program;
    }
    QString oku(const QString& goreli) const {
        return QString::fromUtf8(dosya_oku(QDir(app).filePath(goreli)));
    }

    GeciciOrtam ortam;
    GuncellemeAyarlari a;
    QString app, upd, isaret, program;
};

TEST_F(UygulamaBetigi, SurecBitinceKopyalarTemizlerVeYenidenBaslatir) {
    // A sleeping process plays the part of the running program. Its process id is the one the
    // script has to wait for.
    QProcess bekleyen;
    bekleyen.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(bekleyen.waitForStarted(10'000));
    const QString betik = _apply_batch_olustur(
        upd, app, bekleyen.processId(), a,
        {QStringLiteral("a.txt"), QStringLiteral("lib/b.txt"), QStringLiteral("yeni/c.txt")});
    ASSERT_TRUE(platform::betik_baslat(betik));

    // While the program's process lives, nothing is replaced.
    QThread::msleep(2500);
    EXPECT_EQ(oku(QStringLiteral("a.txt")), QStringLiteral("eski a"));
    EXPECT_TRUE(QFileInfo::exists(betik));

    bekleyen.kill();
    // Needed for more than good order: a killed child keeps its process id until its parent has
    // waited for it, and the script could go on seeing it as alive.
    ASSERT_TRUE(bekleyen.waitForFinished(10'000));
    // The script deletes itself, so its absence marks the end of its work. The marker is awaited
    // as well because the program runs as a separate process.
    ASSERT_TRUE(bekle([&] { return QFileInfo::exists(isaret) && !QFileInfo::exists(betik); }, 60'000));
    EXPECT_EQ(oku(QStringLiteral("a.txt")), QStringLiteral("yeni a"));
    EXPECT_EQ(oku(QStringLiteral("lib/b.txt")), QStringLiteral("yeni b"));
    EXPECT_EQ(oku(QStringLiteral("yeni/c.txt")), QStringLiteral("c"));
    EXPECT_FALSE(QFileInfo::exists(upd));
    EXPECT_FALSE(QFileInfo::exists(QDir(app).filePath(QString::fromLatin1(ONCEKI_KLASOR_ADI))));
    // A successful run leaves no note, so there is nothing to report at the next start.
    EXPECT_EQ(onceki_guncelleme_sonucu(a), std::nullopt);
    // The program starts again with the environment it had.
    EXPECT_TRUE(bekle([&] { return !dosya_oku(isaret).isEmpty(); }, 30'000));
    // The shell creates the marker when it opens it for the redirection and writes to it
    // afterwards. That is why the line above waits for content and not just for the file;
    // trimmed() takes off the line end from echo.
    EXPECT_EQ(QString::fromUtf8(dosya_oku(isaret)).trimmed(), ortam.program());
}

// "yeni" is a file in the installation: the copy of "yeni/c.txt" fails after two files were replaced and one
// was added. Everything goes back as it was, and the next start is told.
TEST_F(UygulamaBetigi, KopyalamaBasarisizsaHepsiGeriAlinirSonrakiAcilisBildirir) {
    // A plain file named "yeni" makes it impossible to create the folder for yeni/c.txt, which
    // forces the failure without any hook.
    ASSERT_TRUE(dosya_yaz(QDir(app).filePath(QStringLiteral("yeni")), "dosya"));
    ASSERT_TRUE(dosya_yaz(QDir(upd).filePath(QStringLiteral("lib/d.txt")), "eklenen"));
    QProcess biten;
    biten.start(QStringLiteral("true"));
    ASSERT_TRUE(biten.waitForStarted(10'000));
    // The process id must be read while the process is known to run, as QProcess gives 0 after it
    // has finished. The script thus gets the id of a process that has ended and does not have to
    // wait.
    const qint64 pid = biten.processId();
    ASSERT_TRUE(biten.waitForFinished(10'000));
    // Zero is not the id of a program to wait for, so no script is written for it.
    EXPECT_THROW(_apply_batch_olustur(upd, app, 0, a), GuncellemeHatasi);
    // The file that fails stands last in the list, so the three before it have been copied by then
    // and putting back has real work to do.
    const QString betik = _apply_batch_olustur(upd, app, pid, a,
                                               {QStringLiteral("a.txt"), QStringLiteral("lib/b.txt"),
                                                QStringLiteral("lib/d.txt"), QStringLiteral("yeni/c.txt")});
    ASSERT_TRUE(platform::betik_baslat(betik));
    ASSERT_TRUE(bekle([&] { return !QFileInfo::exists(betik); }, 60'000));
    EXPECT_EQ(oku(QStringLiteral("a.txt")), QStringLiteral("eski a"));
    EXPECT_EQ(oku(QStringLiteral("lib/b.txt")), QStringLiteral("eski b"));
    EXPECT_EQ(oku(QStringLiteral("yeni")), QStringLiteral("dosya"));
    // This file did not exist before the update, so going back means removing it; there is no kept
    // copy to restore.
    EXPECT_FALSE(QFileInfo::exists(QDir(app).filePath(QStringLiteral("lib/d.txt"))));
    EXPECT_FALSE(QFileInfo::exists(upd));
    EXPECT_FALSE(QFileInfo::exists(QDir(app).filePath(QString::fromLatin1(ONCEKI_KLASOR_ADI))));
    // The whole old installation is back: it starts, and says the update failed.
    EXPECT_TRUE(bekle([&] { return QFileInfo::exists(isaret); }, 30'000));
    a.app_dir = app;
    const std::optional<QString> m = onceki_guncelleme_sonucu(a);
    ASSERT_TRUE(m.has_value());
    EXPECT_TRUE(m->startsWith(QStringLiteral("Son güncelleme kurulamadı: bir dosya kopyalanamadı.")));
}

// Names that a shell would take as commands, options or patterns are copied as they are, and nothing runs.
TEST_F(UygulamaBetigi, DusmanAdlarHarfiyenKopyalanirKomutCalismaz) {
    // The names cover quotes of both kinds, command substitution in both notations, a command
    // separator, a leading dash, a pattern that matches everything, a variable, and spaces with
    // letters outside ASCII. A double quote, which the Windows script refuses, is an ordinary
    // character here and has to work.
    const QStringList adlar{QStringLiteral("it's.txt"),
                            QStringLiteral("$(touch PWNED1).txt"),
                            QStringLiteral("`touch PWNED2`.txt"),
                            QStringLiteral("a; touch PWNED3"),
                            QStringLiteral("-rf"),
                            QStringLiteral("*"),
                            QStringLiteral("x\"y.txt"),
                            QStringLiteral("100% $HOME.txt"),
                            QStringLiteral("alt klasör/ç ş.txt")};
    for (const QString& ad : adlar) {
        ASSERT_TRUE(dosya_yaz(QDir(upd).filePath(ad), ad.toUtf8()));
    }
    QProcess biten;
    biten.start(QStringLiteral("true"));
    ASSERT_TRUE(biten.waitForStarted(10'000));
    const qint64 pid = biten.processId();
    ASSERT_TRUE(biten.waitForFinished(10'000));
    const QString betik = _apply_batch_olustur(upd, app, pid, a, adlar);
    ASSERT_TRUE(platform::betik_baslat(betik));
    ASSERT_TRUE(bekle([&] { return !QFileInfo::exists(betik) && QFileInfo::exists(isaret); }, 60'000));
    for (const QString& ad : adlar) {
        // The content of each file is its own name, so a name that was expanded or cut would give
        // an empty or a different text here.
        EXPECT_EQ(oku(ad), ad) << ad.toStdString();
    }
    EXPECT_EQ(oku(QStringLiteral("a.txt")), QStringLiteral("eski a")); // not in the list, not touched
    // A command hidden in a name would create its file in the directory where the script happens
    // to work. The likely places are searched: the installation, the root of the temporary folder,
    // the script's folder and the current directory of the test.
    for (const QString& klasor : {app, ortam.kok(), a.betik_klasoru, QDir::currentPath()}) {
        for (const char* iz : {"PWNED1", "PWNED2", "PWNED3"}) {
            EXPECT_FALSE(QFileInfo::exists(QDir(klasor).filePath(QString::fromLatin1(iz)))) << iz;
        }
    }
}
#endif

} // namespace

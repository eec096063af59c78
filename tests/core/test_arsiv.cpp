/*
 * Exercises ArchiveManager on real folders: cleaning case numbers into folder names, finding a
 * case's folder, copying documents in, moving closed cases, opening and deleting. The Arsiv
 * fixture records error boxes in gosterilen_ and Qt console output in konsol, so a test can tell
 * which channel reported a failure. Tests plant folders, files or links under the archive roots,
 * call ArchiveManager, then check both the returned value and what is on disk. Process-wide hooks
 * (message handler, error display, opener, write fault) outlive a test unless reset, so TearDown
 * or the test itself puts them back.
 */
#include "core/araclar/arsiv.h"
#include "core/araclar/atomik_yazici.h"
#include "core/platform/platform.h"
#include "core/sabitler.h"
#include "support/gecici_klasor.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <filesystem>

#ifdef __linux__
#include <sys/mount.h>
#endif

using namespace mirvelta;
using mirvelta::test::dosya_oku;
using mirvelta::test::dosya_yaz;

namespace {

const QString UZL = QStringLiteral("Uzlaştırma");
const QString ARB = QStringLiteral("Arabuluculuk");

// Global because a Qt message handler is a plain function pointer and cannot capture the fixture.
QStringList konsol;
void konsol_yakala(QtMsgType, const QMessageLogContext&, const QString& m) {
    konsol << m;
}

class Arsiv : public ::testing::Test {
protected:
    void SetUp() override {
        // The list outlives each test, so lines from an earlier one would otherwise satisfy the
        // konsol checks.
        konsol.clear();
        eski_ = qInstallMessageHandler(konsol_yakala);
        // Each box is stored as "title|text", which lets one startsWith check cover both. The
        // callback holds this, so it must be removed before the fixture is destroyed.
        ArchiveManager::hata_gosterici_ayarla(
            [this](const QString& b, const QString& m) { gosterilen_ << b + "|" + m; });
    }
    void TearDown() override {
        ArchiveManager::hata_gosterici_ayarla({});
        // KlasorAcmaSistemeVerilir installs an opener that refers to a local list; the reset keeps
        // a later test from calling into that dead list.
        platform::acici_sifirla();
        qInstallMessageHandler(eski_);
    }
    // Turns "no folder" into an empty string, so the tables below can write "" for a number that
    // must not be found.
    static QString ad(const std::optional<QString>& yol) {
        return yol ? QFileInfo(*yol).fileName() : QString();
    }
    // isDir follows links, so a link to a folder counts as a folder here. Tests that care about
    // the difference also ask isSymLink.
    static bool klasor_var(const QString& yol) { return QFileInfo(yol).isDir(); }

    test::GeciciOrtam ortam_;
    QStringList gosterilen_;
    QtMessageHandler eski_ = nullptr;
};

// One row of klasor_olustur input. beklenen is the folder name under the mode's root, or null when
// no folder may be made; arabuluculuk says which root to look in.
struct AdVakasi {
    const char* no;
    const char* ofis;
    const char* mod;
    bool arabuluculuk;
    const char* beklenen;
};

TEST_F(Arsiv, KlasorAdiVeModKlasoru) {
    // The folder name is "number - office" with each part cleaned on its own. Slashes and
    // backslashes become dashes, while control characters and : * ? " < > | are dropped, so " 7\8
    // " with " A:B*|"<>C " gives "7-8 - ABC". In "../x" the slash becomes a dash, which leaves the
    // single name "..-x" instead of a step up to the parent.
    const AdVakasi vakalar[] = {
        {"2024/500", "Ankara Arabuluculuk Bürosu", "Arabuluculuk", true,
         "2024-500 - Ankara Arabuluculuk Bürosu"},
        // A number that cleans to nothing names no folder: no two such cases share one.
        {"", "", "Uzlaştırma", false, nullptr},
        {"???", "İzmir Başsavcılığı", "Uzlaştırma", false, nullptr},
        {"..", ".", "", false, nullptr},
        {" * ", "Ofis", "Arabuluculuk", true, nullptr},
        {" 7\\8 ", " A:B*|\"<>C ", "Uzlaştırma", false, "7-8 - ABC"},
        {"12\t\n5", "Of\x01is\x7f", "Arabuluculuk (Ticari)", true, "125 - Ofis"},
        {"../x", "y", "bilinmeyen", false, "..-x - y"},
    };
    for (const AdVakasi& v : vakalar) {
        const auto yol = ArchiveManager::klasor_olustur(QString::fromUtf8(v.no), QString::fromUtf8(v.ofis),
                                                        {}, QString::fromUtf8(v.mod));
        // "Arabuluculuk (Ticari)" shares the root of plain "Arabuluculuk", and the unknown mode
        // "bilinmeyen" lands in the Uzlaştırma root.
        const QString kok = v.arabuluculuk ? ARABULUCULUK_ARSIVI() : UZLASTIRMA_ARSIVI();
        if (v.beklenen == nullptr) {
            EXPECT_FALSE(yol) << v.no;
            // The refusal must also leave no catch-all folder behind. A root that does not exist
            // yet lists as empty, which passes too.
            EXPECT_TRUE(QDir(kok).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).filter("Numarasiz").isEmpty());
            continue;
        }
        ASSERT_TRUE(yol) << v.beklenen;
        EXPECT_EQ(*yol, QDir(kok).filePath(QString::fromUtf8(v.beklenen))) << v.beklenen;
        EXPECT_TRUE(klasor_var(*yol)) << v.beklenen;
    }
    // An unusable number is refused through the empty return value alone, with no error box.
    EXPECT_TRUE(gosterilen_.isEmpty());
}

// _temizle itself returns "Bilinmeyen" when nothing usable is left, whereas klasor_olustur refuses
// such a number. A dot name is judged on the whole cleaned text: " .. " trims to ".." and is
// replaced, but "../.." becomes "..-.." and stays.
TEST_F(Arsiv, TemizleHicBosNoktaYaDaIkiNoktaVermez) {
    const std::pair<const char*, const char*> vakalar[] = {
        {"", "Bilinmeyen"},
        {"   ", "Bilinmeyen"},
        {".", "Bilinmeyen"},
        {" .. ", "Bilinmeyen"},
        {"???", "Bilinmeyen"},
        {"\x01\x02", "Bilinmeyen"},
        {"a/b\\c", "a-b-c"},
        {"x:*?\"<>|y", "xy"},
        {" \t ok\x7f ", "ok"},
        {"../..", "..-.."},
        {"Dosya: 2024/5", "Dosya 2024-5"},
    };
    for (const auto& [girdi, beklenen] : vakalar) {
        EXPECT_EQ(ArchiveManager::_temizle(QString::fromUtf8(girdi)), QString::fromUtf8(beklenen)) << girdi;
    }
}

TEST_F(Arsiv, NumaraAdinBasiOlarakAranir) {
    const QString kok = UZLASTIRMA_ARSIVI();
    // Near misses for 12: one folder whose number merely starts with the same digits, and one
    // where a dash follows directly. A match needs the whole folder name, or the number followed
    // by " - ".
    for (const char* k : {"123 - Ankara", "12-5 - Bursa", "2024-500 - Eski Ofis", "7"}) {
        ASSERT_TRUE(QDir().mkpath(QDir(kok).filePath(QString::fromUtf8(k))));
    }
    // 12 is not found in "123 - Ankara" nor in "12-5 - Bursa".
    EXPECT_FALSE(ArchiveManager::_klasor_bul_path(QStringLiteral("12"), UZL));
    ASSERT_TRUE(QDir().mkpath(QDir(kok).filePath(QStringLiteral("12 - Ankara"))));

    // The number is cleaned before the search, so "2024/500", "2024\500" and " 2024-500 " reach
    // the same folder. "1" begins several folder names but is the full number of none.
    const std::pair<const char*, const char*> vakalar[] = {
        {"12", "12 - Ankara"},
        {"123", "123 - Ankara"},
        {"12-5", "12-5 - Bursa"},
        {"2024/500", "2024-500 - Eski Ofis"},
        {"2024\\500", "2024-500 - Eski Ofis"},
        {" 2024-500 ", "2024-500 - Eski Ofis"},
        {"7", "7"},
        {"1", ""},
        {"???", ""},
        {"", ""},
        {"KAPALI_DOSYALAR", ""},
    };
    // get_kapali_klasor returns a path without creating it. The folder has to exist here, or the
    // KAPALI_DOSYALAR row would pass merely because there was nothing to find.
    QDir().mkpath(ArchiveManager::get_kapali_klasor(UZL));
    for (const auto& [no, beklenen] : vakalar) {
        EXPECT_EQ(ad(ArchiveManager::_klasor_bul_path(QString::fromUtf8(no), UZL)),
                  QString::fromUtf8(beklenen))
            << no;
    }
    // The other mode's archive is separate.
    EXPECT_FALSE(ArchiveManager::_klasor_bul_path(QStringLiteral("12"), ARB));
}

TEST_F(Arsiv, OfisDegisseDeKapaliKlasorleriyleBulunur) {
    ASSERT_TRUE(ArchiveManager::klasor_olustur(QStringLiteral("12"), QStringLiteral("Ankara"), {}, ARB));
    // The office name on the case file changed: the old folder is still the case's folder.
    EXPECT_EQ(ad(ArchiveManager::_klasor_bul_path(QStringLiteral("12"), ARB)), QStringLiteral("12 - Ankara"));

    const QString kapali = ArchiveManager::get_kapali_klasor(ARB);
    // The name has the form a closed folder takes when its plain name was already used: the
    // original name plus the zaman_eki suffix.
    ASSERT_TRUE(QDir().mkpath(QDir(kapali).filePath(QStringLiteral("12 - Ankara_20250114_0930"))));
    // The open folder comes before a closed one of the same number.
    EXPECT_EQ(*ArchiveManager::_klasor_bul_path(QStringLiteral("12"), ARB),
              QDir(ARABULUCULUK_ARSIVI()).filePath(QStringLiteral("12 - Ankara")));
    // With the open folder gone, the same search must fall through to the closed one. rmdir
    // removes only an empty folder, which this one is.
    ASSERT_TRUE(QDir(ARABULUCULUK_ARSIVI()).rmdir(QStringLiteral("12 - Ankara")));
    EXPECT_EQ(*ArchiveManager::_klasor_bul_path(QStringLiteral("12"), ARB),
              QDir(kapali).filePath(QStringLiteral("12 - Ankara_20250114_0930")));
}

TEST_F(Arsiv, VarOlanKlasorKorunurKaynakZamaniylaKopyalanir) {
    const auto yol = ArchiveManager::klasor_olustur(QStringLiteral("5"), QStringLiteral("Ofis"));
    ASSERT_TRUE(yol);
    ASSERT_TRUE(dosya_yaz(QDir(*yol).filePath(QStringLiteral("belge.udf")), "icerik"));

    const QString kaynak = ortam_.yol(QStringLiteral("gelen/tebligat.pdf"));
    ASSERT_TRUE(dosya_yaz(kaynak, "pdf"));
    // A time in whole seconds, so the comparison below does not depend on how finely the file
    // system stores fractions.
    const QDateTime eski = QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30));
    {
        QFile f(kaynak);
        // setFileTime needs an open file, and Append opens it for writing without truncating the
        // content checked later.
        ASSERT_TRUE(f.open(QIODevice::Append));
        ASSERT_TRUE(f.setFileTime(eski, QFileDevice::FileModificationTime));
    }
    // The same number and office give the same folder back. The source is added under its own
    // name, next to belge.udf, which must keep its content.
    EXPECT_EQ(ArchiveManager::klasor_olustur(QStringLiteral("5"), QStringLiteral("Ofis"), kaynak), yol);
    EXPECT_EQ(dosya_oku(QDir(*yol).filePath(QStringLiteral("belge.udf"))), QByteArray("icerik"));
    const QFileInfo kopya(QDir(*yol).filePath(QStringLiteral("tebligat.pdf")));
    EXPECT_EQ(dosya_oku(kopya.filePath()), QByteArray("pdf"));
    EXPECT_EQ(kopya.lastModified(), eski);

    // A source already inside the folder is left as it is, not lost.
    EXPECT_EQ(ArchiveManager::klasor_olustur(QStringLiteral("5"), QStringLiteral("Ofis"), kopya.filePath()),
              yol);
    // Source and target were the same file in that call, so clearing the target before copying
    // would have destroyed the only copy.
    EXPECT_EQ(dosya_oku(kopya.filePath()), QByteArray("pdf"));
    // A missing source is skipped.
    EXPECT_EQ(
        ArchiveManager::klasor_olustur(QStringLiteral("5"), QStringLiteral("Ofis"), ortam_.yol("yok.pdf")),
        yol);
}

// Copies are named KAYNAK_ plus the source's file name. A taken name gets a counter before the
// extension, starting at 2, and existing files are not overwritten.
TEST_F(Arsiv, KaynakKopyalariZamanlariylaVeNumarayla) {
    const auto klasor = ArchiveManager::klasor_olustur(QStringLiteral("7"), QStringLiteral("Büro"), {}, ARB);
    ASSERT_TRUE(klasor);
    // A reused folder already holds a copy from an earlier save.
    ASSERT_TRUE(dosya_yaz(QDir(*klasor).filePath(QStringLiteral("KAYNAK_dilekce.pdf")), "eski"));

    // Two sources share a file name but sit in different folders, so they collide only once
    // copied. With KAYNAK_dilekce.pdf already there, a becomes "(2)" and b becomes "(3)".
    const QString a = ortam_.yol(QStringLiteral("bir/dilekce.pdf"));
    const QString b = ortam_.yol(QStringLiteral("iki/dilekce.pdf"));
    const QString c = ortam_.yol(QStringLiteral("iki/tutanak"));
    ASSERT_TRUE(dosya_yaz(a, "A"));
    ASSERT_TRUE(dosya_yaz(b, "B"));
    ASSERT_TRUE(dosya_yaz(c, "C"));
    const QDateTime eski = QDateTime(QDate(2023, 11, 2), QTime(9, 8, 7));
    {
        QFile f(a);
        ASSERT_TRUE(f.open(QIODevice::Append));
        ASSERT_TRUE(f.setFileTime(eski, QFileDevice::FileModificationTime));
    }
    // Results follow the order of the sources with skipped entries closed up: index 0 is a, 1 is b
    // and 2 is c, although c was fourth in the list.
    const auto kopyalar = ArchiveManager::kaynak_belgeleri_kopyala(
        *klasor, {a, ortam_.yol(QStringLiteral("yok.pdf")), b, c, ortam_.yol(QStringLiteral("bir"))});
    ASSERT_EQ(kopyalar.size(), 3); // the missing file and the folder are left out
    const auto dosya = [&](const QString& ad) { return QDir(*klasor).filePath(ad); };
    EXPECT_EQ(kopyalar.at(0).hedef, dosya(QStringLiteral("KAYNAK_dilekce (2).pdf")));
    EXPECT_EQ(kopyalar.at(1).hedef, dosya(QStringLiteral("KAYNAK_dilekce (3).pdf")));
    EXPECT_EQ(kopyalar.at(2).hedef, dosya(QStringLiteral("KAYNAK_tutanak")));
    EXPECT_EQ(dosya_oku(dosya(QStringLiteral("KAYNAK_dilekce.pdf"))), QByteArray("eski"));
    EXPECT_EQ(dosya_oku(dosya(QStringLiteral("KAYNAK_dilekce (2).pdf"))), QByteArray("A"));
    EXPECT_EQ(dosya_oku(dosya(QStringLiteral("KAYNAK_dilekce (3).pdf"))), QByteArray("B"));
    EXPECT_EQ(QFileInfo(dosya(QStringLiteral("KAYNAK_dilekce (2).pdf"))).lastModified(), eski);

    // Without a folder every existing document fails with its reason; nothing is written anywhere.
    const auto klasorsuz = ArchiveManager::kaynak_belgeleri_kopyala({}, {a, b});
    ASSERT_EQ(klasorsuz.size(), 2);
    EXPECT_TRUE(klasorsuz.at(0).hedef.isEmpty());
    EXPECT_FALSE(klasorsuz.at(0).hata.isEmpty());
}

TEST_F(Arsiv, OlusturmaHatalari) {
    // The case folder's name is taken by a file: "Hata" box, no value.
    ASSERT_TRUE(dosya_yaz(QDir(UZLASTIRMA_ARSIVI()).filePath(QStringLiteral("9 - Genel")), "x"));
    // An empty office is written as "Genel", so this call runs into the file planted above.
    // Leaving out the mode selects the Uzlaştırma root.
    EXPECT_FALSE(ArchiveManager::klasor_olustur(QStringLiteral("9"), {}));
    ASSERT_EQ(gosterilen_.size(), 1);
    EXPECT_TRUE(gosterilen_[0].startsWith(QStringLiteral("Hata|Klasör oluşturulamadı: ")))
        << gosterilen_[0].toStdString();

    // The mode folder cannot be made: console line only.
    gosterilen_.clear();
    // Works only while the mode folder does not exist yet: a file in its place blocks creating the
    // root itself, an earlier step than the case folder.
    ASSERT_TRUE(dosya_yaz(ARABULUCULUK_ARSIVI(), "engel"));
    EXPECT_FALSE(ArchiveManager::klasor_olustur(QStringLiteral("9"), {}, {}, ARB));
    EXPECT_TRUE(gosterilen_.isEmpty());
    ASSERT_FALSE(konsol.isEmpty());
    // Only the last line is checked, since Qt may have logged other messages before it.
    EXPECT_TRUE(konsol.last().startsWith(QStringLiteral("Klasör oluşturma hatası: ")));
}

TEST_F(Arsiv, KapatipTasima) {
    // A missing folder does not stop a case from being closed: the result is still true and only
    // the text says that nothing was moved.
    EXPECT_EQ(ArchiveManager::dosyayi_kapat_ve_tasi(QStringLiteral("40"), UZL),
              std::make_pair(true, QStringLiteral("Dosya kapatıldı (Klasör bulunamadığı için taşınamadı).")));

    const auto acik = ArchiveManager::klasor_olustur(QStringLiteral("40"), QStringLiteral("Ankara"));
    ASSERT_TRUE(acik);
    ASSERT_TRUE(dosya_yaz(QDir(*acik).filePath(QStringLiteral("tutanak.udf")), "t"));
    const QString kapali = ArchiveManager::get_kapali_klasor(UZL);
    const QString hedef = QDir(kapali).filePath(QStringLiteral("40 - Ankara"));
    // The closed folder keeps the plain name while it is free. The message carries the target path
    // on its second line, which the loop below reads back.
    EXPECT_EQ(
        ArchiveManager::dosyayi_kapat_ve_tasi(QStringLiteral("40"), UZL),
        std::make_pair(true, QStringLiteral("Dosya arşive taşındı:\n") + QDir::toNativeSeparators(hedef)));
    EXPECT_FALSE(klasor_var(*acik));
    EXPECT_EQ(dosya_oku(QDir(hedef).filePath(QStringLiteral("tutanak.udf"))), QByteArray("t"));

    // Closing again: already in the archive, nothing moves.
    EXPECT_EQ(ArchiveManager::dosyayi_kapat_ve_tasi(QStringLiteral("40"), UZL),
              std::make_pair(true, QStringLiteral("Dosya zaten arşivde.")));
    EXPECT_TRUE(klasor_var(hedef));

    // The name is taken in the closed folder: the time suffix; taken again within the minute: counted on.
    QStringList adlar;
    // "40 - Ankara" is already taken in the closed folder, so round 0 yields "40 -
    // Ankara_YYYYMMDD_HHMM", and round 1 in the same minute yields that name plus "_2".
    for (int i = 0; i < 2; ++i) {
        // Makes a fresh open folder although the number already has a closed one. Closing then
        // finds the open one first; otherwise it would answer that the case is already archived.
        ASSERT_TRUE(ArchiveManager::klasor_olustur(QStringLiteral("40"), QStringLiteral("Ankara")));
        // The suffix is sampled before and after the move, and either is accepted, because the
        // minute can change during the call.
        const QString once = ArchiveManager::zaman_eki(QDateTime::currentDateTime());
        const auto [tamam, mesaj] = ArchiveManager::dosyayi_kapat_ve_tasi(QStringLiteral("40"), UZL);
        const QString sonra = ArchiveManager::zaman_eki(QDateTime::currentDateTime());
        ASSERT_TRUE(tamam) << mesaj.toStdString();
        const QString ad = QFileInfo(mesaj.section(QLatin1Char('\n'), 1)).fileName();
        // Counted on only when the suffixed name is taken: a minute may also turn between the two moves.
        const auto beklenen = [&](const QString& ek) {
            // In round 0 adlar is still empty and value(0) returns an empty string. The i == 1
            // test limits the "_2" form to the second round.
            const QString ekli = QStringLiteral("40 - Ankara") + ek;
            return i == 1 && ekli == adlar.value(0) ? ekli + QStringLiteral("_2") : ekli;
        };
        EXPECT_TRUE(ad == beklenen(once) || ad == beklenen(sonra)) << ad.toStdString();
        adlar << ad;
    }
    EXPECT_TRUE(klasor_var(hedef)); // the first closed folder was not merged into or replaced
    // Seconds are cut off, not rounded: 09:30:59 gives "0930". That is why two closings within a
    // minute can collide.
    EXPECT_EQ(ArchiveManager::zaman_eki(QDateTime(QDate(2025, 1, 14), QTime(9, 30, 59))),
              QStringLiteral("_20250114_0930"));
    // A suffixed folder is still the case's folder.
    EXPECT_TRUE(ArchiveManager::klasor_numaraya_ait(adlar[0], QStringLiteral("40")));
}

TEST_F(Arsiv, TasimaHatasiKlasoruYerindeBirakir) {
    const auto acik = ArchiveManager::klasor_olustur(QStringLiteral("41"), QStringLiteral("Bursa"), {}, ARB);
    ASSERT_TRUE(acik);
    // A file where the closed folder should be keeps that folder from being created, so the move
    // fails before the case folder is touched.
    ASSERT_TRUE(dosya_yaz(ArchiveManager::get_kapali_klasor(ARB), "engel"));
    const auto [tamam, mesaj] = ArchiveManager::dosyayi_kapat_ve_tasi(QStringLiteral("41"), ARB);
    EXPECT_FALSE(tamam);
    EXPECT_TRUE(mesaj.startsWith(QStringLiteral("Taşıma Hatası: "))) << mesaj.toStdString();
    EXPECT_TRUE(klasor_var(*acik));
}

TEST_F(Arsiv, KlasorAcmaSistemeVerilir) {
    QStringList acilan;
    // Replaces the system opener, so no window opens and the requested targets are recorded. A
    // target passed as a URL would gain " url" and fail the final comparison.
    platform::acici_ayarla([&](const QString& hedef, bool url_mi) {
        acilan << hedef + (url_mi ? " url" : "");
        return true;
    });
    // No folder: the mode folder, made first.
    EXPECT_TRUE(ArchiveManager::klasor_ac(QStringLiteral("77"), ARB));
    EXPECT_TRUE(klasor_var(ARABULUCULUK_ARSIVI()));
    const auto yol =
        ArchiveManager::klasor_olustur(QStringLiteral("77"), QStringLiteral("İstanbul"), {}, ARB);
    ASSERT_TRUE(yol);
    // The same call as before, but now the case has a folder, so that folder is opened instead of
    // the mode folder.
    EXPECT_TRUE(ArchiveManager::klasor_ac(QStringLiteral("77"), ARB));
    EXPECT_EQ(acilan, (QStringList{ARABULUCULUK_ARSIVI(), *yol}));
}

TEST_F(Arsiv, SilmeYalnizGercekVePaylasilmayanKlasoru) {
    namespace fs = std::filesystem;
    const QString kapali = ArchiveManager::get_kapali_klasor(UZL);
    const QString disari = ortam_.yol(QStringLiteral("baska_yer"));
    ASSERT_TRUE(dosya_yaz(QDir(disari).filePath(QStringLiteral("degerli.txt")), "kalmali"));

    // A real folder with a link inside: the folder goes, the link's target stays.
    const auto yol = ArchiveManager::klasor_olustur(QStringLiteral("12"), QStringLiteral("Ankara"));
    ASSERT_TRUE(yol);
    // The file lies one level down, so the delete has to work through subfolders and still not
    // descend into the link made next.
    ASSERT_TRUE(dosya_yaz(QDir(*yol).filePath(QStringLiteral("alt/belge.udf")), "b"));
    fs::create_directory_symlink(
        QFileInfo(disari).filesystemFilePath(),
        QFileInfo(QDir(*yol).filePath(QStringLiteral("baglanti"))).filesystemFilePath());
    // Another file of the mode numbered 123 does not claim the folder of 12.
    auto s =
        ArchiveManager::klasor_sil(QStringLiteral("12"), UZL, {QStringLiteral("123"), QStringLiteral("1")});
    EXPECT_TRUE(s.basarili);
    EXPECT_TRUE(s.silindi);
    EXPECT_FALSE(QFileInfo::exists(*yol));
    EXPECT_EQ(dosya_oku(QDir(disari).filePath(QStringLiteral("degerli.txt"))), QByteArray("kalmali"));

    // Nothing to remove.
    s = ArchiveManager::klasor_sil(QStringLiteral("12"), UZL, {});
    // basarili means nothing went wrong, and silindi means a folder was really removed. With no
    // folder the first is true and the second false.
    EXPECT_TRUE(s.basarili);
    EXPECT_FALSE(s.silindi);

    // A folder in the closed-files folder is removed too.
    const QString kapanmis = QDir(kapali).filePath(QStringLiteral("13 - Ankara_20250114_0930"));
    ASSERT_TRUE(QDir().mkpath(kapanmis));
    s = ArchiveManager::klasor_sil(QStringLiteral("13"), UZL, {});
    EXPECT_TRUE(s.silindi);
    EXPECT_FALSE(QFileInfo::exists(kapanmis));

    // Another case file of the mode with the same number (written differently) keeps the folder.
    const auto ortak = ArchiveManager::klasor_olustur(QStringLiteral("2024/500"), QStringLiteral("Ankara"));
    ASSERT_TRUE(ortak);
    // Both spellings clean to "2024-500", so the two case files share one folder. Keeping it is a
    // success with silindi false, and baskasina_ait gives the cause.
    s = ArchiveManager::klasor_sil(QStringLiteral("2024/500"), UZL,
                                   {QStringLiteral("7"), QStringLiteral("2024\\500")});
    EXPECT_TRUE(s.basarili);
    EXPECT_FALSE(s.silindi);
    EXPECT_TRUE(s.baskasina_ait);
    EXPECT_TRUE(klasor_var(*ortak));

    // Links in place of the case folder, open or closed, are refused and their targets stay.
    for (const QString& baglanti : {QDir(UZLASTIRMA_ARSIVI()).filePath(QStringLiteral("14 - Link")),
                                    QDir(kapali).filePath(QStringLiteral("15 - Link"))}) {
        fs::create_directory_symlink(QFileInfo(disari).filesystemFilePath(),
                                     QFileInfo(baglanti).filesystemFilePath());
        // Takes the text before the first space, so "14 - Link" gives "14" and klasor_sil finds
        // the link by its number.
        const QString no = QFileInfo(baglanti).fileName().section(QLatin1Char(' '), 0, 0);
        s = ArchiveManager::klasor_sil(no, UZL, {});
        EXPECT_FALSE(s.basarili) << no.toStdString();
        EXPECT_FALSE(s.silindi);
        EXPECT_FALSE(s.mesaj.isEmpty());
        // The link itself must also survive: a refusal removes neither the link nor what it points
        // to.
        EXPECT_TRUE(QFileInfo(baglanti).isSymLink());
        EXPECT_EQ(dosya_oku(QDir(disari).filePath(QStringLiteral("degerli.txt"))), QByteArray("kalmali"));
    }

    // A case numbered like the closed-files folder never reaches it.
    ASSERT_TRUE(QDir().mkpath(QDir(kapali).filePath(QStringLiteral("16 - Ofis"))));
    // Without this rule the number would match the closed-files folder by its whole name, and the
    // delete would take every closed case of the mode with it.
    s = ArchiveManager::klasor_sil(QStringLiteral("KAPALI_DOSYALAR"), UZL, {});
    EXPECT_FALSE(s.silindi);
    EXPECT_TRUE(klasor_var(QDir(kapali).filePath(QStringLiteral("16 - Ofis"))));
}

TEST_F(Arsiv, TemizleninceBosKalanNumaralarReddedilir) {
    for (const char* kotu : {"..", ".", "*", "?", "   ", " . ", "**??", "\t"}) {
        // numara_hatasi returns a message for a number that is not empty but cleans to nothing or
        // to a dot name. The message quotes the number as typed, spaces included.
        const auto m = ArchiveManager::numara_hatasi(QString::fromUtf8(kotu));
        ASSERT_TRUE(m) << kotu;
        EXPECT_TRUE(m->startsWith(QStringLiteral("Dosya numarası \"") + QString::fromUtf8(kotu) +
                                  QStringLiteral("\" kullanılamaz")))
            << m->toStdString();
    }
    // An empty number is no error here, although klasor_olustur makes no folder for it. "/" passes
    // because it cleans to "-", and "..1" is not a dot name.
    for (const char* iyi : {"", "2024/15", "..1", "a", "/", "Ç"}) {
        EXPECT_FALSE(ArchiveManager::numara_hatasi(QString::fromUtf8(iyi))) << iyi;
    }
}

TEST_F(Arsiv, ArsivdekiBaglantilarIzlenmez) {
    namespace fs = std::filesystem;
    const QString disari = ortam_.yol(QStringLiteral("disari"));
    ASSERT_TRUE(dosya_yaz(QDir(disari).filePath(QStringLiteral("degerli.txt")), "kalmali"));
    const auto baglanti = [&](const QString& yer) {
        fs::create_directory_symlink(QFileInfo(disari).filesystemFilePath(), QFileInfo(yer).filesystemFilePath());
    };
    // Lists everything in the outside folder, sorted, so one comparison shows both that nothing
    // was lost and that nothing was added.
    const auto disarisi = [&] {
        QStringList l = QDir(disari).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        l.sort();
        return l;
    };

    // KAPALI_DOSYALAR planted as a link: closing moves nothing out of the archive, a delete finds and
    // removes nothing there.
    const auto yol = ArchiveManager::klasor_olustur(QStringLiteral("30"), QStringLiteral("Ofis"));
    ASSERT_TRUE(yol);
    ASSERT_TRUE(dosya_yaz(QDir(*yol).filePath(QStringLiteral("belge.udf")), "b"));
    const QString kapali = ArchiveManager::get_kapali_klasor(UZL);
    baglanti(kapali);
    const auto [tasindi, mesaj] = ArchiveManager::dosyayi_kapat_ve_tasi(QStringLiteral("30"), UZL);
    EXPECT_FALSE(tasindi);
    EXPECT_TRUE(mesaj.startsWith(QStringLiteral("Taşıma Hatası: "))) << mesaj.toStdString();
    EXPECT_TRUE(klasor_var(*yol));
    EXPECT_EQ(disarisi(), QStringList{QStringLiteral("degerli.txt")});

    // Planted beyond the link, so a search that followed KAPALI_DOSYALAR would find this folder as
    // case 31 and delete it.
    ASSERT_TRUE(QDir().mkpath(QDir(disari).filePath(QStringLiteral("31 - Ofis"))));
    const auto s = ArchiveManager::klasor_sil(QStringLiteral("31"), UZL, {});
    EXPECT_FALSE(s.silindi);
    EXPECT_TRUE(klasor_var(QDir(disari).filePath(QStringLiteral("31 - Ofis"))));
    // Removes the link, not its target. The steps below need the closed folder's place free, so
    // that a failure there comes from the case folder's own link.
    ASSERT_TRUE(QFile::remove(kapali));

    // A link at a case folder's name: nothing is made or copied through it.
    const QString kaynak = ortam_.yol(QStringLiteral("gelen/tebligat.pdf"));
    ASSERT_TRUE(dosya_yaz(kaynak, "pdf"));
    const QString sahte = QDir(UZLASTIRMA_ARSIVI()).filePath(QStringLiteral("32 - Ofis"));
    baglanti(sahte);
    // Number and office combine to exactly "32 - Ofis", the link's name. A plain "does the folder
    // exist" test would accept it and copy the source outside.
    EXPECT_FALSE(ArchiveManager::klasor_olustur(QStringLiteral("32"), QStringLiteral("Ofis"), kaynak));
    ASSERT_FALSE(gosterilen_.isEmpty());
    EXPECT_TRUE(gosterilen_.last().startsWith(QStringLiteral("Hata|Klasör oluşturulamadı: ")));
    // Passes the link directly, without klasor_olustur in front, so the copy step has to refuse a
    // linked folder by itself.
    const auto kopyalar = ArchiveManager::kaynak_belgeleri_kopyala(sahte, {kaynak});
    ASSERT_EQ(kopyalar.size(), 1);
    EXPECT_TRUE(kopyalar.at(0).hedef.isEmpty());
    EXPECT_FALSE(kopyalar.at(0).hata.isEmpty());
    // Closing a case whose folder is a link moves nothing either.
    EXPECT_FALSE(ArchiveManager::dosyayi_kapat_ve_tasi(QStringLiteral("32"), UZL).first);
    EXPECT_TRUE(QFileInfo(sahte).isSymLink());
    // "31 - Ofis" was put there by this test. Neither tebligat.pdf nor a KAYNAK_ copy has joined
    // it.
    EXPECT_EQ(disarisi(), (QStringList{QStringLiteral("31 - Ofis"), QStringLiteral("degerli.txt")}));
}

TEST_F(Arsiv, DoluDiskteKaynakKopyasiYarimKalmaz) {
    // The disk fills after 192 KiB of a 400,000-byte document: nothing is left under the copy's name,
    // nor under the " (2)" name of a second try, and the reason is the system's.
    const auto klasor = ArchiveManager::klasor_olustur(QStringLiteral("40"), QStringLiteral("Büro"), {}, ARB);
    ASSERT_TRUE(klasor);
    const QString kaynak = ortam_.yol(QStringLiteral("gelen/buyuk.pdf"));
    ASSERT_TRUE(dosya_yaz(kaynak, QByteArray(400'000, 'p')));
    // The hook returns the error code a step should fail with, or 0 to let it go on. 196,608 is
    // 192 × 1024, so the failure comes with about half of the document written.
    yazma_arizasi_ayarla([](YazmaAdimi adim, const QString&, qint64 yazilan) {
        return adim == YazmaAdimi::Yaz && yazilan >= 196'608 ? ENOSPC : 0;
    });
    const auto bir = ArchiveManager::kaynak_belgeleri_kopyala(*klasor, {kaynak});
    const auto iki = ArchiveManager::kaynak_belgeleri_kopyala(*klasor, {kaynak});
    // Cleared before the checks: the hook is global and TearDown does not reset it, so an ASSERT
    // that returned early would leave later tests writing to a "full" disk.
    yazma_arizasi_ayarla({});
    for (const auto& k : {bir, iki}) {
        ASSERT_EQ(k.size(), 1);
        EXPECT_TRUE(k.at(0).hedef.isEmpty());
        EXPECT_EQ(k.at(0).hata, qt_error_string(ENOSPC));
    }
    // Hidden and System are included so that a leftover temporary file with a dot name would show
    // up as well.
    EXPECT_TRUE(QDir(*klasor).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                    .isEmpty());
    // With room again the copy is whole.
    const auto uc = ArchiveManager::kaynak_belgeleri_kopyala(*klasor, {kaynak});
    ASSERT_EQ(uc.size(), 1);
    EXPECT_EQ(dosya_oku(uc.at(0).hedef), QByteArray(400'000, 'p'));
}

TEST_F(Arsiv, KucukDosyaSistemindeKaynakKopyasiYarimKalmaz) {
#ifdef __linux__
    // The mode folder on a tmpfs of 200 KiB: a 400,000-byte document cannot fit. Nothing is left under
    // the copy's name nor under the " (2)" of a second try; the reason is the system's.
    const QString kok = ARABULUCULUK_ARSIVI();
    // The mount point has to exist before mount is called.
    ASSERT_TRUE(QDir().mkpath(kok));
    if (::mount("mirvelta-test", QFile::encodeName(kok).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                "size=200k,mode=0700") != 0) {
        // Saved at once, because the output calls below may change errno. Mounting usually needs
        // privileges, so a refusal skips the test instead of failing it.
        const int kod = errno;
        std::cout << "[  SKIPPED ] küçük dosya sistemi bağlanamadı: " << std::strerror(kod) << '\n';
        GTEST_SKIP() << "tmpfs bağlanamadı: " << std::strerror(kod);
    }
    // Unmounts on every way out of the test, including an ASSERT that returns early. MNT_DETACH
    // lets it succeed even if something still holds the mount, and it runs before the fixture's
    // members are destroyed.
    struct Ayir {
        QString yol;
        ~Ayir() { ::umount2(QFile::encodeName(yol).constData(), MNT_DETACH); }
    } ayir{kok};
    // Made after the mount so that it lies on the small file system; a folder made earlier would
    // be hidden beneath it.
    const auto klasor = ArchiveManager::klasor_olustur(QStringLiteral("41"), QStringLiteral("Büro"), {}, ARB);
    ASSERT_TRUE(klasor);
    const QString kaynak = ortam_.yol(QStringLiteral("gelen/buyuk.pdf"));
    ASSERT_TRUE(dosya_yaz(kaynak, QByteArray(400'000, 'p')));
    // The second round shows that the first left nothing: a leftover file would push this copy to
    // the " (2)" name and appear in the listing below.
    for (int deneme = 0; deneme < 2; ++deneme) {
        const auto k = ArchiveManager::kaynak_belgeleri_kopyala(*klasor, {kaynak});
        ASSERT_EQ(k.size(), 1);
        EXPECT_TRUE(k.at(0).hedef.isEmpty());
        EXPECT_EQ(k.at(0).hata, qt_error_string(ENOSPC));
    }
    EXPECT_TRUE(QDir(*klasor).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                    .isEmpty());
#else
    GTEST_SKIP() << "küçük dosya sistemi yalnızca Linux'ta bağlanır";
#endif
}

} // namespace

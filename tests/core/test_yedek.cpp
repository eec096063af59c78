/*
 * Exercises the backup made at exit: the copy of the database file under a dated name, the pruning
 * of the folder to ten ".db" files and the removal of half-written files. The fixture gives each
 * test its own temporary program folder, and eski_dosya fills it with files of chosen age, because
 * pruning goes by modification time. Most tests call yedek_al with a fixed time so that the new
 * name is known; a few run auto_backup, which takes its own time and is told whether the store
 * failed to read its file. The common thread is that a failed or worthless copy must not cost a
 * good backup.
 */
#include "core/araclar/atomik_yazici.h"
#include "core/araclar/yedek.h"
#include "core/sabitler.h"
#include "core/veritabani/dbmanager.h"
#include "support/gecici_klasor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cerrno>

using namespace mirvelta;
using mirvelta::test::dosya_oku;
using mirvelta::test::dosya_yaz;

namespace {

// A file with the given modification time (seconds before now; negative is in the future).
void eski_dosya(const QString& yol, int saniye_once, const QByteArray& icerik = "eski") {
    // ASSERT macros can only return from a void function, and here they leave just this helper,
    // not the test that called it.
    ASSERT_TRUE(dosya_yaz(yol, icerik));
    QFile f(yol);
    // The time is set on an open file and after the content is written, since a write would move
    // it back to now. ReadWrite keeps the content, whereas WriteOnly alone would truncate it.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        f.setFileTime(QDateTime::currentDateTime().addSecs(-saniye_once), QFileDevice::FileModificationTime));
}

// Sees only names ending in ".db", sorted by name, so tests can compare whole lists. A folder that
// does not exist gives an empty list.
QStringList db_dosyalari(const QString& klasor) {
    QStringList adlar = QDir(klasor).entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name);
    return adlar;
}

// Members are built in the order of their declaration: the temporary environment has to come
// first, because the two paths after it are asked from functions that must already answer with
// places inside it.
class Yedek : public ::testing::Test {
protected:
    test::GeciciOrtam ortam;
    QString klasor = yedek_klasoru();
    QString kaynak = veritabani_yolu();
    // A fixed moment makes the backup's name predictable; the single-digit 9 and 5 also show the
    // zero padding.
    QDateTime zaman = QDateTime(QDate(2025, 1, 14), QTime(9, 30, 5));
};

TEST_F(Yedek, AdYerelZamanla) {
    EXPECT_EQ(BackupManager::yedek_adi(zaman), QStringLiteral("OtoYedek_2025-01-14_09-30-05.db"));
    EXPECT_EQ(klasor, QDir(ortam.program()).filePath(QStringLiteral("Yedekler")));
}

// Ten files plus the new one make eleven, so exactly one has to go. It is elle_kopya.db, the
// oldest at 1000 seconds, although its name lacks the program's prefix.
TEST_F(Yedek, OnYedekVarkenYenisiVeEnYeniDokuzuKalirOnekFarketmez) {
    ASSERT_TRUE(dosya_yaz(kaynak, "gAAAA-token"));
    // Ten old files, the two oldest made by hand under other names; files not ending in ".db" do not count.
    eski_dosya(QDir(klasor).filePath(QStringLiteral("elle_kopya.db")), 1000);
    eski_dosya(QDir(klasor).filePath(QStringLiteral("Yedek_Mart.db")), 900);
    // Ages run from 800 down to 730 seconds, all younger than the two hand-made copies.
    for (int i = 0; i < 8; ++i) {
        eski_dosya(QDir(klasor).filePath(QStringLiteral("OtoYedek_2024-12-0%1_10-00-00.db").arg(i + 1)),
                   800 - i * 10);
    }
    // These two are older than the rest, so pruning that counted them would delete them first.
    eski_dosya(QDir(klasor).filePath(QStringLiteral("notlar.txt")), 5000);
    eski_dosya(QDir(klasor).filePath(QStringLiteral("eski.db.bak")), 5000);

    const auto yol = BackupManager::yedek_al(kaynak, klasor, zaman);
    ASSERT_TRUE(yol.has_value());
    EXPECT_EQ(dosya_oku(*yol), QByteArray("gAAAA-token"));

    const QStringList kalan = db_dosyalari(klasor);
    EXPECT_EQ(kalan.size(), 10);
    EXPECT_FALSE(kalan.contains(QStringLiteral("elle_kopya.db")));
    EXPECT_TRUE(kalan.contains(QStringLiteral("Yedek_Mart.db")));
    EXPECT_TRUE(kalan.contains(QStringLiteral("OtoYedek_2025-01-14_09-30-05.db")));
    EXPECT_TRUE(QFile::exists(QDir(klasor).filePath(QStringLiteral("notlar.txt"))));
    EXPECT_TRUE(QFile::exists(QDir(klasor).filePath(QStringLiteral("eski.db.bak"))));

    // A second exit takes the next oldest, the hand copy under another prefix.
    BackupManager::yedek_al(kaynak, klasor, zaman.addSecs(60));
    // One minute later the name differs, which makes eleven files again; the oldest left is now
    // Yedek_Mart.db at 900 seconds.
    const QStringList sonra = db_dosyalari(klasor);
    EXPECT_EQ(sonra.size(), 10);
    EXPECT_FALSE(sonra.contains(QStringLiteral("Yedek_Mart.db")));
}

// The name has a resolution of one second, so the second backup lands on the first one's name and
// must replace it whole.
TEST_F(Yedek, AyniSaniyedeIkinciCikisIlkiniDegistirir) {
    ASSERT_TRUE(dosya_yaz(kaynak, "birinci"));
    BackupManager::yedek_al(kaynak, klasor, zaman);
    ASSERT_TRUE(dosya_yaz(kaynak, "ikinci, daha uzun"));
    const auto yol = BackupManager::yedek_al(kaynak, klasor, zaman);
    ASSERT_TRUE(yol.has_value());
    EXPECT_EQ(db_dosyalari(klasor), QStringList{QStringLiteral("OtoYedek_2025-01-14_09-30-05.db")});
    EXPECT_EQ(dosya_oku(*yol), QByteArray("ikinci, daha uzun"));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(klasor).entryList(QDir::Files).size(), 1);
}

// With ten files dated in the future, the new backup looks like the oldest of eleven. Pruning
// purely by age would delete the copy just made, so it has to be spared and one of the others
// removed.
TEST_F(Yedek, YeniYedekSaatiIleridekiDosyalaraRagmenKalir) {
    ASSERT_TRUE(dosya_yaz(kaynak, "token"));
    for (int i = 0; i < 10; ++i) {
        eski_dosya(QDir(klasor).filePath(QStringLiteral("gelecek_%1.db").arg(i)), -3600 - i);
    }
    const auto yol = BackupManager::yedek_al(kaynak, klasor, zaman);
    ASSERT_TRUE(yol.has_value());
    EXPECT_TRUE(QFile::exists(*yol));
    EXPECT_EQ(db_dosyalari(klasor).size(), 10);
}

// Twelve files are above the limit on purpose: had pruning run without a new copy, ten would be
// left.
TEST_F(Yedek, KaynakYoksaBudamaYok) {
    for (int i = 0; i < 12; ++i) {
        // Pads the number to two digits, y00 to y11.
        eski_dosya(QDir(klasor).filePath(QStringLiteral("y%1.db").arg(i, 2, 10, QLatin1Char('0'))), 100 + i);
    }
    EXPECT_FALSE(BackupManager::yedek_al(kaynak, klasor, zaman).has_value());
    EXPECT_EQ(db_dosyalari(klasor).size(), 12);
}

// A plain file stands where the folder should go. The call reports failure by an empty result and
// leaves that file as it was.
TEST_F(Yedek, KlasorYapilamazsaSessizceBiter) {
    ASSERT_TRUE(dosya_yaz(kaynak, "token"));
    ASSERT_TRUE(dosya_yaz(klasor, "Yedekler adında bir dosya"));
    EXPECT_FALSE(BackupManager::yedek_al(kaynak, klasor, zaman).has_value());
    EXPECT_EQ(dosya_oku(klasor), QByteArray("Yedekler adında bir dosya"));
}

TEST_F(Yedek, AutoBackupProgramKlasorundekiDosyayiKopyalar) {
    ASSERT_TRUE(dosya_yaz(kaynak, "token"));
    // Makes sure that the backup itself creates the folder.
    ASSERT_FALSE(QFileInfo::exists(klasor));
    BackupManager::auto_backup(false);
    const QStringList adlar = db_dosyalari(klasor);
    ASSERT_EQ(adlar.size(), 1);
    // auto_backup takes the time by itself, so only the shape of the name can be checked.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^OtoYedek_\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2}\\.db$"))
            .match(adlar.first())
            .hasMatch())
        << adlar.first().toStdString();
    EXPECT_EQ(dosya_oku(QDir(klasor).filePath(adlar.first())), QByteArray("token"));
}

// The exit as the program runs it: the state is read before shutdown, which closes the store.
TEST_F(Yedek, DepoKapandiktanSonraDiskteKiDosyaKopyalanir) {
    bool okunamadi = true;
    {
        // The inner block destroys the store before the copy is made, so what gets copied is the
        // file as the shutdown left it.
        DBManager depo;
        ASSERT_TRUE(depo.ayar_kaydet(QStringLiteral("tema"), QStringLiteral("Dark")));
        okunamadi = depo.durum() == DepoDurumu::DosyaOkunamadi;
        depo.shutdown();
    }
    ASSERT_FALSE(okunamadi);
    BackupManager::auto_backup(okunamadi);
    const QStringList adlar = db_dosyalari(klasor);
    ASSERT_EQ(adlar.size(), 1);
    // Guards the next comparison, which two empty files would also pass.
    EXPECT_FALSE(dosya_oku(kaynak).isEmpty());
    EXPECT_EQ(dosya_oku(QDir(klasor).filePath(adlar.first())), dosya_oku(kaynak));
}

// Without the flag each exit would copy the unreadable file and push out one good backup, three of
// them after three exits. Passing true makes auto_backup do nothing.
TEST_F(Yedek, DepoDosyayiOkuyamadiysaCikislarIyiYedekleriSilmez) {
    const QByteArray bozuk = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    ASSERT_TRUE(dosya_yaz(kaynak, bozuk));
    for (int i = 0; i < 10; ++i) {
        eski_dosya(QDir(klasor).filePath(QStringLiteral("OtoYedek_iyi_%1.db").arg(i)), 100 + i, "iyi");
    }
    for (int cikis = 0; cikis < 3; ++cikis) {
        DBManager depo;
        const bool okunamadi = depo.durum() == DepoDurumu::DosyaOkunamadi;
        EXPECT_TRUE(okunamadi);
        depo.shutdown();
        BackupManager::auto_backup(okunamadi);
    }
    // The store has not written over the file it could not read either, so its content can still
    // be rescued.
    EXPECT_EQ(dosya_oku(kaynak), bozuk);
    const QStringList kalan = db_dosyalari(klasor);
    EXPECT_EQ(kalan.size(), 10);
    for (const QString& ad : kalan) {
        EXPECT_TRUE(ad.startsWith(QStringLiteral("OtoYedek_iyi_"))) << ad.toStdString();
    }
}

TEST_F(Yedek, DoluYedekKlasoruIyiYedekSildirmez) {
    ASSERT_TRUE(dosya_yaz(kaynak, QByteArray(100 * 1024, 't')));
    for (int i = 0; i < 10; ++i) {
        eski_dosya(QDir(klasor).filePath(QStringLiteral("iyi_%1.db").arg(i)), 1000 - i, "iyi yedek");
    }
    // The copy fails at any point of its write: no copy is left and nothing is pruned.
    for (const YazmaAdimi adim :
         {YazmaAdimi::Ac, YazmaAdimi::Yaz, YazmaAdimi::DiskeYaz, YazmaAdimi::YerineKoy}) {
        SCOPED_TRACE(static_cast<int>(adim));
        // The hook is asked at each step of a write and returns an errno value, or 0 to let the
        // step go on. For the writing step it waits until some bytes are out, so that a partly
        // written copy has to be cleaned up.
        yazma_arizasi_ayarla([adim](YazmaAdimi a, const QString&, qint64 yazilan) {
            return a == adim && (adim != YazmaAdimi::Yaz || yazilan > 0) ? ENOSPC : 0;
        });
        EXPECT_FALSE(BackupManager::yedek_al(kaynak, klasor, zaman).has_value());
        // An empty function takes the fault away; left in place, it would break later writes,
        // those of other tests included.
        yazma_arizasi_ayarla({});
        // Counts names of every ending, so a temporary file left behind would show as an eleventh.
        EXPECT_EQ(QDir(klasor).entryList(QDir::Files).size(), 10);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(dosya_oku(QDir(klasor).filePath(QStringLiteral("iyi_%1.db").arg(i))), "iyi yedek");
        }
    }
    // An empty database file makes no backup either.
    ASSERT_TRUE(dosya_yaz(kaynak, QByteArray()));
    EXPECT_FALSE(BackupManager::yedek_al(kaynak, klasor, zaman).has_value());
    EXPECT_EQ(QDir(klasor).entryList(QDir::Files).size(), 10);
}

// Three empty, seven good and one new copy make eleven. By age alone iyi_0.db, 1000 seconds old,
// would go; the empty ones have to be given up first even though they are only 10 to 12 seconds
// old.
TEST_F(Yedek, BosKopyalarIyiYedeklerdenOnceBudanir) {
    ASSERT_TRUE(dosya_yaz(kaynak, "token"));
    // Empty copies an earlier full disk left, newer than the good ones.
    for (int i = 0; i < 3; ++i) {
        eski_dosya(QDir(klasor).filePath(QStringLiteral("bos_%1.db").arg(i)), 10 + i, QByteArray());
    }
    for (int i = 0; i < 7; ++i) {
        eski_dosya(QDir(klasor).filePath(QStringLiteral("iyi_%1.db").arg(i)), 1000 - i, "iyi yedek");
    }
    ASSERT_TRUE(BackupManager::yedek_al(kaynak, klasor, zaman).has_value());
    const QStringList kalan = db_dosyalari(klasor);
    EXPECT_EQ(kalan.size(), 10);
    EXPECT_FALSE(kalan.contains(QStringLiteral("bos_2.db"))); // the oldest empty one
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(kalan.contains(QStringLiteral("iyi_%1.db").arg(i)));
    }
}

// A half-written file is known by the ".yaziliyor-" part at the end of its name.
// benim.yaziliyor.txt has the word without the dash and must survive.
TEST_F(Yedek, YarimYazmalarBaslangictaSilinirBudamaOnlariSaymaz) {
    const QString program = ortam.program();
    // Left by writes a kill cut off: the database file's, the installation file's and a backup's.
    const QStringList artiklar{QDir(program).filePath(QStringLiteral("mirvelta.db.yaziliyor-3kq9z")),
                               QDir(program).filePath(QStringLiteral("mirvelta.ini.yaziliyor-a1")),
                               QDir(klasor).filePath(QStringLiteral("OtoYedek_2025-01-14_09-30-05.db.yaziliyor-zz"))};
    for (const QString& a : artiklar) {
        ASSERT_TRUE(dosya_yaz(a, QByteArray(4096, 'y')));
    }
    // Everything else stays, the files of other names and the backups among them.
    const QStringList kalanlar{QDir(program).filePath(QStringLiteral("mirvelta.db")),
                               QDir(program).filePath(QStringLiteral("mirvelta.db.lock")),
                               QDir(program).filePath(QStringLiteral("benim.yaziliyor.txt")),
                               QDir(klasor).filePath(QStringLiteral("OtoYedek_2025-01-13_09-30-05.db"))};
    for (const QString& k : kalanlar) {
        ASSERT_TRUE(dosya_yaz(k, "kalsin"));
    }
    // The pruning never counts or removes a writer's file.
    BackupManager::yedekleri_buda(klasor, 0);
    // Checked before the cleaning, which is the only step allowed to remove this file.
    EXPECT_TRUE(QFileInfo::exists(artiklar.at(2)));

    QStringList silinen = BackupManager::yarim_yazmalari_temizle(program);
    // Both lists are sorted because the order in which the files are found is not part of the
    // rule.
    silinen.sort();
    QStringList beklenen = artiklar;
    beklenen.sort();
    EXPECT_EQ(silinen, beklenen);
    for (const QString& a : artiklar) {
        EXPECT_FALSE(QFileInfo::exists(a)) << a.toStdString();
    }
    // The fourth file, a real backup, is left out here because the pruning with 0 above ran on its
    // folder.
    for (const QString& k : kalanlar.mid(0, 3)) {
        EXPECT_EQ(dosya_oku(k), QByteArray("kalsin")) << k.toStdString();
    }
}

} // namespace

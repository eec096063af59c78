// The program itself, started twice on temporary folders: the second start wakes the first and ends
// with exit code 0; a termination signal ends the first with exit code 0 and releases the guard.
#include "support/gecici_klasor.h"
#include "ui/ana_pencere/tek_ornek.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>

using namespace mirvelta::test;

namespace {

QProcessEnvironment program_ortami(const GeciciOrtam& o) {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    e.insert(QStringLiteral("MIRVELTA_BASE_DIR"), o.program());
    e.insert(QStringLiteral("MIRVELTA_KAYNAK_DIZINI"), o.kaynak());
    e.insert(QStringLiteral("HOME"), o.ev());
    e.insert(QStringLiteral("TMPDIR"), o.gecici());
    e.insert(QStringLiteral("XDG_RUNTIME_DIR"), o.gecici());
    e.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("mirvelta.tekornek.debug=true"));
    // The program's quiet update check must never leave the machine, however long a run takes.
    mirvelta::test::dosya_yaz(
        QDir(o.program()).filePath(QStringLiteral("mirvelta.ini")),
        "[kurulum]\nGUNCELLEME_SUNUCUSU=127.0.0.1:9\nDRIVE_API_ADRESI=https://127.0.0.1:9\n");
    return e;
}

// Whether the running instance `ilk` logged a wake-up signal within a few seconds.
bool uyandirildi(QProcess& ilk) {
    return QTest::qWaitFor(
        [&] {
            ilk.waitForReadyRead(50);
            return ilk.peek(1 << 20).contains("mirvelta.tekornek: BRING_TO_FRONT");
        },
        5000);
}

// Ends a running instance with SIGTERM; it must end normally with exit code 0.
void sonlandir(QProcess& p) {
    ::kill(static_cast<pid_t>(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(5000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
}

} // namespace

TEST(ProgramSureci, IkinciBaslangicIlkiUyandirirVeSifirlaCikar) {
    GeciciOrtam ortam;
    ASSERT_FALSE(QFile::exists(ortam.program() + QStringLiteral("/mirvelta.db")));
    const QString kilit = mirvelta::ui::kilit_dosyasi_yolu();
    QProcess ilk;
    ilk.setProcessEnvironment(program_ortami(ortam));
    ilk.setWorkingDirectory(ortam.program());
    ilk.setProcessChannelMode(QProcess::MergedChannels);
    ilk.start(QStringLiteral(MIRVELTA_PROGRAM), {});
    ASSERT_TRUE(ilk.waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mirvelta::ui::kilit_dosyasi_portu(kilit) != 0; }, 10000));

    QProcess ikinci;
    ikinci.setProcessEnvironment(program_ortami(ortam));
    ikinci.setWorkingDirectory(ortam.program());
    QElapsedTimer t;
    t.start();
    ikinci.start(QStringLiteral(MIRVELTA_PROGRAM), {});
    ASSERT_TRUE(ikinci.waitForFinished(5000));
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_EQ(ikinci.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(ikinci.exitCode(), 0);

    ASSERT_TRUE(uyandirildi(ilk));
    EXPECT_EQ(ilk.state(), QProcess::Running);
    // The second start did not touch the lock file.
    const quint16 port = mirvelta::ui::kilit_dosyasi_portu(kilit);
    EXPECT_NE(port, 0);

    sonlandir(ilk);
    EXPECT_FALSE(QFile::exists(kilit));
    // The store's shutdown wrote the database file (there was none before this run).
    EXPECT_GT(QFileInfo(ortam.program() + QStringLiteral("/mirvelta.db")).size(), 0);

    // Afterwards a start is the first instance again.
    QProcess ucuncu;
    ucuncu.setProcessEnvironment(program_ortami(ortam));
    ucuncu.start(QStringLiteral(MIRVELTA_PROGRAM), {});
    ASSERT_TRUE(ucuncu.waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mirvelta::ui::kilit_dosyasi_portu(kilit) != 0; }, 10000));
    EXPECT_EQ(ucuncu.state(), QProcess::Running);
    sonlandir(ucuncu);
}

TEST(ProgramSureci, AyniProgramKlasoruBaskaGeciciKlasorIkinciBaslangicCikar) {
    GeciciOrtam ortam;
    const QString db = ortam.program() + QStringLiteral("/mirvelta.db");
    QProcess ilk;
    ilk.setProcessEnvironment(program_ortami(ortam));
    ilk.setProcessChannelMode(QProcess::MergedChannels);
    ilk.start(QStringLiteral(MIRVELTA_PROGRAM), {});
    ASSERT_TRUE(ilk.waitForStarted(5000));
    const QString db_kilidi = mirvelta::ui::veritabani_kilit_dosyasi_yolu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mirvelta::ui::kilit_dosyasi_portu(db_kilidi) != 0; }, 10000));

    // A second start with a temporary folder of its own, on the same database.
    GeciciOrtam baska;
    QProcessEnvironment e = program_ortami(baska);
    e.insert(QStringLiteral("MIRVELTA_BASE_DIR"), ortam.program());
    QProcess ikinci;
    ikinci.setProcessEnvironment(e);
    ikinci.setProcessChannelMode(QProcess::MergedChannels);
    ikinci.start(QStringLiteral(MIRVELTA_PROGRAM), {});
    ASSERT_TRUE(ikinci.waitForFinished(10000)) << ikinci.readAll().toStdString();
    EXPECT_EQ(ikinci.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(ikinci.exitCode(), 0);
    ASSERT_TRUE(uyandirildi(ilk));
    EXPECT_EQ(ilk.state(), QProcess::Running);
    EXPECT_FALSE(QFile::exists(db)); // the second start wrote nothing

    sonlandir(ilk);
    const QByteArray yazilan = mirvelta::test::dosya_oku(db);
    EXPECT_FALSE(yazilan.isEmpty());

    // Released after the file was written: now the other folder's start runs.
    QProcess ucuncu;
    ucuncu.setProcessEnvironment(e);
    ucuncu.start(QStringLiteral(MIRVELTA_PROGRAM), {});
    ASSERT_TRUE(ucuncu.waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mirvelta::ui::kilit_dosyasi_portu(db_kilidi) != 0; }, 10000));
    EXPECT_EQ(ucuncu.state(), QProcess::Running);
    sonlandir(ucuncu);
}

TEST(ProgramSureci, KilidiYanitVermeyenBirSurecTutuyorsaKullaniciyaSoylenir) {
    // Another process holds the database lock and answers nothing: the start must not end silently.
    GeciciOrtam ortam;
    const QString db_kilidi = mirvelta::ui::veritabani_kilit_dosyasi_yolu();
    QProcess tutan;
    tutan.start(QStringLiteral("flock"), {QStringLiteral("-n"), db_kilidi, QStringLiteral("sleep"),
                                          QStringLiteral("60")});
    if (!tutan.waitForStarted(5000)) {
        std::cout << "[  SKIPPED ] flock çalıştırılamadı\n";
        GTEST_SKIP() << "flock çalıştırılamadı";
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(db_kilidi); }, 5000));
    QTest::qWait(200);
    ASSERT_EQ(tutan.state(), QProcess::Running);

    QProcess ikinci;
    ikinci.setProcessEnvironment(program_ortami(ortam));
    ikinci.setProcessChannelMode(QProcess::MergedChannels);
    ikinci.start(QStringLiteral(MIRVELTA_PROGRAM), {});
    ASSERT_TRUE(ikinci.waitForStarted(5000));
    const QByteArray beklenen = QStringLiteral("Mirvelta zaten çalışıyor, ancak yanıt vermiyor").toUtf8();
    const bool soylendi = QTest::qWaitFor(
        [&] {
            ikinci.waitForReadyRead(50);
            return ikinci.peek(1 << 20).contains(beklenen) || ikinci.state() == QProcess::NotRunning;
        },
        10000);
    const QByteArray cikti = ikinci.readAll();
    EXPECT_TRUE(soylendi && cikti.contains(beklenen)) << cikti.toStdString();
    // The box stays until the user closes it; the start never goes on to the store.
    if (ikinci.state() != QProcess::NotRunning) {
        ikinci.kill();
        ikinci.waitForFinished(5000);
    } else {
        EXPECT_NE(ikinci.exitCode(), 0);
    }
    EXPECT_FALSE(QFile::exists(ortam.program() + QStringLiteral("/mirvelta.db")));
    tutan.kill();
    tutan.waitForFinished(5000);
}

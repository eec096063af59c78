// The single-instance guard: mutex, lock file, the wake-up listener on 127.0.0.1.
#include "support/gecici_klasor.h"
#include "ui/ana_pencere/tek_ornek.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace mirvelta::ui;
using mirvelta::test::dosya_oku;
using mirvelta::test::dosya_yaz;
using mirvelta::test::GeciciOrtam;

namespace {

// Sends `veri` in the given parts over one connection, then closes it (or keeps it open).
void gonder(quint16 port, const QList<QByteArray>& parcalar, bool kapat = true) {
    auto* s = new QTcpSocket;
    s->connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    ASSERT_TRUE(s->waitForConnected(2000));
    for (const QByteArray& p : parcalar) {
        s->write(p);
        s->waitForBytesWritten(1000);
        QTest::qWait(20);
    }
    if (kapat) {
        s->disconnectFromHost();
        delete s;
    } else {
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
}

} // namespace

TEST(SingleInstance, IlkOrnekKilitDosyasinaPortunuYazarVeYalnizYereldeDinler) {
    GeciciOrtam ortam;
    SingleInstance ilk;
    ASSERT_NE(ilk.socket, nullptr);
    EXPECT_EQ(ilk.socket->serverAddress(), QHostAddress(QHostAddress::LocalHost));
    EXPECT_TRUE(ilk.lock_file.endsWith(QStringLiteral("/mirvelta_lock.lock")));
    EXPECT_TRUE(ilk.lock_file.startsWith(ortam.gecici()));
    EXPECT_EQ(dosya_oku(ilk.lock_file), QByteArray::number(ilk.port()));
    ASSERT_TRUE(ilk._mutex && ilk._mutex->alindi());
}

TEST(SingleInstance, IkinciBaslangicSinyalVeririVeHataFirlatir) {
    GeciciOrtam ortam;
    SingleInstance ilk;
    QSignalSpy sinyal(&ilk, &SingleInstance::one_getir_istendi);
    try {
        SingleInstance ikinci;
        FAIL() << "ikinci örnek açıldı";
    } catch (const SingleInstanceException& e) {
        EXPECT_STREQ(e.what(), "Program zaten çalışıyor");
    }
    EXPECT_TRUE(sinyal.wait(3000));
    EXPECT_EQ(sinyal.count(), 1);
    // The running instance keeps its lock file and listener.
    EXPECT_EQ(dosya_oku(ilk.lock_file), QByteArray::number(ilk.port()));
}

TEST(SingleInstance, CokmusCalismadanKalanKilitDosyasiEngellemez) {
    GeciciOrtam ortam;
    const QString yol = kilit_dosyasi_yolu();
    // A port nobody listens on any more.
    quint16 eski_port = 0;
    {
        QTcpServer s;
        ASSERT_TRUE(s.listen(QHostAddress(QHostAddress::LocalHost), 0));
        eski_port = s.serverPort();
    }
    ASSERT_TRUE(dosya_yaz(yol, QByteArray::number(eski_port) + "\n"));
    SingleInstance ornek;
    ASSERT_NE(ornek.socket, nullptr);
    EXPECT_EQ(dosya_oku(yol), QByteArray::number(ornek.port()));
}

TEST(SingleInstance, KilitDosyasiOlmadanDaBaskaOrnekVarsaCikilir) {
    GeciciOrtam ortam;
    SingleInstance ilk;
    QFile::remove(ilk.lock_file);
    EXPECT_THROW(SingleInstance(), SingleInstanceException);
}

TEST(SingleInstance, YalnizcaTamSinyalKabulEdilir) {
    GeciciOrtam ortam;
    SingleInstance ilk;
    QSignalSpy sinyal(&ilk, &SingleInstance::one_getir_istendi);
    const struct {
        QList<QByteArray> parcalar;
        bool kabul;
    } durumlar[] = {
        {{"BRING_TO_FRONT"}, true},
        {{"BRING_", "TO_FRONT"}, true},
        {{"BRING_TO_FRONT\n"}, false},
        {{"BRING_TO_FRONT\r\n"}, false},
        {{"bring_to_front"}, false},
        {{"BRING_TO"}, false},
        {{"BRING_TO_FRONT", "BRING_TO_FRONT"}, false},
        {{QByteArray(2000, 'x')}, false},
        {{}, false},
    };
    // A connection is judged once the listener has taken it and deleted it again; waiting for that,
    // rather than for a fixed time, keeps a late verdict from being counted for the next case.
    int alinan = 0;
    QObject::connect(ilk.socket, &QTcpServer::newConnection, &ilk, [&alinan] { ++alinan; });
    for (const auto& d : durumlar) {
        sinyal.clear();
        const int once = alinan;
        gonder(ilk.port(), d.parcalar);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return alinan > once && ilk.findChildren<QTcpSocket*>().isEmpty(); }, 10000))
            << d.parcalar.join("|").left(40).toStdString();
        EXPECT_EQ(sinyal.count(), d.kabul ? 1 : 0) << d.parcalar.join("|").left(40).toStdString();
    }
}

TEST(SingleInstance, SessizBaglantiDinleyiciyiTikamaz) {
    GeciciOrtam ortam;
    SingleInstance ilk;
    QSignalSpy sinyal(&ilk, &SingleInstance::one_getir_istendi);
    // A connection that sends the signal but never closes is judged at the read time-out; one that
    // sends nothing is dropped then. Meanwhile the listener keeps taking other connections.
    gonder(ilk.port(), {}, false);
    gonder(ilk.port(), {"BRING_TO_FRONT"});
    EXPECT_TRUE(sinyal.wait(1000));
    sinyal.clear();
    // Measured rather than waited for: a busy machine can only make the verdict later.
    QElapsedTimer t;
    t.start();
    gonder(ilk.port(), {"BRING_TO_FRONT"}, false);
    ASSERT_TRUE(sinyal.wait(SingleInstance::OKUMA_ZAMAN_ASIMI_MS * 10));
    EXPECT_GE(t.elapsed(), SingleInstance::OKUMA_ZAMAN_ASIMI_MS / 2);
    EXPECT_EQ(sinyal.count(), 1);
}

TEST(SingleInstance, CleanupHerSeyiBirakirVeIkiKezZararsiz) {
    GeciciOrtam ortam;
    auto ilk = std::make_unique<SingleInstance>();
    const QString yol = ilk->lock_file;
    const quint16 port = ilk->port();
    ilk->cleanup();
    EXPECT_FALSE(QFile::exists(yol));
    EXPECT_EQ(ilk->socket, nullptr);
    EXPECT_FALSE(ilk->_mutex);
    EXPECT_FALSE(one_getir_sinyali_gonder(port, 500));
    ilk->cleanup();
    // A new start is the first instance again.
    SingleInstance yeni;
    EXPECT_NE(yeni.socket, nullptr);
}

TEST(SingleInstance, SinyalPencereyiOneGetirir) {
    GeciciOrtam ortam;
    SingleInstance ilk;
    QWidget pencere;
    ilk.app = &pencere;
    pencere.showMinimized();
    ASSERT_TRUE(one_getir_sinyali_gonder(ilk.port()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pencere.isVisible() && pencere.isMaximized(); }, 3000));
    EXPECT_FALSE(pencere.isMinimized());
    EXPECT_TRUE(pencere.windowFlags() & Qt::WindowStaysOnTopHint);
    // Topmost only for a moment.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !(pencere.windowFlags() & Qt::WindowStaysOnTopHint); }, 1000));
    EXPECT_TRUE(pencere.isVisible());
}

TEST(KilitDosyasi, PortOkunur) {
    GeciciOrtam ortam;
    const QString yol = ortam.yol(QStringLiteral("kilit"));
    const struct {
        QByteArray icerik;
        quint16 port;
    } durumlar[] = {{"4242", 4242}, {"  4242 \r\n", 4242}, {"65535", 65535}, {"65536", 0}, {"0", 0},
                    {"-5", 0},      {"12ab", 0},           {"", 0},          {"1 2", 0}};
    for (const auto& d : durumlar) {
        ASSERT_TRUE(dosya_yaz(yol, d.icerik));
        EXPECT_EQ(kilit_dosyasi_portu(yol), d.port) << d.icerik.toStdString();
    }
    EXPECT_EQ(kilit_dosyasi_portu(ortam.yol(QStringLiteral("yok"))), 0);
}

TEST(SingleInstance, AyniVeritabaninaBaskaGeciciKlasorleIkinciBaslangicIlkiUyandirir) {
    GeciciOrtam ortam;
    SingleInstance ilk;
    ASSERT_TRUE(ilk._veritabani_kilidi && ilk._veritabani_kilidi->alindi());
    EXPECT_EQ(dosya_oku(veritabani_kilit_dosyasi_yolu()), QByteArray::number(ilk.port()));
    EXPECT_TRUE(veritabani_kilit_dosyasi_yolu().startsWith(ortam.program()));
    QSignalSpy sinyal(&ilk, &SingleInstance::one_getir_istendi);

    // The same program folder, another temporary folder: the per-user guard does not see the first.
    const QByteArray eski_tmp = qgetenv("TMPDIR");
    const QString baska_tmp = ortam.yol(QStringLiteral("baska_tmp"));
    ASSERT_TRUE(QDir().mkpath(baska_tmp));
    qputenv("TMPDIR", QFile::encodeName(baska_tmp));
    EXPECT_THROW(SingleInstance(), SingleInstanceException);
    qputenv("TMPDIR", eski_tmp);
    EXPECT_TRUE(sinyal.wait(3000));
    EXPECT_EQ(dosya_oku(veritabani_kilit_dosyasi_yolu()), QByteArray::number(ilk.port()));

    // Released by cleanup (the file stays, empty), then a start in the other folder is the first.
    ilk.cleanup();
    EXPECT_TRUE(QFile::exists(veritabani_kilit_dosyasi_yolu()));
    EXPECT_EQ(dosya_oku(veritabani_kilit_dosyasi_yolu()), QByteArray());
    qputenv("TMPDIR", QFile::encodeName(baska_tmp));
    {
        SingleInstance yeni;
        EXPECT_TRUE(yeni._veritabani_kilidi && yeni._veritabani_kilidi->alindi());
    }
    qputenv("TMPDIR", eski_tmp);
}

#ifndef _WIN32
// The private folder's owner and mode are POSIX rules.
TEST(SingleInstance, OzelGeciciKlasorReddedilinceProgramDurur) {
    GeciciOrtam ortam;
    const QString ozel = QDir(ortam.gecici()).filePath(QStringLiteral("mirvelta-%1").arg(::geteuid()));
    ASSERT_TRUE(QDir().mkpath(ozel));
    ASSERT_EQ(::chmod(QFile::encodeName(ozel).constData(), 0777), 0); // opened to everyone
    try {
        SingleInstance s;
        FAIL() << "koruma olmadan açıldı";
    } catch (const TekOrnekKurulamadi& e) {
        EXPECT_TRUE(
            e.mesaj().startsWith(QStringLiteral("Program başlatılamadı: geçici klasördeki özel klasör "
                                                "güvenli değil")));
    }
    // Nothing was locked on the way.
    ::chmod(QFile::encodeName(ozel).constData(), 0700);
    SingleInstance sonra;
    EXPECT_NE(sonra.socket, nullptr);
}
#endif

TEST(SingleInstance, VeritabaniKilidiKurulamazsaProgramDurur) {
    GeciciOrtam ortam;
    // A folder in the lock file's place.
    ASSERT_TRUE(QDir().mkpath(veritabani_kilit_dosyasi_yolu()));
    try {
        SingleInstance s;
        FAIL() << "koruma olmadan açıldı";
    } catch (const TekOrnekKurulamadi& e) {
        EXPECT_TRUE(e.mesaj().contains(veritabani_kilit_dosyasi_yolu()));
    }
    // The per-user guard taken before was given back.
    QDir().rmdir(veritabani_kilit_dosyasi_yolu());
    SingleInstance sonra;
    EXPECT_NE(sonra.socket, nullptr);
}

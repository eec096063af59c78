/*
 * Lets one instance run per user session guard and per database, and has a second start bring the
 * first one's window forward. The constructor takes the guard, then the database lock, then opens
 * a local listener whose port it writes to both lock files. A later start that finds a lock held
 * reads the port there, sends a fixed signal and gets an exception telling whether it was sent.
 * The listener checks what arrives and raises the window in a later turn of the event loop;
 * cleanup undoes it all in the order that a new start needs.
 */
#include "tek_ornek.h"

#include "core/sabitler.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWidget>

namespace mirvelta::ui {

Q_LOGGING_CATEGORY(lcTekOrnek, "mirvelta.tekornek", QtWarningMsg)

namespace {

const QByteArray SINYAL = QByteArray(ONE_GETIR_SINYALI);

// Only tests whether something listens. It sends nothing, so the listener finds no signal in this
// connection and drops it.
bool baglanabilir(quint16 port, int zaman_asimi_ms) {
    QTcpSocket s;
    s.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    const bool ok = s.waitForConnected(zaman_asimi_ms);
    s.abort();
    return ok;
}

} // namespace

QString kilit_dosyasi_yolu() {
    const QString klasor = platform::ozel_gecici_klasor();
    if (klasor.isEmpty()) {
        return {};
    }
    return QDir(klasor).filePath(QString::fromLatin1(KILIT_DOSYASI_ADI));
}

QString veritabani_kilit_dosyasi_yolu() {
    return veritabani_yolu() + QStringLiteral(".lock");
}

// Returns 0 for "no port": for an empty path, an unreadable file, or content such as "abc", "0" or
// "70000". "51234" with a line end gives 51234.
quint16 kilit_dosyasi_portu(const QString& yol) {
    if (yol.isEmpty()) {
        return 0;
    }
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QByteArray icerik = f.read(64).trimmed();
    bool ok = false;
    const uint port = icerik.toUInt(&ok);
    return ok && port > 0 && port <= 65535 ? static_cast<quint16>(port) : 0;
}

// Blocks for up to the time-out at each wait, so in total it can take longer than one. True means
// the bytes were sent, not that the window came forward.
bool one_getir_sinyali_gonder(quint16 port, int zaman_asimi_ms) {
    if (port == 0) {
        return false;
    }
    QTcpSocket s;
    s.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    if (!s.waitForConnected(zaman_asimi_ms)) {
        return false;
    }
    const bool ok = s.write(SINYAL) == SINYAL.size() && s.waitForBytesWritten(zaman_asimi_ms);
    // Closing is part of the message: the listener judges a signal of the exact length only when
    // the sender closes or its own timer runs out.
    s.disconnectFromHost();
    if (s.state() != QAbstractSocket::UnconnectedState) {
        s.waitForDisconnected(zaman_asimi_ms);
    }
    return ok;
}

QString yanit_vermeyen_ornek_mesaji() {
    return QStringLiteral("Mirvelta zaten çalışıyor, ancak yanıt vermiyor: çalışan pencere öne "
                          "getirilemedi.\n\nProgram yeniden açılamaz. Açık bir Mirvelta penceresi varsa "
                          "bir süre bekleyip ona dönün; yoksa bilgisayarı yeniden başlatın.\n\nKilit "
                          "dosyası: %1")
        .arg(QDir::toNativeSeparators(veritabani_kilit_dosyasi_yolu()));
}

SingleInstance::SingleInstance() : lock_file(kilit_dosyasi_yolu()) {
    if (lock_file.isEmpty()) {
        // Without a private folder another user could plant the lock file or hold the guard.
        throw TekOrnekKurulamadi(
            QStringLiteral("Program başlatılamadı: geçici klasördeki özel klasör güvenli değil (başka bir "
                           "kullanıcıya ait, başkalarına açık ya da bir bağlantı):\n%1\n\nProgram, aynı "
                           "veritabanında iki kez çalışıp verilerin üzerine yazmasın diye kapatılıyor.")
                .arg(QDir(platform::gecici_klasor()).filePath(QStringLiteral("mirvelta-*"))));
    }
    auto mutex = std::make_unique<platform::TekOrnekKilidi>(QString::fromLatin1(TEK_ORNEK_MUTEX_ADI));
    bool baska_ornek = false;
    if (mutex->al()) {
        _mutex = std::move(mutex);
    } else if (mutex->durum() == platform::KilitDurumu::BaskaSurecte) {
        baska_ornek = true;
    } else {
        // No named mutex on this system: only the lock file can tell. A listener that answers means a
        // running instance; a left-over file from a crashed run does not.
        const quint16 port = kilit_dosyasi_portu(lock_file);
        baska_ornek = port != 0 && baglanabilir(port, 2000);
    }
    if (baska_ornek) {
        // The exception carries the result of the signal, so the caller can tell a reachable
        // instance from one that does not respond.
        throw SingleInstanceException(one_getir_sinyali_gonder(kilit_dosyasi_portu(lock_file)));
    }

    // One instance per database as well: another start on the same program folder may have its own
    // temporary folder, and the one to exit last would write over the other's data.
    const QString db_kilidi = veritabani_kilit_dosyasi_yolu();
    auto kilit = std::make_unique<platform::DosyaKilidi>(db_kilidi);
    if (!kilit->al()) {
        // The destructor does not run when a constructor throws, so cleanup is not reached and the
        // guard is given back here.
        if (_mutex) {
            _mutex->birak();
            _mutex.reset();
        }
        if (kilit->durum() == platform::KilitDurumu::BaskaSurecte) {
            // The port is read from the database lock because the other instance may keep its own
            // lock file in another temporary folder.
            throw SingleInstanceException(one_getir_sinyali_gonder(kilit_dosyasi_portu(db_kilidi)));
        }
        throw TekOrnekKurulamadi(
            QStringLiteral("Program başlatılamadı: veritabanının kilit dosyası oluşturulamadı:\n%1\n%2")
                .arg(db_kilidi, kilit->hata()));
    }
    _veritabani_kilidi = std::move(kilit);
    dinleyiciyi_ac();
}

SingleInstance::~SingleInstance() {
    cleanup();
}

quint16 SingleInstance::port() const {
    return socket != nullptr ? socket->serverPort() : 0;
}

// A failure here does not stop the program: both locks still hold, but port() stays 0 and later
// starts cannot signal this instance.
void SingleInstance::dinleyiciyi_ac() {
    auto* sunucu = new QTcpServer(this);
    sunucu->setMaxPendingConnections(1);
    // Port 0 lets the system choose a free one, so other starts can learn the number only from the
    // lock files.
    bool ok = sunucu->listen(QHostAddress(QHostAddress::LocalHost), 0);
    if (ok && !lock_file.isEmpty()) {
        // Written through a new file that replaces the old one, so a planted link is never followed.
        QSaveFile f(lock_file);
        ok = f.open(QIODevice::WriteOnly) && f.write(QByteArray::number(sunucu->serverPort())) > 0 &&
             f.commit();
    } else {
        ok = false;
    }
    if (!ok) {
        delete sunucu;
        if (!lock_file.isEmpty()) {
            // Removes a file from an earlier run too, so that no later start reads a port that is
            // not ours.
            QFile::remove(lock_file);
        }
        return;
    }
    socket = sunucu;
    if (_veritabani_kilidi) {
        _veritabani_kilidi->yaz(QByteArray::number(socket->serverPort()));
    }
    connect(socket, &QTcpServer::newConnection, this, &SingleInstance::baglanti_geldi);
}

void SingleInstance::baglanti_geldi() {
    while (socket != nullptr && socket->hasPendingConnections()) {
        QTcpSocket* baglanti = socket->nextPendingConnection();
        if (baglanti == nullptr) {
            return;
        }
        // The server owns its sockets by default; with the new parent, deleting the server does
        // not delete a connection still being read.
        baglanti->setParent(this);
        auto* sure = new QTimer(baglanti);
        sure->setSingleShot(true);
        // The signal is complete when the sender closes, when too much has come, or at the time-out.
        connect(baglanti, &QTcpSocket::readyRead, baglanti, [this, baglanti] {
            // Exactly the signal's length is not yet judged, since more bytes may follow; one byte
            // more already settles that it is wrong.
            if (baglanti->bytesAvailable() > SINYAL.size()) {
                baglantiyi_degerlendir(baglanti);
            }
        });
        connect(baglanti, &QTcpSocket::disconnected, baglanti,
                [this, baglanti] { baglantiyi_degerlendir(baglanti); });
        connect(sure, &QTimer::timeout, baglanti, [this, baglanti] { baglantiyi_degerlendir(baglanti); });
        sure->start(OKUMA_ZAMAN_ASIMI_MS);
        // The sender may have closed before the handlers were connected, in which case
        // disconnected would not come again.
        if (baglanti->state() != QAbstractSocket::ConnectedState) {
            baglantiyi_degerlendir(baglanti);
        }
    }
}

void SingleInstance::baglantiyi_degerlendir(QTcpSocket* baglanti) {
    if (baglanti->property("degerlendirildi").toBool()) {
        return;
    }
    // Set before abort, which can emit disconnected at once and lead back into this method.
    baglanti->setProperty("degerlendirildi", true);
    // Read before abort, which discards what is still in the buffer.
    const QByteArray veri = baglanti->read(1024);
    baglanti->abort();
    // Deleted later because this usually runs inside a signal of the same socket or of its child
    // timer.
    baglanti->deleteLater();
    if (veri != SINYAL) {
        return;
    }
    qCDebug(lcTekOrnek) << "BRING_TO_FRONT";
    emit one_getir_istendi();
    if (app) {
        // Runs in a later loop turn, after the socket's handler has returned; _bring_to_front
        // therefore checks the window again.
        QTimer::singleShot(0, this, &SingleInstance::_bring_to_front);
    }
}

void SingleInstance::_bring_to_front() {
    QWidget* w = app.data();
    if (w == nullptr) {
        return;
    }
    if (w->isHidden() || w->isMinimized()) {
        w->show();
    }
    w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    // Staying on top for 200 ms lifts the window above the others. Changing a window flag hides
    // the window in Qt, so show() has to follow here and in the timer below.
    w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    w->show();
    w->raise();
    w->activateWindow();
    // The window may be destroyed within the 200 ms; the guarded pointer is then null and the
    // timer does nothing.
    QPointer<QWidget> p(w);
    QTimer::singleShot(200, this, [p] {
        if (p) {
            p->setWindowFlag(Qt::WindowStaysOnTopHint, false);
            p->show();
        }
    });
}

// The listener and the lock file go first, while the locks are still held: once they are free, a
// new start may write a lock file of its own, which must not be removed here.
void SingleInstance::cleanup() {
    if (socket != nullptr) {
        socket->close();
        delete socket;
        socket = nullptr;
    }
    if (!lock_file.isEmpty() && QFile::exists(lock_file)) {
        QFile::remove(lock_file);
    }
    if (_veritabani_kilidi) {
        // Empties the content before the lock is released, so the old port is not read as that of
        // a running instance.
        _veritabani_kilidi->yaz({});
        _veritabani_kilidi->birak();
        _veritabani_kilidi.reset();
    }
    if (_mutex) {
        _mutex->birak();
        _mutex.reset();
    }
}

} // namespace mirvelta::ui

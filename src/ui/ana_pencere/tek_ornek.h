#pragma once
// The single-instance guard: a named mutex marks the running instance, a listener on 127.0.0.1 takes the
// wake-up signal "BRING_TO_FRONT" from a second start, and the lock file "mirvelta_lock.lock" tells the
// second start the listener's port.

#include "core/platform/platform.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <stdexcept>

class QTcpServer;
class QTcpSocket;
class QWidget;

namespace mirvelta::ui {

inline constexpr const char* TEK_ORNEK_MUTEX_ADI = "Mirvelta_SingleInstance_Mutex";
inline constexpr const char* KILIT_DOSYASI_ADI = "mirvelta_lock.lock";
inline constexpr const char* ONE_GETIR_SINYALI = "BRING_TO_FRONT";

// Raised by the guard when another instance is running, after it has been signalled. `ulasildi`: the
// signal reached it; false when the holder of the guard did not answer (a hung instance, or another
// process holding the lock), so the user must be told the program cannot start.
class SingleInstanceException : public std::runtime_error {
public:
    explicit SingleInstanceException(bool ulasildi = true)
        : std::runtime_error("Program zaten çalışıyor"), ulasildi_(ulasildi) {}
    bool ulasildi() const { return ulasildi_; }

private:
    bool ulasildi_;
};

// What a start that could not reach the running instance tells the user.
QString yanit_vermeyen_ornek_mesaji();

// Raised by the guard when it cannot be made at all (the private temporary folder refused, the database
// lock file impossible): the program must not run without it. The text is for the user.
class TekOrnekKurulamadi : public std::runtime_error {
public:
    explicit TekOrnekKurulamadi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()) {}
    QString mesaj() const { return QString::fromUtf8(what()); }
};

// Full path of the lock file: in the user's own temporary folder, so that no other user can plant one.
QString kilit_dosyasi_yolu();
// The lock file beside the database file (BASE_DIR): held by the instance working on that database, with
// its listener's port as content, whatever temporary folder each start has.
QString veritabani_kilit_dosyasi_yolu();
// Reads a lock file: surrounding white space stripped, a whole number 1-65535; 0 when there is none.
quint16 kilit_dosyasi_portu(const QString& yol);
// Connects to the local listener at `port` and sends the wake-up signal. Returns whether it was sent.
bool one_getir_sinyali_gonder(quint16 port, int zaman_asimi_ms = 2000);

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // Takes the mutex and the database lock, opens the listener and writes its port into both lock files;
    // or signals the running instance (found by either) and raises SingleInstanceException. Raises
    // TekOrnekKurulamadi when the guard cannot be made.
    SingleInstance();
    ~SingleInstance() override;

    // Closes the listener, deletes the lock file and releases the mutex and the database lock (its file
    // stays, emptied: deleting a lock file others may be opening would let two holders in). Failures are
    // ignored; a second call does nothing.
    void cleanup();

    // The listener's port, 0 when there is no listener.
    quint16 port() const;

    QString lock_file;
    QTcpServer* socket = nullptr;
    QPointer<QWidget> app;
    std::unique_ptr<platform::TekOrnekKilidi> _mutex;
    std::unique_ptr<platform::DosyaKilidi> _veritabani_kilidi;

    // How long a connection may take to deliver its bytes.
    static constexpr int OKUMA_ZAMAN_ASIMI_MS = 1000;

signals:
    // A valid wake-up signal arrived (emitted on the interface thread, before the window is raised).
    void one_getir_istendi();

private:
    void dinleyiciyi_ac();
    void baglanti_geldi();
    void baglantiyi_degerlendir(QTcpSocket* baglanti);
    void _bring_to_front();
};

} // namespace mirvelta::ui

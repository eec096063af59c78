/*
 * Captures Qt log messages, loads JSON test vectors and polls for conditions that other threads
 * bring about. KonsolKaydi swaps in its own message handler for its lifetime and gathers lines in
 * static storage guarded by one mutex.
 */
#pragma once
// Helpers of the store's tests: console capture, fixture vectors, waiting for a condition.

#include "support/gecici_klasor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace mirvelta::test {

// Collects every console line written while it lives (from any thread).
class KonsolKaydi {
public:
    // Lines and the previous handler are shared by all instances, so keep only one alive at a
    // time; a second would clear the first one's lines.
    KonsolKaydi() {
        std::lock_guard k(kilit());
        satirlar().clear();
        onceki() = qInstallMessageHandler(&KonsolKaydi::yakala);
    }
    ~KonsolKaydi() { qInstallMessageHandler(onceki()); }
    KonsolKaydi(const KonsolKaydi&) = delete;
    KonsolKaydi& operator=(const KonsolKaydi&) = delete;

    // Returns a copy taken under the lock, so callers can walk it while other threads still log.
    QStringList hepsi() const {
        std::lock_guard k(kilit());
        return satirlar();
    }
    // Lines that begin with `baslangic`.
    int sayi(const QString& baslangic) const {
        int n = 0;
        for (const QString& s : hepsi()) {
            n += s.startsWith(baslangic) ? 1 : 0;
        }
        return n;
    }
    bool var(const QString& satir) const { return hepsi().contains(satir); }

private:
    // Static because Qt takes a plain function pointer. Messages are not passed on to the previous
    // handler.
    static void yakala(QtMsgType, const QMessageLogContext&, const QString& mesaj) {
        std::lock_guard k(kilit());
        satirlar() << mesaj;
    }
    static std::mutex& kilit() {
        static std::mutex m;
        return m;
    }
    static QStringList& satirlar() {
        static QStringList s;
        return s;
    }
    static QtMessageHandler& onceki() {
        static QtMessageHandler h = nullptr;
        return h;
    }
};

inline nlohmann::json fernet_vektorleri() {
    QFile f(test::fikstur(QStringLiteral("fernet/fernet_vectors.json")));
    if (!f.open(QIODevice::ReadOnly)) {
        // An unreadable file gives a null JSON value.
        return {};
    }
    return nlohmann::json::parse(f.readAll().toStdString());
}

// Waits up to `sure` for `kosul`; returns its last answer.
inline bool bekle(const std::function<bool()>& kosul,
                  std::chrono::milliseconds sure = std::chrono::seconds(5)) {
    const auto son = std::chrono::steady_clock::now() + sure;
    while (std::chrono::steady_clock::now() < son) {
        if (kosul()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A last check catches a condition met during the final sleep.
    return kosul();
}

} // namespace mirvelta::test

/*
 * Keeps one process-wide display function behind a mutex and sends messages to it or, while none
 * is set, to the console.
 */
#include "hata_kutusu.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>

namespace mirvelta {

namespace {
QMutex kilit;
HataGosterici gosterici_;
} // namespace

void hata_kutusu_ayarla(HataGosterici gosterici) {
    QMutexLocker l(&kilit);
    gosterici_ = std::move(gosterici);
}

void hata_kutusu_goster(const QString& baslik, const QString& mesaj) {
    HataGosterici g;
    {
        QMutexLocker l(&kilit);
        // Copied so the call runs unlocked; an open box blocks no other thread.
        g = gosterici_;
    }
    if (g) {
        g(baslik, mesaj);
    } else {
        qWarning().noquote() << baslik + QStringLiteral(": ") + mesaj;
    }
}

} // namespace mirvelta

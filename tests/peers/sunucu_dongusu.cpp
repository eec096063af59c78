/*
 * Shared groundwork of the test servers: one function listens and keeps the thread's event loop
 * running, the other turns an accepted descriptor into a socket carrying certificate and key.
 */
#include "sunucu_dongusu.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslKey>
#include <QTimer>

namespace mirvelta::test {

void dinle_ve_calis(QTcpServer& sunucu, quint16& port, QSemaphore& hazir, int omur_ms) {
    if (sunucu.listen(QHostAddress::LocalHost, 0)) {
        port = sunucu.serverPort();
    }
    // Released on failure too, with `port` already settled; otherwise a starter waiting on `hazir`
    // would block forever.
    hazir.release();
    if (port == 0) {
        return;
    }
    QEventLoop dongu;
    QTimer::singleShot(omur_ms, &dongu, [&dongu] { dongu.exit(0); });
    dongu.exec(); // QThread::exit() of the server's thread ends it too
}

QSslSocket* tls_soketi(qintptr tanitici, const SunucuSertifikasi& sertifika, QObject* ust) {
    auto* s = new QSslSocket(ust);
    if (!s->setSocketDescriptor(tanitici)) {
        delete s;
        return nullptr;
    }
    s->setLocalCertificate(QSslCertificate(sertifika.sertifika_pem, QSsl::Pem));
    s->setPrivateKey(QSslKey(sertifika.anahtar_pem, QSsl::Ec, QSsl::Pem));
    s->setPeerVerifyMode(QSslSocket::VerifyNone);
    return s;
}

} // namespace mirvelta::test

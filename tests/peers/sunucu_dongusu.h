#pragma once
// The life of a test server's thread: listen on 127.0.0.1 with a free port, say so, then serve until the
// life time is over or the thread is told to exit.

#include "test_sertifikasi.h"

#include <QSemaphore>
#include <QSslSocket>
#include <QTcpServer>

namespace mirvelta::test {

// Sets `port` (0 when it could not listen) and releases `hazir` once; then runs an event loop on the
// calling thread for at most `omur_ms`. Returns when that loop ends, at once when it could not listen.
void dinle_ve_calis(QTcpServer& sunucu, quint16& port, QSemaphore& hazir, int omur_ms);

// A server socket for an accepted connection that speaks TLS with `sertifika` (owned by `ust`); the
// caller starts the handshake. No value when the connection could not be taken over.
QSslSocket* tls_soketi(qintptr tanitici, const SunucuSertifikasi& sertifika, QObject* ust);

} // namespace mirvelta::test

/*
 * Plays an SMTP server on its own thread and notes what the client did. Inside that thread a
 * QTcpServer gives each accepted connection a TLS-capable socket and a session; incoming bytes are
 * cut into CRLF lines, and each line passes through a small state machine that answers it and
 * records it. The test's thread reads that record as a copy, or sleeps on a condition variable
 * until it changes, so both sides meet under one mutex. The options must be set before the thread
 * starts, and the thread must have ended before the shared state goes away.
 */
#include "smtp_sunucusu.h"

#include "sunucu_dongusu.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>

namespace mirvelta::test {

// The thread together with the state it shares with the test. `kilit` guards `gorulen` and
// `acik_baglanti`; `port` needs no lock because it is written before `hazir` is released and read
// after the constructor has acquired it.
struct TestSmtpSunucusu::Ic : QThread {
    Secenekler secenekler;
    mutable QMutex kilit;
    mutable QWaitCondition degisti;
    Gorulen gorulen;
    int acik_baglanti = 0;
    quint16 port = 0;
    QSemaphore hazir;

    void run() override;
    // Runs `f` with the mutex held, then wakes the waiters so that they check their condition
    // again. `f` must not lock `kilit` or call kaydet itself: the mutex is not recursive and the
    // thread would block on itself.
    void kaydet(const std::function<void(Gorulen&)>& f) {
        QMutexLocker l(&kilit);
        f(gorulen);
        degisti.wakeAll();
    }
};

namespace {

// Decides how the next line is read: only in Komut is it a command, otherwise it is message text
// or a base64 answer to an AUTH challenge.
enum class Durum { Komut, Veri, PlainBekle, LoginKullanici, LoginSifre };

// State of one connection, touched on the server's thread alone and therefore not locked. The
// socket's signal handlers share its ownership, so it lives as long as they do.
struct Oturum {
    QByteArray tampon;
    Durum durum = Durum::Komut;
    bool tls = false;
    QByteArray veri;
    QString login_kullanici;
};

class Sunucu : public QTcpServer {
public:
    explicit Sunucu(TestSmtpSunucusu::Ic* ic) : ic_(ic) {}

protected:
    void incomingConnection(qintptr tanitici) override;

private:
    void satir_isle(QSslSocket* s, Oturum& o, const QByteArray& satir);
    void plain_coz(const QByteArray& b64);
    TestSmtpSunucusu::Ic* ic_;
};

void yaz(QSslSocket* s, const QByteArray& cevap) {
    s->write(cevap);
}

void Sunucu::incomingConnection(qintptr tanitici) {
    QSslSocket* s = tls_soketi(tanitici, ic_->secenekler.sertifika, this);
    if (s == nullptr) {
        return;
    }
    auto oturum = std::make_shared<Oturum>();
    ic_->kaydet([](TestSmtpSunucusu::Gorulen& g) { ++g.baglanti; });
    {
        QMutexLocker l(&ic_->kilit);
        ++ic_->acik_baglanti;
    }
    connect(s, &QSslSocket::encrypted, s, [this, oturum] {
        oturum->tls = true;
        ic_->kaydet([](TestSmtpSunucusu::Gorulen& g) { g.tls = true; });
    });
    connect(s, &QSslSocket::readyRead, s, [this, s, oturum] {
        oturum->tampon += s->readAll();
        // One read may bring several lines or part of one: "NOOP\r\nQU" yields the line "NOOP" and
        // leaves "QU" in the buffer for the next read.
        for (;;) {
            const qsizetype son = oturum->tampon.indexOf("\r\n");
            if (son < 0) {
                break;
            }
            const QByteArray satir = oturum->tampon.left(son);
            // The line leaves the buffer before it is handled, because STARTTLS empties the buffer
            // while handling it.
            oturum->tampon.remove(0, son + 2);
            satir_isle(s, *oturum, satir);
            // After QUIT the socket is no longer connected, and lines still in the buffer are
            // dropped.
            if (s->state() != QAbstractSocket::ConnectedState) {
                break;
            }
        }
    });
    connect(s, &QSslSocket::disconnected, s, [this, s] {
        {
            QMutexLocker l(&ic_->kilit);
            --ic_->acik_baglanti;
            ic_->degisti.wakeAll();
        }
        // Deferred, since this handler runs inside a signal of the very socket it deletes.
        s->deleteLater();
    });
    yaz(s, "220 127.0.0.1 ESMTP Mirvelta test\r\n");
}

// The decoded answer has three parts separated by NUL: "\0ali\0abc" splits into "", "ali" and
// "abc", so the user is part 1 and the password part 2. A part that is absent is recorded as
// empty. The values are recorded, not checked.
void Sunucu::plain_coz(const QByteArray& b64) {
    const QList<QByteArray> parcalar = QByteArray::fromBase64(b64).split('\0');
    ic_->kaydet([&](TestSmtpSunucusu::Gorulen& g) {
        g.kullanici = QString::fromUtf8(parcalar.value(1));
        g.sifre = QString::fromUtf8(parcalar.value(2));
    });
}

void Sunucu::satir_isle(QSslSocket* s, Oturum& o, const QByteArray& satir) {
    switch (o.durum) {
    case Durum::Veri:
        if (satir == ".") {
            o.durum = Durum::Komut;
            const QByteArray veri = o.veri;
            o.veri.clear();
            ic_->kaydet([&](TestSmtpSunucusu::Gorulen& g) { g.mesajlar << veri; });
            yaz(s, "250 2.0.0 Ok: queued\r\n");
        } else {
            // Undoes dot-stuffing and puts back the line end cut off by the reader: "..a" is
            // stored as ".a\r\n".
            o.veri += (satir.startsWith('.') ? satir.mid(1) : satir) + "\r\n";
        }
        return;
    case Durum::PlainBekle:
        o.durum = Durum::Komut;
        plain_coz(satir);
        yaz(s, "235 2.7.0 Authentication successful\r\n");
        return;
    case Durum::LoginKullanici:
        o.login_kullanici = QString::fromUtf8(QByteArray::fromBase64(satir));
        o.durum = Durum::LoginSifre;
        yaz(s, "334 UGFzc3dvcmQ6\r\n");
        return;
    case Durum::LoginSifre: {
        o.durum = Durum::Komut;
        const QString k = o.login_kullanici;
        const QString p = QString::fromUtf8(QByteArray::fromBase64(satir));
        ic_->kaydet([&](TestSmtpSunucusu::Gorulen& g) {
            g.kullanici = k;
            g.sifre = p;
        });
        yaz(s, "235 2.7.0 Authentication successful\r\n");
        return;
    }
    case Durum::Komut:
        break;
    }

    const QList<QByteArray> kelimeler = satir.split(' ');
    const QByteArray fiil = kelimeler.value(0).toUpper();
    // "auth plain xyz" is recorded as "AUTH PLAIN", while other commands are kept exactly as sent.
    // This happens before the command is judged, so refused and unknown ones are recorded too.
    const QByteArray kayit = fiil == "AUTH" ? "AUTH " + kelimeler.value(1).toUpper() : satir;
    ic_->kaydet([&](TestSmtpSunucusu::Gorulen& g) {
        g.komutlar << QString::fromUtf8(kayit);
        if (fiil == "AUTH") {
            g.auth = true;
        }
    });

    if (fiil == "EHLO" || fiil == "HELO") {
        // AUTH is announced before TLS only when STARTTLS is switched off; otherwise the client
        // has to upgrade and send EHLO again to see it.
        if (!o.tls) {
            yaz(s, ic_->secenekler.starttls ? "250-127.0.0.1\r\n250-8BITMIME\r\n250 STARTTLS\r\n"
                                            : "250-127.0.0.1\r\n250-8BITMIME\r\n250 AUTH PLAIN LOGIN\r\n");
        } else {
            yaz(s, "250-127.0.0.1\r\n250-8BITMIME\r\n250 AUTH PLAIN LOGIN\r\n");
        }
    } else if (fiil == "STARTTLS" && ic_->secenekler.starttls && !o.tls) {
        // Written while the socket is still in plain mode: the client waits for this reply before
        // it begins its handshake.
        yaz(s, "220 2.0.0 Ready to start TLS\r\n");
        o.tampon.clear(); // nothing sent before the handshake may count after it
        s->startServerEncryption();
    } else if (fiil == "AUTH") {
        if (!o.tls && ic_->secenekler.starttls) {
            yaz(s, "530 5.7.0 Must issue a STARTTLS command first\r\n");
            return;
        }
        const QByteArray yontem = kelimeler.value(1).toUpper();
        if (yontem == "PLAIN") {
            // The credentials may come on the command line itself (three words) or after an empty
            // challenge, in which case the next line is taken as the answer.
            if (kelimeler.size() > 2) {
                plain_coz(kelimeler.value(2));
                yaz(s, "235 2.7.0 Authentication successful\r\n");
            } else {
                o.durum = Durum::PlainBekle;
                yaz(s, "334 \r\n");
            }
        } else if (yontem == "LOGIN") {
            // A user name given with the command skips the first challenge and goes straight to
            // the password.
            if (kelimeler.size() > 2) {
                o.login_kullanici = QString::fromUtf8(QByteArray::fromBase64(kelimeler.value(2)));
                o.durum = Durum::LoginSifre;
                yaz(s, "334 UGFzc3dvcmQ6\r\n");
            } else {
                o.durum = Durum::LoginKullanici;
                yaz(s, "334 VXNlcm5hbWU6\r\n");
            }
        } else {
            yaz(s, "504 5.5.4 Unrecognized authentication type\r\n");
        }
    } else if (fiil == "MAIL") {
        // "MAIL FROM:<x> SIZE=10" gives "<x>": parameters after the first space are dropped and
        // the angle brackets stay. Each MAIL overwrites the last sender, whereas RCPT values add
        // up across messages.
        const QString deger = QString::fromUtf8(satir.mid(satir.indexOf(':') + 1)).trimmed();
        ic_->kaydet(
            [&](TestSmtpSunucusu::Gorulen& g) { g.mail_from = deger.section(QLatin1Char(' '), 0, 0); });
        yaz(s, "250 2.1.0 Ok\r\n");
    } else if (fiil == "RCPT") {
        const QString deger = QString::fromUtf8(satir.mid(satir.indexOf(':') + 1)).trimmed();
        ic_->kaydet([&](TestSmtpSunucusu::Gorulen& g) { g.rcpt << deger; });
        yaz(s, "250 2.1.5 Ok\r\n");
    } else if (fiil == "DATA") {
        o.durum = Durum::Veri;
        yaz(s, "354 End data with <CR><LF>.<CR><LF>\r\n");
    } else if (fiil == "RSET" || fiil == "NOOP") {
        yaz(s, "250 2.0.0 Ok\r\n");
    } else if (fiil == "QUIT") {
        yaz(s, "221 2.0.0 Bye\r\n");
        // Closes only after pending output is written, so the 221 still reaches the client.
        s->disconnectFromHost();
    } else {
        yaz(s, "502 5.5.2 Command not recognized\r\n");
    }
}

} // namespace

// The inner scope destroys the server and its child sockets on the thread that made them. Only
// then is the count set to zero, so a test waiting in baglantilar_kapandi is released even if the
// server ended with connections open.
void TestSmtpSunucusu::Ic::run() {
    {
        Sunucu sunucu(this);
        dinle_ve_calis(sunucu, port, hazir, secenekler.omur_ms);
    }
    QMutexLocker l(&kilit);
    acik_baglanti = 0;
    degisti.wakeAll();
}

TestSmtpSunucusu::TestSmtpSunucusu(Secenekler secenekler) : ic_(std::make_unique<Ic>()) {
    ic_->secenekler = std::move(secenekler);
    ic_->start();
    // Blocks until the thread has tried to listen, so port() is final once the constructor
    // returns.
    ic_->hazir.acquire();
}

TestSmtpSunucusu::~TestSmtpSunucusu() {
    ic_->exit(0);
    // The thread uses the members of `ic_`, so it must finish before they are destroyed.
    ic_->wait();
}

quint16 TestSmtpSunucusu::port() const {
    return ic_->port;
}

TestSmtpSunucusu::Gorulen TestSmtpSunucusu::gorulen() const {
    QMutexLocker l(&ic_->kilit);
    return ic_->gorulen;
}

// `adet` counts from the server's start, not from this call. The deadline is fixed once, so
// wake-ups for other events do not lengthen the wait; the mutex is free while it sleeps.
bool TestSmtpSunucusu::mesaj_bekle(int adet, int ms) const {
    QDeadlineTimer son(ms);
    QMutexLocker l(&ic_->kilit);
    while (ic_->gorulen.mesajlar.size() < adet) {
        if (!ic_->degisti.wait(&ic_->kilit, son)) {
            return false;
        }
    }
    return true;
}

// Returns true at once when no connection has been accepted yet, so a test should first know that
// its client connected.
bool TestSmtpSunucusu::baglantilar_kapandi(int ms) const {
    QDeadlineTimer son(ms);
    QMutexLocker l(&ic_->kilit);
    while (ic_->acik_baglanti > 0) {
        if (!ic_->degisti.wait(&ic_->kilit, son)) {
            return false;
        }
    }
    return true;
}

} // namespace mirvelta::test

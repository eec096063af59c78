#pragma once
// A local SMTP server for the tests: listens on 127.0.0.1 (a free port), offers STARTTLS with a certificate
// made at test time, accepts AUTH PLAIN and LOGIN only inside TLS, and records what it saw. It runs its own
// thread and stops by itself after its life time or when destroyed.

#include "test_sertifikasi.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace mirvelta::test {

class TestSmtpSunucusu {
public:
    struct Secenekler {
        SunucuSertifikasi sertifika;
        bool starttls = true; // false: a server that offers no STARTTLS
        int omur_ms = 60'000;
    };

    // What the server has seen so far.
    struct Gorulen {
        int baglanti = 0;
        QStringList komutlar; // command lines in order; AUTH arguments and answers are left out
        bool tls = false;     // the switch to TLS completed
        bool auth = false;    // an AUTH command arrived (inside TLS or not)
        QString kullanici;
        QString sifre;
        QString mail_from;
        QStringList rcpt;
        QList<QByteArray> mesajlar; // the DATA of each message, dots unstuffed
    };

    explicit TestSmtpSunucusu(Secenekler secenekler);
    ~TestSmtpSunucusu();
    TestSmtpSunucusu(const TestSmtpSunucusu&) = delete;
    TestSmtpSunucusu& operator=(const TestSmtpSunucusu&) = delete;

    // 0 when it could not listen.
    quint16 port() const;
    Gorulen gorulen() const;
    // Waits until `adet` messages arrived; false on time-out.
    bool mesaj_bekle(int adet, int ms) const;
    // Waits until every connection made so far is closed.
    bool baglantilar_kapandi(int ms) const;

    struct Ic; // the server thread

private:
    std::unique_ptr<Ic> ic_;
};

} // namespace mirvelta::test

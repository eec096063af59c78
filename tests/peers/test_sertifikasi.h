#pragma once
// Certificates made at test time: a test CA and server certificates it signs (OpenSSL, EC P-256).

#include <QByteArray>
#include <QStringList>

#include <memory>

namespace mirvelta::test {

struct SunucuSertifikasi {
    QByteArray sertifika_pem;
    QByteArray anahtar_pem;
};

class TestCA {
public:
    // A new self-signed CA named `ad`, valid from an hour ago for a day.
    explicit TestCA(const QString& ad = QStringLiteral("Mirvelta Test CA"));
    ~TestCA();
    TestCA(const TestCA&) = delete;
    TestCA& operator=(const TestCA&) = delete;

    QByteArray sertifika_pem() const;
    // A server certificate for the given subject alternative names ("IP:127.0.0.1", "DNS:localhost").
    SunucuSertifikasi imzala(const QStringList& adlar) const;

private:
    struct Ic;
    std::unique_ptr<Ic> ic_;
};

} // namespace mirvelta::test

#pragma once
// A local HTTPS server for the tests: listens on 127.0.0.1 (a free port) with a certificate made at test
// time and answers each request with the handler registered for its method and path. It runs its own
// thread, records every request, and stops by itself after its life time or when destroyed.
//
//   test::TestCA ca;
//   test::TestHttpsSunucusu sunucu({ca.imzala({"IP:127.0.0.1"})});
//   sunucu.isleyici("GET", "/update/manifest.json", [](const test::HttpIstegi&) {
//       return test::HttpYaniti::json_yaniti(R"({"version": "2.0"})");
//   });
//   ... sunucu.adres() + "/update/manifest.json", with ca.sertifika_pem() as the trusted CA ...

#include "test_sertifikasi.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

#include <functional>
#include <memory>

namespace mirvelta::test {

struct HttpIstegi {
    QByteArray yontem;
    QByteArray hedef; // the request target as sent: path and query
    QString yol;      // the decoded path
    QUrlQuery sorgu;
    QList<QPair<QByteArray, QByteArray>> basliklar; // names in lower case
    QByteArray govde;

    QByteArray baslik(const QByteArray& ad_kucuk) const;
    QString sorgu_degeri(const QString& ad) const; // fully decoded
};

struct HttpYaniti {
    int durum = 200;
    QList<QPair<QByteArray, QByteArray>> basliklar;
    QByteArray govde;
    // A slow reply: after `durmadan_once` bytes of the body the server waits `durma_ms` before the rest.
    qint64 durmadan_once = 0;
    int durma_ms = 0;
    // A trickle: the body goes out `damla_bayt` bytes every `damla_ms` milliseconds.
    int damla_bayt = 0;
    int damla_ms = 0;
    // After the body, this many more bytes ('x') go out as fast as the client reads them, never held in
    // memory at once (a reply far larger than anything the client asked for).
    qint64 akis_boyutu = 0;
    // No Content-Length header: the body ends when the server closes the connection.
    bool uzunluk_yok = false;

    static HttpYaniti json_yaniti(const QByteArray& json, int durum = 200);
    static HttpYaniti metin_yaniti(int durum, const QByteArray& govde = {});
};

using HttpIsleyici = std::function<HttpYaniti(const HttpIstegi&)>;

class TestHttpsSunucusu {
public:
    struct Secenekler {
        SunucuSertifikasi sertifika;
        int omur_ms = 120'000;
    };

    explicit TestHttpsSunucusu(Secenekler secenekler);
    ~TestHttpsSunucusu();
    TestHttpsSunucusu(const TestHttpsSunucusu&) = delete;
    TestHttpsSunucusu& operator=(const TestHttpsSunucusu&) = delete;

    // The handler of `yontem` on `yol`; a path ending in "*" is a prefix. A later registration of the
    // same method and path replaces the earlier one. Requests without a handler get 404. Handlers run on
    // the server's thread.
    void isleyici(const QByteArray& yontem, const QString& yol, HttpIsleyici is);

    // 0 when it could not listen.
    quint16 port() const;
    // "https://127.0.0.1:<port>"
    QString adres() const;
    QList<HttpIstegi> istekler() const;
    void istekleri_temizle();
    // Stops the server (the destructor does too); no handler runs afterwards.
    void durdur();

    struct Ic;

private:
    std::unique_ptr<Ic> ic_;
};

// The test CA written as a PEM file at `yol` (for CA_DOSYASI); false when it could not be written.
bool ca_dosyasi_yaz(const TestCA& ca, const QString& yol);

} // namespace mirvelta::test

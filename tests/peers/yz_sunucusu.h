#pragma once
// The generative-AI service for the tests, on the local HTTPS server: the model list (GET
// /v1beta/models) and generateContent (POST /v1beta/models/<name>:generateContent) with canned replies.
// The model's replies are taken from a queue, one per request (each with an optional delay before its
// body), and the last one given is repeated when the queue is empty.
//
//   test::TestCA ca;
//   test::TestYzSunucusu yz(ca);
//   yz.yanit_ekle(R"(```json {"suc": "Hakaret"} ```)");
//   ... YZ_SUNUCUSU = yz.makine(), CA_DOSYASI = the CA written with ca_dosyasi_yaz ...

#include "https_sunucusu.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

namespace mirvelta::test {

class TestYzSunucusu {
public:
    explicit TestYzSunucusu(const TestCA& ca);
    ~TestYzSunucusu() { sunucu_.durdur(); }
    TestYzSunucusu(const TestYzSunucusu&) = delete;
    TestYzSunucusu& operator=(const TestYzSunucusu&) = delete;

    TestHttpsSunucusu& sunucu() { return sunucu_; }
    // "127.0.0.1:<port>", the form of YZ_SUNUCUSU.
    QString makine() const;
    // "https://127.0.0.1:<port>"
    QString adres() const { return sunucu_.adres(); }

    // The body of the model list (by default one 1.5 flash model that offers generateContent).
    void model_listesi(const QByteArray& json, int durum = 200);
    // The model's next reply text (wrapped in the service's reply form), `gecikme_ms` before its body.
    void yanit_ekle(const QString& metin, int gecikme_ms = 0);
    // The next reply as given (status and body).
    void ham_yanit_ekle(int durum, const QByteArray& govde, int gecikme_ms = 0);

    // Requests of generateContent, in the order they came.
    QList<HttpIstegi> uretim_istekleri() const;
    // The prompt text of a generateContent request.
    static QString istem(const HttpIstegi& istek);
    // The model named in a generateContent request's path ("models/...").
    static QString model(const HttpIstegi& istek);

private:
    struct Yanit {
        int durum = 200;
        QByteArray govde;
        int gecikme_ms = 0;
    };
    HttpYaniti siradaki();

    TestHttpsSunucusu sunucu_;
    mutable QMutex kilit_;
    QByteArray liste_ = R"({"models": [{"name": "models/gemini-1.5-flash",
                           "supportedGenerationMethods": ["generateContent", "countTokens"]}]})";
    int liste_durumu_ = 200;
    QList<Yanit> sira_;
    Yanit son_{200, R"({"candidates": [{"content": {"parts": [{"text": "Tamam."}]}}]})", 0};
};

} // namespace mirvelta::test

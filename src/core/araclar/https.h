#pragma once
// One HTTPS request over libcurl: the server's certificate chain and host name are always verified, no
// other scheme is spoken and no redirect is followed. Used by the update, the Drive backup and the AI client.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace mirvelta {

// Once per process, before the first transfer (any thread).
void curl_hazirla();
// Sets a curl handle to verify the server's certificate chain and host name, trusting the CA bundle
// `ca_dosyasi` (UTF-8 path) or, when empty, the system's store. False when an option was refused.
bool curl_tls_dogrula(void* curl, const QByteArray& ca_dosyasi);
// Whether libcurl was built with TLS and speaks `protokol` ("https", "smtp").
bool curl_protokol_destegi(const char* protokol);

struct HttpsIstegi {
    QByteArray yontem = "GET";
    QString url;
    QList<QPair<QByteArray, QByteArray>> basliklar;
    QByteArray govde;
    // A body read from a file instead of `govde` (its whole content is sent).
    QString govde_dosyasi;
    // The connection must be made, and data must keep arriving, within this time.
    std::chrono::milliseconds bekleme_suresi{15'000};
    // When set: the connection must be made within this time instead of `bekleme_suresi`.
    std::optional<std::chrono::milliseconds> baglanti_suresi;
    // When set: the whole request (connection, sending, the reply) ends as a failure after this time.
    std::optional<std::chrono::milliseconds> toplam_sure;
    // Secrets the request carries (an API key in a header): every occurrence in the reply's body and in
    // the failure's reason is replaced by "***" before the reply is handed back.
    QList<QByteArray> gizliler;
    // A CA bundle (PEM) that replaces the system's trust store; empty: the system's store.
    QString ca_dosyasi;
    // Receives the body as it arrives; false ends the transfer with an error. Empty: collected in the reply.
    std::function<bool(const char* veri, qsizetype n)> govde_al;
    // Called as the body arrives: bytes so far, the announced total (-1 when unknown).
    std::function<void(qint64 alinan, qint64 toplam)> ilerleme;
};

struct HttpsYaniti {
    // The transfer failed (connection, TLS, time-out, a refused address): the reason; else empty.
    QString hata;
    // The transfer ended because a time-out ran out.
    bool zaman_asimi = false;
    int durum = 0;
    QByteArray govde;
    // Header names in lower case, in the order they came.
    QList<QPair<QByteArray, QByteArray>> basliklar;

    bool basarili() const { return hata.isEmpty() && durum >= 200 && durum < 300; }
    QByteArray baslik(const QByteArray& ad_kucuk) const;
    // The reason for a reply that was not a success, for a Turkish message: the transfer's error, or
    // "HTTP <status>" with the service's own short message when its body carries one.
    QString hata_metni() const;
};

// Runs the request on the calling thread; never throws.
HttpsYaniti https_istegi(const HttpsIstegi& istek);

// The installation's CA bundle for every HTTPS and mail peer (CA_DOSYASI of mirvelta.ini, a relative path
// taken from the program folder); empty: the system's.
QString kurulum_ca_dosyasi();

} // namespace mirvelta

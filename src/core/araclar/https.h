#pragma once
// One HTTPS request over libcurl: the server's certificate chain and host name are always verified, TLS 1.2
// is the oldest version spoken, no other scheme is spoken and no redirect is followed. Every request has a
// connection limit, a stall limit, an overall time limit and a size limit for the reply's body, set per use;
// past any of them the request fails with its reason. Used by the update, the Drive backup, the AI client
// and the announcement feed.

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
    // The whole request (connection, sending, the reply) ends as a failure after this time.
    std::chrono::milliseconds toplam_sure{120'000};
    // The most bytes the reply's body may hold: a larger announced length fails before the body is read,
    // and the transfer ends as soon as more arrive (also when they go to `govde_al`).
    qint64 azami_boyut = 1024 * 1024;
    // Secrets the request carries (an API key in a header, a client secret in the body): every occurrence in
    // the reply's body, headers and failure reason, as written, JSON-escaped or percent-encoded, is
    // replaced by "***" before the reply is handed back (hata_metni() masks the decoded message too).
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
    // The transfer ended because the body would have been larger than the request's `azami_boyut`.
    bool boyut_asildi = false;
    int durum = 0;
    QByteArray govde;
    // Header names in lower case, in the order they came.
    QList<QPair<QByteArray, QByteArray>> basliklar;

    bool basarili() const { return hata.isEmpty() && durum >= 200 && durum < 300; }
    QByteArray baslik(const QByteArray& ad_kucuk) const;
    // The reason for a reply that was not a success, for a Turkish message: the transfer's error, or
    // "HTTP <status>" with the service's own short message when its body carries one (control and
    // direction characters removed, at most 200 characters, the request's secrets masked).
    QString hata_metni() const;

    // The request's secrets, for hata_metni().
    QList<QByteArray> gizliler;
};

// A text from a server made fit for a box or a console line: control characters (line breaks among them)
// and direction overrides become blanks, runs of blanks one, trimmed, cut to `en_cok` code points.
QString sunucu_metni(const QString& metin, int en_cok = 200);

// Runs the request on the calling thread; never throws.
HttpsYaniti https_istegi(const HttpsIstegi& istek);

// The installation's CA bundle for every HTTPS and mail peer (CA_DOSYASI of mirvelta.ini, a relative path
// taken from the program folder); empty: the system's.
QString kurulum_ca_dosyasi();

} // namespace mirvelta

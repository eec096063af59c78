/*
 * Signs in to Google Drive with OAuth in the system browser, keeps the tokens in an encrypted
 * file, and uses them to upload, list, prune, download and restore database backups. Control runs
 * from authenticate, which fills service and credentials, to the Drive calls, which read the
 * address and bearer token from service. Helpers throw DriveHatasi; the public operations catch it
 * and report through the callback and an empty or false result. Public calls that touch the
 * session hold kilit_, and since they call authenticate while holding it, that mutex must allow
 * relocking by the same thread.
 */
#include "drive_uploader.h"

#include "core/araclar/atomik_yazici.h"
#include "core/araclar/https.h"
#include "core/araclar/kurulum.h"
#include "core/guvenlik_kontrol/guvenlik_kontrol.h"
#include "core/platform/platform.h"
#include "core/sabitler.h"
#include "core/sozluk/saat.h"
#include "core/veritabani/dosya_bicimi.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace mirvelta {

namespace {

using json = nlohmann::json;

// Both scopes go out as one space-separated value. The same text, split at the space, is the
// fallback list in kimlik_coz when a sign-in reply names no scope.
const char* const KAPSAMLAR =
    "https://www.googleapis.com/auth/drive.file https://www.googleapis.com/auth/drive";
const char* const KLASOR_MIME = "application/vnd.google-apps.folder";
const char* const YEDEK_MIME = "application/x-sqlite3";
// Seconds taken off a token's life, so that one about to run out is renewed before a call instead
// of failing during it.
constexpr qint64 SAAT_KAYMASI_S = 10;

// Carries its text as UTF-8 through std::exception, which is why metin decodes what() as UTF-8.
// The messages end up in front of the user or in the log, so they are written as readable Turkish
// phrases.
class DriveHatasi : public std::runtime_error {
public:
    explicit DriveHatasi(const QString& m) : std::runtime_error(m.toStdString()) {}
};

QString metin(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

// Exceptions from the callback are swallowed here. Otherwise a failing progress display would make
// a finished upload count as failed, or throw through the HTTPS call that reports download
// progress.
void bildir(const DriveCb& cb, const QString& m) {
    if (!cb) {
        return;
    }
    try {
        cb(m);
    } catch (...) {
    }
}

void uyar(const QString& m) {
    qWarning().noquote() << m;
}

// Uses the URL alphabet without '=' padding, the form PKCE demands for the code challenge; the
// result also needs no escaping inside a query.
QString base64url(const QByteArray& b) {
    return QString::fromLatin1(b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The length is given in bytes, and the text is a third longer: 48 bytes give 64 characters, 24
// give 32. PKCE accepts verifiers of 43 to 128 characters, so a smaller count for the verifier
// must not go below 32 bytes.
QString rastgele(int bayt) {
    QByteArray b(bayt, Qt::Uninitialized);
    // The buffer starts uninitialized, so any result but 1 has to stop here; its contents would
    // not be random.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(b.data()), bayt) != 1) {
        throw DriveHatasi(QStringLiteral("rastgele değer üretilemedi"));
    }
    return base64url(b);
}

// Reads a member as text whatever its JSON type: the number 3599 and the string "3599" both give
// "3599". A missing member, a null, or a j that is not an object gives an empty string, so callers
// test for emptiness instead of catching exceptions.
QString js(const json& j, const char* ad) {
    const auto it = j.find(ad);
    if (it == j.end() || it->is_null()) {
        return {};
    }
    return it->is_string() ? QString::fromStdString(it->get<std::string>())
                           : QString::fromStdString(it->dump());
}

// Replaces the parser's own error with a fixed message, so no piece of the reply, which may hold
// tokens, gets into a text shown or logged.
json json_coz(const QByteArray& b) {
    try {
        return json::parse(b.constBegin(), b.constEnd());
    } catch (const std::exception&) {
        throw DriveHatasi(QStringLiteral("hizmetin yanıtı okunamadı"));
    }
}

// Builds both POST bodies and, through api_url, query strings. The pairs ("q", "a b") and ("c",
// "d&e") become "q=a%20b&c=d%26e"; a blank turns into %20, not '+'.
QByteArray form(const QList<QPair<QString, QString>>& alanlar) {
    QByteArray govde;
    for (const auto& [ad, deger] : alanlar) {
        if (!govde.isEmpty()) {
            govde += '&';
        }
        govde += QUrl::toPercentEncoding(ad) + '=' + QUrl::toPercentEncoding(deger);
    }
    return govde;
}

// A text value inside a Drive query: quotes and backslashes escaped.
QString q_metni(const QString& s) {
    QString t = s;
    // Backslashes go first. In the other order the backslash put before a quote would itself be
    // doubled, and the quote would end the text again. O'Neil becomes O\'Neil.
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return t;
}

// Compares scheme, host and port and ignores path and query. A missing port counts as 443, so an
// address with ":443" and the same one without it match.
bool ayni_koken(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(443) == b.port(443);
}

// A token that travels in a header: printable ASCII without blanks, so no line can be added to a request.
bool belirtec_uygun(const QString& t) {
    // The length limit keeps the Authorization header bounded. An empty token is refused as well,
    // so callers that accept a missing token must test for that first, as token_oku does.
    if (t.isEmpty() || t.size() > 8192) {
        return false;
    }
    for (const QChar c : t) {
        if (c.unicode() < 0x21 || c.unicode() > 0x7E) {
            return false;
        }
    }
    return true;
}

// Serves both token replies. With eski set, for a refresh, values missing from the reply are
// carried over from the old identity; with null, for a first sign-in, there is nothing to carry
// over.
DriveKimlik kimlik_coz(const json& j, const DriveKimlik* eski) {
    DriveKimlik k;
    if (!j.is_object()) {
        throw DriveHatasi(QStringLiteral("hizmetin yanıtı okunamadı"));
    }
    k.access_token = js(j, "access_token");
    if (k.access_token.isEmpty()) {
        throw DriveHatasi(QStringLiteral("yanıtta erişim belirteci yok"));
    }
    if (!belirtec_uygun(k.access_token)) {
        throw DriveHatasi(QStringLiteral("hizmet geçersiz bir erişim belirteci verdi"));
    }
    k.refresh_token = js(j, "refresh_token");
    // A refresh reply may leave out the refresh token, which means the old one stays in use.
    // Without this copy the next save would lose it and force a new browser sign-in.
    if (k.refresh_token.isEmpty() && eski != nullptr) {
        k.refresh_token = eski->refresh_token;
    }
    bool ok = false;
    const qint64 sure = js(j, "expires_in").toLongLong(&ok);
    // If expires_in is missing or not a whole number, expiry stays invalid, and gecerli then
    // treats the token as having no known end.
    if (ok) {
        // The lifetime counts from the moment the reply is read. Read at 12:00:00 with 3600,
        // expiry is 13:00:00, and gecerli turns false at 12:59:50 because of the ten-second
        // margin.
        k.expiry = saat().simdi().toUTC().addSecs(sure);
    }
    const QString kapsam = js(j, "scope");
    k.scopes = kapsam.isEmpty()
                   ? (eski != nullptr ? eski->scopes : QString::fromLatin1(KAPSAMLAR).split(u' '))
                   : kapsam.split(u' ', Qt::SkipEmptyParts);
    return k;
}

} // namespace

// --- Settings ---------------------------------------------------------------------------------------

DriveAyarlari DriveAyarlari::kurulumdan() {
    // Fields of a default-constructed object serve as fallbacks for the three addresses. The
    // client id and secret have no fallback; when left empty, has_credentials_file turns false.
    DriveAyarlari a;
    a.api_adresi = kurulum_degeri(QStringLiteral("DRIVE_API_ADRESI"), a.api_adresi).trimmed();
    a.yetki_adresi = kurulum_degeri(QStringLiteral("OAUTH_YETKI_ADRESI"), a.yetki_adresi).trimmed();
    a.token_adresi = kurulum_degeri(QStringLiteral("OAUTH_TOKEN_ADRESI"), a.token_adresi).trimmed();
    a.istemci_kimligi = kurulum_degeri(QStringLiteral("DRIVE_ISTEMCI_KIMLIGI")).trimmed();
    a.istemci_sirri = kurulum_degeri(QStringLiteral("DRIVE_ISTEMCI_SIRRI")).trimmed();
    a.ca_dosyasi = kurulum_ca_dosyasi();
    return a;
}

// Judges by the local clock alone and does not ask the service. An empty access token is invalid
// whatever the expiry, which is how token_oku forces a renewal after clearing a malformed one.
bool DriveKimlik::gecerli() const {
    if (access_token.isEmpty()) {
        return false;
    }
    return !expiry.isValid() || saat().simdi().toUTC().addSecs(SAAT_KAYMASI_S) < expiry;
}

// --- Construction -----------------------------------------------------------------------------------

DriveUploader::DriveUploader(const QString& yol, std::optional<DriveAyarlari> ayarlar)
    : base_path(yol.isEmpty() ? BASE_DIR() : yol),
      ayarlar_(ayarlar ? std::move(*ayarlar) : DriveAyarlari::kurulumdan()) {
    // Only a warning: the object is still usable, and authenticate repeats the check and returns
    // false.
    if (!is_available()) {
        uyar(QStringLiteral("[UYARI] Google Drive istemcisi kullanılamıyor: HTTPS desteği yok"));
    }
}

bool DriveUploader::is_available() const {
    return curl_protokol_destegi("https");
}

// No file is looked up here: it tests the two values already held in the settings. Both the
// browser sign-in and the refresh need them.
bool DriveUploader::has_credentials_file() const {
    return !ayarlar_.istemci_kimligi.isEmpty() && !ayarlar_.istemci_sirri.isEmpty();
}

// Static, so that drive_cikis_yedegi can look for a saved sign-in before it builds an uploader.
QString DriveUploader::token_dosyasi(const QString& klasor) {
    return QDir(klasor).filePath(QString::fromLatin1(TOKEN_FILE));
}

QString DriveUploader::token_dosyasi() const {
    return token_dosyasi(base_path);
}

// A time of 5 March 2024, 14:07:09 gives Mirvelta_Yedek_2024-03-05_14-07-09.db. The .db ending
// matters: listele filters on it, so a name without it would drop out of both the list and the
// clean-up.
QString DriveUploader::yedek_adi(const QDateTime& zaman) {
    return QStringLiteral("Mirvelta_Yedek_") + zaman.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) +
           QStringLiteral(".db");
}

// --- Token file -------------------------------------------------------------------------------------

namespace {
// A key given in the settings wins. Otherwise it is derived from the installation's secret word
// and this machine's identity, so reading and writing must run with the same installation on the
// same machine. Without valid installation values there is no key, and both callers throw.
std::optional<Fernet> token_sifresi(const DriveAyarlari& a) {
    if (a.token_sifresi) {
        return a.token_sifresi;
    }
    const KurulumDegerleri& k = kurulum();
    if (!k.gecerli) {
        return std::nullopt;
    }
    return cihaz_sifresi_turet(k.gizli_kelime, platform::makine_kimligi());
}
} // namespace

// A missing file is the normal state before the first sign-in and gives nullopt silently. Any
// other failure gives nullopt with a warning, so authenticate goes on as if nobody had signed in.
// An expired identity is still returned, because its refresh token is needed.
std::optional<DriveKimlik> DriveUploader::token_oku() {
    QFile f(token_dosyasi());
    if (!f.exists()) {
        return std::nullopt;
    }
    try {
        if (!f.open(QIODevice::ReadOnly)) {
            throw DriveHatasi(f.errorString());
        }
        const std::optional<Fernet> sifre = token_sifresi(ayarlar_);
        if (!sifre) {
            throw DriveHatasi(QStringLiteral("şifreleme anahtarı yok"));
        }
        const std::optional<QByteArray> duz = sifre->coz(f.readAll());
        if (!duz) {
            throw DriveHatasi(QStringLiteral("dosya bu bilgisayarda çözülemedi"));
        }
        const json j = json_coz(*duz);
        DriveKimlik k;
        k.access_token = js(j, "token");
        k.refresh_token = js(j, "refresh_token");
        // An empty access token passes without a clear, since gecerli already rejects it; the
        // refresh token is kept in either case.
        if (!k.access_token.isEmpty() && !belirtec_uygun(k.access_token)) {
            k.access_token.clear(); // taken as expired: refreshed or signed in afresh
        }
        const QString bitis = js(j, "expiry");
        if (!bitis.isEmpty()) {
            // Text that is not an ISO date leaves expiry invalid, the same state as an empty
            // value: no known end.
            k.expiry = QDateTime::fromString(bitis, Qt::ISODate);
        }
        if (const auto s = j.find("scopes"); s != j.end() && s->is_array()) {
            for (const json& x : *s) {
                // Entries of another type are skipped, as get<std::string> would throw on them and
                // cost the whole identity.
                if (x.is_string()) {
                    k.scopes << QString::fromStdString(x.get<std::string>());
                }
            }
        }
        return k;
    } catch (const std::exception& e) {
        uyar(QStringLiteral("[UYARI] Token yüklenemedi: ") + metin(e));
        return std::nullopt;
    }
}

// Writes the JSON that token_oku reads back, so the member names "token", "refresh_token",
// "expiry" and "scopes" must stay the same in both. It throws on failure, and authenticate decides
// that this is not fatal.
void DriveUploader::token_yaz(const DriveKimlik& k) {
    json j;
    j["token"] = k.access_token.toStdString();
    j["refresh_token"] = k.refresh_token.toStdString();
    j["token_uri"] = ayarlar_.token_adresi.toStdString();
    j["client_id"] = ayarlar_.istemci_kimligi.toStdString();
    // Stored in UTC, as in 2024-03-05T14:07:09Z, so the value still means the same instant after
    // the computer's time zone changes. An invalid expiry becomes an empty string, which token_oku
    // leaves unset.
    j["expiry"] = k.expiry.isValid() ? k.expiry.toUTC().toString(Qt::ISODate).toStdString() : std::string();
    json kapsamlar = json::array();
    for (const QString& s : k.scopes) {
        kapsamlar.push_back(s.toStdString());
    }
    j["scopes"] = kapsamlar;
    const std::optional<Fernet> sifre = token_sifresi(ayarlar_);
    // Without a key nothing is written, so the tokens never reach the disk as plain text from
    // here.
    if (!sifre) {
        throw DriveHatasi(QStringLiteral("şifreleme anahtarı yok"));
    }
    const std::optional<QByteArray> token = sifre->sifrele(QByteArray::fromStdString(j.dump()));
    if (!token) {
        throw DriveHatasi(QStringLiteral("şifrelenemedi"));
    }
    const QString yol = token_dosyasi();
    QString hata;
    if (!atomik_yaz(yol, *token, &hata, {}, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        throw DriveHatasi(hata);
    }
    // Sets owner-only access on the final path as well as asking for it at the write. A failure
    // throws although the file is already in place; authenticate logs it and the session
    // continues.
    if (!QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        throw DriveHatasi(QStringLiteral("dosya izinleri ayarlanamadı"));
    }
}

// --- Sign-in ----------------------------------------------------------------------------------------

namespace {

// Answers the browser and closes the connection. The waits do the sending themselves, since the
// sign-in loop runs no event loop, and the caller destroys the socket soon after this returns.
void yanit_gonder(QTcpSocket& s, int durum, const QByteArray& neden, const QString& govde_metni) {
    const QByteArray govde =
        QByteArrayLiteral("<!DOCTYPE html><html lang=\"tr\"><head><meta charset=\"utf-8\">"
                          "<title>Mirvelta</title></head><body><p>") +
        govde_metni.toHtmlEscaped().toUtf8() + QByteArrayLiteral("</p></body></html>");
    // Content-Length must count bytes, so the body is converted to UTF-8 first: a letter such as
    // "ı" is one character but two bytes, and a character count would cut the page short.
    s.write("HTTP/1.1 " + QByteArray::number(durum) + ' ' + neden +
            "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
            QByteArray::number(govde.size()) + "\r\nConnection: close\r\n\r\n" + govde);
    s.flush();
    s.waitForBytesWritten(2000);
    s.disconnectFromHost();
    // With nothing left to send, the socket may already be unconnected at this point, and then
    // there is nothing to wait for.
    if (s.state() != QAbstractSocket::UnconnectedState) {
        s.waitForDisconnected(1000);
    }
}

// The request line's target of one HTTP request; empty when none came in time.
QByteArray istek_hedefi(QTcpSocket& s, const QDeadlineTimer& son) {
    QByteArray tampon;
    while (!tampon.contains("\r\n\r\n")) {
        // Checked before each further read, so a client that never ends its headers cannot make
        // the buffer grow without end.
        if (tampon.size() > 16 * 1024) {
            return {};
        }
        // One wait lasts at most ten seconds, and less when the connection's own deadline is
        // nearer. Each wait takes the time left anew, so bytes that trickle in do not extend the
        // deadline.
        const qint64 kalan = std::min<qint64>(son.remainingTime(), 10'000);
        if (kalan <= 0 || !s.waitForReadyRead(static_cast<int>(kalan))) {
            return {};
        }
        tampon += s.readAll();
    }
    // For "GET /?state=x&code=y HTTP/1.1" the split gives three parts, and the middle one,
    // "/?state=x&code=y", is returned. Fewer parts or another method give the empty result that
    // the caller answers with 404.
    const QList<QByteArray> parcalar = tampon.left(tampon.indexOf("\r\n")).split(' ');
    if (parcalar.size() < 3 || parcalar.at(0) != "GET") {
        return {};
    }
    return parcalar.at(1);
}

} // namespace

// Sends one form POST to the token endpoint for both the code exchange and the refresh. It hands
// back the reply whatever its status, so callers must test basarili before they parse it.
HttpsYaniti DriveUploader::token_istegi(const QList<QPair<QString, QString>>& alanlar) {
    HttpsIstegi istek;
    istek.yontem = "POST";
    istek.url = ayarlar_.token_adresi;
    istek.ca_dosyasi = ayarlar_.ca_dosyasi;
    istek.bekleme_suresi = ayarlar_.istek_suresi;
    istek.toplam_sure = ayarlar_.cagri_toplam_suresi;
    istek.azami_boyut = ayarlar_.azami_token_yaniti;
    istek.basliklar = {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept", "application/json"}};
    // What the request carries that is secret, should the endpoint send it back in a reply or an error.
    istek.gizliler = {ayarlar_.istemci_sirri.toUtf8()};
    for (const auto& [ad, deger] : alanlar) {
        // These two values are not secret. Everything else the callers pass, meaning the code, the
        // verifier and the refresh token, joins the client secret in the list.
        if (ad != QLatin1String("grant_type") && ad != QLatin1String("redirect_uri")) {
            istek.gizliler << deger.toUtf8();
        }
    }
    // The client's secret goes in the body only, never in an address.
    istek.govde = form(
        alanlar + QList<QPair<QString, QString>>{{QStringLiteral("client_id"), ayarlar_.istemci_kimligi},
                                                 {QStringLiteral("client_secret"), ayarlar_.istemci_sirri}});
    HttpsYaniti y = https_istegi(istek);
    istek.govde.fill('\0');
    // A successful reply is read for its tokens; what else it says never reaches a text.
    return y;
}

// Runs the authorization code flow with PKCE: listen on this computer, open the browser, wait for
// the redirect that carries our state, then exchange its code for tokens. It blocks until an
// answer comes or oturum_acma_suresi runs out, and it throws on every failure.
DriveKimlik DriveUploader::tarayicida_oturum_ac() {
    if (!has_credentials_file()) {
        throw DriveHatasi(QStringLiteral("Drive istemci kimliği ve sırrı kurulum dosyasında tanımlı değil"));
    }
    // The browser address carries only the SHA-256 hash of this value. The value itself first goes
    // out in the token request, so a code picked up on the way cannot be exchanged without it.
    const QString dogrulayici = rastgele(48);
    const QString meydan_okuma =
        base64url(QCryptographicHash::hash(dogrulayici.toLatin1(), QCryptographicHash::Sha256));
    // Ties the redirect to this one sign-in: the provider sends the value back unchanged, and the
    // loop below ignores requests that lack it.
    const QString durum = rastgele(24);

    QTcpServer dinleyici;
    // Port 0 lets the system choose a free port, and the loopback address keeps other computers
    // out. Listening has to start before the browser opens, because the port is part of the return
    // address.
    if (!dinleyici.listen(QHostAddress::LocalHost, 0)) {
        throw DriveHatasi(QStringLiteral("yerel dinleyici açılamadı: ") + dinleyici.errorString());
    }
    // The same text goes into the authorization request and the token request; OAuth requires the
    // two to match exactly.
    const QString donus = QStringLiteral("http://127.0.0.1:%1/").arg(dinleyici.serverPort());
    QUrl yetki(ayarlar_.yetki_adresi);
    // Starts from the query the configured address may already have, so its own parameters are
    // kept.
    QUrlQuery sorgu(yetki);
    for (const auto& [ad, deger] :
         {std::pair{"response_type", QStringLiteral("code")},
          std::pair{"client_id", ayarlar_.istemci_kimligi}, std::pair{"redirect_uri", donus},
          std::pair{"scope", QString::fromLatin1(KAPSAMLAR)}, std::pair{"state", durum},
          std::pair{"code_challenge", meydan_okuma},
          std::pair{"code_challenge_method", QStringLiteral("S256")},
          std::pair{"access_type", QStringLiteral("offline")},
          std::pair{"prompt", QStringLiteral("consent")}}) {
        // Values are encoded before they are added, since QUrlQuery takes them as already encoded
        // text: the blank between the scopes becomes %20, and a reserved character cannot split a
        // value.
        sorgu.addQueryItem(QString::fromLatin1(ad), QString::fromLatin1(QUrl::toPercentEncoding(deger)));
    }
    yetki.setQuery(sorgu);
    // Checked before the browser opens, so the client id and state are not sent over an
    // unencrypted address.
    if (!yetki.isValid() || yetki.scheme() != QLatin1String("https") || yetki.host().isEmpty()) {
        throw DriveHatasi(QStringLiteral("yetkilendirme adresi HTTPS değil"));
    }
    if (!platform::url_ac(yetki.toString(QUrl::FullyEncoded))) {
        throw DriveHatasi(QStringLiteral("tarayıcı açılamadı"));
    }

    const QDeadlineTimer son(ayarlar_.oturum_acma_suresi);
    QString kod;
    bool state_uyusmadi = false;
    for (;;) {
        const qint64 kalan = son.remainingTime();
        // Connections taken in together wait in the server's queue; waiting again would leave them there
        // until yet another one came.
        if (kalan <= 0 ||
            (!dinleyici.hasPendingConnections() &&
             !dinleyici.waitForNewConnection(static_cast<int>(std::min<qint64>(kalan, 1000))))) {
            // Waits run in slices of at most a second, so a wait that ends empty usually just
            // starts the next round. The loop gives up only at the overall deadline, and the
            // message then tells a foreign answer apart from no answer.
            if (son.hasExpired()) {
                throw DriveHatasi(
                    state_uyusmadi
                        ? QStringLiteral("yetkilendirme yanıtı bu oturum açmaya ait değil (state uyuşmuyor)")
                        : QStringLiteral("tarayıcıdan yanıt gelmedi (zaman aşımı)"));
            }
            continue;
        }
        // The pointer takes over the socket and deletes it at the end of each round, instead of
        // leaving it to the listener until the sign-in ends.
        std::unique_ptr<QTcpSocket> s(dinleyici.nextPendingConnection());
        if (!s) {
            continue;
        }
        // Each connection has its own short limit: a silent or slow one does not hold the listener.
        const QDeadlineTimer baglanti(std::min<qint64>(std::max<qint64>(son.remainingTime(), 0),
                                                       ayarlar_.dinleyici_okuma_suresi.count()));
        const QByteArray hedef = istek_hedefi(*s, baglanti);
        const QUrl url(QString::fromLatin1(hedef));
        // Browsers may ask for other paths on their own, such as /favicon.ico. Those get a 404 and
        // the wait goes on.
        if (hedef.isEmpty() || url.path() != QLatin1String("/")) {
            yanit_gonder(*s, 404, "Not Found", QStringLiteral("Bulunamadı."));
            continue;
        }
        const QUrlQuery q(url);
        if (q.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded) != durum) {
            // Not the provider's answer to this sign-in (another program on this computer, an old tab):
            // answered, and the real redirect is still awaited.
            yanit_gonder(*s, 400, "Bad Request",
                         QStringLiteral("Geçersiz yanıt. Mirvelta'ya dönüp yeniden deneyin."));
            state_uyusmadi = true;
            continue;
        }
        const QString hata = q.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded);
        kod = q.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
        // Reached only once the state matches, so a refusal here belongs to this sign-in and ends
        // it. A reply with neither an error nor a code is treated as a refusal too.
        if (!hata.isEmpty() || kod.isEmpty()) {
            yanit_gonder(*s, 200, "OK",
                         QStringLiteral("Google Drive bağlantısı yapılmadı. Bu pencereyi kapatabilirsiniz."));
            throw DriveHatasi(QStringLiteral("yetkilendirme reddedildi: ") +
                              (hata.isEmpty() ? QStringLiteral("kod yok") : sunucu_metni(hata, 100)));
        }
        yanit_gonder(*s, 200, "OK",
                     QStringLiteral(
                         "Mirvelta Google Drive'a bağlandı. Bu pencereyi kapatıp programa dönebilirsiniz."));
        break;
    }
    dinleyici.close();

    const HttpsYaniti y = token_istegi({{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                                        {QStringLiteral("code"), kod},
                                        {QStringLiteral("redirect_uri"), donus},
                                        {QStringLiteral("code_verifier"), dogrulayici}});
    if (!y.basarili()) {
        throw DriveHatasi(QStringLiteral("belirteç alınamadı: ") + y.hata_metni());
    }
    return kimlik_coz(json_coz(y.govde), nullptr);
}

// Precondition: eski has a refresh token, which authenticate checks. The old identity is passed on
// to kimlik_coz so that its refresh token and scopes survive a reply that omits them.
DriveKimlik DriveUploader::yenile(const DriveKimlik& eski) {
    if (!has_credentials_file()) {
        throw DriveHatasi(QStringLiteral("Drive istemci kimliği ve sırrı kurulum dosyasında tanımlı değil"));
    }
    const HttpsYaniti y = token_istegi({{QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
                                        {QStringLiteral("refresh_token"), eski.refresh_token}});
    if (!y.basarili()) {
        throw DriveHatasi(y.hata_metni());
    }
    return kimlik_coz(json_coz(y.govde), &eski);
}

// Tries the cheapest way first: the saved token, then a refresh, then the browser if tarayici
// allows it. Each failed step empties k, and that leads to the next one. The session fields are
// set at the end, so a failed attempt leaves them as they were.
bool DriveUploader::authenticate(const DriveCb& cb, bool tarayici) {
    std::lock_guard l(kilit_);
    try {
        if (!is_available()) {
            bildir(cb, QStringLiteral("Google API kütüphaneleri yüklü değil!"));
            return false;
        }
        bildir(cb, QStringLiteral("Kimlik doğrulanıyor..."));
        std::optional<DriveKimlik> k = token_oku();
        bool kaydet = false;
        if (k && !k->gecerli()) {
            if (!k->refresh_token.isEmpty()) {
                bildir(cb, QStringLiteral("Token yenileniyor..."));
                try {
                    k = yenile(*k);
                    kaydet = true;
                } catch (const std::exception& e) {
                    uyar(QStringLiteral("[UYARI] Token yenilenemedi: ") + metin(e));
                    // A refused refresh is not the end: with k empty, the code below falls through
                    // to the browser sign-in, or returns false when that is not allowed.
                    k.reset();
                }
            } else {
                k.reset();
            }
        }
        if (!k && !tarayici) {
            return false;
        }
        if (!k) {
            bildir(cb, QStringLiteral("Tarayıcıda Google hesabınızla giriş yapın..."));
            try {
                k = tarayicida_oturum_ac();
                kaydet = true;
            } catch (const std::exception& e) {
                bildir(cb, QStringLiteral("OAuth hatası: ") + metin(e));
                return false;
            }
        }
        // Set only when new tokens were obtained, so an unchanged file is not rewritten. A failed
        // save costs the stored sign-in but not the current session.
        if (kaydet) {
            try {
                token_yaz(*k);
            } catch (const std::exception& e) {
                uyar(QStringLiteral("[UYARI] Token kaydedilemedi: ") + metin(e));
            }
        }
        const QUrl api(ayarlar_.api_adresi);
        // The bearer token is sent to this address on each Drive call, so anything but HTTPS is
        // refused before service is filled.
        if (!api.isValid() || api.scheme() != QLatin1String("https") || api.host().isEmpty()) {
            bildir(cb, QStringLiteral("Drive servisi hatası: geçersiz Drive adresi"));
            return false;
        }
        // These three are set together, after the last check that can fail. The Drive methods
        // dereference service once is_authenticated is true, so the pair must not drift apart.
        credentials = k;
        service = DriveServisi{ayarlar_.api_adresi, k->access_token};
        is_authenticated = true;
        bildir(cb, QStringLiteral("Google Drive bağlantısı başarılı!"));
        return true;
    } catch (const std::exception& e) {
        bildir(cb, QStringLiteral("OAuth hatası: ") + metin(e));
        return false;
    }
}

// --- Drive calls ------------------------------------------------------------------------------------

namespace {

QString api_url(const DriveServisi& s, const QString& yol, const QList<QPair<QString, QString>>& sorgu = {}) {
    QString taban = s.api;
    while (taban.endsWith(QLatin1Char('/'))) {
        taban.chop(1);
    }
    QString url = taban + yol;
    if (!sorgu.isEmpty()) {
        url += QLatin1Char('?') + QString::fromLatin1(form(sorgu));
    }
    return url;
}

// Builds the common part of every Drive call with limits meant for short JSON replies. File
// transfers have to replace toplam_sure, and a download azami_boyut too, or a large backup would
// run into them.
HttpsIstegi servis_istegi(const DriveServisi& s, const DriveAyarlari& a, const QByteArray& yontem,
                          const QString& url) {
    HttpsIstegi i;
    i.yontem = yontem;
    i.url = url;
    i.ca_dosyasi = a.ca_dosyasi;
    i.bekleme_suresi = a.istek_suresi;
    i.toplam_sure = a.cagri_toplam_suresi;
    i.azami_boyut = a.azami_json_yaniti;
    i.basliklar = {{"Authorization", "Bearer " + s.access_token.toUtf8()}, {"Accept", "application/json"}};
    i.gizliler = {s.access_token.toUtf8(), a.istemci_sirri.toUtf8()};
    return i;
}

// Turns an unsuccessful reply into an exception, so callers deal only with good data. An empty
// body becomes an empty object, in which every js lookup gives an empty string.
json json_cagri(const HttpsIstegi& i) {
    const HttpsYaniti y = https_istegi(i);
    if (!y.basarili()) {
        throw DriveHatasi(y.hata_metni());
    }
    return y.govde.isEmpty() ? json::object() : json_coz(y.govde);
}

} // namespace

// Precondition: service is set and kilit_ is held by the caller. Errors are thrown, since the two
// callers treat them differently: the list reports them, the clean-up only logs them.
QList<DriveYedekKaydi> DriveUploader::listele(const QString& klasor, const QString& alanlar,
                                              const QString& sira) {
    const QString q =
        QStringLiteral("'%1' in parents and name contains '.db' and trashed=false").arg(q_metni(klasor));
    const json j = json_cagri(servis_istegi(*service, ayarlar_, "GET",
                                            api_url(*service, QStringLiteral("/drive/v3/files"),
                                                    {{QStringLiteral("q"), q},
                                                     {QStringLiteral("fields"), alanlar},
                                                     {QStringLiteral("orderBy"), sira}})));
    QList<DriveYedekKaydi> liste;
    const auto f = j.find("files");
    if (f != j.end() && f->is_array()) {
        for (const json& d : *f) {
            if (d.is_object()) {
                // Members not asked for in alanlar come back as empty strings; the clean-up
                // requests no size, for example, so it must not rely on one.
                liste.append(
                    {js(d, "id"), js(d, "name"), js(d, "size"), js(d, "createdTime"), js(d, "modifiedTime")});
            }
        }
    }
    return liste;
}

// Finds the backup folder by name or creates it, and keeps the id in folder_id. The search runs on
// each call, so a folder that was deleted or moved to the trash in the meantime is replaced by a
// new one.
std::optional<QString> DriveUploader::_get_or_create_folder(const DriveCb& cb) {
    if (!service) {
        return std::nullopt;
    }
    const QString ad = QString::fromLatin1(DRIVE_FOLDER_NAME);
    try {
        bildir(cb, QStringLiteral("Yedek klasörü aranıyor..."));
        // The two-argument form of arg fills both places in one pass, so a "%2" inside the folder
        // name would not be taken for a placeholder.
        const QString q = QStringLiteral("name='%1' and mimeType='%2' and trashed=false")
                              .arg(q_metni(ad), QString::fromLatin1(KLASOR_MIME));
        const json j = json_cagri(
            servis_istegi(*service, ayarlar_, "GET",
                          api_url(*service, QStringLiteral("/drive/v3/files"),
                                  {{QStringLiteral("q"), q},
                                   {QStringLiteral("spaces"), QStringLiteral("drive")},
                                   {QStringLiteral("fields"), QStringLiteral("files(id, name)")}})));
        const auto f = j.find("files");
        // When several folders share the name, the first one in the reply is used. An entry
        // without an id counts as not found and leads to creation.
        if (f != j.end() && f->is_array() && !f->empty() && !js(f->front(), "id").isEmpty()) {
            folder_id = js(f->front(), "id");
            bildir(cb, QStringLiteral("Klasör bulundu: ") + ad);
            return folder_id;
        }
        bildir(cb, QStringLiteral("Klasör oluşturuluyor: ") + ad);
        HttpsIstegi i = servis_istegi(*service, ayarlar_, "POST",
                                      api_url(*service, QStringLiteral("/drive/v3/files"),
                                              {{QStringLiteral("fields"), QStringLiteral("id")}}));
        i.basliklar.append(QPair<QByteArray, QByteArray>("Content-Type", "application/json; charset=UTF-8"));
        i.govde =
            QByteArray::fromStdString(json{{"name", ad.toStdString()}, {"mimeType", KLASOR_MIME}}.dump());
        const QString id = js(json_cagri(i), "id");
        // An empty id would otherwise be stored and then used as the parent of uploads. The throw
        // lands in the catch below and becomes nullopt.
        if (id.isEmpty()) {
            throw DriveHatasi(QStringLiteral("klasör kimliği dönmedi"));
        }
        folder_id = id;
        bildir(cb, QStringLiteral("Klasör oluşturuldu: ") + ad);
        return folder_id;
    } catch (const std::exception& e) {
        bildir(cb, QStringLiteral("Klasör hatası: ") + metin(e));
        return std::nullopt;
    }
}

// Checks the local file first, so a wrong path costs no sign-in or network call. True means the
// backup itself was stored; the clean-up that follows has no say in the result.
bool DriveUploader::upload_backup(const QString& db_path, const DriveCb& cb) {
    std::lock_guard l(kilit_);
    try {
        if (!QFileInfo(db_path).isFile()) {
            bildir(cb, QStringLiteral("Dosya bulunamadı: ") + db_path);
            return false;
        }
        if (!is_authenticated && !authenticate(cb)) {
            return false;
        }
        const std::optional<QString> klasor = _get_or_create_folder(cb);
        if (!klasor) {
            return false;
        }
        const QString ad = yedek_adi(saat().simdi());
        bildir(cb, QStringLiteral("Yükleniyor: ") + ad);
        try {
            const qint64 boyut = QFileInfo(db_path).size();
            // First half of a resumable upload: this POST sends the name, parent folder, type and
            // size, and the reply's Location header names the address that takes the content.
            HttpsIstegi baslat =
                servis_istegi(*service, ayarlar_, "POST",
                              api_url(*service, QStringLiteral("/upload/drive/v3/files"),
                                      {{QStringLiteral("uploadType"), QStringLiteral("resumable")},
                                       {QStringLiteral("fields"), QStringLiteral("id, name, size")}}));
            baslat.basliklar.append(
                QPair<QByteArray, QByteArray>("Content-Type", "application/json; charset=UTF-8"));
            baslat.basliklar.append(QPair<QByteArray, QByteArray>("X-Upload-Content-Type", YEDEK_MIME));
            baslat.basliklar.append(
                QPair<QByteArray, QByteArray>("X-Upload-Content-Length", QByteArray::number(boyut)));
            baslat.govde = QByteArray::fromStdString(json{
                {"name", ad.toStdString()},
                {"parents", {klasor->toStdString()}},
                {"mimeType", YEDEK_MIME}}.dump());
            // Calls https_istegi directly because the answer sits in a header, and json_cagri
            // would return only the body.
            const HttpsYaniti y = https_istegi(baslat);
            if (!y.basarili()) {
                throw DriveHatasi(y.hata_metni());
            }
            const QUrl oturum(QString::fromLatin1(y.baslik("location")));
            // The file and the access token go only to the service that was asked.
            if (!oturum.isValid() || !ayni_koken(oturum, QUrl(service->api))) {
                throw DriveHatasi(QStringLiteral("hizmet geçersiz bir yükleme adresi verdi"));
            }
            // Built anew from the session address, so it carries the bearer token and the usual
            // limits but none of the headers of the first request.
            HttpsIstegi yukle = servis_istegi(*service, ayarlar_, "PUT", oturum.toString(QUrl::FullyEncoded));
            yukle.basliklar.append(QPair<QByteArray, QByteArray>("Content-Type", YEDEK_MIME));
            yukle.govde_dosyasi = db_path;
            // The time limit for short calls would cut off a large file, so the transfer limit
            // takes its place.
            yukle.toplam_sure = ayarlar_.aktarim_toplam_suresi;
            const json sonuc = json_cagri(yukle);
            // js accepts the size as text or number: "2560" is shown as 2.5 KB. A missing size
            // shows as 0.0 and does not fail the upload.
            const double kb = js(sonuc, "size").toDouble() / 1024.0;
            bildir(cb, QStringLiteral("Yükleme tamamlandı! (") + QString::number(kb, 'f', 1) +
                           QStringLiteral(" KB)"));
        } catch (const std::exception& e) {
            bildir(cb, QStringLiteral("Yükleme hatası: ") + metin(e));
            return false;
        }
        // Runs only after a successful upload, so old backups are not removed unless a new one has
        // arrived.
        _cleanup_old_backups(*klasor, cb);
        return true;
    } catch (const std::exception& e) {
        bildir(cb, QStringLiteral("Yükleme hatası: ") + metin(e));
        return false;
    }
}

// Keeps the keep_count newest files of the folder and deletes the rest. Errors end in the log,
// because a failed clean-up must not turn a good upload into a failure.
void DriveUploader::_cleanup_old_backups(const QString& klasor, const DriveCb& cb, int keep_count) {
    try {
        const QList<DriveYedekKaydi> liste = listele(klasor, QStringLiteral("files(id, name, createdTime)"),
                                                     QStringLiteral("createdTime desc"));
        if (liste.size() <= keep_count) {
            return;
        }
        int silinen = 0;
        // The list is sorted newest first, so everything from index keep_count on is surplus: with
        // 5 files and a count of 3, indexes 3 and 4 go. Changing the sort order would delete the
        // wrong ones.
        for (qsizetype i = keep_count; i < liste.size(); ++i) {
            // The id is encoded so that a slash or question mark in it cannot change which address
            // is deleted.
            const QString yol = QStringLiteral("/drive/v3/files/") +
                                QString::fromLatin1(QUrl::toPercentEncoding(liste.at(i).id));
            const HttpsYaniti y =
                https_istegi(servis_istegi(*service, ayarlar_, "DELETE", api_url(*service, yol)));
            // The first failure stops the loop. Files already deleted stay deleted, and the next
            // upload's clean-up sees what remains.
            if (!y.basarili()) {
                throw DriveHatasi(y.hata_metni());
            }
            ++silinen;
        }
        bildir(cb, QString::number(silinen) + QStringLiteral(" eski yedek silindi."));
    } catch (const std::exception& e) {
        uyar(QStringLiteral("[UYARI] Eski yedek temizleme hatası: ") + metin(e));
    }
}

// An empty list can mean no backups or a failure; only the messages sent to cb tell the two apart.
QList<DriveYedekKaydi> DriveUploader::get_backup_list(const DriveCb& cb) {
    std::lock_guard l(kilit_);
    try {
        if (!is_authenticated && !authenticate(cb)) {
            return {};
        }
        const std::optional<QString> klasor = _get_or_create_folder(cb);
        if (!klasor) {
            return {};
        }
        try {
            return listele(*klasor, QStringLiteral("files(id, name, size, createdTime, modifiedTime)"),
                           QStringLiteral("modifiedTime desc"));
        } catch (const std::exception& e) {
            bildir(cb, QStringLiteral("Liste hatası: ") + metin(e));
            return {};
        }
    } catch (const std::exception& e) {
        bildir(cb, QStringLiteral("Liste hatası: ") + metin(e));
        return {};
    }
}

// Relies on get_backup_list sorting by modifiedTime, latest first. It takes no lock itself and
// passes no callback, so a failure looks the same as having no backup.
std::optional<DriveYedekKaydi> DriveUploader::get_last_backup_info() {
    const QList<DriveYedekKaydi> liste = get_backup_list();
    if (liste.isEmpty()) {
        return std::nullopt;
    }
    return liste.front();
}

// The whole file is held in memory and written only after a successful reply, so a broken transfer
// leaves local_path untouched.
bool DriveUploader::download_backup(const QString& file_id, const QString& local_path, const DriveCb& cb) {
    std::lock_guard l(kilit_);
    try {
        if (!service && !authenticate(cb)) {
            return false;
        }
        bildir(cb, QStringLiteral("Yedek indiriliyor..."));
        HttpsIstegi i = servis_istegi(*service, ayarlar_, "GET",
                                      api_url(*service,
                                              QStringLiteral("/drive/v3/files/") +
                                                  QString::fromLatin1(QUrl::toPercentEncoding(file_id)),
                                              {{QStringLiteral("alt"), QStringLiteral("media")}}));
        i.toplam_sure = ayarlar_.aktarim_toplam_suresi;
        // Replaces the small limit for JSON replies; a backup larger than this setting cannot be
        // downloaded.
        i.azami_boyut = ayarlar_.azami_yedek_boyutu;
        // Starts below zero so that 0% is reported too. After that only a higher percentage is
        // passed on, which keeps the callback from being flooded.
        int son_yuzde = -1;
        // Captures locals by reference, which holds because https_istegi returns the finished
        // reply while they are still alive.
        i.ilerleme = [&](qint64 alinan, qint64 toplam) {
            // With an unknown total there is no percentage to show, and the division below would
            // be by zero.
            if (toplam <= 0) {
                return;
            }
            // 512 of 2048 bytes gives 25. The cap at 100 covers a service that sends more than it
            // announced.
            const int yuzde = static_cast<int>(std::min<qint64>(100, alinan * 100 / toplam));
            if (yuzde > son_yuzde) {
                son_yuzde = yuzde;
                bildir(cb, QStringLiteral("İndiriliyor... ") + QString::number(yuzde) + QStringLiteral("%"));
            }
        };
        const HttpsYaniti y = https_istegi(i);
        if (!y.basarili()) {
            throw DriveHatasi(y.hata_metni());
        }
        QString hata;
        if (!atomik_yaz(local_path, y.govde, &hata, {}, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            throw DriveHatasi(hata);
        }
        bildir(cb, QStringLiteral("İndirme tamamlandı."));
        return true;
    } catch (const std::exception& e) {
        bildir(cb, QStringLiteral("İndirme hatası: ") + metin(e));
        return false;
    }
}

// --- Process-wide uploader and the shell's steps ----------------------------------------------------

DriveUploader& get_drive_uploader(const QString& base_path) {
    // Guards only the creation of the instance; the uploader's own calls are serialized by its
    // kilit_. base_path counts on the first call and is ignored afterwards, and the object lives
    // until the program ends.
    static std::mutex kilit;
    static std::unique_ptr<DriveUploader> tek;
    std::lock_guard l(kilit);
    if (!tek) {
        tek = std::make_unique<DriveUploader>(base_path);
    }
    return *tek;
}

std::optional<QString> drive_veritabani_dosyasi(const QString& klasor) {
    // The order is the priority: if both files exist, DB_NAME wins. Backup and restore both use
    // this function, so they agree on which file is the database.
    for (const char* ad : {DB_NAME, "uzlastirma.db"}) {
        const QString yol = QDir(klasor).filePath(QString::fromLatin1(ad));
        if (QFileInfo(yol).isFile()) {
            return yol;
        }
    }
    return std::nullopt;
}

// The cheap local checks come first: without a token file, a database or client credentials it
// returns before any network use. It builds its own uploader instead of taking the shared one, and
// reports nothing, so that leaving the program is not disturbed.
void drive_cikis_yedegi(const QString& program_klasoru, const std::optional<DriveAyarlari>& ayarlar) {
    try {
        if (!QFileInfo::exists(DriveUploader::token_dosyasi(program_klasoru))) {
            return;
        }
        const std::optional<QString> dosya = drive_veritabani_dosyasi(program_klasoru);
        if (!dosya) {
            return;
        }
        DriveUploader u(program_klasoru, ayarlar);
        if (!u.is_available() || !u.has_credentials_file()) {
            return;
        }
        u.upload_backup(*dosya);
    } catch (...) {
    }
}

// Downloads to a private temporary file, validates the content, closes the store, copies the
// current database aside and only then replaces it. Each step that fails returns before the next,
// so the database is not touched until a checked replacement and a copy exist.
GeriYuklemeSonucu drive_geri_yukle(DriveUploader& uploader, const DriveYedekKaydi& yedek,
                                   const QString& program_klasoru, const std::function<void()>& depo_kapat,
                                   const YedekDogrulayici& dogrula) {
    GeriYuklemeSonucu s;
    try {
        const QString ozel = platform::ozel_gecici_klasor();
        if (ozel.isEmpty()) {
            s.hata = QStringLiteral("Geçici klasör kullanılamıyor; geri yükleme yapılmadı.");
            return s;
        }
        const QString gecici = QDir(ozel).filePath(QString::fromLatin1(DRIVE_RESTORE_DOSYASI));
        QFile::remove(gecici);
        // The result of the removal is not enough, as it is also false when there was no file.
        // What counts is that no old file is left that could be mistaken for the new download.
        if (QFileInfo::exists(gecici)) {
            s.hata = QStringLiteral("Eski geçici geri yükleme dosyası silinemedi; geri yükleme yapılmadı.");
            return s;
        }
        if (!uploader.download_backup(yedek.id, gecici)) {
            QFile::remove(gecici);
            // A separate flag with hata left empty lets the caller word a download failure itself.
            s.indirme_basarisiz = true;
            return s;
        }
        QFile indirilen(gecici);
        QByteArray icerik;
        // If the file cannot be opened, icerik stays empty and goes to the validation below like
        // any other content.
        if (indirilen.open(QIODevice::ReadOnly)) {
            icerik = indirilen.readAll();
            indirilen.close();
        }
        // A validator given by the caller replaces the built-in check entirely. The built-in one
        // hands blob_gecerli a decryptor, so a backup made with another key is meant to be turned
        // down here.
        const bool gecerli =
            dogrula
                ? dogrula(icerik)
                : GuvenlikKontrol::blob_gecerli(icerik, [](const QByteArray& b) -> std::optional<QByteArray> {
                      const std::optional<QString> t = decrypt_database_blob(b);
                      return t ? std::optional<QByteArray>(t->toUtf8()) : std::nullopt;
                  });
        if (!gecerli) {
            QFile::remove(gecici);
            s.hata = QStringLiteral("İndirilen yedek bu kurulumun veritabanı dosyası olarak okunamadı. "
                                    "Yerel verileriniz değiştirilmedi.");
            return s;
        }
        // Done after validation, so a bad download leaves the store open, and before the copy, so
        // the file is no longer in use. From here on the store may be closed even when an error is
        // returned, and callers must allow for that.
        if (depo_kapat) {
            try {
                depo_kapat();
            } catch (...) {
            }
        }
        // Without an existing database the file is created under DB_NAME.
        const QString hedef = drive_veritabani_dosyasi(program_klasoru)
                                  .value_or(QDir(program_klasoru).filePath(QString::fromLatin1(DB_NAME)));
        if (QFileInfo::exists(hedef)) {
            const QFileInfo bilgi(hedef);
            // For uzlastirma.db the copy is named like
            // uzlastirma_geri_yukleme_oncesi_2024-03-05_14-07-09.db and lies beside the original.
            const QString kopya =
                QDir(bilgi.absolutePath())
                    .filePath(bilgi.completeBaseName() + QStringLiteral("_geri_yukleme_oncesi_") +
                              saat().simdi().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) +
                              QStringLiteral(".db"));
            // QFile::copy refuses to overwrite, so a copy left from the same second has to go
            // first.
            QFile::remove(kopya);
            if (!QFile::copy(hedef, kopya)) {
                QFile::remove(gecici);
                s.hata = QStringLiteral("Mevcut veritabanının kopyası alınamadı; geri yükleme yapılmadı.");
                return s;
            }
        }
        QString hata;
        // Writes the bytes already validated in memory instead of reading the temporary file
        // again, so what was checked is exactly what is stored.
        if (!atomik_yaz(hedef, icerik, &hata)) {
            QFile::remove(gecici);
            s.hata = QStringLiteral("Veritabanı dosyası yazılamadı: ") + hata;
            return s;
        }
        const QDateTime zaman = QFileInfo(gecici).lastModified();
        if (zaman.isValid()) {
            QFile f(hedef);
            // ReadWrite opens without truncating, and setFileTime needs an open file. The time is
            // a nicety: if it cannot be set, the restore still counts as successful.
            if (f.open(QIODevice::ReadWrite)) {
                f.setFileTime(zaman, QFileDevice::FileModificationTime);
            }
        }
        QFile::remove(gecici);
        s.basarili = true;
        return s;
    } catch (const std::exception& e) {
        s.hata = metin(e);
        return s;
    } catch (...) {
        s.hata = QStringLiteral("Bilinmeyen hata.");
        return s;
    }
}

} // namespace mirvelta

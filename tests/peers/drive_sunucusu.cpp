/*
 * Plays a sign-in provider, a Drive store and the user's browser for a client under test, with all
 * state in memory. tarayici_ac() stores a code with its PKCE challenge, a browser thread carries
 * the code to the client's loopback listener, token() exchanges it for tokens, and the Drive
 * handlers then accept a request only if yetkili() knows its access token. Handlers run on the
 * HTTPS server's thread while a test calls the public methods from its own, so the maps, token
 * lists and gorulen_ are guarded by kilit_. That mutex is not recursive: yetkili() and
 * dosya_ekle() lock it themselves, so handlers call them before taking the lock.
 */
#include "drive_sunucusu.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace mirvelta::test {

namespace {

using json = nlohmann::json;

// Base 36 gives digits and lower-case letters only, at most 13 of them for 64 bits, so the result
// can stand in a query or a header without escaping.
QString rastgele_metin() {
    return QString::number(QRandomGenerator::global()->generate64(), 36);
}

// The Z at the end of the format is literal text, so the time has to be converted to UTC first.
// The first generated time comes out as 2026-03-01T08:01:00.000Z.
QString zaman_metni(const QDateTime& z) {
    return z.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

// The status goes out twice, as the HTTP status and as error.code in the body, so a client may
// read either. For 404 the body holds {"error": {"code": 404, "message": ...}}.
HttpYaniti hata(int durum, const char* ileti) {
    return HttpYaniti::json_yaniti(
        QByteArray::fromStdString(json{{"error", {{"code", durum}, {"message", ileti}}}}.dump()), durum);
}

// The value of a quoted text in a query clause, with \' and \\ unescaped.
QString tirnak_ici(const QString& s) {
    const qsizetype bas = s.indexOf(QLatin1Char('\''));
    // Searching for the closing quote from the end keeps escaped quotes inside the value:
    // name='O\'Neil' yields O'Neil. A clause without two quotes, or with nothing between them,
    // yields an empty text.
    const qsizetype son = s.lastIndexOf(QLatin1Char('\''));
    if (bas < 0 || son <= bas) {
        return {};
    }
    QString ic = s.mid(bas + 1, son - bas - 1);
    ic.replace(QStringLiteral("\\'"), QStringLiteral("'"));
    ic.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return ic;
}

// Reduces a fields parameter to bare names. Both "files(id,name)" of a listing and "id,name" of a
// single file give the list id, name; when there are parentheses, whatever stands outside them is
// dropped.
QStringList alanlar(const QString& fields) {
    QString f = fields;
    const qsizetype ac = f.indexOf(QLatin1Char('('));
    if (ac >= 0) {
        f = f.mid(ac + 1, f.lastIndexOf(QLatin1Char(')')) - ac - 1);
    }
    QStringList s;
    for (const QString& p : f.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        s << p.trimmed();
    }
    return s;
}

// Builds the JSON of one file with the requested fields only. A name not handled here is left out
// without an error, and an empty request gives an empty object, so a client that forgets to ask
// for a field finds it missing.
json kayit(const TestDriveSunucusu::DriveDosyasi& d, const QStringList& istenen) {
    json j = json::object();
    for (const QString& a : istenen) {
        if (a == QLatin1String("id")) {
            j["id"] = d.id.toStdString();
        } else if (a == QLatin1String("name")) {
            j["name"] = d.name.toStdString();
        } else if (a == QLatin1String("size")) {
            // The size is sent as a JSON string, the way Drive v3 writes its 64-bit integers; a
            // client that expects a number would fail here as it would there.
            j["size"] = std::to_string(d.icerik.size());
        } else if (a == QLatin1String("createdTime")) {
            j["createdTime"] = zaman_metni(d.createdTime).toStdString();
        } else if (a == QLatin1String("modifiedTime")) {
            j["modifiedTime"] = zaman_metni(d.modifiedTime).toStdString();
        } else if (a == QLatin1String("mimeType")) {
            j["mimeType"] = d.mimeType.toStdString();
        }
    }
    return j;
}

} // namespace

TestDriveSunucusu::TestDriveSunucusu(const SunucuSertifikasi& sertifika, QString client_id,
                                     QString client_secret)
    : sunucu_({sertifika}), client_id_(std::move(client_id)), client_secret_(std::move(client_secret)) {
    // The server thread is already running once sunucu_ is built, but the handlers capture this
    // and use the other members. Registering them in the constructor's body means that those
    // members exist before a handler can run.
    sunucu_.isleyici("POST", QStringLiteral("/token"), [this](const HttpIstegi& i) { return token(i); });
    sunucu_.isleyici("GET", QStringLiteral("/drive/v3/files"),
                     [this](const HttpIstegi& i) { return liste(i); });
    sunucu_.isleyici("POST", QStringLiteral("/drive/v3/files"),
                     [this](const HttpIstegi& i) { return olustur(i); });
    sunucu_.isleyici("POST", QStringLiteral("/upload/drive/v3/files"),
                     [this](const HttpIstegi& i) { return yukleme_baslat(i); });
    sunucu_.isleyici("PUT", QStringLiteral("/upload/drive/v3/files"),
                     [this](const HttpIstegi& i) { return yukleme_govdesi(i); });
    // The pattern keeps its last slash, so it matches /drive/v3/files/f1 but not the bare
    // /drive/v3/files of the listing. The two cannot take each other's requests, whatever the
    // order of registration.
    sunucu_.isleyici("GET", QStringLiteral("/drive/v3/files/*"),
                     [this](const HttpIstegi& i) { return sil_veya_al(i); });
    sunucu_.isleyici("DELETE", QStringLiteral("/drive/v3/files/*"),
                     [this](const HttpIstegi& i) { return sil_veya_al(i); });
}

TestDriveSunucusu::~TestDriveSunucusu() {
    // Browser threads use this object's members, and destroying a std::thread that is still
    // joinable ends the process, so they are joined first. The join can last as long as the
    // time-outs inside the thread.
    for (std::thread& t : tarayicilar_) {
        t.join();
    }
    // Stopped explicitly because sunucu_ is the first member and is therefore destroyed last:
    // without this, a handler could still run after the mutex and the maps are gone.
    sunucu_.durdur();
}

// A clock that moves one minute per call instead of reading the real time. Files added in quick
// succession get distinct, increasing times, which makes the orderBy results repeatable. It
// changes saat_ without locking, so the caller must hold kilit_, as dosya_ekle() does.
QDateTime TestDriveSunucusu::saat() {
    saat_ = saat_.addSecs(60);
    return saat_;
}

// Counts the request before it checks the token, so drive_istekleri() includes the refused ones. A
// token is accepted if it was ever handed out: expires_in is only reported to the client and not
// enforced here.
bool TestDriveSunucusu::yetkili(const HttpIstegi& i) const {
    ++const_cast<std::atomic<int>&>(drive_istek_);
    const QByteArray b = i.baslik("authorization");
    QMutexLocker l(&kilit_);
    // "Bearer " is seven characters long, so mid(7) is the bare token. The comparison covers the
    // whole token, including the text from erisim_eki().
    return b.startsWith("Bearer ") && erisim_.contains(QString::fromLatin1(b.mid(7)));
}

// Returns false when the request is not one the provider would accept, and true once the answer is
// on its way, since the redirect itself is made later by a thread. The caller can therefore go on
// to serve its listener without waiting for the browser.
bool TestDriveSunucusu::tarayici_ac(const QString& url) {
    const QUrl u(url);
    const QUrlQuery q(u);
    auto deger = [&](const char* ad) {
        return q.queryItemValue(QString::fromLatin1(ad), QUrl::FullyDecoded);
    };
    const QString donus = deger("redirect_uri");
    const QString durum = deger("state");
    QString hedef;
    {
        QMutexLocker l(&kilit_);
        // The request is counted and recorded before it is checked, so a test can look into the
        // parameters of a refused one as well.
        ++gorulen_.yetki_istegi;
        gorulen_.adresler << QString::fromLatin1(u.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority));
        gorulen_.client_id = deger("client_id");
        gorulen_.redirect_uri = donus;
        gorulen_.scope = deger("scope");
        gorulen_.state = durum;
        gorulen_.code_challenge = deger("code_challenge");
        gorulen_.code_challenge_method = deger("code_challenge_method");
        if (u.path() != QLatin1String("/o/oauth2/auth") || deger("response_type") != QLatin1String("code") ||
            gorulen_.client_id != client_id_ || !donus.startsWith(QStringLiteral("http://127.0.0.1:"))) {
            return false;
        }
        const Onay o = onay_;
        // The user who never answers: the browser counts as opened, yet no thread starts and no
        // code is stored, so the client has to reach its own time-out.
        if (o == Onay::Cevapsiz) {
            return true;
        }
        const QString kod = rastgele_metin();
        // The challenge is kept under the code so that token() can later compare it with the
        // verifier. This also happens for the refusing modes, whose answers do not carry the code.
        kodlar_[kod] = gorulen_.code_challenge;
        QUrlQuery cevap;
        if (o == Onay::Reddet) {
            cevap.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
        } else if (o == Onay::Kodsuz) {
        } else {
            cevap.addQueryItem(QStringLiteral("code"), kod);
        }
        // The state is returned in every mode that redirects. With BaskaState the code is genuine
        // and only the state differs, so a client that skips the state check would go on to a
        // successful exchange.
        cevap.addQueryItem(QStringLiteral("state"), o == Onay::BaskaState ? QStringLiteral("baska") : durum);
        QUrl r(donus);
        r.setQuery(cevap);
        hedef = QString::fromLatin1(r.toEncoded());
    }
    // Raised before the thread exists; raised inside it, tarayici_bitti() could see zero in
    // between and report a browser that has not started as finished.
    ++acik_tarayici_;
    // The thread has no event loop, so its sockets work through the blocking waitFor calls. hedef
    // is copied in because the local variable is gone by the time the thread runs.
    tarayicilar_.emplace_back([this, hedef] {
        const QUrl r(hedef);
        const quint16 port = static_cast<quint16>(r.port());
        // Declared outside the loops so that these connections stay open until the thread ends,
        // through the favicon and the real redirect too. A listener that serves one connection at
        // a time would get stuck on them.
        std::vector<std::unique_ptr<QTcpSocket>> sessizler;
        if (araya_girenler_) {
            auto baglan = [port] {
                auto s = std::make_unique<QTcpSocket>();
                s->connectToHost(QStringLiteral("127.0.0.1"), port);
                s->waitForConnected(10'000);
                return s;
            };
            // A silent one, and one that trickles: both stay open while the others ask.
            sessizler.push_back(baglan());
            sessizler.push_back(baglan());
            sessizler.back()->write("G");
            sessizler.back()->flush();
            for (const QByteArray& yol :
                 {QByteArray("/?state=baska&code=sahte"), QByteArray("/?code=sahte")}) {
                std::unique_ptr<QTcpSocket> s = baglan();
                s->write("GET " + yol + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
                s->flush();
                QByteArray cevap;
                QDeadlineTimer son(30'000);
                while (!cevap.contains("\r\n") && !son.hasExpired() &&
                       s->state() == QAbstractSocket::ConnectedState) {
                    // back() is the trickling connection, the second one pushed. It gets one more
                    // byte on each pass, and a pass waits at most 200 ms for the reply, so its
                    // request keeps growing without ever being complete.
                    if (sessizler.size() > 1 &&
                        sessizler.back()->state() == QAbstractSocket::ConnectedState) {
                        sessizler.back()->write("E");
                        sessizler.back()->flush();
                    }
                    s->waitForReadyRead(200);
                    cevap += s->readAll();
                }
                // The second word of the status line is the status: "HTTP/1.1 400 Bad Request"
                // records 400. If no reply came, the value is empty and 0 is recorded, so the list
                // still has one entry per request.
                const QList<QByteArray> ilk = cevap.left(cevap.indexOf("\r\n")).split(' ');
                QMutexLocker l(&kilit_);
                gorulen_.araya_girenler << ilk.value(1).toInt();
            }
        }
        // A browser asks for the icon too: the listener answers it and keeps waiting.
        for (const QByteArray& yol :
             {QByteArray("/favicon.ico"), r.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority)}) {
            QTcpSocket s;
            s.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(r.port()));
            if (!s.waitForConnected(10'000)) {
                break;
            }
            s.write("GET " + yol + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
            s.waitForBytesWritten(10'000);
            QDeadlineTimer son(30'000);
            // Reads until the listener closes the connection, as a browser would while loading the
            // page. The deadline keeps a listener that never closes from blocking the join in the
            // destructor for good.
            while (s.state() == QAbstractSocket::ConnectedState && !son.hasExpired()) {
                s.waitForReadyRead(200);
                s.readAll();
            }
        }
        // Reached after a failed connection too, since that only breaks out of the loop; otherwise
        // tarayici_bitti() would wait for its full time.
        --acik_tarayici_;
    });
    return true;
}

// Polls every 20 ms and returns false if a browser thread is still at work after ms milliseconds.
// With no browser started it returns true at once.
bool TestDriveSunucusu::tarayici_bitti(int ms) const {
    QDeadlineTimer son(ms);
    while (acik_tarayici_ > 0) {
        if (son.hasExpired()) {
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

// Serves both grants from the form-encoded body. The code grant hands out a refresh token and an
// access token, the refresh grant only a new access token, so a client must keep the refresh token
// it already has.
HttpYaniti TestDriveSunucusu::token(const HttpIstegi& i) {
    const QUrlQuery f(QString::fromLatin1(i.govde));
    auto deger = [&](const char* ad) {
        return f.queryItemValue(QString::fromLatin1(ad), QUrl::FullyDecoded);
    };
    QMutexLocker l(&kilit_);
    gorulen_.istemci_sirri = deger("client_secret");
    // Tested before the client's credentials, so that even a request with a wrong secret is
    // echoed. The counters are still raised, which lets a test see which grant was tried.
    if (token_yankila_) {
        ++(deger("grant_type") == QLatin1String("refresh_token") ? gorulen_.yenileme : gorulen_.kod_takasi);
        const std::string govde = i.govde.toStdString();
        return HttpYaniti::json_yaniti(
            QByteArray::fromStdString(
                json{{"error", {{"code", 400}, {"message", govde}}}, {"error_description", govde}}.dump()),
            400);
    }
    if (deger("client_id") != client_id_ || deger("client_secret") != client_secret_) {
        return HttpYaniti::json_yaniti(R"({"error": "invalid_client"})", 401);
    }
    const QString tur = deger("grant_type");
    json cevap;
    if (tur == QLatin1String("authorization_code")) {
        ++gorulen_.kod_takasi;
        const auto k = kodlar_.find(deger("code"));
        gorulen_.code_verifier = deger("code_verifier");
        // PKCE S256: the verifier is hashed with SHA-256 and written in base64url without the
        // trailing "=". Padding or the ordinary alphabet would not match the stored challenge.
        const QString s256 = QString::fromLatin1(
            QCryptographicHash::hash(gorulen_.code_verifier.toLatin1(), QCryptographicHash::Sha256)
                .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
        gorulen_.verifier_uyustu = k != kodlar_.end() && s256 == k->second;
        // The redirect address must equal the one of the latest authorisation request, as OAuth
        // requires. A failed attempt leaves the code in place.
        if (!gorulen_.verifier_uyustu || deger("redirect_uri") != gorulen_.redirect_uri) {
            return HttpYaniti::json_yaniti(R"({"error": "invalid_grant"})", 400);
        }
        // A code works once; sending it again gets invalid_grant because it is no longer found.
        kodlar_.erase(k);
        const QString yenileme = QStringLiteral("rt-") + rastgele_metin();
        yenileme_ << yenileme;
        cevap["refresh_token"] = yenileme.toStdString();
    } else if (tur == QLatin1String("refresh_token")) {
        ++gorulen_.yenileme;
        // yenilemeyi_reddet() makes a valid refresh token look revoked, so a test can drive the
        // client back to a new sign-in without touching the stored tokens.
        if (yenileme_ret_ || !yenileme_.contains(deger("refresh_token"))) {
            return HttpYaniti::json_yaniti(R"({"error": "invalid_grant"})", 400);
        }
    } else {
        return HttpYaniti::json_yaniti(R"({"error": "unsupported_grant_type"})", 400);
    }
    const QString erisim = QStringLiteral("at-") + rastgele_metin() + erisim_eki_;
    erisim_ << erisim;
    cevap["access_token"] = erisim.toStdString();
    cevap["expires_in"] = omur_.load();
    cevap["token_type"] = "Bearer";
    cevap["scope"] = "https://www.googleapis.com/auth/drive.file https://www.googleapis.com/auth/drive";
    return HttpYaniti::json_yaniti(QByteArray::fromStdString(cevap.dump()));
}

HttpYaniti TestDriveSunucusu::liste(const HttpIstegi& i) {
    if (!yetkili(i)) {
        return hata(401, "Invalid Credentials");
    }
    // Checked after the token, so a failing listing still needs a valid one and a 401 is never
    // hidden by the 500.
    if (liste_ret_) {
        return hata(500, "Backend Error");
    }
    const QStringList kosullar = i.sorgu_degeri(QStringLiteral("q")).split(QStringLiteral(" and "));
    QMutexLocker l(&kilit_);
    // Pointers into dosyalar_ avoid copying the contents of the files; they stay valid because the
    // lock is held until the JSON is built.
    std::vector<const DriveDosyasi*> secilen;
    for (const QString& id : sira_) {
        const DriveDosyasi& d = dosyalar_.at(id);
        bool uyar = true;
        // All conditions must hold. The loop does not stop at the first mismatch, so a condition
        // this subset does not know is answered with 400 even if an earlier one has already ruled
        // the file out.
        for (const QString& k : kosullar) {
            const QString t = k.trimmed();
            if (t == QLatin1String("trashed=false")) {
                uyar = uyar && !d.trashed;
            } else if (t.startsWith(QStringLiteral("name="))) {
                uyar = uyar && d.name == tirnak_ici(t);
            } else if (t.startsWith(QStringLiteral("mimeType="))) {
                uyar = uyar && d.mimeType == tirnak_ici(t);
            } else if (t.startsWith(QStringLiteral("name contains"))) {
                uyar = uyar && d.name.contains(tirnak_ici(t));
            } else if (t.endsWith(QStringLiteral(" in parents"))) {
                uyar = uyar && d.parents.contains(tirnak_ici(t));
            } else {
                return hata(400, "Invalid Value");
            }
        }
        if (uyar) {
            secilen.push_back(&d);
        }
    }
    const QString sira = i.sorgu_degeri(QStringLiteral("orderBy"));
    if (sira == QLatin1String("createdTime desc")) {
        // Newest first; the stable sort leaves files with equal times in the order they were
        // added, so the answer does not vary between runs.
        std::stable_sort(secilen.begin(), secilen.end(),
                         [](auto* a, auto* b) { return a->createdTime > b->createdTime; });
    } else if (sira == QLatin1String("modifiedTime desc")) {
        std::stable_sort(secilen.begin(), secilen.end(),
                         [](auto* a, auto* b) { return a->modifiedTime > b->modifiedTime; });
    } else if (!sira.isEmpty()) {
        return hata(400, "Invalid orderBy");
    }
    const QStringList istenen = alanlar(i.sorgu_degeri(QStringLiteral("fields")));
    json files = json::array();
    for (const DriveDosyasi* d : secilen) {
        files.push_back(kayit(*d, istenen));
    }
    return HttpYaniti::json_yaniti(QByteArray::fromStdString(json{{"files", files}}.dump()));
}

HttpYaniti TestDriveSunucusu::olustur(const HttpIstegi& i) {
    if (!yetkili(i)) {
        return hata(401, "Invalid Credentials");
    }
    // With exceptions turned off, malformed JSON gives a discarded value, which is not an object
    // and so ends in the 400 below.
    const json m = json::parse(i.govde.constBegin(), i.govde.constEnd(), nullptr, false);
    if (!m.is_object() || !m.contains("name")) {
        return hata(400, "Bad metadata");
    }
    DriveDosyasi d;
    d.name = QString::fromStdString(m["name"].get<std::string>());
    d.mimeType = QString::fromStdString(m.value("mimeType", std::string()));
    const QString id = dosya_ekle(d);
    QMutexLocker l(&kilit_);
    return HttpYaniti::json_yaniti(QByteArray::fromStdString(
        kayit(dosyalar_.at(id), alanlar(i.sorgu_degeri(QStringLiteral("fields")))).dump()));
}

// First step of a resumable upload: it stores the metadata and answers with an address in
// Location, to which the client then sends the content. No file exists until that second step.
HttpYaniti TestDriveSunucusu::yukleme_baslat(const HttpIstegi& i) {
    if (!yetkili(i)) {
        return hata(401, "Invalid Credentials");
    }
    if (i.sorgu_degeri(QStringLiteral("uploadType")) != QLatin1String("resumable")) {
        return hata(400, "Only resumable uploads");
    }
    const QString yukleme = rastgele_metin();
    QString koken = adres();
    {
        QMutexLocker l(&kilit_);
        if (!yukleme_koken_.isEmpty()) {
            koken = yukleme_koken_;
        }
        // The fields parameter comes with this request but is needed for the answer to the PUT, so
        // it is kept after the metadata, separated by a line break. The metadata must therefore be
        // JSON on a single line.
        yuklemeler_[yukleme] =
            QString::fromUtf8(i.govde) + QLatin1Char('\n') + i.sorgu_degeri(QStringLiteral("fields"));
    }
    HttpYaniti y = HttpYaniti::metin_yaniti(200);
    y.basliklar.append(
        {"Location",
         (koken + QStringLiteral("/upload/drive/v3/files?uploadType=resumable&upload_id=") + yukleme)
             .toLatin1()});
    return y;
}

HttpYaniti TestDriveSunucusu::yukleme_govdesi(const HttpIstegi& i) {
    if (!yetkili(i)) {
        return hata(401, "Invalid Credentials");
    }
    // Refused before the upload is looked up, so its entry survives the 503 and the same address
    // works again once the refusal is switched off.
    if (yukleme_ret_) {
        return hata(503, "Service Unavailable");
    }
    QString kayitli;
    {
        QMutexLocker l(&kilit_);
        const auto it = yuklemeler_.find(i.sorgu_degeri(QStringLiteral("upload_id")));
        if (it == yuklemeler_.end()) {
            return hata(404, "No such upload");
        }
        kayitli = it->second;
        // An upload address can be used once: the entry goes with the first accepted PUT, and a
        // repeat gets 404. The whole content has to come in that one request.
        yuklemeler_.erase(it);
    }
    const QString meta = kayitli.section(QLatin1Char('\n'), 0, 0);
    const QString fields = kayitli.section(QLatin1Char('\n'), 1);
    const json m = json::parse(meta.toStdString(), nullptr, false);
    DriveDosyasi d;
    d.name = QString::fromStdString(m.value("name", std::string()));
    d.mimeType = QString::fromStdString(m.value("mimeType", std::string()));
    for (const auto& p : m.value("parents", json::array())) {
        d.parents << QString::fromStdString(p.get<std::string>());
    }
    d.icerik = i.govde;
    const QString id = dosya_ekle(d);
    QMutexLocker l(&kilit_);
    return HttpYaniti::json_yaniti(
        QByteArray::fromStdString(kayit(dosyalar_.at(id), alanlar(fields)).dump()));
}

// Serves both DELETE and GET for a single file; the id is whatever follows the common prefix of
// the path.
HttpYaniti TestDriveSunucusu::sil_veya_al(const HttpIstegi& i) {
    if (!yetkili(i)) {
        return hata(401, "Invalid Credentials");
    }
    const QString id = i.yol.mid(QStringLiteral("/drive/v3/files/").size());
    QMutexLocker l(&kilit_);
    const auto it = dosyalar_.find(id);
    if (it == dosyalar_.end()) {
        return hata(404, "File not found");
    }
    if (i.yontem == "DELETE") {
        dosyalar_.erase(it);
        // sira_ must lose the id together with dosyalar_: liste() and dosyalar() look up each id
        // of sira_ with at(), which throws for one that is missing.
        sira_.erase(std::remove(sira_.begin(), sira_.end(), id), sira_.end());
        return HttpYaniti::metin_yaniti(204);
    }
    if (i.sorgu_degeri(QStringLiteral("alt")) != QLatin1String("media")) {
        return hata(400, "alt=media expected");
    }
    HttpYaniti y;
    y.basliklar = {{"Content-Type", "application/octet-stream"}};
    y.govde = it->second.icerik;
    return y;
}

// Fills in what the caller left out and returns the id. The first file without an id becomes f1,
// and without dates it gets 08:01 as both its creation and its modification time. Dates that were
// set are kept, so a test can add old files.
QString TestDriveSunucusu::dosya_ekle(const DriveDosyasi& d) {
    QMutexLocker l(&kilit_);
    DriveDosyasi k = d;
    if (k.id.isEmpty()) {
        k.id = QStringLiteral("f%1").arg(++sayac_);
    }
    if (!k.createdTime.isValid()) {
        k.createdTime = saat();
    }
    if (!k.modifiedTime.isValid()) {
        k.modifiedTime = k.createdTime;
    }
    sira_.push_back(k.id);
    dosyalar_[k.id] = k;
    return k.id;
}

std::vector<TestDriveSunucusu::DriveDosyasi> TestDriveSunucusu::dosyalar() const {
    QMutexLocker l(&kilit_);
    std::vector<DriveDosyasi> s;
    for (const QString& id : sira_) {
        s.push_back(dosyalar_.at(id));
    }
    return s;
}

QString TestDriveSunucusu::klasor_id() const {
    for (const DriveDosyasi& d : dosyalar()) {
        if (d.name == QLatin1String("Mirvelta_Yedek") &&
            d.mimeType == QLatin1String("application/vnd.google-apps.folder")) {
            return d.id;
        }
    }
    return {};
}

// Works on a copy, so repeated calls do not add the server's addresses twice. The browser's
// addresses come first, then those the server received, not merged by time. The server's own lock
// is taken inside kilit_; this cannot deadlock, because the server releases its lock before it
// calls a handler.
TestDriveSunucusu::Gorulen TestDriveSunucusu::gorulen() const {
    QMutexLocker l(&kilit_);
    Gorulen g = gorulen_;
    for (const HttpIstegi& i : sunucu_.istekler()) {
        g.adresler << QString::fromLatin1(i.hedef);
    }
    return g;
}

int TestDriveSunucusu::drive_istekleri() const {
    return drive_istek_;
}

} // namespace mirvelta::test

/*
 * Runs single HTTPS requests over libcurl and turns their outcome into a reply with a status, a
 * body and a readable reason. https_istegi checks the address, sets up a curl handle and performs
 * the transfer; curl's callbacks fill the reply through an Aktarim on its stack and note there why
 * they stopped a transfer. Those notes are read before curl's own error text, and the request's
 * secrets are masked as the last step. hata_metni() masks once more, because decoding a JSON body
 * can bring a secret back.
 */
#include "https.h"

#include "core/araclar/kurulum.h"
#include "core/araclar/turkce_metin.h"
#include "core/sabitler.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace mirvelta {

void curl_hazirla() {
    // Threads that arrive together wait here until the one initialisation has finished.
    static std::once_flag bir_kez;
    std::call_once(bir_kez, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool curl_tls_dogrula(void* curl, const QByteArray& ca_dosyasi) {
    CURL* h = static_cast<CURL*>(curl);
    // The results are chained, so one refused option makes the whole call false; https_istegi then
    // sends nothing.
    bool tamam =
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2)) == CURLE_OK;
    if (!ca_dosyasi.isEmpty()) {
        tamam = tamam && curl_easy_setopt(h, CURLOPT_CAINFO, ca_dosyasi.constData()) == CURLE_OK;
    } else {
#ifdef _WIN32
        // Lets a curl built on OpenSSL use the Windows certificate store; elsewhere curl's
        // built-in default applies.
        tamam = tamam &&
                curl_easy_setopt(h, CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NATIVE_CA)) == CURLE_OK;
#endif
    }
    return tamam;
}

bool curl_protokol_destegi(const char* protokol) {
    const curl_version_info_data* bilgi = curl_version_info(CURLVERSION_NOW);
    if (bilgi == nullptr || (bilgi->features & CURL_VERSION_SSL) == 0 || bilgi->protocols == nullptr) {
        return false;
    }
    for (const char* const* p = bilgi->protocols; *p != nullptr; ++p) {
        // The comparison is case-sensitive and curl lists its protocols in lower case, so "HTTPS"
        // would not be found.
        if (std::strcmp(*p, protokol) == 0) {
            return true;
        }
    }
    return false;
}

// Gives the first header of that name. The name must be in lower case, as baslik_cb stores it; a
// missing header and an empty one both give an empty value.
QByteArray HttpsYaniti::baslik(const QByteArray& ad_kucuk) const {
    for (const auto& [ad, deger] : basliklar) {
        if (ad == ad_kucuk) {
            return deger;
        }
    }
    return {};
}

namespace {

// Every form in which a secret can come back: as written, JSON-escaped (also with "\/"), percent-encoded.
QList<QByteArray> gizli_bicimleri(const QByteArray& g) {
    QList<QByteArray> b{g};
    const std::string js =
        nlohmann::json(g.toStdString()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // dump() returns the text in quotes, which are cut off here: a"b is dumped as "a\"b" and kept
    // as a\"b. Invalid UTF-8 is replaced rather than thrown on.
    QByteArray kacisli = QByteArray::fromStdString(js.substr(1, js.size() - 2));
    b << kacisli;
    kacisli.replace("/", "\\/");
    b << kacisli << QUrl::toPercentEncoding(QString::fromUtf8(g));
    b.removeIf([&](const QByteArray& x) { return x.isEmpty(); });
    // Longest first, so a short form does not break up a longer one: for the secret /x, replacing
    // /x first would turn \/x into \*** and leave the backslash behind. Sorting also puts equal
    // forms side by side for std::unique.
    std::sort(b.begin(), b.end(), [](const QByteArray& x, const QByteArray& y) {
        return x.size() != y.size() ? x.size() > y.size() : x < y;
    });
    b.erase(std::unique(b.begin(), b.end()), b.end());
    return b;
}

QString gizlileri_ort(QString metin, const QList<QByteArray>& gizliler) {
    for (const QByteArray& g : gizliler) {
        if (!g.isEmpty()) {
            for (const QByteArray& b : gizli_bicimleri(g)) {
                metin.replace(QString::fromUtf8(b), QStringLiteral("***"));
            }
        }
    }
    return metin;
}

} // namespace

QString sunucu_metni(const QString& metin, int en_cok) {
    QString t;
    t.reserve(std::min<qsizetype>(metin.size(), en_cok * 2 + 2));
    bool bosluk = false;
    for (const QChar c : metin) {
        const char16_t u = c.unicode();
        // The marks and overrides that turn the direction of a text go; C0 and C1 controls and DEL become
        // blanks.
        if (u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) ||
            (u >= 0x2066 && u <= 0x2069)) {
            continue;
        }
        const bool yasak = u < 0x20 || (u >= 0x7F && u <= 0x9F);
        if (yasak || c.isSpace()) {
            // A blank is only remembered here and written before the next kept character, so runs
            // shrink to one and blanks at either end vanish: " a\n\n b " gives "a b".
            bosluk = !t.isEmpty();
            continue;
        }
        if (bosluk) {
            t += QLatin1Char(' ');
            bosluk = false;
        }
        t += c;
        // A code point takes at most two UTF-16 units. With en_cok 200 the loop stops at 403
        // units, which is still more than 200 code points, so a huge text is not walked to its
        // end.
        if (t.size() > en_cok * 2 + 2) {
            break;
        }
    }
    return kod_noktasi_ile_kisalt(t, en_cok);
}

QString HttpsYaniti::hata_metni() const {
    if (!hata.isEmpty()) {
        return sunucu_metni(gizlileri_ort(hata, gizliler), 300);
    }
    QString metin = QStringLiteral("HTTP %1").arg(durum);
    try {
        // Two shapes are understood: {"error":{"message":"bad key"}} with status 401 gives "HTTP
        // 401: bad key", and {"error":"invalid_grant"} gives that word. A body that is not JSON
        // throws, and the status alone remains.
        const nlohmann::json j = nlohmann::json::parse(govde.constBegin(), govde.constEnd());
        std::string ileti;
        if (j.is_object()) {
            const auto e = j.find("error");
            if (e != j.end() && e->is_object() && e->contains("message") && (*e)["message"].is_string()) {
                ileti = (*e)["message"].get<std::string>();
            } else if (e != j.end() && e->is_string()) {
                ileti = e->get<std::string>();
            }
        }
        const QString temiz = sunucu_metni(gizlileri_ort(QString::fromStdString(ileti), gizliler));
        if (!temiz.isEmpty()) {
            metin += QStringLiteral(": ") + temiz;
        }
    } catch (...) {
    }
    return metin;
}

namespace {

// State shared by https_istegi and the callbacks during one transfer. iptal and buyuk record why a
// callback stopped, since curl itself reports only a general write error.
struct Aktarim {
    const HttpsIstegi* istek;
    HttpsYaniti* yanit;
    bool iptal = false;
    bool buyuk = false;
    qint64 alinan = 0;
    qint64 toplam = -1;
    QFile* kaynak = nullptr;
};

size_t yaz_cb(char* veri, size_t boyut, size_t adet, void* kullanici) {
    auto* a = static_cast<Aktarim*>(kullanici);
    const size_t n = boyut * adet;
    // Checked before the block is stored: with a limit of 1000 and 900 bytes taken, a block of 200
    // is refused whole, while one of 100 still fits.
    if (a->alinan + static_cast<qint64>(n) > a->istek->azami_boyut) {
        a->buyuk = true;
        return 0;
    }
    try {
        if (a->istek->govde_al) {
            if (!a->istek->govde_al(veri, static_cast<qsizetype>(n))) {
                a->iptal = true;
                return 0;
            }
        } else {
            a->yanit->govde.append(veri, static_cast<qsizetype>(n));
        }
        a->alinan += static_cast<qint64>(n);
        if (a->istek->ilerleme) {
            a->istek->ilerleme(a->alinan, a->toplam);
        }
    } catch (...) {
        // An exception must not pass through curl's C code, so it ends the transfer like a refusal
        // by govde_al; returning 0 for a non-empty block makes curl stop.
        a->iptal = true;
        return 0;
    }
    return n;
}

size_t baslik_cb(char* veri, size_t boyut, size_t adet, void* kullanici) {
    auto* a = static_cast<Aktarim*>(kullanici);
    const size_t n = boyut * adet;
    const QByteArray satir = QByteArray(veri, static_cast<qsizetype>(n)).trimmed();
    if (satir.startsWith("HTTP/")) {
        a->yanit->basliklar.clear(); // a new reply (after 100 Continue)
        return n;
    }
    const qsizetype iki_nokta = satir.indexOf(':');
    // Skips lines without a name, such as the blank line that ends the headers. Only the first
    // colon splits, so a value may contain more.
    if (iki_nokta > 0) {
        const QByteArray ad = satir.left(iki_nokta).trimmed().toLower();
        const QByteArray deger = satir.mid(iki_nokta + 1).trimmed();
        a->yanit->basliklar.append({ad, deger});
        if (ad == "content-length") {
            bool ok = false;
            const qint64 t = deger.toLongLong(&ok);
            // An unreadable length counts as unknown; yaz_cb still enforces the limit on what
            // arrives.
            a->toplam = ok ? t : -1;
            if (ok && t > a->istek->azami_boyut) {
                a->buyuk = true;
                return 0;
            }
        }
    }
    return n;
}

size_t oku_cb(char* hedef, size_t boyut, size_t adet, void* kullanici) {
    auto* a = static_cast<Aktarim*>(kullanici);
    const qint64 n = a->kaynak->read(hedef, static_cast<qint64>(boyut * adet));
    // Zero means end of file and finishes the upload; a read error aborts it instead of passing a
    // shortened body off as complete.
    return n < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(n);
}

// Replaces every secret of the request in what the reply hands back (its body, headers and reason).
void yanittaki_gizlileri_ort(HttpsYaniti& y, const QList<QByteArray>& gizliler) {
    static const QByteArray ORTU = "***";
    for (const QByteArray& g : gizliler) {
        if (g.isEmpty()) {
            continue;
        }
        for (const QByteArray& b : gizli_bicimleri(g)) {
            y.govde.replace(b, ORTU);
            // Only values are masked, so baslik() still finds headers by name.
            for (auto& [ad, deger] : y.basliklar) {
                deger.replace(b, ORTU);
            }
        }
    }
    y.hata = gizlileri_ort(y.hata, gizliler);
    y.gizliler = gizliler;
}

} // namespace

HttpsYaniti https_istegi(const HttpsIstegi& istek) {
    HttpsYaniti yanit;
    // Strict mode refuses a malformed address instead of repairing it.
    const QUrl url(istek.url, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
        url.host().isEmpty()) {
        yanit.hata = QStringLiteral("geçersiz HTTPS adresi");
        return yanit;
    }
    curl_hazirla();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> c(curl_easy_init(), &curl_easy_cleanup);
    if (!c) {
        yanit.hata = QStringLiteral("HTTPS istemcisi başlatılamadı");
        return yanit;
    }
    CURL* h = c.get();
    Aktarim a{&istek, &yanit};
    QFile kaynak(istek.govde_dosyasi);
    if (!istek.govde_dosyasi.isEmpty()) {
        if (!kaynak.open(QIODevice::ReadOnly)) {
            yanit.hata = kaynak.errorString();
            return yanit;
        }
        a.kaynak = &kaynak;
    }

    const QByteArray adres = url.toEncoded();
    const QByteArray ca = istek.ca_dosyasi.toUtf8();
    // Starts empty, so an empty buffer after a failure means curl gave no detail and the general
    // text for the code is used.
    char hata_tamponu[CURL_ERROR_SIZE] = {0};
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> basliklar(nullptr, &curl_slist_free_all);
    for (const auto& [ad, deger] : istek.basliklar) {
        const QByteArray satir = ad + ": " + deger;
        curl_slist* yeni = curl_slist_append(basliklar.get(), satir.constData());
        if (yeni == nullptr) {
            yanit.hata = QStringLiteral("istek başlıkları hazırlanamadı");
            return yanit;
        }
        // Appending to a non-empty list returns the same head, so ownership is released first; a
        // plain reset would free the list it is about to keep.
        basliklar.release();
        basliklar.reset(yeni);
    }
    // Without this curl waits for "100 Continue" before sending a large body.
    if (curl_slist* yeni = curl_slist_append(basliklar.get(), "Expect:")) {
        basliklar.release();
        basliklar.reset(yeni);
    }

    bool tamam = true;
    auto ayarla = [&](CURLcode rc) { tamam = tamam && rc == CURLE_OK; };
    // curl takes whole seconds here, so the time is rounded up: 1500 ms gives 2. The minimum is 1
    // because 0 would switch the stall check off.
    const long sure_s = std::max<long>(1, static_cast<long>((istek.bekleme_suresi.count() + 999) / 1000));
    ayarla(curl_easy_setopt(h, CURLOPT_URL, adres.constData()));
    ayarla(curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https"));
    // A redirect comes back as an ordinary reply, for example with durum 302, and basarili() is
    // false for it.
    ayarla(curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L));
    tamam = tamam && curl_tls_dogrula(h, ca);
    // Keeps curl from using signals for time-outs, which is required when several threads make
    // requests.
    ayarla(curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L));
    const auto baglanti = istek.baglanti_suresi.value_or(istek.bekleme_suresi);
    ayarla(curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(baglanti.count())));
    // At least 1 ms, since 0 would mean no limit.
    ayarla(curl_easy_setopt(h, CURLOPT_TIMEOUT_MS,
                            static_cast<long>(std::max<qint64>(1, istek.toplam_sure.count()))));
    ayarla(curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(istek.azami_boyut)));
    // A stall (under one byte a second for the whole waiting time) ends the transfer, as a read time-out.
    ayarla(curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L));
    ayarla(curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, sure_s));
    ayarla(curl_easy_setopt(h, CURLOPT_ERRORBUFFER, hata_tamponu));
    ayarla(curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &yaz_cb));
    ayarla(curl_easy_setopt(h, CURLOPT_WRITEDATA, &a));
    ayarla(curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &baslik_cb));
    ayarla(curl_easy_setopt(h, CURLOPT_HEADERDATA, &a));
    if (basliklar) {
        ayarla(curl_easy_setopt(h, CURLOPT_HTTPHEADER, basliklar.get()));
    }
    const QByteArray yontem = istek.yontem.toUpper();
    if (a.kaynak != nullptr) {
        // Upload mode sends a PUT; for another method only the name in the request line is
        // replaced below.
        ayarla(curl_easy_setopt(h, CURLOPT_UPLOAD, 1L));
        ayarla(curl_easy_setopt(h, CURLOPT_READFUNCTION, &oku_cb));
        ayarla(curl_easy_setopt(h, CURLOPT_READDATA, &a));
        ayarla(curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(kaynak.size())));
        if (yontem != "PUT") {
            ayarla(curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, yontem.constData()));
        }
    } else if (yontem == "POST" || !istek.govde.isEmpty()) {
        // curl keeps this pointer without copying, so istek.govde must stay unchanged until the
        // transfer ends. The explicit size lets the body contain zero bytes.
        ayarla(curl_easy_setopt(h, CURLOPT_POSTFIELDS, istek.govde.constData()));
        ayarla(curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(istek.govde.size())));
        if (yontem != "POST") {
            ayarla(curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, yontem.constData()));
        }
    } else if (yontem != "GET") {
        ayarla(curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, yontem.constData()));
    }
    // If any option was refused, the TLS checks among them, the request is not sent.
    if (!tamam) {
        yanit.hata = QStringLiteral("HTTPS isteği hazırlanamadı");
        return yanit;
    }
    const CURLcode rc = curl_easy_perform(h);
    long durum = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &durum);
    // Filled in even after a failure: a transfer cut off in the body can show durum 200 together
    // with a reason in hata, so the status alone does not mean success.
    yanit.durum = static_cast<int>(durum);
    if (rc != CURLE_OK) {
        yanit.zaman_asimi = rc == CURLE_OPERATION_TIMEDOUT;
        yanit.boyut_asildi = a.buyuk || rc == CURLE_FILESIZE_EXCEEDED;
        // The size comes first because a block refused for its size reaches curl as a write error,
        // which would otherwise give a misleading reason.
        if (yanit.boyut_asildi) {
            yanit.hata = QStringLiteral("yanıt %1 bayt sınırını aşıyor").arg(istek.azami_boyut);
        } else if (yanit.zaman_asimi) {
            yanit.hata = QStringLiteral("sunucu zamanında yanıt vermedi (zaman aşımı)");
        } else if (a.iptal) {
            yanit.hata = QStringLiteral("alınan veri yazılamadı");
        } else {
            const QString ayrinti = QString::fromUtf8(hata_tamponu).trimmed();
            yanit.hata = ayrinti.isEmpty() ? QString::fromUtf8(curl_easy_strerror(rc)) : ayrinti;
        }
    }
    // Runs after the reason is chosen, so curl's own error text is masked too.
    yanittaki_gizlileri_ort(yanit, istek.gizliler);
    return yanit;
}

QString kurulum_ca_dosyasi() {
    const QString yol = kurulum_degeri(QStringLiteral("CA_DOSYASI")).trimmed();
    // An empty value must stay empty to select the system's store; joined to the folder it would
    // name the folder itself.
    if (yol.isEmpty() || !QDir::isRelativePath(yol)) {
        return yol;
    }
    // Beside the installation file, whatever folder the program was started from.
    return QDir(BASE_DIR()).absoluteFilePath(yol);
}

} // namespace mirvelta

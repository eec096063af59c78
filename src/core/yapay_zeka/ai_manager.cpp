/*
 * Sends document text to a generative-AI REST service and turns the reply into a summary paragraph
 * or a cleaned JSON case record, and also tests for an internet connection. Both operations check
 * the key and the text length, build a prompt and pass it to uret, which gets a model name, posts
 * the request and joins the reply's text pieces. A summary is then cleaned as one text, while case
 * data goes through json_ayikla and degerleri_temizle. One deadline covers the model list and the
 * request together. The chosen model is kept in a cache shared by all threads under a mutex.
 */
#include "ai_manager.h"

#include "core/araclar/hata_kutusu.h"
#include "core/araclar/https.h"
#include "core/araclar/kurulum.h"
#include "core/araclar/turkce_metin.h"
#include "core/sozluk/ayar_anahtarlari.h"
#include "core/veritabani/dbmanager.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QHash>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <exception>
#include <mutex>
#include <vector>

namespace mirvelta {

namespace {

const QString VARSAYILAN_SUNUCU = QStringLiteral("generativelanguage.googleapis.com");
const QString VARSAYILAN_SINAMA_ADRESI = QStringLiteral("8.8.8.8:53");
// Both lower limits are inclusive and count code points: a text of 49 is refused for a summary,
// one of 50 is sent.
constexpr int OZET_ALT_SINIRI = 50;
constexpr int AYIKLAMA_ALT_SINIRI = 10;
// The model list is followed over at most this many pages.
constexpr int EN_COK_SAYFA = 10;

// A key that can travel in a header: printable ASCII without blanks (no line break can reach the request).
bool anahtar_bicimi_uygun(const QString& anahtar) {
    // The range also guarantees that toLatin1 in istek_hazirla loses nothing, since every accepted
    // character is one ASCII byte.
    for (const QChar c : anahtar) {
        if (c.unicode() < 0x21 || c.unicode() > 0x7E) {
            return false;
        }
    }
    // The loop accepts an empty key because it has nothing to reject, so emptiness is tested here.
    return !anahtar.isEmpty();
}

// A model name as it goes into the request path: "models/" and letters, digits, ".", "-", "_".
bool model_adi_uygun(const QString& ad) {
    // "models/" is 7 characters long, so a size of 7 or less means that no name follows the
    // prefix.
    if (!ad.startsWith(QLatin1String("models/")) || ad.size() <= 7) {
        return false;
    }
    // A second "/" or a "?", "%" or "#" is refused, so a name from the service's list cannot add a
    // path segment or a query to the request address.
    for (qsizetype i = 7; i < ad.size(); ++i) {
        const char16_t c = ad.at(i).unicode();
        const bool uygun = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                           c == u'.' || c == u'-' || c == u'_';
        if (!uygun) {
            return false;
        }
    }
    return true;
}

// Anything but a text gives an empty string. For the page token in model_sec this means that a
// token of another type ends the paging.
QString js_metin(const nlohmann::ordered_json& j) {
    return j.is_string() ? QString::fromStdString(j.get<std::string>()) : QString();
}

// The replace handler writes U+FFFD for invalid UTF-8; the default handler would throw instead.
std::string json_yaz(const nlohmann::ordered_json& j) {
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

using Saat = std::chrono::steady_clock;

// Zero or negative once the deadline has passed, so callers must test for that before they use it
// as a duration.
std::chrono::milliseconds kalan_sure(Saat::time_point son) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(son - Saat::now());
}

// Builds the parts shared by the list and the generate request. Every time limit is bounded by
// what is left until `son`: with 3 seconds left, a connection limit of 10 seconds becomes 3.
HttpsIstegi istek_hazirla(const QString& anahtar, const YzAyarlari& a, const QByteArray& yontem,
                          const QString& url, Saat::time_point son) {
    HttpsIstegi i;
    i.yontem = yontem;
    i.url = url;
    i.ca_dosyasi = a.ca_dosyasi;
    // The deadline may pass between the caller's check and this line; the floor of 1 ms keeps a
    // zero or negative duration out of the request.
    const std::chrono::milliseconds kalan = std::max(kalan_sure(son), std::chrono::milliseconds(1));
    i.baglanti_suresi = std::min(a.baglanti_suresi, kalan);
    i.bekleme_suresi = kalan;
    i.toplam_sure = kalan;
    i.azami_boyut = a.azami_yanit;
    const QByteArray k = anahtar.toLatin1();
    i.basliklar = {{"x-goog-api-key", k}};
    i.gizliler = {k};
    return i;
}

// Callers append paths that begin with "/", so trailing slashes are dropped to avoid a double one.
// The cache key uses this form too, so an address with and without the final slash shares one
// cached model.
QString sunucu_kok(const YzAyarlari& a) {
    QString s = a.sunucu.trimmed();
    while (s.endsWith(QLatin1Char('/'))) {
        s.chop(1);
    }
    return s;
}

// One request to the model; the reply's text, or the failure's reason in `hata` (never holding the key).
std::optional<QString> uret(const QString& istem, const QString& anahtar, const YzAyarlari& a,
                            QString& hata) {
    // Tested before anything is sent, because the model list request already carries the key in
    // its header.
    if (!anahtar_bicimi_uygun(anahtar)) {
        hata = QStringLiteral("API anahtarı geçersiz karakterler içeriyor.");
        return std::nullopt;
    }
    // One overall limit for the whole press.
    const Saat::time_point son = Saat::now() + a.toplam_sure;
    // May itself make several requests up to the same `son`, which is why the remaining time is
    // tested again before the POST is built.
    const QString model = AIManager::model_getir(anahtar, a, son);
    if (kalan_sure(son).count() <= 0) {
        hata = QStringLiteral("Servis zamanında yanıt vermedi (zaman aşımı).");
        return std::nullopt;
    }
    HttpsIstegi i = istek_hazirla(
        anahtar, a, "POST",
        sunucu_kok(a) + QStringLiteral("/v1beta/") + model + QStringLiteral(":generateContent"), son);
    nlohmann::ordered_json govde;
    // The brace depth matters to nlohmann::json: the inner pair makes a key and value, the pair
    // around it an object, and array() keeps the single element in a list. The result is
    // [{"role":"user","parts":[{"text":...}]}].
    govde["contents"] = nlohmann::ordered_json::array(
        {{{"role", "user"}, {"parts", nlohmann::ordered_json::array({{{"text", istem.toStdString()}}})}}});
    i.govde = QByteArray::fromStdString(json_yaz(govde));
    i.basliklar.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json; charset=UTF-8")));
    const HttpsYaniti y = https_istegi(i);
    if (!y.basarili()) {
        // A time-out and an oversized reply get their own wording; any other failure uses the text
        // the HTTPS layer gives.
        hata = y.zaman_asimi ? QStringLiteral("Servis zamanında yanıt vermedi (zaman aşımı).")
               : y.boyut_asildi
                   ? QStringLiteral("Servisin yanıtı çok büyük (en çok %1 bayt).").arg(a.azami_yanit)
                   : y.hata_metni();
        return std::nullopt;
    }
    try {
        const auto j = nlohmann::ordered_json::parse(y.govde.constBegin(), y.govde.constEnd());
        QString metin;
        bool bulundu = false;
        // Each level is checked before it is indexed, because operator[] on a const JSON object
        // must not be called with a missing key.
        if (j.is_object() && j.contains("candidates") && j["candidates"].is_array() &&
            !j["candidates"].empty()) {
            const auto& aday = j["candidates"][0];
            if (aday.is_object() && aday.contains("content") && aday["content"].is_object() &&
                aday["content"].contains("parts") && aday["content"]["parts"].is_array()) {
                // A reply may arrive in several parts, which are joined without a separator: "Bir
                // " and "iki" give "Bir iki". `bulundu` is kept apart from `metin` so that an
                // empty text still counts as a reply.
                for (const auto& parca : aday["content"]["parts"]) {
                    if (parca.is_object() && parca.contains("text") && parca["text"].is_string()) {
                        metin += js_metin(parca["text"]);
                        bulundu = true;
                    }
                }
            }
        }
        if (!bulundu) {
            hata = QStringLiteral("Servisin yanıtında metin yok.");
            return std::nullopt;
        }
        // The reply's JSON may have written the key with escapes: masked once it is decoded.
        metin.replace(anahtar, QStringLiteral("***"));
        return metin;
    } catch (const std::exception&) {
        hata = QStringLiteral("Servisin yanıtı okunamadı.");
        return std::nullopt;
    }
}

} // namespace

YzAyarlari YzAyarlari::kurulumdan() {
    YzAyarlari a;
    QString sunucu = kurulum_degeri(QStringLiteral("YZ_SUNUCUSU"), VARSAYILAN_SUNUCU).trimmed();
    if (sunucu.isEmpty()) {
        sunucu = VARSAYILAN_SUNUCU;
    }
    // A host (and port); an address written with its scheme is taken as it is (only https is spoken).
    a.sunucu = sunucu.contains(QLatin1String("://")) ? sunucu : QStringLiteral("https://") + sunucu;
    a.ca_dosyasi = kurulum_ca_dosyasi();
    return a;
}

void AIManager::hata_gosterici_ayarla(HataGosterici gosterici) {
    hata_kutusu_ayarla(std::move(gosterici));
}

QString AIManager::get_api_key() {
    return get_api_key(db());
}

QString AIManager::get_api_key(DBManager& depo) {
    // Trimmed because a blank or line break picked up when the key was pasted would make
    // anahtar_bicimi_uygun refuse it.
    return depo.ayar_getir(ayar::GOOGLE_API_KEY.anahtar(), ayar::GOOGLE_API_KEY.varsayilan()).trimmed();
}

QString AIManager::metni_kisalt(const QString& metin) {
    return kod_noktasi_ile_kisalt(metin, METIN_SINIRI);
}

// Walks the pages of the list and remembers the best name so far in `secilen`, which every early
// return hands back. `okundu` stays false on those returns, so model_getir does not cache a choice
// made from a partly read list.
QString AIManager::model_sec(const QString& anahtar, const YzAyarlari& a,
                             std::optional<std::chrono::steady_clock::time_point> son_, bool* okundu) {
    const Saat::time_point son = son_.value_or(Saat::now() + a.toplam_sure);
    QString secilen = VARSAYILAN_MODEL;
    QString sayfa_isareti;
    if (okundu != nullptr) {
        *okundu = false;
    }
    // If the tenth page still names a next one, the loop ends with `okundu` false and the choice
    // is used for this request without being cached.
    for (int sayfa = 0; sayfa < EN_COK_SAYFA; ++sayfa) {
        if (kalan_sure(son).count() <= 0) {
            return secilen;
        }
        QUrl url(sunucu_kok(a) + QStringLiteral("/v1beta/models"));
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("pageSize"), QStringLiteral("1000"));
        if (!sayfa_isareti.isEmpty()) {
            // Encoded by hand because QUrlQuery leaves a "+" as it is and a server may read that
            // as a blank; "a+b" travels as "a%2Bb".
            q.addQueryItem(QStringLiteral("pageToken"),
                           QString::fromLatin1(QUrl::toPercentEncoding(sayfa_isareti)));
        }
        url.setQuery(q);
        HttpsIstegi istek = istek_hazirla(anahtar, a, "GET", url.toString(QUrl::FullyEncoded), son);
        // Replaces the reply limit set by istek_hazirla with the smaller one meant for a list
        // page.
        istek.azami_boyut = a.azami_liste_sayfasi;
        const HttpsYaniti y = https_istegi(istek);
        if (!y.basarili()) {
            return secilen;
        }
        try {
            const auto j = nlohmann::ordered_json::parse(y.govde.constBegin(), y.govde.constEnd());
            if (!j.is_object()) {
                return secilen;
            }
            if (j.contains("models") && j["models"].is_array()) {
                for (const auto& m : j["models"]) {
                    if (!m.is_object() || !m.contains("name") || !m["name"].is_string()) {
                        continue;
                    }
                    bool uretir = false;
                    if (m.contains("supportedGenerationMethods") &&
                        m["supportedGenerationMethods"].is_array()) {
                        // The loop variable hides the HTTPS reply of the same name until the loop
                        // ends.
                        for (const auto& y : m["supportedGenerationMethods"]) {
                            uretir = uretir || (y.is_string() && y.get<std::string>() == "generateContent");
                        }
                    }
                    const QString ad = js_metin(m["name"]);
                    if (!uretir || !model_adi_uygun(ad)) {
                        continue;
                    }
                    const QString k = ad.toLower();
                    // The first match ends the search at once, without reading further pages, and
                    // counts as a completed read. Both words may stand anywhere in the name, so
                    // "models/gemini-1.5-flash-002" matches.
                    if (k.contains(QLatin1String("flash")) && k.contains(QLatin1String("1.5"))) {
                        if (okundu != nullptr) {
                            *okundu = true;
                        }
                        return ad;
                    }
                    // Each match overwrites the one before, so the last in list order stays,
                    // unless a later flash 1.5 model returns first.
                    if ((k.contains(QLatin1String("pro")) && k.contains(QLatin1String("1.5"))) ||
                        k.contains(QLatin1String("gemini-pro"))) {
                        secilen = ad;
                    }
                }
            }
            sayfa_isareti = j.contains("nextPageToken") ? js_metin(j["nextPageToken"]) : QString();
        } catch (const std::exception&) {
            return secilen;
        }
        // No further page, so the list was read to its end. This holds even when no name matched,
        // and the default model is then cached like any other choice.
        if (sayfa_isareti.isEmpty()) {
            if (okundu != nullptr) {
                *okundu = true;
            }
            break;
        }
    }
    return secilen;
}

namespace {
// Guards every access to the cache, since requests may run on several worker threads.
std::mutex model_kilidi;
QHash<QByteArray, QString>& model_onbellegi() {
    static QHash<QByteArray, QString> h;
    return h;
}
// The line break separates server and key, so that two different pairs cannot run together into
// the same text before hashing.
QByteArray model_anahtari(const QString& anahtar, const YzAyarlari& a) {
    // The key itself is not kept: its digest stands for it.
    return QCryptographicHash::hash((sunucu_kok(a) + QLatin1Char('\n') + anahtar).toUtf8(),
                                    QCryptographicHash::Sha256);
}
} // namespace

QString AIManager::model_getir(const QString& anahtar, const YzAyarlari& a,
                               std::chrono::steady_clock::time_point son) {
    const QByteArray k = model_anahtari(anahtar, a);
    {
        // The lock covers the lookup and the copy of the name, not the network call below. Two
        // threads that both miss may each read the list, and the later insert simply replaces the
        // earlier one.
        std::lock_guard l(model_kilidi);
        if (const auto it = model_onbellegi().constFind(k); it != model_onbellegi().constEnd()) {
            return *it;
        }
    }
    bool okundu = false;
    const QString m = model_sec(anahtar, a, son, &okundu);
    // A choice from an unfinished list is returned but not stored, so a passing network failure
    // does not fix the model for the rest of the run.
    if (okundu) {
        std::lock_guard l(model_kilidi);
        model_onbellegi().insert(k, m);
    }
    return m;
}

void AIManager::model_onbellegini_temizle() {
    std::lock_guard l(model_kilidi);
    model_onbellegi().clear();
}

namespace {

// A value as the form takes it: a text cleaned and capped, a number or truth value as written; no value for
// anything else.
std::optional<QString> deger_metni(const YzDosyaVerisi& d, bool cok_satir, const QString& anahtar) {
    // Records from json_ayikla already hold their numbers as text, so on that path the second
    // branch serves truth values, written as "true" or "false". Null, arrays and objects give no
    // value, and the callers then leave the field out.
    QString t;
    if (d.is_string()) {
        t = QString::fromStdString(d.get<std::string>());
    } else if (d.is_number() || d.is_boolean()) {
        t = QString::fromStdString(d.dump());
    } else {
        return std::nullopt;
    }
    // Masked before shortening, since a key cut in half by the limit would no longer match. The
    // emptiness test is needed because QString::replace with an empty search text inserts the mask
    // between the characters.
    if (!anahtar.isEmpty()) {
        t.replace(anahtar, QStringLiteral("***"));
    }
    const int sinir = cok_satir ? AIManager::COK_SATIR_SINIRI : AIManager::TEK_SATIR_SINIRI;
    if (!cok_satir) {
        return sunucu_metni(t, sinir);
    }
    // Lines are cleaned one by one so that the breaks between them survive. The limit applies to
    // each line and again to the joined text: three lines of 4,000 pass singly, make 12,002 with
    // two breaks and are cut to 5,000.
    QStringList satirlar;
    for (const QString& satir : t.split(QLatin1Char('\n'))) {
        satirlar << sunucu_metni(satir, sinir);
    }
    return kod_noktasi_ile_kisalt(satirlar.join(QLatin1Char('\n')).trimmed(), sinir);
}

// Decided by field name alone, for the case record and for each party. The names must match the
// keys requested in ayiklama_istemi.
bool cok_satirli(const std::string& ad) {
    return ad == "konu_ozeti" || ad == "ozet" || ad == "adres";
}

// Copies one party. {"ad_soyad":"A","tckn":null} becomes {"ad_soyad":"A"}, so readers must expect
// fields to be absent.
YzDosyaVerisi duz_nesne(const YzDosyaVerisi& o, const QString& anahtar) {
    YzDosyaVerisi n = YzDosyaVerisi::object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (const std::optional<QString> v = deger_metni(it.value(), cok_satirli(it.key()), anahtar)) {
            n[it.key()] = v->toStdString();
        }
    }
    return n;
}

} // namespace

// Builds a new object and leaves `kayit` unchanged. Field names are not checked against a list: an
// unknown key with a usable value is kept.
YzDosyaVerisi AIManager::degerleri_temizle(const YzDosyaVerisi& kayit, const QString& anahtar) {
    if (!kayit.is_object()) {
        return YzDosyaVerisi::object();
    }
    YzDosyaVerisi n = YzDosyaVerisi::object();
    for (auto it = kayit.begin(); it != kayit.end(); ++it) {
        if (it.key() == "taraflar") {
            // A "taraflar" of another type is dropped as a whole, so where the key exists in the
            // result it holds an array.
            if (!it->is_array()) {
                continue;
            }
            YzDosyaVerisi taraflar = YzDosyaVerisi::array();
            for (const auto& oge : *it) {
                // Counts the parties kept so far; entries that are not objects are skipped and do
                // not use up the limit.
                if (taraflar.size() >= static_cast<size_t>(TARAF_SINIRI)) {
                    break;
                }
                if (oge.is_object()) {
                    taraflar.push_back(duz_nesne(oge, anahtar));
                }
            }
            n["taraflar"] = std::move(taraflar);
        } else if (const std::optional<QString> v = deger_metni(it.value(), cok_satirli(it.key()), anahtar)) {
            n[it.key()] = v->toStdString();
        }
    }
    return n;
}

// The document text comes last, after the instructions, and is the one part that is shortened, so
// a long document cannot push the template out.
QString AIManager::ozet_istemi(const QString& metin) {
    return QStringLiteral(
               "Aşağıdaki metni analiz et ve boşlukları doldurarak TEK BİR PARAGRAF oluştur. Başka hiçbir "
               "yorum ekleme, sadece doldurulmuş paragrafı ver.\n\n"
               "DOLDURULACAK ŞABLON:\n"
               "\"Müştekiler [Müşteki İsimleri]'in [Platform/Olay Yeri] üzerinden [İlan/Eylem] üzerine, "
               "şüpheliler [Şüpheli İsimleri]'in iletişime geçerek, [Tarih] tarihinde [Konu Olan Mal/Olay]'ı "
               "[Tutar/Eylem Detayı] karşılığında gerçekleştirdikleri; ancak [Varsa Ödenen Kısım] dışındaki "
               "kalan [Varsa Zarar Tutarı]'nı ödemeyerek (veya eylemi tamamlayarak) fikir ve eylem birliği "
               "içerisinde [Suç Adı] suçunu işledikleri anlaşılmıştır.\"\n\n"
               "Olay bir para veya mal alışverişi değilse (örneğin Hakaret/Yaralama), kalıbı bozmadan "
               "uyarla: \"Müşteki X'in, Şüpheli Y tarafından...\" şeklinde yaz.\n\n"
               "METİN:\n") +
           metni_kisalt(metin);
}

// The keys in both templates are a contract with the code that reads the record: "taraflar" is
// handled by name in degerleri_temizle, and "konu_ozeti" and "adres" in cok_satirli. Rename them
// together.
QString AIManager::ayiklama_istemi(const QString& metin, const QString& mod) {
    QString istem;
    if (mod == MOD_ARABULUCULUK) {
        istem = QStringLiteral(
            "Sen uzman bir arabuluculuk asistanısın. Aşağıdaki belgeyi analiz et ve JSON üret.\n\n"
            "ANALİZ KURALLARI:\n"
            "1. Tarafları \"Başvurucu\" ve \"Karşı Taraf\" olarak ayır.\n"
            "2. \"DOSYA TÜRÜ\" başlığını bul ve yanındaki ifadeyi (örneğin \"Diğer Dava Şartı Arabuluculuk "
            "Başvuru Dosyası\") kelimesi kelimesine \"suc\" alanına yaz.\n"
            "3. Uyuşmazlığın konusunu sade bir dille belirt: başvuru dilekçesinin talep kısmını "
            "değiştirmeden "
            "aktar ve \"talebi\" kelimesiyle bitir; \"Müvekkilimiz...\" gibi bir girişle başlama.\n"
            "4. Vekilin adını \"vekil\" alanına yaz; bu ismin yanında veya hemen altındaki satırda bir "
            "telefon "
            "numarası ara ve \"vekil_tel\" alanına \"05XX...\" biçiminde yaz.\n"
            "5. \"Başvuru No\" \"sorusturma_no\" alanına, \"Arabuluculuk Dosya No\" \"uzlastirma_no\" "
            "alanına "
            "yazılır.\n\n"
            "İSTENEN JSON FORMATI:\n"
            "{\n"
            "  \"bassavcilik\": \"Büro Adı\",\n"
            "  \"sorusturma_no\": \"Dosya No\",\n"
            "  \"uzlastirma_no\": \"Arb No\",\n"
            "  \"suc\": \"BURAYA_DOSYA_TURU_GELECEK\",\n"
            "  \"basvuru_tarihi\": \"GG.AA.YYYY\",\n"
            "  \"konu_ozeti\": \"Kısa Özet\",\n"
            "  \"taraflar\": [\n"
            "    {\"tur\": \"Başvurucu\", \"ad_soyad\": \"Ad Soyad\", \"tckn\": \"...\", \"adres\": \"...\", "
            "\"telefon\": \"...\", \"vekil\": \"Av. ...\", \"vekil_tel\": \"05...\"},\n"
            "    {\"tur\": \"Karşı Taraf\", \"ad_soyad\": \"...\", \"tckn\": \"...\", \"adres\": \"...\", "
            "\"telefon\": \"...\", \"vekil\": \"\", \"vekil_tel\": \"\"}\n"
            "  ]\n"
            "}\n\n"
            "METİN:\n");
    } else {
        // The two forms differ: this one asks for "esas_no", "gorev_tarihi" and "arabulucu_turu"
        // and for the parties' "baba", "anne" and "dogum", while the mediation form has
        // "basvuru_tarihi" and "vekil_tel" instead.
        istem = QStringLiteral(
            "Sen bir hukuk asistanısın. Aşağıdaki UZLAŞTIRMA metnini şu sorularla analiz et.\n\n"
            "SORULAR:\n"
            "1. Müştekiler kimlerdir?\n"
            "2. Şüpheliler kimlerdir?\n"
            "3. Olay tarihi nedir?\n"
            "4. Suçun türü nedir?\n"
            "5. Özeti \"Müştekiler [İsim]'in [Olay] üzerine, şüpheliler [İsim] ile...\" şeklinde yaz.\n\n"
            "İSTENEN JSON ÇIKTISI:\n"
            "{\n"
            "  \"bassavcilik\": \"Kurum adı\",\n"
            "  \"sorusturma_no\": \"\",\n"
            "  \"uzlastirma_no\": \"\",\n"
            "  \"esas_no\": \"\",\n"
            "  \"suc\": \"\",\n"
            "  \"gorev_tarihi\": \"GG.AA.YYYY\",\n"
            "  \"konu_ozeti\": \"ÖZET METNİ\",\n"
            "  \"arabulucu_turu\": \"\",\n"
            "  \"taraflar\": [\n"
            "    {\"tur\": \"Müşteki/Şüpheli\", \"ad_soyad\": \"\", \"tckn\": \"\", \"baba\": \"\", "
            "\"anne\": \"\", "
            "\"dogum\": \"\", \"adres\": \"\", \"telefon\": \"\", \"vekil\": \"\"}\n"
            "  ]\n"
            "}\n\n"
            "METİN:\n");
    }
    return istem + metni_kisalt(metin);
}

namespace {

// Builds the tree of a JSON text with every number kept as the text it was written in (a number longer
// than a 64-bit integer, or one with a fraction, would otherwise change its digits).
struct HamSayiliAgac {
    using json = YzDosyaVerisi;
    json kok;
    // The open containers from the root inwards, as pointers into `kok`. New values go into the
    // innermost one, so a reallocation there moves just its closed children and the pointers held
    // here stay valid.
    std::vector<json*> yigin;
    // One name is enough: a key is followed directly by its value, which koy places before another
    // key can arrive.
    std::string anahtar;
    std::optional<qulonglong> hata_bayti;

    // Stores a value in the innermost open container, or as the root when none is open, and
    // returns its final place so that start_object and start_array can push it.
    json* koy(json v) {
        if (yigin.empty()) {
            kok = std::move(v);
            return &kok;
        }
        json& ust = *yigin.back();
        if (ust.is_array()) {
            ust.push_back(std::move(v));
            return &ust.back();
        }
        // A repeated key finds its existing place and the later value wins: {"a":1,"a":2} ends
        // with "2".
        json& yer = ust[anahtar];
        yer = std::move(v);
        return &yer;
    }
    bool null() {
        koy(nullptr);
        return true;
    }
    bool boolean(bool b) {
        koy(b);
        return true;
    }
    bool number_integer(json::number_integer_t n) {
        koy(std::to_string(n));
        return true;
    }
    bool number_unsigned(json::number_unsigned_t n) {
        koy(std::to_string(n));
        return true;
    }
    // The parser also sends integers too long for 64 bits here. The converted number is ignored
    // and the written text kept, so "1.50" keeps its zero and a 25-digit number all its digits.
    bool number_float(json::number_float_t, const json::string_t& yazilan) {
        koy(yazilan);
        return true;
    }
    bool string(json::string_t& t) {
        koy(t);
        return true;
    }
    // JSON text has no binary values; the SAX interface of the library requires the method all the
    // same.
    bool binary(json::binary_t&) {
        koy(nullptr);
        return true;
    }
    bool start_object(std::size_t) {
        yigin.push_back(koy(json::object()));
        return true;
    }
    bool key(json::string_t& k) {
        anahtar = k;
        return true;
    }
    bool end_object() {
        yigin.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        yigin.push_back(koy(json::array()));
        return true;
    }
    bool end_array() {
        yigin.pop_back();
        return true;
    }
    // Keeps the byte position for the message; returning false stops the parser and makes
    // sax_parse return false.
    bool parse_error(std::size_t konum, const std::string&, const nlohmann::detail::exception&) {
        hata_bayti = konum;
        return false;
    }
};

} // namespace

// Has three outcomes: `veri` set, `hata` set, or both empty when the reply lacks an opening or a
// closing brace. verileri_ayikla treats the last as no result and shows no error box.
AIManager::JsonCikti AIManager::json_ayikla(const QString& yanit) {
    JsonCikti c;
    QString t = yanit.trimmed();
    if (t.contains(QLatin1String("```"))) {
        // The longer fence goes first; the other order would leave the word "json" behind.
        t.remove(QStringLiteral("```json"));
        t.remove(QStringLiteral("```"));
        t = t.trimmed();
    }
    const qsizetype bas = t.indexOf(QLatin1Char('{'));
    const qsizetype son = t.lastIndexOf(QLatin1Char('}'));
    if (bas < 0 || son < 0) {
        return c;
    }
    if (son < bas) {
        c.hata = QStringLiteral("JSON nesnesi bulunamadı");
        return c;
    }
    // In `Sonuç: {"a":1} bitti` the braces are at 7 and 13, so mid(7, 7) takes the object alone.
    // The text is now UTF-8, so the position in an error message counts bytes from this first
    // brace, not characters of the reply.
    const std::string parca = t.mid(bas, son - bas + 1).toStdString();
    try {
        HamSayiliAgac agac;
        // The parser accepts one value and nothing after it, so a reply with two separate objects,
        // cut from the first "{" to the last "}", ends as an error.
        if (!YzDosyaVerisi::sax_parse(parca, &agac)) {
            c.hata = agac.hata_bayti ? QStringLiteral("JSON çözümlenemedi (%1. baytta)").arg(*agac.hata_bayti)
                                     : QStringLiteral("JSON çözümlenemedi");
            return c;
        }
        if (!agac.kok.is_object()) {
            c.hata = QStringLiteral("JSON nesnesi bulunamadı");
            return c;
        }
        c.veri = std::move(agac.kok);
    } catch (const std::exception&) {
        c.hata = QStringLiteral("JSON çözümlenemedi");
    }
    return c;
}

YzOzetSonucu AIManager::metni_ozetle(const QString& metin) {
    return metni_ozetle(metin, get_api_key(), YzAyarlari::kurulumdan());
}

YzOzetSonucu AIManager::metni_ozetle(const QString& metin, const QString& anahtar,
                                     const YzAyarlari& ayarlar) {
    if (anahtar.trimmed().isEmpty()) {
        return {false, QStringLiteral("Hata: API anahtarı yok.")};
    }
    if (kod_noktasi_sayisi(metin) < OZET_ALT_SINIRI) {
        return {false, QStringLiteral("Hata: Metin çok kısa.")};
    }
    // Nothing may escape from here: the function is meant to run on a worker thread, where an
    // uncaught exception would end the program.
    try {
        QString hata;
        const auto yanit = uret(ozet_istemi(metin), anahtar.trimmed(), ayarlar, hata);
        if (!yanit) {
            // replace changes `hata` in place before sunucu_metni shortens it, so the limit of 300
            // cannot leave a piece of the key that the mask misses.
            hata = sunucu_metni(hata.replace(anahtar.trimmed(), QStringLiteral("***")), 300);
            return {false, QStringLiteral("Özet çıkarılamadı. Hata: ") + hata};
        }
        // The summary goes into the subject box: its own line breaks stay, other control and direction
        // characters do not.
        const std::optional<QString> temiz =
            deger_metni(YzDosyaVerisi(yanit->trimmed().toStdString()), true, anahtar.trimmed());
        // A reply of blanks alone counts as a success with an empty paragraph, so callers should
        // not take `basarili` to mean that there is text.
        return {true, temiz.value_or(QString())};
    } catch (const std::exception& e) {
        return {false, QStringLiteral("Özet çıkarılamadı. Hata: ") + QString::fromUtf8(e.what())};
    } catch (...) {
        return {false, QStringLiteral("Özet çıkarılamadı. Hata: bilinmeyen hata")};
    }
}

std::optional<YzDosyaVerisi> AIManager::verileri_ayikla(const QString& metin, const QString& mod) {
    return verileri_ayikla(metin, mod, get_api_key(), YzAyarlari::kurulumdan());
}

std::optional<YzDosyaVerisi> AIManager::verileri_ayikla(const QString& metin, const QString& mod,
                                                        const QString& anahtar, const YzAyarlari& ayarlar) {
    if (anahtar.trimmed().isEmpty()) {
        hata_kutusu_goster(QStringLiteral("Eksik Anahtar"), QStringLiteral("Google API Key ayarlanmamış!"));
        return std::nullopt;
    }
    if (kod_noktasi_sayisi(metin) < AYIKLAMA_ALT_SINIRI) {
        return std::nullopt;
    }
    // Declared outside the try so that a request failure, a parse error and an exception all reach
    // the same masking and reporting code at the end.
    QString hata;
    try {
        const auto yanit = uret(ayiklama_istemi(metin, mod), anahtar.trimmed(), ayarlar, hata);
        if (yanit) {
            JsonCikti c = json_ayikla(*yanit);
            // An empty object "{}" is a result too: the caller receives a record without fields,
            // not an absent value.
            if (c.veri) {
                return degerleri_temizle(*c.veri, anahtar.trimmed());
            }
            if (c.hata.isEmpty()) {
                return std::nullopt;
            }
            hata = c.hata;
        }
    } catch (const std::exception& e) {
        hata = QString::fromUtf8(e.what());
    } catch (...) {
        hata = QStringLiteral("bilinmeyen hata");
    }
    hata = sunucu_metni(hata.replace(anahtar.trimmed(), QStringLiteral("***")), 300);
    qWarning().noquote() << QStringLiteral("AI Hatası: ") + hata;
    hata_kutusu_goster(QStringLiteral("Hata"), QStringLiteral("AI İşlemi başarısız: ") + hata);
    return std::nullopt;
}

QString internet_sinama_adresi() {
    const QString a =
        kurulum_degeri(QStringLiteral("INTERNET_SINAMA_ADRESI"), VARSAYILAN_SINAMA_ADRESI).trimmed();
    // A setting that is present but blank also falls back to the default address.
    return a.isEmpty() ? VARSAYILAN_SINAMA_ADRESI : a;
}

bool internet_var(const QString& adres, std::chrono::milliseconds sure) {
    // The scheme is added so that QUrl can split host and port, including an IPv6 host in
    // brackets. Without a port, 53 is used.
    const QUrl u(QStringLiteral("tcp://") + adres.trimmed());
    const QString makine = u.host();
    const int port = u.port(53);
    if (!u.isValid() || makine.isEmpty() || port <= 0 || port > 65535) {
        return false;
    }
    QTcpSocket soket;
    soket.connectToHost(makine, static_cast<quint16>(port));
    // Blocks until the connection stands, fails or `sure` runs out. Qt reads -1 as no limit, so
    // `sure` must not be negative.
    const bool bagli = soket.waitForConnected(static_cast<int>(sure.count()));
    // Drops the connection at once without the orderly close; the result was stored beforehand
    // because this resets the socket's state.
    soket.abort();
    return bagli;
}

} // namespace mirvelta

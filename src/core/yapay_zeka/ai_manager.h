#pragma once
// AIManager: the program's one client of the generative-AI service (REST over HTTPS). Two operations on
// the plain text of the loaded documents: a one-paragraph Turkish summary of the incident, and the case
// data with its parties as a JSON object. Both block the calling worker thread until the service answers
// (at most the request's whole time-out), never throw, and never put the API key into a URL, a console
// line or a message: the key travels in the request header "x-goog-api-key" and is scrubbed from every
// failure reason and reply before they are used.
//
//   const QString anahtar = AIManager::get_api_key();          // interface thread (the store)
//   const YzAyarlari ayarlar = YzAyarlari::kurulumdan();
//   std::thread([=] { auto ozet = AIManager::metni_ozetle(metin, anahtar, ayarlar); ... }).detach();

#include "core/sozluk/calisma_modu.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <optional>

namespace mirvelta {

class DBManager;

// The case data the model returns: a JSON object whose values are texts (numbers as the digits written)
// and whose "taraflar" is an array of such objects; see AIManager::degerleri_temizle.
using YzDosyaVerisi = nlohmann::ordered_json;

// Where and how the client talks to the service.
struct YzAyarlari {
    // Base address of the service ("https://" + YZ_SUNUCUSU of mirvelta.ini).
    QString sunucu = QStringLiteral("https://generativelanguage.googleapis.com");
    // CA bundle (CA_DOSYASI); empty: the system's store.
    QString ca_dosyasi;
    std::chrono::milliseconds baglanti_suresi{10'000};
    // One press as a whole (the model list, when it is read, and the request) ends within this time.
    std::chrono::milliseconds toplam_sure{120'000};
    // Size limits of the model's reply and of one page of the model list.
    qint64 azami_yanit = 8 * 1024 * 1024;
    qint64 azami_liste_sayfasi = 2 * 1024 * 1024;

    static YzAyarlari kurulumdan();
};

// A summary's outcome: the paragraph, or the failure's text ("Hata: ...", "Özet çıkarılamadı. Hata: ...").
struct YzOzetSonucu {
    bool basarili = false;
    QString metin;
};

class AIManager {
public:
    AIManager() = delete;

    inline static const QString VARSAYILAN_MODEL = QStringLiteral("models/gemini-1.5-flash");
    // Only this many code points of the document text are sent.
    static constexpr int METIN_SINIRI = 30'000;

    // The setting `google_api_key` (stored enciphered), empty when none is set.
    static QString get_api_key();
    static QString get_api_key(DBManager& depo);

    // Summary paragraph for the subject box. Too short (under 50 characters) and a missing key fail
    // without contacting the service.
    static YzOzetSonucu metni_ozetle(const QString& metin);
    static YzOzetSonucu metni_ozetle(const QString& metin, const QString& anahtar, const YzAyarlari& ayarlar);

    // The case data of `mod` ("Arabuluculuk" selects the mediation prompt, any other value the
    // conciliation prompt). No value: no key (after the "Eksik Anahtar" box), text under 10 characters,
    // a reply without a JSON object, or a failure (after the "Hata" box).
    static std::optional<YzDosyaVerisi> verileri_ayikla(const QString& metin,
                                                        const QString& mod = MOD_UZLASTIRMA);
    static std::optional<YzDosyaVerisi> verileri_ayikla(const QString& metin, const QString& mod,
                                                        const QString& anahtar, const YzAyarlari& ayarlar);

    // --- The steps, public for the tests ------------------------------------------------------------------
    // The model from the service's list: the first "flash" 1.5 model that offers generateContent, else the
    // last "pro" 1.5 or "gemini-pro" one, else the default. A failing list keeps what was chosen so far.
    // Names of any other form are never used (they go into the path). Each page's request ends by
    // `son` (no value: the settings' overall time from now); `okundu` tells whether the list was read.
    static QString model_sec(const QString& anahtar, const YzAyarlari& ayarlar,
                             std::optional<std::chrono::steady_clock::time_point> son = std::nullopt,
                             bool* okundu = nullptr);
    // The model of a request: the list is read once per run (for one service and key) and kept; a list
    // that could not be read is asked again at the next press.
    static QString model_getir(const QString& anahtar, const YzAyarlari& ayarlar,
                               std::chrono::steady_clock::time_point son);
    static void model_onbellegini_temizle();

    // The values of a case record made fit for the form: texts without control or direction characters,
    // single-line fields without line breaks (only "konu_ozeti", "ozet" and "adres" keep them), each at most
    // TEK_SATIR_SINIRI / COK_SATIR_SINIRI code points; numbers and truth values as their written text;
    // nested values dropped; "taraflar" at most TARAF_SINIRI objects of such values. `anahtar` is masked.
    static YzDosyaVerisi degerleri_temizle(const YzDosyaVerisi& kayit, const QString& anahtar);
    static constexpr int TEK_SATIR_SINIRI = 300;
    static constexpr int COK_SATIR_SINIRI = 5'000;
    static constexpr int TARAF_SINIRI = 50;
    static QString ozet_istemi(const QString& metin);
    static QString ayiklama_istemi(const QString& metin, const QString& mod);
    // The first METIN_SINIRI code points of `metin`.
    static QString metni_kisalt(const QString& metin);

    // A reply cleaned up and parsed: fences removed, the text from the first "{" to the last "}"; numbers are
    // kept as the text written (a long number loses no digit).
    struct JsonCikti {
        std::optional<YzDosyaVerisi> veri; // the object
        QString hata;                      // the parse error, when the braces hold no valid JSON
    };
    static JsonCikti json_ayikla(const QString& yanit);

    // The error boxes go to the core library's one error box (hata_kutusu.h); this sets it.
    using HataGosterici = std::function<void(const QString& baslik, const QString& mesaj)>;
    static void hata_gosterici_ayarla(HataGosterici gosterici);
};

// The internet test of the conciliation page: a TCP connection to `adres` ("host:port", by default
// INTERNET_SINAMA_ADRESI of mirvelta.ini, else a public DNS server's port 53), closed at once. False on
// any failure or after `sure`. Blocks the calling thread: run it off the interface thread.
bool internet_var(const QString& adres, std::chrono::milliseconds sure = std::chrono::milliseconds(2000));
QString internet_sinama_adresi();

} // namespace mirvelta

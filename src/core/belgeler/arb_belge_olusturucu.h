#pragma once
// The mediation document builder: one request of the documents panel (a document key, a subtype and
// the pop-up's data) becomes a UDF, and on request a PDF, in the case's archive folder.
//
// Everything the builder needs from the interface comes through ArbBelgeArayuzu (the detail page's
// values, the date and format prompts, the boxes, the busy cursor), and the result is opened through an
// opener; so the whole builder runs headless in tests with a scripted interface and a recording opener.
//
//   arb::belge_olustur(depo, arayuz, platform::dosya_ac, {"Arb Son Anlasma", {}, veri});
//   arb::threadli_belge_olustur(depo, arayuz_ptr, acici, istek);   // the same on a thread of its own

#include "core/belgeler/evrak_okuma_verisi.h"
#include "core/veritabani/satirlar.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace mirvelta {
class DBManager;
}

namespace mirvelta::belgeler::arb {

// The data key of the ticked parties: a QList<TarafSatiri> (QVariant::fromValue).
inline const QString MANUEL_TARAF_LISTESI = QStringLiteral("manuel_taraf_listesi");

struct BelgeIstegi {
    QString belge_tipi;
    QString alt_tip;                 // always empty in mediation
    std::optional<QVariantMap> veri; // the pop-up's data, or none
};

// What the builder asks of the interface. The builder calls these from its own thread; an
// implementation carries each call out on the interface thread and waits for it. A call that can no
// longer be carried out (the panel is gone, the program is closing) answers as if closed: no value,
// "no", nothing shown.
class ArbBelgeArayuzu {
public:
    virtual ~ArbBelgeArayuzu() = default;
    // The detail page's values (entries, subject, result, kind, the selected rows by party id); no value
    // when no case file is shown.
    virtual std::optional<EvrakOkumaVerisi> sayfa_verisi() = 0;
    // The date prompt: the trimmed text (maybe empty), or no value when closed.
    virtual std::optional<QString> tarih_sor(const QString& baslik) = 0;
    // The format prompt: "udf", "pdf", or no value when closed.
    virtual std::optional<QString> format_sor(bool udf_goster) = 0;
    // The warning overlay, which returns at once.
    virtual void uyari(const QString& baslik, const QString& metin) = 0;
    // The error box, which returns at once.
    virtual void hata(const QString& baslik, const QString& metin) = 0;
    // The yes-or-no question; true for yes.
    virtual bool soru(const QString& baslik, const QString& metin) = 0;
    // The busy cursor on the panel, on (true) and off again (false).
    virtual void mesgul(bool acik) = 0;
};

// Opens a written file with the system's default program; the path is handed on as one argument.
using DosyaAcici = std::function<bool(const QString& yol)>;

// How a request ended (the files it left are named whatever the outcome).
struct BelgeSonucu {
    enum class Durum {
        Olusturuldu,     // written (and opened or offered)
        Vazgecildi,      // a prompt was closed or the date left empty: nothing shown
        SecimGerekli,    // the selection warning
        SablonYok,       // no catalogue entry, or the template file is missing
        KlasorYok,       // the archive folder could not be made
        YaziciHatasi,    // the UDF writer failed
        PdfYok,          // the renderer is not available
        PdfHatasi,       // rendering failed (the UDF stays)
        BeklenmedikHata, // "İşlem Hatası"
        SayfaYok,        // no case file shown / the page could not be read
    };
    Durum durum = Durum::SayfaYok;
    QString udf;       // the written UDF, when one was written
    QString pdf;       // the written PDF, when one was written
    QString son_dosya; // the file offered to the user
    bool acildi = false;
    int sayfa_sayisi = 0; // the final minutes' page count, when one was obtained
    QString mesaj;        // the text shown, when one was
};

// The catalogue stem of a document key and a mediation kind; no value for a key without an entry.
std::optional<QString> sablon_koku(const QString& belge_tipi, const QString& arb_turu);
// The 25 template stems of the catalogue, each once.
const QStringList& sablon_kokleri();
// The 14 request keys.
const QStringList& belge_tipleri();
// The keys that need a selected row or a party choice in the data.
const QStringList& zorunlu_evraklar();

// The base name of the files: the case number with "/" as "-", "_", the key with blanks as "_", cleaned
// for a file name ("2024/15" + "Arb Son Anlasma" → "2024-15_Arb_Son_Anlasma").
QString taban_adi(const QString& dosya_no, const QString& belge_tipi);

// The page count of a UDF as the renderer lays it out; no value when it cannot be had (no graphical
// application, no fonts, an unreadable file).
std::optional<int> udf_sayfa_sayisi(const QString& udf_yolu);

// The builder. Runs on any thread; blocks on the interface's prompts. Never throws.
BelgeSonucu belge_olustur(DBManager& depo, ArbBelgeArayuzu& arayuz, const DosyaAcici& acici,
                          const BelgeIstegi& istek);

// The builder on a worker thread of its own; returns at once. `bitti` receives the outcome on that
// thread. Every such thread is counted until it ends: belge_islerini_bekle waits for them, so the shell
// lets none outlive the store at exit (its interface answers every prompt with "closed" by then).
void threadli_belge_olustur(DBManager& depo, std::shared_ptr<ArbBelgeArayuzu> arayuz, DosyaAcici acici,
                            BelgeIstegi istek, std::function<void(const BelgeSonucu&)> bitti = {});
// Waits until no document request runs; false when `sure` ran out first.
bool belge_islerini_bekle(std::chrono::milliseconds sure = std::chrono::seconds(30));
// The number of document requests running now.
int calisan_belge_isi();

} // namespace mirvelta::belgeler::arb

Q_DECLARE_METATYPE(mirvelta::TarafSatiri)

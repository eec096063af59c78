#pragma once
// The conciliation document builder: one request of the documents panel (a document type, its subtype
// and the pop-up's data) becomes a Word document, a PDF made from it, or a UDF, in the case's archive
// folder, and is offered to the user to open.
//
// Everything the builder needs from the interface comes through UzlBelgeArayuzu (the detail page's
// values, the format question, the boxes, the busy cursor), and the file is opened through an opener;
// so the builder runs headless in tests with a scripted interface and a recording opener.
//
//   uzl::belge_olustur(depo, arayuz, platform::dosya_ac, {"Üst Yazı", "Tebligat", {}});
//
// It blocks on the interface's questions, so it runs off the interface thread (the panel runs it as a
// background job the closing waits for). Two requests for one target never write it at once.

#include "core/belgeler/evrak_okuma_verisi.h"
#include "core/belgeler/uzl_belge_kurallari.h"
#include "core/platform/pdf_donusturucu.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace mirvelta {
class DBManager;
}

namespace mirvelta::belgeler::uzl {

// What the builder asks of the interface. The builder calls these from its own thread; an implementation
// carries each call out on the interface thread and waits for it. A call that can no longer be carried
// out (the panel is gone, the program is closing) answers as if closed: no value, "no", nothing shown.
class UzlBelgeArayuzu {
public:
    virtual ~UzlBelgeArayuzu() = default;
    // The detail page's values (entries, subject, result, the selected rows); no value when no case file
    // of the mode is shown.
    virtual std::optional<EvrakOkumaVerisi> sayfa_verisi() = 0;
    // The format question: "docx", "pdf", "udf" (only offered when `udf_goster`), or no value when closed.
    virtual std::optional<QString> format_sor(bool udf_goster) = 0;
    // The warning overlay, which returns at once.
    virtual void uyari(const QString& baslik, const QString& metin) = 0;
    // The error overlay, which returns at once.
    virtual void hata(const QString& baslik, const QString& metin) = 0;
    // The yes-or-no question; true for "Evet".
    virtual bool soru(const QString& baslik, const QString& metin) = 0;
    // The busy cursor on the panel, on (true) and off again (false).
    virtual void mesgul(bool acik) = 0;
};

// Opens a written file with the system's default program; the path is handed on as one argument.
using DosyaAcici = std::function<bool(const QString& yol)>;
// The Word-to-PDF routes to try, in order (default: platform::varsayilan_donusturuculer).
using PdfYollari = std::function<std::vector<std::unique_ptr<platform::PdfDonusturucu>>()>;

struct UzlBelgeSonucu {
    enum class Durum {
        Olusturuldu,     // written (and offered)
        Vazgecildi,      // the format question was closed: nothing written, nothing shown
        SayfaYok,        // no case file shown
        SecimGerekli,    // the selection warning, or chosen names that match no party
        SablonYok,       // no catalogue entry, or the template file is missing
        KlasorYok,       // the archive folder could not be made
        UdfHatasi,       // the UDF writer failed
        KayitHatasi,     // the Word file could not be written ("Dosya açık olabilir", "Kayıt Hatası")
        BeklenmedikHata, // "İşlem sırasında bir hata oluştu"
    };
    Durum durum = Durum::SayfaYok;
    QString bicim;     // "docx", "pdf" or "udf" when one was chosen
    QString docx;      // the written Word file, when one was written
    QString pdf;       // the written PDF, when one was written
    QString udf;       // the written UDF, when one was written
    QString son_dosya; // the file offered to the user
    bool pdf_uyarisi = false; // no route made the PDF; the Word file was offered instead
    bool acildi = false;
    QString mesaj; // the text of the last box shown, when one was
};

// The builder. Never throws.
UzlBelgeSonucu belge_olustur(DBManager& depo, UzlBelgeArayuzu& arayuz, const DosyaAcici& acici,
                             const UzlIstek& istek, const PdfYollari& yollar = {});

} // namespace mirvelta::belgeler::uzl

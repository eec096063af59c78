#pragma once
// Writing a conciliation document from its Word template: the filled .docx, and the PDF made from it.
// Each step says how it ended with the title and text the user sees; nothing is shown here.

#include "core/araclar/udf/udf_bicimi.h"
#include "core/araclar/word/word_doldurucu.h"
#include "core/platform/pdf_donusturucu.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace mirvelta::belgeler::uzl {

struct YazmaSonucu {
    enum class Tur {
        Tamam,  // `yol` was written
        Uyari,  // a warning, and `yol` is still a usable result (the .docx of a failed PDF)
        Hata,   // nothing usable was written
    };
    Tur tur = Tur::Hata;
    QString baslik;
    QString mesaj;
    QString yol;
    bool tamam() const { return tur == Tur::Tamam; }
};

// SABLONLAR/UZLASTIRMA/<sablon_adi> of the resource folder when it exists (a name that would leave the
// folder never does).
std::optional<QString> word_sablon_yolu(const QString& sablon_adi);

// Fills the template at `sablon_yolu` and saves it as `docx_yolu` (replaced atomically). A target that
// cannot be replaced (open in another program) gives "Dosya açık olabilir" and changes nothing.
YazmaSonucu word_belgesi_yaz(const QString& sablon_yolu, const QString& docx_yolu, const udf::VeriSozlugu& sozluk,
                             const word::DoldurmaBaglami& baglam);

// Converts the written `docx_yolu` into `pdf_yolu` by the routes in order; when none leaves a new PDF,
// a "PDF Hatası" warning whose result is the .docx.
YazmaSonucu pdf_yaz(const QString& docx_yolu, const QString& pdf_yolu,
                    const std::vector<std::unique_ptr<platform::PdfDonusturucu>>& yollar);

} // namespace mirvelta::belgeler::uzl

#pragma once
// The UDF template filler: fills a template's placeholders while keeping its layout. Only the document
// text and the inner part of `elements` are rewritten (as text, never through a parsed tree), so every
// other byte of the template's "content.xml" stays as it was.

#include "core/araclar/udf/udf_bicimi.h"
#include "core/sozluk/calisma_modu.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <utility>

namespace mirvelta::udf {

// A success flag and the Turkish message the caller shows.
using IslemSonucu = std::pair<bool, QString>;

// One parsed block line: label and value, trimmed. The spacer line gives ("BOŞLUK", "").
using EtiketDeger = QPair<QString, QString>;

class UDFIslemcisi {
public:
    // Fills SABLONLAR/<the mode's template folder>/<sablon_adi>[.udf] of the resource folder with
    // veri_sozlugu and writes the result to hedef_yolu (replaced atomically). Never throws.
    static IslemSonucu create_udf(const QString& hedef_yolu, const VeriSozlugu& veri_sozlugu,
                                  const QString& sablon_adi, CalismaModu mod = CalismaModu::Arabuluculuk);

    // The five block placeholders, in the order they are handled.
    static const QStringList& blok_anahtarlari();
    // Block text to label-and-value pairs.
    static QList<EtiketDeger> blok_ciftleri(const QString& blok_metni);
    // Width in characters a value is wrapped to, chosen by its label.
    static int sarma_genisligi(const QString& etiket);
    // The value's lines at that width (one empty line for an empty value).
    static QStringList satirlara_bol(const QString& deger, int genislik);
};

} // namespace mirvelta::udf

#pragma once
// The UDF layout writer: takes only a template's text, fills its placeholders and lays the document out
// anew, one paragraph per line, with identity lines as invisible two-column tables and the
// practitioner's signature panel centred in the right half of the page.

#include "core/araclar/udf/udf_bicimi.h"
#include "core/araclar/udf/udf_islemleri.h"
#include "core/sozluk/calisma_modu.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace mirvelta::udf {

class UDFManager {
public:
    // One buffered identity line: its label, its value and the whole line (marks removed).
    struct TabloSatiri {
        QString etiket;
        QString deger;
        QString satir;
    };

    // SABLONLAR/<the mode's template folder> of the resource folder, with ".udf" appended unless
    // present; no value when the file does not exist or the name would leave its folder.
    static std::optional<QString> get_template_path(const QString& sablon_adi,
                                                    CalismaModu mod = CalismaModu::Uzlastirma);

    // The rows as one table beginning at baslangic_offset: its XML and the offset after its last row.
    static std::pair<QString, qint64> _xml_tablo_olustur(const QList<TabloSatiri>& veri_listesi,
                                                         qint64 baslangic_offset);

    // Writes dosya_yolu (replaced atomically) from the template's text (of the mediation folder when the
    // name holds "Arb", else of the conciliation one), or from the built-in text when
    // no template text can be had. Never throws.
    static IslemSonucu create_udf(const QString& dosya_yolu, const VeriSozlugu& veri_sozlugu,
                                  const QString& sablon_adi);

    // The built-in text used in place of a missing template.
    static QString varsayilan_metin();
};

} // namespace mirvelta::udf

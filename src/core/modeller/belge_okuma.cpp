/*
 * Picks a reader by file extension and folds what it reports into one result, whose text field
 * holds either the document or a bracketed note in its place.
 */
#include "belge_okuma.h"

#include "core/araclar/pdf_metin.h"
#include "core/araclar/udf/udf_metin.h"

#include <QFileInfo>

namespace mirvelta::yeni_dosya {

BelgeMetni belge_metni_oku(const QString& yol) {
    // Only the part after the last dot counts, so "karar.v2.PDF" gives "pdf".
    const QString uzanti = QFileInfo(yol).suffix().toLower();
    if (uzanti == QLatin1String("udf")) {
        return {UDFReader::read_udf(yol), std::nullopt, std::nullopt};
    }
    if (uzanti == QLatin1String("pdf")) {
        const PdfMetni pdf = pdf_metni_oku(yol);
        if (!pdf.okundu) {
            return {QStringLiteral("[PDF okunamadı: ") + pdf.neden + QLatin1Char(']'),
                    QStringLiteral("PDF okuma hatası: ") + pdf.neden, std::nullopt};
        }
        // A PDF that was read but holds no text is no error: the note becomes its text and no box
        // message is set.
        if (pdf.metin.isEmpty()) {
            return {QStringLiteral("[UYARI: Bu PDF metin içermiyor (taranmış/resim olabilir).]"),
                    std::nullopt, std::nullopt};
        }
        BelgeMetni okunan{pdf.metin, std::nullopt, std::nullopt};
        if (!pdf.uyari.isEmpty()) {
            okunan.uyari = pdf.uyari;
        }
        return okunan;
    }
    return {};
}

QList<OkunanBelge> belgeleri_oku(const QStringList& yollar) {
    QList<OkunanBelge> okunanlar;
    okunanlar.reserve(yollar.size());
    // Results keep the order of the paths, and a repeated path is read again.
    for (const QString& y : yollar) {
        okunanlar.append({y, belge_metni_oku(y)});
    }
    return okunanlar;
}

} // namespace mirvelta::yeni_dosya

#pragma once
// The text of one document loaded on a new-case page, by its extension (any letter case): ".udf"
// through the UDF reader, ".pdf" through the PDF reader, any other file gives empty text.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace mirvelta::yeni_dosya {

struct BelgeMetni {
    // What the page keeps as the document's text: the text, or the reader's error or warning text.
    QString metin;
    // The error box's message ("Hata"), for a PDF that cannot be read.
    std::optional<QString> hata;
    // The warning box's message ("Uyarı"), for a document of which only a part was read.
    std::optional<QString> uyari;
};

BelgeMetni belge_metni_oku(const QString& yol);

// A document as read from its path; any thread.
struct OkunanBelge {
    QString yol;
    BelgeMetni metin;
};
QList<OkunanBelge> belgeleri_oku(const QStringList& yollar);

} // namespace mirvelta::yeni_dosya

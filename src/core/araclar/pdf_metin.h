#pragma once
// The text of a PDF document, page by page, through poppler-cpp. Never throws; a file that cannot be
// opened, a damaged one or one protected by a password gives a failure with its reason.

#include <QString>

namespace mirvelta {

struct PdfMetni {
    bool okundu = false;
    // The pages' texts, each followed by "\n", trimmed at both ends; empty for a document without text.
    QString metin;
    // Why the document could not be read (Turkish, for the user); empty when it was read.
    QString neden;
};

PdfMetni pdf_metni_oku(const QString& yol);

} // namespace mirvelta

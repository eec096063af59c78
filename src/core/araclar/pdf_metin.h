#pragma once
// The text of a PDF document, page by page, through poppler-cpp. Never throws; a file that cannot be
// opened, a damaged one or one protected by a password gives a failure with its reason. The pages are
// the ones the file holds: a page count in the file larger than its pages is not believed.

#include <QString>

namespace mirvelta {

struct PdfMetni {
    bool okundu = false;
    // The pages' texts, each followed by "\n", trimmed at both ends; empty for a document without text.
    QString metin;
    // Why the document could not be read (Turkish, for the user); empty when it was read.
    QString neden;
    // Set when only part of a document that was read could be taken (more pages than PDF_EN_COK_SAYFA):
    // what the user is told about it.
    QString uyari;
};

// The most pages read from one document: a new-case document is a letter or a record of a few pages;
// the first pages of a longer one are read and the user is told the rest was left out.
inline constexpr int PDF_EN_COK_SAYFA = 500;

PdfMetni pdf_metni_oku(const QString& yol);

} // namespace mirvelta

#pragma once
// The text of a PDF document, page by page, through poppler-cpp. Never throws; a file that cannot be
// opened, a damaged one or one protected by a password gives a failure with its reason. The pages are
// the ones the file holds: a page count in the file larger than its pages is not believed.

#include <QString>

#include <functional>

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

// The pages of a PDF document one at a time, in order: `sayfa` gets each page's text (untrimmed) and returns
// whether to go on. True when the document was opened and every page asked for was read; false (with the
// reason in `neden` when given) when it could not be opened, is protected by a password, or a page could
// not be read.
bool pdf_sayfa_sayfa_oku(const QString& yol, const std::function<bool(const QString&)>& sayfa,
                         QString* neden = nullptr);

} // namespace mirvelta

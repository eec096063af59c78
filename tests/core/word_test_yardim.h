#pragma once
// Helpers of the Word document tests: a minimal .docx written member by member, its document.xml read
// back with pugixml, and the text of a PDF read with poppler.

#include "support/gecici_klasor.h"
#include "udf_zip_yardim.h"

#include <QString>
#include <QStringList>

#include <poppler-document.h>
#include <poppler-page.h>

#include <memory>

namespace mirvelta::test {

inline QByteArray docx_turleri() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Override PartName=\"/word/document.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
           "</Types>";
}

inline QByteArray docx_iliskileri() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" "
           "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
           "Target=\"word/document.xml\"/></Relationships>";
}

// document.xml around the given body XML.
inline QByteArray docx_govdesi(const QByteArray& govde) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
           "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><w:body>" +
           govde + "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr></w:body></w:document>";
}

// A .docx whose body is `govde` (paragraph XML).
inline bool docx_yaz(const QString& yol, const QByteArray& govde) {
    return zip_yaz(yol, {{"[Content_Types].xml", docx_turleri()},
                         {"_rels/.rels", docx_iliskileri()},
                         {"word/document.xml", docx_govdesi(govde)}});
}

// A .docx of plain paragraphs.
inline bool basit_docx_yaz(const QString& yol, const QStringList& paragraflar) {
    QByteArray govde;
    for (const QString& p : paragraflar) {
        QString kacan = p.toHtmlEscaped();
        govde += "<w:p><w:r><w:t xml:space=\"preserve\">" + kacan.toUtf8() + "</w:t></w:r></w:p>";
    }
    return docx_yaz(yol, govde);
}

// The text of every page of a PDF, pages joined by a line break.
inline QString pdf_metni(const QString& yol) {
    std::unique_ptr<poppler::document> d(poppler::document::load_from_file(yol.toStdString()));
    if (!d) {
        return {};
    }
    QString metin;
    for (int i = 0; i < d->pages(); ++i) {
        std::unique_ptr<poppler::page> s(d->create_page(i));
        if (s) {
            const poppler::byte_array b = s->text().to_utf8();
            metin += QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())) + QLatin1Char('\n');
        }
    }
    return metin;
}

} // namespace mirvelta::test

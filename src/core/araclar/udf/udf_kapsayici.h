#pragma once
// The UDF container: a zip archive whose one member "content.xml" holds the document's XML, with the
// whole document text in the CDATA section(s) of the root's `content` element.
//
// Every reader of the program opens UDF files through udf_oku: the archive is read in memory (nothing is
// extracted to disk), "content.xml" is refused above ICERIK_UST_SINIRI bytes uncompressed, and the XML is
// parsed without a DTD and without expanding any entity beyond the five predefined ones.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace pugi {
class xml_document;
}

namespace mirvelta::udf {

// Largest uncompressed "content.xml" a reader accepts (64 MiB).
inline constexpr qint64 ICERIK_UST_SINIRI = qint64(64) * 1024 * 1024;

struct UdfIcerigi {
    bool basarili = false;
    // Failure text in Turkish when basarili is false (not a zip archive, no "content.xml", too large,
    // not UTF-8, the file cannot be opened).
    QString hata;
    // The document text: the first CDATA section of the root's `content` element joined with the
    // sections that follow it directly (a text holding "]]>" is stored split in two).
    QString metin;
    // "content.xml" as stored in the archive.
    QByteArray xml;
    // The parsed document; null when the XML is not well formed (xml_hatasi says why). Whitespace-only
    // text is kept, CDATA sections stay their own nodes.
    std::shared_ptr<const pugi::xml_document> belge;
    QString xml_hatasi;
};

// "content.xml" of the UDF file at yol, checked to be UTF-8 and within the size limit; the XML is not
// parsed (the writers edit templates as text).
bool icerik_xml_oku(const QString& yol, QByteArray* xml, QString* hata);

// Reads the UDF file at yol. A malformed XML is no failure here: belge stays null and metin is then
// found in the raw XML text.
UdfIcerigi udf_oku(const QString& yol);

// The same for a "content.xml" already in memory (tests, template texts).
UdfIcerigi udf_xml_coz(const QByteArray& xml);

// The document text found in the raw XML: the first "<![CDATA[" up to its "]]>", joined with every
// CDATA section that follows directly. baslangic/bitis (when given) receive the byte range of those
// sections, markers included. Returns false when the text holds no CDATA section.
bool ilk_cdata(const QByteArray& xml, QByteArray* metin, qsizetype* baslangic = nullptr,
               qsizetype* bitis = nullptr);

// Writes a UDF archive holding only "content.xml" (deflated) at hedef: the archive is built in memory,
// written to a temporary file in the target folder and renamed over hedef, so a failed write keeps the
// earlier file and leaves no partial one. denetim (tests) may fail the write part-way.
bool udf_yaz(const QString& hedef, const QByteArray& xml, QString* hata,
             const std::function<bool(qint64, qint64)>& denetim = {});

} // namespace mirvelta::udf

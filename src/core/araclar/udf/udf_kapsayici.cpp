/*
 * Moves a document between its archive on disk and memory. Reading takes one member out of the zip
 * file and checks its size and encoding; icerik_xml_oku stops at those raw bytes for callers that
 * edit them, while udf_oku goes on to udf_xml_coz for text and a parsed tree. XML that does not
 * parse still counts as a success there, with the text taken from the raw CDATA. Writing packs the
 * bytes in memory before the target is touched. Functions with a hata parameter write to it on
 * failure, so it must not be null.
 */
#include "udf_kapsayici.h"

#include "core/araclar/atomik_yazici.h"
#include "core/araclar/zip_arsivi.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <pugixml.hpp>

#include <memory>

namespace mirvelta::udf {

namespace {

const char* const UYE_ADI = "content.xml";

// "content.xml" of the archive at yol, at most ICERIK_UST_SINIRI bytes.
bool uye_oku(const QString& yol, QByteArray* cikti, QString* hata) {
    const QFileInfo bilgi(yol);
    if (!bilgi.exists() || !bilgi.isFile()) {
        *hata = QStringLiteral("UDF dosyası bulunamadı: %1").arg(yol);
        return false;
    }
    ZipArsivi arsiv;
    QString ic_hata;
    // Lets the message tell a file that is no zip archive from one that could not be opened for
    // another reason.
    ZipArsivi::AcmaHatasi tur = ZipArsivi::AcmaHatasi::Yok;
    if (!arsiv.ac(yol, &ic_hata, &tur)) {
        *hata = tur == ZipArsivi::AcmaHatasi::ZipDegil
                    ? QStringLiteral("Dosya bir UDF belgesi değil (zip arşivi okunamadı): %1").arg(yol)
                    : QStringLiteral("UDF dosyası açılamadı: %1 (%2)").arg(yol, ic_hata);
        return false;
    }
    if (!arsiv.uye_var(QString::fromLatin1(UYE_ADI))) {
        *hata = QStringLiteral("UDF dosyasında content.xml bulunamadı: %1").arg(yol);
        return false;
    }
    // Selects between the message for an oversized member and the one for a damaged archive.
    bool sinirda = false;
    if (!arsiv.oku(QString::fromLatin1(UYE_ADI), cikti, &ic_hata, ICERIK_UST_SINIRI, &sinirda)) {
        *hata = sinirda ? QStringLiteral("UDF dosyasının content.xml bölümü 64 MiB sınırını aşıyor: %1").arg(yol)
                        : QStringLiteral("UDF dosyası bozuk, content.xml okunamadı: %1 (%2)").arg(yol, ic_hata);
        return false;
    }
    return true;
}

bool utf8_gecerli(const QByteArray& veri) {
    QStringDecoder cozucu(QStringDecoder::Utf8);
    // The decoder works lazily: the bytes are decoded only on conversion to QString, so hasError
    // means nothing until this variable has been built.
    const QString s = cozucu(veri);
    (void)s;
    return !cozucu.hasError();
}

// The text of the root's `content` element: its first CDATA section and those directly after it, else
// its ordinary text.
QString belge_metni(const pugi::xml_document& belge) {
    const pugi::xml_node tutucu = belge.document_element().child("content");
    if (!tutucu) {
        return {};
    }
    pugi::xml_node n = tutucu.first_child();
    // Whitespace ahead of the section is a node of its own, because the parser is told to keep it,
    // and has to be stepped over.
    while (n && n.type() != pugi::node_cdata) {
        n = n.next_sibling();
    }
    if (!n) {
        return QString::fromUtf8(tutucu.text().get());
    }
    QByteArray metin;
    // The first node of another kind, even a blank, ends the text. ilk_cdata likewise joins only
    // sections that touch.
    for (; n && n.type() == pugi::node_cdata; n = n.next_sibling()) {
        metin.append(n.value());
    }
    return QString::fromUtf8(metin);
}

} // namespace

// Scans the raw bytes without parsing, so it also works on XML that is not well formed. The range
// runs from the first opening marker to just past the last joined closing one: "x<![CDATA[ab]]>y"
// gives "ab", 1 and 15. Each output pointer may be null.
bool ilk_cdata(const QByteArray& xml, QByteArray* metin, qsizetype* baslangic, qsizetype* bitis) {
    static const QByteArray ACILIS = QByteArrayLiteral("<![CDATA[");
    static const QByteArray KAPANIS = QByteArrayLiteral("]]>");
    qsizetype bas = xml.indexOf(ACILIS);
    if (bas < 0) {
        return false;
    }
    const qsizetype ilk = bas;
    QByteArray toplam;
    qsizetype son = -1;
    // The first round always runs; later ones need the next section to start exactly where the
    // last one ended.
    while (bas >= 0 && (son < 0 || bas == son)) {
        const qsizetype ic = bas + ACILIS.size();
        const qsizetype kap = xml.indexOf(KAPANIS, ic);
        if (kap < 0) {
            if (son < 0) {
                return false; // an unclosed section holds no text
            }
            // An unclosed follow-up section is ignored, and the text and end of the closed ones
            // before it stand.
            break;
        }
        toplam.append(xml.constData() + ic, kap - ic);
        son = kap + KAPANIS.size();
        bas = xml.indexOf(ACILIS, son);
    }
    if (metin) {
        *metin = std::move(toplam);
    }
    if (baslangic) {
        *baslangic = ilk;
    }
    if (bitis) {
        *bitis = son;
    }
    return true;
}

UdfIcerigi udf_xml_coz(const QByteArray& xml) {
    UdfIcerigi sonuc;
    // Size and encoding are checked before parsing, and a failure of either leaves basarili unset
    // by this function.
    if (xml.size() > ICERIK_UST_SINIRI) {
        sonuc.hata = QStringLiteral("UDF belgesinin content.xml bölümü 64 MiB sınırını aşıyor.");
        return sonuc;
    }
    if (!utf8_gecerli(xml)) {
        sonuc.hata = QStringLiteral("UDF belgesinin content.xml bölümü UTF-8 değil.");
        return sonuc;
    }
    // The raw bytes are kept even if parsing fails below.
    sonuc.xml = xml;
    auto belge = std::make_shared<pugi::xml_document>();
    // No parse_doctype (a DTD is skipped, never read), no parse_eol (a "\r\n" inside the text must keep
    // its two characters, which run offsets count). Only the predefined entities and character
    // references are expanded.
    const unsigned bayraklar =
        (pugi::parse_default | pugi::parse_ws_pcdata) & ~static_cast<unsigned>(pugi::parse_eol);
    const pugi::xml_parse_result r =
        belge->load_buffer(xml.constData(), static_cast<size_t>(xml.size()), bayraklar, pugi::encoding_utf8);
    // belge is filled in only when parsing succeeds. Otherwise xml_hatasi gives the reason and the
    // offset, so a caller has to check for a tree even when basarili is true.
    if (r) {
        sonuc.metin = belge_metni(*belge);
        sonuc.belge = std::move(belge);
    } else {
        sonuc.xml_hatasi = QStringLiteral("XML okunamadı (%1, konum %2)")
                               .arg(QString::fromUtf8(r.description()))
                               .arg(static_cast<qint64>(r.offset));
        QByteArray ham;
        if (ilk_cdata(xml, &ham)) {
            sonuc.metin = QString::fromUtf8(ham);
        }
    }
    sonuc.basarili = true;
    return sonuc;
}

bool icerik_xml_oku(const QString& yol, QByteArray* xml, QString* hata) {
    QByteArray veri;
    if (!uye_oku(yol, &veri, hata)) {
        return false;
    }
    // Checked here as well because callers that edit the bytes do not pass through udf_xml_coz.
    if (!utf8_gecerli(veri)) {
        *hata = QStringLiteral("UDF belgesinin content.xml bölümü UTF-8 değil: %1").arg(yol);
        return false;
    }
    *xml = std::move(veri);
    return true;
}

UdfIcerigi udf_oku(const QString& yol) {
    QByteArray xml;
    QString hata;
    if (!icerik_xml_oku(yol, &xml, &hata)) {
        UdfIcerigi sonuc;
        sonuc.hata = hata;
        return sonuc;
    }
    return udf_xml_coz(xml);
}

bool udf_yaz(const QString& hedef, const QByteArray& xml, QString* hata,
             const std::function<bool(qint64, qint64)>& denetim) {
    ZipArsivi arsiv;
    QString ic_hata;
    QByteArray baytlar;
    // The whole archive is built in memory first, so a packing error leaves an existing target
    // file as it was.
    if (!arsiv.yaz(QString::fromLatin1(UYE_ADI), xml, &ic_hata) || !arsiv.baytlar(&baytlar, &ic_hata)) {
        *hata = QStringLiteral("UDF arşivi hazırlanamadı: %1").arg(ic_hata);
        return false;
    }
    QString yazma_hatasi;
    if (!atomik_yaz(hedef, baytlar, &yazma_hatasi, denetim)) {
        *hata = QStringLiteral("UDF dosyası yazılamadı: %1 (%2)").arg(hedef, yazma_hatasi);
        return false;
    }
    return true;
}

} // namespace mirvelta::udf

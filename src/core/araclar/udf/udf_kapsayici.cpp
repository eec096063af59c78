#include "udf_kapsayici.h"

#include "core/araclar/atomik_yazici.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <pugixml.hpp>
#include <zip.h>

#include <memory>

namespace mirvelta::udf {

namespace {

const char* const UYE_ADI = "content.xml";

QByteArray yol_baytlari(const QString& yol) {
#ifdef _WIN32
    return yol.toUtf8(); // libzip takes UTF-8 names on Windows
#else
    return QFile::encodeName(yol);
#endif
}

QString zip_hatasi(zip_error_t* hata) {
    return QString::fromUtf8(zip_error_strerror(hata));
}

// "content.xml" of the archive at yol, at most ICERIK_UST_SINIRI bytes.
bool uye_oku(const QString& yol, QByteArray* cikti, QString* hata) {
    const QFileInfo bilgi(yol);
    if (!bilgi.exists() || !bilgi.isFile()) {
        *hata = QStringLiteral("UDF dosyası bulunamadı: %1").arg(yol);
        return false;
    }
    int kod = 0;
    std::unique_ptr<zip_t, decltype(&zip_discard)> arsiv(
        zip_open(yol_baytlari(yol).constData(), ZIP_RDONLY, &kod), zip_discard);
    if (!arsiv) {
        zip_error_t z;
        zip_error_init_with_code(&z, kod);
        const bool zip_degil = kod == ZIP_ER_NOZIP || kod == ZIP_ER_INCONS;
        *hata = zip_degil ? QStringLiteral("Dosya bir UDF belgesi değil (zip arşivi okunamadı): %1").arg(yol)
                          : QStringLiteral("UDF dosyası açılamadı: %1 (%2)").arg(yol, zip_hatasi(&z));
        zip_error_fini(&z);
        return false;
    }
    const zip_int64_t sira = zip_name_locate(arsiv.get(), UYE_ADI, ZIP_FL_ENC_GUESS);
    if (sira < 0) {
        *hata = QStringLiteral("UDF dosyasında content.xml bulunamadı: %1").arg(yol);
        return false;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(arsiv.get(), static_cast<zip_uint64_t>(sira), 0, &st) == 0 &&
        (st.valid & ZIP_STAT_SIZE) && st.size > static_cast<zip_uint64_t>(ICERIK_UST_SINIRI)) {
        *hata = QStringLiteral("UDF dosyasının content.xml bölümü 64 MiB sınırını aşıyor: %1").arg(yol);
        return false;
    }
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> uye(
        zip_fopen_index(arsiv.get(), static_cast<zip_uint64_t>(sira), 0), zip_fclose);
    if (!uye) {
        *hata = QStringLiteral("UDF dosyasının content.xml bölümü açılamadı: %1 (%2)")
                    .arg(yol, zip_hatasi(zip_get_error(arsiv.get())));
        return false;
    }
    // The stored size may lie: read in pieces and stop one byte past the limit.
    QByteArray veri;
    char parca[64 * 1024];
    for (;;) {
        const zip_int64_t n = zip_fread(uye.get(), parca, sizeof parca);
        if (n < 0) {
            *hata = QStringLiteral("UDF dosyası bozuk, content.xml okunamadı: %1 (%2)")
                        .arg(yol, zip_hatasi(zip_file_get_error(uye.get())));
            return false;
        }
        if (n == 0) {
            break;
        }
        if (veri.size() + n > ICERIK_UST_SINIRI) {
            *hata = QStringLiteral("UDF dosyasının content.xml bölümü 64 MiB sınırını aşıyor: %1").arg(yol);
            return false;
        }
        veri.append(parca, static_cast<qsizetype>(n));
    }
    *cikti = std::move(veri);
    return true;
}

bool utf8_gecerli(const QByteArray& veri) {
    QStringDecoder cozucu(QStringDecoder::Utf8);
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
    while (n && n.type() != pugi::node_cdata) {
        n = n.next_sibling();
    }
    if (!n) {
        return QString::fromUtf8(tutucu.text().get());
    }
    QByteArray metin;
    for (; n && n.type() == pugi::node_cdata; n = n.next_sibling()) {
        metin.append(n.value());
    }
    return QString::fromUtf8(metin);
}

} // namespace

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
    while (bas >= 0 && (son < 0 || bas == son)) {
        const qsizetype ic = bas + ACILIS.size();
        const qsizetype kap = xml.indexOf(KAPANIS, ic);
        if (kap < 0) {
            if (son < 0) {
                return false; // an unclosed section holds no text
            }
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
    if (xml.size() > ICERIK_UST_SINIRI) {
        sonuc.hata = QStringLiteral("UDF belgesinin content.xml bölümü 64 MiB sınırını aşıyor.");
        return sonuc;
    }
    if (!utf8_gecerli(xml)) {
        sonuc.hata = QStringLiteral("UDF belgesinin content.xml bölümü UTF-8 değil.");
        return sonuc;
    }
    sonuc.xml = xml;
    auto belge = std::make_shared<pugi::xml_document>();
    // No parse_doctype (a DTD is skipped, never read), no parse_eol (a "\r\n" inside the text must keep
    // its two characters, which run offsets count). Only the predefined entities and character
    // references are expanded.
    const unsigned bayraklar =
        (pugi::parse_default | pugi::parse_ws_pcdata) & ~static_cast<unsigned>(pugi::parse_eol);
    const pugi::xml_parse_result r =
        belge->load_buffer(xml.constData(), static_cast<size_t>(xml.size()), bayraklar, pugi::encoding_utf8);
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
    zip_error_t z;
    zip_error_init(&z);
    zip_source_t* bellek = zip_source_buffer_create(nullptr, 0, 0, &z);
    if (!bellek) {
        *hata = QStringLiteral("UDF arşivi hazırlanamadı: %1").arg(zip_hatasi(&z));
        zip_error_fini(&z);
        return false;
    }
    zip_t* arsiv = zip_open_from_source(bellek, ZIP_TRUNCATE, &z);
    if (!arsiv) {
        *hata = QStringLiteral("UDF arşivi hazırlanamadı: %1").arg(zip_hatasi(&z));
        zip_error_fini(&z);
        zip_source_free(bellek);
        return false;
    }
    zip_error_fini(&z);
    zip_source_keep(bellek); // the bytes are read back after zip_close
    zip_source_t* uye = zip_source_buffer(arsiv, xml.constData(), static_cast<zip_uint64_t>(xml.size()), 0);
    const zip_int64_t sira = uye ? zip_file_add(arsiv, UYE_ADI, uye, ZIP_FL_ENC_UTF_8) : -1;
    if (sira < 0 ||
        zip_set_file_compression(arsiv, static_cast<zip_uint64_t>(sira), ZIP_CM_DEFLATE, 0) != 0 ||
        zip_close(arsiv) != 0) {
        *hata = QStringLiteral("UDF arşivi hazırlanamadı: %1").arg(zip_hatasi(zip_get_error(arsiv)));
        if (sira < 0 && uye) {
            zip_source_free(uye);
        }
        zip_discard(arsiv);
        zip_source_free(bellek);
        return false;
    }
    QByteArray baytlar;
    bool okundu = zip_source_open(bellek) == 0;
    if (okundu) {
        okundu = zip_source_seek(bellek, 0, SEEK_END) == 0;
        const zip_int64_t boyut = okundu ? zip_source_tell(bellek) : -1;
        okundu = boyut >= 0 && zip_source_seek(bellek, 0, SEEK_SET) == 0;
        if (okundu) {
            baytlar.resize(static_cast<qsizetype>(boyut));
            okundu = zip_source_read(bellek, baytlar.data(), static_cast<zip_uint64_t>(boyut)) == boyut;
        }
        zip_source_close(bellek);
    }
    zip_source_free(bellek);
    if (!okundu) {
        *hata = QStringLiteral("UDF arşivi hazırlanamadı.");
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

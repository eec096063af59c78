/*
 * Tests the components the program needs by doing a small task with each, and turns the failures
 * into one message and a process exit. standart_sinamalar pairs each display name with its probe,
 * eksik_kutuphaneler runs the probes, and kutuphane_kontrol acts on the names that come back. The
 * OpenSSL probe compares results with published answers, the zip and XML probe reads back what it
 * has just written, and the PDF probe extracts text from a document built here. These three work
 * in memory and create no files; the date-picker probe is passed in by the caller.
 */
#include "kutuphane_kontrol.h"

#include <QByteArray>

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <poppler-document.h>
#include <poppler-page.h>
#include <pugixml.hpp>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace mirvelta {

QString fernet_kutuphanesi_adi() {
    return QStringLiteral("Fernet şifreleme (OpenSSL)");
}
QString tarih_secici_adi() {
    return QStringLiteral("Tarih seçici (Qt Widgets)");
}
QString word_kutuphaneleri_adi() {
    return QStringLiteral("Word belgeleri (libzip, pugixml)");
}
QString pdf_metin_kutuphanesi_adi() {
    return QStringLiteral("PDF metin okuyucu (poppler-cpp)");
}

// --- Fernet primitives ------------------------------------------------------------------------------

namespace {

QByteArray onaltilik(const char* metin) {
    return QByteArray::fromHex(QByteArray(metin));
}

// AES-128-CBC with PKCS#7 padding, as Fernet uses it.
QByteArray aes_128_cbc(bool sifrele, const QByteArray& anahtar, const QByteArray& iv,
                       const QByteArray& girdi) {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    // OpenSSL takes the key and IV as bare pointers and reads 16 bytes from each, so the sizes
    // have to be checked first. Failure is reported as an empty array throughout.
    if (!ctx || anahtar.size() != 16 || iv.size() != 16) {
        return {};
    }
    const auto* k = reinterpret_cast<const unsigned char*>(anahtar.constData());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.constData());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, k, v, sifrele ? 1 : 0) != 1) {
        return {};
    }
    // Padding adds 1 to 16 bytes, so one extra block is always enough room.
    QByteArray cikti(girdi.size() + 16, '\0');
    int n1 = 0;
    int n2 = 0;
    auto* c = reinterpret_cast<unsigned char*>(cikti.data());
    // The final call writes behind the n1 bytes already produced. When encrypting it adds the
    // padded last block; when decrypting it checks and removes the padding, and fails if that is
    // malformed.
    if (EVP_CipherUpdate(ctx.get(), c, &n1, reinterpret_cast<const unsigned char*>(girdi.constData()),
                         static_cast<int>(girdi.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), c + n1, &n2) != 1) {
        return {};
    }
    // Cuts the buffer to the bytes really written: decrypting 32 bytes of a padded 16-byte text
    // leaves 16.
    cikti.truncate(n1 + n2);
    return cikti;
}

} // namespace

bool fernet_sinamasi() {
    // Known answers: NIST SP 800-38A F.2.1 (AES-128-CBC, first block) and RFC 4231 case 1 (HMAC-SHA256).
    const QByteArray anahtar = onaltilik("2b7e151628aed2a6abf7158809cf4f3c");
    const QByteArray iv = onaltilik("000102030405060708090a0b0c0d0e0f");
    const QByteArray acik = onaltilik("6bc1bee22e409f96e93d7e117393172a");
    const QByteArray sifreli = aes_128_cbc(true, anahtar, iv, acik);
    // The plaintext fills a whole block, so the padding becomes a second block and the result is
    // 32 bytes. Only the first 16 are compared, because the published vector has no padding.
    if (sifreli.size() != 32 || sifreli.left(16) != onaltilik("7649abac8119b246cee98e9b12e9197d")) {
        return false;
    }
    // The way back also exercises the removal of the padding, which the comparison above leaves
    // out.
    if (aes_128_cbc(false, anahtar, iv, sifreli) != acik) {
        return false;
    }

    const QByteArray hmac_anahtari(20, '\x0b');
    const QByteArray veri("Hi There");
    unsigned char mac[EVP_MAX_MD_SIZE];
    size_t mac_boyu = 0;
    // EVP_Q_mac returns null on failure. Comparing whole arrays checks the length of the MAC as
    // well as its bytes.
    if (EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, hmac_anahtari.constData(),
                  static_cast<size_t>(hmac_anahtari.size()),
                  reinterpret_cast<const unsigned char*>(veri.constData()), static_cast<size_t>(veri.size()),
                  mac, sizeof mac, &mac_boyu) == nullptr ||
        QByteArray(reinterpret_cast<const char*>(mac), static_cast<qsizetype>(mac_boyu)) !=
            onaltilik("b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7")) {
        return false;
    }

    unsigned char ozet[EVP_MAX_MD_SIZE];
    unsigned int ozet_boyu = 0;
    if (EVP_Digest("abc", 3, ozet, &ozet_boyu, EVP_sha256(), nullptr) != 1 ||
        QByteArray(reinterpret_cast<const char*>(ozet), static_cast<qsizetype>(ozet_boyu)) !=
            onaltilik("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad")) {
        return false;
    }

    // Random output has no known answer, so only the success of the call counts and the bytes are
    // dropped.
    unsigned char rastgele[16];
    return RAND_bytes(rastgele, sizeof rastgele) == 1;
}

// --- Zip and XML --------------------------------------------------------------------------------------

namespace {

constexpr const char* SINAMA_UYESI = "word/document.xml";

// Writes a one-member archive into memory and returns its bytes.
QByteArray bellekte_zip_yaz(const QByteArray& icerik) {
    zip_error_t hata;
    zip_error_init(&hata);
    // A buffer source without data; libzip lets it grow as the archive is written into it.
    zip_source_t* kaynak = zip_source_buffer_create(nullptr, 0, 0, &hata);
    if (kaynak == nullptr) {
        zip_error_fini(&hata);
        return {};
    }
    zip_source_keep(kaynak); // still ours after zip_close, which writes into it
    QByteArray sonuc;
    zip_t* arsiv = zip_open_from_source(kaynak, ZIP_TRUNCATE, &hata);
    if (arsiv != nullptr) {
        // libzip does not copy the content, and the last argument 0 leaves it ours to free.
        // `icerik` must therefore stay alive until zip_close has read it.
        zip_source_t* uye =
            zip_source_buffer(arsiv, icerik.constData(), static_cast<zip_uint64_t>(icerik.size()), 0);
        bool tamam = uye != nullptr && zip_file_add(arsiv, SINAMA_UYESI, uye, ZIP_FL_ENC_UTF_8) >= 0;
        // zip_file_add takes over the member source only when it succeeds; after a failure it is
        // still ours to free.
        if (!tamam && uye != nullptr) {
            zip_source_free(uye);
        }
        if (tamam) {
            // The archive bytes are produced in zip_close, not when the member is added, so its
            // result decides whether there is anything to read back.
            tamam = zip_close(arsiv) == 0;
        } else {
            zip_discard(arsiv);
        }
        if (tamam && zip_source_open(kaynak) == 0) {
            // The size is found by seeking to the end and asking for the position; the source is
            // then rewound for the read.
            if (zip_source_seek(kaynak, 0, SEEK_END) == 0) {
                const zip_int64_t boy = zip_source_tell(kaynak);
                if (boy > 0 && zip_source_seek(kaynak, 0, SEEK_SET) == 0) {
                    sonuc.resize(static_cast<qsizetype>(boy));
                    if (zip_source_read(kaynak, sonuc.data(), static_cast<zip_uint64_t>(boy)) != boy) {
                        sonuc.clear();
                    }
                }
            }
            zip_source_close(kaynak);
        }
    }
    // Drops the reference taken with zip_source_keep; an opened archive gives back its own when it
    // is closed or discarded.
    zip_source_free(kaynak);
    zip_error_fini(&hata);
    return sonuc;
}

// Reads one member of an archive held in memory.
QByteArray bellekten_zip_oku(const QByteArray& arsiv_baytlari, const char* uye_adi) {
    zip_error_t hata;
    zip_error_init(&hata);
    QByteArray sonuc;
    // The source refers to the caller's bytes without copying them, so they must outlive the open
    // archive.
    zip_source_t* kaynak = zip_source_buffer_create(
        arsiv_baytlari.constData(), static_cast<zip_uint64_t>(arsiv_baytlari.size()), 0, &hata);
    if (kaynak != nullptr) {
        zip_t* arsiv = zip_open_from_source(kaynak, ZIP_RDONLY | ZIP_CHECKCONS, &hata);
        if (arsiv == nullptr) {
            // A failed open leaves the source with us, whereas a successful one hands it to the
            // archive.
            zip_source_free(kaynak);
        } else {
            zip_stat_t st;
            zip_stat_init(&st);
            // The size may be used only when its bit in `valid` is set; it fixes both the buffer
            // and the number of bytes expected.
            if (zip_stat(arsiv, uye_adi, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) != 0) {
                if (zip_file_t* f = zip_fopen(arsiv, uye_adi, 0)) {
                    sonuc.resize(static_cast<qsizetype>(st.size));
                    if (zip_fread(f, sonuc.data(), st.size) != static_cast<zip_int64_t>(st.size)) {
                        sonuc.clear();
                    }
                    zip_fclose(f);
                }
            }
            zip_close(arsiv); // read-only: frees the archive and its source
        }
    }
    zip_error_fini(&hata);
    return sonuc;
}

} // namespace

bool word_kutuphaneleri_sinamasi() {
    const QByteArray xml = QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:body><w:p><w:r><w:t xml:space=\"preserve\"> Arabuluculuk tutanağı </w:t></w:r></w:p></w:body>"
        "</w:document>");
    const QByteArray arsiv = bellekte_zip_yaz(xml);
    if (arsiv.isEmpty()) {
        return false;
    }
    const QByteArray okunan = bellekten_zip_oku(arsiv, SINAMA_UYESI);
    if (okunan != xml) {
        return false;
    }
    // The text begins and ends with a space and contains a non-ASCII letter, so the comparison at
    // the end shows that both spaces and UTF-8 came through.
    pugi::xml_document belge;
    const pugi::xml_parse_result r = belge.load_buffer(okunan.constData(), static_cast<size_t>(okunan.size()),
                                                       pugi::parse_default | pugi::parse_ws_pcdata);
    if (!r) {
        return false;
    }
    // In pugixml child() on a missing node gives a null node whose text is empty, so a wrong
    // structure ends in a failed comparison, not a crash.
    const pugi::xml_node t = belge.child("w:document").child("w:body").child("w:p").child("w:r").child("w:t");
    return QString::fromUtf8(t.text().get()) == QStringLiteral(" Arabuluculuk tutanağı ");
}

// --- PDF text -----------------------------------------------------------------------------------------

// A one-page PDF with one line of text in a standard font, with a correct cross-reference table.
QByteArray kucuk_pdf(const QByteArray& metin) {
    // For an empty `metin` the page strokes a short line, so it has content but no text to
    // extract.
    const QByteArray akis =
        metin.isEmpty() ? QByteArray("0 0 m 10 10 l S") : "BT /F1 12 Tf 10 20 Td (" + metin + ") Tj ET";
    // The position in this list gives the object number: entry 0 becomes object 1. References such
    // as "5 0 R" and the trailer's "/Root 1 0 R" depend on this order.
    const QList<QByteArray> nesneler = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 50] /Resources << /Font << /F1 4 0 R >> >> "
        "/Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Length " + QByteArray::number(akis.size()) + " >>\nstream\n" + akis + "\nendstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> konumlar;
    for (qsizetype i = 0; i < nesneler.size(); ++i) {
        // The offset is taken before the object is appended, because the table must point at its
        // "N 0 obj" line. The header takes 9 bytes, so object 1 is listed as 0000000009.
        konumlar.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + nesneler.at(i) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    // The count includes the free entry 0, so five objects give "0 6".
    pdf += "xref\n0 " + QByteArray::number(nesneler.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype k : konumlar) {
        // An entry has to be exactly 20 bytes: 10 digits, a space, 5 digits, a space, the letter,
        // and a two-byte line end, here a space and a newline.
        pdf += QByteArray::number(k).rightJustified(10, '0') + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size " + QByteArray::number(nesneler.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

bool pdf_metin_sinamasi() {
    const QByteArray pdf = kucuk_pdf("Mirvelta PDF 1.5");
    // poppler reads the raw data in place, so `pdf` must outlive `belge`; being declared first, it
    // is destroyed last.
    std::unique_ptr<poppler::document> belge(
        poppler::document::load_from_raw_data(pdf.constData(), static_cast<int>(pdf.size())));
    if (!belge || belge->is_locked() || belge->pages() != 1) {
        return false;
    }
    std::unique_ptr<poppler::page> sayfa(belge->create_page(0));
    if (!sayfa) {
        return false;
    }
    const poppler::byte_array utf8 = sayfa->text().to_utf8();
    const QString metin = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // A substring test, since the extracted text may carry extra white space or line ends.
    return metin.contains(QStringLiteral("Mirvelta PDF 1.5"));
}

// --- The check ----------------------------------------------------------------------------------------

QList<KutuphaneSinamasi> standart_sinamalar(std::function<bool()> tarih_secici_sinamasi) {
    return {
        {fernet_kutuphanesi_adi(), fernet_sinamasi},
        {tarih_secici_adi(), std::move(tarih_secici_sinamasi)},
        {word_kutuphaneleri_adi(), word_kutuphaneleri_sinamasi},
        {pdf_metin_kutuphanesi_adi(), pdf_metin_sinamasi},
    };
}

QStringList eksik_kutuphaneler(const QList<KutuphaneSinamasi>& sinamalar) {
    QStringList eksikler;
    for (const KutuphaneSinamasi& s : sinamalar) {
        bool var = false;
        try {
            // An entry without a probe counts as missing. The loop goes on after a failure so that
            // the user sees all missing names at once.
            var = s.sina && s.sina();
        } catch (...) {
            var = false;
        }
        if (!var) {
            eksikler.append(s.ad);
        }
    }
    return eksikler;
}

QString eksik_kutuphane_mesaji(const QStringList& eksikler) {
    return QStringLiteral("Aşağıdaki kütüphaneler eksik, program çalışamaz:\n\n") +
           eksikler.join(QLatin1Char('\n')) +
           QStringLiteral("\n\nLütfen bu kütüphaneleri kurup programı yeniden başlatın.");
}

bool kutuphane_kontrol(const QList<KutuphaneSinamasi>& sinamalar, const EksikKutuphaneGosterici& goster,
                       const SurecBitirici& bitir) {
    const QStringList eksikler = eksik_kutuphaneler(sinamalar);
    if (eksikler.isEmpty()) {
        return true;
    }
    // The message comes first because the step after it normally ends the process.
    if (goster) {
        goster(QString::fromUtf8(EKSIK_KUTUPHANE_BASLIGI), eksik_kutuphane_mesaji(eksikler));
    }
    if (bitir) {
        bitir(EKSIK_KUTUPHANE_CIKIS_DURUMU);
    } else {
        std::exit(EKSIK_KUTUPHANE_CIKIS_DURUMU);
    }
    return false;
}

} // namespace mirvelta

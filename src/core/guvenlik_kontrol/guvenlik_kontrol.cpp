/*
 * Four health checks, for source files, libraries, the database file and memory load, each give a
 * bool and log a warning for the shortcomings they find. kontroller() hands them out as a list of
 * named callables, so nothing is tested until the receiver calls an entry. Each check comes as a
 * pair: the overload without arguments collects the real inputs and passes them to the one that
 * judges them. The database check looks at the first bytes of the file and either counts the
 * tables of a plain SQLite file or goes to the blob path. That path takes the count from a
 * matching summary or, failing that, decrypts the file and parses it as JSON.
 */
#include "guvenlik_kontrol.h"

#include "core/araclar/https.h"
#include "core/kutuphane_kontrol.h"
#include "core/platform/platform.h"
#include "core/sabitler.h"
#include "core/veritabani/dosya_bicimi.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLibrary>

#include <curl/curl.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <cstring>
#include <exception>

namespace mirvelta {

namespace {

// Shared by the SQLite and the blob path: 5 tables pass, 4 fail.
constexpr int EN_AZ_TABLO = 5;
constexpr int BELLEK_SINIRI = 90;

void uyar(const QString& satir) {
    // Without noquote() Qt would put the text in quotation marks and escape characters in it.
    qWarning().noquote() << satir;
}
void bilgi(const QString& satir) {
    qInfo().noquote() << satir;
}

// --- Components -------------------------------------------------------------------------------------

bool qt_kutuphanesi(const char* ad) {
    // With the major version given, Unix looks for the versioned name (libQt6Widgets.so.6), which
    // is there without the development package.
    QLibrary kutuphane(QString::fromLatin1(ad), QT_VERSION_MAJOR);
    return kutuphane.load(); // already mapped into this process; load() only takes a reference
}

// Fernet's pieces (AES-128-CBC, HMAC-SHA256, random bytes) and the MD5 of the update files.
bool openssl_hazir() {
    // EVP_MD_fetch asks the loaded OpenSSL providers, so it gives null where the configuration
    // offers no MD5. The Fernet test is then skipped, and EVP_MD_free accepts the null.
    EVP_MD* md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    const bool tamam = md5 != nullptr && fernet_sinamasi();
    EVP_MD_free(md5);
    return tamam;
}

// Asks only for the list of formats Qt can read; no image is decoded.
bool goruntu_okuyucu_hazir() {
    return QImageReader::supportedImageFormats().contains("png");
}

// --- Database file ----------------------------------------------------------------------------------

// The table count of the image, judged as the check judges it.
bool tablo_sayisi_yeterli(int tablo) {
    // Logged before the limit is applied, so a count of 3 gives this line and then the warning.
    bilgi(QStringLiteral("Blob veritabanı başarılı: %1 tablo").arg(tablo));
    if (tablo < EN_AZ_TABLO) {
        uyar(QStringLiteral("UYARI: Blob veritabani eksik tablolari var"));
        return false;
    }
    return true;
}

// Whether the store's summary describes this very file (same path, size and modification time).
bool ozet_uyar(const std::optional<DosyaOzeti>& ozet, const QFile& dosya) {
    if (!ozet) {
        return false;
    }
    // This local hides the log function bilgi() for the rest of the function. Both paths are made
    // absolute before the comparison, so a relative and an absolute spelling of one file agree. A
    // mismatch is no failure: the caller then decrypts the file.
    const QFileInfo bilgi(dosya);
    return QFileInfo(ozet->yol).absoluteFilePath() == bilgi.absoluteFilePath() &&
           ozet->boyut == bilgi.size() && ozet->degisim_ms == bilgi.lastModified().toMSecsSinceEpoch();
}

// A summary that fits the open file saves reading and decrypting it. Otherwise the whole content
// goes to blob_gecerli, which handles its own exceptions; the try block here covers only the
// reading.
bool blob_kontrol(QFile& dosya, const GuvenlikKontrol::BlobCozucu& coz,
                  const std::optional<DosyaOzeti>& ozet) {
    bilgi(QStringLiteral("Veritabanı blob formatında tespit edildi, decrypt deneniyor..."));
    if (ozet_uyar(ozet, dosya)) {
        return tablo_sayisi_yeterli(ozet->tablo_sayisi);
    }
    QByteArray icerik;
    try {
        // The caller has already read 16 bytes from this handle; without the rewind the decryption
        // would get a blob that lacks its beginning.
        if (!dosya.seek(0)) {
            throw std::runtime_error(dosya.errorString().toStdString());
        }
        icerik = dosya.readAll();
        // readAll() returns what it got even when reading breaks off, so only error() tells a cut
        // blob from a complete one.
        if (dosya.error() != QFileDevice::NoError) {
            throw std::runtime_error(dosya.errorString().toStdString());
        }
    } catch (const std::exception& e) {
        uyar(QStringLiteral("Blob decrypt hatası: ") + QString::fromUtf8(e.what()));
        return false;
    }
    return GuvenlikKontrol::blob_gecerli(icerik, coz);
}

} // namespace

// Valid means that it decrypts, parses as JSON and has enough entries in the "tables" object. An
// empty `coz` counts as a failed decryption, and a parse error is caught below and gives false.
bool GuvenlikKontrol::blob_gecerli(const QByteArray& icerik, const BlobCozucu& coz) {
    try {
        const std::optional<QByteArray> duz = coz ? coz(icerik) : std::nullopt;
        if (!duz) {
            uyar(QStringLiteral("Blob decrypt başarısız"));
            return false;
        }
        const nlohmann::json imaj = nlohmann::json::parse(duz->constBegin(), duz->constEnd());
        // Stays 0 when the image is no object or "tables" is absent or of another type, which then
        // fails the limit. Three entries in "tables" give 3, and 3 < 5 fails as well.
        int tablo = 0;
        if (imaj.is_object()) {
            const auto t = imaj.find("tables");
            if (t != imaj.end() && t->is_object()) {
                tablo = static_cast<int>(t->size());
            }
        }
        return tablo_sayisi_yeterli(tablo);
    } catch (const std::exception& e) {
        uyar(QStringLiteral("Blob decrypt hatası: ") + QString::fromUtf8(e.what()));
        return false;
    }
}

// --- Program files ----------------------------------------------------------------------------------

std::optional<QString> GuvenlikKontrol::gelistirme_kaynak_agaci() {
    // applicationDirPath() needs the application object. No value makes the file check pass.
    if (QCoreApplication::instance() == nullptr) {
        return std::nullopt;
    }
    // The build tree links "resources" beside the executable to the source tree's resources folder; an
    // installed program has a folder of its own there, or none.
    const QFileInfo kaynaklar(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("resources")));
    if (!kaynaklar.isSymLink()) {
        return std::nullopt;
    }
    // The parent folder of the link's target: a link to /kod/resources gives /kod.
    return QFileInfo(kaynaklar.symLinkTarget()).absolutePath();
}

// Without a source tree there is nothing to look for, so the result is true.
bool GuvenlikKontrol::dosya_varligi_kontrol(const std::optional<QString>& kaynak_agaci) {
    if (!kaynak_agaci) {
        return true;
    }
    struct Modul {
        const char* ad;
        const char* yol;
        bool klasor;
    };
    // `yol` is relative to the source tree. An entry with `klasor` set needs at least one .cpp
    // file in that folder; the other must be a regular file.
    static constexpr Modul moduller[] = {
        {"veritabani", "src/core/veritabani", true},
        {"araclar", "src/core/araclar", true},
        {"bilesenler", "src/ui/bilesenler", true},
        {"sabitler", "src/core/sabitler.cpp", false},
    };
    const QDir kok(*kaynak_agaci);
    QStringList eksik;
    for (const Modul& m : moduller) {
        const QString yol = kok.filePath(QString::fromLatin1(m.yol));
        bool var = false;
        if (m.klasor) {
            // The iterator does not descend into subfolders, so a .cpp file further down does not
            // count. A folder that does not exist yields no entry and is reported as missing.
            var = QDirIterator(yol, {QStringLiteral("*.cpp")}, QDir::Files).hasNext();
        } else {
            var = QFileInfo(yol).isFile();
        }
        if (!var) {
            eksik << QString::fromLatin1(m.ad);
        }
    }
    if (!eksik.isEmpty()) {
        uyar(QStringLiteral("UYARI: Eksik dosyalar: ") + eksik.join(QStringLiteral(", ")));
        return false;
    }
    return true;
}

// An exception while finding or searching the tree counts as a failed check, without a log line.
bool GuvenlikKontrol::dosya_varligi_kontrol() {
    try {
        return dosya_varligi_kontrol(gelistirme_kaynak_agaci());
    } catch (...) {
        return false;
    }
}

// --- Components -------------------------------------------------------------------------------------

std::vector<GuvenlikKontrol::Bilesen> GuvenlikKontrol::bilesenler() {
    // Each entry holds a name, an installation hint and a test that runs only in
    // kutuphane_kontrolu. The libcurl entry asks for both "https" and "smtp", the AI client's for
    // "https" alone, so a library lacking only SMTP is reported once.
    return {
        {QStringLiteral("Qt Widgets"), QStringLiteral("Qt 6 Widgets kütüphanesini kurun (libqt6widgets6)"),
         [] { return qt_kutuphanesi("Qt6Widgets"); }},
        {QStringLiteral("Qt Gui"), QStringLiteral("Qt 6 Gui kütüphanesini kurun (libqt6gui6)"),
         [] { return qt_kutuphanesi("Qt6Gui"); }},
        {QStringLiteral("SQLite"), QStringLiteral("çok iş parçacıklı SQLite 3 kurun (libsqlite3-0)"),
         sqlite_kutuphanesi_uygun},
        {QStringLiteral("libcurl"), QStringLiteral("OpenSSL destekli libcurl kurun (libcurl4)"),
         [] { return curl_protokol_destegi("https") && curl_protokol_destegi("smtp"); }},
        {QStringLiteral("OpenSSL"), QStringLiteral("OpenSSL 3 kurun (libssl3)"), openssl_hazir},
        {QStringLiteral("Yapay zeka istemcisi"), QStringLiteral("HTTPS destekli libcurl kurun (libcurl4)"),
         [] { return curl_protokol_destegi("https"); }},
        {QStringLiteral("Görüntü kütüphanesi"), QStringLiteral("Qt 6 Gui PNG desteğini kurun (libqt6gui6)"),
         goruntu_okuyucu_hazir},
        {QStringLiteral("Word belge kütüphanesi"),
         QStringLiteral("libzip ve pugixml kurun (libzip4, libpugixml1v5)"), word_kutuphaneleri_sinamasi},
    };
}

// Goes through the whole list before warning, so one run names all missing components. An empty
// list passes.
bool GuvenlikKontrol::kutuphane_kontrolu(const std::vector<Bilesen>& liste) {
    QStringList eksik;
    for (const Bilesen& b : liste) {
        bool yuklu = false;
        try {
            // An entry without a test counts as missing, and so does one whose test throws; the
            // loop goes on to the next.
            yuklu = b.yuklenebilir && b.yuklenebilir();
        } catch (...) {
            yuklu = false;
        }
        if (!yuklu) {
            eksik << QStringLiteral("  - ") + b.ad + QStringLiteral(" -> ") + b.ipucu;
        }
    }
    if (!eksik.isEmpty()) {
        uyar(QStringLiteral("UYARI: Eksik kutuphaneler:"));
        for (const QString& satir : eksik) {
            uyar(satir);
        }
        return false;
    }
    return true;
}

bool GuvenlikKontrol::kutuphane_kontrolu() {
    try {
        return kutuphane_kontrolu(bilesenler());
    } catch (...) {
        return false;
    }
}

// --- Database file ----------------------------------------------------------------------------------

namespace {
// Adapts decrypt_database_blob to the BlobCozucu signature: its text becomes UTF-8 bytes for the
// JSON parser, and a missing value is passed on.
GuvenlikKontrol::BlobCozucu dosya_cozucu() {
    return [](const QByteArray& icerik) -> std::optional<QByteArray> {
        const std::optional<QString> metin = decrypt_database_blob(icerik);
        if (!metin) {
            return std::nullopt;
        }
        return metin->toUtf8();
    };
}
} // namespace

// DB_NAME is preferred, and "uzlastirma.db" is looked at only when that file does not exist.
// Errors in opening or reading are thrown to the handlers at the end, which log them and lead to
// the shared `return false`.
bool GuvenlikKontrol::veritabani_kontrol(const QString& klasor, const BlobCozucu& coz,
                                         const std::optional<DosyaOzeti>& ozet) {
    try {
        const QDir dizin(klasor);
        QString yol = dizin.filePath(QString::fromLatin1(DB_NAME));
        if (!QFileInfo::exists(yol)) {
            yol = dizin.filePath(QStringLiteral("uzlastirma.db"));
            if (!QFileInfo::exists(yol)) {
                // A first start: the store makes the file at its first save. Nothing is wrong.
                bilgi(YENI_VERITABANI);
                return true;
            }
        }
        QFile dosya(yol);
        if (!dosya.open(QIODevice::ReadOnly)) {
            throw std::runtime_error(dosya.errorString().toStdString());
        }
        // A SQLite 3 file begins with a 16-byte header string, of which the 15 visible characters
        // are compared. A shorter or empty file gives fewer bytes, does not match and is treated
        // as a blob.
        const QByteArray bas = dosya.read(16);
        if (dosya.error() != QFileDevice::NoError) {
            throw std::runtime_error(dosya.errorString().toStdString());
        }
        if (bas.startsWith(QByteArrayLiteral("SQLite format 3"))) {
            // The table count works from the path, so this handle is released first.
            dosya.close();
            if (sqlite_dosyasi_tablo_sayisi(yol) < EN_AZ_TABLO) {
                uyar(QStringLiteral("UYARI: Veritabani eksik tablolari var"));
                return false;
            }
            return true;
        }
        return blob_kontrol(dosya, coz, ozet);
    } catch (const std::exception& e) {
        uyar(QStringLiteral("VERITABANI HATASI: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        uyar(QStringLiteral("VERITABANI HATASI: bilinmeyen hata"));
    }
    return false;
}

bool GuvenlikKontrol::veritabani_kontrol() {
    // No summary is passed here, so a blob is decrypted in full.
    return veritabani_kontrol(BASE_DIR(), dosya_cozucu());
}

// --- Memory -----------------------------------------------------------------------------------------

bool GuvenlikKontrol::bellek_kontrol(int yuk_yuzde) {
    // The limit itself still passes: 90 gives true, 91 gives the warning and false.
    if (yuk_yuzde > BELLEK_SINIRI) {
        uyar(QStringLiteral("UYARI: Sistem bellegi %") + QString::number(yuk_yuzde) +
             QStringLiteral(" dolu"));
        return false;
    }
    return true;
}

bool GuvenlikKontrol::bellek_kontrol() {
    try {
        return bellek_kontrol(platform::bellek_yuku_yuzde());
    } catch (...) {
        // A load that cannot be measured passes, unlike the other checks, where an exception means
        // failure.
        return true;
    }
}

// --- The list the shell runs ------------------------------------------------------------------------

QList<SaglikKontrolu> GuvenlikKontrol::kontroller(const OzetKaynagi& ozet) {
    // `ozet` is captured by copy because the returned list outlives this call's reference. It is
    // called when the check runs, not when the list is built, so the summary is as recent as the
    // check.
    const auto veritabani = [ozet] {
        if (!ozet) {
            return veritabani_kontrol();
        }
        try {
            // Called inside the try block so that an exception from the summary source also ends
            // as a failed check.
            return veritabani_kontrol(BASE_DIR(), dosya_cozucu(), ozet());
        } catch (...) {
            return false;
        }
    };
    // The database entry has a further function that returns a text: YENI_VERITABANI when neither
    // database file exists, otherwise an empty string. It looks at the disk again by itself, since
    // the check returns plain true for a first start too.
    return {
        {QStringLiteral("Dosya"), [] { return dosya_varligi_kontrol(); }},
        {QStringLiteral("Kütüphane"), [] { return kutuphane_kontrolu(); }},
        {QStringLiteral("Veritabanı"), veritabani,
         [] {
             const QDir dizin(BASE_DIR());
             return QFileInfo::exists(dizin.filePath(QString::fromLatin1(DB_NAME))) ||
                            QFileInfo::exists(dizin.filePath(QStringLiteral("uzlastirma.db")))
                        ? QString()
                        : YENI_VERITABANI;
         }},
        {QStringLiteral("Bellek"), [] { return bellek_kontrol(); }},
    };
}

} // namespace mirvelta

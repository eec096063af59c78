/*
 * Keeps the two secret strings of an installation in an INI file: reads them, generates whichever
 * is absent, and holds the result in memory for the process. kurulum_yukle does all the file work
 * for one folder and reports trouble through `hata`, with both values left empty. kurulum() runs
 * it for BASE_DIR under a mutex and stores the outcome, and the two value getters read that stored
 * copy. A value that is present but malformed is refused, not replaced.
 */
#include "kurulum.h"

#include "sabitler.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSettings>

#include <openssl/rand.h>

#include <optional>

namespace mirvelta {

namespace {

// These lengths must agree with the {39} and {17} in the patterns below; otherwise a freshly
// generated value would be refused on the next load.
constexpr int GIZLI_KELIME_UZUNLUGU = 39;
constexpr int BLOB_EKI_UZUNLUGU = 17;
const char* const GRUP = "kurulum";

// Draws `uzunluk` characters uniformly from `alfabe` (rejection sampling, no modulo bias).
std::optional<QString> rastgele_metin(const QByteArray& alfabe, int uzunluk) {
    QString sonuc;
    const int n = static_cast<int>(alfabe.size());
    // Bytes from `sinir` upward are dropped so that each character is equally likely. With the
    // 37-character alphabet 256 % 37 is 34, so the limit is 222 and each character is hit by
    // exactly 6 byte values.
    const int sinir = 256 - (256 % n);
    while (sonuc.size() < uzunluk) {
        unsigned char tampon[64];
        if (RAND_bytes(tampon, sizeof tampon) != 1) {
            return std::nullopt;
        }
        for (unsigned char b : tampon) {
            if (b < sinir && sonuc.size() < uzunluk) {
                sonuc.append(QChar::fromLatin1(alfabe.at(b % n)));
            }
        }
    }
    return sonuc;
}

// Guards `yuklu`. An empty `yuklu` means not loaded yet; a failed load is stored too, so it is not
// tried again until kurulum_sifirla().
QMutex kilit;
std::optional<KurulumDegerleri> yuklu;

} // namespace

bool gizli_kelime_gecerli(const QString& deger) {
    static const QRegularExpression bicim(QStringLiteral("^[A-Z0-9_]{39}$"));
    return bicim.match(deger).hasMatch();
}

bool blob_anahtar_eki_gecerli(const QString& deger) {
    static const QRegularExpression bicim(QStringLiteral("^[A-Z_]{17}$"));
    return bicim.match(deger).hasMatch();
}

KurulumDegerleri kurulum_yukle(const QString& klasor) {
    KurulumDegerleri d;
    const QString yol = QDir(klasor).filePath(QString::fromLatin1(KURULUM_DOSYASI));
    if (!QFile::exists(yol)) {
        // Create the file private before any secret goes into it; the later atomic rewrite keeps its mode.
        QFile yeni(yol);
        // NewOnly makes the open fail if the file has appeared since the exists() test, so its
        // contents are not truncated.
        if (!yeni.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                       QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            d.hata = QStringLiteral("Kurulum dosyası oluşturulamadı: ") + yol;
            return d;
        }
        yeni.close();
    } else {
        // A file that cannot be read as a whole is never completed with fresh values: that would replace
        // the keys of the existing database file.
        QFile mevcut(yol);
        if (!mevcut.open(QIODevice::ReadOnly)) {
            d.hata = QStringLiteral("Kurulum dosyası okunamadı: ") + yol;
            return d;
        }
    }

    QSettings ini(yol, QSettings::IniFormat);
    // This has to come before the keys are looked up: in a file that failed to parse they could
    // seem absent, and new values would be generated for them.
    if (ini.status() != QSettings::NoError) {
        d.hata = QStringLiteral("Kurulum dosyası bozuk, okunamadı; veritabanı açılmayacak: ") + yol;
        return d;
    }
    ini.beginGroup(QString::fromLatin1(GRUP));
    bool yazilacak = false;

    // Fills `hedef` from the file or with a new value and returns true; on false `d.hata` holds
    // the reason.
    auto oku_veya_uret = [&](const char* anahtar, const QByteArray& alfabe, int uzunluk,
                             bool (*gecerli)(const QString&), QString& hedef) -> bool {
        const QString ad = QString::fromLatin1(anahtar);
        if (ini.contains(ad)) {
            hedef = ini.value(ad).toString();
            if (!gecerli(hedef)) {
                d.hata =
                    QStringLiteral("Kurulum dosyasındaki %1 değeri geçersiz biçimde; veritabanı açılmayacak.")
                        .arg(ad);
                hedef.clear();
                return false;
            }
            return true;
        }
        const auto uretilen = rastgele_metin(alfabe, uzunluk);
        if (!uretilen) {
            d.hata = QStringLiteral("Rastgele değer üretilemedi: ") + ad;
            return false;
        }
        hedef = *uretilen;
        ini.setValue(ad, hedef);
        yazilacak = true;
        return true;
    };

    const bool ok1 = oku_veya_uret("GIZLI_KELIME", QByteArrayLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"),
                                   GIZLI_KELIME_UZUNLUGU, gizli_kelime_gecerli, d.gizli_kelime);
    // The second key is not touched once the first has failed, so the first error message
    // survives.
    const bool ok2 =
        ok1 && oku_veya_uret("BLOB_ANAHTAR_EKI", QByteArrayLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ_"),
                             BLOB_EKI_UZUNLUGU, blob_anahtar_eki_gecerli, d.blob_anahtar_eki);
    ini.endGroup();
    if (yazilacak) {
        // Syncing here brings a write error into status(). Values that did not reach the disk are
        // withdrawn, since the next start would generate different ones.
        ini.sync();
        if (ini.status() != QSettings::NoError) {
            d.hata = QStringLiteral("Kurulum dosyası yazılamadı: ") + yol;
            d.gizli_kelime.clear();
            d.blob_anahtar_eki.clear();
            return d;
        }
    }
    QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    d.gecerli = ok1 && ok2;
    if (!d.gecerli) {
        d.gizli_kelime.clear();
        d.blob_anahtar_eki.clear();
    }
    return d;
}

// The reference points into `yuklu`, so it must not be kept across kurulum_sifirla().
const KurulumDegerleri& kurulum() {
    QMutexLocker l(&kilit);
    if (!yuklu) {
        yuklu = kurulum_yukle(BASE_DIR());
        if (!yuklu->gecerli) {
            qWarning().noquote() << yuklu->hata;
        }
    }
    return *yuklu;
}

void kurulum_sifirla() {
    QMutexLocker l(&kilit);
    yuklu.reset();
}

QString GIZLI_KELIME() {
    return kurulum().gizli_kelime;
}
QString BLOB_ANAHTAR_EKI() {
    return kurulum().blob_anahtar_eki;
}

QString kurulum_degeri(const QString& anahtar, const QString& varsayilan) {
    kurulum(); // make sure the file exists and holds its keys
    QSettings ini(QDir(BASE_DIR()).filePath(QString::fromLatin1(KURULUM_DOSYASI)), QSettings::IniFormat);
    const QString tam = QString::fromLatin1(GRUP) + QLatin1Char('/') + anahtar;
    // A key that is present with an empty value returns that empty text, not the default.
    if (!ini.contains(tam)) {
        return varsayilan;
    }
    return ini.value(tam).toString();
}

} // namespace mirvelta

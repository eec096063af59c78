/*
 * Supplies two secret values of an installation from an ini file, drawing the missing ones from
 * OpenSSL's random source. `kurulum_yukle` reads and checks the file, draws what is missing, and
 * writes the completed text back in one step. `kurulum` runs it once for BASE_DIR() and keeps the
 * result in `yuklu` under `kilit`, until `kurulum_sifirla` drops it. The two key getters read that
 * kept result, while `kurulum_degeri` and the update addresses look into the ini file at each
 * call.
 */
#include "kurulum.h"

#include "core/sabitler.h"

#include "core/araclar/atomik_yazici.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSettings>

#include <openssl/rand.h>

#include <optional>

namespace mirvelta {

namespace {

// Both lengths are repeated in the patterns of the two checks below. Change them together, or a
// value drawn here is refused at the next load.
constexpr int GIZLI_KELIME_UZUNLUGU = 39;
constexpr int BLOB_EKI_UZUNLUGU = 17;
const char* const GRUP = "kurulum";

// Draws `uzunluk` characters uniformly from `alfabe` (rejection sampling, no modulo bias).
std::optional<QString> rastgele_metin(const QByteArray& alfabe, int uzunluk) {
    QString sonuc;
    const int n = static_cast<int>(alfabe.size());
    // The largest multiple of `n` that fits in 256, so `alfabe` must not be empty. With 37
    // characters it is 222: bytes 222 to 255 are thrown away, and each character stands for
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

// Guards `yuklu`, and is held during the first load too, so two threads cannot both draw keys
// through `kurulum`.
QMutex kilit;
// Keeps a failed load as well: the error stays until `kurulum_sifirla`, with no new try at each
// call.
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

namespace {

// The text of the installation file with `eklenecek` (key, value) pairs added to its group: after the
// group's header, or in a new group at the end. Keys and values are plain [A-Z0-9_] text.
QByteArray grubu_tamamla(const QByteArray& icerik, const QList<std::pair<QString, QString>>& eklenecek) {
    // The text is edited directly, so the other lines of the file stay byte for byte.
    // "[kurulum]\nA=1\n" with the pair B, 2 becomes "[kurulum]\nB=2\nA=1\n".
    QByteArray satirlar;
    for (const auto& [anahtar, deger] : eklenecek) {
        satirlar += anahtar.toLatin1() + '=' + deger.toLatin1() + '\n';
    }
    const QByteArray baslik = QByteArray("[") + GRUP + ']';
    qsizetype konum = 0;
    while (konum <= icerik.size()) {
        qsizetype son = icerik.indexOf('\n', konum);
        if (son < 0) {
            son = icerik.size();
        }
        // Trimming also removes the "\r" of a file with Windows line ends, which would otherwise
        // hide the header and lead to a second group.
        if (icerik.mid(konum, son - konum).trimmed() == baslik) {
            QByteArray sonuc = icerik.left(son);
            sonuc += '\n';
            sonuc += satirlar;
            if (son < icerik.size()) {
                sonuc += icerik.mid(son + 1);
            }
            return sonuc;
        }
        konum = son + 1;
    }
    QByteArray sonuc = icerik;
    // Without this line break the new header would be glued to an unfinished last line.
    if (!sonuc.isEmpty() && !sonuc.endsWith('\n')) {
        sonuc += '\n';
    }
    return sonuc + baslik + '\n' + satirlar;
}

} // namespace

KurulumDegerleri kurulum_yukle(const QString& klasor) {
    KurulumDegerleri d;
    const QString yol = QDir(klasor).filePath(QString::fromLatin1(KURULUM_DOSYASI));
    QByteArray icerik;
    // `exists` follows links and is false for a link whose target is gone. The second test sends
    // such a link to the open below, which fails, instead of treating it as a new installation.
    if (QFileInfo::exists(yol) || QFileInfo(yol).isSymLink()) {
        // A file that cannot be read as a whole is never completed with fresh values: that would replace
        // the keys of the existing database file.
        QFile mevcut(yol);
        if (!mevcut.open(QIODevice::ReadOnly)) {
            d.hata = QStringLiteral("Kurulum dosyası okunamadı: ") + yol;
            return d;
        }
        icerik = mevcut.readAll();
        // `readAll` returns what it got even when reading broke off, so only the error state tells
        // a short read from a whole one.
        if (mevcut.error() != QFileDevice::NoError) {
            d.hata = QStringLiteral("Kurulum dosyası okunamadı: ") + yol;
            return d;
        }
    }

    QList<std::pair<QString, QString>> eklenecek;
    bool ok1 = true;
    bool ok2 = true;
    // An absent and an empty file are treated alike: both values stay empty and are drawn below.
    if (!icerik.isEmpty()) {
        QSettings ini(yol, QSettings::IniFormat);
        // After a parse error stored keys could look absent and be drawn anew, so loading stops
        // here.
        if (ini.status() != QSettings::NoError) {
            d.hata = QStringLiteral("Kurulum dosyası bozuk, okunamadı; veritabanı açılmayacak: ") + yol;
            return d;
        }
        ini.beginGroup(QString::fromLatin1(GRUP));
        // Returns true with `hedef` left empty for an absent key, which is the sign for `uret` to
        // draw it. A key that is present but empty fails its pattern and is an error, so it is not
        // replaced.
        auto oku = [&](const char* anahtar, bool (*gecerli)(const QString&), QString& hedef) -> bool {
            const QString ad = QString::fromLatin1(anahtar);
            if (!ini.contains(ad)) {
                return true; // drawn below
            }
            hedef = ini.value(ad).toString();
            if (!gecerli(hedef)) {
                d.hata =
                    QStringLiteral("Kurulum dosyasındaki %1 değeri geçersiz biçimde; veritabanı açılmayacak.")
                        .arg(ad);
                hedef.clear();
                return false;
            }
            return true;
        };
        ok1 = oku("GIZLI_KELIME", gizli_kelime_gecerli, d.gizli_kelime);
        // Skipped after a first failure, so that `d.hata` keeps the first reason.
        ok2 = ok1 && oku("BLOB_ANAHTAR_EKI", blob_anahtar_eki_gecerli, d.blob_anahtar_eki);
        ini.endGroup();
    }
    auto uret = [&](const char* anahtar, const QByteArray& alfabe, int uzunluk, QString& hedef) -> bool {
        if (!hedef.isEmpty()) {
            return true;
        }
        const auto uretilen = rastgele_metin(alfabe, uzunluk);
        if (!uretilen) {
            d.hata = QStringLiteral("Rastgele değer üretilemedi: ") + QString::fromLatin1(anahtar);
            return false;
        }
        hedef = *uretilen;
        eklenecek.append({QString::fromLatin1(anahtar), hedef});
        return true;
    };
    // Each step runs only if those before it succeeded; a malformed stored value therefore stops
    // the drawing and the write. The alphabets must stay within the patterns of the checks: the
    // second one has no digits.
    ok1 = ok1 && uret("GIZLI_KELIME", QByteArrayLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"),
                      GIZLI_KELIME_UZUNLUGU, d.gizli_kelime);
    ok2 = ok1 && ok2 &&
          uret("BLOB_ANAHTAR_EKI", QByteArrayLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ_"), BLOB_EKI_UZUNLUGU,
               d.blob_anahtar_eki);
    if (ok1 && ok2 && !eklenecek.isEmpty()) {
        // The whole file is replaced at once, private from its first byte: a full disk or a cut-off
        // write never leaves a half-written file or the keys readable by others.
        QString neden;
        if (!atomik_yaz(yol, grubu_tamamla(icerik, eklenecek), &neden, {},
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            d.hata = QStringLiteral("Kurulum dosyası yazılamadı: %1 (%2)").arg(yol, neden);
            // Keys that did not reach the disk must not be used: the next start would draw others,
            // and data encrypted with these could no longer be read.
            d.gizli_kelime.clear();
            d.blob_anahtar_eki.clear();
            return d;
        }
    }
    // Reached without a write too, so a file that was already complete also gets the owner-only
    // permissions.
    QFile::setPermissions(yol, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    d.gecerli = ok1 && ok2;
    if (!d.gecerli) {
        d.gizli_kelime.clear();
        d.blob_anahtar_eki.clear();
    }
    return d;
}

// The reference points into `yuklu` and holds only until `kurulum_sifirla` is called. Check
// `gecerli` before using the keys, as both are empty after a failed load.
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

namespace {
QString guncelleme_sunucusu() {
    return kurulum_degeri(QStringLiteral("GUNCELLEME_SUNUCUSU"),
                          QString::fromLatin1(VARSAYILAN_GUNCELLEME_SUNUCUSU));
}
} // namespace

QString UPDATE_MANIFEST_URL() {
    return QStringLiteral("https://") + guncelleme_sunucusu() + QStringLiteral("/update/manifest.json");
}
QString UPDATE_FILES_BASE_URL() {
    return QStringLiteral("https://") + guncelleme_sunucusu() + QStringLiteral("/update/files/");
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
    // The default stands in for an absent key only; a key written with nothing after "=" gives an
    // empty text.
    if (!ini.contains(tam)) {
        return varsayilan;
    }
    return ini.value(tam).toString();
}

} // namespace mirvelta

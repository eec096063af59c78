#include "yedek.h"
#include "core/sozluk/saat.h"

#include "atomik_yazici.h"
#include "core/sabitler.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace mirvelta {

QString BackupManager::yedek_adi(const QDateTime& zaman) {
    return QStringLiteral("OtoYedek_") + zaman.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) +
           QStringLiteral(".db");
}

namespace {

// SHA-256 and size of a whole file; no value when it cannot be read to its end.
std::optional<std::pair<QByteArray, qint64>> ozet(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f) || f.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return std::make_pair(h.result(), f.size());
}

// Copies through the atomic writer, then reads the copy back: it counts only when its size and digest
// equal the source's. A copy that does not is removed.
bool kopyala(const QString& kaynak, const QString& hedef) {
    QFile giris(kaynak);
    if (!giris.open(QIODevice::ReadOnly)) {
        return false;
    }
    QCryptographicHash kaynak_ozeti(QCryptographicHash::Sha256);
    qint64 kaynak_boyu = 0;
    AtomikYazici cikis(hedef);
    if (!cikis.ac()) {
        return false;
    }
    char tampon[64 * 1024];
    for (;;) {
        const qint64 n = giris.read(tampon, sizeof tampon);
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        kaynak_ozeti.addData(QByteArrayView(tampon, n));
        kaynak_boyu += n;
        if (!cikis.yaz(tampon, n)) {
            return false;
        }
    }
    if (kaynak_boyu == 0 || kaynak_boyu != giris.size() || !cikis.tamamla()) {
        return false;
    }
    const auto kopya = ozet(hedef);
    if (!kopya || kopya->second != kaynak_boyu || kopya->first != kaynak_ozeti.result()) {
        QFile::remove(hedef);
        return false;
    }
    return true;
}

} // namespace

std::optional<QString> BackupManager::yedek_al(const QString& kaynak, const QString& klasor,
                                               const QDateTime& zaman) {
    try {
        if (!QDir().mkpath(klasor)) {
            return std::nullopt;
        }
        const QString hedef = QDir(klasor).filePath(yedek_adi(zaman));
        if (!kopyala(kaynak, hedef)) {
            return std::nullopt;
        }
        yedekleri_buda(klasor, TUTULAN_YEDEK, hedef);
        return hedef;
    } catch (...) {
        return std::nullopt;
    }
}

void BackupManager::yedekleri_buda(const QString& klasor, int tutulacak, const QString& koru) {
    QDir dizin(klasor);
    QFileInfoList dosyalar = dizin.entryInfoList({QStringLiteral("*.db")}, QDir::Files | QDir::Hidden);
    // The name filter matches case-insensitively on some platforms; the rule is the exact ending.
    dosyalar.erase(
        std::remove_if(dosyalar.begin(), dosyalar.end(),
                       [](const QFileInfo& f) { return !f.fileName().endsWith(QStringLiteral(".db")); }),
        dosyalar.end());
    // Empty files first (they hold no backup, so removing them never costs a good one), then oldest first;
    // equal times in name order, so same-second backups go in the order they were made.
    std::sort(dosyalar.begin(), dosyalar.end(), [](const QFileInfo& a, const QFileInfo& b) {
        if ((a.size() == 0) != (b.size() == 0)) {
            return a.size() == 0;
        }
        const QDateTime ta = a.lastModified();
        const QDateTime tb = b.lastModified();
        return ta != tb ? ta < tb : a.fileName() < b.fileName();
    });
    const QString korunan = koru.isEmpty() ? QString() : QFileInfo(koru).absoluteFilePath();
    qsizetype fazla = dosyalar.size() - std::max(tutulacak, 0);
    for (const QFileInfo& f : dosyalar) {
        if (fazla <= 0) {
            break;
        }
        if (!korunan.isEmpty() && f.absoluteFilePath() == korunan) {
            continue;
        }
        if (!QFile::remove(f.absoluteFilePath())) {
            return; // the pruning ends here; what was removed stays removed
        }
        --fazla;
    }
}

void BackupManager::auto_backup(bool veritabani_okunamadi) {
    if (veritabani_okunamadi) {
        return;
    }
    try {
        yedek_al(veritabani_yolu(), yedek_klasoru(), saat().simdi());
    } catch (...) {
    }
}

QStringList BackupManager::yarim_yazmalari_temizle(const QString& program_klasoru) {
    QStringList silinen;
    const QDir program(program_klasoru);
    for (const QString& klasor : {program.absolutePath(), program.absoluteFilePath(QString::fromLatin1(BACKUP_DIR))}) {
        for (const QString& ad : atomik_artiklari_temizle(klasor)) {
            const QString yol = QDir(klasor).filePath(ad);
            qInfo().noquote() << QStringLiteral("Yarım kalmış yazma dosyası silindi: ") +
                                     QDir::toNativeSeparators(yol);
            silinen << yol;
        }
    }
    return silinen;
}

} // namespace mirvelta

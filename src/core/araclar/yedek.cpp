#include "yedek.h"
#include "core/sozluk/saat.h"

#include "core/sabitler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <vector>

namespace mirvelta {

QString BackupManager::yedek_adi(const QDateTime& zaman) {
    return QStringLiteral("OtoYedek_") + zaman.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) +
           QStringLiteral(".db");
}

namespace {

bool kopyala(const QString& kaynak, const QString& hedef) {
    QFile giris(kaynak);
    if (!giris.open(QIODevice::ReadOnly)) {
        return false;
    }
    QSaveFile cikis(hedef);
    if (!cikis.open(QIODevice::WriteOnly)) {
        return false;
    }
    char tampon[64 * 1024];
    for (;;) {
        const qint64 n = giris.read(tampon, sizeof tampon);
        if (n < 0) {
            cikis.cancelWriting();
            return false;
        }
        if (n == 0) {
            break;
        }
        if (cikis.write(tampon, n) != n) {
            cikis.cancelWriting();
            return false;
        }
    }
    return cikis.commit();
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
    // Oldest first; equal times in name order, so same-second backups go in the order they were made.
    std::sort(dosyalar.begin(), dosyalar.end(), [](const QFileInfo& a, const QFileInfo& b) {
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

} // namespace mirvelta

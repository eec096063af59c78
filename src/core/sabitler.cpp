/*
 * Works out the program's folders and the PDF capability on demand and keeps the answers in shared
 * optional values guarded by one mutex. A non-empty environment variable wins over the search for
 * a folder. The archive, database and backup paths are joined from the desktop or the program
 * folder on each call and are not stored. After sabitleri_sifirla() the next call computes the
 * folders again.
 */
#include "sabitler.h"

#include "platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <optional>

namespace mirvelta {

namespace {

QMutex kilit;
std::optional<QString> base_dir;
std::optional<QString> kaynak_dizini;
std::optional<bool> pdf_modulu;

QString ortam(const char* ad) {
    return qEnvironmentVariableIsSet(ad) ? qEnvironmentVariable(ad) : QString();
}

QString calistirilabilir_klasoru() {
    if (QCoreApplication::instance() != nullptr) {
        return QCoreApplication::applicationDirPath();
    }
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

} // namespace

QString BASE_DIR() {
    QMutexLocker l(&kilit);
    if (!base_dir) {
        const QString o = ortam("MIRVELTA_BASE_DIR");
        base_dir = QDir::cleanPath(o.isEmpty() ? calistirilabilir_klasoru() : o);
    }
    return *base_dir;
}

QString KAYNAK_DIZINI() {
    {
        QMutexLocker l(&kilit);
        if (kaynak_dizini) {
            return *kaynak_dizini;
        }
    }
    // The lock is released during the search, because BASE_DIR() below takes the same
    // non-recursive mutex and would deadlock. Two threads may both search; the later one just
    // stores its result again.
    QString secilen = ortam("MIRVELTA_KAYNAK_DIZINI");
    if (secilen.isEmpty()) {
        const QString yaninda = QDir(calistirilabilir_klasoru()).filePath(QStringLiteral("resources"));
        const QString kurulu = QStringLiteral(MIRVELTA_KURULU_KAYNAK);
        if (QFileInfo(yaninda).isDir()) {
            secilen = yaninda;
        } else if (QFileInfo(kurulu).isDir()) {
            secilen = kurulu;
        } else {
            secilen = BASE_DIR();
        }
    }
    QMutexLocker l(&kilit);
    kaynak_dizini = QDir::cleanPath(secilen);
    return *kaynak_dizini;
}

QString MASAUSTU() {
    return QDir(QDir::homePath()).filePath(QStringLiteral("Desktop"));
}
QString ARSIV_ANA_KLASOR() {
    return QDir(MASAUSTU()).filePath(QStringLiteral("Mirvelta_Arsiv"));
}
QString mod_arsivi(CalismaModu mod) {
    return QDir(ARSIV_ANA_KLASOR()).filePath(mod_tanimi(mod).arsiv_klasoru);
}
QString UZLASTIRMA_ARSIVI() {
    return mod_arsivi(CalismaModu::Uzlastirma);
}
QString ARABULUCULUK_ARSIVI() {
    return mod_arsivi(CalismaModu::Arabuluculuk);
}

QString veritabani_yolu() {
    return QDir(BASE_DIR()).filePath(QString::fromLatin1(DB_NAME));
}
QString yedek_klasoru() {
    return QDir(BASE_DIR()).filePath(QString::fromLatin1(BACKUP_DIR));
}

// The mutex is held during the lookup, so the check runs once and the message appears at most
// once, even with several threads. sabitleri_sifirla() does not clear this answer.
bool PDF_MODULE_AVAILABLE() {
    QMutexLocker l(&kilit);
    if (!pdf_modulu) {
        QString neden;
        pdf_modulu = platform::word_otomasyonu_var(&neden);
        if (!*pdf_modulu) {
            qInfo().noquote() << QStringLiteral("PDF Modülü Pasif: ") + neden;
        }
    }
    return *pdf_modulu;
}

void sabitleri_sifirla() {
    {
        QMutexLocker l(&kilit);
        base_dir.reset();
        kaynak_dizini.reset();
    }
}

} // namespace mirvelta

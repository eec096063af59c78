// POSIX implementation of the platform layer.
#ifndef _WIN32

#include "platform.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mirvelta::platform {

namespace {
QMutex acici_kilidi;
AciciKaydi acici;

bool ac(const QString& hedef, bool url_mi) {
    {
        QMutexLocker l(&acici_kilidi);
        if (acici) {
            return acici(hedef, url_mi);
        }
    }
    const QUrl url = url_mi ? QUrl(hedef, QUrl::StrictMode) : QUrl::fromLocalFile(hedef);
    if (!url.isValid()) {
        return false;
    }
    return QDesktopServices::openUrl(url);
}
} // namespace

bool dosya_ac(const QString& yol) {
    if (yol.isEmpty()) {
        return false;
    }
    return ac(QFileInfo(yol).absoluteFilePath(), false);
}

bool url_ac(const QString& url) {
    const QString sema = QUrl(url).scheme().toLower();
    if (sema != QLatin1String("http") && sema != QLatin1String("https") && sema != QLatin1String("mailto")) {
        return false;
    }
    return ac(url, true);
}

void acici_ayarla(AciciKaydi kayit) {
    QMutexLocker l(&acici_kilidi);
    acici = std::move(kayit);
}

void acici_sifirla() {
    acici_ayarla({});
}

// --- Single instance --------------------------------------------------------------------------------

struct TekOrnekKilidi::Ic {
    QString ad;
    int fd = -1;
};

TekOrnekKilidi::TekOrnekKilidi(const QString& ad) : ic_(std::make_unique<Ic>()) {
    ic_->ad = ad;
}

TekOrnekKilidi::~TekOrnekKilidi() {
    birak();
}

bool TekOrnekKilidi::al() {
    if (ic_->fd >= 0) {
        return true;
    }
    const QString klasor = ozel_gecici_klasor();
    if (klasor.isEmpty()) {
        return false;
    }
    QString guvenli_ad = ic_->ad;
    for (QChar& c : guvenli_ad) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-'))) {
            c = QLatin1Char('_');
        }
    }
    const QByteArray yol = QFile::encodeName(QDir(klasor).filePath(guvenli_ad + QStringLiteral(".mutex")));
    const int fd = ::open(yol.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    ic_->fd = fd;
    return true;
}

void TekOrnekKilidi::birak() {
    if (ic_ && ic_->fd >= 0) {
        ::flock(ic_->fd, LOCK_UN);
        ::close(ic_->fd);
        ic_->fd = -1;
    }
}

bool TekOrnekKilidi::alindi() const {
    return ic_->fd >= 0;
}

// --- Screen -----------------------------------------------------------------------------------------

QRect masaustu_calisma_alani() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return {};
    }
    QScreen* ekran = QGuiApplication::primaryScreen();
    return ekran != nullptr ? ekran->availableGeometry() : QRect();
}

double ekran_dpi() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return 96.0;
    }
    QScreen* ekran = QGuiApplication::primaryScreen();
    return ekran != nullptr ? ekran->logicalDotsPerInchX() : 96.0;
}

// --- Memory -----------------------------------------------------------------------------------------

int bellek_yuku_meminfo(const QByteArray& icerik) {
    qint64 toplam = -1;
    qint64 kullanilabilir = -1;
    for (const QByteArray& satir : icerik.split('\n')) {
        const QList<QByteArray> parcalar = satir.simplified().split(' ');
        if (parcalar.size() < 2) {
            continue;
        }
        bool ok = false;
        const qint64 deger = parcalar.at(1).toLongLong(&ok);
        if (!ok) {
            continue;
        }
        if (parcalar.at(0) == "MemTotal:") {
            toplam = deger;
        } else if (parcalar.at(0) == "MemAvailable:") {
            kullanilabilir = deger;
        }
    }
    if (toplam <= 0 || kullanilabilir < 0 || kullanilabilir > toplam) {
        return -1;
    }
    // Same rounding as the Windows figure: the share of memory in use, in whole percent.
    return static_cast<int>(((toplam - kullanilabilir) * 100 + toplam / 2) / toplam);
}

int bellek_yuku_yuzde() {
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly)) {
        return -1;
    }
    return bellek_yuku_meminfo(f.readAll());
}

// --- Processes --------------------------------------------------------------------------------------

bool ayrik_baslat(const QString& program, const QStringList& argumanlar, const QString& calisma_dizini,
                  qint64* pid) {
    if (program.isEmpty()) {
        return false;
    }
    QProcess p;
    p.setProgram(program);
    p.setArguments(argumanlar);
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    if (!calisma_dizini.isEmpty()) {
        p.setWorkingDirectory(calisma_dizini);
    }
    return p.startDetached(pid);
}

// --- Folders ----------------------------------------------------------------------------------------

QString gecici_klasor() {
    return QDir::cleanPath(QDir::tempPath());
}

QString ozel_gecici_klasor() {
    const QString ad = QStringLiteral("mirvelta-") + QString::number(::getuid());
    const QString yol = QDir(gecici_klasor()).filePath(ad);
    const QByteArray y = QFile::encodeName(yol);
    if (::mkdir(y.constData(), 0700) != 0 && errno != EEXIST) {
        return {};
    }
    // Refuse a folder someone else made or widened: it must be a real directory of ours with mode 0700.
    struct stat st {};
    if (::lstat(y.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
        return {};
    }
    if ((st.st_mode & 0077) != 0 && ::chmod(y.constData(), 0700) != 0) {
        return {};
    }
    return yol;
}

// --- Identity ---------------------------------------------------------------------------------------

QString makine_kimligi() {
    return QString::fromLatin1(QSysInfo::machineUniqueId());
}

// --- Word automation --------------------------------------------------------------------------------

bool word_otomasyonu_var(QString* neden) {
    if (neden != nullptr) {
        *neden = QStringLiteral("Microsoft Word otomasyonu bu sistemde yok");
    }
    return false;
}

} // namespace mirvelta::platform

#endif // !_WIN32

// POSIX implementation of the platform layer.
#ifndef _WIN32

#include "platform.h"
#include "pdf_donusturucu.h"
#include "platform_ic.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <limits>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mirvelta::platform {

// Carries out the POSIX side of opening files, locking, durable file writes, screen and memory
// queries, starting programs and private folders. TekOrnekKilidi is a thin layer over DosyaKilidi:
// it turns its name into a file in the folder from ozel_gecici_klasor() and copies the file lock's
// state. For an atomic write, the caller runs diske_yaz on the temporary file, then yerine_koy,
// then klasoru_diske_yaz. ayrik_baslat lets its child go, while sinirli_calistir waits for it and
// ends its whole process group.
bool ic::sistemde_ac(const QString& hedef, bool url_mi) {
    // fromLocalFile keeps characters such as # and ? as part of the file name; parsed as a URL
    // they would begin a fragment or a query.
    const QUrl url = url_mi ? QUrl(hedef, QUrl::StrictMode) : QUrl::fromLocalFile(hedef);
    if (!url.isValid()) {
        return false;
    }
    return QDesktopServices::openUrl(url);
}

// --- Single instance --------------------------------------------------------------------------------

struct TekOrnekKilidi::Ic {
    QString ad;
    // The lock is a file lock on a plain file of the private folder, made when first taken.
    std::unique_ptr<DosyaKilidi> kilit;
    // A copy of the file lock's state, except for Kurulamadi when there is no private folder and
    // so no `kilit` to ask.
    KilitDurumu durum = KilitDurumu::Bos;
};

TekOrnekKilidi::TekOrnekKilidi(const QString& ad) : ic_(std::make_unique<Ic>()) {
    ic_->ad = ad;
}

TekOrnekKilidi::~TekOrnekKilidi() {
    birak();
}

// Does not wait for another holder. If the private folder fails, `kilit` stays empty, so the next
// call tries the folder again; once made, `kilit` is kept across birak() and reused.
bool TekOrnekKilidi::al() {
    if (alindi()) {
        return true;
    }
    if (!ic_->kilit) {
        const QString klasor = ozel_gecici_klasor();
        if (klasor.isEmpty()) {
            ic_->durum = KilitDurumu::Kurulamadi;
            return false;
        }
        // The name becomes one plain file name inside the private folder.
        QString guvenli_ad = ic_->ad;
        // "a b/c" becomes "a_b_c", so no separator can lead out of the folder. Names that differ
        // only in replaced characters share one lock.
        for (QChar& c : guvenli_ad) {
            if (!(c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-'))) {
                c = QLatin1Char('_');
            }
        }
        ic_->kilit =
            std::make_unique<DosyaKilidi>(QDir(klasor).filePath(guvenli_ad + QStringLiteral(".mutex")));
    }
    const bool alindi_mi = ic_->kilit->al();
    ic_->durum = ic_->kilit->durum();
    return alindi_mi;
}

void TekOrnekKilidi::birak() {
    // Only a held lock is released, so after a failed al() durum() still tells why it failed.
    if (ic_ && ic_->kilit && ic_->kilit->alindi()) {
        ic_->kilit->birak();
        ic_->durum = KilitDurumu::Bos;
    }
}

bool TekOrnekKilidi::alindi() const {
    return ic_->kilit && ic_->kilit->alindi();
}

KilitDurumu TekOrnekKilidi::durum() const {
    return ic_->durum;
}

// --- Files ------------------------------------------------------------------------------------------

namespace {
QString sistem_hatasi(int kod) {
    return qt_error_string(kod);
}
} // namespace

// fsync sees only what has reached the descriptor: the caller flushes the buffer of `f` first.
// `hata` must not be null.
bool diske_yaz(QFileDevice& f, QString* hata) {
    const int fd = f.handle();
    if (fd < 0) {
        *hata = QStringLiteral("dosya açık değil");
        return false;
    }
    int rc = 0;
    // A signal can interrupt fsync without any disk error, so EINTR means try again.
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        *hata = sistem_hatasi(errno);
        return false;
    }
    return true;
}

// rename cannot cross file systems, so `gecici` has to be on the same one as `hedef`, most simply
// in the same folder.
bool yerine_koy(const QString& gecici, const QString& hedef, QString* hata) {
    if (::rename(QFile::encodeName(gecici).constData(), QFile::encodeName(hedef).constData()) != 0) {
        *hata = sistem_hatasi(errno);
        return false;
    }
    return true;
}

bool klasoru_diske_yaz(const QString& klasor, QString* hata) {
    const int fd = ::open(QFile::encodeName(klasor).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        *hata = sistem_hatasi(errno);
        return false;
    }
    int rc = 0;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    // Some file systems cannot sync a folder; the rename is then as durable as they make it.
    const bool tamam = rc == 0 || errno == EINVAL || errno == ENOTSUP;
    if (!tamam) {
        *hata = sistem_hatasi(errno);
    }
    ::close(fd);
    return tamam;
}

struct DosyaKilidi::Ic {
    QString yol;
    // -1 means not held; a descriptor is stored here only after flock succeeds, so this field
    // alone decides alindi().
    int fd = -1;
    KilitDurumu durum = KilitDurumu::Bos;
    QString hata;
};

DosyaKilidi::DosyaKilidi(const QString& yol) : ic_(std::make_unique<Ic>()) {
    ic_->yol = yol;
}

DosyaKilidi::~DosyaKilidi() {
    birak();
}

bool DosyaKilidi::al() {
    if (ic_->fd >= 0) {
        return true;
    }
    const QByteArray yol = QFile::encodeName(ic_->yol);
    // There is no O_TRUNC, so a failed attempt leaves the holder's content intact. O_CLOEXEC keeps
    // the descriptor out of started programs, which could otherwise hold the lock after this
    // process ends.
    const int fd = ::open(yol.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        ic_->hata = sistem_hatasi(errno);
        ic_->durum = KilitDurumu::Kurulamadi;
        return false;
    }
    int rc = 0;
    do {
        // flock belongs to the opened file, not to the process, so a second object in this same
        // process is refused too. LOCK_NB makes that refusal immediate.
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved first because close may overwrite errno, and the choice between the two states
        // below depends on it.
        const int kod = errno;
        ::close(fd);
        ic_->hata = sistem_hatasi(kod);
        ic_->durum = kod == EWOULDBLOCK ? KilitDurumu::BaskaSurecte : KilitDurumu::Kurulamadi;
        return false;
    }
    ic_->fd = fd;
    ic_->hata.clear();
    ic_->durum = KilitDurumu::Alindi;
    return true;
}

// The file stays on disk. If it were deleted, one process could still hold the old file while
// another locked a new one of the same name.
void DosyaKilidi::birak() {
    if (ic_ && ic_->fd >= 0) {
        ::flock(ic_->fd, LOCK_UN);
        ::close(ic_->fd);
        ic_->fd = -1;
        ic_->durum = KilitDurumu::Bos;
    }
}

bool DosyaKilidi::alindi() const {
    return ic_->fd >= 0;
}

KilitDurumu DosyaKilidi::durum() const {
    return ic_->durum;
}

QString DosyaKilidi::hata() const {
    return ic_->hata;
}

// Empties the file before writing, so a reader without the lock can meet an empty or partial text.
// Empty `icerik` just leaves the file empty.
bool DosyaKilidi::yaz(const QByteArray& icerik) {
    if (ic_->fd < 0 || ::ftruncate(ic_->fd, 0) != 0) {
        return false;
    }
    qsizetype yazilan = 0;
    while (yazilan < icerik.size()) {
        // The explicit offset makes each yaz() start at 0 whatever came before. If 3 of 5 bytes
        // are written, the next round writes 2 at offset 3.
        const ssize_t n = ::pwrite(ic_->fd, icerik.constData() + yazilan,
                                   static_cast<size_t>(icerik.size() - yazilan), static_cast<off_t>(yazilan));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ic_->hata = sistem_hatasi(errno);
            return false;
        }
        yazilan += n;
    }
    return true;
}

// --- Screen -----------------------------------------------------------------------------------------

QRect masaustu_calisma_alani() {
    // The cast also gives null for a plain QCoreApplication, as in a console run, where there are
    // no screens to ask.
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
    // The null devices keep a child that may outlive this program away from its terminal and
    // pipes.
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    if (!calisma_dizini.isEmpty()) {
        p.setWorkingDirectory(calisma_dizini);
    }
    return p.startDetached(pid);
}

bool betik_baslat(const QString& betik) {
    const QFileInfo bilgi(betik);
    // A relative path would depend on the current working folder, so it is refused.
    if (betik.isEmpty() || !bilgi.isAbsolute()) {
        return false;
    }
    // The path is an argument of its own, not text after -c, so spaces and shell characters in it
    // are not interpreted. The script needs no execute permission.
    return ayrik_baslat(QStringLiteral("/bin/sh"), {bilgi.absoluteFilePath()}, bilgi.absolutePath());
}

// --- Folders ----------------------------------------------------------------------------------------

QString gecici_klasor() {
    return QDir::cleanPath(QDir::tempPath());
}

QString ozel_gecici_klasor() {
    // QDir::tempPath() is empty when TMPDIR names no folder: never fall back to the working folder.
    const QString taban = gecici_klasor();
    if (taban.isEmpty()) {
        return {};
    }
    // The effective user owns what mkdir creates, so the same id serves for the name and the owner
    // check; user 1000 gets "mirvelta-1000".
    const uid_t ben = ::geteuid();
    const QString yol = QDir(taban).filePath(QStringLiteral("mirvelta-") + QString::number(ben));
    const QByteArray y = QFile::encodeName(yol);
    if (::mkdir(y.constData(), 0700) == 0) {
        // Just made and ours: the umask can only have narrowed the mode.
        if (::chmod(y.constData(), 0700) != 0) {
            return {};
        }
    } else if (errno != EEXIST) {
        return {};
    }
    // What is there must be a real folder of ours that nobody else could have entered.
    struct stat st {};
    // lstat looks at a link itself, so a link to a good folder fails S_ISDIR. The mask 07777
    // includes the setuid, setgid and sticky bits: 01700 is refused just like 0755.
    if (::lstat(y.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ben ||
        (st.st_mode & 07777) != 0700) {
        return {};
    }
    return yol;
}

// --- Word automation --------------------------------------------------------------------------------

bool word_otomasyonu_var(QString* neden) {
    if (neden != nullptr) {
        *neden = QStringLiteral("Microsoft Word otomasyonu bu sistemde yok");
    }
    return false;
}

bool ic::word_ile_pdf(const QString&, const QString&, QString* hata) {
    *hata = QStringLiteral("Microsoft Word otomasyonu bu sistemde yok");
    return false;
}

// --- Bounded processes ------------------------------------------------------------------------------

SurecSonucu sinirli_calistir(const QString& program, const QStringList& argumanlar,
                             std::chrono::milliseconds sure_siniri) {
    SurecSonucu sonuc;
    QProcess p;
    p.setProgram(program);
    p.setArguments(argumanlar);
    // A program that asks for input reads end of file at once instead of waiting until the time
    // limit.
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    // A process group of its own (setsid): on time-out the whole group goes (soffice starts
    // soffice.bin, which would otherwise outlive its starter).
    p.setChildProcessModifier([] { ::setsid(); });
    p.start();
    // Starting has its own limit of 30 seconds, not counted in `sure_siniri`. On failure `basladi`
    // stays false and `cikis_kodu` -1.
    if (!p.waitForStarted(30'000)) {
        sonuc.hata = p.errorString();
        return sonuc;
    }
    sonuc.basladi = true;
    // After setsid the process id is also the group id. It is read now because processId() gives 0
    // after the end, and kill with 0 would signal this program's own group.
    const qint64 grup = p.processId();
    // waitForFinished takes an int of milliseconds: 120 seconds becomes 120000, and larger limits
    // are capped at the int maximum. A negative value would mean waiting without limit.
    const int sure = static_cast<int>(std::min<qint64>(sure_siniri.count(), std::numeric_limits<int>::max()));
    if (!p.waitForFinished(sure)) {
        sonuc.zaman_asimi = true;
        ::kill(static_cast<pid_t>(-grup), SIGKILL);
        p.kill();
        // Lets QProcess collect the killed child before `p` is destroyed. The result keeps exit
        // code -1 and an empty `hata`; `zaman_asimi` is what marks this case.
        p.waitForFinished(10'000);
        return sonuc;
    }
    // Whatever the program left running in its group goes with it.
    ::kill(static_cast<pid_t>(-grup), SIGKILL);
    // After a crash exitCode() has no meaning, so an end by signal is reported as -1.
    sonuc.cikis_kodu = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    sonuc.hata = QString::fromLocal8Bit(p.readAllStandardError()).trimmed().left(500);
    return sonuc;
}

} // namespace mirvelta::platform

#endif // !_WIN32

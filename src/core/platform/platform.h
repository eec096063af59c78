#pragma once
// The few operating-system services the program needs, behind one small interface:
// a POSIX implementation (used and tested here) and a Win32 one under _WIN32.

#include <QFileDevice>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace mirvelta::platform {

// --- Opening with the default program -------------------------------------------------------------
// Opens a file or folder (local path) or a URL (http, https, mailto) with the user's default program.
// Never goes through a shell. Returns whether the request was handed to the system.
bool dosya_ac(const QString& yol);
bool url_ac(const QString& url);

// Test seam: while set, both openers hand their argument (absolute path or checked URL) to `kayit`
// instead of the system, and return its result.
using AciciKaydi = std::function<bool(const QString& hedef, bool url_mi)>;
void acici_ayarla(AciciKaydi kayit);
void acici_sifirla();

// --- Single instance -------------------------------------------------------------------------------
// A named, per-user guard ("named mutex"). Here: flock on a file in the private temporary folder.
// The system frees it when the holding process ends, also after a crash.
enum class KilitDurumu {
    Bos,          // al() not called yet, or released
    Alindi,       // this object holds the guard
    BaskaSurecte, // another holder has it (the named mutex already exists)
    Kurulamadi,   // the guard could not be made at all (callers fall back to other means)
};

class TekOrnekKilidi {
public:
    explicit TekOrnekKilidi(const QString& ad);
    ~TekOrnekKilidi();
    TekOrnekKilidi(const TekOrnekKilidi&) = delete;
    TekOrnekKilidi& operator=(const TekOrnekKilidi&) = delete;

    // true when this object now holds the guard; durum() tells why not.
    bool al();
    void birak();
    bool alindi() const;
    KilitDurumu durum() const;

private:
    struct Ic;
    std::unique_ptr<Ic> ic_;
};

// --- Files -------------------------------------------------------------------------------------------
// The steps of an atomic file write that differ between systems. Each returns whether it worked and, when
// not, puts the system's reason (e.g. "No space left on device") into `hata`.

// Makes everything written to the open file `f` durable on the disk (fsync / FlushFileBuffers).
bool diske_yaz(QFileDevice& f, QString* hata);
// Renames `gecici` over `hedef` in one step: a reader sees either the old or the new file, never none.
bool yerine_koy(const QString& gecici, const QString& hedef, QString* hata);
// Makes a rename inside `klasor` durable (POSIX: fsync of the folder; Windows: the rename is already
// written through).
bool klasoru_diske_yaz(const QString& klasor, QString* hata);

// An exclusive lock on a file the caller names (flock on POSIX, LockFileEx on Windows), held while the
// object lives or until birak(). The file is created when missing and never followed through a link. The
// system frees the lock when the holding process ends, also after a crash.
class DosyaKilidi {
public:
    explicit DosyaKilidi(const QString& yol);
    ~DosyaKilidi();
    DosyaKilidi(const DosyaKilidi&) = delete;
    DosyaKilidi& operator=(const DosyaKilidi&) = delete;

    // true when this object now holds the lock; durum() tells why not (BaskaSurecte: another process
    // or another object holds it), hata() the system's reason when it could not be taken at all.
    bool al();
    void birak();
    bool alindi() const;
    KilitDurumu durum() const;
    QString hata() const;

private:
    struct Ic;
    std::unique_ptr<Ic> ic_;
};

// --- Screen ------------------------------------------------------------------------------------------
// The desktop work area (screen minus task bars) and the horizontal DPI of the primary screen.
// POSIX: needs a QGuiApplication; without one they return an empty rectangle and 96.
QRect masaustu_calisma_alani();
double ekran_dpi();

// --- Memory ------------------------------------------------------------------------------------------
// System memory load in percent (0-100), or -1 when it cannot be read.
int bellek_yuku_yuzde();
// The load from the text of /proc/meminfo: the share of MemTotal not in MemAvailable, rounded; -1 when
// the text lacks either figure or they make no sense.
int bellek_yuku_meminfo(const QByteArray& icerik);

// --- Processes ---------------------------------------------------------------------------------------
// Starts `program` with `argumanlar`, detached and without a window. No shell is involved: every
// argument reaches the program as it is.
bool ayrik_baslat(const QString& program, const QStringList& argumanlar, const QString& calisma_dizini = {},
                  qint64* pid = nullptr);

// The Windows command line for `program` and `argumanlar`, quoted so that the C runtime's parser
// (CommandLineToArgvW) gives back exactly these arguments. Used by the Win32 layer; pure text.
QString windows_komut_satiri(const QString& program, const QStringList& argumanlar);

// --- Folders -----------------------------------------------------------------------------------------
// The system's temporary folder.
QString gecici_klasor();
// A folder only this user can enter, inside the temporary folder (POSIX: "mirvelta-<uid>", mode 0700,
// made on first use). Empty text when it cannot be made, or when what is there is not a real folder of
// this user with mode 0700 (a link, a file, another owner, a widened mode): it is never used then.
QString ozel_gecici_klasor();

// --- Identity ----------------------------------------------------------------------------------------
// A stable identifier of this machine; empty text when it cannot be read.
QString makine_kimligi();

// --- Word automation ---------------------------------------------------------------------------------
// Whether Word automation for Word-to-PDF conversion is available; `neden` tells why not.
bool word_otomasyonu_var(QString* neden);

} // namespace mirvelta::platform

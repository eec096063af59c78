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
    // Replaces the lock file's content while the lock is held (e.g. the holder's port); others can read
    // it with an ordinary read. False when the lock is not held or the write fails.
    bool yaz(const QByteArray& icerik);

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

// Starts a script of the system's own shell, detached and without a window, in the script's folder:
// POSIX /bin/sh, Windows a batch file through cmd.exe from the system folder (see cmd_betik_satiri).
// false when the path is empty, not absolute, cannot be given to the shell safely or does not start.
bool betik_baslat(const QString& betik);

// --- Processes: the Windows command lines and flags, as plain values --------------------------------
// The Win32 layer builds from these; they are pure text and numbers so that they are tested on every
// system.

// The Windows command line for `program` and `argumanlar`, quoted so that the C runtime's parser
// (CommandLineToArgvW) gives back exactly these arguments. Used by the Win32 layer; pure text.
QString windows_komut_satiri(const QString& program, const QStringList& argumanlar);

// The command line that runs the batch file `betik` with `cmd_yolu` (the full path of cmd.exe):
//   "<cmd_yolu>" /d /s /c ""<betik>""
// /d skips the AutoRun commands of the registry; with /s cmd drops only the outermost pair of quotes
// after /c, so the path stays quoted whole and & ( ) @ ^ and spaces in it are plain characters.
// cmd still expands % (and ! with delayed expansion) inside quotes, and a path can hold no quote or
// control character: such a path, an empty or a relative one gives an empty text.
QString cmd_betik_satiri(const QString& cmd_yolu, const QString& betik);

// Process creation flags (the values of the Windows SDK; the Win32 layer checks them at compile time).
inline constexpr quint32 SUREC_AYRIK_KONSOLSUZ = 0x00000008;   // DETACHED_PROCESS
inline constexpr quint32 SUREC_YENI_KONSOL = 0x00000010;       // CREATE_NEW_CONSOLE
inline constexpr quint32 SUREC_UNICODE_ORTAM = 0x00000400;     // CREATE_UNICODE_ENVIRONMENT
inline constexpr quint32 SUREC_GENIS_BASLANGIC = 0x00080000;   // EXTENDED_STARTUPINFO_PRESENT
inline constexpr quint32 SUREC_PENCERESIZ_KONSOL = 0x08000000; // CREATE_NO_WINDOW

// The flags ayrik_baslat gives CreateProcessW: a console of its own that is never shown (a console
// program such as cmd.exe shows its window with DETACHED_PROCESS, which makes Windows ignore
// CREATE_NO_WINDOW), and the extended start-up information that limits the handles the child
// inherits to its null-device standard input and outputs.
quint32 windows_surec_bayraklari();

// --- Folders -----------------------------------------------------------------------------------------
// The system's temporary folder.
QString gecici_klasor();
// A folder only this user can enter, inside the temporary folder (POSIX: "mirvelta-<uid>", mode 0700,
// made on first use). Empty text when it cannot be made, or when what is there is not a real folder of
// this user with mode 0700 (a link, a file, another owner, a widened mode): it is never used then.
QString ozel_gecici_klasor();

// Windows: whether a folder's security fits a private folder, from its owner and its access list
// (SIDs as text, "S-1-5-…"). The owner must be `kullanici`, and no entry may let anyone but the user,
// the system account or the administrators (who can take any file anyway) write, delete or change the
// folder or what is made in it. A missing access list lets everyone in.
struct ErisimGirdisi {
    enum class Tur { Izin, Ret, Diger };
    Tur tur = Tur::Izin;
    QString sid;
    quint32 haklar = 0;        // the access mask
    bool yalniz_devir = false; // INHERIT_ONLY: applies only to what is made inside
};
bool ozel_klasor_guvenligi_uygun(const QString& sahip, const QString& kullanici, bool erisim_listesi_var,
                                 const QList<ErisimGirdisi>& girdiler);

// --- Identity ----------------------------------------------------------------------------------------
// A stable identifier of this machine; empty text when it cannot be read.
QString makine_kimligi();

// --- Word automation ---------------------------------------------------------------------------------
// Whether Word automation for Word-to-PDF conversion is available; `neden` tells why not.
bool word_otomasyonu_var(QString* neden);

} // namespace mirvelta::platform

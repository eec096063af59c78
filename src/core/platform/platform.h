#pragma once
// The few operating-system services the program needs, behind one small interface:
// a POSIX implementation (used and tested here) and a Win32 one under _WIN32.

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

// Test seam: while set, both openers hand their argument to `kayit` instead of the system.
using AciciKaydi = std::function<bool(const QString& hedef, bool url_mi)>;
void acici_ayarla(AciciKaydi kayit);
void acici_sifirla();

// --- Single instance -------------------------------------------------------------------------------
// A named, process-wide guard ("named mutex"). Here: flock on a file in the private runtime folder.
class TekOrnekKilidi {
public:
    explicit TekOrnekKilidi(const QString& ad);
    ~TekOrnekKilidi();
    TekOrnekKilidi(const TekOrnekKilidi&) = delete;
    TekOrnekKilidi& operator=(const TekOrnekKilidi&) = delete;

    // true when this process now holds the guard; false when another process holds it or on failure.
    bool al();
    void birak();
    bool alindi() const;
    // After a failed al(): true when another process holds the guard, false when it could not be made.
    bool baskasinda() const;

private:
    struct Ic;
    std::unique_ptr<Ic> ic_;
};

// --- Screen ------------------------------------------------------------------------------------------
// The desktop work area (screen minus task bars) and the horizontal DPI of the primary screen.
// Needs a QGuiApplication; without one they return an empty rectangle and 96.
QRect masaustu_calisma_alani();
double ekran_dpi();

// --- Memory ------------------------------------------------------------------------------------------
// System memory load in percent (0-100), or -1 when it cannot be read.
int bellek_yuku_yuzde();
// Parses the text of /proc/meminfo (exposed for tests).
int bellek_yuku_meminfo(const QByteArray& icerik);

// --- Processes ---------------------------------------------------------------------------------------
// Starts `program` with `argumanlar`, detached and without a window. No shell is involved.
bool ayrik_baslat(const QString& program, const QStringList& argumanlar, const QString& calisma_dizini = {},
                  qint64* pid = nullptr);

// --- Folders -----------------------------------------------------------------------------------------
// The system's temporary folder.
QString gecici_klasor();
// A folder only this user can enter (mode 0700), made on first use inside the temporary folder
// (POSIX: a per-user runtime folder); empty text when it cannot be made safely.
QString ozel_gecici_klasor();

// --- Identity ----------------------------------------------------------------------------------------
// A stable identifier of this machine; empty text when it cannot be read.
QString makine_kimligi();

// --- Word automation ---------------------------------------------------------------------------------
// Whether Word automation for Word-to-PDF conversion is available; `neden` tells why not.
bool word_otomasyonu_var(QString* neden);

} // namespace mirvelta::platform

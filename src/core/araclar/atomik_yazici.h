#pragma once
// AtomikYazici: the one way the program replaces a file's whole content (the database file, the
// installation file, the backups, the documents).
//
// The bytes go unbuffered into a new temporary file beside the target; tamamla() syncs that file to the
// disk, renames it over the target and syncs the folder. Every step is checked: on any failure the
// temporary file is removed, the target stays exactly as it was, and hata() gives the system's reason
// (e.g. "No space left on device").

#include <QByteArray>
#include <QFile>
#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace mirvelta {

// The steps of a write, as the fault seam sees them.
enum class YazmaAdimi {
    Ac,         // creating the temporary file
    Yaz,        // one block of bytes
    DiskeYaz,   // syncing the temporary file to the disk
    YerineKoy,  // the rename over the target
    KlasoruYaz, // syncing the folder
};

// Test seam at the file layer: while set, it is asked before every step of every write in the process
// with the target's absolute path and the bytes written so far; a non-zero system error code (ENOSPC,
// EIO ...) makes that step fail with the system's text for it, as the real call would. Empty: none.
using YazmaArizasi = std::function<int(YazmaAdimi adim, const QString& hedef, qint64 yazilan)>;
void yazma_arizasi_ayarla(YazmaArizasi ariza);

// Test seam for the temporary file's name: while set, it gives the name of each attempt (0, 1, …) for the
// target's absolute path in place of a drawn one. Empty: drawn names.
using GeciciAdUreteci = std::function<QString(const QString& hedef, int deneme)>;
void gecici_ad_ureteci_ayarla(GeciciAdUreteci ureteci);

// Whether `dosya_adi` (a name without folder) is one of the writer's temporary files: the target's name,
// ".yaziliyor-" and the drawn part of one to seven lower-case letters and digits.
bool atomik_gecici_adi_mi(const QString& dosya_adi);

// Removes the writer's temporary files left in `klasor` by a write that never finished (the program
// ended in the middle of it): only files of that name pattern, never a folder, never anything else; a
// link of that name is removed as a link. Call it only while no write into the folder can be under
// way (at start, with the database lock held). Returns the names removed.
QStringList atomik_artiklari_temizle(const QString& klasor);

// The caller's own check of a write (may be empty): asked before each block with the bytes written so far
// and the total (-1 while the total is not known, as when the content is written while it is made), and
// once more when all are written (then with yazilan == toplam); false fails the write there with "yazma N
// baytta kesildi". What it throws goes to the caller, the temporary file removed and the old file staying
// as it was.
using YazmaDenetimi = std::function<bool(qint64 yazilan, qint64 toplam)>;

class AtomikYazici {
public:
    // `yeni_izinler`: the mode of a target that does not exist yet (an existing target keeps its own);
    // by default read-write for the owner and readable for others, as the umask allows.
    explicit AtomikYazici(const QString& hedef, std::optional<QFileDevice::Permissions> yeni_izinler = {});
    ~AtomikYazici(); // a write not completed is abandoned
    AtomikYazici(const AtomikYazici&) = delete;
    AtomikYazici& operator=(const AtomikYazici&) = delete;

    // The check asked at every block of this write, and the total it is told (-1: not known).
    void denetim_ayarla(YazmaDenetimi denetim, qint64 toplam = -1);

    bool ac();
    // Writes all `n` bytes or fails (a failed write is abandoned: later calls fail as well).
    bool yaz(const char* veri, qint64 n);
    bool yaz(const QByteArray& veri) { return yaz(veri.constData(), veri.size()); }
    // Asks the check a last time, syncs, renames over the target and syncs the folder; true once the new
    // content is the target's.
    bool tamamla();
    // Removes the temporary file; the target is left alone.
    void vazgec();

    const QString& hata() const { return hata_; }
    qint64 yazilan() const { return yazilan_; }

private:
    bool ariza_var(YazmaAdimi adim);
    bool denetimden_gecer();

    QString hedef_;
    std::optional<QFileDevice::Permissions> yeni_izinler_;
    QFile gecici_;
    QString hata_;
    qint64 yazilan_ = 0;
    bool acik_ = false;
    YazmaDenetimi denetim_;
    qint64 toplam_ = -1;
};

// Replaces the whole content of `yol` with `veri` through AtomikYazici. `denetim` (may be empty) is asked
// before each block with the bytes written so far and the total, and once more when all are written
// (see YazmaDenetimi).
bool atomik_yaz(const QString& yol, const QByteArray& veri, QString* hata, const YazmaDenetimi& denetim = {},
                std::optional<QFileDevice::Permissions> yeni_izinler = {});

} // namespace mirvelta

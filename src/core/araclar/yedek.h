#pragma once
// BackupManager: the rolling local copies of the database file in BASE_DIR/Yedekler.

#include <QDateTime>
#include <QString>

#include <optional>

namespace mirvelta {

class BackupManager {
public:
    // Backups kept in the folder, whatever their prefix.
    static constexpr int TUTULAN_YEDEK = 10;

    // One copy of the database file into the backup folder, then the folder pruned to its newest 10 ".db"
    // files. Run once the store has written the file and closed. When the store held its database file
    // unreadable in this run (`veritabani_okunamadi`), nothing is copied and nothing is pruned, so repeated
    // runs on a broken file never push the good backups out. Silent on every failure; never throws.
    static void auto_backup(bool veritabani_okunamadi);

    // "OtoYedek_" + yyyy-MM-dd_HH-mm-ss + ".db" for the local time `zaman`.
    static QString yedek_adi(const QDateTime& zaman);

    // The steps of auto_backup on given paths: creates `klasor` when missing, copies `kaynak` there under
    // the name for `zaman` (a file of that name is replaced) and prunes. The copy goes through a temporary
    // file that replaces the target only when complete, so a cut-off copy never leaves a partial backup.
    // Returns the path of the backup, or no value when the folder or the copy could not be made (then
    // nothing is pruned).
    static std::optional<QString> yedek_al(const QString& kaynak, const QString& klasor,
                                           const QDateTime& zaman);

    // Deletes the oldest ".db" files of `klasor` by modification time until `tutulacak` remain; `koru` (a
    // file just written) is never deleted. A file that cannot be deleted ends the pruning there.
    static void yedekleri_buda(const QString& klasor, int tutulacak = TUTULAN_YEDEK,
                               const QString& koru = {});
};

} // namespace mirvelta

#pragma once
// BackupManager: the rolling local copies of the database file in BASE_DIR/Yedekler.

#include <QDateTime>
#include <QString>
#include <QStringList>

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
    // the name for `zaman` (a file of that name is replaced) and prunes. The copy goes through the atomic
    // writer and counts only when it is complete: read back, its size and SHA-256 equal the source's (an
    // empty source makes no backup). Returns the path of the backup, or no value when the folder or a
    // complete copy could not be made: then no partial copy is left and nothing is pruned, so the good
    // backups are never fewer than before.
    static std::optional<QString> yedek_al(const QString& kaynak, const QString& klasor,
                                           const QDateTime& zaman);

    // At start, with the database lock held and before the store reads its file: removes the atomic
    // writer's temporary files that a write cut off (the program killed in the middle of it) left in the
    // program folder `program_klasoru` and in its backup folder. Only that writer's own name pattern goes;
    // every other file stays. Returns the paths removed (each also told on the console).
    static QStringList yarim_yazmalari_temizle(const QString& program_klasoru);

    // Deletes ".db" files of `klasor` until `tutulacak` remain: empty ones first, then the oldest by
    // modification time; `koru` (a file just written) is never deleted. A file that cannot be deleted ends
    // the pruning there.
    static void yedekleri_buda(const QString& klasor, int tutulacak = TUTULAN_YEDEK,
                               const QString& koru = {});
};

} // namespace mirvelta

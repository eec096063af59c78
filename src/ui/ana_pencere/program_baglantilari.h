#pragma once
// The shell's connections to the program's own services, in one place for the program and its tests.

#include "uzlastirma_app.h"

namespace mirvelta {
class DBManager;
enum class KayitHatasiTuru;
} // namespace mirvelta

namespace mirvelta::ui {

// The settings, shutdown and state of `depo` (it must outlive the window), the start-up health checks,
// the local exit backup and the reminder e-mail. servisleri_al is left to the caller.
// It also tells the user of a failed save of `depo` through kayit_hatasi_goster.
KabukBaglantilari program_baglantilari(DBManager& depo);

// The same for the store that `depo` gives on its first call (the program passes db, which reads and
// deciphers the database file then). Nothing calls it before servisleri_al, which this sets: the shell
// calls that on the first loop turn, with the splash already on screen, so even a large file is read
// behind the splash.
KabukBaglantilari program_baglantilari(DBManager& (*depo)());

// "Veritabanı kaydedilemedi: " with the system's reason, what became of the data and the backup folder.
QString kayit_hatasi_metni(KayitHatasiTuru tur, const QString& neden);
// Shows it: the last save at exit in a box that waits to be closed (on the interface thread), the timed
// saves' failure as a warning (from any thread).
void kayit_hatasi_goster(KayitHatasiTuru tur, const QString& neden);

} // namespace mirvelta::ui

#pragma once
// The shell's connections to the program's own services, in one place for the program and its tests.

#include "uzlastirma_app.h"

namespace mirvelta {
class DBManager;
}

namespace mirvelta::ui {

// The settings, shutdown and state of `depo` (the program passes db(); it must outlive the window), the
// start-up health checks, the local exit backup and the reminder e-mail. servisleri_al is left to the
// caller.
KabukBaglantilari program_baglantilari(DBManager& depo);

} // namespace mirvelta::ui

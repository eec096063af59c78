#pragma once
// The navigation contract between the main window and its pages, as the interface library names it: the
// page keys and navigation data of the core vocabulary, the page base and the shell interface.

#include "core/sozluk/calisma_modu.h"
#include "core/sozluk/gecis_verileri.h"
#include "core/sozluk/sayfa_anahtarlari.h"
#include "ui/sayfa/kabuk_arayuzu.h"
#include "ui/sayfa/sayfa.h"

namespace mirvelta::ui {

namespace sayfa = mirvelta::sayfa;
using mirvelta::CalismaModu;
using mirvelta::GecisVerisi;
using mirvelta::MOD_ARABULUCULUK;
using mirvelta::MOD_UZLASTIRMA;
using mirvelta::SayfaAnahtari;

} // namespace mirvelta::ui

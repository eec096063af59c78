/*
 * Decides dark or light by one case-sensitive comparison; empty means dark.
 */
#include "gorunum.h"

namespace mirvelta::ui {

bool tema_koyu_mu(const QString& tema) {
    return tema != QLatin1String("light");
}

} // namespace mirvelta::ui

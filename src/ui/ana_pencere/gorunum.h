#pragma once
// The light or dark appearance of the whole program, chosen once at start from the setting `tema`.

#include <QString>

namespace mirvelta::ui {

// "light" (exactly) selects the light appearance; every other value the dark one.
bool tema_koyu_mu(const QString& tema);

// Fusion style with the palette of the appearance, and the font fall-backs for the Windows font names.
void gorunum_uygula(bool koyu);
bool koyu_gorunum();

} // namespace mirvelta::ui

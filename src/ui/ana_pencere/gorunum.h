#pragma once
// The appearance the program starts with, from the setting `tema`.

#include <QString>

namespace mirvelta::ui {

// "light" (exactly) selects the light appearance; every other value the dark one.
bool tema_koyu_mu(const QString& tema);

} // namespace mirvelta::ui

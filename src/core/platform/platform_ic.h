#pragma once
// Inside the platform layer: what each system's file provides to the shared part.

#include <QString>

namespace mirvelta::platform::ic {

// Hands a checked absolute path or URL to the system's default program.
bool sistemde_ac(const QString& hedef, bool url_mi);

// Word automation's conversion of the Word file `kaynak` into the PDF `hedef`.
bool word_ile_pdf(const QString& kaynak, const QString& hedef, QString* hata);

} // namespace mirvelta::platform::ic

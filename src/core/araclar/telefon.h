#pragma once

#include <QString>

#include <optional>

namespace mirvelta {

// Keeps a phone number's digits in the international form the click-to-chat links use:
// ten digits get "90" in front, eleven digits beginning with "0" get "9", others stay as they are.
// An empty input gives no value; an input without digits gives empty text.
std::optional<QString> telefon_temizle(const QString& tel_no);

} // namespace mirvelta

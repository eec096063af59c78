/*
 * Reduces a phone number to its ASCII digits and picks the prefix by their count: "0500 000 00 00"
 * leaves eleven digits and becomes "905000000000".
 */
#include "telefon.h"

namespace mirvelta {

std::optional<QString> telefon_temizle(const QString& tel_no) {
    if (tel_no.isEmpty()) {
        return std::nullopt;
    }
    QString rakamlar;
    for (const QChar c : tel_no) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            rakamlar.append(c);
        }
    }
    if (rakamlar.size() == 10) {
        return QStringLiteral("90") + rakamlar;
    }
    if (rakamlar.size() == 11 && rakamlar.startsWith(QLatin1Char('0'))) {
        return QStringLiteral("9") + rakamlar;
    }
    return rakamlar;
}

} // namespace mirvelta

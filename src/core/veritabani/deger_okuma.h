#pragma once
// Reading the store's values into the row shapes, and the console line of a failed operation.
// Internal to the store's .cpp files.

#include "dbmanager.h"

#include <QDebug>
#include <QVariant>

#include <cmath>
#include <optional>

namespace mirvelta::detail {

// A text column: its text, or no value for NULL.
inline Metin metin(const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        return std::nullopt;
    }
    return v.toString();
}

// A text column as text, NULL as empty text.
inline QString metin_bos(const QVariant& v) {
    return metin(v).value_or(QString());
}

// An integer column: its number, or no value for NULL.
inline Tamsayi tamsayi(const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        return std::nullopt;
    }
    return v.toLongLong();
}

// A real column: its number (0 for a text that is no number), or no value for NULL.
inline Gercek gercek(const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        return std::nullopt;
    }
    const double d = v.toDouble();
    return std::isfinite(d) ? d : 0.0;
}

// A real column, NULL as 0.
inline double gercek_sifir(const QVariant& v) {
    return gercek(v).value_or(0.0);
}

// A value to bind: no value is NULL.
inline QVariant bagla(const Metin& m) {
    return m ? QVariant(*m) : QVariant();
}

// The console line of an operation that failed.
inline void konsol(const QString& onek, const std::exception& e) {
    qWarning().noquote() << onek + QString::fromUtf8(e.what());
}

} // namespace mirvelta::detail

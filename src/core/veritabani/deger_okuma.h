#pragma once
// Reading the store's values into the row shapes, and the console line of a failed operation.
// Internal to the store's .cpp files.

#include "dbmanager.h"
#include "sema.h"

#include <sqlite3.h>

#include <QDebug>
#include <QVariant>

#include <cmath>
#include <cstddef>
#include <cstring>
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

// The same, read straight from a statement's current row (other storage classes as the QVariant forms).
inline Metin metin(sqlite3_stmt* st, int i) {
    const int tur = sqlite3_column_type(st, i);
    if (tur == SQLITE_NULL) {
        return std::nullopt;
    }
    if (tur == SQLITE_TEXT) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                 sqlite3_column_bytes(st, i));
    }
    return metin(sutun_degeri(st, i));
}

inline Tamsayi tamsayi(sqlite3_stmt* st, int i) {
    const int tur = sqlite3_column_type(st, i);
    if (tur == SQLITE_NULL) {
        return std::nullopt;
    }
    if (tur == SQLITE_INTEGER) {
        return static_cast<qint64>(sqlite3_column_int64(st, i));
    }
    return tamsayi(sutun_degeri(st, i));
}

inline qint64 kimlik(sqlite3_stmt* st, int i) {
    return tamsayi(st, i).value_or(0);
}

inline Gercek gercek(sqlite3_stmt* st, int i) {
    const int tur = sqlite3_column_type(st, i);
    if (tur == SQLITE_NULL) {
        return std::nullopt;
    }
    if (tur == SQLITE_FLOAT) {
        const double d = sqlite3_column_double(st, i);
        return std::isfinite(d) ? d : 0.0;
    }
    return gercek(sutun_degeri(st, i));
}

inline double gercek_sifir(sqlite3_stmt* st, int i) {
    return gercek(st, i).value_or(0.0);
}

// A column's bytes as the statement's text order compares them (BINARY: the UTF-8 bytes).
inline QByteArray sirali_metin(sqlite3_stmt* st, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return p != nullptr ? QByteArray(p, sqlite3_column_bytes(st, i)) : QByteArray();
}

// The texts METINLER packed in a column of the current row, read in their order; each text is what metin()
// gives for the column it came from. Per text: its length in UTF-16 code units as a native qint32 (-1 for
// NULL), then those code units.
class MetinPaketi {
public:
    MetinPaketi(sqlite3_stmt* st, int i)
        : p_(static_cast<const char*>(sqlite3_column_blob(st, i))), son_(p_ + sqlite3_column_bytes(st, i)) {}

    // The next text. When it equals `onceki`, `onceki` itself is given back (one shared string).
    Metin sonraki(const Metin* onceki = nullptr) {
        qint32 n = -1;
        if (p_ == nullptr || son_ - p_ < static_cast<std::ptrdiff_t>(sizeof n)) {
            return std::nullopt;
        }
        std::memcpy(&n, p_, sizeof n);
        p_ += sizeof n;
        const auto bayt = static_cast<std::ptrdiff_t>(n) * 2;
        if (n < 0 || son_ - p_ < bayt) {
            return std::nullopt;
        }
        const char* veri = p_;
        p_ += bayt;
        if (onceki != nullptr && *onceki && (*onceki)->size() == n &&
            std::memcmp((*onceki)->constData(), veri, static_cast<std::size_t>(bayt)) == 0) {
            return *onceki;
        }
        QString s(n, Qt::Uninitialized);
        std::memcpy(s.data(), veri, static_cast<std::size_t>(bayt));
        return s;
    }

private:
    const char* p_;
    const char* son_;
};

// A value to bind: no value is NULL.
inline QVariant bagla(const Metin& m) {
    return m ? QVariant(*m) : QVariant();
}

// The console line of an operation that failed.
inline void konsol(const QString& onek, const std::exception& e) {
    qWarning().noquote() << onek + QString::fromUtf8(e.what());
}

} // namespace mirvelta::detail

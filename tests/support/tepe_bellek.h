#pragma once
// The process's peak resident memory, reset and read, so a test can bound what one operation held at
// once. Linux only (the kernel's peak counter); elsewhere no value is given and the check is skipped.

#include <QFile>

#include <optional>

namespace mirvelta::test {

// Sets the peak to the present resident size.
inline bool tepe_bellek_sifirla() {
#ifdef __linux__
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
#else
    return false;
#endif
}

// The peak resident size since the last reset, in KiB.
inline std::optional<qint64> tepe_bellek_kib() {
#ifdef __linux__
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    for (const QByteArray& satir : f.readAll().split('\n')) {
        if (satir.startsWith("VmHWM:")) {
            return satir.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
#endif
    return std::nullopt;
}

// The present resident size, in KiB.
inline std::optional<qint64> bellek_kib() {
#ifdef __linux__
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    for (const QByteArray& satir : f.readAll().split('\n')) {
        if (satir.startsWith("VmRSS:")) {
            return satir.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
#endif
    return std::nullopt;
}

} // namespace mirvelta::test

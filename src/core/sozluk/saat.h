#pragma once
// The program's clock: "now" and "today" for the store, the services and the pages. Tests put a clock of
// their own in its place and move time instead of waiting.
//
//   const QDate bugun = saat().bugun();

#include <QDate>
#include <QDateTime>

namespace mirvelta {

class Saat {
public:
    virtual ~Saat() = default;
    // Local time now.
    virtual QDateTime simdi() const;
    QDate bugun() const { return simdi().date(); }
};

// The clock in force: the system clock unless one was set.
const Saat& saat();
// Sets the clock in force (not owned; it must outlive its use); nullptr restores the system clock.
void saat_ayarla(const Saat* yeni);

} // namespace mirvelta

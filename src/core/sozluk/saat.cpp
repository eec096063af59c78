/*
 * Keeps the clock in force as an atomic pointer, so it can be replaced while other threads fetch
 * it.
 */
#include "saat.h"

#include <atomic>

namespace mirvelta {

namespace {
const Saat sistem_saati;
std::atomic<const Saat*> gecerli_saat{&sistem_saati};
} // namespace

QDateTime Saat::simdi() const {
    return QDateTime::currentDateTime();
}

const Saat& saat() {
    return *gecerli_saat.load();
}

void saat_ayarla(const Saat* yeni) {
    gecerli_saat.store(yeni != nullptr ? yeni : &sistem_saati);
}

} // namespace mirvelta

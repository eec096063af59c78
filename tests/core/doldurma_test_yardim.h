#pragma once
// Helpers of the auto-fill tests: readable QString output and the test data folder.

#include "core/doldurma/oto_doldur.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace mirvelta::doldurma {

inline void PrintTo(const TarafGirdisi& t, std::ostream* os) {
    const QString metin = QStringList{t.tur,   t.tckn,      t.ad_soyad,   t.telefon, t.adres, t.vekil_turu,
                                      t.vekil, t.vekil_tel, t.vekil_mail, t.baba,    t.anne,  t.dogum}
                              .join(QStringLiteral(" | "));
    *os << '{' << metin.toStdString() << '}';
}

} // namespace mirvelta::doldurma

namespace mirvelta::test {

inline QString S(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A file of tests/data/doldurma as text.
inline QString doldurma_verisi(const char* ad) {
    QFile f(QStringLiteral(MIRVELTA_TEST_VERI "/doldurma/") + QString::fromLatin1(ad));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ad;
    return QString::fromUtf8(f.readAll());
}

} // namespace mirvelta::test

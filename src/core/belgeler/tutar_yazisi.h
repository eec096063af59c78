#pragma once
// Amounts in words as official papers write them: the words run together without blanks, the lira words
// followed by "TürkLirası" and, when there are kuruş, a comma, the kuruş words and "Kuruş":
//
//   sayiyi_yaziya_cevir(1250.5)  ->  "BinİkiYüzElliTürkLirası,ElliKuruş"
//
// The amount is rounded by kurusa_yuvarla (ucret.h), the same rounding as the money format, so an amount
// written in figures and in words always agrees.

#include <QString>
#include <QVariant>

namespace mirvelta::belgeler {

// The amount in words; never throws. An empty text, 0, a negative amount and no value give
// "SıfırTürkLirası"; a text that is no number, a value that is not finite and an amount of 10^36 lira or
// more give "HataTürkLirası" (with one console line). Texts: with a "," the Turkish form (every "." a
// thousands separator, "," the decimal point: "1.250,50"); else with "." whose last part has exactly three
// characters, dots as thousands separators ("1.250", "12.345.678"); else a decimal number with "." as
// the point ("1.5", " 20.05 "). Groups beyond the millions: Milyar, Trilyon, Katrilyon, Kentilyon,
// Seksilyon, Septilyon, Oktilyon, Nonilyon, Desilyon; a group of exactly one thousand is "Bin".
QString sayiyi_yaziya_cevir(double sayi);
QString sayiyi_yaziya_cevir(const QString& sayi);
// A number or a text as above; a null or invalid value counts as no value.
QString sayiyi_yaziya_cevir(const QVariant& sayi);

inline const QString YAZI_SIFIR = QStringLiteral("SıfırTürkLirası");
inline const QString YAZI_HATA = QStringLiteral("HataTürkLirası");

} // namespace mirvelta::belgeler

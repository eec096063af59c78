#pragma once
// Letter case and word rules of the document texts: Turkish capitals and small letters (i ↔ İ, ı ↔ I),
// title case, truthiness of request values and the company markers matched as words.

#include <QString>
#include <QStringList>
#include <QVariant>

namespace mirvelta::belgeler {

// Capitals with the Turkish pairs: "i" → "İ", "ı" → "I", every other letter by the Unicode mapping.
QString tr_buyuk(const QString& metin);
// Small letters with the Turkish pairs: "İ" → "i", "I" → "ı".
QString tr_kucuk(const QString& metin);
// Each blank-separated word with a Turkish capital first letter and Turkish small letters after it;
// runs of blanks become one blank and the ends are trimmed.
QString tr_baslik(const QString& metin);
// The comparison form of the kind tests that ignore case: "İ" and "I" both become "i", then small
// letters by the Unicode mapping ("ı" stays "ı").
QString kucuk_karsilastirma(const QString& metin);

// Whether a request value counts as set: a flag by its value, a number when not 0, a text when not
// empty and not "0"/"false", a list or mapping when not empty; no value is unset.
bool dogru_mu(const QVariant& deger);

// Whether `buyuk` (already in Turkish capitals) holds one of `isaretler` as a word: the marker begins
// where no letter or digit stands before it, and (for markers of up to four characters) no letter or
// digit follows it. Longer markers may carry a suffix ("BELEDİYESİ", "BANKASI").
bool isaret_kelime_olarak_var(const QString& buyuk, const QStringList& isaretler);

// Exactly ten characters, all digits: a tax number.
bool vergi_no_mu(const QString& no);

} // namespace mirvelta::belgeler

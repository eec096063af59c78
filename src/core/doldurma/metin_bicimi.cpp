/*
 * Splits a text at white space, picks a form for each word from its place, its Turkish capital
 * form and its first code point, and joins the results again.
 */
#include "metin_bicimi.h"

#include "doldurma_ic.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace mirvelta::doldurma {

namespace {

// Expects Turkish capitals and compares the whole word, so "ANKARA," with its comma is no match.
bool il_adi_mi(const QString& buyuk) {
    return std::find(SEHIRLER.begin(), SEHIRLER.end(), QStringView(buyuk)) != SEHIRLER.end();
}

// The word must not be empty; format_metin ensures this by skipping empty parts.
char32_t ilk_kod_noktasi(const QString& kelime) {
    if (kelime.size() >= 2 && kelime[0].isHighSurrogate() && kelime[1].isLowSurrogate()) {
        return QChar::surrogateToUcs4(kelime[0], kelime[1]);
    }
    return kelime[0].unicode();
}

} // namespace

QString format_metin(const QString& metin) {
    const QStringList kelimeler = metin.split(ic::bosluk_dizisi(), Qt::SkipEmptyParts);
    QStringList sonuc;
    sonuc.reserve(kelimeler.size());
    for (qsizetype i = 0; i < kelimeler.size(); ++i) {
        const QString& k = kelimeler[i];
        // This comes before the province check: "ankara ankara" gives "Ankara ANKARA".
        if (i == 0) {
            sonuc.append(tr_capitalize(k));
            continue;
        }
        const QString buyuk = tr_upper(k);
        if (il_adi_mi(buyuk)) {
            sonuc.append(buyuk);
        } else if (ic::kod_noktasi_sayisi(k) > 1 && QChar::isLetter(ilk_kod_noktasi(k))) {
            sonuc.append(tr_capitalize(k));
        } else {
            // Single characters and words such as "12/A" or "(kat" stay as written.
            sonuc.append(k);
        }
    }
    return sonuc.join(u' ');
}

} // namespace mirvelta::doldurma

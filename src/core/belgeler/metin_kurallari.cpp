/*
 * Gives the document texts their Turkish letter case and decides whether request values are set
 * and whether names hold certain markers. QString's own case mapping ignores the language, so the
 * case functions swap the dotted and dotless letters first and leave the rest to Qt. The functions
 * keep no state.
 */
#include "metin_kurallari.h"

#include <QMetaType>

namespace mirvelta::belgeler {

QString tr_buyuk(const QString& metin) {
    QString t = metin;
    t.replace(QChar(u'i'), QChar(u'İ'));
    t.replace(QChar(u'ı'), QChar(u'I'));
    return t.toUpper();
}

QString tr_kucuk(const QString& metin) {
    QString t = metin;
    // Both swaps must come before toLower, which would turn "I" into "i" and "İ" into "i" with a
    // combining dot.
    t.replace(QChar(u'İ'), QChar(u'i'));
    t.replace(QChar(u'I'), QChar(u'ı'));
    return t.toLower();
}

QString tr_baslik(const QString& metin) {
    const QStringList kelimeler = metin.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList sonuc;
    sonuc.reserve(kelimeler.size());
    for (const QString& k : kelimeler) {
        // The first code point (a surrogate pair stays whole).
        const qsizetype ilk = k.at(0).isHighSurrogate() && k.size() > 1 ? 2 : 1;
        sonuc.append(tr_buyuk(k.left(ilk)) + tr_kucuk(k.mid(ilk)));
    }
    return sonuc.join(QLatin1Char(' '));
}

QString kucuk_karsilastirma(const QString& metin) {
    QString t = metin;
    t.replace(QChar(u'İ'), QChar(u'i'));
    return t.toLower();
}

bool dogru_mu(const QVariant& deger) {
    if (!deger.isValid() || deger.isNull()) {
        return false;
    }
    switch (deger.metaType().id()) {
    case QMetaType::Bool:
        return deger.toBool();
    case QMetaType::QString: {
        // Only these exact spellings count as unset: the text "0.0" is set, the number 0.0 is not.
        const QString t = deger.toString().trimmed();
        return !t.isEmpty() && t != QLatin1String("0") &&
               t.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    }
    case QMetaType::QVariantList:
        return !deger.toList().isEmpty();
    case QMetaType::QVariantMap:
        return !deger.toMap().isEmpty();
    case QMetaType::QStringList:
        return !deger.toStringList().isEmpty();
    default:
        break;
    }
    bool sayi = false;
    const double d = deger.toDouble(&sayi);
    if (sayi) {
        return d != 0.0;
    }
    return deger.toBool();
}

bool isaret_kelime_olarak_var(const QString& buyuk, const QStringList& isaretler) {
    auto harf_rakam = [](QChar c) { return c.isLetterOrNumber() || c.isMark(); };
    for (const QString& isaret : isaretler) {
        const bool kisa = isaret.size() <= 4;
        // A rejected hit does not end the search; it goes on one character later. The marker
        // "BANKA" is found in "X BANKASI" but not in "XBANKASI", where a letter stands before it.
        for (qsizetype i = buyuk.indexOf(isaret); i >= 0; i = buyuk.indexOf(isaret, i + 1)) {
            if (i > 0 && harf_rakam(buyuk.at(i - 1))) {
                continue;
            }
            const qsizetype son = i + isaret.size();
            // "A.Ş" ends in a letter; "A.Ş." and "A.Ş" both count.
            if (kisa && son < buyuk.size() && harf_rakam(buyuk.at(son))) {
                continue;
            }
            return true;
        }
    }
    return false;
}

bool vergi_no_mu(const QString& no) {
    if (no.size() != 10) {
        return false;
    }
    for (const QChar c : no) {
        // Compares with ASCII digits, so digits of other scripts fail. No check digit is computed.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

} // namespace mirvelta::belgeler

#pragma once
// Small text helpers of the auto-fill rules (internal to src/core/doldurma).

#include <QRegularExpression>
#include <QString>
#include <QStringView>

namespace mirvelta::doldurma::ic {

inline qsizetype kod_noktasi_sayisi(QStringView metin) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < metin.size(); ++i, ++n) {
        if (metin[i].isHighSurrogate() && i + 1 < metin.size() && metin[i + 1].isLowSurrogate()) {
            ++i;
        }
    }
    return n;
}

// The last n code points of a text (the whole text when it is shorter).
inline QStringView son_kod_noktalari(QStringView metin, qsizetype n) {
    qsizetype i = metin.size();
    while (i > 0 && n > 0) {
        --i;
        if (i > 0 && metin[i].isLowSurrogate() && metin[i - 1].isHighSurrogate()) {
            --i;
        }
        --n;
    }
    return metin.mid(i);
}

inline const QRegularExpression& bosluk_dizisi() {
    static const QRegularExpression re(QStringLiteral("\\s+"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

// Every run of white space (line breaks and no-break spaces included) made one space.
inline QString bosluklari_teklestir(QString metin) {
    return metin.replace(bosluk_dizisi(), QStringLiteral(" "));
}

// Word character of the rules: a letter, a number, a combining mark or "_".
inline bool kelime_karakteri(QChar c) {
    return c.isLetterOrNumber() || c.isMark() || c == u'_';
}

} // namespace mirvelta::doldurma::ic

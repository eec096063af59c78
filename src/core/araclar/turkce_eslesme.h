#pragma once
// Case-insensitive matching for Turkish text.
//
// Neither PCRE2 nor ICU treats I, ı, i and İ as one letter. Here both the text and the pattern are folded
// into a copy, one code point for one code point, and the regular expression runs on the copies: I, ı, i
// and İ all become "i", every other character its simple case fold (Ş becomes ş, never s). Because the
// fold keeps every code point at its place and length, an offset into the folded copy is the same offset
// into the original text, and every value is cut from the original.
//
// Patterns are QRegularExpression (PCRE2) syntax with Unicode properties on: \s also matches the no-break
// space, \w, \d and \b are Unicode-aware. Folding a pattern touches only its literal characters (also
// those inside character classes and \Q…\E); escapes (\S, \D, \W, \B, \p{Lu}, \x{…}), group syntax
// ((?:, (?<name>, (?<=, (?i)) and POSIX class names stay as written. Letters given by code (\x41) are not
// folded, a class range must fold to a valid range ([A-Z] is fine, [Z-a] is not), and the case classes
// (\p{Lu}, \p{Ll}) only make sense in a case-sensitive pattern (Harf::Duyarli).
//
// Objects of these classes do not change after construction (a pattern is compiled when it is made), so
// one object may be read from several threads.

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <functional>

namespace mirvelta {

// The folded copy of a text: same length in UTF-16 units, same code point at every offset modulo case.
// Lone surrogates become U+FFFD.
QString tr_katla(QStringView metin);

// True when the two texts are equal ignoring case, with I, ı, i and İ as one letter.
bool tr_esit(QStringView a, QStringView b);

// A text with its folded copy, made once and matched by any number of patterns.
class TrMetin {
public:
    TrMetin() = default;
    explicit TrMetin(const QString& metin);

    const QString& asil() const { return asil_; }
    const QString& katli() const { return katli_; }
    qsizetype uzunluk() const { return asil_.size(); }
    bool bos() const { return asil_.isEmpty(); }

    // The original text from bas up to (not including) son.
    QString parca(qsizetype bas, qsizetype son) const { return asil_.mid(bas, son - bas); }

    // Plain substring search ignoring case (no pattern syntax); -1 when absent.
    qsizetype bul(QStringView igne, qsizetype bas = 0) const;
    bool iceriyor(QStringView igne) const { return bul(igne) >= 0; }

    // The text the case-sensitive patterns run on: the original, lone surrogates replaced.
    const QString& duz() const { return duz_; }

private:
    QString asil_;
    QString katli_;
    QString duz_;
};

// One match; captured values come from the original text.
class TrEslesme {
public:
    bool var() const { return m_.hasMatch(); }
    qsizetype bas(int grup = 0) const { return m_.capturedStart(grup); }
    qsizetype son(int grup = 0) const { return m_.capturedEnd(grup); }
    qsizetype boy(int grup = 0) const { return m_.capturedLength(grup); }
    // False for a group that took no part in the match.
    bool yakalandi(int grup) const { return m_.capturedStart(grup) >= 0; }
    QString metin(int grup = 0) const;

private:
    friend class TrDesen;
    QRegularExpressionMatch m_;
    QString asil_;
};

class TrDesen {
public:
    enum class Harf {
        Duyarsiz, // case ignored, I/ı/i/İ one letter (the default)
        Duyarli,  // case-sensitive: the pattern runs on the original text as written
    };

    explicit TrDesen(const QString& desen, Harf harf = Harf::Duyarsiz);

    bool gecerli() const { return re_.isValid(); }
    QString hata() const { return re_.errorString(); }

    // The first match that starts at or after bas (lookbehinds see the text before bas).
    TrEslesme ara(const TrMetin& metin, qsizetype bas = 0) const;
    // A match that starts exactly at bas, or none.
    TrEslesme burada(const TrMetin& metin, qsizetype bas) const;
    // Every match from bas on, left to right, without overlap.
    QList<TrEslesme> hepsi(const TrMetin& metin, qsizetype bas = 0) const;
    bool eslesir(const TrMetin& metin) const { return ara(metin).var(); }
    // The original text with every match replaced by the literal text yerine.
    QString degistir(const TrMetin& metin, const QString& yerine) const;
    // The original text with every match replaced by what yerine returns for it.
    QString degistir(const TrMetin& metin, const std::function<QString(const TrEslesme&)>& yerine) const;

private:
    const QString& konu(const TrMetin& metin) const;
    TrEslesme sar(const TrMetin& metin, QRegularExpressionMatch m) const;

    QRegularExpression re_;
    Harf harf_;
};

} // namespace mirvelta

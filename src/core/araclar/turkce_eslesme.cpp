/*
 * Finds and replaces text regardless of case, with I, İ, ı and i as one letter, and gives results
 * in the original spelling. Text and pattern go through the same folding, which leaves the
 * pattern's syntax alone. Folding keeps the number of UTF-16 units, so an offset found in the
 * folded text is valid in the original too; the whole design rests on this. TrMetin prepares the
 * forms of a text once, TrDesen chooses the one to match on, and TrEslesme reads the found part
 * from the original.
 */
#include "turkce_eslesme.h"

namespace mirvelta {

namespace {

// The Unicode replacement character takes one UTF-16 unit, so it can stand in for a lone surrogate
// without moving any offset.
constexpr char16_t YEDEK_KARAKTER = 0xFFFD;

// Both texts a pattern runs on hold no lone surrogate, so the engine need not check the whole subject
// again on every search (which would make a search from an offset cost the length of the text).
constexpr QRegularExpression::MatchOptions GECERLI_METIN =
    QRegularExpression::DontCheckSubjectStringMatchOption;

char32_t kod_katla(char32_t c) {
    switch (c) {
    case U'I':
    case U'i':
    case 0x0130: // İ
    case 0x0131: // ı
        return U'i';
    default:
        return QChar::toCaseFolded(c);
    }
}

// Writes the fold of the code point at metin[i] to hedef and returns the number of UTF-16 units read,
// which is also the number written.
qsizetype kod_noktasi_katla(QStringView metin, qsizetype i, QChar* hedef) {
    const QChar c = metin[i];
    const char16_t u = c.unicode();
    if (u < 0x80) {
        hedef[0] = (u >= u'A' && u <= u'Z') ? QChar(char16_t(u + 0x20)) : c;
        return 1;
    }
    if (c.isHighSurrogate() && i + 1 < metin.size() && metin[i + 1].isLowSurrogate()) {
        const char32_t katli = kod_katla(QChar::surrogateToUcs4(c, metin[i + 1]));
        if (QChar::requiresSurrogates(katli)) {
            hedef[0] = QChar(QChar::highSurrogate(katli));
            hedef[1] = QChar(QChar::lowSurrogate(katli));
        } else {
            // A fold that fits in one unit would shorten the text, so the original pair stays.
            hedef[0] = c;
            hedef[1] = metin[i + 1];
        }
        return 2;
    }
    if (c.isSurrogate()) {
        // The searches skip the engine's check for valid UTF-16, so no lone surrogate may get
        // through folding.
        hedef[0] = QChar(YEDEK_KARAKTER);
        return 1;
    }
    const char32_t katli = kod_katla(u);
    // A fold that needs two units would lengthen the text, so the character stays unfolded.
    hedef[0] = QChar::requiresSurrogates(katli) ? c : QChar(static_cast<char16_t>(katli));
    return 1;
}

qsizetype kod_noktasi_katla(QStringView metin, qsizetype i, QString& hedef) {
    QChar tampon[2];
    const qsizetype n = kod_noktasi_katla(metin, i, tampon);
    hedef.append(tampon, n);
    return n;
}

// A valid pair is stepped over as a whole, so a surrogate met by the second test is a lone one.
bool yarim_cift_yok(QStringView metin) {
    for (qsizetype i = 0; i < metin.size(); ++i) {
        const QChar c = metin[i];
        if (c.isHighSurrogate() && i + 1 < metin.size() && metin[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            return false;
        }
    }
    return true;
}

QString yarim_ciftleri_degistir(const QString& metin) {
    if (yarim_cift_yok(metin)) {
        return metin;
    }
    QString sonuc = metin;
    for (qsizetype i = 0; i < sonuc.size(); ++i) {
        const QChar c = sonuc[i];
        if (c.isHighSurrogate() && i + 1 < sonuc.size() && sonuc[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            sonuc[i] = QChar(YEDEK_KARAKTER);
        }
    }
    return sonuc;
}

// Copies desen[i] up to and including the first `bitis` (or to the end) and returns the new index.
qsizetype kadar_kopyala(QStringView desen, qsizetype i, QChar bitis, QString& hedef) {
    while (i < desen.size()) {
        const QChar c = desen[i++];
        hedef.append(c);
        if (c == bitis) {
            break;
        }
    }
    return i;
}

// Copies an escape sequence that starts with the backslash at desen[i]; returns the new index.
qsizetype kacis_kopyala(QStringView desen, qsizetype i, QString& hedef) {
    // Escapes are copied unfolded because case changes their meaning: \S folded to \s would match
    // the opposite. Taking the backslash together with its character also keeps \[ and \( from
    // being read as the start of a class or group.
    hedef.append(desen[i]);
    if (i + 1 >= desen.size()) {
        return i + 1;
    }
    const QChar e = desen[i + 1];
    hedef.append(e);
    i += 2;
    if (i >= desen.size()) {
        return i;
    }
    const QChar sonraki = desen[i];
    switch (e.unicode()) {
    case u'p':
    case u'P':
        // \p{Lu} or the one-letter form \pL
        if (sonraki == u'{') {
            return kadar_kopyala(desen, i, u'}', hedef);
        }
        hedef.append(sonraki);
        return i + 1;
    case u'c':
        hedef.append(sonraki); // \cX: a control character named by a letter
        return i + 1;
    case u'x':
    case u'o':
    case u'N':
    case u'g':
    case u'k':
        if (sonraki == u'{') {
            return kadar_kopyala(desen, i, u'}', hedef);
        }
        if (sonraki == u'<') {
            return kadar_kopyala(desen, i, u'>', hedef);
        }
        if (sonraki == u'\'') {
            // The opening quote equals the closing one, so it is copied first; otherwise the copy
            // would stop at once.
            hedef.append(sonraki);
            return kadar_kopyala(desen, i + 1, u'\'', hedef);
        }
        // In \x4A the digits are left to the caller and folded as literals, which is harmless as
        // hexadecimal digits mean the same in either case.
        return i;
    default:
        return i;
    }
}

// Copies the syntax after "(?" (already copied) of a group construct; returns the new index.
qsizetype grup_soz_dizimi_kopyala(QStringView desen, qsizetype i, QString& hedef) {
    if (i >= desen.size()) {
        return i;
    }
    const QChar t = desen[i];
    switch (t.unicode()) {
    case u':':
    case u'=':
    case u'!':
    case u'>':
    case u'|':
        hedef.append(t);
        return i + 1;
    case u'<':
        // Separates the lookbehinds (?<= and (?<!, whose content must still be folded, from a
        // group name, which is kept as written.
        if (i + 1 < desen.size() && (desen[i + 1] == u'=' || desen[i + 1] == u'!')) {
            hedef.append(t);
            hedef.append(desen[i + 1]);
            return i + 2;
        }
        return kadar_kopyala(desen, i, u'>', hedef); // (?<name>
    case u'\'':
        hedef.append(t);
        return kadar_kopyala(desen, i + 1, u'\'', hedef); // (?'name'
    case u'P': {
        // (?P<name>, (?P=name), (?P>name)
        hedef.append(t);
        ++i;
        while (i < desen.size()) {
            const QChar c = desen[i++];
            hedef.append(c);
            if (c == u'>' || c == u')') {
                break;
            }
        }
        return i;
    }
    case u'#':
        return kadar_kopyala(desen, i, u')', hedef);
    default:
        // option letters such as (?i), (?s-x: or (?U)
        while (i < desen.size() && desen[i] != u':' && desen[i] != u')') {
            hedef.append(desen[i++]);
        }
        return i;
    }
}

// Folds the literal characters of a pattern and keeps its syntax as written.
QString deseni_katla(QStringView desen) {
    QString sonuc;
    sonuc.reserve(desen.size());
    // True between "[" and its "]". Inside a class "(" and "[" are ordinary characters, so the
    // class branch must come before the group tests; escapes count in both places and are tested
    // first.
    bool sinifta = false;
    qsizetype i = 0;
    while (i < desen.size()) {
        const QChar c = desen[i];
        if (c == u'\\') {
            if (i + 1 < desen.size() && desen[i + 1] == u'Q') {
                sonuc.append(QStringLiteral("\\Q"));
                i += 2;
                // Quoted text is all literal and is folded whole: \QA.B\E becomes \Qa.b\E. Without
                // \E the quote runs to the end of the pattern.
                while (i < desen.size() &&
                       !(desen[i] == u'\\' && i + 1 < desen.size() && desen[i + 1] == u'E')) {
                    i += kod_noktasi_katla(desen, i, sonuc);
                }
                if (i < desen.size()) {
                    sonuc.append(QStringLiteral("\\E"));
                    i += 2;
                }
                continue;
            }
            i = kacis_kopyala(desen, i, sonuc);
            continue;
        }
        if (sinifta) {
            if (c == u'[' && i + 1 < desen.size() && desen[i + 1] == u':') {
                // [:alpha:] inside a class
                while (i < desen.size()) {
                    sonuc.append(desen[i]);
                    if (desen[i] == u']' && sonuc.size() >= 2 && sonuc[sonuc.size() - 2] == u':') {
                        ++i;
                        break;
                    }
                    ++i;
                }
                continue;
            }
            if (c == u']') {
                sinifta = false;
                sonuc.append(c);
                ++i;
                continue;
            }
            // Range ends are folded like other members, so [A-Z] becomes [a-z] and fits the folded
            // text.
            i += kod_noktasi_katla(desen, i, sonuc);
            continue;
        }
        if (c == u'[') {
            sinifta = true;
            sonuc.append(c);
            ++i;
            // The "^" is passed first because a "]" right after it is a literal too, as in [^]a];
            // the class branch would take it for the end.
            if (i < desen.size() && desen[i] == u'^') {
                sonuc.append(desen[i++]);
            }
            if (i < desen.size() && desen[i] == u']') {
                sonuc.append(desen[i++]); // a leading ] is a literal
            }
            continue;
        }
        if (c == u'(' && i + 1 < desen.size() && desen[i + 1] == u'?') {
            sonuc.append(QStringLiteral("(?"));
            i = grup_soz_dizimi_kopyala(desen, i + 2, sonuc);
            continue;
        }
        if (c == u'(' && i + 1 < desen.size() && desen[i + 1] == u'*') {
            i = kadar_kopyala(desen, i, u')', sonuc); // (*VERB)
            continue;
        }
        // Operators such as "." and "*" also come through here; folding leaves them unchanged.
        i += kod_noktasi_katla(desen, i, sonuc);
    }
    return sonuc;
}

} // namespace

QString tr_katla(QStringView metin) {
    // The buffer can be left uninitialised: each step writes as many units as it reads, so one
    // index serves both texts and every position gets filled.
    QString sonuc(metin.size(), Qt::Uninitialized);
    QChar* hedef = sonuc.data();
    qsizetype i = 0;
    while (i < metin.size()) {
        i += kod_noktasi_katla(metin, i, hedef + i);
    }
    return sonuc;
}

bool tr_esit(QStringView a, QStringView b) {
    // Folding keeps the length, so texts of different sizes cannot be equal and need not be
    // folded.
    return a.size() == b.size() && tr_katla(a) == tr_katla(b);
}

TrMetin::TrMetin(const QString& metin)
    : asil_(metin), katli_(tr_katla(metin)), duz_(yarim_ciftleri_degistir(metin)) {}

// Folds the search text at each call, while the text searched was folded once in the constructor.
// The result is an offset into the original too, or -1 when nothing is found.
qsizetype TrMetin::bul(QStringView igne, qsizetype bas) const {
    return katli_.indexOf(tr_katla(igne), bas);
}

QString TrEslesme::metin(int grup) const {
    const qsizetype b = m_.capturedStart(grup);
    // The start is -1 when the group took no part in the match or nothing matched at all.
    if (b < 0) {
        return {};
    }
    return asil_.mid(b, m_.capturedLength(grup));
}

// Case is handled by folding alone, not by an engine option. Unicode properties make \w and \b
// treat letters such as ş and ğ as word characters.
TrDesen::TrDesen(const QString& desen, Harf harf)
    : re_(harf == Harf::Duyarsiz ? deseni_katla(desen) : desen,
          QRegularExpression::UseUnicodePropertiesOption),
      harf_(harf) {
    // A bad pattern is only logged, in its unfolded form. The object remains usable but matches
    // nothing, so degistir then returns the text unchanged.
    if (!re_.isValid()) {
        qWarning("Geçersiz düzenli ifade \"%s\": %s", qUtf8Printable(desen),
                 qUtf8Printable(re_.errorString()));
        return;
    }
    re_.optimize(); // compiled now, so that later searches only read the pattern
}

// Must make the same choice as the constructor: a pattern folded to "a" would miss "A" in unfolded
// text. The case-sensitive side uses duz(), not the original, because the searches need text
// without lone surrogates.
const QString& TrDesen::konu(const TrMetin& metin) const {
    return harf_ == Harf::Duyarsiz ? metin.katli() : metin.duz();
}

// The engine's match refers to the text from konu(), so the original is attached for reading
// groups in their own spelling.
TrEslesme TrDesen::sar(const TrMetin& metin, QRegularExpressionMatch m) const {
    TrEslesme e;
    e.m_ = std::move(m);
    e.asil_ = metin.asil();
    return e;
}

// Passing the offset instead of cutting the text lets lookbehinds and \b see what stands before
// `bas`.
TrEslesme TrDesen::ara(const TrMetin& metin, qsizetype bas) const {
    return sar(metin, re_.match(konu(metin), bas, QRegularExpression::NormalMatch, GECERLI_METIN));
}

// Matches only at `bas` itself: for "b" in "ab" from 0, ara finds offset 1 and this finds nothing.
TrEslesme TrDesen::burada(const TrMetin& metin, qsizetype bas) const {
    return sar(metin, re_.match(konu(metin), bas, QRegularExpression::NormalMatch,
                                GECERLI_METIN | QRegularExpression::AnchorAtOffsetMatchOption));
}

QList<TrEslesme> TrDesen::hepsi(const TrMetin& metin, qsizetype bas) const {
    QList<TrEslesme> sonuc;
    // Matches do not overlap: "aa" in "aaaa" is found at 0 and 2.
    auto it = re_.globalMatch(konu(metin), bas, QRegularExpression::NormalMatch, GECERLI_METIN);
    while (it.hasNext()) {
        sonuc.append(sar(metin, it.next()));
    }
    return sonuc;
}

// The replacement goes in as it stands; "\1" in it is not a group reference.
QString TrDesen::degistir(const TrMetin& metin, const QString& yerine) const {
    return degistir(metin, [&yerine](const TrEslesme&) { return yerine; });
}

QString TrDesen::degistir(const TrMetin& metin,
                          const std::function<QString(const TrEslesme&)>& yerine) const {
    QString sonuc;
    // End of the previous match in the original. Replacing "b" by "-" in "ABC" copies "A", adds
    // "-", sets this to 2 and then copies the tail "C". Without a match it stays 0 and the tail is
    // the whole text.
    qsizetype son = 0;
    auto it = re_.globalMatch(konu(metin), 0, QRegularExpression::NormalMatch, GECERLI_METIN);
    while (it.hasNext()) {
        const TrEslesme e = sar(metin, it.next());
        sonuc.append(QStringView(metin.asil()).mid(son, e.bas() - son));
        sonuc.append(yerine(e));
        son = e.son();
    }
    sonuc.append(QStringView(metin.asil()).mid(son));
    return sonuc;
}

} // namespace mirvelta

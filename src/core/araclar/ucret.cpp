/*
 * Reads typed amounts into numbers and writes numbers as money text, independent of the process
 * locale. The amount readers strip their own separators and end in tutar_oku, which checks the
 * whole text against one decimal grammar before converting it. The money format goes the other
 * way: a double becomes its shortest decimal digits, these are split and rounded to kuruş as text,
 * and para_bicimi groups the result for the TL forms. iki_ondalik rounds the exact binary value
 * instead, so the two can differ on a written half: 2.675 gives 2.67 there but 2,68 in the money
 * format.
 */
#include "ucret.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace mirvelta {

namespace {

bool rakam(char c) {
    return c >= '0' && c <= '9';
}

// [+-]? (digits [. digits*] | . digits) ([eE] [+-]? digits)?
bool ondalik_bicimi(const std::string& s) {
    // from_chars alone would accept "inf" and "nan", so this scan decides first what counts as a
    // number.
    std::size_t i = 0;
    const std::size_t n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        ++i;
    }
    // Counts the digits on both sides of the point together: "5." and ".5" pass, "." and "+" do
    // not.
    std::size_t rakamlar = 0;
    while (i < n && rakam(s[i])) {
        ++i;
        ++rakamlar;
    }
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && rakam(s[i])) {
            ++i;
            ++rakamlar;
        }
    }
    if (rakamlar == 0) {
        return false;
    }
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        std::size_t us = 0;
        while (i < n && rakam(s[i])) {
            ++i;
            ++us;
        }
        // "1e" and "1e+" are refused here; from_chars would read the 1 and stop before the e.
        if (us == 0) {
            return false;
        }
    }
    return i == n;
}

} // namespace

std::optional<double> tutar_oku(const QString& metin) {
    QString t = metin.trimmed();
    // Every comma becomes a point, so "1.234,56" turns into "1.234.56" and fails the grammar
    // instead of being read as 1.234.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    for (const QChar c : t) {
        if (c.unicode() > 0x7f) {
            return std::nullopt;
        }
    }
    std::string s = t.toStdString();
    if (!ondalik_bicimi(s)) {
        return std::nullopt;
    }
    // from_chars takes no leading '+'.
    if (!s.empty() && s.front() == '+') {
        s.erase(0, 1);
    }
    double deger = 0.0;
    const auto [son, hata] = std::from_chars(s.data(), s.data() + s.size(), deger);
    // "1e400" fits the grammar but is out of range for a double, so the conversion result still
    // has to be checked.
    if (hata != std::errc() || son != s.data() + s.size() || !std::isfinite(deger)) {
        return std::nullopt;
    }
    return deger == 0.0 ? 0.0 : deger; // -0 as 0
}

std::optional<int> oran_oku(const QString& metin) {
    const QString t = metin.trimmed();
    if (t.isEmpty()) {
        return std::nullopt;
    }
    // The sign is skipped only for the digit check; toInt reads it again from the whole text.
    int i = (t.front() == QLatin1Char('+') || t.front() == QLatin1Char('-')) ? 1 : 0;
    if (i == t.size()) {
        return std::nullopt;
    }
    for (int k = i; k < t.size(); ++k) {
        if (t.at(k) < QLatin1Char('0') || t.at(k) > QLatin1Char('9')) {
            return std::nullopt;
        }
    }
    bool tamam = false;
    const int deger = t.toInt(&tamam);
    // Digits alone do not make an int: "3000000000" overflows, toInt reports failure and there is
    // no value.
    return tamam ? std::optional<int>(deger) : std::nullopt;
}

QString iki_ondalik(double deger) {
    if (!std::isfinite(deger)) {
        return QStringLiteral("0.00");
    }
    // The largest double has 309 whole digits; with sign, point and two decimals it still fits.
    char tampon[400];
    // to_chars with a precision rounds the exact binary value, ties to even, in the C locale.
    const auto [son, hata] =
        std::to_chars(tampon, tampon + sizeof tampon, deger, std::chars_format::fixed, 2);
    if (hata != std::errc()) {
        return QStringLiteral("0.00");
    }
    QString s = QString::fromLatin1(tampon, static_cast<int>(son - tampon));
    // A small negative amount such as -0.001 rounds to "-0.00"; the sign of a zero is dropped.
    if (s == QLatin1String("-0.00")) {
        s = QStringLiteral("0.00");
    }
    return s;
}

namespace {

// Sign, whole digits and fraction digits of a plain decimal (no exponent) rounded to two places, half to
// even on the written digits.
KurusluTutar ondaligi_yuvarla(bool negatif, QString tam, const QString& kesir) {
    // The two kept decimals and the rest that decides the rounding.
    QString kalan = kesir;
    // Padding guarantees two kept decimals: "5" becomes "50" and an empty fraction "00".
    while (kalan.size() < 2) {
        kalan.append(QLatin1Char('0'));
    }
    QString rakamlar = tam + kalan.left(2); // the amount in kuruş, as digits
    // For 2.675 the kept digits are "267" and the rest is "5": an exact half after an odd 7, so it
    // goes up to 268, that is 2.68.
    const QString artik = kalan.mid(2);
    bool yukari = false;
    if (!artik.isEmpty() && artik.at(0) > QLatin1Char('5')) {
        yukari = true;
    } else if (!artik.isEmpty() && artik.at(0) == QLatin1Char('5')) {
        // Still a half only if nothing but zeros follow the 5; any other digit puts it above the
        // half and rounds up.
        bool tam_yari = true;
        for (qsizetype i = 1; i < artik.size(); ++i) {
            if (artik.at(i) != QLatin1Char('0')) {
                tam_yari = false;
                break;
            }
        }
        const int son = rakamlar.back().digitValue();
        yukari = !tam_yari || (son % 2 == 1);
    }
    if (yukari) {
        // Adds one with carry on the text: 9.995 gives "999", which turns to "000", runs off the
        // front and becomes "1000", that is 10.00.
        qsizetype i = rakamlar.size() - 1;
        for (; i >= 0; --i) {
            if (rakamlar.at(i) == QLatin1Char('9')) {
                rakamlar[i] = QLatin1Char('0');
            } else {
                rakamlar[i] = QChar(rakamlar.at(i).unicode() + 1);
                break;
            }
        }
        if (i < 0) {
            rakamlar.prepend(QLatin1Char('1'));
        }
    }
    KurusluTutar t;
    QString lira = rakamlar.left(rakamlar.size() - 2);
    qsizetype bas = 0;
    // Stops before the last digit, so an amount below one lira keeps its "0".
    while (bas < lira.size() - 1 && lira.at(bas) == QLatin1Char('0')) {
        ++bas;
    }
    lira = lira.mid(bas);
    t.lira = lira.isEmpty() ? QStringLiteral("0") : lira;
    t.kurus = rakamlar.right(2).toInt();
    // Needs lira and kurus already set: an amount that rounds to zero loses its minus sign.
    t.negatif = negatif && !t.sifir();
    return t;
}

// A plain decimal text split into sign, whole and fraction digits; false when it is none.
bool ondalik_parcala(const QString& metin, bool* negatif, QString* tam, QString* kesir) {
    QString t = metin.trimmed();
    *negatif = false;
    if (!t.isEmpty() && (t.front() == QLatin1Char('+') || t.front() == QLatin1Char('-'))) {
        *negatif = t.front() == QLatin1Char('-');
        t.remove(0, 1);
    }
    // Only the first point splits the text; a second one lands in the fraction and fails the digit
    // check below.
    const qsizetype nokta = t.indexOf(QLatin1Char('.'));
    *tam = nokta < 0 ? t : t.left(nokta);
    *kesir = nokta < 0 ? QString() : t.mid(nokta + 1);
    if (tam->isEmpty() && kesir->isEmpty()) {
        return false;
    }
    for (const QString* parca : {static_cast<const QString*>(tam), static_cast<const QString*>(kesir)}) {
        for (const QChar c : *parca) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                return false;
            }
        }
    }
    if (tam->isEmpty()) {
        *tam = QStringLiteral("0");
    }
    return true;
}

} // namespace

std::optional<KurusluTutar> kurusa_yuvarla(const QString& ondalik_metin) {
    bool negatif = false;
    QString tam, kesir;
    if (!ondalik_parcala(ondalik_metin, &negatif, &tam, &kesir)) {
        return std::nullopt;
    }
    return ondaligi_yuvarla(negatif, tam, kesir);
}

std::optional<KurusluTutar> kurusa_yuvarla(double deger) {
    if (!std::isfinite(deger)) {
        return std::nullopt;
    }
    // Fixed notation of the smallest doubles runs to a little over 320 decimals, which is longer
    // than the largest ones and still fits.
    char tampon[400];
    // Without a precision, to_chars writes the shortest digits that read back as the same number.
    const auto [son, hata] = std::to_chars(tampon, tampon + sizeof tampon, deger, std::chars_format::fixed);
    if (hata != std::errc()) {
        return std::nullopt;
    }
    return kurusa_yuvarla(QString::fromLatin1(tampon, static_cast<int>(son - tampon)));
}

QString para_bicimi(double tutar) {
    const std::optional<KurusluTutar> t = kurusa_yuvarla(tutar);
    if (!t) {
        return QStringLiteral("0,00");
    }
    QString lira = t->lira;
    // Inserts from the right, so positions further left stay valid: "1234567" gets a point at 4,
    // then at 1, giving "1.234.567". The test i > 0 keeps "123" free of a leading point.
    for (qsizetype i = lira.size() - 3; i > 0; i -= 3) {
        lira.insert(i, QLatin1Char('.'));
    }
    return (t->negatif ? QStringLiteral("-") : QString()) + lira + QLatin1Char(',') +
           QStringLiteral("%1").arg(t->kurus, 2, 10, QLatin1Char('0'));
}

QString para_tl(double tutar) {
    return para_bicimi(tutar) + QStringLiteral(" TL");
}

QString para_tl_kisa(double tutar) {
    const QString tam = para_bicimi(tutar);
    // Whole is judged after rounding: 14999.999 is first "15.000,00" and so becomes "15.000 TL".
    if (tam.endsWith(QLatin1String(",00"))) {
        return tam.chopped(3) + QStringLiteral(" TL");
    }
    return tam + QStringLiteral(" TL");
}

NetUcret net_ucret(double brut, int stopaj_orani) {
    NetUcret n;
    n.brut = brut;
    // Nothing is rounded in this calculation: 1000 at 20 percent gives 200 withheld, 7.59 stamp
    // duty and about 792.41 net.
    n.stopaj = brut * (static_cast<double>(stopaj_orani) / 100.0);
    n.damga = brut * DAMGA_ORANI;
    n.net = brut - n.stopaj - n.damga;
    return n;
}

std::optional<double> finans_tutari_oku(const QString& metin) {
    QString t = metin;
    t.remove(QLatin1Char('.'));
    return tutar_oku(t);
}

std::optional<double> tarife_tutari_oku(const QString& metin) {
    if (metin.trimmed().isEmpty()) {
        return std::nullopt;
    }
    QString t = metin;
    // The match is case-sensitive: a "tl" in small letters stays in the text and makes the reader
    // give no value.
    t.remove(QStringLiteral("TL"));
    t.remove(QChar(0x20BA)); // ₺
    QString bosluksuz;
    // tutar_oku trims only the ends, so blanks inside the number have to go here: "1 250,50"
    // becomes "1250,50".
    for (const QChar c : t) {
        if (!c.isSpace()) {
            bosluksuz.append(c);
        }
    }
    bosluksuz.remove(QLatin1Char('.'));
    return tutar_oku(bosluksuz);
}

} // namespace mirvelta

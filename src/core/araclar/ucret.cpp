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
    std::size_t i = 0;
    const std::size_t n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        ++i;
    }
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
        if (us == 0) {
            return false;
        }
    }
    return i == n;
}

} // namespace

std::optional<double> tutar_oku(const QString& metin) {
    QString t = metin.trimmed();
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
    return tamam ? std::optional<int>(deger) : std::nullopt;
}

QString iki_ondalik(double deger) {
    if (!std::isfinite(deger)) {
        return QStringLiteral("0.00");
    }
    char tampon[400];
    // to_chars with a precision rounds the exact binary value, ties to even, in the C locale.
    const auto [son, hata] =
        std::to_chars(tampon, tampon + sizeof tampon, deger, std::chars_format::fixed, 2);
    if (hata != std::errc()) {
        return QStringLiteral("0.00");
    }
    QString s = QString::fromLatin1(tampon, static_cast<int>(son - tampon));
    if (s == QLatin1String("-0.00")) {
        s = QStringLiteral("0.00");
    }
    return s;
}

NetUcret net_ucret(double brut, int stopaj_orani) {
    NetUcret n;
    n.brut = brut;
    n.stopaj = brut * (static_cast<double>(stopaj_orani) / 100.0);
    n.damga = brut * DAMGA_ORANI;
    n.net = brut - n.stopaj - n.damga;
    return n;
}

} // namespace mirvelta

#pragma once
// Amounts typed by the user and the net-fee rule (withholding and stamp duty) by which a gross fee becomes
// a net one, and the one rounding of an amount to whole kuruş that the money format and the amounts in words
// share. Shared by the detail pages' fee dialog, the expense dialog, the finance windows and the documents.

#include <QString>

#include <optional>

namespace mirvelta {

// A decimal amount typed with "," or "." as the decimal separator: the whole text (surrounding white space
// aside) must be one finite decimal number in the C locale ("1234,56", "-3", "1e3"). No value for anything
// else: thousands separators ("1.234,56"), trailing text ("12abc"), "nan", "inf", an overflow ("1e400").
std::optional<double> tutar_oku(const QString& metin);
// A whole number of percent ("20", "+15"); no value for "17,5", "20%" or an empty text.
std::optional<int> oran_oku(const QString& metin);
// The two-decimal text nearest to `deger` (an exact tie to the even last digit), a point as the decimal
// separator, no thousands separator: 792.41, 0.00, -3.50.
QString iki_ondalik(double deger);

// An amount rounded to whole kuruş: the sign, the lira digits (no leading zeros, "0" for none) and the
// kuruş (0 to 99). The lira digits are text, so an amount of any size keeps every figure.
struct KurusluTutar {
    bool negatif = false;
    QString lira = QStringLiteral("0");
    int kurus = 0;
    bool sifir() const { return lira == QLatin1String("0") && kurus == 0; }
};
// Rounds to two decimals on the amount's decimal value, an exact half to the even kuruş, without the
// process locale. A number is taken by its shortest decimal form (the digits it prints as: 2.675 is a
// half, 1.005 is a half, 475.446 is 475.45); no value for an infinite amount or NaN.
std::optional<KurusluTutar> kurusa_yuvarla(double deger);
// The same for a decimal text: an optional sign, digits with at most one "." between or before them
// (blanks around allowed). Every digit counts, however many. No value for any other text.
std::optional<KurusluTutar> kurusa_yuvarla(const QString& ondalik_metin);

// The one money format of the interface and of the documents that print Turkish amounts: thousands grouped
// by ".", the kuruş after ",": 12.345,60; a minus sign before a negative amount; 0,00 for an amount that is
// not finite. The finance window's reader and the tariff's reader give the same amount back.
QString para_bicimi(double tutar);
// The same followed by " TL": 12.345,60 TL.
QString para_tl(double tutar);
// The interface's short form: a whole amount without its kuruş ("15.000 TL"), any other with them
// ("1.250,50 TL").
QString para_tl_kisa(double tutar);

// The stamp duty share of the gross fee, whatever the withholding rate.
inline constexpr double DAMGA_ORANI = 0.00759;

struct NetUcret {
    double brut = 0.0;
    double stopaj = 0.0;
    double damga = 0.0;
    double net = 0.0;
};
// W = G × (R ÷ 100), D = G × 0.00759, N = G − W − D, in this order in double precision.
NetUcret net_ucret(double brut, int stopaj_orani);

// The amount readers. Each refuses what is not one finite decimal number after its own clean-up ("inf",
// "nan", "1e400", "12abc"), and none depends on the process locale. The store keeps its own reader for
// the free fee texts of the case files (DBManager::_parse_money).
//
// The finance window's reader: every "." is dropped (a thousands separator), then "," is the decimal
// point: "1.500,50" is 1500.50, "12.5" is 125, "1500,50" is 1500.50.
std::optional<double> finans_tutari_oku(const QString& metin);
// The mediation tariff's reader of an agreed amount: no value for an empty text; "TL" and "₺" are removed,
// then every blank, then every "." (a thousands separator), and "," is the decimal point:
// "1.250.000,00 TL" is 1250000, "1.5" is 15.
std::optional<double> tarife_tutari_oku(const QString& metin);

} // namespace mirvelta

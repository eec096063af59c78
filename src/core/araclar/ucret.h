#pragma once
// Amounts typed by the user and the net-fee rule (withholding and stamp duty) by which a gross fee becomes
// a net one. Shared by the detail pages' fee dialog, the expense dialog and the finance windows.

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

} // namespace mirvelta

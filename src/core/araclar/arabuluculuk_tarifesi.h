#pragma once
// The 2026 mediation fee tariff: the hourly fees by group and party band, the nine dispute types, the
// proportional slices, the two computations (flat and hourly, proportional to the agreed amount), their
// breakdown texts and the readers of the calculator's entries. All arithmetic in double precision.

#include <QList>
#include <QString>

#include <optional>

namespace mirvelta::arb_tarife {

enum class Grup { AileTuketiciDiger, IsciIsveren, KiraKomsKat, Ticari };

// The party bands of the hourly table: "2" (a fee per party per hour) and "3-5", "6-10", "11+" (a fee per
// hour for all parties together).
inline const QStringList BANTLAR{QStringLiteral("2"), QStringLiteral("3-5"), QStringLiteral("6-10"),
                                 QStringLiteral("11+")};
// _GRUP_TARIFELERI_2026: the hourly fee of `grup` in `bant`; no value for a band that is not in the table.
std::optional<double> grup_tarifesi(Grup grup, const QString& bant);

struct TurVerisi {
    QString ad;
    Grup maktu;
    double min_nisbi;
};
// TUR_VERI_2026: the nine dispute types in the order of the type boxes (the first is preselected).
const QList<TurVerisi>& TUR_VERI_2026();
// The type whose name is exactly `ad`, or none.
const TurVerisi* tur_bul(const QString& ad);

struct Dilim {
    std::optional<double> genislik; // the slice's own width; none: the whole rest
    double oran;
};
// NISBI_DILIMLER_2026: the eight successive slices of the agreed amount.
const QList<Dilim>& NISBI_DILIMLER_2026();

// The band of `n` parties: 2 or less "2", 3 to 5 "3-5", 6 to 10 "6-10", more "11+".
QString tarife_key_from_n(qint64 n);
// The party entry: "2" when empty, "," as the decimal point, a decimal number cut toward zero, raised to
// at least 2; no value for a text that is no number.
std::optional<qint64> taraf_sayisi_oku(const QString& metin);
// The hour entry: "," or "." as the decimal point, a decimal number of at least 0; no value for an empty
// text, a text that is no number or a negative one.
std::optional<double> sure_oku(const QString& metin);

// _fmt_tr: the money format of ucret.h (1.234,56; 0,00); "-" for a value that is no number.
QString fmt_tr(double deger);

struct MaktuHesap {
    double kisi_basi_saat;  // hourly fee per party
    double saatlik_toplam;  // hourly fee for all parties
    double toplam;          // for the hours, before the factor of several mediators
};
// _calc_maktu: no value when the type or the band is not in the table.
std::optional<MaktuHesap> calc_maktu(const QString& tur, const QString& bant, double saat, qint64 n);
// _calc_nisbi_kumulatif: the sum over the slices.
double calc_nisbi_kumulatif(double tutar);
// _min_nisbi: the larger of the slice sum and the type's minimum (9000 for a type not in the table).
double min_nisbi(const QString& tur, double dilim_toplami);
// _maktu_2_saat_min: two hours at the type's hourly fee for all of `n` parties; 0 for a type not in the table.
double maktu_2_saat_min(const QString& tur, qint64 n);

enum class Mod { Maktu, Nisbi };
inline const QString MOD_MAKTU_ETIKETI = QStringLiteral("🕒 MAKTU / SAATLİK");
inline const QString MOD_NISBI_ETIKETI = QStringLiteral("💰 NİSBİ / ANLAŞMA");

// What the calculator reads from its forms.
struct Girdi {
    Mod mod = Mod::Maktu;
    QString tur;
    QString taraf;
    QString saat;  // flat form
    QString tutar; // proportional form
    bool coklu_arabulucu = false;
};

struct Sonuc {
    // An input error's text in place of the breakdown; empty when the computation succeeded.
    QString hata;
    QString dokum; // the breakdown lines
    double tutar = 0.0;
    qint64 taraf = 2;
    double pay = 0.0;
    std::optional<double> arabulucu_basi; // flat mode with several mediators only

    bool basarili() const { return hata.isEmpty(); }
    // "TOPLAM HAK EDİLEN: 4.520,00 TL", or "TOPLAM HAK EDİLEN: -" after an error.
    QString toplam_satiri() const;
    // "Ödeme Planı: Taraf Başına 2.260,00 TL (Toplam 2 Taraf)", or empty after an error.
    QString pay_satiri() const;
    // "Arabulucu Başına Düşen Hakediş: 9.600,00 TL", or empty.
    QString arabulucu_satiri() const;
    // What the copy button puts on the clipboard: the result without "TL"; empty after an error.
    QString kopya_metni() const;
};

Sonuc hesapla(const Girdi& g);

// The steppers: the new text of the party entry (at least 2) and of the hour entry (at least 0, a fraction
// dropped) after a step of `adim`.
QString taraf_adimla(const QString& metin, int adim);
QString saat_adimla(const QString& metin, int adim);

} // namespace mirvelta::arb_tarife

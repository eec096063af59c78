/*
 * Computes mediation fees from the 2026 tariff tables, either by the hour or as a share of the
 * agreed amount. hesapla reads the party count first and hands it to one of two calculators, which
 * parse the remaining input, look up the dispute type and return a Sonuc with the amounts and a
 * text breakdown. Bad input comes back as a Sonuc carrying an error text, which the line builders
 * turn into a dash or an empty string. The step functions reuse the tolerant parsing to move a
 * text field up or down.
 */
#include "arabuluculuk_tarifesi.h"

#include "ucret.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mirvelta::arb_tarife {

namespace {

// Counts beyond this are no count of parties (and would not fit a whole number).
constexpr double EN_COK_TARAF = 1e12;

// 2 parties, 3-5, 6-10, 11+.
int bant_sirasi(const QString& bant) {
    return static_cast<int>(BANTLAR.indexOf(bant));
}

QString ondalik_metni(double d) {
    QString s = QString::number(d, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

} // namespace

// Rows are picked by the numeric value of Grup and columns by the position in BANTLAR, so both
// orders must match the table. The first column is a rate per party, the other three are rates for
// all parties together; calc_maktu and maktu_2_saat_min depend on that difference. An unknown band
// gives no value.
std::optional<double> grup_tarifesi(Grup grup, const QString& bant) {
    static const std::array<std::array<double, 4>, 4> tablo{{
        {1000, 2200, 2300, 2400}, // AILE_TUKETICI_DIGER
        {1130, 2460, 2560, 2660}, // ISCI_ISVEREN
        {1170, 2540, 2640, 2740}, // KIRA_KOMS_KAT
        {1500, 3200, 3300, 3400}, // TICARI
    }};
    const int i = bant_sirasi(bant);
    if (i < 0) {
        return std::nullopt;
    }
    return tablo.at(static_cast<std::size_t>(grup)).at(static_cast<std::size_t>(i));
}

// Each entry holds the name, the group for the hourly table and the lowest proportional fee. The
// list is static, so the pointers tur_bul hands out stay valid.
const QList<TurVerisi>& TUR_VERI_2026() {
    static const QList<TurVerisi> turler{
        {QStringLiteral("İşçi - İşveren Uyuşmazlığı"), Grup::IsciIsveren, 9000},
        {QStringLiteral("Ticari Uyuşmazlıklar"), Grup::Ticari, 13000},
        {QStringLiteral("Tüketici Uyuşmazlıkları"), Grup::AileTuketiciDiger, 9000},
        {QStringLiteral("Kira Uyuşmazlıkları"), Grup::KiraKomsKat, 9000},
        {QStringLiteral("Komşu Hakkı Uyuşmazlıkları"), Grup::KiraKomsKat, 9000},
        {QStringLiteral("Kat Mülkiyeti Uyuşmazlıkları"), Grup::KiraKomsKat, 9000},
        {QStringLiteral("Ortaklığın Giderilmesi"), Grup::KiraKomsKat, 13000},
        {QStringLiteral("Aile Hukuku Uyuşmazlıkları"), Grup::AileTuketiciDiger, 9000},
        {QStringLiteral("Diğer Tür Uyuşmazlıklar"), Grup::AileTuketiciDiger, 9000},
    };
    return turler;
}

// The match is exact, including case and spaces, which is why the calculators trim the name first.
const TurVerisi* tur_bul(const QString& ad) {
    for (const TurVerisi& t : TUR_VERI_2026()) {
        if (t.ad == ad) {
            return &t;
        }
    }
    return nullptr;
}

// The first number is the width of a slice, not its upper limit: the second slice covers 600,000
// to 1,560,000. The last one has no width and takes whatever remains, so it must stay last.
const QList<Dilim>& NISBI_DILIMLER_2026() {
    static const QList<Dilim> dilimler{
        {600000, 0.06},   {960000, 0.05},   {1560000, 0.04},  {3120000, 0.03},
        {9360000, 0.02},  {12480000, 0.015}, {24960000, 0.01}, {std::nullopt, 0.005},
    };
    return dilimler;
}

QString tarife_key_from_n(qint64 n) {
    if (n <= 2) {
        return BANTLAR.at(0);
    }
    if (n <= 5) {
        return BANTLAR.at(1);
    }
    if (n <= 10) {
        return BANTLAR.at(2);
    }
    return BANTLAR.at(3);
}

// Blank text means 2 parties, fractions are cut off (3.9 gives 3) and anything lower is raised to
// 2. Callers can therefore divide by the result.
std::optional<qint64> taraf_sayisi_oku(const QString& metin) {
    const QString t = metin.trimmed().isEmpty() ? QStringLiteral("2") : metin;
    const std::optional<double> d = tutar_oku(t);
    // Checked before the cast, since converting a double outside the range of qint64 is undefined.
    if (!d || std::fabs(*d) >= EN_COK_TARAF) {
        return std::nullopt;
    }
    return std::max<qint64>(2, static_cast<qint64>(std::trunc(*d)));
}

// Unlike the party count, a blank duration is an error. Zero is accepted, negative values are not.
std::optional<double> sure_oku(const QString& metin) {
    if (metin.trimmed().isEmpty()) {
        return std::nullopt;
    }
    const std::optional<double> d = tutar_oku(metin);
    if (!d || *d < 0) {
        return std::nullopt;
    }
    return *d;
}

QString fmt_tr(double deger) {
    return std::isfinite(deger) ? para_bicimi(deger) : QStringLiteral("-");
}

// bant must be the band of n, and n must not be zero. Labour dispute, 3 hours: 2 parties pay 1130
// each, so 2260 an hour and 6780 in total; 4 parties share 2460 an hour, so 615 each and 7380 in
// total.
std::optional<MaktuHesap> calc_maktu(const QString& tur, const QString& bant, double saat, qint64 n) {
    const TurVerisi* t = tur_bul(tur);
    if (t == nullptr) {
        return std::nullopt;
    }
    const std::optional<double> v = grup_tarifesi(t->maktu, bant);
    if (!v) {
        return std::nullopt;
    }
    MaktuHesap h{};
    if (bant == BANTLAR.at(0)) {
        h.kisi_basi_saat = *v;
        h.saatlik_toplam = *v * static_cast<double>(n);
    } else {
        h.saatlik_toplam = *v;
        h.kisi_basi_saat = *v / static_cast<double>(n);
    }
    h.toplam = h.saatlik_toplam * saat;
    return h;
}

// Each slice is charged at its own rate. For 1,000,000 the first 600,000 gives 36,000 and the
// remaining 400,000 at 5% gives 20,000, together 56,000. Zero or a negative amount gives 0.
double calc_nisbi_kumulatif(double tutar) {
    double kalan = tutar;
    double toplam = 0.0;
    for (const Dilim& d : NISBI_DILIMLER_2026()) {
        if (kalan <= 0) {
            break;
        }
        const double pay = d.genislik ? std::min(kalan, *d.genislik) : kalan;
        toplam += pay * d.oran;
        kalan -= pay;
    }
    return toplam;
}

// An unknown type falls back to a floor of 9000 instead of failing, unlike calc_maktu.
double min_nisbi(const QString& tur, double dilim_toplami) {
    const TurVerisi* t = tur_bul(tur);
    return std::max(dilim_toplami, t != nullptr ? t->min_nisbi : 9000.0);
}

// The hourly fee for two hours, used as a second floor for the proportional fee. Commercial
// dispute: 2 parties give 1500 x 2 x 2 = 6000, 4 parties give 3200 x 2 = 6400. An unknown type
// gives 0, so this floor has no effect.
double maktu_2_saat_min(const QString& tur, qint64 n) {
    const TurVerisi* t = tur_bul(tur);
    if (t == nullptr) {
        return 0.0;
    }
    const QString bant = tarife_key_from_n(n);
    const double v = grup_tarifesi(t->maktu, bant).value_or(0.0);
    return bant == BANTLAR.at(0) ? v * static_cast<double>(n) * 2 : v * 2;
}

QString Sonuc::toplam_satiri() const {
    return basarili() ? QStringLiteral("TOPLAM HAK EDİLEN: ") + fmt_tr(tutar) + QStringLiteral(" TL")
                      : QStringLiteral("TOPLAM HAK EDİLEN: -");
}

QString Sonuc::pay_satiri() const {
    if (!basarili()) {
        return {};
    }
    return QStringLiteral("Ödeme Planı: Taraf Başına ") + fmt_tr(pay) + QStringLiteral(" TL (Toplam ") +
           QString::number(taraf) + QStringLiteral(" Taraf)");
}

// Only maktu_hesapla sets the share per mediator, so the line stays empty in proportional mode and
// with a single mediator.
QString Sonuc::arabulucu_satiri() const {
    if (!basarili() || !arabulucu_basi) {
        return {};
    }
    return QStringLiteral("Arabulucu Başına Düşen Hakediş: ") + fmt_tr(*arabulucu_basi) + QStringLiteral(" TL");
}

QString Sonuc::kopya_metni() const {
    return basarili() ? fmt_tr(tutar) : QString();
}

namespace {

Sonuc hata(const QString& metin) {
    Sonuc s;
    s.hata = metin;
    return s;
}

// The duration is checked before the type, so its message wins when both are wrong.
Sonuc maktu_hesapla(const Girdi& g, qint64 n) {
    const QString bant = tarife_key_from_n(n);
    const std::optional<double> h = sure_oku(g.saat);
    if (!h) {
        return hata(QStringLiteral("Süre alanı hatalı."));
    }
    const QString tur = g.tur.trimmed();
    const std::optional<MaktuHesap> m = calc_maktu(tur, bant, *h, n);
    if (!m) {
        return hata(QStringLiteral("Seçimler hatalı."));
    }
    Sonuc s;
    s.taraf = n;
    // With several mediators the total doubles, so each one's half equals the single-mediator fee.
    // A total of 6780 becomes 13,560, and two parties pay 6780 each. The hourly figures in the
    // breakdown stay undoubled.
    s.tutar = g.coklu_arabulucu ? m->toplam * 2 : m->toplam;
    s.pay = s.tutar / static_cast<double>(n);
    if (g.coklu_arabulucu) {
        s.arabulucu_basi = s.tutar / 2;
    }
    QStringList satirlar{
        QStringLiteral("Mod: Maktu / Saatlik"),
        QStringLiteral("Uyuşmazlık Türü: ") + tur,
        QStringLiteral("Taraf Sayısı: %1 (Tarife: %2)").arg(n).arg(bant),
        QStringLiteral("Taraf Başına Saat Ücreti: ") + fmt_tr(m->kisi_basi_saat) + QStringLiteral(" TL"),
        QStringLiteral("Saatlik Toplam: ") + fmt_tr(m->saatlik_toplam) + QStringLiteral(" TL"),
        QStringLiteral("Süre (Saat): ") + ondalik_metni(*h),
    };
    if (g.coklu_arabulucu) {
        satirlar << QStringLiteral("Birden Fazla Arabulucu: Açık (Toplam Maliyet x2)");
    }
    s.dokum = satirlar.join(QLatin1Char('\n'));
    return s;
}

Sonuc nisbi_hesapla(const Girdi& g, qint64 n) {
    const std::optional<double> a = tarife_tutari_oku(g.tutar);
    if (!a || *a <= 0) {
        return hata(QStringLiteral("Anlaşılan tutar giriniz."));
    }
    const QString tur = g.tur.trimmed();
    double dilim = calc_nisbi_kumulatif(*a);
    // The factor is applied before the floor, so the floor itself is not raised. Commercial
    // dispute over 100,000 with several mediators: 6000 x 1.5 = 9000, lifted to 13,000.
    if (g.coklu_arabulucu) {
        dilim *= 1.5;
    }
    const double taban = min_nisbi(tur, dilim);
    double kontrol = maktu_2_saat_min(tur, n);
    // The two-hour floor doubles instead, as in hourly mode, and can then decide the fee. A labour
    // dispute with 2 parties gives 4520 x 2 = 9040, just above the 9000 floor.
    if (g.coklu_arabulucu) {
        kontrol *= 2;
    }
    Sonuc s;
    s.taraf = n;
    s.tutar = std::max(taban, kontrol);
    s.pay = s.tutar / static_cast<double>(n);
    QStringList satirlar{
        QStringLiteral("Mod: Nisbi / Anlaşma"),
        QStringLiteral("Uyuşmazlık Türü: ") + tur,
        QStringLiteral("Anlaşılan Tutar: ") + fmt_tr(*a),
        QStringLiteral("Kümülatif Nisbi: ") + fmt_tr(dilim),
    };
    if (g.coklu_arabulucu) {
        satirlar << QStringLiteral("Birden Fazla Arabulucu: Açık (x1.5)");
    }
    // Comparing doubles exactly works here because std::max returns one of its arguments
    // unchanged; a difference means the floor was applied. The same holds for the test of s.tutar
    // below.
    if (taban != dilim) {
        satirlar << QStringLiteral("Alt Sınır (Nisbi): ") + fmt_tr(taban);
    }
    satirlar << QStringLiteral("Maktu Kontrol (2 Saat): ") + fmt_tr(kontrol);
    if (s.tutar != taban) {
        satirlar << QStringLiteral("Uygulanan En Yüksek Alt Sınır: ") + fmt_tr(s.tutar);
    }
    s.dokum = satirlar.join(QLatin1Char('\n'));
    return s;
}

} // namespace

// The party count is read before the mode is looked at, so its error comes first in both modes.
Sonuc hesapla(const Girdi& g) {
    const std::optional<qint64> n = taraf_sayisi_oku(g.taraf);
    if (!n) {
        return hata(QStringLiteral("Taraf sayısı hatalı."));
    }
    return g.mod == Mod::Maktu ? maktu_hesapla(g, *n) : nisbi_hesapla(g, *n);
}

// Unreadable text counts as 2, so a button press always leaves a usable number of at least 2.
QString taraf_adimla(const QString& metin, int adim) {
    const qint64 n = taraf_sayisi_oku(metin).value_or(2);
    return QString::number(std::max<qint64>(2, n + adim));
}

// Blank, unreadable or huge input counts as 0, and the result never drops below 0. The fraction is
// cut off before stepping, so 2.5 hours plus 1 gives 3.
QString saat_adimla(const QString& metin, int adim) {
    const QString t = metin.trimmed().isEmpty() ? QStringLiteral("0") : metin;
    const std::optional<double> d = tutar_oku(t);
    qint64 h = 0;
    if (d && std::fabs(*d) < EN_COK_TARAF) {
        h = static_cast<qint64>(std::trunc(*d));
    }
    return QString::number(std::max<qint64>(0, h + adim));
}

} // namespace mirvelta::arb_tarife

/*
 * Writes an amount of money in Turkish words. The three overloads reduce their input to lira
 * digits and kuruş through kurusa_yuvarla, and yaziya turns those into words, three digits at a
 * time. Missing input, zero and negative amounts give YAZI_SIFIR; input that cannot be read or is
 * too large is logged and gives YAZI_HATA, so a caller gets a text in either case.
 */
#include "tutar_yazisi.h"

#include "core/araclar/ucret.h"

#include <QMetaType>
#include <QtGlobal>

#include <array>
#include <cmath>
#include <optional>

namespace mirvelta::belgeler {

namespace {

const std::array<const char16_t*, 10> BIRLER = {u"",    u"Bir",  u"İki",  u"Üç",    u"Dört",
                                                u"Beş", u"Altı", u"Yedi", u"Sekiz", u"Dokuz"};
const std::array<const char16_t*, 10> ONLAR = {u"",     u"On",     u"Yirmi",  u"Otuz",   u"Kırk",
                                               u"Elli", u"Altmış", u"Yetmiş", u"Seksen", u"Doksan"};
// Scale words from the thousands group up, one per group of three digits.
const std::array<const char16_t*, 12> OLCEKLER = {u"",          u"Bin",       u"Milyon",    u"Milyar",
                                                  u"Trilyon",   u"Katrilyon", u"Kentilyon", u"Seksilyon",
                                                  u"Septilyon", u"Oktilyon",  u"Nonilyon",  u"Desilyon"};

QString s(const char16_t* metin) {
    return QString::fromUtf16(metin);
}

void hata_yaz(const QString& neden) {
    qWarning().noquote() << QStringLiteral("Sayıyı yazıya çevirme hatası: ") + neden;
}

// The words of a group of three digits (0 to 999); `bin_grubu`: the group of the thousands, where a
// group of exactly one has no "Bir".
QString grup_yazisi(int grup, bool bin_grubu) {
    // 215 splits into 2, 1 and 5 and gives "İkiYüzOnBeş"; 100 is "Yüz", without a "Bir" before it.
    const int yuz = grup / 100;
    const int on = (grup / 10) % 10;
    const int bir = grup % 10;
    QString y;
    if (yuz == 1) {
        y += QStringLiteral("Yüz");
    } else if (yuz > 1) {
        y += s(BIRLER[yuz]) + QStringLiteral("Yüz");
    }
    y += s(ONLAR[on]);
    // 1000 is "Bin", not "BirBin". The group must be exactly one: 21000 keeps its "Bir" and gives
    // "YirmiBirBin".
    if (bir != 0 && !(bin_grubu && grup == 1)) {
        y += s(BIRLER[bir]);
    }
    return y;
}

QString yaziya(const std::optional<KurusluTutar>& t, const QString& neden) {
    if (!t) {
        hata_yaz(neden);
        return YAZI_HATA;
    }
    if (t->negatif) {
        return YAZI_SIFIR;
    }
    const QString& rakamlar = t->lira;
    // Rounds up, so a short leading group counts: seven digits make three groups. Twelve scale
    // words allow up to 36 digits.
    const qsizetype grup_sayisi = (rakamlar.size() + 2) / 3;
    if (grup_sayisi > static_cast<qsizetype>(OLCEKLER.size())) {
        hata_yaz(QStringLiteral("tutar yazıyla yazılamayacak kadar büyük (%1 basamak)").arg(rakamlar.size()));
        return YAZI_HATA;
    }
    QString lira;
    for (qsizetype g = grup_sayisi - 1; g >= 0; --g) {
        // Groups are counted from the right. For "1234567", g = 2 takes "1", g = 1 takes "234" and
        // g = 0 takes "567"; the max keeps a short first group from starting before the text.
        const qsizetype son = rakamlar.size() - g * 3;
        const qsizetype bas = std::max<qsizetype>(0, son - 3);
        const int grup = rakamlar.mid(bas, son - bas).toInt();
        // An empty group drops its scale word as well: 1000005 is "BirMilyonBeş", without "Bin".
        if (grup == 0) {
            continue;
        }
        lira += grup_yazisi(grup, g == 1) + s(OLCEKLER[static_cast<std::size_t>(g)]);
    }
    if (lira.isEmpty()) {
        lira = QStringLiteral("Sıfır");
    }
    QString sonuc = lira + QStringLiteral("TürkLirası");
    if (t->kurus > 0) {
        // 50 kuruş without lira gives "SıfırTürkLirası,ElliKuruş". The two lookups need `kurus` to
        // stay between 0 and 99.
        sonuc +=
            QLatin1Char(',') + s(ONLAR[t->kurus / 10]) + s(BIRLER[t->kurus % 10]) + QStringLiteral("Kuruş");
    }
    return sonuc;
}

// The text as a plain decimal with "." as the point (the reading rules of the amounts in words).
QString metni_duzelt(const QString& metin) {
    QString t = metin.trimmed();
    // A comma marks the decimals, so dots are thousands separators: "1.234,56" becomes "1234.56".
    // Without a comma, exactly three digits after the last dot mean thousands: "1.234" becomes
    // "1234", but "12.5" stays.
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        return t;
    }
    const qsizetype son_nokta = t.lastIndexOf(QLatin1Char('.'));
    if (son_nokta >= 0 && t.size() - son_nokta - 1 == 3) {
        t.remove(QLatin1Char('.'));
    }
    return t;
}

} // namespace

QString sayiyi_yaziya_cevir(double sayi) {
    if (sayi == 0.0) {
        return YAZI_SIFIR;
    }
    if (!std::isfinite(sayi)) {
        hata_yaz(QStringLiteral("sonlu bir sayı değil"));
        return YAZI_HATA;
    }
    return yaziya(kurusa_yuvarla(sayi), QStringLiteral("sayı okunamadı"));
}

QString sayiyi_yaziya_cevir(const QString& sayi) {
    if (sayi.isEmpty()) {
        return YAZI_SIFIR;
    }
    const QString duz = metni_duzelt(sayi);
    // The text is tried as a plain decimal first, so its digits do not pass through a double; only
    // the exponent form takes that way.
    std::optional<KurusluTutar> t = kurusa_yuvarla(duz);
    if (!t) {
        // An exponent form ("1e3") is a number too; infinities and NaN are not.
        const std::optional<double> d = tutar_oku(duz);
        if (d && duz.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
            return sayiyi_yaziya_cevir(*d);
        }
        return yaziya(std::nullopt, QStringLiteral("'%1' bir sayı değil").arg(sayi));
    }
    return yaziya(t, {});
}

QString sayiyi_yaziya_cevir(const QVariant& sayi) {
    if (!sayi.isValid() || sayi.isNull()) {
        return YAZI_SIFIR;
    }
    switch (sayi.metaType().id()) {
    case QMetaType::QString:
        return sayiyi_yaziya_cevir(sayi.toString());
    case QMetaType::Bool:
        return sayiyi_yaziya_cevir(sayi.toBool() ? 1.0 : 0.0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Whole numbers go through text because a double cannot hold every 64-bit integer: above
        // 2^53 the last digits could change.
        return yaziya(kurusa_yuvarla(sayi.toString()), {});
    default:
        break;
    }
    bool tamam = false;
    const double d = sayi.toDouble(&tamam);
    if (!tamam) {
        hata_yaz(QStringLiteral("sayı değil"));
        return YAZI_HATA;
    }
    return sayiyi_yaziya_cevir(d);
}

} // namespace mirvelta::belgeler

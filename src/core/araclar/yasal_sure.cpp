#include "yasal_sure.h"

#include "core/araclar/turkce_eslesme.h"
#include "core/sozluk/calisma_modu.h"
#include "core/sozluk/saat.h"

#include <QRegularExpression>

namespace mirvelta {

std::optional<QDate> tarih_oku(const QString& metin) {
    // \A and \z: "$" would also match before a final line break.
    static const QRegularExpression egik(QStringLiteral("\\A([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})\\z"));
    static const QRegularExpression noktali(QStringLiteral("\\A([0-9]{1,2})\\.([0-9]{1,2})\\.([0-9]{4})\\z"));
    const QRegularExpressionMatch m = (metin.contains(QLatin1Char('/')) ? egik : noktali).match(metin);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid()) {
        return std::nullopt;
    }
    return d;
}

namespace {

struct SureKurali {
    int sure;
    int ek;
};

// Mediation periods by kind, as the law sets them and the program's deadline texts state them: the kind
// is recognised by keywords on its trimmed text, folded with I, ı, i and İ as one letter, and the first
// row that matches decides. Kinds that match no row keep the general 28 and 7.
std::optional<SureKurali> arabuluculuk_turu_kurali(const QString& tur) {
    struct Satir {
        std::initializer_list<QStringView> anahtarlar;
        SureKurali kural;
    };
    static const Satir satirlar[] = {
        {{u"İşçi", u"İş Hukuku"}, {21, 7}},
        {{u"Ticari", u"Ticaret"}, {42, 14}},
        {{u"Tüketici"}, {21, 7}},
        {{u"Kira"}, {21, 7}},
        {{u"ortaklığın giderilmesi"}, {21, 7}},
        {{u"Kat Mülkiyeti", u"Komşu"}, {21, 7}},
        {{u"Tarımsal"}, {14, 7}},
    };
    const QString katli = tr_katla(tur.trimmed());
    if (katli == tr_katla(u"İhtiyari (İsteğe Bağlı)")) {
        return SureKurali{21, 28};
    }
    for (const Satir& satir : satirlar) {
        for (const QStringView anahtar : satir.anahtarlar) {
            if (katli.contains(tr_katla(anahtar))) {
                return satir.kural;
            }
        }
    }
    return std::nullopt;
}

} // namespace

QDate yasal_bitis_tarihi(const QDate& gorevlendirme, qint64 ek1, qint64 ek2, const QString& mod,
                         const QString& arb_turu) {
    const bool uzlastirma = mod == MOD_UZLASTIRMA;
    SureKurali kural = uzlastirma ? SureKurali{30, 20} : SureKurali{28, 7};
    if (mod == MOD_ARABULUCULUK) {
        if (const auto tur = arabuluculuk_turu_kurali(arb_turu)) {
            kural = *tur;
        }
    }
    int gun = kural.sure;
    if (ek1 != 0) {
        gun += kural.ek;
    }
    if (uzlastirma && ek2 != 0) {
        gun += kural.ek;
    }
    return gorevlendirme.addDays(gun);
}

KalanSure kalan_sure_hesapla(const QString& gorev_tarihi_str, qint64 ek1, qint64 ek2, const QString& mod,
                             const QString& arb_turu, std::optional<QDate> bugun) {
    if (gorev_tarihi_str.isEmpty()) {
        return {999, QStringLiteral("Tarih Yok")};
    }
    const std::optional<QDate> baslangic = tarih_oku(gorev_tarihi_str);
    if (!baslangic) {
        return {999, QStringLiteral("Hata")};
    }
    const QDate bitis = yasal_bitis_tarihi(*baslangic, ek1, ek2, mod, arb_turu);
    const QDate simdi = bugun.value_or(saat().bugun());
    // The day of assignment is not counted: the end date is the last day of the period.
    const int kalan = static_cast<int>(simdi.daysTo(bitis));
    return {kalan, ek1 != 0 ? QStringLiteral("Ek Süre") : QStringLiteral("Normal Süre")};
}

} // namespace mirvelta

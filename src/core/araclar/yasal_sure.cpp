#include "yasal_sure.h"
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

// Mediation kinds by the exact stored text; the kinds of the current pages reach the row of their
// older short name.
std::optional<SureKurali> arabuluculuk_turu_kurali(const QString& tur) {
    static const QStringList yirmi_bir_yedi = {
        QStringLiteral("İş Hukuku"),
        QStringLiteral("Tüketici"),
        QStringLiteral("Kira/Giderilmesi"),
        QStringLiteral("İşçi işveren uyuşmazlıkları"),
        QStringLiteral("Tüketici uyuşmazlıkları"),
        QStringLiteral("Kira uyuşmazlıkları"),
        QStringLiteral("Ortaklığın Giderilmesi Uyuşmazlıkları"),
    };
    if (tur == QStringLiteral("İhtiyari (İsteğe Bağlı)")) {
        return SureKurali{21, 28};
    }
    if (yirmi_bir_yedi.contains(tur)) {
        return SureKurali{21, 7};
    }
    return std::nullopt;
}

} // namespace

KalanSure kalan_sure_hesapla(const QString& gorev_tarihi_str, qint64 ek1, qint64 ek2, const QString& mod,
                             const QString& arb_turu, std::optional<QDate> bugun) {
    if (gorev_tarihi_str.isEmpty()) {
        return {999, QStringLiteral("Tarih Yok")};
    }
    const std::optional<QDate> baslangic = tarih_oku(gorev_tarihi_str);
    if (!baslangic) {
        return {999, QStringLiteral("Hata")};
    }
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
    const QDate bitis = baslangic->addDays(gun);
    const QDate simdi = bugun.value_or(saat().bugun());
    const int kalan = static_cast<int>(simdi.daysTo(bitis)) - 1;
    return {kalan, ek1 != 0 ? QStringLiteral("Ek Süre") : QStringLiteral("Normal Süre")};
}

} // namespace mirvelta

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
// row that matches decides. Kinds that match no row keep the general 28 and 7. Each row also names the
// kind as a clerk writes it, for a document that states its kind only in a heading.
struct TurSatiri {
    QStringView ad;
    std::initializer_list<QStringView> anahtarlar;
    SureKurali kural;
};

const TurSatiri TUR_SATIRLARI[] = {
    {u"İşçi - İşveren", {u"İşçi", u"İş Hukuku"}, {21, 7}},
    {u"Ticari", {u"Ticari", u"Ticaret"}, {42, 14}},
    {u"Tüketici", {u"Tüketici"}, {21, 7}},
    {u"Kira", {u"Kira"}, {21, 7}},
    {u"Ortaklığın Giderilmesi", {u"ortaklığın giderilmesi"}, {21, 7}},
    {u"Kat Mülkiyeti", {u"Kat Mülkiyeti"}, {21, 7}},
    {u"Komşu Hukuku", {u"Komşu"}, {21, 7}},
    {u"Tarımsal Üretim", {u"Tarımsal"}, {14, 7}},
};

const TurSatiri* tur_satiri(const QString& katli) {
    for (const TurSatiri& satir : TUR_SATIRLARI) {
        for (const QStringView anahtar : satir.anahtarlar) {
            if (katli.contains(tr_katla(anahtar))) {
                return &satir;
            }
        }
    }
    return nullptr;
}

std::optional<SureKurali> arabuluculuk_turu_kurali(const QString& tur) {
    const QString katli = tr_katla(tur.trimmed());
    if (katli == tr_katla(u"İhtiyari (İsteğe Bağlı)")) {
        return SureKurali{21, 28};
    }
    if (const TurSatiri* s = tur_satiri(katli)) {
        return s->kural;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> arabuluculuk_turu_adi(const QString& metin) {
    const QString katli = tr_katla(metin);
    if (katli.contains(tr_katla(u"İhtiyari"))) {
        return QStringLiteral("İhtiyari (İsteğe Bağlı)");
    }
    if (const TurSatiri* s = tur_satiri(katli)) {
        return s->ad.toString();
    }
    return std::nullopt;
}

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

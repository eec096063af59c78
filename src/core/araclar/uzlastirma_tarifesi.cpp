/*
 * Looks up the fee range for a settlement outcome and party-count band in a fixed table, and
 * formats it as a multi-line text box. hesapla reduces its free-form status and party texts to the
 * exact keys that TARIFE_2026 compares against the table rows. The proposal stage has a single
 * range and ignores the party count.
 */
#include "uzlastirma_tarifesi.h"

#include "ucret.h"

#include <QList>

namespace mirvelta::uzl_tarife {

namespace {

struct Satir {
    QString sonuc;
    QString bant;
    UcretAraligi aralik;
};

// Built on the first call and kept until the process ends, so the returned reference stays valid.
const QList<Satir>& tablo() {
    static const QList<Satir> t{
        {QStringLiteral("Teklif"), QString(), {1158, 1738}},
        {QStringLiteral("Olumlu"), QStringLiteral("2-3"), {3486, 4664}},
        {QStringLiteral("Olumlu"), QStringLiteral("4-6"), {4664, 5822}},
        {QStringLiteral("Olumlu"), QStringLiteral("7-9"), {5822, 6991}},
        {QStringLiteral("Olumlu"), QStringLiteral("10+"), {6991, 8159}},
        {QStringLiteral("Olumsuz"), QStringLiteral("2-3"), {1738, 2317}},
        {QStringLiteral("Olumsuz"), QStringLiteral("4-6"), {2317, 2906}},
        {QStringLiteral("Olumsuz"), QStringLiteral("7-9"), {2906, 3486}},
        {QStringLiteral("Olumsuz"), QStringLiteral("10+"), {3486, 4065}},
    };
    return t;
}

const QString UST = QStringLiteral("╔═══════════════════════════════════════╗");
const QString ALT = QStringLiteral("╚═══════════════════════════════════════╝");

QString ucret_satiri(const QString& etiket, double tutar) {
    return etiket + QLatin1Char(' ') + para_tl(tutar);
}

} // namespace

// Bands match as exact text, not as numbers: "4-6" with "Olumlu" gives 4664 to 5822, while "5"
// gives nullopt. For "Teklif" the band is not compared.
std::optional<UcretAraligi> TARIFE_2026(const QString& sonuc, const QString& bant) {
    for (const Satir& s : tablo()) {
        if (s.sonuc == sonuc && (sonuc == QLatin1String("Teklif") || s.bant == bant)) {
            return s.aralik;
        }
    }
    return std::nullopt;
}

bool taraf_kutusu_acik(const QString& durum) {
    return !durum.contains(QStringLiteral("Teklif"));
}

Hesap hesapla(const QString& durum, const QString& taraf) {
    Hesap h;
    if (durum.contains(QStringLiteral("Teklif"))) {
        // The dereference relies on tablo() holding a "Teklif" row; without it this would be
        // undefined behaviour.
        const UcretAraligi a = *TARIFE_2026(QStringLiteral("Teklif"), {});
        const QStringList satirlar{
            QString(),
            UST,
            QStringLiteral("║  📋 TEKLİF AŞAMASI (Olumsuz)          ║"),
            ALT,
            QString(),
            ucret_satiri(QStringLiteral("💰 Minimum Ücret:"), a.min),
            ucret_satiri(QStringLiteral("💰 Maksimum Ücret:"), a.max),
            QString(),
            QStringLiteral("ℹ️  Teklif aşamasında olumsuz sonuçlanan"),
            QStringLiteral("   dosyalar için taraf sayısı önemsizdir."),
        };
        h.metin = satirlar.join(QLatin1Char('\n')) + QLatin1Char('\n');
        return h;
    }
    // Keeps the first space-separated word, so "4-6 kişi" becomes "4-6". Blank input gives an
    // empty band, which matches no row below.
    const QString bant = taraf.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0);
    // "Sağlanamadı" does not contain "Sağlandı", so it counts as "Olumsuz", as does any other
    // status without that exact, case-sensitive text.
    const bool olumlu = durum.contains(QStringLiteral("Sağlandı"));
    const std::optional<UcretAraligi> a =
        TARIFE_2026(olumlu ? QStringLiteral("Olumlu") : QStringLiteral("Olumsuz"), bant);
    // An unknown band returns the default Hesap, with metin left unset.
    if (!a) {
        return h;
    }
    const QString baslik = olumlu ? QStringLiteral("✅ UZLAŞMA SAĞLANDI") : QStringLiteral("❌ UZLAŞMA SAĞLANAMADI");
    const QStringList satirlar{
        QString(),
        UST,
        QStringLiteral("║  ") + baslik + QString(15, QLatin1Char(' ')) + QStringLiteral("║"),
        ALT,
        QString(),
        QStringLiteral("👥 Taraf Sayısı: ") + taraf,
        QString(),
        ucret_satiri(QStringLiteral("💰 Minimum Ücret:"), a->min),
        ucret_satiri(QStringLiteral("💰 Maksimum Ücret:"), a->max),
        QString(),
        QStringLiteral("ℹ️  Uzlaştırma Savcısı, bu aralıkta takdir"),
        QStringLiteral("   yetkisini kullanarak ücret belirler."),
    };
    h.metin = satirlar.join(QLatin1Char('\n')) + QLatin1Char('\n');
    return h;
}

} // namespace mirvelta::uzl_tarife

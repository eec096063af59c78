#pragma once
// The filter values of the case lists: what the store selects by and what a list page receives as its
// navigation data.

#include <QString>

namespace mirvelta {

// The filter of the case lists: one of the named values, or any other text, which lists the files whose
// durum equals it (such as "Kapalı").
struct DosyaFiltresi {
    static inline const QString ACIK = QStringLiteral("Açık");
    static inline const QString KAPALI = QStringLiteral("Kapalı");
    static inline const QString HEPSI = QStringLiteral("Hepsi");
    static inline const QString BU_AY = QStringLiteral("Bu Ay");
    static inline const QString ODEME_BEKLEYEN = QStringLiteral("Ödeme Bekleyen");
    static inline const QString UZLASMA_SAGLANDI = QStringLiteral("Uzlaşma Sağlandı");
    static inline const QString UZLASMA_SAGLANMADI = QStringLiteral("Uzlaşma Sağlanmadı");

    QString deger = ACIK;

    DosyaFiltresi() = default;
    DosyaFiltresi(const QString& d) : deger(d) {}
    DosyaFiltresi(const char* d) : deger(QString::fromUtf8(d)) {}
};

} // namespace mirvelta

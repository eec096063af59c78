#pragma once
// The 2026 conciliation fee ranges: the range by outcome and party band, the lookup from the calculator's
// two boxes and the box-drawn result text.

#include <QString>
#include <QStringList>

#include <optional>

namespace mirvelta::uzl_tarife {

struct UcretAraligi {
    double min;
    double max;
};

// TARIFE_2026: the range of outcome `sonuc` ("Teklif", "Olumlu", "Olumsuz") in `bant` ("2-3", "4-6",
// "7-9", "10+"; ignored for "Teklif"); no value for a pair that is not in the table.
std::optional<UcretAraligi> TARIFE_2026(const QString& sonuc, const QString& bant);

// The status box's entries (the second is preselected) and the party box's (the first is preselected).
inline const QStringList DURUMLAR{QStringLiteral("Teklif Aşamasında Kaldı (Olumsuz)"),
                                  QStringLiteral("Uzlaşma Sağlandı (Olumlu)"),
                                  QStringLiteral("Uzlaşma Sağlanamadı (Olumsuz)")};
inline const QStringList TARAF_BANTLARI{QStringLiteral("2-3 Taraf"), QStringLiteral("4-6 Taraf"),
                                        QStringLiteral("7-9 Taraf"), QStringLiteral("10+ Taraf")};
inline const QString BASLANGIC_METNI = QStringLiteral("Lütfen hesapla butonuna basın...");
inline const QString GECERSIZ_TARAF = QStringLiteral("Geçersiz taraf sayısı");

// Whether the party box is usable for status `durum` (not for the proposal stage).
bool taraf_kutusu_acik(const QString& durum);

struct Hesap {
    // The result text, or no value when the band is not in the table (GECERSIZ_TARAF is shown instead).
    std::optional<QString> metin;
};
// "🧮 HESAPLA": the range of the two boxes' texts and the result text, line by line.
Hesap hesapla(const QString& durum, const QString& taraf);

} // namespace mirvelta::uzl_tarife

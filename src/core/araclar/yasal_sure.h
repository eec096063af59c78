#pragma once
// Remaining legal days of a case file.

#include "core/sozluk/calisma_modu.h"

#include <QDate>
#include <QString>

#include <optional>

namespace mirvelta {

struct KalanSure {
    int gun = 999; // whole days left (negative once the end date is reached)
    QString asama; // "Normal Süre", "Ek Süre", "Tarih Yok" or "Hata"
    bool operator==(const KalanSure&) const = default;
};

// Reads "d.m.yyyy" or "d/m/yyyy" (day and month one or two digits, nothing after the year).
std::optional<QDate> tarih_oku(const QString& metin);

// The mediation kind whose keywords of the deadline table occur in the text, named as a clerk writes it
// ("Ticari", "Kira", "Tarımsal Üretim", …); none when no row's keyword occurs.
std::optional<QString> arabuluculuk_turu_adi(const QString& metin);

// The last day of a file's legal period: the assignment date plus the period of its mode and (mediation)
// kind, with the extensions whose flags are set. The lists, the reminders and the calendar all use it.
QDate yasal_bitis_tarihi(const QDate& gorevlendirme, qint64 ek1, qint64 ek2, const QString& mod,
                         const QString& arb_turu = {});

// `bugun` defaults to the current local date. The day of assignment is not counted: the end date is the
// assignment date plus the period and is the last day, so a file assigned today with a 30-day period
// shows 30 all day, 0 on its end date and -1 from the day after. Mediation kinds are recognised by their
// keywords (labour, consumer, rent, partition, condominium and neighbour 21 + 7; commercial 42 + 14;
// agricultural production 14 + 7; "İhtiyari (İsteğe Bağlı)" 21 + 28; any other 28 + 7).
KalanSure kalan_sure_hesapla(const QString& gorev_tarihi_str, qint64 ek1, qint64 ek2,
                             const QString& mod = MOD_UZLASTIRMA, const QString& arb_turu = {},
                             std::optional<QDate> bugun = std::nullopt);

} // namespace mirvelta

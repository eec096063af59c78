#pragma once
// The calendar export of a case file: one all-day event on the file's legal deadline, written as an
// iCalendar file of exactly nine lines into the working folder and opened with the default program.

#include "core/sozluk/calisma_modu.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace mirvelta {

// An assignment date as day/month/four-digit year: separated by "/" when the text holds one, else by ".";
// day and month of one or two digits; nothing before or after; a real calendar day. No value (and `hata`
// set) otherwise.
std::optional<QDate> takvim_tarihi_oku(const QString& metin, QString* hata = nullptr);

// The deadline: the file's own last day from the deadline table (yasal_bitis_tarihi), so the entry falls
// on the day the lists count down to: in conciliation + 30 days and 20 more for each extension flag that
// is set, in mediation the period of the file's kind (42 days for a commercial file, 14 for agricultural
// production, …).
QDate takvim_bitis_tarihi(CalismaModu mod, const QDate& gorevlendirme, qint64 ek1, qint64 ek2,
                          const QString& arb_turu = {});

// "takvim_arb_" / "takvim_uzl_" + the case number cleaned by the archive's name rule ("/" becomes "-") +
// ".ics".
QString takvim_dosya_adi(CalismaModu mod, const QString& dosya_no);

// The nine lines, CR LF between them, none after the last, UTF-8 without byte-order mark. Control
// characters of the case number are left out of SUMMARY.
QByteArray takvim_icerigi(CalismaModu mod, const QString& dosya_no, const QDate& bitis);

struct TakvimSonucu {
    enum class Durum { TarihYok, Tamam, Hata };
    Durum durum = Durum::TarihYok;
    QString yol;  // the file written
    QString hata; // the reason, for "Takvim hatası: "
};

// The whole export: an empty date does nothing; a date that does not read, a name that would leave
// `klasor` (the working folder), a failed write or a file the system does not open gives Hata.
// `ac` opens the file (the platform's default opener in the program).
// `arb_turu` is the mediation kind as the page shows it.
TakvimSonucu takvime_ekle(CalismaModu mod, const QString& dosya_no, const QString& gorevlendirme_tarihi,
                          qint64 ek1, qint64 ek2, const QString& klasor,
                          const std::function<bool(const QString&)>& ac, const QString& arb_turu = {});

} // namespace mirvelta

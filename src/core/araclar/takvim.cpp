/*
 * Turns the assignment date of a case file into an iCalendar file and hands its path to an opener.
 * takvime_ekle drives the work in order: read the date, check the target path, compute the
 * deadline, build the content, write, open. The first step that fails ends the export with its
 * reason in the result.
 */
#include "takvim.h"

#include "arsiv.h"
#include "atomik_yazici.h"
#include "yasal_sure.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace mirvelta {

namespace {

// Accepts ASCII digits only, so digits of other scripts are refused; the length limits keep the
// later toInt calls within range.
bool rakamlar(const QString& s, int en_az, int en_cok) {
    if (s.size() < en_az || s.size() > en_cok) {
        return false;
    }
    for (const QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<QDate> takvim_tarihi_oku(const QString& metin, QString* hata) {
    // The split keeps empty parts, so "1//2024" gives three and fails on the empty month;
    // "1.2/2024" splits at "/" alone into two and fails on the count.
    const QChar ayrac = metin.contains(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('.');
    const QStringList p = metin.split(ayrac);
    if (p.size() == 3 && rakamlar(p.at(0), 1, 2) && rakamlar(p.at(1), 1, 2) && rakamlar(p.at(2), 4, 4)) {
        // QDate takes year, month, day: "5.3.2024" becomes QDate(2024, 3, 5). A well-formed but
        // impossible day such as 31.02.2024 gets its own message.
        const QDate d(p.at(2).toInt(), p.at(1).toInt(), p.at(0).toInt());
        if (d.isValid()) {
            return d;
        }
        if (hata != nullptr) {
            *hata = QStringLiteral("Geçersiz tarih: ") + metin;
        }
        return std::nullopt;
    }
    if (hata != nullptr) {
        *hata = QStringLiteral("Tarih okunamadı: '%1' (GG.AA.YYYY bekleniyor)").arg(metin);
    }
    return std::nullopt;
}

QDate takvim_bitis_tarihi(CalismaModu mod, const QDate& gorevlendirme, qint64 ek1, qint64 ek2,
                          const QString& arb_turu) {
    return yasal_bitis_tarihi(gorevlendirme, ek1, ek2,
                              mod == CalismaModu::Arabuluculuk ? MOD_ARABULUCULUK : MOD_UZLASTIRMA, arb_turu);
}

QString takvim_dosya_adi(CalismaModu mod, const QString& dosya_no) {
    const QString onek =
        mod == CalismaModu::Arabuluculuk ? QStringLiteral("takvim_arb_") : QStringLiteral("takvim_uzl_");
    return onek + ArchiveManager::_temizle(dosya_no) + QStringLiteral(".ics");
}

QByteArray takvim_icerigi(CalismaModu mod, const QString& dosya_no, const QDate& bitis) {
    const bool arb = mod == CalismaModu::Arabuluculuk;
    QString no;
    // A line break in the case number would end the SUMMARY line early and begin a line of its
    // own.
    for (const QChar c : dosya_no) {
        if (c.category() != QChar::Other_Control) {
            no.append(c);
        }
    }
    // DTEND is exclusive in iCalendar, so a deadline of 2024-12-31 needs DTEND 20250101 to cover
    // that one day.
    const QStringList satirlar{
        QStringLiteral("BEGIN:VCALENDAR"),
        QStringLiteral("VERSION:2.0"),
        QStringLiteral("BEGIN:VEVENT"),
        QStringLiteral("DTSTART;VALUE=DATE:") + bitis.toString(QStringLiteral("yyyyMMdd")),
        QStringLiteral("DTEND;VALUE=DATE:") + bitis.addDays(1).toString(QStringLiteral("yyyyMMdd")),
        (arb ? QStringLiteral("SUMMARY:ARB BİTİŞ: ") : QStringLiteral("SUMMARY:UZL BİTİŞ: ")) + no,
        arb ? QStringLiteral("DESCRIPTION:Arabuluculuk süresi doluyor.")
            : QStringLiteral("DESCRIPTION:Uzlaştırma süresi doluyor."),
        QStringLiteral("END:VEVENT"),
        QStringLiteral("END:VCALENDAR"),
    };
    return satirlar.join(QStringLiteral("\r\n")).toUtf8();
}

TakvimSonucu takvime_ekle(CalismaModu mod, const QString& dosya_no, const QString& gorevlendirme_tarihi,
                          qint64 ek1, qint64 ek2, const QString& klasor,
                          const std::function<bool(const QString&)>& ac, const QString& arb_turu) {
    TakvimSonucu s;
    const QString tarih_metni = gorevlendirme_tarihi.trimmed();
    if (tarih_metni.isEmpty()) {
        return s;
    }
    // Set before the date is read, so each early return below already reports an error; only the
    // last step turns it into Tamam.
    s.durum = TakvimSonucu::Durum::Hata;
    const auto tarih = takvim_tarihi_oku(tarih_metni, &s.hata);
    if (!tarih) {
        return s;
    }
    const QDir dizin(klasor);
    const QString yol = dizin.absoluteFilePath(takvim_dosya_adi(mod, dosya_no));
    // Compares the folder the file would land in with the working folder, both cleaned, and must
    // come before the write.
    if (QDir::cleanPath(QFileInfo(yol).absolutePath()) != QDir::cleanPath(dizin.absolutePath())) {
        s.hata = QStringLiteral("Dosya adı çalışma klasörünün dışını gösteriyor.");
        return s;
    }
    QString hata;
    if (!atomik_yaz(yol, takvim_icerigi(mod, dosya_no, takvim_bitis_tarihi(mod, *tarih, ek1, ek2, arb_turu)),
                    &hata)) {
        s.hata = QStringLiteral("Dosya yazılamadı: ") + hata;
        return s;
    }
    // Set before opening, so a file that was written but could not be opened still reports its
    // place. Without an opener the export ends as Tamam.
    s.yol = yol;
    if (ac && !ac(yol)) {
        s.hata = QStringLiteral("Dosya açılamadı: ") + QDir::toNativeSeparators(yol);
        return s;
    }
    s.durum = TakvimSonucu::Durum::Tamam;
    return s;
}

} // namespace mirvelta

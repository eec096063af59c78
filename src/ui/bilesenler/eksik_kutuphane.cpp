/*
 * Supplies the core component check with its interface parts: a probe that exercises a date picker
 * and the box that reports a failure.
 */
#include "eksik_kutuphane.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QMainWindow>
#include <QMessageBox>

namespace mirvelta::ui {

bool tarih_secici_sinamasi() {
    const QDate tarih(2025, 3, 1);
    QDateEdit secici;
    secici.setCalendarPopup(true);
    secici.setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    secici.setDate(tarih);
    QCalendarWidget* takvim = secici.calendarWidget();
    if (takvim == nullptr) {
        return false;
    }
    takvim->setSelectedDate(tarih);
    // The date must survive in both widgets and in the text. Day and month differ, so a swapped
    // format would give "03.01.2025" and fail.
    return secici.date() == tarih && takvim->selectedDate() == tarih &&
           secici.text() == QStringLiteral("01.03.2025");
}

void eksik_kutuphane_kutusu(const QString& baslik, const QString& mesaj) {
    QMainWindow gizli_ana_pencere; // never shown: the box has an owner without a visible main window
    QMessageBox::critical(&gizli_ana_pencere, baslik, mesaj);
}

bool kutuphane_kontrol(const QList<KutuphaneSinamasi>& sinamalar, const SurecBitirici& bitir) {
    return mirvelta::kutuphane_kontrol(sinamalar, eksik_kutuphane_kutusu, bitir);
}

void kutuphane_kontrol() {
    kutuphane_kontrol(standart_sinamalar(tarih_secici_sinamasi));
}

} // namespace mirvelta::ui

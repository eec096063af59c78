#pragma once
// The interface side of the required-component check: the date-picker probe and the blocking error box.

#include "core/kutuphane_kontrol.h"

namespace mirvelta::ui {

// Whether the date-picker widget (QDateEdit with its QCalendarWidget pop-up) can be made and used.
bool tarih_secici_sinamasi();

// The toolkit's standard blocking error box over a hidden main window. No overlay exists yet at this point.
void eksik_kutuphane_kutusu(const QString& baslik, const QString& mesaj);

// The program's check: the four standard probes, the standard error box, then exit status 1.
// Needs the QApplication; returns only when every component is present.
void kutuphane_kontrol();

// The same with other probes and an injectable end of the process (tests).
bool kutuphane_kontrol(const QList<KutuphaneSinamasi>& sinamalar, const SurecBitirici& bitir = {});

} // namespace mirvelta::ui

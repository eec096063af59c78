#pragma once
// The two failure files of the shell: the start-up failure file "hata_logu.txt" in the working folder and
// the menu failure log "menu_hata_log.txt" in the program folder.

#include <QString>

namespace mirvelta::ui {

inline constexpr const char* BASLATMA_HATA_DOSYASI = "hata_logu.txt";
inline constexpr const char* MENU_HATA_DOSYASI = "menu_hata_log.txt";

// Local date and time as yyyy-mm-dd HH:MM:SS.ffffff (microseconds).
QString yerel_zaman_mikrosaniye();

// Replaces `klasor`/hata_logu.txt with the lines "Hata Zamanı: ..." and "Hata Detayı: ...".
bool baslatma_hata_logu_yaz(const QString& klasor, const QString& hata);

// Appends one record to the menu failure log at `dosya`.
bool menu_hata_kaydi_yaz(const QString& dosya, const QString& yer, const QString& hata, const QString& detay);

} // namespace mirvelta::ui

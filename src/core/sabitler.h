#pragma once
// Fixed names, folders, version, update addresses and theme colour pairs of the program.
// Folders are computed once, on first use; nothing changes them while the program runs.

#include "core/sozluk/calisma_modu.h"
#include "core/surum.h"

#include <QString>

namespace mirvelta {

// A theme colour as (light appearance, dark appearance), each "#rrggbb".
struct RenkCifti {
    const char* acik;
    const char* koyu;
    QString renk(bool koyu_tema) const { return QString::fromLatin1(koyu_tema ? koyu : acik); }
};

inline constexpr RenkCifti TEMA_ZEMIN{"#f4f6f9", "#121212"};
inline constexpr RenkCifti KART_ZEMIN{"#ffffff", "#1e1e1e"};
inline constexpr RenkCifti YAZI_ANA{"#2c3e50", "#ffffff"};
inline constexpr RenkCifti KENARLIK{"#dcdde1", "#333333"};
inline constexpr RenkCifti VURGU_MAVI{"#3498db", "#2980b9"};
inline constexpr RenkCifti BTN_GRI{"#95a5a6", "#34495e"};
// The ring of a button that has the keyboard focus: dark on the light surfaces, bright on the dark ones,
// apart from every fill and border colour of the buttons it rings.
inline constexpr RenkCifti ODAK_HALKASI{"#0b2e59", "#ffd43b"};
// The case-list tables: rows and their text, the stripes of rows 0, 2, 4 ... and 1, 3, 5 ..., the
// headings.
inline constexpr RenkCifti LISTE_SATIR{"#ffffff", "#2b2b2b"};
inline constexpr RenkCifti LISTE_YAZI{"#000000", "#ffffff"};
inline constexpr RenkCifti LISTE_SERIT_CIFT{"#f0f2f5", "#2b2b2b"};
inline constexpr RenkCifti LISTE_SERIT_TEK{"#ffffff", "#1a1a1a"};
inline constexpr RenkCifti LISTE_BASLIK{"#dfe6e9", "#1a1a1a"};
inline constexpr RenkCifti LISTE_BASLIK_YAZI{"#2c3e50", "#ffffff"};

// Colours of one meaning (success, danger, warning …), the same in both appearances, and the two colours
// of the new-case pages' own dialogs and tables.
inline constexpr RenkCifti BASARI_YESIL{"#27ae60", "#27ae60"};
inline constexpr RenkCifti BASARI_YESIL_ACIK{"#2ecc71", "#2ecc71"};
inline constexpr RenkCifti TEHLIKE_KIRMIZI{"#e74c3c", "#e74c3c"};
inline constexpr RenkCifti UYARI_TURUNCU{"#f39c12", "#f39c12"};
// The mediation page's "AI is working" status.
inline constexpr RenkCifti YZ_MOR{"#8e44ad", "#8e44ad"};
inline constexpr RenkCifti BILGI_MAVI{"#2980b9", "#2980b9"};
inline constexpr RenkCifti SORU_MAVI{"#3498db", "#3498db"};
inline constexpr RenkCifti KAYDET_MAVI{"#0EA5E9", "#0EA5E9"};
inline constexpr RenkCifti VAZGEC_GRI{"#7f8c8d", "#7f8c8d"};
inline constexpr RenkCifti VAZGEC_GRI_ACIK{"#95a5a6", "#95a5a6"};
inline constexpr RenkCifti BEYAZ{"#ffffff", "#ffffff"};
inline constexpr RenkCifti TABLO_BASLIK{"#dfe6e9", "#2d3436"};
// The rows of the status page: overdue or under the warning limit, near it, fee collected.
inline constexpr RenkCifti DURUM_KRITIK_ZEMIN{"#fdedec", "#3d1e1e"};
inline constexpr RenkCifti DURUM_UYARI_ZEMIN{"#fcf3cf", "#3d361e"};
inline constexpr RenkCifti DURUM_BASARI_ZEMIN{"#d5f5e3", "#1e3d2c"};
// The support page: its cards, the product name and the version box.
inline constexpr RenkCifti DESTEK_KART{"#ffffff", "#2b2b2b"};
inline constexpr RenkCifti DESTEK_URUN{"#2c3e50", "#3498db"};
inline constexpr RenkCifti DESTEK_SURUM{"#f2f2f2", "#333333"};
inline constexpr RenkCifti PENCERE_ZEMIN{"#fdfdfd", "#1f1f1f"};
inline constexpr RenkCifti PENCERE_YAZI{"#2c3e50", "#ecf0f1"};
// The settings page: its tab surface, the figures panel, the Drive box and the template buttons (Word
// blue, UDF purple).
inline constexpr RenkCifti AYAR_SEKME_ZEMIN{"#ffffff", "#2b2b2b"};
inline constexpr RenkCifti AYAR_PANEL_ZEMIN{"#f2f2f2", "#1e272e"};
inline constexpr RenkCifti AYAR_DRIVE_ZEMIN{"#f2f2f2", "#1e3a5f"};
inline constexpr RenkCifti SABLON_WORD_ZEMIN{"#eaf2f8", "#154360"};
inline constexpr RenkCifti SABLON_WORD_YAZI{"#2980b9", "#d6eaf8"};
inline constexpr RenkCifti SABLON_WORD_UZERI{"#d4e6f1", "#1a5276"};
inline constexpr RenkCifti SABLON_UDF_ZEMIN{"#f4ecf7", "#4a235a"};
inline constexpr RenkCifti SABLON_UDF_YAZI{"#8e44ad", "#f5eef8"};
inline constexpr RenkCifti SABLON_UDF_UZERI{"#e8daef", "#6c3483"};

// The program version, from project() in CMakeLists.txt.
inline constexpr const char* SURUM = MIRVELTA_SURUM;
inline constexpr const char* DB_NAME = "mirvelta.db";
inline constexpr const char* BACKUP_DIR = "Yedekler";
inline constexpr const char* KURULUM_DOSYASI = "mirvelta.ini";
inline constexpr const char* VARSAYILAN_GUNCELLEME_SUNUCUSU = "guncelleme.mirvelta.com.tr";

// Program folder: the folder of the running executable, or MIRVELTA_BASE_DIR.
QString BASE_DIR();
// Read-only resources (SABLONLAR, mevzuat, logos): MIRVELTA_KAYNAK_DIZINI, else "resources" beside
// the executable (build tree), else the installed share folder, else BASE_DIR.
QString KAYNAK_DIZINI();
// The user's desktop, always HOME joined with "Desktop".
QString MASAUSTU();
QString ARSIV_ANA_KLASOR();
// The mode's folder of the desktop archive (the folder word of its ModTanimi in ARSIV_ANA_KLASOR).
QString mod_arsivi(CalismaModu mod);
QString UZLASTIRMA_ARSIVI();
QString ARABULUCULUK_ARSIVI();
// Full path of the database file and of the backup folder in BASE_DIR.
QString veritabani_yolu();
QString yedek_klasoru();

// Whether Word automation can convert to PDF. Settled once; prints "PDF Modülü Pasif: ..." when not.
bool PDF_MODULE_AVAILABLE();

// Forgets the computed folders (tests change the environment between cases; kurulum_sifirla forgets
// the installation values).
void sabitleri_sifirla();

} // namespace mirvelta

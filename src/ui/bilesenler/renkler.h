#pragma once
// The theme's fixed colours: those that stay the same in both appearances (the dark top bar, the mode
// buttons, the state colours of the message boxes), each named by what it colours. Together with the
// colour pairs of sabitler.h they are the only colours the program writes; widgets name these constants
// instead of writing a colour.

#include <QColor>
#include <QString>

namespace mirvelta::ui {

struct SabitRenk {
    const char* deger;
    operator QString() const { return QString::fromLatin1(deger); }
    QString metin() const { return QString::fromLatin1(deger); }
    QColor qrenk() const { return QColor(metin()); }
};

namespace renk {
// Plain colours.
inline constexpr SabitRenk BEYAZ{"white"};
inline constexpr SabitRenk SIYAH{"black"};
inline constexpr SabitRenk GRI{"grey"};
// The dark bars: top bar and splash, notice band, floating menus, the exit wait window.
inline constexpr SabitRenk UST_CUBUK{"#1e272e"};
inline constexpr SabitRenk DUYURU_BANDI{"#222f3e"};
inline constexpr SabitRenk MENU_ZEMIN{"#2f3640"};
inline constexpr SabitRenk CIKIS_ZEMIN{"#2c3e50"};
inline constexpr SabitRenk CIKIS_CERCEVE{"#34495e"};
// The top bar's buttons.
inline constexpr SabitRenk NAV_AKTIF{"#0EA5E9"};
inline constexpr SabitRenk NAV_UZERI{"#0284C7"};
inline constexpr SabitRenk NAV_PASIF_YAZI{"#9CA3AF"};
inline constexpr SabitRenk DRIVE{"#4285f4"};
inline constexpr SabitRenk DRIVE_UZERI{"#3367d6"};
inline constexpr SabitRenk KOYU_DUGME{"#374151"};
inline constexpr SabitRenk KOYU_DUGME_UZERI{"#4b5563"};
inline constexpr SabitRenk CIKIS_DUGMESI{"#EF4444"};
inline constexpr SabitRenk CIKIS_DUGMESI_UZERI{"rgba(239, 68, 68, 40)"};
// Accent and state colours.
inline constexpr SabitRenk MAVI{"#3498db"};
inline constexpr SabitRenk MAVI_KOYU{"#2980b9"};
inline constexpr SabitRenk YESIL{"#2ecc71"};
inline constexpr SabitRenk YESIL_KOYU{"#27ae60"};
inline constexpr SabitRenk KIRMIZI{"#e74c3c"};
inline constexpr SabitRenk KIRMIZI_KOYU{"#c0392b"};
inline constexpr SabitRenk TURUNCU{"#f39c12"};
inline constexpr SabitRenk TURUNCU_KOYU{"#d35400"};
inline constexpr SabitRenk HAVUC{"#e67e22"};
inline constexpr SabitRenk TURKUAZ{"#1abc9c"};
inline constexpr SabitRenk MOR{"#8e44ad"};
inline constexpr SabitRenk MOR_KOYU{"#7d3c98"};
inline constexpr SabitRenk GUMUS{"#bdc3c7"};
inline constexpr SabitRenk PASIF_DUGME{"#95a5a6"};
inline constexpr SabitRenk PASIF_DUGME_UZERI{"#7f8c8d"};
inline constexpr SabitRenk WHATSAPP{"#25D366"};
// Surfaces of the pop-ups and the mode-selection page.
inline constexpr SabitRenk KOYU_PENCERE{"#0d0d0d"};
inline constexpr SabitRenk KOYU_BASLIK{"#1a1a1a"};
inline constexpr SabitRenk KOYU_KART{"#1e1e1e"};
inline constexpr SabitRenk KOYU_ORTA{"#252525"};
inline constexpr SabitRenk KOYU_YUZEY{"#2b2b2b"};
inline constexpr SabitRenk KOYU_ORTU{"#2d3436"};
inline constexpr SabitRenk ACIK_YUZEY{"#f8f9fa"};
inline constexpr SabitRenk ACIK_ZEMIN{"#e5e5e5"};
inline constexpr SabitRenk KOYU_YAZI{"#ffffff"};
// The meeting tools: the past-meeting cards and their headers, a list row under the pointer, the file
// list's headings, soft grey texts, the representative lines and the wizard's own boxes.
inline constexpr SabitRenk GECMIS_KART{"#2a2a2a"};
inline constexpr SabitRenk GECMIS_KART_BASLIK{"#3a3a3a"};
inline constexpr SabitRenk LISTE_SATIR_UZERI{"#4a4f5a"};
inline constexpr SabitRenk LISTE_BASLIK{"#202020"};
inline constexpr SabitRenk SOLUK_YAZI{"#888888"};
inline constexpr SabitRenk VEKIL_MOR{"#9b59b6"};
inline constexpr SabitRenk VEKIL_YAZI{"#b19cd9"};
// Dark text and focus rim on light cards.
inline constexpr SabitRenk LACIVERT{"#2c3e50"};
// The notice ticker: its surface and the colours of special, general and status entries.
inline constexpr SabitRenk DUYURU_ZEMIN{"#2d3436"};
inline constexpr SabitRenk DUYURU_OZEL{"#00CEC9"};
inline constexpr SabitRenk DUYURU_GENEL{"#FF7675"};
// The chat window: the colour made transparent around its curved frame, its rim and header, the title's
// first letters, the user's messages and the chat area.
inline constexpr SabitRenk SEFFAF_ANAHTAR{"#000001"};
inline constexpr SabitRenk SOHBET_CERCEVE{"#A8D8EA"};
// A deep pink: it reads on the light blue of the chat header.
inline constexpr SabitRenk SOHBET_BASLIK_PEMBE{"#C2185B"};
inline constexpr SabitRenk SOHBET_KULLANICI{"#D183A7"};
inline constexpr SabitRenk SOHBET_ALANI{"#DDE5ED"};
// The rows of the parties tables, alternating by running number (light, dark), and the WhatsApp button
// under the pointer.
inline constexpr SabitRenk TARAF_CIFT_SATIR_ACIK{"#f0f2f5"};
inline constexpr SabitRenk TARAF_CIFT_SATIR_KOYU{"#333333"};
inline constexpr SabitRenk WHATSAPP_UZERI{"#20bf5b"};
// The document panels: the group headers (and under the pointer) and the document buttons' colours.
inline constexpr SabitRenk EVRAK_GRUBU{"#2c3e50"};
inline constexpr SabitRenk EVRAK_GRUBU_UZERI{"#34495e"};
inline constexpr SabitRenk EVRAK_MOR{"#8e44ad"};
inline constexpr SabitRenk EVRAK_PARLAK_MAVI{"#0984e3"};
inline constexpr SabitRenk EVRAK_DENIZ_YESILI{"#16a085"};
inline constexpr SabitRenk EVRAK_MERCAN{"#e17055"};
inline constexpr SabitRenk EVRAK_LAVANTA{"#6c5ce7"};
inline constexpr SabitRenk EVRAK_NANE{"#00b894"};
// The export button of the status page.
inline constexpr SabitRenk EXCEL_YESIL{"#107c41"};
// The profile page: its side panel, the form's group cards, the avatar and the field labels.
inline constexpr SabitRenk PROFIL_PANELI{"#2c3e50"};
inline constexpr SabitRenk PROFIL_GRUBU{"#2f3640"};
inline constexpr SabitRenk PROFIL_AVATAR{"#ecf0f1"};
inline constexpr SabitRenk PROFIL_ETIKET{"#bdc3c7"};
// The mediation documents panel's palette (fixed at start) and its pop-ups' fields: the light surface and
// the dark entry, black text, the white entry, and the manual entry's pale yellow.
inline constexpr SabitRenk EVRAK_ACIK_ZEMIN{"#f0f0f0"};
inline constexpr SabitRenk EVRAK_KOYU_GIRIS{"#404040"};
inline constexpr SabitRenk SIYAH_YAZI{"#000000"};
inline constexpr SabitRenk BEYAZ_YUZEY{"#ffffff"};
inline constexpr SabitRenk SARI_UYARI_ZEMIN{"#fff3cd"};
// The conciliation documents pop-ups' plain buttons, pressed.
inline constexpr SabitRenk EVRAK_BASILI_KOYU{"#505050"};
} // namespace renk

// `sablon` (a style sheet) with every {NAME} of a colour above replaced by that colour:
//   renkli(QStringLiteral("#top_bar { background: {UST_CUBUK}; }"))
QString renkli(QString sablon);

} // namespace mirvelta::ui

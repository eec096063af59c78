#pragma once
// The theme's colours of the home pages: the capsules, the four dashboard cards (light, dark), the ring
// chart, the quick-action tiles, the list tables and the search cards. Part of the theme beside
// renkler.h; the home pages name these constants instead of writing a colour.

#include "core/sabitler.h"
#include "renkler.h"

namespace mirvelta::ui::ana_renk {

// Capsules and views.
inline constexpr SabitRenk ACIK = renk::MAVI;
inline constexpr SabitRenk BASARI = renk::YESIL_KOYU;
inline constexpr SabitRenk KRITIK = renk::KIRMIZI;
inline constexpr SabitRenk BEKLEYEN = renk::TURUNCU;

// Dashboard cards: background pairs and borders.
inline constexpr RenkCifti FINANS_ZEMIN{"#e8f4fc", "#1a2332"};
inline constexpr RenkCifti HALKA_ZEMIN{"#fce8e8", "#2a1a1a"};
inline constexpr RenkCifti PERFORMANS_ZEMIN{"#fef9e7", "#2a2a1a"};
inline constexpr RenkCifti LIDER_ZEMIN{"#e8f8f0", "#1a2a22"};
// The ring: agreed, failed, ongoing, empty office; centre text (light, dark).
inline constexpr SabitRenk HALKA_ANLASMA = renk::YESIL_KOYU;
inline constexpr SabitRenk HALKA_OLUMSUZ = renk::KIRMIZI_KOYU;
inline constexpr SabitRenk HALKA_DEVAM = renk::TURUNCU;
inline constexpr SabitRenk HALKA_BOS{"#555555"};
inline constexpr RenkCifti HALKA_MERKEZ{"#2c3e50", "#ffffff"};

// The quick-action panel.
// The panel's heading: light grey on the dark card; on the white card of the light appearance that light
// grey could not be read, so it is grey there.
inline constexpr RenkCifti PANEL_BASLIK{"#808080", "#cfd6e3"};
inline constexpr RenkCifti KUTUCUK_ZEMIN{"#f4f8fc", "#12141a"};
inline constexpr RenkCifti KUTUCUK_UZERI{"#e1eefa", "#1e222b"};
inline constexpr SabitRenk KUTUCUK_VURGU = renk::MAVI;
// The tile's label: the accent, darker on the light tile so it reads there.
inline constexpr RenkCifti KUTUCUK_YAZI{"#1f6391", "#3498db"};
inline constexpr SabitRenk IKON_TOPLANTI = renk::KIRMIZI;
inline constexpr SabitRenk IKON_MEVZUAT{"#f1c40f"};
inline constexpr SabitRenk IKON_SON = renk::HAVUC;
inline constexpr SabitRenk IKON_TARIFE = renk::YESIL;
inline constexpr SabitRenk IKON_NOTLAR = renk::TURKUAZ;
inline constexpr SabitRenk IKON_FINANS = renk::TURUNCU;

// Views and list tables.
inline constexpr RenkCifti GORUNUM_ZEMIN{"#ffffff", "#2b2b2b"};
inline constexpr RenkCifti TABLO_SATIR{"#ffffff", "#2b2b2b"};
inline constexpr RenkCifti TABLO_YAZI{"#2c3e50", "#ffffff"};
inline constexpr RenkCifti TABLO_BASLIK{"#dfe6e9", "#202020"};
inline constexpr RenkCifti TABLO_ETKIN{"#e1eefa", "#4a4f5a"};
inline constexpr SabitRenk YANIP_KIRMIZI = renk::KIRMIZI_KOYU;

// Live search.
inline constexpr SabitRenk SONUC_KUTUSU = renk::KOYU_PENCERE;
inline constexpr SabitRenk KART = renk::KOYU_BASLIK;
inline constexpr SabitRenk KART_UZERI = renk::KOYU_YUZEY;
inline constexpr SabitRenk KART_SUC = renk::PASIF_DUGME;
inline constexpr SabitRenk SONUC_YOK{"#888888"};
inline constexpr SabitRenk ROZET_AKTIF = renk::YESIL_KOYU;
inline constexpr SabitRenk ROZET_ARSIV = renk::PASIF_DUGME;

} // namespace mirvelta::ui::ana_renk

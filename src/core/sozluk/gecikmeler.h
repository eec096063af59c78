#pragma once
// The program's delays and intervals, in one place. Tests that need other values set them through the
// options of the object concerned (KabukBaglantilari, DepoSecenekleri) instead of sleeping.

#include <chrono>

namespace mirvelta::gecikme {

using namespace std::chrono_literals;
using ms = std::chrono::milliseconds;

// The store writes a pending change at this interval.
inline constexpr ms KAYIT_ARALIGI = 60'000ms;

// Start-up: the pause after each health check and after each later stage of the splash.
inline constexpr ms KONTROL_BEKLEMESI = 700ms;
inline constexpr ms ASAMA_BEKLEMESI = 300ms;
// From the loaded services to the start-up worker, and from the final start to the window shown.
inline constexpr ms BASLATMA_GECIKMESI = 100ms;
inline constexpr ms PENCERE_GOSTERME_GECIKMESI = 100ms;
// From the window shown to the start of the background helpers (reminder e-mail).
inline constexpr ms ARKA_PLAN_BASLATMA = 1000ms;

// From the final start to the quiet look for an update (once per start).
inline constexpr ms GUNCELLEME_KONTROLU = 30'000ms;

// Navigation: a page's on_show runs this long after the page is raised; a home page (and the start)
// locks navigation for NAV_KILIDI.
inline constexpr ms ON_SHOW_GECIKMESI = 5ms;
inline constexpr ms NAV_KILIDI = 150ms;
// Floating menus: open on hover, close after leaving a button or the menu, check after a focus change.
inline constexpr ms MENU_ACMA = 120ms;
inline constexpr ms MENU_KAPAMA = 200ms;
inline constexpr ms MENU_AYRILMA = 180ms;
inline constexpr ms ODAK_KONTROLU = 80ms;
// The top bar's clock.
inline constexpr ms SAAT_ARALIGI = 1000ms;
// The notice ticker: first load after the bar is built, one step, the end of a resize.
inline constexpr ms DUYURU_ILK_YUKLEME = 1000ms;
inline constexpr ms KAYAN_YAZI_ADIMI = 60ms;
inline constexpr ms BOYUTLANDIRMA_BITISI = 300ms;
// The announcement feed is fetched again at this interval.
inline constexpr ms DUYURU_YENILEME = 1'800'000ms;
// Note reminders: the first check after the final start, then at this interval.
inline constexpr ms HATIRLATMA_ILK = 30'000ms;
inline constexpr ms HATIRLATMA_ARALIGI = 1'800'000ms;
// The chat window is placed beside the floating button this many times, this far apart, after it opens.
inline constexpr ms SOHBET_YERLESTIRME = 50ms;
inline constexpr int SOHBET_YERLESTIRME_SAYISI = 11;

// Closing: the exit backups are polled at this interval, at most this many times.
inline constexpr ms CIKIS_KONTROL_ARALIGI = 200ms;
inline constexpr int CIKIS_KONTROL_SAYISI = 50;

// Home pages: the mediation page's periodic refresh, the refresh pass after a show, the focus after a
// show with data (and its second raise), and the blinking of the critical rows.
inline constexpr ms ANA_SAYFA_YENILEME = 5000ms;
inline constexpr ms ANA_SAYFA_GOSTERIM_YENILEME = 50ms;
inline constexpr ms ANA_SAYFA_ODAK = 100ms;
inline constexpr ms ANA_SAYFA_ODAK_TEKRAR = 50ms;
inline constexpr ms YANIP_SONME_ARALIGI = 500ms;

} // namespace mirvelta::gecikme

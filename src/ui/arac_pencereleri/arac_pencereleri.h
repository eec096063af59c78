#pragma once
// The tool windows that the home pages' quick-action tiles open, as one table: window key, mode (a row
// for one mode only, or for both), title, size, whether the opener waits until it is closed, and the
// constructor. A constructor gets its parent, the shell (so a window can open a detail page through
// show_frame and reach the store) and the working mode; it never waits itself: a window that waits until
// closed waits in the opener only. Until a window has its content its row builds the stand-in pop-up
// with the window's title and size.
//
// Adding a tool window: a file pair in this folder with its class (a FramelessPopup) and one row in
// arac_penceresi_tablosu() (arac_pencereleri.cpp).

#include "core/sozluk/calisma_modu.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace mirvelta::ui {

class FramelessPopup;
class KabukArayuzu;

enum class AracPenceresi {
    ToplantiSihirbazi,
    MevzuatArama,
    SonDosyalar,
    TarifeHesaplayici,
    NotlarToplantilar,
    FinansTahsilat,
};

struct AracPenceresiTanimi {
    AracPenceresi anahtar;
    // The row serves only this mode; no value: both.
    std::optional<CalismaModu> mod;
    QString baslik;
    int genislik;
    int yukseklik;
    // The opener returns only once the window is closed.
    bool kapanana_kadar_bekler;
    std::function<FramelessPopup*(QWidget* parent, KabukArayuzu* kabuk, CalismaModu mod)> uret;
};

const QList<AracPenceresiTanimi>& arac_penceresi_tablosu();
// The row of `pencere` for mode `mod`.
const AracPenceresiTanimi& arac_penceresi_tanimi(AracPenceresi pencere, CalismaModu mod);

// Opens the window `pencere` of mode `mod` with `parent` as its owner; waits until it is closed when its
// row says so.
void arac_penceresi_ac(AracPenceresi pencere, QWidget* parent, KabukArayuzu* kabuk, CalismaModu mod);

} // namespace mirvelta::ui

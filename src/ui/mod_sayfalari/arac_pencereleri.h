#pragma once
// The one opener of the tool windows that the home pages' quick-action tiles open. Each window is made
// here, with the home page as its parent and the page's mode; until a window has its content, the opener
// shows a pop-up with that window's title and size.

#include "core/sozluk/calisma_modu.h"

#include <QString>

class QWidget;

namespace mirvelta::ui {

enum class AracPenceresi {
    ToplantiSihirbazi,
    MevzuatArama,
    SonDosyalar,
    TarifeHesaplayici,
    NotlarToplantilar,
    FinansTahsilat,
};

struct AracPenceresiTanimi {
    QString baslik;
    int genislik;
    int yukseklik;
    // The constructor returns only once the window is closed.
    bool kapanana_kadar_bekler;
};
AracPenceresiTanimi arac_penceresi_tanimi(AracPenceresi pencere, CalismaModu mod);

// Opens the window `pencere` of mode `mod` with `parent` as its owner.
void arac_penceresi_ac(AracPenceresi pencere, QWidget* parent, CalismaModu mod);

} // namespace mirvelta::ui

/*
 * Maps a tool window and a working mode to a title, a size and a waiting flag, then opens a
 * FramelessPopup from that description.
 */
#include "arac_pencereleri.h"

#include "ui/bilesenler/frameless_popup.h"

namespace mirvelta::ui {

AracPenceresiTanimi arac_penceresi_tanimi(AracPenceresi pencere, CalismaModu mod) {
    const bool arb = mod == CalismaModu::Arabuluculuk;
    switch (pencere) {
    case AracPenceresi::ToplantiSihirbazi:
        return {QStringLiteral("Toplantı Planlama Sihirbazı"), 550, 700, false};
    case AracPenceresi::MevzuatArama:
        return {QStringLiteral("📚 Mevzuat Arama Motoru"), 650, 600, false};
    case AracPenceresi::SonDosyalar:
        return {QStringLiteral("Son Görevlendirilen Dosyalar"), 550, 650, false};
    // The one window that depends on the mode: in Arabuluculuk it is 760 by 680 and waits until
    // closed, otherwise 500 by 720 and returns at once.
    case AracPenceresi::TarifeHesaplayici:
        return arb ? AracPenceresiTanimi{QStringLiteral("Tarife Hesaplayıcı (2026)"), 760, 680, true}
                   : AracPenceresiTanimi{QStringLiteral("Uzlaştırma Tarife Hesaplayıcı"), 500, 720, false};
    case AracPenceresi::NotlarToplantilar:
        return {QStringLiteral("Notlar ve Toplantılar"), 550, 650, false};
    case AracPenceresi::FinansTahsilat:
        return {QStringLiteral("Finans ve Tahsilat"), 980, 560, true};
    }
    // Reached only by a value outside the enumeration; it yields an empty title, zero sizes and no
    // waiting.
    return {};
}

void arac_penceresi_ac(AracPenceresi pencere, QWidget* parent, CalismaModu mod) {
    const AracPenceresiTanimi t = arac_penceresi_tanimi(pencere, mod);
    auto* p = new FramelessPopup(parent, t.baslik, t.genislik, t.yukseklik);
    // For a waiting window the caller's next statement runs after it has closed.
    if (t.kapanana_kadar_bekler) {
        p->kapanana_kadar_bekle();
    }
}

} // namespace mirvelta::ui

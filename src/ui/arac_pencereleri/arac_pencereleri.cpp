/*
 * Keeps the tool windows in one table and opens them from it. A row joins a window key and an
 * optional mode to a factory, and a row given no factory of its own gets one that builds a plain
 * pop-up from the row's title and size. Opening looks up the first row that fits key and mode,
 * runs its factory, and waits on the pop-up only when there is one and the row asks for it.
 */
#include "arac_pencereleri.h"

#include "arb_tarife_hesaplayici_popup.h"
#include "finans_tahsilat_popup.h"
#include "mevzuat_arama_penceresi.h"
#include "ui/bilesenler/frameless_popup.h"
#include "uzl_tarife_hesaplayici_popup.h"

#include <stdexcept>
#include <type_traits>

namespace mirvelta::ui {

namespace {

using Uretici = std::function<FramelessPopup*(QWidget*, KabukArayuzu*, CalismaModu)>;

// The stand-in of a window not built yet: the pop-up with its title and size.
Uretici yer_tutucu(const QString& baslik, int genislik, int yukseklik) {
    // Title and size are captured by copy, because the factory lives on in the table long after
    // this call has returned.
    return [baslik, genislik, yukseklik](QWidget* parent, KabukArayuzu*, CalismaModu) {
        return new FramelessPopup(parent, baslik, genislik, yukseklik);
    };
}

AracPenceresiTanimi satir(AracPenceresi anahtar, std::optional<CalismaModu> mod, const QString& baslik,
                          int genislik, int yukseklik, bool bekler, Uretici uret = {}) {
    return {anahtar, mod, baslik, genislik, yukseklik, bekler,
            uret ? std::move(uret) : yer_tutucu(baslik, genislik, yukseklik)};
}

// A window whose constructor takes (parent, shell) or (parent, shell, mode).
template <typename P> Uretici kurucu() {
    return [](QWidget* parent, KabukArayuzu* kabuk, CalismaModu mod) -> FramelessPopup* {
        // Decided at compile time for each class: FinansTahsilatPopup has the three-argument
        // constructor and receives the mode, ArbTarifeHesaplayiciPopup has not and is built
        // without it.
        if constexpr (std::is_constructible_v<P, QWidget*, KabukArayuzu*, CalismaModu>) {
            return new P(parent, kabuk, mod);
        } else {
            (void)mod;
            return new P(parent, kabuk);
        }
    };
}

// The legislation window is an ordinary window with a frame of the system, not a pop-up of this table's
// kind: its row builds it and hands the opener no pop-up (it never waits).
Uretici mevzuat_penceresi() {
    return [](QWidget* parent, KabukArayuzu* kabuk, CalismaModu) -> FramelessPopup* {
        new MevzuatAramaPenceresi(parent, kabuk);
        return nullptr;
    };
}

} // namespace

const QList<AracPenceresiTanimi>& arac_penceresi_tablosu() {
    using enum AracPenceresi;
    constexpr std::optional<CalismaModu> ikisi;
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid.
    static const QList<AracPenceresiTanimi> tablo{
        satir(ToplantiSihirbazi, ikisi, QStringLiteral("Toplantı Planlama Sihirbazı"), 550, 700, false),
        satir(MevzuatArama, ikisi, QStringLiteral("📚 Mevzuat Arama Motoru"), 650, 600, false, mevzuat_penceresi()),
        satir(SonDosyalar, ikisi, QStringLiteral("Son Görevlendirilen Dosyalar"), 550, 650, false),
        satir(TarifeHesaplayici, CalismaModu::Arabuluculuk, QStringLiteral("Tarife Hesaplayıcı (2026)"), 760,
              680, true, kurucu<ArbTarifeHesaplayiciPopup>()),
        satir(TarifeHesaplayici, CalismaModu::Uzlastirma, QStringLiteral("Uzlaştırma Tarife Hesaplayıcı"), 500,
              720, false, kurucu<UzlTarifeHesaplayiciPopup>()),
        satir(NotlarToplantilar, ikisi, QStringLiteral("Notlar ve Toplantılar"), 550, 650, false),
        satir(FinansTahsilat, ikisi, QStringLiteral("Finans ve Tahsilat"), 980, 560, true,
              kurucu<FinansTahsilatPopup>()),
    };
    return tablo;
}

const AracPenceresiTanimi& arac_penceresi_tanimi(AracPenceresi pencere, CalismaModu mod) {
    for (const AracPenceresiTanimi& t : arac_penceresi_tablosu()) {
        // The mode is compared only when the row has one. For TarifeHesaplayici in Uzlastirma the
        // Arabuluculuk row fails this test and the search goes on to the next row.
        if (t.anahtar == pencere && (!t.mod || *t.mod == mod)) {
            return t;
        }
    }
    // A key added to the enum without a row ends up here, before any window is built.
    throw std::out_of_range("arac penceresi tabloda yok");
}

void arac_penceresi_ac(AracPenceresi pencere, QWidget* parent, KabukArayuzu* kabuk, CalismaModu mod) {
    const AracPenceresiTanimi& t = arac_penceresi_tanimi(pencere, mod);
    FramelessPopup* p = t.uret(parent, kabuk, mod);
    // The legislation row's factory returns null, so the pointer is tested before the wait.
    if (p != nullptr && t.kapanana_kadar_bekler) {
        p->kapanana_kadar_bekle();
    }
}

} // namespace mirvelta::ui

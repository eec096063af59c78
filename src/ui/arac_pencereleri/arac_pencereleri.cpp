#include "arac_pencereleri.h"

#include "notlar_toplantilar_popup.h"
#include "son_dosyalar_popup.h"
#include "toplanti_sihirbazi.h"
#include "ui/bilesenler/frameless_popup.h"

#include <stdexcept>

namespace mirvelta::ui {

namespace {

using Uretici = std::function<FramelessPopup*(QWidget*, KabukArayuzu*, CalismaModu)>;

// The stand-in of a window not built yet: the pop-up with its title and size.
Uretici yer_tutucu(const QString& baslik, int genislik, int yukseklik) {
    return [baslik, genislik, yukseklik](QWidget* parent, KabukArayuzu*, CalismaModu) {
        return new FramelessPopup(parent, baslik, genislik, yukseklik);
    };
}

AracPenceresiTanimi satir(AracPenceresi anahtar, std::optional<CalismaModu> mod, const QString& baslik,
                          int genislik, int yukseklik, bool bekler) {
    return {anahtar, mod, baslik, genislik, yukseklik, bekler, yer_tutucu(baslik, genislik, yukseklik)};
}

template <typename Pencere> AracPenceresiTanimi pencere_satiri(AracPenceresiTanimi t) {
    t.uret = [](QWidget* parent, KabukArayuzu* kabuk, CalismaModu mod) -> FramelessPopup* {
        return new Pencere(parent, kabuk, mod);
    };
    return t;
}

} // namespace

const QList<AracPenceresiTanimi>& arac_penceresi_tablosu() {
    using enum AracPenceresi;
    constexpr std::optional<CalismaModu> ikisi;
    static const QList<AracPenceresiTanimi> tablo{
        pencere_satiri<ui::ToplantiSihirbazi>(
            satir(ToplantiSihirbazi, ikisi, QStringLiteral("Toplantı Planlama Sihirbazı"), 550, 700, false)),
        satir(MevzuatArama, ikisi, QStringLiteral("📚 Mevzuat Arama Motoru"), 650, 600, false),
        pencere_satiri<ui::SonDosyalarPopup>(
            satir(SonDosyalar, ikisi, QStringLiteral("Son Görevlendirilen Dosyalar"), 550, 650, false)),
        satir(TarifeHesaplayici, CalismaModu::Arabuluculuk, QStringLiteral("Tarife Hesaplayıcı (2026)"), 760,
              680, true),
        satir(TarifeHesaplayici, CalismaModu::Uzlastirma, QStringLiteral("Uzlaştırma Tarife Hesaplayıcı"), 500,
              720, false),
        pencere_satiri<ui::NotlarToplantilarPopup>(
            satir(NotlarToplantilar, ikisi, QStringLiteral("Notlar ve Toplantılar"), 550, 650, false)),
        satir(FinansTahsilat, ikisi, QStringLiteral("Finans ve Tahsilat"), 980, 560, true),
    };
    return tablo;
}

const AracPenceresiTanimi& arac_penceresi_tanimi(AracPenceresi pencere, CalismaModu mod) {
    for (const AracPenceresiTanimi& t : arac_penceresi_tablosu()) {
        if (t.anahtar == pencere && (!t.mod || *t.mod == mod)) {
            return t;
        }
    }
    throw std::out_of_range("arac penceresi tabloda yok");
}

void arac_penceresi_ac(AracPenceresi pencere, QWidget* parent, KabukArayuzu* kabuk, CalismaModu mod) {
    const AracPenceresiTanimi& t = arac_penceresi_tanimi(pencere, mod);
    FramelessPopup* p = t.uret(parent, kabuk, mod);
    if (p != nullptr && t.kapanana_kadar_bekler) {
        p->kapanana_kadar_bekle();
    }
}

} // namespace mirvelta::ui

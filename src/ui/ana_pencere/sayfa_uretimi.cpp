/*
 * Pairs each page key with a function that creates its page for a UzlastirmaApp controller. The
 * list is assembled afresh on each call and returned by value, and no page exists until a caller
 * runs one of its functions.
 */
#include "sayfa_uretimi.h"

#include "ui/arabuluculuk/sayfalar_ana_arb.h"
#include "ui/arabuluculuk/sayfalar_detay_arb.h"
#include "ui/arabuluculuk/sayfalar_dosya_arb.h"
#include "ui/arabuluculuk/sayfalar_yeni_dosya_arb.h"
#include "ui/sayfalar_ana.h"
#include "ui/sayfalar_ekstra.h"
#include "ui/uzlastirma/sayfalar_ana_uzl.h"
#include "ui/uzlastirma/sayfalar_detay_uzl.h"
#include "ui/uzlastirma/sayfalar_dosya_uzl.h"
#include "ui/uzlastirma/sayfalar_yeni_dosya_uzl.h"

namespace mirvelta::ui {

namespace {
// The lambda captures nothing; the page class is fixed by T alone. T must derive from QWidget and
// accept a UzlastirmaApp pointer as its second constructor argument.
template <typename T> SayfaUreticisi uretici(const QString& anahtar) {
    return {anahtar,
            [](QWidget* parent, UzlastirmaApp* controller) -> QWidget* { return new T(parent, controller); }};
}
} // namespace

QList<SayfaUreticisi> sayfa_ureticileri() {
    // Class and key are given separately and the compiler does not check that they match, so a
    // changed row needs both edited together.
    return {uretici<GirisSecimEkrani>(sayfa::GirisSecimEkrani),
            uretici<UzlastirmaAnaSayfa>(sayfa::UzlastirmaAnaSayfa),
            uretici<ArabuluculukAnaSayfa>(sayfa::ArabuluculukAnaSayfa),
            uretici<YeniDosyaSayfasi>(sayfa::YeniDosyaSayfasi),
            uretici<DosyalarimSayfasi>(sayfa::DosyalarimSayfasi),
            uretici<ArbYeniDosyaSayfasi>(sayfa::ArbYeniDosyaSayfasi),
            uretici<ArbDosyalarimSayfasi>(sayfa::ArbDosyalarimSayfasi),
            uretici<DosyaDetaySayfasi>(sayfa::DosyaDetaySayfasi),
            uretici<ArbDosyaDetaySayfasi>(sayfa::ArbDosyaDetaySayfasi),
            uretici<NotlarimSayfasi>(sayfa::NotlarimSayfasi),
            uretici<UzlastirmaciBilgileriSayfasi>(sayfa::UzlastirmaciBilgileriSayfasi),
            uretici<DurumlarimSayfasi>(sayfa::DurumlarimSayfasi),
            uretici<AyarlarSayfasi>(sayfa::AyarlarSayfasi),
            uretici<IletisimDestekSayfasi>(sayfa::IletisimDestekSayfasi)};
}

} // namespace mirvelta::ui

/*
 * Holds the single table that ties each page key to its title and to a function that creates the
 * page. The table is built on the first request and then shared, and the key list is derived from
 * it, so both keep the same order. Nothing is constructed until a caller runs a row's function
 * with a parent and a controller.
 */
#include "sayfa_tablosu.h"

#include "ui/arabuluculuk/sayfalar_ana_arb.h"
#include "ui/arabuluculuk/sayfalar_detay_arb.h"
#include "ui/arabuluculuk/sayfalar_dosya_arb.h"
#include "ui/arabuluculuk/sayfalar_yeni_dosya_arb.h"
#include "ui/sayfalar_ana.h"
#include "ui/ofis/ayarlar_sayfasi.h"
#include "ui/ofis/durumlarim_sayfasi.h"
#include "ui/ofis/iletisim_destek_sayfasi.h"
#include "ui/ofis/notlarim_sayfasi.h"
#include "ui/ofis/uzlastirmaci_bilgileri_sayfasi.h"
#include "ui/uzlastirma/sayfalar_ana_uzl.h"
#include "ui/uzlastirma/sayfalar_detay_uzl.h"
#include "ui/uzlastirma/sayfalar_dosya_uzl.h"
#include "ui/uzlastirma/sayfalar_yeni_dosya_uzl.h"

namespace mirvelta::ui {

namespace {
// T must derive from Sayfa and have a constructor taking the parent and the controller. Each call
// of the stored function creates a new page.
template <typename T> SayfaTanimi satir(const SayfaAnahtari& anahtar) {
    return {anahtar, sayfa::baslik(anahtar),
            [](QWidget* parent, KabukArayuzu* controller) -> Sayfa* { return new T(parent, controller); }};
}
// One row: the page class, whose name is its key (its title comes with the key).
#define MIRVELTA_SAYFA(SINIF) satir<SINIF>(sayfa::SINIF)
} // namespace

const QList<SayfaTanimi>& sayfa_tablosu() {
    // A local static is initialised once, even with several threads calling, so the returned
    // reference stays valid until the program ends.
    static const QList<SayfaTanimi> tablo{
        MIRVELTA_SAYFA(GirisSecimEkrani),
        MIRVELTA_SAYFA(UzlastirmaAnaSayfa),
        MIRVELTA_SAYFA(ArabuluculukAnaSayfa),
        MIRVELTA_SAYFA(YeniDosyaSayfasi),
        MIRVELTA_SAYFA(DosyalarimSayfasi),
        MIRVELTA_SAYFA(ArbYeniDosyaSayfasi),
        MIRVELTA_SAYFA(ArbDosyalarimSayfasi),
        MIRVELTA_SAYFA(DosyaDetaySayfasi),
        MIRVELTA_SAYFA(ArbDosyaDetaySayfasi),
        MIRVELTA_SAYFA(NotlarimSayfasi),
        MIRVELTA_SAYFA(UzlastirmaciBilgileriSayfasi),
        MIRVELTA_SAYFA(DurumlarimSayfasi),
        MIRVELTA_SAYFA(AyarlarSayfasi),
        MIRVELTA_SAYFA(IletisimDestekSayfasi),
    };
    return tablo;
}

#undef MIRVELTA_SAYFA

QStringList sayfa_anahtarlari() {
    QStringList anahtarlar;
    for (const SayfaTanimi& t : sayfa_tablosu()) {
        anahtarlar.append(t.anahtar);
    }
    return anahtarlar;
}

QString sayfa_basligi(const SayfaAnahtari& anahtar) {
    // Asks the key dictionary directly, so a title lookup does not build the table.
    return sayfa::baslik(anahtar);
}

} // namespace mirvelta::ui

/*
 * Keeps the table that ties each page key to its title and to a function that constructs the page.
 * Building the table creates no page; that happens when a row's function is called with a parent
 * and a controller. The key list and the title lookup both walk this table, so a new row reaches
 * them without further changes.
 */
#include "sayfa_tablosu.h"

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
// T must derive from Sayfa and take (parent, controller). The lambda captures nothing, as the
// class is fixed by the template argument.
template <typename T> SayfaTanimi satir(const SayfaAnahtari& anahtar, const char* baslik) {
    return {anahtar, QString::fromUtf8(baslik),
            [](QWidget* parent, KabukArayuzu* controller) -> Sayfa* { return new T(parent, controller); }};
}
// One row: the page class, whose name is its key, and its title.
#define MIRVELTA_SAYFA(SINIF, BASLIK) satir<SINIF>(sayfa::SINIF, BASLIK)
} // namespace

const QList<SayfaTanimi>& sayfa_tablosu() {
    // Built on the first call and kept, so references to it stay valid between calls. Titles
    // repeat, for example "Ana Sayfa" for both modes, so only the key identifies a row.
    static const QList<SayfaTanimi> tablo{
        MIRVELTA_SAYFA(GirisSecimEkrani, "Giriş"),
        MIRVELTA_SAYFA(UzlastirmaAnaSayfa, "Ana Sayfa"),
        MIRVELTA_SAYFA(ArabuluculukAnaSayfa, "Ana Sayfa"),
        MIRVELTA_SAYFA(YeniDosyaSayfasi, "Yeni Dosya"),
        MIRVELTA_SAYFA(DosyalarimSayfasi, "Dosyalarım"),
        MIRVELTA_SAYFA(ArbYeniDosyaSayfasi, "Yeni Dosya"),
        MIRVELTA_SAYFA(ArbDosyalarimSayfasi, "Dosyalarım"),
        MIRVELTA_SAYFA(DosyaDetaySayfasi, "Dosya Detayı"),
        MIRVELTA_SAYFA(ArbDosyaDetaySayfasi, "Dosya Detayı"),
        MIRVELTA_SAYFA(NotlarimSayfasi, "Notlarım"),
        MIRVELTA_SAYFA(UzlastirmaciBilgileriSayfasi, "Kişi Bilgileri"),
        MIRVELTA_SAYFA(DurumlarimSayfasi, "Durum Analizi"),
        MIRVELTA_SAYFA(AyarlarSayfasi, "Ayarlar"),
        MIRVELTA_SAYFA(IletisimDestekSayfasi, "Destek Talebi"),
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

// An unknown key gives an empty string.
QString sayfa_basligi(const SayfaAnahtari& anahtar) {
    for (const SayfaTanimi& t : sayfa_tablosu()) {
        if (t.anahtar == anahtar) {
            return t.baslik;
        }
    }
    return {};
}

} // namespace mirvelta::ui

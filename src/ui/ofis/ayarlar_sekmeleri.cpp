/*
 * Holds the table that lets the settings page handle its tabs without knowing their classes:
 * satir() wraps a tab class into three functions that build, load and save it. It also finds the
 * store through the shell.
 */
#include "ayarlar_sekmeleri.h"

#include "ui/ofis/ayarlar_genel_sekmesi.h"
#include "ui/ofis/ayarlar_iletisim_sekmesi.h"
#include "ui/ofis/ayarlar_sablon_sekmesi.h"
#include "ui/ofis/ayarlar_veri_sekmesi.h"
#include "ui/ofis/ayarlar_yz_sekmesi.h"
#include "ui/sayfa/kabuk_arayuzu.h"

#include <stdexcept>

namespace mirvelta::ui {

DBManager& AyarlarOrtami::depo() const {
    return kabuk_deposu(kabuk);
}

namespace {

// A row for the tab class T: built with (parent, ortam), loaded with yukle(depo), saved with kaydet(depo).
template <typename T>
AyarlarSekmesiTanimi satir(AyarlarSekmesi s) {
    return {s, ayarlar_sekmesi_basligi(s),
            [s](QWidget* parent, AyarlarOrtami& ortam) -> QWidget* {
                // The parent owns the page, so the caller does not delete it.
                auto* w = new T(parent, ortam);
                w->setObjectName(ayarlar_sekmesi_anahtari(s));
                return w;
            },
            [](QWidget* w, DBManager& depo) {
                // A widget of another class is passed over without a call.
                if (auto* t = qobject_cast<T*>(w)) {
                    t->yukle(depo);
                }
            },
            [](QWidget* w, DBManager& depo) {
                if (auto* t = qobject_cast<T*>(w)) {
                    t->kaydet(depo);
                }
            }};
}

} // namespace

const QList<AyarlarSekmesiTanimi>& ayarlar_sekmesi_tablosu() {
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid.
    static const QList<AyarlarSekmesiTanimi> tablo{
        satir<AyarlarGenelSekmesi>(AyarlarSekmesi::Genel),
        satir<AyarlarIletisimSekmesi>(AyarlarSekmesi::Iletisim),
        satir<AyarlarSablonSekmesi>(AyarlarSekmesi::Sablon),
        satir<AyarlarVeriSekmesi>(AyarlarSekmesi::Veri),
        satir<AyarlarYzSekmesi>(AyarlarSekmesi::Yz),
    };
    return tablo;
}

const AyarlarSekmesiTanimi& ayarlar_sekmesi_tanimi(AyarlarSekmesi s) {
    for (const AyarlarSekmesiTanimi& t : ayarlar_sekmesi_tablosu()) {
        if (t.anahtar == s) {
            return t;
        }
    }
    // Reached only when a key has no row, for instance after a new AyarlarSekmesi value was added
    // without one.
    throw std::out_of_range("ayarlar sekmesi tabloda yok");
}

} // namespace mirvelta::ui

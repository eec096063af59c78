#include "ayarlar_sekmeleri.h"

#include <QWidget>

#include <stdexcept>

namespace mirvelta::ui {

namespace {

// A tab not built yet: an empty page that loads and saves nothing.
AyarlarSekmesiTanimi yer_tutucu(AyarlarSekmesi s) {
    return {s, ayarlar_sekmesi_basligi(s),
            [s](QWidget* parent, KabukArayuzu*) {
                auto* w = new QWidget(parent);
                w->setObjectName(ayarlar_sekmesi_anahtari(s));
                return w;
            },
            [](QWidget*, DBManager&) {}, [](QWidget*, DBManager&) {}};
}

} // namespace

const QList<AyarlarSekmesiTanimi>& ayarlar_sekmesi_tablosu() {
    static const QList<AyarlarSekmesiTanimi> tablo{
        yer_tutucu(AyarlarSekmesi::Genel), yer_tutucu(AyarlarSekmesi::Iletisim), yer_tutucu(AyarlarSekmesi::Sablon),
        yer_tutucu(AyarlarSekmesi::Veri),  yer_tutucu(AyarlarSekmesi::Yz),
    };
    return tablo;
}

const AyarlarSekmesiTanimi& ayarlar_sekmesi_tanimi(AyarlarSekmesi s) {
    for (const AyarlarSekmesiTanimi& t : ayarlar_sekmesi_tablosu()) {
        if (t.anahtar == s) {
            return t;
        }
    }
    throw std::out_of_range("ayarlar sekmesi tabloda yok");
}

} // namespace mirvelta::ui

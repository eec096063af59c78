#pragma once
// The state of the settings page: the tab in view. The tab bar is hidden; only on_show chooses a tab.

#include "core/sozluk/gecis_verileri.h"

namespace mirvelta {

class AyarlarModeli {
public:
    // An AyarlarSekmesi key: empty selects the first tab, an unknown key keeps the current one.
    void on_show(const GecisVerisi& data) {
        if (data.toString().isEmpty()) {
            aktif_sekme_ = ayarlar_sekmeleri().constFirst();
        } else if (const auto s = ayarlar_sekmesi_oku(data)) {
            aktif_sekme_ = *s;
        }
    }
    AyarlarSekmesi aktif_sekme() const { return aktif_sekme_; }

private:
    AyarlarSekmesi aktif_sekme_ = AyarlarSekmesi::Genel;
};

} // namespace mirvelta

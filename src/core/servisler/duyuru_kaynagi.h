#pragma once
// The announcement feed: a JSON list of texts or records at https://{GUNCELLEME_SUNUCUSU}/duyurular.json,
// fetched over HTTPS with the server's certificate verified (CA_DOSYASI or the system's store). Any failure
// (connection, TLS, a stall, the overall time, a status other than 2xx, a reply over 256 KiB, text that is
// not JSON) is a failed fetch, so a fetch never outlives its overall time. Called on a worker thread;
// touches nothing shared.

#include "core/modeller/ust_bilgi_modeli.h"

#include <QString>

#include <chrono>
#include <optional>

namespace mirvelta {

struct DuyuruKaynagi {
    static constexpr qint64 EN_BUYUK_YANIT = 256 * 1024;

    QString url;
    QString ca_dosyasi;
    std::chrono::milliseconds bekleme_suresi{15'000};
    std::chrono::milliseconds toplam_sure{60'000};

    // From the installation values GUNCELLEME_SUNUCUSU and CA_DOSYASI.
    static DuyuruKaynagi programdan();
};

// The list, or no value when the fetch failed (with a console line giving the reason).
std::optional<QList<DuyuruOgesi>> duyurulari_getir(const DuyuruKaynagi& kaynak);

} // namespace mirvelta

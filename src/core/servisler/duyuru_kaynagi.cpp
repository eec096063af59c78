#include "duyuru_kaynagi.h"

#include "core/araclar/https.h"
#include "core/araclar/kurulum.h"
#include "core/sabitler.h"

#include <QDebug>

namespace mirvelta {

DuyuruKaynagi DuyuruKaynagi::programdan() {
    DuyuruKaynagi k;
    k.url = QStringLiteral("https://") +
            kurulum_degeri(QStringLiteral("GUNCELLEME_SUNUCUSU"),
                           QString::fromLatin1(VARSAYILAN_GUNCELLEME_SUNUCUSU)) +
            QStringLiteral("/duyurular.json");
    k.ca_dosyasi = kurulum_ca_dosyasi();
    return k;
}

std::optional<QList<DuyuruOgesi>> duyurulari_getir(const DuyuruKaynagi& kaynak) {
    HttpsIstegi istek;
    istek.url = kaynak.url;
    istek.ca_dosyasi = kaynak.ca_dosyasi;
    istek.bekleme_suresi = kaynak.bekleme_suresi;
    istek.toplam_sure = kaynak.toplam_sure;
    istek.azami_boyut = DuyuruKaynagi::EN_BUYUK_YANIT;
    istek.basliklar.append({QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")});
    const HttpsYaniti y = https_istegi(istek);
    if (y.boyut_asildi) {
        qWarning().noquote() << QStringLiteral("Duyurular alınamadı: yanıt 256 KiB sınırını aşıyor");
        return std::nullopt;
    }
    if (!y.basarili()) {
        qWarning().noquote() << QStringLiteral("Duyurular alınamadı: ") + y.hata_metni();
        return std::nullopt;
    }
    auto liste = duyurulari_oku(y.govde);
    if (!liste) {
        qWarning().noquote() << QStringLiteral("Duyurular alınamadı: yanıt JSON değil");
    }
    return liste;
}

} // namespace mirvelta

#pragma once
// The mediation documents panel: the accordion of the panel base with the mediation menu, each button
// routed to its card (arb_kartlari.h) or straight to the builder, and the hand-off of every request to
// the builder on a worker of its own.
//
// The panel holds no case data: each card and request reads the shown file through the page's
// EvrakOkuyucu (and the store) at the moment it opens or starts. A request runs as a job of the panel's
// ArkaIsler that the closing waits for (so no builder outlives the store); its prompts and boxes are
// carried out on the interface thread, and once the panel is gone or the program is closing every
// prompt answers "closed". The busy cursor stays on the panel while any request of it runs; a builder
// that fails in an unforeseen way ends that request only, with "Hata" and the reason.

#include "core/belgeler/arb_belge_olusturucu.h"
#include "evrak_paneli.h"
#include "ui/evrak_paneli/arb_kartlari.h"
#include "ui/sayfa/arka_is.h"

#include <QVariantMap>

#include <functional>
#include <optional>

namespace mirvelta::ui {

class ArabulucuEvrakPaneli : public EvrakPaneli {
    Q_OBJECT
public:
    ArabulucuEvrakPaneli(QWidget* parent, KabukArayuzu* controller, EvrakOkuyucu* okuyucu);
    ~ArabulucuEvrakPaneli() override;

    // The palette taken when the panel was built (a later change of appearance does not recolour it).
    const ArbPaneliPaleti& palet() const { return palet_; }

    // Hands one request to a new worker and returns at once.
    void threadli_belge_olustur(const QString& belge_tipi, const QString& alt_tip = {},
                                std::optional<QVariantMap> veri = std::nullopt);

    // The cards; each reads the page and the store when it opens.
    void arb_kvkk_secim_popup();
    void telefon_sorgu_secim_popup(const QString& belge_tipi = QStringLiteral("Telefon Sorgu Talebi"));
    void arb_ilk_oturum_popup();
    void arb_davet_veri_giris_popup();
    void arb_anlasma_veri_giris_popup();
    void arb_anlasamama_veri_giris_popup();
    void harcama_pusulasi_popup();
    void idari_ust_yazi_avukat_popup();
    void idari_ust_yazi_memur_popup();

    // Requests of this panel still running.
    int calisan_istek() const { return isler_.calisan(); }

    // The builder a request runs, and the opener of written files; tests put their own in place (an
    // empty one restores the real one).
    using Olusturucu = std::function<belgeler::arb::BelgeSonucu(DBManager&, belgeler::arb::ArbBelgeArayuzu&,
                                                                const belgeler::arb::DosyaAcici&,
                                                                const belgeler::arb::BelgeIstegi&)>;
    static void olusturucu_ayarla(Olusturucu o);
    static void acici_ayarla(belgeler::arb::DosyaAcici a);

signals:
    // A request has ended (on the interface thread); `durum` is its BelgeSonucu::Durum, or -1 when the
    // builder failed unforeseen.
    void istek_bitti(const QString& belge_tipi, int durum);

private:
    void istendi(const QString& belge_tipi, const QString& alt_tip);
    void ucret_formu_popup(const QString& belge_tipi);
    // The parties of the shown file from the store (none when the read fails or no file is shown).
    QList<TarafSatiri> taraflari_oku() const;
    UzlastirmaciKaydi profili_oku() const;
    ArbIstekGonderici gonderici();

    ArbPaneliPaleti palet_;
    ArkaIsler isler_{this};
};

// The mediation panel as the detail page's factory builds it.
EvrakPaneli* arabulucu_evrak_paneli_olustur(QWidget* parent, KabukArayuzu* controller, EvrakOkuyucu* okuyucu);

} // namespace mirvelta::ui

#pragma once
// The conciliation documents panel: the accordion of the conciliation menu, the seven pop-ups that gather
// a request's parties and details, and the hand-off of every request to the document builder as a
// background job (the closing of the program waits for it before the store shuts down).
//
// The plain buttons send their request at once; the report buttons and three of the requests open their
// pop-up first. A confirmed pop-up closes and sends its request; "✕" or Escape sends nothing.

#include "core/belgeler/uzl_belge_olusturucu.h"
#include "evrak_paneli.h"
#include "ui/sayfa/arka_is.h"

#include <QMap>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace mirvelta {
struct TarafSatiri;
}

namespace mirvelta::ui {

class UzlVeriKarti;

class UzlastirmaEvrakPaneli : public EvrakPaneli {
    Q_OBJECT
public:
    UzlastirmaEvrakPaneli(QWidget* parent, KabukArayuzu* controller, EvrakOkuyucu* okuyucu);

    // Hands the request to the builder on a background job and returns at once.
    void threadli_belge_olustur(const QString& belge_tipi, const std::optional<QString>& alt_tip = std::nullopt,
                                const std::optional<QVariantMap>& veri = std::nullopt);

    // The pop-ups; each returns its card, or nullptr when none opened.
    UzlVeriKarti* tebligat_secim_popup();
    UzlVeriKarti* edimli_veri_giris_popup();
    UzlVeriKarti* edimsiz_veri_giris_popup();
    UzlVeriKarti* kismi_veri_giris_popup();
    UzlVeriKarti* olumsuz_veri_giris_popup();
    UzlVeriKarti* talimat_veri_giris_popup();
    UzlVeriKarti* segbis_veri_giris_popup();

    // Party name -> tick of the latest with-performance, without-performance and partial pop-up.
    QMap<QString, bool> kabul_durumlari_edimli;
    QMap<QString, bool> kabul_durumlari_edimsiz;
    QMap<QString, bool> kabul_durumlari;

    // Where requests go instead of the builder (tests of the pop-ups); empty: the builder.
    std::function<void(const belgeler::uzl::UzlIstek&)> istek_alici;
    // Receives each request's outcome on the interface thread, while the panel exists.
    std::function<void(const belgeler::uzl::UzlBelgeSonucu&)> sonuc_alici;
    // The Word-to-PDF routes the builder tries (empty: the platform's).
    belgeler::uzl::PdfYollari pdf_yollari;

private:
    void istek_yonlendir(const QString& belge_tipi, const QString& alt_tip);
    // The parties of the shown file from the store (none when it cannot be read).
    QList<TarafSatiri> taraflar() const;

    ArkaIsler isler_{this};
};

} // namespace mirvelta::ui

#pragma once
// The conciliation file list.

#include "ui/ana_pencere/gecis.h"
#include "ui/ana_pencere/yer_tutucu_sayfa.h"

namespace mirvelta::ui {

class DosyalarimSayfasi : public YerTutucuSayfa, public GosterimKancasi, public ListeYenilemeKancasi {
    Q_OBJECT
public:
    DosyalarimSayfasi(QWidget* parent, UzlastirmaApp* controller);
    // The list filter (DosyaFiltresi); empty means "Açık".
    void on_show(const GecisVerisi& data) override;
    void verileri_yukle(const QString& term = {}) override;

    QString dosya_turu = QStringLiteral("Açık");
};

} // namespace mirvelta::ui

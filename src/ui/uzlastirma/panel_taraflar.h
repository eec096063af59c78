#pragma once
// The conciliation parties panel.

#include "ui/mod_sayfalari/mod_taraf_paneli.h"

namespace mirvelta::ui {

class TarafYonetimiPaneli : public ModTarafYonetimiPaneli {
    Q_OBJECT
public:
    TarafYonetimiPaneli(QWidget* parent, KabukArayuzu* controller,
                        std::optional<qint64> dosya_id = std::nullopt)
        : ModTarafYonetimiPaneli(detay_tanimi(CalismaModu::Uzlastirma), parent, controller, dosya_id) {}
};

} // namespace mirvelta::ui

/*
 * Sets the shared party panel up with the mediation mode's detail definition; an omitted file id
 * is passed on as no value.
 */
#pragma once
// The mediation parties panel.

#include "ui/mod_sayfalari/mod_taraf_paneli.h"

namespace mirvelta::ui {

class ArbTarafYonetimiPaneli : public ModTarafYonetimiPaneli {
    Q_OBJECT
public:
    ArbTarafYonetimiPaneli(QWidget* parent, KabukArayuzu* controller,
                           std::optional<qint64> dosya_id = std::nullopt)
        : ModTarafYonetimiPaneli(detay_tanimi(CalismaModu::Arabuluculuk), parent, controller, dosya_id) {}
};

} // namespace mirvelta::ui

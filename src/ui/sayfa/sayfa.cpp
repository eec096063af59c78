/*
 * Hooks that do nothing by default, so a page overrides just those it needs.
 */
#include "sayfa.h"

namespace mirvelta::ui {

Sayfa::Sayfa(QWidget* parent, KabukArayuzu* controller_) : QFrame(parent), controller(controller_) {}

void Sayfa::on_show(const GecisVerisi&) {}

void Sayfa::show_default_view() {}

void Sayfa::verileri_yukle(const QString&) {}

} // namespace mirvelta::ui

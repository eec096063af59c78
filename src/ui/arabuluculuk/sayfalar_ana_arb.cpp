/*
 * Builds the default view on the first show, and again only when the show data carries text.
 */
#include "sayfalar_ana_arb.h"

namespace mirvelta::ui {

ArabuluculukAnaSayfa::ArabuluculukAnaSayfa(QWidget* parent, UzlastirmaApp* controller)
    : YerTutucuSayfa(QStringLiteral("ArabuluculukAnaSayfa"), parent, controller) {}

void ArabuluculukAnaSayfa::on_show(const GecisVerisi& data) {
    if (_page_loaded && data.toString().isEmpty()) {
        return;
    }
    _page_loaded = true;
    show_default_view();
}

} // namespace mirvelta::ui

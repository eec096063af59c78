#include "sayfalar_ana_uzl.h"

namespace mirvelta::ui {

UzlastirmaAnaSayfa::UzlastirmaAnaSayfa(QWidget* parent, UzlastirmaApp* controller)
    : YerTutucuSayfa(QStringLiteral("UzlastirmaAnaSayfa"), parent, controller) {}

void UzlastirmaAnaSayfa::on_show(const GecisVerisi& data) {
    if (_page_loaded && data.toString().isEmpty()) {
        return;
    }
    _page_loaded = true;
    show_default_view();
}

} // namespace mirvelta::ui

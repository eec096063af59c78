#pragma once
// The 14 pages in the order the main window builds them, each with its constructor.

#include "gecis.h"

#include <QList>

#include <functional>

class QWidget;

namespace mirvelta::ui {

class UzlastirmaApp;

struct SayfaUreticisi {
    SayfaAnahtari anahtar;
    std::function<QWidget*(QWidget* parent, UzlastirmaApp* controller)> uret;
};

QList<SayfaUreticisi> sayfa_ureticileri();

} // namespace mirvelta::ui

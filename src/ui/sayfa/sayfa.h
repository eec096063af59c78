#pragma once
// The base of every page of the main window. The shell builds a page once from the page table
// (ui/ana_pencere/sayfa_tablosu.cpp), raises it with show_frame and then calls its hooks:
//   on_show(data)        5 ms after the page is raised, with the navigation data (gecis_verileri.h)
//   show_default_view()  the home tab over an already visible home page: back to its dashboard
//   verileri_yukle(term) a detail page saved a file: the list reloads
// A page keeps its state and rules in a model of the core library and only mirrors it; it talks to the
// shell only through `controller` (KabukArayuzu), never to the main window itself.

#include "kabuk_arayuzu.h"

#include <QFrame>
#include <QString>

namespace mirvelta::ui {

class Sayfa : public QFrame {
    Q_OBJECT
public:
    // `parent` is the page container (the main window itself for the mode-selection page).
    Sayfa(QWidget* parent, KabukArayuzu* controller);

    virtual void on_show(const GecisVerisi& data);
    virtual void show_default_view();
    virtual void verileri_yukle(const QString& term = {});

    // Whether the page has an on_show hook. Raising a page without one leaves the on_show call of the
    // page raised before it pending.
    virtual bool on_show_kancasi() const { return true; }

    KabukArayuzu* controller = nullptr;
};

} // namespace mirvelta::ui

#pragma once
// The menu of a document panel, as data: the groups of the accordion in order, each with its document
// buttons (caption, colour, and the request a click makes: the document type and its subtype). One
// table per mode (evrak_menusu_arb.cpp, evrak_menusu_uzl.cpp); the panel base builds either.

#include "core/sozluk/calisma_modu.h"
#include "ui/bilesenler/renkler.h"

#include <QList>
#include <QString>

namespace mirvelta::ui {

struct EvrakDugmesi {
    QString metin;      // the caption after "↳ "
    SabitRenk renk;     // the button's own colour
    QString belge_tipi; // the request key the builder receives
    QString alt_tip;    // its subtype; empty for most
};

struct EvrakGrubu {
    QString id; // grp_hazirlik, grp_rapor, ...
    QString baslik;
    QList<EvrakDugmesi> dugmeler;
};

struct EvrakMenusu {
    // The width the panel asks for (the page packs it to fill its right-hand pane).
    int genislik;
    QList<EvrakGrubu> gruplar;
};

const EvrakMenusu& arb_evrak_menusu();
const EvrakMenusu& uzl_evrak_menusu();
const EvrakMenusu& evrak_menusu(CalismaModu mod);

} // namespace mirvelta::ui

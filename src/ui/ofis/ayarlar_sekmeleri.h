#pragma once
// The tabs of the settings page as one table, in tab order, keyed by AyarlarSekmesi: each row builds its
// tab page, loads it from the store and saves it back. Adding a settings tab: its key in AyarlarSekmesi
// (core/sozluk/gecis_verileri.h), a file pair in this folder with its tab page, and one row in
// ayarlar_sekmesi_tablosu() (ayarlar_sekmeleri.cpp). Rows whose tab is not built yet give an empty page.

#include "core/sozluk/gecis_verileri.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace mirvelta {
class DBManager;
}

namespace mirvelta::ui {

class KabukArayuzu;

struct AyarlarSekmesiTanimi {
    AyarlarSekmesi anahtar;
    QString baslik;
    std::function<QWidget*(QWidget* parent, KabukArayuzu* kabuk)> kur;
    // The tab's fields from the store, and back.
    std::function<void(QWidget* sekme, DBManager& depo)> yukle;
    std::function<void(QWidget* sekme, DBManager& depo)> kaydet;
};

const QList<AyarlarSekmesiTanimi>& ayarlar_sekmesi_tablosu();
const AyarlarSekmesiTanimi& ayarlar_sekmesi_tanimi(AyarlarSekmesi s);

} // namespace mirvelta::ui

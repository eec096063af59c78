#pragma once
// The table of the main window's pages: key, title and constructor of each, in the order the window
// builds them. Adding a page is its key and title in core/sozluk/sayfa_anahtarlari.h and one row here
// (sayfa_tablosu.cpp).

#include "core/sozluk/sayfa_anahtarlari.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace mirvelta::ui {

class KabukArayuzu;
class Sayfa;

struct SayfaTanimi {
    SayfaAnahtari anahtar;
    QString baslik;
    std::function<Sayfa*(QWidget* parent, KabukArayuzu* controller)> uret;
};

const QList<SayfaTanimi>& sayfa_tablosu();
// The page keys in table order.
QStringList sayfa_anahtarlari();
// The title of a page of the table; empty for an unknown key.
QString sayfa_basligi(const SayfaAnahtari& anahtar);

} // namespace mirvelta::ui

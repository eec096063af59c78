#pragma once
// The entries of the top bar's floating menus, per working mode, and the size rule of a menu window.

#include "gecis.h"

#include <QList>
#include <QSize>
#include <QString>

namespace mirvelta::ui {

// Pseudo target: opens the chat window instead of a page.
inline const QString HEDEF_AI_TOGGLE = QStringLiteral("ai_toggle");

struct MenuOgesi {
    QString metin;
    QString hedef;    // a page key or HEDEF_AI_TOGGLE
    GecisVerisi veri; // handed to show_frame unchanged
};

// The entries of `menu_key` ("files", "tools", "settings") in mode `mod`; other keys give none.
QList<MenuOgesi> menu_ogeleri(const QString& menu_key, CalismaModu mod);

// Width: code points of the longest text x 6 + 36, between 120 and 200; height: 36 per entry + 12.
QSize menu_boyutu(const QList<MenuOgesi>& ogeler);

} // namespace mirvelta::ui

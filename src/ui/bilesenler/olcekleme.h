#pragma once
// Widget scaling: the program is laid out for a 1920 x 1080 desktop and shrinks on smaller ones. The
// factor is settled once, when the main window is built; every fixed pixel size and font size of the
// interface goes through olc() / yazi(), and the application's font (that of every widget without a font
// of its own: entries, lists, tables, drop-downs) is UYGULAMA_PUNTOSU points at the factor.

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

class QLabel;

namespace mirvelta::ui {

// The factor for a work area (width or height 0: the screen's) at `dpi` (0 counts as 96): the smaller of
// logical width / 1920 and logical height / 1080, clamped to 0.6 ... 1.0.
double olcek_faktoru_hesapla(QSize calisma_alani, QSize ekran, double dpi);

// Reads the work area and DPI of the primary screen and sets the factor; leaves it unchanged when the
// values are not available. Returns the factor in force.
double ekran_olcegini_uygula();

// The point size of the application's font in the 1920 x 1080 layout.
inline constexpr qreal UYGULAMA_PUNTOSU = 10.0;

double widget_olcegi();
// Sets the factor and brings the application's font to it (on the interface thread).
void widget_olcegi_ayarla(double faktor);

// A pixel size of the 1920 x 1080 layout at the current factor (at least 1 for a positive size).
int olc(int piksel);
// A point size of the 1920 x 1080 layout at the current factor.
qreal olc_punto(qreal punto);
// A font of the given family and pixel size (scaled), bold or not.
QFont yazi(const QString& aile, int boyut, bool kalin = false);

// Room above a label's text for the marks over its capitals: at some sizes the dots of "Ö", "Ü" and
// "İ" reach above the font's ascent, where a label as tall as the font's height would cut them. Sets the
// label's top margin to what its text needs in its font (call after the text and font are set).
void isaretlere_yer_ac(QLabel* etiket);

} // namespace mirvelta::ui

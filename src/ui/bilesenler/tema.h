#pragma once
// The program's appearance: the theme colour pairs (sabitler.h) applied to the whole application through
// the Fusion style and the application palette, light or dark from the setting `tema`, and to single
// widgets through style sheets of their own. Switching recolours every open page at once: widgets that use
// the palette follow by themselves, widgets with colours of their own register a binding that is re-run
// on every switch.
//
//   Tema::ornek().uygula(db_tema_degeri);                       // "light", else dark
//   Tema::ornek().rol_ata(kaydet_butonu, "birincil");
//   Tema::ornek().stil_bagla(kart, "#kart { background: {KART_ZEMIN}; border: 1px solid {KENARLIK}; }");
//   Tema::ornek().bagla(grafik, [grafik](bool koyu) { grafik->setBackgroundBrush(...); });
//
// Roles (rol_ata):
//   "kart"      a frame: KART_ZEMIN, 1-pixel KENARLIK border
//   "birincil"  a button: VURGU_MAVI, white text
//   "ikincil"   a button: KART_ZEMIN with YAZI_ANA text, BTN_GRI under the pointer
//   "alan"      an input field or drop-down: KART_ZEMIN, YAZI_ANA, KENARLIK border; a drop-down's arrow in
//               YAZI_ANA and its list rows on KART_ZEMIN, VURGU_MAVI under the selection
//   "arama"     a search field: as "alan", rounder, VURGU_MAVI border while it has the focus
//   "menu"      a context menu: KART_ZEMIN, YAZI_ANA, VURGU_MAVI under the pointer (a palette, no style
//               sheet, so the entries keep the style's drawing with their emoji in colour)
//   "kaydet"    the save button of a form: KAYDET_MAVI, white text
//   "basari", "tehlike"  a button: BASARI_YESIL / TEHLIKE_KIRMIZI, white text
//   "tehlike_cerceve"    a button: red outline and text, filled red under the pointer
//   "tehlike_yazi"       a small flat button with red text (a "✕")
//   "yukleme"   a drop target button: TEMA_ZEMIN with YAZI_ANA and a dashed border; white text on
//               BASARI_YESIL, UYARI_TURUNCU, YZ_MOR or TEHLIKE_KIRMIZI while its property "durum" is "yesil",
//               "turuncu", "mor" or "kirmizi" (re-polish after changing it)
//   "tablo"     a table: KART_ZEMIN, YAZI_ANA, selection SORU_MAVI, headings bold on TABLO_BASLIK
// Scroll bars and the standard progress bar draw with the application palette, so they follow the
// appearance by themselves; a widget whose style sheet reaches its scroll bars names the theme's scroll
// bar rules (kaydirma_cubugu_stili) with it.
// No style sheet is set on the application: one there would stop every widget of the program from
// inheriting its parent's palette. Prefer selectors that match the styled widget alone (#name or
// [tema="..."]), so its children keep the palette.
//
// Fonts: the families the program names ("Segoe UI", "Segoe UI Emoji", "Consolas", "Arial") with the
// installed fall-backs (DejaVu Sans, Noto Color Emoji, DejaVu Sans Mono, Liberation Sans) behind them, so
// Turkish letters and emoji show on every machine.

#include "core/sabitler.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPalette>
#include <QString>
#include <QStringList>

#include <functional>

class QLineEdit;
class QWidget;

namespace mirvelta::ui {

class Tema : public QObject {
    Q_OBJECT
public:
    static Tema& ornek();

    // The rule of the setting `tema` (tema_koyu_mu): every value but "light" is the dark appearance.
    static bool koyu_mu(const QString& tema_ayari);

    // Applies the appearance to the application (Fusion style, palette, default font) and, when it
    // changed, re-runs every binding and emits `degisti`. Interface thread only.
    void uygula(const QString& tema_ayari);
    void uygula(bool koyu);

    bool koyu() const { return koyu_; }
    // The colour of a pair in the current appearance.
    QString renk(const RenkCifti& cift) const { return cift.renk(koyu_); }
    QColor qrenk(const RenkCifti& cift) const { return QColor(renk(cift)); }
    QPalette palet() const { return palet(koyu_); }
    static QPalette palet(bool koyu);
    // The palette of a context menu (role "menu").
    static QPalette menu_paleti(bool koyu);

    // Calls `boya(koyu)` now and after every switch for as long as `sahip` exists.
    void bagla(QObject* sahip, std::function<void(bool koyu)> boya);
    // Gives the widget one of the roles above (a style sheet of its own, kept in step with the appearance).
    void rol_ata(QWidget* w, const QString& rol);
    // Sets `sablon` as the widget's style sheet with every colour pair of sabitler.h named in braces
    // ({TEMA_ZEMIN}, {KART_ZEMIN}, {BASARI_YESIL} …) replaced by its current colour, again after every
    // switch.
    void stil_bagla(QWidget* w, const QString& sablon);
    // The replacement of stil_bagla, for one appearance.
    static QString stil(const QString& sablon, bool koyu);

signals:
    void degisti(bool koyu);

private:
    Tema() = default;
    bool koyu_ = false;
    bool uygulandi_ = false;
};

// The theme's rules for the scroll bars under a widget with a style sheet of its own: a thin track in
// KAYDIRMA_YOLU with a KAYDIRMA_TUTAMAC handle, for one appearance. A style sheet that gives a scroll bar
// a background without these rules makes the toolkit draw it in its old light-grey look.
QString kaydirma_cubugu_stili(bool koyu);

// Colours of the scroll bars and of a progress bar's track (light, dark).
inline constexpr RenkCifti KAYDIRMA_YOLU{"#eef0f3", "#1a1a1a"};
inline constexpr RenkCifti KAYDIRMA_TUTAMAC{"#c3c8ce", "#4a4f5a"};
inline constexpr RenkCifti KAYDIRMA_TUTAMAC_UZERI{"#a5acb4", "#5f6672"};
inline constexpr RenkCifti ILERLEME_ZEMINI{"#dcdde1", "#2c3e50"};

// The width of a search field (role "arama") that shows its whole hint, at least `en_az`: the hint as drawn
// (its emoji from the emoji font) with the role's padding and border and the field's own margins.
int arama_alani_genisligi(const QLineEdit* alan, int en_az);

// Font families for a family the program names, with the installed fall-backs behind it.
QStringList yazi_tipi_aileleri(const QString& aile);
// A font of `aile` ("Segoe UI", "Segoe UI Emoji", "Consolas", "Arial") at `punto` points.
QFont yazi_tipi(const QString& aile, qreal punto, bool kalin = false);
inline QFont metin_yazi_tipi(qreal punto, bool kalin = false) {
    return yazi_tipi(QStringLiteral("Segoe UI"), punto, kalin);
}
inline QFont emoji_yazi_tipi(qreal punto) {
    return yazi_tipi(QStringLiteral("Segoe UI Emoji"), punto);
}
inline QFont sabit_yazi_tipi(qreal punto, bool kalin = false) {
    return yazi_tipi(QStringLiteral("Consolas"), punto, kalin);
}

} // namespace mirvelta::ui

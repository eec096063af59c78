#pragma once
// Colour emoji in every plain text the widgets draw. A font list can only be tried font by font for
// each character, so a text font that has a monochrome picture of a symbol (DejaVu Sans has "☁", "⚖",
// "⚠" ...) wins over the emoji font behind it. This style draws the emoji of a text (pictographs, symbols
// shown as emoji by default or followed by U+FE0F, with their joiners and modifiers) in the emoji font
// and the rest in the widget's own font: the texts of labels, buttons and message boxes (drawItemText,
// one line or many) and the entries of menus, which the base style would draw font by font.

#include <QFont>
#include <QList>
#include <QProxyStyle>
#include <QString>
#include <QTextLayout>

namespace mirvelta::ui {

// The ranges of `metin` (in UTF-16 units) to be drawn with the emoji font, in order.
QList<QTextLayout::FormatRange> emoji_araliklari(const QString& metin, const QFont& yazi);

// The width `metin` takes when drawn in `yazi` with its emoji in the emoji font.
qreal emoji_metin_genisligi(const QString& metin, const QFont& yazi);

class EmojiStili : public QProxyStyle {
    Q_OBJECT
public:
    explicit EmojiStili(QStyle* taban);

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
};

} // namespace mirvelta::ui

#include "emoji_stili.h"

#include "tema.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace mirvelta::ui {

namespace {

// Symbols of the basic plane shown as emoji without a selector (Unicode's Emoji_Presentation).
bool emoji_sunumlu(char32_t c) {
    static constexpr std::pair<char32_t, char32_t> araliklar[] = {
        {0x231A, 0x231B}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x25FD, 0x25FE},
        {0x2614, 0x2615}, {0x2648, 0x2653}, {0x267F, 0x267F}, {0x2693, 0x2693}, {0x26A1, 0x26A1},
        {0x26AA, 0x26AB}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4},
        {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5}, {0x26FA, 0x26FA}, {0x26FD, 0x26FD},
        {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728}, {0x274C, 0x274C}, {0x274E, 0x274E},
        {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
        {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55},
    };
    if (c >= 0x1F000 && c <= 0x1FAFF) {
        return true; // pictographs, emoticons, transport, flags ...
    }
    return std::any_of(std::begin(araliklar), std::end(araliklar),
                       [c](const auto& a) { return c >= a.first && c <= a.second; });
}

// Parts of an emoji sequence: selectors, the joiner, skin tones, the keycap mark, tags.
bool ek_parca(char32_t c) {
    return c == 0xFE0F || c == 0xFE0E || c == 0x200D || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0020 && c <= 0xE007F);
}

} // namespace

QList<QTextLayout::FormatRange> emoji_araliklari(const QString& metin, const QFont& yazi) {
    QList<QTextLayout::FormatRange> sonuc;
    const QList<uint> kodlar = metin.toUcs4();
    QFont emoji = emoji_yazi_tipi(10);
    if (yazi.pixelSize() > 0) {
        emoji.setPixelSize(yazi.pixelSize());
    } else {
        emoji.setPointSizeF(yazi.pointSizeF());
    }
    qsizetype konum = 0; // in UTF-16 units
    for (qsizetype i = 0; i < kodlar.size(); ++i) {
        const char32_t c = kodlar.at(i);
        const int boy = c > 0xFFFF ? 2 : 1;
        const bool secicili = i + 1 < kodlar.size() && kodlar.at(i + 1) == 0xFE0F;
        const bool onceki_emoji = !sonuc.isEmpty() && sonuc.last().start + sonuc.last().length == konum;
        const bool devam = onceki_emoji && (ek_parca(c) || (i > 0 && kodlar.at(i - 1) == 0x200D));
        if (((emoji_sunumlu(c) || secicili) && !ek_parca(c)) || devam) {
            if (onceki_emoji) {
                sonuc.last().length += boy;
            } else {
                QTextLayout::FormatRange r;
                r.start = static_cast<int>(konum);
                r.length = boy;
                r.format.setFont(emoji);
                sonuc << r;
            }
        }
        konum += boy;
    }
    return sonuc;
}

qreal emoji_metin_genisligi(const QString& metin, const QFont& yazi) {
    QTextLayout duzen(metin, yazi);
    duzen.setFormats(emoji_araliklari(metin, yazi));
    duzen.beginLayout();
    qreal genislik = 0;
    for (QTextLine satir = duzen.createLine(); satir.isValid(); satir = duzen.createLine()) {
        satir.setLineWidth(1e6);
        genislik = std::max(genislik, satir.naturalTextWidth());
    }
    duzen.endLayout();
    return genislik;
}

EmojiStili::EmojiStili(QStyle* taban) : QProxyStyle(taban) {}

void EmojiStili::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal,
                              bool enabled, const QString& text, QPalette::ColorRole textRole) const {
    if (text.isEmpty() || painter == nullptr) {
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
        return;
    }
    // Mnemonic marks: "&&" is one "&", a single "&" goes (and would underline; menus here have none).
    QString metin = text;
    if ((flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic)) != 0) {
        QString temiz;
        for (qsizetype i = 0; i < metin.size(); ++i) {
            if (metin.at(i) == QLatin1Char('&') && i + 1 < metin.size()) {
                ++i;
            }
            temiz += metin.at(i);
        }
        metin = temiz;
    }
    const QList<QTextLayout::FormatRange> araliklar = emoji_araliklari(metin, painter->font());
    if (araliklar.isEmpty()) {
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
        return;
    }
    // A line break of the text is a line break of the layout (one character for one: the ranges stay).
    metin.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout duzen(metin, painter->font(), painter->device());
    QTextOption secenek;
    secenek.setWrapMode((flags & Qt::TextWordWrap) != 0 ? QTextOption::WordWrap : QTextOption::NoWrap);
    secenek.setTextDirection(Qt::LeftToRight);
    duzen.setTextOption(secenek);
    duzen.setFormats(araliklar);
    duzen.beginLayout();
    qreal y = 0;
    for (;;) {
        QTextLine satir = duzen.createLine();
        if (!satir.isValid()) {
            break;
        }
        // A line is laid out only once it has a width; without wrapping it takes the whole text.
        satir.setLineWidth((flags & Qt::TextWordWrap) != 0 ? rect.width() : 1e6);
        satir.setPosition(QPointF(0, y));
        y += satir.height();
    }
    duzen.endLayout();

    QPointF bas(rect.left(), rect.top());
    if ((flags & Qt::AlignVCenter) != 0) {
        bas.ry() += (rect.height() - y) / 2.0;
    } else if ((flags & Qt::AlignBottom) != 0) {
        bas.ry() += rect.height() - y;
    }
    painter->save();
    if (textRole != QPalette::NoRole) {
        painter->setPen(QPen(pal.brush(textRole), painter->pen().widthF()));
    }
    for (int i = 0; i < duzen.lineCount(); ++i) {
        const QTextLine satir = duzen.lineAt(i);
        qreal x = 0;
        const qreal w = satir.naturalTextWidth();
        if ((flags & Qt::AlignHCenter) != 0) {
            x = (rect.width() - w) / 2.0;
        } else if ((flags & Qt::AlignRight) != 0) {
            x = rect.width() - w;
        }
        satir.draw(painter, bas + QPointF(x, 0));
    }
    painter->restore();
}

namespace {

// The parts of a menu entry as the Fusion style lays them out: the check and icon column at the left, the
// text after it, the shortcut column and the submenu arrow at the right.
constexpr int MENU_KENAR = 2 + 3 - 1; // item frame and horizontal margin, less the shared pixel
constexpr int MENU_ARALIK = 3;
constexpr int MENU_SAG = 15;
constexpr int MENU_DIKEY = 8;

QString menu_metni(const QStyleOptionMenuItem& m) {
    const qsizetype sekme = m.text.indexOf(QLatin1Char('\t'));
    return sekme < 0 ? m.text : m.text.left(sekme);
}

bool emojili_menu_ogesi(const QStyleOption* secenek) {
    const auto* m = qstyleoption_cast<const QStyleOptionMenuItem*>(secenek);
    return m != nullptr && m->menuItemType != QStyleOptionMenuItem::Separator && !m->text.isEmpty() &&
           !emoji_araliklari(menu_metni(*m), m->font).isEmpty();
}

} // namespace

void EmojiStili::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    if (element != CE_MenuItem || painter == nullptr || !emojili_menu_ogesi(option)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The base style draws the entry without its text (highlight, check mark, icon, shortcut, arrow);
    // the text goes where the base style puts it, through drawItemText with its emoji in colour.
    const auto& m = *qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    QStyleOptionMenuItem bos(m);
    const qsizetype sekme = m.text.indexOf(QLatin1Char('\t'));
    bos.text = sekme < 0 ? QString() : m.text.mid(sekme);
    QProxyStyle::drawControl(element, &bos, painter, widget);

    const QRect& r = m.rect;
    const int onay_sutunu = std::max<int>(static_cast<int>(r.height() * 0.79), std::max(m.maxIconWidth, 21));
    const int sol = MENU_KENAR + onay_sutunu + MENU_ARALIK;
    const QRect metin_alani(r.x() + sol, r.y() + MENU_DIKEY, r.width() - sol - MENU_SAG - m.reservedShortcutWidth + 1,
                            r.height() - 2 * MENU_DIKEY);
    const bool secili = (m.state & State_Selected) != 0 && (m.state & State_Enabled) != 0;
    painter->save();
    QFont yazi = m.font;
    if (m.menuItemType == QStyleOptionMenuItem::DefaultItem) {
        yazi.setBold(true);
    }
    painter->setFont(yazi);
    drawItemText(painter, visualRect(m.direction, r, metin_alani),
                 Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine | Qt::TextDontClip | Qt::TextHideMnemonic,
                 m.palette, (m.state & State_Enabled) != 0, menu_metni(m),
                 secili ? QPalette::HighlightedText : QPalette::Text);
    painter->restore();
}

QSize EmojiStili::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const {
    QSize boy = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_MenuItem && emojili_menu_ogesi(option)) {
        // The emoji font's pictures are wider than the text font's symbols the entry was measured with.
        const auto& m = *qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        const QString metin = menu_metni(m);
        const qreal fark = emoji_metin_genisligi(metin, m.font) - QFontMetricsF(m.font).horizontalAdvance(metin);
        if (fark > 0) {
            boy.rwidth() += static_cast<int>(std::ceil(fark));
        }
    }
    return boy;
}

} // namespace mirvelta::ui

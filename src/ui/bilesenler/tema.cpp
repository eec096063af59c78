/*
 * Holds the light or dark mode of the program and turns it into palettes, style sheets and font
 * lists. uygula() stores the mode, sets the application palette and emits degisti when the mode
 * has changed; widgets registered through bagla() are painted at once and again at each such
 * signal. Roles and free templates both end in stil(), which fills colour names in braces with the
 * shade of the mode. Style sheets are set on single widgets and the application gets only style,
 * font and palette, so widgets without a sheet follow the palette.
 */
#include "tema.h"

#include "core/sozluk/ayar_anahtarlari.h"
#include "emoji_stili.h"
#include "olcekleme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace mirvelta::ui {

namespace {

// The style sheet of each role, set on the widget itself (never on the application: an application-wide
// sheet stops palette inheritance in every widget of the program).
struct RolStili {
    const char* rol;
    const char* sablon;
};
// Each selector tests the widget's "tema" property, so a sheet does not spill over to child
// widgets, which inherit it but lack the role. The exceptions name their children on purpose:
// table headings, drop-down lists and scroll bars. In "yukleme" the second property, "durum",
// picks the colour; a change of it shows only after the widget is polished again, because Qt does
// not re-evaluate property selectors by itself.
const RolStili ROLLER[] = {
    {"kart",
     R"(*[tema="kart"] { background-color: {KART_ZEMIN}; border: 1px solid {KENARLIK}; border-radius: 8px; })"},
    {"birincil", R"(*[tema="birincil"] { background-color: {VURGU_MAVI}; color: #ffffff; border: none;
        border-radius: 6px; padding: 6px 14px; }
        *[tema="birincil"]:disabled { background-color: {BTN_GRI}; })"},
    {"ikincil",
     R"(*[tema="ikincil"] { background-color: {KART_ZEMIN}; color: {YAZI_ANA}; border: 1px solid {KENARLIK};
        border-radius: 6px; padding: 6px 14px; }
        *[tema="ikincil"]:hover { background-color: {BTN_GRI}; color: #ffffff; })"},
    {"alan",
     R"(*[tema="alan"] { background-color: {KART_ZEMIN}; color: {YAZI_ANA}; border: 1px solid {KENARLIK};
        border-radius: 4px; padding: 3px 6px; selection-background-color: {VURGU_MAVI};
        selection-color: #ffffff; }
        {ACILIR_LISTE}
        {KAYDIRMA_CUBUGU})"},
    {"arama",
     R"(*[tema="arama"] { background-color: {KART_ZEMIN}; color: {YAZI_ANA}; border: 1px solid {KENARLIK};
        border-radius: 6px; padding: 0px 8px; selection-background-color: {VURGU_MAVI};
        selection-color: #ffffff; }
        *[tema="arama"]:focus { border: 1px solid {VURGU_MAVI}; })"},
    {"kaydet", R"(*[tema="kaydet"] { background-color: {KAYDET_MAVI}; color: {BEYAZ}; border: none;
        border-radius: 8px; padding: 6px 14px; }
        *[tema="kaydet"]:hover { background-color: {VURGU_MAVI}; })"},
    {"basari", R"(*[tema="basari"] { background-color: {BASARI_YESIL}; color: {BEYAZ}; border: none;
        border-radius: 6px; padding: 6px 14px; }
        *[tema="basari"]:hover { background-color: {BASARI_YESIL_ACIK}; })"},
    {"tehlike", R"(*[tema="tehlike"] { background-color: {TEHLIKE_KIRMIZI}; color: {BEYAZ}; border: none;
        border-radius: 6px; padding: 6px 14px; })"},
    {"tehlike_cerceve",
     R"(*[tema="tehlike_cerceve"] { background-color: transparent; color: {TEHLIKE_KIRMIZI};
        border: 2px solid {TEHLIKE_KIRMIZI}; border-radius: 8px; padding: 6px 14px; }
        *[tema="tehlike_cerceve"]:hover { background-color: {TEHLIKE_KIRMIZI}; color: {BEYAZ}; })"},
    {"tehlike_yazi", R"(*[tema="tehlike_yazi"] { background: transparent; color: {TEHLIKE_KIRMIZI};
        border: none; font-weight: bold; }
        *[tema="tehlike_yazi"]:hover { color: {YAZI_ANA}; })"},
    {"yukleme", R"(*[tema="yukleme"] { background-color: {TEMA_ZEMIN}; color: {YAZI_ANA};
        border: 2px dashed {KENARLIK}; border-radius: 8px; padding: 6px; }
        *[tema="yukleme"][durum="yesil"] { background-color: {BASARI_YESIL}; color: {BEYAZ};
        border: 2px solid {BASARI_YESIL}; }
        *[tema="yukleme"][durum="turuncu"] { background-color: {UYARI_TURUNCU}; color: {BEYAZ};
        border: 2px solid {UYARI_TURUNCU}; }
        *[tema="yukleme"][durum="mor"] { background-color: {YZ_MOR}; color: {BEYAZ};
        border: 2px solid {YZ_MOR}; }
        *[tema="yukleme"][durum="kirmizi"] { background-color: {TEHLIKE_KIRMIZI}; color: {BEYAZ};
        border: 2px solid {TEHLIKE_KIRMIZI}; })"},
    {"tablo", R"(*[tema="tablo"] { background-color: {KART_ZEMIN}; color: {YAZI_ANA};
        border: 1px solid {KENARLIK}; gridline-color: {KENARLIK}; selection-background-color: {SORU_MAVI};
        selection-color: {BEYAZ}; }
        *[tema="tablo"] QHeaderView::section { background-color: {TABLO_BASLIK}; color: {YAZI_ANA};
        border: none; border-right: 1px solid {KENARLIK}; padding: 4px; font-weight: bold; }
        {KAYDIRMA_CUBUGU})"},
};

// A drop-down field's button and list rows, the same in every field that has the role "alan": a flat button
// with an arrow in the field's text colour (a style sheet that styles the field would otherwise get the
// toolkit's grey button with a black arrow), the rows on the field's surface with the accent under the
// selection.
const char* const ACILIR_LISTE =
    R"(QComboBox[tema="alan"]::drop-down { subcontrol-origin: padding; subcontrol-position: center right;
        width: 18px; border: none; background: transparent; }
    QComboBox[tema="alan"]::down-arrow { image: url({OK_RESMI}); width: 10px; height: 6px; }
    QComboBox[tema="alan"]::down-arrow:disabled { image: url({OK_RESMI_PASIF}); }
    QComboBox[tema="alan"] QAbstractItemView { background-color: {KART_ZEMIN}; color: {YAZI_ANA};
        border: 1px solid {KENARLIK}; outline: none; selection-background-color: {VURGU_MAVI};
        selection-color: #ffffff; })";

// The scroll bars: a thin track with a rounded handle, no arrow buttons (the wheel, the keys and a click
// on the track scroll).
const char* const KAYDIRMA_CUBUGU =
    R"(QScrollBar:vertical { background: {KAYDIRMA_YOLU}; width: 12px; margin: 0px; border: none; }
    QScrollBar:horizontal { background: {KAYDIRMA_YOLU}; height: 12px; margin: 0px; border: none; }
    QScrollBar::handle { background: {KAYDIRMA_TUTAMAC}; border-radius: 4px; margin: 2px; }
    QScrollBar::handle:hover { background: {KAYDIRMA_TUTAMAC_UZERI}; }
    QScrollBar::handle:vertical { min-height: 24px; }
    QScrollBar::handle:horizontal { min-width: 24px; }
    QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; background: none; }
    QScrollBar::add-page, QScrollBar::sub-page { background: none; })";

struct CiftAdi {
    const char* ad;
    const RenkCifti* cift;
};
// Names that stil() can fill in; one without a row here stays in the sheet as text. The pairs are
// pointed to, not copied, and the shade is chosen at each call. {BEYAZ} is also a name of
// renkli(), so in a template passed through both, the first one to run decides its value.
const CiftAdi CIFTLER[] = {{"{TEMA_ZEMIN}", &TEMA_ZEMIN},
                           {"{KART_ZEMIN}", &KART_ZEMIN},
                           {"{YAZI_ANA}", &YAZI_ANA},
                           {"{KENARLIK}", &KENARLIK},
                           {"{VURGU_MAVI}", &VURGU_MAVI},
                           {"{BTN_GRI}", &BTN_GRI},
                           {"{BASARI_YESIL}", &BASARI_YESIL},
                           {"{BASARI_YESIL_ACIK}", &BASARI_YESIL_ACIK},
                           {"{TEHLIKE_KIRMIZI}", &TEHLIKE_KIRMIZI},
                           {"{UYARI_TURUNCU}", &UYARI_TURUNCU},
                           {"{YZ_MOR}", &YZ_MOR},
                           {"{BILGI_MAVI}", &BILGI_MAVI},
                           {"{SORU_MAVI}", &SORU_MAVI},
                           {"{KAYDET_MAVI}", &KAYDET_MAVI},
                           {"{VAZGEC_GRI}", &VAZGEC_GRI},
                           {"{VAZGEC_GRI_ACIK}", &VAZGEC_GRI_ACIK},
                           {"{BEYAZ}", &BEYAZ},
                           {"{TABLO_BASLIK}", &TABLO_BASLIK},
                           {"{PENCERE_ZEMIN}", &PENCERE_ZEMIN},
                           {"{PENCERE_YAZI}", &PENCERE_YAZI},
                           {"{AYAR_SEKME_ZEMIN}", &AYAR_SEKME_ZEMIN},
                           {"{AYAR_PANEL_ZEMIN}", &AYAR_PANEL_ZEMIN},
                           {"{AYAR_DRIVE_ZEMIN}", &AYAR_DRIVE_ZEMIN},
                           {"{SABLON_WORD_ZEMIN}", &SABLON_WORD_ZEMIN},
                           {"{SABLON_WORD_YAZI}", &SABLON_WORD_YAZI},
                           {"{SABLON_WORD_UZERI}", &SABLON_WORD_UZERI},
                           {"{SABLON_UDF_ZEMIN}", &SABLON_UDF_ZEMIN},
                           {"{SABLON_UDF_YAZI}", &SABLON_UDF_YAZI},
                           {"{SABLON_UDF_UZERI}", &SABLON_UDF_UZERI},
                           {"{KAYDIRMA_YOLU}", &KAYDIRMA_YOLU},
                           {"{KAYDIRMA_TUTAMAC}", &KAYDIRMA_TUTAMAC},
                           {"{KAYDIRMA_TUTAMAC_UZERI}", &KAYDIRMA_TUTAMAC_UZERI},
                           {"{ILERLEME_ZEMINI}", &ILERLEME_ZEMINI}};

// The same colour at opacity `alfa`, from 0 (invisible) to 255 (opaque), so the text blends with
// whatever surface lies under it.
QColor soluk(const QColor& c, int alfa) {
    QColor s = c;
    s.setAlpha(alfa);
    return s;
}

} // namespace

// Created at first use and not deleted, so it can still be used from destructors that run at exit.
Tema& Tema::ornek() {
    static Tema* tema = new Tema(); // lives as long as the process; bindings disconnect with their owners
    return *tema;
}

bool Tema::koyu_mu(const QString& tema_ayari) {
    return tema_koyu_mu(tema_ayari);
}

// The picture of a drop-down arrow in `renk`, drawn into the program's folder of the temporary files
// when it is not there (a style sheet takes a picture only from a file).
static QString ok_resmi(const QString& renk) {
    // A folder of this process's own (made private, with a name no one can guess, removed at exit): a
    // shared temporary folder could hold another user's file or link under the picture's name.
    static const QTemporaryDir klasor(
        QDir(QDir::tempPath()).filePath(QStringLiteral("mirvelta-tema-XXXXXX")));
    // Without a folder the path is empty and the drop-down is styled without an arrow picture.
    if (!klasor.isValid()) {
        return {};
    }
    // The colour without its leading # names the file: #1a2b3c gives ok-1a2b3c.png. The arrows of
    // both modes can thus exist side by side, and each is drawn once per process. Forward slashes
    // are needed because a backslash is an escape character in a style sheet.
    const QString yol =
        QDir::fromNativeSeparators(klasor.filePath(QStringLiteral("ok-%1.png").arg(renk.mid(1))));
    if (QFileInfo::exists(yol)) {
        return yol;
    }
    // Twice the size it is shown at (the style sheet gives it its size), so it stays sharp when scaled.
    QImage resim(20, 12, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before the triangle is drawn.
    resim.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is saved.
        QPainter p(&resim);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(renk));
        // A triangle pointing down, one pixel away from the edges so that its smoothed outline is
        // not cut.
        const QPointF uclar[] = {QPointF(1, 1), QPointF(19, 1), QPointF(10, 11)};
        p.drawPolygon(uclar, 3);
    }
    // Written under another name and renamed, so a style sheet never reads half a file.
    const QString gecici = yol + QStringLiteral(".yeni");
    // QFile::rename() does not overwrite, so it also fails when the picture is already there. The
    // leftover is removed, and the existing picture, if there is one, is used.
    if (!resim.save(gecici, "PNG") || !QFile::rename(gecici, yol)) {
        QFile::remove(gecici);
        return QFileInfo::exists(yol) ? yol : QString();
    }
    return yol;
}

// Fills a template for one mode. The order matters: the two block names are replaced by text that
// itself contains names, so the arrow pictures come after {ACILIR_LISTE} and the colour pairs come
// last. For the role "alan", {ACILIR_LISTE} brings in {OK_RESMI} and {KART_ZEMIN}, which the later
// steps then resolve.
QString Tema::stil(const QString& sablon, bool koyu) {
    QString s = sablon;
    s.replace(QLatin1String("{ACILIR_LISTE}"), QString::fromUtf8(ACILIR_LISTE));
    // The missing closing brace makes this match both arrow names. Templates without an arrow skip
    // the step, so no picture is drawn for them.
    if (s.contains(QLatin1String("{OK_RESMI"))) {
        s.replace(QLatin1String("{OK_RESMI}"), ok_resmi(YAZI_ANA.renk(koyu)));
        s.replace(QLatin1String("{OK_RESMI_PASIF}"), ok_resmi(KENARLIK.renk(koyu)));
    }
    s.replace(QLatin1String("{KAYDIRMA_CUBUGU}"), QString::fromUtf8(KAYDIRMA_CUBUGU));
    for (const CiftAdi& c : CIFTLER) {
        s.replace(QLatin1String(c.ad), c.cift->renk(koyu));
    }
    return s;
}

// Builds the palette for all three colour groups. Active and inactive windows look alike; the
// disabled group differs in its faded text and in its selection, which takes the border colour
// instead of the accent.
QPalette Tema::palet(bool koyu) {
    const QColor zemin(TEMA_ZEMIN.renk(koyu));
    const QColor kart(KART_ZEMIN.renk(koyu));
    const QColor yazi(YAZI_ANA.renk(koyu));
    const QColor kenar(KENARLIK.renk(koyu));
    const QColor vurgu(VURGU_MAVI.renk(koyu));

    QPalette p;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool pasif = g == QPalette::Disabled;
        // 110 of 255 is about 43 percent opacity.
        const QColor metin = pasif ? soluk(yazi, 110) : yazi;
        p.setColor(g, QPalette::Window, zemin);
        p.setColor(g, QPalette::WindowText, metin);
        p.setColor(g, QPalette::Base, kart);
        p.setColor(g, QPalette::AlternateBase, zemin);
        p.setColor(g, QPalette::Text, metin);
        p.setColor(g, QPalette::PlaceholderText, soluk(yazi, 120));
        p.setColor(g, QPalette::Button, kart);
        p.setColor(g, QPalette::ButtonText, metin);
        p.setColor(g, QPalette::BrightText, QColor(QStringLiteral("#e74c3c")));
        p.setColor(g, QPalette::ToolTipBase, kart);
        p.setColor(g, QPalette::ToolTipText, yazi);
        // The bevel shades derive from the border colour, so they follow it when it changes. In
        // dark mode the light edge is the border made 30 percent brighter; in light mode it is the
        // card colour.
        p.setColor(g, QPalette::Light, koyu ? kenar.lighter(130) : kart);
        p.setColor(g, QPalette::Midlight, koyu ? kenar : kenar.lighter(110));
        p.setColor(g, QPalette::Mid, kenar);
        p.setColor(g, QPalette::Dark, koyu ? kenar.darker(130) : kenar.darker(130));
        p.setColor(g, QPalette::Shadow, koyu ? QColor(Qt::black) : kenar.darker(200));
        p.setColor(g, QPalette::Highlight, pasif ? kenar : vurgu);
        p.setColor(g, QPalette::HighlightedText, QColor(Qt::white));
        p.setColor(g, QPalette::Link, vurgu);
        p.setColor(g, QPalette::LinkVisited, vurgu.darker(120));
    }
    return p;
}

// The normal palette with the window colour moved to the card surface. palet() already gives Base
// and Button that colour; setting all three here keeps a menu on one surface even if palet()
// changes.
QPalette Tema::menu_paleti(bool koyu) {
    QPalette p = palet(koyu);
    const QColor kart(KART_ZEMIN.renk(koyu));
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, kart);
        p.setColor(g, QPalette::Base, kart);
        p.setColor(g, QPalette::Button, kart);
    }
    return p;
}

// The scroll bar rules alone, for widgets with a sheet of their own. The text belongs to one mode
// and has to be fetched again when the mode changes.
QString kaydirma_cubugu_stili(bool koyu) {
    return Tema::stil(QStringLiteral("{KAYDIRMA_CUBUGU}"), koyu);
}

void Tema::uygula(const QString& tema_ayari) {
    uygula(koyu_mu(tema_ayari));
}

void Tema::uygula(bool koyu) {
    // Compared before the new mode is stored; afterwards the two would always be equal.
    const bool degisti_mi = koyu != koyu_;
    koyu_ = koyu;
    // Without a QApplication only the mode is kept and announced. uygulandi_ then stays false, so
    // a later call still installs the style and font.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        if (!uygulandi_) {
            // Style and font are set once per process, while the palette is set at each call. The
            // palette comes after the style because a new style can bring its own colours.
            if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
                QApplication::setStyle(new EmojiStili(fusion));
            }
            // Takes the scale factor in force now; later changes of the factor adjust only the
            // point size and keep this font's families.
            QApplication::setFont(metin_yazi_tipi(olc_punto(UYGULAMA_PUNTOSU)));
        }
        QApplication::setPalette(palet(koyu));
        uygulandi_ = true;
    }
    // Sent after the palette is in place, so the bound functions run with the application already
    // in the new mode. Applying the current mode again sets the palette but repaints no bindings.
    if (degisti_mi) {
        emit degisti(koyu);
    }
}

// Runs `boya` now and at each mode change for as long as `sahip` lives. Bindings add up: a second
// one on the same widget does not replace the first, both run in the order they were made, and the
// later one has the last word. A missing owner or an empty function is ignored.
void Tema::bagla(QObject* sahip, std::function<void(bool koyu)> boya) {
    if (sahip == nullptr || !boya) {
        return;
    }
    boya(koyu_);
    // With `sahip` as the context object Qt drops the connection when it is destroyed, so a widget
    // pointer captured in `boya` is not used after its widget is gone.
    connect(this, &Tema::degisti, sahip, [boya = std::move(boya)](bool koyu) { boya(koyu); });
}

// Gives a widget one of the looks above and keeps it in step with the mode. "menu" works by
// palette instead of a style sheet. An unknown role changes nothing, not even the property.
void Tema::rol_ata(QWidget* w, const QString& rol) {
    if (rol == QLatin1String("menu")) {
        w->setProperty("tema", rol);
        bagla(w, [w](bool koyu) { w->setPalette(menu_paleti(koyu)); });
        return;
    }
    for (const RolStili& r : ROLLER) {
        if (rol == QLatin1String(r.rol)) {
            // The property goes first: the sheet's selectors are matched against it when the sheet
            // is set.
            w->setProperty("tema", rol);
            stil_bagla(w, QString::fromUtf8(r.sablon));
            return;
        }
    }
}

void Tema::stil_bagla(QWidget* w, const QString& sablon) {
    // Replaces the widget's whole sheet at each mode change, so rules set on it by other means are
    // lost; they belong in the template.
    bagla(w, [w, sablon](bool koyu) { w->setStyleSheet(stil(sablon, koyu)); });
}

int arama_alani_genisligi(const QLineEdit* alan, int en_az) {
    // 8 of padding and 1 of border on either side, the field's 2-pixel inner margins and the cursor.
    constexpr int kenarlar = 2 * 8 + 2 * 1 + 2 * 2 + 4;
    // The margins above add up to 26, so a hint 200.3 pixels wide needs 201 + 26 = 227: with a
    // minimum of 180 the result is 227, with 260 it stays 260. The paddings and border match the
    // role "arama" and change with it. Placeholder and font must be set before the call.
    const qreal ipucu = emoji_metin_genisligi(alan->placeholderText(), alan->font());
    return std::max(en_az, static_cast<int>(std::ceil(ipucu)) + kenarlar);
}

// The families to try for a requested one, in order: a glyph missing from the first is taken from
// the next. The requested family stays first, and the later names cover systems that lack it.
QStringList yazi_tipi_aileleri(const QString& aile) {
    const QString emoji = QStringLiteral("Noto Color Emoji");
    if (aile == QLatin1String("Segoe UI Emoji")) {
        return {aile, emoji, QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans")};
    }
    // The second choice is also monospaced, so columns of text stay aligned where the first is not
    // installed.
    if (aile == QLatin1String("Consolas")) {
        return {aile, QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Segoe UI Emoji"), emoji};
    }
    if (aile == QLatin1String("Arial")) {
        return {aile, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                QStringLiteral("Segoe UI Emoji"), emoji};
    }
    // "Segoe UI" and any other family: a sans-serif with every Turkish letter, emoji last so that digits
    // and punctuation never come from the emoji font.
    QStringList aileler{aile};
    // Keeps "Segoe UI" from appearing twice when it is itself the requested family.
    if (aile != QLatin1String("Segoe UI")) {
        aileler << QStringLiteral("Segoe UI");
    }
    aileler << QStringLiteral("DejaVu Sans") << QStringLiteral("Segoe UI Emoji") << emoji;
    return aileler;
}

// Unlike yazi(), this takes points and does not scale them; a caller that wants the screen factor
// passes the size through olc_punto() first, as uygula() does for the application font. The size
// must be above 0, as Qt requires.
QFont yazi_tipi(const QString& aile, qreal punto, bool kalin) {
    QFont f;
    f.setFamilies(yazi_tipi_aileleri(aile));
    f.setPointSizeF(punto);
    f.setBold(kalin);
    return f;
}

} // namespace mirvelta::ui

#include "tema.h"

#include "core/sozluk/ayar_anahtarlari.h"
#include "emoji_stili.h"
#include "olcekleme.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace mirvelta::ui {

namespace {

// The style sheet of each role, set on the widget itself (never on the application: an application-wide
// sheet stops palette inheritance in every widget of the program).
struct RolStili {
    const char* rol;
    const char* sablon;
};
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
        selection-color: #ffffff; })"},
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
        border: none; border-right: 1px solid {KENARLIK}; padding: 4px; font-weight: bold; })"},
};

struct CiftAdi {
    const char* ad;
    const RenkCifti* cift;
};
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
                           {"{SABLON_UDF_UZERI}", &SABLON_UDF_UZERI}};

QColor soluk(const QColor& c, int alfa) {
    QColor s = c;
    s.setAlpha(alfa);
    return s;
}

} // namespace

Tema& Tema::ornek() {
    static Tema* tema = new Tema(); // lives as long as the process; bindings disconnect with their owners
    return *tema;
}

bool Tema::koyu_mu(const QString& tema_ayari) {
    return tema_koyu_mu(tema_ayari);
}

QString Tema::stil(const QString& sablon, bool koyu) {
    QString s = sablon;
    for (const CiftAdi& c : CIFTLER) {
        s.replace(QLatin1String(c.ad), c.cift->renk(koyu));
    }
    return s;
}

QPalette Tema::palet(bool koyu) {
    const QColor zemin(TEMA_ZEMIN.renk(koyu));
    const QColor kart(KART_ZEMIN.renk(koyu));
    const QColor yazi(YAZI_ANA.renk(koyu));
    const QColor kenar(KENARLIK.renk(koyu));
    const QColor vurgu(VURGU_MAVI.renk(koyu));

    QPalette p;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool pasif = g == QPalette::Disabled;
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

void Tema::uygula(const QString& tema_ayari) {
    uygula(koyu_mu(tema_ayari));
}

void Tema::uygula(bool koyu) {
    const bool degisti_mi = koyu != koyu_;
    koyu_ = koyu;
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        if (!uygulandi_) {
            if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
                QApplication::setStyle(new EmojiStili(fusion));
            }
            QApplication::setFont(metin_yazi_tipi(olc_punto(UYGULAMA_PUNTOSU)));
        }
        QApplication::setPalette(palet(koyu));
        uygulandi_ = true;
    }
    if (degisti_mi) {
        emit degisti(koyu);
    }
}

void Tema::bagla(QObject* sahip, std::function<void(bool koyu)> boya) {
    if (sahip == nullptr || !boya) {
        return;
    }
    boya(koyu_);
    connect(this, &Tema::degisti, sahip, [boya = std::move(boya)](bool koyu) { boya(koyu); });
}

void Tema::rol_ata(QWidget* w, const QString& rol) {
    for (const RolStili& r : ROLLER) {
        if (rol == QLatin1String(r.rol)) {
            w->setProperty("tema", rol);
            stil_bagla(w, QString::fromUtf8(r.sablon));
            return;
        }
    }
}

void Tema::stil_bagla(QWidget* w, const QString& sablon) {
    bagla(w, [w, sablon](bool koyu) { w->setStyleSheet(stil(sablon, koyu)); });
}

QStringList yazi_tipi_aileleri(const QString& aile) {
    const QString emoji = QStringLiteral("Noto Color Emoji");
    if (aile == QLatin1String("Segoe UI Emoji")) {
        return {aile, emoji, QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans")};
    }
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
    if (aile != QLatin1String("Segoe UI")) {
        aileler << QStringLiteral("Segoe UI");
    }
    aileler << QStringLiteral("DejaVu Sans") << QStringLiteral("Segoe UI Emoji") << emoji;
    return aileler;
}

QFont yazi_tipi(const QString& aile, qreal punto, bool kalin) {
    QFont f;
    f.setFamilies(yazi_tipi_aileleri(aile));
    f.setPointSizeF(punto);
    f.setBold(kalin);
    return f;
}

} // namespace mirvelta::ui

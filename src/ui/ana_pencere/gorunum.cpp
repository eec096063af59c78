#include "gorunum.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <atomic>

namespace mirvelta::ui {

namespace {
std::atomic<bool> koyu_mod{true};

void yazi_yedekleri() {
    QFont::insertSubstitutions(QStringLiteral("Segoe UI"),
                               {QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Segoe UI Emoji"), {QStringLiteral("Noto Color Emoji")});
    QFont::insertSubstitutions(QStringLiteral("Consolas"),
                               {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Noto Sans Mono")});
}
} // namespace

bool tema_koyu_mu(const QString& tema) {
    return tema != QLatin1String("light");
}

bool koyu_gorunum() {
    return koyu_mod.load();
}

void gorunum_uygula(bool koyu) {
    koyu_mod = koyu;
    yazi_yedekleri();
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette p;
    if (koyu) {
        const QColor zemin(0x12, 0x12, 0x12);
        const QColor kart(0x1e, 0x1e, 0x1e);
        p.setColor(QPalette::Window, zemin);
        p.setColor(QPalette::WindowText, Qt::white);
        p.setColor(QPalette::Base, kart);
        p.setColor(QPalette::AlternateBase, QColor(0x25, 0x25, 0x25));
        p.setColor(QPalette::Text, Qt::white);
        p.setColor(QPalette::Button, QColor(0x2b, 0x2b, 0x2b));
        p.setColor(QPalette::ButtonText, Qt::white);
        p.setColor(QPalette::ToolTipBase, kart);
        p.setColor(QPalette::ToolTipText, Qt::white);
        p.setColor(QPalette::Highlight, QColor(0x29, 0x80, 0xb9));
        p.setColor(QPalette::HighlightedText, Qt::white);
        p.setColor(QPalette::PlaceholderText, QColor(0x9c, 0xa3, 0xaf));
    } else {
        p = QApplication::style()->standardPalette();
        p.setColor(QPalette::Window, QColor(0xf4, 0xf6, 0xf9));
        p.setColor(QPalette::WindowText, QColor(0x2c, 0x3e, 0x50));
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, QColor(0x2c, 0x3e, 0x50));
        p.setColor(QPalette::Highlight, QColor(0x34, 0x98, 0xdb));
        p.setColor(QPalette::HighlightedText, Qt::white);
    }
    QApplication::setPalette(p);
}

} // namespace mirvelta::ui

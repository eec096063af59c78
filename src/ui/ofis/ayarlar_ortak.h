/*
 * Creates widgets that are already styled and have a parent, so the tabs only arrange them. kart
 * also hands out the layout to fill, while the other builders return a widget that the caller
 * still has to add to a layout. Card looks come from a Tema role; the labels and dugme carry their
 * colours in their own style sheets. dugme installs the Enter key handling itself, but a button
 * made by hand needs a call to enter_ile_tikla.
 */
#pragma once
// Small builders the settings tabs share: a card, a heading, a grey line, a coloured button.

#include "core/sabitler.h"
#include "ui/bilesenler/renkler.h"
#include "ui/bilesenler/tema.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirvelta::ui::ayarlar_ui {

// Enter and Return press a focused button as Space does, so the tabs work with the keyboard alone.
class EnterIleTikla : public QObject {
public:
    using QObject::QObject;
    // Returning true consumes the key press, so neither the button nor its parents handle it
    // again. Other keys, disabled buttons and objects that are not buttons get false and take the
    // normal path.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                if (auto* b = qobject_cast<QAbstractButton*>(o); b != nullptr && b->isEnabled()) {
                    b->click();
                    return true;
                }
            }
        }
        return false;
    }
};

// One filter object serves every button. It is created on the first call and owned by the
// application object, so that object must exist before any button is built.
inline void enter_ile_tikla(QAbstractButton* b) {
    static EnterIleTikla* filtre = new EnterIleTikla(QCoreApplication::instance());
    b->installEventFilter(filtre);
}

// `duzen` must point to a variable of the caller; its old value is overwritten with the new
// layout, which belongs to the card.
inline QFrame* kart(QWidget* parent, QVBoxLayout** duzen) {
    auto* k = new QFrame(parent);
    Tema::ornek().rol_ata(k, QStringLiteral("kart"));
    *duzen = new QVBoxLayout(k);
    (*duzen)->setContentsMargins(16, 14, 16, 14);
    (*duzen)->setSpacing(8);
    return k;
}

inline QLabel* baslik(QWidget* parent, const QString& metin, qreal punto, const QString& renk = {}) {
    auto* l = new QLabel(metin, parent);
    l->setFont(metin_yazi_tipi(punto, true));
    l->setWordWrap(true);
    // Without a colour the rule is left out, so the text keeps the colour it would have anyway.
    if (!renk.isEmpty()) {
        l->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(renk));
    } else {
        l->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    }
    return l;
}

inline QLabel* gri_satir(QWidget* parent, const QString& metin, qreal punto = 11, bool italik = false) {
    auto* l = new QLabel(metin, parent);
    QFont f = metin_yazi_tipi(punto);
    f.setItalic(italik);
    l->setFont(f);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(renk::GRI.metin()));
    return l;
}

// A filled button of colour `renk` (white text), `yukseklik` high.
inline QPushButton* dugme(QWidget* parent, const QString& metin, const QString& renk, int yukseklik = 40,
                          int kose = 8) {
    auto* b = new QPushButton(metin, parent);
    b->setMinimumHeight(yukseklik);
    b->setFont(metin_yazi_tipi(12, true));
    b->setCursor(Qt::PointingHandCursor);
    enter_ile_tikla(b);
    // The first arg fills both places marked %1, the second the corner radius (8 gives "8px"), the
    // third the focus border, so the order of the calls must follow the numbers.
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; border: none; border-radius: "
                                    "%2px; padding: 4px 12px; } QPushButton:hover { background-color: %1; "
                                    "border: 2px solid white; } QPushButton:focus { border: 2px solid %3; }")
                         .arg(renk)
                         .arg(kose)
                         .arg(renk::LACIVERT.metin()));
    return b;
}

} // namespace mirvelta::ui::ayarlar_ui

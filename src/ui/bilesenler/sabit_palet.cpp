/*
 * Paints a widget tree with a fixed palette, then watches the application's events to repaint
 * widgets of that tree after a polish or style change may have reset their colours.
 */
#include "sabit_palet.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace mirvelta::ui {

SabitPalet::SabitPalet(QWidget* kok, const QPalette& palet) : QObject(kok), kok_(kok), palet_(palet) {
    kok_->setPalette(palet_);
    for (QWidget* w : kok_->findChildren<QWidget*>()) {
        boya(w);
    }
    QCoreApplication::instance()->installEventFilter(this);
}

SabitPalet::~SabitPalet() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

void SabitPalet::boya(QWidget* w) {
    if (w->property(KENDI_PALETI).toBool()) {
        return;
    }
    // Palettes compare equal by colour alone; the mask tells colours set on the widget from
    // inherited ones, which would follow the application palette.
    if (w->palette() != palet_ || w->palette().resolveMask() != palet_.resolveMask()) {
        w->setPalette(palet_);
    }
}

bool SabitPalet::eventFilter(QObject* nesne, QEvent* olay) {
    // After the style has polished a widget (a style sheet's polish resets its palette), and after a
    // style sheet change re-polished it.
    const auto icinde = [this](QObject* o) {
        // isAncestorOf() stops at window borders, so events of a window opened from inside do not
        // count.
        return o->isWidgetType() && (o == kok_ || kok_->isAncestorOf(static_cast<QWidget*>(o)));
    };
    if (olay->type() == QEvent::ChildPolished && icinde(nesne)) {
        QObject* cocuk = static_cast<QChildEvent*>(olay)->child();
        if (cocuk != nullptr && cocuk->isWidgetType() && !static_cast<QWidget*>(cocuk)->isWindow()) {
            boya(static_cast<QWidget*>(cocuk));
        }
    } else if (olay->type() == QEvent::StyleChange && icinde(nesne)) {
        boya(static_cast<QWidget*>(nesne));
    }
    // The event is only observed and still reaches its receiver.
    return false;
}

} // namespace mirvelta::ui

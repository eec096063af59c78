#pragma once
// How a worker thread hands its result to a widget: `is` runs on the interface thread on a later turn of
// its event loop, and only when the widget still exists by then. `hedef` is made on the interface thread;
// the worker only carries it (a copy of a QPointer is safe there, reading it is not).

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <functional>

namespace mirvelta::ui {

template <typename T> void arayuze_gonder(const QPointer<T>& hedef, std::function<void(T&)> is) {
    QCoreApplication* uyg = QCoreApplication::instance();
    if (uyg == nullptr) {
        return;
    }
    QMetaObject::invokeMethod(
        uyg,
        [hedef, is = std::move(is)] {
            if (hedef) {
                is(*hedef);
            }
        },
        Qt::QueuedConnection);
}

} // namespace mirvelta::ui

#include "kabuk_arayuzu.h"

#include <QMetaObject>
#include <QObject>

namespace mirvelta::ui {

void KabukArayuzu::arayuzde_calistir(QObject* baglam, std::function<void()> is) {
    if (baglam == nullptr || !is) {
        return;
    }
    QMetaObject::invokeMethod(baglam, std::move(is), Qt::QueuedConnection);
}

} // namespace mirvelta::ui

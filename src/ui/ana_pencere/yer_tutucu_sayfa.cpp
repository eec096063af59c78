/*
 * Builds a page that shows its own title centred in large bold type; the same text serves as the
 * page's object name.
 */
#include "yer_tutucu_sayfa.h"

#include "olcekleme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace mirvelta::ui {

YerTutucuSayfa::YerTutucuSayfa(const QString& baslik, QWidget* parent, UzlastirmaApp* controller_)
    : QFrame(parent), controller(controller_) {
    setObjectName(baslik);
    // Without this the page would not paint its own background and its parent would show through.
    setAutoFillBackground(true);
    auto* dikey = new QVBoxLayout(this);
    lbl_baslik = new QLabel(baslik, this);
    lbl_baslik->setObjectName(QStringLiteral("lbl_baslik"));
    lbl_baslik->setFont(yazi(QStringLiteral("Segoe UI"), 24, true));
    lbl_baslik->setAlignment(Qt::AlignCenter);
    dikey->addWidget(lbl_baslik);
}

} // namespace mirvelta::ui

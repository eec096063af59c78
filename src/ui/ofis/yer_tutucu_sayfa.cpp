/*
 * Builds a page holding one centred label, whose text is looked up from the page key; the same key
 * becomes the object name, so one class can serve different pages and each instance stays
 * distinguishable.
 */
#include "yer_tutucu_sayfa.h"

#include "ui/bilesenler/olcekleme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace mirvelta::ui {

YerTutucuSayfa::YerTutucuSayfa(const SayfaAnahtari& anahtar, QWidget* parent, KabukArayuzu* controller_)
    : Sayfa(parent, controller_) {
    setObjectName(anahtar);
    setAutoFillBackground(true);
    auto* dikey = new QVBoxLayout(this);
    lbl_baslik = new QLabel(sayfa::baslik(anahtar), this);
    lbl_baslik->setObjectName(QStringLiteral("lbl_baslik"));
    lbl_baslik->setFont(yazi(QStringLiteral("Segoe UI"), 24, true));
    lbl_baslik->setAlignment(Qt::AlignCenter);
    dikey->addWidget(lbl_baslik);
}

} // namespace mirvelta::ui

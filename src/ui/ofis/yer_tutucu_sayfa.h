#pragma once
// A page that shows only its title (from the list of pages): the base of a page whose content is not built
// yet. A page class replaces it by Sayfa once it has content.

#include "ui/sayfa/sayfa.h"

class QLabel;

namespace mirvelta::ui {

class YerTutucuSayfa : public Sayfa {
    Q_OBJECT
public:
    YerTutucuSayfa(const SayfaAnahtari& anahtar, QWidget* parent, KabukArayuzu* controller);

    QLabel* lbl_baslik = nullptr;
};

} // namespace mirvelta::ui

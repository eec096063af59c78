#pragma once
// The mode-selection page: the user chooses conciliation or mediation. It lies over the whole main
// window while raised and is the only place where the working mode changes.

#include "ui/sayfa/sayfa.h"

#include <QPixmap>

class QLabel;
class QPushButton;

namespace mirvelta::ui {

class GirisSecimEkrani : public Sayfa {
    Q_OBJECT
public:
    // `parent` is the main window itself.
    GirisSecimEkrani(QWidget* parent, KabukArayuzu* controller);

    void arayuz_olustur();
    // Sets the working mode, then shows that mode's home page.
    void mod_sec(CalismaModu mod);
    bool on_show_kancasi() const override { return false; }

    QWidget* container_inner = nullptr;
    QFrame* center_frame = nullptr;
    QPushButton* btn_uzl = nullptr;
    QPushButton* btn_arb = nullptr;
    QPixmap logo_img;
    QLabel* lbl_logo = nullptr;
};

} // namespace mirvelta::ui

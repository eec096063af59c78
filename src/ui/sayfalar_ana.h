#pragma once
// The mode-selection page: the user chooses conciliation or mediation. It lies over the whole main
// window while raised and is the only place where the working mode changes.

#include <QFrame>
#include <QPixmap>

class QLabel;
class QPushButton;

namespace mirvelta::ui {

class UzlastirmaApp;

class GirisSecimEkrani : public QFrame {
    Q_OBJECT
public:
    // `parent` is the main window itself.
    GirisSecimEkrani(QWidget* parent, UzlastirmaApp* controller);

    void arayuz_olustur();
    // "Uzlaştırma" or "Arabuluculuk": sets the working mode, then shows that mode's home page.
    void mod_sec(const QString& mod);

    UzlastirmaApp* controller = nullptr;
    QWidget* container_inner = nullptr;
    QFrame* center_frame = nullptr;
    QPushButton* btn_uzl = nullptr;
    QPushButton* btn_arb = nullptr;
    QPixmap logo_img;
    QLabel* lbl_logo = nullptr;
};

} // namespace mirvelta::ui

#pragma once
// The about-and-support page, the same in both modes: the logo, name, purpose and version at the left,
// the maker's contact rows with the mail and web-site buttons at the right. Fixed when it is built. The
// rules are core/modeller/iletisim_destek_modeli.h.

#include "ui/sayfa/sayfa.h"

class QLabel;
class QPushButton;

namespace mirvelta::ui {

class IletisimDestekSayfasi : public Sayfa {
    Q_OBJECT
public:
    // `logo_klasoru`: the folder of the logo images; "logos" of the resource folder when empty.
    IletisimDestekSayfasi(QWidget* parent, KabukArayuzu* controller, const QString& logo_klasoru = {});
    bool on_show_kancasi() const override { return false; }

    // Opens a new mail to `adres` with the support subject; the web site in the browser.
    void mail_gonder(const QString& adres);
    void siteye_git();

    QLabel* lbl_logo = nullptr;
    QLabel* lbl_surum = nullptr;
    QPushButton* btn_site = nullptr;
    QString web_adresi;
};

} // namespace mirvelta::ui

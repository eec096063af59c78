#pragma once
// The splash window shown while the program starts: logo, title, status line and progress bar.

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace mirvelta::ui {

class AcilisEkrani : public QWidget {
    Q_OBJECT
public:
    // `logo_dizini` is the folder that may hold the "logos" folder.
    explicit AcilisEkrani(const QString& logo_dizini);

    QLabel* lbl_loading = nullptr;
    QProgressBar* progress = nullptr;
    // Whether an image logo was loaded (false: the text logo "MI").
    bool resim_logo = false;
};

} // namespace mirvelta::ui

#pragma once
// A plain page that shows only its name: stands for a page whose content is built elsewhere.

#include <QFrame>
#include <QString>

class QLabel;

namespace mirvelta::ui {

class UzlastirmaApp;

class YerTutucuSayfa : public QFrame {
    Q_OBJECT
public:
    YerTutucuSayfa(const QString& baslik, QWidget* parent, UzlastirmaApp* controller);

    UzlastirmaApp* controller = nullptr;
    QLabel* lbl_baslik = nullptr;
};

} // namespace mirvelta::ui

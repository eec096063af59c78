#pragma once
// The message card: the level's icon, the message and "TAMAM", which closes it. Returns at once.

#include "modern_modal.h"

class QLabel;
class QPushButton;

namespace mirvelta::ui {

class ModernAlert : public ModernModal {
    Q_OBJECT
public:
    // `level`: "info", "success", "error" or "warning"; any other value is taken as "info".
    ModernAlert(QWidget* parent, const QString& title, const QString& message,
                const QString& level = QStringLiteral("info"));

    struct Seviye {
        QString ikon;
        QString ikon_rengi;
        QString buton_rengi;
    };
    static Seviye seviye(const QString& level);

    QLabel* ikon_label() const { return ikon_; }
    QLabel* mesaj_label() const { return mesaj_; }
    QPushButton* btn_tamam() const { return tamam_; }

protected:
    // Enter closes the card like "TAMAM".
    void enter_basildi() override { kapat(); }

private:
    QLabel* ikon_ = nullptr;
    QLabel* mesaj_ = nullptr;
    QPushButton* tamam_ = nullptr;
};

} // namespace mirvelta::ui

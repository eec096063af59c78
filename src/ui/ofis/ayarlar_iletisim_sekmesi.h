#pragma once
// "💬 İletişim & Şablon": the mail account of the reminder e-mail (`mail_user`, `mail_pass` as a
// SecurityManager token, never shown again) and the eight message texts of both modes.

#include "ui/ofis/ayarlar_sekmeleri.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace mirvelta::ui {

class AyarlarIletisimSekmesi : public QWidget {
    Q_OBJECT
public:
    AyarlarIletisimSekmesi(QWidget* parent, AyarlarOrtami& ortam);

    void yukle(DBManager& depo);
    // Both saves.
    void kaydet(DBManager& depo);
    void mail_kaydet();
    void wp_sablon_kaydet();

    QLineEdit* ent_mail = nullptr;
    QLineEdit* ent_pass = nullptr;
    QLabel* lbl_pass_durum = nullptr;
    QCheckBox* chk_pass_sil = nullptr;
    QPushButton* btn_mail_kaydet = nullptr;
    QTabWidget* wp_tabview = nullptr;
    // In the order of ayarlar::mesaj_sablonlari().
    QList<QPlainTextEdit*> metin_kutulari;
    QPushButton* btn_wp_kaydet = nullptr;

private:
    void sifre_durumunu_goster(bool saklanan_var);
    AyarlarOrtami& ortam_;
};

} // namespace mirvelta::ui

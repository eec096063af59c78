#pragma once
// The practitioner's profile page: the eleven fields in three groups, coloured, labelled and lettered by the
// working mode. The rules are core/modeller/uzlastirmaci_bilgileri_modeli.h.

#include "ui/sayfa/sayfa.h"

#include <QMap>

class QLabel;
class QPushButton;
class QFrame;
class QWidget;

namespace mirvelta::ui {

class UzlastirmaciBilgileriSayfasi : public Sayfa {
    Q_OBJECT
public:
    UzlastirmaciBilgileriSayfasi(QWidget* parent, KabukArayuzu* controller);
    // The data is ignored; the profile is filled again.
    void on_show(const GecisVerisi& data) override;

    void verileri_doldur_senkron();
    void kaydet();

    // A field's text: an entry as typed, the address without the line break that closes it.
    QString alan_metni(const QString& anahtar) const;
    void alan_metnini_ayarla(const QString& anahtar, const QString& metin);

    QMap<QString, QWidget*> entries;
    QLabel* lbl_avatar = nullptr;
    QLabel* lbl_ad = nullptr;
    QLabel* lbl_rol = nullptr;
    QLabel* lbl_baslik = nullptr;
    QLabel* lbl_sicil = nullptr;
    QFrame* baslik_cubugu = nullptr;
    QPushButton* btn_kaydet = nullptr;
};

} // namespace mirvelta::ui

#pragma once
// "🎨 Tema & Süre": the accent palette (`vurgu_rengi`), the day/night switch (`tema`, applied to every
// window at once) and the warning limit in days (`uyari_gunu`).

#include "ui/ofis/ayarlar_sekmeleri.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QSlider;

namespace mirvelta::ui {

class AyarlarGenelSekmesi : public QWidget {
    Q_OBJECT
public:
    AyarlarGenelSekmesi(QWidget* parent, AyarlarOrtami& ortam);

    void yukle(DBManager& depo);
    // The save button: `uyari_gunu` from the slider.
    void kaydet(DBManager& depo);

    void tema_degistir(const QString& mod);
    void ozel_tema_degistir_wrapper(const QString& segment);
    void guncelle_slider_text(int deger);
    void renk_kaydet(const QString& renk_kodu);

    QList<QPushButton*> palet_dugmeleri;
    QPushButton* seg_gunduz = nullptr;
    QPushButton* seg_gece = nullptr;
    QLabel* lbl_gun_sayisi = nullptr;
    QSlider* scale_uyari = nullptr;
    QPushButton* btn_kaydet = nullptr;

private:
    AyarlarOrtami& ortam_;
};

} // namespace mirvelta::ui

#pragma once
// The conciliation fee range calculator: the file's status and its party band give the range of the 2026
// tariff (core/araclar/uzlastirma_tarifesi.h), shown as a box-drawn text in a fixed-width font on
// "🧮 HESAPLA". It reads and writes no data.

#include "ui/bilesenler/frameless_popup.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace mirvelta::ui {

class KabukArayuzu;

class UzlTarifeHesaplayiciPopup : public FramelessPopup {
    Q_OBJECT
public:
    UzlTarifeHesaplayiciPopup(QWidget* parent, KabukArayuzu* kabuk = nullptr);

    // A status chosen from the list: the proposal stage disables the party box, any other enables it.
    void on_durum_change(const QString& choice);
    // "🧮 HESAPLA": the range of the two boxes into the result text.
    void hesapla();

    QComboBox* cmb_durum = nullptr;
    QComboBox* cmb_taraf = nullptr;
    QPushButton* btn_hesapla = nullptr;
    QLabel* lbl_sonuc = nullptr;
    QPushButton* btn_kapat = nullptr;

private:
    enum class Gorunum { Bekliyor, Sonuc, Hata };
    void boya();
    Gorunum gorunum_ = Gorunum::Bekliyor;
};

} // namespace mirvelta::ui

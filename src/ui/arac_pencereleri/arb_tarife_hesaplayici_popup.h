#pragma once
// The mediation fee tariff calculator: the flat and hourly form and the proportional form of the 2026
// tariff (core/araclar/arabuluculuk_tarifesi.h), the breakdown, the total with its copy button, each party's
// share and, with several mediators in flat mode, each mediator's part. It reads and writes no data.

#include "core/araclar/arabuluculuk_tarifesi.h"
#include "ui/bilesenler/frameless_popup.h"

#include <QTimer>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace mirvelta::ui {

class KabukArayuzu;

class ArbTarifeHesaplayiciPopup : public FramelessPopup {
    Q_OBJECT
public:
    ArbTarifeHesaplayiciPopup(QWidget* parent, KabukArayuzu* kabuk = nullptr);

    // One of the two forms (arb_tarife::Mod), then a recalculation.
    void _switch_mode(arb_tarife::Mod mod);
    // Reads the shown form and fills the result card.
    void _recalc();
    void _bump_party(QLineEdit* entry, int step);
    void _bump_hours(int step);
    // The last result to the clipboard, and the mark "Kopyalandı" for a moment.
    void _copy_amount();

    arb_tarife::Mod mod() const { return mod_; }
    // The last result, or none after an error.
    const arb_tarife::Sonuc& son_sonuc() const { return son_; }

    QPushButton* btn_maktu = nullptr;
    QPushButton* btn_nisbi = nullptr;
    QStackedWidget* formlar = nullptr;
    // Flat form.
    QComboBox* cmb_tur_maktu = nullptr;
    QCheckBox* sw_coklu_maktu = nullptr;
    QLineEdit* ent_taraf_maktu = nullptr;
    QLineEdit* ent_saat = nullptr;
    // Proportional form.
    QComboBox* cmb_tur_nisbi = nullptr;
    QCheckBox* sw_coklu_nisbi = nullptr;
    QLineEdit* ent_taraf_nisbi = nullptr;
    QLineEdit* ent_tutar = nullptr;
    // Result card.
    QLabel* lbl_dokum = nullptr;
    QLabel* lbl_toplam = nullptr;
    QPushButton* btn_kopyala = nullptr;
    QLabel* lbl_pay = nullptr;
    QLabel* lbl_not = nullptr;
    QLabel* lbl_arabulucu = nullptr;
    QLabel* lbl_kopyalandi = nullptr;

private:
    QWidget* form_kur(arb_tarife::Mod mod);
    QWidget* adimlayici(QLineEdit*& entry, const QString& baslangic, bool taraf);
    void coklu_esle(bool acik);

    arb_tarife::Mod mod_ = arb_tarife::Mod::Maktu;
    arb_tarife::Sonuc son_;
    QTimer kopya_zamani_;
};

} // namespace mirvelta::ui

#pragma once
// The meeting wizard of a mode: choose an open file, tick the participants, choose the date and time,
// check the summary and save the meeting alone or with WhatsApp invitations. Its rules live in
// ToplantiSihirbaziModeli and the invitations in toplanti_bildirimi.h; the window only mirrors them.

#include "core/modeller/toplanti_sihirbazi_modeli.h"
#include "core/servisler/toplanti_bildirimi.h"
#include "ui/bilesenler/frameless_popup.h"

#include <QList>

#include <functional>

class QCheckBox;
class QDateEdit;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;

namespace mirvelta {
class DBManager;
}

namespace mirvelta::ui {

class KabukArayuzu;

class ToplantiSihirbazi : public FramelessPopup {
    Q_OBJECT
public:
    ToplantiSihirbazi(QWidget* parent, KabukArayuzu* kabuk, CalismaModu aktif_mod);
    ~ToplantiSihirbazi() override;

    // The wizard's own boxes above it, waited for (tests put answers of their own in their place).
    std::function<void(const QString& baslik, const QString& mesaj)> uyari_kutusu;
    std::function<bool(const QString& baslik, const QString& mesaj)> evet_hayir_kutusu;
    // Opens one invitation link (the platform's opener by default); it outlives the wizard.
    BaglantiAcici url_acici;

    const ToplantiSihirbaziModeli& model() const { return model_; }

    QLabel* adim_etiketi() const { return adim_etiketi_; }
    QPushButton* btn_geri() const { return geri_; }
    QPushButton* btn_ileri() const { return ileri_; }
    QPushButton* btn_iptal() const { return iptal_; }
    QPushButton* btn_kaydet() const { return kaydet_; }
    QPushButton* btn_kaydet_whatsapp() const { return kaydet_wp_; }
    QLineEdit* arama() const { return arama_; }
    QTreeWidget* dosya_listesi() const { return liste_; }
    const QList<QCheckBox*>& taraf_kutulari() const { return kutular_; }
    QDateEdit* tarih_secici() const { return tarih_; }
    QLineEdit* saat_girdisi() const { return saat_; }
    QLineEdit* dakika_girdisi() const { return dakika_; }
    QWidget* icerik() const { return icerik_; }

    void show_step_1();
    void show_step_2();
    void show_step_3();
    void show_step_4();
    void go_next();
    void go_back();
    void select_all_taraflar();
    void deselect_all_taraflar();
    void set_quick_time(const QString& saat);
    void save_meeting();
    void save_and_notify();

protected:
    // Enter presses the focused button, else "İleri ➡️" when it may be pressed.
    void keyPressEvent(QKeyEvent* olay) override;

private:
    void _smooth_show();
    void clear_content();
    void update_header(int adim);
    void populate_dosyalar(const QList<DosyaListeSatiri>& dosyalar);
    void filter_dosyalar();
    void on_dosya_selected();
    void check_taraf_selection();
    void check_datetime_selection();
    bool _toplanti_cakisma_gec_uyari();
    // The same-minute check before saving; true when the meeting may be stored.
    bool kayit_cakismasi_yok();
    void kaydet_butonlari(bool goster);
    void _uyari_popup_ustte(const QString& baslik, const QString& mesaj);
    bool _evet_hayir_popup_ustte(const QString& baslik, const QString& mesaj);
    DBManager& depo();

    KabukArayuzu* kabuk_;
    ToplantiSihirbaziModeli model_;

    QLabel* adim_etiketi_ = nullptr;
    QWidget* icerik_ = nullptr;
    QVBoxLayout* icerik_duzeni_ = nullptr;
    QHBoxLayout* dugme_duzeni_ = nullptr;
    QPushButton* geri_ = nullptr;
    QPushButton* ileri_ = nullptr;
    QPushButton* iptal_ = nullptr;
    QPushButton* kaydet_ = nullptr;
    QPushButton* kaydet_wp_ = nullptr;
    QLineEdit* arama_ = nullptr;
    QTreeWidget* liste_ = nullptr;
    QList<QCheckBox*> kutular_;
    QDateEdit* tarih_ = nullptr;
    QLineEdit* saat_ = nullptr;
    QLineEdit* dakika_ = nullptr;
    bool kuruldu_ = false;
};

} // namespace mirvelta::ui

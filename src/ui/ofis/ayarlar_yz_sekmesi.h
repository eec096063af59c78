#pragma once
// "🔄 Güncelleme & Yedekleme": the update centre (one check at a time, its animation, its own time-out,
// the progress line, the apply script handed to the shell), the backup centre (manual backup, restore from
// a chosen file, Drive upload with its progress window, the Drive status line) and the AI key.

#include "core/modeller/ayarlar_modeli.h"
#include "ui/ofis/ayarlar_sekmeleri.h"
#include "ui/sayfa/arka_is.h"

#include <QPointer>
#include <QWidget>

#include <chrono>

class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace mirvelta::ui {

class AyarlarYzSekmesi : public QWidget {
    Q_OBJECT
public:
    AyarlarYzSekmesi(QWidget* parent, AyarlarOrtami& ortam);

    void yukle(DBManager& depo);
    // The AI key.
    void kaydet(DBManager& depo);
    void ai_key_kaydet();

    void check_drive_status();
    void google_drive_yedekle();
    void guncelleme_kontrol_et();
    void yedekle();
    void geri_yukle();

    // The delays of the update centre (named here, shortened by tests).
    std::chrono::milliseconds animasyon_ilk{150};
    std::chrono::milliseconds animasyon_adimi{200};
    std::chrono::milliseconds zaman_asimi{600'000};

    QLabel* lbl_update_status = nullptr;
    QProgressBar* progress_update = nullptr;
    QPushButton* btn_guncelle = nullptr;
    QPushButton* btn_yedek_al = nullptr;
    QPushButton* btn_drive = nullptr;
    QLabel* drive_status_label = nullptr;
    QPushButton* btn_geri_yukle = nullptr;
    QLineEdit* ent_ai_key = nullptr;
    QLabel* lbl_ai_durum = nullptr;
    QCheckBox* chk_ai_sil = nullptr;
    QPushButton* btn_ai_kaydet = nullptr;
    // The Drive upload's progress window while it is open.
    QPointer<QDialog> drive_penceresi;
    QPointer<QLabel> drive_pencere_durumu;

    const ayarlar::GuncellemeKontrolu& guncelleme_durumu() const { return kontrol_; }

private:
    void durum_yaz(const QString& metin, const QString& renk);
    void cubuk(double deger);
    void drive_durumu_goster(const ayarlar::DriveDurumSatiri& s);
    void _guncelleme_sonuc_ui(std::uint64_t no, const guncelleme::GuncellemeSonucu& s, const QString& hata);
    void ai_durumunu_goster(bool saklanan_var);

    AyarlarOrtami& ortam_;
    ayarlar::GuncellemeKontrolu kontrol_;
    QTimer* animasyon_ = nullptr;
    ArkaIsler isler_{this};
    ArkaIsler drive_isleri_{this};
};

} // namespace mirvelta::ui

#pragma once
// The tool windows of the detail pages: the deadline-and-fee dialog and the expense dialog. Each is a
// top-level window of the page, always on top and not modal, working on the file shown when it opened.

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace mirvelta::ui {

class ModDosyaDetaySayfasi;
class NetUcretBlogu;

class SureUcretPenceresi : public QWidget {
    Q_OBJECT
public:
    explicit SureUcretPenceresi(ModDosyaDetaySayfasi* sayfa);

    // "HESAPLA": the net-fee rule into the result label and the net entry.
    void hesapla();
    // "KAYDET VE PENCEREYİ KAPAT": stores; on failure "Hata" and the window stays open with its entries.
    void kaydet();
    // The second extension box is usable only with the first ticked.
    void ek_kutularini_esle();

    qint64 dosya_id() const { return dosya_id_; }

    QCheckBox* chk_ek1 = nullptr; // conciliation only
    QCheckBox* chk_ek2 = nullptr;
    QLineEdit* ent_net = nullptr;
    QComboBox* cmb_durum = nullptr;
    NetUcretBlogu* blok_ucret = nullptr; // the gross, the rate and the result
    QLineEdit* ent_brut = nullptr;       // the block's widgets
    QComboBox* cmb_stopaj = nullptr;
    QPushButton* btn_hesapla = nullptr;
    QLabel* lbl_sonuc = nullptr;
    QPushButton* btn_kaydet = nullptr;

private:
    QPointer<ModDosyaDetaySayfasi> sayfa_;
    qint64 dosya_id_ = 0;
};

class MasrafPenceresi : public QWidget {
    Q_OBJECT
public:
    explicit MasrafPenceresi(ModDosyaDetaySayfasi* sayfa);

    void doldur();
    void ekle();
    void sil();

    qint64 dosya_id() const { return dosya_id_; }

    QLineEdit* ent_aciklama = nullptr;
    QLineEdit* ent_tutar = nullptr;
    QPushButton* btn_ekle = nullptr;
    QTableWidget* tablo = nullptr;
    QLabel* lbl_toplam = nullptr;
    QPushButton* btn_sil = nullptr;

private:
    QPointer<ModDosyaDetaySayfasi> sayfa_;
    qint64 dosya_id_ = 0;
};

} // namespace mirvelta::ui

#pragma once
// The file detail page of either mode: one implementation, driven by the mode description and the detail
// description (DetayTanimi). DosyaDetaySayfasi and ArbDosyaDetaySayfasi only pick the description.
// The rules are plain functions of core/modeller/dosya_detay_kurallari.h, the writing sequences those of
// dosya_detay_denetcisi.h; the page mirrors them.

#include "core/modeller/dosya_detay_kurallari.h"
#include "ui/sayfa/sayfa.h"

#include <QMap>
#include <QPointer>

#include <functional>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTableView;

namespace mirvelta {
class DBManager;
}

namespace mirvelta::ui {

class EvrakOkuyucu;
class ModDosyaDetaySayfasi;
class ModTarafYonetimiPaneli;

// The right-hand pane: the mode's document panel (ui/evrak_paneli), built into `parent` with the page's
// read interface. A builder that throws makes the page show the mode's panel error text instead; tests
// replace the builder of a mode with evrak_paneli_fabrikasi_ayarla (an empty one restores the real one).
using EvrakPaneliFabrikasi =
    std::function<QWidget*(QWidget* parent, KabukArayuzu* controller, EvrakOkuyucu* okuyucu)>;
void evrak_paneli_fabrikasi_ayarla(CalismaModu mod, EvrakPaneliFabrikasi fabrika);
EvrakPaneliFabrikasi evrak_paneli_fabrikasi(CalismaModu mod);

class ModDosyaDetaySayfasi : public Sayfa {
    Q_OBJECT
public:
    ModDosyaDetaySayfasi(const ModTanimi& mod, QWidget* parent, KabukArayuzu* controller);

    // The data that opens a file (DetayGecisVerisi).
    void on_show(const GecisVerisi& gelen_veri) override;
    using Sayfa::verileri_yukle;
    // Fills the card from the stored row and reloads the parties panel for the shown file.
    void verileri_yukle(const DosyaDetaySatiri& satir);
    void geri_don();
    // Saves the card; `sessiz` without any message and without reloading the list page.
    bool dosya_guncelle(bool sessiz = false);
    void check_kapat_btn();
    void dosya_kapat();
    void klasor_ac();
    void not_ekle_popup();
    void notlarim();
    void akilli_tarih_duzelt(QLineEdit* alan);
    void open_sure_ucret_popup();
    void masraf_yonetimi_popup();
    void takvime_ekle();

    // What the document panel reads when a document is asked for, taken now on the interface thread; no
    // value while no file of this page's mode is shown (documents are then not made).
    std::optional<EvrakOkumaVerisi> evrak_verisi() const;
    // What the document panel gets of this page: evrak_verisi and a signal when the shown file changes.
    EvrakOkuyucu* evrak_okuyucu() const { return evrak_okuyucu_; }
    // The card as on screen.
    DetayKarti kart() const;
    const ModTanimi& mod() const { return *mod_; }
    const DetayTanimi& tanim() const { return *t_; }
    // Whether a file of this page's mode is shown (save, close and the tools are usable).
    bool dosya_gosteriliyor() const { return durum_ == Durum::Dosya; }

    // The store the page uses: the shell's.
    DBManager& depo_al() const;
    // Opens a written calendar file; the platform's default opener unless set (tests).
    std::function<bool(const QString&)> takvim_acici;

    // --- page state ------------------------------------------------------------------------------
    std::optional<qint64> aktif_dosya_id;
    SayfaAnahtari donus_sayfasi;
    GecisVerisi donus_verisi;
    QMap<QString, QLineEdit*> detay_entries;
    QPlainTextEdit* txt_detay_konu = nullptr;
    QComboBox* cmb_sonuc = nullptr;
    QComboBox* cmb_arb_turu_detay = nullptr; // mediation only
    ModTarafYonetimiPaneli* panel_taraflar = nullptr;
    QTableView* tree = nullptr;
    QPointer<QWidget> panel_evraklar;
    qint64 mevcut_ek1 = 0;
    qint64 mevcut_ek2 = 0;
    QString mevcut_ucret;
    QString mevcut_durum;

    QPushButton* btn_kaydet = nullptr;
    QPushButton* btn_kapat = nullptr;
    QPushButton* btn_geri = nullptr;
    QPushButton* btn_klasor = nullptr;
    QPushButton* btn_not = nullptr;
    QPushButton* btn_notlar = nullptr;
    QPushButton* btn_masraf = nullptr; // conciliation only
    QPushButton* btn_sure = nullptr;
    QPushButton* btn_takvim = nullptr;
    QLabel* lbl_durum = nullptr;
    QSplitter* yatay_bolme = nullptr;
    QSplitter* dikey_bolme = nullptr;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    enum class Durum { Bos, Dosya, BaskaMod, Yok };
    void arayuz_olustur();
    QWidget* kart_olustur(QWidget* ust);
    QWidget* arac_cubugu_olustur(QWidget* ust);
    void sag_bolme_olustur(QFrame* sag);
    void kart_bosalt();
    void kart_yaz(const DetayKarti& k);
    void durumu_uygula(Durum d, const QString& satir = {});

    const ModTanimi* mod_;
    const DetayTanimi* t_;
    EvrakOkuyucu* evrak_okuyucu_ = nullptr;
    Durum durum_ = Durum::Bos;
};

} // namespace mirvelta::ui

#pragma once
// The new-case page of either mode: one implementation, driven by the mode description and the form
// model's description of the mode (YeniDosyaTanimi). YeniDosyaSayfasi and ArbYeniDosyaSayfasi only pick
// the mode. Every user action goes to the form model (core/modeller/yeni_dosya_formu.h); the widgets are
// then redrawn from it.

#include "core/modeller/yeni_dosya_formu.h"
#include "core/modeller/yz_doldurma.h"
#include "ui/sayfa/arka_is.h"
#include "ui/sayfa/sayfa.h"

#include <QMap>
#include <QPushButton>
#include <QStringList>

#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStandardItemModel;
class QTableView;
class QMimeData;
class QVBoxLayout;

namespace mirvelta {
class DBManager;
}

namespace mirvelta::ui {

// The load button: a click opens the file dialog, a drop of local files loads them.
class BelgeBirakmaButonu : public QPushButton {
    Q_OBJECT
public:
    explicit BelgeBirakmaButonu(QWidget* parent = nullptr);
    // The local files of a drop, in the order given; anything else (a link, a folder) is left out.
    static QStringList yerel_dosyalar(const QMimeData* veri);

signals:
    void birakildi(const QStringList& yollar);

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
};

class ModYeniDosyaSayfasi : public Sayfa {
    Q_OBJECT
public:
    ModYeniDosyaSayfasi(const ModTanimi& mod, QWidget* parent, KabukArayuzu* controller);

    // The data is ignored: the case fields, the subject and the parties are emptied, documents stay.
    void on_show(const GecisVerisi& data) override;
    const ModTanimi& mod() const { return *mod_; }

    // --- Document import (the load button, the file dialog, a drop) -----------------------------------
    void dosya_sec_dialog();
    void dosya_birakildi(const QStringList& yollar);
    // Documents and auto-fill run in the background; true while either is still running (tests wait).
    bool arka_plan_suruyor() const;
    void _evrak_onizle(const QString& yol);
    void _evrak_ac();
    void _evrak_kaldir(const QString& yol);

    // --- Parties ---------------------------------------------------------------------------------------
    void listeyi_yenile();
    void on_select();
    void kisi_ekle();
    void kisi_guncelle();
    void kisi_sil();
    void girisleri_temizle();
    void vekil_turu_otomatik_sec();

    // --- Auto-fill, AI fill, reset, save -------------------------------------------------------------
    void verileri_cek();
    // "📝 AI ÖZET" and the data button: the checks, then one worker per press; its result comes back to
    // this page on the interface thread (never to a page that is gone) and goes through the form model.
    void ai_ile_analiz_et();
    void ai_ile_tum_verileri_cek();
    void sayfayi_komple_temizle(bool metni_sil = true);
    void kaydet();

    // The page's own modal dialogs; the calling handler waits while the event loop keeps running.
    void _show_inline_alert(const QString& title, const QString& message,
                            const QString& level = QStringLiteral("info"));
    bool _ask_inline_confirm(const QString& title, const QString& message);
    void _center_popup(QWidget* popup, int width, int height);

    // Seams: the file dialog (filters in Qt form; the chosen paths in order) and the two dialogs. The
    // page uses the real ones unless a test replaces them.
    std::function<QStringList(const QStringList& filtreler)> dosya_secici;
    std::function<void(const QString& baslik, const QString& mesaj, const QString& seviye)> uyari_goster;
    std::function<bool(const QString& baslik, const QString& mesaj)> onay_sor;

    yeni_dosya::YeniDosyaFormu form;

    // Widgets, named after what they show.
    QMap<QString, QLineEdit*> entries;
    QMap<QString, QLabel*> labels;
    QPlainTextEdit* txt_konu = nullptr;
    QComboBox* cmb_arb_turu = nullptr; // mediation only
    QMap<QString, QWidget*> taraf_ent; // QComboBox for "tur" and "vekil_turu", QLineEdit otherwise
    QTableView* tree = nullptr;
    QStandardItemModel* tree_modeli = nullptr;
    BelgeBirakmaButonu* lbl_drop = nullptr;
    QPushButton* btn_oto_doldur = nullptr;
    QPushButton* btn_ai_ozet = nullptr;
    QPushButton* btn_ai_ayristir = nullptr;
    QPushButton* btn_ekle = nullptr;
    QPushButton* btn_guncelle = nullptr;
    QPushButton* btn_sil = nullptr;
    QPushButton* btn_kaydet = nullptr;
    QPushButton* btn_temizle = nullptr;
    QFrame* evrak_paneli = nullptr;
    QWidget* evrak_listesi = nullptr;
    QFrame* onizleme_cercevesi = nullptr;
    QLabel* lbl_onizleme = nullptr;
    QPushButton* btn_ac = nullptr;
    QPushButton* btn_gizle = nullptr;
    QPlainTextEdit* txt_onizleme = nullptr;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    QWidget* sol_sutun();
    QWidget* sag_sutun();
    QWidget* taraf_bolumu();
    void formu_yansit();
    void girisleri_yansit();
    void taraflari_yansit();
    void belgeleri_yansit();
    void yukle_durumunu_yansit();
    void mesaj_goster(const yeni_dosya::DoldurmaMesaji& m);
    void yz_baslat(yeni_dosya::YzIslem islem, const yeni_dosya::YzBaslangic& b);
    void yz_adimi_yansit(const yeni_dosya::YzAdim& a);
    void mesajlari_goster(const QList<yeni_dosya::DoldurmaMesaji>& mesajlar);
    DBManager& depo_al();

    const ModTanimi* mod_;
    QVBoxLayout* evrak_satirlari_ = nullptr;
    bool yansitiliyor_ = false;
    bool kayit_suruyor_ = false;
    void belgeleri_okut(const QStringList& yollar, bool birakildi);
    void oto_doldur_mesgul(bool mesgul);
    // The AI requests (network only: nobody waits for them when the page goes).
    ArkaIsler isler_{this};
    // Reading imported documents and the auto-fill rules: off the interface thread, only the newest
    // request of each is applied (another document loaded, or a reset, makes a running one stale).
    ArkaIsler okuma_isleri_{this};
    ArkaIsler doldurma_isleri_{this};
};

} // namespace mirvelta::ui

#pragma once
// The parties panel of either mode's detail page: the multi-select table of the loaded file's parties,
// the form, EKLE / GÜNCELLE / SİL / TEMİZLE and the WhatsApp button. One implementation driven by the
// detail description; ArbTarafYonetimiPaneli and TarafYonetimiPaneli only pick it. The rules and the store
// operations are TarafPaneliModeli's; the widget mirrors it.

#include "core/modeller/taraf_paneli_modeli.h"
#include "core/servisler/whatsapp.h"

#include <QMap>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace mirvelta {
class DBManager;
}

namespace mirvelta::ui {

class KabukArayuzu;

class ModTarafYonetimiPaneli : public QWidget {
    Q_OBJECT
public:
    ModTarafYonetimiPaneli(const DetayTanimi& t, QWidget* parent, KabukArayuzu* controller,
                           std::optional<qint64> dosya_id = std::nullopt);


    void dosya_yukle(std::optional<qint64> dosya_id);
    // A file that cannot be shown: the table emptied, the file and the remembered party forgotten.
    void bosalt();
    void on_taraf_select();
    void formu_temizle();
    void kisi_ekle();
    void kisi_guncelle();
    void kisi_sil();
    void wa_gonder();
    void _wa_secim_popup(const QString& tel_taraf, const QString& tel_vekil, const QString& kisi,
                         const QString& kisi_vekil, const QString& dosya_no);
    // Whether the form's store buttons may be used (a file of this page's mode is shown).
    void duzenlenebilir(bool evet);

    std::optional<qint64> aktif_dosya_id() const { return model_.aktif_dosya_id(); }
    std::optional<qint64> secili_taraf_id() const { return model_.secili_taraf_id(); }
    // The party ids of the selected rows, in table order.
    QList<qint64> selection() const;
    TarafPaneliModeli& model() { return model_; }
    const DetayTanimi& tanim() const { return *t_; }

    KabukArayuzu* controller = nullptr;
    QMap<QString, QWidget*> taraf_ent;
    QTableView* tree = nullptr;
    QPushButton* btn_ekle = nullptr;
    QPushButton* btn_guncelle = nullptr;
    QPushButton* btn_sil = nullptr;
    QPushButton* btn_temizle = nullptr;
    QPushButton* btn_whatsapp = nullptr;

private:
    void arayuz_olustur();
    TarafFormu form() const;
    void form_doldur(const TarafFormu& f);
    DBManager& depo_al();
    QString dosya_no();

    const DetayTanimi* t_;
    TarafPaneliModeli model_;
};

// The recipient choice of the mediation panel when the party and its representative both have numbers.
class WaSecimPenceresi : public QWidget {
    Q_OBJECT
public:
    WaSecimPenceresi(QWidget* master, const ArbWaSecimi& secim,
                     std::function<void(QList<WhatsAppAlici>)> gonder);

    QCheckBox* kutu_taraf = nullptr;
    QCheckBox* kutu_vekil = nullptr;
    QPushButton* btn_gonder = nullptr;
};

} // namespace mirvelta::ui

#pragma once
// The status page of the open files of the working mode: four cards that count and filter, the table of
// remaining days coloured by the warning limit, the search, and the double click to the detail page.
// The rules are core/modeller/durum_analizi_modeli.h; a show checks the data on a worker and builds the
// table again only when its signature changed.

#include "core/modeller/durum_analizi_modeli.h"
#include "ui/bilesenler/renkler.h"
#include "ui/sayfa/arka_is.h"
#include "ui/sayfa/sayfa.h"

#include <QMap>
#include <optional>

class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace mirvelta::ui {

class DurumlarimSayfasi : public Sayfa {
    Q_OBJECT
public:
    DurumlarimSayfasi(QWidget* parent, KabukArayuzu* controller);

    // The data is ignored; 200 ms later the data is checked on a worker.
    void on_show(const GecisVerisi& data) override;

    // "🔄 Yenile", a card, a key in the search field: the view is built again at once.
    void zorla_yenile();
    void verileri_yukle_senkron_ilk();
    void arkaplan_veri_kontrolu_baslat();
    void arayuzu_guncelle(const QList<DosyaListeSatiri>& dosyalar, int uyari_limiti, CalismaModu mod,
                          const QString& yeni_imza);
    void filter_table(DurumFiltresi filtre);
    void on_double_click();
    void export_excel();
    // The table's look in the current appearance (again at every show).
    void stil_ayarla();
    // A right click at `konum` of the table's viewport: selects the row there and shows the menu.
    void sag_tik(const QPoint& konum);

    DurumFiltresi aktif_filtre = DurumFiltresi::Tumu;
    QString arama_metni;
    std::optional<QString> son_veri_imzasi;

    QLabel* lbl_baslik = nullptr;
    QPushButton* btn_yenile = nullptr;
    QLineEdit* ent_search = nullptr;
    QPushButton* btn_excel = nullptr;
    QTableView* tree = nullptr;
    QMenu* popup_menu = nullptr;
    struct Kart {
        QFrame* cerceve = nullptr;
        QLabel* deger = nullptr;
    };
    QMap<DurumFiltresi, Kart> cards;
    DurumTabloModeli model;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void kart_ekle(int sutun, const QString& baslik, const QString& ikon, const SabitRenk& renk,
                   DurumFiltresi filtre, QGridLayout* izgara);
    void kart_cercevelerini_boya();
    void sutunlari_genislet();
    ArkaIsler isler_{this};
};

} // namespace mirvelta::ui

#pragma once
// The home page of either mode: one implementation, driven by the mode description. UzlastirmaAnaSayfa
// and ArabuluculukAnaSayfa only pick the description. Its texts, figures, list rows, blinking and live
// search come from the core model (core/modeller/ana_sayfa_modeli.h); the widgets only mirror them.
//
// Top to bottom: four status capsules, then two equal halves: the dashboard (collection progress, the
// ring chart of results, mean closing time, the leading area) and the quick-action panel (live search and
// six tiles). A capsule replaces the halves by a list of case files, or by the split view of closed files.

#include "core/modeller/ana_sayfa_modeli.h"
#include "core/sabitler.h"
#include "ui/arac_pencereleri/arac_pencereleri.h"
#include "ui/bilesenler/renkler.h"
#include "ui/sayfa/arka_is.h"
#include "ui/sayfa/sayfa.h"

#include <QList>
#include <QMap>
#include <QPointer>

#include <functional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;
class QFrame;
class QPieSeries;
class QChartView;
class QModelIndex;

namespace mirvelta {
class DBManager;
}

namespace mirvelta::ui {

class CanliAramaKlavyesi;

class ModAnaSayfasi : public Sayfa {
    Q_OBJECT
public:
    ModAnaSayfasi(const ModTanimi& mod, QWidget* parent, KabukArayuzu* controller);
    ~ModAnaSayfasi() override;

    // An AnaSayfaGorunumu or empty; empty after the first show does nothing.
    void on_show(const GecisVerisi& data) override;
    // Closes any open view and shows the dashboard and the quick-action panel.
    void show_default_view() override;

    // --- Views ---------------------------------------------------------------------------------------
    void on_capsule_click(AnaSayfaGorunumu filtre);
    void show_list_view(const QString& title, AnaSayfaGorunumu filtre, const SabitRenk& renk);
    void show_split_view(const SabitRenk& renk);
    void show_acik_dosyalar_view();
    void _ensure_focus();

    // --- Refresh -------------------------------------------------------------------------------------
    // Starts one refresh pass on a worker thread, unless one is running.
    void _background_update();
    // Writes the figures of a pass into capsules and cards (the conciliation page only when they changed).
    void _update_ui(const IstatistikSozlugu& stats);
    void _update_dashboard_cards(const IstatistikSozlugu& stats);
    void _update_donut_chart(const IstatistikSozlugu& stats);
    // The slices' edge colours: the card's colour between slices, none to see on a ring of one slice.
    void halka_kenarlari(const QColor& zemin);

    // --- Lists ---------------------------------------------------------------------------------------
    QTableView* create_treeview(QWidget* parent, const SabitRenk& renk, bool kritik = false);
    void liste_verilerini_doldur(QTableView* tablo, AnaSayfaGorunumu filtre);
    void dosya_detayina_git(QTableView* tablo);
    void _start_sequential_blink_animation(QTableView* tablo, const QList<qint64>& satirlar);

    // --- Quick actions and live search ----------------------------------------------------------------
    void live_search();
    // Builds the search texts on a worker when they are missing or older than the store; once they
    // arrive, the typed text is searched again. A keystroke never reads the store itself.
    void arama_dizinini_tazele();
    void _clear_search_results();
    void toplanti_planla();
    void mevzuat_arama_ac();
    void son_acilan_dosyalar();
    void ucret_hesapla();
    void notlar_ve_toplantilar();
    void finans_ve_tahsilat();
    // Runs `is` on the next turn of the event loop, only if the page still exists; failures are ignored.
    void _hizli_islem_guvenli(std::function<void()> is);

    // Seam: the opener of the tool windows; empty: the table's opener with this page's shell (tests replace
    // it). The store comes from the shell.
    std::function<void(AracPenceresi pencere, QWidget* parent, CalismaModu mod)> arac_acici;

    AnaSayfaModeli model;
    CanliArama arama;
    YanipSonme yanip_sonme;

    // Widgets, named after what they show.
    QMap<AnaSayfaGorunumu, QPushButton*> capsule_widgets;
    QProgressBar* financial_progress = nullptr;
    QLabel* financial_label = nullptr;
    QLabel* financial_waiting = nullptr;
    QLabel* perf_days = nullptr;
    QLabel* leader_area = nullptr;
    QLabel* leader_percent = nullptr;
    QChartView* donut_canvas = nullptr;
    QPieSeries* donut_seri = nullptr;
    QLabel* donut_merkez = nullptr;
    QList<QLabel*> donut_lejantlari; // agreed, failed, ongoing
    QFrame* chart_frame = nullptr;
    QFrame* feed_frame = nullptr;
    QWidget* body_container = nullptr;
    QPointer<QFrame> list_view_container;
    QPointer<QTableView> acik_tablo;               // the table of the open list view
    QList<QPointer<QTableView>> bolunmus_tablolar; // left, right of the split view
    QLineEdit* search_entry = nullptr;
    QFrame* search_results_overlay = nullptr;
    QList<QFrame*> search_result_cards;
    CanliAramaKlavyesi* arama_klavyesi = nullptr; // arrows, Enter and Escape between field and cards
    QList<QFrame*> kutucuklar;            // the six tiles in grid order
    QTimer* periyodik_yenileme = nullptr; // mediation only

    // Passes started and figures written, for tests.
    int gecis_sayisi = 0;
    int yazma_sayisi = 0;

signals:
    // After the figures of a pass were handled (written or not).
    void gecis_tamamlandi();
    // After new search texts arrived (and the typed text was searched with them).
    void arama_dizini_hazir();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    DBManager& depo_al();
    void kapsul_bar_kur(QGridLayout* ana);
    void pano_kur();
    void create_hizli_islemler();
    QFrame* kart(int satir, int sutun, const RenkCifti& zemin, const SabitRenk& kenar, const QString& ikon,
                 const QString& baslik, QWidget** icerik);
    void _quick_action_card(QGridLayout* izgara, int satir, int sutun, const QString& ikon,
                            const QString& baslik, const QString& alt_baslik, const SabitRenk& ikon_rengi);
    void _create_single_line_result(const DosyaListeSatiri& satir, int y);
    void gorunum_kapat();
    QFrame* gorunum_cercevesi(bool saydam);
    void arama_kartlarini_yerlestir();
    void boya(bool koyu);
    void karta_tiklandi(qint64 id);
    // Opens the card's file on the next turn of the event loop (the cards go with it).
    void karti_ac(qint64 id);
    void kart_boya(QFrame* kart);
    void tile_calistir(void (ModAnaSayfasi::*islem)());
    void araci_ac(AracPenceresi pencere);

    bool arama_kuruluyor_ = false;
    // Last member: its jobs read the store and are waited for before the page's other parts go.
    ArkaIsler isler_{this};
};

} // namespace mirvelta::ui

#pragma once
// The main window: start-up with splash and health checks, the top bar with its floating menus, the page
// table and navigation, and the closing sequence.

#include "core/drive/drive_uploader.h"
#include "core/guncelleme/guncelleme.h"
#include "core/guvenlik_kontrol/guvenlik_kontrol.h"
#include "core/modeller/ust_bilgi_modeli.h"
#include "core/servisler/guncelleme_drive_servisi.h"
#include "core/sozluk/gecikmeler.h"
#include "gecis.h"
#include "ui/sayfa/arka_is.h"

#include <QList>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class QFrame;
class QLabel;
class QProgressBar;
class QKeyEvent;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace mirvelta {
class DBManager;
}

namespace mirvelta::platform {
class SonlandirmaDinleyici;
}

namespace mirvelta::ui {

class AcilisEkrani;
class GlobalAIAsdiraret;
class KayanYazi;
class SingleInstance;
class YuzenButon;

// One start-up health check: its splash name and the check itself (true: passed).
using SaglikKontrolu = mirvelta::SaglikKontrolu;

// What the shell uses of the services around it. The program fills it with its own objects (main.cpp);
// tests hand in their own. An empty function means the service is not there.
struct KabukBaglantilari {
    // Taking up the shared services on the first loop turn; a failure is thrown.
    std::function<void()> servisleri_al;
    // A setting of the store (key, default).
    std::function<QString(const QString&, const QString&)> ayar_getir;
    // shutdown() of the store: writes the database file and closes the store.
    std::function<void()> depo_kapat;
    // Whether the store holds its database file unreadable (then nothing is ever written over it).
    std::function<bool()> depo_dosyasi_okunamadi;
    // Why the installation file could not be read or written (then the store holds its file as
    // unreadable though it may not exist); empty when it is fine.
    std::function<QString()> kurulum_hatasi;
    // The health checks; without them the worker reports "Güvenlik modülü yok, atlanıyor...".
    std::optional<QList<SaglikKontrolu>> saglik_kontrolleri;
    // The exit backups: the local copy and the silent Drive upload.
    std::function<void()> yerel_yedek;
    std::function<void()> drive_yedek;
    // The reminder e-mail, started once per run.
    std::function<void()> hatirlatici_gonder;
    // Ends the process with `kod`; `hemen` when a worker is still running and must be abandoned.
    // Default: leave the event loop, or end at once when `hemen`.
    std::function<void(int kod, bool hemen)> sureci_bitir;
    // The exit question ("Evet, Çık" / "İptal"); default: the program's yes-or-no box.
    std::function<bool(const QString& baslik, const QString& mesaj)> cikis_sor;

    // force_save() of the store: writes the database file now; true when written.
    std::function<bool()> depo_kaydet;
    // Self-update: the quiet check and the whole download (the program: check_updates_only and
    // check_and_apply_updates); without the check there is no look for an update.
    std::function<guncelleme::GuncellemeDurumu()> guncelleme_kontrol;
    std::function<guncelleme::GuncellemeSonucu()> guncelleme_indir;
    // At start: the text of a failed apply of the last update (no value: nothing to say).
    std::function<std::optional<QString>()> onceki_guncelleme_sonucu;
    // At exit: a running download stops and removes what it wrote.
    std::function<void()> guncelleme_durdur;
    // A Drive uploader for one action of the main window, for the program folder; empty: Drive is not there.
    std::function<std::unique_ptr<DriveUploader>()> drive_yukleyici;

    int guncelleme_gecikmesi_ms = static_cast<int>(gecikme::GUNCELLEME_KONTROLU.count());
    // The store the chat asdiraret answers from, asked for after the services are taken up; without it (or
    // when it gives none) there is no chat.
    std::function<DBManager*()> depo;
    // The notes whose reminder date has come.
    std::function<QList<HatirlatmaSatiri>()> hatirlatma_bekleyen_notlar;
    // The announcement feed (worker thread): the list, or no value when the fetch failed.
    std::function<std::optional<QList<DuyuruOgesi>>()> duyurulari_getir;
    int hatirlatma_ilk_ms = static_cast<int>(gecikme::HATIRLATMA_ILK.count());
    int hatirlatma_araligi_ms = static_cast<int>(gecikme::HATIRLATMA_ARALIGI.count());
    int duyuru_yenileme_ms = static_cast<int>(gecikme::DUYURU_YENILEME.count());

    int kontrol_beklemesi_ms = static_cast<int>(gecikme::KONTROL_BEKLEMESI.count());
    int asama_beklemesi_ms = static_cast<int>(gecikme::ASAMA_BEKLEMESI.count());
    int cikis_kontrol_araligi_ms = static_cast<int>(gecikme::CIKIS_KONTROL_ARALIGI.count());
    int cikis_kontrol_sayisi = gecikme::CIKIS_KONTROL_SAYISI;
};

class UzlastirmaApp : public QWidget, public KabukArayuzu {
    Q_OBJECT
public:
    UzlastirmaApp(SingleInstance* single_instance, KabukBaglantilari baglantilar = {});
    ~UzlastirmaApp() override;

    // --- start-up ----------------------------------------------------------------------------------
    AcilisEkrani* create_splash_screen();
    void update_splash(int val, const QString& text);
    // Callable from the worker: posts update_splash to the interface thread.
    void gui_guncelle(int val, const QString& text);
    void _agir_importlar_sonra_baslat();
    void guvenli_baslat();
    void arka_planda_yukle();
    void arayuzu_baslat_final();
    void hata_goster_ve_kapat(const QString& hata_mesaji);
    static QString _app_logos_dizin();

    // --- interface and navigation ------------------------------------------------------------------
    void setup_main_interface();
    QPushButton* create_top_nav_btn(const QString& text, const QString& menu_key, int width);
    void switch_main_tab(const QString& menu_key, QPushButton* clicked_btn);
    void fill_floating_menu(const QString& menu_key);
    void execute_menu_command(const QString& page, const GecisVerisi& data);
    void _floating_menu_kapat() override;
    void _menu_hata_log(const QString& yer, const std::exception& exc);
    void create_frames();
    // Enters a page in `frames` and places it: the mode page over the whole window, the others in the
    // page container.
    void sayfa_kaydet(const SayfaAnahtari& anahtar, Sayfa* page);
    // What the page container holds for `page`: the scroll area around it (the page itself when it
    // has none).
    QWidget* sayfa_kabi(QWidget* page) const;
    void show_frame(const SayfaAnahtari& page_name, const GecisVerisi& data = {}) override;
    CalismaModu aktif_mod() const override { return calisma_modu; }
    void aktif_modu_ayarla(CalismaModu mod) override { calisma_modu = mod; }
    void mod_degistir();
    // Ends the event loop without the closing sequence.
    void destroy();
    void _nav_lock_kaldir();
    void update_clock();
    void header_bilgi_guncelle() override {}
    DBManager& depo() override;
    void geri_yukleme_sonrasi_bitir() override;
    QString bekleyen_guncelleme_betigi() const override { return _guncelleme_batch_path; }
    void bekleyen_guncelleme_betigi_ayarla(const QString& yol) override { _guncelleme_batch_path = yol; }
    void sayfa_verilerini_yukle(const SayfaAnahtari& page_name) override {
        if (Sayfa* p = frames.value(page_name)) {
            p->verileri_yukle();
        }
    }
    void adirarei_baslat();

    // --- header: notice ticker, reminders, asdiraret button (ust_bilgi.cpp) ----------------------------
    void baslat_duyuru_sistemi();
    void _duyuru_icerigini_yukle();
    // The feed's new list, on the interface thread; the ticker reloads when it changed.
    void duyurulari_ayarla(const std::optional<QList<DuyuruOgesi>>& yeni);
    void _hatirlatma_kontrol();
    void yuzen_adirare_butonunu_olustur();
    void ozel_sohbet_ac();
    bool adirare_penceresini_tasi();
    void konumlandirma_dongusu();
    void arka_plan_guncelleme();
    // The floating button was clicked: open, show or hide the chat window.
    void adirare_tiklandi();
    // The reminder check and the feed refresh, started by the final start.
    void ust_bilgi_zamanlayicilari();

    std::optional<QList<DuyuruOgesi>> duyuru;
    QPointer<KayanYazi> marquee_canvas;
    std::unique_ptr<GlobalAIAsdiraret> global_adirare;
    QPointer<YuzenButon> adirare_penceresi;
    int konum_duzeltme_sayaci = 0;

    // --- update and Drive ----------------------------------------------------------------------------
    // Looks for an update on a worker and asks before downloading (once, 30 s after the start).
    void _arka_plan_guncelleme_kontrol();
    // The update-ready dialog.
    void _guncelleme_sonuc(bool guncelleme_yapildi, const std::optional<QString>& yeni_surum,
                           const std::optional<QString>& batch_path);
    // The Drive menu below "☁️ Drive İşlemleri" and its two actions.
    void _drive_islemleri_popup();
    void google_drive_yedekle();
    void google_drive_senkronize();

    // --- closing -----------------------------------------------------------------------------------
    void cikis_onay();
    void on_closing();
    // The data part of the closing sequence, for a termination without the exit dialog (a signal,
    // the user logging out): the store writes the database file, then the guard is released.
    void veri_kapanisi();
    // A termination request: the data part, then the program ends with exit code 0.
    void sonlandirma_istegi();

    // The page that the container shows (or the mode page while it is raised).
    QString gorunen_sayfa() const;

    // --- state -------------------------------------------------------------------------------------
    SingleInstance* single_instance = nullptr;
    std::atomic<bool> is_running{true};
    bool resize_kilit = false;
    QSet<qint64> _gosterilen_hatirlatmalar;
    QString _guncelleme_batch_path;

    QPointer<AcilisEkrani> splash;
    QPointer<QLabel> lbl_loading;
    QPointer<QProgressBar> progress;
    // Set by the start-up worker before its 65 % stage: the store is in use by the window.
    std::atomic<bool> db_saklandi{false};

    CalismaModu calisma_modu = CalismaModu::Uzlastirma;
    QMap<SayfaAnahtari, QPointer<Sayfa>> frames;

    QFrame* top_bar = nullptr;
    QFrame* notice_frame = nullptr;
    QStackedWidget* container = nullptr;
    QLabel* lbl_clock = nullptr;
    QPushButton* btn_drive = nullptr;
    QMap<QString, QPushButton*> nav_buttons;
    QString _aktif_nav_key = QStringLiteral("files");
    QString aktif_key;
    QPointer<QWidget> floating_menu;
    QPointer<QWidget> floating_menu_inner;
    QList<QPointer<QWidget>> _floating_menus;
    QPoint menu_konumu;
    QTimer* _hover_open_timer = nullptr;
    QTimer* _hover_close_timer = nullptr;

    bool _nav_lock = false;
    QPointer<QTimer> pending_on_show_id;

    // Closing: whether the exit backups ran to the end, and how many polls were made.
    bool yedek_tamamlandi() const { return yedek_bitti_ && yedek_bitti_->load(); }
    int cikis_kontrolleri = 0;

signals:
    // Each step the splash shows (percent, status text).
    void splash_guncellendi(int val, const QString& text);
    // The final start has finished (the mode-selection page is up).
    void baslangic_tamamlandi();

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void bekle(int ms);
    // The start-up worker failed: writes "hata_logu.txt" and posts the error box (worker thread).
    void baslatma_hatasi(const QString& hata);
    void sureci_bitir(int kod, bool hemen);
    void ana_pencereyi_goster();
    // The window's minimum size bounded by the screen's work area.
    void pencereyi_ekrana_sigdir();
    void yazi_tipi_ve_renkleri(QPushButton* b, bool aktif);
    void _on_nav_hover_enter(const QString& menu_key);
    void _on_nav_hover_leave(const QString& menu_key);
    void _do_hover_open(const QString& menu_key);
    void _floating_menu_enter();
    void _floating_menu_leave();
    void menu_ac(const QString& menu_key, QPushButton* dugme);
    // A new floating menu window below `dugme`, entered as `floating_menu`; its entries come after.
    QWidget* yuzen_menu_olustur(const QString& menu_key, QPushButton* dugme);
    QPushButton* menu_ogesi(const QString& metin, QWidget* ust);
    // The keyboard on a menu button (reached by Tab): Enter or Space opens its menu (or its page), Down
    // and Up choose an entry of the open menu (Down opens it first), Enter or Space runs the chosen
    // entry, Escape closes the menu. True when the key was used.
    bool nav_tusu(const QString& menu_key, const QKeyEvent* tus);
    // Marks entry `sira` of the open menu as chosen (-1: none) and returns it.
    QPushButton* menu_ogesi_sec(int sira);
    // The chosen entry of the open menu, or -1.
    int secili_menu_ogesi() const;
    // The menu buttons take the keyboard focus only while a page (not the mode page) is shown.
    void ust_cubuk_klavyesi(bool acik);
    // What the update and Drive sequences get of the window: its services, its dialogs, its jobs.
    GuncellemeDriveBaglantilari servis_baglantilari() const;
    ServisDiyaloglari servis_diyaloglari();
    ArkaCalistirici servis_calistiricisi();
    // The Drive button while an action runs ("⏳ Bekleniyor...", disabled) and after it.
    void drive_dugmesi(bool bekliyor);
    void odak_degisti(QWidget* eski, QWidget* yeni);
    void logo_ortala();
    void pencere_simgesi();
    void okunamayan_dosya_uyarisi();
    void cikis_bekle();
    void cikisi_bitir();
    template <typename F> void menu_korumali(const QString& yer, F&& is);

    KabukBaglantilari b_;
    std::unique_ptr<platform::SonlandirmaDinleyici> sonlandirma_;
    QWidget* logo_kutusu_ = nullptr;
    QString hover_key_;
    QTimer* nav_kilit_zamanlayici_ = nullptr;
    TekSeferlikBaslatma adirare_baslatma_;
    QTimer* hatirlatma_zamanlayici_ = nullptr;
    QTimer* duyuru_zamanlayici_ = nullptr;
    QTimer* konum_zamanlayici_ = nullptr;
    bool veri_kapatildi_ = false;
    bool bitiyor_ = false;
    bool kapaniyor_ = false;
    bool cikis_soruluyor_ = false;
    QPointer<QWidget> bekleme_penceresi_;
    std::shared_ptr<std::atomic<bool>> yedek_bitti_;
    bool yedek_isci_calisiyor_ = false;
    // Daemon workers of the window still running (the reminder e-mail).
    std::shared_ptr<std::atomic<int>> arka_isciler_ = std::make_shared<std::atomic<int>>(0);
    QTimer* saat_zamanlayici_ = nullptr;

    // The start-up worker: joined when the window goes; its pauses end at once when it is asked to stop.
    std::thread baslangic_iscisi_;
    std::mutex bekleme_kilidi_;
    std::condition_variable bekleme_kosulu_;
    bool dur_ = false;
    // The window's own jobs (update check and download, Drive actions).
    ArkaIsler isler_{this};
};

} // namespace mirvelta::ui

// UzlastirmaApp: construction, the staged start and the closing sequence.
#include "uzlastirma_app.h"

#include "global_ai_adirare.h"
#include "yuzen_buton.h"

#include "acilis_ekrani.h"
#include "core/platform/platform.h"
#include "core/platform/sonlandirma.h"
#include "core/sabitler.h"
#include "core/sozluk/ayar_anahtarlari.h"
#include "core/veritabani/dbmanager.h"
#include "kayitlar.h"
#include "ui/bilesenler/olcekleme.h"
#include "tek_ornek.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/modern_alert.h"
#include "ui/bilesenler/renkler.h"
#include "ui/bilesenler/tema.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>

namespace mirvelta::ui {

namespace {

// The messages are read as UTF-8, the encoding QString::toStdString writes, so Turkish letters
// survive the trip through std::exception.
QString hata_metni(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

// An error box over the main window that returns only once the user has closed it.
void hata_kutusu_bekle(QWidget* pencere, const QString& baslik, const QString& mesaj) {
    // The modal needs the registered main window under it. For another window, or when the modal
    // throws, the general error box below takes over, so the message is not lost.
    if (pencere != nullptr && ana_pencere() == pencere) {
        try {
            ModernModal::bekle(new ModernAlert(pencere, baslik, mesaj, QStringLiteral("error")));
            return;
        } catch (const std::exception& e) {
            qWarning().noquote() << baslik + QStringLiteral(": ") + hata_metni(e);
        }
    }
    modern_showerror(baslik, mesaj);
}

} // namespace

UzlastirmaApp::UzlastirmaApp(SingleInstance* guard, KabukBaglantilari baglantilar)
    : QWidget(nullptr), single_instance(guard), b_(std::move(baglantilar)) {
    // Gives the guard the window to raise when a second start sends its signal; the destructor
    // takes it back.
    if (single_instance != nullptr) {
        single_instance->app = this;
    }
    setWindowTitle(QStringLiteral("Mirvelta"));
    ekran_olcegini_uygula();
    arka_isleri_ac();

    // Ends the navigation lock that arayuzu_baslat_final sets just before it starts this timer.
    nav_kilit_zamanlayici_ = new QTimer(this);
    nav_kilit_zamanlayici_->setSingleShot(true);
    connect(nav_kilit_zamanlayici_, &QTimer::timeout, this, &UzlastirmaApp::_nav_lock_kaldir);

    ana_pencere_ayarla(this);
    hide();
    splash = create_splash_screen();

    // A termination request closes the data and ends the process without the exit question; the
    // listener's number makes no difference.
    sonlandirma_ = std::make_unique<platform::SonlandirmaDinleyici>([this](int) { sonlandirma_istegi(); });
    if (auto* uyg = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Qt emits this when the desktop session ends. The data is closed within the signal, since
        // the system may end the process soon after.
        connect(uyg, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { sonlandirma_istegi(); });
        // Catches exits of the event loop that did not pass through on_closing; veri_kapanisi does
        // its work once, so an earlier call is no problem.
        connect(uyg, &QCoreApplication::aboutToQuit, this, &UzlastirmaApp::veri_kapanisi);
    }
    // A zero timer fires once the event loop runs, so loading starts after the constructor has
    // returned.
    QTimer::singleShot(0, this, &UzlastirmaApp::_agir_importlar_sonra_baslat);
}

UzlastirmaApp::~UzlastirmaApp() {
    // The start-up worker uses this object, so it is told to stop and joined before the members it
    // works with go away.
    is_running = false;
    {
        // dur_ changes under the mutex; otherwise the worker could test it, miss the notification
        // and sleep out its whole pause.
        std::lock_guard<std::mutex> l(bekleme_kilidi_);
        dur_ = true;
    }
    bekleme_kosulu_.notify_all();
    if (baslangic_iscisi_.joinable()) {
        baslangic_iscisi_.join();
    }
    // The list holds QPointers: a menu already deleted elsewhere reads as null, and deleting null
    // does nothing.
    for (const QPointer<QWidget>& m : _floating_menus) {
        delete m.data();
    }
    global_adirare.reset();
    delete adirare_penceresi.data();
    delete splash.data();
    delete bekleme_penceresi_.data();
    // Cleared only while it still points here, so a window registered later by someone else is
    // left in place.
    if (single_instance != nullptr && single_instance->app == this) {
        single_instance->app = nullptr;
    }
    if (ana_pencere() == this) {
        ana_pencere_ayarla(nullptr);
    }
}

// --- start-up ---------------------------------------------------------------------------------------

QString UzlastirmaApp::_app_logos_dizin() {
    const QString exe = QCoreApplication::applicationDirPath();
    for (const QString& aday : {exe, QDir(exe).filePath(QStringLiteral("_internal")), KAYNAK_DIZINI()}) {
        if (QFileInfo(QDir(aday).filePath(QStringLiteral("logos"))).isDir()) {
            return aday;
        }
    }
    return BASE_DIR();
}

AcilisEkrani* UzlastirmaApp::create_splash_screen() {
    auto* s = new AcilisEkrani(_app_logos_dizin());
    lbl_loading = s->lbl_loading;
    progress = s->progress;
    s->show();
    // Painted at once, because the event loop may not be running yet and a normal update would
    // wait for it.
    s->repaint();
    return s;
}

// Must run on the interface thread; the worker goes through gui_guncelle. Once the splash is gone
// the call does nothing and emits no signal.
void UzlastirmaApp::update_splash(int val, const QString& text) {
    if (!splash) {
        return;
    }
    if (progress) {
        progress->setValue(val);
    }
    if (lbl_loading) {
        lbl_loading->setText(text);
    }
    // A direct repaint shows the new text even when the next step keeps the interface thread busy.
    splash->repaint();
    emit splash_guncellendi(val, text);
}

// Callable from the worker: the value and text are copied into a queued call that runs on the
// interface thread. Calls made after closing has begun are dropped.
void UzlastirmaApp::gui_guncelle(int val, const QString& text) {
    if (!is_running) {
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, val, text] { update_splash(val, text); }, Qt::QueuedConnection);
}

void UzlastirmaApp::_agir_importlar_sonra_baslat() {
    update_splash(0, QStringLiteral("Kütüphaneler yükleniyor..."));
    QString hata;
    try {
        if (b_.servisleri_al) {
            b_.servisleri_al();
        }
    } catch (const std::exception& e) {
        hata = hata_metni(e);
    } catch (...) {
        hata = QStringLiteral("Bilinmeyen hata");
    }
    // An empty text means the services loaded; the start then goes on in guvenli_baslat after a
    // short delay.
    if (hata.isEmpty()) {
        QTimer::singleShot(gecikme::BASLATMA_GECIKMESI, this, &UzlastirmaApp::guvenli_baslat);
        return;
    }
    if (splash) {
        // The splash gets the first 50 characters and keeps its bar where it was; the box below
        // shows the whole message.
        update_splash(progress ? progress->value() : 0, QStringLiteral("Yükleme hatası: ") + hata.left(50));
        delete splash.data();
    }
    show();
    hata_kutusu_bekle(this, QStringLiteral("Başlatma Hatası"), hata);
    sureci_bitir(1, false);
}

void UzlastirmaApp::guvenli_baslat() {
    if (!is_running) {
        return;
    }
    update_splash(0, QStringLiteral("Sistem hazırlanıyor..."));
    setWindowTitle(QStringLiteral("Mirvelta - Başlatılıyor..."));
    // Kept as a member, not detached, so that the destructor can join it.
    baslangic_iscisi_ = std::thread([this] { arka_planda_yukle(); });
}

// A pause for the worker that ends early once the destructor sets dur_, so joining does not have
// to wait out the remaining stages.
void UzlastirmaApp::bekle(int ms) {
    std::unique_lock<std::mutex> l(bekleme_kilidi_);
    bekleme_kosulu_.wait_for(l, std::chrono::milliseconds(ms), [this] { return dur_; });
}

// Body of the start-up worker. It reaches widgets through queued calls, because Qt allows them to
// be used on the interface thread only. A failed check is shown as [HATA] but does not stop the
// start.
void UzlastirmaApp::arka_planda_yukle() {
    try {
        if (b_.saglik_kontrolleri) {
            // Each check moves the bar from yuzde to yuzde + 10 and the next starts 15 higher: 5
            // to 15, 20 to 30, 35 to 45, 50 to 60. A fifth would reach 75, and the bar would then
            // fall back to the 65 set below.
            int yuzde = 5;
            for (const SaglikKontrolu& k : *b_.saglik_kontrolleri) {
                const QString metin = k.ad + QStringLiteral(" kontrol ediliyor...");
                gui_guncelle(yuzde, metin);
                bool gecti = false;
                try {
                    // A check without a function, or one that throws, counts as failed.
                    gecti = k.kontrol && k.kontrol();
                } catch (...) {
                    gecti = false;
                }
                QString not_;
                // The note replaces the general text only after a passed check; if reading it
                // fails, the general text stays.
                if (gecti && k.not_) {
                    try {
                        not_ = k.not_();
                    } catch (...) {
                    }
                }
                gui_guncelle(yuzde + 10, (not_.isEmpty() ? metin : not_) +
                                             (gecti ? QStringLiteral(" [OK]") : QStringLiteral(" [HATA]")));
                bekle(b_.kontrol_beklemesi_ms);
                yuzde += 15;
            }
        } else {
            gui_guncelle(60, QStringLiteral("Güvenlik modülü yok, atlanıyor..."));
        }
        // Set before the interface is queued, since adirarei_baslat later reads it to decide
        // whether to send the reminders.
        db_saklandi = true;
        gui_guncelle(65, QStringLiteral("Dosya sistemi taranıyor..."));
        bekle(b_.asama_beklemesi_ms);
        gui_guncelle(90, QStringLiteral("Arayüz hazırlanıyor..."));
        bekle(b_.asama_beklemesi_ms);
        if (is_running) {
            QMetaObject::invokeMethod(this, &UzlastirmaApp::arayuzu_baslat_final, Qt::QueuedConnection);
        }
    } catch (const std::exception& e) {
        baslatma_hatasi(hata_metni(e));
    } catch (...) {
        // Nothing may leave the worker's body: the process would end without a word.
        baslatma_hatasi(QStringLiteral("Bilinmeyen hata"));
    }
}

void UzlastirmaApp::baslatma_hatasi(const QString& hata) {
    try {
        // The log is written first, on the worker, because the message queued next refers the user
        // to it.
        baslatma_hata_logu_yaz(QDir::currentPath(), hata);
        if (is_running) {
            QMetaObject::invokeMethod(
                this, [this, hata] { hata_goster_ve_kapat(hata); }, Qt::QueuedConnection);
        }
    } catch (...) {
        qWarning().noquote() << QStringLiteral("Başlatma hatası: ") + hata;
    }
}

void UzlastirmaApp::hata_goster_ve_kapat(const QString& hata_mesaji) {
    // Runs on the interface thread. The main window is shown, although it has no pages yet, to
    // carry the error box.
    delete splash.data();
    show();
    try {
        hata_kutusu_bekle(this, QStringLiteral("Başlatma Hatası"),
                          QStringLiteral("Program başlatılamadı.\n\nHata: ") + hata_mesaji +
                              QStringLiteral("\n\nDetaylar 'hata_logu.txt' dosyasına yazıldı."));
    } catch (...) {
    }
    // Reached even when the box itself throws, so a failed start still ends the process, with code
    // 1.
    sureci_bitir(1, false);
}

void UzlastirmaApp::pencere_simgesi() {
    const QDir logolar(QDir(_app_logos_dizin()).filePath(QStringLiteral("logos")));
    for (const char* ad : {"loco.ico", "robot1.ico", "logo.ico"}) {
        const QString yol = logolar.filePath(QString::fromLatin1(ad));
        const QIcon simge(yol);
        // A QIcon made from a file name is not null even when the file cannot be decoded; a
        // non-empty size list shows that an image was really read.
        if (QFileInfo::exists(yol) && !simge.availableSizes().isEmpty()) {
            setWindowIcon(simge);
            return;
        }
    }
    // Without the folder the PNG files need not be tried, and the window keeps its default icon.
    if (!logolar.exists()) {
        return;
    }
    for (const char* ad :
         {"logo_ana.png", "logo.png", "logo_256x256.png", "mirvelta_blue_final_256x256.png"}) {
        QPixmap resim;
        if (resim.load(logolar.filePath(QString::fromLatin1(ad)))) {
            setWindowIcon(QIcon(resim));
            return;
        }
    }
}

void UzlastirmaApp::arayuzu_baslat_final() {
    if (!is_running) {
        return;
    }
    try {
        update_splash(90, QStringLiteral("Modüller yükleniyor..."));
        // The theme is applied before setup_main_interface, so that the pages are built with its
        // colours.
        const QString tema = b_.ayar_getir ? b_.ayar_getir(ayar::TEMA.anahtar(), ayar::TEMA.varsayilan())
                                           : ayar::TEMA.varsayilan();
        Tema::ornek().uygula(tema);
        if (QScreen* ekran = screen()) {
            // The hidden window takes the size of the work area before its pages are made and laid
            // out.
            resize(ekran->availableGeometry().size());
        }
        pencere_simgesi();
        calisma_modu = CalismaModu::Uzlastirma;
        frames.clear();
        setup_main_interface();
        // Comes after the interface is built, because the minimum size is taken from its layout.
        pencereyi_ekrana_sigdir();
        show_frame(sayfa::GirisSecimEkrani);
        setWindowState(windowState() | Qt::WindowMaximized);
        update_splash(100, QStringLiteral("Hazır!"));
        // update_splash does nothing from here on; the main window appears after the short delay
        // set on the next line.
        delete splash.data();
        QTimer::singleShot(gecikme::PENCERE_GOSTERME_GECIKMESI, this, &UzlastirmaApp::ana_pencereyi_goster);
        // Locked until the timer runs out, so navigation stays blocked while the window comes up.
        _nav_lock = true;
        nav_kilit_zamanlayici_->start(gecikme::NAV_KILIDI);
        QTimer::singleShot(gecikme::ARKA_PLAN_BASLATMA, this, &UzlastirmaApp::adirarei_baslat);
        ust_bilgi_zamanlayicilari();
        QTimer::singleShot(b_.guncelleme_gecikmesi_ms, this, &UzlastirmaApp::_arka_plan_guncelleme_kontrol);
    } catch (const std::exception& e) {
        // A failed build does not end the process: the window is shown with the error, and the
        // signal below is emitted in this case too.
        delete splash.data();
        show();
        modern_showerror(QStringLiteral("Arayüz Hatası"),
                         QStringLiteral("Arayüz yüklenemedi:\n") + hata_metni(e));
    }
    emit baslangic_tamamlandi();
}

void UzlastirmaApp::ana_pencereyi_goster() {
    if (!is_running) {
        return;
    }
    // Repeated at the moment of showing, as the screen or its work area may have changed since the
    // interface was built.
    pencereyi_ekrana_sigdir();
    showMaximized();
    // Some window managers do not maximise on request; full screen then fills the display. The
    // offscreen platform has no such manager and is left as it is.
    if (!isMaximized() && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        showFullScreen();
    }
    raise();
    activateWindow();
    okunamayan_dosya_uyarisi();
    if (b_.onceki_guncelleme_sonucu) {
        // A text comes back only when there is something to report about the previous update.
        if (const std::optional<QString> m = b_.onceki_guncelleme_sonucu()) {
            modern_showwarning(QStringLiteral("Güncelleme Kurulamadı"), *m);
        }
    }
}

void UzlastirmaApp::pencereyi_ekrana_sigdir() {
    QScreen* ekran = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (ekran == nullptr) {
        return;
    }
    // The pages scroll inside the window, so the window never has to be larger than the work area.
    const QSize alan = ekran->availableGeometry().size();
    // Brings the layout up to date, so that minimumSizeHint reflects the widgets just added.
    if (layout() != nullptr) {
        layout()->activate();
    }
    // A hint of 1200 x 900 on a 911 x 512 work area becomes 911 x 512. A window without a layout
    // hints -1 x -1, which expandedTo raises to 0 x 0, since Qt does not accept a negative
    // minimum.
    setMinimumSize(minimumSizeHint().boundedTo(alan).expandedTo(QSize(0, 0)));
}

void UzlastirmaApp::okunamayan_dosya_uyarisi() {
    if (!b_.depo_dosyasi_okunamadi || !b_.depo_dosyasi_okunamadi()) {
        return;
    }
    const QString kurulum_hatasi = b_.kurulum_hatasi ? b_.kurulum_hatasi() : QString();
    if (!kurulum_hatasi.isEmpty()) {
        // The database file itself may well not exist: what failed is the installation file beside it.
        modern_showwarning(
            QStringLiteral("Kurulum Dosyası"),
            QStringLiteral("Program klasöründeki kurulum dosyası (%1) kullanılamıyor:\n")
                    .arg(QString::fromLatin1(KURULUM_DOSYASI)) +
                kurulum_hatasi +
                QStringLiteral("\n\nBu dosya olmadan veritabanı dosyası ne okunabilir ne yazılabilir: "
                               "bu çalışmada girdiğiniz bilgiler kaydedilmeyecek. Sorunu giderip (örneğin "
                               "diskte yer açıp) programı yeniden başlatın."));
        return;
    }
    modern_showwarning(
        QStringLiteral("Veritabanı Okunamadı"),
        QStringLiteral("Veritabanı dosyası okunamadı:\n") + QDir::toNativeSeparators(veritabani_yolu()) +
            QStringLiteral(
                "\n\nProgram bu çalışmada dosyanın üzerine hiçbir şey yazmayacak; dosya olduğu gibi "
                "korunuyor. Bu çalışmada girdiğiniz bilgiler kaydedilmeyecek.\n\nYedekleriniz \"") +
            QString::fromLatin1(BACKUP_DIR) + QStringLiteral("\" klasöründe:\n") +
            QDir::toNativeSeparators(yedek_klasoru()));
}

// --- closing ----------------------------------------------------------------------------------------

void UzlastirmaApp::closeEvent(QCloseEvent* e) {
    // sureci_bitir has already decided the end, so the window may close without a question.
    if (bitiyor_) {
        e->accept();
        return;
    }
    // The event is refused and the question asked from the event loop, so that no dialog runs
    // inside the event handler.
    e->ignore();
    QTimer::singleShot(0, this, &UzlastirmaApp::cikis_onay);
}

void UzlastirmaApp::cikis_onay() {
    // A close request while the question is open (a second click on the window's close mark) asks nothing
    // more: the open question answers both.
    if (kapaniyor_ || bitiyor_ || cikis_soruluyor_) {
        return;
    }
    cikis_soruluyor_ = true;
    // Resets the flag on every way out, an exception from the dialog included; otherwise later
    // close requests would be ignored.
    const auto bitince = qScopeGuard([this] { cikis_soruluyor_ = false; });
    const QString baslik = QStringLiteral("Programdan Çıkış");
    const QString mesaj = QStringLiteral(
        "Programdan çıkmak istediğinize emin misiniz?\n\nKaydedilmemiş değişiklikler kaybolacaktır.");
    const bool evet = b_.cikis_sor ? b_.cikis_sor(baslik, mesaj)
                                   : modern_askyesno(baslik, mesaj, this, QStringLiteral("Evet, Çık"),
                                                     QStringLiteral("İptal"), SoruTuru::Yikici);
    if (evet) {
        on_closing();
    }
}

// The connected store comes first; the program-wide db() serves when no getter is set or it
// returns null.
DBManager& UzlastirmaApp::depo() {
    if (b_.depo) {
        if (DBManager* d = b_.depo()) {
            return *d;
        }
    }
    return db();
}

void UzlastirmaApp::geri_yukleme_sonrasi_bitir() {
    // Marks the closing as begun, so neither the exit question nor the backup in on_closing can
    // start afterwards.
    kapaniyor_ = true;
    veri_kapanisi();
    sureci_bitir(0, false);
}

// Closes the data once, whichever caller comes first: on_closing, a termination request, a
// finished restore or aboutToQuit. The order matters: background jobs end, then the store closes,
// then the instance guard is released.
void UzlastirmaApp::veri_kapanisi() {
    if (veri_kapatildi_) {
        return;
    }
    // Set before the work, so that a call arriving during the shutdown returns at once.
    veri_kapatildi_ = true;
    is_running = false;
    // No job of a page or pop-up still reads or writes the store when it shuts down.
    arka_isleri_kapat();
    // An error while saving is logged and goes no further, so the guard below is still released.
    if (b_.depo_kapat) {
        try {
            b_.depo_kapat();
        } catch (const std::exception& e) {
            qWarning().noquote() << QStringLiteral("Çıkışta veritabanı kaydetme hatası: ") + hata_metni(e);
        } catch (...) {
            qWarning().noquote() << QStringLiteral("Çıkışta veritabanı kaydetme hatası: bilinmeyen hata");
        }
    }
    // Only now may a new start read the file.
    if (single_instance != nullptr) {
        try {
            single_instance->cleanup();
        } catch (...) {
        }
    }
}

void UzlastirmaApp::sonlandirma_istegi() {
    veri_kapanisi();
    // No new backup is started here. One that is already running is not waited for: the second
    // argument then asks for an immediate end.
    sureci_bitir(0, yedek_isci_calisiyor_ && !yedek_tamamlandi());
}

void UzlastirmaApp::on_closing() {
    if (kapaniyor_) {
        return;
    }
    kapaniyor_ = true;
    is_running = false;
    delete splash.data();
    _floating_menu_kapat();
    // Asked before the shutdown, which closes the store whatever state it was in.
    const bool okunamadi = b_.depo_dosyasi_okunamadi && b_.depo_dosyasi_okunamadi();
    // The store is closed before the backup thread starts, so the copies are made from a file that
    // is no longer being written.
    veri_kapanisi();

    try {
        auto* p = new QWidget(this, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        p->setObjectName(QStringLiteral("cikis_bekleme"));
        p->setAttribute(Qt::WA_ShowWithoutActivating);
        p->setStyleSheet(
            renkli(QStringLiteral("#cikis_bekleme { background: {CIKIS_ZEMIN}; }"
                                  "#cikis_cerceve { background: {CIKIS_CERCEVE}; border-radius: %1px; }"))
                .arg(olc(15)));
        const int g = olc(450);
        const int y = olc(130);
        p->setFixedSize(g, y);
        const QRect ana = frameGeometry();
        // Centred over the window: with a width of 1920 and g at 450, the left edge lies 735 px
        // in.
        p->move(ana.left() + static_cast<int>((ana.width() - g) / 2.0),
                ana.top() + static_cast<int>((ana.height() - y) / 2.0));
        auto* dis = new QVBoxLayout(p);
        dis->setContentsMargins(olc(5), olc(5), olc(5), olc(5));
        auto* cerceve = new QFrame(p);
        cerceve->setObjectName(QStringLiteral("cikis_cerceve"));
        dis->addWidget(cerceve);
        auto* ic = new QVBoxLayout(cerceve);
        ic->setContentsMargins(olc(40), olc(30), olc(40), olc(30));
        auto* yazi_l = new QLabel(QStringLiteral("⏳ Çıkılıyor, yedekleme yapılıyor..."), cerceve);
        yazi_l->setFont(yazi(QStringLiteral("Segoe UI"), 18, true));
        yazi_l->setStyleSheet(renkli(QStringLiteral("color: {BEYAZ}; background: transparent;")));
        yazi_l->setAlignment(Qt::AlignCenter);
        ic->addWidget(yazi_l);
        p->show();
        // Painted now, so the notice is visible before the event loop gets its next turn.
        p->repaint();
        bekleme_penceresi_ = p;
    } catch (const std::exception& e) {
        // The notice is a courtesy; failing to build it does not hold up the backup.
        qWarning().noquote() << QStringLiteral("Popup hatası: ") + hata_metni(e);
    }

    // An unreadable database file is never copied: the backups keep the last good files.
    std::function<void()> yerel = okunamadi ? std::function<void()>() : b_.yerel_yedek;
    std::function<void()> drive = okunamadi ? std::function<void()>() : b_.drive_yedek;
    // The thread holds its own share of this flag, so storing to it stays valid even after the
    // window is destroyed.
    yedek_bitti_ = std::make_shared<std::atomic<bool>>(false);
    yedek_isci_calisiyor_ = true;
    // Detached so that a slow upload cannot block the exit; cikis_bekle limits the wait. The local
    // copy runs first, and its failure does not keep the Drive backup from being tried.
    std::thread([yerel, drive, bitti = yedek_bitti_] {
        try {
            if (yerel) {
                yerel();
            }
        } catch (...) {
        }
        try {
            if (drive) {
                drive();
            }
        } catch (const std::exception& e) {
            qWarning().noquote() << QStringLiteral("Drive yedekleme hatası: ") + QString::fromUtf8(e.what());
        } catch (...) {
            qWarning().noquote() << QStringLiteral("Drive yedekleme hatası: bilinmeyen hata");
        }
        // Means finished, not successful: it is set after failures too, otherwise the exit would
        // wait out its full limit.
        bitti->store(true);
    }).detach();

    cikis_kontrolleri = 0;
    QTimer::singleShot(b_.cikis_kontrol_araligi_ms, this, &UzlastirmaApp::cikis_bekle);
}

// Looks at the backup once per interval instead of blocking, so the interface stays alive. With a
// limit of 10 checks 500 ms apart, for example, the exit would come after about 5 seconds at the
// latest.
void UzlastirmaApp::cikis_bekle() {
    ++cikis_kontrolleri;
    if (yedek_tamamlandi() || cikis_kontrolleri >= b_.cikis_kontrol_sayisi) {
        cikisi_bitir();
        return;
    }
    QTimer::singleShot(b_.cikis_kontrol_araligi_ms, this, &UzlastirmaApp::cikis_bekle);
}

void UzlastirmaApp::cikisi_bitir() {
    const QFileInfo betik(_guncelleme_batch_path);
    // The path may be empty or its file gone by now, so the script starts only when it is a file.
    // This comes before sureci_bitir, which may not return.
    if (!_guncelleme_batch_path.isEmpty() && betik.isFile()) {
        platform::betik_baslat(betik.absoluteFilePath());
    }
    delete bekleme_penceresi_.data();
    // An unfinished backup asks for the immediate end, because its detached thread would otherwise
    // still run during normal teardown.
    sureci_bitir(0, !yedek_tamamlandi());
}

// Ends with code 0 without asking and without starting a backup.
void UzlastirmaApp::destroy() {
    sureci_bitir(0, false);
}

// The common end of the closing paths. The first call wins: after a failed start has ended with
// code 1, a later call with 0 changes nothing.
void UzlastirmaApp::sureci_bitir(int kod, bool hemen) {
    if (bitiyor_) {
        return;
    }
    // Set before the event loop is told to exit, so that closeEvent accepts a close arriving in
    // the meantime.
    bitiyor_ = true;
    is_running = false;
    if (b_.guncelleme_durdur) {
        b_.guncelleme_durdur();
    }
    // A connected handler replaces the real process end below.
    if (b_.sureci_bitir) {
        b_.sureci_bitir(kod, hemen);
        return;
    }
    if (hemen || arka_isciler_->load() > 0) {
        // A worker is still copying, uploading or sending: it ends with the process. The database file
        // was written and closed before.
        std::fflush(stdout);
        std::fflush(stderr);
        // _Exit runs no destructors or exit handlers, so no object is torn down under a busy
        // worker; this is also why the output streams are flushed by hand.
        std::_Exit(kod);
    }
    hide();
    // The ordinary way out: the event loop ends and aboutToQuit calls veri_kapanisi, which returns
    // at once if the data is already closed.
    QCoreApplication::exit(kod);
}

} // namespace mirvelta::ui

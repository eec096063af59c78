// UzlastirmaApp: the quiet update check with its two dialogs, and the Drive menu with the manual backup
// and the restore of the newest backup. The sequences themselves are the core service's
// (core/servisler/guncelleme_drive_servisi.h); the window gives them its dialogs and its jobs.
#include "uzlastirma_app.h"

#include "core/sabitler.h"
#include "core/servisler/guncelleme_drive_servisi.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/bilesenler/renkler.h"

#include <QCoreApplication>
#include <QFrame>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace mirvelta::ui {

namespace {

const QString DRIVE_METNI = QStringLiteral("☁️ Drive İşlemleri");
// Compared with aktif_key to tell whether the open floating menu is this one.
const QString DRIVE_ANAHTARI = QStringLiteral("drive");

} // namespace

// Copies the callbacks from b_ into a struct of its own for one sequence. klasor is a function, so
// BASE_DIR is asked when the sequence needs the folder, not here.
GuncellemeDriveBaglantilari UzlastirmaApp::servis_baglantilari() const {
    GuncellemeDriveBaglantilari g;
    g.guncelleme_kontrol = b_.guncelleme_kontrol;
    g.guncelleme_indir = b_.guncelleme_indir;
    g.drive_yukleyici = b_.drive_yukleyici;
    g.depo_kaydet = b_.depo_kaydet;
    g.depo_dosyasi_okunamadi = b_.depo_dosyasi_okunamadi;
    g.depo_kapat = b_.depo_kapat;
    g.klasor = [] { return BASE_DIR(); };
    return g;
}

ServisDiyaloglari UzlastirmaApp::servis_diyaloglari() {
    // If the window is destroyed while a sequence still runs, the QPointer gives the dialogs a
    // null parent instead of a dangling one.
    const QPointer<UzlastirmaApp> p(this);
    return {[p](const QString& baslik, const QString& mesaj, const QString& evet, const QString& hayir,
                SoruTuru tur) { return modern_askyesno(baslik, mesaj, p.data(), evet, hayir, tur);
            },
            [p](const QString& baslik, const QString& mesaj) { modern_showinfo(baslik, mesaj, p.data()); },
            [p](const QString& baslik, const QString& mesaj) { modern_showerror(baslik, mesaj, p.data()); }};
}

ArkaCalistirici UzlastirmaApp::servis_calistiricisi() {
    return [this](std::function<void()> is, std::function<void()> sonra, bool depo) {
        // Network steps are not waited for at the closing; a step that shuts the store down is.
        isler_.calistir(std::move(is), std::move(sonra), Teslim::Hepsi, depo ? Bekleme::Bekler : Bekleme::Beklemez);
    };
}

// --- update -----------------------------------------------------------------------------------------

void UzlastirmaApp::_arka_plan_guncelleme_kontrol() {
    if (!is_running || !b_.guncelleme_kontrol) {
        return;
    }
    // is_running goes in as a function rather than a value, so the sequence can see a closing that
    // begins while it runs.
    guncelleme_kontrolu(
        servis_baglantilari(), servis_diyaloglari(), servis_calistiricisi(), [this] { return is_running.load(); },
        [this](const guncelleme::GuncellemeSonucu& s) {
            _guncelleme_sonuc(s.guncelleme_yapildi, s.yeni_surum, s.batch_path);
        },
        [this] { _guncelleme_batch_path.clear(); });
}

void UzlastirmaApp::_guncelleme_sonuc(bool guncelleme_yapildi, const std::optional<QString>& yeni_surum,
                                      const std::optional<QString>& batch_path) {
    if (!guncelleme_yapildi || !yeni_surum) {
        return;
    }
    // Set before the question, so the path is in place when on_closing runs; declining leaves it
    // set. A missing path is stored as an empty string.
    _guncelleme_batch_path = batch_path.value_or(QString());
    if (!guncelleme_hazir_sorusu(*yeni_surum, servis_diyaloglari())) {
        return;
    }
    // A failed closing must not hold up an accepted update: any exception from on_closing leads to
    // sureci_bitir instead.
    try {
        on_closing();
    } catch (...) {
        sureci_bitir(0, false);
    }
}

// --- Drive menu -------------------------------------------------------------------------------------

void UzlastirmaApp::drive_dugmesi(bool bekliyor) {
    if (btn_drive == nullptr) {
        return;
    }
    btn_drive->setText(bekliyor ? QStringLiteral("⏳ Bekleniyor...") : DRIVE_METNI);
    btn_drive->setEnabled(!bekliyor);
    if (bekliyor) {
        // setText only schedules a paint. Painting at once shows the waiting text even if the
        // caller goes on to block the event loop.
        btn_drive->repaint();
    }
}

void UzlastirmaApp::_drive_islemleri_popup() {
    if (btn_drive == nullptr || !btn_drive->isEnabled()) {
        return;
    }
    // Has to be read before the menus are closed, as the test looks at the open ones. If a
    // different menu was open, the result is false and the Drive menu replaces it.
    const bool acikti = !_floating_menus.isEmpty() && aktif_key == DRIVE_ANAHTARI;
    _floating_menu_kapat();
    if (acikti) {
        aktif_key.clear(); // a second click closes the menu
        return;
    }
    QWidget* pencere = yuzen_menu_olustur(DRIVE_ANAHTARI, btn_drive);
    auto* dikey = new QVBoxLayout(floating_menu_inner);
    dikey->setContentsMargins(olc(8), olc(8), olc(8), olc(8));
    dikey->setSpacing(olc(2));
    // The two trays of the entries' emoji look alike at the menu's size: each action has a colour of its
    // own at its left edge and under the pointer, green for sending a copy, orange for bringing the copy
    // back over the local data.
    struct DriveEylemi {
        QString metin;
        void (UzlastirmaApp::*is)();
        SabitRenk vurgu;
    };
    for (const DriveEylemi& e :
         {DriveEylemi{QStringLiteral("📤 Drive'a Yedekle"), &UzlastirmaApp::google_drive_yedekle, renk::YESIL_KOYU},
          DriveEylemi{QStringLiteral("📥 Drive'dan Senkronize Et"), &UzlastirmaApp::google_drive_senkronize,
                      renk::TURUNCU_KOYU}}) {
        QPushButton* d = menu_ogesi(e.metin, floating_menu_inner);
        d->setObjectName(e.is == &UzlastirmaApp::google_drive_yedekle ? QStringLiteral("drive_yedekle")
                                                                      : QStringLiteral("drive_senkronize"));
        // Appended, so the style from menu_ogesi stays in force apart from what these rules
        // override. arg fills %1 with the border width and both places of %2 with the colour.
        d->setStyleSheet(d->styleSheet() +
                         QStringLiteral("QPushButton { border-left: %1px solid %2; border-top-left-radius: 0px;"
                                        " border-bottom-left-radius: 0px; }"
                                        "QPushButton:hover { background: %2; }")
                             .arg(olc(4))
                             .arg(e.vurgu.metin()));
        connect(d, &QPushButton::clicked, this, [this, is = e.is] {
            // The button belongs to the menu that is about to close, so closing waits until its
            // click handler has returned. The menu is closed before the action begins.
            QTimer::singleShot(0, this, [this, is] {
                _floating_menu_kapat();
                (this->*is)();
            });
        });
        dikey->addWidget(d);
    }
    // The height is fixed for the two entries; a third needs a larger one.
    pencere->setFixedSize(olc(240), olc(84));
    pencere->move(menu_konumu);
    pencere->show();
}

void UzlastirmaApp::google_drive_yedekle() {
    drive_dugmesi(true);
    // The callback puts the button back when the sequence calls it; through the QPointer it does
    // nothing if the window is gone by then.
    drive_yedekle(servis_baglantilari(), servis_diyaloglari(), servis_calistiricisi(),
                  [p = QPointer<UzlastirmaApp>(this)] {
                      if (p) {
                          p->drive_dugmesi(false);
                      }
                  });
}

void UzlastirmaApp::google_drive_senkronize() {
    // Disables the same button as the backup, and the popup refuses to open while it is disabled,
    // which keeps the two from overlapping when started from this menu.
    drive_dugmesi(true);
    drive_senkronize(servis_baglantilari(), servis_diyaloglari(), servis_calistiricisi(),
                     [p = QPointer<UzlastirmaApp>(this)] {
                         if (p) {
                             p->drive_dugmesi(false);
                         }
                     });
}

} // namespace mirvelta::ui

// The main window's header services: the notice ticker with its feed, the note reminders, the once-per-run
// start of the chat asdiraret with its floating button, and the chat window's placement beside the button.
#include "uzlastirma_app.h"

#include "core/sabitler.h"
#include "global_ai_adirare.h"
#include "kayan_yazi.h"
#include "ui/bilesenler/frameless_popup.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "yuzen_buton.h"

#include <QDebug>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <thread>

namespace mirvelta::ui {

// --- notice ticker ----------------------------------------------------------------------------------

void UzlastirmaApp::baslat_duyuru_sistemi() {
    if (notice_frame == nullptr) {
        return;
    }
    // A repeated call replaces the ticker: deleting null does nothing, and a deleted widget leaves
    // the frame's layout by itself.
    delete marquee_canvas.data();
    auto* kanvas = new KayanYazi(notice_frame);
    // The layout is made once and kept, because Qt refuses a second layout on a widget that
    // already has one.
    if (notice_frame->layout() == nullptr) {
        auto* d = new QVBoxLayout(notice_frame);
        d->setContentsMargins(0, 0, 0, 0);
        d->setSpacing(0);
    }
    notice_frame->layout()->addWidget(kanvas);
    kanvas->pencere_gizli = [this] { return isMinimized() || !isVisible(); };
    kanvas->yeniden_yukle = [this] { _duyuru_icerigini_yukle(); };
    marquee_canvas = kanvas;
    // The canvas is the timer's context object, so a ticker deleted before the delay ends takes
    // its pending first load with it.
    QTimer::singleShot(gecikme::DUYURU_ILK_YUKLEME, kanvas, [this] { _duyuru_icerigini_yukle(); });
}

// Hands the current list to the ticker if it can be seen. A call while the window is minimised or
// the frame is hidden is dropped, not queued; the text then waits for another call, such as one
// through the ticker's yeniden_yukle callback.
void UzlastirmaApp::_duyuru_icerigini_yukle() {
    if (!marquee_canvas || notice_frame == nullptr || isMinimized() || !isVisible() ||
        !notice_frame->isVisible()) {
        return;
    }
    marquee_canvas->yukle(duyuru_girdileri(duyuru));
}

void UzlastirmaApp::duyurulari_ayarla(const std::optional<QList<DuyuruOgesi>>& yeni) {
    if (!yeni) {
        return; // a failed fetch leaves the list as it was
    }
    // Compared before the assignment below overwrites the old list. An unset list differs from an
    // empty one, so a first fetch that brings 0 notices still counts as a change.
    const bool degisti = duyuru != yeni;
    duyuru = yeni;
    // A ticker that has not started is left alone: its delayed first load reads duyuru when it
    // runs.
    if (degisti && marquee_canvas && marquee_canvas->basladi()) {
        _duyuru_icerigini_yukle();
    }
}

// Fetches the notices in a background job; the second function applies them to the window. The job
// itself holds copies of the getter and of the counter pointer instead of `this`.
void UzlastirmaApp::arka_plan_guncelleme() {
    if (!is_running || !b_.duyurulari_getir) {
        return;
    }
    isler_.calistir<std::optional<QList<DuyuruOgesi>>>(
        [getir = b_.duyurulari_getir, sayac = arka_isciler_] {
            // sureci_bitir reads this counter to see whether a worker is still busy, so the
            // increment must be matched. The catch below keeps a throwing getter from skipping the
            // decrement.
            ++*sayac;
            std::optional<QList<DuyuruOgesi>> liste;
            try {
                liste = getir();
            } catch (...) {
            }
            --*sayac;
            return liste;
        },
        [this](std::optional<QList<DuyuruOgesi>> liste) {
            if (liste) {
                duyurulari_ayarla(liste);
            }
        },
        Teslim::Hepsi, Bekleme::Beklemez);
}

void UzlastirmaApp::ust_bilgi_zamanlayicilari() {
    delete hatirlatma_zamanlayici_;
    hatirlatma_zamanlayici_ = new QTimer(this);
    // Single shot: _hatirlatma_kontrol starts it again when a check has ended, so the interval is
    // counted from the end of one check to the start of the next.
    hatirlatma_zamanlayici_->setSingleShot(true);
    connect(hatirlatma_zamanlayici_, &QTimer::timeout, this, &UzlastirmaApp::_hatirlatma_kontrol);
    hatirlatma_zamanlayici_->start(b_.hatirlatma_ilk_ms);

    delete duyuru_zamanlayici_;
    duyuru_zamanlayici_ = new QTimer(this);
    connect(duyuru_zamanlayici_, &QTimer::timeout, this, [this] {
        if (!is_running) {
            duyuru_zamanlayici_->stop();
            return;
        }
        arka_plan_guncelleme();
    });
    duyuru_zamanlayici_->start(b_.duyuru_yenileme_ms);
    // Read once at the start as well, so the ticker shows the current notices rather than waiting 30 minutes.
    arka_plan_guncelleme();
}

// --- note reminders ---------------------------------------------------------------------------------

void UzlastirmaApp::_hatirlatma_kontrol() {
    try {
        if (b_.hatirlatma_bekleyen_notlar) {
            const QList<HatirlatmaSatiri> yeni =
                yeni_hatirlatmalar(b_.hatirlatma_bekleyen_notlar(), _gosterilen_hatirlatmalar);
            if (!yeni.isEmpty()) {
                modern_showerror(QStringLiteral("Hatırlatma"), hatirlatma_metni(yeni), this);
            }
        }
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Hatırlatma kontrol hatası: ") + QString::fromUtf8(e.what());
    } catch (...) {
    }
    // Outside the try block, so that a failed check does not end the reminders for the rest of the
    // run.
    if (hatirlatma_zamanlayici_ != nullptr) {
        hatirlatma_zamanlayici_->start(b_.hatirlatma_araligi_ms);
    }
}

// --- chat asdiraret and its button ------------------------------------------------------------------

void UzlastirmaApp::adirarei_baslat() {
    if (!is_running) {
        return;
    }
    adirare_baslatma_.baslat([this] {
        // Without a store there is no chat object, yet the button is still made; adirare_tiklandi
        // then ignores its clicks.
        if (DBManager* depo = b_.depo ? b_.depo() : nullptr) {
            global_adirare = std::make_unique<GlobalAIAsdiraret>(
                this, *depo, [this] { return adirare_penceresini_tasi(); }, this);
        }
        try {
            yuzen_adirare_butonunu_olustur();
        } catch (...) {
            // Chat and button stand or fall together: the chat built above is dropped before the
            // error goes on to the caller.
            global_adirare.reset();
            throw;
        }
        if (db_saklandi && b_.hatirlatici_gonder) {
            // Counted before the thread starts, so that sureci_bitir cannot read 0 while the
            // thread exists but has not yet run. The detached thread holds copies and does not use
            // the window.
            ++*arka_isciler_;
            std::thread([is = b_.hatirlatici_gonder, sayac = arka_isciler_] {
                try {
                    is();
                } catch (...) {
                }
                --*sayac;
            }).detach();
        }
    });
}

void UzlastirmaApp::yuzen_adirare_butonunu_olustur() {
    delete adirare_penceresi.data();
    auto* buton = new YuzenButon(adirare_resmi(KAYNAK_DIZINI()), this);
    adirare_penceresi = buton;
    const QScreen* ekran = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    // The full screen area, not the work area; 1920 x 1080 is assumed when no screen is known.
    const QRect alan = ekran != nullptr ? ekran->geometry() : QRect(0, 0, 1920, 1080);
    // In the screen's lower right corner, 150 px in on a 1920 x 1080 screen and in proportion on a smaller
    // one (below the interface's smallest scale too), so the button keeps clear of the home page's tile
    // captions.
    const double oran = std::min({1.0, alan.width() / 1920.0, alan.height() / 1080.0});
    // On a 1366 x 768 screen oran is about 0.711, so kenar is 107 and the button goes to (1259,
    // 661). On 2560 x 1440 the 1.0 caps oran and kenar stays 150.
    const int kenar = static_cast<int>(std::lround(150 * oran));
    buton->move(alan.x() + alan.width() - kenar, alan.y() + alan.height() - kenar);
    connect(buton, &YuzenButon::tiklandi, this, &UzlastirmaApp::adirare_tiklandi);
    connect(buton, &YuzenButon::tasindi, this, [this] {
        if (global_adirare && global_adirare->window) {
            adirare_penceresini_tasi();
        }
    });
    buton->show();
}

void UzlastirmaApp::adirare_tiklandi() {
    if (!global_adirare) {
        return;
    }
    // The first click opens the chat; later clicks show or hide the same window for as long as it
    // exists.
    QWidget* w = global_adirare->window;
    if (w == nullptr) {
        ozel_sohbet_ac();
    } else if (!w->isVisible()) {
        w->show();
        w->raise();
        adirare_penceresini_tasi();
    } else {
        w->hide();
    }
}

void UzlastirmaApp::ozel_sohbet_ac() {
    if (!global_adirare) {
        return;
    }
    global_adirare->sohbet_penceresini_ac();
    // Reset on each opening, so a reopened chat gets its full number of placement rounds; the
    // timer below is made once and reused.
    konum_duzeltme_sayaci = 0;
    if (konum_zamanlayici_ == nullptr) {
        konum_zamanlayici_ = new QTimer(this);
        konum_zamanlayici_->setInterval(gecikme::SOHBET_YERLESTIRME);
        connect(konum_zamanlayici_, &QTimer::timeout, this, &UzlastirmaApp::konumlandirma_dongusu);
    }
    konumlandirma_dongusu();
    konum_zamanlayici_->start();
}

// Places the chat again on each tick until SOHBET_YERLESTIRME_SAYISI placements have succeeded. A
// tick without a window, or with a failed move, is not counted.
void UzlastirmaApp::konumlandirma_dongusu() {
    if (konum_duzeltme_sayaci >= gecikme::SOHBET_YERLESTIRME_SAYISI) {
        if (konum_zamanlayici_ != nullptr) {
            konum_zamanlayici_->stop();
        }
        return;
    }
    if (global_adirare && global_adirare->window && adirare_penceresini_tasi()) {
        ++konum_duzeltme_sayaci;
    }
}

// Returns whether the chat was placed. Exceptions become false, so the timer loop, the button's
// move signal and the chat's own callback need no handling of their own.
bool UzlastirmaApp::adirare_penceresini_tasi() {
    try {
        if (!global_adirare || !global_adirare->window || !adirare_penceresi) {
            return false;
        }
        QWidget* w = global_adirare->window;
        // The window's place beside the button, moved inside the work area when it falls out of it and
        // shrunk to the area when it is larger (a 1366 x 768 screen at 150 % is 911 x 512).
        const QScreen* ekran = adirare_penceresi->screen() != nullptr ? adirare_penceresi->screen()
                                                                      : QGuiApplication::primaryScreen();
        // Starts from the wanted size, not the present one, so a chat shrunk on a small screen
        // gets its size back on a larger one.
        const QSize boyut = GlobalAIAsdiraret::istenen_boyut();
        const QRect yer = FramelessPopup::yerini_ekrana_sigdir(
            QRect(sohbet_konumu(adirare_penceresi->pos(), boyut), boyut),
            ekran != nullptr ? ekran->availableGeometry() : QRect());
        global_adirare->pencere_boyutu(yer.size());
        w->move(yer.topLeft());
        w->raise();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace mirvelta::ui

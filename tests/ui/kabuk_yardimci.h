#pragma once
// Helpers for the tests of the main window: a shell on temporary folders with quick pauses, a recorder
// for the end of the process, and a catcher that answers the program's message boxes.

#include "ana_pencere_yardim.h"
#include "support/gecici_klasor.h"
#include "ui/ana_pencere/gecis.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/ana_pencere/tek_ornek.h"
#include "ui/ana_pencere/uzlastirma_app.h"
#include "ui/bilesenler/modern_alert.h"
#include "ui/bilesenler/modern_confirm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace mirvelta::test {

struct Kutu {
    QString baslik;
    QString metin;
    QStringList dugmeler; // the question's two answers (yes, no); empty for a message
};

// Answers every message box that shows (the overlay cards over the main window and the system dialogs
// used before it exists) and records it.
class KutuYakalayici : public QObject {
public:
    explicit KutuYakalayici(bool evet = false) : KutuYakalayici([evet](const QString&) { return evet; }) {}
    // Answers each question by its title.
    explicit KutuYakalayici(std::function<bool(const QString& baslik)> karar) : karar_(std::move(karar)) {
        connect(&zaman_, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::allWidgets()) {
                if (!w->isVisible() || w->property("yakalandi").toBool()) {
                    continue;
                }
                if (auto* a = qobject_cast<ui::ModernAlert*>(w); a != nullptr && !a->kapatildi()) {
                    a->setProperty("yakalandi", true);
                    kutular.append({a->title_label()->text(), a->mesaj_label()->text(), {}});
                    a->btn_tamam()->click();
                } else if (auto* c = qobject_cast<ui::ModernConfirm*>(w); c != nullptr && !c->kapatildi()) {
                    c->setProperty("yakalandi", true);
                    kutular.append({c->title_label()->text(),
                                    c->mesaj_alani()->toPlainText(),
                                    {c->btn_evet()->text(), c->btn_hayir()->text()}});
                    (karar_(c->title_label()->text()) ? c->btn_evet() : c->btn_hayir())->click();
                } else if (auto* m = qobject_cast<QMessageBox*>(w)) {
                    m->setProperty("yakalandi", true);
                    kutular.append({m->windowTitle(), m->text(), {}});
                    m->done(karar_(m->windowTitle()) ? QMessageBox::Yes : QMessageBox::No);
                }
            }
        });
        zaman_.start(20);
    }
    QList<Kutu> kutular;

private:
    std::function<bool(const QString&)> karar_;
    QTimer zaman_;
};

struct Bitis {
    std::atomic<int> sayi{0};
    std::atomic<int> kod{-1};
    std::atomic<bool> hemen{false};
};

// A page that records what the main window hands it.
class DenemeSayfasi : public ui::Sayfa {
public:
    explicit DenemeSayfasi(QWidget* ust = nullptr) : ui::Sayfa(ust, nullptr) { saat.start(); }
    void on_show(const ui::GecisVerisi& data) override {
        gosterimler.append(data);
        zamanlar.append(saat.elapsed());
    }
    void show_default_view() override { ++varsayilan; }
    QList<ui::GecisVerisi> gosterimler;
    QList<qint64> zamanlar;
    int varsayilan = 0;
    QElapsedTimer saat;
};

// A page without on_show.
class KancasizSayfa : public ui::Sayfa {
public:
    explicit KancasizSayfa(QWidget* ust = nullptr) : ui::Sayfa(ust, nullptr) {}
    bool on_show_kancasi() const override { return false; }
};

class Kabuk {
public:
    Kabuk() : bitis(std::make_shared<Bitis>()) {
        b.kontrol_beklemesi_ms = 0;
        b.asama_beklemesi_ms = 0;
        b.sureci_bitir = [bitis = bitis](int kod, bool hemen) {
            bitis->kod = kod;
            bitis->hemen = hemen;
            ++bitis->sayi;
        };
    }
    ~Kabuk() {
        app.reset();
        guard.reset();
    }

    // Starts the shell (with a guard when `korumali`) and waits for the mode-selection page; with
    // `kilit_bekle` also until the start-up navigation lock has gone.
    void baslat(bool korumali = false, bool kilit_bekle = true) {
        if (korumali) {
            guard = std::make_unique<ui::SingleInstance>();
        }
        app = std::make_unique<ui::UzlastirmaApp>(guard.get(), b);
        QSignalSpy hazir(app.get(), &ui::UzlastirmaApp::baslangic_tamamlandi);
        ASSERT_TRUE(hazir.wait(5000));
        if (kilit_bekle) {
            kilit_bitsin();
        }
    }
    void kilit_bitsin() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !app->_nav_lock; }, 2000));
    }

    GeciciOrtam ortam;
    ui::KabukBaglantilari b;
    std::shared_ptr<Bitis> bitis;
    std::unique_ptr<ui::SingleInstance> guard;
    std::unique_ptr<ui::UzlastirmaApp> app;
};

// Starts the shell with the widget factor `olcek` (the pages are built after the constructor) and waits
// for its start-up.
inline void olcekle_baslat(Kabuk& k, double olcek) {
    k.app = std::make_unique<ui::UzlastirmaApp>(nullptr, k.b);
    ui::widget_olcegi_ayarla(olcek);
    QSignalSpy hazir(k.app.get(), &ui::UzlastirmaApp::baslangic_tamamlandi);
    ASSERT_TRUE(hazir.wait(5000));
    k.kilit_bitsin();
}

// A test of a shell it starts itself at a screen of its parameter: the widget factor is put back and the
// events are run after it.
template <class P> class OlcekliKabukTesti : public ::testing::TestWithParam<P> {
protected:
    void SetUp() override { onceki_ = ui::widget_olcegi(); }
    void TearDown() override {
        k.app.reset();
        ui::widget_olcegi_ayarla(onceki_);
        bosalt();
    }
    Kabuk k;
    double onceki_ = 1.0;
};

} // namespace mirvelta::test

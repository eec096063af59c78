/*
 * Checks the start-up test for missing libraries in both outcomes: all present, and one probe
 * failing. The error box is modal and blocks its caller, so a timer-driven watcher reads and
 * closes it from inside the box's own event loop. The exit is passed in as a function, which lets
 * the tests record the status and the order of events.
 */
#include "ui/bilesenler/eksik_kutuphane.h"

#include "support/qt_yazdir.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace mirvelta;

namespace {

// Watches for a modal message box, notes what it shows and closes it with its OK button.
struct KutuGozcusu {
    int gorulen = 0;
    QString baslik;
    QString metin;
    QMessageBox::Icon simge = QMessageBox::NoIcon;
    bool sahip_gizli_ana_pencere = false;
    QTimer zamanlayici;

    KutuGozcusu() {
        zamanlayici.setInterval(10);
        // The lambda holds `this`, so the watcher must stay where it was built; its QTimer member
        // already rules out copying.
        QObject::connect(&zamanlayici, &QTimer::timeout, [this] {
            auto* kutu = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (kutu == nullptr || !kutu->isVisible()) {
                return;
            }
            ++gorulen;
            baslik = kutu->windowTitle();
            metin = kutu->text();
            simge = kutu->icon();
            auto* sahip = qobject_cast<QMainWindow*>(kutu->parentWidget());
            // Noted before the button is clicked, while the box and its owner surely still exist.
            sahip_gizli_ana_pencere = sahip != nullptr && !sahip->isVisible();
            if (QAbstractButton* tamam = kutu->button(QMessageBox::Ok)) {
                tamam->click();
            } else {
                // Without an OK button the box is still closed, or the test would hang.
                kutu->reject();
            }
        });
        zamanlayici.start();
    }
};

// Qt's message handler is a plain function that can capture nothing, so the lines are kept in a
// static list.
QStringList& konsol_satirlari() {
    static QStringList s;
    return s;
}
void konsola_yaz(QtMsgType, const QMessageLogContext&, const QString& m) {
    konsol_satirlari().append(m);
}

bool gorunen_pencere_var() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) {
            return true;
        }
    }
    return false;
}

TEST(EksikKutuphane, GercekTarihSeciciCalisir) {
    EXPECT_TRUE(ui::tarih_secici_sinamasi());
}

TEST(EksikKutuphane, HepsiVarsaKutuGosterilmezProgramSurer) {
    KutuGozcusu gozcu;
    konsol_satirlari().clear();
    const QtMessageHandler onceki = qInstallMessageHandler(konsola_yaz);
    ui::kutuphane_kontrol(); // the program's own check with every real probe; returns when all are present
    // Put back before the checks, so that later messages are not collected.
    qInstallMessageHandler(onceki);
    EXPECT_EQ(konsol_satirlari(), QStringList());
    EXPECT_EQ(gozcu.gorulen, 0);
    EXPECT_FALSE(gorunen_pencere_var());
}

TEST(EksikKutuphane, StandartHataKutusuGizliAnaPencereUzerindeSonraDurum1) {
    KutuGozcusu gozcu;
    QList<int> cikislar;
    // Stays -1 if the exit function is never called.
    int cikista_gorulen_kutu = -1;
    const bool sonuc = ui::kutuphane_kontrol(standart_sinamalar([] { return false; }), [&](int durum) {
        cikislar.append(durum);
        cikista_gorulen_kutu = gozcu.gorulen;
    });
    EXPECT_FALSE(sonuc);
    EXPECT_EQ(gozcu.gorulen, 1);
    EXPECT_EQ(gozcu.baslik, QStringLiteral("Eksik Kütüphane"));
    EXPECT_EQ(gozcu.metin, eksik_kutuphane_mesaji({tarih_secici_adi()}));
    EXPECT_EQ(gozcu.simge, QMessageBox::Critical);
    EXPECT_TRUE(gozcu.sahip_gizli_ana_pencere);
    // The process ends only after the box was closed.
    EXPECT_EQ(cikislar, QList<int>{1});
    EXPECT_EQ(cikista_gorulen_kutu, 1);
    EXPECT_FALSE(gorunen_pencere_var());
}

} // namespace

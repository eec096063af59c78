// The table of the tool windows: a row for every window in both modes, its stand-in built with the row's
// title and size, and the opener that waits for a window only when its row says so.
#include "sahte_kabuk.h"
#include "support/gecici_klasor.h"
#include "ui/arac_pencereleri/arac_pencereleri.h"
#include "ui/bilesenler/frameless_popup.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace mirvelta;
using namespace mirvelta::ui;

namespace {

const QList<AracPenceresi> PENCERELER{AracPenceresi::ToplantiSihirbazi, AracPenceresi::MevzuatArama,
                                      AracPenceresi::SonDosyalar,       AracPenceresi::TarifeHesaplayici,
                                      AracPenceresi::NotlarToplantilar, AracPenceresi::FinansTahsilat};

TEST(AracPencereleri, HerPencereHerModdaSatiriylaKurulur) {
    QWidget ana;
    ana.resize(1200, 800);
    ana.show();
    test::GeciciOrtam ortam;
    DBManager depo;
    test::SahteKabuk kabuk;
    kabuk.sahte_depo = &depo;
    for (const CalismaModu mod : {CalismaModu::Uzlastirma, CalismaModu::Arabuluculuk}) {
        for (const AracPenceresi p : PENCERELER) {
            const AracPenceresiTanimi& t = arac_penceresi_tanimi(p, mod);
            EXPECT_EQ(t.anahtar, p);
            QPointer<FramelessPopup> w = t.uret(&ana, &kabuk, mod);
            if (p == AracPenceresi::MevzuatArama) {
                // An ordinary window of its own, above the main window.
                EXPECT_FALSE(w);
                QDialog* d = ana.findChild<QDialog*>();
                ASSERT_TRUE(d);
                EXPECT_EQ(d->windowTitle(), t.baslik);
                EXPECT_EQ(d->size(), QSize(t.genislik, t.yukseklik));
                delete d;
                continue;
            }
            ASSERT_TRUE(w);
            EXPECT_EQ(w->title_label()->text(), t.baslik);
            // The row's size, within the screen's work area.
            EXPECT_EQ(w->size(), QSize(t.genislik, t.yukseklik).boundedTo(w->screen()->availableGeometry().size()));
            w->destroy();
        }
    }
    // The one window whose rows differ by mode.
    EXPECT_EQ(arac_penceresi_tanimi(AracPenceresi::TarifeHesaplayici, CalismaModu::Uzlastirma).baslik,
              QStringLiteral("Uzlaştırma Tarife Hesaplayıcı"));
    EXPECT_TRUE(arac_penceresi_tanimi(AracPenceresi::FinansTahsilat, CalismaModu::Uzlastirma).kapanana_kadar_bekler);
    EXPECT_FALSE(arac_penceresi_tanimi(AracPenceresi::MevzuatArama, CalismaModu::Arabuluculuk).kapanana_kadar_bekler);
    QCoreApplication::processEvents();
}

TEST(AracPencereleri, AciciYalnizBekleyenPencereyiBekler) {
    QWidget ana;
    ana.resize(1200, 800);
    ana.show();
    test::GeciciOrtam ortam;
    DBManager depo;
    test::SahteKabuk kabuk;
    kabuk.sahte_depo = &depo;
    // A window that does not wait: the opener returns with it still open.
    arac_penceresi_ac(AracPenceresi::TarifeHesaplayici, &ana, &kabuk, CalismaModu::Uzlastirma);
    auto acik = ana.findChildren<FramelessPopup*>();
    ASSERT_EQ(acik.size(), 1);
    EXPECT_TRUE(acik.first()->isVisible());
    acik.first()->destroy();
    QCoreApplication::processEvents();

    // A window that waits: the opener returns once it is closed (Escape a few turns later).
    int tur = 0;
    QTimer z;
    QObject::connect(&z, &QTimer::timeout, [&] {
        if (++tur == 3) {
            for (FramelessPopup* p : ana.findChildren<FramelessPopup*>()) {
                QTest::keyClick(p, Qt::Key_Escape);
            }
        }
    });
    z.start(20);
    arac_penceresi_ac(AracPenceresi::FinansTahsilat, &ana, &kabuk, CalismaModu::Arabuluculuk);
    z.stop();
    EXPECT_GE(tur, 3);
}

} // namespace

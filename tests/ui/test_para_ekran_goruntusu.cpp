// Pictures of the finance window, both fee calculators and the legislation search with worked examples,
// on the whole screen in the light and the dark appearance. Runs only when MIRVELTA_EKRAN_GORUNTUSU names a
// folder for the PNG files (under a display of the size to look at); otherwise it is skipped.
#include "core/veritabani/dbmanager.h"
#include "core/depo_ornekleri.h"
#include "sahte_kabuk.h"
#include "support/gecici_klasor.h"
#include "ui/arac_pencereleri/arb_tarife_hesaplayici_popup.h"
#include "ui/arac_pencereleri/finans_tahsilat_popup.h"
#include "ui/arac_pencereleri/mevzuat_arama_penceresi.h"
#include "ui/arac_pencereleri/uzl_tarife_hesaplayici_popup.h"
#include "ui/bilesenler/net_ucret_blogu.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/bilesenler/tema.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace mirvelta;
using namespace mirvelta::ui;

namespace {

// Renders each tool window to a PNG once in the light and once in the dark appearance, for a
// person to look at rather than for comparison with stored pictures. The one test fills a
// temporary store and legislation folder, then opens the windows one after another over a plain
// parent that fills the work area. Each window is set up, given time to paint through the event
// loop, pictured and closed before the next one opens. Without that wait a picture could be taken
// before the widgets have painted.
void bekle(int ms) {
    QTest::qWait(ms);
}

// At 72 dpi one painter unit is one point, so the position (50, 80) and the 12 point font need no
// conversion. The result is false when the file cannot be opened or finished.
bool pdf_yaz(const QString& yol, const QString& metin) {
    QPdfWriter yazici(yol);
    yazici.setPageSize(QPageSize(QPageSize::A4));
    yazici.setResolution(72);
    QPainter p;
    if (!p.begin(&yazici)) {
        return false;
    }
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    p.drawText(QPointF(50, 80), metin);
    return p.end();
}

// Takes the real screen when the platform can give one and otherwise composes a picture from the
// visible top-level widgets. The assertion leaves only this function, so after a failed save the
// test still goes on to the next picture.
void ekran(const QString& ad) {
    QScreen* s = QGuiApplication::primaryScreen();
    QPixmap resim = s->grabWindow(0);
    if (resim.isNull() || resim.size().isEmpty()) {
        // A platform without a screen picture: the windows drawn where they stand.
        resim = QPixmap(s->geometry().size());
        resim.fill(Qt::darkGray);
        QPainter p(&resim);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible()) {
                p.drawPixmap(w->geometry().topLeft(), w->grab());
            }
        }
    }
    ASSERT_TRUE(resim.save(ad));
}

TEST(ParaEkranGoruntusu, DortPencereOrnekleriyle) {
    const QString hedef = qEnvironmentVariable("MIRVELTA_EKRAN_GORUNTUSU");
    if (hedef.isEmpty()) {
        // The skip returns from the test here, before a store or window is made.
        GTEST_SKIP() << "MIRVELTA_EKRAN_GORUNTUSU is not set";
    }
    QDir().mkpath(hedef);
    test::GeciciOrtam ortam;
    DBManager depo;
    test::SahteKabuk kabuk;
    // The windows get their store through the shell, so this comes before the first one is built.
    // The store is declared before the shell and therefore outlives it.
    kabuk.sahte_depo = &depo;
    const QString mod = QStringLiteral("Arabuluculuk");
    const auto dosya = [&](const char* no, const char* taraf) {
        const qint64 id = depo.dosya_ekle(test::ornek_dosya(QString::fromUtf8(no), mod));
        depo.taraf_ekle(id, test::ornek_taraf(QString::fromUtf8(taraf)));
        return id;
    };
    const qint64 a = dosya("2026/14", "Ayşe Kaya");
    depo.dosya_finans_guncelle(a, 12345.6, 4000);
    const qint64 b = dosya("2026/13", "Bora Yılmaz Gıda Ticaret Limited Şirketi");
    // Agreed 1.000 and then collected 1.625,50 gives a row with a negative balance, -625,50.
    depo.dosya_finans_guncelle(b, 1000, 0);
    depo.dosya_tahsilat_ekle(b, 1625.5);
    const qint64 c = dosya("2026/12", "Çağrı Işık");
    // Written with plain SQL so that the fee goes in as the text "1.250,50" and not as a number.
    depo.calistir(QStringLiteral("UPDATE dosyalar SET ucret_miktari = ?, ucret_durumu = ? WHERE id = ?"),
                  {QStringLiteral("1.250,50"), QStringLiteral("Ödendi"), c});
    dosya("2026/11", "Deniz Öztürk");

    QDir().mkpath(mevzuat_klasoru(ortam.kaynak()));
    const QString mk = mevzuat_klasoru(ortam.kaynak());
    pdf_yaz(QDir(mk).filePath(QStringLiteral("Ornek Kira Metni.pdf")), QStringLiteral("kira bedeli uzlaşma"));
    // The extension and the word differ in case from the first file, so the picture tells how a
    // search for "kira" treats both.
    pdf_yaz(QDir(mk).filePath(QStringLiteral("Ornek Ceza Metni.PDF")), QStringLiteral("KIRA ve uzlaştırma"));

    ekran_olcegini_uygula();
    const QSize boyut = QGuiApplication::primaryScreen()->geometry().size();
    // The screen size is part of each name, for example "acik_1920x1080_finans.png", so runs on
    // displays of different sizes can share one folder.
    const QString ek = QStringLiteral("_%1x%2").arg(boyut.width()).arg(boyut.height());
    for (const bool koyu : {false, true}) {
        Tema::ornek().uygula(koyu);
        const QString kok = QDir(hedef).filePath(koyu ? QStringLiteral("koyu") : QStringLiteral("acik")) + ek;
        QWidget ana;
        ana.setObjectName(QStringLiteral("ana"));
        ana.setAttribute(Qt::WA_StyledBackground);
        Tema::ornek().stil_bagla(&ana, QStringLiteral("#ana { background: {TEMA_ZEMIN}; }"));
        ana.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        ana.show();
        bekle(100);

        // Finance and collections, then its net-fee dialog with gross 10.000 at 20.
        auto* f = new FinansTahsilatPopup(&ana, &kabuk, CalismaModu::Arabuluculuk);
        f->tree->selectionModel()->select(f->model()->index(1, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        bekle(200);
        ekran(kok + QStringLiteral("_finans.png"));
        f->_duzenle();
        auto* d = f->duzenleme();
        // The dialog opens only for a selected row, which is why row 1 was selected above. A null
        // pointer here ends the whole test.
        ASSERT_NE(d, nullptr);
        d->blok->ent_brut->setText(QStringLiteral("10.000"));
        d->hesapla();
        bekle(200);
        ekran(kok + QStringLiteral("_finans_duzenle.png"));
        f->destroy();
        bekle(100);

        // Mediation: flat "Ticari", 4 parties, 3 hours, several mediators; then proportional "Kira".
        auto* m = new ArbTarifeHesaplayiciPopup(&ana);
        m->cmb_tur_maktu->setCurrentIndex(1);
        m->ent_taraf_maktu->setText(QStringLiteral("4"));
        m->ent_saat->setText(QStringLiteral("3"));
        m->sw_coklu_maktu->setChecked(true);
        // Neither setCurrentIndex() nor setText() acts like a user's choice or typing, so the
        // recalculation is called by hand.
        m->_recalc();
        // Copying comes after the recalculation, because a recalculation clears the "Kopyalandı"
        // mark that the picture should include.
        m->_copy_amount();
        bekle(200);
        ekran(kok + QStringLiteral("_arb_tarife_maktu.png"));
        m->_switch_mode(arb_tarife::Mod::Nisbi);
        m->cmb_tur_nisbi->setCurrentIndex(3);
        m->ent_taraf_nisbi->setText(QStringLiteral("11"));
        m->ent_tutar->setText(QStringLiteral("80.000"));
        m->_recalc();
        bekle(200);
        ekran(kok + QStringLiteral("_arb_tarife_nisbi.png"));
        m->destroy();
        bekle(100);

        // Conciliation: the first press.
        auto* u = new UzlTarifeHesaplayiciPopup(&ana);
        u->hesapla();
        bekle(200);
        ekran(kok + QStringLiteral("_uzl_tarife.png"));
        u->cmb_durum->setCurrentIndex(0);
        // Setting the index from code does not emit activated(), so the handler that switches the
        // party box is called directly.
        u->on_durum_change(u->cmb_durum->currentText());
        u->hesapla();
        bekle(200);
        ekran(kok + QStringLiteral("_uzl_tarife_teklif.png"));
        u->destroy();
        bekle(100);

        // Legislation: a search with results.
        auto* w = new MevzuatAramaPenceresi(&ana);
        w->entry->setText(QStringLiteral("kira"));
        w->arama_yap();
        // Waits at most 100 times 20 ms, about two seconds, until the result area holds a button.
        // Running out of time is no failure: the picture is then taken without results.
        for (int i = 0; i < 100 && w->sonuc_alani() != nullptr &&
                        w->sonuc_alani()->findChildren<QPushButton*>().isEmpty();
             ++i) {
            bekle(20);
        }
        bekle(200);
        ekran(kok + QStringLiteral("_mevzuat.png"));
        w->close();
        bekle(100);
    }
}

} // namespace

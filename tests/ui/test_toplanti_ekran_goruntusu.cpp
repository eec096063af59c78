// Pictures of the meeting tools in the main window as the program starts it: every step of the meeting
// wizard (with its near-meeting question and the box after saving), the three views of the notes and
// meetings window and the recent-files window, in each mode and both appearances, at the size of the
// screen. Runs only when MIRVELTA_EKRAN_GORUNTUSU names a folder for the PNG files (and a real display
// is used, so the whole screen can be grabbed); otherwise it is skipped.
#include "core/platform/platform.h"
#include "core/sozluk/saat.h"
#include "core/veritabani/dbmanager.h"
#include "kabuk_yardimci.h"
#include "ui/ana_pencere/program_baglantilari.h"
#include "ui/arac_pencereleri/akordeon_kart.h"
#include "ui/arac_pencereleri/notlar_toplantilar_popup.h"
#include "ui/arac_pencereleri/son_dosyalar_popup.h"
#include "ui/arac_pencereleri/toplanti_sihirbazi.h"
#include "ui/bilesenler/tema.h"
#include "ui/mod_sayfalari/mod_ana_sayfasi.h"

#include "../core/depo_ornekleri.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace mirvelta;
using namespace mirvelta::ui;

namespace {

// Finds the open window of type T, or null when there is none yet, which is why callers poll it.
// Top-level windows are tried first, then every widget, so one embedded in the main window is
// found too. A window already marked closed is passed over, even if its object still exists.
template <typename T> T* pencere() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<T*>(w); p != nullptr && p->isVisible() && !p->kapatildi()) {
            return p;
        }
    }
    for (QWidget* w : QApplication::allWidgets()) {
        if (auto* p = qobject_cast<T*>(w); p != nullptr && p->isVisible() && !p->kapatildi()) {
            return p;
        }
    }
    return nullptr;
}

// Saves a picture of the whole screen, so separate windows appear along with the main one. The
// wait lets pending events and painting finish first. A failed save is recorded as a test failure
// but ends only this helper; the calling test goes on.
void resim(const QString& ad) {
    QTest::qWait(250);
    ASSERT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(ad)) << ad.toStdString();
}

TEST(ToplantiEkranGoruntusu, SihirbazVePencereler) {
    const QString hedef = qEnvironmentVariable("MIRVELTA_EKRAN_GORUNTUSU");
    if (hedef.isEmpty() || QGuiApplication::platformName() == QLatin1String("offscreen")) {
        GTEST_SKIP() << "MIRVELTA_EKRAN_GORUNTUSU is not set or there is no real display";
    }
    QDir().mkpath(hedef);
    test::Kabuk k;
    DBManager depo;
    k.b = program_baglantilari(depo);
    // These changes come after the assignment of the program's own connections, which would
    // otherwise overwrite them.
    k.b.kontrol_beklemesi_ms = 0;
    k.b.asama_beklemesi_ms = 0;
    k.b.sureci_bitir = [](int, bool) {};
    // Links and files are reported as opened without opening anything. The replacement outlives
    // the shell object, so it is taken back at the end.
    platform::acici_ayarla([](const QString&, bool) { return true; });

    const QDate bugun = saat().bugun();
    const QString gun = bugun.toString(QStringLiteral("dd.MM.yyyy"));
    for (const QString& mod : {MOD_ARABULUCULUK, MOD_UZLASTIRMA}) {
        // Four files for each mode, with dates spread by i so that the lists have varied rows.
        for (int i = 1; i <= 4; ++i) {
            DosyaKaydi d = test::ornek_dosya(QStringLiteral("2026/%1%2").arg(mod.left(1)).arg(100 + i), mod);
            // Files 1 and 3 get the subject that the wizard's search types later; 2 and 4 get the
            // other.
            d.suc = i % 2 ? QStringLiteral("Kira Alacağı") : QStringLiteral("İşçi Alacağı");
            d.gorevlendirme_tarihi = bugun.addDays(-i * 7).toString(QStringLiteral("dd.MM.yyyy"));
            const qint64 id = depo.dosya_ekle(d);
            TarafKaydi t = test::ornek_taraf(QStringLiteral("Ayşe Kaya"));
            t.tur = mod == MOD_ARABULUCULUK ? QStringLiteral("Başvurucu") : QStringLiteral("Müşteki");
            t.telefon = QStringLiteral("0532 111 22 33");
            t.vekil = QStringLiteral("Av. Zeynep Ak");
            t.vekil_telefon = QStringLiteral("0533 444 55 66");
            depo.taraf_ekle(id, t);
            // The second party is needed because step 2 of the wizard ticks two boxes.
            TarafKaydi u = test::ornek_taraf(QStringLiteral("Mehmet Demir"), QStringLiteral("10987654321"));
            u.tur = mod == MOD_ARABULUCULUK ? QStringLiteral("Karşı Taraf") : QStringLiteral("Şüpheli");
            depo.taraf_ekle(id, u);
            // The digits and the colon are not date format letters, so QDate copies "10:00" into
            // the text as it stands.
            depo.not_ekle(id, bugun.addDays(-i).toString(QStringLiteral("dd.MM.yyyy 10:00")),
                          QStringLiteral("Taraflarla telefonda görüşüldü; belgeler bir sonraki görüşmede teslim "
                                         "edilecek. Uzlaşma ihtimali yüksek."));
            // One meeting ahead and one behind for every file: file 3, for example, gets one in 3
            // days and one 60 days ago. The last argument alternates 1 and 0 for the coming ones.
            depo.toplanti_ekle(id, bugun.addDays(i).toString(QStringLiteral("dd.MM.yyyy")), QStringLiteral("14:00"),
                               QStringLiteral("Ayşe Kaya"), i % 2);
            depo.toplanti_ekle(id, bugun.addDays(-20 * i).toString(QStringLiteral("dd.MM.yyyy")),
                               QStringLiteral("11:00"), QStringLiteral("Ayşe Kaya"), 1);
            // The fourth file is closed only after its notes and meetings are in, so both open and
            // closed files are on show.
            if (i == 4) {
                depo.dosya_durum_degistir(id, QStringLiteral("Kapalı"));
            }
        }
    }
    // A meeting 30 minutes from the time the wizard is given, for the near-meeting question.
    depo.toplanti_ekle(1, gun, QStringLiteral("10:30"), QStringLiteral("Ayşe Kaya"));

    k.baslat();
    const QSize ekran = QGuiApplication::primaryScreen()->size();
    k.app->setGeometry(QRect(QPoint(0, 0), ekran));
    // The screen size goes into the file names, so runs at different sizes keep separate pictures
    // in the same folder.
    const QString boyut = QStringLiteral("%1x%2").arg(ekran.width()).arg(ekran.height());

    for (const bool koyu : {false, true}) {
        Tema::ornek().uygula(koyu);
        for (const CalismaModu mod : {CalismaModu::Arabuluculuk, CalismaModu::Uzlastirma}) {
            const ModTanimi& m = mod_tanimi(mod);
            // Gives a prefix such as arb_acik_1920x1080_ inside the target folder; each picture
            // adds its own ending. All four values are filled in by one call, so a percent sign in
            // the folder name is not taken for a placeholder.
            const QString kok = QStringLiteral("%1/%2_%3_%4_")
                                    .arg(hedef, mod == CalismaModu::Arabuluculuk ? QStringLiteral("arb")
                                                                                 : QStringLiteral("uzl"),
                                         koyu ? QStringLiteral("koyu") : QStringLiteral("acik"), boyut);
            k.app->aktif_modu_ayarla(mod);
            k.app->show_frame(m.ana_sayfa);
            k.kilit_bitsin();
            // Both modes' home pages share this base class, so the same steps drive either of
            // them.
            auto* ana = qobject_cast<ModAnaSayfasi*>(k.app->frames.value(m.ana_sayfa).data());
            ASSERT_TRUE(ana);
            ASSERT_TRUE(QTest::qWaitFor([&] { return ana->isVisible(); }, 5000));

            ana->toplanti_planla();
            ToplantiSihirbazi* w = nullptr;
            // The condition also stores the window in w, so w is set once the wait succeeds. It
            // asks for the file list as well, as the window alone is not enough for the next
            // steps.
            ASSERT_TRUE(QTest::qWaitFor([&] { return (w = pencere<ToplantiSihirbazi>()) && w->dosya_listesi(); }, 5000));
            resim(kok + QStringLiteral("sihirbaz_1.png"));
            QTest::keyClicks(w->arama(), QStringLiteral("kira"));
            resim(kok + QStringLiteral("sihirbaz_1_arama.png"));
            QTreeWidget* l = w->dosya_listesi();
            // Item rectangles are only dependable once the tree is laid out, so the layout is
            // forced before the click position is computed. That position is in viewport
            // coordinates, hence the click on the viewport.
            l->doItemsLayout();
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->topLevelItem(0)).center());
            ASSERT_TRUE(QTest::qWaitFor([&] { return w->model().adim == 2; }, 2000));
            w->taraf_kutulari().at(0)->setChecked(true);
            w->taraf_kutulari().at(1)->setChecked(true);
            resim(kok + QStringLiteral("sihirbaz_2.png"));
            w->btn_ileri()->click();
            resim(kok + QStringLiteral("sihirbaz_3.png"));
            // The near-meeting question, answered "Evet" once pictured.
            if (mod == CalismaModu::Arabuluculuk) {
                w->saat_girdisi()->setText(QStringLiteral("10"));
                // The light pass comes first and gives 10:00, 30 minutes before the stored 10:30;
                // the dark pass gives 10:10, 20 minutes before it.
                w->dakika_girdisi()->setText(koyu ? QStringLiteral("10") : QStringLiteral("00"));
                // Scheduled before the click on btn_ileri, because a question box running its own
                // event loop would hold up everything after that click. The answer comes after
                // about 650 ms (400 here and 250 in resim), well inside the 3 second wait for step
                // 4.
                QTimer::singleShot(400, [&] {
                    resim(kok + QStringLiteral("sihirbaz_3_yakin_soru.png"));
                    for (QWidget* d : QApplication::topLevelWidgets()) {
                        if (auto* kutu = qobject_cast<QDialog*>(d); kutu != nullptr && kutu->isVisible()) {
                            for (QPushButton* b : kutu->findChildren<QPushButton*>()) {
                                if (b->text() == QStringLiteral("Evet")) {
                                    b->click();
                                }
                            }
                        }
                    }
                });
            } else {
                // The two passes use times two hours apart, so the meeting saved in the light pass
                // is not close to the one in the dark pass.
                w->saat_girdisi()->setText(koyu ? QStringLiteral("17") : QStringLiteral("15"));
                w->dakika_girdisi()->setText(QStringLiteral("00"));
            }
            w->btn_ileri()->click();
            ASSERT_TRUE(QTest::qWaitFor([&] { return w->model().adim == 4; }, 3000));
            resim(kok + QStringLiteral("sihirbaz_4.png"));
            w->btn_kaydet_whatsapp()->click();
            resim(kok + QStringLiteral("kayit_sonrasi.png"));
            // Dismisses the box after saving, so that it does not cover the next pictures. Boxes
            // already closed can still be among the children and are skipped.
            for (ModernAlert* a : k.app->findChildren<ModernAlert*>()) {
                if (!a->kapatildi()) {
                    a->btn_tamam()->click();
                }
            }
            QTest::qWait(1500); // the conciliation links come one second apart

            ana->notlar_ve_toplantilar();
            NotlarToplantilarPopup* n = nullptr;
            // When the cards do not appear in time, the screen is saved as it is, to show what was
            // there. The wait below then tries once more and fails the test if they are still
            // missing.
            if (!QTest::qWaitFor([&] { return (n = pencere<NotlarToplantilarPopup>()) && !n->kartlar().isEmpty(); }, 3000)) {
                resim(kok + QStringLiteral("HATA.png"));
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return (n = pencere<NotlarToplantilarPopup>()) && !n->kartlar().isEmpty(); }, 5000));
            akordeon_degistir(n->kartlar(), n->kartlar().first());
            resim(kok + QStringLiteral("notlar.png"));
            n->gorunum_dugmesi(NotlarToplantilarPopup::TOPLANTILAR)->click();
            QTest::qWait(50);
            // The cards are asked for again, since the list taken for the previous view need not
            // hold after the switch.
            akordeon_degistir(n->kartlar(), n->kartlar().first());
            resim(kok + QStringLiteral("toplantilar.png"));
            n->gorunum_dugmesi(NotlarToplantilarPopup::GECMIS)->click();
            resim(kok + QStringLiteral("gecmis.png"));
            // Closed before the next pass, in which pencere() would otherwise find this old
            // window. The short wait lets pending events run.
            n->destroy();
            QTest::qWait(50);

            ana->son_acilan_dosyalar();
            SonDosyalarPopup* s = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&] { return (s = pencere<SonDosyalarPopup>()) && !s->kartlar().isEmpty(); }, 5000));
            akordeon_degistir(s->kartlar(), s->kartlar().first());
            resim(kok + QStringLiteral("son_dosyalar.png"));
            s->destroy();
            QTest::qWait(50);
        }
    }
    platform::acici_sifirla();
}

} // namespace

// The meeting wizard, the notes-and-meetings window and the recent-files window on real widgets with a
// store of their own: the steps and their rules, the clash rule at step 3 and at saving, the invitations
// through the platform opener, the views and cards, the click rule and the way to the detail page.
#include "ana_pencere_yardim.h"
#include "core/platform/platform.h"
#include "core/servisler/whatsapp.h"
#include "core/sozluk/ayar_anahtarlari.h"
#include "core/sozluk/saat.h"
#include "core/veritabani/dbmanager.h"
#include "sahte_kabuk.h"
#include "support/gecici_klasor.h"
#include "support/qt_yazdir.h"
#include "ui/arac_pencereleri/akordeon_kart.h"
#include "ui/arac_pencereleri/arac_pencereleri.h"
#include "ui/arac_pencereleri/notlar_toplantilar_popup.h"
#include "ui/arac_pencereleri/son_dosyalar_popup.h"
#include "ui/arac_pencereleri/toplanti_sihirbazi.h"
#include "ui/bilesenler/tema.h"
#include "../core/depo_ornekleri.h"
#include "../core/veritabani_test_yardim.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace mirvelta;
using namespace mirvelta::ui;

namespace {

using test::bosalt;

// A clock that stands still at 10.03.2026 09:00. The dates in these tests are chosen around it:
// the wizard offers this day first, and a meeting at 08:00 on the same day is an hour gone yet
// still counts as upcoming.
class SabitSaat : public Saat {
public:
    QDateTime simdi() const override { return an; }
    QDateTime an{QDate(2026, 3, 10), QTime(9, 0)};
};

// The title and text of one message box, kept in a list so that a test can count the boxes and
// compare their wording instead of having to answer them on screen.
struct Kutu {
    QString baslik;
    QString mesaj;
};

// Shared ground for the three windows: a main window from the base class, a store in a temporary
// place, a fake shell that hands out this store, a fixed clock and lists of what was opened,
// warned and asked. The helpers drive the wizard through real clicks, so a test passes the same
// rules as a user would.
class ToplantiPencereleri : public test::AnaPencereliTest {
protected:
    ToplantiPencereleri() : AnaPencereliTest(QRect(50, 40, 1200, 800)) {}
    // The base is set up first, then the clock, the store and the opener are put in place before a
    // test builds its window. The opener returns true, so the program takes each link as opened
    // while no browser starts.
    void SetUp() override {
        AnaPencereliTest::SetUp();
        saat_ayarla(&saat_);
        kabuk_.sahte_depo = &depo_;
        platform::acici_ayarla([this](const QString& hedef, bool url_mi) {
            // The windows here open nothing but web addresses; a target passed on as a file would
            // fail the test even if its text were right.
            EXPECT_TRUE(url_mi);
            acilanlar_ << hedef;
            return true;
        });
    }
    // The opener's lambda holds this fixture and the clock pointer leads to one of its members.
    // Both have to be withdrawn here, because the fixture is destroyed after the test while those
    // settings live on.
    void TearDown() override {
        platform::acici_sifirla();
        saat_ayarla(nullptr);
        AnaPencereliTest::TearDown();
    }

    // Stores a file and returns its id, which parties, notes and meetings are then attached to.
    // The lists show the number with a year in front: a file added as "U-1" is found in the wizard
    // as "2025/U-1".
    qint64 dosya(const QString& no, const QString& mod, const QString& suc = QStringLiteral("Hakaret")) {
        DosyaKaydi d = test::ornek_dosya(no, mod);
        d.suc = suc;
        return depo_.dosya_ekle(d);
    }
    // Adds a party to the file `did`. A party with a representative takes two lines in step 2 of
    // the wizard, so the indexes given to ozete_git count lines and not parties.
    void taraf(qint64 did, const QString& ad, const QString& tel, const QString& vekil = {}, const QString& vtel = {}) {
        TarafKaydi t = test::ornek_taraf(ad);
        t.telefon = tel;
        t.vekil = vekil;
        t.vekil_telefon = vtel;
        depo_.taraf_ekle(did, t);
    }

    // A wizard of the mode, built and shown (its first step comes 50 ms after construction).
    QPointer<ToplantiSihirbazi> sihirbaz(CalismaModu mod) {
        // The wizard belongs to the main window. The QPointer handed back turns null when the
        // widget is deleted, and the tests use that to see that the wizard has closed.
        auto* w = new ToplantiSihirbazi(ana_, &kabuk_, mod);
        // Both boxes are replaced before the first step appears. The answer is read from evet_ at
        // the moment of the question, so a test can say no first and yes later with the same
        // wizard.
        w->uyari_kutusu = [this](const QString& b, const QString& m) { uyarilar_ << Kutu{b, m}; };
        w->evet_hayir_kutusu = [this](const QString& b, const QString& m) {
            sorular_ << Kutu{b, m};
            return evet_;
        };
        // The wait has its own lambda because the QTRY macro leaves by a bare return when it
        // fails, which does not compile in a function that returns a value. Either outcome of step
        // 1 ends the wait: the file list, or the notice shown when there are no files.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(w->dosya_listesi() != nullptr || w->icerik()->findChild<QLabel*>(QStringLiteral("bos_uyari")), 2000); }();
        return w;
    }
    // Step 1 → 2 by a click on the row of `no`.
    void dosyayi_tikla(ToplantiSihirbazi* w, const QString& no) {
        QTreeWidget* l = w->dosya_listesi();
        ASSERT_NE(l, nullptr);
        bosalt();
        // Row rectangles are valid only after the layout has been done, so it is forced here;
        // otherwise the click could land beside the row.
        l->doItemsLayout();
        for (int i = 0; i < l->topLevelItemCount(); ++i) {
            // The first row with this text wins. Where two files show the same number, a test has
            // to click by position instead.
            if (l->topLevelItem(i)->text(0) == no) {
                // visualItemRect gives viewport coordinates, so the click goes to the viewport and
                // not to the tree widget around it.
                QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->topLevelItem(i)).center());
                bosalt();
                return;
            }
        }
        // FAIL, like the ASSERT macros, leaves only this helper and the calling test runs on. A
        // test that depends on the new step therefore checks model().adim itself.
        FAIL() << "satır yok";
    }
    // From step 2 with the lines `isaretli` ticked to step 4 at the time given.
    void ozete_git(ToplantiSihirbazi* w, const QList<int>& isaretli, const QString& s, const QString& d) {
        for (int i : isaretli) {
            w->taraf_kutulari().at(i)->setChecked(true);
        }
        // At least one line has to be ticked; with the button disabled the click below would do
        // nothing.
        ASSERT_TRUE(w->btn_ileri()->isEnabled());
        QTest::mouseClick(w->btn_ileri(), Qt::LeftButton);
        bosalt();
        ASSERT_EQ(w->model().adim, 3);
        w->saat_girdisi()->setText(s);
        w->dakika_girdisi()->setText(d);
        // The step reached is left unchecked on purpose of use: a free time leads to step 4, while
        // a clash keeps the wizard at step 3, and the callers test for both.
        QTest::mouseClick(w->btn_ileri(), Qt::LeftButton);
        bosalt();
    }
    // Meetings of both modes in one list, so a check that nothing was stored also covers a row
    // written under the wrong mode.
    QList<ToplantiSatiri> toplantilar() {
        QList<ToplantiSatiri> l = depo_.toplantilari_getir_uzl();
        l << depo_.toplantilari_getir_arb();
        return l;
    }

    // The order of these members matters. They are built from top to bottom and destroyed in
    // reverse, so the temporary environment exists before the store is built and goes only after
    // the store is gone.
    test::GeciciOrtam ortam_;
    DBManager depo_;
    test::SahteKabuk kabuk_;
    SabitSaat saat_;
    QStringList acilanlar_;
    QList<Kutu> uyarilar_;
    QList<Kutu> sorular_;
    // The answer to yes/no questions; false stands for "Hayır", so a test has to set it before it
    // can go on past a question.
    bool evet_ = false;
};

TEST_F(ToplantiPencereleri, SihirbazAdimlariVeKayit) {
    const qint64 a = dosya(QStringLiteral("U-1"), MOD_UZLASTIRMA, QStringLiteral("Tehdit"));
    dosya(QStringLiteral("U-2"), MOD_UZLASTIRMA, QStringLiteral("Hakaret"));
    dosya(QStringLiteral("A-1"), MOD_ARABULUCULUK);
    taraf(a, QStringLiteral("Ali Veli"), QStringLiteral("0532 111 22 33"), QStringLiteral("Av. Can"), QStringLiteral("0544 000 11 22"));
    taraf(a, QStringLiteral("Ayşe Kaya"), QString());

    QPointer<ToplantiSihirbazi> w = sihirbaz(CalismaModu::Uzlastirma);
    EXPECT_EQ(w->adim_etiketi()->text(), QStringLiteral("Adım 1/4: Dosya Seçimi"));
    EXPECT_FALSE(w->btn_ileri()->isEnabled());
    EXPECT_FALSE(w->btn_geri()->isEnabled());
    ASSERT_EQ(w->dosya_listesi()->topLevelItemCount(), 2); // the other mode's file is not listed
    EXPECT_EQ(w->dosya_listesi()->topLevelItem(0)->text(0), QStringLiteral("2025/U-2")); // newest first

    // The search looks into uzlastirma_no and suc, not into the shown number.
    QTest::keyClicks(w->arama(), QStringLiteral("tehd"));
    EXPECT_EQ(w->dosya_listesi()->topLevelItemCount(), 1);
    w->arama()->clear();
    // Both shown numbers begin with "2025/", so the empty result proves that the search leaves the
    // shown text out.
    QTest::keyClicks(w->arama(), QStringLiteral("2025/"));
    EXPECT_EQ(w->dosya_listesi()->topLevelItemCount(), 0);
    // Emptied by a key press this time. QLineEdit reports typing through textEdited as well as
    // textChanged, while clear() raises only the latter; the list has to come back after typing
    // too.
    w->arama()->selectAll();
    QTest::keyClick(w->arama(), Qt::Key_Backspace);
    EXPECT_EQ(w->dosya_listesi()->topLevelItemCount(), 2);

    dosyayi_tikla(w, QStringLiteral("2025/U-1"));
    ASSERT_EQ(w->model().adim, 2);
    EXPECT_EQ(w->model().dosya_id, a);
    // Three lines from two parties: Ali Veli, his representative Av. Can, and Ayşe Kaya, who has
    // none.
    ASSERT_EQ(w->taraf_kutulari().size(), 3);
    EXPECT_EQ(w->taraf_kutulari().at(1)->text(), QStringLiteral("Vekil: Av. Can - 📱 0544 000 11 22"));
    EXPECT_FALSE(w->btn_ileri()->isEnabled());
    QTest::mouseClick(w->icerik()->findChild<QPushButton*>(QStringLiteral("tumunu_sec")), Qt::LeftButton);
    EXPECT_TRUE(w->btn_ileri()->isEnabled());
    QTest::mouseClick(w->icerik()->findChild<QPushButton*>(QStringLiteral("tumunu_kaldir")), Qt::LeftButton);
    EXPECT_FALSE(w->btn_ileri()->isEnabled());

    // Only the representative ticked, and the time "9" / "5".
    ozete_git(w, {1}, QStringLiteral("9"), QStringLiteral("5"));
    ASSERT_EQ(w->model().adim, 4);
    // Hour and minute are each filled up to two digits, "9" and "5" giving "09:05".
    EXPECT_EQ(w->model().saat, QStringLiteral("09:05"));
    // The date box was not touched, so this is the day of the fixed clock.
    EXPECT_EQ(w->model().tarih, QStringLiteral("10.03.2026"));
    EXPECT_TRUE(w->btn_kaydet()->isVisible());
    EXPECT_FALSE(w->btn_ileri()->isVisible());
    // The width depends on the mode: 120 here, 110 in the mediation wizard.
    EXPECT_EQ(w->btn_kaydet()->width(), 120);

    QTest::mouseClick(w->btn_kaydet(), Qt::LeftButton);
    bosalt();
    // Saving closes the wizard. Its deletion has run by the time bosalt() returns, so the pointer
    // is null.
    EXPECT_FALSE(w);
    const QList<ToplantiSatiri> l = toplantilar();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].katilimcilar, QStringLiteral("Av. Can"));
    EXPECT_EQ(l[0].saat, QStringLiteral("09:05"));
    // Av. Can has a phone number, so the 0 and the empty list of links come from the choice of the
    // plain save button and not from a missing number.
    EXPECT_EQ(l[0].whatsapp_gonderildi, 0);
    EXPECT_TRUE(test::acik_kartlar(ana_).contains(QStringLiteral("Başarılı|Toplantı başarıyla kaydedildi!")));
    EXPECT_TRUE(acilanlar_.isEmpty());
}

// The first step's file list takes the appearance, also when it is switched while the wizard is open.
TEST_F(ToplantiPencereleri, DosyaListesiGorunumuIzler) {
    dosya(QStringLiteral("U-1"), MOD_UZLASTIRMA, QStringLiteral("Tehdit"));
    QPointer<ToplantiSihirbazi> w = sihirbaz(CalismaModu::Uzlastirma);
    QTreeWidget* l = w->dosya_listesi();
    ASSERT_NE(l, nullptr);
    // Light, dark and light again: the last case shows that nothing of the dark appearance stays
    // behind after switching back.
    const struct {
        bool koyu;
        const char* satir; // below the rows
        const char* baslik;
    } vakalar[] = {{false, "#ffffff", "#dfe6e9"}, {true, "#2b2b2b", "#202020"}, {false, "#ffffff", "#dfe6e9"}};
    for (const auto& v : vakalar) {
        Tema::ornek().uygula(v.koyu);
        // The change of appearance has to be worked through before the grab, or the picture could
        // still show the old colours.
        QCoreApplication::processEvents();
        const QImage g = l->grab().toImage();
        // With a single file the rows end near the top, so a point three pixels above the lower
        // edge lies on the empty part of the list.
        EXPECT_EQ(g.pixelColor(g.width() / 2, g.height() - 3).name(), QLatin1String(v.satir)) << v.koyu;
        const QImage b = l->header()->grab().toImage();
        // Two pixels from the left edge, ahead of the header's text, so that the background is
        // measured and not a letter.
        EXPECT_EQ(b.pixelColor(2, b.height() / 2).name(), QLatin1String(v.baslik)) << v.koyu;
        // The row's text stands out from the row: dark letters on the light row, light on the dark one.
        const QImage r = l->viewport()->grab(l->visualItemRect(l->topLevelItem(0))).toImage();
        // Each value starts at the opposite end of the scale, so the first pixel already replaces
        // both.
        int en_koyu = 255, en_acik = 0;
        for (int y = 0; y < r.height(); ++y) {
            for (int x = 0; x < r.width(); ++x) {
                en_koyu = std::min(en_koyu, r.pixelColor(x, y).lightness());
                en_acik = std::max(en_acik, r.pixelColor(x, y).lightness());
            }
        }
        // Smoothed letters have many shades, so only the extreme pixel counts. The dark background
        // #2b2b2b has a lightness of 43, so a value over 200 has to come from the letters; on
        // white, at 255, the same holds for a value under 100.
        if (v.koyu) {
            EXPECT_GT(en_acik, 200) << "dark";
        } else {
            EXPECT_LT(en_koyu, 100) << "light";
        }
    }
    // The theme outlives this test, so it is left light for the tests that follow.
    Tema::ornek().uygula(false);
    w->close();
}

TEST_F(ToplantiPencereleri, SaatGirdileriVeGecmisGun) {
    const qint64 a = dosya(QStringLiteral("A-1"), MOD_ARABULUCULUK);
    taraf(a, QStringLiteral("Ali"), QString());
    QPointer<ToplantiSihirbazi> w = sihirbaz(CalismaModu::Arabuluculuk);
    dosyayi_tikla(w, QStringLiteral("2025/A-1"));
    w->taraf_kutulari().at(0)->setChecked(true);
    QTest::mouseClick(w->btn_ileri(), Qt::LeftButton);
    ASSERT_EQ(w->model().adim, 3);
    EXPECT_TRUE(w->btn_ileri()->isEnabled()); // the presets 10:00
    // Each pair spoils one half and leaves the other valid: an hour past 23, a minute past 59, an
    // empty hour and an hour that is no number. A disabled button is thus due to that one half.
    const QList<QPair<QString, QString>> kapali{{QStringLiteral("24"), QStringLiteral("00")},
                                                {QStringLiteral("10"), QStringLiteral("60")},
                                                {QString(), QStringLiteral("00")},
                                                {QStringLiteral("ab"), QStringLiteral("00")}};
    for (const auto& [s, d] : kapali) {
        w->saat_girdisi()->setText(s);
        w->dakika_girdisi()->setText(d);
        EXPECT_FALSE(w->btn_ileri()->isEnabled()) << s.toStdString() << ":" << d.toStdString();
    }
    // The hour box still holds "ab" from the last pair, so this also shows that a quick button
    // replaces invalid input and enables the way forward.
    QTest::mouseClick(w->icerik()->findChild<QPushButton*>(QStringLiteral("hizli_14:00")), Qt::LeftButton);
    EXPECT_EQ(w->saat_girdisi()->text(), QStringLiteral("14"));
    EXPECT_TRUE(w->btn_ileri()->isEnabled());
    // No day before today; today is chosen at first.
    EXPECT_EQ(w->tarih_secici()->minimumDate(), QDate(2026, 3, 10));
    // A date below the minimum is not taken: asking for 9 March leaves the box at 10 March.
    w->tarih_secici()->setDate(QDate(2026, 3, 9));
    EXPECT_EQ(w->tarih_secici()->date(), QDate(2026, 3, 10));
    EXPECT_EQ(w->btn_kaydet()->width(), 110);
    w->destroy();
}

TEST_F(ToplantiPencereleri, CakismaKuraliAdimUcteVeKayitta) {
    const qint64 u = dosya(QStringLiteral("U-1"), MOD_UZLASTIRMA);
    const qint64 a = dosya(QStringLiteral("A-9"), MOD_ARABULUCULUK);
    taraf(u, QStringLiteral("Ali"), QString());
    // A meeting of the other mode at 11:00 and one 45 minutes from 14:00.
    depo_.toplanti_ekle(a, QStringLiteral("10.03.2026"), QStringLiteral("11:00"), QStringLiteral("X"));
    depo_.toplanti_ekle(a, QStringLiteral("10.03.2026"), QStringLiteral("14:45"), QStringLiteral("X"));

    QPointer<ToplantiSihirbazi> w = sihirbaz(CalismaModu::Uzlastirma);
    dosyayi_tikla(w, QStringLiteral("2025/U-1"));
    // 11:00 is taken by a file of the other mode, so the clash rule has to look across both modes.
    // The wizard warns and stays at step 3.
    ozete_git(w, {0}, QStringLiteral("11"), QStringLiteral("00"));
    EXPECT_EQ(w->model().adim, 3);
    ASSERT_EQ(uyarilar_.size(), 1);
    EXPECT_EQ(uyarilar_[0].baslik, QStringLiteral("Toplantı Çakışması"));
    EXPECT_EQ(uyarilar_[0].mesaj, QStringLiteral("Bu saatte zaten toplantı kayıtlı.\n\nA-9 (11:00)\n\nLütfen farklı bir saat seçin."));

    // 45 minutes away: asked; "Hayır" keeps step 3; 46 minutes: not asked.
    w->saat_girdisi()->setText(QStringLiteral("14"));
    w->dakika_girdisi()->setText(QStringLiteral("00"));
    QTest::mouseClick(w->btn_ileri(), Qt::LeftButton);
    // From 14:00 to 14:45 is 45 minutes, the last distance that still leads to a question. evet_
    // is false here, so the wizard does not move.
    ASSERT_EQ(sorular_.size(), 1);
    EXPECT_EQ(sorular_[0].baslik, QStringLiteral("Yakın Saatte Toplantı Var"));
    EXPECT_TRUE(sorular_[0].mesaj.contains(QStringLiteral("• A-9 - 14:45")));
    EXPECT_EQ(w->model().adim, 3);
    // 13:59 is 46 minutes before 14:45. Between these two lines the boxes read 14:59, only 14
    // minutes away; the count of questions stays at 1 because the rule runs on the click and not
    // while the time is entered.
    w->dakika_girdisi()->setText(QStringLiteral("59"));
    w->saat_girdisi()->setText(QStringLiteral("13"));
    QTest::mouseClick(w->btn_ileri(), Qt::LeftButton);
    EXPECT_EQ(sorular_.size(), 1);
    ASSERT_EQ(w->model().adim, 4);

    // Back from step 4 and forward again runs the rule again ("Evet" goes on).
    QTest::mouseClick(w->btn_geri(), Qt::LeftButton);
    ASSERT_EQ(w->model().adim, 3);
    // Step 3 comes back with its preset 10:00 and not with the 13:59 entered before, so the time
    // has to be entered again.
    EXPECT_EQ(w->saat_girdisi()->text(), QStringLiteral("10"));
    w->saat_girdisi()->setText(QStringLiteral("14"));
    w->dakika_girdisi()->setText(QStringLiteral("00"));
    evet_ = true;
    QTest::mouseClick(w->btn_ileri(), Qt::LeftButton);
    EXPECT_EQ(sorular_.size(), 2);
    ASSERT_EQ(w->model().adim, 4);

    // A meeting stored at the same minute meanwhile: refused at saving, nothing stored, step 4 stays.
    depo_.toplanti_ekle(a, QStringLiteral("10.03.2026"), QStringLiteral("14:00"), QStringLiteral("Y"));
    // Both save buttons have to repeat the clash check. The warnings are cleared for each, so a
    // size of 1 means that this very button warned.
    for (QPushButton* b : {w->btn_kaydet(), w->btn_kaydet_whatsapp()}) {
        uyarilar_.clear();
        QTest::mouseClick(b, Qt::LeftButton);
        bosalt();
        // A wizard that had closed would leave a null pointer for the next click, so the test
        // stops here in that case.
        ASSERT_TRUE(w);
        ASSERT_EQ(uyarilar_.size(), 1);
        EXPECT_TRUE(uyarilar_[0].mesaj.endsWith(QStringLiteral("\n\nKayıt yapılamadı.")));
        EXPECT_EQ(w->model().adim, 4);
    }
    // The three are those the test stored itself, at 11:00, 14:45 and 14:00; neither button added
    // a row.
    EXPECT_EQ(toplantilar().size(), 3);
    EXPECT_TRUE(acilanlar_.isEmpty());
    w->destroy();
}

TEST_F(ToplantiPencereleri, KaydetWhatsAppUcBaglantiSihirbazKapandiktanSonra) {
    // The slash in the number is there for the link: it has to stay a plain "/" in the encoded
    // text checked below.
    const qint64 u = dosya(QStringLiteral("U/7"), MOD_UZLASTIRMA);
    // The phone numbers are written in different ways on purpose of comparison. The links need
    // digits with the country code only: "(0533) 222-33-44" becomes 905332223344 and "+90 534 333
    // 44 55" becomes 905343334455.
    taraf(u, QStringLiteral("Ali"), QStringLiteral("0532 111 22 33"));
    taraf(u, QStringLiteral("Şule"), QStringLiteral("(0533) 222-33-44"));
    taraf(u, QStringLiteral("Can"), QStringLiteral("+90 534 333 44 55"));
    taraf(u, QStringLiteral("Telefonsuz"), QString());
    const QString anahtar = ayar::TOPLANTI_WHATSAPP_SABLONU_UZLASTIRMA.anahtar();
    // No template is stored yet. This has to hold for the later check to prove that the default
    // text was written into the settings during the run.
    ASSERT_TRUE(depo_.ayar_getir(anahtar).isEmpty());

    QPointer<ToplantiSihirbazi> w = sihirbaz(CalismaModu::Uzlastirma);
    dosyayi_tikla(w, QStringLiteral("2025/U/7"));
    ozete_git(w, {0, 1, 2, 3}, QStringLiteral("10"), QStringLiteral("30"));
    ASSERT_EQ(w->model().adim, 4);
    QElapsedTimer sure;
    sure.start();
    QTest::mouseClick(w->btn_kaydet_whatsapp(), Qt::LeftButton);
    bosalt();
    EXPECT_FALSE(w); // closed before the last links
    // The first link is opened by the click itself; the other two follow about one second apart,
    // although the wizard that planned them is already gone.
    ASSERT_EQ(acilanlar_.size(), 1);
    QList<qint64> anlar{sure.elapsed()};
    QTRY_COMPARE_WITH_TIMEOUT(acilanlar_.size(), 2, 3000);
    anlar << sure.elapsed();
    QTRY_COMPARE_WITH_TIMEOUT(acilanlar_.size(), 3, 3000);
    anlar << sure.elapsed();
    // Times are counted from just before the click. The second and third link may come 50 ms short
    // of one and two seconds, which leaves room for an inexact timer.
    EXPECT_LT(anlar[0], 500);
    EXPECT_GE(anlar[1], 950);
    EXPECT_GE(anlar[2], 1950);

    EXPECT_EQ(depo_.ayar_getir(anahtar), ayar::TOPLANTI_WHATSAPP_SABLONU_UZLASTIRMA.varsayilan());
    const QString mesaj = QStringLiteral("Sayın Şule,\n\n2025/U/7 numaralı uzlaştırma dosyanız için toplantı planlanmıştır.\n\n"
                                         "📅 Tarih: 10.03.2026\n🕐 Saat: 10:30\n\nLütfen belirtilen tarih ve saatte hazır "
                                         "bulununuz.\n\nSaygılarımızla,\nUzlaştırmacı");
    // The expected link uses the program's own encoder, so an error in it would not show here. The
    // two checks after it compare fixed text instead: a space as %20, "ı" as %C4%B1, "Ş" as %C5%9E
    // and a line break as %0A.
    EXPECT_EQ(acilanlar_[1], QStringLiteral("https://wa.me/905332223344?text=") + whatsapp_yuzde_kodla(mesaj));
    EXPECT_TRUE(acilanlar_[1].contains(QStringLiteral("?text=Say%C4%B1n%20%C5%9Eule")));
    EXPECT_TRUE(acilanlar_[1].contains(QStringLiteral("%0A%0A2025/U/7%20numaral")));
    EXPECT_TRUE(acilanlar_[2].startsWith(QStringLiteral("https://wa.me/905343334455?")));
    const QList<ToplantiSatiri> l = toplantilar();
    ASSERT_EQ(l.size(), 1);
    // The flag is 1 as soon as somebody was written to, although one of the four participants has
    // no phone; all four names are stored.
    EXPECT_EQ(l[0].whatsapp_gonderildi, 1);
    EXPECT_EQ(l[0].katilimcilar, QStringLiteral("Ali, Şule, Can, Telefonsuz"));
    const QStringList kartlar = test::acik_kartlar(ana_);
    // A single card carries both messages, the three opened links and the one participant without
    // a number.
    ASSERT_EQ(kartlar.size(), 1);
    EXPECT_TRUE(kartlar[0].startsWith(QStringLiteral("Başarılı|Toplantı kaydedildi ve 3 kişi için WhatsApp Web açıldı.")));
    EXPECT_TRUE(kartlar[0].contains(QStringLiteral("Telefon numarası bulunamayan 1 kişi: Telefonsuz")));
}

TEST_F(ToplantiPencereleri, SablonHatasiVeTelefonsuzKatilimci) {
    const qint64 u = dosya(QStringLiteral("U-3"), MOD_UZLASTIRMA);
    taraf(u, QStringLiteral("Ali"), QStringLiteral("05321112233"));
    taraf(u, QStringLiteral("Veli"), QString());
    // The template names a field, {kisi}, that the program does not fill.
    depo_.ayar_kaydet(ayar::TOPLANTI_WHATSAPP_SABLONU_UZLASTIRMA.anahtar(), QStringLiteral("Sayın {kisi}"));

    QPointer<ToplantiSihirbazi> w = sihirbaz(CalismaModu::Uzlastirma);
    dosyayi_tikla(w, QStringLiteral("2025/U-3"));
    ozete_git(w, {0}, QStringLiteral("10"), QStringLiteral("00"));
    QTest::mouseClick(w->btn_kaydet_whatsapp(), Qt::LeftButton);
    bosalt();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->model().adim, 4);
    // The card names the unknown field and the wizard stays open at step 4. No meeting and no link
    // exist afterwards, so the text has to be filled in before anything is stored.
    EXPECT_TRUE(test::acik_kartlar(ana_).contains(QStringLiteral("Hata|İşlem tamamlanamadı: 'kisi'")));
    EXPECT_TRUE(toplantilar().isEmpty());
    EXPECT_TRUE(acilanlar_.isEmpty());

    // Corrected template: saving works. With only a participant without a phone the flag stays 0.
    depo_.ayar_kaydet(ayar::TOPLANTI_WHATSAPP_SABLONU_UZLASTIRMA.anahtar(), QStringLiteral("Sayın {isim}"));
    // Two steps back, from 4 to 2, to choose other participants. Ali's earlier tick must not
    // survive this, or his link would be opened at the next save.
    QTest::mouseClick(w->btn_geri(), Qt::LeftButton);
    QTest::mouseClick(w->btn_geri(), Qt::LeftButton);
    ozete_git(w, {1}, QStringLiteral("10"), QStringLiteral("00"));
    QTest::mouseClick(w->btn_kaydet_whatsapp(), Qt::LeftButton);
    bosalt();
    EXPECT_FALSE(w);
    const QList<ToplantiSatiri> l = toplantilar();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].whatsapp_gonderildi, 0);
    EXPECT_TRUE(acilanlar_.isEmpty());
    // Other cards may be open at the same time, so the one that names Veli is searched for by its
    // title and not by its position.
    bool uyari = false;
    for (const QString& k : test::acik_kartlar(ana_)) {
        uyari = uyari || (k.startsWith(QStringLiteral("WhatsApp|")) && k.contains(QStringLiteral("Veli")));
    }
    EXPECT_TRUE(uyari);
}

TEST_F(ToplantiPencereleri, BosModVeTarafsizDosya) {
    dosya(QStringLiteral("U-1"), MOD_UZLASTIRMA);
    // The only file belongs to the other mode, so for this wizard the store is as good as empty.
    QPointer<ToplantiSihirbazi> w = sihirbaz(CalismaModu::Arabuluculuk);
    auto* uyari = w->icerik()->findChild<QLabel*>(QStringLiteral("bos_uyari"));
    ASSERT_NE(uyari, nullptr);
    EXPECT_EQ(uyari->text(), QStringLiteral("⚠️ Açık dosya bulunamadı!"));
    EXPECT_FALSE(w->btn_ileri()->isEnabled());
    w->destroy();
    bosalt();

    w = sihirbaz(CalismaModu::Uzlastirma);
    dosyayi_tikla(w, QStringLiteral("2025/U-1"));
    ASSERT_EQ(w->model().adim, 2);
    QTRY_VERIFY(w->icerik()->findChild<QLabel*>(QStringLiteral("bos_uyari")) != nullptr);
    EXPECT_EQ(w->icerik()->findChild<QLabel*>(QStringLiteral("bos_uyari"))->text(),
              QStringLiteral("⚠️ Bu dosyada kayıtlı taraf bulunamadı!"));
    EXPECT_FALSE(w->btn_ileri()->isEnabled());
    // Back to step 1: the list again, nothing chosen.
    QTest::mouseClick(w->btn_geri(), Qt::LeftButton);
    bosalt();
    EXPECT_EQ(w->model().adim, 1);
    EXPECT_FALSE(w->btn_ileri()->isEnabled());
    EXPECT_TRUE(w->arama()->text().isEmpty());
    // Escape closes the wizard without saving.
    QTest::keyClick(w, Qt::Key_Escape);
    bosalt();
    EXPECT_FALSE(w);
}

TEST_F(ToplantiPencereleri, SatiraCiftTiklamaBirAdimIlerler) {
    // Two files with the same shown number: a click chooses the row's own file; a double click on a row
    // goes on once.
    DosyaKaydi d1 = test::ornek_dosya(QStringLiteral("U-1"), MOD_UZLASTIRMA);
    DosyaKaydi d2 = test::ornek_dosya(QStringLiteral("U-2"), MOD_UZLASTIRMA);
    // Both rows now show the same text and only their position tells them apart. That is why this
    // test clicks by position and does not use dosyayi_tikla.
    d2.sorusturma_no = d1.sorusturma_no;
    const qint64 a = depo_.dosya_ekle(d1);
    const qint64 b = depo_.dosya_ekle(d2);
    taraf(a, QStringLiteral("Ali"), QString());
    taraf(b, QStringLiteral("Veli"), QString());
    QPointer<ToplantiSihirbazi> w = sihirbaz(CalismaModu::Uzlastirma);
    QTreeWidget* l = w->dosya_listesi();
    ASSERT_EQ(l->topLevelItemCount(), 2);
    l->doItemsLayout();
    const QPoint ikinci = l->visualItemRect(l->topLevelItem(1)).center();
    // mouseDClick sends a whole double click, and a further click on the same point follows before
    // the queue is emptied. Together they may move the wizard only from step 1 to step 2.
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, ikinci);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, ikinci);
    bosalt();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->model().adim, 2);
    // The newest file stands first, so the second row is the older one, `a`. A choice by the shown
    // text could have taken the other file.
    EXPECT_EQ(w->model().dosya_id, a);
    ASSERT_EQ(w->taraf_kutulari().size(), 1);
    EXPECT_EQ(w->taraf_kutulari().at(0)->text(), QStringLiteral("Müşteki: Ali"));
    // Enter on step 2 with a tick goes on like "İleri ➡️".
    w->taraf_kutulari().at(0)->setChecked(true);
    QTest::keyClick(w->taraf_kutulari().at(0), Qt::Key_Return);
    EXPECT_EQ(w->model().adim, 3);
    w->destroy();
}

// --- Notes and meetings ---------------------------------------------------------------------------------

QStringList kart_metinleri(const QList<AkordeonKart*>& kartlar) {
    QStringList l;
    for (AkordeonKart* k : kartlar) {
        QStringList parcalar;
        // Only the labels of the head are read. A closed card already has its detail labels, and
        // their text would otherwise be mixed in.
        for (QLabel* e : k->baslik()->findChildren<QLabel*>()) {
            parcalar << e->text();
        }
        // The separator lets a test check one label as a whole: text between two "|" has nothing
        // before or after it in its label.
        l << parcalar.join(QLatin1Char('|'));
    }
    return l;
}

TEST_F(ToplantiPencereleri, NotlarVeToplantilarGorunumleri) {
    const qint64 a = dosya(QStringLiteral("A-1"), MOD_ARABULUCULUK);
    const qint64 u = dosya(QStringLiteral("U-1"), MOD_UZLASTIRMA);
    // The representative carries the party's own name; such a line has to be left out of the
    // details, while Av. Can below is shown.
    taraf(a, QStringLiteral("Ali"), QStringLiteral("0532"), QStringLiteral("Ali"));
    taraf(a, QStringLiteral("Veli"), QString(), QStringLiteral("Av. Can"));
    const QString elli(50, QLatin1Char('n'));
    depo_.not_ekle(a, QStringLiteral("01.03.2026 10:00"), elli);
    depo_.not_ekle(a, QStringLiteral("31.01.2026 10:00"), elli + QStringLiteral("X"));
    // A note in the form of a planned meeting. The notes view leaves it out, and the first visit
    // to the upcoming view turns it into a meeting on 20.06.2026.
    depo_.not_ekle(a, QStringLiteral("02.03.2026 10:00"), QStringLiteral("TOPLANTI PLANLANDI\nTarih: 20.06.2026 10:00\nKatılımcılar: Ali"));
    depo_.not_ekle(u, QStringLiteral("05.03.2026 10:00"), QStringLiteral("uzlaştırma notu"));
    depo_.toplanti_ekle(a, QStringLiteral("10.03.2026"), QStringLiteral("08:00"), QStringLiteral("Ali"), 1);
    // As text "31.01.2026" sorts after "15.02.2026", in the calendar before it. The pair therefore
    // tells a real date order from a text order, as the notes of 01.03. and 31.01. do.
    depo_.toplanti_ekle(a, QStringLiteral("31.01.2026"), QStringLiteral("10:00"), QStringLiteral("Ali"));
    depo_.toplanti_ekle(a, QStringLiteral("15.02.2026"), QStringLiteral("10:00"), QStringLiteral("Ali"));
    depo_.toplanti_ekle(a, QStringLiteral("15/06/2026"), QStringLiteral("10:00"), QStringLiteral("Ali"));
    depo_.toplanti_ekle(u, QStringLiteral("11.03.2026"), QStringLiteral("10:00"), QStringLiteral("U"));

    // Listening has to start before the window is built, so that no message about the migration is
    // missed.
    test::KonsolKaydi konsol;
    QPointer<NotlarToplantilarPopup> w = new NotlarToplantilarPopup(ana_, &kabuk_, CalismaModu::Arabuluculuk);
    QTRY_COMPARE(w->kartlar().size(), 2);
    QStringList k = kart_metinleri(w->kartlar());
    // Calendar order, newest first; 50 characters whole, 51 cut with "...".
    EXPECT_TRUE(k[0].contains(QStringLiteral("📅 01.03.2026 10:00"))) << k[0].toStdString();
    EXPECT_TRUE(k[0].contains(QStringLiteral("|") + elli + QStringLiteral("|")));
    EXPECT_TRUE(k[1].contains(elli + QStringLiteral("...")));

    // Upcoming: the migration runs once and its meeting shows; today's meeting is upcoming.
    QTest::mouseClick(w->gorunum_dugmesi(NotlarToplantilarPopup::TOPLANTILAR), Qt::LeftButton);
    bosalt();
    EXPECT_TRUE(konsol.var(QStringLiteral("1 toplantı notlardan taşındı")));
    k = kart_metinleri(w->kartlar());
    // Five meetings belong to this file after the migration. Two lie in the past and one has the
    // slash date form, which leaves today's and the migrated one, nearest first.
    ASSERT_EQ(k.size(), 2) << k.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(k[0].contains(QStringLiteral("📅 10.03.2026  🕐 08:00")));
    EXPECT_TRUE(k[0].contains(QStringLiteral("✅ Bildirildi")));
    EXPECT_TRUE(k[1].contains(QStringLiteral("20.06.2026")));
    EXPECT_TRUE(k[1].contains(QStringLiteral("⏳ Bekliyor")));
    // Party lines: no representative line for the party's own name.
    QStringList detay;
    for (QLabel* e : w->kartlar()[0]->detay()->findChildren<QLabel*>()) {
        detay << e->text();
    }
    EXPECT_TRUE(detay.contains(QStringLiteral("• Müşteki: Ali 📱 0532")));
    EXPECT_TRUE(detay.contains(QStringLiteral("  ↳ Vekil: Av. Can")));
    // Exactly one line with a representative: Ali's own name in that place produced none.
    EXPECT_EQ(detay.filter(QStringLiteral("Vekil")).size(), 1);

    // Past: calendar order, newest first; the other date form is in neither view.
    QTest::mouseClick(w->gorunum_dugmesi(NotlarToplantilarPopup::GECMIS), Qt::LeftButton);
    bosalt();
    k = kart_metinleri(w->kartlar());
    ASSERT_EQ(k.size(), 2);
    EXPECT_TRUE(k[0].contains(QStringLiteral("15.02.2026")));
    EXPECT_TRUE(k[1].contains(QStringLiteral("31.01.2026")));

    // Back to upcoming: read again, all closed, no second migration.
    QTest::mouseClick(w->gorunum_dugmesi(NotlarToplantilarPopup::TOPLANTILAR), Qt::LeftButton);
    bosalt();
    // The first count proves that the message did not come a second time, the next one that there
    // was no further run reporting zero.
    EXPECT_EQ(konsol.sayi(QStringLiteral("1 toplantı notlardan taşındı")), 1);
    EXPECT_EQ(konsol.sayi(QStringLiteral("0 toplantı")), 0);
    for (AkordeonKart* c : w->kartlar()) {
        EXPECT_FALSE(c->acik());
    }
    w->destroy();
}

TEST_F(ToplantiPencereleri, KartTiklamaKuraliVeDetaySayfasi) {
    const qint64 u = dosya(QStringLiteral("U-1"), MOD_UZLASTIRMA);
    depo_.not_ekle(u, QStringLiteral("01.03.2026 10:00"), QStringLiteral("bir"));
    depo_.not_ekle(u, QStringLiteral("02.03.2026 10:00"), QStringLiteral("iki"));
    QPointer<NotlarToplantilarPopup> w = new NotlarToplantilarPopup(ana_, &kabuk_, CalismaModu::Uzlastirma);
    QTRY_COMPARE(w->kartlar().size(), 2);
    // The newest note comes first, so `ilk` is the note of 02.03. and `ikinci` that of 01.03.
    AkordeonKart* ilk = w->kartlar()[0];
    AkordeonKart* ikinci = w->kartlar()[1];
    // One press opens the card 300 ms later and closes the other open card.
    QTest::mouseClick(ikinci->baslik(), Qt::LeftButton);
    // Still closed directly after the press: the card waits to see whether a second press turns
    // this into opening the file.
    EXPECT_FALSE(ikinci->acik());
    QTRY_VERIFY_WITH_TIMEOUT(ikinci->acik(), 1000);
    EXPECT_TRUE(ikinci->detay()->isVisible());
    EXPECT_TRUE(ikinci->ok()->text().endsWith(QStringLiteral("▲")));
    QTest::mouseClick(ilk->baslik(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ilk->acik(), 1000);
    EXPECT_FALSE(ikinci->acik());
    // A press on the details does nothing.
    QTest::mouseClick(ilk->detay(), Qt::LeftButton);
    // 400 ms is longer than the 300 ms delay, so a toggle started by this press would have
    // happened by now.
    QTest::qWait(400);
    EXPECT_TRUE(ilk->acik());
    // From the keyboard: Space toggles the focused card at once.
    ikinci->baslik()->setFocus();
    QTest::keyClick(ikinci->baslik(), Qt::Key_Space);
    EXPECT_TRUE(ikinci->acik());
    EXPECT_FALSE(ilk->acik());
    QTest::keyClick(ikinci->baslik(), Qt::Key_Space);
    EXPECT_FALSE(ikinci->acik());
    // Two presses: the window closes and the conciliation detail page is shown, back to the open files.
    QTest::mouseClick(ilk->baslik(), Qt::LeftButton);
    // The second press comes within the waiting time, so it opens the file in place of toggling
    // the card.
    QTest::mouseClick(ilk->baslik(), Qt::LeftButton);
    bosalt();
    EXPECT_FALSE(w);
    // The fake shell only records the page and its data, which lets the test check the target
    // without building the page.
    ASSERT_EQ(kabuk_.gosterilenler.size(), 1);
    EXPECT_EQ(kabuk_.gosterilenler[0].first, SayfaAnahtari(QStringLiteral("DosyaDetaySayfasi")));
    const auto veri = DetayGecisVerisi::oku(kabuk_.gosterilenler[0].second);
    ASSERT_TRUE(veri);
    // The data has to carry the file, the main page of the mode and the view of open files, so
    // that the way back from the detail page leads there.
    EXPECT_EQ(*veri, DetayGecisVerisi(u, mod_tanimi(CalismaModu::Uzlastirma).ana_sayfa,
                                      ana_sayfa_gorunumu_verisi(AnaSayfaGorunumu::Acik)));
}

TEST_F(ToplantiPencereleri, SonDosyalar) {
    QList<qint64> idler;
    for (int i = 1; i <= 12; ++i) {
        DosyaKaydi d = test::ornek_dosya(QStringLiteral("A-%1").arg(i), MOD_ARABULUCULUK);
        // The dates run against the order of adding: file 8 gets 09.01.2020, file 9 gets
        // 01.01.2020, and file 12 has none. A list sorted by date would begin differently from one
        // sorted by the newest entry.
        d.gorevlendirme_tarihi = i == 12 ? QString() : QStringLiteral("0%1.01.2020").arg(i % 9 + 1);
        idler << depo_.dosya_ekle(d);
    }
    dosya(QStringLiteral("U-1"), MOD_UZLASTIRMA);
    // idler counts from 0, so this is A-11. A closed file still belongs in the list, with a badge
    // of its own.
    depo_.dosya_durum_degistir(idler[10], QStringLiteral("Kapalı"));
    taraf(idler[11], QStringLiteral("Ali"), QStringLiteral("0532"), QStringLiteral("Av. Can"), QStringLiteral("0544"));

    QPointer<SonDosyalarPopup> w = new SonDosyalarPopup(ana_, &kabuk_, CalismaModu::Arabuluculuk);
    // Twelve files of this mode exist and the window stops at ten: A-12 down to A-3, which is
    // idler[11] to idler[2].
    QTRY_COMPARE(w->kartlar().size(), 10);
    const QStringList k = kart_metinleri(w->kartlar());
    EXPECT_EQ(w->kartlar()[0]->dosya_id(), idler[11]);
    EXPECT_EQ(w->kartlar()[9]->dosya_id(), idler[2]);
    // Without an assignment date the place after the calendar sign stays blank; the file still
    // comes first.
    EXPECT_TRUE(k[0].startsWith(QStringLiteral("📁 2025/A-12|● Açık|📅   ▼"))) << k[0].toStdString();
    EXPECT_FALSE(k.join(QString()).contains(QStringLiteral("U-1")));
    auto* rozet = w->kartlar()[1]->baslik()->findChild<QLabel*>(QStringLiteral("rozet"));
    ASSERT_NE(rozet, nullptr);
    EXPECT_EQ(rozet->text(), QStringLiteral("● Kapalı"));
    // The colour is read from a property of the badge, so the check does not depend on how the
    // theme paints it.
    EXPECT_EQ(rozet->property("rozet_rengi").toString(), QStringLiteral("#e74c3c"));
    // Details built with the card: parties, or the no-party line.
    QStringList detay;
    for (QLabel* e : w->kartlar()[0]->detay()->findChildren<QLabel*>()) {
        detay << e->text();
    }
    // The whole list is compared, so an extra line or another order would fail as well.
    EXPECT_EQ(detay, QStringList({QStringLiteral("👥 Taraflar:"), QStringLiteral("• Müşteki: Ali 📱 0532"),
                                  QStringLiteral("  ↳ Vekil: Av. Can 📱 0544")}));
    EXPECT_EQ(w->kartlar()[1]->detay()->findChild<QLabel*>()->text(), QStringLiteral("📝 Taraf bilgisi bulunamadı"));
    // Enter on a focused card opens the mediation detail page, as two presses do.
    w->kartlar()[3]->baslik()->setFocus();
    QTest::keyClick(w->kartlar()[3]->baslik(), Qt::Key_Return);
    bosalt();
    EXPECT_FALSE(w);
    ASSERT_EQ(kabuk_.gosterilenler.size(), 1);
    EXPECT_EQ(kabuk_.gosterilenler[0].first, SayfaAnahtari(QStringLiteral("ArbDosyaDetaySayfasi")));

    // A mode without files.
    DBManager bos(ortam_.yol(QStringLiteral("bos.db")));
    // The shell hands out the empty store from here on; a window takes its data from the shell, so
    // this has to come before the window is built.
    kabuk_.sahte_depo = &bos;
    w = new SonDosyalarPopup(ana_, &kabuk_, CalismaModu::Uzlastirma);
    QTRY_VERIFY(w->kart_alani()->findChild<QLabel*>(QStringLiteral("gorunum_mesaji")) != nullptr);
    EXPECT_EQ(w->kart_alani()->findChild<QLabel*>(QStringLiteral("gorunum_mesaji"))->text(),
              QStringLiteral("📭 Görevlendirilmiş dosya bulunamadı!"));
    EXPECT_TRUE(w->kartlar().isEmpty());
    w->destroy();
    bosalt();
    // `bos` is local to this test and is destroyed when it returns. The shell has to be given the
    // fixture's store again before that, and the window using `bos` has to be gone first.
    kabuk_.sahte_depo = &depo_;
}

TEST_F(ToplantiPencereleri, TablodanAcilir) {
    // Each entry has to open its own kind of window. The counts of one below would show an entry
    // that opened nothing or was mapped to another window.
    for (const AracPenceresi p : {AracPenceresi::ToplantiSihirbazi, AracPenceresi::NotlarToplantilar, AracPenceresi::SonDosyalar}) {
        arac_penceresi_ac(p, ana_, &kabuk_, CalismaModu::Uzlastirma);
    }
    EXPECT_EQ(ana_->findChildren<ToplantiSihirbazi*>().size(), 1);
    EXPECT_EQ(ana_->findChildren<NotlarToplantilarPopup*>().size(), 1);
    EXPECT_EQ(ana_->findChildren<SonDosyalarPopup*>().size(), 1);
    // findChildren returns a list of its own, so closing the windows does not disturb the loop
    // over them.
    for (FramelessPopup* p : ana_->findChildren<FramelessPopup*>()) {
        p->destroy();
    }
    bosalt();
}

} // namespace

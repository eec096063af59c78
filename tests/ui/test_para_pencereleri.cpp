// The finance window and the two fee calculators on real widgets: the table of each mode, collections and
// the net-fee dialog against a store of the test, the calculators' forms, steppers, copy and result texts.
#include "core/veritabani/dbmanager.h"
#include "sahte_kabuk.h"
#include "support/gecici_klasor.h"
#include "ui/arac_pencereleri/arb_tarife_hesaplayici_popup.h"
#include "ui/arac_pencereleri/finans_tahsilat_popup.h"
#include "ui/arac_pencereleri/uzl_tarife_hesaplayici_popup.h"
#include "ui/bilesenler/net_ucret_blogu.h"
#include "ui/bilesenler/tema.h"
#include "core/depo_ornekleri.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace mirvelta;
using namespace mirvelta::ui;
using test::ornek_dosya;
using test::ornek_taraf;

namespace {

// Drives the real windows as a user would, by clicks, keys and selections, and checks the label
// texts, table cells and stored amounts that follow. The finance tests share this fixture, where
// the windows reach the test's store through the shell, so a change can be checked both in the
// table and in the store. The calculator tests need no store and build only a parent widget.
// Within a test the steps build on the state left by earlier ones, so their order matters. Windows
// are held in QPointer, which turns null when the window is deleted, and that is how closing is
// checked.
class FinansPenceresi : public ::testing::Test {
protected:
    // The store is linked before a test builds its window, since the window reads its rows through
    // the shell.
    void SetUp() override {
        kabuk.sahte_depo = &depo;
        ana.resize(1200, 800);
        ana.show();
    }
    // Adds a file with one party whose name comes from the number: "A-1" gets "Taraf A-1", which
    // the table of the first mode is expected to give back.
    qint64 dosya(const QString& mod, const QString& no) {
        const qint64 id = depo.dosya_ekle(ornek_dosya(no, mod));
        depo.taraf_ekle(id, ornek_taraf(QStringLiteral("Taraf ") + no));
        return id;
    }
    // Reads the cells as the view's model gives them for display, so the expected values are
    // formatted texts such as "12.345,60".
    QStringList satir(FinansTahsilatPopup* p, int i) {
        QStringList l;
        for (int c = 0; c < p->model()->columnCount(); ++c) {
            l << p->tree->model()->index(i, c).data().toString();
        }
        return l;
    }
    // Replaces the selection with the whole row. It goes through the selection model, so no mouse
    // event or visible row is needed.
    void sec(FinansTahsilatPopup* p, int i) {
        p->tree->selectionModel()->select(p->model()->index(i, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // Members are destroyed in reverse order: the parent widget goes first, then the shell, the
    // store and last the temporary environment. Keep this order, so that the store outlives the
    // shell that points to it.
    test::GeciciOrtam ortam;
    DBManager depo;
    test::SahteKabuk kabuk;
    QWidget ana;
};

TEST_F(FinansPenceresi, IkiModunSutunlariVeSatirlari) {
    const qint64 arb = dosya(QStringLiteral("Arabuluculuk"), QStringLiteral("A-1"));
    // Agreed 12.345,60 less 500,00 collected leaves the 11.845,60 expected in the fifth column.
    ASSERT_TRUE(depo.dosya_finans_guncelle(arb, 12345.6, 500));
    dosya(QStringLiteral("Uzlaştırma"), QStringLiteral("U-1"));
    struct Beklenen {
        CalismaModu mod;
        QString ikinci, ucuncu;
        QStringList ilk_satir;
    };
    // The second column is the party in one mode and the prosecutor's office in the other. The
    // second file has no amounts, and a balance of 0,00 counts as complete.
    const Beklenen b[] = {
        {CalismaModu::Arabuluculuk, "Taraf", "Anlaşılan Ücret",
         {"A-1", "Taraf A-1", "12.345,60", "500,00", "11.845,60", "Ödeme Bekliyor"}},
        {CalismaModu::Uzlastirma, "Başsavcılık", "Takdir Edilen Ücret",
         {"U-1", "Ankara", "0,00", "0,00", "0,00", "Tamamlandı"}},
    };
    for (const Beklenen& e : b) {
        QPointer<FinansTahsilatPopup> p = new FinansTahsilatPopup(&ana, &kabuk, e.mod);
        EXPECT_EQ(p->title_label()->text(), QStringLiteral("Finans ve Tahsilat"));
        EXPECT_EQ(p->tree->model()->headerData(1, Qt::Horizontal).toString(), e.ikinci);
        EXPECT_EQ(p->tree->model()->headerData(2, Qt::Horizontal).toString(), e.ucuncu);
        // The store holds one file of each mode, so a single row proves that the window lists only
        // its own mode. The assertion also guards the reads of row 0 below.
        ASSERT_EQ(p->tree->model()->rowCount(), 1);
        EXPECT_EQ(satir(p, 0), e.ilk_satir);
        const QColor renk = p->tree->model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>();
        // The colour follows the status: orange while payment is awaited, green once complete.
        EXPECT_EQ(renk, e.mod == CalismaModu::Arabuluculuk ? QColor(0xf39c12) : QColor(0x2ecc71));
        EXPECT_EQ(p->tree->selectionMode(), QAbstractItemView::SingleSelection);
        p->destroy();
    }
    QCoreApplication::processEvents();
}

TEST_F(FinansPenceresi, TahsilatEkleOkunanVeOkunmayanMetinler) {
    const qint64 id = dosya(QStringLiteral("Arabuluculuk"), QStringLiteral("A-1"));
    ASSERT_TRUE(depo.dosya_finans_guncelle(id, 1000, 0));
    QPointer<FinansTahsilatPopup> p = new FinansTahsilatPopup(&ana, &kabuk, CalismaModu::Arabuluculuk);
    int soruldu = 0;
    std::optional<QString> cevap;
    // Takes the place of the question to the user. It answers with whatever `cevap` holds at the
    // moment of the click, where no value means cancelled, and counts how often it was asked.
    p->tahsilat_sor = [&](QWidget*) {
        ++soruldu;
        return cevap;
    };
    // No row selected: nothing is asked.
    p->btn_tahsilat->click();
    EXPECT_EQ(soruldu, 0);

    struct Adim {
        std::optional<QString> cevap;
        // The stored total after the step, not the amount entered in it.
        double tahsil;
        bool yenilenir; // the list is reloaded (and the selection goes)
    };
    // The dot is a thousands separator, so "12.5" is read as 125. The last step adds 1.500,50 to
    // that and gives 1.625,50. "0" and "-5" can be read, so the list reloads, but the total stays;
    // text that cannot be read, an empty text and a cancel leave both the total and the selection
    // alone.
    const Adim adimlar[] = {{QStringLiteral("12.5"), 125, true},      {QStringLiteral("abc"), 125, false},
                            {std::nullopt, 125, false},               {QStringLiteral(""), 125, false},
                            {QStringLiteral("0"), 125, true},         {QStringLiteral("-5"), 125, true},
                            {QStringLiteral("1.500,50"), 1625.5, true}};
    for (const Adim& a : adimlar) {
        // Selected anew for each step, because a reload in the previous one dropped the selection.
        sec(p, 0);
        cevap = a.cevap;
        p->btn_tahsilat->click();
        // Exact comparison is fine here, as 125 and 1625.5 have exact binary values.
        EXPECT_EQ(depo.dosya_finans_getir(id).second, a.tahsil) << a.cevap.value_or("(iptal)").toStdString();
        EXPECT_EQ(p->_get_selected_id().has_value(), !a.yenilenir) << a.cevap.value_or("(iptal)").toStdString();
    }
    // One question for each of the seven steps; the click without a selection added none.
    EXPECT_EQ(soruldu, 7);
    // More than agreed: a negative balance, complete, in green.
    EXPECT_EQ(satir(p, 0).mid(2), (QStringList{"1.000,00", "1.625,50", "-625,50", "Tamamlandı"}));
    EXPECT_EQ(p->tree->model()->index(0, 4).data(Qt::ForegroundRole).value<QColor>(), QColor(0x2ecc71));
    p->destroy();
    QCoreApplication::processEvents();
}

TEST_F(FinansPenceresi, DuzenleHesaplaKaydetIptal) {
    const qint64 id = dosya(QStringLiteral("Uzlaştırma"), QStringLiteral("U-1"));
    // Agreed 500 and collected 200. The collected amount has to survive each save below, since the
    // dialog changes only the agreed one.
    ASSERT_TRUE(depo.dosya_finans_guncelle(id, 500, 200));
    QPointer<FinansTahsilatPopup> p = new FinansTahsilatPopup(&ana, &kabuk, CalismaModu::Uzlastirma);
    p->btn_duzenle->click();
    EXPECT_FALSE(p->duzenleme()); // nothing selected

    sec(p, 0);
    p->btn_duzenle->click();
    // Becomes null when the dialog is deleted, so the checks on `d` below tell whether it closed
    // or stayed.
    QPointer<FinansDuzenlemePenceresi> d = p->duzenleme();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Tarife Hesaplayıcı"));
    EXPECT_EQ(d->size(), QSize(520, 420));
    EXPECT_TRUE(d->isModal());
    EXPECT_EQ(d->lbl_mevcut->text(), QStringLiteral("Mevcut Net: 500,00"));
    EXPECT_EQ(d->blok->lbl_sonuc->text(), QStringLiteral("Sonuç bekleniyor..."));
    EXPECT_EQ(d->blok->cmb_stopaj->currentText(), QStringLiteral("20"));

    // KAYDET with nothing to compute from: the error, nothing saved, the dialog stays.
    d->btn_kaydet->click();
    // Saving computes first when there is no result yet, so an empty gross gives the same error as
    // the compute button.
    EXPECT_EQ(d->blok->lbl_sonuc->text(), QStringLiteral("Hata: Sayısal değer giriniz."));
    EXPECT_TRUE(d->blok->hata_gosteriyor());
    EXPECT_EQ(depo.dosya_finans_getir(id).first, 500.0);
    ASSERT_TRUE(d);

    // A rate of 18,5: the error; 18: used as 18 %.
    QTest::keyClicks(d->blok->ent_brut, QStringLiteral("1000"));
    d->blok->cmb_stopaj->setEditText(QStringLiteral("18,5"));
    d->btn_hesapla->click();
    EXPECT_EQ(d->blok->lbl_sonuc->text(), QStringLiteral("Hata: Sayısal değer giriniz."));
    d->blok->cmb_stopaj->setEditText(QStringLiteral("18"));
    QTest::keyClick(d->blok->ent_brut, Qt::Key_Return); // Enter in the entry computes
    // 18 % of 1.000,00 is 180,00 and the stamp duty is 7,59, so 1.000,00 - 180,00 - 7,59 = 812,41.
    EXPECT_EQ(d->blok->lbl_sonuc->text(),
              QStringLiteral("Brüt: 1.000,00\nStopaj (-): 180,00\nDamga (-): 7,59\nNET: 812,41"));
    // A gross typed as the window writes amounts reads back as the same amount.
    for (const char* yazilan : {"1.234.567,89", "999,99", "0,50"}) {
        d->blok->ent_brut->setText(QString::fromUtf8(yazilan));
        // Setting the text from code computes nothing, so the calculation is called directly.
        d->hesapla();
        // The line break is part of the expected start, so a longer amount that merely begins with
        // the same digits does not pass.
        EXPECT_TRUE(d->blok->lbl_sonuc->text().startsWith(QStringLiteral("Brüt: ") + QString::fromUtf8(yazilan) +
                                                          QLatin1Char('\n')))
            << d->blok->lbl_sonuc->text().toStdString();
    }
    d->blok->ent_brut->setText(QStringLiteral("1000"));
    d->hesapla();

    // The gross changed after HESAPLA: KAYDET saves the net shown, and keeps the collected amount.
    d->blok->ent_brut->setText(QStringLiteral("2000"));
    // The result of 1.000 is still displayed while the entry holds 2.000. The save takes the
    // displayed net, 812,41, and does not compute again.
    d->btn_kaydet->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(d);
    const auto [anlasilan, tahsil] = depo.dosya_finans_getir(id);
    // 812.41 has no exact binary value, so it is compared with a tolerance; the collected 200 is
    // compared exactly.
    EXPECT_NEAR(anlasilan, 812.41, 1e-9);
    EXPECT_EQ(tahsil, 200.0);
    // The open finance window reloads after the save: 812,41 - 200,00 = 612,41 is still owed. The
    // reload also drops the selection, so the next steps select the row again.
    EXPECT_EQ(satir(p, 0).mid(2), (QStringList{"812,41", "200,00", "612,41", "Ödeme Bekliyor"}));
    EXPECT_FALSE(p->_get_selected_id());

    // KAYDET before HESAPLA: gross 10.000 at 27 computes and saves in one step.
    sec(p, 0);
    p->btn_duzenle->click();
    d = p->duzenleme();
    ASSERT_TRUE(d);
    d->blok->ent_brut->setText(QStringLiteral("10.000"));
    // Index 2 is the rate 27: 10.000,00 - 2.700,00 - 75,90 = 7.224,10.
    d->blok->cmb_stopaj->setCurrentIndex(2);
    d->btn_kaydet->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(d);
    EXPECT_NEAR(depo.dosya_finans_getir(id).first, 7224.1, 1e-9);
    EXPECT_EQ(satir(p, 0).at(2), QStringLiteral("7.224,10"));

    // İPTAL and Escape close without saving.
    for (bool kacis : {false, true}) {
        sec(p, 0);
        p->btn_duzenle->click();
        d = p->duzenleme();
        ASSERT_TRUE(d);
        d->blok->ent_brut->setText(QStringLiteral("100"));
        // A finished result is on display before closing, so the unchanged store proves that the
        // close itself saves nothing.
        d->hesapla();
        if (kacis) {
            QTest::keyClick(d, Qt::Key_Escape);
        } else {
            d->btn_iptal->click();
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(d);
        EXPECT_NEAR(depo.dosya_finans_getir(id).first, 7224.1, 1e-9);
    }

    // The dialog goes with the finance window.
    sec(p, 0);
    p->btn_duzenle->click();
    d = p->duzenleme();
    ASSERT_TRUE(d);
    // Only the finance window is closed while its dialog is still open; both pointers have to
    // become null.
    p->destroy();
    // Carries out pending deleteLater() calls at once. The null receiver means those of all
    // objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(p);
    EXPECT_FALSE(d);
}

TEST(ArbTarifePenceresi, AcilisFormlarAdimlayicilarVeKopya) {
    QWidget ana;
    ana.show();
    QPointer<ArbTarifeHesaplayiciPopup> p = new ArbTarifeHesaplayiciPopup(&ana);
    EXPECT_EQ(p->title_label()->text(), QStringLiteral("Tarife Hesaplayıcı (2026)"));
    EXPECT_EQ(p->size(), QSize(760, 680));
    // Opening state: flat form, the first type, 2 parties, 2 hours, switch off.
    EXPECT_EQ(p->mod(), arb_tarife::Mod::Maktu);
    EXPECT_TRUE(p->btn_maktu->isChecked());
    EXPECT_EQ(p->cmb_tur_maktu->currentText(), QStringLiteral("İşçi - İşveren Uyuşmazlığı"));
    EXPECT_EQ(p->cmb_tur_nisbi->currentText(), QStringLiteral("İşçi - İşveren Uyuşmazlığı"));
    EXPECT_EQ(p->ent_saat->text(), QStringLiteral("2"));
    EXPECT_TRUE(p->lbl_dokum->text().contains(QStringLiteral("Taraf Başına Saat Ücreti: 1.130,00 TL")));
    EXPECT_TRUE(p->lbl_dokum->text().contains(QStringLiteral("Saatlik Toplam: 2.260,00 TL")));
    // 1.130 per party and hour times 2 parties is 2.260 an hour, and 2 hours make 4.520. Split
    // between the 2 parties that is 2.260 each.
    EXPECT_EQ(p->lbl_toplam->text(), QStringLiteral("TOPLAM HAK EDİLEN: 4.520,00 TL"));
    EXPECT_EQ(p->lbl_pay->text(), QStringLiteral("Ödeme Planı: Taraf Başına 2.260,00 TL (Toplam 2 Taraf)"));
    EXPECT_EQ(p->lbl_not->text(), QStringLiteral("(Aksi kararlaştırılmadıkça ücret taraflarca eşit ödenir)"));
    EXPECT_EQ(p->lbl_arabulucu->text(), QString());

    // Copy: the total without "TL", and the mark until the next recalculation.
    QGuiApplication::clipboard()->clear();
    p->btn_kopyala->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("4.520,00"));
    EXPECT_EQ(p->lbl_kopyalandi->text(), QStringLiteral("Kopyalandı"));

    // "Ticari", 4 parties by the stepper, 3 hours typed; several mediators.
    p->cmb_tur_maktu->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which a user's choice would, so the signal is
    // sent by hand. The recalculation it starts is what clears the copy mark.
    emit p->cmb_tur_maktu->activated(1);
    EXPECT_EQ(p->lbl_kopyalandi->text(), QString());
    // The stepper buttons are looked up beside the entry by their text. Two presses of "+" take
    // the 2 parties to 4.
    for (QPushButton* b : p->ent_taraf_maktu->parentWidget()->findChildren<QPushButton*>()) {
        if (b->text() == QLatin1String("+")) {
            b->click();
            b->click();
        }
    }
    EXPECT_EQ(p->ent_taraf_maktu->text(), QStringLiteral("4"));
    // Selecting the old text lets the typed 3 replace it instead of making "23" or "32".
    p->ent_saat->selectAll();
    QTest::keyClicks(p->ent_saat, QStringLiteral("3"));
    // The typed key recalculates at once. 9.600 over 4 parties is 2.400 each, which over 3 hours
    // is 800 an hour.
    EXPECT_EQ(p->lbl_toplam->text(), QStringLiteral("TOPLAM HAK EDİLEN: 9.600,00 TL"));
    EXPECT_EQ(p->lbl_pay->text(), QStringLiteral("Ödeme Planı: Taraf Başına 2.400,00 TL (Toplam 4 Taraf)"));
    p->sw_coklu_maktu->click();
    // The switch doubles the total to 19.200, so each mediator's share is again the 9.600 of the
    // single one.
    EXPECT_EQ(p->lbl_toplam->text(), QStringLiteral("TOPLAM HAK EDİLEN: 19.200,00 TL"));
    EXPECT_EQ(p->lbl_arabulucu->text(), QStringLiteral("Arabulucu Başına Düşen Hakediş: 9.600,00 TL"));
    // The one flag shows in both forms.
    EXPECT_TRUE(p->sw_coklu_nisbi->isChecked());

    // Hours 1,5 then "+": 2; then "-" twice: 0, and a total of 0,00.
    p->ent_saat->setText(QStringLiteral("1,5"));
    // A step up from 1,5 goes to the next whole hour, 2, and not to 2,5.
    p->_bump_hours(+1);
    EXPECT_EQ(p->ent_saat->text(), QStringLiteral("2"));
    p->_bump_hours(-1);
    p->_bump_hours(-1);
    // From 2 the third step down has nothing left to take, which proves that the hours stop at 0
    // and do not go negative.
    p->_bump_hours(-1);
    EXPECT_EQ(p->ent_saat->text(), QStringLiteral("0"));
    EXPECT_EQ(p->lbl_toplam->text(), QStringLiteral("TOPLAM HAK EDİLEN: 0,00 TL"));

    // Letters in the party entry: the error in place of the breakdown; copy then does nothing.
    p->ent_taraf_maktu->selectAll();
    QTest::keyClicks(p->ent_taraf_maktu, QStringLiteral("dort"));
    EXPECT_EQ(p->lbl_dokum->text(), QStringLiteral("Taraf sayısı hatalı."));
    EXPECT_EQ(p->lbl_toplam->text(), QStringLiteral("TOPLAM HAK EDİLEN: -"));
    EXPECT_EQ(p->lbl_pay->text(), QString());
    EXPECT_EQ(p->lbl_arabulucu->text(), QString());
    // A known text is put on the clipboard so that a copy without a valid total would be noticed.
    QGuiApplication::clipboard()->setText(QStringLiteral("önceki"));
    p->btn_kopyala->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("önceki"));
    EXPECT_EQ(p->lbl_kopyalandi->text(), QString());

    // A type typed by hand is not read until the next recalculation.
    p->ent_taraf_maktu->setText(QStringLiteral("2"));
    p->cmb_tur_maktu->setEditText(QStringLiteral("Yok Böyle"));
    // The party count is valid again, yet the old error is still there: values set from code do
    // not recalculate, unlike typed keys.
    EXPECT_EQ(p->lbl_dokum->text(), QStringLiteral("Taraf sayısı hatalı."));
    p->_recalc();
    // With the party count readable again, the unknown type is the error that remains.
    EXPECT_EQ(p->lbl_dokum->text(), QStringLiteral("Seçimler hatalı."));

    // The proportional form keeps its own inputs; "Kira", 11 parties, 80.000, several mediators.
    p->btn_nisbi->click();
    EXPECT_EQ(p->mod(), arb_tarife::Mod::Nisbi);
    // The amount entry is still empty, so this form asks for it instead of giving a total.
    EXPECT_EQ(p->lbl_dokum->text(), QStringLiteral("Anlaşılan tutar giriniz."));
    p->cmb_tur_nisbi->setCurrentIndex(3);
    emit p->cmb_tur_nisbi->activated(3);
    p->ent_taraf_nisbi->setText(QStringLiteral("11"));
    // Typing the amount recalculates and also picks up the 11 parties set from code just before.
    QTest::keyClicks(p->ent_tutar, QStringLiteral("80.000"));
    EXPECT_TRUE(p->lbl_dokum->text().endsWith(QStringLiteral("Uygulanan En Yüksek Alt Sınır: 10.960,00")));
    // The total is the lower limit named at the end of the breakdown. Shared by 11 parties,
    // 10.960,00 / 11 is 996,36 after rounding.
    EXPECT_EQ(p->lbl_toplam->text(), QStringLiteral("TOPLAM HAK EDİLEN: 10.960,00 TL"));
    EXPECT_EQ(p->lbl_pay->text(), QStringLiteral("Ödeme Planı: Taraf Başına 996,36 TL (Toplam 11 Taraf)"));
    // The several-mediators flag is still on from the flat form, but in this case no share per
    // mediator is given.
    EXPECT_EQ(p->lbl_arabulucu->text(), QString());
    // Back to the flat form: its own entries as they were.
    p->btn_maktu->click();
    EXPECT_EQ(p->ent_saat->text(), QStringLiteral("0"));
    EXPECT_EQ(p->cmb_tur_maktu->currentText(), QStringLiteral("Yok Böyle"));

    QTest::keyClick(p, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(p);
}

// Results here change only on a press of the compute button, in contrast to the other calculator,
// which follows typing. The indexes set on the boxes carry over from step to step.
TEST(UzlTarifePenceresi, DurumBantVeSonucMetni) {
    QWidget ana;
    ana.show();
    QPointer<UzlTarifeHesaplayiciPopup> p = new UzlTarifeHesaplayiciPopup(&ana);
    EXPECT_EQ(p->title_label()->text(), QStringLiteral("Uzlaştırma Tarife Hesaplayıcı"));
    EXPECT_EQ(p->size(), QSize(500, 720));
    EXPECT_EQ(p->cmb_durum->currentText(), QStringLiteral("Uzlaşma Sağlandı (Olumlu)"));
    EXPECT_EQ(p->cmb_taraf->currentText(), QStringLiteral("2-3 Taraf"));
    EXPECT_EQ(p->lbl_sonuc->text(), QStringLiteral("Lütfen hesapla butonuna basın..."));

    p->btn_hesapla->click();
    const QString ilk = p->lbl_sonuc->text();
    EXPECT_TRUE(ilk.startsWith(QStringLiteral("\n╔═══════════════════════════════════════╗\n"
                                              "║  ✅ UZLAŞMA SAĞLANDI               ║\n")));
    EXPECT_TRUE(ilk.contains(QStringLiteral("👥 Taraf Sayısı: 2-3 Taraf\n")));
    EXPECT_TRUE(ilk.contains(QStringLiteral("💰 Minimum Ücret: 3.486,00 TL\n💰 Maksimum Ücret: 4.664,00 TL\n")));
    // The frame of the result is drawn with characters and needs a fixed-width font to line up.
    // Either the family or the list of requested families may name it, depending on how the font
    // was set.
    EXPECT_TRUE(p->lbl_sonuc->font().family().contains(QStringLiteral("Mono")) ||
                p->lbl_sonuc->font().families().contains(QStringLiteral("DejaVu Sans Mono")));

    // A box changed afterwards leaves the result until the next press.
    p->cmb_taraf->setCurrentIndex(3);
    EXPECT_EQ(p->lbl_sonuc->text(), ilk);

    // The proposal stage: the party box goes off and is ignored.
    p->cmb_durum->setCurrentIndex(0);
    // Sent by hand, as setCurrentIndex() alone does not emit activated(), and that signal is what
    // switches the party box off.
    emit p->cmb_durum->activated(0);
    EXPECT_FALSE(p->cmb_taraf->isEnabled());
    p->btn_hesapla->click();
    EXPECT_TRUE(p->lbl_sonuc->text().contains(QStringLiteral("1.158,00 TL")));
    EXPECT_TRUE(p->lbl_sonuc->text().contains(QStringLiteral("1.738,00 TL")));

    // "Sağlanamadı" with "10+".
    p->cmb_durum->setCurrentIndex(2);
    emit p->cmb_durum->activated(2);
    // Leaving the proposal stage turns the box back on with its earlier band still selected.
    EXPECT_TRUE(p->cmb_taraf->isEnabled());
    p->btn_hesapla->click();
    EXPECT_TRUE(p->lbl_sonuc->text().contains(QStringLiteral("❌ UZLAŞMA SAĞLANAMADI")));
    EXPECT_TRUE(p->lbl_sonuc->text().contains(QStringLiteral("3.486,00 TL\n💰 Maksimum Ücret: 4.065,00 TL")));

    // A band typed by hand that is not in the table clears the old range.
    p->cmb_taraf->setEditText(QStringLiteral("12 Taraf"));
    p->btn_hesapla->click();
    EXPECT_EQ(p->lbl_sonuc->text(), QStringLiteral("Geçersiz taraf sayısı"));

    // Typing a status does not change the party box's state.
    p->cmb_durum->setEditText(QStringLiteral("Teklif"));
    EXPECT_TRUE(p->cmb_taraf->isEnabled());

    p->btn_kapat->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(p);
}

// The two calculators look alike in each appearance, and follow a switch while open: the theme's
// surface, the drop-downs on the field colour, the texts in the main text colour.
TEST(TarifePencereleri, IkiHesaplayiciAyniGorunumde) {
    QWidget ana;
    ana.show();
    QPointer<ArbTarifeHesaplayiciPopup> arb = new ArbTarifeHesaplayiciPopup(&ana);
    QPointer<UzlTarifeHesaplayiciPopup> uzl = new UzlTarifeHesaplayiciPopup(&ana);
    arb->show();
    uzl->show();
    uzl->btn_hesapla->click(); // a result instead of the grey hint
    // Renders the widget into an image and reads one pixel as a "#rrggbb" name. Pending events run
    // first, so that a change of appearance has reached the widget.
    const auto renk = [](QWidget* w, QPoint p) {
        QCoreApplication::processEvents();
        return w->grab().toImage().pixelColor(p).name();
    };
    // Beside the drop-down's arrow, right of its text.
    const auto kutu_zemini = [&](QComboBox* c) { return renk(c, QPoint(c->width() - 26, c->height() / 2)); };
    // Samples the content frame 3 pixels in from its bottom left corner, to read the background
    // and not a control.
    const auto yuzey = [&](FramelessPopup* p) {
        QWidget* w = p->get_content_frame();
        return renk(w, QPoint(3, w->height() - 3));
    };
    // Light, dark and light again switches the open windows in both directions. The theme object
    // is shared, so ending on light also leaves that appearance set for later tests.
    for (const bool koyu : {false, true, false}) {
        Tema::ornek().uygula(koyu);
        const QString alan = QColor(KART_ZEMIN.renk(koyu)).name();
        for (QComboBox* c : {arb->cmb_tur_maktu, arb->cmb_tur_nisbi, uzl->cmb_durum, uzl->cmb_taraf}) {
            EXPECT_EQ(c->property("tema").toString(), QStringLiteral("alan")) << c->currentText().toStdString();
        }
        EXPECT_EQ(kutu_zemini(arb->cmb_tur_maktu).toStdString(), alan.toStdString()) << koyu;
        EXPECT_EQ(kutu_zemini(uzl->cmb_durum).toStdString(), alan.toStdString()) << koyu;
        EXPECT_EQ(yuzey(arb).toStdString(), QColor(TEMA_ZEMIN.renk(koyu)).name().toStdString()) << koyu;
        EXPECT_EQ(yuzey(arb).toStdString(), yuzey(uzl).toStdString()) << koyu;
        // The glyphs of the result texts are drawn in the main text colour.
        const QColor yazi(YAZI_ANA.renk(koyu));
        for (QLabel* l : {arb->lbl_dokum, uzl->lbl_sonuc}) {
            QCoreApplication::processEvents();
            const QImage g = l->grab().toImage();
            bool bulundu = false;
            for (int y = 0; y < g.height() && !bulundu; ++y) {
                for (int x = 0; x < g.width() && !bulundu; ++x) {
                    // Smoothed glyph edges blend with the background, but the inside of a stroke
                    // reaches the pure text colour. One exact match is enough and ends both loops.
                    bulundu = g.pixelColor(x, y) == yazi;
                }
            }
            EXPECT_TRUE(bulundu) << koyu << ' ' << l->text().left(20).toStdString();
        }
    }
    // Deleted while the parent still exists; deleting a child removes it from its parent, so `ana`
    // does not delete it a second time.
    delete arb;
    delete uzl;
}

} // namespace

// The office pages on real widgets with a fake shell and a real store: the status page's cards, refresh
// after a show and way to the detail page; the profile page by mode; the notes page's views, deletion and
// way back; the support page's logo, buttons and links.
#include "ana_pencere_yardim.h"
#include "core/araclar/kurulum.h"
#include "core/depo_ornekleri.h"
#include "core/platform/platform.h"
#include "core/sabitler.h"
#include "core/veritabani/dbmanager.h"
#include "kabuk_yardimci.h"
#include "sahte_kabuk.h"
#include "support/gecici_klasor.h"
#include "support/sabit_saat.h"
#include "ui/ofis/durumlarim_sayfasi.h"
#include "ui/ofis/iletisim_destek_sayfasi.h"
#include "ui/ofis/notlarim_sayfasi.h"
#include "ui/ofis/uzlastirmaci_bilgileri_sayfasi.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace mirvelta;
using namespace mirvelta::ui;
using namespace mirvelta::test;

namespace {

// The day all tests here take as today. Due dates are reckoned from it, so the results do not
// depend on when the tests run.
const QDate BUGUN(2025, 3, 31);

// Common ground of the page tests: a fixed clock, a store and a fake shell that records which
// pages were asked for. Tests fill the store with dosya(), build a page with sayfa() and then look
// at its widgets, the store and the shell.
class OfisSayfasi : public AnaPencereliTest {
protected:
    OfisSayfasi() : AnaPencereliTest(QRect(0, 0, 1280, 760)) {}

    // The order matters: the shell keeps a pointer to the store, and as the later member it is
    // destroyed first.
    GeciciOrtam ortam;
    SabitSaat saat_{QDateTime(BUGUN, QTime(10, 0))};
    DBManager depo;
    SahteKabuk kabuk;

    // The resets come before the base class set-up, so nothing an earlier test changed is in force
    // when the main window is made. The shell gets the store last, but before a test builds its
    // page.
    void SetUp() override {
        sabitleri_sifirla();
        kurulum_sifirla();
        AnaPencereliTest::SetUp();
        kabuk.sahte_depo = &depo;
    }
    void TearDown() override {
        // The support test installs an opener that refers to a local list of its own. It must not
        // stay in place once that test is over, even when the test stopped at a failed assertion.
        platform::acici_sifirla();
        AnaPencereliTest::TearDown();
    }

    // Builds a page on the main window, passes further arguments on to its constructor and returns
    // it shown. The caller owns it; as a local of the test it is destroyed before TearDown() runs.
    template <typename T, typename... A> std::unique_ptr<T> sayfa(A&&... ek) {
        auto s = std::make_unique<T>(ana_.data(), &kabuk, std::forward<A>(ek)...);
        s->setGeometry(ana_->rect());
        s->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(s.get()));
        // Handles what showing the page has posted, so that a test starts from a settled page.
        QCoreApplication::processEvents();
        return s;
    }

    // An open conciliation (30 days) or mediation file with `kalan` days left today.
    qint64 dosya(const QString& no, int kalan, const QString& ucret = {}, const QString& durum = {},
                 const QString& mod = MOD_UZLASTIRMA) {
        DosyaKaydi d = ornek_dosya(no, mod);
        // Counts back from the end of the 30 days. With 3 days left the start is 27 days before
        // 31.03.2025, that is 04.03.2025, and 30 days later is 03.04.2025. With 40 left the start
        // lies in the future, on 10.04.2025.
        d.gorevlendirme_tarihi = BUGUN.addDays(kalan - 30).toString(QStringLiteral("dd.MM.yyyy"));
        const qint64 id = depo.dosya_ekle(d);
        // Fee and status are written together by one call, so giving either is enough. Without
        // both, the file keeps what adding it has set.
        if (!ucret.isEmpty() || !durum.isEmpty()) {
            depo.dosya_sure_ucret_guncelle(id, 0, 0, ucret, durum);
        }
        return id;
    }

    // The centre of the cell in column 1, in coordinates of the viewport. Mouse events therefore
    // have to be sent to viewport(), not to the table itself.
    static QPoint satir_noktasi(QTableView* v, int satir) {
        return v->visualRect(v->model()->index(satir, 1)).center();
    }
};

} // namespace

// --- Status -------------------------------------------------------------------------------------------

TEST_F(OfisSayfasi, DurumKartlariSuzgecVeCiftTiklama) {
    dosya(QStringLiteral("2025/1"), 3, QStringLiteral("1500"), QStringLiteral("Bekliyor"));
    const qint64 odendi = dosya(QStringLiteral("2025/2"), 2, QStringLiteral("1.000"), QStringLiteral("Ödendi"));
    dosya(QStringLiteral("2025/3"), 40, QStringLiteral("500"));
    auto s = sayfa<DurumlarimSayfasi>();
    EXPECT_EQ(s->lbl_baslik->text(), QStringLiteral("DURUM ANALİZİ (UZLAŞTIRMA)"));
    EXPECT_EQ(s->cards.value(DurumFiltresi::Tumu).deger->text(), QStringLiteral("3"));
    // The card counts by days left, whether paid or not: the files with 3 and 2 days make 2, the
    // one with 40 does not count. The filter further down leaves the paid one out and shows 1.
    EXPECT_EQ(s->cards.value(DurumFiltresi::Kritik).deger->text(), QStringLiteral("2"));
    // A file with a fee but no status counts as waiting: 1500 + 500 = 2000. The collected sum is
    // the paid file alone, whose "1.000" is read with the dot as thousands separator.
    EXPECT_EQ(s->cards.value(DurumFiltresi::Bekleyen).deger->text(), QStringLiteral("2.000 TL"));
    EXPECT_EQ(s->cards.value(DurumFiltresi::Tahsil).deger->text(), QStringLiteral("1.000 TL"));
    EXPECT_EQ(s->tree->model()->rowCount(), 3);

    // A click on the card's title label filters; a second click on the card brings every row back.
    QLabel* baslik = s->cards.value(DurumFiltresi::Kritik).cerceve->findChildren<QLabel*>().at(1);
    // The label covers part of the card, so a click on it has to reach the frame instead of ending
    // at the label.
    QTest::mouseClick(baslik, Qt::LeftButton);
    EXPECT_EQ(s->aktif_filtre, DurumFiltresi::Kritik);
    EXPECT_EQ(s->tree->model()->rowCount(), 1); // the paid file is green, not under "Kritik"
    // The active card is recognised by this piece of its style sheet. It is a plain text match, so
    // changing the order or spacing of the style there breaks the check.
    EXPECT_TRUE(s->cards.value(DurumFiltresi::Kritik).cerceve->styleSheet().contains(QStringLiteral("border-radius: 10px; border: 2px")));
    QTest::mouseClick(s->cards.value(DurumFiltresi::Kritik).cerceve, Qt::LeftButton);
    EXPECT_EQ(s->aktif_filtre, DurumFiltresi::Tumu);
    EXPECT_EQ(s->tree->model()->rowCount(), 3);
    EXPECT_FALSE(s->cards.value(DurumFiltresi::Kritik).cerceve->styleSheet().contains(QStringLiteral("border-radius: 10px; border: 2px")));
    // The keyboard: Enter on a focused card.
    s->cards.value(DurumFiltresi::Tahsil).cerceve->setFocus();
    QTest::keyClick(s->cards.value(DurumFiltresi::Tahsil).cerceve, Qt::Key_Return);
    EXPECT_EQ(s->aktif_filtre, DurumFiltresi::Tahsil);
    // Exactly one row is needed here, as the click below takes row 0 and expects it to be the paid
    // file.
    ASSERT_EQ(s->tree->model()->rowCount(), 1);

    // Mediation mode: the detail page of mediation with (id, "DurumlarimSayfasi").
    kabuk.aktif_modu_ayarla(CalismaModu::Arabuluculuk);
    // A Qt item view accepts a double-click only on the cell that was pressed before it, so a
    // single click goes first.
    QTest::mouseClick(s->tree->viewport(), Qt::LeftButton, {}, satir_noktasi(s->tree, 0));
    QTest::mouseDClick(s->tree->viewport(), Qt::LeftButton, {}, satir_noktasi(s->tree, 0));
    ASSERT_FALSE(kabuk.gosterilenler.isEmpty());
    EXPECT_EQ(kabuk.gosterilenler.last().first, QStringLiteral("ArbDosyaDetaySayfasi"));
    EXPECT_EQ(kabuk.gosterilenler.last().second, (QVariantList{odendi, QStringLiteral("DurumlarimSayfasi")}));

    // The search narrows the rows on every key.
    kabuk.aktif_modu_ayarla(CalismaModu::Uzlastirma);
    // Takes off the filter set by the keyboard, so that the search starts from all three rows.
    s->filter_table(DurumFiltresi::Tumu);
    s->ent_search->setText(QStringLiteral("Ödendi"));
    EXPECT_EQ(s->tree->model()->rowCount(), 1);
    s->ent_search->clear();
    EXPECT_EQ(s->tree->model()->rowCount(), 3);
}

TEST_F(OfisSayfasi, DurumGosterimdenSonraYeniDosyaUcretIseYenileIle) {
    const qint64 ilk = dosya(QStringLiteral("2025/1"), 20, QStringLiteral("1500"));
    auto s = sayfa<DurumlarimSayfasi>();
    ASSERT_EQ(s->tree->model()->rowCount(), 1);
    dosya(QStringLiteral("2025/2"), 20);
    // Showing the page again does not read the store at once; the check follows after a delay. The
    // first wait stays below that delay, and the polling after it allows plenty of time on a slow
    // machine.
    s->on_show({});
    QTest::qWait(100);
    EXPECT_EQ(s->tree->model()->rowCount(), 1); // not before 200 ms
    EXPECT_TRUE(QTest::qWaitFor([&] { return s->tree->model()->rowCount() == 2; }, 3000));
    // A fee paid elsewhere keeps the signature: only "🔄 Yenile" shows it.
    depo.dosya_sure_ucret_guncelle(ilk, 0, 0, QStringLiteral("1500"), QStringLiteral("Ödendi"));
    s->on_show({});
    // Longer than the 200 ms delay, so the check had its chance to run. With a shorter wait the
    // old sum would prove nothing.
    QTest::qWait(400);
    EXPECT_EQ(s->cards.value(DurumFiltresi::Tahsil).deger->text(), QStringLiteral("0 TL"));
    s->btn_yenile->click();
    EXPECT_EQ(s->cards.value(DurumFiltresi::Tahsil).deger->text(), QStringLiteral("1.500 TL"));
    // A page closed before its check delivers gets nothing and nothing breaks.
    dosya(QStringLiteral("2025/3"), 20);
    s->arkaplan_veri_kontrolu_baslat();
    s.reset();
    // No expectation follows: the wait gives a late result time to arrive, and the test fails only
    // by crashing.
    QTest::qWait(50);
}

TEST_F(OfisSayfasi, DurumExcelYalnizBilgiVerir) {
    auto s = sayfa<DurumlarimSayfasi>();
    s->btn_excel->click();
    // Each entry is title and text joined by a bar. Comparing the whole list also shows that no
    // second card is open.
    EXPECT_EQ(acik_kartlar(ana_), QStringList{QStringLiteral("Bilgi|Excel özelliği yapım aşamasında.")});
}

// --- Profile ------------------------------------------------------------------------------------------

TEST_F(OfisSayfasi, ProfilModaGoreSicilVeKaydedilmeyenYaziGeriAlinir) {
    // One record holds both registration numbers; the mode decides which of them the page shows
    // and saves.
    UzlastirmaciKaydi k;
    k.ad_soyad = QStringLiteral("Ayşe Yılmaz");
    k.sicil_no = QStringLiteral("U-1");
    k.arabulucu_sicil = QStringLiteral("A-9");
    depo.uzlastirmaci_kaydet(k);
    auto s = sayfa<UzlastirmaciBilgileriSayfasi>();
    // The same field serves both modes. The pointer is used again after the switch, so the page
    // has to refill this widget and not build a new one.
    auto* sicil = qobject_cast<QLineEdit*>(s->entries.value(QStringLiteral("sicil_no")));
    ASSERT_NE(sicil, nullptr);
    EXPECT_EQ(sicil->text(), QStringLiteral("U-1"));
    EXPECT_EQ(s->lbl_avatar->text(), QStringLiteral("U"));
    EXPECT_EQ(s->lbl_sicil->text(), QStringLiteral("Uzl. Sicil"));
    EXPECT_EQ(s->lbl_ad->text(), QStringLiteral("Ayşe Yılmaz"));
    EXPECT_EQ(s->lbl_baslik->text(), QStringLiteral("UZLAŞTIRMA PROFİLİ"));

    // Typed but never saved. The next on_show() reloads the record, where this value is empty, and
    // the typed text must disappear.
    QTest::keyClicks(qobject_cast<QLineEdit*>(s->entries.value(QStringLiteral("iban"))), QStringLiteral("TR00"));
    kabuk.aktif_modu_ayarla(CalismaModu::Arabuluculuk);
    s->on_show({});
    EXPECT_EQ(sicil->text(), QStringLiteral("A-9"));
    EXPECT_EQ(s->lbl_avatar->text(), QStringLiteral("A"));
    EXPECT_EQ(s->lbl_sicil->text(), QStringLiteral("Arabulucu Sicil"));
    EXPECT_TRUE(qobject_cast<QLineEdit*>(s->entries.value(QStringLiteral("iban")))->text().isEmpty());

    // Saved in mediation mode, so only that mode's number may change. The check that "U-1" is
    // still there guards against writing to the wrong one of the two.
    sicil->setText(QStringLiteral("A-10"));
    // The line break at the end is expected to be dropped on saving, the one between the two lines
    // kept.
    qobject_cast<QPlainTextEdit*>(s->entries.value(QStringLiteral("adres")))->setPlainText(QStringLiteral("Satır 1\nSatır 2\n"));
    s->btn_kaydet->click();
    EXPECT_EQ(acik_kartlar(ana_), QStringList{QStringLiteral("Başarılı|Bilgiler güncellendi.")});
    EXPECT_EQ(kabuk.baslik_guncelleme, 1);
    EXPECT_EQ(depo.uzlastirmaci_getir().arabulucu_sicil, QStringLiteral("A-10"));
    EXPECT_EQ(depo.uzlastirmaci_getir().sicil_no, QStringLiteral("U-1"));
    EXPECT_EQ(depo.uzlastirmaci_getir().adres, QStringLiteral("Satır 1\nSatır 2"));
}

// --- Notes --------------------------------------------------------------------------------------------

TEST_F(OfisSayfasi, NotlarGorunumlerSilmeKopyalamaVeGeriDonus) {
    // Two notes on this file and one on a file of the other mode, so the view of all notes has 3
    // rows and the view of one file has 2.
    const qint64 id = dosya(QStringLiteral("2025/12"), 20);
    const qint64 diger = dosya(QStringLiteral("2025/13"), 20, {}, {}, MOD_ARABULUCULUK);
    depo.not_ekle(id, QStringLiteral("01.03.2025"), QStringLiteral("Müşteki aranacak"));
    depo.not_ekle(id, QStringLiteral("02.03.2025"), QStringLiteral("Evrak eksik"));
    depo.not_ekle(diger, QStringLiteral("03.03.2025"), QStringLiteral("Arabuluculuk notu"));
    auto s = sayfa<NotlarimSayfasi>();
    EXPECT_EQ(s->lbl_baslik->text(), QStringLiteral("NOTLARIM"));

    // A mode name as argument opens the view of all notes. The rows are not narrowed to that mode,
    // and with no file to return to the back button is hidden.
    s->on_show(QStringLiteral("Arabuluculuk"));
    EXPECT_EQ(s->lbl_baslik->text(), QStringLiteral("TÜM NOTLARIM"));
    EXPECT_FALSE(s->btn_geri->isVisible());
    EXPECT_EQ(s->tree->model()->rowCount(), 3);

    s->on_show(NotlarimGorunumu::dosya(id).veri());
    EXPECT_EQ(s->lbl_baslik->text(), QStringLiteral("DOSYA NOTLARI (%1)").arg(id));
    EXPECT_TRUE(s->btn_geri->isVisible());
    ASSERT_EQ(s->tree->model()->rowCount(), 2);
    EXPECT_EQ(s->tree->model()->index(0, 2).data().toString(), QStringLiteral("Bu Dosya"));

    // Delete under a filter: the note goes and does not come back when the filter is cleared.
    QTest::keyClicks(s->ent_search, QStringLiteral("evrak"));
    ASSERT_EQ(s->tree->model()->rowCount(), 1);
    // Deleting and copying work on the selected row, so each needs a selection first.
    s->tree->selectRow(0);
    {
        // Has to exist before sil() opens its first box. Two boxes are expected in this order: the
        // question, then the result. The block ends its life before the other windows are opened.
        KutuYakalayici evet(true);
        s->sil();
        ASSERT_TRUE(QTest::qWaitFor([&] { return evet.kutular.size() == 2; }));
        EXPECT_EQ(evet.kutular.at(0).metin, QStringLiteral("Bu notu silmek istediğine emin misin?"));
        EXPECT_EQ(evet.kutular.at(1).metin, QStringLiteral("Not başarıyla silindi!"));
    }
    // The filter is still in force and the remaining note does not match it, hence no rows
    // although one note is left.
    EXPECT_EQ(s->tree->model()->rowCount(), 0);
    // Clears the search first with a key and then in code. The direct call of filtrele() makes the
    // row count independent of when the page reacts to the change.
    QTest::keyClick(s->ent_search, Qt::Key_Backspace);
    s->ent_search->clear();
    s->filtrele();
    EXPECT_EQ(s->tree->model()->rowCount(), 1);
    // The table alone could hide a note that is still stored, so the store is asked as well.
    EXPECT_EQ(depo.notlari_getir(id).size(), 1);

    // Copy, the read-only window, the context menu.
    s->tree->selectRow(0);
    s->kopyala();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Müşteki aranacak"));
    QPointer<QWidget> pencere = s->detay_goster();
    ASSERT_TRUE(pencere);
    EXPECT_EQ(pencere->windowTitle(), QStringLiteral("Not Detayı"));
    auto* metin = pencere->findChild<QPlainTextEdit*>();
    ASSERT_NE(metin, nullptr);
    EXPECT_TRUE(metin->isReadOnly());
    EXPECT_EQ(metin->toPlainText(), QStringLiteral("Müşteki aranacak"));
    pencere->close();
    // With a single row left, this corner of the viewport lies below the rows. A right-click on
    // empty space must not open the menu; the two pixels keep the point inside.
    s->sag_tik(s->tree->viewport()->rect().bottomRight() - QPoint(2, 2));
    EXPECT_FALSE(s->popup_menu->isVisible());

    // The way back in both modes.
    s->btn_geri->click();
    EXPECT_EQ(kabuk.gosterilenler.last().first, QStringLiteral("DosyaDetaySayfasi"));
    EXPECT_EQ(kabuk.gosterilenler.last().second,
              (QVariantList{id, QStringLiteral("UzlastirmaAnaSayfa"), QStringLiteral("Açık")}));
    // The page still shows the same file, so the id stays the same while the detail page and the
    // home page named for the return follow the mode.
    kabuk.aktif_modu_ayarla(CalismaModu::Arabuluculuk);
    s->btn_geri->click();
    EXPECT_EQ(kabuk.gosterilenler.last().first, QStringLiteral("ArbDosyaDetaySayfasi"));
    EXPECT_EQ(kabuk.gosterilenler.last().second,
              (QVariantList{id, QStringLiteral("ArabuluculukAnaSayfa"), QStringLiteral("Açık")}));
}

// --- Support ------------------------------------------------------------------------------------------

TEST_F(OfisSayfasi, DestekLogoDugmelerVeBaglantilar) {
    QStringList acilanlar;
    // Takes the place of the system's opener, so no mail program or browser starts. It records the
    // target and reports success.
    platform::acici_ayarla([&](const QString& hedef, bool) {
        acilanlar << hedef;
        return true;
    });
    {
        // This folder is not created by the test, so no logo can be found and the page has to fall
        // back to the text sign.
        auto s = sayfa<IletisimDestekSayfasi>(ortam.yol(QStringLiteral("yok")));
        EXPECT_EQ(s->lbl_logo->text(), QStringLiteral("⚖️"));
        EXPECT_TRUE(s->lbl_logo->pixmap().isNull());
        const QList<QPushButton*> gonder = s->findChildren<QPushButton*>(QStringLiteral("btn_gonder"));
        ASSERT_EQ(gonder.size(), 1);
        EXPECT_EQ(gonder.at(0)->text(), QStringLiteral("✉️ Gönder"));
        EXPECT_EQ(s->findChildren<QPushButton*>().size(), 2); // "Gönder" and the web-site button
        gonder.at(0)->click();
        s->btn_site->click();
        EXPECT_TRUE(s->lbl_surum->text().startsWith(QStringLiteral("Sürüm: ")));
    }
    // The targets are in click order, mail first. The blanks of the subject must appear as %20,
    // since a mailto address cannot contain plain ones.
    ASSERT_EQ(acilanlar.size(), 2);
    EXPECT_EQ(acilanlar.at(0), QStringLiteral("mailto:destek@mirvelta.com.tr?subject=Mirvelta%20Destek%20Talebi"));
    EXPECT_EQ(acilanlar.at(1), QStringLiteral("https://www.mirvelta.com.tr"));

    const QDir logolar(ortam.yol(QStringLiteral("logos")));
    ASSERT_TRUE(QDir().mkpath(logolar.path()));
    QImage kucuk(32, 32, QImage::Format_ARGB32);
    // A new QImage has undefined pixels until it is filled.
    kucuk.fill(Qt::darkBlue);
    ASSERT_TRUE(kucuk.save(logolar.filePath(QStringLiteral("logo_32x32.png"))));
    auto s = sayfa<IletisimDestekSayfasi>(logolar.path());
    // The only logo on offer is 32 x 32, so it has to be enlarged. The expected size goes through
    // olc() like the page's own measures, so the check does not assume 150 real pixels.
    EXPECT_EQ(s->lbl_logo->pixmap().size(), QSize(olc(150), olc(150)));
}

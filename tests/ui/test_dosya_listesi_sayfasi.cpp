// The case list pages on real widgets: the wiring of the title, search field, table, double click,
// context menu and report button to the list controller, with a fake shell and a real store.
#include "ana_pencere_yardim.h"
#include "core/araclar/arsiv.h"
#include "core/araclar/kurulum.h"
#include "core/depo_ornekleri.h"
#include "core/platform/platform.h"
#include "core/sabitler.h"
#include "core/veritabani/dbmanager.h"
#include "kabuk_yardimci.h"
#include "sahte_kabuk.h"
#include "support/gecici_klasor.h"
#include "support/sabit_saat.h"
#include "ui/arabuluculuk/sayfalar_dosya_arb.h"
#include "ui/bilesenler/emoji_stili.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/tema.h"
#include "ui/uzlastirma/sayfalar_dosya_uzl.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWidgetAction>

#include <gtest/gtest.h>

using namespace mirvelta;
using namespace mirvelta::ui;
using namespace mirvelta::test;

namespace {

// Shared setup for the tests below. A test adds cases with dosya(), builds a page with sayfa() and
// then calls on_show() to fill the list. Clicks made by the page end up in kabuk, whose
// gosterilenler records each requested page with its data.
class ListeSayfasi : public AnaPencereliTest {
protected:
    ListeSayfasi() : AnaPencereliTest(QRect(0, 0, 1280, 760)) {}

    // Members are built in this order and destroyed in reverse, so ortam outlives depo and kabuk.
    // Keep it first when adding members.
    GeciciOrtam ortam;
    SabitSaat saat_{QDateTime(QDate(2025, 3, 1), QTime(10, 0))};
    DBManager depo;
    SahteKabuk kabuk;

    void SetUp() override {
        // Both resets come before the base SetUp, so what it builds starts from reset values and
        // not from those an earlier test left behind.
        sabitleri_sifirla();
        kurulum_sifirla();
        AnaPencereliTest::SetUp();
    }

    // The page is a child of ana_ but the returned unique_ptr owns it too. It must die before the
    // main window, or Qt's parent would delete it a second time; a local variable in the test body
    // satisfies that.
    template <typename T> std::unique_ptr<T> sayfa() {
        auto s = std::make_unique<T>(ana_.data(), &kabuk);
        // Set before show(), so code that runs when the page appears can already reach the store
        // through the shell.
        kabuk.sahte_depo = &depo;
        s->setGeometry(ana_->rect());
        s->show();
        // Waiting for exposure and then draining the event queue lets the layout settle; the tests
        // depend on real cell positions and widget sizes.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(s.get()));
        QCoreApplication::processEvents();
        return s;
    }

    // Adds one case and returns its id. Leaving out the party name stores a case with no party,
    // which a search by party name cannot match.
    qint64 dosya(const QString& no, const QString& mod, const QString& taraf = {}) {
        const qint64 id = depo.dosya_ekle(ornek_dosya(no, mod));
        if (!taraf.isEmpty()) {
            depo.taraf_ekle(id, ornek_taraf(taraf));
        }
        return id;
    }

    // Gives the centre of the row's cell in column 1, in viewport coordinates, so mouse events
    // must be sent to the viewport and not to the view. The row has to exist and be laid out,
    // since an invalid index has an empty rectangle.
    static QPoint satir_noktasi(QTableView* v, int satir) {
        return v->visualRect(v->model()->index(satir, 1)).center();
    }
};

TEST_F(ListeSayfasi, UzlastirmaSayfasiAramaCiftTiklamaMenu) {
    const qint64 cagri = dosya(QStringLiteral("2025/1"), MOD_UZLASTIRMA, QStringLiteral("Çağrı Yılmaz"));
    const qint64 ali = dosya(QStringLiteral("2025/2"), MOD_UZLASTIRMA, QStringLiteral("Ali Demir"));
    auto s = sayfa<DosyalarimSayfasi>();
    // Up to the first on_show() the checks cover what construction and showing alone set up,
    // before a filter is chosen.
    EXPECT_EQ(s->lbl_baslik->text(), QStringLiteral("DOSYALARIM"));
    EXPECT_EQ(s->tree->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Sira"));
    EXPECT_EQ(s->ent_search->placeholderText(), QStringLiteral("🔍 Dosya No, Taraf veya Suç Ara..."));
    ASSERT_NE(s->btn_excel, nullptr);
    EXPECT_EQ(s->btn_excel->text(), QStringLiteral("📥 EXCEL RAPORU"));
    EXPECT_EQ(s->tree->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(s->tree->alternatingRowColors());
    EXPECT_TRUE(s->tree->verticalHeader()->isHidden());
    EXPECT_EQ(s->tree->selectionMode(), QAbstractItemView::SingleSelection);

    // Neither case contains this text, so an empty field and two rows after on_show() show that
    // the old search was dropped.
    s->ent_search->setText(QStringLiteral("eski"));
    s->on_show(QStringLiteral("Hepsi"));
    EXPECT_EQ(s->lbl_baslik->text(), QStringLiteral("UZLAŞTIRMA - TÜM DOSYALAR"));
    EXPECT_TRUE(s->ent_search->text().isEmpty());
    EXPECT_EQ(s->tree->model()->rowCount(), 2);
    EXPECT_EQ(s->tree->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Dosya Sonucu"));

    // Typing: one character lists everything, the second searches.
    s->ent_search->setFocus();
    // The row count is read straight after the key events without waiting, so the list has to be
    // refreshed synchronously while typing.
    QTest::keyClicks(s->ent_search, QStringLiteral("c"));
    EXPECT_EQ(s->tree->model()->rowCount(), 2);
    // "ca" finds "Çağrı" because the search treats Ç as c and ignores case; "Ali Demir" has no
    // such pair of letters, which leaves one row.
    QTest::keyClicks(s->ent_search, QStringLiteral("a"));
    ASSERT_EQ(s->tree->model()->rowCount(), 1);
    EXPECT_EQ(s->tree->model()->index(0, 0).data().toString(), QString::number(cagri));
    // Back to the single letter "c", which is too short to search on this page, so both rows
    // return.
    QTest::keyClick(s->ent_search, Qt::Key_Backspace);
    EXPECT_EQ(s->tree->model()->rowCount(), 2);

    // A double click opens the detail page of the row with (id, filter).
    ASSERT_TRUE(s->tree->visualRect(s->tree->model()->index(0, 1)).isValid());
    // Exactly one navigation is expected after the click and the double click together, so a plain
    // click must not open the case.
    QTest::mouseClick(s->tree->viewport(), Qt::LeftButton, {}, satir_noktasi(s->tree, 0));
    QTest::mouseDClick(s->tree->viewport(), Qt::LeftButton, {}, satir_noktasi(s->tree, 0));
    ASSERT_EQ(kabuk.gosterilenler.size(), 1);
    EXPECT_EQ(kabuk.gosterilenler[0].first, sayfa::DosyaDetaySayfasi);
    // Row 0 is ali, the case added second: the list shows the later case first. Row 1, used by the
    // menu steps below, is therefore cagri.
    EXPECT_EQ(DetayGecisVerisi::oku(kabuk.gosterilenler[0].second),
              DetayGecisVerisi(ali, DosyaFiltresi("Hepsi")));

    // The context menu: only on a row, which it selects.
    s->sag_tik(QPoint(5, s->tree->viewport()->height() - 3));
    EXPECT_FALSE(s->popup_menu->isVisible());
    // Row 1 differs from the row clicked before, so the selection check proves that the right
    // click moved the selection.
    s->sag_tik(satir_noktasi(s->tree, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->popup_menu->isVisible(); }, 5000));
    EXPECT_EQ(s->tree->selectionModel()->selectedRows().value(0).row(), 1);
    QStringList metinler;
    for (QAction* a : s->popup_menu->actions()) {
        // Separators become "|", so one comparison checks the texts, their order and where the
        // separator stands.
        metinler << (a->isSeparator() ? QStringLiteral("|") : a->text());
    }
    EXPECT_EQ(metinler, (QStringList{"📂 Klasörü Aç", "|", "❌ Dosyayı Sil (Veritabanı + Arşiv)"}));

    // Delete through the menu, answered yes: the row goes, the box says so.
    KutuYakalayici yakalayici(true);
    s->popup_menu->actions().constLast()->trigger();
    s->popup_menu->close();
    // Two boxes are expected in order, the confirmation at index 0 and the result at index 1;
    // waiting for both keeps the indexing valid.
    ASSERT_TRUE(QTest::qWaitFor([&] { return yakalayici.kutular.size() >= 2; }, 10000));
    EXPECT_EQ(yakalayici.kutular[0].baslik, QStringLiteral("Tam Silme Onayı"));
    EXPECT_EQ(yakalayici.kutular[1].metin, QStringLiteral("Dosya ve arşiv başarıyla silindi."));
    EXPECT_FALSE(depo.dosya_getir(cagri));
    EXPECT_EQ(s->tree->model()->rowCount(), 1);
}

TEST_F(ListeSayfasi, ArabuluculukSayfasiAramaKorunurMenuKlasor) {
    dosya(QStringLiteral("2025/7"), MOD_ARABULUCULUK, QStringLiteral("İsmail Öz"));
    dosya(QStringLiteral("2025/8"), MOD_ARABULUCULUK);
    auto s = sayfa<ArbDosyalarimSayfasi>();
    EXPECT_EQ(s->btn_excel, nullptr);
    EXPECT_EQ(s->tree->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(s->ent_search->placeholderText(), QStringLiteral("Dosya veya Taraf Ara..."));
    s->on_show(QStringLiteral("Açık"));
    EXPECT_EQ(s->lbl_baslik->text(), QStringLiteral("AÇIK - ARABULUCULUK DOSYALARIM"));
    EXPECT_EQ(s->tree->model()->columnCount(), 8);
    EXPECT_EQ(s->tree->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Arabuluculuk No"));
    // Only 2025/7 has a party, "İsmail Öz", so a single "z" narrows two rows to one. The other
    // page would still list everything at this length.
    QTest::keyClicks(s->ent_search, QStringLiteral("z")); // one character searches: "Öz"
    EXPECT_EQ(s->tree->model()->rowCount(), 1);
    s->on_show(QStringLiteral("Açık"));
    EXPECT_EQ(s->ent_search->text(), QStringLiteral("z"));
    // Unlike the other page, on_show() keeps the typed text, yet the list is loaded in full again:
    // "z" stays in the field while both cases are shown.
    EXPECT_EQ(s->tree->model()->rowCount(), 2);

    s->sag_tik(satir_noktasi(s->tree, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s->popup_menu->isVisible(); }, 5000));
    const auto eylemler = s->popup_menu->actions();
    ASSERT_EQ(eylemler.size(), 5);
    EXPECT_EQ(eylemler[0]->text(), QStringLiteral("📂 Klasörünü Aç"));
    EXPECT_EQ(eylemler[2]->text(), QStringLiteral("✏️ Detay / Düzenle"));
    // The delete entry is a widget action, so its label is read from the button inside it and not
    // from the action's text.
    auto* sil = qobject_cast<QWidgetAction*>(eylemler[4]);
    ASSERT_NE(sil, nullptr);
    EXPECT_EQ(qobject_cast<QPushButton*>(sil->defaultWidget())->text(),
              QStringLiteral("🗑️ Dosyayı ve Klasörü Sil"));

    // "Detay / Düzenle" sends (id, this page, filter).
    eylemler[2]->trigger();
    // Triggering an action from code does not close the popup, so the test closes it itself.
    s->popup_menu->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !kabuk.gosterilenler.isEmpty(); }, 5000));
    EXPECT_EQ(kabuk.gosterilenler[0].first, sayfa::ArbDosyaDetaySayfasi);
    const auto veri = DetayGecisVerisi::oku(kabuk.gosterilenler[0].second);
    ASSERT_TRUE(veri);
    EXPECT_EQ(veri->donus, sayfa::ArbDosyalarimSayfasi);
    EXPECT_EQ(veri->donus_verisi, QVariant(QStringLiteral("Açık")));

    // "Klasörünü Aç" offers to create the missing folder and opens it.
    QStringList acilanlar;
    platform::acici_ayarla([&](const QString& hedef, bool) {
        acilanlar << hedef;
        return true;
    });
    KutuYakalayici yakalayici(true);
    // Works on the selected row, which is still row 0 from the right click: 2025/8, the later
    // case. The slash becomes a hyphen in the folder name, hence "2025-8 - Ankara".
    s->secili_klasor_ac();
    // Restored before the assertions, because a failing ASSERT returns at once and would leave the
    // opener pointing at a dead local list.
    platform::acici_sifirla();
    ASSERT_EQ(yakalayici.kutular.size(), 1);
    EXPECT_EQ(yakalayici.kutular[0].baslik, QStringLiteral("Klasör Yok"));
    ASSERT_EQ(acilanlar.size(), 1);
    EXPECT_TRUE(acilanlar[0].endsWith(QStringLiteral("2025-8 - Ankara")));
}

TEST_F(ListeSayfasi, RaporDugmesiSecilenDosyayaYazar) {
    dosya(QStringLiteral("2025/1"), MOD_UZLASTIRMA);
    auto s = sayfa<DosyalarimSayfasi>();
    s->on_show({});
    const QString yol = ortam.yol(QStringLiteral("rapor.xlsx"));
    int soruldu = 0;
    // Replaces the question for a save path with a fixed answer, so no file dialog blocks the
    // test, and counts how often it is asked.
    s->kayit_yolu_sor = [&] {
        ++soruldu;
        return yol;
    };
    KutuYakalayici yakalayici;
    QTest::mouseClick(s->btn_excel, Qt::LeftButton);
    EXPECT_EQ(soruldu, 1);
    // The path is asked for during the click, but the result box may come later, so it is polled
    // for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !yakalayici.kutular.isEmpty(); }, 5000));
    EXPECT_EQ(yakalayici.kutular[0].baslik, QStringLiteral("Başarılı"));
    EXPECT_EQ(yakalayici.kutular[0].metin, QStringLiteral("Rapor oluşturuldu."));
    // QFileInfo gives size 0 for a missing file, so this covers both existence and content.
    EXPECT_GT(QFileInfo(yol).size(), 0);
}

} // namespace

TEST_F(ListeSayfasi, IkiModunAramaAlaniVeMenusuTekGorunum) {
    auto arb = sayfa<ArbDosyalarimSayfasi>();
    auto uzl = sayfa<DosyalarimSayfasi>();
    for (const bool koyu : {false, true}) {
        // The pages already exist when the theme changes, so the checks also prove that open pages
        // and their menus follow a switch.
        Tema::ornek().uygula(koyu);
        // The search field: the theme's one style sheet, height and font, and its whole hint in view.
        EXPECT_EQ(arb->ent_search->styleSheet(), uzl->ent_search->styleSheet());
        EXPECT_TRUE(arb->ent_search->styleSheet().contains(KART_ZEMIN.renk(koyu)));
        EXPECT_EQ(arb->ent_search->height(), uzl->ent_search->height());
        EXPECT_EQ(arb->ent_search->font(), uzl->ent_search->font());
        for (QLineEdit* e : {arb->ent_search, uzl->ent_search}) {
            // The hint's measured width is rounded and 16 pixels are added for room at the sides:
            // a hint 199.6 wide needs a field of at least 216.
            EXPECT_GE(e->width(), qRound(emoji_metin_genisligi(e->placeholderText(), e->font())) + 16)
                << e->placeholderText().toStdString();
        }
        // The context menu: the theme's palette (no white menu in the dark appearance), no style sheet of
        // its own, so its entries keep their emoji in colour.
        for (QMenu* m : {arb->popup_menu, uzl->popup_menu}) {
            ASSERT_NE(m, nullptr);
            EXPECT_TRUE(m->styleSheet().isEmpty());
            EXPECT_EQ(m->palette().color(QPalette::Window), QColor(KART_ZEMIN.renk(koyu)));
            EXPECT_EQ(m->palette().color(QPalette::Text), QColor(YAZI_ANA.renk(koyu)));
            EXPECT_EQ(m->palette().color(QPalette::Highlight), QColor(VURGU_MAVI.renk(koyu)));
        }
    }
    // The loop ends in the dark appearance and the theme object is shared, so the light one is put
    // back for later tests.
    Tema::ornek().uygula(false);
}

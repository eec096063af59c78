// The main window on small screens: every page of the page table fits or scrolls, the top bar keeps its
// buttons apart, the mode page does not pass the keyboard to the pages under it, the message cards answer
// Enter and Escape, and the interface is set in Turkish. Every tool window, window and card of the case-file
// pages keeps its buttons on the screen (or in a scroll area that reaches them), and their texts are not cut.
#include "../core/depo_ornekleri.h"
#include "ana_pencere_yardim.h"
#include "core/veritabani/dbmanager.h"
#include "kabuk_yardimci.h"
#include "sahte_kabuk.h"
#include "ui/ana_pencere/sayfa_tablosu.h"
#include "ui/arabuluculuk/sayfalar_detay_arb.h"
#include "ui/arac_pencereleri/arac_pencereleri.h"
#include "ui/bilesenler/frameless_popup.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/modern_confirm.h"
#include "ui/bilesenler/tema.h"
#include "ui/bilesenler/uygulama.h"
#include "ui/bilesenler/whatsapp_popup.h"
#include "ui/evrak_paneli/arb_evrak_paneli.h"
#include "ui/evrak_paneli/arb_kartlari.h"
#include "ui/evrak_paneli/uzl_evrak_paneli.h"
#include "ui/evrak_paneli/uzl_sorulari.h"
#include "ui/mod_sayfalari/mod_taraf_paneli.h"
#include "ui/uzlastirma/sayfalar_detay_uzl.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>

#include <gtest/gtest.h>

using namespace mirvelta;
using namespace mirvelta::ui;
using namespace mirvelta::test;

namespace {

struct Ekran {
    // It is both the size the window is resized to and the limit its parts are measured against.
    QSize boyut;  // the work area in logical pixels
    double olcek; // the widget factor of that area
    // Used as the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* ad;
};

// 1366×768 and 1280×720 at 100 % and at 150 % (logical 911×512 and 853×480).
const QList<Ekran> EKRANLAR = {
    {QSize(1366, 768), 1366.0 / 1920.0, "1366x768_100"},
    {QSize(1280, 720), 1280.0 / 1920.0, "1280x720_100"},
    {QSize(911, 512), 0.6, "1366x768_150"},
    {QSize(853, 480), 0.6, "1280x720_150"},
};

// Climbs the parents of `w` and stops at `pencere`, which is itself never considered. An area
// counts only when `w` lies below its scrolled widget: scrolling does not move the area's own
// scroll bars, nor a widget that merely sits beside the content. Returns null when no such area is
// on the way.
QScrollArea* kaydirma_atasi(QWidget* w, QWidget* pencere) {
    for (QWidget* a = w->parentWidget(); a != nullptr && a != pencere; a = a->parentWidget()) {
        if (auto* s = qobject_cast<QScrollArea*>(a); s != nullptr && s->widget() != nullptr &&
                                                     s->widget()->isAncestorOf(w)) {
            return s;
        }
    }
    return nullptr;
}

// The visible buttons of `kok` that lie neither inside the window nor inside a scroll area (itself
// inside the window) that reaches them.
QStringList ulasilamayan_dugmeler(QWidget* kok, QWidget* pencere) {
    QStringList l;
    // The window's own coordinates, starting at 0,0, so where it stands on the desktop plays no
    // part.
    const QRect alan = pencere->rect();
    for (QAbstractButton* d : kok->findChildren<QAbstractButton*>()) {
        // isVisibleTo() asks whether the button would show if the window were shown, so buttons on
        // hidden pages are left out. A button without width or height has nothing to press.
        if (!d->isVisibleTo(pencere) || d->width() == 0 || d->height() == 0) {
            continue;
        }
        // mapTo() needs `pencere` to be an ancestor of the button, so `kok` must be the window
        // itself or a widget inside it.
        const QRect yer(d->mapTo(pencere, QPoint(0, 0)), d->size());
        if (alan.contains(yer)) {
            continue;
        }
        // Inside a scroll area: the area's viewport must lie in the window, and the area reaches the
        // button when it lies inside the scrolled widget.
        bool ulasir = false;
        // Goes outwards through nested scroll areas: the next search starts from the area just
        // looked at. An inner area that itself sticks out of the window does not count, but one
        // further out may still reach the button.
        for (QScrollArea* s = kaydirma_atasi(d, pencere); s != nullptr; s = kaydirma_atasi(s, pencere)) {
            const QRect gorunen(s->viewport()->mapTo(pencere, QPoint(0, 0)), s->viewport()->size());
            // Measured on the scrolled widget and not on the viewport, so the present scroll
            // position does not matter. A button at y = 900 in a content 1000 high is reached
            // although it lies below a window 768 high.
            const QRect icerik(d->mapTo(s->widget(), QPoint(0, 0)), d->size());
            if (alan.contains(gorunen) && s->widget()->rect().contains(icerik)) {
                ulasir = true;
                break;
            }
        }
        if (!ulasir) {
            // The entry names the button by its text, or by its object name when it has none, and
            // adds its place in the window, such as "Kaydet @1300,20".
            l << (d->text().isEmpty() ? d->objectName() : d->text()) + QStringLiteral(" @") +
                     QString::number(yer.x()) + u',' + QString::number(yer.y());
        }
    }
    return l;
}

// The texts of the visible labels and entries of `kok` wider than the room their widget gives them (a
// label that wraps or elides by itself is left out).
QStringList kesilen_metinler(QWidget* kok) {
    QStringList l;
    for (QLabel* e : kok->findChildren<QLabel*>()) {
        // Rich text would be measured with its tags, and a text with line breaks as one long line,
        // so both would be reported wrongly. A label with the Ignored policy takes whatever width
        // it is given.
        if (!e->isVisibleTo(kok) || e->wordWrap() || e->text().isEmpty() || e->textFormat() == Qt::RichText ||
            e->text().contains(u'\n') || e->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored) {
            continue;
        }
        // A text exactly as wide as the room passes: 100 pixels in 100 are fine, 101 are reported.
        if (e->fontMetrics().horizontalAdvance(e->text()) > e->contentsRect().width()) {
            l << e->text();
        }
    }
    for (QLineEdit* e : kok->findChildren<QLineEdit*>()) {
        if (!e->isVisibleTo(kok) || e->text().isEmpty()) {
            continue;
        }
        // The room of the text: the widget less its frame and the entry's own margin of 2 on each side.
        QStyleOptionFrame o;
        // QLineEdit's initStyleOption() is protected, so the option the style needs is filled in
        // here by hand.
        o.initFrom(e);
        // The style takes the frame off the contents by this width, so an entry without a frame
        // must give 0 or it would seem to have less room than it has.
        o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
        const QRect yer = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e);
        const QMargins m = e->textMargins();
        // With a contents rectangle of 120 and text margins of 3 on each side the room is 120 - 3
        // - 3 - 4 = 110 pixels, so a text of 111 is reported as cut.
        if (e->fontMetrics().horizontalAdvance(e->text()) > yer.width() - m.left() - m.right() - 4) {
            l << e->text();
        }
    }
    return l;
}

// The windows shown since `once`.
QList<QWidget*> yeni_pencereler(const QSet<QWidget*>& once) {
    QList<QWidget*> l;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !once.contains(w)) {
            l << w;
        }
    }
    return l;
}

// The snapshot that yeni_pencereler() compares with. It must be taken before the window under test
// is opened; the main window is then in it and is not taken for a new one.
QSet<QWidget*> acik_pencereler() {
    QSet<QWidget*> s;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) {
            s.insert(w);
        }
    }
    return s;
}

// Runs its tests once for each entry of EKRANLAR. The shell `k` the tests start comes from the
// base class.
class EkranaSigma : public OlcekliKabukTesti<Ekran> {};

} // namespace

// Starts the program once per screen, brings the window to the size of the work area and then
// walks through the page table in that same window, so each page is measured as it looks after the
// change from the page before it.
TEST_P(EkranaSigma, HerSayfaSigarYaDaKayar) {
    const Ekran e = GetParam();
    olcekle_baslat(k, e.olcek);
    UzlastirmaApp* app = k.app.get();
    app->showNormal();
    // What the window's layout needs is within the work area: the pages scroll inside it.
    const QSize gereken = app->layout()->minimumSize();
    // Checked before the resize: a layout that needs more than the area would keep the window from
    // shrinking to it, and the wait below could only say that the size was not reached.
    EXPECT_LE(gereken.width(), e.boyut.width()) << e.ad;
    EXPECT_LE(gereken.height(), e.boyut.height()) << e.ad;
    app->resize(e.boyut);
    // The platform may apply a new size later. The test stops here if it does not come within 2
    // seconds, as every measurement below rests on it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->size() == e.boyut; }, 2000)) << e.ad;

    for (const SayfaTanimi& t : sayfa_tablosu()) {
        // The mode follows from the page's key: one that starts with "Arb" belongs to
        // Arabuluculuk, any other, the mode selection page included, is shown in Uzlastirma. The
        // mode is set before the page is opened.
        const CalismaModu mod = t.anahtar.startsWith(QStringLiteral("Arb")) ? CalismaModu::Arabuluculuk
                                                                             : CalismaModu::Uzlastirma;
        app->aktif_modu_ayarla(mod);
        app->show_frame(t.anahtar);
        // Lets the event loop run, so that waiting show and layout events are handled before the
        // places of the buttons are read.
        QTest::qWait(30);
        k.kilit_bitsin();
        EXPECT_EQ(app->gorunen_sayfa(), t.anahtar);
        Sayfa* s = app->frames.value(t.anahtar);
        // Stops the test, since the page is used through this pointer right below.
        ASSERT_NE(s, nullptr);
        // The buttons are measured against the whole window and not against the page. Comparing
        // with an empty list makes a failure print the buttons that are out of reach.
        EXPECT_EQ(ulasilamayan_dugmeler(s, app), QStringList()) << e.ad << ' ' << t.anahtar.toStdString();
        if (t.anahtar != sayfa::GirisSecimEkrani) {
            // The top bar: every button inside the window and none over another.
            EXPECT_EQ(ulasilamayan_dugmeler(app->top_bar, app), QStringList()) << e.ad;
            QList<QRect> yerler;
            for (QAbstractButton* d : app->top_bar->findChildren<QAbstractButton*>()) {
                yerler << d->geometry();
            }
            for (int i = 0; i < yerler.size(); ++i) {
                // Starting at i + 1 compares each pair once and no button with itself. Buttons
                // that only touch are fine: one at x = 0 with width 50 ends at pixel 49 and does
                // not intersect its neighbour at x = 50.
                for (int j = i + 1; j < yerler.size(); ++j) {
                    EXPECT_FALSE(yerler[i].intersects(yerler[j])) << e.ad;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ekranlar, EkranaSigma, ::testing::ValuesIn(EKRANLAR),
                         [](const ::testing::TestParamInfo<Ekran>& i) {
                             return std::string(i.param.ad);
                         });

// The windows and cards over a case file's pages on a work area of the screen's size: each window kept in
// the area (as FramelessPopup places it) keeps its buttons inside it or in a scroll area that reaches
// them; the cards over the main window likewise; the detail page's values and the panels' titles are
// not cut.
class EkranaSigmaPencereler : public ::testing::TestWithParam<Ekran> {
protected:
    // Sets the scale and the appearance before the main window is shown, registers that window and
    // then stores one case file per mode, each with one party that has a lawyer and two telephone
    // numbers.
    void SetUp() override {
        // The factor is shared by the whole process, so the earlier one is kept for TearDown().
        onceki_ = widget_olcegi();
        widget_olcegi_ayarla(GetParam().olcek);
        Tema::ornek().uygula(false);
        kabuk.sahte_depo = &depo;
        ana.resize(GetParam().boyut);
        ana.show();
        // A failure here makes gtest leave out the test's body; TearDown() still runs and undoes
        // what was set.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ana));
        ana_pencere_ayarla(&ana);
        for (const QString& mod : {MOD_ARABULUCULUK, MOD_UZLASTIRMA}) {
            // Both files carry the same number and differ in their mode; the id is kept under the
            // mode, so that a test can fetch the file that suits its page.
            const qint64 id = depo.dosya_ekle(test::ornek_dosya(QStringLiteral("2026/1042"), mod));
            dosyalar.insert(mod, id);
            // The case-file test looks for this number among the cut texts of the parties panel,
            // so the two places must stay the same.
            TarafKaydi t = test::ornek_taraf(QStringLiteral("Ayşe Gülşen Karaçelik"), QStringLiteral("12345678901"));
            // The party's kind depends on the mode: "Başvurucu" in Arabuluculuk, "Müşteki" in
            // Uzlastirma.
            t.tur = mod == MOD_ARABULUCULUK ? QStringLiteral("Başvurucu") : QStringLiteral("Müşteki");
            t.telefon = QStringLiteral("0532 111 22 33");
            t.vekil = QStringLiteral("Av. Zeynep Akgündüz");
            t.vekil_telefon = QStringLiteral("0533 444 55 66");
            depo.taraf_ekle(id, t);
        }
    }
    void TearDown() override {
        // `ana` is a member and is destroyed after this method, so the registered pointer must be
        // cleared before it would dangle.
        ana_pencere_ayarla(nullptr);
        // A failed ASSERT leaves a test early, so windows it had opened can still be up here.
        // `ana` itself is left to its destructor.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != &ana && w->isVisible()) {
                w->close();
            }
        }
        widget_olcegi_ayarla(onceki_);
        bosalt();
    }

    // Brings the windows opened since `once` into the work area as the program would (their size asked
    // for, at most the area's) and returns what is out of reach in each.
    QStringList pencereleri_denetle(const QSet<QWidget*>& once, const QString& ad) {
        QStringList l;
        const QList<QWidget*> yeni = yeni_pencereler(once);
        // An opener that shows nothing is a failure too; without this entry the empty result would
        // look like a pass.
        if (yeni.isEmpty()) {
            l << ad + QStringLiteral(": no window");
        }
        const QRect alan(QPoint(0, 0), GetParam().boyut);
        for (QWidget* w : yeni) {
            // boundedTo() takes the smaller value for each direction by itself: in an area of
            // 911×512 a window of 400×600 becomes 400×512 and one of 300×200 stays as it is.
            w->resize(w->size().boundedTo(alan.size()));
            // The platform may apply the size later; a window that cannot shrink never gets there.
            (void)QTest::qWaitFor([&] { return w->width() <= alan.width() && w->height() <= alan.height(); }, 1000);
            QTest::qWait(20);
            if (w->width() > alan.width() || w->height() > alan.height()) {
                l << QStringLiteral("%1: %2x%3 larger than the area").arg(ad).arg(w->width()).arg(w->height());
            }
            // The window is both the root and the frame of measurement, so only its own surface
            // counts.
            for (const QString& d : ulasilamayan_dugmeler(w, w)) {
                l << ad + QStringLiteral(": ") + d;
            }
            // The window is put away in either branch, so that the next snapshot does not start
            // with it still open.
            if (auto* p = qobject_cast<FramelessPopup*>(w)) {
                p->destroy();
            } else {
                w->close();
            }
        }
        bosalt();
        return l;
    }

    // Declared first, so it is built before the database and the windows and destroyed after them.
    test::GeciciOrtam ortam;
    DBManager depo;
    // Holds a plain pointer to `depo`, set in SetUp(). `depo` is declared before it and therefore
    // outlives it.
    test::SahteKabuk kabuk;
    // Stands for the work area: it has the size of the screen under test, and the pages and cards
    // are its children.
    QWidget ana;
    // The id of each mode's case file, under MOD_ARABULUCULUK and MOD_UZLASTIRMA.
    QMap<QString, qint64> dosyalar;
    // The widget factor found by SetUp() and put back by TearDown().
    double onceki_ = 1.0;
};

// Opens the entries of the tool window table one at a time and hands what appeared to
// pencereleri_denetle(), which measures and closes it before the next one is opened.
TEST_P(EkranaSigmaPencereler, AracPencereleriDugmeleriniEkrandaTutar) {
    const Ekran e = GetParam();
    for (const AracPenceresiTanimi& t : arac_penceresi_tablosu()) {
        for (const CalismaModu mod : {CalismaModu::Arabuluculuk, CalismaModu::Uzlastirma}) {
            // An entry bound to a mode is opened in that mode alone; one without a mode is opened
            // in both.
            if (t.mod && *t.mod != mod) {
                continue;
            }
            kabuk.aktif_modu_ayarla(mod);
            // Must come before the window is made, or the window would count as already open and
            // be reported as missing.
            const QSet<QWidget*> once = acik_pencereler();
            t.uret(&ana, &kabuk, mod);
            // Past the pop-up's own second placement (80 ms after it opens).
            QTest::qWait(200);
            // The findings are joined into one std::string, so that gtest prints them as readable
            // text when it is not empty.
            EXPECT_EQ(pencereleri_denetle(once, t.baslik).join(u'|').toStdString(), "") << e.ad;
        }
    }
}

// For each mode: builds the detail page over `ana`, loads its file, checks the texts, then opens
// the page's windows and the documents panel's cards in turn. Windows are found through the
// snapshots of open windows, cards among the children of `ana`.
TEST_P(EkranaSigmaPencereler, DosyaPencereleriVeKartlariSigar) {
    const Ekran e = GetParam();
    for (const CalismaModu mod : {CalismaModu::Arabuluculuk, CalismaModu::Uzlastirma}) {
        const bool arb = mod == CalismaModu::Arabuluculuk;
        kabuk.aktif_modu_ayarla(mod);
        // The two pages are of different classes, so one side is cast to the common base to give
        // the whole expression one type.
        ModDosyaDetaySayfasi* s = arb ? static_cast<ModDosyaDetaySayfasi*>(new ArbDosyaDetaySayfasi(&ana, &kabuk))
                                      : new DosyaDetaySayfasi(&ana, &kabuk);
        // `ana` has no layout, so the page must be given its place by hand.
        s->setGeometry(ana.rect());
        s->show();
        const qint64 id = dosyalar.value(arb ? MOD_ARABULUCULUK : MOD_UZLASTIRMA);
        s->on_show(DetayGecisVerisi(id, arb ? sayfa::ArbDosyalarimSayfasi : sayfa::DosyalarimSayfasi,
                                    QStringLiteral("Açık"))
                       .veri());
        // Without the right file on the page the checks below would measure empty fields and prove
        // nothing.
        ASSERT_EQ(s->aktif_dosya_id, id);
        // SetUp() stored a single party, which is row 0; its entries are looked at below.
        s->tree->selectRow(0);
        QTest::qWait(30);
        const std::string ad = std::string(e.ad) + (arb ? " arb" : " uzl");

        // The file's values, the chosen party's entries and the documents panel's title are not cut.
        QWidget* panel = s->panel_evraklar;
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(kesilen_metinler(panel).join(u'|').toStdString(), "") << ad;
        for (const QString& alan : {QStringLiteral("uzlastirma_no"), QStringLiteral("sorusturma_no")}) {
            // value() gives null for a field the page does not have, and that field is then
            // skipped.
            if (QLineEdit* g = s->detay_entries.value(alan)) {
                // kesilen_metinler() looks only at the children of the widget it is given, so it
                // is called on the entry's parent. The filter then keeps this entry's text and
                // drops what its neighbours report.
                EXPECT_EQ(kesilen_metinler(g->parentWidget()).filter(g->text()).join(u'|').toStdString(), "") << ad;
            }
        }
        const QStringList taraf = kesilen_metinler(s->panel_taraflar);
        // Only the number 12345678901 has to be readable in full here; other cut texts of the
        // parties panel do not fail the test.
        EXPECT_EQ(taraf.filter(QStringLiteral("12345678901")).join(u'|').toStdString(), "") << ad;

        // The windows of the page.
        const std::function<void()> acicilar[] = {
            [&] { s->open_sure_ucret_popup(); },
            [&] { s->masraf_yonetimi_popup(); },
            [&] { s->not_ekle_popup(); },
            [&] {
                show_wa_sablon_popup(&ana, QStringLiteral("905321112233"), QStringLiteral("Ayşe"),
                                     QStringLiteral("2026/1042"), mod_tanimi(mod).whatsapp_kelimesi, depo);
            },
        };
        // Marks the window in a failure message by its place in the list: 0 is
        // open_sure_ucret_popup(), 3 the WhatsApp template.
        int i = 0;
        for (const auto& ac : acicilar) {
            const QSet<QWidget*> once = acik_pencereler();
            ac();
            QTest::qWait(30);
            EXPECT_EQ(pencereleri_denetle(once, QString::number(i++)).join(u'|').toStdString(), "") << ad;
        }
        // This window is opened for the Arabuluculuk page only. It asks for one of two numbers, so
        // both are passed.
        if (arb) {
            const QSet<QWidget*> once = acik_pencereler();
            s->panel_taraflar->_wa_secim_popup(QStringLiteral("0532 111 22 33"), QStringLiteral("0533 444 55 66"),
                                               QStringLiteral("Ayşe"), QStringLiteral("Av. Zeynep"),
                                               QStringLiteral("2026/1042"));
            EXPECT_EQ(pencereleri_denetle(once, QStringLiteral("wa")).join(u'|').toStdString(), "") << ad;
        }

        // The document cards over the main window.
        auto kart = [&](const char* kart_adi, const std::function<void()>& ac) {
            ac();
            QTest::qWait(20);
            ModernModal* k = nullptr;
            // Cards are children of the main window and not windows of their own, so the snapshots
            // cannot find them. A closed card may still be among the children, which is why
            // kapatildi() is asked.
            for (ModernModal* m : ana.findChildren<ModernModal*>()) {
                if (!m->kapatildi()) {
                    k = m;
                }
            }
            ASSERT_NE(k, nullptr) << ad << ' ' << kart_adi;
            EXPECT_EQ(ulasilamayan_dugmeler(k, &ana).join(u'|').toStdString(), "") << ad << ' ' << kart_adi;
            // Only the header's texts are checked for being cut, not those in the body of the
            // card.
            EXPECT_EQ(kesilen_metinler(k->header()).join(u'|').toStdString(), "") << ad << ' ' << kart_adi;
            // The card must be closed before the next one opens, or the search for an open card
            // could find the wrong one.
            k->kapat();
            bosalt();
        };
        // The panel's class decides which cards are opened: the cast gives null for the other
        // mode's panel, and that block is skipped.
        if (auto* p = qobject_cast<ArabulucuEvrakPaneli*>(panel)) {
            kart("kvkk", [&] { p->arb_kvkk_secim_popup(); });
            kart("ilk_oturum", [&] { p->arb_ilk_oturum_popup(); });
            kart("davet", [&] { p->arb_davet_veri_giris_popup(); });
            kart("anlasma", [&] { p->arb_anlasma_veri_giris_popup(); });
            kart("anlasamama", [&] { p->arb_anlasamama_veri_giris_popup(); });
            kart("harcama", [&] { p->harcama_pusulasi_popup(); });
            kart("idari", [&] { p->idari_ust_yazi_avukat_popup(); });
        }
        if (auto* p = qobject_cast<UzlastirmaEvrakPaneli*>(panel)) {
            // Set before the first card is opened; it takes the panel's UzlIstek and does nothing
            // with it.
            p->istek_alici = [](const belgeler::uzl::UzlIstek&) {};
            kart("tebligat", [&] { p->tebligat_secim_popup(); });
            kart("edimli", [&] { p->edimli_veri_giris_popup(); });
            kart("edimsiz", [&] { p->edimsiz_veri_giris_popup(); });
            kart("kismi", [&] { p->kismi_veri_giris_popup(); });
            kart("olumsuz", [&] { p->olumsuz_veri_giris_popup(); });
            kart("talimat", [&] { p->talimat_veri_giris_popup(); });
            kart("segbis", [&] { p->segbis_veri_giris_popup(); });
        }
        kart("soru", [&] {
            // No pointer is kept: the card belongs to `ana`, and `kart` finds it there like the
            // others.
            new ModernConfirm(&ana, QStringLiteral("Programdan Çıkış"),
                              QStringLiteral("Programdan çıkmak istediğinize emin misiniz?"), QStringLiteral("Evet, Çık"),
                              QStringLiteral("İptal"));
        });
        // The next round puts its own page over the same `ana`, so this one has to be gone first.
        delete s;
        bosalt();
    }
}

// 1366×768 at 100 % and at 150 % (logical 911×512).
INSTANTIATE_TEST_SUITE_P(Ekranlar, EkranaSigmaPencereler, ::testing::Values(EKRANLAR[0], EKRANLAR[2]),
                         [](const ::testing::TestParamInfo<Ekran>& i) {
                             return std::string(i.param.ad);
                         });

// Narrows the window step by step in one run of the program. The logo may vanish when room is
// short, but while it shows it must not cover a button.
TEST(EkranaSigmaUstCubuk, LogoDugmelerinUzerineBinmez) {
    Kabuk k;
    k.baslat();
    UzlastirmaApp* app = k.app.get();
    app->showNormal();
    for (const int genislik : {1920, 1366, 1240, 1100, 900}) {
        app->resize(genislik, 600);
        QTest::qWait(20);
        QWidget* logo = nullptr;
        // The logo is recognised by a trait and not by a name: it is the direct child of the bar
        // that lets mouse events through. If several children did, the last one would be taken.
        for (QWidget* w : app->top_bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w->testAttribute(Qt::WA_TransparentForMouseEvents)) {
                logo = w;
            }
        }
        // If the logo lost that trait the test fails here; it does not pass without having
        // compared anything.
        ASSERT_NE(logo, nullptr);
        // A hidden logo covers nothing, so this width is accepted as it is.
        if (!logo->isVisible()) {
            continue;
        }
        for (QAbstractButton* d : app->top_bar->findChildren<QAbstractButton*>()) {
            EXPECT_FALSE(logo->geometry().intersects(d->geometry()))
                << genislik << ' ' << d->text().toStdString();
        }
    }
}

TEST(EkranaSigmaKlavye, ModSayfasiAltindakiSayfayaOdakVermez) {
    Kabuk k;
    k.baslat();
    UzlastirmaApp* app = k.app.get();
    app->aktif_modu_ayarla(CalismaModu::Uzlastirma);
    // Opens a form first, so that there are entries under the mode page that Tab could wrongly
    // reach.
    app->show_frame(sayfa::YeniDosyaSayfasi);
    k.kilit_bitsin();
    app->mod_degistir();
    ASSERT_EQ(app->gorunen_sayfa(), sayfa::GirisSecimEkrani);
    // QApplication::focusWidget() is null while no window of the program is active, and the loop
    // could then check nothing.
    app->activateWindow();
    QWidget* giris = app->frames.value(sayfa::GirisSecimEkrani);
    giris->setFocus();
    // Each key goes to whichever widget has the focus at that moment, so the presses follow the
    // real Tab order step by step.
    for (int i = 0; i < 30; ++i) {
        // Without a focused widget the key goes to the window itself, which keeps the walk going.
        QWidget* odak = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : app;
        QTest::keyClick(odak, Qt::Key_Tab);
        QWidget* yeni = QApplication::focusWidget();
        if (yeni != nullptr) {
            // Everything inside `container` counts as a page under the mode page; the class name
            // tells which widget took the focus.
            EXPECT_FALSE(app->container->isAncestorOf(yeni)) << yeni->metaObject()->className();
        }
    }
    // Back on a page, its widgets take the keyboard again.
    app->show_frame(sayfa::YeniDosyaSayfasi);
    // In Qt the children of a disabled widget are disabled with it and take no focus, so the pages
    // could not be used by keyboard if this stayed off.
    EXPECT_TRUE(app->container->isEnabled());
}

class EkranaSigmaKutular : public AnaPencereliTest {};

// Each round uses a new card, because an answer closes the one before. The state and the result
// are read before bosalt(), and the old pointer is not used after it.
TEST_F(EkranaSigmaKutular, EnterVeEscapeKartlarda) {
    // A question: Enter presses the focused answer (at first "no"), Escape answers no.
    auto* c = new ModernConfirm(ana_, QStringLiteral("Sil"), QStringLiteral("Silinsin mi?"));
    // Enter before the buttons are up answers like the focused "no".
    QTest::keyClick(c, Qt::Key_Return);
    // The key was sent without letting the event loop run, so this covers a user who presses Enter
    // as the card appears: it closes, and the answer is no.
    EXPECT_TRUE(c->kapatildi());
    EXPECT_FALSE(c->result());
    bosalt();

    c = new ModernConfirm(ana_, QStringLiteral("Sil"), QStringLiteral("Silinsin mi?"));
    QTest::qWait(150);
    // The focus starts on "no", so a hasty Enter does not delete anything. The wait above gives
    // the card time to set it.
    EXPECT_EQ(c->focusWidget(), c->btn_hayir());
    QTest::keyClick(c->btn_hayir(), Qt::Key_Return);
    EXPECT_TRUE(c->kapatildi());
    EXPECT_FALSE(c->result());
    bosalt();

    c = new ModernConfirm(ana_, QStringLiteral("Sil"), QStringLiteral("Silinsin mi?"));
    QTest::qWait(150);
    // Tab moves between the answers and stays on the card.
    QTest::keyClick(c->focusWidget(), Qt::Key_Backtab);
    // One step back from "no" lands on "yes", and the focus has not left the card.
    EXPECT_EQ(c->focusWidget(), c->btn_evet());
    // Key_Enter is the key of the number pad and Key_Return the main one; between them the rounds
    // try both.
    QTest::keyClick(c->btn_evet(), Qt::Key_Enter);
    EXPECT_TRUE(c->kapatildi());
    EXPECT_TRUE(c->result());
    bosalt();

    c = new ModernConfirm(ana_, QStringLiteral("Sil"), QStringLiteral("Silinsin mi?"));
    QTest::qWait(150);
    // The focus is put on "yes" to show that Escape answers no wherever the focus is.
    c->btn_evet()->setFocus();
    QTest::keyClick(c->btn_evet(), Qt::Key_Escape);
    EXPECT_TRUE(c->kapatildi());
    EXPECT_FALSE(c->result());
    bosalt();

    // A message: Enter and Escape close it.
    for (const Qt::Key tus : {Qt::Key_Return, Qt::Key_Escape}) {
        auto* a = new ModernAlert(ana_, QStringLiteral("Bilgi"), QStringLiteral("Kaydedildi."));
        QTest::qWait(50);
        // If nothing on the card has the focus, the key goes to the card itself.
        QTest::keyClick(a->focusWidget() != nullptr ? a->focusWidget() : a, tus);
        EXPECT_TRUE(a->kapatildi());
        bosalt();
    }
    // No card may remain open on the main window after all the rounds.
    EXPECT_TRUE(acik_kartlar(ana_).isEmpty());
}

TEST_F(EkranaSigmaKutular, PencerelerAnaPencereninOrtasindaVeEkranda) {
    ana_->setGeometry(100, 80, 700, 500);
    QTest::qWait(20);
    // A QPointer turns null by itself when the pop-up is deleted, so it does not dangle after
    // closing.
    QPointer<FramelessPopup> p = new FramelessPopup(ana_, QStringLiteral("Araç"), 300, 200);
    const QRect ana = ana_->frameGeometry();
    // The pop-up's centre is the centre of the main window's frame. For a frame of exactly 700×500
    // at 100,80 that gives x = 100 + 350 - 150 = 300 and y = 80 + 250 - 100 = 230.
    EXPECT_EQ(p->pos(), QPoint(ana.x() + ana.width() / 2 - 150, ana.y() + ana.height() / 2 - 100));
    QTest::keyClick(p, Qt::Key_Escape);
    EXPECT_TRUE(p->kapatildi());
    bosalt();

    // Larger than the work area: shrunk to it and kept inside it.
    const QRect alan = QGuiApplication::primaryScreen()->availableGeometry();
    // Asks for 300 pixels more than the area in each direction; the answer must be the area
    // itself, not a window that hangs over an edge.
    const QRect yer = FramelessPopup::pencere_yeri(alan.size() + QSize(300, 300), ana_);
    EXPECT_EQ(yer, alan);
    // QRect::right() is the last pixel inside, so the edge is right() + 1. In an area of 1920×1040
    // at 0,0 the window asked for at 1909,1029 is moved to 1720,940 and keeps its size of 200×100.
    EXPECT_EQ(FramelessPopup::yerini_ekrana_sigdir(QRect(alan.right() - 10, alan.bottom() - 10, 200, 100), alan),
              QRect(alan.right() + 1 - 200, alan.bottom() + 1 - 100, 200, 100));
    // Past the left and top edges the window is moved to the area's corner, again without being
    // shrunk.
    EXPECT_EQ(FramelessPopup::yerini_ekrana_sigdir(QRect(-50, -70, 200, 100), alan),
              QRect(alan.x(), alan.y(), 200, 100));
}

TEST(TurkceArayuz, YerelAyarVeQtCevirileri) {
    // A default-built QLocale is a copy of the current default, which the last line of the test
    // puts back for the tests after it.
    const QLocale onceki;
    const bool ceviri = turkce_arayuz_kur();
    EXPECT_EQ(QLocale().language(), QLocale::Turkish);
    EXPECT_EQ(QLocale().monthName(3), QStringLiteral("Mart"));
    // Qt counts the days from 1 = Monday.
    EXPECT_EQ(QLocale().dayName(1), QStringLiteral("Pazartesi"));
    // Turkish sets a point between the thousands and a comma before the decimals.
    EXPECT_EQ(QLocale().toString(1250.5, 'f', 2), QStringLiteral("1.250,50"));
    // A Qt installation may come without this file; the locale is still checked then, but the
    // translated texts are not demanded.
    if (QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).exists(QStringLiteral("qtbase_tr.qm"))) {
        EXPECT_TRUE(ceviri);
        // Qt keeps the texts of its standard dialog buttons in the context "QPlatformTheme".
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("İptal"));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("Kaydet"));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Open"), QStringLiteral("Aç"));
    }
    QLocale::setDefault(onceki);
}

// Pictures of every page at 1366×768, 1536×864 (1920×1080 at 125 %) and 1920×1080 in both appearances, into
// the folder named by MIRVELTA_EKRAN_GORUNTUSU (skipped without it).
TEST(EkranaSigmaGoruntu, HerSayfaIkiBoyutIkiGorunum) {
    const QString hedef = qEnvironmentVariable("MIRVELTA_EKRAN_GORUNTUSU");
    if (hedef.isEmpty()) {
        GTEST_SKIP() << "MIRVELTA_EKRAN_GORUNTUSU is not set";
    }
    QDir().mkpath(hedef);
    // The factor and the appearance are changed for the whole process, so both are put back at the
    // end.
    const double onceki = widget_olcegi();
    for (const QSize boyut : {QSize(1366, 768), QSize(1536, 864), QSize(1920, 1080)}) {
        for (const bool koyu : {false, true}) {
            // A new program for each size and appearance; it ends with the round, so no page is
            // carried over from the one before.
            Kabuk k;
            olcekle_baslat(k, olcek_faktoru_hesapla(boyut, boyut, 96.0));
            Tema::ornek().uygula(koyu);
            UzlastirmaApp* app = k.app.get();
            app->showNormal();
            app->resize(boyut);
            for (const SayfaTanimi& t : sayfa_tablosu()) {
                app->aktif_modu_ayarla(t.anahtar.startsWith(QStringLiteral("Arb")) ? CalismaModu::Arabuluculuk
                                                                                   : CalismaModu::Uzlastirma);
                app->show_frame(t.anahtar);
                // Lets the page be laid out and painted before its picture is taken.
                QTest::qWait(120);
                k.kilit_bitsin();
                // The size and appearance are part of the name, so no picture overwrites another:
                // DosyalarimSayfasi_1366x768_acik.png is the light one at the smallest size.
                const QString ad = QStringLiteral("%1/%2_%3x%4_%5.png")
                                       .arg(hedef, t.anahtar)
                                       .arg(boyut.width())
                                       .arg(boyut.height())
                                       .arg(koyu ? QStringLiteral("koyu") : QStringLiteral("acik"));
                // save() returns false when the file cannot be written, and the message then names
                // the path.
                EXPECT_TRUE(app->grab().save(ad)) << ad.toStdString();
            }
        }
    }
    Tema::ornek().uygula(false);
    widget_olcegi_ayarla(onceki);
}

TEST(EkranaSigmaGoruntu, MenulerSorularVeAcilirKutular) {
    // The Drive menu, both modes' context menus, the red question of leaving the program and a form's
    // drop-down list, at both sizes in both appearances.
    const QString hedef = qEnvironmentVariable("MIRVELTA_EKRAN_GORUNTUSU");
    if (hedef.isEmpty()) {
        GTEST_SKIP() << "MIRVELTA_EKRAN_GORUNTUSU is not set";
    }
    QDir().mkpath(hedef);
    const double onceki = widget_olcegi();
    for (const QSize boyut : {QSize(1366, 768), QSize(1920, 1080)}) {
        for (const bool koyu : {false, true}) {
            Kabuk k;
            olcekle_baslat(k, olcek_faktoru_hesapla(boyut, boyut, 96.0));
            Tema::ornek().uygula(koyu);
            UzlastirmaApp* app = k.app.get();
            app->showNormal();
            app->resize(boyut);
            // Names the pictures as in the test above, with what is shown in place of the page's
            // key, such as DriveMenusu_1920x1080_koyu.png.
            const auto ad = [&](const QString& ne) {
                return QStringLiteral("%1/%2_%3x%4_%5.png")
                    .arg(hedef, ne)
                    .arg(boyut.width())
                    .arg(boyut.height())
                    .arg(koyu ? QStringLiteral("koyu") : QStringLiteral("acik"));
            };
            // The Drive menu.
            app->aktif_modu_ayarla(CalismaModu::Uzlastirma);
            app->show_frame(QStringLiteral("UzlastirmaAnaSayfa"));
            QTest::qWait(60);
            app->btn_drive->click();
            QTest::qWait(60);
            ASSERT_NE(app->floating_menu.data(), nullptr);
            EXPECT_TRUE(app->floating_menu->grab().save(ad(QStringLiteral("DriveMenusu"))));
            // Closed before the next page is opened, so that the menu does not lie over the later
            // pictures.
            app->_floating_menu_kapat();
            // The context menus of both modes' lists.
            for (const QString& sayfa : {QStringLiteral("DosyalarimSayfasi"), QStringLiteral("ArbDosyalarimSayfasi")}) {
                app->aktif_modu_ayarla(sayfa.startsWith(QStringLiteral("Arb")) ? CalismaModu::Arabuluculuk
                                                                                : CalismaModu::Uzlastirma);
                app->show_frame(sayfa);
                QTest::qWait(60);
                QMenu* menu = app->frames.value(sayfa)->findChild<QMenu*>(QStringLiteral("popup_menu"));
                ASSERT_NE(menu, nullptr);
                // popup() returns at once, unlike exec(), so the test can go on and take the
                // picture while the menu is open.
                menu->popup(app->mapToGlobal(QPoint(200, 200)));
                QTest::qWait(60);
                EXPECT_TRUE(menu->grab().save(ad(QStringLiteral("Menu_") + sayfa)));
                menu->close();
            }
            // The notes page's menu and the update tab's progress track.
            app->show_frame(QStringLiteral("NotlarimSayfasi"));
            QTest::qWait(60);
            // This page's menu is optional here: without one the picture is left out and the test
            // goes on.
            if (QMenu* menu = app->frames.value(QStringLiteral("NotlarimSayfasi"))
                                  ->findChild<QMenu*>(QStringLiteral("popup_menu"))) {
                menu->popup(app->mapToGlobal(QPoint(200, 200)));
                QTest::qWait(60);
                EXPECT_TRUE(menu->grab().save(ad(QStringLiteral("Menu_NotlarimSayfasi"))));
                menu->close();
            }
            app->show_frame(QStringLiteral("AyarlarSayfasi"), ayarlar_sekmesi_verisi(AyarlarSekmesi::Yz));
            QTest::qWait(120);
            EXPECT_TRUE(app->grab().save(ad(QStringLiteral("AyarlarGuncelleme"))));
            // A form's drop-down list open.
            app->show_frame(QStringLiteral("ArbYeniDosyaSayfasi"));
            QTest::qWait(60);
            for (QComboBox* c : app->frames.value(QStringLiteral("ArbYeniDosyaSayfasi"))->findChildren<QComboBox*>()) {
                // Takes the first visible list with at least two entries and then leaves the loop,
                // so each round gives one pair of pictures.
                if (c->isVisible() && c->count() > 1) {
                    c->showPopup();
                    QTest::qWait(60);
                    // The open list is a window of its own, so it is grabbed apart; the picture of
                    // `app` after it shows the page without the list.
                    EXPECT_TRUE(c->view()->window()->grab().save(ad(QStringLiteral("AcilirListe"))));
                    EXPECT_TRUE(app->grab().save(ad(QStringLiteral("AcilirListeSayfasi"))));
                    c->hidePopup();
                    break;
                }
            }
            // The question of leaving the program, red.
            QTimer::singleShot(200, app, [&] {
                EXPECT_TRUE(app->grab().save(ad(QStringLiteral("CikisSorusu"))));
                for (ModernConfirm* c : app->findChildren<ModernConfirm*>()) {
                    c->hayir();
                }
            });
            EXPECT_FALSE(modern_askyesno(QStringLiteral("Programdan Çıkış"),
                                         QStringLiteral("Programdan çıkmak istediğinize emin misiniz?\n\n"
                                                        "Kaydedilmemiş değişiklikler kaybolacaktır."),
                                         app, QStringLiteral("Evet, Çık"), QStringLiteral("İptal"), SoruTuru::Yikici));
            k.kilit_bitsin();
        }
    }
    Tema::ornek().uygula(false);
    widget_olcegi_ayarla(onceki);
}

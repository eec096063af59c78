// The mode-selection page.
#include "kabuk_yardimci.h"
#include "sahte_kabuk.h"
#include "ui/ana_pencere/menu_tablosu.h"
#include "ui/sayfalar_ana.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace mirvelta::ui;
using namespace mirvelta::test;

namespace {

// Looks the page up by its key in the shell's frames. A missing key or a page of another type
// gives null, so a test that is unsure checks the result before using it.
GirisSecimEkrani* giris(Kabuk& k) {
    return qobject_cast<GirisSecimEkrani*>(k.app->frames.value(sayfa::GirisSecimEkrani));
}

// Finds an entry of the open floating menu by the text the user sees. Gives null when no menu is
// open or no entry has that text, so the menu has to be opened first.
QPushButton* menu_ogesi(UzlastirmaApp* app, const QString& metin) {
    for (QPushButton* d :
         app->floating_menu ? app->floating_menu->findChildren<QPushButton*>() : QList<QPushButton*>()) {
        // Qt writes a literal ampersand in a button's text as "&&", so the pair is folded back
        // before comparing. text() returns a copy; the button itself keeps its text.
        if (d->text().replace(QStringLiteral("&&"), QStringLiteral("&")) == metin) {
            return d;
        }
    }
    return nullptr;
}

} // namespace

TEST(GirisSecimEkrani, KilitSirasindaSecimModuDegistirirSayfadaKalir) {
    Kabuk k;
    k.baslat(false, false);
    // The first click below only proves something while the lock holds; without it that click
    // would already change the page.
    ASSERT_TRUE(k.app->_nav_lock);
    GirisSecimEkrani* g = giris(k);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->parent(), k.app.get());
    QTest::mouseClick(g->btn_arb, Qt::LeftButton);
    // A click under the lock still takes effect on the mode; only the page change is held back.
    // The same click after the lock is over goes through.
    EXPECT_EQ(k.app->calisma_modu, CalismaModu::Arabuluculuk);
    EXPECT_EQ(k.app->gorunen_sayfa(), sayfa::GirisSecimEkrani);
    k.kilit_bitsin();
    QTest::mouseClick(g->btn_arb, Qt::LeftButton);
    EXPECT_EQ(k.app->gorunen_sayfa(), sayfa::ArabuluculukAnaSayfa);
    EXPECT_EQ(k.app->windowTitle(), QStringLiteral("Mirvelta - Arabuluculuk Modu"));
    EXPECT_FALSE(g->isVisible());
}

TEST(GirisSecimEkrani, ModDegistirinceMenulerVeEvTusuYeniModu) {
    Kabuk k;
    k.baslat();
    GirisSecimEkrani* g = giris(k);
    QTest::mouseClick(g->btn_arb, Qt::LeftButton);
    // The page change must be over before the next click, since a click during the lock leaves the
    // page where it is.
    k.kilit_bitsin();
    QTest::mouseClick(k.app->findChild<QPushButton*>(QStringLiteral("btn_mod_degistir")), Qt::LeftButton);
    EXPECT_EQ(k.app->gorunen_sayfa(), sayfa::GirisSecimEkrani);
    EXPECT_EQ(k.app->windowTitle(), QStringLiteral("Mirvelta - Giriş"));
    // The pointer from the start of the test is used again: coming back shows the same page
    // object, not a new one.
    QTest::mouseClick(g->btn_uzl, Qt::LeftButton);
    EXPECT_EQ(k.app->calisma_modu, CalismaModu::Uzlastirma);
    EXPECT_EQ(k.app->gorunen_sayfa(), sayfa::UzlastirmaAnaSayfa);
    k.kilit_bitsin();

    // This opens the floating menu that menu_ogesi then searches.
    QTest::mouseClick(k.app->nav_buttons.value(QStringLiteral("files")), Qt::LeftButton);
    QTest::mouseClick(menu_ogesi(k.app.get(), QStringLiteral("➕ Yeni Dosya")), Qt::LeftButton);
    // The new page may appear a little after the click, so it is polled for up to a second.
    ASSERT_TRUE(QTest::qWaitFor([&] { return k.app->gorunen_sayfa() == sayfa::YeniDosyaSayfasi; }, 1000));
    // Home has to follow the mode chosen last (Uzlastirma), not the Arabuluculuk chosen first.
    QTest::mouseClick(k.app->nav_buttons.value(QStringLiteral("home")), Qt::LeftButton);
    EXPECT_EQ(k.app->gorunen_sayfa(), sayfa::UzlastirmaAnaSayfa);
}

TEST(GirisSecimEkrani, LogoYoksaSembolVeIkiDugmeCalisir) {
    Kabuk k;
    k.baslat();
    GirisSecimEkrani* g = giris(k);
    EXPECT_EQ(g->lbl_logo, nullptr);
    auto* simge = g->findChild<QLabel*>(QStringLiteral("lbl_simge"));
    ASSERT_NE(simge, nullptr);
    EXPECT_EQ(simge->text(), QStringLiteral("⚖️"));
    auto* alt = g->findChild<QLabel*>(QStringLiteral("lbl_alt_baslik"));
    ASSERT_NE(alt, nullptr);
    auto* dikey = qobject_cast<QVBoxLayout*>(g->center_frame->layout());
    ASSERT_NE(dikey, nullptr);
    // Indexes in a QVBoxLayout grow downwards, so the smaller one means the symbol stands above
    // the subtitle.
    EXPECT_LT(dikey->indexOf(simge), dikey->indexOf(alt));
    EXPECT_EQ(g->btn_uzl->text(), QStringLiteral("UZLAŞTIRMA"));
    EXPECT_EQ(g->btn_arb->text(), QStringLiteral("ARABULUCULUK"));
    EXPECT_EQ(g->center_frame->size(), QSize(olc(600), olc(520)));
    QTest::mouseClick(g->btn_uzl, Qt::LeftButton);
    EXPECT_EQ(k.app->gorunen_sayfa(), sayfa::UzlastirmaAnaSayfa);
}

TEST(GirisSecimEkrani, LogoDosyalariSirayla) {
    // Each case puts a single image in place. The last one lies in the same folder as two accepted
    // files, so it is the file name that decides there.
    const struct {
        QString dosya;
        bool gosterilir;
    } durumlar[] = {{QStringLiteral("logos/logo_ana.png"), true},
                    {QStringLiteral("logos/logo_kucuk.png"), true},
                    {QStringLiteral("assets/logo.png"), true},
                    {QStringLiteral("logos/baska.png"), false}};
    for (const auto& d : durumlar) {
        // A new shell for each case: the last case expects no logo and would fail if an image from
        // an earlier one were still found.
        Kabuk k;
        const QString yol = k.ortam.kaynak() + u'/' + d.dosya;
        // Saving a pixmap does not create folders, so the path is made first.
        QDir().mkpath(QFileInfo(yol).absolutePath());
        QPixmap resim(520, 360);
        resim.fill(Qt::darkBlue);
        ASSERT_TRUE(resim.save(yol, "PNG"));
        k.baslat();
        GirisSecimEkrani* g = giris(k);
        EXPECT_EQ(g->lbl_logo != nullptr, d.gosterilir) << d.dosya.toStdString();
        // Logo and symbol exclude each other: exactly one of them is on the page.
        EXPECT_EQ(g->findChild<QLabel*>(QStringLiteral("lbl_simge")) == nullptr, d.gosterilir);
        if (d.gosterilir) {
            // The 520x360 image has the proportions of the 260x180 label, so it fits at exactly
            // half size before olc() is applied.
            EXPECT_EQ(g->lbl_logo->size(), QSize(olc(260), olc(180)));
        }
    }
}

TEST(GirisSecimEkrani, ZeminGorunumeGore) {
    for (const bool koyu : {true, false}) {
        Kabuk k;
        // Set before the start, and the same answer is given whichever setting is asked for.
        k.b.ayar_getir = [koyu](const QString&, const QString&) {
            return koyu ? QStringLiteral("dark") : QStringLiteral("light");
        };
        k.baslat();
        const QString stil = giris(k)->styleSheet();
        EXPECT_TRUE(stil.contains(koyu ? QStringLiteral("#1a1a1a") : QStringLiteral("#e5e5e5")));
        EXPECT_TRUE(stil.contains(koyu ? QStringLiteral("#252525") : QStringLiteral("white")));
    }
}

TEST(GirisSecimEkrani, SahteKabuklaModSecimi) {
    // The page alone, with a fake shell: each button sets its mode, then shows that mode's home page.
    SahteKabuk kabuk;
    QWidget ust;
    // Declared after its parent and the fake shell, so it is destroyed before both; the parent
    // then has no child left to delete.
    GirisSecimEkrani g(&ust, &kabuk);
    EXPECT_EQ(g.btn_uzl->text(), QStringLiteral("UZLAŞTIRMA"));
    EXPECT_EQ(g.btn_arb->text(), QStringLiteral("ARABULUCULUK"));
    QTest::mouseClick(g.btn_arb, Qt::LeftButton);
    EXPECT_EQ(kabuk.aktif_mod(), CalismaModu::Arabuluculuk);
    QTest::mouseClick(g.btn_uzl, Qt::LeftButton);
    EXPECT_EQ(kabuk.aktif_mod(), CalismaModu::Uzlastirma);
    // Comparing the whole list also checks the order, the empty transition data and that nothing
    // else was shown.
    const QList<QPair<SayfaAnahtari, GecisVerisi>> beklenen{{sayfa::ArabuluculukAnaSayfa, {}},
                                                            {sayfa::UzlastirmaAnaSayfa, {}}};
    EXPECT_EQ(kabuk.gosterilenler, beklenen);
    EXPECT_FALSE(g.on_show_kancasi());
}

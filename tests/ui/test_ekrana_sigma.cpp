// The main window on small screens: every page of the page table fits or scrolls, the top bar keeps its
// buttons apart, the mode page does not pass the keyboard to the pages under it, the message cards answer
// Enter and Escape, and the interface is set in Turkish.
#include "ana_pencere_yardim.h"
#include "kabuk_yardimci.h"
#include "ui/ana_pencere/sayfa_tablosu.h"
#include "ui/bilesenler/frameless_popup.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/modern_confirm.h"
#include "ui/bilesenler/tema.h"
#include "ui/bilesenler/uygulama.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QDir>
#include <QLayout>
#include <QLibraryInfo>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

#include <gtest/gtest.h>

using namespace mirvelta;
using namespace mirvelta::ui;
using namespace mirvelta::test;

namespace {

struct Ekran {
    QSize boyut;  // the work area in logical pixels
    double olcek; // the widget factor of that area
    const char* ad;
};

// 1366×768 and 1280×720 at 100 % and at 150 % (logical 911×512 and 853×480).
const QList<Ekran> EKRANLAR = {
    {QSize(1366, 768), 1366.0 / 1920.0, "1366x768_100"},
    {QSize(1280, 720), 1280.0 / 1920.0, "1280x720_100"},
    {QSize(911, 512), 0.6, "1366x768_150"},
    {QSize(853, 480), 0.6, "1280x720_150"},
};

// Starts the shell with the widget factor `olcek` (the pages are built after the constructor).
void olcekle_baslat(Kabuk& k, double olcek) {
    k.app = std::make_unique<UzlastirmaApp>(nullptr, k.b);
    widget_olcegi_ayarla(olcek);
    QSignalSpy hazir(k.app.get(), &UzlastirmaApp::baslangic_tamamlandi);
    ASSERT_TRUE(hazir.wait(5000));
    k.kilit_bitsin();
}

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
    const QRect alan = pencere->rect();
    for (QAbstractButton* d : kok->findChildren<QAbstractButton*>()) {
        if (!d->isVisibleTo(pencere) || d->width() == 0 || d->height() == 0) {
            continue;
        }
        const QRect yer(d->mapTo(pencere, QPoint(0, 0)), d->size());
        if (alan.contains(yer)) {
            continue;
        }
        // Inside a scroll area: the area's viewport must lie in the window, and the area reaches the
        // button when it lies inside the scrolled widget.
        bool ulasir = false;
        for (QScrollArea* s = kaydirma_atasi(d, pencere); s != nullptr; s = kaydirma_atasi(s, pencere)) {
            const QRect gorunen(s->viewport()->mapTo(pencere, QPoint(0, 0)), s->viewport()->size());
            const QRect icerik(d->mapTo(s->widget(), QPoint(0, 0)), d->size());
            if (alan.contains(gorunen) && s->widget()->rect().contains(icerik)) {
                ulasir = true;
                break;
            }
        }
        if (!ulasir) {
            l << (d->text().isEmpty() ? d->objectName() : d->text()) + QStringLiteral(" @") +
                     QString::number(yer.x()) + u',' + QString::number(yer.y());
        }
    }
    return l;
}

class EkranaSigma : public ::testing::TestWithParam<Ekran> {
protected:
    void SetUp() override { onceki_ = widget_olcegi(); }
    void TearDown() override {
        k.app.reset();
        widget_olcegi_ayarla(onceki_);
        bosalt();
    }
    Kabuk k;
    double onceki_ = 1.0;
};

} // namespace

TEST_P(EkranaSigma, HerSayfaSigarYaDaKayar) {
    const Ekran e = GetParam();
    olcekle_baslat(k, e.olcek);
    UzlastirmaApp* app = k.app.get();
    app->showNormal();
    // What the window's layout needs is within the work area: the pages scroll inside it.
    const QSize gereken = app->layout()->minimumSize();
    EXPECT_LE(gereken.width(), e.boyut.width()) << e.ad;
    EXPECT_LE(gereken.height(), e.boyut.height()) << e.ad;
    app->resize(e.boyut);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->size() == e.boyut; }, 2000)) << e.ad;

    for (const SayfaTanimi& t : sayfa_tablosu()) {
        const CalismaModu mod = t.anahtar.startsWith(QStringLiteral("Arb")) ? CalismaModu::Arabuluculuk
                                                                             : CalismaModu::Uzlastirma;
        app->aktif_modu_ayarla(mod);
        app->show_frame(t.anahtar);
        QTest::qWait(30);
        k.kilit_bitsin();
        EXPECT_EQ(app->gorunen_sayfa(), t.anahtar);
        Sayfa* s = app->frames.value(t.anahtar);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(ulasilamayan_dugmeler(s, app), QStringList()) << e.ad << ' ' << t.anahtar.toStdString();
        if (t.anahtar != sayfa::GirisSecimEkrani) {
            // The top bar: every button inside the window and none over another.
            EXPECT_EQ(ulasilamayan_dugmeler(app->top_bar, app), QStringList()) << e.ad;
            QList<QRect> yerler;
            for (QAbstractButton* d : app->top_bar->findChildren<QAbstractButton*>()) {
                yerler << d->geometry();
            }
            for (int i = 0; i < yerler.size(); ++i) {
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

TEST(EkranaSigmaUstCubuk, LogoDugmelerinUzerineBinmez) {
    Kabuk k;
    k.baslat();
    UzlastirmaApp* app = k.app.get();
    app->showNormal();
    for (const int genislik : {1920, 1366, 1240, 1100, 900}) {
        app->resize(genislik, 600);
        QTest::qWait(20);
        QWidget* logo = nullptr;
        for (QWidget* w : app->top_bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w->testAttribute(Qt::WA_TransparentForMouseEvents)) {
                logo = w;
            }
        }
        ASSERT_NE(logo, nullptr);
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
    app->show_frame(sayfa::YeniDosyaSayfasi);
    k.kilit_bitsin();
    app->mod_degistir();
    ASSERT_EQ(app->gorunen_sayfa(), sayfa::GirisSecimEkrani);
    app->activateWindow();
    QWidget* giris = app->frames.value(sayfa::GirisSecimEkrani);
    giris->setFocus();
    for (int i = 0; i < 30; ++i) {
        QWidget* odak = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : app;
        QTest::keyClick(odak, Qt::Key_Tab);
        QWidget* yeni = QApplication::focusWidget();
        if (yeni != nullptr) {
            EXPECT_FALSE(app->container->isAncestorOf(yeni)) << yeni->metaObject()->className();
        }
    }
    // Back on a page, its widgets take the keyboard again.
    app->show_frame(sayfa::YeniDosyaSayfasi);
    EXPECT_TRUE(app->container->isEnabled());
}

class EkranaSigmaKutular : public AnaPencereliTest {};

TEST_F(EkranaSigmaKutular, EnterVeEscapeKartlarda) {
    // A question: Enter presses the focused answer (at first "no"), Escape answers no.
    auto* c = new ModernConfirm(ana_, QStringLiteral("Sil"), QStringLiteral("Silinsin mi?"));
    // Enter before the buttons are up answers like the focused "no".
    QTest::keyClick(c, Qt::Key_Return);
    EXPECT_TRUE(c->kapatildi());
    EXPECT_FALSE(c->result());
    bosalt();

    c = new ModernConfirm(ana_, QStringLiteral("Sil"), QStringLiteral("Silinsin mi?"));
    QTest::qWait(150);
    EXPECT_EQ(c->focusWidget(), c->btn_hayir());
    QTest::keyClick(c->btn_hayir(), Qt::Key_Return);
    EXPECT_TRUE(c->kapatildi());
    EXPECT_FALSE(c->result());
    bosalt();

    c = new ModernConfirm(ana_, QStringLiteral("Sil"), QStringLiteral("Silinsin mi?"));
    QTest::qWait(150);
    // Tab moves between the answers and stays on the card.
    QTest::keyClick(c->focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(c->focusWidget(), c->btn_evet());
    QTest::keyClick(c->btn_evet(), Qt::Key_Enter);
    EXPECT_TRUE(c->kapatildi());
    EXPECT_TRUE(c->result());
    bosalt();

    c = new ModernConfirm(ana_, QStringLiteral("Sil"), QStringLiteral("Silinsin mi?"));
    QTest::qWait(150);
    c->btn_evet()->setFocus();
    QTest::keyClick(c->btn_evet(), Qt::Key_Escape);
    EXPECT_TRUE(c->kapatildi());
    EXPECT_FALSE(c->result());
    bosalt();

    // A message: Enter and Escape close it.
    for (const Qt::Key tus : {Qt::Key_Return, Qt::Key_Escape}) {
        auto* a = new ModernAlert(ana_, QStringLiteral("Bilgi"), QStringLiteral("Kaydedildi."));
        QTest::qWait(50);
        QTest::keyClick(a->focusWidget() != nullptr ? a->focusWidget() : a, tus);
        EXPECT_TRUE(a->kapatildi());
        bosalt();
    }
    EXPECT_TRUE(acik_kartlar(ana_).isEmpty());
}

TEST_F(EkranaSigmaKutular, PencerelerAnaPencereninOrtasindaVeEkranda) {
    ana_->setGeometry(100, 80, 700, 500);
    QTest::qWait(20);
    QPointer<FramelessPopup> p = new FramelessPopup(ana_, QStringLiteral("Araç"), 300, 200);
    const QRect ana = ana_->frameGeometry();
    EXPECT_EQ(p->pos(), QPoint(ana.x() + ana.width() / 2 - 150, ana.y() + ana.height() / 2 - 100));
    QTest::keyClick(p, Qt::Key_Escape);
    EXPECT_TRUE(p->kapatildi());
    bosalt();

    // Larger than the work area: shrunk to it and kept inside it.
    const QRect alan = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect yer = FramelessPopup::pencere_yeri(alan.size() + QSize(300, 300), ana_);
    EXPECT_EQ(yer, alan);
    EXPECT_EQ(FramelessPopup::yerini_ekrana_sigdir(QRect(alan.right() - 10, alan.bottom() - 10, 200, 100), alan),
              QRect(alan.right() + 1 - 200, alan.bottom() + 1 - 100, 200, 100));
    EXPECT_EQ(FramelessPopup::yerini_ekrana_sigdir(QRect(-50, -70, 200, 100), alan),
              QRect(alan.x(), alan.y(), 200, 100));
}

TEST(TurkceArayuz, YerelAyarVeQtCevirileri) {
    const QLocale onceki;
    const bool ceviri = turkce_arayuz_kur();
    EXPECT_EQ(QLocale().language(), QLocale::Turkish);
    EXPECT_EQ(QLocale().monthName(3), QStringLiteral("Mart"));
    EXPECT_EQ(QLocale().dayName(1), QStringLiteral("Pazartesi"));
    EXPECT_EQ(QLocale().toString(1250.5, 'f', 2), QStringLiteral("1.250,50"));
    if (QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).exists(QStringLiteral("qtbase_tr.qm"))) {
        EXPECT_TRUE(ceviri);
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("İptal"));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("Kaydet"));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Open"), QStringLiteral("Aç"));
    }
    QLocale::setDefault(onceki);
}

// Pictures of every page at 1366×768 and 1920×1080 in both appearances, into the folder named by
// MIRVELTA_EKRAN_GORUNTUSU (skipped without it).
TEST(EkranaSigmaGoruntu, HerSayfaIkiBoyutIkiGorunum) {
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
            for (const SayfaTanimi& t : sayfa_tablosu()) {
                app->aktif_modu_ayarla(t.anahtar.startsWith(QStringLiteral("Arb")) ? CalismaModu::Arabuluculuk
                                                                                   : CalismaModu::Uzlastirma);
                app->show_frame(t.anahtar);
                QTest::qWait(120);
                k.kilit_bitsin();
                const QString ad = QStringLiteral("%1/%2_%3x%4_%5.png")
                                       .arg(hedef, t.anahtar)
                                       .arg(boyut.width())
                                       .arg(boyut.height())
                                       .arg(koyu ? QStringLiteral("koyu") : QStringLiteral("acik"));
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
            app->_floating_menu_kapat();
            // The context menus of both modes' lists.
            for (const QString& sayfa : {QStringLiteral("DosyalarimSayfasi"), QStringLiteral("ArbDosyalarimSayfasi")}) {
                app->aktif_modu_ayarla(sayfa.startsWith(QStringLiteral("Arb")) ? CalismaModu::Arabuluculuk
                                                                                : CalismaModu::Uzlastirma);
                app->show_frame(sayfa);
                QTest::qWait(60);
                QMenu* menu = app->frames.value(sayfa)->findChild<QMenu*>(QStringLiteral("popup_menu"));
                ASSERT_NE(menu, nullptr);
                menu->popup(app->mapToGlobal(QPoint(200, 200)));
                QTest::qWait(60);
                EXPECT_TRUE(menu->grab().save(ad(QStringLiteral("Menu_") + sayfa)));
                menu->close();
            }
            // The notes page's menu and the update tab's progress track.
            app->show_frame(QStringLiteral("NotlarimSayfasi"));
            QTest::qWait(60);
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
                if (c->isVisible() && c->count() > 1) {
                    c->showPopup();
                    QTest::qWait(60);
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

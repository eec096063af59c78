// The header's widgets: the chat window with its links, the floating button, the ticker, and the shell's
// reminders, once-per-run start, chat toggling and feed refresh.
#include "core/araclar/turkce_metin.h"
#include "core/veritabani/dbmanager.h"
#include "kabuk_yardimci.h"
#include "sahte_kabuk.h"
#include "ui/bilesenler/frameless_popup.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/ana_pencere/global_ai_adirare.h"
#include "ui/ana_pencere/kayan_yazi.h"
#include "ui/ana_pencere/menu_tablosu.h"
#include "ui/ana_pencere/yuzen_buton.h"

#include <QScreen>
#include <QBitmap>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextBrowser>

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cmath>

using namespace mirvelta;
using namespace mirvelta::ui;
using mirvelta::test::Kabuk;
using mirvelta::test::KutuYakalayici;

namespace {

// Decodes the literal as UTF-8, so Turkish letters and emoji in expected texts compare equal to
// what the widgets hold.
QString L(const char* s) {
    return QString::fromUtf8(s);
}

// Builds a record whose two numbers both come from no: "A-1" gives sorusturma_no "2025/A-1" and
// uzlastirma_no "A-1". mod goes into dosya_turu, which ties the record to one working mode.
DosyaKaydi kayit(const QString& no, const QString& mod, const QString& suc) {
    DosyaKaydi d;
    d.sorusturma_no = QStringLiteral("2025/") + no;
    d.uzlastirma_no = no;
    d.esas_no = QString();
    d.bassavcilik = QStringLiteral("Ankara");
    d.suc = suc;
    d.konu = QString();
    d.gorevlendirme_tarihi = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    d.dosya_turu = mod;
    return d;
}

// The link targets in the chat area, with the position of each link's first character.
QList<QPair<QString, int>> baglantilar(QTextBrowser* alan) {
    QList<QPair<QString, int>> l;
    for (QTextBlock b = alan->document()->begin(); b.isValid(); b = b.next()) {
        // A fragment is a run of characters sharing one format. A link written in two formats
        // would therefore be listed twice, so a caller that expects one entry per link also relies
        // on the link having a single format.
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().isAnchor()) {
                l.append({f.charFormat().anchorHref(), f.position()});
            }
        }
    }
    return l;
}

// Clicks inside the link that starts at konum. Document positions count UTF-16 units and an emoji
// takes two of them, so a step of 2 moves past a leading emoji without landing in the middle of
// its pair.
void tikla(QTextBrowser* alan, int konum) {
    QTextCursor c(alan->document());
    c.setPosition(konum + 2);
    alan->setTextCursor(c);
    // Scrolling has to come before cursorRect(): the rectangle is in viewport coordinates and
    // would be out of date if the area scrolled afterwards.
    alan->ensureCursorVisible();
    const QRect r = alan->cursorRect(c);
    QTest::mouseClick(alan->viewport(), Qt::LeftButton, {}, r.center());
}

// Fixture for the chat window without the real shell. Members are destroyed in reverse order, so
// adirare, declared last, goes before the kabuk and depo it was given. Keep it last.
class Sohbet : public ::testing::Test {
protected:
    test::GeciciOrtam ortam;
    DBManager depo;
    test::SahteKabuk kabuk;
    int yerlestirme = 0;
    // The placement callback counts its calls in yerlestirme and returns true, since the count is
    // above zero from the first call. The last callback answers 0 whatever it is given, so its
    // result cannot vary between runs while the tests compare whole sentences.
    std::unique_ptr<GlobalAIAsdiraret> adirare = std::make_unique<GlobalAIAsdiraret>(
        &kabuk, depo, [this] { return ++yerlestirme > 0; }, nullptr, [](qsizetype) { return qsizetype{0}; });

    // Replaces the entry line's text and sends a real Return key, so the question takes the same
    // path as a typed one. The tests open the window before calling this.
    void sor(const char* soru) {
        adirare->giris->setText(L(soru));
        QTest::keyClick(adirare->giris, Qt::Key_Return);
    }
};

TEST_F(Sohbet, PencereKarsilamaVeCevap) {
    // The mode is set before the window opens, because both the label under the header and the
    // welcome text name the mode in force.
    kabuk.aktif_modu_ayarla(CalismaModu::Arabuluculuk);
    // Constructing the object creates no window; the first opening does.
    EXPECT_EQ(adirare->window, nullptr);
    adirare->sohbet_penceresini_ac();
    ASSERT_NE(adirare->window, nullptr);
    EXPECT_EQ(adirare->window->size(), QSize(420, 720));
    EXPECT_TRUE(adirare->window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(adirare->window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(yerlestirme, 1);
    EXPECT_EQ(adirare->giris->placeholderText(), L("Mesajınızı yazın..."));
    const auto* mod = adirare->window->findChild<QLabel*>(QStringLiteral("sohbet_mod"));
    ASSERT_NE(mod, nullptr);
    EXPECT_EQ(mod->text(), L("• Arabuluculuk Modu Aktif •"));
    EXPECT_EQ(adirare->alan->toPlainText(),
              L("Selam dostum! 👋\nArabuluculuk modunda her şey hazır. Dinliyorum...\n\n"));
    sor("<b>merhaba</b>");
    EXPECT_TRUE(adirare->giris->text().isEmpty());
    // Typed text is shown as written, never as markup.
    EXPECT_TRUE(adirare->alan->toPlainText().contains(L("<b>merhaba</b>\n\n")));
    sor("   ");
    const QString once = adirare->alan->toPlainText();
    sor("");
    EXPECT_EQ(adirare->alan->toPlainText(), once);
    // A second opening keeps the window and its history.
    QWidget* w = adirare->window;
    adirare->window->hide();
    adirare->sohbet_penceresini_ac();
    EXPECT_EQ(adirare->window, w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(adirare->alan->toPlainText(), once);
}

// Every part of the header's name reads on the header: its letters stand out from the header's colour by
// at least the contrast large bold text needs (3 : 1).
TEST_F(Sohbet, BaslikAdiOkunur) {
    adirare->sohbet_penceresini_ac();
    ASSERT_NE(adirare->window, nullptr);
    // Lets posted layout events run, so the label geometries used for the grab are settled.
    QCoreApplication::processEvents();
    // Relative luminance: each channel is first made linear, then weighted by how bright the eye
    // sees it. White gives 1 and black gives 0.
    const auto parlaklik = [](const QColor& c) {
        const auto kanal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
    };
    // The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
    // give 1; white on black gives 1.05 / 0.05 = 21.
    const auto karsitlik = [&](const QColor& a, const QColor& b) {
        const double x = parlaklik(a), y = parlaklik(b);
        return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
    };
    int parca = 0;
    // The name is split over two labels, and the leading space belongs to the second label's text;
    // without it the comparison would find nothing.
    for (const QString& ad : {L("ZO"), L(" ADIRARE")}) {
        for (QLabel* l : adirare->window->findChildren<QLabel*>()) {
            if (l->text() != ad) {
                continue;
            }
            ++parca;
            // The picture is taken from the parent, cut to the label's rectangle, so the header's
            // own background lies behind the letters. Grabbing the label alone would leave the
            // parent's painting out.
            const QImage g = l->parentWidget()->grab(l->geometry()).toImage();
            // The corner pixel stands for the background, which holds as long as no letter reaches
            // the label's top-left corner.
            const QColor zemin = g.pixelColor(0, 0);
            // Smoothed letter edges blend into the background and have low contrast, so the best
            // pixel is what counts: it shows the letters' full colour. 1.0 is the lowest ratio
            // possible.
            double en_iyi = 1.0;
            for (int y = 0; y < g.height(); ++y) {
                for (int x = 0; x < g.width(); ++x) {
                    en_iyi = std::max(en_iyi, karsitlik(g.pixelColor(x, y), zemin));
                }
            }
            EXPECT_GE(en_iyi, 3.0) << ad.toStdString();
        }
    }
    // Without this count, a changed label text would match nothing and the test would pass with no
    // contrast measured.
    EXPECT_EQ(parca, 2);
}

TEST_F(Sohbet, KucukCalismaAlanindaKuculurGirisGorunurKalir) {
    adirare->sohbet_penceresini_ac();
    QWidget* w = adirare->window;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(GlobalAIAsdiraret::istenen_boyut(), QSize(420, 720));
    // A 1366 x 768 screen at 150 % gives a work area of 911 x 512: the window is shrunk to its height
    // with its outline, and the entry line stays inside it, whole.
    for (const QSize boyut : {QSize(420, 512), QSize(420, 480), QSize(420, 720)}) {
        adirare->pencere_boyutu(boyut);
        QTest::qWait(20);
        EXPECT_EQ(w->size(), boyut);
        // The mask must follow each new size. In the last step the window grows from 480 to 720,
        // where a mask kept from before would cut off the lower 240 pixels.
        EXPECT_EQ(w->mask().boundingRect(), QRect(QPoint(0, 0), boyut));
        // The entry line's position is mapped to window coordinates, since its own pos() is
        // relative to its direct parent.
        const QRect giris(adirare->giris->mapTo(w, QPoint(0, 0)), adirare->giris->size());
        EXPECT_TRUE(w->rect().contains(giris)) << boyut.height();
        // The entry line must not stay visible at the price of a chat area squeezed to nothing.
        EXPECT_GT(adirare->alan->height(), 100) << boyut.height();
    }
}

TEST_F(Sohbet, BaglantiYalnizDosyaKimligiTasirVeDetaySayfasiniAcar) {
    kabuk.aktif_modu_ayarla(CalismaModu::Arabuluculuk);
    // Both records carry the subject "Kira", but just this one belongs to the active mode. The
    // single hit expected below therefore shows that the search keeps to the mode, and that "kira"
    // finds "Kira".
    const qint64 arb =
        depo.dosya_ekle(kayit(QStringLiteral("A-1"), MOD_ARABULUCULUK, QStringLiteral("Kira")));
    depo.dosya_ekle(kayit(QStringLiteral("U-1"), MOD_UZLASTIRMA, QStringLiteral("Kira")));
    adirare->sohbet_penceresini_ac();
    sor("kira");
    EXPECT_TRUE(adirare->alan->toPlainText().contains(
        L("🔍 Dostum, 'kira' araması için 1 kayıt buldum:\n\n📂 📂 A-1 | Kira ↗️\n")))
        << adirare->alan->toPlainText().toStdString();
    const auto l = baglantilar(adirare->alan);
    ASSERT_EQ(l.size(), 1);
    // The link holds nothing but the record's id; which page to open is settled when it is
    // followed.
    EXPECT_EQ(l[0].first, QStringLiteral("dosya:%1").arg(arb));
    tikla(adirare->alan, l[0].second);
    ASSERT_EQ(kabuk.gosterilenler.size(), 1);
    EXPECT_EQ(kabuk.gosterilenler[0].first, sayfa::ArbDosyaDetaySayfasi);
    EXPECT_EQ(DetayGecisVerisi::oku(kabuk.gosterilenler[0].second),
              DetayGecisVerisi(arb, QStringLiteral("Arama")));
    EXPECT_TRUE(adirare->alan->toPlainText().endsWith(L("🚀 Dosya açıldı, iyi çalışmalar!\n\n")));
    // The text begins with digits but is not a whole number. A parser that stopped at the first
    // bad character would open record 12; here no page is shown, so the list stays at one entry.
    adirare->dosyaya_git(QStringLiteral("12; x"));
    EXPECT_EQ(kabuk.gosterilenler.size(), 1);
    EXPECT_TRUE(adirare->alan->toPlainText().endsWith(L("❌ Geçersiz dosya ID'si!\n\n")));
}

TEST_F(Sohbet, KullaniciSagaAdirareMaviKalin) {
    adirare->sohbet_penceresini_ac();
    sor("selam");
    QTextBlock kullanici, cevap;
    for (QTextBlock b = adirare->alan->document()->begin(); b.isValid(); b = b.next()) {
        // Whole blocks are compared, so a longer paragraph that merely contains the word is not
        // taken for the user's line.
        if (b.text() == QStringLiteral("selam")) {
            kullanici = b;
        } else if (b.text() == L("Ooo selamlar dostum! Hoş geldin.")) {
            cevap = b;
        }
    }
    ASSERT_TRUE(kullanici.isValid() && cevap.isValid());
    // The mask drops the vertical alignment bits, which would otherwise spoil the comparison.
    EXPECT_EQ(kullanici.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(cevap.begin().fragment().charFormat().foreground().color(), QColor(QStringLiteral("#3498db")));
    EXPECT_EQ(cevap.begin().fragment().charFormat().fontWeight(), QFont::Bold);
}

QImage robot() {
    QImage r(QString::fromUtf8(MIRVELTA_KAYNAK_KAYNAGI) + QStringLiteral("/logos/robot.png"));
    return r;
}

TEST(YuzenButonTest, AlfaKanalindanSekilVeBoyut) {
    const QImage r = robot();
    ASSERT_FALSE(r.isNull());
    YuzenButon b(r);
    EXPECT_TRUE(b.resimli());
    // An upper bound, not an exact size: the picture keeps its proportions, so one side may be
    // shorter than 80.
    EXPECT_LE(b.width(), 80);
    EXPECT_LE(b.height(), 80);
    EXPECT_FALSE(b.mask().contains(QPoint(0, 0)));  // a transparent corner is not part of the window
    EXPECT_TRUE(b.mask().contains(QPoint(40, 40))); // the robot's face is
    // 200 x 100 is scaled by 80 / 200 = 0.4, which gives 80 x 40.
    YuzenButon buyuk(r.scaled(200, 100));
    EXPECT_EQ(buyuk.size(), QSize(80, 40));
    // The braces matter: with round brackets, YuzenButon yuvarlak(QImage()) would declare a
    // function. A null image gives the round button with the emoji as its text.
    YuzenButon yuvarlak{QImage()};
    EXPECT_FALSE(yuvarlak.resimli());
    EXPECT_EQ(yuvarlak.text(), L("🤖"));
    EXPECT_FALSE(yuvarlak.mask().contains(QPoint(1, 1)));
}

// On a small screen the button shrinks with the interface, the image and the round one alike.
TEST(YuzenButonTest, ArayuzOlcegiyleKuculur) {
    // The scale is shared by the whole process, so it is saved here and put back at the end. The
    // loop uses EXPECT, which carries on after a failure; an ASSERT would return early and leave
    // the wrong scale to later tests.
    const double once = widget_olcegi();
    const struct {
        double olcek;
        QSize resimli, yuvarlak;
    } vakalar[] = {{1.0, {80, 40}, {64, 64}}, {0.7, {56, 28}, {45, 45}}, {0.6, {48, 24}, {38, 38}}};
    for (const auto& v : vakalar) {
        widget_olcegi_ayarla(v.olcek);
        YuzenButon resimli(robot().scaled(200, 100));
        EXPECT_EQ(resimli.size(), v.resimli) << v.olcek;
        YuzenButon yuvarlak{QImage()};
        EXPECT_EQ(yuvarlak.size(), v.yuvarlak) << v.olcek;
        // A point on the vertical middle line, two pixels above the bottom edge: (32, 62) at full
        // scale, (22, 43) at 0.7. It lies in the circle only if the mask was scaled along with the
        // button.
        EXPECT_TRUE(yuvarlak.mask().contains(QPoint(v.yuvarlak.width() / 2, v.yuvarlak.height() - 2))) << v.olcek;
        EXPECT_FALSE(yuvarlak.mask().contains(QPoint(1, 1))) << v.olcek;
    }
    widget_olcegi_ayarla(once);
}

TEST(YuzenButonTest, OkunamayanResimYokSayilir) {
    test::GeciciOrtam ortam;
    // The file exists but holds no image, so reading it must give a null image.
    ASSERT_TRUE(test::dosya_yaz(ortam.kaynak() + QStringLiteral("/logos/robot.png"), "bozuk"));
    EXPECT_TRUE(adirare_resmi(ortam.kaynak()).isNull());
    // With logos/robot.png gone, the picture is found directly in the resource folder instead.
    ASSERT_TRUE(QFile::remove(ortam.kaynak() + QStringLiteral("/logos/robot.png")));
    ASSERT_TRUE(robot().save(ortam.kaynak() + QStringLiteral("/robot.png")));
    EXPECT_FALSE(adirare_resmi(ortam.kaynak()).isNull());
}

TEST(YuzenButonTest, TiklamaVeSurukleme) {
    YuzenButon b{robot()};
    b.move(300, 300);
    b.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b));
    QSignalSpy tik(&b, &YuzenButon::tiklandi);
    QSignalSpy tasima(&b, &YuzenButon::tasindi);
    // Press and release at the same point count as a click and not as a move.
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(tik.count(), 1);
    EXPECT_EQ(tasima.count(), 0);
    const QPoint once = b.pos();
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(20, 20));
    // Built by hand so that it reports the left button as held and carries a global position
    // matching the local one. sendEvent() handles it at once, before the release.
    QMouseEvent hareket(QEvent::MouseMove, QPointF(21, 20), b.mapToGlobal(QPointF(21, 20)), Qt::NoButton,
                        Qt::LeftButton, {});
    QApplication::sendEvent(&b, &hareket);
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(21, 20));
    // One pixel of movement is enough to make it a drag: the click count stays at 1 and tasindi is
    // emitted once.
    EXPECT_EQ(tik.count(), 1);
    EXPECT_EQ(tasima.count(), 1);
    EXPECT_EQ(b.pos(), once + QPoint(1, 0));
}

TEST(KayanYaziTest, KayarDonarVeYenidenBaslar) {
    QWidget ust;
    ust.resize(800, 28);
    // Owned by its parent, so it is deleted together with ust.
    auto* k = new KayanYazi(&ust);
    k->setGeometry(0, 0, 800, 28);
    int yukleme = 0;
    // The reload loads a missing feed, so the text changes to "Duyuru bulunamadı" and shows that
    // the new entries came through this callback.
    k->yeniden_yukle = [&] {
        ++yukleme;
        k->yukle(duyuru_girdileri(std::nullopt));
    };
    ust.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ust));
    k->yukle(duyuru_girdileri(QList<DuyuruOgesi>{{false, {}, L("yeni sürüm")}}));
    ASSERT_EQ(k->ogeler().size(), 1);
    // The upper-casing is not the Turkish one: i becomes I, not İ.
    EXPECT_EQ(k->girdiler()[0].metin, L("📢 YENI SÜRÜM"));
    EXPECT_DOUBLE_EQ(k->ogeler()[0].x, 850 - 2); // laid out at width + 50, one step at once
    EXPECT_TRUE(k->animasyon_bekliyor());
    // Each step moves the text 2 pixels left, so 850 - 6 needs two further steps from the timer
    // after the first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return k->ogeler()[0].x <= 850 - 6; }, 5000));
    k->resize(803, 28); // less than 5 pixels: nothing
    EXPECT_FALSE(k->donmus());
    // 10 pixels from the width laid out and 7 from the last one, so past the threshold by either
    // measure. The ticker freezes, then reloads once by itself.
    k->resize(810, 28);
    EXPECT_TRUE(k->donmus());
    EXPECT_FALSE(k->animasyon_bekliyor());
    ASSERT_TRUE(QTest::qWaitFor([&] { return yukleme == 1; }, 5000));
    EXPECT_FALSE(k->donmus());
    EXPECT_EQ(k->girdiler()[0].metin, L("📢 Duyuru bulunamadı"));
    // Laid out again from the new width: 810 + 50 = 860, less the first step.
    EXPECT_DOUBLE_EQ(k->ogeler()[0].x, 860 - 2);
}

// 10,000 entries within the feed's size cap and one huge entry: at most 200 are laid out, each text capped,
// and a reload after a resize measures nothing again.
TEST(KayanYaziTest, CokGirdiPencereyiDondurmaz) {
    QWidget ust;
    ust.resize(1366, 28);
    auto* k = new KayanYazi(&ust);
    k->setGeometry(0, 0, 1366, 28);
    ust.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ust));
    QList<DuyuruOgesi> liste;
    liste.append({false, {}, QString(100'000, QLatin1Char('W'))});
    for (int i = 0; i < 10'000; ++i) {
        liste.append({false, {}, QStringLiteral("duyuru %1 ").arg(i) + QString(10, QLatin1Char('x'))});
    }
    // The entries are prepared before the clock starts, so the times cover yukle() alone.
    const QList<DuyuruGirdisi> girdiler = duyuru_girdileri(liste);
    QElapsedTimer t;
    t.start();
    k->yukle(girdiler);
    const qint64 ilk = t.elapsed();
    ASSERT_EQ(k->ogeler().size(), KayanYazi::EN_COK_GIRDI);
    // Counted in code points, because the emoji in front takes two units in a QString. The cap
    // includes that prefix and the closing ellipsis.
    EXPECT_EQ(kod_noktasi_sayisi(k->girdiler()[0].metin), KayanYazi::EN_UZUN_METIN);
    EXPECT_TRUE(k->girdiler()[0].metin.endsWith(QStringLiteral("…")));
    t.restart();
    k->yukle(girdiler);
    const qint64 ikinci = t.elapsed();
    // The figures beside their limits: the first layout under 250 ms, the reload under 50 ms.
    EXPECT_LT(ilk, 250) << "ilk yerleşim " << ilk << " ms, sınır 250 ms";
    EXPECT_LT(ikinci, 50) << "yeniden yükleme " << ikinci << " ms, sınır 50 ms";
    t.restart();
    // repaint() paints before it returns, while update() would only queue the work and leave
    // nothing to measure.
    k->repaint();
    EXPECT_LT(t.elapsed(), 100) << "çizim " << t.elapsed() << " ms, sınır 100 ms";
}

// --- the shell -------------------------------------------------------------------------------------

class UstBilgi : public ::testing::Test {
protected:
    // Fills in the shell's settings and starts it. A test that replaces other callbacks in k.b
    // does so before calling this.
    void baslat() {
        // Hands out a plain pointer; the fixture keeps ownership, so every caller shares the one
        // DBManager.
        k.b.depo = [d = depo.get()] { return d; };
        // Short intervals let the first check and several repeats fit well inside the tests'
        // five-second waits.
        k.b.hatirlatma_ilk_ms = 50;
        k.b.hatirlatma_araligi_ms = 300;
        k.baslat();
    }
    Kabuk k;
    std::unique_ptr<DBManager> depo = std::make_unique<DBManager>();
};

TEST_F(UstBilgi, HatirlatmaHerNotaBirKez) {
    QList<HatirlatmaSatiri> vadeli{
        {1, QStringLiteral("2025/1"), QStringLiteral("Toplantı"), QStringLiteral("01.01.2025")}};
    std::atomic<int> sorgu{0};
    k.b.hatirlatma_bekleyen_notlar = [&] {
        ++sorgu;
        return vadeli;
    };
    // In place before the shell starts, so that the first reminder's box is caught.
    KutuYakalayici kutular;
    baslat();
    k.app->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return kutular.kutular.size() == 1; }, 5000));
    EXPECT_EQ(kutular.kutular[0].baslik, L("Hatırlatma"));
    EXPECT_EQ(kutular.kutular[0].metin, L("Hatırlatma tarihi gelen notlarınız:\n\n📌 Dosya 2025/1: Toplantı"));
    // A note given today's date later is shown at the next check; the first is not shown again.
    vadeli.append({2, QStringLiteral("2025/2"), QStringLiteral("Rapor"), QStringLiteral("01.01.2025")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return kutular.kutular.size() == 2; }, 5000));
    EXPECT_EQ(kutular.kutular[1].metin, L("Hatırlatma tarihi gelen notlarınız:\n\n📌 Dosya 2025/2: Rapor"));
    // Waits until one more check has begun, then 50 ms for its result to arrive. Looking at the
    // count at once could pass before a repeated box had time to appear.
    const int s = sorgu;
    ASSERT_TRUE(QTest::qWaitFor([&] { return sorgu > s; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(kutular.kutular.size(), 2);
}

TEST_F(UstBilgi, BirKezBaslarButonSohbetiAcarGizlerGosterir) {
    std::atomic<int> gonderim{0};
    k.b.hatirlatici_gonder = [&] { ++gonderim; };
    baslat();
    k.app->show();
    // Changing pages twice gives the start a chance to happen again; the counts below must stay at
    // one.
    k.app->show_frame(sayfa::YeniDosyaSayfasi);
    k.app->show_frame(sayfa::DosyalarimSayfasi);
    ASSERT_TRUE(k.app->global_adirare);
    ASSERT_TRUE(k.app->adirare_penceresi);
    // A QPointer turns null if the button is deleted, so the later comparison also notices a
    // button replaced by a new one.
    QPointer<YuzenButon> buton = k.app->adirare_penceresi;
    QTest::qWait(1200); // past the one-second start timer
    EXPECT_EQ(k.app->adirare_penceresi, buton);
    EXPECT_EQ(gonderim, 1);
    int butonlar = 0;
    // Searches all top-level windows, because a second button would not show up through
    // adirare_penceresi, which holds just one.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        butonlar += qobject_cast<YuzenButon*>(w) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(butonlar, 1);

    buton->move(20, 30);
    emit buton->tiklandi();
    QWidget* sohbet = k.app->global_adirare->window;
    ASSERT_NE(sohbet, nullptr);
    EXPECT_TRUE(sohbet->isVisible());
    // Beside the button by the placement rule, moved inside the work area where it falls out of it.
    const QRect alan = sohbet->screen()->availableGeometry();
    // Worked out anew at each call from the button's current position, so the same check serves
    // after every move.
    const auto yeri = [&] {
        return FramelessPopup::yerini_ekrana_sigdir(
                   QRect(sohbet_konumu(buton->pos(), sohbet->size()), sohbet->size()), alan)
            .topLeft();
    };
    EXPECT_TRUE(alan.contains(sohbet->frameGeometry()));
    EXPECT_EQ(sohbet->pos(), yeri()); // near the top-left corner: right of and below the button
    ASSERT_TRUE(QTest::qWaitFor([&] { return k.app->konum_duzeltme_sayaci == 11; }, 5000));
    // The extra wait shows that the position correction has stopped at 11 and does not go on
    // running.
    QTest::qWait(200);
    EXPECT_EQ(k.app->konum_duzeltme_sayaci, 11);
    emit buton->tiklandi();
    EXPECT_FALSE(sohbet->isVisible());
    buton->move(1500, 900);
    emit buton->tiklandi();
    EXPECT_TRUE(sohbet->isVisible());
    EXPECT_EQ(sohbet->pos(), yeri());
    EXPECT_TRUE(alan.contains(sohbet->frameGeometry()));
    // Dragging the button takes the chat window along.
    buton->move(1400, 900);
    // The signal is sent by hand because move() stands in for the drag; in real use the button
    // emits it on release.
    emit buton->tasindi();
    EXPECT_EQ(sohbet->pos(), yeri());
    EXPECT_TRUE(alan.contains(sohbet->frameGeometry()));
    // The placement rule itself where the window fits: left of and above a button low on the right.
    EXPECT_EQ(sohbet_konumu(QPoint(1500, 900), QSize(420, 720)), QPoint(1500 - 420 - 10, 900 - 720 + 50));
    EXPECT_EQ(sohbet_konumu(QPoint(20, 30), QSize(420, 720)), QPoint(110, 120));
}

TEST_F(UstBilgi, AraclarMenusuSohbetiAcar) {
    baslat();
    k.app->show();
    k.app->adirarei_baslat();
    ASSERT_TRUE(k.app->global_adirare);
    EXPECT_EQ(k.app->global_adirare->window, nullptr);
    k.app->execute_menu_command(HEDEF_AI_TOGGLE, {});
    // The window may appear only after the event loop has run, so it is waited for rather than
    // checked at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return k.app->global_adirare->window != nullptr; }, 5000));
    EXPECT_TRUE(k.app->global_adirare->window->isVisible());
}

TEST_F(UstBilgi, AcilamayanResimBaslatmayiDurdurmaz) {
    // Written before the shell starts, so the start itself meets the unreadable picture. It must
    // go on with the button that has no image.
    ASSERT_TRUE(test::dosya_yaz(k.ortam.kaynak() + QStringLiteral("/logos/robot.png"), "bozuk"));
    baslat();
    k.app->show_frame(sayfa::YeniDosyaSayfasi);
    ASSERT_TRUE(k.app->global_adirare);
    ASSERT_TRUE(k.app->adirare_penceresi);
    EXPECT_FALSE(k.app->adirare_penceresi->resimli());
}

TEST_F(UstBilgi, AkisYeniListeyiGetirinceKayanYaziYenilenir) {
    std::atomic<int> alim{0};
    // The return type is spelled out because the two returns, nullopt and a list, would otherwise
    // deduce different types.
    k.b.duyurulari_getir = [&]() -> std::optional<QList<DuyuruOgesi>> {
        if (++alim == 1) {
            return std::nullopt; // the first fetch fails
        }
        return QList<DuyuruOgesi>{{true, QStringLiteral("ozel"), L("bakım")}};
    };
    // After the failed first fetch, the list can only come from a repeat, so the interval is cut
    // to 200 ms.
    k.b.duyuru_yenileme_ms = 200;
    baslat();
    k.app->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(k.app.get()));
    k.app->show_frame(sayfa::YeniDosyaSayfasi);
    ASSERT_TRUE(k.app->marquee_canvas);
    ASSERT_TRUE(QTest::qWaitFor([&] { return k.app->marquee_canvas->basladi(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Read again on each try, and checked for being empty before the first entry is
            // touched. The true flag with "ozel" gives the "💎 ÖZEL:" prefix, where a false flag
            // gave 📢.
            const auto& g = k.app->marquee_canvas->girdiler();
            return !g.isEmpty() && g[0].metin == L("💎 ÖZEL: BAKIM");
        },
        10000));
    EXPECT_EQ(k.app->marquee_canvas->girdiler()[0].renk, DuyuruRengi::Ozel);
}

} // namespace

/*
 * Checks the message cards drawn over a window and the yes-or-no question, from where a card is
 * placed to how its answer reaches the caller. An information box returns at once and leaves its
 * card open, so a test inspects and clicks it after the call. A question blocks in a nested event
 * loop, so a test must queue a timer before asking, and the timer's code finds the card, checks it
 * and answers. A closed card is deleted later, which is why tests run bosalt before looking for
 * leftovers. With no main window set, system message boxes are expected instead.
 */
#include "ana_pencere_yardim.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/modern_alert.h"
#include "ui/bilesenler/modern_confirm.h"
#include "ui/bilesenler/tema.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>

using namespace mirvelta::ui;

namespace {

using mirvelta::test::bosalt;

// Searches the direct children of kok only, so a card on a layer window of its own is not counted.
// A closed card stays a child until its deletion is processed, hence the test of kapatildi.
template <class T> QList<T*> acik_kartlar(QWidget* kok) {
    QList<T*> sonuc;
    for (T* k : kok->findChildren<T*>(Qt::FindDirectChildrenOnly)) {
        if (!k->kapatildi()) {
            sonuc << k;
        }
    }
    return sonuc;
}

// The visible system message box, if any.
QMessageBox* sistem_kutusu() {
    // The caller gets no pointer to a system box, so it is looked up among the top-level widgets.
    // Null means that none is showing.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* k = qobject_cast<QMessageBox*>(w); k != nullptr && k->isVisible()) {
            return k;
        }
    }
    return nullptr;
}

// Clicks like the user: through the window system, so the widget under the point gets it.
void pencerede_tikla(QWidget* pencere, QPoint konum) {
    // The position is in the window's own coordinates. The window must have been shown before,
    // since windowHandle is null until the native window exists.
    QTest::mouseClick(pencere->windowHandle(), Qt::LeftButton, {}, konum);
    QCoreApplication::processEvents();
}

// Puts a small page under the cards: a button that counts its clicks and a text field. The field
// also serves as a caller's widget inside the main window, to show that a card finds its way up
// from there.
class MesajKutulari : public mirvelta::test::AnaPencereliTest {
protected:
    void ana_pencereyi_doldur(QWidget* ana) override {
        auto* l = new QVBoxLayout(ana);
        sayfa_butonu_ = new QPushButton(QStringLiteral("Sayfa"), ana_);
        sayfa_alani_ = new QLineEdit(ana_);
        l->addWidget(sayfa_butonu_);
        l->addWidget(sayfa_alani_);
        // The stretch keeps the button and the field at the top edge. The card starts at y 100 in
        // the main window's first size, so the button stays outside it and can be clicked beside
        // the card.
        l->addStretch(1);
        QObject::connect(sayfa_butonu_, &QPushButton::clicked, [this] { ++sayfa_tiklamasi_; });
    }

    QPushButton* sayfa_butonu_ = nullptr;
    QLineEdit* sayfa_alani_ = nullptr;
    // Counts the clicks that reached the page, so an unchanged value shows that a card held one
    // back.
    int sayfa_tiklamasi_ = 0;
};

// The look expected for one level name. The icon and the TAMAM button have different colours, so
// each is checked on its own.
struct SeviyeVakasi {
    const char* level;
    const char* ikon;
    const char* ikon_rengi;
    const char* buton_rengi;
};

TEST_F(MesajKutulari, AlertSeviyeleriMetinleriVeTamam) {
    // The last row is a level that does not exist; it must look just like "info" and not fail.
    const SeviyeVakasi vakalar[] = {
        {"info", "ℹ️", "#3498db", "#2980b9"},       {"success", "✅", "#2ecc71", "#27ae60"},
        {"error", "⛔", "#e74c3c", "#c0392b"},           {"warning", "⚠️", "#f39c12", "#d35400"},
        {"bilinmeyen", "ℹ️", "#3498db", "#2980b9"},
    };
    for (const SeviyeVakasi& v : vakalar) {
        // The guarded pointer turns null when the card is deleted, which the end of the loop
        // relies on. The parent given is the text field, yet the card must become a child of the
        // main window and cover all of it.
        QPointer<ModernAlert> a =
            new ModernAlert(sayfa_alani_, QStringLiteral("Başlık İçin ĞÜŞ"),
                            QStringLiteral("Kayıt <b>silindi</b>."), QString::fromUtf8(v.level));
        EXPECT_EQ(a->parentWidget(), ana_.data()) << v.level;
        EXPECT_EQ(a->geometry(), ana_->rect());
        EXPECT_EQ(a->title_label()->text(), QStringLiteral("Başlık İçin ĞÜŞ"));
        EXPECT_EQ(a->btn_close()->text(), QStringLiteral("✕"));
        EXPECT_EQ(a->ikon_label()->text(), QString::fromUtf8(v.ikon)) << v.level;
        EXPECT_TRUE(a->ikon_label()->styleSheet().contains(QString::fromUtf8(v.ikon_rengi))) << v.level;
        EXPECT_TRUE(a->btn_tamam()->styleSheet().contains(QString::fromUtf8(v.buton_rengi))) << v.level;
        EXPECT_EQ(a->btn_tamam()->text(), QStringLiteral("TAMAM"));
        // Plain text: markup in a message is shown as typed.
        EXPECT_EQ(a->mesaj_label()->text(), QStringLiteral("Kayıt <b>silindi</b>."));
        EXPECT_EQ(a->mesaj_label()->textFormat(), Qt::PlainText);
        EXPECT_EQ(a->card()->size(), QSize(550, 500));
        // Centred in the 900 by 700 main window: (900 - 550) / 2 = 175 and (700 - 500) / 2 = 100.
        EXPECT_EQ(a->card()->pos(), QPoint(175, 100));
        // The shadow sticks out two pixels on each side, so here it is 554 by 504 at (173, 98).
        EXPECT_EQ(a->shadow()->geometry(), a->card()->geometry().adjusted(-2, -2, 2, 2));
        EXPECT_EQ(a->header()->height(), 40);

        QTest::mouseClick(a->btn_tamam(), Qt::LeftButton);
        // Closing has two steps: the card is hidden within the click, and the object goes only
        // once the event loop has run.
        EXPECT_TRUE(a->isHidden());
        bosalt();
        EXPECT_TRUE(a.isNull()) << v.level;
    }
}

TEST_F(MesajKutulari, BilgiKutulariHemenDonerVeAnaPencereyiKaplar) {
    // Without a parent, or with one in the main window, the boxes cover the main window.
    modern_showinfo(QStringLiteral("Bilgi"), QStringLiteral("Bir"));
    modern_showwarning(QStringLiteral("Uyarı"), QStringLiteral("İki"));
    modern_showerror(QStringLiteral("Hata"), QStringLiteral("Üç"), sayfa_alani_);
    const auto kartlar = acik_kartlar<ModernAlert>(ana_);
    // Qt keeps child widgets in stacking order, the topmost last, so index 2 is the newest card.
    ASSERT_EQ(kartlar.size(), 3);
    EXPECT_EQ(kartlar[0]->ikon_label()->text(), QStringLiteral("ℹ️"));
    EXPECT_EQ(kartlar[1]->ikon_label()->text(), QStringLiteral("⚠️"));
    EXPECT_EQ(kartlar[2]->ikon_label()->text(), QStringLiteral("⛔"));
    EXPECT_EQ(kartlar[1]->mesaj_label()->text(), QStringLiteral("İki"));

    // The newest is on top; its TAMAM closes only its own card, uncovering the one beneath.
    const QPoint orta = ana_->rect().center();
    // The cards are all centred on the same spot, so the widget found in the middle belongs to
    // whichever card is on top.
    EXPECT_TRUE(kartlar[2]->isAncestorOf(ana_->childAt(orta)));
    QTest::mouseClick(kartlar[2]->btn_tamam(), Qt::LeftButton);
    bosalt();
    ASSERT_EQ(acik_kartlar<ModernAlert>(ana_).size(), 2);
    EXPECT_TRUE(kartlar[1]->isAncestorOf(ana_->childAt(orta)));
    QTest::mouseClick(kartlar[1]->btn_close(), Qt::LeftButton);
    bosalt();
    // Comparing the pointers shows that the oldest card itself outlived both closings, one by
    // TAMAM and one by the close mark.
    EXPECT_EQ(acik_kartlar<ModernAlert>(ana_), QList<ModernAlert*>{kartlar[0]});
}

// The boxes of another window show over that window: on a window of their own, a child of the asking
// window (so above it), centred on it and modal, whether the caller passes the window or a widget in it.
TEST_F(MesajKutulari, PencereninKutusuOPencereninUstunde) {
    // The window flag makes it a window of its own although it has a parent. It is still deleted
    // together with the main window.
    auto* arac = new QWidget(ana_, Qt::Window);
    auto* alan = new QLineEdit(arac);
    arac->setGeometry(300, 220, 200, 160); // its middle is away from the main window's
    arac->show();
    // The window has to be on the screen before it is asked about, because a hidden one sends its
    // boxes to the main window, as the end of this test shows.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(arac));
    // The checks shared by alerts and questions. The layer window is just as large as the shadow,
    // which is the card plus its border, so the rest of the asking window is not covered but
    // blocked by the modality.
    const auto dogrula = [&](ModernModal* kart) {
        QWidget* pencere = kart->window();
        EXPECT_EQ(pencere->objectName(), QStringLiteral("mesaj_katmani"));
        EXPECT_EQ(pencere->parentWidget(), arac);
        EXPECT_TRUE(pencere->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), pencere);
        EXPECT_EQ(pencere->size(), kart->shadow()->size());
        // Centres are whole pixels and get rounded, so a distance of up to two is accepted.
        EXPECT_LE((pencere->geometry().center() - arac->geometry().center()).manhattanLength(), 2);
    };
    for (QWidget* soran : {static_cast<QWidget*>(arac), static_cast<QWidget*>(alan)}) {
        modern_showerror(QStringLiteral("Hata"), QStringLiteral("Kaydedilemedi."), soran);
        const auto kartlar = arac->findChildren<ModernAlert*>();
        ASSERT_EQ(kartlar.size(), 1);
        EXPECT_TRUE(acik_kartlar<ModernAlert>(ana_).isEmpty()); // nothing on the main window
        dogrula(kartlar[0]);
        // Enter closes an alert just as TAMAM does.
        QTest::keyClick(kartlar[0], Qt::Key_Return);
        bosalt();
        EXPECT_TRUE(arac->findChildren<ModernAlert*>().isEmpty());
        // The layer has to go along with the card: a modal window left open would keep blocking
        // the one beneath.
        EXPECT_TRUE(arac->findChildren<QWidget*>(QStringLiteral("mesaj_katmani")).isEmpty());
    }

    // A question waits over the window as well.
    bool goruldu = false;
    // Queued before the question is asked, so it runs inside the question's nested loop. The
    // locals captured by reference stay valid, since the test stands still in modern_askyesno
    // meanwhile.
    QTimer::singleShot(0, [&] {
        ModernConfirm* c = nullptr;
        const bool var = QTest::qWaitFor(
            [&] {
                // A full search through all levels, as the card is a child of the layer window and
                // not of arac itself.
                const auto l = arac->findChildren<ModernConfirm*>();
                c = l.size() == 1 ? l[0] : nullptr;
                return c != nullptr;
            },
            10000);
        if (!var) {
            ADD_FAILURE() << "no question over the window";
            // The search from the main window also reaches the cards over arac, which is its
            // child. Closing them lets the blocked call return, so the test fails and does not
            // hang.
            for (ModernConfirm* k : ana_->findChildren<ModernConfirm*>()) {
                k->kapat();
            }
            return;
        }
        goruldu = true;
        dogrula(c);
        c->evet();
    });
    EXPECT_TRUE(modern_askyesno(QStringLiteral("Sil"), QStringLiteral("Silinsin mi?"), alan));
    // Without this flag, a call that returned true without showing a question would pass.
    EXPECT_TRUE(goruldu);
    bosalt();

    // A window in the corner of the screen: its card is kept inside the work area.
    arac->setGeometry(640, 480, 150, 100);
    modern_showwarning(QStringLiteral("Uyarı"), QStringLiteral("Köşede."), arac);
    {
        const auto kartlar = arac->findChildren<ModernAlert*>();
        ASSERT_EQ(kartlar.size(), 1);
        // Inside this block alan is the work area and hides the text field of the same name.
        const QRect alan = arac->screen()->availableGeometry();
        EXPECT_TRUE(alan.contains(kartlar[0]->window()->geometry())) << alan.width() << 'x' << alan.height();
        kartlar[0]->kapat();
        bosalt();
    }

    // A window that closes while its card is open (it said "saved" and closed): the card stays, on the
    // main window, where it stood.
    modern_showinfo(QStringLiteral("Başarılı"), QStringLiteral("Kaydedildi."), arac);
    ASSERT_EQ(arac->findChildren<ModernAlert*>().size(), 1);
    QPointer<ModernAlert> kalan = arac->findChildren<ModernAlert*>().first();
    // Taken before the window closes, to compare the card's place on the screen afterwards.
    const QRect yer = kalan->window()->geometry();
    arac->close();
    bosalt();
    ASSERT_TRUE(kalan);
    EXPECT_FALSE(kalan->kapatildi());
    EXPECT_TRUE(kalan->isVisible());
    // The layer has been handed over to the main window as its new parent, so it no longer depends
    // on the closed window.
    EXPECT_EQ(kalan->window()->parentWidget(), ana_.data());
    EXPECT_EQ(kalan->window()->geometry(), yer);
    QTest::keyClick(kalan, Qt::Key_Return);
    bosalt();
    EXPECT_TRUE(ana_->findChildren<QWidget*>(QStringLiteral("mesaj_katmani")).isEmpty());
    // Shown again first, so that the hiding below is what sends the next box elsewhere, and not
    // the earlier close.
    arac->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(arac));

    // A hidden window asks nothing of its own: the box goes on the main window.
    arac->hide();
    modern_showinfo(QStringLiteral("Bilgi"), QStringLiteral("Bitti."), alan);
    // The helper counts direct children only, so this also shows that the card lies on the main
    // window itself, without a layer window.
    EXPECT_EQ(acik_kartlar<ModernAlert>(ana_).size(), 1);
    EXPECT_TRUE(arac->findChildren<ModernAlert*>().isEmpty());
}

struct YanitVakasi {
    const char* ad;
    int buton; // 0 yes, 1 no, 2 the close mark
    bool beklenen;
};

// Runs `is` on the open question as soon as there is exactly one whose no button has taken the focus
// (100 ms after it was built), waiting at most a generous limit. Without one, every open question is
// closed so that the waiting call returns and the test goes on.
void soruyu_bekle(QWidget* ana, const std::function<void(ModernConfirm*)>& is) {
    // The callback is copied into the timer, because this function returns before the timer fires.
    // Whatever the callback itself holds by reference must live until the question is answered,
    // which holds when the caller goes straight on into modern_askyesno.
    QTimer::singleShot(0, [ana, is] {
        ModernConfirm* c = nullptr;
        const bool hazir = QTest::qWaitFor(
            [&] {
                const auto kartlar = acik_kartlar<ModernConfirm>(ana);
                c = kartlar.size() == 1 ? kartlar[0] : nullptr;
                // Focus on the no button is the sign that the card has finished its delayed
                // set-up. Acting earlier could have that set-up run in the middle of the checks.
                return c != nullptr && ana->focusWidget() == c->btn_hayir();
            },
            10000);
        if (!hazir || c == nullptr) {
            ADD_FAILURE() << "no single question with the focus on its no button";
            // The open cards are taken as a finished list first, so closing them does not disturb
            // the loop.
            for (ModernConfirm* k : acik_kartlar<ModernConfirm>(ana)) {
                k->kapat();
            }
            return;
        }
        is(c);
    });
}

TEST_F(MesajKutulari, EvetHayirBeklerVeYanitiVerir) {
    // The close mark is a third way to answer, and it must count as no.
    for (const YanitVakasi& v :
         {YanitVakasi{"evet", 0, true}, YanitVakasi{"hayir", 1, false}, YanitVakasi{"carpi", 2, false}}) {
        bool goruldu = false;
        // Has to come before the question, as nothing after modern_askyesno runs until a button
        // has been clicked.
        soruyu_bekle(ana_, [&](ModernConfirm* c) {
            EXPECT_EQ(c->title_label()->text(), QStringLiteral("Silinsin mi?"));
            EXPECT_EQ(c->mesaj_alani()->toPlainText(), QStringLiteral("Dosya silinecek."));
            EXPECT_TRUE(c->mesaj_alani()->isReadOnly());
            EXPECT_EQ(c->ikon_label()->text(), QStringLiteral("✅"));
            EXPECT_EQ(c->btn_evet()->text(), QStringLiteral("Evet"));
            EXPECT_EQ(c->btn_hayir()->text(), QStringLiteral("Hayır"));
            EXPECT_EQ(c->btn_evet()->size(), QSize(160, 50));
            EXPECT_EQ(c->card()->size(), QSize(650, 420));
            goruldu = true;
            QAbstractButton* b = v.buton == 0   ? c->btn_evet()
                                 : v.buton == 1 ? c->btn_hayir()
                                                : c->btn_close();
            QTest::mouseClick(b, Qt::LeftButton);
        });
        EXPECT_EQ(
            modern_askyesno(QStringLiteral("Silinsin mi?"), QStringLiteral("Dosya silinecek."), sayfa_alani_),
            v.beklenen)
            << v.ad;
        EXPECT_TRUE(goruldu) << v.ad;
        bosalt();
        // A leftover card would also upset the next round, where soruyu_bekle waits for exactly
        // one open question.
        EXPECT_TRUE(acik_kartlar<ModernConfirm>(ana_).isEmpty());
    }

    // The buttons' own texts.
    soruyu_bekle(ana_, [](ModernConfirm* c) {
        EXPECT_EQ(c->btn_evet()->text(), QStringLiteral("Evet, Güncelle"));
        EXPECT_EQ(c->btn_hayir()->text(), QStringLiteral("Daha Sonra"));
        c->evet();
    });
    EXPECT_TRUE(modern_askyesno(QStringLiteral("Güncelleme"), QStringLiteral("Yeni sürüm var."), nullptr,
                                QStringLiteral("Evet, Güncelle"), QStringLiteral("Daha Sonra")));
}

TEST_F(MesajKutulari, YikiciSoruKirmiziEvetIleVarsayilanHayir) {
    // The colour of the middle of the yes button, as drawn.
    const auto orta_renk = [](QWidget* b) {
        // Lets pending layout and style changes take effect before the button is drawn into the
        // image.
        QCoreApplication::processEvents();
        const QImage g = b->grab().toImage();
        // Half way across but only four pixels down, to hit the fill of the button and not its
        // text.
        return g.pixelColor(g.width() / 2, 4);
    };
    struct Vaka {
        mirvelta::SoruTuru tur;
        const char* ikon;
        bool kirmizi;
    };
    // Four rounds, each kind in the light and the dark theme. The red of a destructive yes must
    // show in both.
    for (const Vaka& v : {Vaka{mirvelta::SoruTuru::Olagan, "✅", false}, Vaka{mirvelta::SoruTuru::Yikici, "⚠️", true}}) {
        for (const bool koyu : {false, true}) {
            // Set before the question is built, since a card keeps the colours it was built with.
            Tema::ornek().uygula(koyu);
            bool goruldu = false;
            // Later than the 100 ms after which the no button takes the focus, because the checks
            // below need the focus ring.
            QTimer::singleShot(150, [&] {
                // Taking value(0) gives null on an empty list, where an index would read out of
                // range.
                ModernConfirm* c = acik_kartlar<ModernConfirm>(ana_).value(0);
                ASSERT_NE(c, nullptr);
                EXPECT_EQ(c->tur(), v.tur);
                EXPECT_EQ(c->ikon_label()->text(), QString::fromUtf8(v.ikon));
                const QColor r = orta_renk(c->btn_evet());
                if (v.kirmizi) {
                    // The margin asks for a clear red without fixing the shade: with a red part of
                    // 200, green and blue must both stay below 120.
                    EXPECT_GT(r.red(), r.green() + 80) << r.name().toStdString();
                    EXPECT_GT(r.red(), r.blue() + 80) << r.name().toStdString();
                } else {
                    EXPECT_GT(r.green(), r.red() + 80) << r.name().toStdString();
                }
                // The no button keeps the focus: Enter answers no; the focus ring is drawn around it.
                EXPECT_EQ(ana_->focusWidget(), c->btn_hayir());
                QCoreApplication::processEvents();
                const QImage h = c->btn_hayir()->grab().toImage();
                const QColor halka(mirvelta::ODAK_HALKASI.renk(koyu));
                // Samples the ring one pixel in from the left, right and top edges, at the middle
                // of each side and so away from the corners.
                for (const QPoint p : {QPoint(1, h.height() / 2), QPoint(h.width() - 2, h.height() / 2),
                                       QPoint(h.width() / 2, 1)}) {
                    EXPECT_EQ(h.pixelColor(p).name(), halka.name()) << koyu << ' ' << p.x() << ',' << p.y();
                }
                goruldu = true;
                // The key goes to the card and not to a button, and the call below must then
                // return false: Enter never confirms a deletion by default.
                QTest::keyClick(c, Qt::Key_Return);
            });
            EXPECT_FALSE(modern_askyesno(QStringLiteral("Tam Silme Onayı"), QStringLiteral("Dosya silinecek."),
                                         nullptr, v.tur));
            EXPECT_TRUE(goruldu);
            bosalt();
        }
    }
    // The theme is one object shared by the whole program, so the light one is put back for the
    // tests that follow.
    Tema::ornek().uygula(false);

    // With the buttons' own texts (the exit question) the kind is kept, and yes still answers yes.
    QTimer::singleShot(20, [&] {
        ModernConfirm* c = acik_kartlar<ModernConfirm>(ana_).value(0);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->tur(), mirvelta::SoruTuru::Yikici);
        EXPECT_EQ(c->btn_evet()->text(), QStringLiteral("Evet, Çık"));
        QTest::mouseClick(c->btn_evet(), Qt::LeftButton);
    });
    EXPECT_TRUE(modern_askyesno(QStringLiteral("Programdan Çıkış"), QStringLiteral("Çıkılsın mı?"), nullptr,
                                QStringLiteral("Evet, Çık"), QStringLiteral("İptal"), mirvelta::SoruTuru::Yikici));
}

TEST_F(MesajKutulari, AnaPencereYokkenSistemKutulariBekler) {
    // Null means that there is no window to cover. The widget ana_ still exists, which lets the
    // test check that no card lands on it.
    ana_pencere_ayarla(nullptr);
    QString gorulen;
    QTimer::singleShot(50, [&] {
        QMessageBox* k = sistem_kutusu();
        ASSERT_NE(k, nullptr);
        // Read before the click, because the box is gone once the call returns.
        gorulen = k->windowTitle() + "|" + k->text();
        k->button(QMessageBox::Ok)->click();
    });
    modern_showerror(QStringLiteral("Hata"), QStringLiteral("Açılamadı <x>"));
    EXPECT_EQ(gorulen, QStringLiteral("Hata|Açılamadı <x>")); // it waited for the click
    // The cards share the base ModernModal, so one search rules out alerts and questions alike.
    EXPECT_TRUE(acik_kartlar<ModernModal>(ana_).isEmpty());

    for (const bool evet : {true, false}) {
        QTimer::singleShot(50, [&] {
            QMessageBox* k = sistem_kutusu();
            ASSERT_NE(k, nullptr);
            // The standard buttons must carry Turkish texts, so that the system box reads like the
            // card it stands in for.
            EXPECT_EQ(k->button(QMessageBox::Yes)->text(), QStringLiteral("Evet"));
            EXPECT_EQ(k->button(QMessageBox::No)->text(), QStringLiteral("Hayır"));
            k->button(evet ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        EXPECT_EQ(modern_askyesno(QStringLiteral("Soru"), QStringLiteral("Emin misiniz?")), evet);
    }

    // A destroyed main window is forgotten: the system dialogs again.
    ana_pencere_ayarla(ana_);
    delete ana_.data();
    EXPECT_EQ(ana_pencere(), nullptr);
    // Emptied so that the text of the first box cannot pass for that of the next one.
    gorulen.clear();
    QTimer::singleShot(50, [&] {
        QMessageBox* k = sistem_kutusu();
        ASSERT_NE(k, nullptr);
        gorulen = k->text();
        k->button(QMessageBox::Ok)->click();
    });
    modern_showinfo(QStringLiteral("Bilgi"), QStringLiteral("Sonra"));
    EXPECT_EQ(gorulen, QStringLiteral("Sonra"));
}

TEST_F(MesajKutulari, IsciParcacigindanCagriArayuzParcacigindaGosterilir) {
    std::atomic<bool> dondu{false};
    std::thread isci([&] {
        modern_showwarning(QStringLiteral("Uyarı"), QStringLiteral("Arka plandan"));
        dondu = true;
    });
    // The interface thread handles no events while it joins, so a call that waited for it would
    // lock both threads for ever.
    isci.join(); // an information box never waits
    EXPECT_TRUE(dondu);
    EXPECT_TRUE(acik_kartlar<ModernAlert>(ana_).isEmpty()); // not built off the interface thread
    // The request from the worker lies in the event queue until now; this turn of the loop builds
    // the card.
    QCoreApplication::processEvents();
    auto kartlar = acik_kartlar<ModernAlert>(ana_);
    ASSERT_EQ(kartlar.size(), 1);
    EXPECT_EQ(kartlar[0]->mesaj_label()->text(), QStringLiteral("Arka plandan"));
    // Widgets may only live on the interface thread, whichever thread asked for the box.
    EXPECT_EQ(kartlar[0]->thread(), QCoreApplication::instance()->thread());
    kartlar[0]->kapat();

    // The yes-or-no answer is handed back to the waiting worker. The interface thread waits for the card
    // inside the question's own nested loop, so the answer comes from a timer.
    for (const bool evet : {true, false}) {
        std::atomic<bool> bitti{false};
        // Starts as the opposite of the expected answer, so an answer that is never written fails
        // the test.
        std::atomic<bool> yanit{!evet};
        bool yanitlandi = false;
        QTimer yanitlayici;
        // Repeats every 20 ms, because the moment the worker's question appears is not known. Once
        // yanitlandi is set, later ticks do nothing, so the card is answered once.
        QObject::connect(&yanitlayici, &QTimer::timeout, [&] {
            ModernConfirm* c = acik_kartlar<ModernConfirm>(ana_).value(0);
            if (c == nullptr || yanitlandi) {
                return;
            }
            yanitlandi = true;
            EXPECT_FALSE(bitti); // blocked until the user answers
            EXPECT_EQ(c->mesaj_alani()->toPlainText(), QStringLiteral("İşçi soruyor"));
            EXPECT_EQ(c->thread(), QThread::currentThread());
            QTest::mouseClick(evet ? c->btn_evet() : c->btn_hayir(), Qt::LeftButton);
        });
        yanitlayici.start(20);
        std::thread soran([&] {
            yanit = modern_askyesno(QStringLiteral("Soru"), QStringLiteral("İşçi soruyor"));
            // Set after the answer is stored, so whoever sees bitti as true can also read the
            // answer.
            bitti = true;
        });
        // Generous: the join below would wait for ever on a worker still blocked in its question.
        ASSERT_TRUE(QTest::qWaitFor([&] { return bitti.load(); }, 30000));
        soran.join();
        EXPECT_TRUE(yanitlandi);
        EXPECT_EQ(yanit.load(), evet);
    }
}

TEST_F(MesajKutulari, KartAltindakiSayfaTiklanamazAyriPencereTiklanir) {
    // Has no parent and is not the window being covered, so it stands for a tool window that must
    // stay usable.
    QWidget arac;
    auto* arac_butonu = new QPushButton(QStringLiteral("Araç"), &arac);
    int arac_tiklamasi = 0;
    QObject::connect(arac_butonu, &QPushButton::clicked, [&] { ++arac_tiklamasi; });
    arac.resize(200, 100);
    arac.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&arac));

    const QPoint buton_yeri = sayfa_butonu_->geometry().center();
    pencerede_tikla(ana_, buton_yeri);
    // A first click without a card proves that the position really hits the button; otherwise the
    // unchanged count below would mean nothing.
    ASSERT_EQ(sayfa_tiklamasi_, 1);

    auto* a = new ModernAlert(ana_, QStringLiteral("Bilgi"), QStringLiteral("Kaplar"));
    pencerede_tikla(ana_, buton_yeri); // outside the card, over the page's button
    EXPECT_EQ(sayfa_tiklamasi_, 1);
    // The keyboard stays on the card too.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(ana_->focusWidget() != nullptr ? ana_->focusWidget() : a, Qt::Key_Tab);
        EXPECT_NE(ana_->focusWidget(), sayfa_alani_);
    }
    pencerede_tikla(&arac, arac_butonu->geometry().center());
    // The card blocks only the window it covers, not the whole application.
    EXPECT_EQ(arac_tiklamasi, 1);

    a->kapat();
    bosalt();
    pencerede_tikla(ana_, buton_yeri);
    // Two and not three: the click made while the card was open is lost, not delivered later.
    EXPECT_EQ(sayfa_tiklamasi_, 2);
}

TEST_F(MesajKutulari, RenklerKurulurkenSabitlenir) {
    // The covered window has a style sheet of its own, as pages do.
    ana_->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid gray; }"));
    auto* acik = new ModernAlert(ana_, QStringLiteral("Bilgi"), QStringLiteral("Açık görünüm"));
    // A widget the caller adds to the content area takes the card's colours, not the application's.
    auto* eklenen = new QLabel(QStringLiteral("Eklenen"), acik->content_frame());
    eklenen->show();
    // Gives four colours in a fixed order: card body, header, text of the given widget, and
    // shadow. The body is sampled at y 60, below the 40-pixel header, and close to the right edge,
    // away from the content.
    const auto renkler = [](ModernModal* m, QWidget* w) {
        QCoreApplication::processEvents();
        return QStringList{m->card()->grab().toImage().pixelColor(m->card()->width() - 5, 60).name(),
                           m->header()->grab().toImage().pixelColor(2, 2).name(),
                           w->palette().color(QPalette::WindowText).name(),
                           m->shadow()->grab().toImage().pixelColor(0, 0).name()};
    };
    const QStringList acik_renkler{"#ffffff", "#2c3e50", "#000000", "#2c3e50"};
    EXPECT_EQ(renkler(acik, eklenen), acik_renkler);
    EXPECT_EQ(renkler(acik, acik->mesaj_label()).value(2), QStringLiteral("#000000"));

    // The same open card is measured again after the switch and must not have changed in any of
    // the four colours.
    Tema::ornek().uygula(QStringLiteral("dark"));
    EXPECT_EQ(renkler(acik, eklenen), acik_renkler);
    EXPECT_EQ(renkler(acik, acik->mesaj_label()).value(2), QStringLiteral("#000000"));

    auto* koyu = new ModernConfirm(ana_, QStringLiteral("Soru"), QStringLiteral("Koyu görünüm"));
    auto* koyu_eklenen = new QLabel(QStringLiteral("Eklenen"), koyu->content_frame());
    const QStringList koyu_renkler{"#2b2b2b", "#1e1e1e", "#ffffff", "#1a1a1a"};
    EXPECT_EQ(renkler(koyu, koyu_eklenen), koyu_renkler);
    EXPECT_TRUE(koyu->mesaj_alani()->styleSheet().contains(QStringLiteral("color: white")));
    Tema::ornek().uygula(QStringLiteral("light"));
    // The other direction: a card built in the dark stays dark after the switch. This also leaves
    // the shared theme on light.
    EXPECT_EQ(renkler(koyu, koyu_eklenen), koyu_renkler);
}

TEST_F(MesajKutulari, BuyukKartOrtadaKalirPencereyiIzler) {
    ana_->resize(400, 300);
    auto* a = new ModernAlert(ana_, QStringLiteral("Bilgi"), QStringLiteral("Sığmaz"));
    EXPECT_EQ(a->geometry(), QRect(0, 0, 400, 300));
    // The card is not shrunk to fit but hangs over evenly on both sides: (400 - 550) / 2 = -75 and
    // (300 - 500) / 2 = -100.
    EXPECT_EQ(a->card()->pos(), QPoint(-75, -100));
    EXPECT_EQ(a->card()->size(), QSize(550, 500));

    ana_->resize(1000, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(a->geometry(), QRect(0, 0, 1000, 800));
    // Centred anew after the resize: (1000 - 550) / 2 = 225 and (800 - 500) / 2 = 150. The shadow
    // stays two pixels further out, at (223, 148).
    EXPECT_EQ(a->card()->pos(), QPoint(225, 150));
    EXPECT_EQ(a->shadow()->pos(), QPoint(223, 148));
}

TEST_F(MesajKutulari, UzunMetinKesilirSoruKaydirilir) {
    const QString uzun = QStringLiteral("Uzun bir açıklama satırı, ğüşıöç ĞÜŞİÖÇ. ").repeated(120);
    auto* a = new ModernAlert(ana_, QStringLiteral("Bilgi"), uzun);
    QCoreApplication::processEvents();
    // Converted to the card's coordinates, since the button may sit in a nested container. Long
    // text must not push it out of the card, or the alert would lose its button.
    const QRect tamam = QRect(a->btn_tamam()->mapTo(a->card(), QPoint(0, 0)), a->btn_tamam()->size());
    EXPECT_TRUE(a->card()->rect().contains(tamam)) << tamam.y() << " " << tamam.height();
    EXPECT_LE(a->mesaj_label()->width(), 480);
    // heightForWidth is the height the whole text would need at this width. A smaller label means
    // that the text is cut off.
    EXPECT_LT(a->mesaj_label()->height(), a->mesaj_label()->heightForWidth(a->mesaj_label()->width()));

    auto* c = new ModernConfirm(ana_, QStringLiteral("Soru"), uzun);
    QCoreApplication::processEvents();
    // A maximum above zero means that the text is taller than its field, so a question can be read
    // to its end by scrolling.
    EXPECT_GT(c->mesaj_alani()->verticalScrollBar()->maximum(), 0);
    const QRect evet = QRect(c->btn_evet()->mapTo(c->card(), QPoint(0, 0)), c->btn_evet()->size());
    EXPECT_TRUE(c->card()->rect().contains(evet));
}

TEST_F(MesajKutulari, ModernModalDoldurulurBeklenirKapatilir) {
    // The class itself needs a widget to cover and throws on null. The modern_ functions do accept
    // null and turn to the main window.
    EXPECT_THROW(ModernModal(nullptr, QStringLiteral("Yok")), std::invalid_argument);

    // The last argument asks for the overlay, a tinted layer that fills the modal around the card.
    auto* m = new ModernModal(sayfa_butonu_, QStringLiteral("Belge"), 300, 200, true);
    ASSERT_NE(m->overlay(), nullptr);
    EXPECT_EQ(m->overlay()->geometry(), m->rect());
    EXPECT_TRUE(m->overlay()->styleSheet().contains(QStringLiteral("#2d3436")));
    EXPECT_EQ(m->card()->size(), QSize(300, 200));
    EXPECT_TRUE(m->card()->isAncestorOf(m->content_frame()));
    QPointer<QLabel> icerik = new QLabel(QStringLiteral("İçerik"), m->content_frame());
    // The content area lies 20 pixels inside the card below the 40-pixel header.
    const QPoint konum = m->content_frame()->mapTo(m->card(), QPoint(0, 0));
    // The 20-pixel inset and one more pixel give x 21; the header's 40, the inset and one more
    // give y 61.
    EXPECT_EQ(konum, QPoint(21, 61));

    // Set up before bekle, which returns only after the modal has closed. With m as the receiver,
    // the timer is dropped if m goes first.
    QTimer::singleShot(30, m, &ModernModal::kapat);
    ModernModal::bekle(m);
    bosalt();
    // The content belongs to the modal and is deleted with it, so a caller must not keep using a
    // plain pointer to it after bekle.
    EXPECT_TRUE(icerik.isNull());

    // The covered window goes while a question waits: the answer is no.
    QTimer::singleShot(30, [this] { delete ana_.data(); });
    EXPECT_FALSE(modern_askyesno(QStringLiteral("Soru"), QStringLiteral("Pencere kapanıyor")));
    // Confirms that the no came from the window's deletion while the question was waiting.
    EXPECT_TRUE(ana_.isNull());
}

} // namespace

#include "ana_pencere_yardim.h"
#include "ui/bilesenler/frameless_popup.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

using namespace mirvelta::ui;

namespace {

using mirvelta::test::bosalt;

// Clicks like the user, through the window system, so a window blocked by a modal one refuses it.
void pencerede_tikla(QWidget* hedef) {
    QWidget* pencere = hedef->window();
    QTest::mouseClick(pencere->windowHandle(), Qt::LeftButton, {},
                      hedef->mapTo(pencere, hedef->rect().center()));
    QCoreApplication::processEvents();
}

void surukle(QWidget* w, QPoint bas, QPoint son) {
    QTest::mousePress(w, Qt::LeftButton, {}, bas);
    // The window moves under the pointer, so the move carries the screen position.
    const QPoint ekran = w->mapToGlobal(son);
    QMouseEvent hareket(QEvent::MouseMove, QPointF(w->mapFromGlobal(ekran)), QPointF(ekran), Qt::NoButton,
                        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &hareket);
    QTest::mouseRelease(w, Qt::LeftButton, {}, w->mapFromGlobal(ekran));
}

struct Sayac {
    QPushButton* buton;
    int tiklama = 0;
};

// A window with one button that counts its clicks.
Sayac* sayacli(QWidget* w, const QString& ad) {
    auto* s = new Sayac{new QPushButton(ad, w)};
    QObject::connect(s->buton, &QPushButton::clicked, [s] { ++s->tiklama; });
    QObject::connect(w, &QObject::destroyed, [s] { delete s; });
    return s;
}

class Popup : public ::testing::Test {
protected:
    void SetUp() override {
        ana_ = new QWidget();
        ana_->resize(700, 500);
        sayac_ = sayacli(ana_, QStringLiteral("Ana"));
        ana_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ana_));
    }
    void TearDown() override {
        delete ana_.data();
        bosalt();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    QPointer<QWidget> ana_;
    Sayac* sayac_ = nullptr;
};

TEST_F(Popup, AnaPencereninOrtasinaIstenenBoyutlaYerlesir) {
    const QRect alan = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect ana = ana_->frameGeometry();
    ana_->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid gray; }")); // reaches child windows too
    QPointer<FramelessPopup> p = new FramelessPopup(ana_, QStringLiteral("Finans ve Tahsilat"), 980, 560);
    // Content larger than the window changes neither its size nor its place.
    auto* icerik = new QLabel(QStringLiteral("Geniş içerik"));
    icerik->setMinimumSize(1300, 900);
    (new QVBoxLayout(p->get_content_frame()))->addWidget(icerik);
    // Over the middle of the window it was opened from, inside the work area: a window wider than the
    // work area is shrunk to it.
    const QSize boyut = QSize(980, 560).boundedTo(alan.size());
    QPoint beklenen(ana.x() + ana.width() / 2 - boyut.width() / 2, ana.y() + ana.height() / 2 - boyut.height() / 2);
    beklenen.setX(std::clamp(beklenen.x(), alan.left(), alan.right() + 1 - boyut.width()));
    beklenen.setY(std::clamp(beklenen.y(), alan.top(), alan.bottom() + 1 - boyut.height()));
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->pos(), beklenen);
    EXPECT_EQ(p->size(), boyut);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Finans ve Tahsilat"));
    EXPECT_EQ(p->title_label()->text(), QStringLiteral("Finans ve Tahsilat"));
    EXPECT_EQ(p->close_button()->text(), QStringLiteral("✕"));
    EXPECT_EQ(p->close_button()->size(), QSize(30, 25));
    EXPECT_EQ(p->title_bar()->height(), 35);
    EXPECT_TRUE(p->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(p->isWindow());

    // The frame is dark in either appearance and a plain label of the content reads light on it.
    EXPECT_EQ(p->grab().toImage().pixelColor(0, 0).name(), QStringLiteral("#3498db"));
    EXPECT_EQ(p->title_bar()->grab().toImage().pixelColor(2, 2).name(), QStringLiteral("#1a1a1a"));
    EXPECT_EQ(p->get_content_frame()->grab().toImage().pixelColor(1, 1).name(), QStringLiteral("#0d0d0d"));
    EXPECT_EQ(icerik->palette().color(QPalette::WindowText), QColor(Qt::white));

    // Moved away, it is centred again once the content is laid out (80 ms).
    p->move(5, 5);
    QTest::qWait(150);
    EXPECT_EQ(p->pos(), beklenen);
    EXPECT_EQ(p->size(), boyut);
    p->destroy();

    // Defaults; odd window sizes truncate each half separately.
    QPointer<FramelessPopup> v = new FramelessPopup(ana_);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Popup"));
    EXPECT_EQ(v->size(), QSize(600, 500));
    v->destroy();
    QPointer<FramelessPopup> t = new FramelessPopup(ana_, QStringLiteral("Tek"), 301, 201);
    EXPECT_EQ(t->pos(), QPoint(ana.x() + ana.width() / 2 - 150, ana.y() + ana.height() / 2 - 100));
    t->destroy();
    bosalt();
    EXPECT_TRUE(p.isNull() && v.isNull() && t.isNull());
}

TEST_F(Popup, ModaldirKapaninaAnaPencereYenidenTiklanir) {
    QPointer<FramelessPopup> p = new FramelessPopup(ana_, QStringLiteral("Araç"), 300, 200);
    EXPECT_EQ(QApplication::activeModalWidget(), p.data());
    pencerede_tikla(sayac_->buton);
    EXPECT_EQ(sayac_->tiklama, 0);

    QTest::mouseClick(p->close_button(), Qt::LeftButton);
    EXPECT_TRUE(p->kapatildi());
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    pencerede_tikla(sayac_->buton);
    EXPECT_EQ(sayac_->tiklama, 1);
    bosalt();
    EXPECT_TRUE(p.isNull());

    // Closed at once after it was built: nothing stays blocked.
    (new FramelessPopup(ana_, QStringLiteral("Hızlı"), 300, 200))->destroy();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    pencerede_tikla(sayac_->buton);
    EXPECT_EQ(sayac_->tiklama, 2);
    QTest::qWait(120); // its timers were cancelled with it
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Popup, EscapeHerAlandanKapatirIcIceDuzen) {
    auto* a = new FramelessPopup(ana_, QStringLiteral("Birinci"), 400, 300);
    auto* l = new QVBoxLayout(a->get_content_frame());
    Sayac* a_sayac = sayacli(a, QStringLiteral("Birinci buton"));
    l->addWidget(a_sayac->buton);
    QPointer<FramelessPopup> ap(a);
    QCoreApplication::processEvents();

    // A second pop-up over the first blocks it; Escape in the second's field closes the second only.
    auto* b = new FramelessPopup(a, QStringLiteral("İkinci"), 300, 200);
    auto* alan = new QLineEdit(b->get_content_frame());
    (new QVBoxLayout(b->get_content_frame()))->addWidget(alan);
    QPointer<FramelessPopup> bp(b);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), b);
    pencerede_tikla(a_sayac->buton);
    EXPECT_EQ(a_sayac->tiklama, 0);

    QTest::keyClick(alan, Qt::Key_Escape);
    EXPECT_TRUE(b->kapatildi());
    EXPECT_FALSE(a->kapatildi());
    // The first takes input again; the main window stays blocked by it.
    EXPECT_EQ(QApplication::activeModalWidget(), a);
    pencerede_tikla(a_sayac->buton);
    EXPECT_EQ(a_sayac->tiklama, 1);
    pencerede_tikla(sayac_->buton);
    EXPECT_EQ(sayac_->tiklama, 0);

    // Other keys do nothing; Escape on a button of the first closes it.
    QTest::keyClick(a_sayac->buton, Qt::Key_A);
    EXPECT_FALSE(a->kapatildi());
    QTest::keyClick(a_sayac->buton, Qt::Key_Escape);
    EXPECT_TRUE(a->kapatildi());
    bosalt();
    EXPECT_TRUE(ap.isNull() && bp.isNull());
    pencerede_tikla(sayac_->buton);
    EXPECT_EQ(sayac_->tiklama, 1);
}

TEST_F(Popup, BaslikCubugundanSuruklenir) {
    auto* p = new FramelessPopup(ana_, QStringLiteral("Sürükle"), 400, 300);
    QCoreApplication::processEvents();
    const QPoint bas = p->pos();
    surukle(p->title_bar(), QPoint(200, 15), QPoint(260, 45));
    EXPECT_EQ(p->pos(), bas + QPoint(60, 30));
    surukle(p->title_label(), QPoint(10, 5), QPoint(0, -15));
    EXPECT_EQ(p->pos(), bas + QPoint(50, 10));

    // Not from the content nor from the close button.
    surukle(p->get_content_frame(), QPoint(50, 50), QPoint(150, 150));
    EXPECT_EQ(p->pos(), bas + QPoint(50, 10));
    QTest::mousePress(p->close_button(), Qt::LeftButton);
    const QPoint ekran = p->close_button()->mapToGlobal(QPoint(-80, 40));
    QMouseEvent hareket(QEvent::MouseMove, QPointF(p->close_button()->mapFromGlobal(ekran)), QPointF(ekran),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p->close_button(), &hareket);
    EXPECT_EQ(p->pos(), bas + QPoint(50, 10));
    p->destroy();
}

// A tool window the way subclasses are written: content and centring in the constructor; the opener of a
// window that waits until closed does the blocking wait (the window itself never waits).
class AracPenceresi : public FramelessPopup {
public:
    explicit AracPenceresi(QWidget* parent) : FramelessPopup(parent, QStringLiteral("Araç Penceresi"), 500, 300) {
        alan_ = new QLineEdit(get_content_frame());
        (new QVBoxLayout(get_content_frame()))->addWidget(alan_);
        _center_window();
    }
    QLineEdit* alan_;
};

// The opener's part: build, then wait until closed.
AracPenceresi* ac_ve_bekle(QWidget* parent, bool* bitti) {
    auto* p = new AracPenceresi(parent);
    p->kapanana_kadar_bekle();
    *bitti = p->kapatildi();
    return p;
}

TEST_F(Popup, KapananaKadarBekler) {
    bool bitti = false;
    QPointer<AracPenceresi> p;
    int tur = 0;
    QTimer zamanlayici;
    QObject::connect(&zamanlayici, &QTimer::timeout, [&] {
        ++tur; // the loop keeps serving timers while the constructor waits
        const auto acik_olanlar = ana_->findChildren<FramelessPopup*>();
        auto* acik = acik_olanlar.isEmpty() ? nullptr : dynamic_cast<AracPenceresi*>(acik_olanlar.first());
        if (tur == 3 && acik != nullptr) {
            p = acik;
            QTest::keyClick(acik->alan_, Qt::Key_Escape);
        }
    });
    zamanlayici.start(20);
    auto* donen = ac_ve_bekle(ana_, &bitti);
    zamanlayici.stop();
    EXPECT_TRUE(bitti);
    EXPECT_GE(tur, 3);
    // Still there right after the wait returned; deleted on the next turn.
    ASSERT_FALSE(p.isNull());
    EXPECT_EQ(p.data(), donen);
    bosalt();
    EXPECT_TRUE(p.isNull());
}

TEST_F(Popup, QWidgetShowBeklemez) {
    // show() is the widget's own: hidden and shown again, the window returns at once and stays usable.
    QPointer<FramelessPopup> p = new FramelessPopup(ana_, QStringLiteral("Araç"), 400, 300);
    p->hide();
    p->show();
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(p->kapatildi());
    p->destroy();
    bosalt();
    EXPECT_TRUE(p.isNull());
}

} // namespace

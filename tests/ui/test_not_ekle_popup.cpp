// The add-note window on real widgets: its fields, the stored note with and without reminder, the refused
// empty note, cancelling, and a store failure shown as "Hata".
#include "ana_pencere_yardim.h"
#include "core/veritabani/dbmanager.h"
#include "support/gecici_klasor.h"
#include "support/qt_yazdir.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/modern_alert.h"
#include "ui/bilesenler/not_ekle_popup.h"
#include "ui/bilesenler/tema.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace mirvelta;
using namespace mirvelta::ui;

namespace {

using mirvelta::test::bosalt;

// Types like the user, one key per character (Turkish letters included).
void yaz(QWidget* w, const QString& metin) {
    // Only a newline gets a real key code; the other characters go out as Key_unknown and are
    // inserted through the text of the event. That is why letters without a Qt key constant of
    // their own arrive unchanged.
    for (const QChar c : metin) {
        QTest::sendKeyEvent(QTest::Click, w, c == QLatin1Char('\n') ? Qt::Key_Return : Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
    }
}

// Title and text of one card as plain values. The defaulted comparison lets a test check a whole
// list at once, so an extra, missing or reordered card fails it too.
struct Kart {
    QString baslik;
    QString mesaj;
    bool operator==(const Kart&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Kart.
// Without it a failed comparison would print raw bytes instead of the two strings.
void PrintTo(const Kart& k, std::ostream* os) {
    *os << '(' << k.baslik.toStdString() << ", " << k.mesaj.toStdString() << ')';
}

// Each test runs on a new fixture object, so the store handle, the file id and the success counter
// start afresh. Tests open the window through ac(), act on its widgets, then compare notlar(),
// kartlar() and basari_.
class NotEklePenceresi : public test::AnaPencereliTest {
protected:
    // The file is added before a window opens, because its id is what the pop-up attaches the note
    // to.
    void SetUp() override {
        AnaPencereliTest::SetUp();
        dosya_ = depo_.dosya_ekle(ornek());
    }

    static DosyaKaydi ornek() {
        DosyaKaydi d;
        d.sorusturma_no = QStringLiteral("2025/10");
        d.uzlastirma_no = QStringLiteral("U-10");
        d.esas_no = QStringLiteral("");
        d.bassavcilik = QStringLiteral("Ankara");
        d.suc = QStringLiteral("Hakaret");
        d.konu = QStringLiteral("");
        d.gorevlendirme_tarihi = QStringLiteral("01.03.2025");
        return d;
    }

    // Opens the window for the fixture's file and counts its success calls in basari_. The
    // QPointer turns null if the window is destroyed while waiting, so callers get null rather
    // than a dangling pointer and check it with ASSERT_TRUE. They hold the result in a QPointer as
    // well, to see the window being deleted.
    NotEklePopup* ac() {
        QPointer<NotEklePopup> p = not_ekle_popup_show(
            ana_, dosya_, [this] { ++basari_; }, depo_);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(p));
        return p;
    }

    // The open message cards over the main window (on it, or above a pop-up window), oldest first.
    QList<Kart> kartlar() const {
        QList<Kart> sonuc;
        // The search is recursive, so it also reaches cards whose window is a child of the pop-up,
        // which is itself a child of the main window. Cards already closed may still exist as
        // objects and are skipped.
        for (ModernAlert* a : ana_->findChildren<ModernAlert*>()) {
            if (!a->kapatildi()) {
                sonuc << Kart{a->title_label()->text(), a->mesaj_label()->text()};
            }
        }
        return sonuc;
    }

    // Reads the table with plain SQL, so the exact column values are compared. Ordering by id
    // keeps the result stable when there are several notes.
    QList<QVariantList> notlar() {
        return depo_
            .sorgula(
                QStringLiteral("SELECT dosya_id, tarih, icerik, hatirlatma_tarihi FROM notlar ORDER BY id"))
            .satirlar;
    }

    static QString bugun() { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); }

    // Members are built in this order and destroyed in reverse: the temporary environment exists
    // before the store and outlives it.
    test::GeciciOrtam ortam_;
    DBManager depo_;
    qint64 dosya_ = 0;
    int basari_ = 0;
};

TEST_F(NotEklePenceresi, Gorunum) {
    QPointer<NotEklePopup> p = ac();
    ASSERT_TRUE(p);
    // Returned at once with the window open, above the main window and modal.
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Not Ekle"));
    EXPECT_EQ(p->size(), QSize(520, 420));
    EXPECT_EQ(p->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(p->parentWidget(), ana_.data());
    EXPECT_TRUE(p->isWindow());
    const QRect ekran = p->screen()->geometry();
    // Centred on the screen, not on the main window. On a 1920 x 1080 screen this gives (1920 -
    // 520) / 2 = 700 and (1080 - 420) / 2 = 330.
    EXPECT_EQ(p->pos(), QPoint((ekran.width() - 520) / 2, (ekran.height() - 420) / 2));

    QStringList etiketler;
    for (QLabel* l : p->findChildren<QLabel*>()) {
        etiketler << l->text();
    }
    EXPECT_TRUE(etiketler.contains(QStringLiteral("Notunuz:")));
    EXPECT_TRUE(etiketler.contains(QStringLiteral("Hatırlatma Tarihi (opsiyonel):")));
    EXPECT_EQ(p->metin_kutusu()->height(), 120);
    EXPECT_EQ(p->tarih_secici()->date(), QDate::currentDate());
    EXPECT_EQ(p->tarih_secici()->displayFormat(), QStringLiteral("dd.MM.yyyy"));
    EXPECT_TRUE(p->tarih_secici()->calendarPopup());
    EXPECT_EQ(p->hatirlatma_kutusu()->text(), QStringLiteral("Hatırlatma aktif"));
    EXPECT_FALSE(p->hatirlatma_kutusu()->isChecked());
    EXPECT_EQ(p->iptal_butonu()->text(), QStringLiteral("İptal"));
    EXPECT_EQ(p->tamam_butonu()->text(), QStringLiteral("Tamam"));
    // "Tamam" is the rightmost button.
    EXPECT_GT(p->tamam_butonu()->x(), p->iptal_butonu()->x());
    // Window background of the light appearance.
    EXPECT_EQ(p->palette().color(QPalette::Window), QColor(QString::fromLatin1(TEMA_ZEMIN.acik)));
    p->close();
}

TEST_F(NotEklePenceresi, HatirlatmaliNot) {
    QPointer<NotEklePopup> p = ac();
    ASSERT_TRUE(p);
    // The blanks at both ends are typed on purpose: the stored text is expected without them,
    // while the blank between the words stays.
    yaz(p->metin_kutusu(), QStringLiteral("  Müşteki arayacak  "));
    p->tarih_secici()->setDate(QDate(2031, 5, 9));
    QTest::mouseClick(p->hatirlatma_kutusu(), Qt::LeftButton);
    // Proves that the click really hit the box; otherwise a missing reminder below would be blamed
    // on saving.
    ASSERT_TRUE(p->hatirlatma_kutusu()->isChecked());
    QTest::mouseClick(p->tamam_butonu(), Qt::LeftButton);
    bosalt();

    EXPECT_EQ(notlar(), QList<QVariantList>({{dosya_, bugun(), QStringLiteral("Müşteki arayacak"),
                                              QStringLiteral("09.05.2031")}}));
    EXPECT_EQ(kartlar(), QList<Kart>({{QStringLiteral("OK"), QStringLiteral("Not eklendi.")}}));
    EXPECT_FALSE(p); // closed and deleted
    EXPECT_EQ(basari_, 1);
}

TEST_F(NotEklePenceresi, TarihSecilipKutuKapaliysaHatirlatmaYok) {
    QPointer<NotEklePopup> p = ac();
    ASSERT_TRUE(p);
    yaz(p->metin_kutusu(), QStringLiteral("Belge"));
    // The box alone decides about the reminder. The date field always holds some date, so a
    // changed date with the box unticked must still be stored as an empty reminder.
    p->tarih_secici()->setDate(QDate(2031, 5, 9));
    QTest::mouseClick(p->tamam_butonu(), Qt::LeftButton);
    bosalt();
    EXPECT_EQ(notlar(),
              QList<QVariantList>({{dosya_, bugun(), QStringLiteral("Belge"), QStringLiteral("")}}));
    EXPECT_FALSE(p);
    EXPECT_EQ(basari_, 1);
}

TEST_F(NotEklePenceresi, BosNotReddedilirPencereAcikKalir) {
    QPointer<NotEklePopup> p = ac();
    ASSERT_TRUE(p);
    // Blanks and line breaks only, so the text is not literally empty but has nothing left after
    // trimming. The reminder is ticked as well, to show that it does not make such a note
    // acceptable.
    p->metin_kutusu()->setPlainText(QStringLiteral("   \n  \n"));
    QTest::mouseClick(p->hatirlatma_kutusu(), Qt::LeftButton);
    QTest::mouseClick(p->tamam_butonu(), Qt::LeftButton);
    bosalt();
    EXPECT_EQ(kartlar(), QList<Kart>({{QStringLiteral("Uyarı"), QStringLiteral("Not boş olamaz.")}}));
    EXPECT_TRUE(notlar().isEmpty());
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(basari_, 0);

    // Written after all, it is stored.
    p->metin_kutusu()->setPlainText(QStringLiteral("Sonradan yazıldı"));
    // The same window is used again, and the test has not dismissed the warning card before this
    // second attempt.
    QTest::mouseClick(p->tamam_butonu(), Qt::LeftButton);
    bosalt();
    EXPECT_EQ(notlar().size(), 1);
    EXPECT_FALSE(p);
}

TEST_F(NotEklePenceresi, UyariPencereninUstundeAcilirTiklanabilir) {
    QPointer<NotEklePopup> p = ac();
    ASSERT_TRUE(p);
    // Fixes the starting point: the pop-up holds the input now, so the later change to the card's
    // window and back can be told apart.
    ASSERT_EQ(QApplication::activeModalWidget(), p.data());
    QTest::mouseClick(p->tamam_butonu(), Qt::LeftButton); // empty note
    ModernAlert* kart = nullptr;
    // The card may appear only after the click has returned, so this polls for up to two seconds.
    // The lambda leaves the card it found in kart, and the assertion keeps a null pointer from
    // being used below.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto hepsi = ana_->findChildren<ModernAlert*>();
            kart = hepsi.isEmpty() ? nullptr : hepsi.first();
            return kart != nullptr && kart->isVisible();
        },
        2000));
    EXPECT_EQ(kart->mesaj_label()->text(), QStringLiteral("Not boş olamaz."));
    // On a window of its own, modal above the pop-up: the pop-up is the one blocked now, not the card.
    QWidget* pencere = kart->window();
    EXPECT_NE(pencere, p.data());
    EXPECT_NE(pencere, ana_.data());
    EXPECT_EQ(QApplication::activeModalWidget(), pencere);
    // Checked on the QWindow level as well as on the widget level above, since both have to agree
    // on which window takes input.
    EXPECT_EQ(QGuiApplication::modalWindow(), pencere->windowHandle());
    EXPECT_EQ(pencere->size(), kart->shadow()->size()); // nothing of the layer shows beside the card
    EXPECT_EQ(kart->card()->geometry().topLeft(), QPoint(2, 2));
    // Over the pop-up that asks: its child, centred on it.
    EXPECT_EQ(pencere->parentWidget(), p.data());
    // QRect::center() works in whole pixels: a width of 520 starting at 0 gives 519 / 2 = 259. Two
    // pixels in total allow for one of rounding on each axis.
    EXPECT_LE((pencere->geometry().center() - p->geometry().center()).manhattanLength(), 2);
    QTest::mouseClick(kart->btn_tamam(), Qt::LeftButton);
    bosalt();
    EXPECT_TRUE(kartlar().isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), p.data()); // the pop-up takes input again
    // The layer must be gone as an object, not merely hidden. From the click on, kart may be
    // dangling and is not used again.
    EXPECT_TRUE(ana_->findChildren<QWidget*>(QStringLiteral("mesaj_katmani")).isEmpty());
    p->close();
    bosalt();
}

TEST_F(NotEklePenceresi, IptalVeKapatmaSaklamaz) {
    QPointer<NotEklePopup> p = ac();
    ASSERT_TRUE(p);
    // Text is entered first so that there is something to lose; an empty window would store
    // nothing in any case.
    yaz(p->metin_kutusu(), QStringLiteral("vazgeçildi"));
    QTest::mouseClick(p->iptal_butonu(), Qt::LeftButton);
    bosalt();
    EXPECT_FALSE(p);

    // The window's close box.
    p = ac();
    ASSERT_TRUE(p);
    yaz(p->metin_kutusu(), QStringLiteral("vazgeçildi"));
    p->close();
    bosalt();
    EXPECT_FALSE(p);

    // Covers both windows together: neither the button nor the close box may leave a row, a card
    // or a success call.
    EXPECT_TRUE(notlar().isEmpty());
    EXPECT_TRUE(kartlar().isEmpty());
    EXPECT_EQ(basari_, 0);
}

TEST_F(NotEklePenceresi, DepoHatasiHataOlarakGosterilir) {
    QPointer<NotEklePopup> p = ac();
    ASSERT_TRUE(p);
    // Shut down only after the window is open, so that the failure comes from saving and not from
    // opening.
    depo_.shutdown();
    yaz(p->metin_kutusu(), QStringLiteral("Kaybolmamalı"));
    QTest::mouseClick(p->tamam_butonu(), Qt::LeftButton);
    bosalt();

    const QList<Kart> k = kartlar();
    ASSERT_EQ(k.size(), 1);
    EXPECT_EQ(k.at(0).baslik, QStringLiteral("Hata"));
    // Only the beginning is compared, because the rest carries the error text, which this test
    // does not fix.
    EXPECT_TRUE(k.at(0).mesaj.startsWith(QStringLiteral("Not kaydedilemedi: ")))
        << k.at(0).mesaj.toStdString();
    // The window stays open with the text, so the user can keep it elsewhere; nothing was reported done.
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->metin_kutusu()->toPlainText(), QStringLiteral("Kaybolmamalı"));
    EXPECT_EQ(basari_, 0);
    p->close();
}

TEST_F(NotEklePenceresi, SonrakiIslemHatasiYokSayilir) {
    // Opened without ac() because the callback has to throw. The note is stored by then, so the
    // exception must neither undo it, add an error card nor keep the window open.
    QPointer<NotEklePopup> p = not_ekle_popup_show(
        ana_, dosya_, [] { throw std::runtime_error("liste yenilenemedi"); }, depo_);
    ASSERT_TRUE(p);
    yaz(p->metin_kutusu(), QStringLiteral("Not"));
    QTest::mouseClick(p->tamam_butonu(), Qt::LeftButton);
    bosalt();
    EXPECT_EQ(notlar().size(), 1);
    EXPECT_EQ(kartlar(), QList<Kart>({{QStringLiteral("OK"), QStringLiteral("Not eklendi.")}}));
    EXPECT_FALSE(p);
}

TEST_F(NotEklePenceresi, KoyuGorunumdeRenkler) {
    // Applied before ac(), since the window takes its colours while it is being built.
    Tema::ornek().uygula(QStringLiteral("dark"));
    QPointer<NotEklePopup> p = ac();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->palette().color(QPalette::Window), QColor(QString::fromLatin1(TEMA_ZEMIN.koyu)));
    EXPECT_EQ(p->metin_kutusu()->palette().color(QPalette::Base),
              QColor(QString::fromLatin1(KART_ZEMIN.koyu)));
    // Built with its colours: a later switch leaves the window as it is.
    Tema::ornek().uygula(QStringLiteral("light"));
    bosalt();
    EXPECT_EQ(p->palette().color(QPalette::Window), QColor(QString::fromLatin1(TEMA_ZEMIN.koyu)));
    p->close();
}

} // namespace

// The format and date cards of the mediation documents on real widgets: the answers, the close mark,
// the keyboard, an emptied date, and two cards open at once.
#include "support/sabit_saat.h"
#include "ui/bilesenler/tema.h"
#include "ui/evrak_paneli/arb_sorulari.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace mirvelta;
using namespace mirvelta::ui;

namespace {

// Checks the cards that format_sor_popup and tarih_sor_popup open over a window, and the optional
// text those calls return. Both calls block until their card is answered, so a test first queues
// its steps with sonra; they run inside the card's wait, find it with acik_kart and press its
// buttons or keys. An empty optional means the card was closed without an answer, which is kept
// apart from an empty text. The search below goes from the end of the child list, skips closed
// cards and gives null when none is open.
template <typename Kart> Kart* acik_kart(QWidget* pencere) {
    const QList<Kart*> kartlar = pencere->findChildren<Kart*>();
    for (auto it = kartlar.rbegin(); it != kartlar.rend(); ++it) {
        if (!(*it)->kapatildi()) {
            return *it;
        }
    }
    return nullptr;
}

// Runs `adim` once the event loop turns (inside the card's wait).
void sonra(std::function<void()> adim) {
    // With zero delay the step waits for an event loop to turn, so one queued just before a
    // blocking popup runs inside it. Whatever the step captures by reference must still exist
    // then.
    QTimer::singleShot(0, qApp, std::move(adim));
}

class ArbSorulari : public ::testing::Test {
protected:
    // Fixes today's date, because the date card is expected to open with the current day already
    // filled in.
    test::SabitSaat saat{QDateTime(QDate(2024, 3, 5), QTime(9, 0))};
    QWidget pencere;
    void SetUp() override {
        Tema::ornek().uygula(QStringLiteral("light"));
        pencere.resize(1366, 768);
        pencere.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pencere));
        pencere.activateWindow();
        // Focus checks and QApplication::focusWidget() need an active window; without one the
        // keyboard steps would have no target.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pencere));
    }
};

TEST_F(ArbSorulari, FormatKartiCevaplari) {
    const std::pair<const char*, std::optional<QString>> tablo[] = {
        {"btn_udf", QStringLiteral("udf")}, {"btn_pdf", QStringLiteral("pdf")}, {"btn_close", std::nullopt}};
    for (const auto& [dugme, beklenen] : tablo) {
        // The button name is copied into the lambda, while the window is captured by reference;
        // that holds because the popup call below does not return before the step has run.
        sonra([&, ad = QString::fromLatin1(dugme)] {
            ArbFormatKarti* k = acik_kart<ArbFormatKarti>(&pencere);
            ASSERT_NE(k, nullptr);
            EXPECT_EQ(k->title_label()->text(), QStringLiteral("Format Seçimi"));
            EXPECT_EQ(k->card()->size(), QSize(450, 200));
            EXPECT_EQ(k->udf_butonu()->text(), QStringLiteral("UYAP\n(.udf)"));
            EXPECT_EQ(k->pdf_butonu()->text(), QStringLiteral("PDF\n(.pdf)"));
            EXPECT_TRUE(k->findChild<QLabel*>() != nullptr);
            // The button is found by its object name, so one step serves all three rows of the
            // table.
            k->findChild<QPushButton*>(ad)->click();
        });
        EXPECT_EQ(format_sor_popup(&pencere), beklenen) << dugme;
    }
    // Both choices are offered whatever udf_goster says.
    sonra([&] {
        ArbFormatKarti* k = acik_kart<ArbFormatKarti>(&pencere);
        EXPECT_TRUE(k->udf_butonu()->isVisible());
        EXPECT_TRUE(k->pdf_butonu()->isVisible());
        k->udf_butonu()->click();
    });
    EXPECT_EQ(format_sor_popup(&pencere, false), QStringLiteral("udf"));
}

TEST_F(ArbSorulari, FormatKartiKlavyeyle) {
    // Tab to the PDF button and Enter; Escape closes without an answer.
    sonra([&] {
        ArbFormatKarti* k = acik_kart<ArbFormatKarti>(&pencere);
        EXPECT_TRUE(k->udf_butonu()->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(k->pdf_butonu()->hasFocus());
        // The focused widget is asked for again after Tab, since the key must go to the PDF button
        // and not to the one focused before.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(format_sor_popup(&pencere), QStringLiteral("pdf"));
    sonra([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
    EXPECT_EQ(format_sor_popup(&pencere), std::nullopt);
}

TEST_F(ArbSorulari, TarihKarti) {
    sonra([&] {
        ArbTarihKarti* k = acik_kart<ArbTarihKarti>(&pencere);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->title_label()->text(), QStringLiteral("Son Tutanak Tarihi"));
        EXPECT_EQ(k->card()->size(), QSize(350, 250));
        EXPECT_EQ(k->giris()->text(), QStringLiteral("05.03.2024"));
        EXPECT_TRUE(k->giris()->hasFocus());
        EXPECT_EQ(k->onay_butonu()->text(), QStringLiteral("ONAYLA VE OLUŞTUR"));
        // Two spaces before and one after the date: the answer below has lost them, so the entry
        // is trimmed.
        k->giris()->setText(QStringLiteral("  12.03.2024 "));
        QTest::keyClick(k->giris(), Qt::Key_Return);
    });
    EXPECT_EQ(tarih_sor_popup(&pencere, QStringLiteral("Son Tutanak Tarihi")), QStringLiteral("12.03.2024"));
    // An emptied entry is an answer: the empty text; the close mark is none.
    sonra([&] {
        ArbTarihKarti* k = acik_kart<ArbTarihKarti>(&pencere);
        EXPECT_EQ(k->title_label()->text(), QStringLiteral("Tutanak Tarihi"));
        k->giris()->clear();
        k->onay_butonu()->click();
    });
    // An optional holding empty text equals QString(), whereas one without a value does not, so
    // this line tells an emptied entry from a closed card.
    EXPECT_EQ(tarih_sor_popup(&pencere), QString());
    sonra([&] { acik_kart<ArbTarihKarti>(&pencere)->btn_close()->click(); });
    EXPECT_EQ(tarih_sor_popup(&pencere), std::nullopt);
    sonra([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); });
    EXPECT_EQ(tarih_sor_popup(&pencere), std::nullopt);
}

TEST_F(ArbSorulari, IkiKartKendiCevabiniVerir) {
    // The first caller's card stays open while a second caller opens another above it.
    std::optional<QString> ikinci;
    // Runs in the first card's wait. It queues the inner step, then blocks in a second popup, and
    // the inner step runs in that second, nested wait.
    sonra([&] {
        ArbFormatKarti* ilk = acik_kart<ArbFormatKarti>(&pencere);
        sonra([&, ilk] {
            ArbFormatKarti* ust = acik_kart<ArbFormatKarti>(&pencere);
            ASSERT_NE(ust, ilk);
            // The lower card has its answer now, but its call cannot return until the nested one
            // above it has returned. This order shows that the answers do not get mixed up.
            ilk->udf_butonu()->click(); // the lower card first
            ust->pdf_butonu()->click();
        });
        ikinci = format_sor_popup(&pencere);
    });
    EXPECT_EQ(format_sor_popup(&pencere), QStringLiteral("udf"));
    // Already set at this point, because the outer call returns only after the nested call has
    // finished.
    EXPECT_EQ(ikinci, QStringLiteral("pdf"));
}

TEST_F(ArbSorulari, EkranGoruntuleri) {
    const QString klasor = qEnvironmentVariable("MIRVELTA_EKRAN_GORUNTUSU");
    if (klasor.isEmpty()) {
        GTEST_SKIP() << "MIRVELTA_EKRAN_GORUNTUSU names no folder";
    }
    QDir().mkpath(klasor);
    // Two themes, two sizes and two cards make eight pictures, for example
    // format_1366x768_acik.png.
    for (const bool koyu : {false, true}) {
        Tema::ornek().uygula(koyu);
        for (const QSize boyut : {QSize(1366, 768), QSize(1920, 1080)}) {
            pencere.resize(boyut);
            QApplication::processEvents();
            const QString ek =
                QStringLiteral("%1x%2_%3").arg(boyut.width()).arg(boyut.height()).arg(koyu ? "koyu" : "acik");
            sonra([&] {
                // Lets the freshly opened card lay itself out and paint before the window is
                // grabbed.
                QApplication::processEvents();
                pencere.grab().save(QDir(klasor).filePath(QStringLiteral("format_") + ek + ".png"));
                // Answering the card is what makes the blocking call below return; the answer
                // itself is not looked at.
                acik_kart<ArbFormatKarti>(&pencere)->udf_butonu()->click();
            });
            format_sor_popup(&pencere);
            sonra([&] {
                QApplication::processEvents();
                pencere.grab().save(QDir(klasor).filePath(QStringLiteral("tarih_") + ek + ".png"));
                acik_kart<ArbTarihKarti>(&pencere)->onay_butonu()->click();
            });
            tarih_sor_popup(&pencere, QStringLiteral("Son Tutanak Tarihi"));
        }
    }
}

} // namespace

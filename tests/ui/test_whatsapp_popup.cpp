// The WhatsApp window on real widgets: its buttons and placement, the links it opens for one or two
// recipients, the empty message, the defaults of a blank stored text and the failure box.
#include "ana_pencere_yardim.h"
#include "core/platform/platform.h"
#include "core/servisler/whatsapp.h"
#include "core/veritabani/dbmanager.h"
#include "support/gecici_klasor.h"
#include "support/qt_yazdir.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/modern_alert.h"
#include "ui/bilesenler/tema.h"
#include "ui/bilesenler/whatsapp_popup.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

using namespace mirvelta;
using namespace mirvelta::ui;

namespace {

using mirvelta::test::bosalt;

// Fixture that turns an opened link into data: the platform's opener is replaced by a recorder, so
// a click on a pop-up button ends as text in acilanlar_ and nothing leaves the test. The tests
// show the pop-up over a 900x700 main window, click, let the pending events run through bosalt()
// and then compare the recorded links, the message cards and whether the pop-up still exists.
class WhatsAppPenceresi : public test::AnaPencereliTest {
protected:
    WhatsAppPenceresi() : AnaPencereliTest(QRect(100, 80, 900, 700)) {}
    void SetUp() override {
        AnaPencereliTest::SetUp();
        // The opener is set through a free function and captures this fixture, so TearDown has to
        // reset it before the fixture is destroyed.
        platform::acici_ayarla([this](const QString& hedef, bool url_mi) {
            EXPECT_TRUE(url_mi);
            // The target is recorded before the result is returned, so a refused opening still
            // counts in acilanlar_.
            acilanlar_ << hedef;
            return acilsin_;
        });
    }
    void TearDown() override {
        platform::acici_sifirla();
        AnaPencereliTest::TearDown();
    }

    // The message cards over the main window as (title, message).
    QList<QPair<QString, QString>> kartlar() const {
        QList<QPair<QString, QString>> sonuc;
        // Only direct children of the main window are looked at, and a card that is already closed
        // but not yet deleted is skipped.
        for (ModernAlert* a : ana_->findChildren<ModernAlert*>(Qt::FindDirectChildrenOnly)) {
            if (!a->kapatildi()) {
                sonuc << qMakePair(a->title_label()->text(), a->mesaj_label()->text());
            }
        }
        return sonuc;
    }

    // Builds the expected link with the program's own encoder. Tests that use it check which
    // number and text are sent; the encoding itself is pinned by the literal links elsewhere in
    // these tests.
    static QString link(const QString& numara, const QString& metin) {
        return QStringLiteral("https://wa.me/") + numara + QStringLiteral("?text=") +
               whatsapp_yuzde_kodla(metin);
    }

    // Declared before depo_, so the temporary environment exists when the store is constructed and
    // is still there when the store is destroyed.
    test::GeciciOrtam ortam_;
    DBManager depo_;
    QStringList acilanlar_;
    bool acilsin_ = true;
};

TEST_F(WhatsAppPenceresi, GorunumVeYerlesim) {
    // QPointer turns null once the pop-up is deleted, which is how the tests below see that it has
    // closed.
    QPointer<WhatsAppPopup> p =
        show_wa_sablon_popup(ana_, QStringLiteral("05321234567"), QStringLiteral("Ali"),
                             QStringLiteral("2025/1"), QStringLiteral("uzlastirma"), depo_);
    ASSERT_TRUE(p);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p));
    EXPECT_EQ(p->windowTitle(), QStringLiteral("WhatsApp ile Mesaj Gönder"));
    EXPECT_EQ(p->size(), QSize(420, 380));
    EXPECT_EQ(p->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(p->parentWidget(), ana_.data());
    // In the middle of the master's window: 100 + (900 - 420) / 2, 80 + (700 - 380) / 2.
    EXPECT_EQ(p->pos(), QPoint(340, 240));

    QStringList etiketler;
    for (QLabel* l : p->findChildren<QLabel*>()) {
        etiketler << l->text();
    }
    EXPECT_TRUE(etiketler.contains(QStringLiteral("💬 WhatsApp")));
    EXPECT_TRUE(etiketler.contains(QStringLiteral("Şablon seçin, hazır mesaj gönderilsin.")));
    QStringList butonlar;
    for (QPushButton* b : p->sablon_butonlari()) {
        butonlar << b->text();
        EXPECT_EQ(b->height(), 52);
    }
    EXPECT_EQ(butonlar, QStringList({QStringLiteral("📨 Davet Mesajı"), QStringLiteral("⏰ Hatırlatma"),
                                     QStringLiteral("📋 Bilgi / Ulaşılamadı")}));
    EXPECT_EQ(p->bos_mesaj_butonu()->text(), QStringLiteral("💬 Boş mesajla aç"));
    EXPECT_EQ(p->bos_mesaj_butonu()->height(), 44);
    EXPECT_NE(p->findChild<QScrollArea*>(), nullptr);
    EXPECT_EQ(p->palette().color(QPalette::Window), QColor(QStringLiteral("#f8f9fa")));
    p->close();
    bosalt();

    // A master window smaller than the pop-up: its top-left corner.
    ana_->setGeometry(50, 60, 300, 200);
    // Lets the new geometry take effect before the pop-up reads it for its own placement.
    QCoreApplication::processEvents();
    p = show_wa_sablon_popup(ana_, QStringLiteral("05321234567"), QStringLiteral("Ali"), QStringLiteral("1"),
                             QStringLiteral("uzlastirma"), depo_);
    // Plain centring would give 50 + (300 - 420) / 2 = -10 and 60 + (200 - 380) / 2 = -30, so the
    // offset has to stop at zero instead of going negative.
    EXPECT_EQ(p->pos(), QPoint(50, 60));
    p->close();
}

TEST_F(WhatsAppPenceresi, SaklananDavetMetniGider) {
    // The key joins the message kind and the mode, so this text is found only when the pop-up is
    // opened with the mode "uzlastirma".
    depo_.ayar_kaydet(QStringLiteral("wp_tmpl_davet_uzlastirma"),
                      QStringLiteral("Merhaba {kisi}, dosya {dosya}"));
    QPointer<WhatsAppPopup> p =
        show_wa_sablon_popup(ana_, QStringLiteral("0532 123 45 67"), QStringLiteral("Ali Veli"),
                             QStringLiteral("2025/123"), QStringLiteral("uzlastirma"), depo_);
    ASSERT_TRUE(p);
    QTest::mouseClick(p->sablon_butonlari().at(0), Qt::LeftButton);
    bosalt();
    // The spaces of the number go and its leading 0 becomes 90: "0532 123 45 67" gives
    // 905321234567. In the text a blank becomes %20 and a comma %2C, while the slash of the case
    // number stays as it is.
    EXPECT_EQ(acilanlar_,
              QStringList({QStringLiteral(
                  "https://wa.me/905321234567?text=Merhaba%20Ali%20Veli%2C%20dosya%202025/123")}));
    EXPECT_FALSE(p); // closed after sending
    EXPECT_TRUE(kartlar().isEmpty());
}

TEST_F(WhatsAppPenceresi, IkiAliciBoslukluSablonVarsayilanla) {
    // Mediation, a stored reminder of blanks: the built-in text, each recipient with its own name.
    depo_.ayar_kaydet(QStringLiteral("wp_tmpl_hatirlatma_arabuluculuk"), QStringLiteral("   "));
    // A text under the other mode's key: it would show up in the links if the lookup mixed the
    // modes.
    depo_.ayar_kaydet(QStringLiteral("wp_tmpl_hatirlatma_uzlastirma"), QStringLiteral("yanlış mod"));
    QPointer<WhatsAppPopup> p =
        show_wa_sablon_popup(ana_,
                             {{QStringLiteral("05321111111"), QStringLiteral("Ali Veli")},
                              {QStringLiteral("05332222222"), QString()}},
                             QStringLiteral("  "), QStringLiteral("arabuluculuk"), depo_);
    ASSERT_TRUE(p);
    QTest::mouseClick(p->sablon_butonlari().at(1), Qt::LeftButton);
    bosalt();
    const QString sablon = whatsapp_varsayilan_sablonu(QStringLiteral("wp_tmpl_hatirlatma_arabuluculuk"));
    // The second recipient has an empty name and gets "Sayın İlgili"; the case number of two
    // blanks becomes a dash for both.
    EXPECT_EQ(
        acilanlar_,
        QStringList({link(QStringLiteral("905321111111"),
                          whatsapp_mesaji(sablon, QStringLiteral("Ali Veli"), QStringLiteral("—"))),
                     link(QStringLiteral("905332222222"),
                          whatsapp_mesaji(sablon, QStringLiteral("Sayın İlgili"), QStringLiteral("—")))}));
    // The built-in text already starts with "Sayın", so the substitute name repeats the word. The
    // literal also pins the UTF-8 percent encoding that link() takes from the program. value(1)
    // yields an empty string if the second link is absent, so the check fails without reading past
    // the end.
    EXPECT_TRUE(acilanlar_.value(1).contains(
        QStringLiteral("Say%C4%B1n%20Say%C4%B1n%20%C4%B0lgili%2C%20%E2%80%94%20")));
    EXPECT_FALSE(p);
}

TEST_F(WhatsAppPenceresi, BosMesajSorgusuz) {
    // This overload takes bare numbers and one name for all of them.
    QPointer<WhatsAppPopup> p = show_wa_sablon_popup(
        ana_, QStringList{QStringLiteral("5321111111"), QStringLiteral("905332222222")},
        QStringLiteral("Ali"), QStringLiteral("2025/1"), QStringLiteral("uzlastirma"), depo_);
    ASSERT_TRUE(p);
    QTest::mouseClick(p->bos_mesaj_butonu(), Qt::LeftButton);
    bosalt();
    // 5321111111 receives the 90 prefix, while 905332222222 already has it and stays unchanged. An
    // empty message leaves out the whole "?text=" part.
    EXPECT_EQ(acilanlar_, QStringList({QStringLiteral("https://wa.me/905321111111"),
                                       QStringLiteral("https://wa.me/905332222222")}));
    EXPECT_FALSE(p);
}

TEST_F(WhatsAppPenceresi, AcilamayanBaglantiHataKutusu) {
    // The recorder now reports failure for each link it is given.
    acilsin_ = false;
    QPointer<WhatsAppPopup> p =
        show_wa_sablon_popup(ana_, QStringList{QStringLiteral("5321111111"), QStringLiteral("5332222222")},
                             QStringLiteral("Ali"), QStringLiteral("1"), QStringLiteral("uzlastirma"), depo_);
    ASSERT_TRUE(p);
    QTest::mouseClick(p->sablon_butonlari().at(2), Qt::LeftButton);
    bosalt();
    // The one entry is the failed attempt itself; the second recipient is not tried.
    EXPECT_EQ(acilanlar_.size(), 1); // stopped at the first failure
    const auto k = kartlar();
    ASSERT_EQ(k.size(), 1);
    EXPECT_EQ(k.at(0).first, QStringLiteral("WhatsApp"));
    EXPECT_TRUE(k.at(0).second.startsWith(QStringLiteral("Mesaj gönderilemedi:\n")))
        << k.at(0).second.toStdString();
    EXPECT_FALSE(p); // closed in every case
}

TEST_F(WhatsAppPenceresi, NumarasizAliciHataKutusu) {
    // "---" holds no digit, so no number can be formed for the second recipient.
    QPointer<WhatsAppPopup> p = show_wa_sablon_popup(
        ana_,
        {{QStringLiteral("05321111111"), QStringLiteral("A")}, {QStringLiteral("---"), QStringLiteral("B")}},
        QStringLiteral("1"), QStringLiteral("uzlastirma"), depo_);
    ASSERT_TRUE(p);
    QTest::mouseClick(p->sablon_butonlari().at(0), Qt::LeftButton);
    bosalt();
    // Numbers are judged one recipient at a time and not up front, so the first link has already
    // gone out when the second recipient fails.
    EXPECT_EQ(acilanlar_.size(), 1); // the first stays opened
    ASSERT_EQ(kartlar().size(), 1);
    EXPECT_EQ(kartlar().at(0).first, QStringLiteral("WhatsApp"));
    EXPECT_FALSE(p);
}

TEST_F(WhatsAppPenceresi, KapaliDepoVarsayilanMetinler) {
    // With the store shut down no stored text can be read, and the pop-up has to fall back to the
    // built-in ones.
    depo_.shutdown();
    // Applied before the pop-up is created, so the dark window colour has to be picked up while it
    // is being built.
    Tema::ornek().uygula(QStringLiteral("dark"));
    QPointer<WhatsAppPopup> p =
        show_wa_sablon_popup(ana_, QStringLiteral("05321111111"), QStringLiteral("Ali"), QStringLiteral("7"),
                             QStringLiteral("uzlastirma"), depo_);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->palette().color(QPalette::Window), QColor(QStringLiteral("#1a1a1a")));
    QTest::mouseClick(p->sablon_butonlari().at(0), Qt::LeftButton);
    bosalt();
    EXPECT_EQ(acilanlar_, QStringList({link(QStringLiteral("905321111111"),
                                            whatsapp_mesaji(whatsapp_varsayilan_sablonu(
                                                                QStringLiteral("wp_tmpl_davet_uzlastirma")),
                                                            QStringLiteral("Ali"), QStringLiteral("7")))}));
}

} // namespace

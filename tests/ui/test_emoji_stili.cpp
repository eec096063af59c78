// Emoji in colour: the emoji of a text are found as whole sequences and drawn from the emoji font, also
// where the text font has a monochrome picture of the symbol.
#include "ui/bilesenler/emoji_stili.h"
#include "ui/bilesenler/modern_alert.h"
#include "ui/bilesenler/tema.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace mirvelta::ui;

namespace {

using Aralik = std::pair<int, int>;

std::vector<Aralik> araliklar(const QString& metin) {
    std::vector<Aralik> sonuc;
    for (const QTextLayout::FormatRange& r : emoji_araliklari(metin, metin_yazi_tipi(10))) {
        sonuc.emplace_back(r.start, r.length);
        EXPECT_TRUE(r.format.font().families().contains(QStringLiteral("Noto Color Emoji")));
    }
    return sonuc;
}

// Pixels of clearly coloured ink (not a shade of grey).
int renkli_nokta(QWidget* w) {
    const QImage resim = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < resim.height(); ++y) {
        for (int x = 0; x < resim.width(); ++x) {
            const QColor c = resim.pixelColor(x, y);
            n += c.hsvSaturation() > 100 && c.value() > 60 ? 1 : 0;
        }
    }
    return n;
}

} // namespace

TEST(EmojiStili, EmojiDiziBoyunaBulunur) {
    const QString bulut = QString::fromUtf8("\xe2\x98\x81\xef\xb8\x8f");       // ☁️
    const QString buyutec = QString::fromUtf8("\xf0\x9f\x94\x8d");             // 🔍
    const QString ten = QString::fromUtf8("\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd"); // 👍🏽
    const QString aile = QString::fromUtf8(
        "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7"); // 👨‍👩‍👧
    const QString tus = QString::fromUtf8("1\xef\xb8\x8f\xe2\x83\xa3");              // 1️⃣
    EXPECT_EQ(araliklar(bulut + QStringLiteral(" Drive İşlemleri")), (std::vector<Aralik>{{0, 2}}));
    EXPECT_EQ(araliklar(QStringLiteral("Ara ") + buyutec), (std::vector<Aralik>{{4, 2}}));
    EXPECT_EQ(araliklar(ten + QStringLiteral(" ") + aile), (std::vector<Aralik>{{0, 4}, {5, 8}}));
    EXPECT_EQ(araliklar(tus + QStringLiteral(" 12:00")), (std::vector<Aralik>{{0, 3}}));
    // The close mark, digits, punctuation and Turkish letters stay in the text font.
    EXPECT_TRUE(araliklar(QString::fromUtf8("\xe2\x9c\x95 Kapat 12:00 #1 * ĞÜŞİÖÇ ığüşöç")).empty());
    // Symbols shown as emoji without a selector.
    EXPECT_EQ(araliklar(QString::fromUtf8("\xe2\x8f\xb3 \xe2\x9c\x85")),
              (std::vector<Aralik>{{0, 1}, {2, 1}}));
}

TEST(EmojiStili, MetinYazisindakiTekRenkResimYerineRenkliEmoji) {
    Tema::ornek().uygula(QStringLiteral("light"));
    ASSERT_NE(qobject_cast<EmojiStili*>(QApplication::style()), nullptr);
    // DejaVu Sans has its own black "⚖" and "☁"; drawn from the emoji font they are in colour.
    const QString metin = QString::fromUtf8("\xe2\x9a\x96\xef\xb8\x8f Kişi \xe2\x98\x81\xef\xb8\x8f");
    QLabel etiket(metin);
    etiket.setFont(metin_yazi_tipi(28));
    etiket.setStyleSheet(QStringLiteral("color: black; background: white;"));
    etiket.adjustSize();
    QPushButton dugme(metin);
    dugme.setFont(metin_yazi_tipi(28));
    dugme.setStyleSheet(QStringLiteral("QPushButton { color: black; background: white; border: none; }"));
    dugme.adjustSize();
    EXPECT_GT(renkli_nokta(&etiket), 20);
    EXPECT_GT(renkli_nokta(&dugme), 20);
    // The same without emoji: only black ink.
    QLabel duz(QStringLiteral("Kişi Bilgileri"));
    duz.setFont(metin_yazi_tipi(28));
    duz.setStyleSheet(QStringLiteral("color: black; background: white;"));
    duz.adjustSize();
    EXPECT_EQ(renkli_nokta(&duz), 0);
    // The width a menu reserves is the width drawn.
    EXPECT_GT(emoji_metin_genisligi(metin, metin_yazi_tipi(28)), 0.0);
}

TEST(EmojiStili, MenudeVeCokSatirliKutudaRenkliEmoji) {
    // The dark appearance: the menu's text is white, so any coloured ink is an emoji's.
    Tema::ornek().uygula(QStringLiteral("dark"));
    const QString kalem = QString::fromUtf8("\xe2\x9c\x8f\xef\xb8\x8f"); // ✏️ (DejaVu Sans has a black one)
    const QString telefon = QString::fromUtf8("\xe2\x98\x8e\xef\xb8\x8f"); // ☎️ (likewise)
    const auto menu_noktalari = [](const QStringList& ogeler) {
        QMenu menu;
        menu.setFont(metin_yazi_tipi(20));
        Tema::ornek().rol_ata(&menu, QStringLiteral("menu"));
        for (const QString& o : ogeler) {
            menu.addAction(o);
        }
        menu.adjustSize();
        return renkli_nokta(&menu);
    };
    EXPECT_GT(menu_noktalari({kalem + QStringLiteral(" Detay / Düzenle"), telefon + QStringLiteral(" Ara")}), 20);
    EXPECT_EQ(menu_noktalari({QStringLiteral("Detay / Düzenle"), QStringLiteral("Ara")}), 0);

    // An entry with an emoji is as wide as it is drawn: its text ends inside the menu.
    QMenu genis;
    genis.setFont(metin_yazi_tipi(20));
    QAction* a = genis.addAction(kalem + kalem + kalem + QStringLiteral(" Düzenle"));
    genis.adjustSize();
    EXPECT_GE(genis.actionGeometry(a).width(),
              qRound(emoji_metin_genisligi(a->text(), genis.font())) + 20);

    // A box of many lines (the reminder box) draws its emoji in colour on every line.
    Tema::ornek().uygula(QStringLiteral("light"));
    QWidget ust;
    ust.resize(800, 600);
    auto* kutu = new ModernAlert(&ust, QStringLiteral("Hatırlatma"),
                                 QStringLiteral("Hatırlatma tarihi gelen notlarınız:\n\nDosya 2025/1: ") + telefon +
                                     QStringLiteral(" Ali Bey aranacak\n\nDosya 2025/2: ") + kalem +
                                     QStringLiteral(" dilekçe düzeltilecek"),
                                 QStringLiteral("info"));
    ust.show();
    QCoreApplication::processEvents();
    EXPECT_GT(renkli_nokta(kutu->mesaj_label()), 20);
}

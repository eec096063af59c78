#include "core/sabitler.h"
#include "ui/bilesenler/renkler.h"
#include "ui/bilesenler/tema.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace mirvelta;
using namespace mirvelta::ui;

namespace {

QColor orta_piksel(QWidget* w) {
    const QImage resim = w->grab().toImage();
    return resim.pixelColor(resim.width() / 2, resim.height() / 2);
}

TEST(Tema, AyarDegeriGorunumuSecer) {
    // One rule everywhere: only "light" itself is the light appearance.
    const std::pair<const char*, bool> vakalar[] = {{"dark", true},   {"Dark", true},   {"light", false},
                                                    {"", true},       {"System", true}, {"Light", true},
                                                    {" light", true}, {"koyu", true}};
    for (const auto& [deger, koyu] : vakalar) {
        EXPECT_EQ(Tema::koyu_mu(QString::fromUtf8(deger)), koyu) << deger;
    }
}

TEST(Tema, GecisAcikSayfalariYenidenKurmadanBoyar) {
    Tema& tema = Tema::ornek();
    tema.uygula(QStringLiteral("light"));

    auto sayfa = std::make_unique<QWidget>();
    sayfa->setAutoFillBackground(true);
    sayfa->resize(300, 200);
    auto* l = new QVBoxLayout(sayfa.get());
    auto* etiket = new QLabel(QStringLiteral("Dosyalarım"), sayfa.get());
    auto* kart = new QFrame(sayfa.get());
    kart->setObjectName(QStringLiteral("kart"));
    tema.stil_bagla(
        kart, QStringLiteral("#kart { background-color: {KART_ZEMIN}; border: 1px solid {KENARLIK}; }"));
    auto* buton = new QPushButton(QStringLiteral("Kaydet"), sayfa.get());
    Tema::ornek().rol_ata(buton, QStringLiteral("birincil"));
    buton->setMinimumHeight(40);
    l->addWidget(etiket);
    l->addWidget(kart, 1);
    l->addWidget(buton);
    QList<bool> cagrilar;
    tema.bagla(etiket, [&](bool koyu) { cagrilar << koyu; });
    sayfa->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sayfa.get()));

    struct Beklenen {
        bool koyu;
        const char* ayar;
    };
    for (const Beklenen b : {Beklenen{true, "dark"}, Beklenen{false, "light"}, Beklenen{true, "dark"}}) {
        tema.uygula(QString::fromLatin1(b.ayar));
        QCoreApplication::processEvents();
        EXPECT_EQ(tema.koyu(), b.koyu);
        EXPECT_EQ(sayfa->palette().color(QPalette::Window), QColor(TEMA_ZEMIN.renk(b.koyu)));
        EXPECT_EQ(etiket->palette().color(QPalette::WindowText), QColor(YAZI_ANA.renk(b.koyu)));
        EXPECT_EQ(etiket->palette().color(QPalette::Base), QColor(KART_ZEMIN.renk(b.koyu)));
        EXPECT_EQ(etiket->palette().color(QPalette::Highlight), QColor(VURGU_MAVI.renk(b.koyu)));
        EXPECT_EQ(kart->styleSheet(), QStringLiteral("#kart { background-color: %1; border: 1px solid %2; }")
                                          .arg(KART_ZEMIN.renk(b.koyu), KENARLIK.renk(b.koyu)));
        // What is painted follows: the page background, the bound card and the primary button.
        EXPECT_EQ(sayfa->grab().toImage().pixelColor(2, 2), QColor(TEMA_ZEMIN.renk(b.koyu)));
        EXPECT_EQ(orta_piksel(kart), QColor(KART_ZEMIN.renk(b.koyu)));
        EXPECT_EQ(orta_piksel(buton).name(), QColor(VURGU_MAVI.renk(b.koyu)).name());
    }
    // The same widgets were recoloured; the binding ran once at once and once per switch.
    EXPECT_EQ(cagrilar, (QList<bool>{false, true, false, true}));

    // No style sheet on the application: a widget still inherits the palette of its parent.
    QWidget ust;
    QPalette kirmizi;
    kirmizi.setColor(QPalette::Window, Qt::red);
    ust.setPalette(kirmizi);
    QWidget alt(&ust);
    EXPECT_EQ(alt.palette().color(QPalette::Window), QColor(Qt::red));

    // A destroyed owner's binding goes with it.
    sayfa.reset();
    tema.uygula(QStringLiteral("light"));
    EXPECT_EQ(cagrilar.size(), 4);
    // The same appearance again changes nothing and calls nothing.
    tema.uygula(QStringLiteral("light"));
    EXPECT_FALSE(tema.koyu());
}

TEST(Tema, YaziTipleriTurkceHarfleriVeEmojiyiGosterir) {
    const QStringList kurulu = QFontDatabase::families();
    const QString turkce = QStringLiteral("ÇçĞğİıÖöŞşÜüÂâÎîÛû");
    for (const char* aile : {"Segoe UI", "Consolas", "Arial"}) {
        const QFont f = yazi_tipi(QString::fromLatin1(aile), 11);
        const QFontInfo bilgi(f);
        EXPECT_TRUE(kurulu.contains(bilgi.family())) << aile << " -> " << bilgi.family().toStdString();
        const QFontMetrics fm{QFont(bilgi.family())};
        for (const QChar c : turkce) {
            EXPECT_TRUE(fm.inFont(c)) << aile << " " << QString(c).toStdString();
        }
        EXPECT_TRUE(fm.inFont(QChar(0x2715))) << aile << " ✕";
    }
    EXPECT_TRUE(QFontInfo(sabit_yazi_tipi(10)).fixedPitch());

    // The icons of the program's texts come from a colour emoji font.
    const QFontInfo emoji(emoji_yazi_tipi(20));
    EXPECT_TRUE(kurulu.contains(emoji.family())) << emoji.family().toStdString();
    const QFontMetrics efm{QFont(emoji.family())};
    for (const char32_t kod :
         {U'ℹ', U'✅', U'⛔', U'⚠', U'📂', U'📝', U'📒', U'💸', U'⏳', U'📅', U'🔒', U'🗑', U'⬅', U'💰'}) {
        EXPECT_TRUE(efm.inFontUcs4(kod)) << static_cast<unsigned>(kod);
    }

    // An emoji inside ordinary text falls back to the emoji font: coloured pixels appear.
    QLabel etiket(QStringLiteral("📂 Klasör"));
    etiket.setFont(metin_yazi_tipi(20));
    etiket.setStyleSheet(QStringLiteral("background: white; color: black;"));
    etiket.adjustSize();
    const QImage resim = etiket.grab().toImage();
    bool renkli = false;
    for (int y = 0; y < resim.height() && !renkli; ++y) {
        for (int x = 0; x < resim.width() && !renkli; ++x) {
            const QColor c = resim.pixelColor(x, y);
            renkli = std::abs(c.red() - c.blue()) > 60 || std::abs(c.green() - c.blue()) > 60;
        }
    }
    EXPECT_TRUE(renkli);
}

// Every role's style sheet is one Qt accepts, in both appearances, and names no unknown colour.
TEST(Tema, RollerinStilleriGecerli) {
    QStringList uyarilar;
    static QStringList* hedef = nullptr;
    hedef = &uyarilar;
    const QtMessageHandler eski = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& m) { hedef->append(m); });
    for (const bool koyu : {false, true}) {
        Tema::ornek().uygula(koyu);
        for (const char* rol : {"kart", "birincil", "ikincil", "alan", "kaydet", "basari", "tehlike",
                                "tehlike_cerceve", "tehlike_yazi", "yukleme", "tablo"}) {
            QLineEdit alan;
            Tema::ornek().rol_ata(&alan, QString::fromLatin1(rol));
            EXPECT_FALSE(alan.styleSheet().isEmpty()) << rol;
            EXPECT_FALSE(alan.styleSheet().contains(QLatin1Char('{') + QStringLiteral("KART"))) << rol;
            EXPECT_FALSE(alan.styleSheet().contains(QRegularExpression(QStringLiteral("\\{[A-Z_]+\\}"))))
                << rol;
            alan.ensurePolished();
        }
    }
    qInstallMessageHandler(eski);
    Tema::ornek().uygula(QStringLiteral("light"));
    for (const QString& u : uyarilar) {
        EXPECT_FALSE(u.contains(QStringLiteral("Could not parse"))) << u.toStdString();
    }
}

} // namespace

TEST(Tema, RenkliAdlariRenkleDoldurur) {
    EXPECT_EQ(
        renkli(QStringLiteral("#a { background: {UST_CUBUK}; color: {BEYAZ}; border: 1px solid {MAVI}; }")),
        QStringLiteral("#a { background: #1e272e; color: white; border: 1px solid #3498db; }"));
    // An unknown name stays as written; a name is matched whole.
    EXPECT_EQ(renkli(QStringLiteral("{YOK} {MAVI_KOYU}")), QStringLiteral("{YOK} #2980b9"));
    EXPECT_EQ(QString(renk::NAV_AKTIF), QStringLiteral("#0EA5E9"));
    EXPECT_EQ(renk::KOYU_PENCERE.qrenk(), QColor(0x0d, 0x0d, 0x0d));
}

TEST(Tema, AcilirKutununOkuVeSatirlariGorunumuIzler) {
    // The arrow is drawn in the text colour: white on the dark field, dark on the light one.
    // An editable one, as the forms' fields are, on a page under the window's style sheet.
    QWidget sayfa;
    sayfa.setStyleSheet(kaydirma_cubugu_stili(false));
    QComboBox& kutu = *new QComboBox(&sayfa);
    kutu.setEditable(true);
    kutu.addItems({QStringLiteral("Anlaşma"), QStringLiteral("Anlaşamama"), QStringLiteral("Devam")});
    kutu.resize(220, 34);
    Tema::ornek().rol_ata(&kutu, QStringLiteral("alan"));
    const auto ok_alani = [&kutu] {
        QCoreApplication::processEvents();
        const QImage g = kutu.grab().toImage();
        int en_acik = 0;
        int en_koyu = 255;
        for (int y = 8; y < g.height() - 8; ++y) {
            for (int x = g.width() - 18; x < g.width() - 4; ++x) {
                const int v = g.pixelColor(x, y).value();
                en_acik = std::max(en_acik, v);
                en_koyu = std::min(en_koyu, v);
            }
        }
        return std::pair{en_acik, en_koyu};
    };
    Tema::ornek().uygula(QStringLiteral("dark"));
    EXPECT_GT(ok_alani().first, 200);
    Tema::ornek().uygula(QStringLiteral("light"));
    EXPECT_LT(ok_alani().second, 100);

    // The list's rows take the field's surface in both appearances.
    for (const bool koyu : {false, true}) {
        Tema::ornek().uygula(koyu);
        kutu.showPopup();
        QAbstractItemView* liste = kutu.view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(liste->window()));
        QTest::qWait(20);
        const QImage g = liste->viewport()->grab().toImage();
        // A row that is not the current one, a little inside its right end.
        const QRect satir = liste->visualRect(kutu.model()->index(1, 0)).intersected(g.rect());
        ASSERT_FALSE(satir.isEmpty()) << g.width() << "x" << g.height();
        EXPECT_EQ(g.pixelColor(satir.right() - 3, satir.center().y()), QColor(KART_ZEMIN.renk(koyu))) << koyu;
        kutu.hidePopup();
    }
    Tema::ornek().uygula(QStringLiteral("light"));
}

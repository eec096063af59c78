// Runs under the program's own application object (this file brings its own main), so the guard of
// every event handler is the one the program uses.
#include "core/araclar/arsiv.h"
#include "support/gecici_klasor.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/modern_alert.h"
#include "ui/bilesenler/uygulama.h"

#include <QDir>
#include <QLabel>

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace mirvelta;
using namespace mirvelta::ui;

namespace {

// Global because a Qt message handler is a plain function pointer and cannot carry state; SetUp
// empties it so that one test does not read another's messages.
QStringList konsol;
void konsol_yakala(QtMsgType, const QMessageLogContext&, const QString& m) {
    konsol << m;
}

// Throws a standard exception from the pointer handler and a bare int from the key handler, so the
// guard has to cope with an error that has a message and with one that has none.
class Firlatan : public QWidget {
protected:
    void mousePressEvent(QMouseEvent*) override { throw std::runtime_error("fare olayında hata"); }
    void keyPressEvent(QKeyEvent*) override { throw 42; }
};

class Koruma : public ::testing::Test {
protected:
    void SetUp() override {
        konsol.clear();
        eski_ = qInstallMessageHandler(konsol_yakala);
        ana_.resize(800, 600);
        ana_.show();
        // The message cards open as children of this window, which is where kartlar() looks;
        // TearDown takes the pointer back before ana_ is destroyed.
        ana_pencere_ayarla(&ana_);
    }
    void TearDown() override {
        ana_pencere_ayarla(nullptr);
        qInstallMessageHandler(eski_);
    }
    QList<ModernAlert*> kartlar() { return ana_.findChildren<ModernAlert*>(Qt::FindDirectChildrenOnly); }
    QWidget ana_;
    QtMessageHandler eski_ = nullptr;
};

TEST_F(Koruma, OlayIsleyicisindenKacanHataProgramiBitirmez) {
    // The throws below are meant for the program's own guard, so the test stops here unless main
    // built that application object.
    ASSERT_NE(qobject_cast<MirveltaUygulamasi*>(QCoreApplication::instance()), nullptr);

    // A slot of a click, a pointer handler, a key handler and a timer each throw.
    QPushButton buton(QStringLiteral("Kaydet"));
    QObject::connect(&buton, &QPushButton::clicked, [] { throw std::runtime_error("kayıt başarısız"); });
    QTest::mouseClick(&buton, Qt::LeftButton);
    Firlatan f;
    f.resize(100, 100);
    f.show();
    QTest::mouseClick(&f, Qt::LeftButton);
    QTest::keyClick(&f, Qt::Key_A);
    QTimer::singleShot(0, [] { throw std::logic_error("zamanlayıcıda hata"); });
    QCoreApplication::processEvents();

    // Each was printed, none was shown, and the program goes on handling events.
    const QString hepsi = konsol.join(QLatin1Char('\n'));
    // The last text, "bilinmeyen hata", is what the key handler's int 42 becomes, as it has no
    // what() to print.
    for (const char* parca :
         {"kayıt başarısız", "fare olayında hata", "zamanlayıcıda hata", "bilinmeyen hata"}) {
        EXPECT_TRUE(hepsi.contains(QString::fromUtf8(parca))) << parca << "\n" << hepsi.toStdString();
    }
    EXPECT_TRUE(kartlar().isEmpty());
    bool calisti = false;
    QTimer::singleShot(0, [&] { calisti = true; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(calisti);
}

TEST_F(Koruma, KorumaliHatayiYazarVeIstenirseGosterir) {
    korumali([] { throw std::runtime_error("Veritabanı kilitli"); }, QStringLiteral("Kaydet"));
    EXPECT_TRUE(konsol.contains(QStringLiteral("Kaydet: Veritabanı kilitli")));
    ASSERT_EQ(kartlar().size(), 1);
    EXPECT_EQ(kartlar()[0]->title_label()->text(), QStringLiteral("Hata"));
    EXPECT_EQ(kartlar()[0]->mesaj_label()->text(), QStringLiteral("Veritabanı kilitli"));
    EXPECT_EQ(kartlar()[0]->ikon_label()->text(), QStringLiteral("⛔"));
    kartlar()[0]->kapat();
    // A closed card stays a child of the window until its deferred delete is delivered; the
    // isEmpty() check below relies on it being gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // With false as the third argument the error is still printed after the given name, but no
    // card opens.
    korumali([] { throw 7; }, QStringLiteral("Yenile"), false);
    EXPECT_TRUE(konsol.contains(QStringLiteral("Yenile: bilinmeyen hata")));
    EXPECT_TRUE(kartlar().isEmpty());

    bool calisti = false;
    korumali([&] { calisti = true; });
    EXPECT_TRUE(calisti);
    EXPECT_TRUE(kartlar().isEmpty());
}

TEST_F(Koruma, ArsivHatasiHataKutusundaGorunur) {
    // The application object points the archive's error reports at the error box.
    test::GeciciOrtam ortam;
    // A plain file takes the path that the folder for "3" needs, so creating the folder fails and
    // the report has to reach the box.
    ASSERT_TRUE(
        test::dosya_yaz(QDir(ArchiveManager::get_ana_klasor()).filePath(QStringLiteral("3 - Genel")), "x"));
    EXPECT_FALSE(ArchiveManager::klasor_olustur(QStringLiteral("3"), {}));
    ASSERT_EQ(kartlar().size(), 1);
    EXPECT_EQ(kartlar()[0]->title_label()->text(), QStringLiteral("Hata"));
    EXPECT_TRUE(kartlar()[0]->mesaj_label()->text().startsWith(QStringLiteral("Klasör oluşturulamadı: ")));
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        // Must come before the application object is built, since Qt picks its platform plugin
        // then; a value already in the environment wins.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    MirveltaUygulamasi app(argc, argv);
    return RUN_ALL_TESTS();
}

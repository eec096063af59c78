// Termination signals reach the program as an ordinary call on its event loop, never inside the handler.
#include "core/platform/platform.h"
#include "core/platform/sonlandirma.h"
#include "support/gecici_klasor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>

using mirvelta::platform::SonlandirmaDinleyici;

namespace {

bool bekle_ki(const std::function<bool()>& kosul, int ms = 2000) {
    QElapsedTimer t;
    t.start();
    while (!kosul() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return kosul();
}

} // namespace

class SonlandirmaSinyali : public ::testing::TestWithParam<int> {};

TEST_P(SonlandirmaSinyali, IsOlayDongusundeYapilir) {
    QList<int> gelen;
    SonlandirmaDinleyici d([&](int s) { gelen.append(s); });
    ASSERT_TRUE(d.etkin());

    ASSERT_EQ(::raise(GetParam()), 0);
    // The handler only queued the request: nothing has run yet and the process is still alive.
    EXPECT_TRUE(gelen.isEmpty());
    ASSERT_TRUE(bekle_ki([&] { return !gelen.isEmpty(); }));
    EXPECT_EQ(gelen, QList<int>{GetParam()});
}

INSTANTIATE_TEST_SUITE_P(Sinyaller, SonlandirmaSinyali, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

TEST(Sonlandirma, DinleyiciGidinceVarsayilanDavranisDoner) {
    {
        SonlandirmaDinleyici d([](int) {});
        ASSERT_TRUE(d.etkin());
        // A second listener in the same process stays inactive and does not take the signals over.
        SonlandirmaDinleyici ikinci([](int) {});
        EXPECT_FALSE(ikinci.etkin());
    }
    struct sigaction sa {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &sa), 0);
    EXPECT_EQ(sa.sa_handler, SIG_DFL);
    SonlandirmaDinleyici yeniden([](int) {});
    EXPECT_TRUE(yeniden.etkin());
}

TEST(TekOrnekKilidi, BaskasindaIleKurulamamaAyrilir) {
    mirvelta::test::GeciciOrtam ortam;
    mirvelta::platform::TekOrnekKilidi ilk(QStringLiteral("Deneme_Mutex"));
    ASSERT_TRUE(ilk.al());
    mirvelta::platform::TekOrnekKilidi ikinci(QStringLiteral("Deneme_Mutex"));
    EXPECT_FALSE(ikinci.al());
    EXPECT_EQ(ikinci.durum(), mirvelta::platform::KilitDurumu::BaskaSurecte);
    ilk.birak();
    EXPECT_TRUE(ikinci.al());
    EXPECT_EQ(ikinci.durum(), mirvelta::platform::KilitDurumu::Alindi);

    // No private temporary folder can be made: the guard cannot be made at all, nobody else holds it.
    qputenv("TMPDIR", QFile::encodeName(ortam.yol(QStringLiteral("yok/olmayan"))));
    mirvelta::platform::TekOrnekKilidi ucuncu(QStringLiteral("Baska_Mutex"));
    EXPECT_FALSE(ucuncu.al());
    EXPECT_EQ(ucuncu.durum(), mirvelta::platform::KilitDurumu::Kurulamadi);
}

TEST(Sonlandirma, DinleyicidenOnceGelenIstekBekler) {
    ASSERT_TRUE(mirvelta::platform::sonlandirma_sinyallerini_yakala());
    ASSERT_EQ(::raise(SIGTERM), 0);
    QCoreApplication::processEvents();
    // Still alive; the listener made later receives the request.
    QList<int> gelen;
    SonlandirmaDinleyici d([&](int s) { gelen.append(s); });
    ASSERT_TRUE(bekle_ki([&] { return !gelen.isEmpty(); }));
    EXPECT_EQ(gelen, QList<int>{SIGTERM});
}

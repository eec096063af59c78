// Background jobs (ArkaIsler): results on the interface thread only while their owner exists, stale results
// dropped, questions asked on the interface thread, and the closing that waits for the store's jobs.
#include "ui/sayfa/arka_is.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace mirvelta::ui;
using namespace std::chrono_literals;

namespace {

bool arayuz_parcaciginda() {
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

TEST(ArkaIs, SonucArayuzParcacigindaSahipGidinceDusurulur) {
    auto sahip = std::make_unique<QObject>();
    ArkaIsler isler(sahip.get());
    std::atomic<bool> isci_arayuzde{true};
    int teslim = 0;
    bool teslim_arayuzde = false;
    isler.calistir<int>(
        [&] {
            isci_arayuzde = arayuz_parcaciginda();
            return 7;
        },
        [&](int s) {
            teslim += s;
            teslim_arayuzde = arayuz_parcaciginda();
        });
    EXPECT_EQ(teslim, 0); // never at once
    ASSERT_TRUE(QTest::qWaitFor([&] { return teslim == 7; }, 5000));
    EXPECT_FALSE(isci_arayuzde);
    EXPECT_TRUE(teslim_arayuzde);

    // The owner goes while the job runs: the job ends, its result is never handed over.
    std::atomic<bool> bitti{false};
    auto sahip2 = std::make_unique<QObject>();
    auto isler2 = std::make_unique<ArkaIsler>(sahip2.get());
    isler2->calistir(
        [&] {
            std::this_thread::sleep_for(50ms);
            bitti = true;
        },
        [&] { ++teslim; }, Teslim::Hepsi, Bekleme::Beklemez);
    sahip2.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bitti.load() && isler2->calisan() == 0; }, 5000));
    QTest::qWait(20);
    EXPECT_EQ(teslim, 7);
}

TEST(ArkaIs, YalnizSonEskiSonucuDusurur) {
    QObject sahip;
    ArkaIsler isler(&sahip);
    QList<int> gelen;
    // The first request answers after the second: only the second is shown.
    isler.calistir<int>(
        [] {
            std::this_thread::sleep_for(80ms);
            return 1;
        },
        [&](int s) { gelen << s; }, Teslim::YalnizSon);
    isler.calistir<int>([] { return 2; }, [&](int s) { gelen << s; }, Teslim::YalnizSon);
    ASSERT_TRUE(QTest::qWaitFor([&] { return isler.calisan() == 0; }, 5000));
    QTest::qWait(20);
    EXPECT_EQ(gelen, QList<int>{2});

    // eskit(): the shown data changed, the answer under way is for the old one.
    isler.calistir<int>([] { return 3; }, [&](int s) { gelen << s; }, Teslim::YalnizSon);
    isler.eskit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return isler.calisan() == 0; }, 5000));
    QTest::qWait(20);
    EXPECT_EQ(gelen, QList<int>{2});

    // Teslim::Hepsi delivers every result.
    isler.calistir<int>([] { return 4; }, [&](int s) { gelen << s; });
    isler.calistir<int>([] { return 5; }, [&](int s) { gelen << s; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return gelen.size() == 3; }, 5000));
}

TEST(ArkaIs, GrupGiderkenDepoIsiniBekler) {
    std::atomic<bool> bitti{false};
    {
        QObject sahip;
        ArkaIsler isler(&sahip);
        isler.calistir([&] {
            std::this_thread::sleep_for(60ms);
            bitti = true;
        });
    }
    EXPECT_TRUE(bitti); // the group's destructor waited

    // A job that throws delivers nothing and still counts as ended.
    QObject sahip;
    ArkaIsler isler(&sahip);
    bool teslim = false;
    isler.calistir<int>([]() -> int { throw std::runtime_error("bozuk"); }, [&](int) { teslim = true; });
    isler.bekle();
    QTest::qWait(20);
    EXPECT_FALSE(teslim);
    EXPECT_EQ(isler.calisan(), 0);
}

TEST(ArkaIs, SoruYanitsizVeBosYanitAyri) {
    QObject sahip;
    ArkaIsler isler(&sahip);
    std::optional<std::optional<QString>> bos, yok, dolu;
    isler.calistir(
        [&] {
            bos = arayuzde_sor<QString>([]() -> std::optional<QString> {
                EXPECT_TRUE(arayuz_parcaciginda());
                return QString();
            });
            yok = arayuzde_sor<QString>([] { return std::optional<QString>(); });
            dolu = arayuzde_sor<QString>([] { return std::optional<QString>(QStringLiteral("PDF")); });
        },
        {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return dolu.has_value(); }, 5000));
    ASSERT_TRUE(bos->has_value());
    EXPECT_TRUE((*bos)->isEmpty());
    EXPECT_FALSE(yok->has_value());
    EXPECT_EQ(**dolu, QStringLiteral("PDF"));

    // On the interface thread itself the question simply runs.
    EXPECT_EQ(arayuzde_sor<int>([] { return std::optional<int>(3); }), std::optional<int>(3));
}

TEST(ArkaIs, KapanisSoruyuYanitsizBirakirDepoIsleriniBekler) {
    QObject sahip;
    ArkaIsler isler(&sahip);
    std::atomic<bool> soru_dondu{false};
    std::atomic<bool> yanitsiz{false};
    std::atomic<bool> depo_isi_bitti{false};
    // A job waits for an answer the interface never gives (its event loop is not turned), another
    // still works on the store: the closing answers the first and waits for the second.
    isler.calistir([&] {
        yanitsiz = !arayuzde_sor<bool>([] { return std::optional<bool>(true); }).has_value();
        soru_dondu = true;
    });
    isler.calistir([&] {
        std::this_thread::sleep_for(80ms);
        depo_isi_bitti = true;
    });
    std::this_thread::sleep_for(20ms);
    arka_isleri_kapat();
    EXPECT_TRUE(depo_isi_bitti);
    EXPECT_TRUE(soru_dondu);
    EXPECT_TRUE(yanitsiz);
    EXPECT_TRUE(arka_isler_kapandi());

    // Nothing new starts once closed; the question posted earlier is never asked.
    bool basladi = false;
    isler.calistir([&] { basladi = true; });
    QTest::qWait(30);
    EXPECT_FALSE(basladi);
    EXPECT_EQ(isler.calisan(), 0);
    arka_isleri_ac();
}

} // namespace

// What the add-note pop-up stores: the trimmed text, today's date and the optional reminder.
#include "core/servisler/not_ekleme.h"
#include "core/veritabani/dbmanager.h"
#include "depo_ornekleri.h"
#include "support/gecici_klasor.h"
#include "support/qt_yazdir.h"

#include <gtest/gtest.h>

using namespace mirvelta;

namespace {

class NotEkleme : public ::testing::Test {
protected:
    test::GeciciOrtam ortam;
    DBManager depo;
    qint64 dosya = depo.dosya_ekle(test::ornek_dosya(QStringLiteral("U-1")));

    // (tarih, icerik, hatirlatma_tarihi) of every note of the file, in insertion order.
    QList<QVariantList> notlar() {
        return depo
            .sorgula(QStringLiteral("SELECT tarih, icerik, hatirlatma_tarihi FROM notlar WHERE dosya_id = ? "
                                    "ORDER BY id"),
                     {dosya})
            .satirlar;
    }
};

TEST_F(NotEkleme, HatirlatmaliVeHatirlatmasiz) {
    const QDate bugun(2025, 3, 4);
    struct Vaka {
        NotFormu form;
        QString icerik;
        QString hatirlatma;
    };
    const Vaka vakalar[] = {
        {{QStringLiteral("  Taraf aranacak.\n"), true, QDate(2025, 3, 15)},
         QStringLiteral("Taraf aranacak."),
         QStringLiteral("15.03.2025")},
        // A date picked while the box is off: no reminder.
        {{QStringLiteral("Belge geldi"), false, QDate(2025, 3, 15)},
         QStringLiteral("Belge geldi"),
         QString()},
        // A date that does not read: no reminder.
        {{QStringLiteral("Tarihsiz"), true, QDate()}, QStringLiteral("Tarihsiz"), QString()},
        {{QStringLiteral("iki\nsatır"), true, QDate(2099, 1, 2)},
         QStringLiteral("iki\nsatır"),
         QStringLiteral("02.01.2099")},
    };
    for (const Vaka& v : vakalar) {
        EXPECT_EQ(not_formunu_kaydet(depo, dosya, v.form, bugun), NotEklemeSonucu::Eklendi);
    }
    const auto satirlar = notlar();
    ASSERT_EQ(satirlar.size(), std::size(vakalar));
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(satirlar.at(i).at(0).toString(), QStringLiteral("04.03.2025"));
        EXPECT_EQ(satirlar.at(i).at(1).toString(), vakalar[i].icerik);
        // No reminder is stored as empty text, never as NULL.
        EXPECT_FALSE(satirlar.at(i).at(2).isNull());
        EXPECT_EQ(satirlar.at(i).at(2).toString(), vakalar[i].hatirlatma);
    }
    EXPECT_TRUE(depo.kayit_bekliyor());

    // The stored reminder is the one the header's reminder check reads.
    const auto vadeli = depo.hatirlatma_bekleyen_notlar();
    ASSERT_EQ(vadeli.size(), 1);
    EXPECT_EQ(vadeli.at(0).icerik, std::optional<QString>(QStringLiteral("Taraf aranacak.")));
}

TEST_F(NotEkleme, BosNotSaklanmaz) {
    for (const QString& metin : {QString(), QStringLiteral("   "), QStringLiteral(" \n\t\n ")}) {
        EXPECT_EQ(not_formunu_kaydet(depo, dosya, {metin, true, QDate(2025, 3, 15)}),
                  NotEklemeSonucu::BosNot);
    }
    EXPECT_TRUE(notlar().isEmpty());
}

TEST_F(NotEkleme, BugununTarihi) {
    ASSERT_EQ(not_formunu_kaydet(depo, dosya, {QStringLiteral("x"), false, {}}), NotEklemeSonucu::Eklendi);
    EXPECT_EQ(notlar().value(0).value(0).toString(),
              QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
}

TEST_F(NotEkleme, DepoHatasiCagiranaUlasir) {
    depo.shutdown();
    EXPECT_THROW(not_formunu_kaydet(depo, dosya, {QStringLiteral("x"), false, {}}), VeritabaniHatasi);
}

} // namespace

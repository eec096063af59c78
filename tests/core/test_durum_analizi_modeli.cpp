/*
 * Checks the rules that turn a list of files into the deadline view: remaining days, tags, fee
 * totals, filters, search and table cells. Rows made by dosya() go through kur(), which hands them
 * to durum_gorunumu_kur, and the returned DurumGorunumu is compared row by row and card by card.
 * The current day is passed in as BUGUN, so the expected day counts don't depend on when the tests
 * run. The last test feeds the built rows on to DurumTabloModeli, and the one before it also calls
 * the signature and limit functions directly.
 */
#include "core/modeller/durum_analizi_modeli.h"

#include "support/model_denetimi.h"

#include <gtest/gtest.h>

using namespace mirvelta;

namespace {

const QDate BUGUN(2026, 3, 31);

// A conciliation file (30 days) whose remaining days are `kalan` today.
DosyaListeSatiri dosya(qint64 id, int kalan, const QString& ucret = {}, const QString& durum = {},
                       const QString& no = {}) {
    DosyaListeSatiri d;
    d.id = id;
    d.uzlastirma_no = no.isEmpty() ? QStringLiteral("2026/%1").arg(id) : no;
    // The start date is counted back from the end of the 30-day term: kalan 5 gives 06.03.2026, 25
    // days before BUGUN, and kalan 40 gives 10.04.2026, ten days after it. This holds only while
    // both extensions are 0.
    d.gorevlendirme_tarihi = BUGUN.addDays(kalan - 30).toString(QStringLiteral("dd.MM.yyyy"));
    d.ek_sure_1 = 0;
    d.ek_sure_2 = 0;
    d.ucret_miktari = ucret;
    d.ucret_durumu = durum;
    return d;
}

DurumGorunumu kur(const QList<DosyaListeSatiri>& d, int limit = 5, DurumFiltresi f = DurumFiltresi::Tumu,
                  const QString& arama = {}, CalismaModu mod = CalismaModu::Uzlastirma) {
    return durum_gorunumu_kur(d, limit, f, arama, mod, QStringLiteral("imza"), BUGUN);
}

} // namespace

TEST(DurumAnalizi, KalanGunlerEtiketVeMetinSinirDegerleri) {
    struct Durum {
        int limit;
        int kalan;
        QString metin;
        DurumEtiketi etiket;
    };
    // With limit 5, 4 days is critical, 5 to 14 is a warning and 15 is normal. The last row shows
    // that the warning band moves with the limit: 19 days is still a warning when the limit is 10.
    const QList<Durum> tablo{
        {5, -3, QStringLiteral("⚠️ -3 GÜN (GEÇTİ)"), DurumEtiketi::Kritik},
        {5, 4, QStringLiteral("🔥 4 Gün Kaldı"), DurumEtiketi::Kritik},
        {5, 5, QStringLiteral("5"), DurumEtiketi::Uyari},
        {5, 14, QStringLiteral("14"), DurumEtiketi::Uyari},
        {5, 15, QStringLiteral("15"), DurumEtiketi::Normal},
        {10, 9, QStringLiteral("🔥 9 Gün Kaldı"), DurumEtiketi::Kritik},
        {10, 19, QStringLiteral("19"), DurumEtiketi::Uyari},
    };
    for (const Durum& d : tablo) {
        const DurumGorunumu g = kur({dosya(1, d.kalan)}, d.limit);
        ASSERT_EQ(g.satirlar.size(), 1);
        EXPECT_EQ(g.satirlar[0].kalan_metni, d.metin) << d.limit << " " << d.kalan;
        EXPECT_EQ(g.satirlar[0].etiket, d.etiket) << d.limit << " " << d.kalan;
        EXPECT_EQ(g.kritik, d.etiket == DurumEtiketi::Kritik ? 1 : 0) << d.kalan;
    }
}

TEST(DurumAnalizi, TahsilEdilenYesilAmaKritikSayilirVeKritikFiltresindeYok) {
    const QList<DosyaListeSatiri> d{dosya(1, 2, QStringLiteral("1000"), QStringLiteral("Ödendi")), dosya(2, 3)};
    DurumGorunumu g = kur(d);
    // The card counts both files by their days alone, 2 and 3 against a limit of 5, although the
    // paid one is tagged as a success.
    EXPECT_EQ(g.kritik, 2);
    EXPECT_EQ(g.satirlar[0].etiket, DurumEtiketi::Basari);
    EXPECT_EQ(g.satirlar[0].durum_metni, QStringLiteral("✅ Tahsil Edildi"));
    EXPECT_EQ(g.satirlar[1].durum_metni, QStringLiteral("⏳ Bekliyor"));
    // The filter goes by the tag, not by the days, so it returns one row while the card counts
    // two.
    g = kur(d, 5, DurumFiltresi::Kritik);
    ASSERT_EQ(g.satirlar.size(), 1);
    EXPECT_EQ(g.satirlar[0].id, 2);
    EXPECT_EQ(g.acik, 2); // counted before the filter
}

TEST(DurumAnalizi, TarihsizDosya999VeTarihYok) {
    DosyaListeSatiri d = dosya(1, 0);
    // Without a start date no term can be computed; 999 stands in for the days and keeps the file
    // far above the limit.
    d.gorevlendirme_tarihi = QString();
    const DurumGorunumu g = kur({d});
    EXPECT_EQ(g.satirlar[0].kalan_metni, QStringLiteral("999"));
    EXPECT_EQ(g.satirlar[0].asama, QStringLiteral("Tarih Yok"));
    EXPECT_EQ(g.satirlar[0].etiket, DurumEtiketi::Normal);
}

TEST(DurumAnalizi, UcretToplamlariDeponunParaOkuyucusuyla) {
    // The store's money reader: "1.000" is a thousand and "1.250,50" is 1250.50.
    const QList<DosyaListeSatiri> d{
        dosya(1, 20, QStringLiteral("1500"), QStringLiteral("Bekliyor")),
        dosya(2, 20, QStringLiteral("500"), QString()),
        dosya(3, 20, QStringLiteral("1.000"), QStringLiteral("Ödendi")),
        dosya(4, 20, QStringLiteral("1.250,50"), QStringLiteral("Ödendi")),
        dosya(5, 20, QStringLiteral("abc"), QStringLiteral("Bekliyor")),
        dosya(6, 20, QStringLiteral("700"), QStringLiteral("İptal")),
    };
    const DurumGorunumu g = kur(d);
    // 1500 + 500 are pending and 1000 + 1250,50 are collected. The cancelled 700 goes into neither
    // sum, and the unreadable "abc" adds 0.
    EXPECT_DOUBLE_EQ(g.bekleyen, 2000.0);
    EXPECT_DOUBLE_EQ(g.tahsil, 2250.5);
    EXPECT_EQ(g.kart_degeri(DurumFiltresi::Bekleyen), QStringLiteral("2.000 TL"));
    // The card shows whole lira, so 2250,50 appears as 2.250, while a row keeps its kuruş, as in
    // 1.250,50 TL below.
    EXPECT_EQ(g.kart_degeri(DurumFiltresi::Tahsil), QStringLiteral("2.250 TL"));
    EXPECT_EQ(g.kart_degeri(DurumFiltresi::Tumu), QStringLiteral("6"));
    EXPECT_EQ(g.satirlar[0].ucret_metni, QStringLiteral("1.500 TL"));
    EXPECT_EQ(g.satirlar[3].ucret_metni, QStringLiteral("1.250,50 TL"));
    EXPECT_EQ(g.satirlar[4].ucret_metni, QStringLiteral("0 TL"));
    EXPECT_EQ(kur(d, 5, DurumFiltresi::Bekleyen).satirlar.size(), 3); // the empty state counts as pending
    EXPECT_EQ(kur(d, 5, DurumFiltresi::Tahsil).satirlar.size(), 2);
}

TEST(DurumAnalizi, AramaNumaraAsamaVeDurumdaIsimlerdeDegil) {
    DosyaListeSatiri ek = dosya(1, 20, {}, {}, QStringLiteral("2026/77"));
    ek.ek_sure_1 = 1;
    // The start is 24.02.2026, 35 days back, so the basic 30 days are over and the first extension
    // puts the file in the "Ek Süre" stage.
    ek.gorevlendirme_tarihi = BUGUN.addDays(-35).toString(QStringLiteral("dd.MM.yyyy"));
    const QList<DosyaListeSatiri> d{ek, dosya(2, 20, {}, QStringLiteral("Ödendi"), QStringLiteral("2026/88"))};
    EXPECT_EQ(kur(d).satirlar.size(), 2);
    // The lower-case text has to find the stage "Ek Süre", so the match ignores case, Turkish
    // letters included.
    DurumGorunumu g = kur(d, 5, DurumFiltresi::Tumu, QStringLiteral("ek süre"));
    ASSERT_EQ(g.satirlar.size(), 1);
    EXPECT_EQ(g.satirlar[0].asama, QStringLiteral("Ek Süre"));
    EXPECT_EQ(g.acik, 2);
    EXPECT_EQ(kur(d, 5, DurumFiltresi::Tumu, QStringLiteral("ödendi")).satirlar.size(), 1);
    EXPECT_EQ(kur(d, 5, DurumFiltresi::Tumu, QStringLiteral("/88")).satirlar.size(), 1);
    EXPECT_EQ(kur(d, 5, DurumFiltresi::Tumu, QStringLiteral("ayşe")).satirlar.size(), 0);
}

TEST(DurumAnalizi, BaslikImzaVeUyariLimiti) {
    EXPECT_EQ(kur({}, 5, DurumFiltresi::Tumu, {}, CalismaModu::Arabuluculuk).baslik,
              QStringLiteral("DURUM ANALİZİ (ARABULUCULUK)"));
    EXPECT_EQ(kur({}).baslik, QStringLiteral("DURUM ANALİZİ (UZLAŞTIRMA)"));
    const QList<DosyaListeSatiri> d{dosya(9, 1), dosya(4, 1)};
    // The parts are the row count, an id (here that of the last row), the filter, the search text
    // and the mode.
    EXPECT_EQ(durum_veri_imzasi(d, DurumFiltresi::Kritik, QStringLiteral("ek"), CalismaModu::Uzlastirma),
              QStringLiteral("2_4_Kritik_ek_Uzlaştırma"));
    // An empty list gives 0 for both numbers, and an empty search text leaves two underscores in a
    // row.
    EXPECT_EQ(durum_veri_imzasi({}, DurumFiltresi::Tumu, {}, CalismaModu::Arabuluculuk),
              QStringLiteral("0_0_Tümü__Arabuluculuk"));
    // A fraction is cut off after either separator, so 7.9 and 7,9 both give 7. Unreadable or
    // empty text falls back to 5, but a negative number is returned as it is.
    for (const auto& [metin, beklenen] : QList<std::pair<QString, int>>{
             {QStringLiteral("7"), 7}, {QStringLiteral("7.9"), 7}, {QStringLiteral("7,9"), 7},
             {QStringLiteral("abc"), 5}, {QString(), 5}, {QStringLiteral("-2"), -2}}) {
        EXPECT_EQ(uyari_limiti_oku(metin), beklenen) << metin.toStdString();
    }
}

TEST(DurumAnalizi, TabloModeliBasliklarVeEtiketler) {
    DurumTabloModeli m;
    test::model_denetle(m);
    m.satirlari_ayarla(kur({dosya(1, -1), dosya(2, 40)}).satirlar);
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.columnCount(), 7);
    EXPECT_EQ(m.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Kalan Süre"));
    EXPECT_EQ(m.data(m.index(0, 0)).toLongLong(), 1);
    EXPECT_EQ(m.data(m.index(0, 4)).toString(), QStringLiteral("⚠️ -1 GÜN (GEÇTİ)"));
    // The tag is read through its own role and compared as an int, here on column 0 and not on the
    // remaining-time column.
    EXPECT_EQ(m.data(m.index(0, 0), DurumTabloModeli::EtiketRolu).toInt(), int(DurumEtiketi::Kritik));
    EXPECT_EQ(m.data(m.index(1, 0), DurumTabloModeli::EtiketRolu).toInt(), int(DurumEtiketi::Normal));
}

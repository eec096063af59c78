// Fees, collections, the money reader, the dashboard figures and the data maintenance of the store.
#include "core/araclar/ucret.h"
#include "core/veritabani/dbmanager.h"
#include "depo_ornekleri.h"
#include "support/gecici_klasor.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>
#include <functional>
#include <limits>

using namespace mirvelta;
using test::ornek_dosya;
using test::ornek_taraf;

namespace {

// These two texts are the mode of a case file. The tests hand them to the store and expect them to
// be matched letter for letter. Some calls below leave the mode out: get_dashboard_stats() then
// answers for UZL, while finans_listesi_getir() answers for ARB.
const QString UZL = QStringLiteral("Uzlaştırma");
const QString ARB = QStringLiteral("Arabuluculuk");

// googletest builds a new fixture object for each TEST_F, so each test starts with an empty store,
// and the ids and file numbers it expects do not depend on the tests before it. The tests prepare
// rows through dosya(), call the store, and check the result through the store's own readers or,
// for the stored fee text and state, through ucret().
class Finans : public ::testing::Test {
protected:
    // Must stay above depo: members are built in the order of declaration and destroyed in
    // reverse, so the environment is in place before the store is constructed and is still there
    // when the store is destroyed.
    test::GeciciOrtam ortam;
    DBManager depo;

    // A file with the given columns set (test-only: the column names are fixed texts of the test).
    qint64 dosya(const QString& mod, const QList<std::pair<const char*, QVariant>>& sutunlar = {}) {
        // The counter is raised before use, so the first file of a test is "N-1". FinansListesi
        // and BakimVeVeriDurumu compare with that number.
        const qint64 id = depo.dosya_ekle(ornek_dosya(QStringLiteral("N-%1").arg(++sayac_), mod));
        for (const auto& [sutun, deger] : sutunlar) {
            // SQL cannot bind a column name, so it is put into the statement as text, while the
            // value and the id are bound. Writing past the store's setters lets a test hold states
            // such as NULL, a fee text that is no number, or a fee text that disagrees with the
            // amounts. An empty QVariant() stores NULL.
            depo.calistir(QStringLiteral("UPDATE dosyalar SET %1 = ? WHERE id = ?").arg(QLatin1String(sutun)),
                          {deger, id});
        }
        return id;
    }
    // Reads the two columns straight from the row, so a test sees what was stored and not what a
    // store method makes of it.
    std::pair<QString, QString> ucret(qint64 id) {
        const auto r = depo.tek_satir(
            QStringLiteral("SELECT ucret_miktari, ucret_durumu FROM dosyalar WHERE id = ?"), {id});
        // The row is used without a check, so the id must belong to a file that exists. A NULL
        // column comes back here as an empty text.
        return {r->at(0).toString(), r->at(1).toString()};
    }

private:
    // Belongs to the fixture object, so the numbering starts again at 1 in each test.
    int sayac_ = 0;
};

// _parse_money is called on the class and needs no open store, so this test does without the
// fixture.
TEST(ParaOkuma, OrnekTablosu) {
    struct Vaka {
        QVariant girdi;
        double beklenen;
    };
    // What the rows pin down: a comma followed by three digits groups thousands ("12,345" is
    // 12345), otherwise it is the decimal sign ("12,5" is 12.5, "0,05" is 0.05). With several dots
    // the digits after the last one decide: "1.2.3" is 12.3 but "1.000.000" is a million. A
    // currency sign, blanks and trailing words are ignored, a minus counts only once and in front,
    // and text that gives no number is 0, as is NULL.
    const Vaka vakalar[] = {
        {QStringLiteral("1.250,50"), 1250.5},
        {QStringLiteral("1,250"), 1250.0},
        {QStringLiteral("12,5"), 12.5},
        {QStringLiteral("1.500 TL"), 1500.0},
        {QStringLiteral("₺2.000,00"), 2000.0},
        {QStringLiteral("1250.50"), 1250.5},
        {QStringLiteral(",5"), 0.5},
        {QStringLiteral("0,05"), 0.05},
        {QStringLiteral("-150"), -150.0},
        {QStringLiteral("5000 TL + KDV"), 5000.0},
        {QStringLiteral("12,345"), 12345.0},
        {QStringLiteral("1.2.3"), 12.3},
        {QStringLiteral("12-5"), 0.0},
        {QStringLiteral("yok"), 0.0},
        {QStringLiteral("-"), 0.0},
        {QStringLiteral(" 1 250,5 TL "), 1250.5},
        {QStringLiteral("-,5"), -0.5},
        {QStringLiteral("--5"), 0.0},
        {QStringLiteral("."), 0.0},
        {QStringLiteral("1.000.000"), 1000000.0},
        {QStringLiteral("   "), 0.0},
        {QStringLiteral(""), 0.0},
        {QVariant(), 0.0},
        {QVariant(1250.5), 1250.5},
        {QVariant(1500), 1500.0},
        {QString(400, QLatin1Char('9')), 0.0}, // too large for a finite number
    };
    for (const Vaka& v : vakalar) {
        const double sonuc = DBManager::_parse_money(v.girdi);
        // The amounts are summed later, and one infinite or NaN value would spoil the whole sum,
        // so finiteness is asked of each row in its own right.
        EXPECT_TRUE(std::isfinite(sonuc));
        EXPECT_DOUBLE_EQ(sonuc, v.beklenen) << v.girdi.toString().toStdString();
    }
    // What dosya_finans_guncelle writes reads back to the same amount.
    for (double d : {0.0, 0.5, 12.25, 1250.5, 999999.99, 1234567.89}) {
        // The amounts have at most two decimals, because the fee text keeps two: 1250.5 is written
        // as "1.250,50" and must read back as 1250.5. 1234567.89 adds a second thousands group to
        // the round trip.
        EXPECT_DOUBLE_EQ(DBManager::_parse_money(para_bicimi(d)), d);
    }
}

// The state is "Ödendi" only when something was agreed and the collected amount reaches it. A
// negative or absent amount is stored as 0 before that comparison.
TEST_F(Finans, FinansGuncelleUcretDurumuKurali) {
    const qint64 id = dosya(UZL);
    // The first two members are the input, the next two the amounts expected back, and the last
    // two the fee text and the state expected in the row.
    struct Vaka {
        std::optional<double> anlasilan;
        std::optional<double> tahsil;
        double saklanan_anlasilan;
        double saklanan_tahsil;
        QString metin;
        QString durum;
    };
    // 999.99 of 1000 is still open, while 1500 of 1000 is paid and the surplus is kept. With -5
    // and 10 the agreed amount becomes 0, so the 10 collected does not make the file paid. The
    // absent pair comes right after a row that stored 100, so its zeros show that an absent amount
    // overwrites and does not keep the old value. For -0.0 only the text can tell: the doubles
    // compare equal, but "-0,00" would fail.
    const Vaka vakalar[] = {
        {1000.0, 1000.0, 1000.0, 1000.0, QStringLiteral("1.000,00"), QStringLiteral("Ödendi")},
        {1000.0, 1500.0, 1000.0, 1500.0, QStringLiteral("1.000,00"), QStringLiteral("Ödendi")},
        {1000.0, 999.99, 1000.0, 999.99, QStringLiteral("1.000,00"), QStringLiteral("Bekliyor")},
        {1250.5, 0.0, 1250.5, 0.0, QStringLiteral("1.250,50"), QStringLiteral("Bekliyor")},
        {0.0, 0.0, 0.0, 0.0, QStringLiteral("0,00"), QStringLiteral("Bekliyor")},
        {-5.0, 10.0, 0.0, 10.0, QStringLiteral("0,00"), QStringLiteral("Bekliyor")},
        {100.0, -3.0, 100.0, 0.0, QStringLiteral("100,00"), QStringLiteral("Bekliyor")},
        {std::nullopt, std::nullopt, 0.0, 0.0, QStringLiteral("0,00"), QStringLiteral("Bekliyor")},
        {-0.0, 0.0, 0.0, 0.0, QStringLiteral("0,00"), QStringLiteral("Bekliyor")},
    };
    // The rows share one file, so a row also proves that the values of the row before it are fully
    // replaced.
    for (const Vaka& v : vakalar) {
        ASSERT_TRUE(depo.dosya_finans_guncelle(id, v.anlasilan, v.tahsil));
        const auto [a, t] = depo.dosya_finans_getir(id);
        EXPECT_EQ(a, v.saklanan_anlasilan);
        EXPECT_EQ(t, v.saklanan_tahsil);
        EXPECT_EQ(ucret(id), std::make_pair(v.metin, v.durum)) << v.metin.toStdString();
    }

    // A non-finite amount is refused and changes nothing.
    ASSERT_TRUE(depo.dosya_finans_guncelle(id, 700.0, 100.0));
    // Each bad value is tried in both positions, next to a valid amount that differs from the
    // stored one (0 against 100, 100 against 700). If the valid half were written before the
    // refusal, the comparison after the loop would show it.
    for (double kotu : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(depo.dosya_finans_guncelle(id, kotu, 0.0));
        EXPECT_FALSE(depo.dosya_finans_guncelle(id, 100.0, kotu));
    }
    EXPECT_EQ(depo.dosya_finans_getir(id), std::make_pair(700.0, 100.0));
}

// A collection is added to what was collected before, and the state is worked out again from the
// new sum.
TEST_F(Finans, TahsilatEkle) {
    const qint64 id = dosya(UZL);
    ASSERT_TRUE(depo.dosya_finans_guncelle(id, 1000.0, 0.0));
    // Unlike dosya_finans_guncelle, which accepts 0 and turns a negative amount into 0, adding a
    // collection refuses both, along with NaN and infinity.
    for (double kotu : {0.0, -10.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(depo.dosya_tahsilat_ekle(id, kotu));
    }
    EXPECT_EQ(depo.dosya_finans_getir(id), std::make_pair(1000.0, 0.0));

    // 600 of 1000 leaves the file open. The second 600 makes 1200, which passes the agreed amount,
    // so the state turns to "Ödendi" and the 200 too much is kept.
    EXPECT_TRUE(depo.dosya_tahsilat_ekle(id, 600.0));
    EXPECT_EQ(ucret(id).second, QStringLiteral("Bekliyor"));
    EXPECT_TRUE(depo.dosya_tahsilat_ekle(id, 600.0));
    EXPECT_EQ(depo.dosya_finans_getir(id), std::make_pair(1000.0, 1200.0));
    EXPECT_EQ(ucret(id), std::make_pair(QStringLiteral("1.000,00"), QStringLiteral("Ödendi")));

    // NULL amounts count as 0; nothing agreed stays "Bekliyor"; the fee text is not touched.
    const qint64 bos = dosya(UZL, {{"ucret_anlasilan", QVariant()},
                                   {"ucret_tahsil_edilen", QVariant()},
                                   {"ucret_miktari", QStringLiteral("serbest metin")}});
    // Reading NULL amounts gives 0. In SQL, NULL + 50 is NULL, so the 50 expected below is reached
    // only if the addition, too, takes NULL as 0.
    EXPECT_EQ(depo.dosya_finans_getir(bos), std::make_pair(0.0, 0.0));
    EXPECT_TRUE(depo.dosya_tahsilat_ekle(bos, 50.0));
    EXPECT_EQ(depo.dosya_finans_getir(bos), std::make_pair(0.0, 50.0));
    EXPECT_EQ(ucret(bos), std::make_pair(QStringLiteral("serbest metin"), QStringLiteral("Bekliyor")));

    // A missing file: true, nothing changes.
    EXPECT_TRUE(depo.dosya_tahsilat_ekle(99, 10.0));
    // No file has the id 99, and reading its amounts gives zeros and no error. The true above
    // therefore means that the statement ran, not that a file was found.
    EXPECT_EQ(depo.dosya_finans_getir(99), std::make_pair(0.0, 0.0));
}

// Covers where the list takes its amounts from: the stored amounts if there are some, otherwise
// the fee text, with the whole of it counted as collected when the fee state says paid.
TEST_F(Finans, FinansListesi) {
    // Both stored amounts are left alone here, so 2750 has to come from the text. The blanks
    // around "Ödendi" must not keep it from counting as paid.
    const qint64 metinden = dosya(ARB, {{"ucret_miktari", QStringLiteral("2.750 TL")},
                                        {"ucret_durumu", QStringLiteral(" Ödendi ")},
                                        {"bassavcilik", QStringLiteral("İzmir Arabuluculuk Bürosu")}});
    // Two parties in one file: the list must still give the file a single row, with the party
    // added first.
    depo.taraf_ekle(metinden, ornek_taraf(QStringLiteral("İlk Taraf")));
    depo.taraf_ekle(metinden, ornek_taraf(QStringLiteral("İkinci Taraf")));
    const qint64 bekleyen =
        dosya(ARB, {{"ucret_miktari", QStringLiteral("1.000")}, {"ucret_durumu", QVariant()}});
    // NULL in the number and in bassavcilik, and no party at all: the row must still appear, with
    // empty texts in those places.
    const qint64 sifir = dosya(ARB, {{"uzlastirma_no", QVariant()}, {"bassavcilik", QVariant()}});
    const qint64 saklanan = dosya(ARB, {{"ucret_miktari", QStringLiteral("9.999")}});
    // Gives the file real amounts, so its row must show 800 and 200 and not an amount taken from a
    // fee text.
    ASSERT_TRUE(depo.dosya_finans_guncelle(saklanan, 800.0, 200.0));
    dosya(UZL, {{"ucret_miktari", QStringLiteral("5")}}); // the other mode

    // Called without a mode it gives the four mediation files, the last added first, and leaves
    // out the conciliation file.
    const auto liste = depo.finans_listesi_getir();
    ASSERT_EQ(liste.size(), 4);
    EXPECT_EQ(liste.at(0).id, saklanan);
    EXPECT_EQ(liste.at(0).ucret_anlasilan, 800.0);
    EXPECT_EQ(liste.at(0).ucret_tahsil, 200.0);
    // What remains is agreed less collected: 800 - 200 = 600. Anything above 0 here reads "Ödeme
    // Bekliyor".
    EXPECT_EQ(liste.at(0).kalan, 600.0);
    EXPECT_EQ(liste.at(0).durum, QStringLiteral("Ödeme Bekliyor"));

    const FinansSatiri& s = liste.at(1);
    EXPECT_EQ(s.id, sifir);
    EXPECT_EQ(s.dosya_no, QStringLiteral(""));
    EXPECT_EQ(s.bassavcillik, QStringLiteral(""));
    EXPECT_EQ(s.taraf, QStringLiteral(""));
    EXPECT_EQ(s.kalan, 0.0);
    // A file with nothing agreed has nothing left to pay and counts as finished.
    EXPECT_EQ(s.durum, QStringLiteral("Tamamlandı"));

    EXPECT_EQ(liste.at(2).id, bekleyen);
    EXPECT_EQ(liste.at(2).ucret_anlasilan, 1000.0);
    EXPECT_EQ(liste.at(2).ucret_tahsil, 0.0);
    EXPECT_EQ(liste.at(2).durum, QStringLiteral("Ödeme Bekliyor"));

    const FinansSatiri& m = liste.at(3);
    EXPECT_EQ(m.id, metinden);
    EXPECT_EQ(m.dosya_no, QStringLiteral("N-1"));
    EXPECT_EQ(m.taraf, QStringLiteral("İlk Taraf"));
    EXPECT_EQ(m.bassavcillik, QStringLiteral("İzmir Arabuluculuk Bürosu"));
    EXPECT_EQ(m.ucret_anlasilan, 2750.0);
    // The paid state makes the whole 2750 count as collected, so 0 remains.
    EXPECT_EQ(m.ucret_tahsil, 2750.0);
    EXPECT_EQ(m.kalan, 0.0);
    EXPECT_EQ(m.durum, QStringLiteral("Tamamlandı"));

    EXPECT_EQ(depo.finans_listesi_getir(UZL).size(), 1);
}

// With no files the averages and rates have nothing to divide by, and they must come out as 0 and
// "--" rather than as NaN or an error.
TEST_F(Finans, BosVeritabaniIstatistikleri) {
    for (const QString& mod : {UZL, ARB}) {
        const IstatistikSozlugu s = depo.get_dashboard_stats(mod);
        EXPECT_EQ(s.toplam, 0);
        EXPECT_EQ(s.acik, 0);
        EXPECT_EQ(s.kapali, 0);
        EXPECT_EQ(s.odendi, 0);
        EXPECT_EQ(s.odenmeyen, 0);
        EXPECT_EQ(s.saglanan, 0);
        EXPECT_EQ(s.saglanmayan, 0);
        EXPECT_EQ(s.toplam_tutar, 0.0);
        EXPECT_EQ(s.odendi_tutar, 0.0);
        EXPECT_EQ(s.ortalama_kapanis, 0.0);
        EXPECT_EQ(s.lider_alan, QStringLiteral("--"));
        EXPECT_EQ(s.lider_oran, 0.0);
        EXPECT_FALSE(s.kritik);
    }
}

TEST_F(Finans, KarisikVeritabaniIstatistikleri) {
    const QString kapali = QStringLiteral("Kapalı");
    // Conciliation
    dosya(UZL, {{"sonuc", QStringLiteral("Uzlaşma Sağlandı")},
                {"ucret_miktari", QStringLiteral("1.000 TL")},
                {"ucret_durumu", QStringLiteral("Ödendi")},
                {"konu", QStringLiteral("Hakaret")}}); // open: still counted as saglanan
    // 1 March to 11 March is 10 days. The next file has 20 days with its first date written with
    // slashes, so the average expected below is (10 + 20) / 2 = 15.
    dosya(UZL, {{"durum", kapali},
                {"sonuc", QStringLiteral("Uzlaşma Sağlandı")},
                {"konu", QStringLiteral("Hakaret")},
                {"gorevlendirme_tarihi", QStringLiteral("01.03.2025")},
                {"kapanma_tarihi", QStringLiteral("11.03.2025")}});
    dosya(UZL, {{"durum", kapali},
                {"sonuc", QStringLiteral("Uzlaşma Sağlanmadı")},
                {"konu", QStringLiteral("Hakaret")},
                {"ucret_miktari", QStringLiteral("500")},
                {"gorevlendirme_tarihi", QStringLiteral("01/03/2025")},
                {"kapanma_tarihi", QStringLiteral("21.03.2025")}});
    dosya(UZL, {{"durum", kapali},
                {"sonuc", QStringLiteral("Kısmi Uzlaşma")},
                {"ucret_durumu", QVariant()},
                {"ucret_miktari", QStringLiteral("abc")}});
    // Mediation
    dosya(ARB,
          {{"sonuc", QStringLiteral("Anlaşma")}, {"arabulucu_turu", QStringLiteral("Tüketici")}}); // open
    // The one paid mediation file. Its 2000.5 is the whole total as well as the paid total, so the
    // fee texts of the other mediation files must read as 0.
    dosya(ARB, {{"durum", kapali},
                {"sonuc", QStringLiteral("Anlaşma")},
                {"arabulucu_turu", QStringLiteral("Tüketici")},
                {"ucret_miktari", QStringLiteral("2.000,50")},
                {"ucret_durumu", QStringLiteral("Ödendi")}});
    dosya(ARB, {{"durum", kapali},
                {"sonuc", QStringLiteral("Kısmi Anlaşma")},
                {"arabulucu_turu", QStringLiteral("Tüketici")}});
    dosya(ARB, {{"durum", kapali},
                {"sonuc", QStringLiteral("Anlaşamama")},
                {"arabulucu_turu", QStringLiteral("İş Hukuku")}});
    dosya(ARB, {{"durum", kapali},
                {"sonuc", QStringLiteral("Sürecin Sona Ermesi")},
                {"arabulucu_turu", QStringLiteral("İş Hukuku")}});
    dosya(ARB, {{"durum", kapali}, {"sonuc", QStringLiteral("Uzlaşma Sağlandı")}});

    // Four conciliation files were made, and none of the six mediation files may leak into these
    // figures.
    const IstatistikSozlugu u = depo.get_dashboard_stats();
    EXPECT_EQ(u.toplam, 4);
    EXPECT_EQ(u.acik, 1);
    EXPECT_EQ(u.kapali, 3);
    EXPECT_EQ(u.odendi, 1);
    EXPECT_EQ(u.odenmeyen, 2); // NULL counts in neither
    EXPECT_EQ(u.saglanan, 2);
    EXPECT_EQ(u.saglanmayan, 1); // "Kısmi Uzlaşma" counts in neither
    // 1000 + 500. The text "abc" adds 0 and does not spoil the sum.
    EXPECT_EQ(u.toplam_tutar, 1500.0);
    EXPECT_EQ(u.odendi_tutar, 1000.0);
    EXPECT_EQ(u.ortalama_kapanis, 15.0);
    EXPECT_EQ(u.lider_alan, QStringLiteral("Hakaret"));
    // Two closed files have the subject "Hakaret", one with success and one without: 50 percent.
    // If the open one counted, it would be two of three.
    EXPECT_DOUBLE_EQ(u.lider_oran, 50.0);

    const IstatistikSozlugu a = depo.get_dashboard_stats(ARB);
    EXPECT_EQ(a.toplam, 6);
    EXPECT_EQ(a.acik, 1);
    EXPECT_EQ(a.kapali, 5);
    EXPECT_EQ(a.odendi, 1);
    EXPECT_EQ(a.odenmeyen, 5);
    EXPECT_EQ(a.saglanan, 2);    // closed "Anlaşma" and "Kısmi Anlaşma"; the open one does not count
    // The two are "Anlaşamama" and "Sürecin Sona Ermesi".
    EXPECT_EQ(a.saglanmayan, 2); // "Uzlaşma Sağlandı" is no mediation result
    EXPECT_EQ(a.toplam_tutar, 2000.5);
    EXPECT_EQ(a.odendi_tutar, 2000.5);
    EXPECT_EQ(a.ortalama_kapanis, 0.0); // the closed ones have no closing date
    EXPECT_EQ(a.lider_alan, QStringLiteral("Tüketici"));
    // Both closed "Tüketici" files succeeded, since a partial agreement counts as success: 2 of 2.
    // "İş Hukuku" has 0 of 2.
    EXPECT_DOUBLE_EQ(a.lider_oran, 100.0);
}

TEST_F(Finans, OrtalamaKapanisSuresi) {
    const QString kapali = QStringLiteral("Kapalı");
    const auto kapanan = [&](const QVariant& gorev, const QVariant& kapanma,
                             const QString& durum = QStringLiteral("Kapalı")) {
        // Writes both dates exactly as given, so texts that are no dates, blanks and NULL reach
        // the average as they are.
        dosya(UZL, {{"durum", durum}, {"gorevlendirme_tarihi", gorev}, {"kapanma_tarihi", kapanma}});
    };
    // No closed file gives 0, not a division by zero.
    EXPECT_EQ(depo.get_ortalama_kapanis_suresi(), 0.0);
    kapanan(QStringLiteral("01.03.2025"), QStringLiteral("11.03.2025")); // 10
    kapanan(QStringLiteral("1/3/2025"), QStringLiteral("21.3.2025"));    // 20
    // A negative span is left out, not averaged in: counting it as -10 would pull the average down
    // from 15.
    kapanan(QStringLiteral("20.03.2025"), QStringLiteral("10.03.2025")); // closed before assignment
    kapanan(QStringLiteral("01.03.2025"), QStringLiteral("30.02.2025")); // no such day
    kapanan(QStringLiteral("01.03.2025"), QStringLiteral("yakında"));
    kapanan(QStringLiteral("01.03.2025"), QStringLiteral(""));
    kapanan(QVariant(), QStringLiteral("11.03.2025"));
    // This would add 334 days if open files counted, so a slip here would show clearly in the
    // average.
    kapanan(QStringLiteral("01.01.2025"), QStringLiteral("01.12.2025"), QStringLiteral("Açık")); // not closed
    // Of the eight files only the first two count: (10 + 20) / 2.
    EXPECT_DOUBLE_EQ(depo.get_ortalama_kapanis_suresi(), 15.0);
    EXPECT_EQ(depo.get_ortalama_kapanis_suresi(ARB), 0.0);

    // A file closed on the day it was assigned is a valid span and must enter the divisor: (10 +
    // 20 + 0) / 3 = 10.
    kapanan(QStringLiteral("01.03.2025"), QStringLiteral("01.03.2025")); // 0 days counts
    EXPECT_DOUBLE_EQ(depo.get_ortalama_kapanis_suresi(), 10.0);
    kapanan(QStringLiteral(" 01.03.2025 "), QStringLiteral("\t31.03.2025 ")); // blanks around: 30 days
    // (10 + 20 + 0 + 30) / 4 = 15.
    EXPECT_DOUBLE_EQ(depo.get_ortalama_kapanis_suresi(), 15.0);
}

TEST_F(Finans, AnlasmasizTahsilatVeSonsuzaTasanToplamlar) {
    // Nothing agreed but something collected: the fee text is not read, the row is settled.
    const qint64 id = dosya(ARB, {{"ucret_miktari", QStringLiteral("1.000")},
                                  {"ucret_durumu", QStringLiteral("Ödendi")},
                                  {"ucret_anlasilan", 0.0},
                                  {"ucret_tahsil_edilen", 300.0}});
    const auto liste = depo.finans_listesi_getir(ARB);
    ASSERT_EQ(liste.size(), 1);
    EXPECT_EQ(liste.at(0).id, id);
    EXPECT_EQ(liste.at(0).ucret_anlasilan, 0.0);
    EXPECT_EQ(liste.at(0).ucret_tahsil, 300.0);
    // 0 - 300 is kept as a negative remainder and not cut to 0. The row is finished because
    // nothing above 0 remains.
    EXPECT_EQ(liste.at(0).kalan, -300.0);
    EXPECT_EQ(liste.at(0).durum, QStringLiteral("Tamamlandı"));

    // Fee texts each finite, whose sum is not: the figures stay finite numbers.
    const QString dev = QString(308, QLatin1Char('9'));
    // Makes sure the input does its job: the text must read as a huge finite number. If it were
    // read as 0, the sums below would be finite for the wrong reason.
    ASSERT_TRUE(std::isfinite(DBManager::_parse_money(dev)));
    ASSERT_GT(DBManager::_parse_money(dev), 1e307);
    // The largest double is about 1.8e308 and each fee is close to 1e308, so the second addition
    // already passes the limit.
    for (int i = 0; i < 3; ++i) {
        dosya(UZL, {{"ucret_miktari", dev}, {"ucret_durumu", QStringLiteral("Ödendi")}});
    }
    EXPECT_TRUE(std::isfinite(depo.get_toplam_ucret(UZL)));
    EXPECT_TRUE(std::isfinite(depo.get_odenen_ucret(UZL)));
    const IstatistikSozlugu st = depo.get_dashboard_stats(UZL);
    EXPECT_TRUE(std::isfinite(st.toplam_tutar));
    EXPECT_TRUE(depo.force_save()); // and the file can still be written
}

// Shows that integrity_check() can fail: a check that returned true for every file would pass the
// other tests.
TEST_F(Finans, BozukVeritabaniniButunlukDenetimiBildirir) {
    ASSERT_TRUE(depo.integrity_check());
    depo.calistir(QStringLiteral("CREATE TABLE bozulacak (a, b)"));
    depo.calistir(QStringLiteral("INSERT INTO bozulacak VALUES (1, 2), (3, 4)"));
    // The index stores the values of column a, here 1 and 3.
    depo.calistir(QStringLiteral("CREATE INDEX bozulacak_a ON bozulacak (a)"));
    // The index's definition changed behind SQLite's back: its entries no longer match the rows.
    depo.calistir(QStringLiteral("PRAGMA writable_schema = ON"));
    // Changes only the text of the definition. The stored index entries still hold 1 and 3, while
    // the definition now speaks of column b with 2 and 4.
    depo.calistir(QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX bozulacak_a ON bozulacak (b)' "
                                 "WHERE name = 'bozulacak_a'"));
    depo.calistir(QStringLiteral("PRAGMA writable_schema = OFF"));
    // SQLite keeps the parsed schema in memory and reads it again only when the schema version
    // changes. Without raising it, the check could go on using the old definition and find nothing
    // wrong.
    const qint64 surum = depo.tek_deger(QStringLiteral("PRAGMA schema_version")).toLongLong();
    depo.calistir(QStringLiteral("PRAGMA schema_version = %1").arg(surum + 1));
    EXPECT_FALSE(depo.integrity_check());
}

// The leading area is the one with the highest success rate among areas with at least two closed
// files. Equal rates go to the area with more files, and then to the name that sorts first. A name
// longer than 15 characters is cut to 12 and gets three dots.
TEST_F(Finans, EnBasariliAlanTablosu) {
    // The counts of closed files to make for one area, with and without success.
    struct Grup {
        QString alan;
        int basarili;
        int basarisiz;
    };
    struct Vaka {
        const char* ad;
        QString mod;
        QList<Grup> gruplar;
        std::optional<std::pair<QString, double>> beklenen;
    };
    const QString tek_dosya = QStringLiteral("Tek");
    // "Tek" has 100 percent but only one file, so "Kira" wins with 1 of 3. In the size tie "A" has
    // 1 of 2 and "B" has 2 of 4: "B" wins although "A" sorts first, so size comes before name.
    // "Ortaklığın Gider" has 16 characters and is cut, "Ortaklığın Gide" has 15 and stays whole.
    // Length is counted in characters, not in UTF-16 units, or the cut could split a letter made
    // of two units.
    const Vaka vakalar[] = {
        {"iki tür, ikincisi tam başarılı",
         ARB,
         {{QStringLiteral("Tüketici"), 1, 1}, {QStringLiteral("İş Hukuku"), 2, 0}},
         std::make_pair(QStringLiteral("İş Hukuku"), 100.0)},
        {"tek dosyalı tür seçilmez",
         ARB,
         {{tek_dosya, 1, 0}, {QStringLiteral("Kira"), 1, 2}},
         std::make_pair(QStringLiteral("Kira"), 100.0 / 3.0)},
        {"yalnız tek dosyalı türler", ARB, {{tek_dosya, 1, 0}, {QStringLiteral("Kira"), 0, 1}}, std::nullopt},
        {"başarısız grup oran 0",
         ARB,
         {{QStringLiteral("Kira"), 0, 2}},
         std::make_pair(QStringLiteral("Kira"), 0.0)},
        {"eşitlikte çok dosyalı",
         ARB,
         {{QStringLiteral("A"), 1, 1}, {QStringLiteral("B"), 2, 2}},
         std::make_pair(QStringLiteral("B"), 50.0)},
        {"eşitlikte adı önce gelen",
         ARB,
         {{QStringLiteral("Ticari"), 1, 1}, {QStringLiteral("Kira"), 1, 1}},
         std::make_pair(QStringLiteral("Kira"), 50.0)},
        {"uzun ad kısalır",
         ARB,
         {{QStringLiteral("Ortaklığın Gider"), 2, 0}},
         std::make_pair(QStringLiteral("Ortaklığın G..."), 100.0)},
        {"15 karakter kısalmaz",
         ARB,
         {{QStringLiteral("Ortaklığın Gide"), 2, 0}},
         std::make_pair(QStringLiteral("Ortaklığın Gide"), 100.0)},
        {"iki birimlik harf bölünmez",
         ARB,
         // Letters outside the basic plane: the cut falls after the 12th character, never inside one.
         {{QString::fromUtf8("\xf0\x9d\x90\x80\xf0\x9d\x90\x81\xf0\x9d\x90\x82 Ticari Alan Adı"), 2, 0}},
         std::make_pair(QString::fromUtf8("\xf0\x9d\x90\x80\xf0\x9d\x90\x81\xf0\x9d\x90\x82 Ticari A..."),
                        100.0)},
        {"on ikinci karakter çift",
         ARB,
         {{QStringLiteral("Kira Hukuku") +
               QString::fromUtf8("\xf0\x9f\x8f\xa0\xf0\x9f\x8f\xa0\xf0\x9f\x8f\xa0xyz"),
           2, 0}},
         std::make_pair(QStringLiteral("Kira Hukuku") + QString::fromUtf8("\xf0\x9f\x8f\xa0") +
                            QStringLiteral("..."),
                        100.0)},
        {"uzlaştırma konuya göre",
         UZL,
         {{QStringLiteral("Hakaret"), 1, 1}, {QStringLiteral("Tehdit"), 2, 1}},
         std::make_pair(QStringLiteral("Tehdit"), 200.0 / 3.0)},
        {"dosyasız", UZL, {}, std::nullopt},
    };
    for (const Vaka& v : vakalar) {
        // The cases share one store, so the files of the case before must go first or they would
        // join the groups of this one.
        depo.calistir(QStringLiteral("DELETE FROM dosyalar"));
        const bool arb = v.mod == ARB;
        const QString basari = arb ? QStringLiteral("Kısmi Anlaşma") : QStringLiteral("Uzlaşma Sağlandı");
        const QString basarisiz = arb ? QStringLiteral("Anlaşamama") : QStringLiteral("Uzlaşma Sağlanmadı");
        // The area is held in a different column for each mode, and so are the result texts that
        // count as success or failure.
        const char* sutun = arb ? "arabulucu_turu" : "konu";
        for (const Grup& g : v.gruplar) {
            // The first basarili files get the successful result, the rest the other one.
            for (int i = 0; i < g.basarili + g.basarisiz; ++i) {
                dosya(v.mod, {{"durum", QStringLiteral("Kapalı")},
                              {"sonuc", i < g.basarili ? basari : basarisiz},
                              {sutun, g.alan}});
            }
            // Open files and files without an area never count.
            dosya(v.mod, {{"sonuc", basari}, {sutun, g.alan}});
        }
        // Three closed successes with NULL and three with an empty area are enough files to win at
        // 100 percent. If such a group counted, even the case "dosyasız" would get an area.
        for (const QVariant& bos_alan : {QVariant(), QVariant(QStringLiteral(""))}) {
            for (int i = 0; i < 3; ++i) {
                dosya(v.mod, {{"durum", QStringLiteral("Kapalı")}, {"sonuc", basari}, {sutun, bos_alan}});
            }
        }
        const auto sonuc = depo.get_en_basarili_alan(v.mod);
        // Stops the test on a mismatch, so both optionals hold a value when they are read below.
        ASSERT_EQ(sonuc.has_value(), v.beklenen.has_value()) << v.ad;
        if (sonuc) {
            EXPECT_EQ(sonuc->first, v.beklenen->first) << v.ad;
            EXPECT_DOUBLE_EQ(sonuc->second, v.beklenen->second) << v.ad;
        }
    }
}

TEST_F(Finans, BakimVeVeriDurumu) {
    const qint64 id = dosya(UZL);
    depo.taraf_ekle(id, ornek_taraf(QStringLiteral("A")));
    depo.taraf_ekle(id, ornek_taraf(QStringLiteral("B")));
    depo.not_ekle(id, {}, QStringLiteral("n"));
    EXPECT_TRUE(depo.optimize_database());
    EXPECT_TRUE(depo.integrity_check());
    EXPECT_EQ(depo.dosya_getir(id)->uzlastirma_no, QStringLiteral("N-1")); // VACUUM keeps the data

    // The path is read while the store is open, because the test then removes and rewrites that
    // file behind its back.
    const QString yol = depo.db_path();
    ASSERT_TRUE(depo.kayitlari_bekle()); // the case-file writes' saves are done before the file goes
    QFile::remove(yol);
    // The size comes from the file on disk and is 0 when there is none, while the counts still
    // come from the open store.
    VeriDurumSozlugu s = depo.get_db_stats();
    EXPECT_EQ(s.boyut, 0);
    EXPECT_EQ(s.dosya, 1);
    EXPECT_EQ(s.taraf, 2);
    EXPECT_EQ(s.not_, 1);

    // The content is no database at all; only its length matters to the size.
    ASSERT_TRUE(test::dosya_yaz(yol, QByteArray(1234, 'x')));
    EXPECT_EQ(depo.get_db_stats().boyut, 1234);
}

TEST(FinansKaydi, YazimlarKayitBekletirOkumalarBekletmez) {
    test::GeciciOrtam ortam;
    {
        // Each reader runs on one store that has had no write, so a single one that asked for a
        // save would turn the flag on.
        DBManager depo;
        depo.dosya_finans_getir(1);
        depo.finans_listesi_getir();
        depo.get_dashboard_stats();
        depo.get_dashboard_stats(ARB);
        depo.integrity_check();
        depo.get_db_stats();
        EXPECT_FALSE(depo.kayit_bekliyor());
    }
    // Each entry must leave a save waiting. The first updates a file that does not exist, and that
    // asks for a save too.
    const std::function<void(DBManager&)> yazimlar[] = {
        [](DBManager& d) { d.dosya_finans_guncelle(1, 10.0, 0.0); },
        [](DBManager& d) {
            // Adding a collection needs a row to change, so the file is made here, and its own
            // request to save is cleared before the call under test.
            d.calistir(QStringLiteral("INSERT INTO dosyalar (id) VALUES (1)"));
            d.force_save(); // clears the mark where the file can be written
            d.dosya_tahsilat_ekle(1, 10.0);
        },
    };
    int i = 0;
    for (const auto& yaz : yazimlar) {
        // A separate database per writer, so a waiting save can only come from the writer under
        // test.
        DBManager depo(QStringLiteral("taze%1.db").arg(i++));
        yaz(depo);
        // i was raised when the store was named, so the message counts the writers from 1.
        EXPECT_TRUE(depo.kayit_bekliyor()) << i;
    }
}

// After shutdown() the finance methods answer with zeros, false or nothing instead of throwing.
// get_dashboard_stats() is the exception: it throws, so its caller has to catch.
TEST(FinansKaydi, KapaliDepo) {
    test::GeciciOrtam ortam;
    DBManager depo;
    depo.shutdown();
    EXPECT_EQ(depo.dosya_finans_getir(1), std::make_pair(0.0, 0.0));
    EXPECT_FALSE(depo.dosya_finans_guncelle(1, 1.0, 1.0));
    EXPECT_FALSE(depo.dosya_tahsilat_ekle(1, 1.0));
    EXPECT_TRUE(depo.finans_listesi_getir().isEmpty());
    EXPECT_THROW(depo.get_dashboard_stats(), VeritabaniHatasi);
    EXPECT_EQ(depo.get_toplam_ucret(), 0.0);
    EXPECT_EQ(depo.get_odenen_ucret(), 0.0);
    EXPECT_EQ(depo.get_ortalama_kapanis_suresi(), 0.0);
    EXPECT_FALSE(depo.get_en_basarili_alan());
    EXPECT_FALSE(depo.optimize_database());
    EXPECT_FALSE(depo.integrity_check());
    // Puts 10 bytes at the store's path, which db_path() still gives after the shutdown, so the
    // size can be told apart from the default 0.
    ASSERT_TRUE(test::dosya_yaz(depo.db_path(), QByteArray(10, 'x')));
    const VeriDurumSozlugu s = depo.get_db_stats();
    EXPECT_EQ(s.boyut, 10); // filled before the failing count
    EXPECT_EQ(s.dosya, 0);
    EXPECT_EQ(s.not_, 0);
}

} // namespace

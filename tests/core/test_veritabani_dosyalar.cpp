// Case files, parties and the practitioner's profile in the store.
#include "core/veritabani/dbmanager.h"
#include "depo_ornekleri.h"
#include "support/gecici_klasor.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTimeZone>

#include <functional>

using namespace mirvelta;
using test::ornek_dosya;
using test::ornek_taraf;
using test::satir_sayisi;

namespace {

// Fixture for the store tests. The test framework builds a new object for each TEST_F, so ids
// start again in every test and no test may rely on rows left by another.
class Dosyalar : public ::testing::Test {
protected:
    // Members are built in declaration order and destroyed in reverse, so ortam is in place before
    // depo opens and outlives it. Keep these two lines in this order.
    test::GeciciOrtam ortam;
    DBManager depo;

    // Keeps the order of the rows, so comparing the result with an expected list checks the
    // sorting as well as which files were found.
    QList<qint64> idler(const QList<DosyaListeSatiri>& satirlar) {
        QList<qint64> l;
        for (const auto& s : satirlar) {
            l << s.id;
        }
        return l;
    }

    // Adds a file through the store's own dosya_ekle, so the row carries the defaults that call
    // writes (open, fee waiting) and a test then changes just what it needs.
    qint64 dosya(const QString& no, const QString& mod = QStringLiteral("Uzlaştırma")) {
        return depo.dosya_ekle(ornek_dosya(no, mod));
    }

    // Writes one column directly, past the store's methods, to reach states those methods would
    // not produce on request, such as a NULL fee or a date in another month. A column name cannot
    // be bound as a parameter, so it is joined into the text, while the value and the id are
    // bound.
    void ayarla(qint64 id, const QString& sutun, const QVariant& deger) {
        // Test-only: the column is one of a fixed set named in the test.
        depo.calistir(QStringLiteral("UPDATE dosyalar SET ") + sutun + QStringLiteral(" = ? WHERE id = ?"),
                      {deger, id});
    }
};

TEST_F(Dosyalar, EkleDegerleriVeVarsayilanlariYazar) {
    DosyaKaydi d = ornek_dosya(QStringLiteral("2025/7"));
    d.kapanma_tarihi = QStringLiteral("05.05.2025"); // not read by dosya_ekle
    d.sonuc = QStringLiteral("Uzlaşma Sağlandı");
    const qint64 id = depo.dosya_ekle(d);
    EXPECT_EQ(id, 1);

    const auto s = depo.dosya_getir(id);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->uzlastirma_no, QStringLiteral("2025/7"));
    // Empty text and no value are different results here. The reference number, mediator type and
    // application date come back as empty text, while the closing date, result and place of duty
    // below come back unset.
    EXPECT_EQ(s->esas_no, QStringLiteral(""));
    EXPECT_EQ(s->durum, QStringLiteral("Açık"));
    EXPECT_EQ(s->ucret_durumu, QStringLiteral("Bekliyor"));
    EXPECT_EQ(s->dosya_turu, QStringLiteral("Uzlaştırma"));
    EXPECT_EQ(s->arabulucu_turu, QStringLiteral(""));
    EXPECT_EQ(s->basvuru_tarihi, QStringLiteral(""));
    EXPECT_FALSE(s->kapanma_tarihi);
    EXPECT_FALSE(s->sonuc);
    EXPECT_EQ(s->ek_sure_1, 0);
    EXPECT_EQ(s->ucret_anlasilan, 0.0);
    EXPECT_FALSE(s->gorev_yeri);
    // The opening day is taken in UTC and stored in ISO form, year first, unlike the day-first
    // dates used in the other date fields of these tests.
    EXPECT_EQ(s->acilis_tarihi, QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate));

    DosyaKaydi turu_yok = ornek_dosya(QStringLiteral("8"));
    turu_yok.dosya_turu.reset();
    EXPECT_EQ(depo.dosya_getir(depo.dosya_ekle(turu_yok))->dosya_turu, QStringLiteral("Uzlaştırma"));
    // An unknown id gives an empty result and no exception, so callers must test the result before
    // reading through it.
    EXPECT_FALSE(depo.dosya_getir(99));
}

TEST_F(Dosyalar, EksikZorunluAlanHataVerirVeHicbirSeyYazmaz) {
    // Each function clears one required field of an otherwise complete record, so a missing
    // exception points at that field. The row count after the loop shows that none of the three
    // failed calls left a partial row.
    for (auto eksilt : std::initializer_list<std::function<void(DosyaKaydi&)>>{
             [](DosyaKaydi& d) { d.konu.reset(); },
             [](DosyaKaydi& d) { d.sorusturma_no.reset(); },
             [](DosyaKaydi& d) { d.gorevlendirme_tarihi.reset(); },
         }) {
        DosyaKaydi d = ornek_dosya(QStringLiteral("1"));
        eksilt(d);
        EXPECT_THROW(depo.dosya_ekle(d), VeritabaniHatasi);
    }
    EXPECT_EQ(satir_sayisi(depo, QStringLiteral("dosyalar")), 0);

    const qint64 id = dosya(QStringLiteral("1"));
    DosyaKaydi g = ornek_dosya(QStringLiteral("değişti"));
    g.kapanma_tarihi = QStringLiteral("10.03.2025"); // sonuc missing
    // A closing date alone is not enough: dosya_guncelle needs sonuc too. The number still reads
    // "1" afterwards and not the new text, so the call fails without changing the row.
    EXPECT_THROW(depo.dosya_guncelle(id, g), VeritabaniHatasi);
    EXPECT_EQ(depo.dosya_getir(id)->uzlastirma_no, QStringLiteral("1"));

    TarafKaydi t = ornek_taraf(QStringLiteral("Ali"));
    // The same rule holds for parties: a record without its birth date is refused and no row
    // appears in taraflar.
    t.dogum.reset();
    EXPECT_THROW(depo.taraf_ekle(id, t), VeritabaniHatasi);
    EXPECT_EQ(satir_sayisi(depo, QStringLiteral("taraflar")), 0);
}

TEST_F(Dosyalar, GuncelleOkuduguAlanlariYazar) {
    const qint64 id = dosya(QStringLiteral("1"));
    // The record differs from the stored row in its mode as well as its number, so the check on
    // dosya_turu below can tell an ignored field from one that was written with the same value.
    DosyaKaydi g = ornek_dosya(QStringLiteral("2"), QStringLiteral("Arabuluculuk"));
    g.kapanma_tarihi = QStringLiteral("10.03.2025");
    g.sonuc = QStringLiteral("Uzlaşma Sağlanmadı");
    g.arabulucu_turu = QStringLiteral("Tüketici");
    depo.dosya_guncelle(id, g);
    const auto s = depo.dosya_getir(id);
    EXPECT_EQ(s->uzlastirma_no, QStringLiteral("2"));
    EXPECT_EQ(s->kapanma_tarihi, QStringLiteral("10.03.2025"));
    EXPECT_EQ(s->sonuc, QStringLiteral("Uzlaşma Sağlanmadı"));
    EXPECT_EQ(s->arabulucu_turu, QStringLiteral("Tüketici"));
    EXPECT_EQ(s->basvuru_tarihi, QStringLiteral(""));
    EXPECT_EQ(s->dosya_turu, QStringLiteral("Uzlaştırma")); // not read by dosya_guncelle
    EXPECT_NO_THROW(depo.dosya_guncelle(42, g));            // no such row: nothing happens

    // The status has its own call; the update above is not used to change it.
    depo.dosya_durum_degistir(id, QStringLiteral("Kapalı"));
    EXPECT_EQ(depo.dosya_getir(id)->durum, QStringLiteral("Kapalı"));
}

TEST_F(Dosyalar, VarsayilanListeModunAcikDosyalariYenidenEskiye) {
    // The two modes are added in turn and one file of each is closed, so a query that forgot the
    // mode, the status or the order would give a different list.
    const qint64 u1 = dosya(QStringLiteral("u1"));
    const qint64 a1 = dosya(QStringLiteral("a1"), QStringLiteral("Arabuluculuk"));
    const qint64 u2 = dosya(QStringLiteral("u2"));
    const qint64 u3 = dosya(QStringLiteral("u3"));
    const qint64 a2 = dosya(QStringLiteral("a2"), QStringLiteral("Arabuluculuk"));
    depo.dosya_durum_degistir(u2, QStringLiteral("Kapalı"));
    depo.dosya_durum_degistir(a2, QStringLiteral("Kapalı"));

    // Without arguments the list holds open files of the Uzlaştırma mode, highest id first: u2 is
    // closed and a1 and a2 belong to the other mode, which leaves u3, u1.
    EXPECT_EQ(idler(depo.dosyalari_getir()), (QList<qint64>{u3, u1}));
    EXPECT_EQ(idler(depo.dosyalari_getir(DosyaFiltresi::ACIK, {}, QStringLiteral("Arabuluculuk"))),
              (QList<qint64>{a1}));
    // HEPSI lifts the status condition but not the mode: the closed u2 joins the list, while a1
    // and a2 stay out.
    EXPECT_EQ(idler(depo.dosya_ara(DosyaFiltresi::HEPSI)), (QList<qint64>{u3, u2, u1}));

    // The row carries the 14 list columns.
    const DosyaListeSatiri s = depo.dosyalari_getir().first();
    EXPECT_EQ(s.uzlastirma_no, QStringLiteral("u3"));
    // The sample record builds this value from the file number, "2025/" followed by "u3". The
    // search test relies on the same pattern.
    EXPECT_EQ(s.sorusturma_no, QStringLiteral("2025/u3"));
    EXPECT_EQ(s.suc, QStringLiteral("Hakaret"));
    EXPECT_EQ(s.gorevlendirme_tarihi, QStringLiteral("01.03.2025"));
    EXPECT_EQ(s.ek_sure_1, 0);
    EXPECT_EQ(s.ucret_durumu, QStringLiteral("Bekliyor"));
    EXPECT_FALSE(s.ucret_miktari);
    EXPECT_FALSE(s.sonuc);
}

TEST_F(Dosyalar, FiltreTablosu) {
    const QDate bugun = QDate::currentDate();
    // Day 3 exists in every month, so moving it by a month or a year never has to be cut to a
    // shorter month. In January the previous month falls in the year before, which addMonths
    // handles.
    const QDate bu_ay_3 = QDate(bugun.year(), bugun.month(), 3);
    const QString gecen_ay = test::gun_metni(bu_ay_3.addMonths(-1));
    // This local helper hides the fixture's method of the same name, which is why the call inside
    // must be written Dosyalar::dosya. It moves each file to last month, because the sample's
    // fixed date could otherwise fall in the month of the test run; a case that needs this month
    // sets it explicitly.
    const auto dosya = [&](const QString& no, const QString& mod = QStringLiteral("Uzlaştırma")) {
        const qint64 id = Dosyalar::dosya(no, mod);
        ayarla(id, QStringLiteral("gorevlendirme_tarihi"), gecen_ay);
        return id;
    };
    const qint64 nokta = dosya(QStringLiteral("nokta"));
    ayarla(nokta, QStringLiteral("gorevlendirme_tarihi"), test::gun_metni(bu_ay_3));
    // The same day as the file above, written with slashes, so the month filter has to understand
    // both separators.
    const qint64 egik = dosya(QStringLiteral("egik"));
    ayarla(egik, QStringLiteral("gorevlendirme_tarihi"), test::gun_metni(bu_ay_3, QLatin1Char('/')));
    // The same month one year earlier: it must stay out of "Bu Ay", which shows that the year is
    // compared along with the month.
    const qint64 gecen_yil = dosya(QStringLiteral("gecen_yil"));
    ayarla(gecen_yil, QStringLiteral("gorevlendirme_tarihi"), test::gun_metni(bu_ay_3.addYears(-1)));
    // Closed but not paid. It is expected under "Ödeme Bekleyen", so that filter goes by the fee
    // state and not by the file being open.
    const qint64 kapali_bekleyen = dosya(QStringLiteral("kapali_bekleyen"));
    depo.dosya_durum_degistir(kapali_bekleyen, QStringLiteral("Kapalı"));
    ayarla(kapali_bekleyen, QStringLiteral("sonuc"), QStringLiteral("Uzlaşma Sağlandı"));
    // Paid but still open, the opposite pair: it is listed under "Açık" and missing from "Ödeme
    // Bekleyen".
    const qint64 odendi = dosya(QStringLiteral("odendi"));
    ayarla(odendi, QStringLiteral("ucret_durumu"), QStringLiteral("Ödendi"));
    ayarla(odendi, QStringLiteral("sonuc"), QStringLiteral("Uzlaşma Sağlanmadı"));
    // Neither open nor closed, and marked as paid so that it does not show up among the waiting
    // fees. It is expected under "Hepsi" and its own status.
    const qint64 askida = dosya(QStringLiteral("askida"));
    depo.dosya_durum_degistir(askida, QStringLiteral("Askıda"));
    ayarla(askida, QStringLiteral("ucret_durumu"), QStringLiteral("Ödendi"));
    // A file of the other mode never shows.
    const qint64 arb = dosya(QStringLiteral("arb"), QStringLiteral("Arabuluculuk"));
    // Dated this month and still open with a waiting fee, so the mode is the one thing that keeps
    // it out of those lists.
    ayarla(arb, QStringLiteral("gorevlendirme_tarihi"), test::gun_metni(bu_ay_3));

    struct Vaka {
        QString filtre;
        QList<qint64> beklenen;
    };
    // The expected ids run from newest to oldest. A filter text the store does not know matches no
    // file, rather than falling back to the full list.
    const Vaka vakalar[] = {
        {QStringLiteral("Açık"), {odendi, gecen_yil, egik, nokta}},
        {QStringLiteral("Hepsi"), {askida, odendi, kapali_bekleyen, gecen_yil, egik, nokta}},
        {QStringLiteral("Bu Ay"), {egik, nokta}},
        {QStringLiteral("Ödeme Bekleyen"), {kapali_bekleyen, gecen_yil, egik, nokta}},
        {QStringLiteral("Uzlaşma Sağlandı"), {kapali_bekleyen}},
        {QStringLiteral("Uzlaşma Sağlanmadı"), {odendi}},
        {QStringLiteral("Kapalı"), {kapali_bekleyen}},
        {QStringLiteral("Askıda"), {askida}},
        {QStringLiteral("yok böyle"), {}},
    };
    for (const Vaka& v : vakalar) {
        EXPECT_EQ(idler(depo.dosyalari_getir(v.filtre)), v.beklenen) << v.filtre.toStdString();
    }
}

TEST_F(Dosyalar, AramaTablosu) {
    const qint64 buyuk = dosya(QStringLiteral("101"));
    // The names in this test mix the dotted and dotless forms of the Turkish letter i, in capitals
    // and small letters. The search has to treat them as equal, since ordinary case folding does
    // not turn İ into a plain i.
    depo.taraf_ekle(buyuk, ornek_taraf(QStringLiteral("İSMAİL YILMAZ"), QStringLiteral("12345678901")));
    const qint64 latin = dosya(QStringLiteral("102"));
    depo.taraf_ekle(latin, ornek_taraf(QStringLiteral("Ismail Demir"), QStringLiteral("22222222222")));
    // Three parties that all match: the file is listed once.
    const qint64 uc_taraf = dosya(QStringLiteral("103"));
    for (const char* ad : {"ismail a", "İsmail b", "ISMAİL c"}) {
        depo.taraf_ekle(uc_taraf, ornek_taraf(QString::fromUtf8(ad), QStringLiteral("33333333333")));
    }
    // No parties: found by its own columns only.
    DosyaKaydi d = ornek_dosya(QStringLiteral("Çağrı/2025"));
    // The record is filled by hand so that each of its columns can be hit by a different term,
    // typed without the Turkish marks: "cagri" for the number and "SANTAJ" for the offence.
    d.suc = QStringLiteral("Şantaj");
    d.esas_no = QStringLiteral("E-55");
    const qint64 taraysiz = depo.dosya_ekle(d);
    // Closed: outside the default filter.
    const qint64 kapali = dosya(QStringLiteral("104"));
    depo.taraf_ekle(kapali, ornek_taraf(QStringLiteral("İsmail Kapalı")));
    depo.dosya_durum_degistir(kapali, QStringLiteral("Kapalı"));
    // Other mode.
    const qint64 arb = dosya(QStringLiteral("105"), QStringLiteral("Arabuluculuk"));
    // The party's name would match "ismail", so the file is left out of the first searches by its
    // mode alone and turns up when that mode is asked for.
    depo.taraf_ekle(arb, ornek_taraf(QStringLiteral("İsmail Arb")));

    // Open files of the default mode, newest first: what the list shows when no term narrows it.
    const QList<qint64> acik_uzl{taraysiz, uc_taraf, latin, buyuk};
    struct Vaka {
        QString terim;
        QList<qint64> beklenen;
    };
    // Terms match anywhere in a column, after blanks at the ends are dropped. For example,
    // "2025/10" finds the files numbered 101, 102 and 103, whose investigation numbers begin with
    // it; 104 would match too but is closed, and 105 belongs to the other mode.
    const Vaka vakalar[] = {
        {QStringLiteral("ismail"), {uc_taraf, latin, buyuk}},
        {QStringLiteral("  İSMAİL  "), {uc_taraf, latin, buyuk}},
        {QStringLiteral("yılmaz"), {buyuk}},
        {QStringLiteral("4567"), {buyuk}},                     // part of an identity number
        {QStringLiteral("cagri"), {taraysiz}},                 // uzlastirma_no
        {QStringLiteral("SANTAJ"), {taraysiz}},                // suc
        {QStringLiteral("e-55"), {taraysiz}},                  // esas_no
        {QStringLiteral("2025/10"), {uc_taraf, latin, buyuk}}, // sorusturma_no
        {QStringLiteral("   "), acik_uzl},                     // white space only: every file of the filter
        {QStringLiteral(""), acik_uzl},                        // no search
        {QStringLiteral("x' OR '1'='1"), {}},                  // a value, never SQL
        {QStringLiteral("bulunmaz"), {}},
    };
    for (const Vaka& v : vakalar) {
        EXPECT_EQ(idler(depo.dosyalari_getir(DosyaFiltresi::ACIK, v.terim)), v.beklenen)
            << v.terim.toStdString();
    }
    // With the status condition lifted, the closed file also matches and comes first, as it has
    // the highest id of the four.
    EXPECT_EQ(idler(depo.dosya_ara(DosyaFiltresi::HEPSI, QStringLiteral("ismail"))),
              (QList<qint64>{kapali, uc_taraf, latin, buyuk}));
    EXPECT_EQ(
        idler(depo.dosya_ara(DosyaFiltresi::ACIK, QStringLiteral("ismail"), QStringLiteral("Arabuluculuk"))),
        (QList<qint64>{arb}));
}

TEST_F(Dosyalar, DetayVeTaraflar) {
    // For an unknown id the pair is an empty row and an empty list, with no exception, so the
    // first part must be tested before use.
    auto [yok, yok_taraflar] = depo.dosya_detay_getir(5);
    EXPECT_FALSE(yok);
    EXPECT_TRUE(yok_taraflar.isEmpty());

    const qint64 id = dosya(QStringLiteral("9"));
    // A default QVariant is bound as NULL, which puts the row in a state that dosya_ekle does not
    // leave behind.
    ayarla(id, QStringLiteral("ucret_anlasilan"), QVariant());
    TarafKaydi t = ornek_taraf(QStringLiteral("Ayşe Kaya"), QStringLiteral("12345678901"));
    t.telefon = QStringLiteral("05321234567");
    t.vekil_mail = QStringLiteral("vekil@ornek.com");
    depo.taraf_ekle(id, t);
    depo.taraf_ekle(id, ornek_taraf(QStringLiteral("Mehmet")));

    auto [satir, taraflar] = depo.dosya_detay_getir(id);
    ASSERT_TRUE(satir);
    EXPECT_EQ(satir->id, id);
    EXPECT_EQ(satir->bassavcilik, QStringLiteral("Ankara"));
    EXPECT_EQ(satir->durum, QStringLiteral("Açık"));
    EXPECT_EQ(satir->ucret_anlasilan, 0.0); // NULL reads as 0
    EXPECT_EQ(satir->ucret_tahsil_edilen, 0.0);
    ASSERT_EQ(taraflar.size(), 2);
    // Parties come back in the order they were added. The reference points into the local list and
    // not into the store, so a.id can still be used after the update and delete below.
    const TarafSatiri& a = taraflar.at(0);
    EXPECT_EQ(a.dosya_id, id);
    EXPECT_EQ(a.ad_soyad, QStringLiteral("Ayşe Kaya"));
    EXPECT_EQ(a.baba_adi, QStringLiteral("Ali"));
    EXPECT_EQ(a.anne_adi, QStringLiteral("Ayşe"));
    EXPECT_EQ(a.dogum_tarihi, QStringLiteral("01.01.1980"));
    EXPECT_EQ(a.telefon, QStringLiteral("05321234567"));
    EXPECT_EQ(a.vekil, QStringLiteral("")); // optional keys default to empty text
    EXPECT_EQ(a.vekil_mail, QStringLiteral("vekil@ornek.com"));
    EXPECT_EQ(taraflar.at(1).ad_soyad, QStringLiteral("Mehmet"));

    // The new record leaves telefon and vekil_mail unset on purpose. An update replaces the whole
    // party, so the values stored earlier are expected to turn into empty text and not to survive.
    TarafKaydi yeni = ornek_taraf(QStringLiteral("Ayşe Demir"), QStringLiteral("999"));
    yeni.tur = QStringLiteral("Şüpheli");
    yeni.vekil = QStringLiteral("Av. Can");
    depo.taraf_guncelle_db(a.id, yeni);
    depo.taraf_sil_db(taraflar.at(1).id);
    const auto sonra = depo.dosya_detay_getir(id).second;
    ASSERT_EQ(sonra.size(), 1);
    // The update keeps the party's id and its link to the case file; the record passed in carries
    // neither.
    EXPECT_EQ(sonra.at(0).id, a.id);
    EXPECT_EQ(sonra.at(0).dosya_id, id);
    EXPECT_EQ(sonra.at(0).tur, QStringLiteral("Şüpheli"));
    EXPECT_EQ(sonra.at(0).tckn, QStringLiteral("999"));
    EXPECT_EQ(sonra.at(0).vekil, QStringLiteral("Av. Can"));
    EXPECT_EQ(sonra.at(0).telefon, QStringLiteral(""));
    EXPECT_EQ(sonra.at(0).vekil_mail, QStringLiteral(""));
}

TEST_F(Dosyalar, SilmeYetimBirakmazVeAyniIdYeniDosyaTemizBaslar) {
    const qint64 eski = dosya(QStringLiteral("1"));
    const qint64 en_yeni = dosya(QStringLiteral("2"));
    // Both files get the same four children, one in each table, so the deletion can be seen to
    // clear one file and spare the other. The last date given to the note is its reminder, long
    // past, so both notes start out as due.
    for (qint64 id : {eski, en_yeni}) {
        depo.taraf_ekle(id, ornek_taraf(QStringLiteral("Taraf")));
        depo.not_ekle(id, QStringLiteral("01.03.2025"), QStringLiteral("not"), QStringLiteral("01.01.2020"));
        depo.masraf_ekle(id, QStringLiteral("posta"), 40.5);
        depo.toplanti_ekle(id, QStringLiteral("10.03.2025"), QStringLiteral("14:00"), QStringLiteral("A"));
    }

    depo.dosya_sil_tamamen(en_yeni);
    // Adds up the children in four tables in one query. The id is bound four times, once for each
    // placeholder; the untouched file gives 1 + 1 + 1 + 1 = 4 and the deleted one 0.
    const QString sayim = QStringLiteral("SELECT (SELECT COUNT(*) FROM taraflar WHERE dosya_id = ?) + "
                                         "(SELECT COUNT(*) FROM notlar WHERE dosya_id = ?) + "
                                         "(SELECT COUNT(*) FROM masraflar WHERE dosya_id = ?) + "
                                         "(SELECT COUNT(*) FROM toplantilar WHERE dosya_id = ?)");
    EXPECT_EQ(depo.tek_deger(sayim, {en_yeni, en_yeni, en_yeni, en_yeni}).toLongLong(), 0);
    EXPECT_EQ(depo.tek_deger(sayim, {eski, eski, eski, eski}).toLongLong(), 4);
    EXPECT_FALSE(depo.dosya_getir(en_yeni));

    // The newest id is given again; the new file starts with nothing of the deleted one.
    const qint64 yeni = dosya(QStringLiteral("3"));
    // The deleted file had the highest id, and the next insert receives it again. A child row left
    // behind would therefore show up under an unrelated new file, which the checks below rule out
    // table by table.
    EXPECT_EQ(yeni, en_yeni);
    EXPECT_TRUE(depo.dosya_detay_getir(yeni).second.isEmpty());
    EXPECT_TRUE(depo.notlari_getir(yeni).isEmpty());
    EXPECT_TRUE(depo.masraflari_getir(yeni).isEmpty());
    EXPECT_TRUE(depo.toplanti_taraflari_getir(yeni).isEmpty());
    // Both files had a meeting at this day and hour. Passing eski leaves its own meeting out of
    // the check, so an empty answer means the deleted file's meeting no longer blocks the slot.
    EXPECT_TRUE(depo.toplanti_cakisma_kontrol(QStringLiteral("10.03.2025"), QStringLiteral("14:00"), eski)
                    .first.isEmpty());
    // Two notes were due before the deletion; the one left belongs to the file that was kept.
    EXPECT_EQ(depo.hatirlatma_bekleyen_notlar().size(), 1);
}

TEST_F(Dosyalar, CokDeyimliYazimdaHataHicbirSeyBirakmaz) {
    const qint64 id = dosya(QStringLiteral("1"));
    depo.taraf_ekle(id, ornek_taraf(QStringLiteral("Taraf")));
    depo.not_ekle(id, QStringLiteral("01.03.2025"), QStringLiteral("not"));
    depo.masraf_ekle(id, QStringLiteral("posta"), 10);
    depo.toplanti_ekle(id, QStringLiteral("10.03.2025"), QStringLiteral("14:00"), QStringLiteral("A"));

    // The last statement of the delete fails: the children deleted before it come back.
    test::hata_tetikleyici(depo, QStringLiteral("dosya_silinmez"),
                           QStringLiteral("BEFORE DELETE ON dosyalar"));
    EXPECT_THROW(depo.dosya_sil_tamamen(id), VeritabaniHatasi);
    // Every table held exactly one row before the failed delete, so a count of 1 in each means the
    // whole delete was undone, children included.
    for (const char* tablo : {"dosyalar", "taraflar", "notlar", "masraflar", "toplantilar"}) {
        EXPECT_EQ(satir_sayisi(depo, QString::fromLatin1(tablo)), 1) << tablo;
    }

    // An AFTER trigger fails when the row is already in the table, so the count of 1 below shows
    // that the insert was taken back and not merely refused beforehand. The earlier trigger reacts
    // to deletes and does not interfere.
    test::hata_tetikleyici(depo, QStringLiteral("dosya_eklenmez"),
                           QStringLiteral("AFTER INSERT ON dosyalar"));
    EXPECT_THROW(depo.dosya_ekle(ornek_dosya(QStringLiteral("2"))), VeritabaniHatasi);
    EXPECT_EQ(satir_sayisi(depo, QStringLiteral("dosyalar")), 1);
}

TEST_F(Dosyalar, DosyaVeTaraflariTekBirimdeEklenir) {
    // The names follow the order of the list, so reading A first and C last shows that the parties
    // are stored in the order given.
    const QList<TarafKaydi> uc = {ornek_taraf(QStringLiteral("A"), QStringLiteral("1")),
                                  ornek_taraf(QStringLiteral("B"), QStringLiteral("2")),
                                  ornek_taraf(QStringLiteral("C"), QStringLiteral("3"))};
    const qint64 id = depo.dosya_ve_taraflar_ekle(ornek_dosya(QStringLiteral("1")), uc);
    const auto [dosya, taraflar] = depo.dosya_detay_getir(id);
    ASSERT_TRUE(dosya);
    ASSERT_EQ(taraflar.size(), 3);
    EXPECT_EQ(taraflar.at(0).ad_soyad, QStringLiteral("A"));
    EXPECT_EQ(taraflar.at(2).ad_soyad, QStringLiteral("C"));
    EXPECT_EQ(taraflar.at(2).vekil_telefon, QStringLiteral(""));

    // An empty party list stores the case file alone.
    const qint64 yalniz = depo.dosya_ve_taraflar_ekle(ornek_dosya(QStringLiteral("2")), {});
    EXPECT_TRUE(depo.dosya_detay_getir(yalniz).second.isEmpty());

    // The third party's insert fails: neither the new case file nor any of its parties is left.
    test::ucuncu_taraf_hatasi(depo);
    EXPECT_THROW(depo.dosya_ve_taraflar_ekle(ornek_dosya(QStringLiteral("3")), uc), VeritabaniHatasi);
    // Two files and three parties are what the two successful calls above left: one file with
    // three parties and one with none. The two parties inserted before the failure are gone as
    // well.
    EXPECT_EQ(satir_sayisi(depo, QStringLiteral("dosyalar")), 2);
    EXPECT_EQ(satir_sayisi(depo, QStringLiteral("taraflar")), 3);
    // A record without a required key fails before anything is written.
    TarafKaydi eksik = ornek_taraf(QStringLiteral("D"));
    eksik.adres.reset();
    EXPECT_THROW(depo.dosya_ve_taraflar_ekle(ornek_dosya(QStringLiteral("4")), {eksik}), VeritabaniHatasi);
    EXPECT_EQ(satir_sayisi(depo, QStringLiteral("dosyalar")), 2);
}

TEST_F(Dosyalar, UzlastirmaciProfili) {
    // Before the first save, reading the profile gives an empty record, which bos() reports, and
    // no error.
    EXPECT_TRUE(depo.uzlastirmaci_getir().bos());

    UzlastirmaciKaydi yalniz_ad;
    yalniz_ad.ad_soyad = QStringLiteral("Zeynep Arslan");
    depo.uzlastirmaci_kaydet(yalniz_ad);
    UzlastirmaciKaydi k = depo.uzlastirmaci_getir();
    EXPECT_FALSE(k.bos());
    EXPECT_EQ(k.ad_soyad, QStringLiteral("Zeynep Arslan"));
    // The nine fields other than the name were never set, and each must come back unset rather
    // than as empty text. Pointers let the loop go over the fields without copying them.
    for (const Metin* alan : {&k.tckn, &k.sicil_no, &k.telefon, &k.adres, &k.banka, &k.iban,
                              &k.arabulucu_sicil, &k.mail, &k.komisyon}) {
        EXPECT_FALSE(*alan);
    }

    UzlastirmaciKaydi tam;
    tam.tckn = QStringLiteral("12345678901");
    tam.ad_soyad = QStringLiteral("Zeynep Arslan");
    tam.sicil_no = QStringLiteral("U-1");
    tam.telefon = QStringLiteral("05000000000");
    tam.adres = QStringLiteral("Ankara");
    tam.banka = QStringLiteral("Banka");
    tam.iban = QStringLiteral("TR00");
    tam.arabulucu_sicil = QStringLiteral("A-1");
    tam.mail = QStringLiteral("z@ornek.com");
    tam.komisyon = QStringLiteral("Ankara Komisyonu");
    // This second save must replace the first. The table still holds one row at the end, so the
    // profile is a single record and not a history.
    depo.uzlastirmaci_kaydet(tam);
    k = depo.uzlastirmaci_getir();
    EXPECT_EQ(k.banka, QStringLiteral("Banka"));
    EXPECT_EQ(k.komisyon, QStringLiteral("Ankara Komisyonu"));
    EXPECT_EQ(k.iban, QStringLiteral("TR00"));
    // Reads the column directly because its name differs from the field: the record's banka is
    // stored in banka_bilgileri. A round trip through the store alone would not notice a changed
    // column name.
    EXPECT_EQ(depo.tek_deger(QStringLiteral("SELECT banka_bilgileri FROM uzlastirmaci")).toString(),
              QStringLiteral("Banka"));
    EXPECT_EQ(satir_sayisi(depo, QStringLiteral("uzlastirmaci")), 1);
}

TEST_F(Dosyalar, SureUcretGuncelle) {
    const qint64 id = dosya(QStringLiteral("1"));
    // The fee is given as Turkish-style text: the dot groups thousands and the comma starts the
    // decimals, so "1.250,50 TL" is read as 1250.5. The text itself is stored unchanged beside the
    // number.
    ASSERT_TRUE(
        depo.dosya_sure_ucret_guncelle(id, 1, 0, QStringLiteral("1.250,50 TL"), QStringLiteral("Ödendi")));
    auto s = depo.dosya_getir(id);
    EXPECT_EQ(s->ek_sure_1, 1);
    EXPECT_EQ(s->ek_sure_2, 0);
    EXPECT_EQ(s->ucret_miktari, QStringLiteral("1.250,50 TL"));
    EXPECT_EQ(s->ucret_durumu, QStringLiteral("Ödendi"));
    EXPECT_EQ(s->ucret_anlasilan, 1250.5);
    // Marking the fee as paid copies the agreed amount to the collected one. Comparing exactly is
    // fine here because 1250.5 has an exact binary form.
    EXPECT_EQ(s->ucret_tahsil_edilen, 1250.5);

    // Another state keeps what was collected; a fee that does not read is 0.
    ASSERT_TRUE(
        depo.dosya_sure_ucret_guncelle(id, 1, 1, QStringLiteral("2.000"), QStringLiteral("Bekliyor")));
    s = depo.dosya_getir(id);
    EXPECT_EQ(s->ek_sure_2, 1);
    // A dot followed by three digits is a thousands mark and not a decimal point: "2.000" gives
    // 2000 and not 2.
    EXPECT_EQ(s->ucret_anlasilan, 2000.0);
    // The state is not paid this time, so the collected amount stays at the earlier 1250.5
    // although the agreed fee has changed.
    EXPECT_EQ(s->ucret_tahsil_edilen, 1250.5);
    ASSERT_TRUE(
        depo.dosya_sure_ucret_guncelle(id, 0, 0, QStringLiteral("bilinmiyor"), QStringLiteral(" Ödendi ")));
    s = depo.dosya_getir(id);
    EXPECT_EQ(s->ucret_durumu, QStringLiteral(" Ödendi ")); // stored as given
    EXPECT_EQ(s->ucret_anlasilan, 0.0);
    // The collected amount dropped from 1250.5 to 0, so the state was taken as paid despite the
    // blanks around it, and the unreadable fee was copied over as 0.
    EXPECT_EQ(s->ucret_tahsil_edilen, 0.0);

    // A NULL collected amount counts as 0.
    ayarla(id, QStringLiteral("ucret_tahsil_edilen"), QVariant());
    ASSERT_TRUE(depo.dosya_sure_ucret_guncelle(id, 0, 0, QStringLiteral("100"), QStringLiteral("Bekliyor")));
    EXPECT_EQ(depo.dosya_getir(id)->ucret_tahsil_edilen, 0.0);
}

// The writes of this group save the file at once; the profile and the status do not (they mark a save).
TEST(DosyaKaydi, DosyaVeTarafYazimlariDosyayiHemenYazar) {
    test::GeciciOrtam ortam;
    {
        // A separate store first proves that saving works in this environment, and the assertion
        // stops the test with the store's own error text if not. The braces close this store
        // before the one under test opens.
        DBManager yoklama(QStringLiteral("yoklama.db"));
        ASSERT_TRUE(yoklama.force_save()) << yoklama.son_kayit_hatasi().toStdString();
    }
    DBManager depo;
    const QString yol = depo.db_path();
    // Opening a store does not create its file; the first saved write does. The check after the
    // insert depends on this starting point.
    ASSERT_FALSE(QFile::exists(yol));
    const qint64 id = depo.dosya_ekle(ornek_dosya(QStringLiteral("1")));
    // The save thread writes the file; the caller does not wait for it.
    ASSERT_TRUE(depo.kayitlari_bekle());
    ASSERT_TRUE(QFile::exists(yol));
    EXPECT_FALSE(depo.kayit_bekliyor());

    // The entries run in this order and build on one another: file 2, deleted last, comes from the
    // first entry, and party 1 must be added before it can be changed and removed. The functions
    // hold depo and id by reference, so they must run within this scope.
    const std::pair<const char*, std::function<void()>> hemen[] = {
        {"dosya_ekle", [&] { depo.dosya_ekle(ornek_dosya(QStringLiteral("2"))); }},
        {"dosya_guncelle",
         [&] {
             DosyaKaydi d = ornek_dosya(QStringLiteral("1b"));
             // An update refuses a record whose closing date is set but whose result is missing,
             // so both are given here as empty text, which counts as present.
             d.kapanma_tarihi = QStringLiteral("");
             d.sonuc = QStringLiteral("");
             depo.dosya_guncelle(id, d);
         }},
        {"taraf_ekle", [&] { depo.taraf_ekle(id, ornek_taraf(QStringLiteral("A"))); }},
        {"dosya_ve_taraflar_ekle",
         [&] {
             depo.dosya_ve_taraflar_ekle(ornek_dosya(QStringLiteral("3")),
                                         {ornek_taraf(QStringLiteral("C"))});
         }},
        {"taraf_guncelle_db", [&] { depo.taraf_guncelle_db(1, ornek_taraf(QStringLiteral("B"))); }},
        {"taraf_sil_db", [&] { depo.taraf_sil_db(1); }},
        {"dosya_sil_tamamen", [&] { depo.dosya_sil_tamamen(2); }},
    };
    for (const auto& [ad, islem] : hemen) {
        depo.auto_save();
        // The bytes on disk just before the action. Comparing them with the bytes afterwards shows
        // that this very action reached the file, which a cleared waiting mark alone would not
        // prove.
        const QByteArray once = test::dosya_oku(yol);
        islem();
        // The save runs on another thread, so reading the file before this wait could still show
        // the old bytes.
        ASSERT_TRUE(depo.kayitlari_bekle()) << ad;
        EXPECT_FALSE(depo.kayit_bekliyor()) << ad;
        EXPECT_NE(test::dosya_oku(yol), once) << ad;
    }

    const std::pair<const char*, std::function<void()>> bekleyen[] = {
        {"dosya_durum_degistir", [&] { depo.dosya_durum_degistir(id, QStringLiteral("Kapalı")); }},
        {"dosya_sure_ucret_guncelle",
         [&] { depo.dosya_sure_ucret_guncelle(id, 1, 0, QStringLiteral("10"), QStringLiteral("Bekliyor")); }},
        {"uzlastirmaci_kaydet", [&] { depo.uzlastirmaci_kaydet({}); }},
    };
    for (const auto& [ad, islem] : bekleyen) {
        // Clears the mark left by the previous entry. Without this save, kayit_bekliyor could be
        // true because of an earlier action and the check would prove nothing about the current
        // one.
        ASSERT_TRUE(depo.force_save());
        const QByteArray once = test::dosya_oku(yol);
        islem();
        EXPECT_TRUE(depo.kayit_bekliyor()) << ad;
        // The change is in the store but not yet on disk: the file keeps its old bytes until a
        // later save.
        EXPECT_EQ(test::dosya_oku(yol), once) << ad;
    }
}

TEST(DosyaKaydi, OkumalarKayitBekletmezYazimlarBekletir) {
    test::GeciciOrtam ortam;
    DBManager depo;
    // Reads must not mark a save even when they find nothing, as on this new store.
    depo.dosyalari_getir(DosyaFiltresi::HEPSI, QStringLiteral("a"));
    depo.dosya_getir(1);
    depo.dosya_detay_getir(1);
    depo.uzlastirmaci_getir();
    EXPECT_FALSE(depo.kayit_bekliyor());

    // A new store has no file with id 1, so the first two writes change no row. They are still
    // expected to mark a save: the mark follows the call and not the number of rows changed.
    const std::function<void(DBManager&)> yazimlar[] = {
        [](DBManager& d) { d.dosya_durum_degistir(1, QStringLiteral("Kapalı")); },
        [](DBManager& d) {
            d.dosya_sure_ucret_guncelle(1, 0, 0, QStringLiteral("5"), QStringLiteral("Bekliyor"));
        },
        [](DBManager& d) { d.uzlastirmaci_kaydet({}); },
    };
    int i = 0;
    for (const auto& yaz : yazimlar) {
        // Each write gets a store of its own, so a mark set by one cannot make the next check
        // pass. The counter moves on here, so the number printed on failure is one higher than the
        // one in the file name.
        DBManager taze(QStringLiteral("taze%1.db").arg(i++));
        yaz(taze);
        EXPECT_TRUE(taze.kayit_bekliyor()) << i;
    }
}

TEST(DosyaKaydi, KapaliDepoOkumadaBosDonerYazimdaHataVerir) {
    test::GeciciOrtam ortam;
    DBManager depo;
    const qint64 id = depo.dosya_ekle(ornek_dosya(QStringLiteral("1")));
    // From here on the store is closed, and the calls fall into two groups: some answer with an
    // empty or false result, others throw.
    depo.shutdown();

    EXPECT_TRUE(depo.dosyalari_getir().isEmpty());
    EXPECT_FALSE(depo.dosya_getir(id));
    EXPECT_TRUE(depo.uzlastirmaci_getir().bos());
    // This write reports the closed store through its return value and does not throw, so its
    // callers have to check the result.
    EXPECT_FALSE(depo.dosya_sure_ucret_guncelle(id, 0, 0, QStringLiteral("1"), QStringLiteral("Ödendi")));
    // The detail read is an exception among the reads: it throws, so a closed store cannot be
    // mistaken for an unknown id, which gives an empty pair.
    EXPECT_THROW(depo.dosya_detay_getir(id), VeritabaniHatasi);
    EXPECT_THROW(depo.dosya_ekle(ornek_dosya(QStringLiteral("2"))), VeritabaniHatasi);
    EXPECT_THROW(depo.taraf_ekle(id, ornek_taraf(QStringLiteral("A"))), VeritabaniHatasi);
    EXPECT_THROW(depo.dosya_sil_tamamen(id), VeritabaniHatasi);
    EXPECT_THROW(depo.uzlastirmaci_kaydet({}), VeritabaniHatasi);
    EXPECT_THROW(depo.dosya_durum_degistir(id, QStringLiteral("Kapalı")), VeritabaniHatasi);
}

} // namespace

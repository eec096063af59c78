// Schema of the store: tables, columns in order, defaults, indices, TR_UPPER and the statement helpers.
#include "core/veritabani/dbmanager.h"
#include "support/gecici_klasor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace mirvelta;

namespace {

// GoogleTest builds a new fixture object for each test, so rows and ids left by one test do not
// reach the next. Tests can therefore count on the first inserted row getting id 1 and on exact
// row counts.
class Sema : public ::testing::Test {
protected:
    // Declared before depo on purpose: members are constructed in this order and destroyed in
    // reverse, so the temporary environment exists before the store opens and is still there while
    // the store closes.
    test::GeciciOrtam ortam;
    DBManager depo;

    QStringList sutunlar(const QString& tablo) {
        QStringList s;
        for (const QVariantList& satir :
             depo.sorgula(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tablo}).satirlar) {
            s << satir.at(0).toString();
        }
        return s;
    }
};

TEST_F(Sema, YediTabloSiraylaVeSutunlariSirasiyla) {
    // There is no ORDER BY: SQLite scans sqlite_master by rowid, which here is the order of
    // creation. A column declared AUTOINCREMENT would add SQLite's own sqlite_sequence table to
    // this result and fail the test.
    const auto tablolar = depo.sorgula(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"));
    QStringList adlar;
    for (const auto& s : tablolar.satirlar) {
        adlar << s.at(0).toString();
    }
    // The whole list is compared, so an extra table fails just as a missing or reordered one does.
    EXPECT_EQ(adlar, (QStringList{"dosyalar", "taraflar", "notlar", "uzlastirmaci", "ayarlar", "masraflar",
                                  "toplantilar"}));

    // Order counts as well as names, since SELECT * returns values by position. ALTER TABLE ADD
    // COLUMN appends, so a column added that way belongs at the end of this list.
    EXPECT_EQ(sutunlar("dosyalar"), (QStringList{"id",
                                                 "sorusturma_no",
                                                 "uzlastirma_no",
                                                 "esas_no",
                                                 "bassavcilik",
                                                 "suc",
                                                 "konu",
                                                 "gorevlendirme_tarihi",
                                                 "kapanma_tarihi",
                                                 "durum",
                                                 "acilis_tarihi",
                                                 "ek_sure_1",
                                                 "ek_sure_2",
                                                 "ucret_miktari",
                                                 "ucret_durumu",
                                                 "sonuc",
                                                 "dosya_turu",
                                                 "arabulucu_turu",
                                                 "basvuru_tarihi",
                                                 "ucret_anlasilan",
                                                 "ucret_tahsil_edilen",
                                                 "gorev_yeri",
                                                 "unvan",
                                                 "harcama_birimi"}));
    EXPECT_EQ(sutunlar("taraflar"),
              (QStringList{"id", "dosya_id", "tur", "ad_soyad", "tckn", "baba_adi", "anne_adi",
                           "dogum_tarihi", "adres", "telefon", "vekil", "vekil_telefon", "vekil_mail"}));
    EXPECT_EQ(sutunlar("notlar"), (QStringList{"id", "dosya_id", "tarih", "icerik", "hatirlatma_tarihi"}));
    EXPECT_EQ(sutunlar("uzlastirmaci"),
              (QStringList{"id", "tckn", "ad_soyad", "sicil_no", "telefon", "adres", "banka_bilgileri",
                           "iban", "arabulucu_sicil", "mail", "komisyon"}));
    EXPECT_EQ(sutunlar("ayarlar"), (QStringList{"anahtar", "deger"}));
    EXPECT_EQ(sutunlar("masraflar"), (QStringList{"id", "dosya_id", "aciklama", "miktar", "tarih"}));
    EXPECT_EQ(sutunlar("toplantilar"), (QStringList{"id", "dosya_id", "tarih", "saat", "katilimcilar",
                                                    "whatsapp_gonderildi", "olusturma_tarihi"}));
}

TEST_F(Sema, IndekslerSirayla) {
    // The name filter leaves out the sqlite_autoindex entries that SQLite makes by itself for
    // unique constraints. Ordering by rowid gives the order of creation.
    const auto s =
        depo.sorgula(QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type='index' AND "
                                    "name LIKE 'idx_%' ORDER BY rowid"));
    QStringList adlar;
    for (const auto& r : s.satirlar) {
        // Name and table are joined into one string, so a single comparison also catches an index
        // that was built on the wrong table.
        adlar << r.at(0).toString() + QLatin1Char(':') + r.at(1).toString();
    }
    EXPECT_EQ(adlar,
              (QStringList{"idx_sorusturma:dosyalar", "idx_uzlastirma:dosyalar", "idx_ad_soyad:taraflar",
                           "idx_dosya_turu_durum:dosyalar", "idx_dosya_turu:dosyalar",
                           "idx_dosya_durum:dosyalar", "idx_taraflar_dosya_id:taraflar"}));
}

TEST_F(Sema, IkinciKezKurmakSatirKaybettirmez) {
    depo.calistir(QStringLiteral("INSERT INTO dosyalar (sorusturma_no) VALUES (?)"),
                  {QStringLiteral("2024/1")});
    // The 1 is the id the dosyalar row above received as the first row of an empty table.
    depo.calistir(QStringLiteral("INSERT INTO notlar (dosya_id, icerik) VALUES (?, ?)"),
                  {1, QStringLiteral("n")});
    // The fixture's store already has its schema, so both calls run against existing tables and
    // indices. They must neither throw on what is there nor recreate it, which would lose the two
    // rows.
    EXPECT_NO_THROW(depo._create_new_database());
    EXPECT_NO_THROW(depo._create_new_database());
    EXPECT_EQ(depo.tek_deger(QStringLiteral("SELECT COUNT(*) FROM dosyalar")).toLongLong(), 1);
    EXPECT_EQ(depo.tek_deger(QStringLiteral("SELECT COUNT(*) FROM notlar")).toLongLong(), 1);
    // 24 is the length of the dosyalar list in the first test. A step that added a column again on
    // each run would change it.
    EXPECT_EQ(sutunlar("dosyalar").size(), 24);
}

TEST_F(Sema, YeniDosyaSatirininVarsayilanlari) {
    // Just one column is given, so whatever the query below finds in the others comes from the
    // column defaults.
    depo.calistir(QStringLiteral("INSERT INTO dosyalar (sorusturma_no) VALUES (?)"), {QStringLiteral("1")});
    const auto s =
        depo.tek_satir(QStringLiteral("SELECT durum, ucret_durumu, dosya_turu, ek_sure_1, ek_sure_2, "
                                      "ucret_anlasilan, ucret_tahsil_edilen FROM dosyalar"));
    // Must be an ASSERT: the lines below dereference s, which is empty when no row came back.
    ASSERT_TRUE(s);
    EXPECT_EQ(s->at(0).toString(), QStringLiteral("Açık"));
    EXPECT_EQ(s->at(1).toString(), QStringLiteral("Bekliyor"));
    EXPECT_EQ(s->at(2).toString(), QStringLiteral("Uzlaştırma"));
    // The type is checked beside the value because toLongLong() also turns a null or the text "0"
    // into 0.
    EXPECT_EQ(s->at(3).typeId(), QMetaType::LongLong);
    EXPECT_EQ(s->at(3).toLongLong(), 0);
    EXPECT_EQ(s->at(4).toLongLong(), 0);
    // A REAL column hands its default back as a double, while an integer column would give
    // LongLong here.
    EXPECT_EQ(s->at(5).typeId(), QMetaType::Double);
    EXPECT_EQ(s->at(5).toDouble(), 0.0);
    EXPECT_EQ(s->at(6).typeId(), QMetaType::Double);
}

// SQLite gives a new row the largest existing id plus one unless the key is AUTOINCREMENT. With
// ids 1, 2 and 3, deleting 3 leaves 2 as the largest, so the next row is 3 again. An id remembered
// from a deleted row can therefore come to mean a different one.
TEST_F(Sema, EnBuyukIdSilinincaAyniIdTekrarVerilir) {
    for (int i = 0; i < 3; ++i) {
        depo.calistir(QStringLiteral("INSERT INTO dosyalar (sorusturma_no) VALUES (?)"),
                      {QString::number(i)});
    }
    EXPECT_EQ(depo.son_eklenen_id(), 3);
    depo.calistir(QStringLiteral("DELETE FROM dosyalar WHERE id = ?"), {3});
    depo.calistir(QStringLiteral("INSERT INTO dosyalar (sorusturma_no) VALUES (?)"),
                  {QStringLiteral("yeni")});
    EXPECT_EQ(depo.son_eklenen_id(), 3);
}

TEST_F(Sema, TrUpper) {
    struct Vaka {
        // A QVariant and not a QString, so that SQL null and an integer can be bound as they are.
        QVariant girdi;
        QString beklenen;
    };
    // Turkish letters fold to plain ASCII capitals, and all four forms of the letter i become I.
    // Null and empty text both give empty text, and the number 12 becomes the text 12.
    const Vaka vakalar[] = {
        {QStringLiteral("çağrı"), QStringLiteral("CAGRI")},
        {QStringLiteral("şükür"), QStringLiteral("SUKUR")},
        {QStringLiteral("ıİiI"), QStringLiteral("IIII")},
        {QVariant(), QString()},
        {QStringLiteral(""), QString()},
        {QVariant(12), QStringLiteral("12")},
        {QStringLiteral("Gözlük"), QStringLiteral("GOZLUK")},
    };
    for (const Vaka& v : vakalar) {
        const QVariant sonuc = depo.tek_deger(QStringLiteral("SELECT TR_UPPER(?)"), {v.girdi});
        // Needed besides the comparison below, because a null result would also read as an empty
        // string and pass there.
        EXPECT_FALSE(sonuc.isNull()) << v.girdi.toString().toStdString();
        EXPECT_EQ(sonuc.toString(), v.beklenen) << v.girdi.toString().toStdString();
    }
}

TEST_F(Sema, YardimcilarDegerleriBaglarVeSaklanamayaniReddeder) {
    // A value that looks like SQL stays a value.
    const QString kotu = QStringLiteral("x'); DROP TABLE dosyalar; --");
    // Bound through the placeholder, the quote and the DROP TABLE stay part of the stored text,
    // and the next line reads back exactly the same string.
    depo.calistir(QStringLiteral("INSERT INTO dosyalar (sorusturma_no) VALUES (?)"), {kotu});
    EXPECT_EQ(depo.tek_deger(QStringLiteral("SELECT sorusturma_no FROM dosyalar")).toString(), kotu);

    EXPECT_THROW(depo.calistir(QStringLiteral("INSERT INTO masraflar (miktar) VALUES (?)"),
                               {std::numeric_limits<double>::infinity()}),
                 VeritabaniHatasi);
    EXPECT_THROW(depo.calistir(QStringLiteral("INSERT INTO masraflar (miktar) VALUES (?)"), {std::nan("")}),
                 VeritabaniHatasi);
    // The length is passed because the data starts with a zero byte; without it the array would
    // end up empty.
    EXPECT_THROW(depo.calistir(QStringLiteral("INSERT INTO masraflar (aciklama) VALUES (?)"),
                               {QByteArray("\x00\x01", 2)}),
                 VeritabaniHatasi);
    // Half of a surrogate pair is no character by itself and has no valid UTF-8 form.
    const QString yarim_vekil(1, QChar(0xD800));
    EXPECT_THROW(depo.calistir(QStringLiteral("INSERT INTO masraflar (aciklama) VALUES (?)"), {yarim_vekil}),
                 VeritabaniHatasi);
    // Shows that the four refused calls left no row behind, not even one with a null in place of
    // the value.
    EXPECT_EQ(depo.tek_deger(QStringLiteral("SELECT COUNT(*) FROM masraflar")).toLongLong(), 0);

    // Wrong number of values, two statements at once, SQL errors.
    EXPECT_THROW(depo.calistir(QStringLiteral("INSERT INTO notlar (icerik) VALUES (?)")), VeritabaniHatasi);
    // notlar is empty at this point, so it is the dosyalar row, counted at the end, that shows the
    // second DELETE did not run.
    EXPECT_THROW(depo.calistir(QStringLiteral("DELETE FROM notlar; DELETE FROM dosyalar")), VeritabaniHatasi);
    EXPECT_THROW(depo.sorgula(QStringLiteral("SELECT * FROM yok_boyle")), VeritabaniHatasi);
    EXPECT_EQ(depo.tek_deger(QStringLiteral("SELECT COUNT(*) FROM dosyalar")).toLongLong(), 1);
}

TEST_F(Sema, IslemYaHepYaHic) {
    // The inner islem finishes normally and the outer one then throws. Both inserts must be gone,
    // so finishing a nested islem may not commit its part by itself. The exception still reaches
    // the caller after the rollback.
    EXPECT_THROW(depo.islem([&] {
        depo.calistir(QStringLiteral("INSERT INTO dosyalar (sorusturma_no) VALUES ('a')"));
        depo.islem([&] { depo.calistir(QStringLiteral("INSERT INTO notlar (icerik) VALUES ('b')")); });
        throw VeritabaniHatasi(QStringLiteral("vazgeç"));
    }),
                 VeritabaniHatasi);
    EXPECT_EQ(depo.tek_deger(QStringLiteral("SELECT COUNT(*) FROM dosyalar")).toLongLong(), 0);
    EXPECT_EQ(depo.tek_deger(QStringLiteral("SELECT COUNT(*) FROM notlar")).toLongLong(), 0);

    // islem passes on what the function returns. The id is 1 because the rolled back insert left
    // the table empty.
    const qint64 id = depo.islem([&] {
        depo.calistir(QStringLiteral("INSERT INTO dosyalar (sorusturma_no) VALUES ('a')"));
        return depo.son_eklenen_id();
    });
    EXPECT_EQ(id, 1);
    EXPECT_EQ(depo.tek_deger(QStringLiteral("SELECT COUNT(*) FROM dosyalar")).toLongLong(), 1);
}

TEST_F(Sema, DegisiklikKayitBekletir) {
    // Creating the schema while the store opens does not count as a change waiting to be saved.
    // Neither does a SELECT; the INSERT further down is what sets the state.
    EXPECT_FALSE(depo.kayit_bekliyor());
    depo.sorgula(QStringLiteral("SELECT * FROM dosyalar"));
    EXPECT_FALSE(depo.kayit_bekliyor());
    depo.calistir(QStringLiteral("INSERT INTO notlar (icerik) VALUES (?)"), {QStringLiteral("not")});
    EXPECT_TRUE(depo.kayit_bekliyor());
}

} // namespace

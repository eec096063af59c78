// The store at office scale: the image writer and reader, saves that leave the caller and the lock free,
// the folded search tables, and a process killed while it saves.
#include "core/araclar/kurulum.h"
#include "core/guvenlik_kontrol/guvenlik_kontrol.h"
#include "core/veritabani/dbmanager.h"
#include "core/veritabani/dosya_bicimi.h"
#include "depo_sinamasi.h"
#include "support/gecici_klasor.h"
#include "veritabani_test_yardim.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cmath>
#include <future>
#include <limits>

using namespace mirvelta;
using namespace std::chrono_literals;

namespace {

using Json = nlohmann::ordered_json;

// The image as the general JSON library writes it, from the same rows: the reference the store's own
// writer must match byte for byte.
std::string kaynak_goruntu(DBManager& d, const std::string& olusturma) {
    // ordered_json keeps the members in the order they are assigned, so the order of these
    // statements is part of the expected text: version, created_at, tables, and within a table
    // columns before rows. With a sorting JSON type, or with two assignments swapped, the byte
    // comparison would fail although the data were equal.
    Json kok = Json::object();
    kok["version"] = "1.0";
    kok["created_at"] = olusturma;
    Json tablolar = Json::object();
    // The rowid order of sqlite_master fixes the order of the tables in the expected text. SQLite
    // lists temporary tables in a schema table of their own, so the search tables under temp do
    // not turn up here and need no filter.
    for (const QVariantList& a :
         d.sorgula(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid"))
             .satirlar) {
        const QString tablo = a.at(0).toString();
        const SorguSonucu icerik = d.sorgula(QStringLiteral("SELECT * FROM \"%1\"").arg(tablo));
        Json sutunlar = Json::array();
        for (const QString& s : icerik.sutunlar) {
            sutunlar.push_back(s.toStdString());
        }
        Json satirlar = Json::array();
        for (const QVariantList& satir : icerik.satirlar) {
            Json j = Json::array();
            for (const QVariant& v : satir) {
                // NULL has to be tested before the types. A null value matches neither number type
                // and would fall through to toString, which turns it into "", and the reference
                // could no longer tell a NULL column from an empty text.
                if (v.isNull()) {
                    j.push_back(nullptr);
                } else if (v.typeId() == QMetaType::LongLong) {
                    j.push_back(v.toLongLong());
                } else if (v.typeId() == QMetaType::Double) {
                    j.push_back(v.toDouble());
                } else {
                    j.push_back(v.toString().toStdString());
                }
            }
            satirlar.push_back(std::move(j));
        }
        Json uye = Json::object();
        uye["columns"] = std::move(sutunlar);
        uye["rows"] = std::move(satirlar);
        tablolar[tablo.toStdString()] = std::move(uye);
    }
    kok["tables"] = std::move(tablolar);
    return kok.dump(2, ' ', false, Json::error_handler_t::strict);
}

// Gives the decrypted text of the file on disk, or an empty string when decryption fails. An empty
// result does not pass for an image: Json::parse throws on it, and the exit test asserts that the
// text is not empty before it parses.
std::string dosyadaki_goruntu(const QString& yol) {
    const auto metin = decrypt_database_blob(test::dosya_oku(yol));
    return metin ? metin->toStdString() : std::string();
}

// Values that test every escape and number form.
void zor_degerler_yaz(DBManager& d) {
    const QStringList metinler{
        QStringLiteral("düz"),
        QStringLiteral("tırnak \" ters \\ bölü / sekme\t satır\n dönüş\r"),
        QString::fromUtf8("denetim \x01\x1f\x7f ve boş \0 karakter", 33),
        QStringLiteral("ÇĞİÖŞÜ çğıöşü ₺ 😀 \u2028"),
        QStringLiteral(""),
        QStringLiteral("05321112233"),
    };
    // The reals cover both zeros, values small and large enough for an exponent, the smallest and
    // the largest finite double, and 0.30000000000000004, which needs all 17 digits to read back
    // as the same number.
    const QList<double> sayilar{0.0,
                                -0.0,
                                1.0,
                                1250.5,
                                0.1,
                                1e21,
                                1e-7,
                                123456789012345.6,
                                1e15,
                                1e16,
                                -2.5e-5,
                                5e-324,
                                1.7976931348623157e308,
                                0.30000000000000004};
    for (int i = 0; i < metinler.size(); ++i) {
        // The text goes into tarih in each row, while icerik is NULL for odd i: row 0 holds "düz"
        // twice, row 1 holds its text once beside a NULL. No string is lost to the NULL case this
        // way.
        d.calistir(QStringLiteral("INSERT INTO notlar (dosya_id, tarih, icerik) VALUES (?, ?, ?)"),
                   {i, metinler.at(i), i % 2 ? QVariant() : QVariant(metinler.at(i))});
    }
    for (int i = 0; i < sayilar.size(); ++i) {
        // The ids and dates sit at the two ends of the 64-bit range. For i = 0 the row binds
        // -9223372036854775808 and 9223372036854775807; the second has no exact double, so a
        // writer that passed integers through a double would show up here.
        d.calistir(
            QStringLiteral("INSERT INTO masraflar (dosya_id, aciklama, miktar, tarih) VALUES (?, ?, ?, ?)"),
            {std::numeric_limits<qint64>::min() + i, QStringLiteral("m"), sayilar.at(i),
             std::numeric_limits<qint64>::max() - i});
    }
    d.ayar_kaydet(QStringLiteral("anahtar \"özel\""), QStringLiteral("değer\n"));
}

TEST(GoruntuYazici, GenelKutuphaneyleBaytBaytAyni) {
    test::GeciciOrtam ortam;
    DBManager d;
    // An empty store, then one with every kind of value, then one whose text is written in many chunks,
    // one row larger than a chunk among them.
    for (int tur = 0; tur < 3; ++tur) {
        // The three rounds share one store, so the rows add up: the last image holds the difficult
        // values of round 1 as well as the bulk text of round 2.
        if (tur == 1) {
            zor_degerler_yaz(d);
        }
        if (tur == 2) {
            d.islem([&] {
                // The texts run from 300 to 396 letters (300 + i % 97), each letter two bytes in
                // UTF-8. The changing lengths let chunk ends fall at different places in a row and
                // possibly inside a letter.
                for (int i = 0; i < 3000; ++i) {
                    d.calistir(
                        QStringLiteral("INSERT INTO notlar (dosya_id, tarih, icerik) VALUES (?, ?, ?)"),
                        {i, QStringLiteral("01.02.2025"), QString(300 + i % 97, QChar(u'ş'))});
                }
                // 400 * 1024 tabs are escaped to two characters each, so this one value takes 800
                // KiB in the image. It grows while it is written, which a size estimate from the
                // unescaped length would miss.
                d.calistir(QStringLiteral("INSERT INTO notlar (dosya_id, tarih, icerik) VALUES (?, ?, ?)"),
                           {7, QStringLiteral("büyük"), QString(400 * 1024, QChar(u'\t'))});
            });
        }
        ASSERT_TRUE(d.force_save());
        const std::string yazilan = dosyadaki_goruntu(d.db_path());
        // The time of the save can't be known beforehand, so it is taken from the written file and
        // put into the reference. The other bytes have to come out the same independently.
        const std::string olusturma = Json::parse(yazilan)["created_at"].get<std::string>();
        EXPECT_EQ(yazilan, kaynak_goruntu(d, olusturma)) << tur;
    }
}

// The exit writes its image from the store itself (no copy): the same text, and none of the store's own
// search tables in it.
TEST(GoruntuYazici, KapanisKaydiDeponunKendisindenAyniMetniYazar) {
    test::GeciciOrtam ortam;
    DBManager d;
    zor_degerler_yaz(d);
    depo_sinamasi::ofis_doldur(d, 40, 3);
    ASSERT_FALSE(d.dosya_ara(DosyaFiltresi::HEPSI, QStringLiteral("a")).isEmpty()); // search tables built
    ASSERT_TRUE(d.ayar_kaydet(QStringLiteral("uyari_gunu"), QStringLiteral("7")));  // left for the exit
    const std::string yer_tutucu = "\"created_at\": \"ZAMAN\"";
    // The expected text has to be built while the store can still be queried, but created_at is
    // known only after the exit has written the file. A marker holds its place until then.
    std::string beklenen = kaynak_goruntu(d, "ZAMAN");
    const QString yol = d.db_path();
    ASSERT_TRUE(d.shutdown());
    const std::string yazilan = dosyadaki_goruntu(yol);
    ASSERT_FALSE(yazilan.empty());
    const std::string olusturma = Json::parse(yazilan)["created_at"].get<std::string>();
    // The search is for the whole member text, not the bare word, and created_at stands before the
    // tables, so the first hit is the real member even if some row held the same words.
    const auto konum = beklenen.find(yer_tutucu);
    ASSERT_NE(konum, std::string::npos);
    beklenen.replace(konum, yer_tutucu.size(), "\"created_at\": \"" + olusturma + "\"");
    EXPECT_EQ(yazilan, beklenen);
    EXPECT_EQ(yazilan.find("arama_metni"), std::string::npos);
}

TEST(GoruntuOkuyucu, HerDuzenAyniSatirlariVerir) {
    test::GeciciOrtam ortam;
    QString yol;
    std::string ozgun;
    {
        // The block ends the first store before the loop rewrites its file; otherwise two stores
        // would work on one path. Only the path and the decrypted text outlive it.
        DBManager d;
        zor_degerler_yaz(d);
        d.shutdown();
        yol = d.db_path();
        ozgun = dosyadaki_goruntu(yol);
    }
    const Json j = Json::parse(ozgun);
    // The same image in other layouts: compact, with "tables" first and escaped non-ASCII letters.
    Json onde = Json::object();
    onde["tables"] = j["tables"];
    onde["version"] = "1.0";
    const std::string duzenler[] = {j.dump(), onde.dump(4), j.dump(-1, ' ', true)};
    for (const std::string& metin : duzenler) {
        const auto token = encrypt_database_blob(QString::fromStdString(metin));
        ASSERT_TRUE(token);
        ASSERT_TRUE(test::dosya_yaz(yol, *token));
        DBManager d;
        EXPECT_EQ(d.durum(), DepoDurumu::Acik);
        // Saving again makes the compared file come from the rows the store loaded. Without it the
        // test would read back the text it wrote itself a few lines above.
        ASSERT_TRUE(d.force_save());
        const Json geri = Json::parse(dosyadaki_goruntu(yol));
        // The parsed tables are compared, not the text, since layout and created_at may rightly
        // differ after the new save.
        EXPECT_EQ(geri["tables"], j["tables"]) << metin.substr(0, 40);
    }
}

TEST(KayitIsParcacigi, YaziciBeklemezKilitYalnizKopyadaTutulur) {
    test::GeciciOrtam ortam;
    // The hook captures these shared pointers by value, so they live as long as the hook does,
    // whichever thread runs it. A shared_future can be waited on more than once: after set_value
    // later saves pass straight through.
    auto izin = std::make_shared<std::promise<void>>();
    auto izin_geldi = std::make_shared<std::shared_future<void>>(izin->get_future().share());
    auto yazma_basladi = std::make_shared<std::atomic<int>>(0);
    DBSecenekleri s;
    s.yazma_denetimi = [izin_geldi, yazma_basladi](qint64 yazilan, qint64) {
        // A call with nothing written yet marks the start of a file write, so the counter counts
        // saves and not progress calls.
        if (yazilan == 0) {
            ++*yazma_basladi;
            izin_geldi->wait(); // the file write is held here
        }
        return true;
    };
    DBManager d(QStringLiteral("mirvelta.db"), s);
    DosyaKaydi k;
    k.sorusturma_no = k.uzlastirma_no = k.esas_no = k.bassavcilik = k.suc = k.konu = k.gorevlendirme_tarihi =
        QStringLiteral("1");
    const qint64 id = d.dosya_ekle(k); // returns while its save is held in the file write
    ASSERT_TRUE(test::bekle([&] { return yazma_basladi->load() == 1; }));
    // The first write is still held at its start, so the database must not have appeared under its
    // final name.
    EXPECT_FALSE(QFileInfo::exists(d.db_path()));
    // Reads and writes go on while the save holds the write.
    EXPECT_TRUE(d.dosya_getir(id).has_value());
    k.uzlastirma_no = QStringLiteral("2");
    d.dosya_ekle(k); // lands during the save: one more save follows
    EXPECT_EQ(d.dosyalari_getir(DosyaFiltresi::HEPSI).size(), 2);
    // The release must come before kayitlari_bekle, which would otherwise wait for a write that
    // itself waits for this promise.
    izin->set_value();
    ASSERT_TRUE(d.kayitlari_bekle());
    // Two writes: the held one, whose copy was taken before the second record, and one more that
    // carries it. The row count below shows that the last file has both.
    EXPECT_EQ(yazma_basladi->load(), 2);
    EXPECT_FALSE(d.kayit_bekliyor());
    const Json j = Json::parse(dosyadaki_goruntu(d.db_path()));
    EXPECT_EQ(j["tables"]["dosyalar"]["rows"].size(), 2u);
}

TEST(KayitIsParcacigi, EskiKopyaYeniDosyanınUzerineYazilmaz) {
    test::GeciciOrtam ortam;
    // The save thread's copy is held in its write while force_save copies later data and writes it.
    auto izin = std::make_shared<std::promise<void>>();
    auto izin_geldi = std::make_shared<std::shared_future<void>>(izin->get_future().share());
    auto ilk = std::make_shared<std::atomic<bool>>(true);
    auto tutuldu = std::make_shared<std::atomic<bool>>(false);
    DBSecenekleri s;
    s.yazma_denetimi = [=](qint64 yazilan, qint64) {
        // exchange(false) hands the hold to the first write alone. It is evaluated only when
        // yazilan is 0, so a progress call can't use it up, and the write of force_save later runs
        // through unhindered.
        if (yazilan == 0 && ilk->exchange(false)) {
            tutuldu->store(true);
            izin_geldi->wait();
        }
        return true;
    };
    DBManager d(QStringLiteral("mirvelta.db"), s);
    DosyaKaydi k;
    k.sorusturma_no = k.uzlastirma_no = k.esas_no = k.bassavcilik = k.suc = k.konu = k.gorevlendirme_tarihi =
        QStringLiteral("eski");
    d.dosya_ekle(k);
    ASSERT_TRUE(test::bekle([&] { return tutuldu->load(); }));
    // The held copy was taken before this note, so it lacks "sonra". If that copy reached the disk
    // last, the final search for the word would fail.
    d.not_ekle(1, QStringLiteral("01.01.2025"), QStringLiteral("sonra"));
    // force_save waits for the held write (one file write at a time), so it runs on its own thread.
    auto zorla = std::async(std::launch::async, [&] { return d.force_save(); });
    // The pause gives the other thread time to reach its wait behind the held write before that
    // write is let go.
    std::this_thread::sleep_for(50ms);
    izin->set_value();
    EXPECT_TRUE(zorla.get());
    ASSERT_TRUE(d.kayitlari_bekle());
    EXPECT_NE(dosyadaki_goruntu(d.db_path()).find("\"sonra\""), std::string::npos);
    EXPECT_FALSE(d.kayit_bekliyor());
}

TEST(AramaTablolari, KatlanmisAramaHerSatiriKatlayanSorguylaAyni) {
    test::GeciciOrtam ortam;
    DBManager d;
    depo_sinamasi::ofis_doldur(d, 60, 3);
    // Writes after the tables were built: an update, a party update and deletions.
    DosyaKaydi k;
    k.sorusturma_no = QStringLiteral("2024/ÇAĞRI");
    k.uzlastirma_no = QStringLiteral("İSMAİL-7");
    k.esas_no = QStringLiteral("e%_s");
    k.bassavcilik = k.konu = k.gorevlendirme_tarihi = QStringLiteral("x");
    k.suc = QStringLiteral("şükür");
    k.kapanma_tarihi = k.sonuc = QString();
    d.dosya_guncelle(3, k);
    TarafKaydi t;
    t.tur = t.baba = t.anne = t.dogum = t.adres = QStringLiteral("y");
    t.ad_soyad = QStringLiteral("Ismail Öz");
    t.tckn = QStringLiteral("abc123");
    d.taraf_guncelle_db(5, t);
    d.taraf_sil_db(6);
    d.dosya_sil_tamamen(8);
    // The store's own tables are there and follow every write.
    EXPECT_EQ(d.tek_deger(QStringLiteral("SELECT COUNT(*) FROM temp.arama_metni")).toLongLong(), 59);
    EXPECT_EQ(d.tek_deger(QStringLiteral("SELECT COUNT(*) FROM temp.dosya_sayilari")).toLongLong(), 59);
    // The reference folds each column at search time and needs no helper table. DISTINCT is there
    // because the join yields a file once for each of its parties. tckn is compared unfolded,
    // where SQLite's LIKE still ignores the case of ASCII letters.
    const QString eski_sql = QStringLiteral(
        "SELECT DISTINCT d.id FROM dosyalar d LEFT JOIN taraflar t ON t.dosya_id = d.id WHERE d.dosya_turu = "
        "? "
        "AND (TR_UPPER(d.sorusturma_no) LIKE TR_UPPER(?1) OR TR_UPPER(d.uzlastirma_no) LIKE TR_UPPER(?1) "
        "OR TR_UPPER(d.suc) LIKE TR_UPPER(?1) OR TR_UPPER(d.esas_no) LIKE TR_UPPER(?1) "
        "OR TR_UPPER(t.ad_soyad) LIKE TR_UPPER(?1) OR t.tckn LIKE ?1) ORDER BY d.id DESC");
    const QStringList terimler{QStringLiteral("çağrı"),  QStringLiteral("cagri"), QStringLiteral("ismail"),
                               QStringLiteral("yılmaz"), QStringLiteral("ABC"),   QStringLiteral("1000000"),
                               QStringLiteral("%"),      QStringLiteral("e_s"),   QStringLiteral("  "),
                               QStringLiteral("ŞÜKÜR"),  QStringLiteral("yok"),   QStringLiteral("2024/1")};
    for (const QString& mod : {QStringLiteral("Uzlaştırma"), QStringLiteral("Arabuluculuk")}) {
        for (const QString& terim : terimler) {
            QList<qint64> beklenen;
            for (const QVariantList& r :
                 d.sorgula(QString(eski_sql).replace(QStringLiteral("d.dosya_turu = ?"),
                                                     QStringLiteral("d.dosya_turu = ?2")),
                           {QLatin1Char('%') + terim.trimmed() + QLatin1Char('%'), mod})
                     .satirlar) {
                beklenen << r.at(0).toLongLong();
            }
            QList<qint64> bulunan;
            for (const DosyaListeSatiri& r : d.dosya_ara(DosyaFiltresi::HEPSI, terim, mod)) {
                bulunan << r.id;
            }
            EXPECT_EQ(bulunan, beklenen) << terim.toStdString() << " " << mod.toStdString();
        }
    }
}

TEST(AramaTablolari, NotVeToplantiListeleriSiralamaylaAyni) {
    test::GeciciOrtam ortam;
    DBManager d;
    depo_sinamasi::ofis_doldur(d, 200, 9);
    // Dates that test the text order: NULL, empty, letters beyond the basic plane and just below it.
    const QList<QVariant> tarihler{QVariant(),
                                   QStringLiteral(""),
                                   QStringLiteral("𝔸.01.2025"),
                                   QStringLiteral("\uE000.01.2025"),
                                   QStringLiteral("é"),
                                   QStringLiteral("01.01.2025")};
    // The six dates repeat over 40 rows, so many notes tie and the order among equals is tested
    // too. SQLite compares UTF-8 bytes, which puts 𝔸 after U+E000; QString compares UTF-16 units,
    // which puts it before. A list sorted in the program by plain QString order would differ here.
    for (int i = 0; i < 40; ++i) {
        d.calistir(QStringLiteral("INSERT INTO notlar (dosya_id, tarih, icerik) VALUES (?, ?, ?)"),
                   {1 + i % 7, tarihler.at(i % tarihler.size()),
                    i % 5 == 0 ? QStringLiteral("Toplantı notu") : QStringLiteral("not")});
    }
    d.calistir(QStringLiteral("UPDATE notlar SET icerik = 'TOPLANTI PLANLANDI' WHERE id = 3"));
    // These updates move notes across the filter in both directions: note 3 becomes a meeting and
    // must leave the list, two meeting notes become ordinary and must enter it.
    d.calistir(QStringLiteral("UPDATE notlar SET icerik = 'artık değil' WHERE id IN (SELECT id FROM notlar "
                              "WHERE icerik = 'Toplantı notu' LIMIT 2)"));
    for (const auto& [mod, sutun] :
         {std::pair{QStringLiteral("Arabuluculuk"), QStringLiteral("sorusturma_no")},
          std::pair{QStringLiteral("Uzlaştırma"), QStringLiteral("uzlastirma_no")}}) {
        // The list as the statement's own sort gives it, from the table in its order.
        QList<DosyaNotSatiri> beklenen;
        // NOT INDEXED keeps SQLite from reading notlar through an index, so the reference comes
        // from a table scan and a sort, independent of any index the store's own query may use.
        for (const QVariantList& r :
             d.sorgula(
                  QStringLiteral(
                      "SELECT n.dosya_id, d.%1, n.tarih, n.icerik FROM notlar n NOT INDEXED JOIN dosyalar d "
                      "ON n.dosya_id = d.id WHERE d.dosya_turu = ? AND NOT (COALESCE(n.icerik, '') LIKE "
                      "'%TOPLANTI PLANLANDI%' OR COALESCE(n.icerik, '') LIKE '%Toplantı%') ORDER BY n.tarih "
                      "DESC")
                      .arg(sutun),
                  {mod})
                 .satirlar) {
            beklenen << DosyaNotSatiri{r.at(0).toLongLong(), r.at(1).isNull() ? Metin() : r.at(1).toString(),
                                       r.at(2).isNull() ? Metin() : r.at(2).toString(),
                                       r.at(3).isNull() ? Metin() : r.at(3).toString()};
        }
        const auto bulunan =
            mod == QStringLiteral("Arabuluculuk") ? d.tum_notlari_getir_arb() : d.tum_notlari_getir_uzl();
        ASSERT_EQ(bulunan.size(), beklenen.size()) << mod.toStdString();
        for (qsizetype i = 0; i < bulunan.size(); ++i) {
            EXPECT_EQ(bulunan.at(i).dosya_id, beklenen.at(i).dosya_id) << i;
            EXPECT_EQ(bulunan.at(i).tarih, beklenen.at(i).tarih) << i;
            EXPECT_EQ(bulunan.at(i).icerik, beklenen.at(i).icerik) << i;
        }
    }
    // The open files' notes, newest first.
    QList<qint64> beklenen;
    // There is no filter on the content here, so meeting notes belong to this list, and the order
    // follows the id, not the date.
    for (const QVariantList& r :
         d.sorgula(QStringLiteral("SELECT n.id FROM notlar n JOIN dosyalar d ON n.dosya_id = d.id "
                                  "WHERE d.durum = 'Açık' ORDER BY n.id DESC"))
             .satirlar) {
        beklenen << r.at(0).toLongLong();
    }
    QList<qint64> bulunan;
    for (const NotSatiri& n : d.notlari_getir()) {
        bulunan << n.id;
    }
    EXPECT_EQ(bulunan, beklenen);
}

TEST(SaglikDenetimi, DeponunOkuduguDosyaIkinciKezCozulmez) {
    test::GeciciOrtam ortam;
    DBManager d;
    ASSERT_TRUE(d.force_save());
    const auto ozet = d.dosya_ozeti();
    ASSERT_TRUE(ozet);
    EXPECT_EQ(ozet->tablo_sayisi, 7);
    int cozme = 0;
    // The counting decoder shows whether the check opened the file: the count stays at 0 while the
    // summary fits the file.
    const GuvenlikKontrol::BlobCozucu sayan = [&](const QByteArray& b) -> std::optional<QByteArray> {
        ++cozme;
        const auto metin = decrypt_database_blob(b);
        return metin ? std::optional<QByteArray>(metin->toUtf8()) : std::nullopt;
    };
    EXPECT_TRUE(GuvenlikKontrol::veritabani_kontrol(ortam.program(), sayan, ozet));
    EXPECT_EQ(cozme, 0);
    // The file changed since: it is read again.
    DosyaOzeti eski = *ozet;
    // One byte of difference in size is enough for the summary to no longer describe the file. The
    // check then decodes it, once, and still passes because the file itself is sound.
    eski.boyut += 1;
    EXPECT_TRUE(GuvenlikKontrol::veritabani_kontrol(ortam.program(), sayan, eski));
    EXPECT_EQ(cozme, 1);
    // A summary of four tables fails as a four-table file does.
    DosyaOzeti dort = *ozet;
    dort.tablo_sayisi = 4;
    EXPECT_FALSE(GuvenlikKontrol::veritabani_kontrol(ortam.program(), sayan, dort));
}

// The child of the kill rounds: runs only when the parent test starts this executable for it.
TEST(DepoOldurme, DISABLED_Cocuk) {
    const QByteArray etiket = qgetenv("MIRVELTA_OLDURME_ETIKETI");
    // The DISABLED_ prefix keeps this out of normal runs. The empty label covers a run that asks
    // for disabled tests by hand, where no parent has set the variable.
    if (etiket.isEmpty()) {
        GTEST_SKIP();
    }
    depo_sinamasi::cocuk(QString::fromUtf8(etiket));
}

TEST(DepoOldurme, KayitSirasindaOldurulenSurecDosyayiOkunurBirakir) {
    test::GeciciOrtam ortam;
    const QString klasor = ortam.program();
    {
        DBManager d;
        depo_sinamasi::ofis_doldur(d, 1'500, 5);
        d.shutdown();
    }
    const QString program = QCoreApplication::applicationFilePath();
    const auto sonuc = depo_sinamasi::oldur(klasor, 20, 2026, [&](const QString& etiket) {
        // The label travels in the environment, which a started child inherits, so it must be set
        // before the program and its arguments are handed back. The filter limits the child to the
        // one test; without the second flag the disabled test would not run.
        qputenv("MIRVELTA_OLDURME_ETIKETI", etiket.toUtf8());
        return std::make_pair(program,
                              QStringList{QStringLiteral("--gtest_filter=DepoOldurme.DISABLED_Cocuk"),
                                          QStringLiteral("--gtest_also_run_disabled_tests")});
    });
    // Removed once the rounds are over, so that later tests in this process, and anything they
    // start, are not taken for a child.
    qunsetenv("MIRVELTA_OLDURME_ETIKETI");
    EXPECT_EQ(sonuc.basarili, 20) << sonuc.hatalar.join(QLatin1Char('\n')).toStdString();
}

} // namespace

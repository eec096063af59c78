// The database file and the store's life: format and types, loading, older files, saving, timer, shutdown.
#include "core/araclar/atomik_yazici.h"
#include "core/veritabani/dbmanager.h"
#include "core/veritabani/dosya_bicimi.h"
#include "support/gecici_klasor.h"
#include "veritabani_test_yardim.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <future>
#include <limits>

using namespace mirvelta;
using namespace std::chrono_literals;

namespace {

using Json = nlohmann::ordered_json;

// All stores opened in one test share the single database file of its temporary program folder.
// The helpers look at that file from outside the store, so the tests can tell what is on disk from
// what is only in memory.
class DosyaTesti : public ::testing::Test {
protected:
    test::GeciciOrtam ortam;

    QString yol() const { return QDir(ortam.program()).filePath(QStringLiteral("mirvelta.db")); }
    QByteArray icerik() const { return test::dosya_oku(yol()); }
    // Shortens the timer's save interval so that ticks fall within a test's waiting time; the
    // remaining options keep their defaults.
    static DBSecenekleri aralikli(std::chrono::milliseconds aralik) {
        DBSecenekleri s;
        s.kayit_araligi = aralik;
        return s;
    }
    // Deciphers the file with the installation's file key. A file that is missing or is no valid
    // token gives an empty string, so the tests use "not empty" to mean that the store has written
    // its own format.
    std::string goruntu() const {
        const auto metin = decrypt_database_blob(icerik());
        return metin ? metin->toStdString() : std::string();
    }
    // Hidden files are listed too, so a temporary file left by a broken save would show up.
    // Sorting by name makes the result comparable with a fixed list.
    QStringList klasordekiler() const {
        return QDir(ortam.program()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // SQL cannot bind a table name as a parameter, so it is put into the text; the callers pass
    // only literals from these tests.
    static qint64 say(DBManager& d, const char* tablo) {
        return d.tek_deger(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tablo)))
            .toLongLong();
    }
};

// Opening creates nothing on disk, and nothing is pending either; still, closing a new store
// writes a complete image with its seven empty tables.
TEST_F(DosyaTesti, IlkAcilistaDosyaYokKapanistaOlusur) {
    DBManager d;
    EXPECT_EQ(d.db_path(), yol());
    EXPECT_EQ(d.durum(), DepoDurumu::Acik);
    EXPECT_FALSE(d.kayit_bekliyor());
    EXPECT_FALSE(QFileInfo::exists(yol()));
    d.shutdown();
    EXPECT_EQ(d.durum(), DepoDurumu::Kapali);
    EXPECT_FALSE(d.dosya_okunamadi());
    const Json j = Json::parse(goruntu());
    EXPECT_EQ(j["tables"].size(), 7u);
}

TEST_F(DosyaTesti, TurlerVeSiraGidipGelir) {
    {
        DBManager d;
        // Each value would change if its type were lost: "0123" would drop its zero as a number,
        // "12.50" would become 12.5, the integer 0 and the real 0.0 would merge, and the null must
        // not turn into an empty text.
        d.calistir(QStringLiteral(
                       "INSERT INTO dosyalar (sorusturma_no, bassavcilik, konu, ek_sure_1, ucret_miktari, "
                       "ucret_anlasilan, ucret_tahsil_edilen) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {QStringLiteral("0123"), QStringLiteral("İstanbul Cumhuriyet Başsavcılığı ⚖️"),
                    QVariant(), 0, QStringLiteral("12.50"), 0.0, 1250.5});
        d.calistir(QStringLiteral("INSERT INTO masraflar (dosya_id, miktar) VALUES (?, ?)"), {1, 1e300});
        // A whole number in a real column: written as a bare 3 it would come back as an integer,
        // so the image has to keep the fraction.
        d.calistir(QStringLiteral("INSERT INTO masraflar (dosya_id, miktar) VALUES (?, ?)"), {1, 3.0});
        d.calistir(QStringLiteral("INSERT INTO taraflar (dosya_id, telefon) VALUES (?, ?)"),
                   {1, QStringLiteral("05321234567")});
        ASSERT_TRUE(d.force_save());
        EXPECT_FALSE(d.kayit_bekliyor());
        d.shutdown();
    }

    // The plain text: ordered members, indent of two, non-ASCII as it is, reals with a fraction.
    const std::string metin = goruntu();
    ASSERT_FALSE(metin.empty());
    const Json j = Json::parse(metin);
    // The order can be checked because Json is the ordered variant of nlohmann's type; the
    // ordinary one sorts its members by name and would hide the order in the file.
    std::vector<std::string> uyeler;
    for (const auto& [ad, _] : j.items()) {
        uyeler.push_back(ad);
    }
    EXPECT_EQ(uyeler, (std::vector<std::string>{"version", "created_at", "tables"}));
    EXPECT_EQ(j["version"], "1.0");
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d{6})?$)"))
                    .match(QString::fromStdString(j["created_at"].get<std::string>()))
                    .hasMatch());
    std::vector<std::string> tablolar;
    for (const auto& [ad, _] : j["tables"].items()) {
        tablolar.push_back(ad);
    }
    EXPECT_EQ(tablolar, (std::vector<std::string>{"dosyalar", "taraflar", "notlar", "uzlastirmaci", "ayarlar",
                                                  "masraflar", "toplantilar"}));
    EXPECT_EQ(j["tables"]["notlar"]["rows"], Json::array());
    EXPECT_EQ(j["tables"]["dosyalar"]["columns"].size(), 24u);
    EXPECT_NE(metin.find("\n  \"version\": \"1.0\""), std::string::npos);
    EXPECT_NE(metin.find("Başsavcılığı ⚖️"), std::string::npos);
    EXPECT_EQ(metin.find("\\u"), std::string::npos);
    // Cells are reached by column position, here 11 and 19 of the 24, so a column added before
    // them in the table shifts these checks.
    const Json& satir = j["tables"]["dosyalar"]["rows"][0];
    EXPECT_TRUE(satir[11].is_number_integer()); // ek_sure_1
    EXPECT_TRUE(satir[19].is_number_float());   // ucret_anlasilan 0.0
    EXPECT_NE(metin.find("0.0"), std::string::npos);
    EXPECT_NE(metin.find("1250.5"), std::string::npos);
    EXPECT_NE(metin.find("1e+300"), std::string::npos);
    EXPECT_TRUE(j["tables"]["masraflar"]["rows"][1][3].is_number_float()); // 3.0 stays real

    // Read back by a new store: every value with its type.
    DBManager d2;
    const auto r =
        d2.tek_satir(QStringLiteral("SELECT sorusturma_no, bassavcilik, konu, ek_sure_1, ucret_miktari, "
                                    "ucret_anlasilan, ucret_tahsil_edilen, durum FROM dosyalar"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->at(0).typeId(), QMetaType::QString);
    EXPECT_EQ(r->at(0).toString(), QStringLiteral("0123"));
    EXPECT_EQ(r->at(1).toString(), QStringLiteral("İstanbul Cumhuriyet Başsavcılığı ⚖️"));
    EXPECT_TRUE(r->at(2).isNull());
    EXPECT_EQ(r->at(3).typeId(), QMetaType::LongLong);
    EXPECT_EQ(r->at(4).typeId(), QMetaType::QString);
    EXPECT_EQ(r->at(4).toString(), QStringLiteral("12.50"));
    EXPECT_EQ(r->at(5).typeId(), QMetaType::Double);
    EXPECT_EQ(r->at(5).toDouble(), 0.0);
    EXPECT_EQ(r->at(6).toDouble(), 1250.5);
    // The insert did not name durum, so this is the value the table supplied by default.
    EXPECT_EQ(r->at(7).toString(), QStringLiteral("Açık"));
    const auto m = d2.sorgula(QStringLiteral("SELECT miktar FROM masraflar ORDER BY id"));
    EXPECT_EQ(m.satirlar.at(0).at(0).toDouble(), 1e300);
    EXPECT_EQ(m.satirlar.at(1).at(0).typeId(), QMetaType::Double);
    EXPECT_EQ(d2.tek_deger(QStringLiteral("SELECT telefon FROM taraflar")).toString(),
              QStringLiteral("05321234567"));
    EXPECT_FALSE(d2.kayit_bekliyor());                                        // loading is no change
    EXPECT_EQ(klasordekiler(), (QStringList{"mirvelta.db", "mirvelta.ini"})); // a whole load keeps no copy
}

TEST_F(DosyaTesti, GoruntudekiUymayanlarAtlanirGerisiYuklenir) {
    // One image gathers the ways in which a member can fail to fit: an unknown table, a table name
    // with SQL in it, an unknown column, a row shorter than its columns, a repeated id, a member
    // without columns and an object where a plain value belongs.
    const Json goruntu = Json::parse(R"({
      "version": "1.0", "created_at": "2024-01-01T00:00:00",
      "tables": {
        "yabanci": {"columns": ["a"], "rows": [[1]]},
        "dosyalar\"; DROP TABLE notlar; --": {"columns": ["id"], "rows": [[1]]},
        "dosyalar": {"columns": ["id", "sorusturma_no", "artik_yok"], "rows": [[5, "S-1", "x"]]},
        "taraflar": {"columns": ["id", "dosya_id", "ad_soyad"], "rows": [[1, 5, "Ali"], [2, 5]]},
        "notlar": {"columns": ["id", "icerik"], "rows": [[1, "ilk"], [1, "son"]]},
        "ayarlar": {"columns": [], "rows": []},
        "masraflar": {"columns": ["id", "miktar"], "rows": [[1, {"nesne": 1}]]}
      }})");
    const QByteArray ilk = *encrypt_database_blob(QString::fromStdString(goruntu.dump()));
    ASSERT_TRUE(test::dosya_yaz(yol(), ilk));

    test::KonsolKaydi konsol;
    DBManager d;
    EXPECT_EQ(d.durum(), DepoDurumu::Acik);
    EXPECT_TRUE(konsol.var(QStringLiteral("Veritabanı başarıyla yüklendi: 7 tablo")));
    // The members that could not be taken up would be gone with the next save: the file as it was is
    // kept beside it before anything writes over it.
    const QStringList kopyalar = QDir(QFileInfo(yol()).absolutePath())
                                     .entryList({QStringLiteral("mirvelta.db.eksik_yukleme_*")}, QDir::Files);
    ASSERT_EQ(kopyalar.size(), 1);
    EXPECT_EQ(test::dosya_oku(QFileInfo(yol()).absoluteDir().filePath(kopyalar.first())), ilk);
    EXPECT_EQ(konsol.sayi(QStringLiteral(
                  "Veritabanı dosyasının bir kısmı yüklenemedi; dosyanın önceki hali saklandı: ")),
              1);
    EXPECT_EQ(konsol.sayi(QStringLiteral("JSON restore hatası (taraflar): ")), 1);
    EXPECT_EQ(konsol.sayi(QStringLiteral("JSON restore hatası (masraflar): ")), 1);

    // The unknown column artik_yok costs the row nothing but that cell. The columns absent from
    // the image, durum and ucret_durumu, are filled with the table's defaults.
    const auto r = d.tek_satir(QStringLiteral("SELECT id, sorusturma_no, durum, ucret_durumu FROM dosyalar"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->at(0).toLongLong(), 5);
    EXPECT_EQ(r->at(1).toString(), QStringLiteral("S-1"));
    EXPECT_EQ(r->at(2).toString(), QStringLiteral("Açık"));
    EXPECT_EQ(r->at(3).toString(), QStringLiteral("Bekliyor"));
    EXPECT_EQ(say(d, "taraflar"), 0);  // the member with a short row is skipped whole
    EXPECT_EQ(say(d, "masraflar"), 0); // a value that is no scalar
    EXPECT_EQ(say(d, "notlar"), 1);    // a later row with the same key replaces the earlier
    EXPECT_EQ(d.tek_deger(QStringLiteral("SELECT icerik FROM notlar")).toString(), QStringLiteral("son"));
    // Still exactly the store's own seven: no foreign table was created, and the name containing
    // DROP TABLE was not run as SQL.
    EXPECT_EQ(
        d.tek_deger(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='table'")).toLongLong(), 7);
}

// The content is a function and not ready bytes because test parameters are built when the tests
// are registered, before a fixture exists; the enciphering thus runs inside the test, with the
// temporary environment in place.
struct OkunamayanVaka {
    const char* ad;
    std::function<QByteArray()> icerik;
    const char* beklenen_satir;
};

// Without this GoogleTest would print the raw bytes of the struct in its messages; the case name
// is enough.
void PrintTo(const OkunamayanVaka& v, std::ostream* os) {
    *os << v.ad;
}

// Joins the file helpers of DosyaTesti with a parameter, so that every unreadable content goes
// through the same life of a store.
class OkunamayanDosya : public DosyaTesti, public ::testing::WithParamInterface<OkunamayanVaka> {};

// An unreadable file may still be recoverable by other means, so a store that could not read it
// works in memory only. The test tries each way of saving and compares the bytes at the end.
TEST_P(OkunamayanDosya, BirOmurBoyuncaBaytiBaytinaKalir) {
    const QByteArray ilk = GetParam().icerik();
    ASSERT_TRUE(test::dosya_yaz(yol(), ilk));
    {
        test::KonsolKaydi konsol;
        DBManager d(QString::fromLatin1(DB_NAME), aralikli(10ms));
        EXPECT_EQ(d.durum(), DepoDurumu::DosyaOkunamadi);
        EXPECT_TRUE(konsol.var(QString::fromUtf8(GetParam().beklenen_satir)))
            << konsol.hepsi().join('\n').toStdString();

        // The store works in memory as usual ...
        EXPECT_EQ(say(d, "dosyalar"), 0);
        d.calistir(QStringLiteral("INSERT INTO dosyalar (sorusturma_no) VALUES (?)"),
                   {QStringLiteral("bellek")});
        EXPECT_TRUE(d.ayar_kaydet(QStringLiteral("tema"), QStringLiteral("light")));
        EXPECT_EQ(d.ayar_getir(QStringLiteral("tema")), QStringLiteral("light"));
        // ... but no save touches the file: immediate, timed, shutdown and destructor.
        EXPECT_FALSE(d.force_save());
        d.hemen_kaydet();
        // With a 10 ms interval this leaves time for several ticks while a change is pending.
        std::this_thread::sleep_for(80ms);
        EXPECT_TRUE(d.dosya_okunamadi());
        d.shutdown();
        EXPECT_EQ(d.durum(), DepoDurumu::Kapali);
        EXPECT_TRUE(d.dosya_okunamadi()); // still known to the exit after shutdown
    }
    {
        DBManager d2; // and the next start does not overwrite it either
        d2.ayar_kaydet(QStringLiteral("tema"), QStringLiteral("dark"));
    }
    EXPECT_EQ(icerik(), ilk);
    // Nothing is left beside the file either: neither a temporary file nor a copy.
    EXPECT_EQ(klasordekiler(), (QStringList{"mirvelta.db", "mirvelta.ini"}));
}

// The cases differ in the console line. A token that cannot be deciphered, being foreign or cut
// short, is first taken for an old format. Random bytes, and text that deciphers but is no image,
// are reported as not being SQLite. The final state is the same for all five.
INSTANTIATE_TEST_SUITE_P(
    Vakalar, OkunamayanDosya,
    ::testing::Values(
        OkunamayanVaka{"rastgele_baytlar",
                       [] {
                           QByteArray b;
                           for (int i = 0; i < 4096; ++i) {
                               // Bytes that look random but are the same in every run: the values
                               // lie between 0 and 250, starting with 13 for i = 0 and 151 for i =
                               // 1 (7932 modulo 251).
                               b.append(static_cast<char>((i * 7919 + 13) % 251));
                           }
                           return b;
                       },
                       "Dosya SQLite formatında değil, migration atlanıyor."},
        OkunamayanVaka{"baska_anahtarin_tokeni",
                       [] {
                           return Fernet::turet("BASKA_BIR_KURULUMUN_ANAHTAR_IFADESI_000BASKA_DOSYA_EKI_X")
                               ->sifrele(R"({"version": "1.0", "tables": {}})")
                               .value();
                       },
                       "Eski veritabanı formatı tespit edildi, migration başlatılıyor..."},
        OkunamayanVaka{"goruntu_olmayan_json",
                       [] { return encrypt_database_blob(QStringLiteral("[1, 2, 3]")).value(); },
                       "Dosya SQLite formatında değil, migration atlanıyor."},
        OkunamayanVaka{"json_olmayan_metin",
                       [] { return encrypt_database_blob(QStringLiteral("{ yarım")).value(); },
                       "Dosya SQLite formatında değil, migration atlanıyor."},
        OkunamayanVaka{
            "yarim_token",
            [] { return encrypt_database_blob(QString(3000, QLatin1Char('a'))).value().left(500); },
            "Eski veritabanı formatı tespit edildi, migration başlatılıyor..."}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// Installation values that carry an error give no key, so an existing file cannot be deciphered
// and no new one may be written. Both halves are tested: a good file stays as it was, and a
// missing one stays missing.
TEST_F(DosyaTesti, GecersizKurulumDegerleriyleDosyaAcilmazYazilmaz) {
    {
        DBManager d;
        d.calistir(QStringLiteral("INSERT INTO dosyalar (sorusturma_no) VALUES ('1')"));
        d.shutdown();
    }
    const QByteArray ilk = icerik();
    ASSERT_FALSE(ilk.isEmpty());

    DBSecenekleri s;
    s.kurulum = KurulumDegerleri{};
    s.kurulum->hata = QStringLiteral("bozuk");
    {
        DBManager d(QString::fromLatin1(DB_NAME), s);
        EXPECT_EQ(d.durum(), DepoDurumu::DosyaOkunamadi);
        EXPECT_EQ(say(d, "dosyalar"), 0);
        d.calistir(QStringLiteral("INSERT INTO dosyalar (sorusturma_no) VALUES ('2')"));
        EXPECT_FALSE(d.force_save());
        d.shutdown();
    }
    EXPECT_EQ(icerik(), ilk);

    // Without a file: still nothing is written with no key.
    QFile::remove(yol());
    {
        DBManager d(QString::fromLatin1(DB_NAME), s);
        EXPECT_EQ(d.durum(), DepoDurumu::DosyaOkunamadi);
        d.ayar_kaydet(QStringLiteral("tema"), QStringLiteral("light"));
        d.shutdown();
    }
    EXPECT_FALSE(QFileInfo::exists(yol()));
}

// An older plain SQLite file as the earlier versions wrote it, with a table and a column the store lacks.
void eski_sqlite_yaz(const QString& yol) {
    sqlite3* c = nullptr;
    // A fatal assertion in a helper ends only the helper. The calling test goes on and then fails
    // at its own checks of the converted data.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(yol).constData(), &c), SQLITE_OK);
    // The cases are chosen for the conversion: a number with leading zeros, a NULL, an old column
    // and a table the store does not have, an empty table, and a table whose name holds a double
    // quote, written as two quotes inside the quoted identifier.
    const char* sql =
        "CREATE TABLE dosyalar (id INTEGER PRIMARY KEY, sorusturma_no TEXT, durum TEXT, eski_alan TEXT);"
        "INSERT INTO dosyalar VALUES (1, '2023/15', 'Kapalı', 'x'), (4, '0042', NULL, 'y');"
        "CREATE TABLE taraflar (id INTEGER PRIMARY KEY, dosya_id INTEGER, ad_soyad TEXT, telefon TEXT);"
        "INSERT INTO taraflar VALUES (1, 4, 'Ayşe Öztürk', '05551112233');"
        "CREATE TABLE notlar (id INTEGER PRIMARY KEY, icerik TEXT);"
        "CREATE TABLE yabanci_tablo (a);"
        "INSERT INTO yabanci_tablo VALUES (1);"
        "CREATE TABLE \"garip\"\"ad\" (b);"
        "INSERT INTO \"garip\"\"ad\" VALUES (2);";
    ASSERT_EQ(sqlite3_exec(c, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(c);
    sqlite3_close(c);
}

TEST_F(DosyaTesti, EskiSqliteDosyasiBirKezDonusturulurKopyasiKalir) {
    eski_sqlite_yaz(yol());
    // An age of 400 days makes the copy's time distinguishable from the moment of copying, so the
    // later comparison proves that the old time was carried over.
    const QDateTime eski_zaman = QDateTime::currentDateTime().addDays(-400);
    {
        QFile f(yol());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(eski_zaman, QFileDevice::FileModificationTime);
    }
    const QByteArray eski = icerik();
    const QString yedek = yol() + QStringLiteral(".old_backup");
    {
        test::KonsolKaydi konsol;
        DBManager d;
        EXPECT_EQ(d.durum(), DepoDurumu::Acik);
        const QStringList s = konsol.hepsi();
        EXPECT_TRUE(
            s.contains(QStringLiteral("Eski veritabanı formatı tespit edildi, migration başlatılıyor...")));
        EXPECT_TRUE(s.contains(QStringLiteral("Yedek oluşturuldu: ") + yedek));
        EXPECT_TRUE(s.contains(QStringLiteral("Tablo migrate edildi: dosyalar (2 kayıt)")));
        EXPECT_TRUE(s.contains(QStringLiteral("Tablo migrate edildi: taraflar (1 kayıt)")));
        EXPECT_EQ(konsol.sayi(QStringLiteral("Tablo migration hatası yabanci_tablo: ")), 1);
        EXPECT_EQ(konsol.sayi(QStringLiteral("Tablo migration hatası garip\"ad: ")), 1);
        // Two and not three or five: the empty notlar table is not counted, and the two foreign
        // tables have failed with a line of their own.
        EXPECT_TRUE(s.contains(QStringLiteral("Migration başarıyla tamamlandı: 2 tablo")));

        // The conversion saves its result itself, so nothing is pending although rows were
        // inserted.
        EXPECT_FALSE(d.kayit_bekliyor());
        EXPECT_EQ(say(d, "dosyalar"), 2);
        const auto r =
            d.tek_satir(QStringLiteral("SELECT sorusturma_no, durum, ek_sure_1 FROM dosyalar WHERE id = 4"));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->at(0).toString(), QStringLiteral("0042"));
        EXPECT_TRUE(r->at(1).isNull()); // the old row's NULL stays NULL
        // The old table had no ek_sure_1, so the default 0 applies; durum did exist there, which
        // is why its NULL is kept and not replaced by a default.
        EXPECT_EQ(r->at(2).toLongLong(), 0);
        EXPECT_EQ(d.tek_deger(QStringLiteral("SELECT ad_soyad FROM taraflar")).toString(),
                  QStringLiteral("Ayşe Öztürk"));
    }
    // The file is now a token, the copy holds the old file with its time.
    EXPECT_FALSE(goruntu().empty());
    EXPECT_EQ(test::dosya_oku(yedek), eski);
    EXPECT_EQ(QFileInfo(yedek).lastModified().toSecsSinceEpoch(), eski_zaman.toSecsSinceEpoch());

    // A second start loads the token and converts nothing.
    const QByteArray token = icerik();
    {
        test::KonsolKaydi konsol;
        DBManager d;
        EXPECT_EQ(konsol.sayi(QStringLiteral("Eski veritabanı formatı")), 0);
        EXPECT_EQ(konsol.sayi(QStringLiteral("Veritabanı başarıyla yüklendi: ")), 1);
        EXPECT_EQ(say(d, "dosyalar"), 2);
        EXPECT_EQ(say(d, "taraflar"), 1);
    }
    // A Fernet token contains its time and a random vector, so even the same data enciphered again
    // gives other bytes. Equality therefore proves that the second run did not write the file at
    // all.
    EXPECT_EQ(icerik(), token); // nothing was pending
    EXPECT_EQ(test::dosya_oku(yedek), eski);
}

TEST_F(DosyaTesti, DonusumKaydedilemezseVeriBellekteKalirSonrakiKayitYazar) {
    eski_sqlite_yaz(yol());
    const QByteArray eski = icerik();
    auto izin = std::make_shared<std::atomic<bool>>(false);
    DBSecenekleri s;
    // The store asks this function while writing, and false breaks the write off. The flag is held
    // by shared pointer because the options are copied into the store, while the test has to
    // switch the same flag later.
    s.yazma_denetimi = [izin](qint64, qint64) { return izin->load(); };
    test::KonsolKaydi konsol;
    DBManager d(QString::fromLatin1(DB_NAME), s);
    EXPECT_TRUE(konsol.var(QStringLiteral("Migration sonrası kaydetme hatası!")));
    EXPECT_EQ(d.durum(), DepoDurumu::Acik);
    EXPECT_EQ(icerik(), eski);
    // The converted rows exist only in memory at this point, so the store has to stay open for
    // saving and keep the change marked; otherwise the next save would pass them by.
    EXPECT_TRUE(d.kayit_bekliyor());
    EXPECT_EQ(say(d, "dosyalar"), 2);
    izin->store(true);
    d.shutdown();
    EXPECT_FALSE(goruntu().empty());
}

TEST_F(DosyaTesti, EskiAdliDosyaYeniAdaTasinir) {
    const QString eski_ad = QDir(ortam.program()).filePath(QStringLiteral("uzlastirma.db"));
    {
        // A store opened under the old name produces a genuine file of that name, in the current
        // format.
        DBManager d(QStringLiteral("uzlastirma.db"));
        d.calistir(QStringLiteral("INSERT INTO dosyalar (sorusturma_no) VALUES ('eski')"));
        d.shutdown();
    }
    ASSERT_TRUE(QFileInfo::exists(eski_ad));
    // The move is tested for the case in which no file of the new name exists yet.
    ASSERT_FALSE(QFileInfo::exists(yol()));
    test::KonsolKaydi konsol;
    DBManager d;
    EXPECT_TRUE(konsol.var(QStringLiteral("Veritabanı '%1' -> '%2' olarak taşındı.").arg(eski_ad, yol())));
    EXPECT_FALSE(QFileInfo::exists(eski_ad));
    EXPECT_EQ(d.tek_deger(QStringLiteral("SELECT sorusturma_no FROM dosyalar")).toString(),
              QStringLiteral("eski"));
}

TEST_F(DosyaTesti, KapandiktanSonraHicbirSeyYazilmaz) {
    // Allocated by hand so that the destructor runs at a chosen point: after the foreign content
    // is in place and after the waiting time in which a surviving timer would have written.
    DBManager* d = new DBManager(QString::fromLatin1(DB_NAME), aralikli(10ms));
    d->calistir(QStringLiteral("INSERT INTO dosyalar (sorusturma_no) VALUES ('1')"));
    d->ayar_kaydet(QStringLiteral("tema"), QStringLiteral("light"));
    d->shutdown();
    ASSERT_FALSE(goruntu().empty());

    // A restored file copied over the database file after shutdown survives the rest of the run.
    ASSERT_TRUE(test::dosya_yaz(yol(), "GERI YUKLENEN DOSYA"));
    // From here each remaining way of saving is tried on the closed store. The settings calls
    // answer with false or the default, while direct SQL throws; none of them may touch the file.
    d->shutdown();
    EXPECT_FALSE(d->force_save());
    d->hemen_kaydet();
    d->auto_save();
    EXPECT_FALSE(d->ayar_kaydet(QStringLiteral("tema"), QStringLiteral("dark")));
    EXPECT_EQ(d->ayar_getir(QStringLiteral("tema"), QStringLiteral("varsayilan")),
              QStringLiteral("varsayilan"));
    EXPECT_THROW(d->calistir(QStringLiteral("DELETE FROM dosyalar")), VeritabaniHatasi);
    EXPECT_THROW(d->sorgula(QStringLiteral("SELECT 1")), VeritabaniHatasi);
    std::this_thread::sleep_for(60ms);
    delete d;
    EXPECT_EQ(icerik(), QByteArray("GERI YUKLENEN DOSYA"));
}

TEST_F(DosyaTesti, AyarYazimiBirSonrakiTiktaTekYazmaOlur) {
    auto yazma = std::make_shared<std::atomic<int>>(0);
    auto cagiranin_yazmasi = std::make_shared<std::atomic<int>>(0);
    const std::thread::id cagiran = std::this_thread::get_id();
    DBSecenekleri s = aralikli(200ms);
    // A call with yazilan equal to 0 comes once at the start of each write, so counting these
    // calls counts the writes. The thread identifier tells writes of the timer thread from writes
    // made by the test's own thread.
    s.yazma_denetimi = [yazma, cagiranin_yazmasi, cagiran](qint64 yazilan, qint64) {
        if (yazilan == 0) {
            ++*yazma;
            if (std::this_thread::get_id() == cagiran) {
                ++*cagiranin_yazmasi;
            }
        }
        return true;
    };
    test::KonsolKaydi konsol;
    DBManager d(QString::fromLatin1(DB_NAME), s);
    EXPECT_TRUE(konsol.var(QStringLiteral("Periodic auto-save başlatıldı (her 1 dakikada bir)")));
    EXPECT_EQ(d.ayar_getir(QStringLiteral("tema"), QStringLiteral("dark")), QStringLiteral("dark"));
    // Under the store's lock the timer cannot tick between the write and the checks, however slowly
    // this thread runs.
    d.islem([&] {
        ASSERT_TRUE(d.ayar_kaydet(QStringLiteral("tema"), QStringLiteral("light")));
        EXPECT_TRUE(d.kayit_bekliyor());
        EXPECT_FALSE(QFileInfo::exists(yol())); // not before the tick
        EXPECT_EQ(*yazma, 0);
    });

    ASSERT_TRUE(test::bekle([&] { return *yazma == 1; }));
    EXPECT_EQ(*cagiranin_yazmasi, 0); // written by the timer, not by the settings write
    // Waited for and not checked at once: the counter rises when the write begins, whereas the
    // pending mark is cleared only after it has succeeded.
    EXPECT_TRUE(test::bekle([&] { return !d.kayit_bekliyor(); }));
    EXPECT_NE(goruntu().find("\"light\""), std::string::npos);
    const QRegularExpression t2(QStringLiteral(R"(^Veritabanı periodik kaydedildi: \d\d:\d\d:\d\d$)"));
    EXPECT_TRUE(test::bekle([&] {
        for (const QString& satir : konsol.hepsi()) {
            if (t2.match(satir).hasMatch()) {
                return true;
            }
        }
        return false;
    }));

    // Ticks without a new write write nothing.
    std::this_thread::sleep_for(700ms);
    // At an interval of 200 ms the pause covers about three ticks, none of which may write when
    // nothing has changed.
    EXPECT_EQ(*yazma, 1);

    // Many writes within one interval: one save. (Held under the lock, so that a tick cannot fall
    // between two of them.)
    d.islem([&] {
        for (int i = 0; i < 20; ++i) {
            d.ayar_kaydet(QStringLiteral("uyari_gunu"), QString::number(i));
        }
    });
    ASSERT_TRUE(test::bekle([&] { return *yazma == 2; }));
    std::this_thread::sleep_for(500ms);
    // Twenty settings writes raised the count by one, from 1 to 2, and the two or so ticks of the
    // pause added nothing.
    EXPECT_EQ(*yazma, 2);
    EXPECT_EQ(*cagiranin_yazmasi, 0);
}

TEST_F(DosyaTesti, BasarisizTikYazilirZincirSurer) {
    auto ilk = std::make_shared<std::atomic<bool>>(true);
    DBSecenekleri s = aralikli(20ms);
    s.yazma_denetimi = [ilk](qint64, qint64) -> bool {
        // exchange() returns the old value, so only the very first call throws; every later one
        // finds false and lets the write proceed.
        if (ilk->exchange(false)) {
            throw std::runtime_error("aygıt hatası");
        }
        return true;
    };
    test::KonsolKaydi konsol;
    DBManager d(QString::fromLatin1(DB_NAME), s);
    d.ayar_kaydet(QStringLiteral("tema"), QStringLiteral("light"));
    // The file can only come from a later tick, because the first one failed. Its appearance shows
    // that the exception did not end the chain of timed saves.
    ASSERT_TRUE(test::bekle([&] { return QFileInfo::exists(yol()); }));
    EXPECT_TRUE(konsol.var(QStringLiteral("Periodic save hatası: aygıt hatası")));
    EXPECT_TRUE(test::bekle([&] { return !d.kayit_bekliyor(); }));
}

// A fault that is no std::exception must not end the process from the timer thread, nor leave a save
// reporting success or the store open after shutdown.
TEST_F(DosyaTesti, StandartDisiHataTikiVeKapanisiDurdurmaz) {
    auto kalan_hata = std::make_shared<std::atomic<int>>(2);
    DBSecenekleri s = aralikli(20ms);
    s.yazma_denetimi = [kalan_hata](qint64, qint64) -> bool {
        // fetch_sub() returns the value before the subtraction: 2 and 1 throw, then 0 and the
        // negative numbers pass. Two ticks therefore fail and the third writes the file.
        if (kalan_hata->fetch_sub(1) > 0) {
            throw 42;
        }
        return true;
    };
    test::KonsolKaydi konsol;
    DBManager d(QString::fromLatin1(DB_NAME), s);
    d.ayar_kaydet(QStringLiteral("tema"), QStringLiteral("light"));
    ASSERT_TRUE(test::bekle([&] { return QFileInfo::exists(yol()); }));
    EXPECT_GE(konsol.sayi(QStringLiteral("Periodic save hatası: bilinmeyen hata")), 1);
    EXPECT_TRUE(test::bekle([&] { return !d.kayit_bekliyor(); }));

    kalan_hata->store(1'000'000); // every write fails from now on
    d.calistir(QStringLiteral("INSERT INTO notlar (icerik) VALUES ('son not')"));
    // The fault has to turn into a false result here and must not escape to the caller; the
    // shutdown below closes the store even though its last save fails in the same way.
    EXPECT_FALSE(d.force_save());
    d.shutdown();
    EXPECT_EQ(d.durum(), DepoDurumu::Kapali);
}

// Breaks a save at its middle or just before the new file takes the old one's place, each time in
// another manner. After every failure the old file must be intact, no temporary file may remain
// and the change must still be pending.
TEST_F(DosyaTesti, YarimKalanKayitEskiDosyayiBirakir) {
    enum Kip { Normal, YaridaKes, YaridaFirlat, YaridaDiskDolar, AdlandirmadanOnceCok };
    // Two blocks of 64 KiB, that is 131072 bytes: far enough for part of the new content to have
    // been written, yet well before the end.
    constexpr qint64 YARI = 2 * 64 * 1024; // the file is written while it is made: its total is not known yet
    auto kip = std::make_shared<std::atomic<int>>(Normal);
    DBSecenekleri s;
    s.yazma_denetimi = [kip](qint64 yazilan, qint64 toplam) -> bool {
        switch (kip->load()) {
        case YaridaKes:
            return yazilan < YARI;
        case YaridaFirlat:
            if (yazilan >= YARI) {
                throw std::runtime_error("aygıt çıkarıldı");
            }
            return true;
        case AdlandirmadanOnceCok:
            // The two numbers agree once all the bytes are out, so this throws after a complete
            // write but before the temporary file is renamed. YaridaDiskDolar has no case here, as
            // its fault is injected through yazma_arizasi_ayarla().
            if (yazilan == toplam) {
                throw std::runtime_error("güç kesildi");
            }
            return true;
        default:
            return true;
        }
    };
    DBManager d(QString::fromLatin1(DB_NAME), s);
    // Large enough to be written in several blocks.
    for (int i = 0; i < 300; ++i) {
        // The letter takes two bytes in UTF-8, so 300 rows of 1000 letters make about 600000
        // bytes, and Fernet's Base64 adds a third. That is well above the 196608 bytes demanded
        // below.
        d.calistir(QStringLiteral("INSERT INTO notlar (icerik) VALUES (?)"), {QString(1000, QChar(u'ş'))});
    }
    ASSERT_TRUE(d.force_save());
    const QByteArray iyi = icerik();
    ASSERT_GT(iyi.size(), 3 * 64 * 1024);

    // The new content is as large: each failure falls in its middle.
    d.calistir(QStringLiteral("UPDATE notlar SET icerik = ?"), {QString(1000, QChar(u'ğ'))});
    for (const int k : {YaridaKes, YaridaFirlat, YaridaDiskDolar, AdlandirmadanOnceCok}) {
        SCOPED_TRACE(k);
        kip->store(k);
        if (k == YaridaDiskDolar) {
            yazma_arizasi_ayarla([](YazmaAdimi adim, const QString&, qint64 yazilan) {
                return adim == YazmaAdimi::Yaz && yazilan >= YARI ? ENOSPC : 0;
            });
        }
        EXPECT_FALSE(d.force_save());
        // The injected fault is set outside the store and would hit later writes too, so it is
        // removed before anything else is checked.
        yazma_arizasi_ayarla({});
        if (k == YaridaKes) {
            // The count is exact because the control is asked after every 64 KiB block: it allows
            // 0 and 65536 and refuses at 131072.
            EXPECT_EQ(d.son_kayit_hatasi(), QStringLiteral("yazma %1 baytta kesildi").arg(YARI));
        } else if (k == YaridaDiskDolar) {
            EXPECT_EQ(d.son_kayit_hatasi(), qt_error_string(ENOSPC));
        } else if (k == YaridaFirlat) {
            EXPECT_EQ(d.son_kayit_hatasi(), QStringLiteral("aygıt çıkarıldı"));
        } else {
            EXPECT_EQ(d.son_kayit_hatasi(), QStringLiteral("güç kesildi"));
        }
        EXPECT_EQ(icerik(), iyi);
        EXPECT_EQ(klasordekiler(), (QStringList{"mirvelta.db", "mirvelta.ini"}));
        // Without this mark the change would be lost silently, since the later timed saves write
        // only when something is pending.
        EXPECT_TRUE(d.kayit_bekliyor());
    }
    kip->store(Normal);
    EXPECT_TRUE(d.force_save());
    EXPECT_NE(icerik(), iyi);
    DBManager d2(QStringLiteral("mirvelta.db"));
    // A second store reads the file afresh: all 300 rows are there, and the next check finds the
    // new text in each of them, so the save after the failures was complete.
    EXPECT_EQ(say(d2, "notlar"), 300);
    EXPECT_EQ(d2.tek_deger(QStringLiteral("SELECT COUNT(*) FROM notlar WHERE icerik = ?"),
                           {QString(1000, QChar(u'ğ'))})
                  .toInt(),
              300);
}

TEST_F(DosyaTesti, SaklanamayanDegerKayitlariBozmaz) {
    DBManager d;
    d.calistir(QStringLiteral("INSERT INTO dosyalar (sorusturma_no) VALUES ('1')"));
    // JSON has no form for infinities, NaN or raw bytes, and a lone surrogate such as 0xDC00
    // cannot be written as valid UTF-8. Such a value in a table would stop every later save, so it
    // has to be refused when it is written.
    for (const QVariant& kotu : {QVariant(std::numeric_limits<double>::infinity()),
                                 QVariant(-std::numeric_limits<double>::infinity()), QVariant(std::nan("")),
                                 QVariant(QByteArray("ikili")), QVariant(QString(1, QChar(0xDC00)))}) {
        EXPECT_THROW(d.calistir(QStringLiteral("UPDATE dosyalar SET ucret_anlasilan = ?"), {kotu}),
                     VeritabaniHatasi);
    }
    // The refused updates left the column at its earlier value.
    EXPECT_EQ(d.tek_deger(QStringLiteral("SELECT ucret_anlasilan FROM dosyalar")).toDouble(), 0.0);
    EXPECT_TRUE(d.force_save());

    // A value that slipped past the helpers (a blob literal in SQL text) makes the export fail as a whole:
    // the file keeps its last good content.
    const QByteArray once = icerik();
    test::KonsolKaydi konsol;
    d.calistir(QStringLiteral("INSERT INTO notlar (icerik) VALUES (x'0001')"));
    EXPECT_FALSE(d.force_save());
    EXPECT_EQ(konsol.sayi(QStringLiteral("JSON export hatası: ")), 1);
    EXPECT_EQ(icerik(), once);
}

// Four threads write without pause while the timer ticks every millisecond and shutdown begins.
// The test looks for a deadlock between the store's lock and the stopping of the timer, and for a
// half-finished image.
TEST_F(DosyaTesti, ShutdownYazanIsParcaciklarlaKilitlenmez) {
    DBManager d(QString::fromLatin1(DB_NAME), aralikli(1ms));
    std::atomic<bool> dur{false};
    std::vector<std::thread> yazanlar;
    for (int t = 0; t < 4; ++t) {
        yazanlar.emplace_back([&, t] {
            for (int i = 0; !dur; ++i) {
                try {
                    d.ayar_kaydet(QStringLiteral("anahtar_%1").arg(t), QString::number(i));
                    d.calistir(QStringLiteral("INSERT INTO notlar (icerik) VALUES (?)"),
                               {QString::number(i)});
                } catch (const VeritabaniHatasi&) {
                    // closed by now
                }
            }
        });
    }
    std::this_thread::sleep_for(100ms);
    // Shutdown runs in another thread so that the test can give up after ten seconds and report
    // the hang.
    auto kapanis = std::async(std::launch::async, [&] { d.shutdown(); });
    const bool bitti = kapanis.wait_for(10s) == std::future_status::ready;
    // The writers are stopped and joined before the assertion. A fatal failure leaves the
    // function, and destroying a thread that is still joinable ends the whole process.
    dur = true;
    for (auto& y : yazanlar) {
        y.join();
    }
    ASSERT_TRUE(bitti);
    EXPECT_EQ(d.durum(), DepoDurumu::Kapali);
    EXPECT_TRUE(Json::accept(goruntu()));
}

TEST_F(DosyaTesti, ShutdownSuredenIslemiBeklerDosyaTamkenDoner) {
    DBManager d(QString::fromLatin1(DB_NAME), aralikli(5ms));
    std::promise<void> basladi;
    std::thread uzun([&] {
        d.islem([&] {
            d.calistir(QStringLiteral("INSERT INTO dosyalar (sorusturma_no) VALUES ('uzun islem')"));
            // Signalled from inside the unit of work, so the lock is surely held when the main
            // thread calls shutdown. Without the signal, shutdown might come first and the test
            // would prove nothing.
            basladi.set_value();
            std::this_thread::sleep_for(200ms);
        });
    });
    basladi.get_future().wait();
    d.shutdown(); // waits for the lock, then writes the file with the finished unit in it
    uzun.join();
    EXPECT_NE(goruntu().find("uzun islem"), std::string::npos);
}

TEST_F(DosyaTesti, YikiciBekleyenKaydiYazar) {
    {
        // No explicit save or shutdown in this scope; leaving it runs the destructor, which has to
        // write the pending row by itself.
        DBManager d;
        d.calistir(QStringLiteral("INSERT INTO notlar (icerik) VALUES ('bekleyen')"));
    }
    EXPECT_NE(goruntu().find("bekleyen"), std::string::npos);
}

TEST_F(DosyaTesti, HemenKaydetIslemSonunaErtelenir) {
    DBManager d;
    d.islem([&] {
        d.calistir(QStringLiteral("INSERT INTO dosyalar (sorusturma_no) VALUES ('a')"));
        d.hemen_kaydet();
        // A save in the middle of a unit of work could put rows on disk that are rolled back
        // later, so the request is kept until the unit has ended.
        EXPECT_FALSE(QFileInfo::exists(yol()));
    });
    // The requested save need not be finished when the unit returns, so the test waits for it
    // before reading the file.
    ASSERT_TRUE(d.kayitlari_bekle());
    EXPECT_NE(goruntu().find("\"a\""), std::string::npos);
    EXPECT_FALSE(d.kayit_bekliyor());

    const QByteArray once = icerik();
    EXPECT_THROW(d.islem([&] {
        d.calistir(QStringLiteral("INSERT INTO dosyalar (sorusturma_no) VALUES ('b')"));
        d.hemen_kaydet();
        throw VeritabaniHatasi(QStringLiteral("vazgeç"));
    }),
                 VeritabaniHatasi);
    ASSERT_TRUE(d.kayitlari_bekle());
    // As every write makes a different token, equal bytes show that the request made inside the
    // failed unit was dropped, not merely carried out without row 'b'.
    EXPECT_EQ(icerik(), once); // a unit rolled back is not saved
}

TEST_F(DosyaTesti, ModulIslemleriKurulumunDosyaAnahtariylaCalisir) {
    DBManager d;
    ASSERT_TRUE(d.force_save());
    const auto metin = decrypt_database_blob(icerik());
    ASSERT_TRUE(metin);
    EXPECT_EQ(Json::parse(metin->toStdString())["tables"].size(), 7u);
    EXPECT_EQ(decrypt_database_blob(*encrypt_database_blob(QStringLiteral("ğ"))), QStringLiteral("ğ"));
    // Content that is no token yields an empty result without throwing, which lets the caller go
    // on to try other formats.
    EXPECT_FALSE(decrypt_database_blob("SQLite format 3"));
    // The file key is SHA-256 of the key phrase followed by the file-key suffix, not of either alone.
    const auto f = Fernet::turet((kurulum().gizli_kelime + kurulum().blob_anahtar_eki).toUtf8());
    EXPECT_TRUE(f->coz(icerik()));
    EXPECT_FALSE(Fernet::turet(kurulum().gizli_kelime.toUtf8())->coz(icerik()));
}

TEST_F(DosyaTesti, SabitVektorunDosyaAnahtariDepoAnahtariyla) {
    const auto v = test::fernet_vektorleri();
    ASSERT_TRUE(v.contains("cases"));
    DBSecenekleri s;
    s.kurulum = KurulumDegerleri{QString::fromStdString(v["key_phrase"].get<std::string>()),
                                 QString::fromStdString(v["file_key_suffix"].get<std::string>()),
                                 true,
                                 {}};
    // Invalid values would make the store hold the file for a different reason, and the checks in
    // the loop would then pass without the key being used at all.
    ASSERT_TRUE(gizli_kelime_gecerli(s.kurulum->gizli_kelime));
    ASSERT_TRUE(blob_anahtar_eki_gecerli(s.kurulum->blob_anahtar_eki));
    for (const auto& c : v["cases"]) {
        // Tokens made under the settings keys do not belong to the file, and an empty plain text
        // is left out of this check.
        if (c["key_kind"] != "file_key" || c["plaintext"] == "") {
            continue;
        }
        // The vector's plain text is no image: the store deciphers it (L3, not L1) and holds the file.
        ASSERT_TRUE(test::dosya_yaz(yol(), QByteArray::fromStdString(c["token"].get<std::string>())));
        test::KonsolKaydi konsol;
        DBManager d(QString::fromLatin1(DB_NAME), s);
        EXPECT_EQ(konsol.sayi(QStringLiteral("Veritabanı yükleme hatası: ")), 1);
        EXPECT_EQ(konsol.sayi(QStringLiteral("Eski veritabanı formatı")), 0);
        EXPECT_EQ(d.durum(), DepoDurumu::DosyaOkunamadi);
    }
    // An image enciphered under the vectors' file key loads.
    const auto f =
        Fernet::anahtardan(QByteArray::fromStdString(v["cases"][0]["fernet_key"].get<std::string>()));
    // The key is taken from the first case, which must therefore be a file-key case: the store
    // derives its own key from phrase and suffix and can load this image only if the two agree.
    // The empty created_at is no obstacle to loading.
    ASSERT_TRUE(test::dosya_yaz(
        yol(),
        *f->sifrele(R"({"version":"1.0","created_at":"","tables":{"ayarlar":{"columns":["anahtar","deger"],)"
                    R"("rows":[["tema","light"]]}}})")));
    DBManager d(QString::fromLatin1(DB_NAME), s);
    EXPECT_EQ(d.durum(), DepoDurumu::Acik);
    EXPECT_EQ(d.ayar_getir(QStringLiteral("tema")), QStringLiteral("light"));
}

// --- Faults found on full disks, at exit and in odd images ----------------------------------------------

struct ArizaSecimi {
    // Ties an injected write fault to a scope. The destructor clears it even when a fatal
    // assertion leaves the test early, so that it cannot reach the tests that follow.
    explicit ArizaSecimi(YazmaArizasi a) { yazma_arizasi_ayarla(std::move(a)); }
    ~ArizaSecimi() { yazma_arizasi_ayarla({}); }
};

// Returns bare file names, so callers have to join them with the folder again before reading or
// removing a file.
QStringList eksik_kopyalari(const QString& db) {
    return QFileInfo(db).absoluteDir().entryList({QStringLiteral("mirvelta.db.eksik_yukleme_*")},
                                                 QDir::Files);
}

TEST_F(DosyaTesti, YanlisBicimliUyeEksikYuklemeSayilirKopyasiKalir) {
    // Five ways in which a member is no table: a list, columns given as text, rows given as an
    // object, columns missing altogether, and a plain number. Each must be reported once and
    // skipped without harming notlar next to it.
    for (const char* uye : {R"("dosyalar": [1, 2])", R"("dosyalar": {"columns": "id", "rows": [[1]]})",
                            R"("dosyalar": {"columns": ["id"], "rows": {"0": [1]}})",
                            R"("dosyalar": {"rows": [[1]]})", R"("dosyalar": 7)"}) {
        SCOPED_TRACE(uye);
        // All rounds share one folder, so the copy from the previous round is removed; the check
        // for exactly one copy below would fail otherwise.
        for (const QString& k : eksik_kopyalari(yol())) {
            QFile::remove(QFileInfo(yol()).absoluteDir().filePath(k));
        }
        const QString metin =
            QStringLiteral(R"({"version": "1.0", "created_at": "", "tables": {%1, )"
                           R"("notlar": {"columns": ["id", "icerik"], "rows": [[1, "kalan"]]}}})")
                .arg(QString::fromUtf8(uye));
        const QByteArray ilk = *encrypt_database_blob(metin);
        ASSERT_TRUE(test::dosya_yaz(yol(), ilk));
        test::KonsolKaydi konsol;
        {
            DBManager d;
            EXPECT_EQ(d.durum(), DepoDurumu::Acik);
            EXPECT_EQ(konsol.sayi(QStringLiteral("JSON restore hatası (dosyalar): tablo biçimi geçersiz")),
                      1);
            EXPECT_EQ(say(d, "notlar"), 1);
            d.shutdown(); // the save writes the file without the member, the copy keeps it
        }
        const QStringList kopyalar = eksik_kopyalari(yol());
        ASSERT_EQ(kopyalar.size(), 1);
        EXPECT_EQ(test::dosya_oku(QFileInfo(yol()).absoluteDir().filePath(kopyalar.first())), ilk);
    }
}

TEST_F(DosyaTesti, EksikYuklemeKopyasiYazilamazsaDosyaTutulur) {
    // The row has one value for two columns, so the table is skipped and the load counts as
    // partial, which is what calls for a copy.
    const QByteArray ilk = *encrypt_database_blob(QStringLiteral(
        R"({"version": "1.0", "tables": {"taraflar": {"columns": ["id", "ad_soyad"], "rows": [[1]]}}})"));
    ASSERT_TRUE(test::dosya_yaz(yol(), ilk));
    {
        // The fault hits only the copy, recognised by its name. A write of the database file
        // itself would succeed, so its unchanged bytes show that the store did not try one.
        ArizaSecimi ariza([](YazmaAdimi adim, const QString& hedef, qint64) {
            return adim == YazmaAdimi::Yaz && hedef.contains(QStringLiteral(".eksik_yukleme_")) ? ENOSPC : 0;
        });
        test::KonsolKaydi konsol;
        DBManager d;
        // With no copy kept, the next save would destroy the skipped rows for good. The store
        // therefore treats the file as unreadable and leaves it alone for this run.
        EXPECT_EQ(d.durum(), DepoDurumu::DosyaOkunamadi);
        EXPECT_EQ(konsol.sayi(QStringLiteral("Veritabanı dosyasının bir kısmı yüklenemedi ve kopyası "
                                             "saklanamadı (No space left on device)")),
                  1);
        d.calistir(QStringLiteral("INSERT INTO notlar (icerik) VALUES ('bellekte')"));
        EXPECT_FALSE(d.force_save());
        d.shutdown();
    }
    EXPECT_EQ(icerik(), ilk);
    EXPECT_TRUE(eksik_kopyalari(yol()).isEmpty());
    EXPECT_EQ(klasordekiler(), (QStringList{"mirvelta.db", "mirvelta.ini"}));
}

TEST_F(DosyaTesti, TablolarNesneDegilseDosyaOkunamazBosVeritabaniSayilmaz) {
    // One bad member makes a load partial, but when "tables" itself is a list, a text or null
    // there is nothing to load from. Accepting that as an empty database would let the next save
    // wipe the file.
    for (const char* tablolar : {R"([])", R"("dosyalar")", R"(null)"}) {
        SCOPED_TRACE(tablolar);
        const QByteArray ilk = *encrypt_database_blob(
            QStringLiteral(R"({"version": "1.0", "tables": %1})").arg(QString::fromUtf8(tablolar)));
        ASSERT_TRUE(test::dosya_yaz(yol(), ilk));
        {
            DBManager d;
            EXPECT_EQ(d.durum(), DepoDurumu::DosyaOkunamadi);
            EXPECT_TRUE(d.dosya_okunamadi());
            d.shutdown();
        }
        EXPECT_EQ(icerik(), ilk);
    }
}

TEST_F(DosyaTesti, KayitHicYerindeYazmaz) {
    DBManager d;
    d.calistir(QStringLiteral("INSERT INTO dosyalar (sorusturma_no) VALUES ('ilk')"));
    ASSERT_TRUE(d.force_save());
    const QByteArray iyi = icerik();
    d.calistir(QStringLiteral("INSERT INTO dosyalar (sorusturma_no) VALUES ('ikinci')"));
    // A temporary file that cannot be made beside the database file fails the save; the file itself is
    // never opened for writing instead.
    {
        ArizaSecimi ariza(
            [](YazmaAdimi adim, const QString&, qint64) { return adim == YazmaAdimi::Ac ? EACCES : 0; });
        EXPECT_FALSE(d.force_save());
        // The operating system's own error text is kept as the reason of the failed save.
        EXPECT_EQ(d.son_kayit_hatasi(), qt_error_string(EACCES));
    }
    EXPECT_EQ(icerik(), iyi);
    EXPECT_TRUE(d.kayit_bekliyor());
    EXPECT_TRUE(d.force_save());
    // A successful save clears the reason of the previous failure.
    EXPECT_TRUE(d.son_kayit_hatasi().isEmpty());
}

TEST_F(DosyaTesti, VarolanOldBackupDonusumuDurdurmazDokunulmaz) {
    eski_sqlite_yaz(yol());
    const QString yedek = yol() + QStringLiteral(".old_backup");
    ASSERT_TRUE(test::dosya_yaz(yedek, "DAHA ESKI BIR KOPYA"));
    DBManager d;
    EXPECT_EQ(d.durum(), DepoDurumu::Acik);
    EXPECT_EQ(say(d, "dosyalar"), 2);
    EXPECT_FALSE(goruntu().empty());
    // The older copy may be the only one of its kind, so it wins over the new one: the conversion
    // goes ahead without overwriting it.
    EXPECT_EQ(test::dosya_oku(yedek), QByteArray("DAHA ESKI BIR KOPYA"));
}

TEST_F(DosyaTesti, SonsuzaDonenMetinSayisalSutundaReddedilirKayitlarSurer) {
    DBManager d;
    d.calistir(QStringLiteral("INSERT INTO dosyalar (sorusturma_no) VALUES ('1')"));
    // SQLite turns number-like text into a number in a numeric column, and anything beyond about
    // 1.8e308 becomes infinite. Blanks and a minus sign around the number change nothing. The last
    // statement has no bound value: 1e308 * 10 overflows inside SQLite, so looking at the
    // parameters alone would miss it.
    const QList<std::pair<QString, QVariantList>> kotuler{
        {QStringLiteral("UPDATE dosyalar SET ucret_anlasilan = ?"), {QStringLiteral("1e999")}},
        {QStringLiteral("UPDATE dosyalar SET ek_sure_1 = ?"), {QStringLiteral(" -1e400 ")}},
        {QStringLiteral("INSERT INTO masraflar (dosya_id, miktar) VALUES (1, ?)"),
         {QStringLiteral("9e9999")}},
        {QStringLiteral("INSERT INTO toplantilar (dosya_id, whatsapp_gonderildi) VALUES (1, ?)"),
         {QStringLiteral("1e999")}},
        {QStringLiteral("UPDATE dosyalar SET ucret_tahsil_edilen = 1e308 * 10"), {}}};
    for (const auto& [sql, degerler] : kotuler) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_THROW(d.calistir(sql, degerler), VeritabaniHatasi);
    }
    // A refused insert leaves no row behind, not even one with an empty amount.
    EXPECT_EQ(say(d, "masraflar"), 0);
    EXPECT_EQ(d.tek_deger(QStringLiteral("SELECT ucret_anlasilan FROM dosyalar")).toDouble(), 0.0);
    // The same text in a text column is just text; large finite numbers stay.
    d.calistir(QStringLiteral("UPDATE dosyalar SET konu = ?, ucret_miktari = ?, ucret_anlasilan = ?"),
               {QStringLiteral("1e999"), QStringLiteral("1e999"), QStringLiteral("1e300")});
    // The same characters are harmless here, as a text column does not convert them; both saves
    // below then succeed with the text and the large finite number in place.
    EXPECT_EQ(d.tek_deger(QStringLiteral("SELECT konu FROM dosyalar")).toString(), QStringLiteral("1e999"));
    EXPECT_TRUE(d.force_save());
    EXPECT_TRUE(d.force_save());
}

// Values written through calistir() are refused when infinite, but an image may already hold one.
// Loading takes it as it is, and saving writes null in its place with a line naming table, column
// and row, so one bad number does not block every save.
TEST_F(DosyaTesti, SonsuzDegerTutanGoruntuYuklenirKaydedilir) {
    // Text that SQLite reads as an infinite number in a REAL column of an image.
    const QByteArray ilk = *encrypt_database_blob(QStringLiteral(
        R"({"version": "1.0", "tables": {"dosyalar": {"columns": ["id", "sorusturma_no", "ucret_anlasilan"],)"
        R"("rows": [[4, "S-4", "1e999"], [5, "S-5", 12.5]]}}})"));
    ASSERT_TRUE(test::dosya_yaz(yol(), ilk));
    test::KonsolKaydi konsol;
    {
        DBManager d;
        EXPECT_EQ(d.durum(), DepoDurumu::Acik);
        EXPECT_EQ(say(d, "dosyalar"), 2);
        // The load counts as complete, since every row was taken up; no copy of the file is made.
        EXPECT_TRUE(eksik_kopyalari(yol()).isEmpty());
        d.calistir(QStringLiteral("INSERT INTO notlar (icerik) VALUES ('sonraki')"));
        EXPECT_TRUE(d.force_save());
        EXPECT_TRUE(konsol.var(QStringLiteral("JSON export: sonlu olmayan değer null yazıldı (tablo "
                                              "dosyalar, sütun ucret_anlasilan, satır id 4)")));
        EXPECT_TRUE(d.force_save()); // and every later save as well
    }
    DBManager d2;
    const auto r = d2.tek_satir(QStringLiteral("SELECT ucret_anlasilan FROM dosyalar WHERE id = 4"));
    ASSERT_TRUE(r);
    // The new store sees the outcome: the infinite amount has become NULL, while the neighbouring
    // row keeps its 12.5.
    EXPECT_TRUE(r->at(0).isNull());
    EXPECT_EQ(d2.tek_deger(QStringLiteral("SELECT ucret_anlasilan FROM dosyalar WHERE id = 5")).toDouble(),
              12.5);
    EXPECT_EQ(say(d2, "notlar"), 1);
}

TEST_F(DosyaTesti, SatirSonuylaBitenDosyaYuklenir) {
    {
        DBManager d;
        d.calistir(QStringLiteral("INSERT INTO dosyalar (sorusturma_no) VALUES ('satir sonu')"));
        d.shutdown();
    }
    // A line ending after the token, as an editor or a transfer may add, does not belong to the
    // token and must not make the file unreadable.
    ASSERT_TRUE(test::dosya_yaz(yol(), icerik() + "\r\n"));
    DBManager d;
    EXPECT_EQ(d.durum(), DepoDurumu::Acik);
    EXPECT_EQ(d.tek_deger(QStringLiteral("SELECT sorusturma_no FROM dosyalar")).toString(),
              QStringLiteral("satir sonu"));
}

TEST_F(DosyaTesti, BosAnahtarliAyarSaklanmaz) {
    DBManager d;
    // A null and an empty key are both refused, and the refusal does not mark the store as
    // changed, so it causes no save.
    EXPECT_FALSE(d.ayar_kaydet(QString(), QStringLiteral("deger")));
    EXPECT_FALSE(d.ayar_kaydet(QStringLiteral(""), QString()));
    EXPECT_EQ(say(d, "ayarlar"), 0);
    EXPECT_FALSE(d.kayit_bekliyor());
}

TEST_F(DosyaTesti, AyniAndakiIkiShutdownKilitlenmez) {
    // A race need not show in a single attempt, hence twenty rounds, each with a new store that
    // loads the file of the round before.
    for (int tur = 0; tur < 20; ++tur) {
        auto d = std::make_unique<DBManager>(QString::fromLatin1(DB_NAME), aralikli(1ms));
        d->calistir(QStringLiteral("INSERT INTO notlar (icerik) VALUES (?)"), {QString::number(tur)});
        std::promise<void> basla;
        // Works as a starting gate: all three threads wait on the same future and are released
        // together, which brings their shutdown calls as close to each other as possible.
        std::shared_future<void> isaret = basla.get_future().share();
        std::vector<std::future<bool>> kapanislar;
        for (int i = 0; i < 3; ++i) {
            kapanislar.push_back(std::async(std::launch::async, [&, isaret] {
                isaret.wait();
                return d->shutdown();
            }));
        }
        basla.set_value();
        int yazan = 0;
        for (auto& k : kapanislar) {
            ASSERT_EQ(k.wait_for(30s), std::future_status::ready) << "tur " << tur;
            yazan += k.get() ? 1 : 0;
        }
        EXPECT_EQ(yazan, 1); // the first writes, the later ones wait for it and return
        EXPECT_EQ(d->durum(), DepoDurumu::Kapali);
        // The number in quotation marks is the row inserted in this round, so the check cannot be
        // met by what an earlier round saved: round 3 looks for "3" with its quotes, which "13"
        // does not contain.
        EXPECT_NE(goruntu().find("\"" + std::to_string(tur) + "\""), std::string::npos);
    }
}

TEST_F(DosyaTesti, KayitHatalariBildirilir) {
    auto yazilabilir = std::make_shared<std::atomic<bool>>(true);
    auto deneme = std::make_shared<std::atomic<int>>(0);
    DBSecenekleri s = aralikli(10ms);
    s.yazma_denetimi = [yazilabilir, deneme](qint64 yazilan, qint64) {
        if (yazilan == 0) {
            ++*deneme;
        }
        return yazilabilir->load();
    };
    // The timer thread adds notices while the test reads them, hence the mutex and the copying.
    // Both objects are declared before the store and so outlive it; its destructor may still call
    // the function that refers to them.
    std::mutex m;
    std::vector<std::pair<KayitHatasiTuru, QString>> bildirimler;
    auto kopya = [&] {
        std::lock_guard k(m);
        return bildirimler;
    };
    DBManager d(QString::fromLatin1(DB_NAME), s);
    d.kayit_hatasi_bildirimi_ayarla([&](KayitHatasiTuru tur, const QString& neden) {
        std::lock_guard k(m);
        bildirimler.emplace_back(tur, neden);
    });
    yazilabilir->store(false);
    d.calistir(QStringLiteral("INSERT INTO notlar (icerik) VALUES ('bekleyen')"));
    // Three timed saves in a row fail: told once, not at every later tick.
    ASSERT_TRUE(test::bekle([&] { return !kopya().empty(); }, 20s));
    // Counting on from this moment, five more failed attempts must pass without a second notice.
    const int o_an = *deneme;
    ASSERT_TRUE(test::bekle([&] { return *deneme >= o_an + 5; }, 20s));
    ASSERT_EQ(kopya().size(), 1u);
    EXPECT_EQ(kopya().front().first, KayitHatasiTuru::Zamanli);
    // The control refuses at its first call, when nothing has been written, so the reason names 0
    // bytes.
    EXPECT_EQ(kopya().front().second, QStringLiteral("yazma 0 baytta kesildi"));
    EXPECT_GE(*deneme, DBManager::ZAMANLI_HATA_SINIRI);

    // A success ends the run of failures; the last save at shutdown failing is told as well.
    yazilabilir->store(true);
    ASSERT_TRUE(test::bekle([&] { return !d.kayit_bekliyor(); }, 20s));
    d.calistir(QStringLiteral("INSERT INTO notlar (icerik) VALUES ('son')"));
    yazilabilir->store(false);
    EXPECT_FALSE(d.shutdown());
    const auto hepsi = kopya();
    // A lower bound, as timed failures may add a notice of their own before shutdown; only the
    // last entry has to be the one for the final save.
    ASSERT_GE(hepsi.size(), 2u);
    EXPECT_EQ(hepsi.back().first, KayitHatasiTuru::SonKayit);
    EXPECT_EQ(hepsi.back().second, QStringLiteral("yazma 0 baytta kesildi"));
    EXPECT_FALSE(d.shutdown()); // closed: nothing more is told
    EXPECT_EQ(kopya().size(), hepsi.size());
}

TEST_F(DosyaTesti, OkunamayanDosyadaSonKayitHataSayilmaz) {
    ASSERT_TRUE(test::dosya_yaz(yol(), "okunamaz"));
    int bildirim = 0;
    DBManager d;
    d.kayit_hatasi_bildirimi_ayarla([&](KayitHatasiTuru, const QString&) { ++bildirim; });
    // The result is false because nothing was written, but that is the expected course for a held
    // file, so the function set above must not be called.
    EXPECT_FALSE(d.shutdown());
    EXPECT_EQ(bildirim, 0); // the user was told at start that the file is not written in this run
}

} // namespace

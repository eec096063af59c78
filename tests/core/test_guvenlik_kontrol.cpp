/*
 * Tests the GuvenlikKontrol startup checks: database file, memory load, libraries, source tree,
 * and the ordered list that groups them. Database cases place a file in a temporary program
 * folder, run the check, then compare its result, its console lines and often the file's bytes
 * before and after. Console lines are caught by KonsolKaydi, which swaps the process-wide Qt
 * message handler and keeps one static target list. Two recorders must therefore not overlap:
 * build one after any setup whose output should not count, and let it go out of scope before the
 * next.
 */
#include "core/araclar/kurulum.h"
#include "core/guvenlik_kontrol/guvenlik_kontrol.h"
#include "core/sabitler.h"
#include "core/veritabani/dbmanager.h"
#include "core/veritabani/dosya_bicimi.h"
#include "support/gecici_klasor.h"

#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

using namespace mirvelta;
using mirvelta::test::dosya_oku;
using mirvelta::test::dosya_yaz;

namespace {

// Collects the console lines written while it lives.
class KonsolKaydi {
public:
    // The target list is set before the handler goes in, so the first message caught already has
    // somewhere to go.
    KonsolKaydi() {
        QMutexLocker l(&kilit());
        satirlar_ = &satirlar;
        onceki_ = qInstallMessageHandler(&yakala);
    }
    ~KonsolKaydi() {
        // The old handler returns first and the pointer is cleared second. A message already
        // inside yakala on another thread either appends before the lock is taken here or finds
        // null afterwards and is dropped, so it never reaches a destroyed list.
        qInstallMessageHandler(onceki_);
        QMutexLocker l(&kilit());
        satirlar_ = nullptr;
    }
    QString hepsi() const { return satirlar.join(QLatin1Char('\n')); }
    QStringList satirlar;

private:
    // A function-local static is created on first use and its initialisation is thread safe, so it
    // is ready whenever the handler first asks for it.
    static QMutex& kilit() {
        static QMutex m;
        return m;
    }
    static void yakala(QtMsgType, const QMessageLogContext&, const QString& mesaj) {
        QMutexLocker l(&kilit());
        if (satirlar_ != nullptr) {
            satirlar_->append(mesaj);
        }
    }
    // Static because Qt takes a plain function pointer as handler, which cannot carry an object. A
    // second live recorder would take over this pointer and null it on leaving, after which the
    // first one records nothing.
    static inline QStringList* satirlar_ = nullptr;
    QtMessageHandler onceki_ = nullptr;
};

// The plain text of a database image with the named tables.
QByteArray imaj(const QStringList& tablolar) {
    nlohmann::ordered_json j;
    j["version"] = "1.0";
    j["created_at"] = "2025-01-14T09:30:05";
    // Set explicitly so that an empty table list still gives an empty object under "tables"
    // instead of no such key.
    j["tables"] = nlohmann::ordered_json::object();
    for (const QString& t : tablolar) {
        j["tables"][t.toStdString()] = {{"columns", {"id"}}, {"rows", nlohmann::ordered_json::array()}};
    }
    return QByteArray::fromStdString(j.dump(2));
}

// Order matters, because tests cut prefixes from it: mid(0, 5) ends at masraflar and passes the
// check, mid(0, 4) ends at toplantilar and fails it.
const QStringList YEDI_TABLO{"dosyalar",  "taraflar",     "notlar", "toplantilar",
                             "masraflar", "uzlastirmaci", "ayarlar"};

// A plain SQLite file made from statements.
void sqlite_dosyasi(const QString& yol, const char* sql) {
    // Starts from an empty file each time. One test calls this twice on the same path, and CREATE
    // TABLE would fail on tables left from the first call.
    QFile::remove(yol);
    sqlite3* b = nullptr;
    // ASSERT leaves this helper, not the calling test, which goes on after the failure is
    // recorded.
    ASSERT_EQ(sqlite3_open(QFile::encodeName(yol).constData(), &b), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(b, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(b);
    sqlite3_close(b);
}

// With foreign keys on, the dosyalar row must be inserted before the taraflar row that refers to
// it. These five tables include ayarlar but not masraflar, unlike the five-table image, and both
// sets pass.
constexpr const char* BES_TABLO_FK =
    "PRAGMA foreign_keys = ON;"
    "CREATE TABLE dosyalar (id INTEGER PRIMARY KEY, uzlastirma_no TEXT);"
    "CREATE TABLE taraflar (id INTEGER PRIMARY KEY, dosya_id INTEGER REFERENCES dosyalar(id) ON DELETE "
    "CASCADE);"
    "CREATE TABLE notlar (id INTEGER PRIMARY KEY, dosya_id INTEGER REFERENCES dosyalar(id));"
    "CREATE TABLE toplantilar (id INTEGER PRIMARY KEY);"
    "CREATE TABLE ayarlar (anahtar TEXT PRIMARY KEY, deger TEXT);"
    "INSERT INTO dosyalar VALUES (1, '2025/1'); INSERT INTO taraflar VALUES (1, 1);";
constexpr const char* DORT_TABLO =
    "CREATE TABLE dosyalar (id INTEGER PRIMARY KEY);"
    "CREATE TABLE taraflar (id INTEGER PRIMARY KEY, dosya_id INTEGER REFERENCES dosyalar(id));"
    "CREATE TABLE notlar (id INTEGER PRIMARY KEY); CREATE TABLE ayarlar (anahtar TEXT);";

class VeritabaniKontrolu : public ::testing::Test {
protected:
    // Must stay the first member: members are initialised in declaration order, and the folder and
    // both paths below are built from it.
    test::GeciciOrtam ortam;
    QString klasor = ortam.program();
    QString yeni = QDir(klasor).filePath(QStringLiteral("mirvelta.db"));
    QString eski = QDir(klasor).filePath(QStringLiteral("uzlastirma.db"));

    // A database file of this installation over the given plain text.
    static QByteArray blob(const QByteArray& duz) {
        return encrypt_database_blob(QString::fromUtf8(duz)).value();
    }
    // The same under another installation's key.
    static QByteArray baska_anahtarla(const QByteArray& duz) {
        // Derives a separate cipher from these values and encrypts directly, leaving the
        // installation's own key alone. The result is well-formed ciphertext that this
        // installation cannot open.
        KurulumDegerleri baska;
        baska.gizli_kelime = QStringLiteral("BASKA_KURULUMUN_ANAHTAR_IFADESI_0123456");
        baska.blob_anahtar_eki = QStringLiteral("_BASKA_DOSYA_EKI_");
        baska.gecerli = true;
        return dosya_sifresi_turet(baska).value().sifrele(duz).value();
    }
};

// One row of the table below: ad labels failures, icerik is the exact file content, gecer the
// expected result. beklenen_satir is matched as a substring of the console text, so a message with
// a variable tail, such as a parser error, can be given by its beginning.
struct BlobVakasi {
    const char* ad;
    QByteArray icerik;
    bool gecer;
    const char* beklenen_satir;
};

TEST_F(VeritabaniKontrolu, DepununYazdigiDosyaGecer) {
    {
        // The store is created, saved and destroyed before recording begins, so its own output
        // cannot disturb the exact list of lines expected below.
        DBManager depo;
        ASSERT_TRUE(depo.force_save());
        depo.shutdown();
    }
    const QByteArray once = dosya_oku(yeni);
    KonsolKaydi konsol;
    EXPECT_TRUE(GuvenlikKontrol::veritabani_kontrol());
    EXPECT_EQ(konsol.satirlar,
              (QStringList{QStringLiteral("Veritabanı blob formatında tespit edildi, decrypt deneniyor..."),
                           QStringLiteral("Blob veritabanı başarılı: 7 tablo")}));
    EXPECT_EQ(dosya_oku(yeni), once);
}

TEST_F(VeritabaniKontrolu, SifreliDosyaVakalari) {
    // Failures come from different stages: a wrong key or random bytes fail in decryption,
    // json_degil decrypts but does not parse, and the last two parse but count 0 tables. "tables"
    // must be an object: the array of six elements counts as 0, not 6. An empty file is treated as
    // an encrypted file that fails, not as a first start.
    const BlobVakasi vakalar[] = {
        {"bes_tablo", blob(imaj(YEDI_TABLO.mid(0, 5))), true, "Blob veritabanı başarılı: 5 tablo"},
        {"dort_tablo", blob(imaj(YEDI_TABLO.mid(0, 4))), false, "UYARI: Blob veritabani eksik tablolari var"},
        {"baska_anahtar", baska_anahtarla(imaj(YEDI_TABLO)), false, "Blob decrypt başarısız"},
        {"rastgele_bayt", QByteArray::fromHex("8f3a00ff17c2d4e5a6b7c8d9e0f1a2b3c4d5e6f7"), false,
         "Blob decrypt başarısız"},
        {"bos_dosya", QByteArray(), false, "Blob decrypt başarısız"},
        {"json_degil", blob("{\"tables\": {"), false, "Blob decrypt hatası: "},
        {"tables_yok", blob("{\"version\": \"1.0\"}"), false, "Blob veritabanı başarılı: 0 tablo"},
        {"tables_dizi", blob("{\"tables\": [1, 2, 3, 4, 5, 6]}"), false, "Blob veritabanı başarılı: 0 tablo"},
    };
    for (const BlobVakasi& v : vakalar) {
        ASSERT_TRUE(dosya_yaz(yeni, v.icerik));
        // Built anew in each pass, so value(0) below is the first line of this case and not of an
        // earlier one.
        KonsolKaydi konsol;
        EXPECT_EQ(GuvenlikKontrol::veritabani_kontrol(), v.gecer) << v.ad;
        EXPECT_TRUE(konsol.hepsi().contains(QString::fromUtf8(v.beklenen_satir)))
            << v.ad << "\n"
            << konsol.hepsi().toStdString();
        EXPECT_TRUE(
            konsol.satirlar.value(0).startsWith(QStringLiteral("Veritabanı blob formatında tespit edildi")))
            << v.ad;
        // The check only reads.
        EXPECT_EQ(dosya_oku(yeni), v.icerik) << v.ad;
    }
}

TEST_F(VeritabaniKontrolu, DepununOkuyamadigiDosyaHataVerir) {
    const QByteArray yabanci = baska_anahtarla(imaj(YEDI_TABLO));
    ASSERT_TRUE(dosya_yaz(yeni, yabanci));
    // Constructed after the foreign file is in place, so the store meets it while loading. The
    // byte comparison after shutdown proves that a store in this state does not write over a file
    // it could not read.
    DBManager depo; // holds the file unreadable while the check runs beside it
    EXPECT_EQ(depo.durum(), DepoDurumu::DosyaOkunamadi);
    EXPECT_FALSE(GuvenlikKontrol::veritabani_kontrol());
    depo.shutdown();
    EXPECT_EQ(dosya_oku(yeni), yabanci);
}

TEST_F(VeritabaniKontrolu, DuzSqliteDosyasiCozulmedenSayilir) {
    sqlite_dosyasi(yeni, BES_TABLO_FK);
    const QByteArray once = dosya_oku(yeni);
    {
        KonsolKaydi konsol;
        EXPECT_TRUE(GuvenlikKontrol::veritabani_kontrol());
        EXPECT_FALSE(konsol.hepsi().contains(QStringLiteral("decrypt"))) << konsol.hepsi().toStdString();
    }
    EXPECT_EQ(dosya_oku(yeni), once);
    // A leftover journal would be a sign that the check had written to the database.
    EXPECT_FALSE(QFile::exists(yeni + QStringLiteral("-journal")));

    sqlite_dosyasi(yeni, DORT_TABLO);
    KonsolKaydi konsol;
    EXPECT_FALSE(GuvenlikKontrol::veritabani_kontrol());
    // The plain SQLite path has its own warning, without the word Blob that the encrypted path
    // uses for the same shortage.
    EXPECT_EQ(konsol.satirlar, QStringList{QStringLiteral("UYARI: Veritabani eksik tablolari var")});
}

TEST_F(VeritabaniKontrolu, BozukSqliteDosyasiHataVerir) {
    QByteArray bozuk = "SQLite format 3";
    // Appended separately because a QByteArray made from a C string stops at the terminator. With
    // it, the 16-byte SQLite signature is complete, so the file is taken for plain SQLite and
    // fails on the 200 bytes that follow, not in decryption.
    bozuk.append('\0');
    bozuk.append(QByteArray(200, '\x5a'));
    ASSERT_TRUE(dosya_yaz(yeni, bozuk));
    KonsolKaydi konsol;
    EXPECT_FALSE(GuvenlikKontrol::veritabani_kontrol());
    ASSERT_EQ(konsol.satirlar.size(), 1);
    EXPECT_TRUE(konsol.satirlar.first().startsWith(QStringLiteral("VERITABANI HATASI: ")));
    EXPECT_EQ(dosya_oku(yeni), bozuk);
}

TEST_F(VeritabaniKontrolu, YalnizEskiAdVarsaOnuInceler) {
    sqlite_dosyasi(eski, BES_TABLO_FK);
    EXPECT_TRUE(GuvenlikKontrol::veritabani_kontrol());
    EXPECT_FALSE(QFile::exists(yeni)); // nothing renamed or made

    // With both present, the current name is the one examined.
    ASSERT_TRUE(dosya_yaz(yeni, blob(imaj(YEDI_TABLO.mid(0, 4)))));
    // The old file still holds five tables and would pass, so a failure here can only come from
    // the four-table file under the current name.
    EXPECT_FALSE(GuvenlikKontrol::veritabani_kontrol());
}

TEST_F(VeritabaniKontrolu, IlkBaslangictaDosyaYoksaGecerYeniVeritabaniDer) {
    KonsolKaydi konsol;
    EXPECT_TRUE(GuvenlikKontrol::veritabani_kontrol());
    EXPECT_EQ(konsol.satirlar, QStringList{QStringLiteral("Yeni veritabanı oluşturulacak")});
}

TEST_F(VeritabaniKontrolu, OkunamayanDosyaHataVerir) {
    // The path exists, so this is not a first start, yet it cannot be read as a file. The check
    // must report an error and not announce a new database.
    ASSERT_TRUE(QDir().mkpath(yeni)); // a folder in place of the file
    KonsolKaydi konsol;
    EXPECT_FALSE(GuvenlikKontrol::veritabani_kontrol());
    EXPECT_TRUE(konsol.hepsi().startsWith(QStringLiteral("VERITABANI HATASI: ")))
        << konsol.hepsi().toStdString();
}

TEST(BellekKontrolu, SinirDoksan) {
    struct Vaka {
        int yuk;
        bool gecer;
    };
    // The limit is inclusive: 90 passes silently and 91 warns. A value of -1 also passes without a
    // line.
    for (const Vaka v : {Vaka{-1, true}, Vaka{0, true}, Vaka{90, true}, Vaka{91, false}, Vaka{100, false}}) {
        KonsolKaydi konsol;
        EXPECT_EQ(GuvenlikKontrol::bellek_kontrol(v.yuk), v.gecer) << v.yuk;
        if (v.gecer) {
            EXPECT_TRUE(konsol.satirlar.isEmpty()) << v.yuk;
        } else {
            // In "%%1" the first percent sign stays as text and arg replaces "%1", so 91 gives
            // "UYARI: Sistem bellegi %91 dolu".
            EXPECT_EQ(konsol.satirlar,
                      QStringList{QStringLiteral("UYARI: Sistem bellegi %%1 dolu").arg(v.yuk)});
        }
    }
}

TEST(KutuphaneKontrolu, BuDerlemeHepsiniTasir) {
    KonsolKaydi konsol;
    EXPECT_TRUE(GuvenlikKontrol::kutuphane_kontrolu());
    EXPECT_TRUE(konsol.satirlar.isEmpty()) << konsol.hepsi().toStdString();
    // Pins the size of the built-in list, so adding or removing a component means changing this
    // number too.
    EXPECT_EQ(GuvenlikKontrol::bilesenler().size(), 8u);
}

TEST(KutuphaneKontrolu, EksiklerSirasiylaListelenir) {
    // A probe that throws counts as missing and does not stop the run: C is listed like B, and D
    // after it is still examined. A is present and gets no line.
    const std::vector<GuvenlikKontrol::Bilesen> liste{
        {QStringLiteral("A"), QStringLiteral("a kurun"), [] { return true; }},
        {QStringLiteral("B"), QStringLiteral("b kurun"), [] { return false; }},
        {QStringLiteral("C"), QStringLiteral("c kurun"), []() -> bool { throw std::runtime_error("yok"); }},
        {QStringLiteral("D"), QStringLiteral("d kurun"), [] { return false; }},
    };
    KonsolKaydi konsol;
    EXPECT_FALSE(GuvenlikKontrol::kutuphane_kontrolu(liste));
    EXPECT_EQ(konsol.satirlar,
              (QStringList{QStringLiteral("UYARI: Eksik kutuphaneler:"), QStringLiteral("  - B -> b kurun"),
                           QStringLiteral("  - C -> c kurun"), QStringLiteral("  - D -> d kurun")}));
}

TEST(DosyaVarligi, KuruluProgramHemenGecerGelistirmeAgaciIncelenir) {
    // Without a source tree there is nothing to examine, and the check passes.
    EXPECT_TRUE(GuvenlikKontrol::dosya_varligi_kontrol(std::nullopt));
    // The test executables do not run from the program's place in the build tree.
    EXPECT_FALSE(GuvenlikKontrol::gelistirme_kaynak_agaci().has_value());

    test::GeciciOrtam ortam;
    const QDir kok(ortam.yol(QStringLiteral("kaynak_agaci")));
    for (const char* f : {"src/core/veritabani/dbmanager.cpp", "src/core/araclar/yedek.cpp",
                          "src/ui/bilesenler/mesaj_kutulari.cpp", "src/core/sabitler.cpp"}) {
        ASSERT_TRUE(dosya_yaz(kok.filePath(QString::fromLatin1(f)), "//"));
    }
    EXPECT_TRUE(GuvenlikKontrol::dosya_varligi_kontrol(kok.path()));

    // One file is removed from two of the four places, and the single warning names just those
    // two, by label and not by path, in list order.
    QFile::remove(kok.filePath(QStringLiteral("src/core/araclar/yedek.cpp")));
    QFile::remove(kok.filePath(QStringLiteral("src/core/sabitler.cpp")));
    KonsolKaydi konsol;
    EXPECT_FALSE(GuvenlikKontrol::dosya_varligi_kontrol(kok.path()));
    EXPECT_EQ(konsol.satirlar, QStringList{QStringLiteral("UYARI: Eksik dosyalar: araclar, sabitler")});
}

TEST(Kontroller, SplashSirasiVeAdlari) {
    test::GeciciOrtam ortam; // empty program folder: a first start, the database check passes with a note
    const QList<SaglikKontrolu> liste = GuvenlikKontrol::kontroller();
    QStringList adlar;
    for (const auto& k : liste) {
        adlar << k.ad;
    }
    EXPECT_EQ(adlar, (QStringList{QStringLiteral("Dosya"), QStringLiteral("Kütüphane"),
                                  QStringLiteral("Veritabanı"), QStringLiteral("Bellek")}));
    KonsolKaydi konsol;
    // Entries are addressed by position from here on, which relies on the order confirmed above.
    EXPECT_TRUE(liste[0].kontrol());
    EXPECT_TRUE(liste[1].kontrol());
    EXPECT_TRUE(liste[2].kontrol());
    // The note is an optional function, so it is tested before the call. It is read after its
    // check has run.
    ASSERT_TRUE(liste[2].not_);
    EXPECT_EQ(liste[2].not_(), QStringLiteral("Yeni veritabanı oluşturulacak"));
    liste[3].kontrol(); // depends on this machine; must simply return
    // Looks for the line among others because the memory check may add its own warning on a
    // heavily loaded machine.
    EXPECT_TRUE(konsol.satirlar.contains(QStringLiteral("Yeni veritabanı oluşturulacak")));
    // Once the store has written its file the note is gone.
    {
        DBManager d;
        d.shutdown();
    }
    // The same list entry is run again, showing that its result follows the folder's present state
    // and not the earlier run.
    EXPECT_TRUE(liste[2].kontrol());
    EXPECT_EQ(liste[2].not_(), QString());
}

} // namespace

// Settings: defaults, enciphered keys bound to the machine, the legacy key, and what is never stored.
#include "core/araclar/sifre.h"
#include "core/veritabani/dbmanager.h"
#include "support/gecici_klasor.h"
#include "veritabani_test_yardim.h"

#include <gtest/gtest.h>

using namespace mirvelta;

namespace {

// The setting used wherever enciphering is tested: its value is enciphered on the way in, whereas
// keys such as "tema" are stored as given.
const QString API = QStringLiteral("google_api_key");

// Each test gets its own temporary environment. Stores opened one after another within a test use
// the same database file there, which is how a restart is played.
class Ayarlar : public ::testing::Test {
protected:
    test::GeciciOrtam ortam;

    // Setting the machine identifier lets one process pose as different computers; the other
    // options keep their defaults.
    static DBSecenekleri makinede(const QString& makine) {
        DBSecenekleri s;
        s.makine_kimligi = makine;
        return s;
    }
    // Reads the stored text by SQL, past the deciphering in ayar_getir(), so a test can see what
    // really lies in the table. A missing row gives a null value.
    static QVariant ham(DBManager& d, const QString& k) {
        return d.tek_deger(QStringLiteral("SELECT deger FROM ayarlar WHERE anahtar = ?"), {k});
    }
};

TEST_F(Ayarlar, VarsayilanlarVeSaklananDegerler) {
    DBManager d;
    EXPECT_EQ(d.ayar_getir(QStringLiteral("tema"), QStringLiteral("dark")), QStringLiteral("dark"));
    // Reading with an empty key is no error; it simply finds nothing and returns the default.
    EXPECT_EQ(d.ayar_getir(QString(), QStringLiteral("varsayilan")), QStringLiteral("varsayilan"));

    EXPECT_TRUE(d.ayar_kaydet(QStringLiteral("tema"), QStringLiteral("light")));
    EXPECT_EQ(d.ayar_getir(QStringLiteral("tema"), QStringLiteral("dark")), QStringLiteral("light"));
    EXPECT_TRUE(d.kayit_bekliyor());

    // An empty stored value comes back empty; a NULL value gives the default.
    EXPECT_TRUE(d.ayar_kaydet(QStringLiteral("mail_user"), QString()));
    // The default "yok" must not appear here: a user who cleared the field would otherwise get it
    // back. ayar_kaydet() stores an empty text even for a null QString, so the NULL row below has
    // to be made by SQL.
    EXPECT_EQ(d.ayar_getir(QStringLiteral("mail_user"), QStringLiteral("yok")), QString());
    d.calistir(QStringLiteral("INSERT INTO ayarlar (anahtar, deger) VALUES ('bos', NULL)"));
    EXPECT_EQ(d.ayar_getir(QStringLiteral("bos"), QStringLiteral("5")), QStringLiteral("5"));

    // A write replaces the row.
    EXPECT_TRUE(d.ayar_kaydet(QStringLiteral("tema"), QStringLiteral("dark")));
    EXPECT_EQ(d.tek_deger(QStringLiteral("SELECT COUNT(*) FROM ayarlar WHERE anahtar = 'tema'")).toLongLong(),
              1);
    EXPECT_EQ(ham(d, QStringLiteral("tema")).toString(), QStringLiteral("dark"));
}

TEST_F(Ayarlar, SifreliAnahtarMakineyeBagliSaklanir) {
    const QString anahtar = QStringLiteral("AIzaSy-örnek-ANAHTAR");
    {
        DBManager d(QString::fromLatin1(DB_NAME), makinede(QStringLiteral("makine-A")));
        ASSERT_TRUE(d.ayar_kaydet(API, anahtar));
        const QString saklanan = ham(d, API).toString();
        EXPECT_TRUE(saklanan.startsWith(QStringLiteral("enc:")));
        EXPECT_FALSE(saklanan.contains(anahtar));
        EXPECT_EQ(d.ayar_getir(API), anahtar);
        // Made under the device-bound key: SHA-256 of the key phrase followed by the machine identifier.
        const auto cihaz = Fernet::turet((kurulum().gizli_kelime + QStringLiteral("makine-A")).toUtf8());
        // mid(4) drops the four characters of "enc:", leaving the bare token. A token that cannot
        // be deciphered gives an empty text and fails the comparison.
        EXPECT_EQ(QString::fromUtf8(cihaz->coz(saklanan.mid(4).toUtf8()).value_or("")), anahtar);
        // Closing writes the file, so that the second store below finds the enciphered row in it.
        d.shutdown();
    }
    {
        // The same file on another computer: the token is no usable key; the caller's default comes back.
        test::KonsolKaydi konsol;
        DBManager d(QString::fromLatin1(DB_NAME), makinede(QStringLiteral("makine-B")));
        EXPECT_EQ(d.ayar_getir(API, QString()), QString());
        EXPECT_EQ(d.ayar_getir(API, QStringLiteral("varsayilan")), QStringLiteral("varsayilan"));
        // One line for each of the two reads above; the next check makes sure that neither line
        // repeats the stored token.
        EXPECT_EQ(konsol.sayi(QStringLiteral("Ayar getirme hatası: ")), 2);
        EXPECT_FALSE(konsol.hepsi().join(QLatin1Char('\n')).contains(QStringLiteral("enc:")));
        EXPECT_TRUE(ham(d, API).toString().startsWith(QStringLiteral("enc:"))); // the row itself stays
    }
}

TEST_F(Ayarlar, DuzVeEskiAnahtarliDegerlerOkunur) {
    DBManager d(QString::fromLatin1(DB_NAME), makinede(QStringLiteral("makine-A")));
    // A plain value of an enciphered key reads as stored.
    d.calistir(QStringLiteral("REPLACE INTO ayarlar (anahtar, deger) VALUES (?, ?)"),
               {API, QStringLiteral("duz")});
    EXPECT_EQ(d.ayar_getir(API), QStringLiteral("duz"));
    // A value made under the legacy key (key phrase alone) reads deciphered.
    const auto eski = Fernet::turet(kurulum().gizli_kelime.toUtf8());
    const QString token = QString::fromLatin1(*eski->sifrele("eski anahtarla"));
    d.calistir(QStringLiteral("REPLACE INTO ayarlar (anahtar, deger) VALUES (?, ?)"), {API, "enc:" + token});
    // The store runs as makine-A, yet the token was made without any machine identifier, so
    // reading has to try the legacy key as well as the device-bound one.
    EXPECT_EQ(d.ayar_getir(API), QStringLiteral("eski anahtarla"));
    // The prefix counts only for enciphered keys.
    d.calistir(QStringLiteral("REPLACE INTO ayarlar (anahtar, deger) VALUES (?, ?)"),
               {QStringLiteral("vurgu_rengi"), "enc:" + token});
    // The same token under a plain key comes back with its prefix, not deciphered.
    EXPECT_EQ(d.ayar_getir(QStringLiteral("vurgu_rengi")), "enc:" + token);
}

// Fixed vectors hold the key derivation to known results: the phrase and machine identifier come
// from the vector file, so a change in how keys are built breaks the reading of its tokens.
TEST_F(Ayarlar, SabitVektorlerinCihazVeEskiAnahtarlari) {
    const auto v = test::fernet_vektorleri();
    ASSERT_TRUE(v.contains("cases"));
    DBSecenekleri s;
    s.kurulum = KurulumDegerleri{QString::fromStdString(v["key_phrase"].get<std::string>()),
                                 QString::fromStdString(v["file_key_suffix"].get<std::string>()),
                                 true,
                                 {}};
    s.makine_kimligi = QString::fromStdString(v["machine_id"].get<std::string>());
    DBManager d(QString::fromLatin1(DB_NAME), s);
    int denenen = 0;
    for (const auto& c : v["cases"]) {
        // These tokens belong to the key of the database file, not to the settings keys, and are
        // tested with the file instead.
        if (c["key_kind"] == "file_key") {
            continue;
        }
        d.calistir(QStringLiteral("REPLACE INTO ayarlar (anahtar, deger) VALUES (?, ?)"),
                   {API, "enc:" + QString::fromStdString(c["token"].get<std::string>())});
        EXPECT_EQ(d.ayar_getir(API, QStringLiteral("varsayilan")).toStdString(),
                  c["plaintext"].get<std::string>());
        ++denenen;
    }
    // Guards against a vector file with cases missing or a skip that lets too much through, which
    // would leave the loop passing on little or nothing.
    EXPECT_EQ(denenen, 6);
    d.calistir(QStringLiteral("REPLACE INTO ayarlar (anahtar, deger) VALUES (?, ?)"),
               {API, "enc:" + QString::fromStdString(v["negative"]["wrong_key_token"].get<std::string>())});
    EXPECT_EQ(d.ayar_getir(API, QStringLiteral("varsayilan")), QStringLiteral("varsayilan"));
}

// With empty installation values there is no phrase to derive a key from. Saving the secret is
// then refused: no row, not even a plain one, and the console line reports the failure without the
// value.
TEST_F(Ayarlar, AnahtarYoksaSirHicSaklanmaz) {
    DBSecenekleri s;
    s.kurulum = KurulumDegerleri{};
    test::KonsolKaydi konsol;
    DBManager d(QString::fromLatin1(DB_NAME), s);
    EXPECT_FALSE(d.ayar_kaydet(API, QStringLiteral("gizli-anahtar")));
    EXPECT_TRUE(ham(d, API).isNull());
    EXPECT_EQ(konsol.sayi(QStringLiteral("Ayar Kayıt Hatası: ")), 1);
    EXPECT_FALSE(konsol.hepsi().join(QLatin1Char('\n')).contains(QStringLiteral("gizli-anahtar")));
    // Other keys are stored as usual.
    EXPECT_TRUE(d.ayar_kaydet(QStringLiteral("tema"), QStringLiteral("light")));
}

TEST_F(Ayarlar, MailParolasiCiplakTokenOlarakSaklanir) {
    DBManager d;
    const QString token = SecurityManager::sifrele(QStringLiteral("p@rola"));
    ASSERT_TRUE(d.ayar_kaydet(QStringLiteral("mail_pass"), token));
    const QString saklanan = ham(d, QStringLiteral("mail_pass")).toString();
    EXPECT_FALSE(saklanan.startsWith(QStringLiteral("enc:")));
    // The caller enciphers the password itself and the store keeps that token unchanged. A second
    // layer or an "enc:" prefix would break the direct SecurityManager::coz() on the value read
    // back.
    EXPECT_EQ(saklanan, token);
    EXPECT_EQ(SecurityManager::coz(d.ayar_getir(QStringLiteral("mail_pass"))), QStringLiteral("p@rola"));
}

// Settings calls on a closed store do not throw: reading gives the default although "light" was
// written before, and writing returns false.
TEST_F(Ayarlar, KapaliDepodaAyarlarHataVermedenVarsayilanaDoner) {
    DBManager d;
    d.ayar_kaydet(QStringLiteral("tema"), QStringLiteral("light"));
    d.shutdown();
    EXPECT_EQ(d.ayar_getir(QStringLiteral("tema"), QStringLiteral("dark")), QStringLiteral("dark"));
    EXPECT_FALSE(d.ayar_kaydet(QStringLiteral("tema"), QStringLiteral("light")));
}

} // namespace

// Fernet tokens against the fixture vectors of an independent implementation, and SecurityManager.
#include "core/araclar/kurulum.h"
#include "core/araclar/sifre.h"
#include "support/gecici_klasor.h"
#include "veritabani_test_yardim.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QMessageAuthenticationCode>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace mirvelta;

namespace {

QByteArray b(const nlohmann::json& j) {
    return QByteArray::fromStdString(j.get<std::string>());
}

QByteArray ham(const QByteArray& token) {
    return QByteArray::fromBase64(token, QByteArray::Base64UrlEncoding);
}

TEST(Fernet, SabitVektorlerinHepsiAcilir) {
    const auto v = test::fernet_vektorleri();
    ASSERT_TRUE(v.contains("cases"));
    ASSERT_GE(v["cases"].size(), 9u);
    for (const auto& c : v["cases"]) {
        SCOPED_TRACE(c["key_kind"].get<std::string>() + " / " +
                     std::to_string(c["plaintext"].get<std::string>().size()));
        // The key of the key material is the vector's key.
        EXPECT_EQ(Fernet::anahtar_turet(b(c["key_material"])).value_or(QByteArray()), b(c["fernet_key"]));
        const auto f = Fernet::anahtardan(b(c["fernet_key"]));
        ASSERT_TRUE(f);
        const auto duz = f->coz(b(c["token"]));
        ASSERT_TRUE(duz);
        EXPECT_EQ(*duz, b(c["plaintext"]));

        // Made again with the vector's time stamp and IV, our token is the vector's token byte for byte.
        const QByteArray t = ham(b(c["token"]));
        quint64 zaman = 0;
        for (int i = 1; i <= 8; ++i) {
            zaman = (zaman << 8) | static_cast<unsigned char>(t.at(i));
        }
        EXPECT_EQ(f->sifrele(b(c["plaintext"]), zaman, t.mid(9, 16)).value_or(QByteArray()), b(c["token"]));
    }
}

TEST(Fernet, YanlisAnahtarTokeniHicbirAnahtarlaAcilmaz) {
    const auto v = test::fernet_vektorleri();
    const QByteArray yanlis = b(v["negative"]["wrong_key_token"]);
    for (const auto& c : v["cases"]) {
        const auto f = Fernet::anahtardan(b(c["fernet_key"]));
        ASSERT_TRUE(f);
        EXPECT_FALSE(f->coz(yanlis));
    }
}

TEST(Fernet, KendiTokenlarimizAyniYapida) {
    const auto f = Fernet::turet("anahtar malzemesi");
    ASSERT_TRUE(f);
    for (const QByteArray& duz :
         {QByteArray(), QByteArray("a"), QByteArray(16, 'x'), QByteArray(1000, 'y')}) {
        // The token that frees its text once enciphered is one of the same kind.
        std::string birakilan = duz.toStdString();
        const auto birakarak = f->sifrele_ve_birak(std::move(birakilan));
        ASSERT_TRUE(birakarak);
        EXPECT_TRUE(birakilan.empty());
        EXPECT_EQ(f->coz(*birakarak).value_or("hata"), duz);
        EXPECT_EQ(birakarak->size(), f->sifrele(duz)->size());
        const auto token = f->sifrele(duz);
        ASSERT_TRUE(token);
        // URL-safe Base64 with padding, nothing else.
        EXPECT_EQ(token->size() % 4, 0);
        for (const char c : *token) {
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '=') << c;
        }
        const QByteArray t = ham(*token);
        EXPECT_EQ(static_cast<unsigned char>(t.at(0)), 0x80);
        quint64 zaman = 0;
        for (int i = 1; i <= 8; ++i) {
            zaman = (zaman << 8) | static_cast<unsigned char>(t.at(i));
        }
        EXPECT_LE(std::llabs(static_cast<qint64>(zaman) - QDateTime::currentSecsSinceEpoch()), 5);
        // Header 25, cipher text padded to whole blocks (PKCS#7 always adds one), HMAC 32.
        EXPECT_EQ(t.size(), 25 + (duz.size() / 16 + 1) * 16 + 32);
        EXPECT_EQ(f->coz(*token).value_or("hata"), duz);
    }
    // A fresh IV each time.
    EXPECT_NE(f->sifrele("ayni"), f->sifrele("ayni"));
}

TEST(Fernet, BozukTokenlarReddedilir) {
    const auto f = Fernet::turet("k");
    ASSERT_TRUE(f);
    const QByteArray token = *f->sifrele("gizli değer");
    QByteArray t = ham(token);

    QByteArray imza_bozuk = t;
    imza_bozuk[imza_bozuk.size() - 1] = static_cast<char>(imza_bozuk.at(imza_bozuk.size() - 1) ^ 1);
    QByteArray metin_bozuk = t;
    metin_bozuk[30] = static_cast<char>(metin_bozuk.at(30) ^ 1);
    QByteArray surum_bozuk = t;
    surum_bozuk[0] = static_cast<char>(0x81);

    for (const QByteArray& bozuk :
         {imza_bozuk.toBase64(QByteArray::Base64UrlEncoding),
          metin_bozuk.toBase64(QByteArray::Base64UrlEncoding),
          surum_bozuk.toBase64(QByteArray::Base64UrlEncoding), token.left(token.size() - 8),
          QByteArray("gAAAAA"), QByteArray("düz metin"), QByteArray()}) {
        EXPECT_FALSE(f->coz(bozuk)) << bozuk.toStdString();
    }
    // The standard Base64 alphabet is refused; a token whose bytes give neither '+' nor '/' reads the
    // same in both alphabets, so draw tokens until one differs.
    for (int i = 0; i < 200; ++i) {
        const QByteArray ham_token = ham(*f->sifrele("gizli değer"));
        const QByteArray standart = ham_token.toBase64();
        if (standart != ham_token.toBase64(QByteArray::Base64UrlEncoding)) {
            EXPECT_FALSE(f->coz(standart)) << standart.toStdString();
            break;
        }
    }
    EXPECT_FALSE(Fernet::anahtardan("kisa"));
    EXPECT_FALSE(Fernet::anahtardan(QByteArray(32, 'a').toBase64(QByteArray::Base64UrlEncoding) + "!!"));
}

TEST(Fernet, SurumBaytiTekBasinaDenetlenirIvUzunluguReddedilir) {
    // A key whose halves are known: the signing key first, the cipher key second.
    QByteArray anahtar(32, '\0');
    for (int i = 0; i < 32; ++i) {
        anahtar[i] = static_cast<char>(i * 7 + 3);
    }
    const auto f = Fernet::anahtardan(anahtar.toBase64(QByteArray::Base64UrlEncoding));
    ASSERT_TRUE(f);
    const QByteArray iv(16, 'v');
    const QByteArray token = *f->sifrele("gizli değer", 1'700'000'000, iv);
    ASSERT_EQ(f->coz(token).value_or("hata"), QByteArray("gizli değer"));

    // Another version, signed correctly: only the version byte can refuse it.
    QByteArray t = ham(token);
    for (const unsigned char surum : {0x00, 0x7f, 0x81, 0xff}) {
        QByteArray b = t.left(t.size() - 32);
        b[0] = static_cast<char>(surum);
        b += QMessageAuthenticationCode::hash(b, anahtar.left(16), QCryptographicHash::Sha256);
        EXPECT_FALSE(f->coz(b.toBase64(QByteArray::Base64UrlEncoding))) << int(surum);
    }
    // The same re-signing with the right version opens: the refusal above is the version's alone.
    QByteArray ayni = t.left(t.size() - 32);
    ayni += QMessageAuthenticationCode::hash(ayni, anahtar.left(16), QCryptographicHash::Sha256);
    EXPECT_EQ(f->coz(ayni.toBase64(QByteArray::Base64UrlEncoding)).value_or("hata"),
              QByteArray("gizli değer"));

    for (const int uzunluk : {0, 15, 17, 32}) {
        EXPECT_FALSE(f->sifrele("x", 1, QByteArray(uzunluk, 'v'))) << uzunluk;
    }
    // A token followed by a line break (a file saved by a text editor) still opens.
    EXPECT_EQ(f->coz(token + "\n").value_or("hata"), QByteArray("gizli değer"));
    EXPECT_EQ(f->coz(token + "\r\n").value_or("hata"), QByteArray("gizli değer"));
}

// The token of `duz` made in chunks: fed in slices of `dilim` bytes (0: all at once), with every chunk the
// stream hands out; `parcalar` gets the chunks' sizes.
std::optional<QByteArray> akistan(const Fernet& f, const QByteArray& duz, quint64 zaman, const QByteArray& iv,
                                  qsizetype dilim, std::vector<qsizetype>* parcalar = nullptr) {
    QByteArray token;
    FernetAkisi akis(f, zaman, iv, [&](const char* p, qsizetype n) {
        token.append(p, n);
        if (parcalar != nullptr) {
            parcalar->push_back(n);
        }
        return true;
    });
    const qsizetype adim = dilim > 0 ? dilim : std::max<qsizetype>(duz.size(), 1);
    for (qsizetype i = 0; i < duz.size(); i += adim) {
        if (!akis.ekle(duz.constData() + i, std::min(adim, duz.size() - i))) {
            return std::nullopt;
        }
    }
    if (!akis.bitir()) {
        return std::nullopt;
    }
    EXPECT_EQ(akis.verilen(), token.size());
    return token;
}

TEST(FernetAkisi, TekParcadaYapilanTokenleBaytBaytAyni) {
    const auto f = Fernet::turet("akış anahtarı");
    ASSERT_TRUE(f);
    const QByteArray iv = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    const quint64 zaman = 1'735'000'000;
    // The plain bytes one chunk of the token's text takes (less the header for the first chunk), and the
    // sizes around it, in slices at and around the chunk's edge too.
    constexpr qsizetype P = FernetAkisi::PARCA / 4 * 3;
    struct Vaka {
        qsizetype boyut;
        qsizetype dilim;
    };
    const Vaka vakalar[] = {{0, 0},           {1, 0},
                            {15, 1},          {16, 0},
                            {17, 5},          {P - 1, 0},
                            {P, 0},           {P + 1, 0},
                            {P - 25 - 48, 0}, {P - 25 - 48, 7},
                            {P, P - 1},       {P + 1, P},
                            {P * 2, P + 1},   {P * 5 + 11, 4096},
                            {P * 5 + 11, 0},  {P * 3, 1000}};
    for (const Vaka& v : vakalar) {
        SCOPED_TRACE(std::to_string(v.boyut) + " in slices of " + std::to_string(v.dilim));
        QByteArray duz(v.boyut, Qt::Uninitialized);
        for (qsizetype i = 0; i < duz.size(); ++i) {
            duz[i] = static_cast<char>((i * 131 + 7) & 0xFF);
        }
        std::vector<qsizetype> parcalar;
        const auto akis = akistan(*f, duz, zaman, iv, v.dilim, &parcalar);
        ASSERT_TRUE(akis);
        EXPECT_EQ(*akis, f->sifrele(duz, zaman, iv).value_or(QByteArray()));
        EXPECT_EQ(f->coz(*akis).value_or("hata"), duz);
        // Every chunk but the last is whole; only the last may end in padding.
        ASSERT_FALSE(parcalar.empty());
        for (std::size_t i = 0; i + 1 < parcalar.size(); ++i) {
            EXPECT_EQ(parcalar[i], FernetAkisi::PARCA) << i;
        }
        EXPECT_LE(parcalar.back(), FernetAkisi::PARCA);
        EXPECT_GT(parcalar.back(), 0);
    }
    // The fixture vectors come out of the stream as they are, also fed byte by byte.
    const auto vektorler = test::fernet_vektorleri();
    for (const auto& c : vektorler["cases"]) {
        const auto fv = Fernet::anahtardan(b(c["fernet_key"]));
        ASSERT_TRUE(fv);
        const QByteArray t = ham(b(c["token"]));
        quint64 z = 0;
        for (int i = 1; i <= 8; ++i) {
            z = (z << 8) | static_cast<unsigned char>(t.at(i));
        }
        for (const qsizetype dilim : {0, 1}) {
            EXPECT_EQ(akistan(*fv, b(c["plaintext"]), z, t.mid(9, 16), dilim).value_or(QByteArray()),
                      b(c["token"]));
        }
    }
    // Time stamp now and a fresh IV when none is given.
    QByteArray t1, t2;
    for (QByteArray* t : {&t1, &t2}) {
        FernetAkisi a(*f, [t](const char* p, qsizetype n) {
            t->append(p, n);
            return true;
        });
        ASSERT_TRUE(a.ekle("aynı", 5));
        ASSERT_TRUE(a.bitir());
    }
    EXPECT_NE(t1, t2);
    EXPECT_EQ(f->coz(t1).value_or("hata"), QByteArray("aynı"));
    const QByteArray h = ham(t1);
    quint64 z = 0;
    for (int i = 1; i <= 8; ++i) {
        z = (z << 8) | static_cast<unsigned char>(h.at(i));
    }
    EXPECT_LE(std::llabs(static_cast<qint64>(z) - QDateTime::currentSecsSinceEpoch()), 5);
}

TEST(FernetAkisi, CikisDurursaVeyaIvBozuksaTokenBiter) {
    const auto f = Fernet::turet("k");
    ASSERT_TRUE(f);
    const QByteArray duz(FernetAkisi::PARCA * 3, 'd');
    // The receiver refuses its second chunk: nothing more is handed out, and every later call fails.
    int verilen = 0;
    FernetAkisi a(*f, 1, QByteArray(16, 'v'), [&](const char*, qsizetype) { return ++verilen < 2; });
    EXPECT_FALSE(a.ekle(duz.constData(), duz.size()));
    EXPECT_TRUE(a.cikis_durdurdu());
    EXPECT_EQ(verilen, 2);
    EXPECT_FALSE(a.ekle("x", 1));
    EXPECT_FALSE(a.bitir());
    EXPECT_EQ(verilen, 2);
    EXPECT_EQ(a.verilen(), FernetAkisi::PARCA);

    // A refusal of the very last chunk fails bitir().
    FernetAkisi son(*f, 1, QByteArray(16, 'v'), [](const char*, qsizetype) { return false; });
    EXPECT_TRUE(son.ekle("kısa", 5));
    EXPECT_FALSE(son.bitir());
    EXPECT_TRUE(son.cikis_durdurdu());

    // An IV of another length makes no token at all, and hands nothing out.
    for (const int uzunluk : {0, 15, 17}) {
        bool cagrildi = false;
        FernetAkisi k(*f, 1, QByteArray(uzunluk, 'v'), [&](const char*, qsizetype) {
            cagrildi = true;
            return true;
        });
        EXPECT_FALSE(k.ekle("x", 1)) << uzunluk;
        EXPECT_FALSE(k.bitir()) << uzunluk;
        EXPECT_FALSE(k.cikis_durdurdu());
        EXPECT_FALSE(cagrildi);
    }
    // Once ended, a token takes nothing more.
    FernetAkisi bitmis(*f, 1, QByteArray(16, 'v'), [](const char*, qsizetype) { return true; });
    EXPECT_TRUE(bitmis.bitir());
    EXPECT_FALSE(bitmis.ekle("x", 1));
    EXPECT_FALSE(bitmis.bitir());
}

class Guvenlik : public ::testing::Test {
protected:
    test::GeciciOrtam ortam;
};

TEST_F(Guvenlik, SifreleVeCozGidipGelir) {
    ASSERT_TRUE(kurulum().gecerli);
    for (const QString& t : {QStringLiteral("parola"), QStringLiteral("Şifre ğüşıöç İ ⚖️"),
                             QStringLiteral(" "), QString(5000, QLatin1Char('z'))}) {
        const QString token = SecurityManager::sifrele(t);
        EXPECT_NE(token, t);
        EXPECT_FALSE(token.startsWith(QStringLiteral("enc:")));
        EXPECT_EQ(SecurityManager::coz(token), t);
    }
    EXPECT_EQ(SecurityManager::sifrele(QString()), QString());
    EXPECT_EQ(SecurityManager::coz(QString()), QString());
    // A password stored plain reads as it is.
    EXPECT_EQ(SecurityManager::coz(QStringLiteral("eski_duz_parola")), QStringLiteral("eski_duz_parola"));
    // The key is the legacy key of the key phrase: not tied to the machine.
    const auto eski = Fernet::turet(kurulum().gizli_kelime.toUtf8());
    ASSERT_TRUE(eski);
    EXPECT_EQ(
        QString::fromUtf8(eski->coz(SecurityManager::sifrele(QStringLiteral("x")).toUtf8()).value_or("")),
        QStringLiteral("x"));
}

TEST_F(Guvenlik, AnahtarYoksaSifreleHataVerirDuzMetinVermez) {
    ASSERT_TRUE(test::dosya_yaz(QDir(ortam.program()).filePath(QStringLiteral("mirvelta.ini")),
                                "[kurulum]\nGIZLI_KELIME=kisa\n"));
    kurulum_sifirla();
    ASSERT_FALSE(kurulum().gecerli);
    EXPECT_FALSE(SecurityManager::get_cipher());
    EXPECT_THROW(SecurityManager::sifrele(QStringLiteral("parola")), SifrelemeHatasi);
    EXPECT_EQ(SecurityManager::coz(QStringLiteral("parola")), QStringLiteral("parola"));
}

} // namespace

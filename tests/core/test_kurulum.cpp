/*
 * Checks how kurulum_yukle creates, completes, accepts or refuses mirvelta.ini, the file that
 * holds an installation's two secret values. A test prepares the file, or leaves it out, in a
 * fresh GeciciOrtam, loads it, and compares the returned KurulumDegerleri with the bytes and the
 * mode on disk. Some tests also read the program-wide functions such as GIZLI_KELIME, which take
 * their values from the same folder. One rule runs through the failure cases: a load that fails
 * hands out no value and leaves what was on disk as it was.
 */
#include "core/araclar/atomik_yazici.h"
#include "core/araclar/kurulum.h"
#include "core/sabitler.h"

#include "support/gecici_klasor.h"
#include "support/qt_yazdir.h"

#include <QDir>
#include <QSettings>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

using namespace mirvelta;
using mirvelta::test::dosya_oku;
using mirvelta::test::dosya_yaz;
using mirvelta::test::GeciciOrtam;

namespace {

// 39 characters: 26 letters, an underscore, ten digits, an underscore and a letter. The table
// below tries 38 and 40.
const QString GECERLI_KELIME = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789_A");
// 17 characters: 16 letters and an underscore. Unlike the phrase, it may not contain digits, as
// the row "ek_rakam" shows.
const QString GECERLI_EK = QStringLiteral("ABCDEFGHIJKLMNOP_");

QString ini_yolu(const GeciciOrtam& o) {
    return QDir(o.program()).filePath(QStringLiteral("mirvelta.ini"));
}

// Returns 0 when stat fails, so a missing file can never pass a comparison with 0600. The mask
// removes the file type: a regular file's 0100600 becomes 0600.
unsigned dosya_kipi(const QString& yol) {
    struct stat st {};
    if (::stat(QFile::encodeName(yol).constData(), &st) != 0) {
        return 0;
    }
    return st.st_mode & 07777;
}

// Builds the bytes by hand instead of through QSettings, so that a test decides exactly what is on
// disk and can later compare it byte for byte.
QByteArray ini_metni(const QString& kelime, const QString& ek) {
    return QByteArrayLiteral("[kurulum]\nGIZLI_KELIME=") + kelime.toUtf8() +
           QByteArrayLiteral("\nBLOB_ANAHTAR_EKI=") + ek.toUtf8() + '\n';
}

// Collects what the program prints to the console while it lives.
class KonsolKaydi {
public:
    // The list is shared by all instances, so lines from an earlier one have to go before the
    // handler starts to add new ones.
    KonsolKaydi() {
        satirlar_().clear();
        onceki_ = qInstallMessageHandler(&KonsolKaydi::yakala);
    }
    ~KonsolKaydi() { qInstallMessageHandler(onceki_); }
    QString metin() const { return satirlar_().join(QLatin1Char('\n')); }

private:
    // Qt takes a plain function pointer as message handler, with no object attached, so the lines
    // have to live in static storage.
    static QStringList& satirlar_() {
        static QStringList s;
        return s;
    }
    // Lines are only collected here and not passed on to the previous handler, so they do not
    // reach the console while an instance lives.
    static void yakala(QtMsgType, const QMessageLogContext&, const QString& m) { satirlar_().append(m); }
    QtMessageHandler onceki_;
};

TEST(Kurulum, IlkBaslangictaDogruBicimdeDegerlerleOlusur) {
    GeciciOrtam ortam;
    // The folder holds no ini file yet, so both values have to be drawn and saved by this call.
    const KurulumDegerleri d = kurulum_yukle(ortam.program());
    ASSERT_TRUE(d.gecerli) << d.hata.toStdString();
    EXPECT_TRUE(d.hata.isEmpty());
    EXPECT_TRUE(gizli_kelime_gecerli(d.gizli_kelime)) << d.gizli_kelime.toStdString();
    EXPECT_TRUE(blob_anahtar_eki_gecerli(d.blob_anahtar_eki)) << d.blob_anahtar_eki.toStdString();
    EXPECT_EQ(dosya_kipi(ini_yolu(ortam)), 0600u);

    // A separate QSettings reads the file itself, which shows that the returned values were really
    // stored and not merely handed out.
    QSettings ini(ini_yolu(ortam), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("kurulum/GIZLI_KELIME")).toString(), d.gizli_kelime);
    EXPECT_EQ(ini.value(QStringLiteral("kurulum/BLOB_ANAHTAR_EKI")).toString(), d.blob_anahtar_eki);

    // Each installation draws its own values.
    GeciciOrtam baska;
    // A second, empty folder stands for another installation. Equal values here would mean that
    // they are fixed or derived rather than drawn.
    const KurulumDegerleri d2 = kurulum_yukle(baska.program());
    ASSERT_TRUE(d2.gecerli);
    EXPECT_NE(d2.gizli_kelime, d.gizli_kelime);
    EXPECT_NE(d2.blob_anahtar_eki, d.blob_anahtar_eki);
}

TEST(Kurulum, DegerlerYuklemelerArasindaKorunur) {
    GeciciOrtam ortam;
    // The first of these calls finds no file, so it triggers the creation. The snapshot of the
    // bytes is taken only after both values have been read.
    const QString kelime = GIZLI_KELIME();
    const QString ek = BLOB_ANAHTAR_EKI();
    ASSERT_TRUE(gizli_kelime_gecerli(kelime));
    ASSERT_TRUE(blob_anahtar_eki_gecerli(ek));
    const QByteArray ilk = dosya_oku(ini_yolu(ortam));

    sabitleri_sifirla();
    kurulum_sifirla();
    // After both resets the values must come back from the file, because newly drawn ones would
    // not match.
    EXPECT_EQ(GIZLI_KELIME(), kelime);
    EXPECT_EQ(BLOB_ANAHTAR_EKI(), ek);
    const KurulumDegerleri d = kurulum_yukle(ortam.program());
    EXPECT_TRUE(d.gecerli);
    EXPECT_EQ(d.gizli_kelime, kelime);
    EXPECT_EQ(d.blob_anahtar_eki, ek);
    EXPECT_EQ(dosya_oku(ini_yolu(ortam)), ilk) << "a complete file is not rewritten";
}

TEST(Kurulum, ElleYazilmisGecerliDegerlerAynenOkunurVeDosyaOzelKalir) {
    GeciciOrtam ortam;
    ASSERT_TRUE(dosya_yaz(ini_yolu(ortam), ini_metni(GECERLI_KELIME, GECERLI_EK)));
    // Mode 0644, readable by everyone. The values are valid and need no rewrite, yet loading still
    // has to narrow the mode to 0600.
    ASSERT_TRUE(QFile::setPermissions(ini_yolu(ortam), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                           QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const KurulumDegerleri d = kurulum_yukle(ortam.program());
    EXPECT_TRUE(d.gecerli);
    EXPECT_EQ(d.gizli_kelime, GECERLI_KELIME);
    EXPECT_EQ(d.blob_anahtar_eki, GECERLI_EK);
    EXPECT_EQ(dosya_kipi(ini_yolu(ortam)), 0600u);
}

TEST(Kurulum, EksikAnahtarTamamlanirDigerDegerlerKorunur) {
    GeciciOrtam ortam;
    // The phrase is present and the suffix is missing. The other keys and the second group are
    // there to show that completing the file does not drop what it has no part in.
    ASSERT_TRUE(dosya_yaz(ini_yolu(ortam), QByteArrayLiteral("[kurulum]\nGIZLI_KELIME=") +
                                               GECERLI_KELIME.toUtf8() +
                                               "\nGUNCELLEME_SUNUCUSU=127.0.0.1:8443\n"
                                               "SMTP_PORT=2525\n\n[baska]\ndeger=1\n"));
    const KurulumDegerleri d = kurulum_yukle(ortam.program());
    ASSERT_TRUE(d.gecerli) << d.hata.toStdString();
    EXPECT_EQ(d.gizli_kelime, GECERLI_KELIME);
    EXPECT_TRUE(blob_anahtar_eki_gecerli(d.blob_anahtar_eki));
    EXPECT_EQ(dosya_kipi(ini_yolu(ortam)), 0600u);

    QSettings ini(ini_yolu(ortam), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("kurulum/BLOB_ANAHTAR_EKI")).toString(), d.blob_anahtar_eki);
    EXPECT_EQ(ini.value(QStringLiteral("kurulum/GUNCELLEME_SUNUCUSU")).toString(),
              QStringLiteral("127.0.0.1:8443"));
    EXPECT_EQ(ini.value(QStringLiteral("kurulum/SMTP_PORT")).toString(), QStringLiteral("2525"));
    EXPECT_EQ(ini.value(QStringLiteral("baska/deger")).toString(), QStringLiteral("1"));

    // kurulum_degeri takes the key without its group, and returns the second argument when the key
    // is absent.
    EXPECT_EQ(kurulum_degeri(QStringLiteral("SMTP_PORT")), QStringLiteral("2525"));
    EXPECT_EQ(kurulum_degeri(QStringLiteral("YOK"), QStringLiteral("varsayilan")),
              QStringLiteral("varsayilan"));
    EXPECT_EQ(UPDATE_MANIFEST_URL(), QStringLiteral("https://127.0.0.1:8443/update/manifest.json"));
    EXPECT_EQ(UPDATE_FILES_BASE_URL(), QStringLiteral("https://127.0.0.1:8443/update/files/"));
}

TEST(Kurulum, GuncellemeAdresleriVarsayilanSunucuyla) {
    GeciciOrtam ortam;
    // No ini sets GUNCELLEME_SUNUCUSU here, so the built-in server has to appear in both
    // addresses.
    const QString sunucu = QString::fromLatin1(VARSAYILAN_GUNCELLEME_SUNUCUSU);
    EXPECT_EQ(UPDATE_MANIFEST_URL(),
              QStringLiteral("https://") + sunucu + QStringLiteral("/update/manifest.json"));
    EXPECT_EQ(UPDATE_FILES_BASE_URL(),
              QStringLiteral("https://") + sunucu + QStringLiteral("/update/files/"));
}

// One row of the refusal table. A row spoils one of the two values and leaves the other valid, and
// anahtar is the key that the error text has to name.
struct YanlisBicim {
    const char* ad;
    const char* kelime; // nullptr: the valid phrase
    const char* ek;     // nullptr: the valid suffix
    const char* anahtar;
};

// GoogleTest finds this through the argument's namespace and prints the row's name; otherwise a
// failure would show the struct as raw bytes.
void PrintTo(const YanlisBicim& v, std::ostream* os) {
    *os << v.ad;
}

class KurulumYanlisBicim : public ::testing::TestWithParam<YanlisBicim> {};

TEST_P(KurulumYanlisBicim, ReddedilirDegerVerilmezDosyaDegismez) {
    const YanlisBicim& v = GetParam();
    GeciciOrtam ortam;
    // A null pointer and an empty string differ: null takes the valid phrase, while "" writes the
    // key with an empty value, which is refused and not filled in as a missing key would be.
    const QString kelime = v.kelime ? QString::fromUtf8(v.kelime) : GECERLI_KELIME;
    const QString ek = v.ek ? QString::fromUtf8(v.ek) : GECERLI_EK;
    ASSERT_TRUE(dosya_yaz(ini_yolu(ortam), ini_metni(kelime, ek)));
    const QByteArray once = dosya_oku(ini_yolu(ortam));

    const KurulumDegerleri d = kurulum_yukle(ortam.program());
    EXPECT_FALSE(d.gecerli);
    // Both values are empty, although one of the two in the file was valid: the result is all or
    // nothing.
    EXPECT_TRUE(d.gizli_kelime.isEmpty());
    EXPECT_TRUE(d.blob_anahtar_eki.isEmpty());
    EXPECT_TRUE(d.hata.contains(QString::fromLatin1(v.anahtar))) << d.hata.toStdString();
    EXPECT_EQ(dosya_oku(ini_yolu(ortam)), once) << "a refused file is never completed or rewritten";

    // The program-wide values: one clear console line, no secret in it, no value handed out.
    KonsolKaydi konsol;
    EXPECT_TRUE(GIZLI_KELIME().isEmpty());
    EXPECT_TRUE(BLOB_ANAHTAR_EKI().isEmpty());
    const QString yazilan = konsol.metin();
    EXPECT_TRUE(yazilan.contains(QString::fromLatin1(v.anahtar))) << yazilan.toStdString();
    // The valid value must not be printed either, not just the refused one.
    EXPECT_FALSE(yazilan.contains(GECERLI_KELIME)) << yazilan.toStdString();
    EXPECT_FALSE(yazilan.contains(GECERLI_EK)) << yazilan.toStdString();
    // contains() is true for an empty string, so the row with the empty phrase would fail here
    // without the guard. The valid phrase was already checked above.
    if (!kelime.isEmpty() && kelime != GECERLI_KELIME) {
        EXPECT_FALSE(yazilan.contains(kelime)) << yazilan.toStdString();
    }
    if (!ek.isEmpty() && ek != GECERLI_EK) {
        EXPECT_FALSE(yazilan.contains(ek)) << yazilan.toStdString();
    }
}

// Apart from the length rows and the empty one, the bad values have the right length, 39 or 17, so
// only their characters can cause the refusal. The last argument turns each row's name into the
// test name, which may hold only ASCII letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Tablo, KurulumYanlisBicim,
    ::testing::Values(
        YanlisBicim{"kelime_kucuk_harf", "abcdefghijklmnopqrstuvwxyz_0123456789_a", nullptr, "GIZLI_KELIME"},
        YanlisBicim{"kelime_38", "ABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789_", nullptr, "GIZLI_KELIME"},
        YanlisBicim{"kelime_40", "ABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789_AB", nullptr, "GIZLI_KELIME"},
        YanlisBicim{"kelime_tire", "ABCDEFGHIJKLMNOPQRSTUVWXYZ-0123456789_A", nullptr, "GIZLI_KELIME"},
        YanlisBicim{"kelime_turkce_harf", "ÇBCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789_A", nullptr, "GIZLI_KELIME"},
        YanlisBicim{"kelime_bos", "", nullptr, "GIZLI_KELIME"},
        YanlisBicim{"ek_rakam", nullptr, "ABCDEFGHIJKLMNO1_", "BLOB_ANAHTAR_EKI"},
        YanlisBicim{"ek_16", nullptr, "ABCDEFGHIJKLMNOP", "BLOB_ANAHTAR_EKI"},
        YanlisBicim{"ek_18", nullptr, "ABCDEFGHIJKLMNOP_Q", "BLOB_ANAHTAR_EKI"},
        YanlisBicim{"ek_kucuk_harf", nullptr, "abcdefghijklmnop_", "BLOB_ANAHTAR_EKI"},
        YanlisBicim{"ek_bosluklu", nullptr, "ABCDEFGH JKLMNOP_", "BLOB_ANAHTAR_EKI"}),
    [](const auto& info) { return std::string(info.param.ad); });

TEST(Kurulum, YanlisKelimeyleEksikEkUretilmez) {
    GeciciOrtam ortam;
    // A phrase of four characters and no suffix. A missing suffix alone would be filled in, but
    // beside a wrong phrase nothing may be added, so the bytes have to stay the same.
    const QByteArray icerik = "[kurulum]\nGIZLI_KELIME=KISA\n";
    ASSERT_TRUE(dosya_yaz(ini_yolu(ortam), icerik));
    const KurulumDegerleri d = kurulum_yukle(ortam.program());
    EXPECT_FALSE(d.gecerli);
    EXPECT_TRUE(d.blob_anahtar_eki.isEmpty());
    EXPECT_EQ(dosya_oku(ini_yolu(ortam)), icerik);
}

TEST(Kurulum, OkunamayanDosyaninUzerineYeniDegerYazilmaz) {
    // A damaged file (its group header cut) and a folder in the file's place: both refused, nothing replaced.
    GeciciOrtam ortam;
    // The phrase itself is valid. If the broken header were taken for a file without values, a new
    // phrase would be drawn over it and the existing one lost.
    const QByteArray bozuk = QByteArrayLiteral("[kurulum\nGIZLI_KELIME=") + GECERLI_KELIME.toUtf8() + '\n';
    ASSERT_TRUE(dosya_yaz(ini_yolu(ortam), bozuk));
    KurulumDegerleri d = kurulum_yukle(ortam.program());
    EXPECT_FALSE(d.gecerli);
    EXPECT_FALSE(d.hata.isEmpty());
    EXPECT_TRUE(d.gizli_kelime.isEmpty());
    EXPECT_EQ(dosya_oku(ini_yolu(ortam)), bozuk);

    GeciciOrtam klasorlu;
    // mkpath creates a directory at the path of the ini file itself, so the path exists but cannot
    // be read as a file.
    ASSERT_TRUE(QDir().mkpath(ini_yolu(klasorlu)));
    d = kurulum_yukle(klasorlu.program());
    EXPECT_FALSE(d.gecerli);
    EXPECT_TRUE(d.gizli_kelime.isEmpty());
    EXPECT_TRUE(QFileInfo(ini_yolu(klasorlu)).isDir());
}

TEST(Kurulum, YazilamayanKlasordeGecersiz) {
    GeciciOrtam ortam;
    // The folder does not exist, so new values could not be kept. They must not be handed out
    // either, as the next start would draw different ones.
    const KurulumDegerleri d = kurulum_yukle(ortam.yol(QStringLiteral("olmayan/klasor")));
    EXPECT_FALSE(d.gecerli);
    EXPECT_TRUE(d.gizli_kelime.isEmpty());
    EXPECT_TRUE(d.blob_anahtar_eki.isEmpty());
    EXPECT_FALSE(d.hata.isEmpty());
}

TEST(Kurulum, DoluDisktekiIlkBaslangicYarimDosyaBirakmaz) {
    GeciciOrtam ortam;
    const QByteArray eski = QByteArrayLiteral("[kurulum]\nSMTP_PORT=2525\n");
    // Two rounds: no file at all, then a file that lacks both values. The first must leave nothing
    // behind, the second the old bytes.
    for (const bool dosya_var : {false, true}) {
        SCOPED_TRACE(dosya_var);
        QFile::remove(ini_yolu(ortam));
        if (dosya_var) {
            ASSERT_TRUE(dosya_yaz(ini_yolu(ortam), eski));
        }
        // The hook fails the DiskeYaz step with ENOSPC and returns 0, meaning no fault, for the
        // other steps.
        yazma_arizasi_ayarla([](YazmaAdimi adim, const QString&, qint64) {
            return adim == YazmaAdimi::DiskeYaz ? ENOSPC : 0;
        });
        const KurulumDegerleri d = kurulum_yukle(ortam.program());
        // The hook outlives the call that sets it, so it is removed at once. Otherwise the final
        // load below would fail as well.
        yazma_arizasi_ayarla({});
        EXPECT_FALSE(d.gecerli);
        EXPECT_TRUE(d.gizli_kelime.isEmpty());
        EXPECT_EQ(
            d.hata,
            QStringLiteral("Kurulum dosyası yazılamadı: %1 (No space left on device)").arg(ini_yolu(ortam)));
        EXPECT_EQ(QFileInfo::exists(ini_yolu(ortam)), dosya_var);
        if (dosya_var) {
            EXPECT_EQ(dosya_oku(ini_yolu(ortam)), eski);
        }
        // Hidden files are counted too, so a temporary file left by the failed write would raise
        // the number.
        EXPECT_EQ(QDir(ortam.program()).entryList(QDir::Files | QDir::Hidden).size(), dosya_var ? 1 : 0);
    }
    // Once the disk has room the values are drawn and the other keys kept.
    const KurulumDegerleri d = kurulum_yukle(ortam.program());
    ASSERT_TRUE(d.gecerli) << d.hata.toStdString();
    QSettings ini(ini_yolu(ortam), QSettings::IniFormat);
    // The second round left a file with only SMTP_PORT, so this last load had to complete it and
    // keep that key.
    EXPECT_EQ(ini.value(QStringLiteral("kurulum/SMTP_PORT")).toString(), QStringLiteral("2525"));
    EXPECT_EQ(ini.value(QStringLiteral("kurulum/GIZLI_KELIME")).toString(), d.gizli_kelime);
    EXPECT_EQ(dosya_kipi(ini_yolu(ortam)), 0600u);
}

} // namespace

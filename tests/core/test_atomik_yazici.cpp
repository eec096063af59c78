// The atomic file writer: every failing step leaves the old file and names the system's reason; a real
// full file system neither empties the database file nor reports an unknown error.
#include "core/araclar/atomik_yazici.h"
#include "core/veritabani/dbmanager.h"
#include "core/veritabani/dosya_bicimi.h"
#include "support/gecici_klasor.h"
#include "veritabani_test_yardim.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <utility>
#include <vector>

#ifdef __linux__
#include <sys/mount.h>
#endif

using namespace mirvelta;

namespace {

const QString DOLU = qt_error_string(ENOSPC);

// Clears the process-wide fault seam on every way out of a test.
struct ArizaSecimi {
    explicit ArizaSecimi(YazmaArizasi a) { yazma_arizasi_ayarla(std::move(a)); }
    ~ArizaSecimi() { yazma_arizasi_ayarla({}); }
};

class AtomikYaziciTesti : public ::testing::Test {
protected:
    test::GeciciOrtam ortam;
    QString klasor() const { return ortam.yol(QStringLiteral("yazilan")); }
    QString hedef() const { return QDir(klasor()).filePath(QStringLiteral("belge.bin")); }
    QStringList klasordekiler() const {
        return QDir(klasor()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(klasor())); }
};

TEST_F(AtomikYaziciTesti, YeniIcerikYerineGecerIzinlerKorunur) {
    const QByteArray buyuk(300 * 1024, 'x'); // several blocks
    QString hata;
    ASSERT_TRUE(atomik_yaz(hedef(), buyuk, &hata, {}, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        << hata.toStdString();
    EXPECT_EQ(test::dosya_oku(hedef()), buyuk);
    EXPECT_EQ(QFileInfo(hedef()).permissions() & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // An existing file keeps its own mode, whatever a new one would get.
    ASSERT_TRUE(QFile::setPermissions(hedef(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadGroup));
    ASSERT_TRUE(atomik_yaz(hedef(), "kisa", &hata));
    EXPECT_EQ(test::dosya_oku(hedef()), QByteArray("kisa"));
    EXPECT_EQ(QFileInfo(hedef()).permissions() & 0x7077,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    EXPECT_EQ(klasordekiler(), QStringList{QStringLiteral("belge.bin")});

    // The streaming form writes the same way.
    AtomikYazici y(hedef());
    ASSERT_TRUE(y.ac());
    ASSERT_TRUE(y.yaz("bir ", 4));
    ASSERT_TRUE(y.yaz(QByteArray("iki")));
    EXPECT_EQ(test::dosya_oku(hedef()), QByteArray("kisa")); // nothing visible before completion
    ASSERT_TRUE(y.tamamla());
    EXPECT_EQ(test::dosya_oku(hedef()), QByteArray("bir iki"));
    EXPECT_EQ(y.yazilan(), 7);
}

TEST_F(AtomikYaziciTesti, HerAdimdakiHataEskiDosyayiBirakirNedeniSoyler) {
    const QByteArray eski = "ESKI ICERIK";
    ASSERT_TRUE(test::dosya_yaz(hedef(), eski));
    const QByteArray yeni(200 * 1024, 'y');
    struct Vaka {
        YazmaAdimi adim;
        qint64 yazildiktan_sonra; // the Yaz step fails only from this many bytes on
        int kod;
    };
    for (const Vaka v : {Vaka{YazmaAdimi::Ac, 0, EACCES}, Vaka{YazmaAdimi::Yaz, 0, ENOSPC},
                         Vaka{YazmaAdimi::Yaz, 64 * 1024, ENOSPC}, Vaka{YazmaAdimi::DiskeYaz, 0, ENOSPC},
                         Vaka{YazmaAdimi::DiskeYaz, 0, EIO}, Vaka{YazmaAdimi::YerineKoy, 0, EXDEV}}) {
        SCOPED_TRACE(static_cast<int>(v.adim));
        SCOPED_TRACE(v.kod);
        ArizaSecimi ariza([v](YazmaAdimi adim, const QString&, qint64 yazilan) {
            return adim == v.adim && yazilan >= v.yazildiktan_sonra ? v.kod : 0;
        });
        QString hata;
        EXPECT_FALSE(atomik_yaz(hedef(), yeni, &hata));
        EXPECT_EQ(hata, qt_error_string(v.kod));
        EXPECT_NE(hata, QStringLiteral("Unknown error"));
        EXPECT_EQ(test::dosya_oku(hedef()), eski);
        EXPECT_EQ(klasordekiler(), QStringList{QStringLiteral("belge.bin")}); // no temporary file left
    }
    EXPECT_EQ(DOLU, QStringLiteral("No space left on device"));

    // A caller's check that stops the write, or throws, leaves the file as well.
    QString hata;
    EXPECT_FALSE(atomik_yaz(hedef(), yeni, &hata, [](qint64 yazilan, qint64) { return yazilan == 0; }));
    EXPECT_THROW(atomik_yaz(hedef(), yeni, &hata,
                            [](qint64 yazilan, qint64 toplam) -> bool {
                                if (yazilan == toplam) {
                                    throw std::runtime_error("kesildi");
                                }
                                return true;
                            }),
                 std::runtime_error);
    EXPECT_EQ(test::dosya_oku(hedef()), eski);
    EXPECT_EQ(klasordekiler(), QStringList{QStringLiteral("belge.bin")});

    // A folder that cannot be synced after the rename is still a failure the caller hears of.
    {
        ArizaSecimi ariza(
            [](YazmaAdimi adim, const QString&, qint64) { return adim == YazmaAdimi::KlasoruYaz ? EIO : 0; });
        EXPECT_FALSE(atomik_yaz(hedef(), "yeni", &hata));
        EXPECT_EQ(hata, qt_error_string(EIO));
    }
    // A target in a missing folder names the system's reason too.
    EXPECT_FALSE(atomik_yaz(ortam.yol(QStringLiteral("yok/belge.bin")), "x", &hata));
    EXPECT_EQ(hata, qt_error_string(ENOENT));
}

TEST_F(AtomikYaziciTesti, AkistaDenetimToplamiSondaOgrenirKesilenYazmaEskiDosyayiBirakir) {
    const QByteArray eski = "ESKI ICERIK";
    ASSERT_TRUE(test::dosya_yaz(hedef(), eski));
    const QByteArray parca(100 * 1024, 'p'); // two blocks each
    // A stream asks with the total unknown at each block, and with the total once all is written.
    std::vector<std::pair<qint64, qint64>> sorulan;
    {
        AtomikYazici y(hedef());
        y.denetim_ayarla([&](qint64 yazilan, qint64 toplam) {
            sorulan.emplace_back(yazilan, toplam);
            return true;
        });
        ASSERT_TRUE(y.ac());
        ASSERT_TRUE(y.yaz(parca));
        ASSERT_TRUE(y.yaz(parca));
        ASSERT_TRUE(y.tamamla());
    }
    const qint64 B = 64 * 1024;
    const qint64 T = 2 * parca.size();
    EXPECT_EQ(sorulan, (std::vector<std::pair<qint64, qint64>>{
                           {0, -1}, {B, -1}, {parca.size(), -1}, {parca.size() + B, -1}, {T, T}}));
    EXPECT_EQ(test::dosya_oku(hedef()), parca + parca);

    // Stopped or thrown in the middle of the stream, or at its end: the file stays as it was, nothing is
    // left beside it, and later writes of the same writer fail.
    ASSERT_TRUE(test::dosya_yaz(hedef(), eski));
    struct Vaka {
        qint64 kesilen; // the check refuses (or throws) when this many bytes are written
        bool firlat;
    };
    for (const Vaka v : {Vaka{0, false}, Vaka{B, false}, Vaka{parca.size() + B, false}, Vaka{T, false},
                         Vaka{B, true}, Vaka{T, true}}) {
        SCOPED_TRACE(std::to_string(v.kesilen) + (v.firlat ? " throws" : " refuses"));
        AtomikYazici y(hedef());
        y.denetim_ayarla([v](qint64 yazilan, qint64) -> bool {
            if (yazilan == v.kesilen) {
                if (v.firlat) {
                    throw std::runtime_error("aygıt çıkarıldı");
                }
                return false;
            }
            return true;
        });
        ASSERT_TRUE(y.ac());
        bool tamam = false;
        try {
            tamam = y.yaz(parca) && y.yaz(parca) && y.tamamla();
            EXPECT_FALSE(v.firlat);
            EXPECT_EQ(y.hata(), QStringLiteral("yazma %1 baytta kesildi").arg(v.kesilen));
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(v.firlat);
            EXPECT_STREQ(e.what(), "aygıt çıkarıldı");
        }
        EXPECT_FALSE(tamam);
        EXPECT_EQ(test::dosya_oku(hedef()), eski);
        EXPECT_EQ(klasordekiler(), QStringList{QStringLiteral("belge.bin")});
        EXPECT_FALSE(y.yaz("x", 1));
        EXPECT_FALSE(y.tamamla());
    }
}

// Clears the temporary-name seam on every way out of a test.
struct AdSecimi {
    explicit AdSecimi(GeciciAdUreteci u) { gecici_ad_ureteci_ayarla(std::move(u)); }
    ~AdSecimi() { gecici_ad_ureteci_ayarla({}); }
};

TEST_F(AtomikYaziciTesti, GeciciAdDoluysaDokunulmazYeniAdCekilir) {
    // The first name is taken by a link to a file elsewhere, the second by a plain file: the writer
    // opens neither, leaves both as they were and writes through the third.
    const QString disari = ortam.yol(QStringLiteral("baskasinin.txt"));
    ASSERT_TRUE(test::dosya_yaz(disari, "dokunma"));
    const QString ad0 = hedef() + QStringLiteral(".yaziliyor-a");
    const QString ad1 = hedef() + QStringLiteral(".yaziliyor-b");
    ASSERT_TRUE(QFile::link(disari, ad0));
    ASSERT_TRUE(test::dosya_yaz(ad1, "eski"));
    std::vector<int> denenen;
    AdSecimi secim([&](const QString& h, int deneme) {
        denenen.push_back(deneme);
        return h + QStringLiteral(".yaziliyor-") + QChar(QLatin1Char('a' + deneme));
    });
    QString hata;
    ASSERT_TRUE(atomik_yaz(hedef(), "yeni", &hata)) << hata.toStdString();
    EXPECT_EQ(denenen, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(test::dosya_oku(hedef()), QByteArray("yeni"));
    EXPECT_EQ(test::dosya_oku(disari), QByteArray("dokunma"));
    EXPECT_TRUE(QFileInfo(ad0).isSymLink());
    EXPECT_EQ(test::dosya_oku(ad1), QByteArray("eski"));
    EXPECT_FALSE(QFileInfo::exists(hedef() + QStringLiteral(".yaziliyor-c")));
}

TEST_F(AtomikYaziciTesti, ArtiklarinYalnizcaYazicininKilerSilinir) {
    const QString k = klasor();
    const auto yol = [&](const char* ad) { return QDir(k).filePath(QString::fromUtf8(ad)); };
    const QString disari = ortam.yol(QStringLiteral("hedef_dosya"));
    ASSERT_TRUE(test::dosya_yaz(disari, "kalsin"));
    // The writer's own leftovers: a file, a dangling link and a link to a file elsewhere.
    for (const char* ad : {"mirvelta.db.yaziliyor-1x9zq2", "mirvelta.ini.yaziliyor-0", "Yedek 1.db.yaziliyor-zzzzzzz"}) {
        ASSERT_TRUE(test::dosya_yaz(yol(ad), "artik"));
    }
    ASSERT_TRUE(QFile::link(ortam.yol(QStringLiteral("yok")), yol("kopuk.yaziliyor-ab")));
    ASSERT_TRUE(QFile::link(disari, yol("bag.yaziliyor-cd")));
    // Names that only look alike, and a folder of the pattern: all stay.
    const QStringList kalanlar{QStringLiteral(".yaziliyor-1"),          QStringLiteral("a.yaziliyor-"),
                               QStringLiteral("a.yaziliyor-ABC"),       QStringLiteral("a.yaziliyor-12345678"),
                               QStringLiteral("a.yaziliyor-1.bak"),     QStringLiteral("a.yaziliyor_1"),
                               QStringLiteral("mirvelta.db"),           QStringLiteral("not.yaziliyor-x y")};
    for (const QString& ad : kalanlar) {
        ASSERT_TRUE(test::dosya_yaz(QDir(k).filePath(ad), "kalsin")) << ad.toStdString();
    }
    ASSERT_TRUE(QDir(k).mkdir(QStringLiteral("klasor.yaziliyor-1")));

    const QStringList silinen = atomik_artiklari_temizle(k);
    EXPECT_EQ(silinen.size(), 5) << silinen.join(' ').toStdString();
    QStringList beklenen = kalanlar;
    beklenen.sort();
    QStringList gorulen = klasordekiler();
    gorulen.sort();
    EXPECT_EQ(gorulen, beklenen);
    EXPECT_TRUE(QFileInfo(QDir(k).filePath(QStringLiteral("klasor.yaziliyor-1"))).isDir());
    EXPECT_EQ(test::dosya_oku(disari), QByteArray("kalsin"));
    // A name the writer draws is of its pattern.
    std::vector<QString> cekilen;
    AdSecimi izle([&](const QString& h, int) {
        const QString ad = h + QStringLiteral(".yaziliyor-") + QString::number(4294967295u, 36);
        cekilen.push_back(ad);
        return ad;
    });
    ASSERT_TRUE(atomik_yaz(hedef(), "x", nullptr));
    ASSERT_EQ(cekilen.size(), 1u);
    EXPECT_TRUE(atomik_gecici_adi_mi(QFileInfo(cekilen.front()).fileName()));
}

// A tmpfs of about 200 KiB, mounted over a folder for one test; skipped when the system refuses it.
class KucukDosyaSistemi : public ::testing::Test {
protected:
    test::GeciciOrtam ortam;
    bool bagli = false;

    void SetUp() override {
#ifdef __linux__
        const QByteArray yol = QFile::encodeName(ortam.program());
        if (::mount("mirvelta-test", yol.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=200k,mode=0700") !=
            0) {
            const int kod = errno;
            std::cout << "[  SKIPPED ] küçük dosya sistemi bağlanamadı: " << std::strerror(kod) << '\n';
            GTEST_SKIP() << "tmpfs bağlanamadı: " << std::strerror(kod);
        }
        bagli = true;
#else
        GTEST_SKIP() << "küçük dosya sistemi yalnızca Linux'ta bağlanır";
#endif
    }
    void TearDown() override {
#ifdef __linux__
        if (bagli) {
            ::umount2(QFile::encodeName(ortam.program()).constData(), MNT_DETACH);
        }
#endif
    }
    QString yol(const char* ad) const {
        return QDir(ortam.program()).filePath(QString::fromLatin1(ad));
    }
    // Fills the file system to the last byte.
    void doldur() const {
        QFile f(yol("dolgu"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray blok(4096, 'd');
        while (f.write(blok) == blok.size()) {
        }
        f.write("d", 1);
    }
};

TEST_F(KucukDosyaSistemi, DoluDiskEskiDosyayiBoslatmaz) {
    ASSERT_TRUE(test::dosya_yaz(yol("belge.bin"), QByteArray(40 * 1024, 'e')));
    doldur();
    QString hata;
    EXPECT_FALSE(atomik_yaz(yol("belge.bin"), QByteArray(50 * 1024, 'n'), &hata));
    EXPECT_EQ(hata, DOLU);
    EXPECT_EQ(test::dosya_oku(yol("belge.bin")), QByteArray(40 * 1024, 'e'));
    // Even a few bytes, which a buffered write would only fail to flush.
    EXPECT_FALSE(atomik_yaz(yol("belge.bin"), "kucuk", &hata));
    EXPECT_EQ(hata, DOLU);
    EXPECT_EQ(test::dosya_oku(yol("belge.bin")), QByteArray(40 * 1024, 'e'));
}

TEST_F(KucukDosyaSistemi, DoluDiskteDepoDosyasiKorunurHataBildirilir) {
    std::vector<std::pair<KayitHatasiTuru, QString>> bildirimler;
    {
        DBManager d;
        d.kayit_hatasi_bildirimi_ayarla(
            [&](KayitHatasiTuru tur, const QString& neden) { bildirimler.emplace_back(tur, neden); });
        d.calistir(QStringLiteral("INSERT INTO dosyalar (sorusturma_no) VALUES ('kayitli')"));
        ASSERT_TRUE(d.force_save());
        const QByteArray iyi = test::dosya_oku(yol("mirvelta.db"));
        ASSERT_FALSE(iyi.isEmpty());

        doldur();
        d.calistir(QStringLiteral("INSERT INTO notlar (icerik) VALUES (?)"), {QString(20000, QChar(u'ğ'))});
        EXPECT_FALSE(d.force_save());
        EXPECT_EQ(d.son_kayit_hatasi(), DOLU);
        EXPECT_EQ(test::dosya_oku(yol("mirvelta.db")), iyi);
        EXPECT_TRUE(bildirimler.empty());

        EXPECT_FALSE(d.shutdown());
        EXPECT_EQ(test::dosya_oku(yol("mirvelta.db")), iyi);
    }
    ASSERT_EQ(bildirimler.size(), 1u);
    EXPECT_EQ(bildirimler.front().first, KayitHatasiTuru::SonKayit);
    EXPECT_EQ(bildirimler.front().second, DOLU);

    // The next start reads the last good file.
    QFile::remove(yol("dolgu"));
    DBManager d2;
    EXPECT_EQ(d2.durum(), DepoDurumu::Acik);
    EXPECT_EQ(d2.tek_deger(QStringLiteral("SELECT sorusturma_no FROM dosyalar")).toString(),
              QStringLiteral("kayitli"));
}

} // namespace

namespace {

TEST_F(KucukDosyaSistemi, DegisiklikYoksaCikisYazmazDoluDisktenEtkilenmez) {
    std::vector<std::pair<KayitHatasiTuru, QString>> bildirimler;
    QByteArray iyi;
    {
        DBManager d;
        d.calistir(QStringLiteral("INSERT INTO dosyalar (sorusturma_no) VALUES ('kayitli')"));
        ASSERT_TRUE(d.force_save());
        iyi = test::dosya_oku(yol("mirvelta.db"));
        ASSERT_TRUE(d.shutdown());
    }
    {
        // A later run changes nothing on a disk with no room left: its exit neither writes nor fails.
        DBManager d;
        d.kayit_hatasi_bildirimi_ayarla(
            [&](KayitHatasiTuru tur, const QString& neden) { bildirimler.emplace_back(tur, neden); });
        ASSERT_EQ(d.durum(), DepoDurumu::Acik);
        doldur();
        EXPECT_FALSE(d.kayit_bekliyor());
        EXPECT_TRUE(d.shutdown());
        EXPECT_TRUE(bildirimler.empty());
        EXPECT_EQ(test::dosya_oku(yol("mirvelta.db")), iyi);
    }
    QFile::remove(yol("dolgu"));
    {
        // A change is written at exit.
        DBManager d;
        d.calistir(QStringLiteral("INSERT INTO dosyalar (sorusturma_no) VALUES ('yeni')"));
        EXPECT_TRUE(d.kayit_bekliyor());
        EXPECT_TRUE(d.shutdown());
        EXPECT_NE(test::dosya_oku(yol("mirvelta.db")), iyi);
    }
}

} // namespace

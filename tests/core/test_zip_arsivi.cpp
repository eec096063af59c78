/*
 * Checks ZipArsivi against libzip reading the same files directly, so an error in the class cannot
 * hide itself. The tests build an archive with zip_yaz or raw libzip calls, let ZipArsivi open,
 * change and save it, then compare the result through ham_oku or as whole file bytes. They cover
 * three things: members left alone are copied in their stored form, new and unchanged archives
 * save correctly, and failures report their kind without damaging an existing file. Paths go
 * through the fixture's yol, which resolves them in ortam.
 */
#include "core/araclar/zip_arsivi.h"
#include "support/gecici_klasor.h"
#include "udf_zip_yardim.h"

#include <QFile>

#include <zip.h>

#include <gtest/gtest.h>

#include <memory>

using namespace mirvelta;
using mirvelta::test::dosya_oku;
using mirvelta::test::dosya_yaz;
using mirvelta::test::zip_yaz;

namespace {

class ZipArsiviTest : public ::testing::Test {
protected:
    test::GeciciOrtam ortam;
    QString yol(const char* ad) const { return ortam.yol(QString::fromUtf8(ad)); }
};

// A member as an independent reader (libzip on the file) sees it: stored bytes, method, CRC, content.
struct HamUye {
    QByteArray ad;
    QByteArray saklanan; // the compressed bytes as stored
    QByteArray icerik;
    int yontem = -1;
    quint32 crc = 0;
};

// Returns the members in archive index order, so tests can match two archives position by
// position. An archive that cannot be opened records a failed expectation and gives an empty list,
// which is why callers assert the size before they index.
std::vector<HamUye> ham_oku(const QString& yol) {
    std::vector<HamUye> sonuc;
    int kod = 0;
    // ZIP_CHECKCONS makes the open itself fail on an inconsistent archive. The deleter is
    // zip_discard because it closes the handle without writing anything back.
    std::unique_ptr<zip_t, decltype(&zip_discard)> z(
        zip_open(QFile::encodeName(yol).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &kod), zip_discard);
    EXPECT_TRUE(z) << "libzip cannot open " << yol.toStdString() << " (" << kod << ")";
    if (!z) {
        return sonuc;
    }
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        HamUye u;
        zip_stat_t st;
        zip_stat_index(z.get(), static_cast<zip_uint64_t>(i), 0, &st);
        u.ad = st.name;
        u.yontem = st.comp_method;
        u.crc = st.crc;
        // Each member is read twice: with ZIP_FL_COMPRESSED libzip hands out the stored bytes
        // undecoded, with 0 it decompresses them. For a member stored without compression both
        // passes give the same bytes.
        for (const zip_flags_t bayrak : {zip_flags_t(ZIP_FL_COMPRESSED), zip_flags_t(0)}) {
            zip_file_t* f = zip_fopen_index(z.get(), static_cast<zip_uint64_t>(i), bayrak);
            QByteArray b;
            char parca[4096];
            zip_int64_t k;
            // The loop ends at 0 (end of data) and at a negative result (read error) alike, and a
            // member that did not open leaves b empty. Either failure then shows up as a mismatch
            // in the comparing test.
            while (f && (k = zip_fread(f, parca, sizeof parca)) > 0) {
                b.append(parca, static_cast<qsizetype>(k));
            }
            if (f) {
                zip_fclose(f);
            }
            (bayrak ? u.saklanan : u.icerik) = b;
        }
        sonuc.push_back(u);
    }
    return sonuc;
}

TEST_F(ZipArsiviTest, RewritingOneMemberCopiesEveryOtherMemberAsStored) {
    QByteArray buyuk;
    // Each line takes 35 bytes plus its digits in UTF-8, so the whole is 76890 bytes and ham_oku
    // needs at least 19 reads of 4096 bytes to collect it.
    for (int i = 0; i < 2000; ++i) {
        buyuk += "satır " + QByteArray::number(i) + " Çağrı Işık ğüşöç\n";
    }
    ASSERT_TRUE(zip_yaz(yol("k.docx"), {{"[Content_Types].xml", "<Types/>"},
                                        {"word/document.xml", "<w:document>eski</w:document>"},
                                        {"word/media/resim.bin", buyuk},
                                        {"docProps/app.xml", buyuk.left(300)}}));
    // One member stored uncompressed as well, the way some writers keep images.
    {
        int kod = 0;
        zip_t* z = zip_open(QFile::encodeName(yol("k.docx")).constData(), 0, &kod);
        ASSERT_TRUE(z);
        static const QByteArray resim = QByteArray(5000, '\x7f');
        // The last argument 0 leaves the buffer owned by the QByteArray, which must therefore live
        // until zip_close, where libzip reads it.
        zip_source_t* s = zip_source_buffer(z, resim.constData(), static_cast<zip_uint64_t>(resim.size()), 0);
        const zip_int64_t i = zip_file_add(z, "word/media/ham.png", s, 0);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
        ASSERT_EQ(zip_close(z), 0);
    }
    const std::vector<HamUye> once = ham_oku(yol("k.docx"));
    ASSERT_EQ(once.size(), 5u);

    ZipArsivi a;
    QString hata;
    ASSERT_TRUE(a.ac(yol("k.docx"), &hata)) << hata.toStdString();
    EXPECT_EQ(a.uyeler(), (QStringList{"[Content_Types].xml", "word/document.xml", "word/media/resim.bin",
                                       "docProps/app.xml", "word/media/ham.png"}));
    QByteArray xml;
    // The fourth argument is the largest size accepted, here 1048576 bytes.
    ASSERT_TRUE(a.oku(QStringLiteral("word/document.xml"), &xml, &hata, 1 << 20));
    EXPECT_EQ(xml, "<w:document>eski</w:document>");
    const QByteArray yeni = "<w:document>yeni &amp; Şule</w:document>";
    // This name exists, so the member must keep its place at index 1. The next call brings a new
    // name, which must land behind all the old ones at index 5.
    ASSERT_TRUE(a.yaz(QStringLiteral("word/document.xml"), yeni, &hata));
    ASSERT_TRUE(a.yaz(QStringLiteral("customXml/ek.xml"), "<ek/>", &hata));
    // Reading a rewritten member gives the new bytes before saving.
    ASSERT_TRUE(a.oku(QStringLiteral("word/document.xml"), &xml, &hata, 1 << 20));
    EXPECT_EQ(xml, yeni);
    ASSERT_TRUE(a.kaydet(yol("cikti.docx"), &hata)) << hata.toStdString();

    const std::vector<HamUye> sonra = ham_oku(yol("cikti.docx"));
    ASSERT_EQ(sonra.size(), 6u);
    // Indexing sonra with the positions of once works only because saving keeps the member order
    // and appends the new member at the end.
    for (size_t i = 0; i < once.size(); ++i) {
        EXPECT_EQ(sonra[i].ad, once[i].ad) << i;
        if (once[i].ad == "word/document.xml") {
            EXPECT_EQ(sonra[i].icerik, yeni);
            EXPECT_EQ(sonra[i].yontem, ZIP_CM_DEFLATE);
        } else {
            // Comparing stored bytes is stricter than comparing content: a member unpacked and
            // compressed again could have equal content and CRC but different stored bytes.
            EXPECT_EQ(sonra[i].saklanan, once[i].saklanan) << once[i].ad.toStdString();
            EXPECT_EQ(sonra[i].yontem, once[i].yontem) << once[i].ad.toStdString();
            EXPECT_EQ(sonra[i].crc, once[i].crc) << once[i].ad.toStdString();
            EXPECT_EQ(sonra[i].icerik, once[i].icerik) << once[i].ad.toStdString();
        }
    }
    EXPECT_EQ(sonra[5].ad, "customXml/ek.xml");
    EXPECT_EQ(sonra[5].icerik, "<ek/>");
    EXPECT_EQ(sonra[5].yontem, ZIP_CM_DEFLATE);
    // The source archive is untouched.
    EXPECT_EQ(ham_oku(yol("k.docx")).size(), 5u);
}

TEST_F(ZipArsiviTest, NewArchiveAndUnchangedArchive) {
    // No ac call comes first: an archive object starts empty and can be filled and saved directly.
    ZipArsivi yeni;
    QString hata;
    ASSERT_TRUE(yeni.yaz(QStringLiteral("content.xml"), "<template/>", &hata));
    ASSERT_TRUE(yeni.kaydet(yol("yeni.udf"), &hata)) << hata.toStdString();
    const auto uyeler = ham_oku(yol("yeni.udf"));
    ASSERT_EQ(uyeler.size(), 1u);
    EXPECT_EQ(uyeler[0].icerik, "<template/>");
    EXPECT_EQ(uyeler[0].yontem, ZIP_CM_DEFLATE);

    // An archive saved without any change is the same file, byte for byte.
    ZipArsivi ayni;
    ASSERT_TRUE(ayni.ac(yol("yeni.udf"), &hata));
    ASSERT_TRUE(ayni.kaydet(yol("ayni.udf"), &hata));
    EXPECT_EQ(dosya_oku(yol("ayni.udf")), dosya_oku(yol("yeni.udf")));
}

TEST_F(ZipArsiviTest, FailuresSayWhyAndAFailedSaveKeepsTheOldFile) {
    ZipArsivi a;
    QString hata;
    ZipArsivi::AcmaHatasi tur;
    EXPECT_FALSE(a.ac(yol("yok.docx"), &hata, &tur));
    EXPECT_EQ(tur, ZipArsivi::AcmaHatasi::Bulunamadi);
    ASSERT_TRUE(dosya_yaz(yol("metin.docx"), "bu bir zip değil"));
    EXPECT_FALSE(a.ac(yol("metin.docx"), &hata, &tur));
    EXPECT_EQ(tur, ZipArsivi::AcmaHatasi::ZipDegil);
    EXPECT_TRUE(a.uyeler().isEmpty());

    ASSERT_TRUE(zip_yaz(yol("b.zip"), {{"a.xml", QByteArray(1000, 'a')}}));
    ASSERT_TRUE(a.ac(yol("b.zip"), &hata));
    QByteArray v;
    bool sinir = false;
    // The limit is inclusive. The member has 1000 bytes, so 999 refuses it and sets sinir, while
    // 1000 reads it.
    EXPECT_FALSE(a.oku(QStringLiteral("a.xml"), &v, &hata, 999, &sinir));
    EXPECT_TRUE(sinir);
    EXPECT_TRUE(a.oku(QStringLiteral("a.xml"), &v, &hata, 1000, &sinir));
    // A missing member must fail with sinir false, so a caller can tell it from one that is too
    // large, even though the flag was true two calls earlier.
    EXPECT_FALSE(a.oku(QStringLiteral("yok.xml"), &v, &hata, 1000, &sinir));
    EXPECT_FALSE(sinir);
    // Member names must be non-empty, relative, free of backslashes and must not climb out of the
    // archive root; "a/../../b" starts inside but resolves to "../b".
    for (const char* ad : {"", "/mutlak.xml", "../disari.xml", "a/../../b", "ters\\bolu"}) {
        EXPECT_FALSE(a.yaz(QString::fromUtf8(ad), "x", &hata)) << ad;
    }

    ASSERT_TRUE(a.yaz(QStringLiteral("a.xml"), "yeni", &hata));
    const QByteArray eski = dosya_oku(yol("b.zip"));
    // The callback lets the save continue while nothing is written and returns false at the first
    // report above zero. The save is thus stopped midway while its target is also the archive that
    // was opened, the case where the old bytes are easiest to lose.
    EXPECT_FALSE(a.kaydet(yol("b.zip"), &hata, [](qint64 yazilan, qint64) { return yazilan == 0; }));
    EXPECT_EQ(dosya_oku(yol("b.zip")), eski);
    EXPECT_FALSE(hata.isEmpty());
}

} // namespace

// The legislation search: the search over the folder's PDFs page by page (on PDFs the test writes with
// QPdfWriter, which needs a GUI application), and the window with its buttons, its result area and its
// workers.
#include "core/araclar/mevzuat_arama.h"
#include "core/araclar/pdf_metin.h"
#include "support/gecici_klasor.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

using namespace mirvelta;
using mirvelta::test::dosya_yaz;

namespace {

// Writes one page per text.
bool pdf_yaz(const QString& yol, const QStringList& sayfalar) {
    QPdfWriter yazici(yol);
    yazici.setPageSize(QPageSize(QPageSize::A4));
    yazici.setResolution(72);
    QPainter p;
    if (!p.begin(&yazici)) {
        return false;
    }
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    for (qsizetype i = 0; i < sayfalar.size(); ++i) {
        if (i > 0) {
            yazici.newPage();
        }
        p.drawText(QPointF(50, 80), sayfalar.at(i));
    }
    return p.end();
}

class MevzuatKlasoru : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(klasor()));
        ASSERT_TRUE(pdf_yaz(yol("Kira Kanunu.pdf"), {QStringLiteral("Birinci sayfa"),
                                                     QStringLiteral("Kiracı ve kiraya veren uzlaşır.")}));
        ASSERT_TRUE(pdf_yaz(yol("CEZA.PDF"), {QStringLiteral("UZLAŞTIRMA HÜKÜMLERİ: KIRA BEDELİ")}));
        ASSERT_TRUE(pdf_yaz(yol("Yonetmelik.pdf"), {QStringLiteral("Arabulucu sicili; İZMİR KİRA")}));
        ASSERT_TRUE(dosya_yaz(yol("bozuk.pdf"), QByteArray(4096, '\x9c')));
        ASSERT_TRUE(dosya_yaz(yol("notlar.txt"), "kira uzlaşır"));
    }
    QString klasor() const { return ortam.yol(QStringLiteral("kaynak/mevzuat")); }
    QString yol(const char* ad) const { return QDir(klasor()).filePath(QString::fromUtf8(ad)); }

    test::GeciciOrtam ortam;
};

TEST_F(MevzuatKlasoru, AramaSayfaSayfaBuyukKucukHarfVeUzanti) {
    struct Vaka {
        const char* girilen;
        QStringList dosyalar;
    };
    const Vaka vakalar[] = {
        // Page 2 of the first file; ".PDF" in capitals too; the text file and the broken PDF are left out.
        {"kira", {"CEZA.PDF", "Kira Kanunu.pdf"}},
        {"  KIRA ", {"CEZA.PDF", "Kira Kanunu.pdf"}},
        // A capital dotted İ finds only text with that letter, not a plain i, and a plain i not it.
        {"KİRA", {"Yonetmelik.pdf"}},
        {"İZMİR", {"Yonetmelik.pdf"}},
        {"İzmir", {}},
        {"izmir", {}},
        {"uzlaşır", {"Kira Kanunu.pdf"}},
        {"arabulucu sicili", {"Yonetmelik.pdf"}},
        {"bulunmayan söz", {}},
    };
    for (const Vaka& v : vakalar) {
        const QString aranan = arama_metni(QString::fromUtf8(v.girilen));
        const MevzuatSonucu s = mevzuat_ara(klasor(), aranan);
        EXPECT_FALSE(s.hata) << v.girilen;
        EXPECT_EQ(s.dosyalar, v.dosyalar) << v.girilen;
    }
    EXPECT_EQ(arama_metni(QStringLiteral(" KİRA ")), QStringLiteral("ki\u0307ra"));
    EXPECT_EQ(arama_metni(QStringLiteral("IŞIK")), QStringLiteral("işik"));
    EXPECT_FALSE(pdf_icinde_ara(yol("bozuk.pdf"), QStringLiteral("kira")));
    EXPECT_FALSE(pdf_icinde_ara(yol("yok.pdf"), QStringLiteral("kira")));

    const MevzuatSonucu yok = mevzuat_ara(ortam.yol(QStringLiteral("baska")), QStringLiteral("kira"));
    EXPECT_EQ(yok.hata, QStringLiteral("Klasör bulunamadı"));
    EXPECT_EQ(mevzuat_hata_metni(*yok.hata), QStringLiteral("❌ Klasör bulunamadı"));
}

TEST_F(MevzuatKlasoru, SayfalarIlkEslesmedeDurur) {
    ASSERT_TRUE(pdf_yaz(yol("uc.pdf"), {QStringLiteral("bir"), QStringLiteral("iki aranan"), QStringLiteral("üç")}));
    QStringList okunan;
    EXPECT_TRUE(pdf_sayfa_sayfa_oku(yol("uc.pdf"), [&](const QString& s) {
        okunan << s.trimmed();
        return !s.contains(QStringLiteral("aranan"));
    }));
    EXPECT_EQ(okunan, (QStringList{"bir", "iki aranan"}));
    QString neden;
    EXPECT_FALSE(pdf_sayfa_sayfa_oku(yol("bozuk.pdf"), [](const QString&) { return true; }, &neden));
    EXPECT_FALSE(neden.isEmpty());
}

TEST(MevzuatMetinleri, DugmelerRenklerVeIletiler) {
    const QStringList hover{"#1f8b4c", "#2979af", "#7c4791", "#b8641b", "#b83c30"};
    ASSERT_EQ(mevzuat_butonlari().size(), 5);
    for (qsizetype i = 0; i < 5; ++i) {
        EXPECT_EQ(darken_color(mevzuat_butonlari().at(i).renk), hover.at(i));
    }
    EXPECT_EQ(mevzuat_butonlari().at(0).dosya, QStringLiteral("2026 Yılı Arabuluculuk Asgari Ücret Tarifesi.pdf"));
    EXPECT_EQ(mevzuat_butonlari().at(4).dosya, QStringLiteral("Ceza Muhakemesinde Uzlaştırma.pdf"));
    EXPECT_EQ(mevzuat_sonuc_basligi(2), QStringLiteral("🔍 2 belge bulundu:"));
    EXPECT_EQ(mevzuat_bulunamadi(QStringLiteral("ki\u0307ra")), QStringLiteral("❌ 'ki\u0307ra' bulunamadı"));
    EXPECT_EQ(mevzuat_sonuc_dugmesi(QStringLiteral("A.pdf")), QStringLiteral("📄 A.pdf"));
    EXPECT_EQ(mevzuat_dosya_yok(QStringLiteral("A.pdf"), QStringLiteral("/k/mevzuat")),
              QStringLiteral("'A.pdf' dosyası mevzuat klasöründe bulunamadı.\n\nKlasör: ") +
                  QDir::toNativeSeparators(QStringLiteral("/k/mevzuat")));
}

} // namespace

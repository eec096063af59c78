// The mediation document builder without a graphical application (a QCoreApplication, as in a service):
// the UDF route works, the page count is not had and the closing text keeps "iki", and the PDF route says
// that the renderer is not available and writes nothing.
#include "core/belgeler/arb_belge_olusturucu.h"
#include "core/depo_ornekleri.h"
#include "core/udf_test_yardim.h"
#include "core/veritabani/dbmanager.h"
#include "support/gecici_klasor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace mirvelta;
using namespace mirvelta::belgeler::arb;

namespace {

// Runs belge_olustur twice on one stored mediation file, first for UDF and then for PDF, with
// Arayuz standing in for the dialogs. Its fields script the answers and collect the errors, so the
// page data must be set before the first call and the format changed before the second. The
// template is copied into the temporary environment beforehand, because the builder works from
// there.
class Arayuz : public ArbBelgeArayuzu {
public:
    std::optional<EvrakOkumaVerisi> sayfa;
    QString bicim = QStringLiteral("udf");
    // Each entry is title and text joined by a bar, so one comparison covers both.
    QStringList hatalar;
    std::optional<EvrakOkumaVerisi> sayfa_verisi() override { return sayfa; }
    // No date is supplied when the builder asks for one.
    std::optional<QString> tarih_sor(const QString&) override { return std::nullopt; }
    std::optional<QString> format_sor(bool) override { return bicim; }
    void uyari(const QString&, const QString&) override {}
    void hata(const QString& baslik, const QString& metin) override { hatalar << baslik + '|' + metin; }
    bool soru(const QString&, const QString&) override { return false; }
    void mesgul(bool) override {}
};

TEST(ArbBelgeGrafiksiz, UdfYazilirPdfYok) {
    test::GeciciOrtam ortam;
    DBManager depo;
    // The macro must expand to a string literal, since it is joined to the path at compile time.
    const QString kaynak = QStringLiteral(MIRVELTA_KAYNAK_KAYNAGI "/SABLONLAR/ARABULUCULUK/");
    const QString hedef = QDir(ortam.kaynak()).filePath(QStringLiteral("SABLONLAR/ARABULUCULUK/"));
    // QFile::copy does not create missing folders, so the target must exist first.
    QDir().mkpath(hedef);
    ASSERT_TRUE(QFile::copy(kaynak + "Sablon_Arb_Son_Anlasma_DavaSarti.udf",
                            hedef + "Sablon_Arb_Son_Anlasma_DavaSarti.udf"));
    const qint64 id = depo.dosya_ekle(test::ornek_dosya(QStringLiteral("2024/15"), MOD_ARABULUCULUK));
    depo.taraf_ekle(id, test::ornek_taraf(QStringLiteral("Ayşe Yılmaz")));
    Arayuz a;
    a.sayfa = EvrakOkumaVerisi{};
    // Links the page to the stored file, through which its party can be found.
    a.sayfa->aktif_dosya_id = id;
    a.sayfa->detay_entries = {{QStringLiteral("uzlastirma_no"), QStringLiteral("2024/15")}};
    // Reports success without opening anything on the machine running the test.
    const auto acici = [](const QString&) { return true; };

    BelgeSonucu r = belge_olustur(depo, a, acici, {QStringLiteral("Arb Son Anlasma"), {}, QVariantMap{}});
    ASSERT_EQ(r.durum, BelgeSonucu::Durum::Olusturuldu);
    // Zero stands for an unknown page count, not for an empty document.
    EXPECT_EQ(r.sayfa_sayisi, 0);
    EXPECT_FALSE(udf_sayfa_sayisi(r.udf));
    const QString metin = test::paragraf_metinleri(test::belge_oku(r.udf)).join('\n');
    // With no count to insert, the wording for two pages stays. Paragraphs are joined by line
    // breaks, so the phrase must lie within one paragraph.
    EXPECT_TRUE(metin.contains(QStringLiteral("son tutanağı iki sayfa ve iki nüsha"))) << metin.toStdString();

    // Clears the first result, so that a file found at the end could only come from the PDF run.
    QFile::remove(r.udf);
    a.bicim = QStringLiteral("pdf");
    r = belge_olustur(depo, a, acici, {QStringLiteral("Arb Son Anlasma"), {}, QVariantMap{}});
    EXPECT_EQ(r.durum, BelgeSonucu::Durum::PdfYok);
    ASSERT_EQ(a.hatalar.size(), 1);
    EXPECT_TRUE(a.hatalar.first().startsWith(QStringLiteral("Hata|PDF dönüştürücü yüklenemedi.")));
    EXPECT_TRUE(r.udf.isEmpty());
    // The slash of 2024/15 becomes a hyphen in the folder name. A missing folder also gives an
    // empty list, so the check holds whether or not it exists.
    EXPECT_TRUE(
        QDir(QDir(ortam.ev())
                 .filePath(QStringLiteral("Desktop/Mirvelta_Arsiv/ARABULUCULUK_ARSIVI/2024-15 - Genel")))
            .entryList(QDir::Files)
            .isEmpty());
}

} // namespace

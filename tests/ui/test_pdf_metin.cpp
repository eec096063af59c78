// PDF page text of the document import, on PDFs written with QPdfWriter (which needs a GUI application,
// hence a widget test) and a hand-made one protected by a password.
#include "core/araclar/pdf_metin.h"
#include "support/gecici_klasor.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

using namespace mirvelta;
using mirvelta::test::dosya_oku;
using mirvelta::test::dosya_yaz;

namespace {

// Writes one page per text (an empty text gives a page with a drawing only).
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
        if (sayfalar.at(i).isEmpty()) {
            p.drawRect(50, 50, 200, 100);
        } else {
            p.drawText(QPointF(50, 80), sayfalar.at(i));
        }
    }
    return p.end();
}

class PdfMetniTest : public ::testing::Test {
protected:
    test::GeciciOrtam ortam;
    QString yol(const char* ad) const { return ortam.yol(QString::fromUtf8(ad)); }
};

TEST_F(PdfMetniTest, SayfalarSirasiylaTurkceHarflerle) {
    ASSERT_TRUE(pdf_yaz(yol("iki.pdf"), {QStringLiteral("ANKARA CUMHURİYET BAŞSAVCILIĞI"),
                                         QStringLiteral("Soruşturma No: 2025/1234 Şüpheli: Çağrı Işık")}));
    const PdfMetni m = pdf_metni_oku(yol("iki.pdf"));
    ASSERT_TRUE(m.okundu) << m.neden.toStdString();
    EXPECT_TRUE(m.neden.isEmpty());
    const qsizetype ilk = m.metin.indexOf(QStringLiteral("ANKARA CUMHURİYET BAŞSAVCILIĞI"));
    const qsizetype ikinci = m.metin.indexOf(QStringLiteral("Şüpheli: Çağrı Işık"));
    EXPECT_EQ(ilk, 0) << m.metin.toStdString();
    EXPECT_GT(ikinci, ilk);
    EXPECT_EQ(m.metin, m.metin.trimmed());
}

TEST_F(PdfMetniTest, MetinsizBozukVeParolali) {
    ASSERT_TRUE(pdf_yaz(yol("resim.pdf"), {QString(), QString()}));
    const PdfMetni resim = pdf_metni_oku(yol("resim.pdf"));
    EXPECT_TRUE(resim.okundu);
    EXPECT_EQ(resim.metin, QString());

    // A written PDF cut in half, random bytes, an empty file, a missing file, a password.
    ASSERT_TRUE(pdf_yaz(yol("tam.pdf"), {QStringLiteral("metin")}));
    const QByteArray tam = dosya_oku(yol("tam.pdf"));
    ASSERT_TRUE(dosya_yaz(yol("yarim.pdf"), tam.left(tam.size() / 2)));
    ASSERT_TRUE(dosya_yaz(yol("cop.pdf"), QByteArray(4096, '\x9c')));
    ASSERT_TRUE(dosya_yaz(yol("bos.pdf"), {}));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(MIRVELTA_TEST_VERI "/yeni_dosya/parolali.pdf"), yol("parolali.pdf")));
    for (const char* ad : {"cop.pdf", "bos.pdf", "yok.pdf", "parolali.pdf"}) {
        const PdfMetni m = pdf_metni_oku(yol(ad));
        EXPECT_FALSE(m.okundu) << ad;
        EXPECT_FALSE(m.neden.isEmpty()) << ad;
        EXPECT_TRUE(m.metin.isEmpty()) << ad;
    }
    EXPECT_EQ(pdf_metni_oku(yol("parolali.pdf")).neden, QStringLiteral("PDF parola ile korunuyor."));
    // poppler may recover part of a cut file; either way nothing crashes and no text is made up.
    const PdfMetni yarim = pdf_metni_oku(yol("yarim.pdf"));
    EXPECT_TRUE(yarim.okundu ? yarim.metin.isEmpty() || yarim.metin == QStringLiteral("metin")
                             : !yarim.neden.isEmpty());
}

} // namespace

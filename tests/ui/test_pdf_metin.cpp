// PDF page text of the document import, on PDFs written with QPdfWriter (which needs a GUI application,
// hence a widget test) and a hand-made one protected by a password.
#include "core/araclar/pdf_metin.h"
#include "support/gecici_klasor.h"

#include <QElapsedTimer>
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
    // At 72 dpi one painter unit is one point, so the positions and sizes below are in points.
    yazici.setResolution(72);
    QPainter p;
    if (!p.begin(&yazici)) {
        return false;
    }
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    for (qsizetype i = 0; i < sayfalar.size(); ++i) {
        // The writer starts with a first page of its own, so a new one is needed only between
        // texts. A break before the first text would leave an empty page in front.
        if (i > 0) {
            yazici.newPage();
        }
        if (sayfalar.at(i).isEmpty()) {
            p.drawRect(50, 50, 200, 100);
        } else {
            p.drawText(QPointF(50, 80), sayfalar.at(i));
        }
    }
    // Ending the painter completes the file; its result tells the caller whether the PDF can be
    // used.
    return p.end();
}

// Gives each test its own temporary environment, so the file names can repeat between tests.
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
    // Position 0 also proves that nothing, such as a page mark or blank line, comes before the
    // first page's text.
    EXPECT_EQ(ilk, 0) << m.metin.toStdString();
    EXPECT_GT(ikinci, ilk);
    EXPECT_EQ(m.metin, m.metin.trimmed());
}

TEST_F(PdfMetniTest, MetinsizBozukVeParolali) {
    ASSERT_TRUE(pdf_yaz(yol("resim.pdf"), {QString(), QString()}));
    const PdfMetni resim = pdf_metni_oku(yol("resim.pdf"));
    // Pages without text are no error: the file counts as read and its text is empty, so a caller
    // has to check both.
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
    // "yok.pdf" is never written and stands for the missing file. Each failure has to give a
    // reason and no text.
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

// A PDF written by hand: `sayfa` pages reading "Sayfa 1", "Sayfa 2" …, the page tree stating `sayim`.
QByteArray elle_pdf(int sayfa, int sayim) {
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> konumlar;
    // Notes the offset before appending, so the number of offsets so far is also the object's
    // number. The objects must therefore be added in exactly the order their references assume.
    auto nesne = [&](const QByteArray& govde) {
        konumlar << pdf.size();
        pdf += QByteArray::number(konumlar.size()) + " 0 obj\n" + govde + "\nendobj\n";
    };
    // 1 catalog, 2 page tree, 3 font, then a page and its content per page.
    QByteArray cocuklar;
    for (int i = 0; i < sayfa; ++i) {
        // Page i is object 4 + 2i and its content 5 + 2i, so two pages are objects 4 and 6 with
        // contents 5 and 7.
        cocuklar += QByteArray::number(4 + 2 * i) + " 0 R ";
    }
    nesne("<< /Type /Catalog /Pages 2 0 R >>");
    // The count is taken from `sayim` and may differ from the number of entries in /Kids, which is
    // how a false page count is made.
    nesne("<< /Type /Pages /Kids [" + cocuklar + "] /Count " + QByteArray::number(sayim) + " >>");
    nesne("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    for (int i = 0; i < sayfa; ++i) {
        const QByteArray akis = "BT /F1 12 Tf 50 700 Td (Sayfa " + QByteArray::number(i + 1) + ") Tj ET";
        nesne("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R >> "
              ">> /Contents " +
              QByteArray::number(5 + 2 * i) + " 0 R >>");
        nesne("<< /Length " + QByteArray::number(akis.size()) + " >>\nstream\n" + akis + "\nendstream");
    }
    // Taken before the table is appended, because startxref has to point at the word "xref".
    const qsizetype xref = pdf.size();
    // Entry 0 is the head of the free list and has no object, hence the + 1: two pages make 7
    // objects and 8 entries.
    pdf += "xref\n0 " + QByteArray::number(konumlar.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype k : konumlar) {
        // A table entry is exactly 20 bytes long, so the offset is padded to ten digits and a
        // space stands before the line break.
        pdf += QByteArray::number(k).rightJustified(10, '0') + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size " + QByteArray::number(konumlar.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

TEST_F(PdfMetniTest, SayfaSayisiYalanSoyleyenBelgeSayfalariKadarOkunur) {
    ASSERT_TRUE(dosya_yaz(yol("yalan.pdf"), elle_pdf(2, 1'000'000)));
    QElapsedTimer sure;
    sure.start();
    const PdfMetni m = pdf_metni_oku(yol("yalan.pdf"));
    // Two real pages against a stated million: the time limit fails a reader that works through
    // the stated number.
    EXPECT_LT(sure.elapsed(), 1'000);
    ASSERT_TRUE(m.okundu) << m.neden.toStdString();
    EXPECT_TRUE(m.metin.startsWith(QStringLiteral("Sayfa 1"))) << m.metin.toStdString();
    EXPECT_TRUE(m.metin.endsWith(QStringLiteral("Sayfa 2"))) << m.metin.toStdString();
    // The notice about long documents depends on the pages that exist, so the stated million does
    // not cause it.
    EXPECT_TRUE(m.uyari.isEmpty());
}

TEST_F(PdfMetniTest, UzunBelgeninIlkSayfalariOkunurVeKullaniciyaSoylenir) {
    struct Durum {
        int sayfa;
        bool uyari;
    };
    // Tries both sides of the limit: exactly as many pages as allowed give no notice, one more
    // does, and three times as many still give only the first part.
    for (const Durum d : {Durum{PDF_EN_COK_SAYFA, false}, Durum{PDF_EN_COK_SAYFA + 1, true},
                          Durum{3 * PDF_EN_COK_SAYFA, true}}) {
        ASSERT_TRUE(dosya_yaz(yol("uzun.pdf"), elle_pdf(d.sayfa, d.sayfa)));
        QElapsedTimer sure;
        sure.start();
        const PdfMetni m = pdf_metni_oku(yol("uzun.pdf"));
        EXPECT_LT(sure.elapsed(), 5'000) << d.sayfa;
        ASSERT_TRUE(m.okundu) << d.sayfa;
        const QString son = QStringLiteral("Sayfa %1").arg(PDF_EN_COK_SAYFA);
        EXPECT_TRUE(m.metin.endsWith(son)) << d.sayfa;
        // Checks the first page after the limit by its own text, so reading even one page too many
        // is caught.
        EXPECT_FALSE(m.metin.contains(QStringLiteral("Sayfa %1").arg(PDF_EN_COK_SAYFA + 1))) << d.sayfa;
        EXPECT_EQ(m.uyari.isEmpty(), !d.uyari) << d.sayfa;
        if (d.uyari) {
            // The number 500 is written out here, so a change of PDF_EN_COK_SAYFA needs this text
            // changed too.
            EXPECT_EQ(m.uyari, QStringLiteral("Belge 500 sayfadan uzun; yalnızca ilk 500 sayfası okundu."));
        }
    }
}

} // namespace

// The Word-to-PDF routes: fake converter programs (scripts) for each outcome, and the real LibreOffice.
#include "core/platform/pdf_donusturucu.h"
#include "support/gecici_klasor.h"
#include "support/sahte_pdf_donusturucu.h"
#include "word_test_yardim.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <poppler-document.h>
#include <poppler-page.h>

using namespace mirvelta;
using namespace mirvelta::platform;
using mirvelta::test::dosya_oku;
using mirvelta::test::dosya_yaz;

namespace {

// Every test gets its own temporary environment, so a fixed name such as "a.docx" cannot meet a
// file left by another test.
class PdfDonusturucuTest : public ::testing::Test {
protected:
    test::GeciciOrtam ortam;
    QString yol(const char* ad) const { return ortam.yol(QString::fromUtf8(ad)); }

    // A fake soffice: a shell script that receives the real argument list.
    QString betik(const char* ad, const QByteArray& govde) {
        const QString y = yol(ad);
        EXPECT_TRUE(dosya_yaz(y, "#!/bin/sh\n" + govde));
        // setPermissions replaces the whole set. The execute right lets the script start, and the
        // write right lets a later call with the same name overwrite it, as the loop over outcomes
        // does with "soffice".
        QFile::setPermissions(y, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return y;
    }
};

using SahteYol = test::SahtePdfDonusturucu;

TEST_F(PdfDonusturucuTest, ArgumentsCarryAProfileOfTheirOwnAndThePathsUnchanged) {
    const QStringList a = LibreOfficeDonusturucu::argumanlar(
        QStringLiteral("/tmp/p r/profil"), QStringLiteral("/tmp/c"), QStringLiteral("/ev/Ali; rm -rf $HOME.docx"));
    // An ASSERT, because the checks below index up to a[9] and would run past a shorter list.
    ASSERT_EQ(a.size(), 10);
    // Only the profile is passed as a URL, so its space becomes %20; the output folder and the
    // document stay plain paths.
    EXPECT_EQ(a[0], QStringLiteral("-env:UserInstallation=file:///tmp/p%20r/profil"));
    EXPECT_EQ(a.mid(1, 4), (QStringList{"--headless", "--norestore", "--nologo", "--nolockcheck"}));
    EXPECT_EQ(a.mid(5, 4), (QStringList{"--convert-to", "pdf", "--outdir", "/tmp/c"}));
    // The file name is one list element, so "; rm -rf $HOME" remains part of the name and is not
    // read as shell syntax.
    EXPECT_EQ(a[9], QStringLiteral("/ev/Ali; rm -rf $HOME.docx"));
}

TEST_F(PdfDonusturucuTest, SuccessOnlyWhenANewPdfExists) {
    ASSERT_TRUE(dosya_yaz(yol("a.docx"), "docx"));
    struct Durum {
        const char* ad;
        QByteArray govde;
        bool basarili;
        const char* neden;
    };
    // The shell counts arguments from 1, so the --outdir value a[8] arrives as $9. An exit code of
    // 0 is not enough and neither is a PDF alone: the run must end with 0 and leave a PDF that is
    // not empty.
    const std::vector<Durum> durumlar = {
        // Writes "<stem>.pdf" into the --outdir folder, as LibreOffice does.
        {"writes", "out=\"$9\"; echo '%PDF-1.4 sahte' > \"$out/a.pdf\"; exit 0\n", true, ""},
        {"exit 0 without writing", "exit 0\n", false, "PDF yazmadı"},
        {"empty pdf", "out=\"$9\"; : > \"$out/a.pdf\"; exit 0\n", false, "PDF yazmadı"},
        {"exit 1 with a pdf", "out=\"$9\"; echo '%PDF' > \"$out/a.pdf\"; echo bozuk >&2; exit 1\n", false,
         "1 koduyla"},
    };
    for (const Durum& d : durumlar) {
        // An old PDF at the target never passes for a new one.
        ASSERT_TRUE(dosya_yaz(yol("a.pdf"), "%PDF eski"));
        std::vector<std::unique_ptr<PdfDonusturucu>> yollar;
        // Each round overwrites the same script with the body of its own case.
        yollar.push_back(std::make_unique<LibreOfficeDonusturucu>(betik("soffice", d.govde)));
        const PdfSonucu s = belgeyi_pdfe_donustur(yol("a.docx"), yol("a.pdf"), yollar);
        EXPECT_EQ(s.basarili, d.basarili) << d.ad << ": " << s.hatalar.join(" | ").toStdString();
        if (d.basarili) {
            EXPECT_EQ(s.yontem, QStringLiteral("LibreOffice"));
            // echo ends its text with a newline, hence the "\n". Comparing the content, not just
            // the existence, shows that "%PDF eski" was replaced.
            EXPECT_EQ(dosya_oku(yol("a.pdf")), "%PDF-1.4 sahte\n") << d.ad;
        } else {
            // A failed conversion also removes the old PDF, so a caller that finds a file at the
            // target cannot take it for this run's result.
            EXPECT_FALSE(QFileInfo::exists(yol("a.pdf"))) << d.ad;
            EXPECT_TRUE(s.hatalar.join(' ').contains(QString::fromUtf8(d.neden)))
                << d.ad << ": " << s.hatalar.join(" | ").toStdString();
        }
        // The working name beside the target must be gone after success and after failure.
        EXPECT_FALSE(QFileInfo::exists(yol("a.pdf.yaziliyor"))) << d.ad;
    }
}

TEST_F(PdfDonusturucuTest, ARunOverTheTimeLimitIsEndedWithWhatItStarted) {
    ASSERT_TRUE(dosya_yaz(yol("a.docx"), "docx"));
    // The script starts a child that would write the PDF later; both go at the time-out.
    const QString program = betik("soffice", "out=\"$9\"; (sleep 3; echo '%PDF' > \"$out/a.pdf\"; "
                                             "echo '%PDF' > \"" + yol("gec.pdf").toUtf8() +
                                                 "\") & sleep 30\n");
    std::vector<std::unique_ptr<PdfDonusturucu>> yollar;
    // The limit of 500 ms is far below the child's 3 s and the script's 30 s, so neither can
    // finish on its own first.
    yollar.push_back(std::make_unique<LibreOfficeDonusturucu>(program, std::chrono::milliseconds(500)));
    QElapsedTimer t;
    t.start();
    const PdfSonucu s = belgeyi_pdfe_donustur(yol("a.docx"), yol("a.pdf"), yollar);
    // 2500 ms leaves slack above the 500 ms limit but stays under the child's 3 s, so waiting for
    // either process would fail here.
    EXPECT_LT(t.elapsed(), 2500);
    EXPECT_FALSE(s.basarili);
    EXPECT_TRUE(s.hatalar.join(' ').contains(QStringLiteral("durduruldu"))) << s.hatalar.join(' ').toStdString();
    // This sleep alone is longer than the child's 3 s, so a surviving child would have written
    // gec.pdf by now. That file lies outside the --outdir folder, so clearing the output folder
    // could not hide it.
    QThread::msleep(3500);
    EXPECT_FALSE(QFileInfo::exists(yol("gec.pdf"))) << "the child outlived the time-out";
    EXPECT_FALSE(QFileInfo::exists(yol("a.pdf")));
}

TEST_F(PdfDonusturucuTest, RoutesAreTriedInOrderUntilOneWritesAPdf) {
    ASSERT_TRUE(dosya_yaz(yol("a.docx"), "docx"));
    auto word = std::make_unique<SahteYol>(QStringLiteral("Word"), false, true, QByteArray("%PDF"));
    // This route is available but has no bytes to deliver, so it must count as failed and hand
    // over to the next one.
    auto bos = std::make_unique<SahteYol>(QStringLiteral("Boş"), true, true, QByteArray());
    auto iyi = std::make_unique<SahteYol>(QStringLiteral("İyi"), true, true, QByteArray("%PDF iyi"));
    auto sonraki = std::make_unique<SahteYol>(QStringLiteral("Sonraki"), true, true, QByteArray("%PDF"));
    // The raw pointers are taken before the moves empty the unique_ptrs. They stay valid as long
    // as yollar owns the objects, and the call counts are read through them.
    SahteYol* w = word.get();
    SahteYol* so = sonraki.get();
    std::vector<std::unique_ptr<PdfDonusturucu>> yollar;
    yollar.push_back(std::move(word));
    yollar.push_back(std::move(bos));
    yollar.push_back(std::move(iyi));
    yollar.push_back(std::move(sonraki));
    const PdfSonucu s = belgeyi_pdfe_donustur(yol("a.docx"), yol("a.pdf"), yollar);
    EXPECT_TRUE(s.basarili);
    EXPECT_EQ(s.yontem, QStringLiteral("İyi"));
    EXPECT_EQ(w->cagri, 0); // not available: not run
    EXPECT_EQ(so->cagri, 0);
    // One entry for the unavailable Word and one for the route without content; the route that
    // succeeds adds none.
    EXPECT_EQ(s.hatalar.size(), 2);
    EXPECT_EQ(dosya_oku(yol("a.pdf")), "%PDF iyi");

    // No route at all, and a missing Word file.
    std::vector<std::unique_ptr<PdfDonusturucu>> hic;
    EXPECT_FALSE(belgeyi_pdfe_donustur(yol("a.docx"), yol("b.pdf"), hic).basarili);
    // yollar still holds a route that just succeeded, so the failure here comes from the missing
    // source file.
    EXPECT_FALSE(belgeyi_pdfe_donustur(yol("yok.docx"), yol("b.pdf"), yollar).basarili);
}

TEST_F(PdfDonusturucuTest, WordAutomationIsNotAvailableHere) {
    QString neden;
    EXPECT_FALSE(word_donusturucu()->kullanilabilir(&neden));
    EXPECT_FALSE(neden.isEmpty());
    const auto yollar = varsayilan_donusturuculer();
    // The order matters: routes are tried from the front, so Word is preferred wherever it is
    // available and LibreOffice is the fallback.
    ASSERT_EQ(yollar.size(), 2u);
    EXPECT_EQ(yollar[0]->ad(), QStringLiteral("Word"));
    EXPECT_EQ(yollar[1]->ad(), QStringLiteral("LibreOffice"));
}

TEST_F(PdfDonusturucuTest, RealLibreOfficeConvertsAWordFileWithTurkishText) {
    if (libreoffice_bul().isEmpty()) {
        GTEST_SKIP() << "LibreOffice kurulu değil";
    }
    ASSERT_TRUE(test::basit_docx_yaz(yol("belge.docx"), {QStringLiteral("Şüpheli Çağrı Işıkoğlu İĞÜŞÖÇ ığüşöç")}));
    // The target's stem differs from the source's. LibreOffice names its output after the source,
    // "belge.pdf", so the result also has to reach the requested name.
    const PdfSonucu s = belgeyi_pdfe_donustur(yol("belge.docx"), yol("Ad Soyad_belge.pdf"), varsayilan_donusturuculer());
    ASSERT_TRUE(s.basarili) << s.hatalar.join(" | ").toStdString();
    EXPECT_EQ(s.yontem, QStringLiteral("LibreOffice"));
    // Reading the text back from the finished PDF shows that the Turkish letters, dotted and
    // dotless i included, survived the conversion.
    EXPECT_TRUE(test::pdf_metni(yol("Ad Soyad_belge.pdf")).contains(QStringLiteral("Şüpheli Çağrı Işıkoğlu İĞÜŞÖÇ ığüşöç")));
}

} // namespace

// A conciliation file's documents written the way the builder writes them: the dictionary from the
// page, the store rows and the request, then the Word file, its PDF (real LibreOffice and a converter
// that exits 0 without writing) and a UDF request through the layout writer; each read back.
#include "core/araclar/udf/udf_kapsayici.h"
#include "core/araclar/udf/udf_manager.h"
#include "core/belgeler/uzl_belge_kurallari.h"
#include "core/belgeler/uzl_belge_yazici.h"
#include "support/gecici_klasor.h"
#include "word_test_yardim.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace mirvelta;
using namespace mirvelta::belgeler::uzl;
using mirvelta::test::dosya_oku;
using mirvelta::test::dosya_yaz;

namespace {

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Works without the store and the interface: dosya() builds the dictionary's input by hand and
// baglam() the context for filling. The tests pass both to the writing functions directly, so a
// failure here points at the rules or the writer, not at the builder.
class UzlBelgeYazici : public ::testing::Test {
protected:
    test::GeciciOrtam ortam;
    // The folder the documents are written to. SetUp creates it, so the tests can build target
    // paths in it straight away.
    QString arsiv;

    void SetUp() override {
        // The shipped templates, in the test's resource folder.
        const QString hedef = QDir(ortam.kaynak()).filePath(QStringLiteral("SABLONLAR/UZLASTIRMA"));
        QDir().mkpath(hedef);
        const QDir kaynak(QStringLiteral(MIRVELTA_KAYNAK_KAYNAGI) + QStringLiteral("/SABLONLAR/UZLASTIRMA"));
        for (const QString& ad : kaynak.entryList(QDir::Files)) {
            // Copies are used because one test removes a template to see the lookup fail.
            QFile::copy(kaynak.filePath(ad), QDir(hedef).filePath(ad));
        }
        arsiv = ortam.yol(QStringLiteral("ev/Desktop/Mirvelta_Arsiv/2026-678"));
        QDir().mkpath(arsiv);
    }

    // Gives the same file for each request, with one complainant, one suspect and no selected
    // rows. A test that needs a selection sets secili_taraflar on the returned value.
    SozlukGirdisi dosya(const UzlIstek& istek) const {
        SozlukGirdisi g;
        g.istek = istek;
        g.sayfa.detay_entries = {{u("uzlastirma_no"), u("2026/678")},
                                 {u("bassavcilik"), u("T.C. İstanbul Anadolu Cumhuriyet Başsavcılığı")},
                                 {u("sorusturma_no"), u("2026/4455")},
                                 {u("suc"), u("Basit Yaralama")},
                                 {u("gorevlendirme_tarihi"), u("01.12.2026")}};
        g.sayfa.txt_detay_konu = u("Komşular arasında otopark yüzünden çıkan kavga.");
        TarafSatiri m;
        m.tur = u("Müşteki");
        m.ad_soyad = u("Gülşen Çelik");
        m.tckn = u("12345678901");
        m.adres = u("Bağdat Cad. No:10 Kadıköy/İSTANBUL");
        m.telefon = u("5321234567");
        TarafSatiri s;
        s.tur = u("Şüpheli");
        s.ad_soyad = u("Oğuz İnce");
        s.tckn = u("10987654321");
        s.adres = u("Şehit Sok. 4 Üsküdar/İSTANBUL");
        // Only the suspect has a representative, so the "Vekili" line and "Av. Işıl Öz" expected
        // in the report come from this party.
        s.vekil = u("Av. Işıl Öz");
        g.taraflar = {m, s};
        g.profil.ad_soyad = u("Deniz Yılmaz");
        g.profil.sicil_no = u("34-1122");
        g.profil.iban = u("TR00 0000 0000 0000 0000 0000 00");
        // The costs stand in the order in which the report is expected to list them, "Posta" and
        // then "Fotokopi", although their dates run the other way. Together they make 150.50 TL.
        g.masraflar = {{2, u("Posta"), 100.0, u("02.12.2026")}, {1, u("Fotokopi"), 50.5, u("01.12.2026")}};
        // The day is part of the input, so the report's "27.12.2026" does not depend on the clock.
        g.bugun = QDate(2026, 12, 27);
        return g;
    }

    word::DoldurmaBaglami baglam(const SozlukSonucu& s, const QString& sablon) const {
        word::DoldurmaBaglami b;
        b.hedef_liste = s.secim.hedef_liste;
        b.uzlastirmaci_adi = u("Deniz Yılmaz");
        // Either name is enough to mark a report, and the match is case-sensitive:
        // "2026-678_Uzlaşma_Raporu_Edimsiz" contains "Rapor", "Oğuz İnce_Teklif_Formu" does not.
        b.rapor = s.dosya_adi.contains(u("Rapor")) || sablon.contains(u("Rapor"));
        return b;
    }
};

TEST_F(UzlBelgeYazici, TemplatePathsStayInTheirFolder) {
    EXPECT_TRUE(word_sablon_yolu(u("Sablon_Teklif.docx")));
    EXPECT_FALSE(word_sablon_yolu(u("Sablon_Yok.docx")));
    // This path leads back to a template that exists, as the first check shows. It is still
    // refused, so a name with folder parts is not accepted even when it would resolve.
    EXPECT_FALSE(word_sablon_yolu(u("../UZLASTIRMA/Sablon_Teklif.docx")));
    // Removes the file from the test's copy; the lookup below must then come back empty although
    // the request type still has a template name.
    QFile::remove(QDir(ortam.kaynak()).filePath(QStringLiteral("SABLONLAR/UZLASTIRMA/Sablon_EkSure.docx")));
    EXPECT_FALSE(word_sablon_yolu(*sablon_adi(u("Ek Süre Talebi"), {}))); // even when UDF would be chosen
}

TEST_F(UzlBelgeYazici, ProposalFormAndReportAsWordAndPdf) {
    // The conversion below runs the installed program, so without it the test is skipped instead
    // of failing.
    if (platform::libreoffice_bul().isEmpty()) {
        GTEST_SKIP() << "LibreOffice kurulu değil";
    }
    struct Durum {
        UzlIstek istek;
        // The proposal takes its person from the selected row. The report leaves this empty and
        // names its people through "manuel_kisi_listesi".
        QList<SeciliTaraf> secili;
        QStringList beklenen;
    };
    const std::vector<Durum> durumlar = {
        {{u("Teklif Formu"), {}, {}},
         {{2, {u("2"), u("Şüpheli"), u("Oğuz İnce"), u("10987654321")}}},
         {u("UZLAŞTIRMA TEKLİF FORMU"), u("Oğuz İnce"), u("10987654321"), u("Basit Yaralama"),
          u("Gülşen Çelik (MÜŞTEKİLERİ / MAĞDURLARI)")}},
        {{u("Uzlaşma Raporu"), u("Edimsiz"),
          QVariantMap{{"manuel_kisi_listesi", QStringList{u("Gülşen Çelik"), u("Oğuz İnce")}},
                      {"manuel_secim_yapildi", true}}},
         {},
         {u("UZLAŞTIRMA RAPORU"), u("(EDİMSİZ UZLAŞMA)"), u("Müşteki-1"), u("Şüpheli-1"), u("Vekili"),
          u("edimsiz olarak uzlaşmayı kabul ettiğini"), u("GÜLŞEN ÇELIK"), u("OĞUZ İNCE"), u("Av. Işıl Öz"),
          u("Posta (100.00 TL), Fotokopi (50.50 TL)"), u("150.50 TL"), u("İSTANBUL ilinde 27.12.2026")}},
    };
    for (const Durum& d : durumlar) {
        SozlukGirdisi g = dosya(d.istek);
        g.sayfa.secili_taraflar = d.secili;
        const SozlukSonucu s = veri_sozlugu_olustur(g);
        // Both optionals are dereferenced, so each request in the table needs a known template
        // name and a template file in place.
        const QString sablon = *word_sablon_yolu(*sablon_adi(d.istek.belge_tipi, d.istek.alt_tip));
        const QString docx = QDir(arsiv).filePath(s.dosya_adi + u(".docx"));
        // The Word file has to be written first because it is the input of the PDF step.
        const YazmaSonucu w = word_belgesi_yaz(sablon, docx, s.sozluk, baglam(s, sablon));
        ASSERT_TRUE(w.tamam()) << w.mesaj.toStdString();
        const QString pdf = QDir(arsiv).filePath(s.dosya_adi + u(".pdf"));
        const YazmaSonucu p = pdf_yaz(docx, pdf, platform::varsayilan_donusturuculer());
        ASSERT_TRUE(p.tamam()) << p.mesaj.toStdString();
        EXPECT_EQ(p.yol, pdf);
        EXPECT_TRUE(QFileInfo::exists(docx)); // the Word file stays beside the PDF
        // simplified() turns line breaks and runs of blanks into single spaces, so an expected
        // phrase is found even where the PDF wraps it.
        const QString metin = test::pdf_metni(pdf).simplified();
        for (const QString& e : d.beklenen) {
            EXPECT_TRUE(metin.contains(e)) << s.dosya_adi.toStdString() << ": " << e.toStdString() << "\n"
                                           << metin.toStdString();
        }
        // When this variable names a folder, the PDFs are also copied there for viewing. The
        // result of the copy does not affect the test.
        if (const QString klasor = qEnvironmentVariable("MIRVELTA_EKRAN_GORUNTUSU"); !klasor.isEmpty()) {
            QFile::copy(pdf, QDir(klasor).filePath(QFileInfo(pdf).fileName()));
        }
    }
    // The two names follow different rules: the proposal is named after its selected person, the
    // report after the number "2026/678" with the slash turned into a dash.
    EXPECT_TRUE(QFileInfo::exists(QDir(arsiv).filePath(u("Oğuz İnce_Teklif_Formu.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(arsiv).filePath(u("2026-678_Uzlaşma_Raporu_Edimsiz.pdf"))));
}

TEST_F(UzlBelgeYazici, FailuresGiveTheUsersTextsAndKeepWhatWasWritten) {
    const SozlukSonucu s = veri_sozlugu_olustur(dosya({u("Ek Süre Talebi"), {}, {}}));
    const QString sablon = *word_sablon_yolu(u("Sablon_EkSure.docx"));
    const QString docx = QDir(arsiv).filePath(s.dosya_adi + u(".docx"));
    // This valid Word file is needed further down, where it is the source of the PDF attempt and
    // the result that must survive it.
    ASSERT_TRUE(word_belgesi_yaz(sablon, docx, s.sozluk, baglam(s, sablon)).tamam());
    // Without a selection, a person placeholder has no entry and stays as written; this template has none.
    EXPECT_FALSE(s.sozluk.iceriyor(u("{AD_SOYAD}")));

    // A Word file that cannot be replaced: the user's text, and nothing changes.
    const QString acik = QDir(arsiv).filePath(u("acik.docx"));
    // A folder at the target path cannot be replaced by a file, which brings about the save error
    // without a second program holding the file.
    QDir().mkpath(acik);
    YazmaSonucu w = word_belgesi_yaz(sablon, acik, s.sozluk, baglam(s, sablon));
    EXPECT_EQ(w.tur, YazmaSonucu::Tur::Hata);
    EXPECT_EQ(w.baslik, u("Hata"));
    EXPECT_EQ(w.mesaj, u("Dosya açık olabilir:\n") + acik + u("\nLütfen kapatıp tekrar deneyin."));
    // The folder must still be there: the failed save may not clear the target.
    EXPECT_TRUE(QFileInfo(acik).isDir());
    // A template that is no Word file: the general error.
    ASSERT_TRUE(dosya_yaz(ortam.yol(QStringLiteral("bozuk.docx")), "bozuk"));
    w = word_belgesi_yaz(ortam.yol(QStringLiteral("bozuk.docx")), QDir(arsiv).filePath(u("x.docx")), s.sozluk,
                         baglam(s, sablon));
    EXPECT_EQ(w.baslik, u("Hata"));
    EXPECT_TRUE(w.mesaj.startsWith(u("İşlem sırasında bir hata oluştu:\n")));
    // A template that cannot be read must not leave an empty or half-written document at the
    // target.
    EXPECT_FALSE(QFileInfo::exists(QDir(arsiv).filePath(u("x.docx"))));

    // PDF: a converter that exits 0 without writing, and an old PDF at the target, give the warning
    // with the Word file as the result; the old PDF does not pass for a new one.
    const QString pdf = QDir(arsiv).filePath(s.dosya_adi + u(".pdf"));
    // Without this old file the test could not tell a fresh PDF from one left over by an earlier
    // run.
    ASSERT_TRUE(dosya_yaz(pdf, "%PDF eski"));
    const QString betik = ortam.yol(QStringLiteral("soffice"));
    ASSERT_TRUE(dosya_yaz(betik, "#!/bin/sh\nexit 0\n"));
    // The script needs the execute right for its owner, otherwise it could not be started and the
    // exit code 0 would never be reached.
    QFile::setPermissions(betik, QFile::ReadOwner | QFile::ExeOwner);
    std::vector<std::unique_ptr<platform::PdfDonusturucu>> yollar;
    // The converters are held by unique_ptr and added one at a time. The warning expected below
    // requires that neither of them yields a PDF.
    yollar.push_back(platform::word_donusturucu());
    yollar.push_back(std::make_unique<platform::LibreOfficeDonusturucu>(betik));
    const YazmaSonucu p = pdf_yaz(docx, pdf, yollar);
    // A warning and not an error, because the user still gets a document: yol points to the Word
    // file.
    EXPECT_EQ(p.tur, YazmaSonucu::Tur::Uyari);
    EXPECT_EQ(p.baslik, u("PDF Hatası"));
    EXPECT_EQ(p.mesaj, u("PDF dönüştürülemedi, Word dosyası oluşturuldu."));
    EXPECT_EQ(p.yol, docx);
    // The old PDF is gone after the failed attempt, so nobody can take it for the current
    // document.
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(QFileInfo::exists(docx));
}

TEST_F(UzlBelgeYazici, NotificationRequestAsUdfThroughTheLayoutWriter) {
    const UzlIstek istek{u("Tebligat Talebi"), {},
                         QVariantMap{{"tebligat_turu", u("mernis")},
                                     {"manuel_taraf_adlari", u("Gülşen Çelik, Oğuz İnce")},
                                     {"manuel_secim_yapildi", true}}};
    const SozlukSonucu s = veri_sozlugu_olustur(dosya(istek));
    ASSERT_FALSE(s.secim.hata);
    EXPECT_EQ(s.dosya_adi, u("2026-678_Tebligat_Talebi"));
    const QString udf = QDir(arsiv).filePath(s.dosya_adi + u(".udf"));
    // The layout is chosen by the template's file name without its extension, so the Word
    // template's name also serves the UDF route.
    const QString stem = QFileInfo(*sablon_adi(istek.belge_tipi, istek.alt_tip)).completeBaseName();
    // The call returns a success flag and a message; the message is printed if the flag is false.
    const auto [tamam, mesaj] = udf::UDFManager::create_udf(udf, s.sozluk, stem);
    ASSERT_TRUE(tamam) << mesaj.toStdString();
    const udf::UdfIcerigi r = udf::udf_oku(udf);
    ASSERT_TRUE(r.basarili) << r.hata.toStdString();
    for (const char* e : {"İstanbul Anadolu Cumhuriyet Başsavcılığı", "'Gülşen Çelik, Oğuz İnce' adlı kişilerin MERNİS",
                          "AD SOYAD", "Oğuz İnce", "MERNİS ADRESİ", "Deniz Yılmaz", "Sicil No 34-1122"}) {
        EXPECT_TRUE(r.metin.contains(u(e))) << e << "\n" << r.metin.toStdString();
    }
    // Placeholders are written in braces, so a text with no "{" has none left unfilled.
    EXPECT_FALSE(r.metin.contains(u("{")));
}

} // namespace

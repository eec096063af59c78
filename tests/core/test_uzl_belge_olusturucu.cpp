// The conciliation document builder end to end: the real store, a temporary HOME archive, the shipped
// templates, a scripted interface and a recording opener. Word files are read back with pugixml, UDF
// files through the UDF reader; the PDF routes are fakes (the real LibreOffice run is covered with the
// writer and by hand).
#include "core/araclar/arsiv.h"
#include "core/araclar/word/word_belgesi.h"
#include "core/belgeler/hedef_kilidi.h"
#include "core/belgeler/uzl_belge_olusturucu.h"
#include "core/depo_ornekleri.h"
#include "core/sozluk/ayar_anahtarlari.h"
#include "core/udf_test_yardim.h"
#include "core/veritabani/dbmanager.h"
#include "support/gecici_klasor.h"
#include "support/sabit_saat.h"
#include "support/sahte_pdf_donusturucu.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <mutex>

using namespace mirvelta;
using namespace mirvelta::belgeler::uzl;

namespace {

// The literals are UTF-8, so fromUtf8 keeps letters such as "ş" and "İ" intact in the exact
// comparisons below.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Answers the builder's questions from a script and records every call.
class SahteArayuz : public UzlBelgeArayuzu {
public:
    // An empty value plays the window with no file shown. sec() dereferences it, so a test must
    // not reset it before choosing rows.
    std::optional<EvrakOkumaVerisi> sayfa;
    // The format the user picks, given as "docx", "pdf" or "udf". An empty value plays the user
    // closing the question.
    std::optional<QString> format_cevabi = u("docx");
    bool soru_cevabi = true;
    // Goes up on mesgul(true) and down on mesgul(false), so zero after a run means that each start
    // was matched by an end. These calls are left out of the recorded list.
    int mesgul_sayaci = 0;

    std::optional<EvrakOkumaVerisi> sayfa_verisi() override { return sayfa; }
    std::optional<QString> format_sor(bool udf_goster) override {
        // arg() writes a bool as a number: the record is "format:1" when UDF is offered and
        // "format:0" when it is not.
        yaz(u("format:%1").arg(udf_goster));
        return format_cevabi;
    }
    void uyari(const QString& b, const QString& m) override { yaz(u("uyari:") + b + u("|") + m); }
    void hata(const QString& b, const QString& m) override { yaz(u("hata:") + b + u("|") + m); }
    bool soru(const QString& b, const QString& m) override {
        // Title and message are joined by "|", so one string comparison checks both texts of a
        // dialog.
        yaz(u("soru:") + b + u("|") + m);
        return soru_cevabi;
    }
    void mesgul(bool acik) override { mesgul_sayaci += acik ? 1 : -1; }
    QStringList kayitlar() {
        // The list is copied under the lock. A caller can hold the result while later calls go on
        // appending to kayit_.
        std::lock_guard<std::mutex> k(kilit_);
        return kayit_;
    }

private:
    void yaz(const QString& s) {
        std::lock_guard<std::mutex> k(kilit_);
        kayit_ << s;
    }
    std::mutex kilit_;
    QStringList kayit_;
};

// Every paragraph of the Word file's body (tables included), one a line.
QString word_metni(const QString& yol) {
    word::WordBelgesi b;
    QString hata;
    if (!b.ac(yol, &hata)) {
        // The failure is returned as text instead of an empty string, so a failing contains()
        // check prints the reason beside the expected words.
        return u("<açılamadı: ") + hata + u(">");
    }
    QStringList satirlar;
    for (pugi::xml_node p : word::govde_paragraflari(b.govde())) {
        satirlar << word::paragraf_metni(p);
    }
    return satirlar.join(QLatin1Char('\n'));
}

// Each test gets its own environment, store, scripted interface and opener. SetUp fills the store
// and puts a page in the interface; a test then picks rows with sec(), sets the scripted answers
// and calls olustur(). The result is compared with the recorded dialogs, the opened paths and the
// files on disk.
class UzlBelge : public ::testing::Test {
public:
    // Declared first because members are built in this order and destroyed in reverse: the
    // temporary environment exists before the store is constructed and outlives it.
    test::GeciciOrtam ortam;
    // A fixed time keeps dates from following the day the tests run.
    test::SabitSaat saat{QDateTime(QDate(2026, 12, 27), QTime(10, 0))};
    DBManager depo;
    SahteArayuz arayuz;
    QStringList acilan;
    bool acici_basarir = true;
    // The lambda reads acici_basarir when it is called, not when it is made, so a test can still
    // change the outcome after SetUp. The path is recorded even when opening is played as failed.
    DosyaAcici acici = [this](const QString& yol) {
        acilan << yol;
        return acici_basarir;
    };
    // Set by SetUp before any party, cost or page is made, since all three carry this id.
    qint64 dosya_id = 0;
    QList<qint64> taraf_idleri;

    void SetUp() override {
        const QString hedef = QDir(ortam.kaynak()).filePath(u("SABLONLAR/UZLASTIRMA"));
        QDir().mkpath(hedef);
        const QDir kaynak(u(MIRVELTA_KAYNAK_KAYNAGI "/SABLONLAR/UZLASTIRMA"));
        for (const QString& ad : kaynak.entryList(QDir::Files)) {
            // The templates are copied so that a test can delete one without touching the source
            // tree. A failed copy is fatal here, and GoogleTest then does not run the test body.
            ASSERT_TRUE(QFile::copy(kaynak.filePath(ad), QDir(hedef).filePath(ad)));
        }
        DosyaKaydi d = test::ornek_dosya(u("2026/678"));
        d.bassavcilik = u("T.C. İstanbul Anadolu Cumhuriyet Başsavcılığı");
        d.suc = u("Basit Yaralama");
        // The file row must come first: its id is what the parties and costs below are stored
        // under.
        dosya_id = depo.dosya_ekle(d);
        // The order of these three calls gives the positions used by sec(): 0 is the complainant,
        // 1 and 2 are the suspects.
        taraf_ekle(u("Müşteki"), u("Gülşen Çelik"), u("Bağdat Cad. No:10 Kadıköy/İSTANBUL"));
        // The "&", "<" and ">" in this name have a special meaning in XML. The report test expects
        // them back as plain text from the Word file.
        taraf_ekle(u("Şüpheli"), u("Oğuz İnce & Ortakları <Ltd>"), u("Şehit Sok. 4 Üsküdar/İSTANBUL"));
        taraf_ekle(u("Şüpheli"), u("Ece Kaya"), {});
        UzlastirmaciKaydi p;
        p.ad_soyad = u("Deniz Yılmaz");
        p.sicil_no = u("34-1122");
        depo.uzlastirmaci_kaydet(p);
        // The two costs add up to 100.0 + 50.5 = 150.5, which the report test expects as "150.50
        // TL".
        depo.masraf_ekle(dosya_id, u("Posta"), 100.0);
        depo.masraf_ekle(dosya_id, u("Fotokopi"), 50.5);
        // Must come after dosya_ekle(), because sayfa() copies dosya_id into the page.
        arayuz.sayfa = sayfa();
    }

    void taraf_ekle(const QString& tur, const QString& ad, const QString& adres) {
        TarafKaydi t = test::ornek_taraf(ad);
        t.tur = tur;
        t.adres = adres;
        depo.taraf_ekle(dosya_id, t);
        const auto [dosya, taraflar] = depo.dosya_detay_getir(dosya_id);
        // Takes the last listed party as the one just added, so it relies on the store listing
        // parties in insertion order.
        taraf_idleri << taraflar.back().id;
    }

    // Builds a fresh page with no selected rows. Assigning it to the interface therefore also
    // clears an earlier selection.
    EvrakOkumaVerisi sayfa() const {
        EvrakOkumaVerisi v;
        v.aktif_dosya_id = dosya_id;
        v.detay_entries = {{u("uzlastirma_no"), u("2026/678")},
                           {u("bassavcilik"), u("T.C. İstanbul Anadolu Cumhuriyet Başsavcılığı")},
                           {u("sorusturma_no"), u("2026/4455")},
                           {u("suc"), u("Basit Yaralama")},
                           {u("gorevlendirme_tarihi"), u("01.12.2026")}};
        v.txt_detay_konu = u("Otopark kavgası");
        return v;
    }

    // Selects the table rows of the parties at `sira` (0-based, in that order).
    void sec(std::initializer_list<int> sira) {
        const auto [dosya, taraflar] = depo.dosya_detay_getir(dosya_id);
        // The old selection is dropped first, so repeated calls replace it and sec({}) leaves
        // nobody selected.
        arayuz.sayfa->secili_taraflar.clear();
        for (int i : sira) {
            const TarafSatiri& r = taraflar.at(i);
            // The cells are row number, role, name and identity number, with the number counted
            // from 1: sec({0, 2}) gives the rows "1" and "3". A missing identity number becomes an
            // empty cell, while role and name are dereferenced and must be set.
            arayuz.sayfa->secili_taraflar.append(
                {r.id, {QString::number(i + 1), *r.tur, *r.ad_soyad, r.tckn.value_or(QString())}});
        }
    }

    // PdfRoutes is the test that passes converters. The others never answer "pdf" and leave yollar
    // empty.
    UzlBelgeSonucu olustur(const UzlIstek& istek, const PdfYollari& yollar = {}) {
        return belge_olustur(depo, arayuz, acici, istek, yollar);
    }

    QString klasor() const { return ArchiveManager::get_ana_klasor(MOD_UZLASTIRMA); }

    // Every file written below the archive.
    QStringList yazilanlar() const {
        QStringList l;
        // QDir::Files leaves out folders, even one named like a document.
        // OpenFailureAndWordFileHeldOpen depends on this when it puts a folder at the Word file's
        // path.
        QDirIterator it(ortam.ev(), {u("*.docx"), u("*.pdf"), u("*.udf")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            l << QFileInfo(it.next()).fileName();
        }
        // The iterator promises no order, so the names are sorted to make two listings comparable.
        l.sort();
        return l;
    }
};

// Runs the stops one after another on the same fixture. Each case must give its result, make the
// expected first call, write no document and open nothing.
TEST_F(UzlBelge, StopsComeInOrderAndLeaveNothingWritten) {
    struct Durum {
        const char* ad;
        UzlIstek istek;
        // Changes the fixture just before the run. An empty function means that the case works on
        // the freshly reset page and answer.
        std::function<void(UzlBelge&)> hazirla;
        UzlBelgeSonucu::Durum beklenen;
        // An empty text means that the run must record no call at all, as when no page is shown.
        QString kayit; // the first recorded call
    };
    const std::vector<Durum> durumlar = {
        {"proposal without selection", {u("Teklif Formu"), {}, {}}, {}, UzlBelgeSonucu::Durum::SecimGerekli,
         u("uyari:Kişi Seçimi Gerekli|'Teklif Formu' oluşturabilmek için lütfen listeden işlem yapılacak "
           "tarafı/tarafları seçiniz.")},
        {"unknown subtype", {u("Üst Yazı"), u("Bilinmeyen"), {}}, {}, UzlBelgeSonucu::Durum::SablonYok,
         u("hata:Hata|Şablon tanımlanmamış.")},
        {"format closed", {u("Ek Süre Talebi"), {}, {}}, [](UzlBelge& t) { t.arayuz.format_cevabi.reset(); },
         UzlBelgeSonucu::Durum::Vazgecildi, u("format:1")},
        {"UDF answered where it is not offered", {u("Davet Mektubu"), {}, {}},
         [](UzlBelge& t) {
             // With a party selected, the first call is the format question. It is recorded as
             // "format:0", and the answer "udf" then counts as giving up.
             t.sec({0});
             t.arayuz.format_cevabi = u("udf");
         },
         UzlBelgeSonucu::Durum::Vazgecildi, u("format:0")},
        {"notification names that match nobody",
         {u("Tebligat Talebi"),
          {},
          QVariantMap{{"tebligat_turu", "normal"}, {"manuel_taraf_adlari", u("Kimse Yok")},
                      {"manuel_secim_yapildi", true}}},
         {}, UzlBelgeSonucu::Durum::SecimGerekli, u("format:1")},
        {"no file shown", {u("Ek Süre Talebi"), {}, {}}, [](UzlBelge& t) { t.arayuz.sayfa.reset(); },
         UzlBelgeSonucu::Durum::SayfaYok, {}},
        {"missing Word template, also when UDF would be chosen",
         {u("Ek Süre Talebi"), {}, {}},
         [](UzlBelge& t) {
             // The first call expected is the missing template error, not "format:1". The template
             // is thus checked before the format is asked, and choosing UDF does not avoid the
             // stop.
             t.arayuz.format_cevabi = u("udf");
             QFile::remove(QDir(t.ortam.kaynak()).filePath(u("SABLONLAR/UZLASTIRMA/Sablon_EkSure.docx")));
         },
         UzlBelgeSonucu::Durum::SablonYok, u("hata:Hata|Şablon bulunamadı: Sablon_EkSure.docx")},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Earlier cases reset or change the page and the answer, so both are restored before the
        // next case prepares its own state.
        arayuz.sayfa = sayfa();
        arayuz.format_cevabi = u("docx");
        if (d.hazirla) {
            d.hazirla(*this);
        }
        // Records pile up over the whole test. Remembering the count lets mid() cut out the calls
        // of this run.
        const int once = arayuz.kayitlar().size();
        const UzlBelgeSonucu r = olustur(d.istek);
        EXPECT_EQ(r.durum, d.beklenen);
        const QStringList k = arayuz.kayitlar().mid(once);
        if (d.kayit.isEmpty()) {
            EXPECT_TRUE(k.isEmpty()) << k.join(u("\n")).toStdString();
        } else {
            // Fatal, because first() must not be called on an empty list.
            ASSERT_FALSE(k.isEmpty());
            EXPECT_EQ(k.first(), d.kayit);
        }
        EXPECT_EQ(arayuz.mesgul_sayaci, 0); // the normal cursor is back after every stop
        EXPECT_TRUE(yazilanlar().isEmpty()) << yazilanlar().join(u(", ")).toStdString();
        EXPECT_TRUE(acilan.isEmpty());
    }
    // The notification stop names its reason.
    EXPECT_TRUE(arayuz.kayitlar().contains(
        u("uyari:Kişi Seçimi Gerekli|Seçilen kişiler dosyanın tarafları arasında bulunamadı. Lütfen tebligat "
          "yapılacak tarafları yeniden seçiniz.")));
    // The format question closed after the folder was made: the folder stays.
    EXPECT_TRUE(QFileInfo(klasor()).isDir());
}

TEST_F(UzlBelge, FormatQuestionOffersUdfOnlyForTheFourRequests) {
    // Closing the question ends each run right there, so the loop can go through all eight
    // requests without writing documents.
    arayuz.format_cevabi.reset();
    // With a selected party, requests that need a person also get as far as the format question.
    sec({0});
    const std::vector<std::pair<UzlIstek, bool>> durumlar = {
        {{u("Teklif Formu"), {}, {}}, false},
        {{u("Davet Mektubu"), {}, {}}, false},
        {{u("Uzlaşma Raporu"), u("Edimsiz"), {}}, false},
        {{u("Üst Yazı"), u("Red"), {}}, false},
        {{u("Tebligat Talebi"), {}, {}}, true},
        {{u("Ek Süre Talebi"), {}, {}}, true},
        {{u("SEGBİS Talebi"), {}, {}}, true},
        {{u("Talimat Talebi"), {}, {}}, true},
    };
    for (const auto& [istek, udf] : durumlar) {
        const int once = arayuz.kayitlar().size();
        olustur(istek);
        // The whole list is compared, not just its first entry: the question must be asked once,
        // with no warning before or after it.
        EXPECT_EQ(arayuz.kayitlar().mid(once), QStringList{u("format:%1").arg(udf)}) << istek.belge_tipi.toStdString();
    }
}

TEST_F(UzlBelge, WordDocumentsNamedByPersonOrNumberAndOffered) {
    // Two selected rows: the first row's name and "_ve_digerleri".
    sec({0, 2});
    UzlBelgeSonucu r = olustur({u("Davet Mektubu"), {}, {}});
    ASSERT_EQ(r.durum, UzlBelgeSonucu::Durum::Olusturuldu) << r.mesaj.toStdString();
    EXPECT_EQ(QFileInfo(r.docx).fileName(), u("Gülşen Çelik_ve_digerleri_Davet_Mektubu.docx"));
    EXPECT_EQ(r.son_dosya, r.docx);
    EXPECT_EQ(acilan, QStringList{r.docx});
    EXPECT_TRUE(arayuz.kayitlar().contains(u("soru:Başarılı|Dosya Oluşturuldu:\n%1\n\nBelgeyi şimdi açmak ister "
                                             "misiniz?")
                                               .arg(QDir::toNativeSeparators(r.docx))));
    const QString davet = word_metni(r.docx);
    // The name must be in the text and its placeholder gone, which shows that the template was
    // filled and not just copied.
    EXPECT_TRUE(davet.contains(u("Gülşen Çelik"))) << davet.toStdString();
    EXPECT_FALSE(davet.contains(u("{AD_SOYAD}")));

    // No selection: the conciliation number; a second subtype gives a second file beside it.
    sec({});
    // The first document was opened, so its path has to go before the check that declining opens
    // nothing.
    acilan.clear();
    arayuz.soru_cevabi = false;
    const UzlBelgeSonucu teb = olustur({u("Üst Yazı"), u("Tebligat"), {}});
    const UzlBelgeSonucu red = olustur({u("Üst Yazı"), u("Red"), {}});
    ASSERT_EQ(teb.durum, UzlBelgeSonucu::Durum::Olusturuldu);
    ASSERT_EQ(red.durum, UzlBelgeSonucu::Durum::Olusturuldu);
    // The number "2026/678" appears as "2026-678", since a slash cannot stand in a file name.
    EXPECT_TRUE(QFileInfo(teb.docx).fileName().startsWith(u("2026-678_"))) << teb.docx.toStdString();
    EXPECT_TRUE(QFileInfo(teb.docx).fileName().endsWith(u("_Tebligat.docx")));
    EXPECT_TRUE(QFileInfo(red.docx).fileName().endsWith(u("_Red.docx")));
    EXPECT_EQ(QFileInfo(teb.docx).dir(), QFileInfo(red.docx).dir());
    EXPECT_TRUE(acilan.isEmpty()); // "Hayır" opens nothing

    // A report from its pop-up with two rows selected: no person, the number starts the name; the
    // parties' "&" and "<" are written as text.
    sec({0, 1});
    r = olustur({u("Uzlaşma Raporu"), u("Edimsiz"),
                 QVariantMap{{"manuel_kisi_listesi", QStringList{u("Gülşen Çelik"), u("Oğuz İnce & Ortakları <Ltd>")}},
                             {"manuel_secim_yapildi", true}}});
    ASSERT_EQ(r.durum, UzlBelgeSonucu::Durum::Olusturuldu) << r.mesaj.toStdString();
    EXPECT_TRUE(QFileInfo(r.docx).fileName().startsWith(u("2026-678_"))) << r.docx.toStdString();
    const QString rapor = word_metni(r.docx);
    EXPECT_TRUE(rapor.contains(u("Oğuz İnce & Ortakları <Ltd>"))) << rapor.toStdString();
    // The sum of the two costs stored in SetUp, written with two decimals.
    EXPECT_TRUE(rapor.contains(u("150.50 TL"))) << rapor.toStdString();
    EXPECT_TRUE(rapor.contains(u("Deniz Yılmaz")));
}

TEST_F(UzlBelge, RequestsAsUdfThroughTheLayoutWriter) {
    arayuz.format_cevabi = u("udf");
    // An extension request without selection: every party is a target, the person keys stay as written.
    UzlBelgeSonucu r = olustur({u("Ek Süre Talebi"), {}, {}});
    ASSERT_EQ(r.durum, UzlBelgeSonucu::Durum::Olusturuldu) << r.mesaj.toStdString();
    EXPECT_TRUE(r.udf.endsWith(u(".udf")));
    // The UDF route leaves no Word file in the result, although the Word template had to exist.
    EXPECT_TRUE(r.docx.isEmpty());
    const QString ek = test::paragraf_metinleri(test::belge_oku(r.udf)).join(u("\n"));
    EXPECT_TRUE(ek.contains(u("2026/4455"))) << ek.toStdString();

    // A MERNİS notification for two parties.
    r = olustur({u("Tebligat Talebi"),
                 {},
                 QVariantMap{{"tebligat_turu", "mernis"},
                             {"manuel_taraf_adlari", u("Gülşen Çelik, Ece Kaya")},
                             {"manuel_secim_yapildi", true}}});
    ASSERT_EQ(r.durum, UzlBelgeSonucu::Durum::Olusturuldu) << r.mesaj.toStdString();
    const QString teb = test::paragraf_metinleri(test::belge_oku(r.udf)).join(u("\n"));
    // Both chosen names stand in one pair of quotes, separated by a comma, as they were passed in.
    EXPECT_TRUE(teb.contains(u("'Gülşen Çelik, Ece Kaya'"))) << teb.toStdString();
    EXPECT_TRUE(teb.contains(u("MERNİS ADRESİ")));
    // Gülşen Çelik has an address in the store, yet a "mernis" request must print the fixed words
    // instead of it.
    EXPECT_FALSE(teb.contains(u("Bağdat Cad.")));
}

TEST_F(UzlBelge, PdfRoutes) {
    sec({0});
    arayuz.format_cevabi = u("pdf");
    // A route that exits 0 without writing: the warning, and the Word file is offered.
    UzlBelgeSonucu r = olustur({u("Teklif Formu"), {}, {}}, [] {
        // A list of unique_ptr cannot be copied from an initializer list, so it is filled with
        // push_back. The lambda makes new converters each time it is called.
        std::vector<std::unique_ptr<platform::PdfDonusturucu>> v;
        // The empty byte array makes this converter write nothing although it reports success, so
        // success alone must not count as a PDF.
        v.push_back(std::make_unique<test::SahtePdfDonusturucu>(u("Sessiz"), true, true, QByteArray()));
        return v;
    });
    ASSERT_EQ(r.durum, UzlBelgeSonucu::Durum::Olusturuldu);
    EXPECT_TRUE(r.pdf_uyarisi);
    EXPECT_TRUE(r.pdf.isEmpty());
    EXPECT_EQ(r.son_dosya, r.docx);
    QStringList k = arayuz.kayitlar();
    const qsizetype uyari = k.indexOf(u("uyari:PDF Hatası|PDF dönüştürülemedi, Word dosyası oluşturuldu."));
    // Fatal, because indexOf() gives -1 for a missing warning and the next check would then look
    // at entry 0.
    ASSERT_GE(uyari, 0) << k.join(u("\n")).toStdString();
    // The call right after the warning is the offer to open, and it must name the Word file rather
    // than the PDF.
    EXPECT_TRUE(k.at(uyari + 1).contains(QDir::toNativeSeparators(r.docx)));

    // A route that writes: the PDF is offered and the Word file stays beside it.
    acilan.clear();
    r = olustur({u("Teklif Formu"), {}, {}}, [] {
        std::vector<std::unique_ptr<platform::PdfDonusturucu>> v;
        v.push_back(std::make_unique<test::SahtePdfDonusturucu>(u("Yazan"), true, true, QByteArray("%PDF-1.4 x")));
        return v;
    });
    ASSERT_EQ(r.durum, UzlBelgeSonucu::Durum::Olusturuldu);
    EXPECT_FALSE(r.pdf_uyarisi);
    EXPECT_TRUE(r.pdf.endsWith(u("_Teklif_Formu.pdf")));
    EXPECT_EQ(acilan, QStringList{r.pdf});
    EXPECT_TRUE(QFileInfo::exists(r.docx));
}

TEST_F(UzlBelge, OpenFailureAndWordFileHeldOpen) {
    sec({0});
    acici_basarir = false;
    UzlBelgeSonucu r = olustur({u("Teklif Formu"), {}, {}});
    // A failed open does not undo the document: the state stays Olusturuldu and only acildi tells
    // the difference.
    ASSERT_EQ(r.durum, UzlBelgeSonucu::Durum::Olusturuldu);
    EXPECT_FALSE(r.acildi);
    EXPECT_EQ(arayuz.kayitlar().last(),
              u("hata:Açma Hatası|Dosya açılamadı (Program bulunamadı):\n%1").arg(QDir::toNativeSeparators(r.docx)));

    // The same document again while its Word file cannot be replaced (a folder in its place stands for a
    // file held open; root ignores file permissions): "Dosya açık olabilir" and nothing else changes.
    const QString docx = r.docx;
    ASSERT_TRUE(QFile::remove(docx));
    ASSERT_TRUE(QDir().mkpath(docx));
    // Taken after the swap, so the folder is not in the list. The comparison at the end then shows
    // that the failed save left no extra file behind.
    const QStringList once = yazilanlar();
    r = olustur({u("Teklif Formu"), {}, {}});
    EXPECT_EQ(r.durum, UzlBelgeSonucu::Durum::KayitHatasi);
    EXPECT_EQ(arayuz.kayitlar().last(),
              u("hata:Hata|Dosya açık olabilir:\n%1\nLütfen kapatıp tekrar deneyin.").arg(docx));
    EXPECT_EQ(yazilanlar(), once);
    // The busy state must also be ended when saving fails.
    EXPECT_EQ(arayuz.mesgul_sayaci, 0);
}

} // namespace

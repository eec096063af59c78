// The conciliation Word templates shipped in resources: each is filled with a whole dictionary, its
// document.xml read back (every run Times New Roman 12, no known placeholder left), and LibreOffice
// turns it into a PDF whose text poppler reads back.
#include "core/araclar/word/word_doldurucu.h"
#include "core/belgeler/uzl_rapor_metinleri.h"
#include "core/platform/pdf_donusturucu.h"
#include "support/gecici_klasor.h"
#include "word_test_yardim.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>

// GoogleTest finds PrintTo by argument-dependent lookup, so the overload has to sit in the
// namespace that holds QString. These macros open that namespace when Qt was built inside one and
// expand to nothing otherwise.
QT_BEGIN_NAMESPACE
// Test names and failures show the template's name.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << s.toStdString();
}
QT_END_NAMESPACE

using namespace mirvelta;

namespace {

// The literals hold Turkish letters as UTF-8, so they have to be decoded as such; read as Latin-1,
// a letter like "ş" would become two wrong characters and no comparison with the document or PDF
// text would match.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// The macro has to expand to a plain string literal, since QStringLiteral builds the string at
// compile time. The templates are thus read from a path fixed when the test is built, whatever the
// working directory is.
QString sablon_klasoru() {
    return QStringLiteral(MIRVELTA_KAYNAK_KAYNAGI) + QStringLiteral("/SABLONLAR/UZLASTIRMA");
}

// Both tests run over this list, so a template added here is checked for its keys and also filled
// and converted. The names carry meaning: the parameterised test looks for "Edimli", "Olumsuz",
// "Kismi" and "Rapor" in them to choose the data.
const QStringList& sablonlar() {
    static const QStringList adlar = {
        "Sablon_Teklif.docx",        "Sablon_Davet.docx",
        "Sablon_Rapor_Edimsiz.docx", "Sablon_Rapor_Edimli.docx",
        "Sablon_Rapor_Olumsuz.docx", "Sablon_Rapor_Kismi.docx",
        "Sablon_UstYazi_Saglandi_Edimsiz.docx", "Sablon_UstYazi_Saglandi_Edimli.docx",
        "Sablon_UstYazi_Tebligat.docx", "Sablon_UstYazi_Red.docx",
        "Sablon_Tebligat.docx",      "Sablon_EkSure.docx",
        "Sablon_Segbis.docx",        "Sablon_Talimat.docx"};
    return adlar;
}

// The 52 keys of the conciliation dictionary, in order.
const QStringList& anahtarlar() {
    // The keys stand here without braces, the form in which yer_tutucular() returns them. The
    // sozluk() function repeats the same keys with values, so a new key has to be added in both
    // places.
    static const QStringList a = {
        "GOREV_TARIHI", "TARIH", "RAPOR_YERI", "KONU", "SONUC", "DOSYA_SONUCU", "UZL_TCKN", "UZL_IBAN", "IBAN",
        "UZL_BANKA", "MASRAF_TOPLAMI", "MASRAF_DETAYLARI", "TARAF_SAYISI", "TARAF_SAYISI_ARTI_BIR",
        "TARAFLAR_KIMLIK_BLOK", "GORUSME_ICERIK_BLOK", "KABUL_BEYANLARI_BLOK", "IMZA_BLOK", "TOPLU_TARAF_LISTESI",
        "EDIM_KONUSU", "EDIM_DETAY_BLOK", "SAGLANMA_TURU", "KISMI_SONUC_METNI", "KISMI_EDIM_KONUSU",
        "KISMI_EDIM_DETAY", "BASSAVCILIK", "SORUSTURMA_NO", "UZLASTIRMA_NO", "SUC", "UZLASTIRMACI", "UZL_AD_SOYAD",
        "SICIL", "UZL_SICIL", "UZL_TEL", "UZL_ADRES", "TALIMAT_SAVCILIGI", "SEGBIS_TARIH_SAAT",
        "UZLASTIRMACI_IMZA_PANELI", "UZLASTIRMACI_IMZA_PANELI_ISLAK", "TARAF_TURU", "AD_SOYAD", "TCKN", "BABA_ADI",
        "ANNE_ADI", "DOGUM_TARIHI", "ADRES", "TELEFON", "VEKIL_VELI_VASI", "ALICI_SIFAT", "KARSI_TARAF_SIFAT",
        "KARSI_TARAF_ISIMLER", "TEBLIGAT_SERHI"};
    return a;
}

// Two parties with different gaps: the first has no representative, the second no telephone. The
// "&" in the first name must survive the XML of the document, and the second name mixes dotted and
// dotless capitals.
std::vector<TarafSatiri> taraflar() {
    TarafSatiri m;
    m.tur = u("Müşteki");
    m.ad_soyad = u("Şule Öztürk & Ortakları");
    m.tckn = u("12345678901");
    m.adres = u("Çiçek Mah. Güneş Sok. No:5 Çankaya/ANKARA");
    m.telefon = u("5321112233");
    TarafSatiri s;
    s.tur = u("Şüpheli");
    s.ad_soyad = u("İsmail Çağrı Işık");
    s.tckn = u("98765432109");
    s.adres = u("Ilgaz Cad. 12/3 Keçiören/ANKARA");
    s.vekil = u("Av. Gül Ekinci");
    return {m, s};
}

// Only the four blocks taken from the prepared report texts depend on alt_tip; the other values
// are the same for every template, which lets the PDF checks expect fixed strings.
udf::VeriSozlugu sozluk(const QString& alt_tip) {
    const auto t = taraflar();
    // The inputs of all outcomes are given together, the full subject, the partial subject, the
    // list of those who agreed and the complainant's statement, so one map serves whichever
    // alt_tip is passed.
    QVariantMap veri{{"konu", u("12.000 TL tazminat ödenmesi")},
                     {"kismi_konu", u("özür dilenmesi")},
                     {"anlasanlar_listesi", QStringList{u("Şule Öztürk & Ortakları")}},
                     {"musteki_beyan", u("zararının karşılanmadığını")}};
    const belgeler::uzl::RaporMetinleri r = belgeler::uzl::rapor_metinlerini_hazirla(t, veri, alt_tip);
    udf::VeriSozlugu s;
    // The values are picked to strain the filling: "&", "<" and ">" need escaping in XML, some
    // texts hold line breaks or tabs, and KISMI_EDIM_DETAY and VEKIL_VELI_VASI are empty, so a
    // placeholder must also vanish when there is nothing to put in its place.
    const std::vector<std::pair<const char*, QString>> degerler = {
        {"GOREV_TARIHI", u("02.12.2026")},
        {"TARIH", u("27.12.2026")},
        {"RAPOR_YERI", u("ANKARA")},
        {"KONU", u("Şikâyetçinin işyerinde çıkan tartışma sırasında söylenen sözler.")},
        {"SONUC", u("Uzlaşma Sağlandı")},
        {"DOSYA_SONUCU", u("Uzlaşma Sağlandı")},
        {"UZL_TCKN", u("11223344556")},
        {"UZL_IBAN", u("TR12 0001 0000 0000 0000 0000 01")},
        {"IBAN", u("TR12 0001 0000 0000 0000 0000 01")},
        {"UZL_BANKA", u("Örnek Bankası Kızılay Şubesi")},
        {"MASRAF_TOPLAMI", u("150.50 TL")},
        {"MASRAF_DETAYLARI", u("Posta (100.00 TL), Fotokopi (50.50 TL)")},
        {"TARAF_SAYISI", u("2")},
        {"TARAF_SAYISI_ARTI_BIR", u("3")},
        {"TARAFLAR_KIMLIK_BLOK", r.kimlik_blok},
        {"GORUSME_ICERIK_BLOK", r.gorusme_blok},
        {"KABUL_BEYANLARI_BLOK", r.kabul_blok},
        {"IMZA_BLOK", r.imza_blok},
        {"TOPLU_TARAF_LISTESI", u("Müşteki\nAD SOYAD\t:  Şule Öztürk & Ortakları\nADRES\t:  MERNİS ADRESİ\n")},
        {"EDIM_KONUSU", u("12.000 TL tazminat ödenmesi")},
        {"EDIM_DETAY_BLOK", u("Ödeme 15.01.2027 tarihine kadar yapılacaktır.\nÖdeme banka havalesi ile yapılacaktır.")},
        {"SAGLANMA_TURU", u("EDİMLİ")},
        {"KISMI_SONUC_METNI", u("Taraflardan bir kısmı arasında uzlaşma sağlanmıştır.")},
        {"KISMI_EDIM_KONUSU", u("özür dilenmesi")},
        {"KISMI_EDIM_DETAY", QString()},
        {"BASSAVCILIK", u("Ankara Cumhuriyet Başsavcılığı")},
        {"SORUSTURMA_NO", u("2026/12345")},
        {"UZLASTIRMA_NO", u("2026/678 Uzl.")},
        {"SUC", u("Hakaret <TCK 125>")},
        {"UZLASTIRMACI", u("Deniz Yılmaz")},
        {"UZL_AD_SOYAD", u("Deniz Yılmaz")},
        {"SICIL", u("UZL-4411")},
        {"UZL_SICIL", u("UZL-4411")},
        {"UZL_TEL", u("5059998877")},
        {"UZL_ADRES", u("Kızılay Meydanı No:1 Çankaya/ANKARA")},
        {"TALIMAT_SAVCILIGI", u("İzmir Cumhuriyet Başsavcılığı")},
        {"SEGBIS_TARIH_SAAT", u("05.01.2027 günü saat 10:30'da")},
        {"UZLASTIRMACI_IMZA_PANELI", u("Deniz Yılmaz\nSicil No UZL-4411\n(e-imzalıdır)")},
        {"UZLASTIRMACI_IMZA_PANELI_ISLAK", u("Deniz Yılmaz\nSicil No UZL-4411")},
        {"TARAF_TURU", u("Müşteki")},
        {"AD_SOYAD", u("Şule Öztürk & Ortakları")},
        {"TCKN", u("12345678901")},
        {"BABA_ADI", u("Ömer")},
        {"ANNE_ADI", u("Ayşe")},
        {"DOGUM_TARIHI", u("01.02.1980")},
        {"ADRES", u("Çiçek Mah. Güneş Sok. No:5 Çankaya/ANKARA")},
        {"TELEFON", u("5321112233")},
        {"VEKIL_VELI_VASI", QString()},
        {"ALICI_SIFAT", u("MÜŞTEKİ / MAĞDUR")},
        {"KARSI_TARAF_SIFAT", u("ŞÜPHELİLERİ / SANIKLARI")},
        {"KARSI_TARAF_ISIMLER", u("İsmail Çağrı Işık")},
        {"TEBLIGAT_SERHI", u("Taraflar arasında yürütmüş olduğum uzlaştırma sürecinde, 'Şule Öztürk & Ortakları' adlı "
                             "kişilerin aşağıda belirtilen adreslerine tebligat gönderilmesini talep ederim.")},
    };
    // The dictionary is keyed by the placeholder as it appears in the text, so "TARIH" is entered
    // as "{TARIH}". The keys are plain ASCII, for which Latin-1 decoding is enough; the values
    // were already decoded from UTF-8.
    for (const auto& [a, d] : degerler) {
        s.ayarla(QLatin1Char('{') + QString::fromLatin1(a) + QLatin1Char('}'), d);
    }
    return s;
}

// The placeholders a document's body holds, from the text of its paragraphs.
std::set<QString> yer_tutucular(word::WordBelgesi& b) {
    // A set, because one placeholder may occur many times in a template and the tests ask only
    // whether it occurs.
    std::set<QString> v;
    // Only capitals and underscores count as a key: "{TARIH}" yields "TARIH", while a key with a
    // digit, a small letter or a Turkish letter would go unnoticed by both tests.
    static const QRegularExpression re(QStringLiteral("\\{([A-Z_]+)\\}"));
    auto topla = [&](const std::vector<pugi::xml_node>& ps) {
        for (const auto& p : ps) {
            auto it = re.globalMatch(word::paragraf_metni(p));
            while (it.hasNext()) {
                v.insert(it.next().captured(1));
            }
        }
    };
    // Body paragraphs and table cells are gathered in two passes; a paragraph met in both would do
    // no harm, as the set keeps one entry for each key.
    topla(word::govde_paragraflari(b.govde()));
    for (const auto& t : word::govde_tablolari(b.govde())) {
        topla(word::hucre_paragraflari(t, nullptr));
    }
    return v;
}

// The comparison runs both ways over the union of the templates: a dictionary key that no template
// uses fails, and so does a placeholder that the dictionary cannot fill. A failure names the key,
// not the template it came from.
TEST(UzlSablonlari, EveryKeyOfTheDictionaryIsInSomeTemplateAndNoOtherKey) {
    std::set<QString> hepsi;
    for (const QString& ad : sablonlar()) {
        word::WordBelgesi b;
        QString hata;
        // Fatal, because the union would be incomplete without this template and the key checks
        // below would then report keys as missing that are merely unread.
        ASSERT_TRUE(b.ac(sablon_klasoru() + QLatin1Char('/') + ad, &hata)) << ad.toStdString() << hata.toStdString();
        const auto v = yer_tutucular(b);
        hepsi.insert(v.begin(), v.end());
    }
    for (const QString& a : anahtarlar()) {
        EXPECT_TRUE(hepsi.count(a)) << a.toStdString();
    }
    for (const QString& a : hepsi) {
        EXPECT_TRUE(anahtarlar().contains(a)) << a.toStdString();
    }
    // The four request types also have their UDF template.
    for (const char* ad : {"Sablon_Tebligat.udf", "Sablon_EkSure.udf", "Sablon_Segbis.udf", "Sablon_Talimat.udf"}) {
        // Only the presence of the UDF files is tested here; their content is not opened.
        EXPECT_TRUE(QFileInfo::exists(sablon_klasoru() + QLatin1Char('/') + QString::fromLatin1(ad))) << ad;
    }
}

// Each template runs as a test of its own with a fresh temporary environment, so documents written
// for one cannot be taken for those of another.
class UzlSablonu : public ::testing::TestWithParam<QString> {
protected:
    test::GeciciOrtam ortam;
};

TEST_P(UzlSablonu, FilledTemplateIsTimesNewRoman12AndLibreOfficeReadsIt) {
    const QString ad = GetParam();
    // The outcome is read from the file name. "Edimsiz" does not contain "Edimli", so the first
    // test does not catch it, and names with none of the three words, such as Sablon_Davet.docx,
    // fall through to "Edimsiz". Note that "Olumsuz" maps to the differently spelled
    // "Saglanamadi".
    const QString alt_tip = ad.contains(u("Edimli"))     ? u("Edimli")
                            : ad.contains(u("Olumsuz"))  ? u("Saglanamadi")
                            : ad.contains(u("Kismi"))    ? u("Kismi")
                                                         : u("Edimsiz");
    word::WordBelgesi b;
    QString hata;
    ASSERT_TRUE(b.ac(sablon_klasoru() + QLatin1Char('/') + ad, &hata)) << hata.toStdString();
    word::DoldurmaBaglami bag;
    bag.hedef_liste = taraflar();
    bag.uzlastirmaci_adi = u("Deniz Yılmaz");
    // True for the four Sablon_Rapor_ templates and false for the letters and requests.
    bag.rapor = ad.contains(u("Rapor"));
    // Taken before filling, since afterwards the placeholders are gone. The PDF checks at the end
    // use this list to know which texts the template could have received.
    const QStringList sablondakiler = [&] {
        QStringList v;
        for (const QString& a : yer_tutucular(b)) {
            v << a;
        }
        return v;
    }();
    word::belgeyi_doldur(b, sozluk(alt_tip), bag);
    // A copy of the name is changed because replace() works in place: Sablon_Davet.docx is saved
    // as arsiv/2026-678_Davet.docx in the temporary environment.
    const QString docx = ortam.yol(QStringLiteral("arsiv/") + QString(ad).replace(u("Sablon_"), u("2026-678_")));
    QDir().mkpath(QFileInfo(docx).path());
    ASSERT_EQ(b.kaydet(docx, &hata), word::KayitSonucu::Tamam) << hata.toStdString();

    // document.xml read back: well formed, every run Times New Roman 12, no placeholder left.
    word::WordBelgesi geri;
    ASSERT_TRUE(geri.ac(docx, &hata)) << hata.toStdString();
    // Stricter than looking for the dictionary's keys: anything left in the form "{CAPITALS}"
    // fails, whether the dictionary knows it or not.
    EXPECT_TRUE(yer_tutucular(geri).empty());
    int runlar = 0;
    for (pugi::xpath_node n : geri.govde().select_nodes("//w:r")) {
        const pugi::xml_node pr = n.node().child("w:rPr");
        // A run without its own font setting fails too: pugixml returns empty nodes for missing
        // children and an empty string for a missing attribute, so a font merely inherited from a
        // style does not pass.
        EXPECT_STREQ(pr.child("w:rFonts").attribute("w:ascii").as_string(), "Times New Roman");
        // Word stores the size in half-points, so 24 stands for 12 points.
        EXPECT_STREQ(pr.child("w:sz").attribute("w:val").as_string(), "24");
        ++runlar;
    }
    // Without a lower bound the loop above would pass on a document in which the query found no
    // runs.
    EXPECT_GT(runlar, 10);

    // The checks on document.xml have run by now, so a machine without LibreOffice still tests the
    // filling and skips only the PDF part.
    if (platform::libreoffice_bul().isEmpty()) {
        GTEST_SKIP() << "LibreOffice kurulu değil";
    }
    const QString pdf = QString(docx).replace(u(".docx"), u(".pdf"));
    const platform::PdfSonucu s = platform::belgeyi_pdfe_donustur(docx, pdf, platform::varsayilan_donusturuculer());
    ASSERT_TRUE(s.basarili) << s.hatalar.join(" | ").toStdString();
    // MIRVELTA_EKRAN_GORUNTUSU names a folder to keep the PDFs in, to look at them.
    if (const QString klasor = qEnvironmentVariable("MIRVELTA_EKRAN_GORUNTUSU"); !klasor.isEmpty()) {
        const QString kopya = QDir(klasor).filePath(QFileInfo(pdf).fileName());
        // QFile::copy does not overwrite, so a PDF kept from an earlier run has to go first.
        // Neither result is checked: failing to keep a copy does not fail the test.
        QFile::remove(kopya);
        QFile::copy(pdf, kopya);
    }
    // Line breaks and the spacing of justified lines aside, the text is what was filled in.
    QString metin = test::pdf_metni(pdf).simplified();
    EXPECT_TRUE(metin.contains(u("Ankara Cumhuriyet Başsavcılığı"))) << ad.toStdString() << "\n" << metin.toStdString();
    EXPECT_TRUE(metin.contains(u("2026/12345")));
    // Not every template names the offence, so the text is demanded only where {SUC} stood. Its
    // angle brackets show that markup characters reach the page as text.
    EXPECT_TRUE(metin.contains(u("Hakaret <TCK 125>")) || !sablondakiler.contains(u("SUC")));
    // Pairs a template key with a fragment of the value it is filled with. The fragments have
    // single spaces, since the PDF text has had its white space collapsed. For IMZA_BLOK the
    // fragment is the party's name in capitals, as the signature block prints it.
    struct Beklenen {
        const char* anahtar;
        const char* metin;
    };
    for (const Beklenen& e : std::initializer_list<Beklenen>{
             {"AD_SOYAD", "Şule Öztürk & Ortakları"},
             {"TARAFLAR_KIMLIK_BLOK", "İsmail Çağrı Işık"},
             {"KABUL_BEYANLARI_BLOK", "beyan etmiştir."},
             {"IMZA_BLOK", "İSMAIL ÇAĞRI IŞIK"},
             {"EDIM_DETAY_BLOK", "Ödeme banka havalesi ile yapılacaktır."},
             {"TOPLU_TARAF_LISTESI", "MERNİS ADRESİ"},
             {"UZLASTIRMACI_IMZA_PANELI", "(e-imzalıdır)"},
             {"UZLASTIRMACI_IMZA_PANELI_ISLAK", "Sicil No UZL-4411"},
             {"SEGBIS_TARIH_SAAT", "05.01.2027 günü saat 10:30'da"},
             {"TALIMAT_SAVCILIGI", "İzmir Cumhuriyet Başsavcılığı"},
             {"UZL_IBAN", "TR12 0001 0000 0000 0000 0000 01"},
         }) {
        // A key that the template did not hold is passed over, so one table serves all the
        // templates.
        if (sablondakiler.contains(QString::fromLatin1(e.anahtar))) {
            EXPECT_TRUE(metin.contains(u(e.metin))) << ad.toStdString() << ": " << e.anahtar << "\n"
                                                     << metin.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Hepsi, UzlSablonu, ::testing::ValuesIn(sablonlar()),
                         [](const ::testing::TestParamInfo<QString>& i) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so the ".docx" has to go: Sablon_EkSure.docx
                             // becomes EkSure. The names that remain must differ from each other.
                             return QString(i.param).remove(u("Sablon_")).remove(u(".docx")).toStdString();
                         });

} // namespace

// The mediation document builder end to end: the real store, a temporary HOME archive, the 25 templates,
// a scripted interface and a recording opener. Every UDF is read back (unzip + pugixml) and rendered;
// every PDF is read back with poppler.
#include "core/araclar/arsiv.h"
#include "core/araclar/pdf_metin.h"
#include "core/araclar/udf/udf_islemleri.h"
#include "core/araclar/udf/udf_okuyucu.h"
#include "core/araclar/udf/udf_to_pdf.h"
#include "core/belgeler/arb_belge_olusturucu.h"
#include "core/belgeler/arb_metinleri.h"
#include "core/belgeler/arb_veri_sozlugu.h"
#include "core/depo_ornekleri.h"
#include "core/sozluk/ayar_anahtarlari.h"
#include "core/udf_test_yardim.h"
#include "core/veritabani/dbmanager.h"
#include "support/gecici_klasor.h"
#include "support/sabit_saat.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <mutex>

using namespace mirvelta;
using namespace mirvelta::belgeler::arb;

namespace {

// Answers the builder's questions from a script and records every call.
class SahteArayuz : public ArbBelgeArayuzu {
public:
    // Left empty, it stands for no page: SablonHatalari resets it and the builder answers
    // SayfaYok.
    std::optional<EvrakOkumaVerisi> sayfa;
    // No value plays the prompt being closed; a string is handed over as typed, so a test can also
    // answer with blanks.
    std::optional<QString> tarih_cevabi = QStringLiteral("15.03.2024");
    std::optional<QString> format_cevabi = QStringLiteral("udf");
    // False by default, so a document that is asked about is built but not opened unless the test
    // says yes.
    bool soru_cevabi = false;
    // One entry a call, "kind:title|text", in call order. Tests compare whole lists, so an extra
    // prompt or message fails them too.
    QStringList kayit;
    // Balance of busy marks: up one for on, down one for off. Back at 0 means that the on and off
    // calls matched, also after a cancelled request.
    int mesgul_acik = 0;

    std::optional<EvrakOkumaVerisi> sayfa_verisi() override { return sayfa; }
    std::optional<QString> tarih_sor(const QString& baslik) override {
        yaz(QStringLiteral("tarih:") + baslik);
        return tarih_cevabi;
    }
    std::optional<QString> format_sor(bool udf_goster) override {
        // The flag is logged as a digit, so a prompt that offers UDF reads "format:1".
        yaz(QStringLiteral("format:%1").arg(udf_goster));
        return format_cevabi;
    }
    void uyari(const QString& baslik, const QString& metin) override {
        yaz(QStringLiteral("uyari:") + baslik + '|' + metin);
    }
    void hata(const QString& baslik, const QString& metin) override {
        yaz(QStringLiteral("hata:") + baslik + '|' + metin);
    }
    bool soru(const QString& baslik, const QString& metin) override {
        yaz(QStringLiteral("soru:") + baslik + '|' + metin);
        return soru_cevabi;
    }
    void mesgul(bool acik) override {
        mesgul_acik += acik ? 1 : -1;
        yaz(QStringLiteral("mesgul:%1").arg(acik));
    }
    // Hands out a copy taken under the lock, so the caller compares a list that a request still
    // running cannot change.
    QStringList kayitlar() {
        std::lock_guard<std::mutex> k(kilit_);
        return kayit;
    }

private:
    // The one place that appends to kayit. It takes the lock because
    // IsParcacigindaCalisirVeBeklenir shares one interface among several requests.
    void yaz(const QString& s) {
        std::lock_guard<std::mutex> k(kilit_);
        kayit << s;
    }
    std::mutex kilit_;
};

// Finds a brace pair around one or more letters, digits or underscores, Turkish letters included:
// "{a_1}" matches, "{}" and "{a b}" do not. The pattern is built once, on the first call.
const QRegularExpression& yer_tutucu() {
    static const QRegularExpression r(QStringLiteral(R"(\{[A-Za-zÇĞİÖŞÜçğıöşü_0-9]+\})"));
    return r;
}

// Gives the test its own copy of the templates, so SablonHatalari can delete one without touching
// the source tree. It has to return void, since ASSERT_TRUE leaves the function with a bare
// return.
void sablonlari_kopyala(const test::GeciciOrtam& ortam) {
    const QString kaynak = QStringLiteral(MIRVELTA_KAYNAK_KAYNAGI "/SABLONLAR/ARABULUCULUK");
    const QString hedef = QDir(ortam.kaynak()).filePath(QStringLiteral("SABLONLAR/ARABULUCULUK"));
    // QFile::copy does not create directories, so the target folder has to exist before the loop.
    QDir().mkpath(hedef);
    for (const QFileInfo& f : QDir(kaynak).entryInfoList({QStringLiteral("*.udf")}, QDir::Files)) {
        ASSERT_TRUE(QFile::copy(f.filePath(), QDir(hedef).filePath(f.fileName())))
            << f.fileName().toStdString();
    }
}

// The document's text as its paragraphs show it, one paragraph a line.
QString gorunen_metin(const QString& udf_yolu) {
    const test::OkunanBelge b = test::belge_oku(udf_yolu);
    return test::paragraf_metinleri(b).join(QLatin1Char('\n'));
}

// Shared ground of the builder tests: one case with three parties, a mediator's profile, and a
// page that shows the case with no party selected. Members are constructed in the order written,
// so the temporary environment exists before the store and outlives it.
class ArbBelge : public ::testing::Test {
protected:
    test::GeciciOrtam ortam;
    // Lies between the page's appointment date, 02.03.2024, and the meeting dates the tests use,
    // 12.03.2024 and 19.03.2024.
    test::SabitSaat saat{QDateTime(QDate(2024, 3, 5), QTime(10, 0))};
    DBManager depo;
    SahteArayuz arayuz;
    QStringList acilan;
    // Opens nothing: it notes the path and reports success, which is what r.acildi passes on. It
    // captures this, so it must not be used after the fixture is gone.
    DosyaAcici acici = [this](const QString& yol) {
        acilan << yol;
        return true;
    };
    qint64 dosya_id = 0;
    // Ids in the order the parties were added: 0 is Ayşe Yılmaz, 1 is Deniz Gıda, 2 is Mehmet
    // Öztürk. sec() takes these positions, so a party added in SetUp belongs at the end.
    QList<qint64> taraf_idleri;

    // The order matters: the case gives dosya_id, the parties are stored under that id, and the
    // page carries it to the builder.
    void SetUp() override {
        sablonlari_kopyala(ortam);
        DosyaKaydi d = test::ornek_dosya(QStringLiteral("2024/15"), MOD_ARABULUCULUK);
        d.bassavcilik = QStringLiteral("Şişli Arabuluculuk Bürosu");
        d.suc = QStringLiteral("İşçilik alacağı");
        d.arabulucu_turu = QStringLiteral("İşçi işveren uyuşmazlıkları");
        dosya_id = depo.dosya_ekle(d);
        taraf_ekle(QStringLiteral("Başvurucu"), QStringLiteral("Ayşe Yılmaz"), QStringLiteral("12345678901"));
        taraf_ekle(QStringLiteral("Karşı Taraf"), QStringLiteral("Deniz Gıda San. Tic. Ltd. Şti."),
                   QStringLiteral("1234567890"));
        taraf_ekle(QStringLiteral("Karşı Taraf"), QStringLiteral("Mehmet Öztürk"),
                   QStringLiteral("98765432109"));
        // These values come back in the documents: PdfYoluIkiDosyaBirakirVePdfSunulur looks for
        // the bank and the name in the fee PDF. VarsayilanTutanakYeriAyardan overwrites the
        // profile with an empty one.
        UzlastirmaciKaydi p;
        p.ad_soyad = QStringLiteral("Elif Şahin");
        p.arabulucu_sicil = QStringLiteral("45678");
        p.adres = QStringLiteral("Halaskargazi Cad. No: 20 Şişli/İstanbul");
        p.telefon = QStringLiteral("05321112233");
        p.mail = QStringLiteral("elif.sahin@ornek.com.tr");
        p.tckn = QStringLiteral("22222222220");
        p.banka = QStringLiteral("Türkiye İş Bankası");
        p.iban = QStringLiteral("TR12 0006 4000 0011 2345 6789 01");
        depo.uzlastirmaci_kaydet(p);
        arayuz.sayfa = sayfa(QStringLiteral("2024/15"), QStringLiteral("İşçi işveren uyuşmazlıkları"));
    }

    // Stores a party and reads the case back to learn its id, taking the last row as the new one.
    // It therefore relies on the store listing parties in the order they were added. All parties
    // share one address and phone, so a test tells them apart by name or number.
    qint64 taraf_ekle(const QString& tur, const QString& ad, const QString& tckn) {
        TarafKaydi t = test::ornek_taraf(ad, tckn);
        t.tur = tur;
        t.adres = QStringLiteral("Cumhuriyet Mah. Gül Sok. No: 3 Üsküdar/İstanbul");
        t.telefon = QStringLiteral("05301234567");
        depo.taraf_ekle(dosya_id, t);
        const auto [dosya, taraflar] = depo.dosya_detay_getir(dosya_id);
        taraf_idleri << taraflar.last().id;
        return taraflar.last().id;
    }

    // Builds a page with no party selected; a test that needs a selection calls sec() after this,
    // since a new page drops the earlier one. The number may be empty while aktif_dosya_id still
    // names the stored case, and tur keeps "no value" apart from an empty text.
    EvrakOkumaVerisi sayfa(const QString& no, const std::optional<QString>& tur) {
        EvrakOkumaVerisi v;
        v.aktif_dosya_id = dosya_id;
        v.detay_entries = {{QStringLiteral("uzlastirma_no"), no},
                           {QStringLiteral("bassavcilik"), QStringLiteral("Şişli Arabuluculuk Bürosu")},
                           {QStringLiteral("sorusturma_no"), QStringLiteral("2024/987")},
                           {QStringLiteral("suc"), QStringLiteral("İşçilik alacağı")},
                           {QStringLiteral("basvuru_tarihi"), QStringLiteral("01.03.2024")},
                           {QStringLiteral("gorevlendirme_tarihi"), QStringLiteral("02.03.2024")}};
        v.cmb_sonuc = QStringLiteral("Açık");
        v.txt_detay_konu = QStringLiteral("Kıdem ve ihbar tazminatı ile fazla mesai alacağı");
        v.cmb_arb_turu_detay = tur;
        return v;
    }

    // Replaces the selection instead of adding to it. The page must hold a value, and each
    // position must lie within taraf_idleri; sec({0, 1}) selects Ayşe Yılmaz and Deniz Gıda.
    void sec(std::initializer_list<int> siralar) {
        arayuz.sayfa->secili_taraflar.clear();
        for (int i : siralar) {
            arayuz.sayfa->secili_taraflar.append(SeciliTaraf{taraf_idleri.at(i), {}});
        }
    }

    // The folder the builder is expected to use for case 2024/15, whose slash turns into a hyphen.
    // It is only a path: nothing is created here, so tests can check that the folder is absent.
    QString klasor() const {
        return QDir(ortam.ev())
            .filePath(QStringLiteral("Desktop/Mirvelta_Arsiv/ARABULUCULUK_ARSIVI/2024-15 - Genel"));
    }

    // Runs one request to its end on the calling thread. Leaving veri out sends no data at all,
    // which is not the same as sending an empty map.
    BelgeSonucu olustur(const QString& tip, const std::optional<QVariantMap>& veri = std::nullopt) {
        return belge_olustur(depo, arayuz, acici, {tip, {}, veri});
    }
};

// Checks dictionary and templates against each other in both directions: a placeholder with no key
// fails in the loop over the templates, a key that no template uses fails at the end.
TEST_F(ArbBelge, HerSablonTamSozlukleDolarVeCizilir) {
    // Every key of the dictionary, filled.
    udf::VeriSozlugu tam;
    // A set, so a key that stands in more than one list counts once; the 72 below are distinct
    // keys.
    QSet<QString> anahtarlar;
    for (const QStringList* l : {&taban_anahtarlari(), &son_tutanak_anahtarlari(), &ucret_anahtarlari()}) {
        for (const QString& k : *l) {
            // The braces are taken off before the key becomes part of its value. Otherwise the
            // filled text would itself look like a placeholder and fail the check below.
            tam.ayarla(k, QStringLiteral("Değer ") + QString(k).remove('{').remove('}'));
            anahtarlar.insert(k);
        }
    }
    ASSERT_EQ(anahtarlar.size(), 72);
    ASSERT_EQ(sablon_kokleri().size(), 25);
    QSet<QString> kullanilan;
    for (const QString& kok : sablon_kokleri()) {
        const QString sablon =
            QDir(ortam.kaynak()).filePath(QStringLiteral("SABLONLAR/ARABULUCULUK/") + kok + ".udf");
        ASSERT_TRUE(QFileInfo::exists(sablon)) << kok.toStdString();
        const udf::OkunanUdf okunan = udf::UDFParser::parse_udf(sablon);
        // Searches the template's raw text before filling, so the placeholders found are those the
        // template really holds.
        auto it = yer_tutucu().globalMatch(okunan.cdata);
        while (it.hasNext()) {
            const QString k = it.next().captured(0);
            EXPECT_TRUE(anahtarlar.contains(k)) << kok.toStdString() << ": " << k.toStdString();
            kullanilan.insert(k);
        }
        const QString hedef = ortam.yol(kok + QStringLiteral(".udf"));
        const udf::IslemSonucu s = udf::UDFIslemcisi::create_udf(hedef, tam, kok);
        ASSERT_TRUE(s.first) << kok.toStdString() << s.second.toStdString();
        const QString metin = gorunen_metin(hedef);
        EXPECT_FALSE(yer_tutucu().match(metin).hasMatch())
            << kok.toStdString() << ": " << metin.toStdString();
        // No value and an empty result are both turned into empty bytes, so either one fails.
        EXPECT_FALSE(udf::UDFtoPDFConverter::convert_to_bytes(hedef).value_or(QByteArray()).isEmpty())
            << kok.toStdString();
    }
    // The other direction: a key left over here is one the dictionary offers but none of the 25
    // templates holds.
    for (const QString& k : anahtarlar) {
        EXPECT_TRUE(kullanilan.contains(k)) << "no template holds " << k.toStdString();
    }
}

TEST_F(ArbBelge, HerIstekKendiSablonundaYerTutucuBirakmaz) {
    // Each catalogue entry through the builder with the data its pop-up sends.
    const QVariantMap toplanti{{"toplanti_tarihi", "12.03.2024"},
                               {"toplanti_saati", "14:00"},
                               {"toplanti_yer", "Telekonferans"},
                               {"e_imza", true}};
    QVariantMap secim{{"manuel_secim_yapildi", true}, {"AD_SOYAD", "Ayşe Yılmaz, Mehmet Öztürk"}};
    // The first session needs both sets of data: the meeting's fields, then the party choice
    // merged in, then the session number.
    QVariantMap ilk = toplanti;
    ilk.insert(secim);
    ilk.insert("oturum_no", "1");
    QVariantMap davet = toplanti;
    davet.insert({{"ise_iade_var", 1}, {"karsi_taraf_idare", 1}});
    QVariantMap anlasma = toplanti;
    anlasma.insert("anlasma_detayi", "Karşı taraf başvurucuya 50.000 TL ödeyecektir.");
    // The two values of anlasamama_turu need different fields: 1 comes with the absent party, 2
    // with the offer, the proposed solution and the subjects in dispute.
    QVariantMap anlasamama1 = toplanti;
    anlasamama1.insert({{"anlasamama_turu", 1}, {"katilmayan_taraf", "Mehmet Öztürk"}});
    QVariantMap anlasamama2 = toplanti;
    anlasamama2.insert({{"anlasamama_turu", 2},
                        {"taraf_teklifi", "20.000 TL"},
                        {"cozum_onerisi", "30.000 TL"},
                        {"uyusmazlik_konulari", "fazla mesai"}});
    const QVariantMap ucret{{"harcama_birimi", "Şişli Belediyesi Mali Hizmetler Müdürlüğü"},
                            {"brut_tutar", 10000.0},
                            {"hedef_format", "udf"}};
    struct Istek {
        const char* tip;
        const char* tur;
        std::optional<QVariantMap> veri;
    };
    // 27 rows for 25 templates. The template depends on tip and tur alone, so the two "Arb Son
    // Anlasamama" rows of each tur, which differ only in anlasamama_turu, share one: 27 - 2 = 25.
    const QList<Istek> istekler = {
        {"Arb Davet", "Aile Hukuku ile ilgili uyuşmazlıklar", davet},
        {"Arb Davet", "Tarımsal Üretim Sözleşmelerinden doğan uyuşmazlıklar", davet},
        {"Arb Davet", "Komşu Hakkı uyuşmazlıkları", davet},
        {"Arb Davet", "Kat Mülkiyeti Kanunundan Kaynaklanan uyuşmazlıklar", davet},
        {"Arb Davet", "Kira uyuşmazlıkları", davet},
        {"Arb Davet", "Ortaklığın Giderilmesi Uyuşmazlıkları", davet},
        {"Arb Davet", "Ticari uyuşmazlıklar", davet},
        {"Arb Davet", "Tüketici uyuşmazlıkları", davet},
        {"Arb Davet", "İşçi işveren uyuşmazlıkları", davet},
        {"Arb Davet", "Diğer tür uyuşmazlıklar", davet},
        {"Arb Son Anlasma", "İhtiyari arabuluculuk", anlasma},
        {"Arb Son Anlasma", "Ticari uyuşmazlıklar", anlasma},
        {"Arb Son Anlasamama", "İhtiyari arabuluculuk", anlasamama1},
        {"Arb Son Anlasamama", "İhtiyari arabuluculuk", anlasamama2},
        {"Arb Son Anlasamama", "Kira uyuşmazlıkları", anlasamama1},
        {"Arb Son Anlasamama", "Kira uyuşmazlıkları", anlasamama2},
        {"Arb IlkOturum", "İş Hukuku", ilk},
        {"Arb KVKK", "İş Hukuku", secim},
        {"Arb UstYazi Daire Anlasma", "İş Hukuku", std::nullopt},
        {"Arb UstYazi Daire Anlasamama", "İş Hukuku", std::nullopt},
        {"Arb UstYazi Daire Vazgecme", "İş Hukuku", std::nullopt},
        {"Arb UstYazi Idari Avukat", "İş Hukuku", ucret},
        {"Arb UstYazi Idari Memur", "İş Hukuku", ucret},
        {"Harcama Pusulası", "İş Hukuku", ucret},
        {"Telefon Sorgu Talebi", "İş Hukuku", secim},
        {"Nusuf Kayıt Sorgu Talebi", "İş Hukuku", secim},
        {"Adres Sorgu Talebi", "İş Hukuku", secim},
    };
    // Several rows carry no party choice in their data. The selection is made once and lasts
    // through the loop, since only the kind of dispute changes on the page.
    sec({0, 1});
    QSet<QString> kokler;
    for (const Istek& i : istekler) {
        const QString tip = QString::fromUtf8(i.tip);
        const QString tur = QString::fromUtf8(i.tur);
        // The builder takes the kind of dispute from the page, not from the request, so it has to
        // be set before each call.
        arayuz.sayfa->cmb_arb_turu_detay = tur;
        const BelgeSonucu r = olustur(tip, i.veri);
        ASSERT_EQ(r.durum, BelgeSonucu::Durum::Olusturuldu) << i.tip << " " << r.mesaj.toStdString();
        // Asks for the root with the same pair the builder has just used; the set then shows how
        // many different templates the rows reached.
        kokler.insert(*sablon_koku(tip, tur));
        const QString metin = gorunen_metin(r.udf);
        EXPECT_FALSE(yer_tutucu().match(metin).hasMatch())
            << i.tip << " / " << i.tur << ": " << yer_tutucu().match(metin).captured(0).toStdString();
        EXPECT_TRUE(metin.contains(QStringLiteral("2024/15"))) << i.tip;
        EXPECT_FALSE(udf::UDFtoPDFConverter::convert_to_bytes(r.udf).value_or(QByteArray()).isEmpty())
            << i.tip;
    }
    // Equal to the number of roots in sablon_kokleri(), so a new template without a row of its own
    // is noticed here.
    EXPECT_EQ(kokler.size(), 25);
}

TEST_F(ArbBelge, SecimKuraliUyarir) {
    // SetUp selects nobody and no data is sent, so this request has no party from either source.
    const BelgeSonucu r = olustur(QStringLiteral("Arb KVKK"));
    EXPECT_EQ(r.durum, BelgeSonucu::Durum::SecimGerekli);
    // The whole list is compared: the warning is the only call, so the request ends before the
    // busy mark and the format prompt.
    EXPECT_EQ(arayuz.kayitlar(),
              QStringList{
                  QStringLiteral("uyari:Taraf Seçimi Gerekli|'Arb KVKK' belgesini oluşturmak için lütfen "
                                 "listeden en az bir taraf seçiniz.\n\nSeçim yapmadan devam edemezsiniz.")});
    EXPECT_FALSE(QFileInfo::exists(klasor()));
    // The data's own party choice satisfies the rule for the two address queries only.
    EXPECT_EQ(olustur(QStringLiteral("Adres Sorgu Talebi")).durum, BelgeSonucu::Durum::Olusturuldu);
    // Refused with no selection and no data, although the address query above was built under the
    // same conditions. In the next call the flag manuel_secim_yapildi alone, without a list of
    // parties, is enough.
    EXPECT_EQ(olustur(QStringLiteral("Telefon Sorgu Talebi")).durum, BelgeSonucu::Durum::SecimGerekli);
    EXPECT_EQ(
        olustur(QStringLiteral("Telefon Sorgu Talebi"), QVariantMap{{"manuel_secim_yapildi", true}}).durum,
        BelgeSonucu::Durum::Olusturuldu);
}

TEST_F(ArbBelge, KvkkHemenAcilirDigerleriSorulur) {
    sec({0});
    BelgeSonucu r = olustur(QStringLiteral("Arb KVKK"));
    ASSERT_EQ(r.durum, BelgeSonucu::Durum::Olusturuldu);
    EXPECT_EQ(r.son_dosya, QDir(klasor()).filePath(QStringLiteral("2024-15_Arb_KVKK.udf")));
    // One path and no question in the log: this document is opened without asking.
    EXPECT_EQ(acilan, QStringList{r.son_dosya});
    EXPECT_TRUE(r.acildi);
    // The busy mark goes on before the format prompt and off after it, and no message follows.
    EXPECT_EQ(arayuz.kayitlar(), (QStringList{"mesgul:1", "format:1", "mesgul:0"}));

    // Both records are emptied so that the checks below see the next request alone.
    arayuz.kayit.clear();
    acilan.clear();
    r = olustur(QStringLiteral("Arb Davet"));
    ASSERT_EQ(r.durum, BelgeSonucu::Durum::Olusturuldu);
    EXPECT_TRUE(acilan.isEmpty());
    // The question is the last call and shows the path with the platform's separators. The
    // scripted answer is no, hence the empty list of opened files.
    EXPECT_EQ(arayuz.kayitlar().last(), QStringLiteral("soru:Başarılı|Dosya Kaydedildi:\n") +
                                            QDir::toNativeSeparators(r.son_dosya) +
                                            QStringLiteral("\n\nAçmak ister misiniz?"));
    arayuz.soru_cevabi = true;
    r = olustur(QStringLiteral("Arb Davet"));
    EXPECT_EQ(acilan, QStringList{r.son_dosya});
    EXPECT_EQ(arayuz.mesgul_acik, 0);
}

TEST_F(ArbBelge, HedefListesiKimlikleEslesir) {
    // Two parties of one name: only the selected row is the target.
    const qint64 ikinci = taraf_ekle(QStringLiteral("Karşı Taraf"), QStringLiteral("Mehmet Öztürk"),
                                     QStringLiteral("55555555550"));
    // Puts the id of the second Mehmet Öztürk in the selection. The name could not tell the two
    // apart, so the checks below go by their numbers.
    arayuz.sayfa->secili_taraflar = {{ikinci, {}}};
    const BelgeSonucu r = olustur(QStringLiteral("Arb KVKK"));
    ASSERT_EQ(r.durum, BelgeSonucu::Durum::Olusturuldu);
    const QString metin = gorunen_metin(r.udf);
    EXPECT_TRUE(metin.contains(QStringLiteral("55555555550")));
    EXPECT_FALSE(metin.contains(QStringLiteral("98765432109")));
    // A ticked list in the data comes first.
    QVariantMap veri{{"manuel_secim_yapildi", true}};
    const auto [dosya, taraflar] = depo.dosya_detay_getir(dosya_id);
    // The list holds the first party, Ayşe Yılmaz, while the page still selects the second Mehmet
    // Öztürk. Her number in the text and the absence of his show that the data wins over the page.
    veri.insert(MANUEL_TARAF_LISTESI, QVariant::fromValue(QList<TarafSatiri>{taraflar.at(0)}));
    const QString kvkk = gorunen_metin(olustur(QStringLiteral("Arb KVKK"), veri).udf);
    EXPECT_TRUE(kvkk.contains(QStringLiteral("12345678901")));
    EXPECT_FALSE(kvkk.contains(QStringLiteral("55555555550")));
}

TEST_F(ArbBelge, TurSecimiVeTabanAdlari) {
    sec({0});
    // An empty kind of dispute still yields an invitation, the one for employment disputes.
    arayuz.sayfa->cmb_arb_turu_detay = QString();
    BelgeSonucu r = olustur(QStringLiteral("Arb Davet"));
    EXPECT_EQ(QFileInfo(r.udf).fileName(), QStringLiteral("2024-15_Arb_Davet.udf"));
    EXPECT_TRUE(gorunen_metin(r.udf).contains(QStringLiteral("(İşçi - İşveren Uyuşmazlığı)")));
    arayuz.sayfa->cmb_arb_turu_detay = std::nullopt;
    // Asked of sablon_koku directly, without building a document: "İş Hukuku" leads to the
    // employment template as well.
    EXPECT_EQ(*sablon_koku(QStringLiteral("Arb Davet"), QStringLiteral("İş Hukuku")),
              QStringLiteral("Sablon_Arb_Davet_Isci"));
    arayuz.sayfa->cmb_arb_turu_detay = QStringLiteral("Ortaklığın Giderilmesi Uyuşmazlıkları");
    r = olustur(QStringLiteral("Arb Davet"));
    EXPECT_TRUE(gorunen_metin(r.udf).contains(QStringLiteral("(Ortaklığın Giderilmesi Uyuşmazlığı)")));
    // Invitations tell rent disputes apart from others, but the agreement minutes for them use the
    // shared DavaSarti template.
    EXPECT_EQ(*sablon_koku(QStringLiteral("Arb Son Anlasma"), QStringLiteral("Kira uyuşmazlıkları")),
              QStringLiteral("Sablon_Arb_Son_Anlasma_DavaSarti"));

    // The slash becomes a hyphen and spaces become underscores, so "2024/15" and "Arb Son Anlasma"
    // join to 2024-15_Arb_Son_Anlasma.
    EXPECT_EQ(taban_adi(QStringLiteral("2024/15"), QStringLiteral("Arb Son Anlasma")),
              QStringLiteral("2024-15_Arb_Son_Anlasma"));
    // An empty number still leaves the joining underscore in front, and Turkish letters are kept.
    EXPECT_EQ(taban_adi({}, QStringLiteral("Harcama Pusulası")), QStringLiteral("_Harcama_Pusulası"));
    // An empty case number names no folder: nothing is written and the user is told why.
    arayuz.sayfa = sayfa({}, QStringLiteral("Kira uyuşmazlıkları"));
    // The page was just replaced and came without a selection, so a party is chosen again.
    sec({1});
    r = olustur(QStringLiteral("Arb Davet"));
    EXPECT_EQ(r.durum, BelgeSonucu::Durum::KlasorYok);
    EXPECT_TRUE(r.udf.isEmpty());
    EXPECT_FALSE(r.mesaj.isEmpty());
    // Makes sure that no substitute folder was created for the missing number.
    EXPECT_FALSE(QDir(ArchiveManager::get_ana_klasor(MOD_ARABULUCULUK)).exists(QStringLiteral("Numarasiz - Genel")));
}

TEST_F(ArbBelge, PdfYoluIkiDosyaBirakirVePdfSunulur) {
    const QVariantMap ucret{
        {"harcama_birimi", "Şişli Belediyesi"}, {"brut_tutar", 10000.0}, {"hedef_format", "pdf"}};
    // With 10.000,00 gross the form shows two deductions, 2.000,00 (20 %) and 75,90 (0,759 %). The
    // net is 10.000,00 - 2.000,00 - 75,90 = 7.924,10, and gross and net are also written out in
    // words.
    const BelgeSonucu r = olustur(QStringLiteral("Harcama Pusulası"), ucret);
    ASSERT_EQ(r.durum, BelgeSonucu::Durum::Olusturuldu) << r.mesaj.toStdString();
    EXPECT_TRUE(QFileInfo::exists(r.udf));
    EXPECT_TRUE(QFileInfo::exists(r.pdf));
    // Both files remain, but the PDF is the one offered to the user.
    EXPECT_EQ(r.son_dosya, r.pdf);
    EXPECT_EQ(QFileInfo(r.pdf).fileName(), QStringLiteral("2024-15_Harcama_Pusulası.pdf"));
    // The fee documents take the format from their data: no prompt.
    EXPECT_FALSE(arayuz.kayitlar().join(' ').contains(QStringLiteral("format:")));
    const PdfMetni pdf = pdf_metni_oku(r.pdf);
    ASSERT_TRUE(pdf.okundu) << pdf.neden.toStdString();
    // Runs of spaces and line breaks shrink to one space, so a phrase that wraps in the PDF is
    // still found.
    const QString duz = pdf.metin.simplified();
    for (const char* parca :
         {"HARCAMA PUSULASI", "Şişli Belediyesi", "10.000,00 TL", "2.000,00 TL", "75,90 TL", "7.924,10 TL",
          "OnBinTürkLirası", "YediBinDokuzYüzYirmiDörtTürkLirası,OnKuruş", "Türkiye İş Bankası",
          "Elif Şahin"}) {
        EXPECT_TRUE(duz.contains(QString::fromUtf8(parca))) << parca << "\n" << duz.toStdString();
    }
    // The minutes name the parties in the PDF too.
    arayuz.format_cevabi = QStringLiteral("pdf");
    // These minutes take their format from the prompt, hence the answer set above. No party is
    // selected, yet all three are expected in the text.
    const BelgeSonucu t = olustur(QStringLiteral("Arb Son Anlasma"),
                                  QVariantMap{{"anlasma_detayi", "Karşı taraf ödeme yapacaktır."}});
    ASSERT_EQ(t.durum, BelgeSonucu::Durum::Olusturuldu);
    const QString tutanak = pdf_metni_oku(t.pdf).metin.simplified();
    for (const char* parca : {"Ayşe Yılmaz", "Deniz Gıda San. Tic. Ltd. Şti.", "Mehmet Öztürk",
                              "ARABULUCULUK SON TUTANAĞI", "dört nüsha"}) {
        EXPECT_TRUE(tutanak.contains(QString::fromUtf8(parca))) << parca;
    }
}

TEST_F(ArbBelge, TarihVeFormatKapatilinca) {
    // An emptied date and the close mark both end the request without a message.
    for (const std::optional<QString>& cevap :
         {std::optional<QString>(QStringLiteral("  ")), std::optional<QString>()}) {
        // Emptied on each turn, so the second answer is judged by its own calls.
        arayuz.kayit.clear();
        arayuz.tarih_cevabi = cevap;
        const BelgeSonucu r = olustur(QStringLiteral("Arb UstYazi Daire Vazgecme"));
        EXPECT_EQ(r.durum, BelgeSonucu::Durum::Vazgecildi);
        // The date prompt is the only call: the request ends before the busy mark, and the folder
        // checked after the loop was not created either.
        EXPECT_EQ(arayuz.kayitlar(), QStringList{QStringLiteral("tarih:Son Tutanak Tarihi")});
    }
    EXPECT_FALSE(QFileInfo::exists(klasor()));
    // The spaces around the date are trimmed. Left in, the one at the end would put two spaces
    // before "tarihinde" and the text below would not be found.
    arayuz.tarih_cevabi = QStringLiteral(" 15.03.2024 ");
    BelgeSonucu r = olustur(QStringLiteral("Arb UstYazi Daire Vazgecme"));
    ASSERT_EQ(r.durum, BelgeSonucu::Durum::Olusturuldu);
    EXPECT_TRUE(gorunen_metin(r.udf).contains(QStringLiteral("15.03.2024 tarihinde sona ermiştir")));
    // The format prompt closed: nothing written, the folder stays.
    arayuz.format_cevabi = std::nullopt;
    r = olustur(QStringLiteral("Arb UstYazi Daire Anlasma"));
    EXPECT_EQ(r.durum, BelgeSonucu::Durum::Vazgecildi);
    EXPECT_FALSE(
        QFileInfo::exists(QDir(klasor()).filePath(QStringLiteral("2024-15_Arb_UstYazi_Daire_Anlasma.udf"))));
    // The request before this one created the folder. Closing the format prompt leaves it in place
    // and only this document's file is missing.
    EXPECT_TRUE(QFileInfo::exists(klasor()));
    // The busy mark is taken back on the cancelled path too.
    EXPECT_EQ(arayuz.mesgul_acik, 0);
}

TEST_F(ArbBelge, SablonHatalari) {
    EXPECT_EQ(olustur(QStringLiteral("Arb Bilinmeyen")).durum, BelgeSonucu::Durum::SablonYok);
    EXPECT_EQ(arayuz.kayitlar().last(), QStringLiteral("hata:Hata|Şablon tanımlanmamış."));
    // Deletes from the test's own copy. The type is still known, so the message now names the
    // missing file instead of saying that no template is defined.
    QFile::remove(
        QDir(ortam.kaynak()).filePath(QStringLiteral("SABLONLAR/ARABULUCULUK/Sablon_Arb_KVKK.udf")));
    // Without a selection the party rule would stop this request before it looked for its
    // template.
    sec({0});
    EXPECT_EQ(olustur(QStringLiteral("Arb KVKK")).durum, BelgeSonucu::Durum::SablonYok);
    EXPECT_EQ(arayuz.kayitlar().last(), QStringLiteral("hata:Hata|Şablon bulunamadı:\nSablon_Arb_KVKK.udf"));
    arayuz.sayfa.reset();
    EXPECT_EQ(olustur(QStringLiteral("Arb Davet")).durum, BelgeSonucu::Durum::SayfaYok);
}

TEST_F(ArbBelge, SonTutanakSayfaSayisiYalnizKapanistaDuzelir) {
    // An agreement long enough for more than two pages, which itself says "iki sayfa".
    QStringList maddeler;
    // Forty clauses, each holding "iki sayfa", the same words as in the closing sentence. The
    // count of 40 further down shows that none of them was changed.
    for (int i = 1; i <= 40; ++i) {
        maddeler << QStringLiteral(
                        "%1- Taraflar, iki sayfa ekli ödeme planına göre taksitlerin her ayın beşinci günü "
                        "başvurucunun banka hesabına yatırılacağı konusunda anlaşmışlardır.")
                        .arg(i);
    }
    const BelgeSonucu r = olustur(QStringLiteral("Arb Son Anlasma"),
                                  QVariantMap{{"anlasma_detayi", maddeler.join(QLatin1Char(' '))}});
    ASSERT_EQ(r.durum, BelgeSonucu::Durum::Olusturuldu);
    // With two pages or fewer the closing sentence would rightly say "iki" and the test would
    // prove nothing, so it stops here.
    ASSERT_GT(r.sayfa_sayisi, 2);
    // Counts the pages of the saved file again. A failed count becomes 0, which cannot equal a
    // number above 2.
    EXPECT_EQ(udf_sayfa_sayisi(r.udf).value_or(0), r.sayfa_sayisi);
    const QString metin = gorunen_metin(r.udf);
    // The closing sentence must spell out the real count; "iki" would be wrong for this length.
    const QString beklenen = QStringLiteral("İşbu arabuluculuk son tutanağı ") +
                             sayi_sozcukleri(r.sayfa_sayisi) + QStringLiteral(" sayfa ve dört nüsha olarak");
    EXPECT_TRUE(metin.contains(beklenen)) << metin.toStdString();
    EXPECT_EQ(metin.count(QStringLiteral("iki sayfa ekli ödeme planına")), 40);
    // A short one keeps "iki".
    const BelgeSonucu kisa = olustur(QStringLiteral("Arb Son Anlasma"));
    // The word stays "iki" for any count up to two, so a single page is accepted as well.
    EXPECT_LE(kisa.sayfa_sayisi, 2);
    EXPECT_TRUE(gorunen_metin(kisa.udf).contains(QStringLiteral("son tutanağı iki sayfa ve dört nüsha")));
}

TEST_F(ArbBelge, IsParcacigindaCalisirVeBeklenir) {
    // Requests on threads of their own, PDF route: two for one target (one after the other) and one for
    // another target beside them.
    auto paylasilan = std::make_shared<SahteArayuz>();
    paylasilan->sayfa = arayuz.sayfa;
    // Page and answers are set before the first request starts and are not changed while the
    // requests run.
    paylasilan->sayfa->secili_taraflar = {{taraf_idleri.at(0), {}}};
    paylasilan->format_cevabi = QStringLiteral("pdf");
    std::atomic<int> biten{0};
    for (const char* tip : {"Arb KVKK", "Arb KVKK", "Arb Son Anlasma"}) {
        // The callback refers to biten on this function's stack, so the wait below must come
        // before the test can end.
        threadli_belge_olustur(
            depo, paylasilan, [](const QString&) { return true; }, {QString::fromUtf8(tip), {}, std::nullopt},
            [&](const BelgeSonucu& r) {
                if (r.durum == BelgeSonucu::Durum::Olusturuldu && !r.pdf.isEmpty()) {
                    ++biten;
                }
            });
    }
    EXPECT_TRUE(belge_islerini_bekle(std::chrono::seconds(60)));
    EXPECT_EQ(calisan_belge_isi(), 0);
    EXPECT_EQ(biten.load(), 3);
    // Only the test still holds the interface, so each request had let go of its copy by the time
    // the wait returned.
    EXPECT_EQ(paylasilan.use_count(), 1);
    EXPECT_EQ(paylasilan->mesgul_acik, 0);
    // Three requests leave two names, since both KVKK requests write the same target. Reading the
    // files back shows whether one run spoiled the other's output.
    for (const char* ad : {"2024-15_Arb_KVKK", "2024-15_Arb_Son_Anlasma"}) {
        const QString taban = QDir(klasor()).filePath(QString::fromUtf8(ad));
        test::belge_oku(taban + QStringLiteral(".udf"));
        EXPECT_TRUE(
            pdf_metni_oku(taban + QStringLiteral(".pdf")).metin.contains(QStringLiteral("Ayşe Yılmaz")))
            << ad;
    }
}

TEST_F(ArbBelge, VarsayilanTutanakYeriAyardan) {
    // Empties the profile saved in SetUp, so the address in it cannot serve as the meeting place.
    depo.uzlastirmaci_kaydet({});
    depo.ayar_kaydet(ayar::VARSAYILAN_TUTANAK_YERI.anahtar(), QStringLiteral("Kadıköy Arabuluculuk Ofisi"));
    // The map is sent but holds no toplanti_yer, so the place in the text has to come from the
    // setting saved above.
    const BelgeSonucu r = olustur(QStringLiteral("Arb Son Anlasma"), QVariantMap{});
    ASSERT_EQ(r.durum, BelgeSonucu::Durum::Olusturuldu);
    EXPECT_TRUE(gorunen_metin(r.udf).contains(QStringLiteral("Kadıköy Arabuluculuk Ofisi")));
}

} // namespace

namespace {

TEST_F(ArbBelge, OrnekBelgelerPdfOlarak) {
    // Filled documents as PDF for looking at (run when a folder is named).
    const QString hedef = qEnvironmentVariable("MIRVELTA_BELGE_KLASORU");
    // Skipped, not passed, when the variable is unset or empty; an ordinary run writes nothing
    // outside the temporary folders.
    if (hedef.isEmpty()) {
        GTEST_SKIP() << "MIRVELTA_BELGE_KLASORU names no folder";
    }
    QDir().mkpath(hedef);
    // The answer for the documents that ask; the fee form takes "pdf" from its own data. The loop
    // copies r.pdf, so every request has to produce one.
    arayuz.format_cevabi = QStringLiteral("pdf");
    sec({0, 1, 2});
    const QVariantMap davet{{"toplanti_tarihi", "12.03.2024"},
                            {"toplanti_saati", "14:00"},
                            {"toplanti_yer", "Halaskargazi Cad. No: 20 Şişli/İstanbul"},
                            {"ise_iade_var", 1}};
    const QVariantMap anlasma{{"toplanti_tarihi", "19.03.2024"},
                              {"toplanti_saati", "11:00"},
                              {"toplanti_yer", "Telekonferans"},
                              {"e_imza", true},
                              {"anlasma_detayi",
                               "Karşı taraf Deniz Gıda San. Tic. Ltd. Şti., başvurucuya kıdem ve "
                               "ihbar tazminatı karşılığı olarak toplam 85.000,00 TL'yi 01.04.2024 "
                               "tarihine kadar banka hesabına ödeyecektir."}};
    const QVariantMap ucret{{"harcama_birimi", "Şişli Belediyesi Mali Hizmetler Müdürlüğü"},
                            {"brut_tutar", 12345.6},
                            {"hedef_format", "pdf"}};
    const std::tuple<const char*, std::optional<QVariantMap>> belgeler[] = {
        {"Arb Davet", davet},
        {"Arb Son Anlasma", anlasma},
        {"Harcama Pusulası", ucret},
        {"Arb KVKK", std::nullopt},
        {"Arb UstYazi Daire Anlasma", std::nullopt}};
    for (const auto& [tip, veri] : belgeler) {
        const BelgeSonucu r = olustur(QString::fromUtf8(tip), veri);
        ASSERT_EQ(r.durum, BelgeSonucu::Durum::Olusturuldu) << tip;
        const QString ad = QDir(hedef).filePath(QFileInfo(r.pdf).fileName());
        // QFile::copy does not overwrite, so a file left by an earlier run is removed first. On a
        // first run there is nothing to remove, and the result is not checked.
        QFile::remove(ad);
        ASSERT_TRUE(QFile::copy(r.pdf, ad));
    }
}

} // namespace

// The mediation placeholder dictionary: its 72 keys in order and the values of each request kind.
#include "core/belgeler/arb_metinleri.h"
#include "core/belgeler/arb_veri_sozlugu.h"
#include "support/sabit_saat.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace mirvelta;
using namespace mirvelta::belgeler::arb;

namespace {

// The values are derived from the id, so a party mixed up with another shows in the text: id 2
// gives "12345678902", "Adres 2" and "Av. Vekil 2". Only the last digit of the id enters the
// number and the phone, which keeps both at eleven digits when a test creates 25 parties. The
// length matters because a ten-digit number would mark a company.
TarafSatiri taraf(qint64 id, const QString& tur, const QString& ad) {
    TarafSatiri t;
    t.id = id;
    t.tur = tur;
    t.ad_soyad = ad;
    t.tckn = QStringLiteral("1234567890%1").arg(id % 10);
    t.adres = QStringLiteral("Adres %1").arg(id);
    t.telefon = QStringLiteral("0532000000%1").arg(id % 10);
    t.vekil = QStringLiteral("Av. Vekil %1").arg(id);
    return t;
}

UzlastirmaciKaydi profil() {
    UzlastirmaciKaydi p;
    p.ad_soyad = QStringLiteral("Elif Su");
    p.arabulucu_sicil = QStringLiteral("12345");
    p.telefon = QStringLiteral("05550000000");
    p.adres = QStringLiteral("Caferağa Mah. Moda Cad. No: 10 Kadıköy/İstanbul");
    p.mail = QStringLiteral("elif@ornek.com.tr");
    p.tckn = QStringLiteral("11111111110");
    p.komisyon = QStringLiteral("İstanbul");
    p.banka = QStringLiteral("Ziraat Bankası");
    p.iban = QStringLiteral("TR00 0000 0000 0000 0000 0000 00");
    return p;
}

// A complete request with three parties, a full profile and a case page. Tests change a single
// part of it, so a difference in the result can be traced to that part. Leaving out the data
// argument means no data at all, which is not the same as an empty map.
SozlukGirdisi girdi(const QString& belge_tipi, const std::optional<QVariantMap>& veri = std::nullopt) {
    SozlukGirdisi g;
    g.belge_tipi = belge_tipi;
    g.veri = veri;
    g.arb_turu = QStringLiteral("İş Hukuku");
    g.tum_taraflar = {taraf(1, QStringLiteral("Başvurucu"), QStringLiteral("Ayşe Yılmaz")),
                      taraf(2, QStringLiteral("Karşı Taraf"), QStringLiteral("Deniz Ltd. Şti.")),
                      taraf(3, QStringLiteral("KARŞI TARAF"), QStringLiteral("Mehmet Kaya"))};
    // The target list, the list for the blocks and the list of all parties start out equal. They
    // serve different placeholders, and later tests empty or replace one of them to show which.
    g.hedef_liste = g.tum_taraflar;
    g.blok_icin_liste = g.tum_taraflar;
    g.profil = profil();
    g.sayfa.aktif_dosya_id = 1;
    g.sayfa.detay_entries = {{QStringLiteral("uzlastirma_no"), QStringLiteral("2024/15")},
                             {QStringLiteral("bassavcilik"), QStringLiteral("Şişli Arabuluculuk Bürosu")},
                             {QStringLiteral("sorusturma_no"), QStringLiteral("2024/987")},
                             {QStringLiteral("suc"), QStringLiteral("İşçilik alacağı")},
                             {QStringLiteral("basvuru_tarihi"), QStringLiteral("02.01.2024")},
                             {QStringLiteral("gorevlendirme_tarihi"), QStringLiteral("03.01.2024")}};
    g.sayfa.cmb_sonuc = QStringLiteral("Açık");
    g.sayfa.txt_detay_konu = QStringLiteral("Kıdem ve ihbar tazminatı");
    g.varsayilan_tutanak_yeri = QStringLiteral("Arabuluculuk Bürosu");
    return g;
}

// The keys are taken in stored order. Comparing the resulting lists therefore checks the order as
// well as the presence of the keys.
QStringList anahtarlar(const udf::VeriSozlugu& s) {
    QStringList k;
    for (const auto& o : s.ogeler()) {
        k << o.first;
    }
    return k;
}

class ArbSozluk : public ::testing::Test {
protected:
    // The clock is fixed at 5 March 2024, 10:00, so the date placeholder has a known value on
    // whatever day the tests run.
    test::SabitSaat saat{QDateTime(QDate(2024, 3, 5), QTime(10, 0))};
};

TEST_F(ArbSozluk, AnahtarlarSirasiVeSayisi) {
    EXPECT_EQ(taban_anahtarlari().size(), 59);
    EXPECT_EQ(son_tutanak_anahtarlari().size(), 9);
    EXPECT_EQ(ucret_anahtarlari().size(), 4);
    // 59 + 9 + 4 is 72. The set drops duplicates, so reaching 72 also proves that no key occurs in
    // two of the lists or twice in one.
    QSet<QString> hepsi;
    for (const QStringList* l : {&taban_anahtarlari(), &son_tutanak_anahtarlari(), &ucret_anahtarlari()}) {
        for (const QString& k : *l) {
            hepsi.insert(k);
        }
    }
    EXPECT_EQ(hepsi.size(), 72);

    // A document that is neither a final record nor a fee paper gets the base keys and nothing
    // behind them.
    EXPECT_EQ(anahtarlar(veri_sozlugu_olustur(girdi(QStringLiteral("Arb KVKK")))), taban_anahtarlari());
    // Fee documents: the base keys (rows 22 and 23 written again keep their places), then the fee keys.
    EXPECT_EQ(anahtarlar(veri_sozlugu_olustur(girdi(QStringLiteral("Harcama Pusulası")))),
              taban_anahtarlari() + ucret_anahtarlari());
    EXPECT_EQ(anahtarlar(veri_sozlugu_olustur(girdi(QStringLiteral("Arb Son Anlasma")))),
              taban_anahtarlari() + QStringList{"{ANLASMA_DETAYI}"});
    // Both calls for the failure record yield the same eight extra keys, but in a different order:
    // with choice 1 the two part sentences come first, without any data they come last. Together
    // with the agreement's single key they make up the nine of the final records.
    const QVariantMap bir{{"anlasamama_turu", 1}};
    EXPECT_EQ(
        anahtarlar(veri_sozlugu_olustur(girdi(QStringLiteral("Arb Son Anlasamama"), bir))),
        (taban_anahtarlari() + QStringList{"{ANLASAMAMA_DETAYI_1}", "{ANLASAMAMA_DETAYI_2}",
                                           "{ANLASAMAMA_DETAYI}", "{ILK_OTURUM_TARIHI}", "{KATILMAYAN_TARAF}",
                                           "{TARAF_TEKLIFI}", "{COZUM_ONERISI}", "{UYUSMAZLIK_KONULARI}"}));
    EXPECT_EQ(anahtarlar(veri_sozlugu_olustur(girdi(QStringLiteral("Arb Son Anlasamama")))),
              (taban_anahtarlari() + QStringList{"{ANLASAMAMA_DETAYI}", "{TARAF_TEKLIFI}", "{COZUM_ONERISI}",
                                                 "{UYUSMAZLIK_KONULARI}", "{ILK_OTURUM_TARIHI}",
                                                 "{KATILMAYAN_TARAF}", "{ANLASAMAMA_DETAYI_1}",
                                                 "{ANLASAMAMA_DETAYI_2}"}));
}

TEST_F(ArbSozluk, TabanDegerleri) {
    // The place given here competes with the profile's address and the default place, so the check
    // on the record's place below also shows that the data wins.
    QVariantMap veri{{"toplanti_tarihi", "12.03.2024"},
                     {"toplanti_saati", "14:30"},
                     {"toplanti_yer", "Telekonferans"},
                     {"oturum_no", "2"},
                     {"ise_iade_var", 1},
                     {"karsi_taraf_idare", 0}};
    const udf::VeriSozlugu s = veri_sozlugu_olustur(girdi(QStringLiteral("Arb Davet"), veri));
    EXPECT_EQ(s.metin("{TARIH}"), QStringLiteral("05.03.2024"));
    // The subject comes from the page's text field, not from the "suc" entry, which says something
    // else on purpose.
    EXPECT_EQ(s.metin("{KONU}"), QStringLiteral("Kıdem ve ihbar tazminatı"));
    EXPECT_EQ(s.metin("{SONUÇ}"), QStringLiteral("Açık"));
    EXPECT_EQ(s.metin("{TUTANAK_YER}"), QStringLiteral("Telekonferans"));
    // The capitals follow the Turkish rule; the plain one would turn "Şişli" into "ŞIŞLI".
    EXPECT_EQ(s.metin("{ARABULUCULUK_BUROSU_buyuk}"), QStringLiteral("ŞİŞLİ ARABULUCULUK BÜROSU"));
    EXPECT_EQ(s.metin("{ARB_NO}"), QStringLiteral("2024/15"));
    EXPECT_EQ(s.metin("{BASVURUCU_AD}"), QStringLiteral("Ayşe Yılmaz"));
    // The third party's role is written in capitals and still counts as an opposing party, so two
    // names are joined, in list order.
    EXPECT_EQ(s.metin("{KARSI_TARAF_AD}"), QStringLiteral("Deniz Ltd. Şti., Mehmet Kaya"));
    // The single-party placeholders describe the first entry of the target list.
    EXPECT_EQ(s.metin("{AD_SOYAD}"), QStringLiteral("Ayşe Yılmaz"));
    EXPECT_EQ(s.metin("{TOPLANTI_SAATI}"), QStringLiteral("14:30"));
    // The two flags work independently: 1 inserts the reinstatement paragraph, 0 leaves the
    // paragraph for public bodies empty while its key stays in place.
    EXPECT_EQ(s.metin("{ISE_IADE_PARAGRAFI}"), ise_iade_paragrafi());
    EXPECT_TRUE(s.metin("{IDARE_PARAGRAFI}").isEmpty());
    // An invitation is no final record, so the closing text is empty; the deadline text is filled
    // from the dispute kind all the same.
    EXPECT_TRUE(s.metin("{MEVZUAT_KAPANIS_METNI}").isEmpty());
    EXPECT_EQ(s.metin("{MEVZUAT_SURE_METNI}"), sure_metni(QStringLiteral("İş Hukuku")));
    // Without expenses the total is still printed, as zero and with a decimal dot. The gross fee,
    // in contrast, stays empty because this is no fee document.
    EXPECT_EQ(s.metin("{MASRAF_TOPLAMI}"), QStringLiteral("0.00 TL"));
    EXPECT_TRUE(s.metin("{BRUT_UCRET}").isEmpty());
    EXPECT_EQ(s.metin("{ARABULUCU_IMZA_PANELI}"),
              QStringLiteral("ARABULUCU\nElif Su\nSicil No 12345\n(e-imzalıdır)"));
    // Templates may use either spelling of the key, so both must carry the same panel.
    EXPECT_EQ(s.metin("{ARABULUCULUK_IMZA_PANELI}"), s.metin("{ARABULUCU_IMZA_PANELI}"));
    // These two blocks repeat the claimant and opposing-party blocks. They follow the role, not
    // the legal form: Mehmet Kaya, an individual, stands in the second one.
    EXPECT_EQ(s.metin("{GERCEK_KISI_BLOK}"), s.metin("{BASVURUCU_BLOK}"));
    EXPECT_EQ(s.metin("{TUZEL_KISI_BLOK}"), s.metin("{KARSI_TARAF_BLOK}"));
    EXPECT_TRUE(s.metin("{SAYIN}").startsWith(QStringLiteral("Sayın : Ayşe")));
}

TEST_F(ArbSozluk, ProfilYokVeHedefYok) {
    SozlukGirdisi g = girdi(QStringLiteral("Arb KVKK"));
    // Profile and target list are emptied while the list of all parties stays, so the values that
    // now vanish are those that depend on the first two.
    g.profil = {};
    g.hedef_liste.clear();
    const udf::VeriSozlugu s = veri_sozlugu_olustur(g);
    // An absent source gives an empty text, so no placeholder of this group picks up a value from
    // another party. The keys are plain ASCII, which makes the Latin-1 conversion exact.
    for (const char* k : {"{ARABULUCU}", "{ARB_SICIL}", "{ARB_TEL}", "{ARB_ADRES}", "{ARB_MAIL}",
                          "{ARB_TCKN}", "{KOMISYON}", "{TARAF_TURU}", "{AD_SOYAD}", "{TCKN}", "{ADRES}",
                          "{TELEFON}", "{VEKIL_VELI_VASI}", "{TOPLU_TARAF_LISTESI}"}) {
        EXPECT_TRUE(s.metin(QString::fromLatin1(k)).isEmpty()) << k;
    }
    // The panel keeps its fixed labels and its line structure even when name and register number
    // are missing.
    EXPECT_EQ(s.metin("{ARABULUCU_IMZA_PANELI}"), QStringLiteral("ARABULUCU\n\nSicil No \n(e-imzalıdır)"));
    // With neither a place in the data nor a profile address, the default place is the last
    // resort.
    EXPECT_EQ(s.metin("{TUTANAK_YER}"), QStringLiteral("Arabuluculuk Bürosu"));
    // With a profile but no place in the data, the profile's address.
    EXPECT_EQ(veri_sozlugu_olustur(girdi(QStringLiteral("Arb KVKK"))).metin("{TUTANAK_YER}"),
              *profil().adres);
    // The phone query names everyone the pop-up ticked; the others the first party only.
    const QVariantMap veri{{"AD_SOYAD", "A, B, C"}};
    EXPECT_EQ(veri_sozlugu_olustur(girdi(QStringLiteral("Telefon Sorgu Talebi"), veri)).metin("{AD_SOYAD}"),
              QStringLiteral("A, B, C"));
    EXPECT_EQ(
        veri_sozlugu_olustur(girdi(QStringLiteral("Nusuf Kayıt Sorgu Talebi"), veri)).metin("{AD_SOYAD}"),
        QStringLiteral("Ayşe Yılmaz"));
}

TEST_F(ArbSozluk, SonTutanakNushalari) {
    // Pairs of party count and expected number of copies: 7 + 1 is eight, 25 + 1 is twenty-six, 1
    // + 1 is two, and no party at all gives the fixed three.
    const std::pair<int, const char*> tablo[] = {{7, "sekiz"}, {25, "yirmi altı"}, {0, "üç"}, {1, "iki"}};
    for (const auto& [sayi, nusha] : tablo) {
        SozlukGirdisi g = girdi(QStringLiteral("Arb Son Anlasma"));
        // Only the list of all parties is rebuilt; the target and block lists keep their three
        // entries. The copies therefore have to follow this list, or each round would give the
        // same word.
        g.tum_taraflar.clear();
        for (int i = 0; i < sayi; ++i) {
            g.tum_taraflar << taraf(i + 1, QStringLiteral("Karşı Taraf"), QStringLiteral("T%1").arg(i));
        }
        const QString k = veri_sozlugu_olustur(g).metin("{MEVZUAT_KAPANIS_METNI}");
        EXPECT_TRUE(k.startsWith(QStringLiteral("İşbu arabuluculuk son tutanağı iki sayfa ve ") +
                                 QString::fromUtf8(nusha) + QStringLiteral(" nüsha olarak")))
            << k.toStdString();
    }
    // The map is present but has no details, so the standard sentence is used; typed details then
    // replace it as a whole.
    SozlukGirdisi g = girdi(QStringLiteral("Arb Son Anlasma"), QVariantMap{});
    EXPECT_EQ(veri_sozlugu_olustur(g).metin("{ANLASMA_DETAYI}"), QStringLiteral("Taraflar anlaşmışlardır."));
    g.veri = QVariantMap{{"anlasma_detayi", "Karşı taraf 50.000 TL öder."}};
    EXPECT_EQ(veri_sozlugu_olustur(g).metin("{ANLASMA_DETAYI}"),
              QStringLiteral("Karşı taraf 50.000 TL öder."));
}

TEST_F(ArbSozluk, AnlasamamaCumleleri) {
    const QString bos = BOS_YER;
    // First alternative without an absent party or a date.
    udf::VeriSozlugu s = veri_sozlugu_olustur(
        girdi(QStringLiteral("Arb Son Anlasamama"), QVariantMap{{"anlasamama_turu", "1"}}));
    // The expected sentence shows the dotted placeholder twice, once for the date and once for the
    // party. The choice is given as the text "1" and must be read like the number 1, which the
    // next case uses.
    const QString bir = bos +
                        QStringLiteral(" tarihinde yapılan dava şartı arabuluculuk ilk oturumuna Taraf ") +
                        bos + QStringLiteral(" geçerli mazeret ileri sürmeksizin katılmamıştır.");
    const QString iki =
        QStringLiteral("Taraf ") + bos +
        QStringLiteral("'in ilk toplantıya katılmaması ve müzakere yapılamaması sebebiyle arabuluculuk "
                       "süreci sona ermiş olup taraflar anlaşamamıştır.");
    EXPECT_EQ(s.metin("{ANLASAMAMA_DETAYI_1}"), bir);
    EXPECT_EQ(s.metin("{ANLASAMAMA_DETAYI_2}"), iki);
    // The full text is made of both sentences with U+2029, the Unicode paragraph separator,
    // between them and not a line feed. Code that splits this value has to look for that
    // character.
    EXPECT_EQ(s.metin("{ANLASAMAMA_DETAYI}"), bir + QChar(0x2029) + iki);
    // The meeting date stands in for the first-meeting date.
    s = veri_sozlugu_olustur(
        girdi(QStringLiteral("Arb Son Anlasamama"), QVariantMap{{"anlasamama_turu", 1},
                                                                {"toplanti_tarihi", "01.03.2024"},
                                                                {"katilmayan_taraf", "Mehmet Kaya"}}));
    EXPECT_EQ(s.metin("{ILK_OTURUM_TARIHI}"), QStringLiteral("01.03.2024"));
    EXPECT_TRUE(s.metin("{ANLASAMAMA_DETAYI_2}").startsWith(QStringLiteral("Taraf Mehmet Kaya'in")));
    // Second alternative: "………" only for a missing key, an empty value stays empty.
    s = veri_sozlugu_olustur(
        girdi(QStringLiteral("Arb Son Anlasamama"),
              QVariantMap{{"anlasamama_turu", 2}, {"taraf_teklifi", ""}, {"cozum_onerisi", "%50"}}));
    // All three cases meet in one sentence: the empty proposal leaves two blanks in a row, the
    // missing subjects become the dotted placeholder, and "%50" comes through unchanged. With
    // chained QString::arg calls, a value containing a percent sign and digits could be taken for
    // a place marker and be replaced.
    EXPECT_EQ(
        s.metin("{ANLASAMAMA_DETAYI}"),
        QStringLiteral("Taraflar müzakereler sonucunda  ve arabulucunun %50 şeklindeki son çözüm önerisine "
                       "rağmen ") +
            bos + QStringLiteral(" hususlarında anlaşmaya varamamışlardır."));
    // Under choice 2 the texts that belong to choice 1 come back empty, so a template using them
    // prints nothing there.
    EXPECT_TRUE(s.metin("{ANLASAMAMA_DETAYI_1}").isEmpty());
    EXPECT_TRUE(s.metin("{KATILMAYAN_TARAF}").isEmpty());
}

TEST_F(ArbSozluk, UcretRakamlariVeMasraflar) {
    SozlukGirdisi g =
        girdi(QStringLiteral("Harcama Pusulası"), QVariantMap{{"harcama_birimi", "Şişli Belediyesi"},
                                                              {"brut_tutar", 10000.0},
                                                              {"hedef_format", "udf"}});
    // 100.0 + 250.5 gives the expected 350.50. This total is written with a decimal dot, while the
    // fee figures below use Turkish notation with dots for thousands and a comma.
    g.masraflar = {{1, QStringLiteral("Posta"), 100.0, QStringLiteral("01.03.2024")},
                   {2, QStringLiteral("Fotokopi"), 250.5, QStringLiteral("02.03.2024")}};
    udf::VeriSozlugu s = veri_sozlugu_olustur(g);
    EXPECT_EQ(s.metin("{MASRAF_TOPLAMI}"), QStringLiteral("350.50 TL"));
    EXPECT_EQ(s.metin("{HARCAMA_BIRIMI}"), QStringLiteral("Şişli Belediyesi"));
    EXPECT_EQ(s.metin("{BRUT_UCRET}"), QStringLiteral("10.000,00 TL"));
    // Worked through for 10,000: 20 percent withholding is 2,000.00 and 0.759 percent stamp duty
    // is 75.90. Both come off the gross amount, so 10,000 - 2,000 - 75.90 leaves 7,924.10.
    EXPECT_EQ(s.metin("{STOPAJ_TUTARI}"), QStringLiteral("2.000,00 TL"));
    EXPECT_EQ(s.metin("{DAMGA_VERGISI}"), QStringLiteral("75,90 TL"));
    EXPECT_EQ(s.metin("{NET_ODENECEK}"), QStringLiteral("7.924,10 TL"));
    EXPECT_EQ(s.metin("{YAZIYLA_BRUT}"), QStringLiteral("OnBinTürkLirası"));
    // The words run together, and the kuruş part follows a comma. It appears only when there is
    // one: the round gross amount above ends with the lira.
    EXPECT_EQ(s.metin("{YAZIYLA_NET}"), QStringLiteral("YediBinDokuzYüzYirmiDörtTürkLirası,OnKuruş"));
    EXPECT_EQ(s.metin("{TARAF_SAYISI}"), QStringLiteral("3"));
    // Without a workplace row: the profile's address and "Arabulucu".
    EXPECT_EQ(s.metin("{GOREV_YERI}"), *profil().adres);
    EXPECT_EQ(s.metin("{UNVAN}"), QStringLiteral("Arabulucu"));
    EXPECT_EQ(s.metin("{IBAN}"), *profil().iban);
    // The workplace row now exists but its title is empty. The title then stays empty, since the
    // fallback "Arabulucu" applies to a missing row and not to an empty value in it.
    g.gorev_yeri_unvan = std::make_pair(QStringLiteral("İstanbul"), QString());
    g.tum_taraflar.clear();
    s = veri_sozlugu_olustur(g);
    EXPECT_EQ(s.metin("{GOREV_YERI}"), QStringLiteral("İstanbul"));
    EXPECT_TRUE(s.metin("{UNVAN}").isEmpty());
    // No parties give the text "0", not an empty string; the earlier "3" came from the same list
    // before it was cleared.
    EXPECT_EQ(s.metin("{TARAF_SAYISI}"), QStringLiteral("0"));
    // A gross fee typed as text reads like the fee forms read it.
    g.veri = QVariantMap{{"brut_tutar", "1234,5"}};
    // The comma is read as the decimal mark, and the output is padded to two decimals and grouped.
    // The new map contains nothing but the amount, which is enough for this figure.
    EXPECT_EQ(veri_sozlugu_olustur(g).metin("{BRUT_UCRET}"), QStringLiteral("1.234,50 TL"));
}

} // namespace

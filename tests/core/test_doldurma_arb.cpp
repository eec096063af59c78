// Auto-fill of the mediation new-case page.
#include "core/doldurma/metin_bicimi.h"
#include "core/doldurma/oto_doldur.h"

#include "doldurma_test_yardim.h"

using namespace mirvelta::doldurma;
using mirvelta::test::S;

namespace {

// Sample lines are given with "\n" between them.
DoldurmaSonucu arb(const char* metin, const QList<TarafGirdisi>& liste = {}) {
    return verileri_cek_arb(S(metin), liste);
}

// Tells a field that was not written (nullopt) from one written with an empty value, a difference
// the tests rely on when they expect a field to be absent.
std::optional<QString> alan(const DoldurmaSonucu& s, const char* anahtar) {
    const auto it = s.alanlar.find(QString::fromLatin1(anahtar));
    return it == s.alanlar.end() ? std::nullopt : std::optional<QString>(*it);
}

// Fields without a parameter, such as vekil_turu and vekil_mail, keep their defaults. The
// parameters left out become empty texts, which is what the tests expect of a field the document
// does not give.
TarafGirdisi kisi(const char* tur, const char* tckn, const char* ad, const char* adres,
                  const char* telefon = "", const char* vekil = "", const char* vekil_tel = "") {
    TarafGirdisi t;
    t.tur = S(tur);
    t.tckn = S(tckn);
    t.ad_soyad = S(ad);
    t.adres = S(adres);
    t.telefon = S(telefon);
    t.vekil = S(vekil);
    t.vekil_tel = S(vekil_tel);
    return t;
}

// CAN and SIRKET are the two parties expected from arb_tam.txt, in the order of the document.
// Several tests also hand them in as parties already listed on the page.
const TarafGirdisi CAN = kisi("Başvurucu", "11111111110", "CAN ÖRNEK", "Gül Mah. 5. Sok. No: 3 Meram / KONYA",
                              "05550000000", "Av. Deniz Deneme", "05551112233");
const TarafGirdisi SIRKET =
    kisi("Karşı Taraf", "1234567890", "ÖRNEK TİCARET A.Ş.", "Sanayi Cad. No: 10 Merkez / ANTALYA");

TEST(ArbOtoDoldur, OrnekBelgeninTamami) {
    const DoldurmaSonucu s = verileri_cek_arb(mirvelta::test::doldurma_verisi("arb_tam.txt"), {});
    ASSERT_TRUE(s.uygulanir);
    EXPECT_FALSE(s.sayfa_temizlenir);
    EXPECT_TRUE(s.arb_turu_bosaltilir);
    // The count guards against extra fields: the four checks below would not notice a fifth.
    EXPECT_EQ(s.alanlar.size(), 4);
    EXPECT_EQ(alan(s, "bassavcilik"), S("ÖRNEKKENT ARABULUCULUK BÜROSU"));
    EXPECT_EQ(alan(s, "sorusturma_no"), S("2024/1234"));
    EXPECT_EQ(alan(s, "basvuru_tarihi"), S("05.03.2024"));
    EXPECT_EQ(alan(s, "uyusmazlik_turu"), S("İşçi - İşveren"));
    // the subject goes through the word formatter
    EXPECT_EQ(s.konu,
              format_metin(S("Kıdem ve ihbar tazminatı ile fazla çalışma ücreti alacaklarının tespiti")));
    // The literal text pins the formatter's own result. The comparison above calls format_metin on
    // both sides of the matter and would follow any change in it.
    EXPECT_EQ(s.konu, S("Kıdem Ve İhbar Tazminatı İle Fazla Çalışma Ücreti Alacaklarının Tespiti"));
    EXPECT_EQ(s.taraflar_listesi, (QList<TarafGirdisi>{CAN, SIRKET}));
    ASSERT_TRUE(s.mesaj);
    EXPECT_EQ(s.mesaj->tur, MesajTuru::Bilgi);
    EXPECT_EQ(s.mesaj->baslik, S("Başarılı"));
    EXPECT_EQ(s.mesaj->metin, S("✅ Veriler Tarandı\nKişi Sayısı: 2"));
}

TEST(ArbOtoDoldur, IkinciCalismaKisiEklemez) {
    const QString metin = mirvelta::test::doldurma_verisi("arb_tam.txt");
    const DoldurmaSonucu ilk = verileri_cek_arb(metin, {});
    // The list of the first run is passed back in, as when the user fills the page twice. Both
    // parties must be recognised as already listed, so list and count stay as they were.
    const DoldurmaSonucu ikinci = verileri_cek_arb(metin, ilk.taraflar_listesi);
    EXPECT_EQ(ikinci.taraflar_listesi, ilk.taraflar_listesi);
    EXPECT_EQ(ikinci.mesaj->metin, S("✅ Veriler Tarandı\nKişi Sayısı: 2"));

    // a later document with a longer address updates only the address
    const DoldurmaSonucu ucuncu = arb("BAŞVURUCU\nADI SOYADI : Can Örnek\nTELEFON : 0532 999 88 77\n"
                                      "ADRES : Gül Mah. 5. Sok. No: 3 Daire 4 Meram / KONYA",
                                      ilk.taraflar_listesi);
    ASSERT_EQ(ucuncu.taraflar_listesi.size(), 2);
    // The party is found by name although the case differs ("Can Örnek" against "CAN ÖRNEK"). Its
    // new address is longer by "Daire 4" and replaces the old one, while the phone 05550000000
    // stays although the document gives 0532 999 88 77.
    TarafGirdisi beklenen = CAN;
    beklenen.adres = S("Gül Mah. 5. Sok. No: 3 Daire 4 Meram / KONYA");
    EXPECT_EQ(ucuncu.taraflar_listesi[0], beklenen);
}

TEST(ArbOtoDoldur, ElleGirilenKisiyleBirlesir) {
    TarafGirdisi elle;
    elle.tur = S("Başvurucu");
    elle.ad_soyad = S("Can Örnek");
    elle.telefon = S("05001112233");
    elle.vekil_turu = S("Avukat");
    elle.vekil_mail = S("vekil@example.com");
    const DoldurmaSonucu s = verileri_cek_arb(mirvelta::test::doldurma_verisi("arb_tam.txt"), {elle});
    ASSERT_EQ(s.taraflar_listesi.size(), 2);
    // The hand-typed name, phone and representative data must survive. In particular the
    // document's phone and its representative "Av. Deniz Deneme" are not copied into the entry,
    // not even into the vekil field that was left empty.
    TarafGirdisi beklenen = elle; // takes the number and the longer address, nothing else
    beklenen.tckn = S("11111111110");
    beklenen.adres = CAN.adres;
    EXPECT_EQ(s.taraflar_listesi[0], beklenen);
    EXPECT_EQ(s.taraflar_listesi[1], SIRKET);

    // and by number: a listed party with the same number keeps its name
    TarafGirdisi numarali = kisi("Karşı Taraf", "1234567890", "Örnek Tic.",
                                 "Uzun bir adres metni, örnek adresten daha da uzun olan");
    // The names differ ("Örnek Tic." against "ÖRNEK TİCARET A.Ş."), so the match can come only
    // from the number. The listed address is longer than the document's and stays. The new party
    // is appended behind the listed one, even though the document names it first.
    const DoldurmaSonucu n = verileri_cek_arb(mirvelta::test::doldurma_verisi("arb_tam.txt"), {numarali});
    ASSERT_EQ(n.taraflar_listesi.size(), 2);
    EXPECT_EQ(n.taraflar_listesi[0], numarali);
    EXPECT_EQ(n.taraflar_listesi[1], CAN);
}

TEST(ArbOtoDoldur, BosMetinUyarir) {
    const QList<TarafGirdisi> liste{CAN};
    // Text made of white space counts as empty. In both cases the result tells the page to change
    // nothing: no fields, no clearing, and the list comes back as it was given, so a mistaken
    // click costs the user nothing.
    for (const char* metin : {"", " \n\t "}) {
        const DoldurmaSonucu s = arb(metin, liste);
        EXPECT_FALSE(s.uygulanir);
        EXPECT_FALSE(s.arb_turu_bosaltilir);
        EXPECT_TRUE(s.alanlar.isEmpty());
        EXPECT_EQ(s.taraflar_listesi, liste);
        ASSERT_TRUE(s.mesaj);
        EXPECT_EQ(s.mesaj->tur, MesajTuru::Uyari);
        EXPECT_EQ(s.mesaj->baslik, S("Uyarı"));
        EXPECT_EQ(s.mesaj->metin, S("Önce bir belge yükleyiniz."));
    }
}

TEST(ArbOtoDoldur, EtiketsizMetin) {
    const DoldurmaSonucu s = arb("\n📄 BELGE: basvuru.pdf\n\n📄 BELGE: ek.udf\n", {CAN});
    // Text without any label is still applied, unlike empty text: the kind is cleared and the
    // message reports success. The count of 1 is the party already listed, so the number covers
    // the whole list and not just the new finds.
    ASSERT_TRUE(s.uygulanir);
    EXPECT_TRUE(s.alanlar.isEmpty());
    EXPECT_FALSE(s.konu);
    EXPECT_TRUE(s.arb_turu_bosaltilir);
    EXPECT_EQ(s.taraflar_listesi, QList<TarafGirdisi>{CAN});
    EXPECT_EQ(s.mesaj->metin, S("✅ Veriler Tarandı\nKişi Sayısı: 1"));
}

TEST(ArbOtoDoldur, CdataVeEtiketler) {
    const DoldurmaSonucu s = arb("<?xml version=\"1.0\"?><template><content><![CDATA[BAŞVURUCU\n"
                                 "ADI SOYADI : <b>ali</b> veli\n]]></content><x><![CDATA[KARŞI TARAF\n"
                                 "ADI SOYADI : can öz]]></x></template>");
    // When CDATA is present only the first section is read, so "can öz" in the second gives no
    // party. Tags inside the section are dropped as well, and the lower-case i becomes İ when the
    // name is raised to capitals.
    ASSERT_EQ(s.taraflar_listesi.size(), 1);
    EXPECT_EQ(s.taraflar_listesi[0].ad_soyad, S("ALİ VELİ"));
    EXPECT_EQ(s.taraflar_listesi[0].tur, S("Başvurucu"));
    // without CDATA only the tags go; "<>" is no tag
    const DoldurmaSonucu e = arb("<p>KARŞI TARAF</p>\n<p>ADI SOYADI : a <> b</p>");
    ASSERT_EQ(e.taraflar_listesi.size(), 1);
    EXPECT_EQ(e.taraflar_listesi[0].ad_soyad, S("A <> B"));
}

struct AlanVakasi {
    const char* ad;
    const char* metin;
    const char* anahtar;
    const char* deger; // nullptr: the field is not written
};

// googletest calls PrintTo to show a parameter. Without it a failure would print the raw bytes of
// the struct, mostly pointers, instead of the case's name.
void PrintTo(const AlanVakasi& v, std::ostream* os) {
    *os << v.ad;
}

class ArbBaslikAlanlari : public ::testing::TestWithParam<AlanVakasi> {};

// Each case parses its own small text on an empty page and looks at one field. A nullptr value
// asks for the field to be absent, which is stricter than asking for an empty text.
TEST_P(ArbBaslikAlanlari, Deger) {
    const AlanVakasi& v = GetParam();
    const std::optional<QString> bulunan = alan(arb(v.metin), v.anahtar);
    if (v.deger == nullptr) {
        EXPECT_FALSE(bulunan) << bulunan.value_or(QString()).toStdString();
    } else {
        EXPECT_EQ(bulunan, S(v.deger));
    }
}

// The fields settle repeated lines differently. The first office name wins and the first readable
// date wins, but for numbers the last labelled line wins and a plain DOSYA NO does not replace a
// labelled one. For the kind the last line with a usable value wins. In "ilk_tarih_satiri" the
// date 5.3.2024 is passed over for its single digits, so 06/03/2024 is taken and written with
// dots.
INSTANTIATE_TEST_SUITE_P(
    Tablo, ArbBaslikAlanlari,
    ::testing::Values(
        AlanVakasi{"buro_bos_sonra_dolu", "ARABULUCULUK BÜROSU :\nT.C. ÖRNEKKENT ARABULUCULUK BÜROSU",
                   "bassavcilik", "ÖRNEKKENT ARABULUCULUK BÜROSU"},
        AlanVakasi{"buro_adres_satiri_degil", "BÜRO ADRESİ: ÖRNEK ARABULUCULUK BÜROSU Gül Sok.",
                   "bassavcilik", nullptr},
        AlanVakasi{"buro_son_iki_nokta", "Büro: Yetkili : ANKARA ARABULUCULUK BÜROSU YETKİLİ KOMİSYON",
                   "bassavcilik", "ANKARA ARABULUCULUK BÜROSU"},
        AlanVakasi{"buro_ilk_kazanir", "A ARABULUCULUK BÜROSU\nB ARABULUCULUK BÜROSU", "bassavcilik",
                   "A ARABULUCULUK BÜROSU"},
        AlanVakasi{"buro_harf_duyarsiz", "Örnekkent Arabuluculuk Bürosu", "bassavcilik",
                   "Örnekkent Arabuluculuk Bürosu"},
        // the mediation file's number is no application number
        AlanVakasi{"arabuluculuk_dosya_no_degil", "BAŞVURU NO: 2024/100\nARABULUCULUK DOSYA NO: 2024/55",
                   "sorusturma_no", "2024/100"},
        AlanVakasi{"yalniz_arabuluculuk_dosya_no", "ARABULUCULUK DOSYA NO: 2024/55", "sorusturma_no",
                   nullptr},
        AlanVakasi{"icra_dosyasi_degil", "BAŞVURU NO: 2024/100\nİCRA DOSYA NO: 2024/900", "sorusturma_no",
                   "2024/100"},
        AlanVakasi{"esas_degil", "DOSYA NO: 2024/5\nMahkeme Dosya No: 2023/77 Esas", "sorusturma_no",
                   "2024/5"},
        AlanVakasi{"etiketli_duz_dosya_noyu_gecer", "BÜRO DOSYA NO: 2024/1\nDOSYA NO: 2024/2",
                   "sorusturma_no", "2024/1"},
        AlanVakasi{"son_etiketli_kazanir", "DOSYA NO: 2024/2\nBAŞVURU NO: 2024/3\nBAŞVURU NUMARASI: 2024/4",
                   "sorusturma_no", "2024/4"},
        AlanVakasi{"duz_dosya_no", "x\nDOSYA NO : 2024/5", "sorusturma_no", "2024/5"},
        AlanVakasi{"dogum_tarihi_satiri_degil", "DOĞUM TARİHİ : 01.02.1980\nBAŞVURU TARİHİ : 05.03.2024",
                   "basvuru_tarihi", "05.03.2024"},
        AlanVakasi{"numarasiz_satir_degistirmez", "BAŞVURU NO: 2024/100\nDOSYA NO : yok", "sorusturma_no",
                   "2024/100"},
        AlanVakasi{"buro_dosya_satirin_ilki", "Büro Dosya 2023/7 ve 2023/8", "sorusturma_no", "2023/7"},
        AlanVakasi{"etiketsiz_numara_yok", "Karar 2024/100", "sorusturma_no", nullptr},
        AlanVakasi{"s_ş_degil", "BASVURU NO: 2024/100", "sorusturma_no", nullptr},
        AlanVakasi{"ilk_tarih_satiri", "x\nBaşvuru Tarihi: 5.3.2024\nTarih : 06/03/2024\nTARİH 07.03.2024",
                   "basvuru_tarihi", "06.03.2024"},
        AlanVakasi{"tireli_tarih_yok", "TARİH : 05-03-2024", "basvuru_tarihi", nullptr},
        AlanVakasi{"dosya_turu_iki_noktasiz", "DOSYA TÜRÜ İşçi İşveren", "uyusmazlik_turu",
                   "DOSYA TÜRÜ İşçi İşveren"},
        AlanVakasi{"dosya_turu_sonraki_satir", "DOSYA TÜRÜ :\nTicari", "uyusmazlik_turu", "Ticari"},
        AlanVakasi{"dosya_turu_sekmeler", "DOSYA TÜRÜ:\tİşçi \t İşveren", "uyusmazlik_turu", "İşçi İşveren"},
        AlanVakasi{"dosya_turu_yasak_sonraki", "DOSYA TÜRÜ :\nBaşvuru Tarihi 01.01.2024", "uyusmazlik_turu",
                   nullptr},
        AlanVakasi{"dosya_turu_son_satir", "DOSYA TÜRÜ :", "uyusmazlik_turu", nullptr},
        AlanVakasi{"dosya_turu_sonraki_degistirir", "DOSYA TÜRÜ : Ticari\nDOSYA TÜRÜ : Kira",
                   "uyusmazlik_turu", "Kira"},
        AlanVakasi{"dosya_turu_degersiz_sonraki_degistirmez", "DOSYA TÜRÜ : Ticari\nDOSYA TÜRÜ :\nTC KİMLİK",
                   "uyusmazlik_turu", "Ticari"}));

TEST(ArbBaslikAlanlari, DosyaTuruUzunDeger) {
    // The longest value accepted is 100 characters. With 101 on the label line the parser turns to
    // the next line and finds "İş Hukuku"; with 101 on that next line nothing is left to take;
    // exactly 100 is accepted.
    const QString uzun = QString(101, u'a');
    EXPECT_EQ(alan(verileri_cek_arb(S("DOSYA TÜRÜ : ") + uzun + S("\nİş Hukuku"), {}), "uyusmazlik_turu"),
              S("İş Hukuku"));
    EXPECT_FALSE(alan(verileri_cek_arb(S("DOSYA TÜRÜ :\n") + uzun, {}), "uyusmazlik_turu"));
    EXPECT_EQ(alan(verileri_cek_arb(S("DOSYA TÜRÜ : ") + QString(100, u'b'), {}), "uyusmazlik_turu"),
              QString(100, u'b'));
}

struct KonuVakasi {
    const char* ad;
    const char* metin;
    const char* konu; // before the word formatter; nullptr: no subject
};

void PrintTo(const KonuVakasi& v, std::ostream* os) {
    *os << v.ad;
}

class ArbKonu : public ::testing::TestWithParam<KonuVakasi> {};

// The table holds the subject as it is cut from the text, and the expected value goes through
// format_metin here. The cases therefore show which words are chosen and where they end, not how
// they are capitalised.
TEST_P(ArbKonu, Deger) {
    const DoldurmaSonucu s = arb(GetParam().metin);
    if (GetParam().konu == nullptr) {
        EXPECT_FALSE(s.konu) << s.konu.value_or(QString()).toStdString();
    } else {
        EXPECT_EQ(s.konu, format_metin(S(GetParam().konu)));
    }
}

// A label with no usable subject sends the search to the next five lines: after a, b, c, d and e
// the sixth line is no longer looked at. A sentence that starts with "Müvekkil" can serve without
// a label and is cut before "iş bu" or "arz ve talep"; "Müvekkil adına", the rest of the shortest
// case, is too little to be a subject. Under a KONU label the same word is not treated this way
// and the sentence stays whole. Once a subject is found, a later label does not replace it.
INSTANTIATE_TEST_SUITE_P(
    Tablo, ArbKonu,
    ::testing::Values(
        // "tespiti" followed by more than a closing phrase cuts nothing
        KonuVakasi{
            "ayni_satirda_uzun",
            "UYUŞMAZLIK TÜRÜ : İşçilik alacakları kapsamında kıdem tazminatı, ihbar tazminatı ve yıllık "
            "izin ücretinin TESPİTİ, tahsili ve faizi",
            "İşçilik alacakları kapsamında kıdem tazminatı, ihbar tazminatı ve yıllık izin ücretinin "
            "TESPİTİ, tahsili ve faizi"},
        KonuVakasi{"tespiti_kapanis", "UYUŞMAZLIK TÜRÜ : Kira bedelinin tespiti talebidir.",
                   "Kira bedelinin tespiti"},
        KonuVakasi{"tespiti_ile_tahsili_talebi", "KONU: Alacağın tespiti ile tahsili talebi",
                   "Alacağın tespiti"},
        KonuVakasi{"tespiti_ortada", "KONU: Feshin geçersizliğinin tespiti ile işe iade",
                   "Feshin geçersizliğinin tespiti ile işe iade"},
        // a subject on the label line is taken when it is more than a dispute kind's name
        KonuVakasi{"konu_satiri", "KONU : Kira bedelinin ödenmemesi nedeniyle tahliye",
                   "Kira bedelinin ödenmemesi nedeniyle tahliye"},
        KonuVakasi{"talep_virgullu", "TALEP: Kıdem, ihbar", "Kıdem, ihbar"},
        KonuVakasi{"uyusmazlik_konusu", "Uyuşmazlık Konusu : Kambiyo senedine dayalı alacak",
                   "Kambiyo senedine dayalı alacak"},
        KonuVakasi{"talep_konusu", "Talep Konusu : Ödenmeyen kira bedellerinin tahsili",
                   "Ödenmeyen kira bedellerinin tahsili"},
        KonuVakasi{"talep_edilen_tutar_konu_degil",
                   "Talep Edilen Tutar : 250.000 TL\nTaraflar arasındaki sözleşme uyarınca ödenmesi gereken "
                   "bedel ödenmemiştir",
                   nullptr},
        KonuVakasi{"tur_adi_alinmaz", "UYUŞMAZLIK TÜRÜ : İşçi - İşveren (Dava Şartı)", nullptr},
        KonuVakasi{"konut_konu_degil",
                   "ADRES : Örnek Konutları Sitesi 5. Blok Daire 3 ve çevresindeki diğer bağımsız bölümler",
                   nullptr},
        KonuVakasi{
            "sonraki_konu_satiri_kendi_degeri",
            "UYUŞMAZLIK TÜRÜ : Tüketici\nKONU : Ayıplı olarak teslim edilen buzdolabının bedelinin iadesi",
            "Ayıplı olarak teslim edilen buzdolabının bedelinin iadesi"},
        KonuVakasi{"konu_muvekkilden_once",
                   "KONU : Müvekkilin karşı tarafa ödünç verdiği paranın iadesi talebidir.",
                   "Müvekkilin karşı tarafa ödünç verdiği paranın iadesi talebidir."},
        KonuVakasi{
            "tirnaklar_kirpilir",
            "UYUŞMAZLIK TÜRÜ: Ticari\n\"Satış sözleşmesinden doğan fatura bedelinin ödenmemesi uyuşmazlığı\"",
            "Satış sözleşmesinden doğan fatura bedelinin ödenmemesi uyuşmazlığı"},
        KonuVakasi{
            "yasak_kelimeli_aday_atlanir",
            "UYUŞMAZLIK TÜRÜ:\nDosya kapsamında ileri sürülen tüm taleplerin ayrıntılı listesi ektedir\n"
            "Kira bedelinin ödenmemesi nedeniyle doğan alacağın tahsili talebinden ibarettir",
            "Kira bedelinin ödenmemesi nedeniyle doğan alacağın tahsili talebinden ibarettir"},
        KonuVakasi{"bes_satirdan_sonrasi_bakilmaz",
                   "UYUŞMAZLIK TÜRÜ:\na\nb\nc\nd\ne\n"
                   "Kira bedelinin ödenmemesi nedeniyle doğan alacağın tahsili talebinden ibarettir",
                   nullptr},
        KonuVakasi{
            "tespiti_tam_kelime",
            "UYUŞMAZLIK TÜRÜ:\nAlacağın tespitine ve tahsiline ilişkin olarak tarafların anlaşamaması hali",
            "Alacağın tespitine ve tahsiline ilişkin olarak tarafların anlaşamaması hali"},
        KonuVakasi{"ilk_bulunan_kalir",
                   "MÜVEKKİL şirketin fatura alacağının ödenmemesi iş bu başvuru\nUYUŞMAZLIK TÜRÜ : "
                   "İşçilik alacakları kapsamında kıdem tazminatı, ihbar tazminatı ve yıllık izin ücretinin "
                   "talebi ile",
                   "MÜVEKKİL şirketin fatura alacağının ödenmemesi"},
        KonuVakasi{"muvekkil_kesilir",
                   "Müvekkilin alacağının tahsili için İŞ BU başvuru yapılmış olup başka bir usul yoktur",
                   "Müvekkilin alacağının tahsili için"},
        KonuVakasi{"muvekkil_arz_ve_talep", "Müvekkil adına kira alacağı istenmektedir. Arz ve talep ederim.",
                   "Müvekkil adına kira alacağı istenmektedir."},
        KonuVakasi{"muvekkil_kisa", "Müvekkil adına iş bu başvuru", nullptr}));

// The one party that a text gives on an empty page.
TarafGirdisi tek_kisi(const char* metin) {
    // A function that returns a value can't use ASSERT, so a wrong count is recorded and the test
    // goes on. value(0) then gives a default party for an empty list, where indexing would be
    // invalid.
    const DoldurmaSonucu s = arb(metin);
    EXPECT_EQ(s.taraflar_listesi.size(), 1) << metin;
    return s.taraflar_listesi.value(0);
}

TEST(ArbKisi, AdresSonGecenIldenSonraKesilir) {
    // Two provinces occur in the line, Ankara as part of a street name and KONYA at the end.
    // Cutting after the first would leave just "Ankara", so the last one ends the address.
    EXPECT_EQ(tek_kisi("BAŞVURUCU\nADI SOYADI : a b\nADRES : Ankara Cad. No 5 Meram / KONYA").adres,
              S("Ankara Cad. No 5 Meram / KONYA"));
    // Text after the last province is dropped, here "Türkiye", and the slash gets a space on both
    // sides.
    EXPECT_EQ(tek_kisi("BAŞVURUCU\nADI SOYADI : a b\nADRES : Konya Yolu No 5 Çankaya/ANKARA Türkiye").adres,
              S("Konya Yolu No 5 Çankaya / ANKARA"));
    // whole words only, ignoring case; a province inside a longer word does not count
    EXPECT_EQ(tek_kisi("BAŞVURUCU\nADI SOYADI : a b\nADRES : Vanköy Mah. izmir merkez").adres,
              S("Vanköy Mah. İZMİR"));
    // no province: the next line is joined, unless it is a phone or other excluded line
    EXPECT_EQ(tek_kisi("BAŞVURUCU\nADI SOYADI : a b\nADRES : Gül Sok. No 5\nMerkez / Kars\nx").adres,
              S("Gül Sok. No 5 Merkez / KARS"));
    const TarafGirdisi t =
        tek_kisi("BAŞVURUCU\nADI SOYADI : a b\nADRES : Gül Sok. No 5\nTEL : 0555 000 00 00");
    // The TEL line is kept out of the address but not lost: it is still read for what it is and
    // gives the phone.
    EXPECT_EQ(t.adres, S("Gül Sok. No 5"));
    EXPECT_EQ(t.telefon, S("05550000000"));
}

TEST(ArbKisi, BolumBasligiAdreseKatilmaz) {
    // This address names no province, so the parser would go on to the next line for the rest.
    // That line opens the other section; joining it would spoil the address and could also leave
    // the second person under the wrong heading.
    const DoldurmaSonucu s =
        arb("BAŞVURUCU\nADI SOYADI : ali veli\nADRES : Gül Sok. No 5 Merkez\nKARŞI TARAF\n"
            "ADI SOYADI : ayşe kaya");
    ASSERT_EQ(s.taraflar_listesi.size(), 2);
    EXPECT_EQ(s.taraflar_listesi[0], kisi("Başvurucu", "", "ALİ VELİ", "Gül Sok. No 5 Merkez"));
    EXPECT_EQ(s.taraflar_listesi[1], kisi("Karşı Taraf", "", "AYŞE KAYA", ""));
}

TEST(ArbKisi, EpostaSatiriAdresDegil) {
    // These labels contain the word for address, so a loose match on it would overwrite the
    // address read one line earlier with an e-mail. The Turkish capital İ in the second label
    // tests the case folding as well.
    for (const char* satir : {"E-Posta Adresi : can@example.com", "E-MAİL ADRESİ: can@example.com",
                              "Mail Adresi : can@example.com"}) {
        const TarafGirdisi t =
            tek_kisi((std::string("BAŞVURUCU\nADI SOYADI : can\nADRES : Gül Sok. KONYA\n") + satir).c_str());
        EXPECT_EQ(t.adres, S("Gül Sok. KONYA")) << satir;
    }
}

TEST(ArbKisi, VekilTelefonuAdiKorur) {
    TarafGirdisi t =
        tek_kisi("BAŞVURUCU\nADI SOYADI : can\nVEKİLİ : Av.Deniz Deneme\nVEKİL TEL : (0555) 111 22 33");
    // The phone line also carries the representative's label, yet it must fill vekil_tel alone and
    // leave the name from the line before. The name gets its missing space after "Av.", and the
    // phone loses brackets and spaces.
    EXPECT_EQ(t.vekil, S("Av. Deniz Deneme"));
    EXPECT_EQ(t.vekil_tel, S("05551112233"));
    EXPECT_TRUE(t.telefon.isEmpty());
    // a representative line with a name and a phone sets both
    t = tek_kisi("BAŞVURUCU\nADI SOYADI : can\nVEKİL : AV.ALİ DENEME 0532 111 22 33");
    // Here the phone follows the name with no word such as Tel between them. It is copied to
    // vekil_tel and also remains in the name text, since nothing marks where the name ends.
    EXPECT_EQ(t.vekil, S("AV. ALİ DENEME 0532 111 22 33"));
    EXPECT_EQ(t.vekil_tel, S("05321112233"));
}

TEST(ArbKisi, KimlikNumarasiDisindakiIlkTelefon) {
    // The first ten digits of 21234567890 look like a phone number, 212 345 67 89. The identity
    // number has to be set aside before phones are sought, otherwise it would hide the real one
    // later in the line.
    const TarafGirdisi t = tek_kisi("BAŞVURUCU\nADI SOYADI : can\nTC 21234567890 Tel 0532 111 22 33");
    EXPECT_EQ(t.tckn, S("21234567890"));
    EXPECT_EQ(t.telefon, S("05321112233"));
    // a phone shape inside the number alone gives no phone
    EXPECT_TRUE(tek_kisi("BAŞVURUCU\nADI SOYADI : can\nTC 21234567890").telefon.isEmpty());
}

TEST(ArbKisi, AdSatirindanOnceOkunanlarBolumBasligindaAtilir) {
    // The first section has a number, an address and a phone but no name line. At the next heading
    // these are thrown away; carried over, they would be given to AYŞE KAYA, who has none of them
    // in the text.
    const DoldurmaSonucu s = arb("BAŞVURUCU\nTC KİMLİK NO : 11111111110\nADRES : Gül Sok. KONYA\n"
                                 "TELEFON : 0555 000 00 00\nKARŞI TARAF\nADI SOYADI : ayşe kaya");
    ASSERT_EQ(s.taraflar_listesi.size(), 1);
    EXPECT_EQ(s.taraflar_listesi[0], kisi("Karşı Taraf", "", "AYŞE KAYA", ""));
    // within a section they belong to the person whose name follows
    EXPECT_EQ(tek_kisi("BAŞVURUCU\nTC KİMLİK NO : 11111111110\nADI SOYADI : ali").tckn, S("11111111110"));
}

TEST(ArbKisi, TaraftanSonraVekiliTemsilciSatiri) {
    // "BAŞVURUCU VEKİLİ" begins like the section heading but only adds a representative to the
    // current person, and the next name line still opens a second applicant. "BAŞVURU BİLGİLERİ"
    // ends the section, so the name below it belongs to nobody.
    const DoldurmaSonucu s = arb(
        "BAŞVURUCU\nADI SOYADI : ali veli\nBAŞVURUCU VEKİLİ : Av. X\nADI SOYADI : can öz\nBAŞVURU BİLGİLERİ\n"
        "ADI SOYADI : yok sayılır");
    ASSERT_EQ(s.taraflar_listesi.size(), 2);
    EXPECT_EQ(s.taraflar_listesi[0], kisi("Başvurucu", "", "ALİ VELİ", "", "", "Av. X"));
    EXPECT_EQ(s.taraflar_listesi[1], kisi("Başvurucu", "", "CAN ÖZ", ""));

    // "KARŞI TARAF VEKİLİ" stays in the opposing section; "Vekil Adı Soyadı" names no party
    const DoldurmaSonucu k = arb("KARŞI TARAF\nADI SOYADI : ayşe kaya\nKARŞI TARAF VEKİLİ : Av. Y\n"
                                 "Vekil Adı Soyadı : Av. Z\nVekil Telefon : 0538 000 53 54");
    ASSERT_EQ(k.taraflar_listesi.size(), 1);
    // A later representative line replaces an earlier one, so "Av. Z" stands in place of "Av. Y".
    // The label "Vekil Adı Soyadı" contains the name label, so it must be tested as a
    // representative's line before it can count as a new party.
    EXPECT_EQ(k.taraflar_listesi[0], kisi("Karşı Taraf", "", "AYŞE KAYA", "", "", "Av. Z", "05380005354"));
}

TEST(ArbKisi, BaslikSatirindakiMetinIlkSatir) {
    // What follows the colon of a heading is handled like a line of its own in the new section.
    // The first two headings carry a name there and the third an address. "DİĞER TARAF" counts as
    // the opposing side and gives the same kind of party as "KARŞI TARAF".
    const DoldurmaSonucu s = arb("BAŞVURUCU : Adı Soyadı: mehmet yurt\nTC KİMLİK NO : 11111111110\n"
                                 "KARŞI TARAF : Kurum Adı: örnek a.ş.\nDİĞER TARAF: ADRES : Gül Sok. KONYA\n"
                                 "ADI SOYADI : ece su");
    ASSERT_EQ(s.taraflar_listesi.size(), 3);
    EXPECT_EQ(s.taraflar_listesi[0], kisi("Başvurucu", "11111111110", "MEHMET YURT", ""));
    EXPECT_EQ(s.taraflar_listesi[1], kisi("Karşı Taraf", "", "ÖRNEK A.Ş.", ""));
    // a header completes the pending person; the address read before the next name goes on to it
    EXPECT_EQ(s.taraflar_listesi[2], kisi("Karşı Taraf", "", "ECE SU", "Gül Sok. KONYA"));
}

TEST(ArbKisi, AdresAlanEtiketliSatiriAlmaz) {
    // The address names no province, which makes the next line a candidate for joining. Each line
    // tried here has a label of its own or opens a section, and the organisation must keep its
    // name and the start of its address whichever of them follows.
    for (const char* sonraki : {"ADI SOYADI : tarık bozkurt", "KURUM ADI : örnek ltd.", "T.C. NO 11111111110",
                                "VERGİ DAİRESİ Kemalpaşa", "E-POSTA : a@example.com", "KARŞI TARAF"}) {
        const DoldurmaSonucu s =
            arb((std::string("BAŞVURUCU\nKURUM ADI : örnek a.ş.\nADRES : Kemalpaşa Cad. No: 44\n") + sonraki)
                    .c_str());
        ASSERT_FALSE(s.taraflar_listesi.isEmpty()) << sonraki;
        EXPECT_EQ(s.taraflar_listesi[0].ad_soyad, S("ÖRNEK A.Ş.")) << sonraki;
        EXPECT_TRUE(s.taraflar_listesi[0].adres.startsWith(S("Kemalpaşa Cad. No: 44"))) << sonraki;
        EXPECT_FALSE(s.taraflar_listesi[0].adres.contains(S("Tarık"))) << sonraki;
    }
    // two persons of a section stay two
    const DoldurmaSonucu s =
        arb("KARŞI TARAF\nKURUM ADI : örnek a.ş.\nADRES : Kemalpaşa Cad. No: 44\nADI SOYADI : tarık bozkurt\n"
            "TC KİMLİK NO : 11111111110");
    // If the name line were joined to the address, the second person would vanish and the number
    // after it would go to the organisation.
    ASSERT_EQ(s.taraflar_listesi.size(), 2);
    EXPECT_EQ(s.taraflar_listesi[0], kisi("Karşı Taraf", "", "ÖRNEK A.Ş.", "Kemalpaşa Cad. No: 44"));
    EXPECT_EQ(s.taraflar_listesi[1], kisi("Karşı Taraf", "11111111110", "TARIK BOZKURT", ""));
}

TEST(ArbKisi, YetkiliVeTemsilciNumarasiTarafinDegil) {
    // The lines of an official or an agent may hold a personal identity number. Taking it would
    // replace the organisation's tax number with that of a person who is not a party.
    const TarafGirdisi t = tek_kisi("KARŞI TARAF\nKURUM ADI : örnek a.ş.\nVERGİ NO : 1234567890\n"
                                    "Yetkili : Ali Er TC 11111111110\nTemsilci : Kızı Ece Er 22222222220");
    EXPECT_EQ(t.tckn, S("1234567890"));
    // without a number of its own the party takes none from those lines either
    EXPECT_TRUE(
        tek_kisi("KARŞI TARAF\nKURUM ADI : örnek a.ş.\nYETKİLİ: Ali Er TC 11111111110").tckn.isEmpty());
}

TEST(ArbKisi, TemsilciMetniBarodanVeTeldenOnceKesilir) {
    // The name ends at a bracket, comma or dash, or before bar, register and phone words. The last
    // case sets the limit: "Telci" starts with the letters of "Tel" but is a surname, so the cut
    // needs the whole word.
    const std::pair<const char*, const char*> vakalar[] = {
        {"VEKİLİ : Av. Zehra Uçar (Konya Barosu Sicil No 3456) Tel: 0533 000 16 17", "Av. Zehra Uçar"},
        {"VEKİL : Av. Levent Sarı, Ankara Barosu Sicil No 45678", "Av. Levent Sarı"},
        {"VEKİL : Av.Ece Kara Tel: 0216 000 80 81", "Av. Ece Kara"},
        {"VEKİL : Av. Can Öz - Baro Sicil: 5", "Av. Can Öz"},
        {"VEKİL : Av. Can Öz Sicil No: 5", "Av. Can Öz"},
        {"VEKİL : Av. Nail Telci", "Av. Nail Telci"},
    };
    for (const auto& [satir, vekil] : vakalar) {
        // The temporary string lives until the end of the full expression, so the pointer from
        // c_str() stays valid for the whole call to tek_kisi.
        EXPECT_EQ(tek_kisi((std::string("BAŞVURUCU\nADI SOYADI : can\n") + satir).c_str()).vekil, S(vekil))
            << satir;
    }
}

TEST(ArbOtoDoldur, CdataHerBelgedeAyri) {
    // The rule that only the first CDATA section counts applies to each document between the BELGE
    // lines. Applied to the whole text, the section in the second document would push out the
    // plain text of the first and third, and two of the three parties would be missing.
    const DoldurmaSonucu s = arb(
        "\n📄 BELGE: basvuru.pdf\nBAŞVURUCU\nADI SOYADI : ali veli\n\n📄 BELGE: ek.udf\n<x><![CDATA[KARŞI "
        "TARAF\nADI SOYADI : can öz]]></x><y><![CDATA[ADI SOYADI : yok sayılır]]></y>\n\n📄 BELGE: son.pdf\n"
        "BAŞVURUCU\nADI SOYADI : ece su");
    ASSERT_EQ(s.taraflar_listesi.size(), 3);
    EXPECT_EQ(s.taraflar_listesi[0], kisi("Başvurucu", "", "ALİ VELİ", ""));
    EXPECT_EQ(s.taraflar_listesi[1], kisi("Karşı Taraf", "", "CAN ÖZ", ""));
    EXPECT_EQ(s.taraflar_listesi[2], kisi("Başvurucu", "", "ECE SU", ""));
}

TEST(ArbOtoDoldur, AyrikHarflerBirlestirilir) {
    const QString ayrik = S("İZMİR ARABULUCULUK BÜROSU\nBAŞVURUCU\nADI SOYADI : gülay ekinci\nKARŞI TARAF\n"
                            "KURUM ADI : serin a.ş.")
                              .normalized(QString::NormalizationForm_D);
    const DoldurmaSonucu s = verileri_cek_arb(ayrik, {});
    EXPECT_EQ(alan(s, "bassavcilik"), S("İZMİR ARABULUCULUK BÜROSU"));
    ASSERT_EQ(s.taraflar_listesi.size(), 2);
    EXPECT_EQ(s.taraflar_listesi[0], kisi("Başvurucu", "", "GÜLAY EKİNCİ", ""));
    EXPECT_EQ(s.taraflar_listesi[1], kisi("Karşı Taraf", "", "SERİN A.Ş.", ""));
}

TEST(ArbKisi, DigerTarafVeAdTemizligi) {
    // The endings "-KURUM İÇİN" and "-KİŞİ İÇİN" are form hints that stand behind the name and are
    // removed from it. The differing labels, in capitals and in mixed case, both open a person.
    const DoldurmaSonucu s =
        arb("DİĞER TARAF\nKURUM ADI : örnek ltd. şti. -KURUM İÇİN\nAdı Soyadı: ali veli -KİŞİ İÇİN");
    ASSERT_EQ(s.taraflar_listesi.size(), 2);
    EXPECT_EQ(s.taraflar_listesi[0], kisi("Karşı Taraf", "", "ÖRNEK LTD. ŞTİ.", ""));
    EXPECT_EQ(s.taraflar_listesi[1], kisi("Karşı Taraf", "", "ALİ VELİ", ""));
    // a name line needs its colon
    EXPECT_TRUE(arb("BAŞVURUCU\nADI SOYADI ali veli").taraflar_listesi.isEmpty());
}

// A case states both results, with "" for a field that must stay empty. A number that lands in the
// wrong field therefore fails twice: it is missing in one and unwanted in the other.
struct NumaraVakasi {
    const char* ad;
    const char* satir;
    const char* tckn;
    const char* telefon;
};

void PrintTo(const NumaraVakasi& v, std::ostream* os) {
    *os << v.ad;
}

class ArbNumaraVeTelefon : public ::testing::TestWithParam<NumaraVakasi> {};

TEST_P(ArbNumaraVeTelefon, Deger) {
    const TarafGirdisi t =
        tek_kisi((std::string("BAŞVURUCU\nADI SOYADI : can\n") + GetParam().satir).c_str());
    EXPECT_EQ(t.tckn, S(GetParam().tckn));
    EXPECT_EQ(t.telefon, S(GetParam().telefon));
}

// Digits are sorted by length, first digit and label. Eleven digits that do not start with 0 are
// an identity number. Ten digits that start with 5 are a phone unless the line is a tax line, so
// "GSM 5321112233" gives 05321112233 but "VKN : 5234567890" gives a number. Phones are brought to
// eleven digits with a leading 0: +90 532 111 22 33 becomes 05321112233. A later phone replaces an
// earlier one.
INSTANTIATE_TEST_SUITE_P(
    Tablo, ArbNumaraVeTelefon,
    ::testing::Values(NumaraVakasi{"on_bir_hane", "T.C. KİMLİK NO: 11111111110", "11111111110", ""},
                      NumaraVakasi{"sifirla_baslayan_on_bir_numara_degil", "NO: 01111111110", "", ""},
                      NumaraVakasi{"harfe_bitisik_numara_degil", "NO: A11111111110", "", ""},
                      NumaraVakasi{"vergi_satiri_on_hane", "VKN : 5234567890", "5234567890", ""},
                      NumaraVakasi{"mersis", "Mersis No: 0123456789", "0123456789", ""},
                      NumaraVakasi{"bese_baslayan_on_hane_telefon", "GSM 5321112233", "", "05321112233"},
                      NumaraVakasi{"bire_baslayan_on_hane_numara", "No 1234567890", "1234567890", ""},
                      NumaraVakasi{"arti_doksan", "Tel: +90 532 111 22 33", "", "05321112233"},
                      NumaraVakasi{"parantezli_sabit", "Tel: (312) 111 22 33", "", "03121112233"},
                      NumaraVakasi{"sonraki_telefon_degistirir", "Tel: 0532 111 22 33\nCep: 0533 222 33 44",
                                   "", "05332223344"},
                      // a phone shape inside a longer run of digits (a MERSİS number) is no phone
                      NumaraVakasi{"uzun_rakam_dizisi_telefon_degil", "Mersis No : 0123456789000015", "",
                                   ""}));

TEST(ArbKisi, TemsilciDenSonraTelefonTemsilcinin) {
    // The same plain phone label means different people depending on its place. Before the
    // representative's line it is the party's phone, after it the representative's. Were the
    // position ignored, the second number would replace 05550000000, as a later phone normally
    // does.
    const TarafGirdisi t = tek_kisi("BAŞVURUCU\nADI SOYADI : can\nTelefon 0555 000 00 00\nVekili: Av.Ali\n"
                                    "Tel: 0532 111 22 33");
    EXPECT_EQ(t.telefon, S("05550000000"));
    EXPECT_EQ(t.vekil, S("Av. Ali"));
    EXPECT_EQ(t.vekil_tel, S("05321112233"));
}

} // namespace

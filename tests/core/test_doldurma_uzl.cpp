// Auto-fill of the conciliation new-case page.
#include "core/doldurma/oto_doldur.h"

#include "doldurma_test_yardim.h"

using namespace mirvelta::doldurma;
using mirvelta::test::S;

namespace {

// Lets a table row be one literal. The sample document is passed to the engine directly, since it
// comes from a data file.
DoldurmaSonucu uzl(const char* metin) {
    return verileri_cek_uzl(S(metin));
}

// A missing key gives an empty string here, so an expected "" holds both for an absent field and
// for an empty one. Where absence itself matters, a test asks contains() or isEmpty() on the map.
// Latin-1 is enough for the keys, which are plain ASCII.
QString alan(const DoldurmaSonucu& s, const char* anahtar) {
    return s.alanlar.value(QString::fromLatin1(anahtar));
}

// Builds an expected party from role, name and identity number. The remaining fields keep their
// defaults, and a test sets the ones it expects before comparing the whole object.
TarafGirdisi taraf(const char* tur, const char* ad, const char* tckn = "") {
    TarafGirdisi t;
    t.tur = S(tur);
    t.ad_soyad = S(ad);
    t.tckn = S(tckn);
    return t;
}

TEST(UzlOtoDoldur, OrnekBelgeninTamami) {
    const DoldurmaSonucu s = verileri_cek_uzl(mirvelta::test::doldurma_verisi("uzl_tam.txt"));
    // A fatal check, because the remaining expectations mean little if the text was refused.
    ASSERT_TRUE(s.uygulanir);
    EXPECT_TRUE(s.sayfa_temizlenir);
    EXPECT_FALSE(s.arb_turu_bosaltilir);
    EXPECT_EQ(alan(s, "bassavcilik"), S("ÖRNEKKENT CUMHURİYET BAŞSAVCILIĞI"));
    EXPECT_EQ(alan(s, "sorusturma_no"), S("2024/1234"));
    EXPECT_EQ(alan(s, "uzlastirma_no"), S("2024/567"));
    EXPECT_EQ(alan(s, "gorevlendirme_tarihi"), S("11/03/2024"));
    EXPECT_EQ(alan(s, "suc"), S("Kasten Yaralama, Hakaret"));
    // Asked with contains(), since alan() would give "" both for a missing key and for an empty
    // value.
    EXPECT_FALSE(s.alanlar.contains(QStringLiteral("esas_no")));
    EXPECT_EQ(s.konu, S("Olay tarihinde şüphelinin müştekiye tokat attığı anlaşılmıştır."));

    // The list is indexed up to 2 below, so a wrong size has to end the test here.
    ASSERT_EQ(s.taraflar_listesi.size(), 3);
    TarafGirdisi can = taraf("Müşteki", "CAN ÖRNEK", "11111111110");
    can.baba = S("Kemal");
    can.anne = S("Ayşe");
    can.dogum = S("01/01/1990");
    can.adres = S("Gül Mah. 5. Sok. No: 3");
    can.telefon = S("05550000000");
    // A representative is stored as one string, "label: name (TC: number)". Without a number the
    // bracket stays and is empty, hence "(TC: )".
    can.vekil = S("Vekil: Av. DENİZ DENEME (TC: )");
    EXPECT_EQ(s.taraflar_listesi[0], can);
    TarafGirdisi emre = taraf("Şüpheli", "EMRE DENEME", "22222222220");
    emre.adres = S("Lale Sk. No: 7");
    EXPECT_EQ(s.taraflar_listesi[1], emre);
    TarafGirdisi selin = taraf("Şüpheli", "SELİN ÖRNEK");
    selin.adres = S("SELİN ÖRNEK, Çınar Cd. No: 1"); // the last-15-words rule keeps the name
    EXPECT_EQ(s.taraflar_listesi[2], selin);

    // The message is optional and is dereferenced in the next lines, so its absence must stop the
    // test.
    ASSERT_TRUE(s.mesaj);
    EXPECT_EQ(s.mesaj->tur, MesajTuru::Bilgi);
    EXPECT_EQ(s.mesaj->baslik, S("İşlem Tamam"));
    // The number in the text is that of the parties found, so it has to agree with the size
    // asserted above.
    EXPECT_EQ(s.mesaj->metin, S("Uzlaştırma verileri ayıklandı.\n3 taraf bulundu."));
}

// A text needs ten characters, not counting the blanks around it, before the page is touched. "
// 123456789 " is eleven characters long but has nine without its outer spaces and is refused;
// "1234567890" has exactly ten and is applied. A refused text must leave the page alone: no
// clearing, no fields, no summary, just the warning.
TEST(UzlOtoDoldur, KisaMetinSayfayiDegistirmez) {
    for (const char* metin : {"", "   \n ", "ŞÜPHELİ:", " 123456789 "}) {
        const DoldurmaSonucu s = uzl(metin);
        EXPECT_FALSE(s.uygulanir) << metin;
        EXPECT_FALSE(s.sayfa_temizlenir);
        EXPECT_TRUE(s.alanlar.isEmpty());
        // The summary is unset here. A long enough text without a summary gets a fixed sentence
        // instead, which the page would then show.
        EXPECT_FALSE(s.konu);
        ASSERT_TRUE(s.mesaj);
        EXPECT_EQ(s.mesaj->tur, MesajTuru::Uyari);
        EXPECT_EQ(s.mesaj->baslik, S("Uyarı"));
        EXPECT_EQ(s.mesaj->metin, S("Veri yok."));
    }
    // The lower limit itself is accepted, even though these digits hold nothing that can be
    // extracted.
    EXPECT_TRUE(uzl("1234567890").uygulanir);
}

// A text can be applied without anything being recognised in it. The page is then still cleared
// and the summary gets its fallback sentence, but the message is a warning instead of the usual
// information. Callers can therefore not take uygulanir as a sign that parties were found.
TEST(UzlOtoDoldur, EtiketsizMetin) {
    const DoldurmaSonucu s = uzl("Bu belgede tanınan hiçbir etiket bulunmuyor.");
    ASSERT_TRUE(s.uygulanir);
    EXPECT_TRUE(s.sayfa_temizlenir);
    EXPECT_TRUE(s.alanlar.isEmpty());
    EXPECT_EQ(s.konu, S("Özet otomatik ayrıştırılamadı."));
    EXPECT_TRUE(s.taraflar_listesi.isEmpty());
    ASSERT_TRUE(s.mesaj);
    EXPECT_EQ(s.mesaj->tur, MesajTuru::Uyari);
    EXPECT_EQ(s.mesaj->baslik, S("Uyarı"));
    EXPECT_EQ(s.mesaj->metin, S("Taraf bilgileri otomatik çekilemedi."));
}

// In the Turkish code page İ, Ş and Ğ have the byte values that the Western European one gives to
// Ý, Þ and Ð. Text decoded with the wrong page thus arrives as "BAÞSAVCILIÐI". The engine must map
// these letters back before it looks for labels, and the value it returns has the Turkish letters
// too.
TEST(UzlOtoDoldur, BatiAvrupaKodSayfasiHarfleri) {
    const DoldurmaSonucu s = uzl("T.C. ÖRNEKKENT CUMHURÝYET BAÞSAVCILIÐI");
    EXPECT_EQ(alan(s, "bassavcilik"), S("ÖRNEKKENT CUMHURİYET BAŞSAVCILIĞI"));
}

// One row: a label for failure output, the input text and the expected office. An expected ""
// means that no office is found.
struct BasVakasi {
    const char* ad;
    const char* metin;
    const char* bassavcilik;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failing row would be shown as the raw bytes of the object and not by
// its label.
void PrintTo(const BasVakasi& v, std::ostream* os) {
    *os << v.ad;
}

// TEST_P needs a fixture class of its own for each parameter type. It carries no state, so rows
// can't influence one another.
class UzlSavcilik : public ::testing::TestWithParam<BasVakasi> {};

TEST_P(UzlSavcilik, Deger) {
    EXPECT_EQ(alan(uzl(GetParam().metin), "bassavcilik"), S(GetParam().bassavcilik));
}

// The office is the text between a "T.C." and the first heading after it, heading included. With
// two "T.C." before the heading the nearer one counts: the court's own heading is passed over and
// "ÖRNEKKENT CUMHURİYET BAŞSAVCILIĞI" remains, without the case ending "NA". Line breaks, repeated
// blanks and no-break spaces shrink to one space, while the letter case of the text is kept. A
// heading that stands before "T.C." gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Tablo, UzlSavcilik,
    ::testing::Values(BasVakasi{"ornek", "T.C. ÖRNEKKENT CUMHURİYET BAŞSAVCILIĞI Uzlaştırma Bürosu",
                                "ÖRNEKKENT CUMHURİYET BAŞSAVCILIĞI"},
                      BasVakasi{"harf_duyarsiz", "t.c.\n Örnekkent Cumhuriyet\u00a0 Başsavcılığı x",
                                "Örnekkent Cumhuriyet Başsavcılığı"},
                      BasVakasi{"ilk_baslik", "T.C. A CUMHURİYET BAŞSAVCILIĞI B CUMHURİYET BAŞSAVCILIĞI",
                                "A CUMHURİYET BAŞSAVCILIĞI"},
                      BasVakasi{"baslik_tc_den_once", "CUMHURİYET BAŞSAVCILIĞI T.C. ÖRNEKKENT", ""},
                      // the heading names the office also without the dots of "T.C."
                      BasVakasi{"noktasiz_tc", "TC ÖRNEKKENT CUMHURİYET BAŞSAVCILIĞI",
                                "ÖRNEKKENT CUMHURİYET BAŞSAVCILIĞI"},
                      BasVakasi{"s_ş_degil", "T.C. ÖRNEKKENT CUMHURIYET BASSAVCILIGI", ""},
                      // a court letter: the court's own heading stands above the office's
                      BasVakasi{"mahkeme_basligi_once",
                                "T.C. ÖRNEKKENT 2. ASLİYE CEZA MAHKEMESİ ESAS NO : 2025/1 T.C. ÖRNEKKENT "
                                "CUMHURİYET BAŞSAVCILIĞINA",
                                "ÖRNEKKENT CUMHURİYET BAŞSAVCILIĞI"},
                      BasVakasi{"sonraki_tc_etkilemez",
                                "T.C. ÖRNEKKENT CUMHURİYET BAŞSAVCILIĞI x T.C. Kimlik No: 11111111110",
                                "ÖRNEKKENT CUMHURİYET BAŞSAVCILIĞI"}));

// One row with both numbers expected from the same text; "" stands for a number that must not be
// filled.
struct NumaraVakasi {
    const char* ad;
    const char* metin;
    const char* sorusturma;
    const char* uzlastirma;
};

void PrintTo(const NumaraVakasi& v, std::ostream* os) {
    *os << v.ad;
}

class UzlNumaralar : public ::testing::TestWithParam<NumaraVakasi> {};

// Both numbers are checked on each text, because the fallback for the conciliation number depends
// on what was taken as the investigation number.
TEST_P(UzlNumaralar, EtiketVeYedek) {
    const DoldurmaSonucu s = uzl(GetParam().metin);
    EXPECT_EQ(alan(s, "sorusturma_no"), S(GetParam().sorusturma));
    EXPECT_EQ(alan(s, "uzlastirma_no"), S(GetParam().uzlastirma));
}

// A labelled number wins over position: in "Büro No:2024/31 Soruşturma Evrak No : 2022/400" the
// investigation number is the second one. Without labels the first number is the investigation
// number and the last one the conciliation number, provided they differ; a lone 2024/5 fills just
// the first field. A labelled number may be from 2019. No word boundary is asked for in front of
// an unlabelled one, so "12024/5" gives 2024/5.
INSTANTIATE_TEST_SUITE_P(
    Tablo, UzlNumaralar,
    ::testing::Values(
        NumaraVakasi{"son_numara_uzlastirma", "xx Sor No 2024/5 ve 2023/9", "2024/5", "2023/9"},
        NumaraVakasi{"tek_numara_yalniz_sorusturma", "Soruşturma No: 2024/5 metin", "2024/5", ""},
        NumaraVakasi{"etiketler", "Hazırlık Numarası. 2023/77 ve Uzlaşma Dosya No 2024/8", "2023/77",
                     "2024/8"},
        NumaraVakasi{"etiket_ilk_numaradan_once_gelir", "Büro No:2024/31 Soruşturma Evrak No : 2022/400",
                     "2022/400", "2024/31"},
        NumaraVakasi{"etiketli_numara_202_olmak_zorunda_degil", "Soruşturma No 2019/4 dosya", "2019/4", ""},
        NumaraVakasi{"sinir_aranmaz", "kayıt 12024/5 diğer", "2024/5", ""},
        // "SORUSTURMA" is no label: S never matches Ş, so the first unlabelled number is taken
        NumaraVakasi{"s_ş_degil", "ve 2022/7 SORUSTURMA NO 2023/1", "2022/7", "2023/1"},
        // the investigation number is never guessed into the conciliation number as well
        NumaraVakasi{"ş_buyuk_kucuk", "ve 2022/7 SORUŞTURMA NO 2023/1", "2023/1", ""},
        NumaraVakasi{"numara_yok", "hiç numarası olmayan bir metin", "", ""}));

// One row; the expected date is in the form dd/MM/yyyy whatever separators the text uses, and ""
// means that no date is accepted.
struct TarihVakasi {
    const char* ad;
    const char* metin;
    const char* tarih;
};

void PrintTo(const TarihVakasi& v, std::ostream* os) {
    *os << v.ad;
}

class UzlGorevlendirmeTarihi : public ::testing::TestWithParam<TarihVakasi> {};

// The basic rule is that the latest valid date wins. Labels and excluded contexts, tested further
// down the table, take precedence over it.
TEST_P(UzlGorevlendirmeTarihi, EnGecGecerliTarih) {
    EXPECT_EQ(alan(uzl(GetParam().metin), "gorevlendirme_tarihi"), S(GetParam().tarih));
}

// Dates are compared as dates, not as text: "10/03/2024" sorts after "09/03/2025" as a string, yet
// the 2025 date must win. Days missing from the calendar are dropped, so 29.02.2023 is ignored
// while 29.02.2024 counts. 01.01.2020 and 01.01.2030 are real days but give nothing, so the year
// is limited as well. If several dates have an assignment label, the latest of those wins:
// 04.04.2025 is taken although an unlabelled 09.04.2025 follows. Row labels may repeat, as with
// "en_gec", because they are just printed and don't name the tests.
INSTANTIATE_TEST_SUITE_P(
    Tablo, UzlGorevlendirmeTarihi,
    ::testing::Values(
        TarihVakasi{"gecersizler", "tarihler 01.01.2020 31.02.2025 12.13.2024 metin", ""},
        TarihVakasi{"iki_haneye_tamamlanir", "Karar Tarihi : 4.3.2024 metin", "04/03/2024"},
        TarihVakasi{"bosluklu_karisik_ayirac", "5 / 6 - 2023 ve 1.1.2019", "05/06/2023"},
        TarihVakasi{"en_gec", "10.03.2024 09.03.2025 01.01.2021", "09/03/2025"},
        TarihVakasi{"artik_yil", "29.02.2023 28.02.2023 ve 29.02.2024", "29/02/2024"},
        TarihVakasi{"yildan_sonrasi_serbest", "tarih 12/01/20245 metin", "12/01/2024"},
        TarihVakasi{"2030_yok", "tarih 01.01.2030 metin", ""},
        // a labelled assignment date wins over later dates
        TarihVakasi{"gorevlendirme_tarihi", "Görevlendirme Tarihi: 01.04.2025 Karar 05.04.2025",
                    "01/04/2025"},
        TarihVakasi{"gorevlendirme", "Görevlendirme : 7.4.2025 ve 20.04.2025", "07/04/2025"},
        TarihVakasi{"tevdi", "Tevdi Tarihi : 3/4/2025 ve 10.04.2025", "03/04/2025"},
        TarihVakasi{"havale_noktali", "HAVALE TARİHİ....: 02.04.2025, 09.04.2025", "02/04/2025"},
        TarihVakasi{"etiketlilerin_en_gec",
                    "Havale Tarihi 02.04.2025 x Görevlendirme Tarihi 04.04.2025 y 09.04.2025", "04/04/2025"},
        // deadlines, offence, proposal, reply and birth dates are no assignment dates
        TarihVakasi{"tarihine_kadar", "Karar 01.04.2025, 30.04.2025 tarihine kadar", "01/04/2025"},
        TarihVakasi{"en_gec", "Karar 01.04.2025 en geç 30.04.2025 günü", "01/04/2025"},
        TarihVakasi{"etiketli_disindakiler",
                    "Karar 01.04.2025 Suç Tarihi: 05.04.2025 Teklif Tarihi : 06.04.2025 Cevap "
                    "Tarihi 07.04.2025 Doğum Tarihi 08.04.2025 09/04/2025 doğumlu SUÇ TARİHİ..: "
                    "10.04.2025",
                    "01/04/2025"},
        TarihVakasi{"hepsi_atlanirsa_bos", "Suç Tarihi 05.04.2025 ve 08.04.2025 tarihine kadar", ""}));

// One row; several offences are expected as one string joined by ", ", and "" means that none is
// accepted.
struct SucVakasi {
    const char* ad;
    const char* metin;
    const char* suc;
};

void PrintTo(const SucVakasi& v, std::ostream* os) {
    *os << v.ad;
}

class UzlSuc : public ::testing::TestWithParam<SucVakasi> {};

TEST_P(UzlSuc, Deger) {
    EXPECT_EQ(alan(uzl(GetParam().metin), "suc"), S(GetParam().suc));
}

INSTANTIATE_TEST_SUITE_P(
    Tablo, UzlSuc,
    ::testing::Values(
        SucVakasi{"durdurucusuz_son", "metin başı SUÇ: Tehdit", ""},
        SucVakasi{"ayni_deger_eklenmez", "SUÇ : Kasten Yaralama (TCK 86) SEVK SUÇ : kasten yaralama 2- Ali",
                  "Kasten Yaralama"},
        SucVakasi{"i_harfleri_ayni_deger", "SUÇ: tehdit KANUN x SUÇ. TEHDİT GÖZALTI", "Tehdit"},
        SucVakasi{"sirayla_birlesir", "SUÇ : hırsızlık SEVK SUÇ : Mala zarar verme KANUN",
                  "Hırsızlık, Mala Zarar Verme"},
        SucVakasi{"durdurucu_yakalama", "SUÇ : Yağma YAKALAMA tarihi", "Yağma"},
        SucVakasi{"durdurucu_tc", "SUÇ : Hırsızlık T.C. ÖRNEKKENT", "Hırsızlık"},
        SucVakasi{"durdurucu_davaci", "SUÇ : Mala Zarar Verme Davacı", "Mala Zarar Verme"},
        SucVakasi{"durdurucu_madde", "SUÇ : Hakaret 3. madde", "Hakaret"},
        SucVakasi{"durdurucu_suc_tarihi", "SUÇ : Tehdit SUÇ TARİHİ : 01.01.2024", "Tehdit"},
        SucVakasi{"iki_noktalar_silinir", "SUÇ : Tehdit: x 12- ab SEVK", "Tehdit X"},
        SucVakasi{"bitisik_madde_kesilir", "SUÇ : Tehdit 12-ab SEVK", "Tehdit"},
        SucVakasi{"kisa_deger", "SUÇ : Ab SEVK", ""}, SucVakasi{"uc_karakter_yeter", "SUÇ : Ala SEVK", "Ala"},
        SucVakasi{"s_ş_degil", "SUC : Hırsızlık SEVK", ""},
        SucVakasi{"etiket_iki_noktasiz", "SUÇ TARİHİ 01.01.2024 SEVK", ""},
        SucVakasi{"sonraki_yerler_de_durdurucusuz", "SUÇ : Hırsızlık SEVK SUÇ : Tehdit", "Hırsızlık"},
        // Turkish title case: no combining dot, dotless ı kept
        SucVakasi{"turkce_baslik_ışık", "SUÇ : IŞIK SEVK", "Işık"},
        SucVakasi{"turkce_baslik_tehdit", "SUÇ : TEHDİT SEVK", "Tehdit"},
        SucVakasi{"turkce_baslik_kucuk_i", "SUÇ : izinsiz dinleme-kayıt SEVK", "İzinsiz Dinleme-Kayıt"},
        // dotted leaders belong to the label
        SucVakasi{"noktali_etiket", "SUÇ.........: Tehdit SEVK", "Tehdit"},
        SucVakasi{"noktali_suc_tarihi", "SUÇ .. : Hakaret SUÇ TARİHİ..: 01.01.2025", "Hakaret"}));

// One row with the complete summary expected, including the full stop that the engine puts at the
// end.
struct OzetVakasi {
    const char* ad;
    const char* metin;
    const char* ozet;
};

void PrintTo(const OzetVakasi& v, std::ostream* os) {
    *os << v.ad;
}

class UzlOzet : public ::testing::TestWithParam<OzetVakasi> {};

// The summary can be unset, and comparing it directly with a string fails in that case too, so no
// separate check is needed.
TEST_P(UzlOzet, Deger) {
    EXPECT_EQ(uzl(GetParam().metin).konu, S(GetParam().ozet));
}

// The summary starts after an anchor phrase; "OLAYIN ÖZETİ" is preferred even when "GÖNDERME
// KARARI" comes earlier. It ends at the earliest closing phrase, so "A 5271 sayılı Kanunun B
// Uzlaşma teklifi" leaves "A.". Text before the first opening phrase, such as "İddiaya göre", is
// skipped. A final "olayda" or lower-case "anlaşılmakla" is turned into a finished sentence, but
// not in the middle of the text. Removed phrases leave their surrounding blanks, hence the double
// spaces expected. An anchor with nothing after it gives just ".".
INSTANTIATE_TEST_SUITE_P(
    Tablo, UzlOzet,
    ::testing::Values(
        OzetVakasi{"capa_yok", "hiçbir başlangıç ifadesi yok", "Özet otomatik ayrıştırılamadı."},
        OzetVakasi{"capa_sonda", "metnin sonunda GÖNDERME KARARI", "."},
        OzetVakasi{"capa_sirasi", "GÖNDERME KARARI aaa OLAYIN ÖZETİ bbb", "bbb."},
        OzetVakasi{"capa_harf_duyarsiz", "ilgi: soruşturma evrakı incelendi olay budur", "olay budur."},
        OzetVakasi{"bitis_ifadesi", "OLAYIN ÖZETİ Olay kısaca şöyledir Uzlaşma teklifi yapılacak",
                   "Olay kısaca şöyledir."},
        OzetVakasi{"en_erken_bitis", "OLAYIN ÖZETİ A 5271 sayılı Kanunun B Uzlaşma teklifi", "A."},
        OzetVakasi{"giris_atlanir_olayda", "OLAYIN ÖZETİ ilgi yazı. İddiaya göre şüpheli olayda",
                   "İddiaya göre şüpheli olayının gerçekleştiği anlaşılmıştır."},
        OzetVakasi{"en_erken_giris", "OLAYIN ÖZETİ x Şüphelinin y Olay tarihinde z",
                   "Şüphelinin y Olay tarihinde z."},
        OzetVakasi{"silinenler",
                   "OLAYIN ÖZETİ Müştekinin SUÇ TARİHİ 01.01.2024 günü, bilgileri yazılı şahıs ve ailesinin "
                   "evine girdiği,",
                   "Müştekinin  01.01.2024 günü,  evine girdiği."},
        OzetVakasi{"kanun_maddesi", "OLAYIN ÖZETİ Olay KANUN MADDESİ TCK 106 tehdit anlaşılmakla",
                   "Olay  TCK 106 tehdit anlaşılmıştır."},
        OzetVakasi{"kapanissiz_silinmez", "OLAYIN ÖZETİ A bilgileri yazılı B", "A bilgileri yazılı B."},
        OzetVakasi{"son_harf_duyarli", "OLAYIN ÖZETİ Olay ANLAŞILMAKLA", "Olay ANLAŞILMAKLA."},
        OzetVakasi{"anlasilmakla_sonda_degil", "OLAYIN ÖZETİ x anlaşılmakla ve", "x anlaşılmakla ve."},
        OzetVakasi{"olayda_virgullu", "OLAYIN ÖZETİ kavga olayda,",
                   "kavga olayının gerçekleştiği anlaşılmıştır."},
        OzetVakasi{"nokta_eklenmez", "OLAYIN ÖZETİ Olay oldu.", "Olay oldu."}));

// One run over «ROLE : piece»; the first party found.
TarafGirdisi ilk_taraf(const char* metin) {
    const DoldurmaSonucu s = uzl(metin);
    // The fatal ASSERT macros return without a value and can't be used in a function that returns
    // one, so this check lets the run go on. The text is printed to show which call failed.
    EXPECT_FALSE(s.taraflar_listesi.isEmpty()) << metin;
    // value(0) gives a default party for an empty list, so after a failed check the caller
    // compares empty fields and doesn't read past the end.
    return s.taraflar_listesi.value(0);
}

// The name ends at the identity number's label or at a separator, whichever the piece offers.
// Everything around it must go: the comma or semicolon before the label, an item marker such as
// "2-" in front, and a leading "Adı:".
TEST(UzlKisi, AdVirgulsuzVeNoktaliVirgulsuz) {
    EXPECT_EQ(ilk_taraf("MÜŞTEKİ : CAN ÖRNEK, TC: 11111111110").ad_soyad, S("CAN ÖRNEK"));
    EXPECT_EQ(ilk_taraf("MÜŞTEKİ : 2- CAN ÖRNEK; TC: 11111111110").ad_soyad, S("CAN ÖRNEK"));
    EXPECT_EQ(ilk_taraf("MÜŞTEKİ : Adı: CAN ÖRNEK TC: 11111111110").ad_soyad, S("CAN ÖRNEK"));
    // Two separators in a row are both removed; stripping a single character would leave "CAN
    // ÖRNEK;" as the name.
    EXPECT_EQ(ilk_taraf("MÜŞTEKİ : CAN ÖRNEK;, Gül Sok.").ad_soyad, S("CAN ÖRNEK"));
    // "TC" is case-sensitive: without it the name ends at the first comma
    const TarafGirdisi t = ilk_taraf("MÜŞTEKİ : CAN ÖRNEK tc: 11111111110, Gül Sok.");
    EXPECT_EQ(t.ad_soyad, S("CAN ÖRNEK tc: 11111111110"));
    // A lower-case "tc:" doesn't introduce an identity number either, so its digits remain part of
    // the name and the number field stays empty.
    EXPECT_TRUE(t.tckn.isEmpty());
    // a longer run of digits gives its first eleven
    EXPECT_EQ(ilk_taraf("MÜŞTEKİ : CAN ÖRNEK T.C. 1111111111099").tckn, S("11111111110"));
}

// The father is the run of words before "Oğlu" or "Kızı", and digits end that run. This keeps the
// identity number in front of it out of the name, whether or not a comma lies between them. The
// run may have several words, as in "Ali Rıza KIZI".
TEST(UzlKisi, BabaAdindaRakamYok) {
    EXPECT_EQ(ilk_taraf("MÜŞTEKİ : CAN ÖRNEK TC: 11111111110 Kemal Oğlu").baba, S("Kemal"));
    EXPECT_EQ(ilk_taraf("MÜŞTEKİ : CAN ÖRNEK TC: 11111111110, Kemal Oğlu").baba, S("Kemal"));
    EXPECT_EQ(ilk_taraf("MÜŞTEKİ : AYŞE ÖRNEK TC: 11111111110, Ali Rıza KIZI Fatma'den olma").baba,
              S("Ali Rıza"));
    // Nothing but the identity number stands before the last word here, so there is no name to
    // take and the father stays empty.
    EXPECT_EQ(ilk_taraf("MÜŞTEKİ : CAN ÖRNEK TC: 11111111110 Oglu").baba, S(""));
}

// Parents and birth date are read from free text after the name. The apostrophe before the suffix
// may be ', ’ or ´, since documents use all three. The birth date is returned with slashes even
// when it was written with dots.
TEST(UzlKisi, AnneVeDogum) {
    TarafGirdisi t =
        ilk_taraf("MÜŞTEKİ : CAN ÖRNEK TC: 11111111110, Kemal Oğlu Ayşe Nur´den olma, 01/01/1990 doğumlu");
    // The mother may have two names. The run must begin after "Oğlu", otherwise "Kemal" would end
    // up in it.
    EXPECT_EQ(t.anne, S("Ayşe Nur"));
    EXPECT_EQ(t.dogum, S("01/01/1990"));
    // "'den", "'dan", "'ten" and "'tan olma"; a dotted birth date is taken too, also with the place of
    // birth before "doğumlu"
    t = ilk_taraf("MÜŞTEKİ : CAN ÖRNEK TC: 11111111110, Kemal Oğlu Fatma'dan olma, 01.01.1990 doğumlu");
    EXPECT_EQ(t.anne, S("Fatma"));
    EXPECT_EQ(t.dogum, S("01/01/1990"));
    t = ilk_taraf("MÜŞTEKİ : EGE TUNÇ, TC: 11111111110, Serkan ve Derya oğlu, 15.06.2010 Tepebaşı doğumlu");
    // "Serkan ve Derya oğlu" names both parents before one word. The part before "ve" is the
    // father and the part after it the mother, although "olma" doesn't occur at all.
    EXPECT_EQ(t.baba, S("Serkan"));
    EXPECT_EQ(t.anne, S("Derya"));
    EXPECT_EQ(t.dogum, S("15/06/2010"));
    EXPECT_EQ(ilk_taraf("MÜŞTEKİ : CAN ÖRNEK TC: 11111111110, Kemal Oğlu Saadet'ten olma").anne, S("Saadet"));
    EXPECT_EQ(ilk_taraf("MÜŞTEKİ : CAN ÖRNEK TC: 11111111110, Kemal Oğlu Nurhayat’tan olma").anne,
              S("Nurhayat"));
    // a surname ending in "oğlu" opens no parents' text
    t = ilk_taraf("MÜŞTEKİ : ALİ KARAOĞLU (TC: 11111111110) Veli oğlu Ayşe'den olma, Gül Sok.");
    EXPECT_EQ(t.baba, S("Veli"));
    EXPECT_EQ(t.anne, S("Ayşe"));
    // without a father the run before "'den olma" is the mother
    t = ilk_taraf("MÜŞTEKİ : CAN ÖRNEK, Zeynep’den olma, 02/03/2001 Doğumlu");
    EXPECT_EQ(t.anne, S("Zeynep"));
    EXPECT_TRUE(t.dogum.isEmpty()); // "doğumlu" in lower case only
}

// One row; the address is expected exactly, with the blanks that removed phrases leave behind.
struct AdresVakasi {
    const char* ad;
    const char* metin;
    const char* adres;
};

void PrintTo(const AdresVakasi& v, std::ostream* os) {
    *os << v.ad;
}

class UzlAdres : public ::testing::TestWithParam<AdresVakasi> {};

// Just the first party's address is compared, so a row's text needs a single role label.
TEST_P(UzlAdres, Deger) {
    EXPECT_EQ(ilk_taraf(GetParam().metin).adres, S(GetParam().adres));
}

// After "nüfusa kayıtlı" or "nüfusuna kayıtlı" the address runs up to a word of residence (ikamet,
// adresinde, oturur), to the offence label or to the end of the piece. Without that phrase the
// last fifteen words before the word of residence are taken: "bir" to "on5" are exactly fifteen,
// which pushes the name out. With neither of them the whole piece is used, name included. Short
// texts therefore keep the name unless personal details such as a birth date come before the
// address.
INSTANTIATE_TEST_SUITE_P(
    Tablo, UzlAdres,
    ::testing::Values(
        AdresVakasi{"nufusa_kayitli_ikamet",
                    "MÜŞTEKİ : ALİ VELİ, Örnekkent nüfusa kayıtlı Gül Mah. No: 3 ikamet eder.",
                    "Gül Mah. No: 3"},
        AdresVakasi{"nufusa_kayitli_suc_etiketine_kadar",
                    "MÜŞTEKİ : ALİ VELİ, Örnekkent nüfusa kayıtlı Gül Mah. No: 3 SUÇ : x", "Gül Mah. No: 3"},
        AdresVakasi{"nufusa_kayitli_sona_kadar",
                    "MÜŞTEKİ : ALİ VELİ, Örnekkent nüfusa  kayıtlı Gül Mah. No: 3", "Gül Mah. No: 3"},
        AdresVakasi{
            "son_on_bes_kelime",
            "MÜŞTEKİ : ALİ VELİ, bir iki üç dört beş altı yedi sekiz dokuz on on1 on2 on3 on4 on5 oturur",
            "bir iki üç dört beş altı yedi sekiz dokuz on on1 on2 on3 on4 on5"},
        AdresVakasi{"ikamet_yoksa_tum_parca", "MÜŞTEKİ : ALİ VELİ, Gül Mah.", "ALİ VELİ, Gül Mah."},
        AdresVakasi{
            "silinenler",
            "MÜŞTEKİ : ALİ VELİ, Veli Oğlu Ayşe'den olma, 01/01/1990 doğumlu tarih Gül Mah. ikamet eder",
            // after the person's own fields ("… olma,", "… doğumlu,") the address starts there, without the
            // name; what follows is cleaned as before
            "Gül Mah."},
        AdresVakasi{"olma_kelime_icinde",
                    "MÜŞTEKİ : ALİ VELİ, Ayşe'den olma Kızı çocuğu Yolmaz Sok. 01.02.2003 doğumlu adresinde",
                    "ALİ VELİ,    Yz Sok."},
        AdresVakasi{
            "nufusuna_kayitli_adresinde",
            "MÜŞTEKİ : ALİ VELİ, Örnekkent nüfusuna kayıtlı, Gül Mah. No: 3 adresinde oturur. Tel: 0555 "
            "000 00 00",
            "Gül Mah. No: 3"},
        AdresVakasi{"nufusa_kayitli_oturur", "MÜŞTEKİ : ALİ VELİ, Örnekkent nüfusa kayıtlı Gül Mah. oturur.",
                    "Gül Mah."},
        AdresVakasi{"olmanin_dort_bicimi",
                    "MÜŞTEKİ : ALİ VELİ, Ayten'ten olma, Zeliha'dan olma Gül Sok. adresinde", "Gül Sok."}));

TEST(UzlKisi, Telefon) {
    // Text and expected number. Blanks, brackets and hyphens are dropped. A leading "+90" loses
    // its plus sign and keeps the 90, while a foreign number such as +49 keeps the plus. One digit
    // alone is no number, but "0532 1" still gives 05321. The length depends on the start: eleven
    // digits after a leading 0, ten when it begins with 5 and twelve with 90. This is what cuts
    // off the "2" of "0532 000 45 67 2 ŞÜPHELİ".
    const std::pair<const char*, const char*> vakalar[] = {
        {"Tel: 0555 000 00 00", "05550000000"},
        {"GSM 0555 000 00 00 / ev", "05550000000"},
        {"telefon:0532 1 ve", "05321"},
        {"Tel: 5", ""},
        {"Tel: +90 532 000 45 67", "905320004567"},
        {"Tel:+905320004567", "905320004567"},
        {"Tel: 0 (536) 000 12 34", "05360001234"},
        {"Tel: +90 (543) 000 96 97", "905430009697"},
        {"Tel: (0532) 111 22 33", "05321112233"},
        {"Tel: 0546-209-33-71", "05462093371"},
        {"Tel: +49 151 2345 6789", "+4915123456789"},
        // the number of a following item is not glued on
        {"Tel: 0532 000 45 67 2 ŞÜPHELİ", "05320004567"},
        {"Tel: 532 000 45 67 8", "5320004567"},
        {"Tel: +90 532 000 45 67 3", "905320004567"},
    };
    for (const auto& [parca, telefon] : vakalar) {
        // The joined string is a temporary that lives until the end of the full expression, so its
        // c_str() stays valid during the call. The pointer must not be stored for later use.
        EXPECT_EQ(ilk_taraf((std::string("MÜŞTEKİ : ALİ VELİ, ") + parca).c_str()).telefon, S(telefon))
            << parca;
    }
}

TEST(UzlKisi, KimlikNumarasiEtiketleri) {
    // The spellings of the identity label differ in dots, case, the words "Kimlik No" and the
    // colon. The last one also opens a bracket, which must not become part of the name.
    for (const char* etiket : {"TC:", "T.C.", "T.C. Kimlik No:", "TC Kimlik No", "TC KİMLİK NO :",
                               "Kimlik No:", "TCKN:", "TCKN", "T.C.K.N.:", "(T.C. Kimlik No: "}) {
        // The closing bracket follows the number for each label, although one label alone opens
        // it. The number must therefore be read the same with and without a matching bracket.
        const TarafGirdisi t =
            ilk_taraf((std::string("MÜŞTEKİ : CAN ÖRNEK ") + etiket + " 11111111110), Gül Sok.").c_str());
        EXPECT_EQ(t.tckn, S("11111111110")) << etiket;
        // The name is checked with the number because both depend on the same label: one that is
        // missed would leave its text in the name.
        EXPECT_EQ(t.ad_soyad, S("CAN ÖRNEK")) << etiket;
    }
}

TEST(UzlOtoDoldur, AyrikHarflerBirlestirilir) {
    // text of some PDF files: letters and combining marks apart (Ş as S and a cedilla)
    const QString ayrik = S("T.C. ÖRNEKKENT CUMHURİYET BAŞSAVCILIĞI ŞÜPHELİ : GÜLŞEN ÖZ, Gül Sok.")
                              .normalized(QString::NormalizationForm_D);
    // Makes sure that the input really is decomposed. QString compares code units, so the two
    // forms differ although they look alike. If they were equal, the test would pass without
    // trying the joining of letters.
    ASSERT_NE(ayrik, S("T.C. ÖRNEKKENT CUMHURİYET BAŞSAVCILIĞI ŞÜPHELİ : GÜLŞEN ÖZ, Gül Sok."));
    const DoldurmaSonucu s = verileri_cek_uzl(ayrik);
    // The expected values are in composed form. This shows that the letters are joined in the
    // result too and not just while labels are searched.
    EXPECT_EQ(alan(s, "bassavcilik"), S("ÖRNEKKENT CUMHURİYET BAŞSAVCILIĞI"));
    ASSERT_EQ(s.taraflar_listesi.size(), 1);
    EXPECT_EQ(s.taraflar_listesi[0].tur, S("Şüpheli"));
    EXPECT_EQ(s.taraflar_listesi[0].ad_soyad, S("GÜLŞEN ÖZ"));
}

// One row with the complete list of parties it must give; an empty list means that no label is
// recognised.
struct BolumVakasi {
    const char* ad;
    const char* metin;
    std::vector<std::pair<const char*, const char*>> taraflar; // role and name, in order
};

void PrintTo(const BolumVakasi& v, std::ostream* os) {
    *os << v.ad;
}

class UzlBolumler : public ::testing::TestWithParam<BolumVakasi> {};

TEST_P(UzlBolumler, RolVeAd) {
    const DoldurmaSonucu s = uzl(GetParam().metin);
    // Role and name are copied into pairs so that a single comparison covers number, order and
    // content, and a failure prints both lists.
    std::vector<std::pair<QString, QString>> bulunan;
    for (const TarafGirdisi& t : s.taraflar_listesi) {
        bulunan.emplace_back(t.tur, t.ad_soyad);
    }
    std::vector<std::pair<QString, QString>> beklenen;
    for (const auto& [rol, ad] : GetParam().taraflar) {
        beklenen.emplace_back(S(rol), S(ad));
    }
    EXPECT_EQ(bulunan, beklenen);
}

// A section starts at a role label and its items inherit the role: "1- ALİ VELİ, x 2) AYŞE KAYA"
// under ŞÜPHELİ gives two suspects. A label must begin at a word start and be followed by a colon.
// Plural and alternative forms are stored under one name, so "SUÇTAN ZARAR GÖRENLER" becomes
// Müşteki and the four child forms become SSÇ. Numbers belonging to an address don't split an
// item: "5. Sok." and "7. Daire" stay with the person, which is why a new address word has to be
// protected before it can be relied on.
INSTANTIATE_TEST_SUITE_P(
    Tablo, UzlBolumler,
    ::testing::Values(
        BolumVakasi{"musteki_supheli_tek_bolum",
                    "MÜŞTEKİ ŞÜPHELİ: ALİ VELİ, Gül Mah.",
                    {{"Müşteki Şüpheli", "ALİ VELİ"}}},
        BolumVakasi{"supheli_musteki_tireli",
                    "ŞÜPHELİ - MÜŞTEKİLER : ALİ VELİ, x",
                    {{"Şüpheli Müşteki", "ALİ VELİ"}}},
        BolumVakasi{"numarali_etiket",
                    "MÜŞTEKİ : ALİ VELİ, Gül Sok. 2-ŞÜPHELİ : AYŞE KAYA, Lale Sok.",
                    {{"Müşteki", "ALİ VELİ"}, {"Şüpheli", "AYŞE KAYA"}}},
        BolumVakasi{"coğul_ve_harf",
                    "Mağdurlar: ALİ VELİ, x Katilan : AYŞE KAYA, y",
                    {{"Mağdur", "ALİ VELİ"}, {"Katılan", "AYŞE KAYA"}}},
        BolumVakasi{"diger_roller",
                    "SUÇTAN ZARAR GÖRENLER: A1 BİR, x SANIK: A2 İKİ, x S.S.Ç: A3 ÜÇ, x SSÇLER : A4 DÖRT, x "
                    "SUÇA SÜRÜKLENEN ÇOCUK: A5 BEŞ, x İHBAR EDEN: A6 ALTI, x",
                    {{"Müşteki", "A1 BİR"},
                     {"Sanık", "A2 İKİ"},
                     {"SSÇ", "A3 ÜÇ"},
                     {"SSÇ", "A4 DÖRT"},
                     {"SSÇ", "A5 BEŞ"},
                     {"İhbar Eden", "A6 ALTI"}}},
        BolumVakasi{"kelime_icinde_etiket_yok", "XMÜŞTEKİ: ALİ VELİ, x", {}},
        BolumVakasi{"iki_noktasiz_etiket_yok", "ŞÜPHELİ ALİ VELİ, x", {}},
        BolumVakasi{"s_ş_degil", "SUPHELI: ALİ VELİ, x", {}},
        BolumVakasi{
            "vekili_etiket_degil", "MÜŞTEKİ : ALİ VELİ, x VEKİLİ: AYŞE KAYA", {{"Müşteki", "ALİ VELİ"}}},
        BolumVakasi{"madde_isaretleri",
                    "ŞÜPHELİ : 1- ALİ VELİ, x 2) AYŞE KAYA, y 3. CAN ÖZ, z",
                    {{"Şüpheli", "ALİ VELİ"}, {"Şüpheli", "AYŞE KAYA"}, {"Şüpheli", "CAN ÖZ"}}},
        BolumVakasi{"adres_numaralari_korunur",
                    "ŞÜPHELİ : ALİ VELİ, Gül Mah. 5. Sok. 3- Kat 2 7. Daire 4 9- Blok A",
                    {{"Şüpheli", "ALİ VELİ"}}},
        // the full words protect a marker too, so «3. Sokak 4» is no party
        BolumVakasi{
            "tam_kelimeler_korunur",
            "ŞÜPHELİ : ALİ VELİ, Gül 3. Sokak 4 ve 5. Sokağı 6. Cadde 7. Caddesi 8. Bulvarı 9. Mahallesi",
            {{"Şüpheli", "ALİ VELİ"}}},
        // a piece of four characters is skipped, one of five is read
        BolumVakasi{"dort_ve_bes_karakter",
                    "ŞÜPHELİ : 1- ABCD 2- ABCDE 3- ALİ VELİ, y",
                    {{"Şüpheli", "ABCDE"}, {"Şüpheli", "ALİ VELİ"}}},
        BolumVakasi{"kisa_ve_suclu_parcalar_atlanir",
                    "ŞÜPHELİ : 1- ab 2- Basit yaralama, x 3- ALİ VELİ, y",
                    {{"Şüpheli", "ALİ VELİ"}}},
        // a marker's number has at most two digits: ")" after an identity number ends no item
        BolumVakasi{"parantez_madde_isareti",
                    "MAĞDUR : AYŞE KAYA (TC: 33333333330) Veli Kızı",
                    {{"Mağdur", "AYŞE KAYA"}}},
        BolumVakasi{"uc_haneli_numara_madde_degil",
                    "ŞÜPHELİ : 1- ALİ VELİ, CMK 253. maddesi 2) AYŞE KAYA, x 123- y",
                    {{"Şüpheli", "ALİ VELİ"}, {"Şüpheli", "AYŞE KAYA"}}},
        BolumVakasi{
            "adres_kelimeleri_korunur",
            "ŞÜPHELİ : ALİ VELİ, Çamlık 2. Etap 4. Kısım 1. Bölge 4. Levent 3. Ada 12. Parsel 5. Km 2. "
            "Giriş 7. Sitesi",
            {{"Şüpheli", "ALİ VELİ"}}},
        // the words that make a piece no person count as whole words only
        BolumVakasi{"yasak_kelimeler_tam_kelime",
                    "ŞÜPHELİ : 1- MURAT SUCUOĞLU, x 2- AYŞE BASITLI, y 3- Basit yaralama suçu, z 4- SUÇ: x",
                    {{"Şüpheli", "MURAT SUCUOĞLU"}, {"Şüpheli", "AYŞE BASITLI"}}},
        // after the lawyer a numbered list goes on with parties of the section
        BolumVakasi{"temsilciden_sonra_taraflar",
                    "MÜŞTEKİ : 1- ALİ VELİ, x MÜŞTEKİ VEKİLİ : Av. CAN ÖZ 2- AYŞE KAYA, y 3- ECE SU, z",
                    {{"Müşteki", "ALİ VELİ"}, {"Müşteki", "AYŞE KAYA"}, {"Müşteki", "ECE SU"}}}));

// Representatives belong to the party named last before them, so ALİ VELİ gets none and AYŞE KAYA
// gets all. They are joined with " / " in order of appearance. CAN ÖZ occurs twice with the same
// label and number and is entered once.
TEST(UzlTemsilci, SonTarafaEklenir) {
    const DoldurmaSonucu s =
        uzl("MÜŞTEKİ : ALİ VELİ TC: 11111111110 ŞÜPHELİ : AYŞE KAYA, x VEKİL : Av. CAN ÖZ TC 22222222220 "
            "MÜDAFİİ : Av. DENİZ DENEME VEKİL : Av. CAN ÖZ TC 22222222220 VASİ: ZEYNEP KAYA, y");
    ASSERT_EQ(s.taraflar_listesi.size(), 2);
    EXPECT_TRUE(s.taraflar_listesi[0].vekil.isEmpty());
    EXPECT_EQ(s.taraflar_listesi[1].vekil, S("Vekil: Av. CAN ÖZ (TC: 22222222220) / Müdafii: Av. DENİZ "
                                             "DENEME (TC: ) / Vasi: ZEYNEP KAYA (TC: )"));
}

TEST(UzlTemsilci, NumarasiOlanVekilEtiketDegil) {
    // Role labels may carry a number ("2-ŞÜPHELİ"); a representative's label may not.
    const DoldurmaSonucu s = uzl("MÜŞTEKİ : ALİ VELİ, Gül Sok. 2-VEKİL : Av. CAN ÖZ TC 22222222220");
    ASSERT_EQ(s.taraflar_listesi.size(), 1); // the text stays in the complainant's section
    EXPECT_EQ(s.taraflar_listesi[0].tur, S("Müşteki"));
    EXPECT_TRUE(s.taraflar_listesi[0].vekil.isEmpty());
    // The same text without "2-" is the counter-check: it shows that the number in front, and
    // nothing else, kept the label from being recognised above.
    const DoldurmaSonucu ayri = uzl("MÜŞTEKİ : ALİ VELİ, Gül Sok. VEKİL : Av. CAN ÖZ TC 22222222220");
    ASSERT_EQ(ayri.taraflar_listesi.size(), 1);
    EXPECT_FALSE(ayri.taraflar_listesi[0].vekil.isEmpty());
}

TEST(UzlTemsilci, BaroMetniSilinirKisiKalir) {
    // The bar association may follow after a comma, in brackets, after a hyphen or with no
    // separator at all, with or without a register number. Its text must go without taking the
    // lawyer's name along. If no name is left, no entry is made, so the field is empty and not
    // "Vekil: (TC: )".
    const std::pair<const char*, const char*> vakalar[] = {
        {"VEKİL : Av. X, Örnekkent Barosu", "Vekil: Av. X (TC: )"},
        {"MÜDAFİİ : Av. Y (Örnekkent Barosu Sicil No 4521)", "Müdafii: Av. Y (TC: )"},
        {"VEKİL : Av. Z Ankara Barosu Sicil No: 45", "Vekil: Av. Z (TC: )"},
        {"VEKİL : Av. Ece Kara - Büyük Örnekkent Barosu", "Vekil: Av. Ece Kara (TC: )"},
        {"VEKİL : Örnekkent Barosu", ""}, // nothing but the bar: no person
    };
    for (const auto& [bolum, vekil] : vakalar) {
        const DoldurmaSonucu s = uzl((std::string("MÜŞTEKİ : ALİ VELİ, x ") + bolum).c_str());
        ASSERT_EQ(s.taraflar_listesi.size(), 1) << bolum;
        EXPECT_EQ(s.taraflar_listesi[0].vekil, S(vekil)) << bolum;
    }
}

// A role word directly before a representative's label must not open a section of that role, or
// "ŞÜPHELİ MÜDAFİİ" would add a suspect. The lawyer goes to the party named before, here the
// complainant, even when the label mentions another role. "MÜDAFİ" and "MÜDAFİİ" are stored alike.
TEST(UzlTemsilci, RoldenSonraTemsilciEtiketleri) {
    const std::pair<const char*, const char*> vakalar[] = {
        {"MÜŞTEKİ VEKİLİ : Av. A", "Vekil: Av. A (TC: )"},
        {"ŞÜPHELİ MÜDAFİİ : Av. B", "Müdafii: Av. B (TC: )"},
        {"SANIK MÜDAFİ: Av. C", "Müdafii: Av. C (TC: )"},
        {"KATILANLAR VEKİLİ : Av. D", "Vekil: Av. D (TC: )"},
        {"Şüpheli Vekili : Av. E", "Vekil: Av. E (TC: )"},
    };
    for (const auto& [etiket, vekil] : vakalar) {
        const DoldurmaSonucu s = uzl((std::string("MÜŞTEKİ : ALİ VELİ, x ") + etiket).c_str());
        ASSERT_EQ(s.taraflar_listesi.size(), 1) << etiket;
        EXPECT_EQ(s.taraflar_listesi[0].vekil, S(vekil)) << etiket;
    }
}

// In a numbered list after a representative's label, items that begin with "Av." are further
// representatives with the same label. The first item without it, "AYŞE KAYA", returns to the
// section that was open before and gets its role, Şüpheli.
TEST(UzlTemsilci, NumaraliAvukatlarTemsilciKalir) {
    const DoldurmaSonucu s = uzl("ŞÜPHELİ : ALİ VELİ, x VEKİL : 1- Av. A 2- Av. B 3- AYŞE KAYA, y");
    ASSERT_EQ(s.taraflar_listesi.size(), 2);
    EXPECT_EQ(s.taraflar_listesi[0].vekil, S("Vekil: Av. A (TC: ) / Vekil: Av. B (TC: )"));
    EXPECT_EQ(s.taraflar_listesi[1].tur, S("Şüpheli"));
    EXPECT_EQ(s.taraflar_listesi[1].ad_soyad, S("AYŞE KAYA"));
}

// With no earlier party to attach to, the representative becomes a party with the role "Vekil".
// The name then keeps its "AV." and the phone number is read as for other parties, so nothing from
// the text is lost.
TEST(UzlTemsilci, TaraftanOnceGelirseTaraf) {
    const DoldurmaSonucu s = uzl("VEKİL: AV. ALİ DENEME, Tel: 0555 111 22 33");
    ASSERT_EQ(s.taraflar_listesi.size(), 1);
    EXPECT_EQ(s.taraflar_listesi[0].tur, S("Vekil"));
    EXPECT_EQ(s.taraflar_listesi[0].ad_soyad, S("AV. ALİ DENEME"));
    EXPECT_EQ(s.taraflar_listesi[0].telefon, S("05551112233"));
}

TEST(UzlTekrar, AyniKimlikNumarasiBirlesir) {
    // Two mentions with the same number become one party, even with another party between them.
    // The first mention sets place, role and name; the later one fills fields that are still
    // empty. The second piece has sixteen words, so the fifteen-word limit drops just "ALİ" from
    // its address, and removing "Oğlu" leaves the blank before the comma.
    const DoldurmaSonucu s =
        uzl("MAĞDUR: ALİ VELİ TC: 11111111110, Gül Sok. ŞÜPHELİ : AYŞE KAYA, x "
            "MAĞDUR : ALİ V. TC: 11111111110, Veli Oğlu, Gül Sokak No 5 Örnekkent, Tel: 0555 000 00 00");
    ASSERT_EQ(s.taraflar_listesi.size(), 2);
    const TarafGirdisi& ali = s.taraflar_listesi[0];
    EXPECT_EQ(ali.tur, S("Mağdur"));
    EXPECT_EQ(ali.ad_soyad, S("ALİ VELİ")); // name and role stay
    EXPECT_EQ(ali.telefon, S("05550000000"));
    EXPECT_EQ(ali.baba, S("Veli"));
    // the longer address wins (the last 15 words of the second piece)
    EXPECT_EQ(ali.adres, S("V. TC: 11111111110, Veli , Gül Sokak No 5 Örnekkent, Tel: 0555 000 00 00"));
}

// Merging may add to a party but must not erase: the second mention has no father, and the one
// already read has to survive.
TEST(UzlTekrar, BabasizIkinciAnisBabayiKorur) {
    const DoldurmaSonucu s =
        uzl("MAĞDUR: ALİ VELİ TC: 11111111110, Veli Oğlu, Gül Sok. ŞÜPHELİ : AYŞE KAYA, x "
            "MAĞDUR : ALİ VELİ TC: 11111111110, Gül Sok.");
    ASSERT_EQ(s.taraflar_listesi.size(), 2);
    EXPECT_EQ(s.taraflar_listesi[0].baba, S("Veli"));
}

// Without an identity number, equal names don't prove that it is the same person, so both entries
// stay even though their texts are identical.
TEST(UzlTekrar, KimlikNumarasizAyniAdIkiKez) {
    const DoldurmaSonucu s = uzl("MAĞDUR: ALİ VELİ, x MAĞDUR: ALİ VELİ, x");
    EXPECT_EQ(s.taraflar_listesi.size(), 2);
}

} // namespace

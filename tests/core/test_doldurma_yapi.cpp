// The auto-fill rules that read a document's structure first: lines and labels, sections that end at any
// label, party tables, headers carrying their value, companies, people, dates in words, numbers, office,
// subject and dispute kind, in both modes.
#include "core/doldurma/belge_yapisi.h"
#include "core/doldurma/metin_bicimi.h"
#include "core/doldurma/oto_doldur.h"

#include "doldurma_test_yardim.h"

using namespace mirvelta;
using namespace mirvelta::doldurma;
using mirvelta::test::S;

namespace {

// Runs the conciliation extractor on a literal. Each call starts from the text alone, so a test
// can hold several small documents without one affecting the next.
DoldurmaSonucu uzl(const char* metin) {
    return verileri_cek_uzl(S(metin));
}

// The second argument stays default-built, so the mediation expectations below hold for a call
// that passes nothing but the text.
DoldurmaSonucu arb(const char* metin) {
    return verileri_cek_arb(S(metin), {});
}

// value() gives an empty string for a key that was never set, so a comparison with empty text
// passes both for a missing field and for one stored empty.
QString alan(const DoldurmaSonucu& s, const char* anahtar) {
    return s.alanlar.value(QString::fromLatin1(anahtar));
}

// Joins role and name as "Müşteki:ANNA BERG" in list order. One comparison then checks the number
// of parties, their order, their roles and their names together.
QStringList adlar(const DoldurmaSonucu& s) {
    QStringList l;
    for (const TarafGirdisi& t : s.taraflar_listesi) {
        l << t.tur + u':' + t.ad_soyad;
    }
    return l;
}

} // namespace

// ---- conciliation ----

TEST(UzlYapi, BolumHerEtikettenBiter) {
    // The interpreter, the court's numbered orders and the signature are no parties and end the section
    // before them; the interpreter's identity number is not the foreign suspect's.
    const DoldurmaSonucu s =
        uzl("MÜŞTEKİ : ANNA BERG, Pasaport No: X1234567, Tel: +49 151 2345 6789\n"
            "TERCÜMAN : YUSUF ER, TC: 17283946510, Tel: 0532 700 81 44\n"
            "ŞÜPHELİ : CAN ÖZ, TC: 28394057162, Gül Mah. No: 9 Kepez/ANTALYA adresinde oturur.\n"
            "SANIK MÜDAFİİ : Av. TOLGA ERDEM\n"
            "GEREĞİ DÜŞÜNÜLDÜ:\n"
            "1- Dosyanın uzlaştırma bürosuna gönderilmesine,\n"
            "2- Duruşmanın 16.10.2025 günü saat 09:40'a ertelenmesine,\n"
            "3- Tarafların duruşmaya davetine,\n"
            "Zabıt Katibi 123456 Hakim 98765");
    // The roles are stored in title case although the text has them in capitals, while the names
    // keep their capitals.
    EXPECT_EQ(adlar(s), (QStringList{"Müşteki:ANNA BERG", "Şüpheli:CAN ÖZ"}));
    // The checks below index the list directly, so the test has to stop here if a party is
    // missing.
    ASSERT_EQ(s.taraflar_listesi.size(), 2);
    // A party with no national number gets the passport number in the same tckn field.
    EXPECT_EQ(s.taraflar_listesi[0].tckn, S("X1234567"));
    // Spaces go, but the plus sign and the country code stay: "+49 151 2345 6789" becomes
    // "+4915123456789".
    EXPECT_EQ(s.taraflar_listesi[0].telefon, S("+4915123456789"));
    // "SANIK MÜDAFİİ" fills the representative of the party above it, although that party is
    // labelled ŞÜPHELİ. The lawyer's line has no identity number, and the bracket is still
    // written, with nothing after "TC:".
    EXPECT_EQ(s.taraflar_listesi[1].vekil, S("Müdafii: Av. TOLGA ERDEM (TC: )"));
    // The address starts after the identity number and ends before "adresinde oturur"; neither
    // belongs to the stored value.
    EXPECT_EQ(s.taraflar_listesi[1].adres, S("Gül Mah. No: 9 Kepez/ANTALYA"));
}

// Guardian and lawyer lines open no party of their own. They go to the party above them, even
// where their wording would suit another one: "SSÇ MÜDAFİİ" lands on the second party here, not on
// the child in the first section.
TEST(UzlYapi, VeliVeVekilEtiketleriVeAnneBaba) {
    const DoldurmaSonucu s =
        uzl("MAĞDUR ÇOCUK : ZEHRA POLAT, T.C. Kimlik No: 40321765894, Yunus ve Gülay kızı, 08.03.2012 Mersin "
            "doğumlu, Çiftlikköy Mah. No: 5 Yenişehir/MERSİN adresinde oturur.\n"
            "VELİSİ : GÜLAY POLAT, TC: 40321765702, Tel: 0538 220 67 89\n"
            "MÜŞTEKİ - ŞÜPHELİ : TAYFUN ERGİN, TC: 36925814703\n"
            "VEKİLİ : Av. BURAK SEZER\n"
            "SSÇ MÜDAFİİ : Av. SİBEL KORKMAZ (CMK)");
    ASSERT_EQ(s.taraflar_listesi.size(), 2);
    const TarafGirdisi& c = s.taraflar_listesi[0];
    // The label "MAĞDUR ÇOCUK" is reduced to the plain role.
    EXPECT_EQ(c.tur, S("Mağdur"));
    // "Yunus ve Gülay kızı" holds both parents in one phrase: the first name is the father, the
    // second the mother.
    EXPECT_EQ(c.baba, S("Yunus"));
    EXPECT_EQ(c.anne, S("Gülay"));
    // Conciliation stores dates with slashes, so 08.03.2012 becomes 08/03/2012. The birthplace
    // that follows is not part of the value.
    EXPECT_EQ(c.dogum, S("08/03/2012"));
    EXPECT_TRUE(c.telefon.isEmpty()); // the guardian's phone is not the child's
    // Unlike the lawyer lines above and below, the guardian's line has an identity number, and it
    // is kept inside the brackets.
    EXPECT_EQ(c.vekil, S("Veli: GÜLAY POLAT (TC: 40321765702)"));
    // Two roles joined by a hyphen describe one person. The result is a single party whose role
    // holds both words without the hyphen, not two parties with the same name.
    EXPECT_EQ(s.taraflar_listesi[1].tur, S("Müşteki Şüpheli"));
    // Two representatives of one party share the field, joined by " / " in the order of the text.
    // Each keeps its own title, and the note "(CMK)" is dropped.
    EXPECT_EQ(s.taraflar_listesi[1].vekil,
              S("Vekil: Av. BURAK SEZER (TC: ) / Müdafii: Av. SİBEL KORKMAZ (TC: )"));
}

// One company written in two ways has to give one and the same result. The acting person stands
// before the address in the first text and after it in the second, so the rules cannot rely on a
// fixed order within the section.
TEST(UzlYapi, SirketYetkilisiTemsilciHucresine) {
    for (const char* metin :
         {"MÜŞTEKİ : EGE LOJİSTİK LİMİTED ŞİRKETİ (Vergi No: 3250417896, MERSİS No: 0325041789600015) adına "
          "yetkili ŞÜKRÜ BALCI (TC: 22334455660), Kazımdirik Mah. 372/8 Sok. No: 4 Bornova/İZMİR. Tel: 0232 "
          "462 "
          "18 90",
          "MÜŞTEKİ : EGE LOJİSTİK LİMİTED ŞİRKETİ, Vergi No: 3250417896, Kazımdirik Mah. 372/8 Sok. No: 4 "
          "Bornova/İZMİR adresinde mukim, şirketi temsilen müdür ŞÜKRÜ BALCI (TC: 22334455660) Tel: 0232 462 "
          "18 "
          "90"}) {
        const DoldurmaSonucu s = uzl(metin);
        // The person acting for the company must not become a second party. The text is printed
        // with each check because both wordings run through the same lines.
        ASSERT_EQ(s.taraflar_listesi.size(), 1) << metin;
        const TarafGirdisi& t = s.taraflar_listesi[0];
        EXPECT_EQ(t.ad_soyad, S("EGE LOJİSTİK LİMİTED ŞİRKETİ")) << metin;
        // The tckn field takes the company's ten-digit tax number. Two other numbers compete for
        // it: the sixteen-digit MERSİS number, which contains the same ten digits after a leading
        // zero, and the identity number of the person acting for the company.
        EXPECT_EQ(t.tckn, S("3250417896")) << metin;
        // "372/8" inside the address has the shape of a file number or a fraction and must stay.
        // The value ends at the province, before the full stop in one text and before "adresinde
        // mukim" in the other.
        EXPECT_EQ(t.adres, S("Kazımdirik Mah. 372/8 Sok. No: 4 Bornova/İZMİR")) << metin;
        // The digit groups are joined: "0232 462 18 90" becomes "02324621890".
        EXPECT_EQ(t.telefon, S("02324621890")) << metin;
        // The title is "Yetkili" for both texts, although the second one introduces the person
        // with "temsilen müdür".
        EXPECT_EQ(t.vekil, S("Yetkili: ŞÜKRÜ BALCI (TC: 22334455660)")) << metin;
    }
}

TEST(UzlYapi, NumaralarEtiketlerineGore) {
    // An empty expected string means the field must stay unfilled; alan() returns the same empty
    // text for a missing key.
    struct Vaka {
        const char* metin;
        const char* sorusturma;
        const char* uzlastirma;
        const char* esas;
    };
    // Label and number may come in either order. In the last row 2022/7 stands before the label
    // and 2023/1 after it; the one after it wins and the other is not used for any of the three
    // fields.
    const Vaka vakalar[] = {
        // the number before its label; abbreviated labels
        {"2025/17702 Soruşturma\n2025/2954 Uzlaştırma", "2025/17702", "2025/2954", ""},
        {"Sor. No: 2025/30417   Uzl. No: 2025/5562", "2025/30417", "2025/5562", ""},
        // a prosecution-phase letter: the docket is read, the indictment is never the conciliation number
        {"Esas No : 2025/655\nSayı : 2025/655 Esas\nBaşsavcılığının 2024/99123 soruşturma, 2025/11290 "
         "iddianame "
         "numaralı iddianamesi",
         "2024/99123", "", "2025/655"},
        {"ESAS NO : 2025/77\nSoruşturma No : 2025/3120", "2025/3120", "", "2025/77"},
        // a number labelled as the investigation's is not guessed into the conciliation number
        {"ve 2022/7 SORUŞTURMA NO 2023/1", "2023/1", "", ""},
    };
    for (const Vaka& v : vakalar) {
        const DoldurmaSonucu s = uzl(v.metin);
        // The three fields are checked in each row, also where two of them are expected empty. A
        // number copied into a second field therefore fails the test even when the right field
        // holds it too.
        EXPECT_EQ(alan(s, "sorusturma_no"), S(v.sorusturma)) << v.metin;
        EXPECT_EQ(alan(s, "uzlastirma_no"), S(v.uzlastirma)) << v.metin;
        EXPECT_EQ(alan(s, "esas_no"), S(v.esas)) << v.metin;
    }
}

TEST(UzlYapi, SavcilikBasliktan) {
    // The first row spreads the office over two lines, which are joined. The next two rows end in
    // a case suffix or go on with the bureau's name, and the result is cut back to the bare
    // office: "BAŞSAVCILIĞINA" gives "BAŞSAVCILIĞI".
    const std::pair<const char*, const char*> vakalar[] = {
        {"T.C.\nESKİŞEHİR\nCUMHURİYET BAŞSAVCILIĞI\nUzlaştırma Bürosu", "ESKİŞEHİR CUMHURİYET BAŞSAVCILIĞI"},
        {"T.C.\nANKARA 27. ASLİYE CEZA MAHKEMESİ\nEsas No : 2025/655\nANKARA CUMHURİYET BAŞSAVCILIĞI "
         "UZLAŞTIRMA "
         "BÜROSU'NA",
         "ANKARA CUMHURİYET BAŞSAVCILIĞI"},
        {"T.C.\nÖRNEKKENT CUMHURİYET BAŞSAVCILIĞINA", "ÖRNEKKENT CUMHURİYET BAŞSAVCILIĞI"},
        // inside a sentence the phrase names no office
        {"T.C.\nBURSA 12. ASLİYE CEZA MAHKEMESİ\ndosyanın uzlaştırma işlemleri için Bursa Cumhuriyet "
         "Başsavcılığı Uzlaştırma Bürosuna GÖNDERİLMESİNE, Ankara Cumhuriyet Başsavcılığının iddianamesi",
         ""},
    };
    for (const auto& [metin, buro] : vakalar) {
        EXPECT_EQ(alan(uzl(metin), "bassavcilik"), S(buro)) << metin;
    }
}

TEST(UzlYapi, GorevlendirmeTarihi) {
    // The rows go from the clearest source to the weakest: a line with the assignment label, a
    // plain "Tarih" line, and last a text with no label, where the date closing the text is taken.
    // Month names are turned into numbers, so "17 Temmuz 2025" gives 17/07/2025.
    const std::pair<const char*, const char*> vakalar[] = {
        {"Görevlendirme Tarihi : 17 Temmuz 2025\nSuç Tarihi / 30.05.2025", "17/07/2025"},
        {"Tarih: 23 Haziran 2025\nSUÇ : Hakaret", "23/06/2025"},
        // the document's own date, not the hearing's
        {"Tarih : 26.06.2025\n24.06.2025 tarihli duruşmada karar verildi.\n2- Duruşmanın 16.10.2025 günü "
         "saat "
         "09:40'a ertelenmesine",
         "26/06/2025"},
        {"karar verildi. Duruşmanın 16.10.2025 günü saat 09:40'a ertelenmesine, 03.07.2025", "03/07/2025"},
    };
    for (const auto& [metin, tarih] : vakalar) {
        // In the first row the offence date stands on the next line with a label of its own, so
        // taking just any labelled date would give 30/05/2025.
        EXPECT_EQ(alan(uzl(metin), "gorevlendirme_tarihi"), S(tarih)) << metin;
    }
}

TEST(UzlYapi, SucSatirdanVeOzet) {
    // The value may follow a slash, a tab or a colon and ends with its line. "Suç Tarihi" starts
    // with the same word but is another label. In the third row the comma stays, since two
    // offences are named, and the article in brackets goes.
    const std::pair<const char*, const char*> suclar[] = {
        {"Suç Adı / Basit Yaralama\nSuç Tarihi / 30.05.2025", "Basit Yaralama"},
        {"Suç\tTehdit\nGörevlendirme Tarihi\t21.07.2025", "Tehdit"},
        {"SUÇ : Tehdit, Hakaret (TCK 125/1)\nSUÇ TARİHİ : 21.04.2025", "Tehdit, Hakaret"},
        {"SUÇ : Hakaret\nTARAF BİLGİLERİ\n1 MAĞDUR : ELİF DEMİR", "Hakaret"},
        {"SUÇ : Kasten Yaralama\n\nGEREĞİ DÜŞÜNÜLDÜ:\n1- Sanığa", "Kasten Yaralama"},
    };
    for (const auto& [metin, suc] : suclar) {
        EXPECT_EQ(alan(uzl(metin), "suc"), S(suc)) << metin;
    }
    // A summary loses its heading and runs to the next label, which may follow directly or after a
    // blank line. The date at the start of the first sentence belongs to the summary and stays.
    const std::pair<const char*, const char*> ozetler[] = {
        {"OLAY ÖZETİ : 27.03.2025 günü kafede tartışma çıktığı iddia edilmiştir.\nMÜŞTEKİLER :\n1- A B",
         "27.03.2025 günü kafede tartışma çıktığı iddia edilmiştir."},
        {"İddianamede özetle: Sanığın katılanı yaraladığı iddia edilmiştir.\n\nKATILAN : MELEK ARSLAN",
         "Sanığın katılanı yaraladığı iddia edilmiştir."},
        // "şüphelinin" inside the sentence does not cut its start away
        {"SORUŞTURMA EVRAKI İNCELENDİ: Otelde tartışma çıktığı, şüphelinin müştekiye hakaret ettiği iddia "
         "olunmuştur.\nMÜŞTEKİ : A B",
         "Otelde tartışma çıktığı, şüphelinin müştekiye hakaret ettiği iddia olunmuştur."},
        {"OLAYIN ÖZETİ: Çocuğun yaraladığı anlaşılmıştır.\nSuç Adı / Kasten Yaralama",
         "Çocuğun yaraladığı anlaşılmıştır."},
    };
    for (const auto& [metin, ozet] : ozetler) {
        // konu is an optional, so a summary that was not found fails here instead of passing as
        // empty text.
        EXPECT_EQ(uzl(metin).konu, S(ozet)) << metin;
    }
}

TEST(UzlYapi, TarafTablolari) {
    // tab-separated cells, and one cell per line as a system prints them (a "-" cell is empty)
    for (const char* metin :
         {"Rolü\tAdı Soyadı\tTC Kimlik No\tBaba Adı\tAnne Adı\tDoğum Tarihi\tAdres\tTelefon\n"
          "Müşteki\tHAVVA ÖZTÜRK\t62037418592\tMahmut\tEsma\t03/03/1970\tGül Sok. No: 6 Şahinbey/GAZİANTEP\t"
          "05322016677\n"
          "Şüpheli\tİSMAİL ARIKAN\t73148529603\tBekir\tNaciye\t14/07/1968\tHoşgör Mah. No: 10 "
          "Şehitkamil/GAZİANTEP\t-\nBu çıktı 21.07.2025 tarihinde alınmıştır.",
          "Sıfatı\nAdı Soyadı\nTC Kimlik No\nBaba Adı\nAna Adı\nDoğum Tarihi\nAdres\nTelefon\n"
          "Müşteki\nHAVVA ÖZTÜRK\n62037418592\nMahmut\nEsma\n03/03/1970\nGül Sok. No: 6 Şahinbey/GAZİANTEP\n"
          "05322016677\n"
          "Şüpheli\nİSMAİL ARIKAN\n73148529603\nBekir\nNaciye\n14/07/1968\nHoşgör Mah. No: 10 "
          "Şehitkamil/GAZİANTEP\n-\nSayfa 1/1"}) {
        // In the second text the eight header lines set the width of a row, and the lines after
        // them are read in groups of eight. The dash still takes up its place in the group
        // although it stands for no value.
        const DoldurmaSonucu s = uzl(metin);
        // The printout line and the page number that follow the last row must not turn into a
        // third party.
        ASSERT_EQ(adlar(s), (QStringList{"Müşteki:HAVVA ÖZTÜRK", "Şüpheli:İSMAİL ARIKAN"})) << metin;
        const TarafGirdisi& t = s.taraflar_listesi[0];
        EXPECT_EQ(t.tckn, S("62037418592"));
        // Parents are known only by their column here, as no phrase tells father from mother. The
        // mother's header is "Anne Adı" in one text and "Ana Adı" in the other.
        EXPECT_EQ(t.baba, S("Mahmut"));
        EXPECT_EQ(t.anne, S("Esma"));
        EXPECT_EQ(t.dogum, S("03/03/1970"));
        EXPECT_EQ(t.adres, S("Gül Sok. No: 6 Şahinbey/GAZİANTEP"));
        EXPECT_EQ(t.telefon, S("05322016677"));
        // Neither the dash nor the first row's number may appear as this party's phone.
        EXPECT_TRUE(s.taraflar_listesi[1].telefon.isEmpty());
    }
}

// ---- mediation ----

TEST(ArbYapi, BasliktakiAdVeParantezliNotlar) {
    const DoldurmaSonucu s = arb("BAŞVURAN : MUSA TEKİN (T.C. Kimlik No: 15975345682)\n"
                                 "Adres : Yenidoğan Mah. Şehit Er Sok. No: 18 İzmit / KOCAELİ\n"
                                 "Telefon : 0546-209-33-71\n"
                                 "Vekili : Av. ZEYNEP ARSLAN\n"
                                 "Vekil Adresi : Ömerağa Mah. Alemdar Cad. No: 5 İzmit / KOCAELİ\n"
                                 "Vekil Tel : 0262 321 44 55\n"
                                 "Vekil KEP Adresi : zeynep.arslan@hs01.kep.tr\n"
                                 "KARŞI TARAF 1 : DEMİRÇELİK SANAYİ A.Ş. (Asıl İşveren)\n"
                                 "Vergi No : 2910384756\n"
                                 "KARŞI TARAFLAR :\n"
                                 "1) Adı Soyadı : Emre Bozkurt (Kiracı)\n"
                                 "TC Kimlik No : 32547698103\n"
                                 "UYUŞMAZLIK KONUSU\n"
                                 "Başvurucunun iş sözleşmesinin karşı taraf tarafından feshedildiği "
                                 "iddiasıyla alacaklarının tahsili.");
    // Three parties come from two kinds of heading: a numbered one with the name on its own line,
    // and a plural one followed by a numbered list. The lawyer's lines count as details of the
    // first party.
    ASSERT_EQ(s.taraflar_listesi.size(), 3);
    const TarafGirdisi& b = s.taraflar_listesi[0];
    // "BAŞVURAN" and "BAŞVURUCU" are two labels for one role, which is stored under the second.
    EXPECT_EQ(b.tur, S("Başvurucu"));
    EXPECT_EQ(b.ad_soyad, S("MUSA TEKİN"));
    EXPECT_EQ(b.tckn, S("15975345682"));
    // The expected text goes through format_metin as well, so this checks which words are taken
    // and leaves their final form to that function. The lawyer's address further down must not
    // replace this one.
    EXPECT_EQ(b.adres, format_metin(S("Yenidoğan Mah. Şehit Er Sok. No: 18 İzmit / KOCAELİ")));
    // Hyphens are removed like spaces: "0546-209-33-71" becomes "05462093371".
    EXPECT_EQ(b.telefon, S("05462093371"));
    // Mediation stores the bare name, without the title and the "(TC: )" bracket that conciliation
    // adds.
    EXPECT_EQ(b.vekil, S("Av. ZEYNEP ARSLAN"));
    // The lawyer's phone has its own field, so it cannot overwrite the party's number found above.
    EXPECT_EQ(b.vekil_tel, S("02623214455"));
    // The note in brackets after the name is dropped, but the dots of "A.Ş." belong to the name
    // and stay.
    EXPECT_EQ(s.taraflar_listesi[1].ad_soyad, S("DEMİRÇELİK SANAYİ A.Ş."));
    EXPECT_EQ(s.taraflar_listesi[1].tckn, S("2910384756"));
    // Names of people are stored in capitals, so "Emre Bozkurt (Kiracı)" gives "EMRE BOZKURT".
    EXPECT_EQ(s.taraflar_listesi[2].ad_soyad, S("EMRE BOZKURT"));
    // The plural heading still gives each party in its list the singular role.
    EXPECT_EQ(s.taraflar_listesi[2].tur, S("Karşı Taraf"));
    EXPECT_EQ(s.konu,
              format_metin(S("Başvurucunun iş sözleşmesinin karşı taraf tarafından feshedildiği iddiasıyla "
                             "alacaklarının tahsili.")));
}

TEST(ArbYapi, TurSatirindanSonrakiBolumKonuDegil) {
    // After "Uyuşmazlık Türü : <kind>" the subject is looked for in the next lines, never in a party's
    // section header that carries the name.
    const DoldurmaSonucu s = arb("Uyuşmazlık Türü: İşçi - İşveren\n\nBAŞVURAN : MUSA TEKİN (T.C. Kimlik No: "
                                 "15975345682)\nAdres : Gül Sok. No: 18 İzmit / KOCAELİ");
    EXPECT_EQ(s.alanlar.value(QStringLiteral("uyusmazlik_turu")), S("İşçi - İşveren"));
    // The optional has to be unset, not merely empty: no subject was found at all.
    EXPECT_FALSE(s.konu.has_value());
    // Looking for the subject must not use up the section header, so the party is still read from
    // it.
    ASSERT_EQ(s.taraflar_listesi.size(), 1);
    EXPECT_EQ(s.taraflar_listesi[0].ad_soyad, S("MUSA TEKİN"));
}

TEST(ArbYapi, BasliktakiAdEtiketKelimesiIcerebilir) {
    // a name holding the letters of a field label ("TEL", "TC") is still the name
    const DoldurmaSonucu s =
        arb("BAŞVURAN : AYŞE ÖZTELLİ ATCI (TC: 11111111110)\nKARŞI TARAF : Adı Soyadı: ece su");
    ASSERT_EQ(s.taraflar_listesi.size(), 2);
    EXPECT_EQ(s.taraflar_listesi[0].ad_soyad, S("AYŞE ÖZTELLİ ATCI"));
    EXPECT_EQ(s.taraflar_listesi[0].tckn, S("11111111110"));
    // The header's line holds another label before the name. "Adı Soyadı:" is skipped and only
    // "ece su" is taken, in capitals.
    EXPECT_EQ(s.taraflar_listesi[1].ad_soyad, S("ECE SU"));
    // a foreign phone keeps its country code
    const DoldurmaSonucu y = arb("BAŞVURUCU\nADI SOYADI : anna berg\nTelefon : +49 151 2345 6789");
    ASSERT_EQ(y.taraflar_listesi.size(), 1);
    EXPECT_EQ(y.taraflar_listesi[0].telefon, S("+4915123456789"));
}

TEST(ArbYapi, SirketYetkilisiTemsilciOlur) {
    const DoldurmaSonucu s = arb("KARŞI TARAF\nKurum Adı : HARRAN PAMUK A.Ş.\nVergi No : 4630817259\n"
                                 "Yetkili : Şube Müdürü Cemil Bozdağ (TC: 54017293764)\n"
                                 "BAŞVURUCU\nADI SOYADI : Ali Veli\nYetkili : Ece Su\n");
    ASSERT_EQ(s.taraflar_listesi.size(), 2);
    // Both the job title before the name and the identity number after it are removed. The letter
    // case stays as written, unlike that of a party's name.
    EXPECT_EQ(s.taraflar_listesi[0].vekil, S("Cemil Bozdağ"));
    // The section holds a ten-digit tax number and an eleven-digit identity number but no phone,
    // and neither of them may be taken for one.
    EXPECT_TRUE(s.taraflar_listesi[0].telefon.isEmpty());
    // a person (no tax number) has no one acting for them here
    EXPECT_TRUE(s.taraflar_listesi[1].vekil.isEmpty());
    // a lawyer stays the representative
    const DoldurmaSonucu v =
        arb("BAŞVURUCU : ANADOLU AMBALAJ A.Ş.\nVergi Kimlik No : 0680129453\n"
            "Temsilen Yönetim Kurulu Başkanı : HALUK TÜRKMEN\nVekili : Av. SELİM KARAKAYA\n");
    ASSERT_EQ(v.taraflar_listesi.size(), 1);
    // The board chairman's line comes first in the text, yet the lawyer is kept: a lawyer outranks
    // a company officer whatever the order.
    EXPECT_EQ(v.taraflar_listesi[0].vekil, S("Av. SELİM KARAKAYA"));
}

TEST(ArbYapi, BasAlanlari) {
    // A null pointer marks a field the text does not give; the check below turns it into an empty
    // string.
    struct Vaka {
        const char* metin;
        const char* buro;
        const char* no;
        const char* tarih;
        const char* tur;
    };
    // The rows mix full forms with single lines, so each field has to be found without the others.
    // In the printout, "Arabuluculuk Bürosu" alone on a line is a label, and the office is the
    // line under it.
    const Vaka vakalar[] = {
        {"İSTANBUL ANADOLU ARABULUCULUK BÜROSU'NA\nBAŞVURU NUMARASI : 2025/40211\nBAŞVURU TARİHİ : 11 Nisan "
         "2025",
         "İSTANBUL ANADOLU ARABULUCULUK BÜROSU", "2025/40211", "11.04.2025", nullptr},
        // a form printout: each label alone, its value on the next line
        {"Arabuluculuk Bürosu\nMANİSA ARABULUCULUK BÜROSU\nBaşvuru Numarası\n2025/9051\nBaşvuru "
         "Tarihi\n16.06.2025\n"
         "Uyuşmazlık Türü\nTüketici",
         "MANİSA ARABULUCULUK BÜROSU", "2025/9051", "16.06.2025", "Tüketici"},
        {"Uyuşmazlık Türü : İşçi - İşveren", nullptr, nullptr, nullptr, "İşçi - İşveren"},
        // a kind phrase in a heading, by the keywords of the deadline table
        {"ZORUNLU ARABULUCULUK BAŞVURU FORMU (KİRA)\nBAŞVURUCU\nADI SOYADI : a b", nullptr, nullptr, nullptr,
         "Kira"},
        {"TARIMSAL ÜRETİM SÖZLEŞMESİNDEN KAYNAKLANAN UYUŞMAZLIK BAŞVURUSU", nullptr, nullptr, nullptr,
         "Tarımsal Üretim"},
        {"ORTAKLIĞIN GİDERİLMESİ BAŞVURUSU\nDOSYA TÜRÜ : Ortaklığın Giderilmesi (İzale-i Şuyu)", nullptr,
         nullptr, nullptr, "Ortaklığın Giderilmesi (İzale-i Şuyu)"},
    };
    for (const Vaka& v : vakalar) {
        const DoldurmaSonucu s = arb(v.metin);
        // Shared by the four fields so that a failure shows both the text and the key; without the
        // key, the rows would be hard to tell apart.
        const auto kontrol = [&](const char* anahtar, const char* beklenen) {
            EXPECT_EQ(s.alanlar.value(QString::fromLatin1(anahtar)), beklenen ? S(beklenen) : QString())
                << v.metin << " " << anahtar;
        };
        // Mediation reuses the conciliation keys: the mediation office is found under
        // "bassavcilik" and the application number under "sorusturma_no".
        kontrol("bassavcilik", v.buro);
        kontrol("sorusturma_no", v.no);
        // Dates in this mode are written with dots, 11.04.2025, where the conciliation fields use
        // slashes.
        kontrol("basvuru_tarihi", v.tarih);
        kontrol("uyusmazlik_turu", v.tur);
    }
}

TEST(ArbYapi, TarafTablolari) {
    for (const char* metin :
         {"Sıfatı | Adı Soyadı / Unvanı | TCKN / VKN | Adres | Telefon\n"
          "Başvurucu | SERDAR ÖZKAYA | 52014736985 | Kule Cad. No: 14 Selçuklu / KONYA | 0532 641 20 20\n"
          "Karşı Taraf | EV TEKNİK LTD. ŞTİ. | 4820193756 | Ankara Cad. No: 90 Selçuklu / KONYA | 0236 231 "
          "77 00\n"
          "Talep Konusu : Alacağın ödenmesi hususundaki uyuşmazlığın çözümü için başvurulmuştur.",
          "Taraf Sıfatı\nAdı Soyadı / Unvan\nTC Kimlik No / Vergi No\nAdres\nTelefon\n"
          "Başvurucu\nSERDAR ÖZKAYA\n52014736985\nKule Cad. No: 14 Selçuklu / KONYA\n05326412020\n"
          "Karşı Taraf\nEV TEKNİK LTD. ŞTİ.\n4820193756\nAnkara Cad. No: 90 Selçuklu / KONYA\n02362317700\n"
          "Sayfa 1 / 1"}) {
        // The same two parties come once as rows split by "|" and once with one cell per line
        // under five header lines.
        const DoldurmaSonucu s = arb(metin);
        // What follows the last row, a subject line in one text and a page number in the other,
        // must not be read as another party.
        ASSERT_EQ(s.taraflar_listesi.size(), 2) << metin;
        EXPECT_EQ(s.taraflar_listesi[0].tur, S("Başvurucu"));
        EXPECT_EQ(s.taraflar_listesi[0].ad_soyad, S("SERDAR ÖZKAYA"));
        // One column serves people and companies, so eleven digits here and ten digits in the
        // second row both end up in tckn.
        EXPECT_EQ(s.taraflar_listesi[0].tckn, S("52014736985"));
        EXPECT_EQ(s.taraflar_listesi[0].telefon, S("05326412020"));
        EXPECT_EQ(s.taraflar_listesi[1].tur, S("Karşı Taraf"));
        EXPECT_EQ(s.taraflar_listesi[1].tckn, S("4820193756"));
        EXPECT_EQ(s.taraflar_listesi[1].adres, format_metin(S("Ankara Cad. No: 90 Selçuklu / KONYA")));
    }
}

// ---- the reader itself ----

TEST(BelgeYapisi, YaziylaTarihVeYabanciTelefon) {
    // Month names are matched in capitals and in small letters, including the Turkish letters in
    // "EYLÜL" and "mayıs".
    const QList<yapi::TarihYeri> t =
        yapi::yaziyla_tarihler(TrMetin(S("3 EYLÜL 2025 ve 31 Şubat 2025, 9 mayıs 2025")));
    ASSERT_EQ(t.size(), 2); // 31 February is no date
    // Dates come back in the order of the text, with the impossible one left out, so the third
    // date written is the second in the list.
    EXPECT_EQ(t[0].tarih, QDate(2025, 9, 3));
    EXPECT_EQ(t[1].tarih, QDate(2025, 5, 9));
    EXPECT_EQ(yapi::yabanci_telefon(S("Tel: +44 7700 900123")), S("+447700900123"));
    // A number with Turkey's own code +90 is not foreign, and neither is one starting with 0. Both
    // give an empty result here.
    EXPECT_FALSE(yapi::yabanci_telefon(S("Tel: +90 533 402 17 65")));
    EXPECT_FALSE(yapi::yabanci_telefon(S("Tel: 0533 402 17 65")));
}

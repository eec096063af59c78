/*
 * Checks the wording of a conciliation report: the identity, meeting, statement and signature
 * texts made from the parties, the pop-up's data and the report type. The helpers that choose the
 * side, recognise legal persons and label representatives are tested on their own with tables of
 * inputs. The block tests then compare the texts built from whole parties. Tabs, line breaks and
 * party order are compared exactly in many places, so a change of spacing in the texts shows up
 * here as a failure.
 */
#include "core/belgeler/uzl_rapor_metinleri.h"

#include <gtest/gtest.h>

using namespace mirvelta;
using namespace mirvelta::belgeler::uzl;

namespace {

// Builds a party from plain literals. The defaults describe a natural person with an eleven-digit
// number, an address, a phone and no representative. An omitted or empty argument is stored as a
// string, so these tests cover empty values rather than missing ones.
TarafSatiri taraf(const char* tur, const char* ad, const char* tc = "12345678901", const char* adres = "Adres",
                  const char* tel = "5551112233", const char* vekil = "") {
    TarafSatiri t;
    t.tur = QString::fromUtf8(tur);
    t.ad_soyad = QString::fromUtf8(ad);
    t.tckn = QString::fromUtf8(tc);
    t.adres = QString::fromUtf8(adres);
    t.telefon = QString::fromUtf8(tel);
    t.vekil = QString::fromUtf8(vekil);
    return t;
}

QString u(const char* s) {
    return QString::fromUtf8(s);
}

TEST(UzlRaporMetinleri, NoTargetPartiesGiveFourEmptyTexts) {
    // Data and a type are passed on purpose: without parties they must not produce any text.
    const RaporMetinleri m = rapor_metinlerini_hazirla({}, QVariantMap{{"konu", "x"}}, u("Edimli"));
    EXPECT_TRUE(m.kimlik_blok.isEmpty());
    EXPECT_TRUE(m.gorusme_blok.isEmpty());
    EXPECT_TRUE(m.kabul_blok.isEmpty());
    EXPECT_TRUE(m.imza_blok.isEmpty());
}

TEST(UzlRaporMetinleri, ComplainantSideComesFirstInEveryText) {
    // Table order: suspect, complainant, child, complainant without phone.
    const std::vector<TarafSatiri> t = {
        taraf("Şüpheli", "Ali Kaya", "11111111111", "Merkez Mah. 1", "5550000001", "Av. Ayşe Demir"),
        taraf("Müşteki", "Zeynep Ak", "22222222222", "Yeni Mah. 2", "5550000002"),
        taraf("SSÇ", "Can Er", "33333333333", "Eski Mah. 3", "", "Velisi Hasan Er"),
        taraf("Müşteki", "Deniz Su", "44444444444", "", ""),
    };
    // The table mixes the sides, and the result must list both complainants before the suspect and
    // the child. Within a side the table order stays: Zeynep Ak before Deniz Su, Ali Kaya before
    // Can Er.
    const RaporMetinleri m = rapor_metinlerini_hazirla(t, std::nullopt, u("Edimsiz"));
    // Numbers run per side and not per role: Can Er is the second party on the suspect side and
    // becomes "SSÇ-2" although he is the only one with that role. An empty address keeps its line
    // with nothing after the colon, whereas a party without a representative gets no such line.
    EXPECT_EQ(m.kimlik_blok,
              u("Müşteki-1 :\n\tAdı ve Soyadı\t\t: Zeynep Ak\n\tT.C. Kimlik No\t: 22222222222\n\tAdresi\t\t\t: Yeni Mah. 2"
                "\n\n"
                "Müşteki-2 :\n\tAdı ve Soyadı\t\t: Deniz Su\n\tT.C. Kimlik No\t: 44444444444\n\tAdresi\t\t\t: "
                "\n\n"
                "Şüpheli-1 :\n\tAdı ve Soyadı\t\t: Ali Kaya\n\tT.C. Kimlik No\t: 11111111111\n\tAdresi\t\t\t: Merkez Mah. 1"
                "\n\tVekili\t\t: Av. Ayşe Demir"
                "\n\n"
                "SSÇ-2 :\n\tAdı ve Soyadı\t\t: Can Er\n\tT.C. Kimlik No\t: 33333333333\n\tAdresi\t\t\t: Eski Mah. 3"
                "\n\tVelisi\t\t: Velisi Hasan Er"));
    const QStringList g = m.gorusme_blok.split('\n');
    // Fatal, because the entries are read by index below. Four parties give one line each.
    ASSERT_EQ(g.size(), 4);
    EXPECT_EQ(g[0], u("Müşteki Zeynep Ak ile 5550000002 nolu telefon/yüz yüze yapılan görüşmede kendisine "
                      "uzlaşmanın mahiyeti anlatılarak teklif formu tefhim edilmiş, Müşteki uzlaşmak istediğini "
                      "beyan etmiştir."));
    // An empty phone is written as "Belirtilmedi", so the sentence does not show a gap.
    EXPECT_TRUE(g[1].startsWith(u("Müşteki Deniz Su ile Belirtilmedi nolu telefon/yüz yüze")));
    EXPECT_EQ(g[2], u("Şüpheli Ali Kaya ile yapılan görüşmede kendisine uzlaşmanın mahiyeti anlatılarak teklif "
                      "formu tefhim edilmiş, Şüpheli uzlaşmak istediğini beyan etmiştir."));
    EXPECT_TRUE(g[3].startsWith(u("SSÇ Can Er ile yapılan görüşmede kendisine"))) << g[3].toStdString();
    // The sentence for the suspect side has no phone part at all, so the child's empty phone must
    // not bring in "Belirtilmedi" either.
    EXPECT_FALSE(g[3].contains(u("nolu telefon")));
    const QStringList k = m.kabul_blok.split('\n');
    ASSERT_EQ(k.size(), 4);
    EXPECT_EQ(k[0], u("Müşteki Zeynep Ak ile yapılan görüşmede, Şüpheli/Sanık ile edimsiz olarak uzlaşmayı kabul "
                      "ettiğini, Şüpheli/Sanık'tan maddi ve manevi herhangi bir talebinin olmadığını beyan "
                      "etmiştir."));
    // Each side's statement speaks of the other one: the child's names "Müşteki/Mağdur", the
    // complainant's names "Şüpheli/Sanık".
    EXPECT_EQ(k[3], u("SSÇ Can Er ile yapılan görüşmede Müşteki/Mağdur ile edimsiz olarak uzlaşmayı kabul "
                      "ettiğini, Müşteki/Mağdur'dan maddi ve manevi herhangi bir talebinin olmadığını beyan "
                      "etmiştir."));
    // Parties are separated by a blank line here, with the role and the name on one line and no
    // number after the role.
    EXPECT_EQ(m.imza_blok, u("Müşteki\t\t\t\t:Zeynep Ak\n\nMüşteki\t\t\t\t:Deniz Su\n\nŞüpheli\t\t\t\t:Ali Kaya\n\n"
                             "SSÇ\t\t\t\t:Can Er"));
}

// A role counts as the complainant side when it contains one of the known words, so "Müşteki
// Şüpheli" counts too. The match is case-sensitive, which is why "MÜŞTEKİ" falls on the other
// side, as does an empty role.
TEST(UzlRaporMetinleri, SidesKeepTheLetterCaseOfTheRole) {
    struct Durum {
        const char* rol;
        bool musteki;
    };
    for (const Durum& d : std::initializer_list<Durum>{{"Müşteki", true},
                                                       {"Müşteki Şüpheli", true},
                                                       {"Mağdur", true},
                                                       {"Katılan", true},
                                                       {"Suçtan Zarar Gören", true},
                                                       {"Davacı", true},
                                                       {"MÜŞTEKİ", false},
                                                       {"Şüpheli", false},
                                                       {"Suça Sürüklenen Çocuk", false},
                                                       {"", false}}) {
        EXPECT_EQ(musteki_tarafi_mi(u(d.rol)), d.musteki) << d.rol;
    }
}

// Either sign is enough: a number of ten digits or a company or office word in the name. "12345
// 6789" is ten characters long but holds nine digits and a space, so it does not count as a tax
// number.
TEST(UzlRaporMetinleri, LegalPersonMarksStandAsWordsWithIFolded) {
    struct Durum {
        const char* ad;
        const char* tc;
        bool tuzel;
    };
    for (const Durum& d : std::initializer_list<Durum>{
             {"Ali Veli", "1234567890", true},        // ten digits: a tax number
             {"Ali Veli", "12345678901", false},
             {"Ali Veli", "12345 6789", false},
             {"HASAN YILMAZ", "", false},             // "SAN" inside a name
             {"Hasan Sancar", "", false},
             {"Örnekkent Belediyesi", "", true},      // mixed case, suffix, i/İ folded
             {"ÖRNEKKENT BELEDİYESİ", "", true},
             {"Ak Ltd. Şti.", "", true},
             {"Ak Limited Şirketi", "", true},
             {"Deniz San. ve Tic. A.Ş.", "", true},
             {"Deniz Sanayi ve Ticaret", "", true},
             {"Yıldız Holding", "", true},
             {"Kara Bankası", "", true},
             {"İl Sağlık Müdürlüğü", "", true},
             {"Adalet Bakanlığı", "", true},
             {"Tica Yılmaz", "", false},
             {"Aşti Kaya", "", false},
         }) {
        // The near misses matter as much as the hits: "Sancar", "Tica" and "Aşti" resemble the
        // marks "San.", "Tic." and "Şti." but must remain natural persons.
        EXPECT_EQ(tuzel_kisi_mi(u(d.ad), u(d.tc)), d.tuzel) << d.ad;
    }
    const RaporMetinleri m =
        rapor_metinlerini_hazirla({taraf("Müşteki", "Örnek Ltd. Şti.", "1234567890")}, std::nullopt, {});
    // A legal person's block swaps the labels: title and tax number take the place of name and
    // identity number.
    EXPECT_TRUE(m.kimlik_blok.contains(u("\tÜnvanı\t\t: Örnek Ltd. Şti.\n\tVergi No\t: 1234567890")));
}

// The label follows a word in the representative's text, whatever its case or place: "av.Mehmet"
// has no blank after the mark, and "(velisi)" stands at the end. "Havva" and "Davut" contain the
// letters "av" but do not make a lawyer. When no word fits, the label is "Temsilcisi".
TEST(UzlRaporMetinleri, RepresentativeLabels) {
    struct Durum {
        const char* vekil;
        const char* etiket;
    };
    for (const Durum& d : std::initializer_list<Durum>{{"Av. Mehmet Kaya", "Vekili"},
                                                       {"av.Mehmet", "Vekili"},
                                                       {"Avukat Ece Su", "Vekili"},
                                                       {"Veli Hasan Er", "Velisi"},
                                                       {"Havva Yılmaz", "Temsilcisi"},
                                                       {"Davut Kaya (velisi)", "Velisi"},
                                                       {"Vasi Ayşe", "Vasisi"},
                                                       {"Kanuni temsilci Ali", "Kanuni Temsilcisi"},
                                                       {"KANUNİ Ali", "Kanuni Temsilcisi"},
                                                       {"Ali Demir", "Temsilcisi"}}) {
        EXPECT_EQ(temsilci_etiketi(u(d.vekil)), u(d.etiket)) << d.vekil;
    }
    // A representative of blanks only adds no line.
    const RaporMetinleri m = rapor_metinlerini_hazirla({taraf("Şüpheli", "A B", "1", "x", "1", "   ")}, {}, {});
    // Heading, name, number and address make four lines and so three line breaks. A fourth break
    // would mean that the blanks had produced a representative line.
    EXPECT_EQ(m.kimlik_blok.count('\n'), 3);
}

// Each case runs the same three parties and compares the complete statement text, including the
// separators between parties. These differ by type: a line break, a line break with a tab, or a
// blank line with a tab.
TEST(UzlRaporMetinleri, StatementsByReportType) {
    // Two complainants make it visible whether a sentence is repeated for the whole side or given
    // to one named person.
    const std::vector<TarafSatiri> t = {taraf("Müşteki", "Zeynep Ak"), taraf("Müşteki", "Deniz Su"),
                                        taraf("Şüpheli", "Ali Kaya")};
    struct Durum {
        const char* ad;
        // An empty optional means that no pop-up data came, which is not the same as an empty map.
        // "Edimli" and "Kismi" fall back to the "Edimsiz" sentences without data, while "Kismi"
        // with data refuses for those not ticked.
        std::optional<QVariantMap> veri;
        // No type and a type without a branch of its own, such as "Saglandi_Edimli", are both
        // expected to give the "Edimsiz" sentences.
        std::optional<QString> tip;
        QString beklenen;
    };
    // The two sides have separate sentences that differ in more than the names: this one has a
    // comma after "görüşmede", the suspect's has none.
    const QString edimsiz_m = u(" ile yapılan görüşmede, Şüpheli/Sanık ile edimsiz olarak uzlaşmayı kabul ettiğini, "
                                "Şüpheli/Sanık'tan maddi ve manevi herhangi bir talebinin olmadığını beyan etmiştir.");
    const QString edimsiz_s = u(" ile yapılan görüşmede Müşteki/Mağdur ile edimsiz olarak uzlaşmayı kabul ettiğini, "
                                "Müşteki/Mağdur'dan maddi ve manevi herhangi bir talebinin olmadığını beyan etmiştir.");
    const QString edimsiz = u("Müşteki Zeynep Ak") + edimsiz_m + '\n' + u("Müşteki Deniz Su") + edimsiz_m + '\n' +
                            u("Şüpheli Ali Kaya") + edimsiz_s;
    // Used in the "Kismi" cases for complainants who are not in "anlasanlar_listesi". The refusal
    // is worded differently for each side, so the suspect needs the next text.
    const QString ret_m = u(" ile yapılan görüşmede; kendisine sunulan teklifi KABUL ETMEDİĞİNİ beyan etmiştir.");
    const QString ret_s = u(" ile yapılan görüşmede; uzlaşma teklifini KABUL ETMEDİĞİNİ beyan etmiştir.");
    // The general refusal of "Saglanamadi", the same for both sides. It also stands in for a side
    // whose own statement is empty: with "supheli_beyan" given as an empty text, Ali Kaya still
    // gets this sentence.
    const QString olumsuz = u(" yapılan görüşmeler sonucunda uzlaşma teklifini KABUL ETMEMİŞTİR.");
    // In the "Kismi" cases each party is judged by its own name. Ticking "Deniz Su" leaves Zeynep
    // Ak refusing, and ticking Ali Kaya leaves both complainants refusing. The additional entry
    // "Deniz" matches no party's full name and changes nothing. When "kismi_konu" is missing, the
    // sentence uses 'belirtilen edim' instead.
    const std::vector<Durum> durumlar = {
        {"no type", std::nullopt, std::nullopt, edimsiz},
        {"Edimsiz", QVariantMap{}, u("Edimsiz"), edimsiz},
        {"Edimli without data", std::nullopt, u("Edimli"), edimsiz},
        {"Kismi without data", std::nullopt, u("Kismi"), edimsiz},
        {"another subtype", std::nullopt, u("Saglandi_Edimli"), edimsiz},
        {"Edimli",
         QVariantMap{{"konu", u("5.000 TL ödeme")}},
         u("Edimli"),
         u("Müşteki Zeynep Ak ile yapılan görüşmede; Şüpheli ile '5.000 TL ödeme' şartı ile uzlaşmayı kabul "
           "ettiğini, Şüpheliden bundan başka maddi ve manevi bir talebinin olmadığını beyan etmiştir.\n\t"
           "Müşteki Deniz Su ile yapılan görüşmede; Şüpheli ile '5.000 TL ödeme' şartı ile uzlaşmayı kabul "
           "ettiğini, Şüpheliden bundan başka maddi ve manevi bir talebinin olmadığını beyan etmiştir.\n\t"
           "Şüpheli Ali Kaya ile yapılan görüşmede; Müştekinin talebi olan '5.000 TL ödeme' hususunu kabul "
           "ettiğini, müştekiden maddi ve manevi bir talebinin olmadığını beyan etmiştir.")},
        {"Kismi, nobody ticked",
         QVariantMap{{"kismi_konu", u("özür")}},
         u("Kismi"),
         u("Müşteki Zeynep Ak") + ret_m + u("\n\n\tMüşteki Deniz Su") + ret_m + u("\n\n\tŞüpheli Ali Kaya") + ret_s},
        {"Kismi, one complainant ticked, no subject",
         QVariantMap{{"anlasanlar_listesi", QStringList{u("Deniz Su"), u("Deniz")}}},
         u("Kismi"),
         u("Müşteki Zeynep Ak") + ret_m +
             u("\n\n\tMüşteki Deniz Su ile yapılan görüşmede; Şüpheli ile 'belirtilen edim' edimi karşılığında "
               "uzlaşmayı KABUL ETTİĞİNİ, bundan başka maddi ve manevi bir talebinin olmadığını beyan etmiştir."
               "\n\n\tŞüpheli Ali Kaya") +
             ret_s},
        {"Kismi, suspect ticked",
         QVariantMap{{"kismi_konu", u("özür")}, {"anlasanlar_listesi", QStringList{u("Ali Kaya")}}},
         u("Kismi"),
         u("Müşteki Zeynep Ak") + ret_m + u("\n\n\tMüşteki Deniz Su") + ret_m +
             u("\n\n\tŞüpheli Ali Kaya ile yapılan görüşmede; Müştekinin talebi olan 'özür' edimini yerine "
               "getirmeyi KABUL ETTİĞİNİ, Müştekiden maddi veya manevi herhangi bir talebinin olmadığını beyan "
               "etmiştir.")},
        {"Saglanamadi, no data", std::nullopt, u("Saglanamadi"),
         u("Müşteki Zeynep Ak") + olumsuz + u("\nMüşteki Deniz Su") + olumsuz + u("\nŞüpheli Ali Kaya") + olumsuz},
        {"Saglanamadi, complainant statement",
         QVariantMap{{"musteki_beyan", u("zararının karşılanmasını istediğini")}, {"supheli_beyan", u("")}},
         u("Saglanamadi"),
         u("Müşteki Zeynep Ak ile yapılan görüşmede; zararının karşılanmasını istediğini beyan etmiştir.\n"
           "Müşteki Deniz Su ile yapılan görüşmede; zararının karşılanmasını istediğini beyan etmiştir.\n"
           "Şüpheli Ali Kaya") +
             olumsuz},
    };
    for (const Durum& d : durumlar) {
        // Only the statement text is compared, since the report type and the pop-up data are
        // varied here for its sake. The case name is printed on failure because the expected texts
        // look much alike.
        EXPECT_EQ(rapor_metinlerini_hazirla(t, d.veri, d.tip).kabul_blok, d.beklenen) << d.ad;
    }
}

} // namespace

/*
 * Checks the rules that turn a document request, the page's entries and the stored parties into a
 * template name, a set of target parties, placeholder values and a file name. Small builders make
 * parties and selected rows with predictable values, and most tests run a table of cases through
 * one rule function. The target choice is tested alone first, then again through
 * veri_sozlugu_olustur, which joins it with expenses, place, result and profile. That last test
 * also fixes the order of the keys, so adding or moving a placeholder means updating its counts
 * and positions.
 */
#include "core/belgeler/uzl_belge_kurallari.h"

#include <gtest/gtest.h>

using namespace mirvelta;
using namespace mirvelta::belgeler::uzl;

namespace {

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Most values carry the id, so a key filled from the wrong party shows at once: party 2 has TCKN
// 10000000002 and father "Baba2". Party 2 is also the one with a representative, which lets that
// key be checked with a real value.
TarafSatiri taraf(qint64 id, const char* tur, const char* ad, const char* adres = "Adres") {
    TarafSatiri t;
    t.id = id;
    t.tur = u(tur);
    t.ad_soyad = u(ad);
    t.tckn = QString::number(10000000000 + id);
    t.baba_adi = u("Baba") + QString::number(id);
    t.anne_adi = u("Anne") + QString::number(id);
    t.dogum_tarihi = u("01.01.1990");
    t.adres = u(adres);
    t.telefon = u("555000000") + QString::number(id);
    t.vekil = id == 2 ? std::optional<QString>(u("Av. Ece")) : std::nullopt;
    return t;
}

// Two parties stand on each side: Müşteki and Mağdur against Şüpheli and SSÇ. The blanks around
// "Can Er" show which rules trim names, and the empty address of "Deniz Su" exercises the
// replacement text.
std::vector<TarafSatiri> dosya_taraflari() {
    return {taraf(1, "Müşteki", "Zeynep Ak"), taraf(2, "Şüpheli", "Ali Kaya"), taraf(3, "SSÇ", " Can Er "),
            taraf(4, "Mağdur", "Deniz Su", "")};
}

// The cells follow the column order id, role, name, TC number.
SeciliTaraf satir(qint64 id, const char* rol, const char* ad, const char* tc = "") {
    return {id, {QString::number(id), u(rol), u(ad), u(tc)}};
}

// Names are returned untouched, blanks included, so the expectations can tell a stored name from a
// trimmed one.
QStringList adlar(const std::vector<TarafSatiri>& v) {
    QStringList a;
    for (const auto& t : v) {
        a << t.ad_soyad.value_or(QString());
    }
    return a;
}

// A missing key gives "<yok>" and not an empty string, so tests can tell a key that is absent from
// one deliberately set to nothing.
QString anahtar(const HedefSecimi& s, const char* a) {
    for (const auto& k : s.kisi_anahtarlari) {
        if (k.first == u(a)) {
            return k.second;
        }
    }
    return u("<yok>");
}

TEST(UzlBelgeKurallari, CatalogueByTypeAndSubtype) {
    struct Durum {
        const char* tip;
        std::optional<QString> alt;
        const char* sablon; // "" for none
        bool udf, secim;
    };
    // A subtype that is missing or unknown to its type has no template. The text "../../x" shows
    // that an arbitrary subtype is not turned into a file name.
    const std::vector<Durum> durumlar = {
        {"Teklif Formu", {}, "Sablon_Teklif.docx", false, true},
        {"Davet Mektubu", {}, "Sablon_Davet.docx", false, true},
        {"Uzlaşma Raporu", u("Edimsiz"), "Sablon_Rapor_Edimsiz.docx", false, false},
        {"Uzlaşma Raporu", u("Edimli"), "Sablon_Rapor_Edimli.docx", false, false},
        {"Uzlaşma Raporu", u("Saglanamadi"), "Sablon_Rapor_Olumsuz.docx", false, false},
        {"Uzlaşma Raporu", u("Kismi"), "Sablon_Rapor_Kismi.docx", false, false},
        {"Uzlaşma Raporu", u("Başka"), "", false, false},
        {"Uzlaşma Raporu", {}, "", false, false},
        {"Üst Yazı", u("Saglandi_Edimsiz"), "Sablon_UstYazi_Saglandi_Edimsiz.docx", false, false},
        {"Üst Yazı", u("Saglandi_Edimli"), "Sablon_UstYazi_Saglandi_Edimli.docx", false, false},
        {"Üst Yazı", u("Tebligat"), "Sablon_UstYazi_Tebligat.docx", false, false},
        {"Üst Yazı", u("Red"), "Sablon_UstYazi_Red.docx", false, false},
        {"Üst Yazı", u("../../x"), "", false, false},
        {"Tebligat Talebi", {}, "Sablon_Tebligat.docx", true, true},
        {"Ek Süre Talebi", {}, "Sablon_EkSure.docx", true, false},
        {"SEGBİS Talebi", {}, "Sablon_Segbis.docx", true, false},
        {"Talimat Talebi", {}, "Sablon_Talimat.docx", true, false},
        {"Bilinmeyen", {}, "", false, false},
    };
    QStringList hepsi;
    for (const Durum& d : durumlar) {
        const auto s = sablon_adi(u(d.tip), d.alt);
        EXPECT_EQ(s.value_or(QString()), u(d.sablon)) << d.tip;
        EXPECT_EQ(udf_sunulur(u(d.tip)), d.udf) << d.tip;
        EXPECT_EQ(kisi_secimi_gerekli(u(d.tip)), d.secim) << d.tip;
        // Templates are collected in table order, without repeats, and compared with the catalogue
        // as a list. A catalogue entry without a row here, or rows in another order, makes the
        // test fail.
        if (s && !hepsi.contains(*s)) {
            hepsi << *s;
        }
    }
    EXPECT_EQ(hepsi, katalog_sablonlari());
}

TEST(UzlBelgeKurallari, TargetsAndPersonKeysByTheFirstRuleThatApplies) {
    const auto taraflar = dosya_taraflari();
    struct Durum {
        const char* ad;
        std::optional<QVariantMap> veri;
        QList<SeciliTaraf> secili;
        QStringList hedefler;
        std::optional<QString> kisi; // file-name person
        QList<AnahtarDeger> anahtarlar;
    };
    // The nine person keys in the order they are produced, filled from stored party 2. The
    // comparison below is on lists, so the order counts.
    const QList<AnahtarDeger> ali = {{u("{TARAF_TURU}"), u("Şüpheli")},   {u("{AD_SOYAD}"), u("Ali Kaya")},
                                     {u("{TCKN}"), u("10000000002")},      {u("{BABA_ADI}"), u("Baba2")},
                                     {u("{ANNE_ADI}"), u("Anne2")},        {u("{DOGUM_TARIHI}"), u("01.01.1990")},
                                     {u("{ADRES}"), u("Adres")},           {u("{TELEFON}"), u("5550000002")},
                                     {u("{VEKIL_VELI_VASI}"), u("Av. Ece")}};
    QList<AnahtarDeger> ali_secili = ali;
    // A selection on the page adds three counterpart keys, which a ticked pop-up name does not
    // get. The names are those of the other side, even when one of them, here "Deniz Su", is
    // selected too.
    ali_secili << AnahtarDeger{u("{ALICI_SIFAT}"), u("ŞÜPHELİ / SANIK")}
               << AnahtarDeger{u("{KARSI_TARAF_SIFAT}"), u("MÜŞTEKİLERİ / MAĞDURLARI")}
               << AnahtarDeger{u("{KARSI_TARAF_ISIMLER}"), u("Zeynep Ak, Deniz Su")};
    // The first case carries input for three rules at once, and the pop-up list wins. It compares
    // names exactly, so "Can Er" misses the stored " Can Er ", while the ticked names of 8.2 are
    // trimmed and do find it. Targets come in the order of the stored parties, not in the order
    // chosen. With several ticked persons the joined name is trimmed, but the target rows keep
    // their blanks.
    const std::vector<Durum> durumlar = {
        {"8.1 pop-up list, exact names, beats a selection",
         QVariantMap{{"manuel_kisi_listesi", QStringList{u("Deniz Su"), u("Can Er"), u("Zeynep Ak")}},
                     {"manuel_secim_yapildi", true},
                     {"popup_secili_kisi_adlari", QStringList{u("Ali Kaya")}}},
         {satir(2, "Şüpheli", "Ali Kaya")},
         {u("Zeynep Ak"), u("Deniz Su")},
         std::nullopt,
         {}},
        {"8.2 one ticked person, trimmed",
         QVariantMap{{"popup_secili_kisi_adlari", QStringList{u("  Ali Kaya "), u(" ")}}},
         {},
         {u("Ali Kaya")},
         u("Ali Kaya"),
         ali},
        {"8.2 several ticked persons",
         QVariantMap{{"popup_secili_kisi_adlari", QStringList{u("Can Er"), u("Zeynep Ak")}}},
         {},
         {u("Zeynep Ak"), u(" Can Er ")},
         u("CokluSecim"),
         {{u("{AD_SOYAD}"), u("Zeynep Ak, Can Er")}, {u("{TARAF_TURU}"), u("Taraf(lar)")}}},
        {"8.2 nobody matches", QVariantMap{{"popup_secili_kisi_adlari", QStringList{u("Yok")}}}, {}, {}, std::nullopt,
         {}},
        {"8.4 selection: stored row gives the keys, counterparts by role",
         std::nullopt,
         {satir(2, "Şüpheli", "Ali Kaya"), satir(4, "Mağdur", "Deniz Su")},
         {u("Ali Kaya"), u("Deniz Su")},
         u("Ali Kaya"),
         ali_secili},
        {"8.4 a selected name without a stored row",
         std::nullopt,
         {satir(9, "", "Yeni Kişi", "123")},
         {},
         u("Yeni Kişi"),
         {{u("{AD_SOYAD}"), u("Yeni Kişi")}, {u("{TARAF_TURU}"), u("Taraf")}, {u("{TCKN}"), u("123")}}},
        {"8.5 nothing chosen: every party", std::nullopt, {}, {u("Zeynep Ak"), u("Ali Kaya"), u(" Can Er "), u("Deniz Su")},
         std::nullopt, {}},
    };
    for (const Durum& d : durumlar) {
        // The document type is the same for all cases, so differences come from the choice of
        // persons alone.
        const HedefSecimi s = hedef_ve_kisi_sec(taraflar, d.secili, {u("Ek Süre Talebi"), {}, d.veri});
        EXPECT_FALSE(s.hata) << d.ad;
        EXPECT_EQ(adlar(s.hedef_liste), d.hedefler) << d.ad;
        EXPECT_EQ(s.dosya_adi_kisisi, d.kisi) << d.ad;
        // Equality of the whole list also proves that no further key was added.
        EXPECT_EQ(s.kisi_anahtarlari, d.anahtarlar) << d.ad;
    }

    // A complainant row selected: its counterparts are the suspect side, "BELİRTİLMEDİ" without any.
    HedefSecimi m = hedef_ve_kisi_sec(taraflar, {satir(1, "MÜŞTEKİ", "Zeynep Ak")}, {u("Davet Mektubu"), {}, {}});
    // The selected row writes the role in capitals and the stored one does not; the complainant
    // side is recognised either way.
    EXPECT_EQ(anahtar(m, "{ALICI_SIFAT}"), u("MÜŞTEKİ / MAĞDUR"));
    // Stored names are joined with a comma and a blank but not trimmed, hence the two blanks
    // before "Can Er" and the one after it.
    EXPECT_EQ(anahtar(m, "{KARSI_TARAF_ISIMLER}"), u("Ali Kaya,  Can Er "));
    m = hedef_ve_kisi_sec({taraf(1, "Müşteki", "Zeynep Ak")}, {satir(1, "Müşteki", "Zeynep Ak")},
                          {u("Davet Mektubu"), {}, {}});
    EXPECT_EQ(anahtar(m, "{KARSI_TARAF_ISIMLER}"), u("BELİRTİLMEDİ"));
    // A role of neither kind sets no counterpart keys.
    m = hedef_ve_kisi_sec({taraf(1, "Tanık", "Ece")}, {satir(1, "Tanık", "Ece")}, {u("Davet Mektubu"), {}, {}});
    // The marker "<yok>" proves that the key is absent, not merely empty.
    EXPECT_EQ(anahtar(m, "{ALICI_SIFAT}"), u("<yok>"));
    // Two parties of the same name: the first stored row fills the keys.
    m = hedef_ve_kisi_sec({taraf(1, "Müşteki", "Ali Kaya"), taraf(2, "Şüpheli", "Ali Kaya")},
                          {satir(2, "Şüpheli", "Ali Kaya")}, {u("Davet Mektubu"), {}, {}});
    // The stored row is found by name, not by the id of the selected row: party 2 was selected,
    // yet the role is that of party 1. Both namesakes become targets.
    EXPECT_EQ(anahtar(m, "{TARAF_TURU}"), u("Müşteki"));
    EXPECT_EQ(m.hedef_liste.size(), 2u);
}

TEST(UzlBelgeKurallari, NotificationRequestByTypedNames) {
    const auto taraflar = dosya_taraflari();
    // Builds a request with the typed names and the notification kind. Inside the lambda, adlar is
    // the typed text and hides the helper function of that name.
    const auto istek = [](const char* adlar, const char* tur) {
        return UzlIstek{u("Tebligat Talebi"), {},
                        QVariantMap{{"tebligat_turu", u(tur)},
                                    {"manuel_taraf_adlari", u(adlar)},
                                    {"manuel_secim_yapildi", true}}};
    };
    // The text is split at commas and each part trimmed, and the stored names are compared trimmed
    // too, so "Can Er" finds " Can Er " here. The targets again follow the stored order, not the
    // typed one.
    HedefSecimi s = hedef_ve_kisi_sec(taraflar, {}, istek("Can Er,  Zeynep Ak ", "mernis"));
    ASSERT_FALSE(s.hata);
    EXPECT_EQ(adlar(s.hedef_liste), (QStringList{u("Zeynep Ak"), u(" Can Er ")}));
    // The key exists with an empty value; a missing one would give "<yok>". The persons of such a
    // request appear in the list built below instead.
    EXPECT_EQ(anahtar(s, "{AD_SOYAD}"), QString());
    EXPECT_EQ(anahtar(s, "{ADRES}"), QString());
    EXPECT_EQ(anahtar(s, "{ALICI_SIFAT}"), u("Taraf"));
    EXPECT_EQ(anahtar(s, "{KARSI_TARAF_SIFAT}"), u("Karşı Taraf"));
    EXPECT_EQ(anahtar(s, "{KARSI_TARAF_ISIMLER}"), u("Belirtilmedi"));
    // The names are quoted exactly as typed, with their double and trailing blanks, and not
    // rebuilt from the matched parties.
    EXPECT_EQ(anahtar(s, "{TEBLIGAT_SERHI}"),
              u("Taraflar arasında yürütmüş olduğum uzlaştırma sürecinde, 'Can Er,  Zeynep Ak ' adlı kişilerin MERNİS "
                "adreslerine Tebligat Kanunu'nun 21/2. maddesi gereğince tebligat evrakının üzerine 'MERNİS "
                "ADRESİDİR' şerhi düşülerek tebligat gönderilmesini talep ederim."));
    EXPECT_FALSE(s.dosya_adi_kisisi);
    // The request built here supplies just the kind; its empty names do not matter. With "mernis"
    // a fixed text replaces the address, although both parties have one stored. Names stay
    // untrimmed, and a blank line separates the parties.
    EXPECT_EQ(toplu_taraf_listesi(s.hedef_liste, istek("", "mernis").veri),
              u("Müşteki\nAD SOYAD\t:  Zeynep Ak\nADRES\t:  MERNİS ADRESİ\n\nSSÇ\nAD SOYAD\t:   Can Er \nADRES\t:  MERNİS "
                "ADRESİ\n"));

    s = hedef_ve_kisi_sec(taraflar, {}, istek("Deniz Su", "normal"));
    EXPECT_TRUE(anahtar(s, "{TEBLIGAT_SERHI}").endsWith(u("adlı kişilerin aşağıda belirtilen adreslerine tebligat "
                                                          "gönderilmesini talep ederim.")));
    // With "normal" the stored address is used, and an empty one becomes "Adres Belirtilmedi".
    EXPECT_EQ(toplu_taraf_listesi(s.hedef_liste, istek("", "normal").veri),
              u("Mağdur\nAD SOYAD\t:  Deniz Su\nADRES\t:  Adres Belirtilmedi\n"));

    // No chosen name matches (also: a file without parties): the request stops instead of reaching all.
    for (const char* adlar_metni : {"Yok Kişi", "", " , "}) {
        s = hedef_ve_kisi_sec(taraflar, {}, istek(adlar_metni, "normal"));
        // The error flag matters, because an empty target list alone can also come back without an
        // error, as in the case above where no ticked name matches.
        EXPECT_TRUE(s.hata) << adlar_metni;
        EXPECT_TRUE(s.hedef_liste.empty());
    }
    EXPECT_TRUE(hedef_ve_kisi_sec({}, {}, istek("Zeynep Ak", "normal")).hata);
}

TEST(UzlBelgeKurallari, FileNames) {
    struct Durum {
        std::optional<QString> kisi;
        qsizetype secili;
        const char* tip;
        std::optional<QString> alt;
        const char* beklenen;
    };
    // The person's name leads when there is one, otherwise the file number does. "_ve_digerleri"
    // needs both a person and more than one selected row, so the report with two rows lacks it. An
    // empty subtype adds nothing, not even an underscore.
    for (const Durum& d : std::initializer_list<Durum>{
             {u("Zeynep Ak"), 2, "Davet Mektubu", {}, "Zeynep Ak_ve_digerleri_Davet_Mektubu"},
             {u("Zeynep Ak"), 1, "Teklif Formu", {}, "Zeynep Ak_Teklif_Formu"},
             {std::nullopt, 0, "Üst Yazı", u("Tebligat"), "2026-678-A_Üst_Yazı_Tebligat"},
             {std::nullopt, 0, "Üst Yazı", u("Red"), "2026-678-A_Üst_Yazı_Red"},
             {std::nullopt, 2, "Uzlaşma Raporu", u("Edimli"), "2026-678-A_Uzlaşma_Raporu_Edimli"},
             {u("CokluSecim"), 0, "SEGBİS Talebi", u(""), "CokluSecim_SEGBİS_Talebi"},
             {u("A/B: \"C\""), 1, "Ek Süre Talebi", {}, "A-B C_Ek_Süre_Talebi"},
         }) {
        // A slash becomes a hyphen, while colons and double quotes are dropped: A/B: "C" ends as
        // A-B C. Blanks turn into underscores in the document type but stay in the person's name.
        EXPECT_EQ(dosya_adi(d.kisi, d.secili, u("2026/678/A"), {u(d.tip), d.alt, {}}), u(d.beklenen)) << d.beklenen;
    }
}

TEST(UzlBelgeKurallari, ExpensesReportPlaceAndPerformanceKind) {
    MasrafSatiri a{2, u("Posta"), 100.0, u("01.01.2027")};
    MasrafSatiri b{1, u("Fotokopi"), 50.5, u("01.01.2027")};
    // The rows keep the order given, although the second has the lower id. Amounts show two
    // decimals: 100 + 50.5 = 150.50.
    MasrafMetinleri m = masraf_metinleri({a, b});
    EXPECT_EQ(m.detaylar, u("Posta (100.00 TL), Fotokopi (50.50 TL)"));
    EXPECT_EQ(m.toplam, u("150.50 TL"));
    m = masraf_metinleri({});
    EXPECT_EQ(m.detaylar, u("Yapılan Masraf Yoktur"));
    EXPECT_EQ(m.toplam, u("0.00 TL"));

    struct Yer {
        std::optional<QVariantMap> veri;
        const char* ofis;
        const char* beklenen;
    };
    // A place entered in the request wins, and an empty one counts as not entered. Next comes the
    // first word of the office after "T.C.", in either letter case and with extra blanks ignored,
    // so "t.c.  Ankara Batı" gives ANKARA. Upper-casing is not Turkish: "izmir" becomes IZMIR. If
    // no word is left, the last place is used.
    for (const Yer& y : std::initializer_list<Yer>{
             {QVariantMap{{"rapor_yeri", u("Çankaya")}}, "T.C. İzmir", "Çankaya"},
             {QVariantMap{{"rapor_yeri", u("")}}, "T.C. izmir Cumhuriyet Başsavcılığı", "IZMIR"},
             {std::nullopt, "t.c.  Ankara Batı", "ANKARA"},
             {std::nullopt, "T.C.", "SON YER"},
             {std::nullopt, "", "SON YER"},
         }) {
        EXPECT_EQ(rapor_yeri(y.veri, u(y.ofis), u("SON YER")), u(y.beklenen)) << y.ofis;
    }
    EXPECT_EQ(rapor_yeri({}, {}, {}), QString()); // an emptied place stays empty

    // The kind is found with or without the prefix "Saglandi_"; other subtypes and a missing one
    // give an empty text.
    EXPECT_EQ(saglanma_turu(u("Edimli")), u("EDİMLİ"));
    EXPECT_EQ(saglanma_turu(u("Saglandi_Edimsiz")), u("EDİMSİZ"));
    EXPECT_EQ(saglanma_turu(u("Saglandi_Edimli")), u("EDİMLİ"));
    EXPECT_EQ(saglanma_turu(u("Red")), QString());
    EXPECT_EQ(saglanma_turu({}), QString());
}

TEST(UzlBelgeKurallari, DictionaryValuesInOrder) {
    SozlukGirdisi g;
    // The pop-up list names just one party, while the page below has two selected rows. That makes
    // it visible which of the two sources a value comes from.
    g.istek = {u("Uzlaşma Raporu"), u("Edimli"),
               QVariantMap{{"konu", u("Ödeme")}, {"edim_detayi", u("a\nb")}, {"manuel_kisi_listesi", QStringList{u("Ali Kaya")}},
                           {"manuel_secim_yapildi", true}}};
    // No report place is given in the request, so {RAPOR_YERI} has to come from the office entered
    // here.
    g.sayfa.detay_entries = {{u("uzlastirma_no"), u("2026/678")}, {u("bassavcilik"), u("T.C. Ankara")},
                             {u("sorusturma_no"), u("2026/1")}, {u("suc"), u("Tehdit")},
                             {u("gorevlendirme_tarihi"), u("02.12.2026")}};
    g.sayfa.txt_detay_konu = u("  Konu metni \n");
    g.sayfa.secili_taraflar = {satir(2, "Şüpheli", "Ali Kaya"), satir(1, "Müşteki", "Zeynep Ak")};
    g.kayitli_sonuc = u("Uzlaşma Sağlandı");
    g.taraflar = dosya_taraflari();
    g.masraflar = {};
    // The date is handed in, which keeps {TARIH} the same on whatever day the test runs.
    g.bugun = QDate(2026, 12, 27);
    const SozlukSonucu s = veri_sozlugu_olustur(g);
    QStringList anahtarlar;
    for (const auto& o : s.sozluk.ogeler()) {
        anahtarlar << o.first;
    }
    ASSERT_EQ(anahtarlar.size(), 39); // no person keys: the pop-up chose the parties
    EXPECT_EQ(anahtarlar.first(), u("{GOREV_TARIHI}"));
    // A position in the middle is checked as well, so a shift between the first and last key is
    // noticed.
    EXPECT_EQ(anahtarlar[14], u("{TARAFLAR_KIMLIK_BLOK}"));
    EXPECT_EQ(anahtarlar.last(), u("{UZLASTIRMACI_IMZA_PANELI_ISLAK}"));
    EXPECT_EQ(s.dosya_adi, u("2026-678_Uzlaşma_Raporu_Edimli")); // no file-name person from the pop-up
    struct Deger {
        const char* anahtar;
        const char* deger;
    };
    // {TARAF_SAYISI} counts the four stored parties, while {IMZA_BLOK} holds just the one chosen
    // in the pop-up. The profile is still empty, which leaves a blank name line and "Sicil No "
    // without a number. The wet-signature panel differs by lacking the e-signature line.
    for (const Deger& d : std::initializer_list<Deger>{
             {"{TARIH}", "27.12.2026"},
             {"{RAPOR_YERI}", "ANKARA"},
             {"{KONU}", "Konu metni"},
             {"{SONUC}", "Uzlaşma Sağlandı"},
             {"{DOSYA_SONUCU}", "Uzlaşma Sağlandı"},
             {"{UZL_IBAN}", ""},
             {"{MASRAF_TOPLAMI}", "0.00 TL"},
             {"{TARAF_SAYISI}", "4"},
             {"{TARAF_SAYISI_ARTI_BIR}", "5"},
             {"{IMZA_BLOK}", "Şüpheli\t\t\t\t:Ali Kaya"},
             {"{EDIM_KONUSU}", "Ödeme"},
             {"{EDIM_DETAY_BLOK}", "a\nb"},
             {"{SAGLANMA_TURU}", "EDİMLİ"},
             {"{KISMI_EDIM_DETAY}", ""},
             {"{SUC}", "Tehdit"},
             {"{UZLASTIRMACI_IMZA_PANELI}", "\nSicil No \n(e-imzalıdır)"},
             {"{UZLASTIRMACI_IMZA_PANELI_ISLAK}", "\nSicil No "},
         }) {
        EXPECT_EQ(s.sozluk.metin(u(d.anahtar)), u(d.deger)) << d.anahtar;
    }
    // The statement quotes "Ödeme", the subject from the request, and not the page text that fills
    // {KONU}.
    EXPECT_TRUE(s.sozluk.metin(u("{KABUL_BEYANLARI_BLOK}")).contains(u("'Ödeme' hususunu kabul ettiğini")));
    EXPECT_FALSE(s.sozluk.iceriyor(u("{AD_SOYAD}")));

    // A result chosen on the page wins over the stored one; the person keys come last.
    g.sayfa.cmb_sonuc = u("Kısmi Uzlaşma");
    // Replacing the whole request also removes the pop-up list, so the two rows selected on the
    // page now decide. The rest of the input carries over from the first run.
    g.istek = {u("Davet Mektubu"), {}, {}};
    g.profil.ad_soyad = u("Deniz Yıldız");
    g.profil.sicil_no = u("77");
    const SozlukSonucu d = veri_sozlugu_olustur(g);
    EXPECT_EQ(d.sozluk.metin(u("{SONUC}")), u("Kısmi Uzlaşma"));
    // The 12 are nine person keys and three counterpart keys. They follow the 39 fixed ones, so
    // the first of them sits at index 39.
    EXPECT_EQ(d.sozluk.ogeler().size(), 39 + 12);
    EXPECT_EQ(d.sozluk.ogeler()[39].first, u("{TARAF_TURU}"));
    EXPECT_EQ(d.sozluk.metin(u("{AD_SOYAD}")), u("Ali Kaya"));
    EXPECT_EQ(d.sozluk.metin(u("{UZLASTIRMACI_IMZA_PANELI}")), u("Deniz Yıldız\nSicil No 77\n(e-imzalıdır)"));
    // "Ali Kaya" is the first selected row, and the second row brings in "_ve_digerleri".
    EXPECT_EQ(d.dosya_adi, u("Ali Kaya_ve_digerleri_Davet_Mektubu"));
}

} // namespace

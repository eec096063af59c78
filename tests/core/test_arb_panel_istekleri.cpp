// The requests of the mediation documents panel's cards: their checks in order and the data they send;
// the fee forms' amount reading.
#include "core/belgeler/arb_belge_olusturucu.h"
#include "core/belgeler/arb_panel_istekleri.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <optional>

using namespace mirvelta;
using namespace mirvelta::belgeler::arb;

namespace {

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Passing std::nullopt leaves the role unset, which differs from an empty role text. Number,
// address and phone stay at their defaults because these requests are checked by id, name and
// role.
TarafSatiri taraf(qint64 id, const char* ad, std::optional<const char*> tur = "Başvurucu") {
    TarafSatiri t;
    t.id = id;
    t.ad_soyad = u(ad);
    if (tur) {
        t.tur = u(*tur);
    }
    return t;
}

TEST(ArbPanelIstekleri, KatilmayanTarafBirlestirme) {
    // The last name is joined with " ve " and the earlier ones with commas; a single name stands
    // alone. With no name a dotted placeholder is returned, so the sentence that uses it keeps a
    // visible gap to fill in.
    const std::pair<QStringList, const char*> tablo[] = {
        {{}, "………"},
        {{u("A")}, "A"},
        {{u("A"), u("B")}, "A ve B"},
        {{u("A"), u("B"), u("C")}, "A, B ve C"},
        {{u("Ali Kaya"), u("Veli Ltd. Şti."), u("C"), u("D")}, "Ali Kaya, Veli Ltd. Şti., C ve D"},
    };
    for (const auto& [adlar, beklenen] : tablo) {
        EXPECT_EQ(katilmayan_taraf_metni(adlar), u(beklenen)) << adlar.join('|').toStdString();
    }
}

TEST(ArbPanelIstekleri, AnlasamamaIkiSecenek) {
    AnlasamamaFormu f;
    f.tarih = u(" 01.02.2026 ");
    f.saat = u("14:00 ");
    f.yer = u(" Ofis ");
    // Choice 1 is the failure through an absent party. It sends that party and the date of the
    // first meeting, and leaves the proposal texts of choice 2 out of the map altogether.
    f.tur = 1;
    f.isaretli_adlar = {u("A"), u("B"), u("C")};
    f.taraf_teklifi = u("yazılan"); // not sent with choice 1
    QVariantMap v = anlasamama_istegi(f);
    EXPECT_EQ(v.value("katilmayan_taraf").toString(), u("A, B ve C"));
    // The same typed date is sent twice: trimmed as the first meeting's date and untouched as the
    // meeting date.
    EXPECT_EQ(v.value("ilk_oturum_tarihi").toString(), u("01.02.2026"));
    // Date, time and place go as typed.
    EXPECT_EQ(v.value("toplanti_tarihi").toString(), u(" 01.02.2026 "));
    EXPECT_EQ(v.value("toplanti_yer").toString(), u(" Ofis "));
    EXPECT_EQ(v.value("anlasamama_turu").toInt(), 1);
    EXPECT_FALSE(v.contains("taraf_teklifi"));

    f.isaretli_adlar.clear();
    EXPECT_EQ(anlasamama_istegi(f).value("katilmayan_taraf").toString(), u("………"));
    // With no box ticked, the hand-written name takes the placeholder's place, trimmed.
    f.manuel = u("  Elle Yazılan  ");
    EXPECT_EQ(anlasamama_istegi(f).value("katilmayan_taraf").toString(), u("Elle Yazılan"));

    // The form is reused with its date and hand-written name still filled. This shows that choice
    // 2 drops the keys of choice 1 because of the choice itself, not because their fields are
    // empty. The teleconference flag also replaces the typed place, and the three proposal texts
    // are trimmed.
    f.tur = 2;
    f.telekonferans = true;
    f.e_imza = true;
    f.taraf_teklifi = u(" teklif ");
    f.cozum_onerisi = u("öneri\n");
    f.uyusmazlik_konulari = u(" konular");
    v = anlasamama_istegi(f);
    EXPECT_EQ(v.value("anlasamama_turu").toInt(), 2);
    EXPECT_EQ(v.value("toplanti_yer").toString(), u("Telekonferans"));
    EXPECT_TRUE(v.value("e_imza").toBool());
    EXPECT_EQ(v.value("taraf_teklifi").toString(), u("teklif"));
    EXPECT_EQ(v.value("cozum_onerisi").toString(), u("öneri"));
    EXPECT_EQ(v.value("uyusmazlik_konulari").toString(), u("konular"));
    EXPECT_FALSE(v.contains("katilmayan_taraf"));
    EXPECT_FALSE(v.contains("ilk_oturum_tarihi"));
}

TEST(ArbPanelIstekleri, TarafSecimiVeSorgular) {
    const QList<TarafSatiri> iki{taraf(7, " Ali Kaya "), taraf(9, "Veli A.Ş.", "Karşı Taraf")};
    // An empty selection is answered with the shared warning. A result with a warning set is not
    // meant to be sent, so the later checks first assert that there is none.
    EXPECT_EQ(kvkk_istegi({}).uyari, kisi_secimi_uyarisi());
    EXPECT_EQ(sorgu_istegi({}).uyari, kisi_secimi_uyarisi());

    const IstekSonucu k = kvkk_istegi(iki);
    ASSERT_FALSE(k.uyari);
    EXPECT_TRUE(k.veri.value("manuel_secim_yapildi").toBool());
    EXPECT_EQ(k.veri.value("manuel_taraf_adlari").toString(), u("Ali Kaya, Veli A.Ş."));
    // The ticked rows travel as a typed list inside the variant and keep their order; reading the
    // value back with another type would give an empty list. The joined names next to it are
    // trimmed, the first one having been entered with blanks on both sides.
    const auto liste = k.veri.value(MANUEL_TARAF_LISTESI).value<QList<TarafSatiri>>();
    ASSERT_EQ(liste.size(), 2);
    EXPECT_EQ(liste[1].id, 9);
    // Both requests start from the same selection, but only the query adds the names under
    // AD_SOYAD as well.
    EXPECT_FALSE(k.veri.contains("AD_SOYAD"));

    const IstekSonucu s = sorgu_istegi(iki);
    EXPECT_EQ(s.veri.value("AD_SOYAD").toString(), u("Ali Kaya, Veli A.Ş."));

    // Captions: name, blank, role in parentheses; an absent role and an empty name show as empty.
    EXPECT_EQ(taraf_etiketi(taraf(1, "Ali", std::nullopt)), u("Ali ()"));
    EXPECT_EQ(taraf_etiketi(taraf(1, "", "İşçi")), u(" (İşçi)"));
    // A name made of blanks counts as no name, so just the party called B remains.
    EXPECT_EQ(adi_olan_taraflar({taraf(1, "  "), taraf(2, "B"), taraf(3, "")}).size(), 1);

    // The query heading follows the plain letter rule; the hint uses small letters.
    EXPECT_EQ(sorgu_basligi(NUSUF_SORGU), u("NUSUF KAYIT SORGU TALEBI"));
    EXPECT_EQ(sorgu_ipucu(ADRES_SORGU), u("Lütfen adres sorgu talebi için tarafları seçiniz."));
    // The comparison includes the order of the three kinds, not just their presence.
    EXPECT_EQ(sorgu_tipleri(), (QStringList{TELEFON_SORGU, NUSUF_SORGU, ADRES_SORGU}));
}

TEST(ArbPanelIstekleri, IlkOturumDenetimSirasi) {
    const PanelUyarisi eksik{u("Eksik Bilgi"),
                             u("Lütfen toplantı tarihi, saati ve yeri giriniz.\n\nEksik bilgiyle devam edemezsiniz.")};
    const PanelUyarisi oturum{u("Eksik Bilgi"),
                              u("Lütfen oturum numarası giriniz.\n\nEksik bilgiyle devam edemezsiniz.")};
    // The form is filled by position: ticked parties, date, time, place, teleconference, session
    // number, e-signature. Reordering the fields of the struct would shift these values without a
    // compile error wherever the types agree.
    IlkOturumFormu f{{taraf(1, "A")}, u("01.02.2026"), u("14:00"), u("Ofis"), false, u("1"), false};

    struct Durum {
        const char* ad;
        std::function<void(IlkOturumFormu&)> degistir;
        std::optional<PanelUyarisi> beklenen;
    };
    // The checks run in a fixed order: selection, then date, time and place, then session number.
    // The second and third rows break two rules at once, and the warning returned shows which one
    // is tested first. Blanks count as empty, and a teleconference makes the place unnecessary.
    const Durum tablo[] = {
        {"tamam", [](IlkOturumFormu&) {}, std::nullopt},
        {"seçim yok, numara da yok", [](IlkOturumFormu& x) { x.isaretli.clear(); x.oturum_no.clear(); },
         kisi_secimi_uyarisi()},
        {"boş yer ve numara: önce yer", [](IlkOturumFormu& x) { x.yer = u("  "); x.oturum_no.clear(); }, eksik},
        {"boş saat", [](IlkOturumFormu& x) { x.saat = u(" "); }, eksik},
        {"telekonferans boş yeri geçirir", [](IlkOturumFormu& x) { x.yer.clear(); x.telekonferans = true; },
         std::nullopt},
        {"yalnız numara boş", [](IlkOturumFormu& x) { x.oturum_no = u("  "); }, oturum},
    };
    for (const Durum& d : tablo) {
        // Each case changes its own copy, so no case inherits the damage of the one before.
        IlkOturumFormu g = f;
        d.degistir(g);
        EXPECT_EQ(ilk_oturum_istegi(g).uyari, d.beklenen) << d.ad;
    }

    // Here the date is trimmed, in contrast to the failure form above, and so is the session
    // number. The place still says "Ofis", which the teleconference flag overrides.
    f.tarih = u(" 03.04.2026 ");
    f.oturum_no = u(" 2 ");
    f.telekonferans = true;
    f.e_imza = true;
    const QVariantMap v = ilk_oturum_istegi(f).veri;
    EXPECT_EQ(v.value("toplanti_tarihi").toString(), u("03.04.2026"));
    EXPECT_EQ(v.value("toplanti_yer").toString(), u("Telekonferans"));
    EXPECT_EQ(v.value("oturum_no").toString(), u("2"));
    EXPECT_TRUE(v.value("e_imza").toBool());
    EXPECT_TRUE(v.value("manuel_secim_yapildi").toBool());
}

TEST(ArbPanelIstekleri, DavetVeAnlasma) {
    // The place is empty and there is no teleconference yet, so the first call must stop with a
    // warning. The reinstatement box is ticked although it was not offered.
    DavetFormu d{u("01.02.2026"), u("14:00"), u(""), false, true, false, true};
    EXPECT_EQ(davet_istegi(d).uyari->baslik, u("Eksik Bilgi"));
    d.telekonferans = true;
    IstekSonucu s = davet_istegi(d);
    ASSERT_FALSE(s.uyari);
    EXPECT_EQ(s.veri.value("toplanti_yer").toString(), u("Telekonferans"));
    // The reinstatement box counts only where it was offered.
    EXPECT_EQ(s.veri.value("ise_iade_var").toInt(), 0);
    EXPECT_EQ(s.veri.value("karsi_taraf_idare").toInt(), 1);
    d.ise_iade_sunuldu = true;
    EXPECT_EQ(davet_istegi(d).veri.value("ise_iade_var").toInt(), 1);
    // The invitation has no e-signature choice, so the key is absent rather than false.
    EXPECT_FALSE(davet_istegi(d).veri.contains("e_imza"));

    // Whether the box is offered depends on the text of the dispute kind: the labour kinds get it,
    // an empty or other kind does not.
    for (const char* tur : {"İşçi - İşveren", "İş Hukuku", "İşçi"}) {
        EXPECT_TRUE(ise_iade_sunulur(u(tur))) << tur;
    }
    for (const char* tur : {"", "Ticari", "Tüketici", "Kira/Giderilmesi"}) {
        EXPECT_FALSE(ise_iade_sunulur(u(tur))) << tur;
    }

    // Date and time are empty too, but the details are what this form insists on. Blanks and a
    // line break do not count as details. Once they are filled, the request goes through with the
    // empty date and time.
    AnlasmaFormu a{u(""), u(""), u("Ofis"), false, false, u("  \n ")};
    EXPECT_EQ(anlasma_istegi(a).uyari,
              (PanelUyarisi{u("Eksik"), u("Lütfen anlaşma detaylarını yazınız.\n\nEksik bilgiyle devam edemezsiniz.")}));
    a.anlasma_detayi = u(" 50.000 TL ödenecek. ");
    s = anlasma_istegi(a);
    ASSERT_FALSE(s.uyari);
    EXPECT_EQ(s.veri.value("anlasma_detayi").toString(), u("50.000 TL ödenecek."));
    EXPECT_EQ(s.veri.value("toplanti_tarihi").toString(), QString()); // emptied fields go empty
    EXPECT_EQ(s.veri.value("toplanti_saati").toString(), QString());
}

TEST(ArbPanelIstekleri, VarsayilanYer) {
    UzlastirmaciKaydi p;
    // The general default joins name and address around fixed text without checking them, so an
    // empty profile leaves the bare " Ofisi - ". The invitation uses a readable notice instead;
    // for a complete profile both give the same place.
    EXPECT_EQ(varsayilan_toplanti_yeri(p), u(" Ofisi - "));
    EXPECT_EQ(davet_toplanti_yeri(p), u("Adres Bilgisi Girilmemiş"));
    p.ad_soyad = u("Av. Ayşe Demir");
    p.adres = u("Kadıköy/İstanbul");
    EXPECT_EQ(varsayilan_toplanti_yeri(p), u("Av. Ayşe Demir Ofisi - Kadıköy/İstanbul"));
    EXPECT_EQ(davet_toplanti_yeri(p), u("Av. Ayşe Demir Ofisi - Kadıköy/İstanbul"));
}

TEST(ArbPanelIstekleri, TutarOkuma) {
    // Accepted are ASCII digits with one leading sign, at most one comma or dot as decimal mark
    // and blanks at the ends. The mark may stand first or last, but at least one digit is needed.
    // Grouped figures such as "1.500,00", exponents, hexadecimal, "inf", "nan" and digits of other
    // scripts give no value instead of a guess.
    const std::pair<const char*, std::optional<double>> tablo[] = {
        {"1500,50", 1500.5},  {"1500.50", 1500.5}, {" 12 ", 12.0},   {"-5", -5.0},     {"+7", 7.0},
        {"0.00", 0.0},        {",5", 0.5},         {"5.", 5.0},      {"1.500,00", {}}, {"12abc", {}},
        {"inf", {}},          {"nan", {}},         {"1e3", {}},      {"1 500", {}},    {"-", {}},
        {".", {}},            {"", {}},            {"--5", {}},      {"٣", {}},        {"0x10", {}},
        {"99999999999999999999999", 1e23},
    };
    for (const auto& [girdi, beklenen] : tablo) {
        const std::optional<double> n = tutar_oku(u(girdi));
        EXPECT_EQ(n.has_value(), beklenen.has_value()) << girdi;
        // Both sides are tested before they are dereferenced; a mismatch has already been reported
        // by the line above.
        if (n && beklenen) {
            EXPECT_DOUBLE_EQ(*n, *beklenen) << girdi;
        }
    }
    // A figure of more than 308 digits is not finite.
    EXPECT_FALSE(tutar_oku(QString(400, QLatin1Char('9'))));
}

TEST(ArbPanelIstekleri, UcretDenetimi) {
    const PanelUyarisi birim{u("Eksik Bilgi"), u("Lütfen harcama birimini giriniz.")};
    const PanelUyarisi tutar{u("Eksik Bilgi"), u("Lütfen brüt tutarı giriniz.")};
    const PanelUyarisi rakam{u("Geçersiz Tutar"), u("Lütfen geçerli bir rakam giriniz.")};
    const PanelUyarisi sifir{u("Geçersiz Tutar"), u("Brüt tutar 0'dan büyük olmalıdır.")};
    struct Durum {
        const char* birim;
        const char* tutar;
        std::optional<PanelUyarisi> uyari;
        UcretAlani alan;
    };
    // The unit is checked before the amount, so two empty fields report the unit. An amount must
    // then be present, readable and above zero, in that order: "-5" and "0.00" are readable and
    // fail only the last step, with a different text. The field returned next to the warning tells
    // which input it concerns.
    const Durum tablo[] = {
        {"", "", birim, UcretAlani::Birim},
        {"  ", "100", birim, UcretAlani::Birim},
        {"... Cumhuriyet Başsavcılığı", "  ", tutar, UcretAlani::Tutar},
        {"X", "0.00", sifir, UcretAlani::Tutar},
        {"X", "-5", sifir, UcretAlani::Tutar},
        {"X", "1.500,00", rakam, UcretAlani::Tutar},
        {"X", "12abc", rakam, UcretAlani::Tutar},
        {"X", "inf", rakam, UcretAlani::Tutar},
        {"X", "nan", rakam, UcretAlani::Tutar},
        {"X", "1e3", rakam, UcretAlani::Tutar},
        {"... Cumhuriyet Başsavcılığı", "1500,50", std::nullopt, UcretAlani::Yok},
    };
    for (const Durum& d : tablo) {
        const UcretDenetimi r = ucret_formu_denetle(u(d.birim), u(d.tutar));
        EXPECT_EQ(r.uyari, d.uyari) << d.birim << " / " << d.tutar;
        EXPECT_EQ(r.alan, d.alan) << d.birim << " / " << d.tutar;
    }
    // The request is built from the result of the check, not from the typed texts. The unit
    // arrives trimmed and the amount as a number, so the text is not read a second time under
    // possibly different rules.
    const UcretDenetimi r = ucret_formu_denetle(u(" Kadıköy Başsavcılığı "), u("1500,50"));
    const QVariantMap v = ucret_istegi(r, u("pdf"));
    EXPECT_EQ(v.value("harcama_birimi").toString(), u("Kadıköy Başsavcılığı"));
    EXPECT_DOUBLE_EQ(v.value("brut_tutar").toDouble(), 1500.5);
    EXPECT_EQ(v.value("hedef_format").toString(), u("pdf"));
}

// The reading does not follow the process's locale.
TEST(ArbPanelIstekleri, TutarTurkceYerelAyarda) {
    const QLocale eski;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const char* c_eski = std::setlocale(LC_ALL, nullptr);
    // The pointer returned by setlocale may be overwritten by the next call, so the name is copied
    // before the locale is changed.
    const std::string c_yedek = c_eski != nullptr ? c_eski : "C";
    // If the system lacks this locale, the call returns null and changes nothing; the checks then
    // run under Qt's Turkish default alone.
    std::setlocale(LC_ALL, "tr_TR.UTF-8"); // when the system has it
    EXPECT_DOUBLE_EQ(*tutar_oku(u("1500,50")), 1500.5);
    // In Turkish notation the dot groups thousands, so a reader that followed the locale could
    // refuse this text or take it differently. It must still mean 1500.5.
    EXPECT_DOUBLE_EQ(*tutar_oku(u("1500.50")), 1500.5);
    EXPECT_FALSE(tutar_oku(u("1.500,00")));
    EXPECT_EQ(ucret_formu_denetle(u("X"), u("-5")).uyari->metin, u("Brüt tutar 0'dan büyük olmalıdır."));
    // Both settings are process-wide and would otherwise carry over into the tests that run
    // afterwards.
    std::setlocale(LC_ALL, c_yedek.c_str());
    QLocale::setDefault(eski);
}

TEST(ArbPanelIstekleri, UcretFormlariTablosu) {
    ASSERT_EQ(ucret_formlari().size(), 3);
    const UcretFormuTanimi* h = ucret_formu(HARCAMA_PUSULASI);
    ASSERT_NE(h, nullptr);
    // All three behaviours belong to the expense slip alone; the loop below requires that neither
    // administrative form has any of them.
    EXPECT_TRUE(h->vergi_notu && h->enter_onaylar && h->odak_tasir);
    EXPECT_EQ(h->baslik, u("HARCAMA PUSULASI BİLGİLERİ"));
    for (const QString& k : {IDARI_AVUKAT, IDARI_MEMUR}) {
        const UcretFormuTanimi* f = ucret_formu(k);
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->vergi_notu || f->enter_onaylar || f->odak_tasir);
    }
    EXPECT_EQ(ucret_formu(IDARI_MEMUR)->kart_basligi, u("👮♂️ İdari İşler (Memur)"));
    // A kind without a fee form gives a null pointer, so callers must test the result before using
    // it.
    EXPECT_EQ(ucret_formu(u("Arb KVKK")), nullptr);
}

} // namespace

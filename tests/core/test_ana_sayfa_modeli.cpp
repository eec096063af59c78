// The home pages without a window: capsule and card texts, money rounding, the ring, the deadline lists,
// the split rule, blinking, the refresh pass, the live search over a real store, and the view state.
#include "core/modeller/ana_sayfa_modeli.h"
#include "core/veritabani/dbmanager.h"
#include "depo_ornekleri.h"
#include "support/gecici_klasor.h"
#include "support/sabit_saat.h"
#include "veritabani_test_yardim.h"

#include <gtest/gtest.h>

using namespace mirvelta;

namespace {

// Feeds the home page functions hand-built rows and figures, compares the exact texts and flags
// they return, then repeats search and refresh against a DBManager store. Rows come from satir and
// dates from kalan_icin_tarih, both tied to this fixed day, so expected day counts do not move
// with the machine's clock. The list functions take the day as an argument, while yenileme_gecisi
// takes none and needs SabitSaat. AnaSayfaModeli, YanipSonme and CanliArama keep state between
// calls, so the order of calls inside their tests matters.
const QDate BUGUN(2026, 3, 15);

// Gives an open, unpaid row whose numbers follow from the id: satir(3, ...) has 2026/3 and U-3.
// The result stays unset; a test overrides just the fields it is about.
DosyaListeSatiri satir(qint64 id, const QString& tarih, const QString& durum = QStringLiteral("Açık")) {
    DosyaListeSatiri s;
    s.id = id;
    s.sorusturma_no = QStringLiteral("2026/%1").arg(id);
    s.uzlastirma_no = QStringLiteral("U-%1").arg(id);
    s.suc = QStringLiteral("Hakaret");
    s.durum = durum;
    s.gorevlendirme_tarihi = tarih;
    // Zero extensions keep the period at the 30 days that kalan_icin_tarih counts on.
    s.ek_sure_1 = 0;
    s.ek_sure_2 = 0;
    s.ucret_durumu = QStringLiteral("Bekliyor");
    return s;
}

// An assignment date that leaves `kalan` days of the 30-day conciliation period on BUGUN.
QString kalan_icin_tarih(int kalan) {
    // For kalan 10 this goes back 20 days from 15.03.2026 and gives 23.02.2026. The day-first
    // format matters, since a date written as 2026-03-01 is treated as unreadable.
    return BUGUN.addDays(kalan - 30).toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

TEST(AnaSayfaMetinleri, BosBuroSifirlarGriHalkaVeCizgiler) {
    const IstatistikSozlugu bos;
    QStringList degerler;
    for (const Kapsul& k : kapsuller()) {
        // The values are gathered in the order of kapsuller(), so the comparison below also fixes
        // the order of the capsules.
        degerler << kapsul_degeri(k.filtre, bos);
    }
    // With no decided file the success rate is %0, so the zero denominator must not reach the
    // text.
    EXPECT_EQ(degerler, (QStringList{"0", "%0", "0", "0"}));
    const PanoMetinleri p = pano_metinleri(bos);
    EXPECT_EQ(p.hakedis, QStringLiteral("Hakediş: 0 TL | Tahsil: 0 TL"));
    EXPECT_EQ(p.bekleyen, QStringLiteral("Bekleyen: 0 TL"));
    EXPECT_EQ(p.ortalama, QStringLiteral("0 Gün"));
    EXPECT_EQ(p.lider, QStringLiteral("--"));
    EXPECT_EQ(p.ilerleme, 0.0);
    const HalkaModeli h = halka_modeli(bos);
    EXPECT_TRUE(h.bos());
    EXPECT_EQ(h.merkez(), QStringLiteral("0"));
    EXPECT_EQ(halka_lejantlari(CalismaModu::Uzlastirma, h),
              (QStringList{"🟢 Uzlaşma: 0", "🔴 Uzlaşamama: 0", "🟠 Devam Eden: 0"}));
}

TEST(AnaSayfaMetinleri, KapsulMetniIlkYenilemedenOnceVeSonra) {
    const Kapsul& k = kapsuller().at(2);
    // No value means no figures have arrived yet. The two forms differ in spaces too: the label
    // has two trailing spaces only when a value follows.
    EXPECT_EQ(kapsul_metni(k, std::nullopt), QStringLiteral("  🔥  KRİTİK SÜRE\n  ...  "));
    EXPECT_EQ(kapsul_metni(k, QStringLiteral("5")), QStringLiteral("  🔥  KRİTİK SÜRE  \n  5  "));
}

TEST(AnaSayfaMetinleri, ParaYarimlarCifteYuvarlanirGruplanir) {
    // Halves go to the even neighbour: 998.5 gives 998 but 999.5 gives 1000. Grouping comes after
    // rounding, which is why 999.5 gains a dot. A result of zero loses its minus sign, as with
    // -0.4, and NaN is written as 0.
    const std::pair<double, const char*> tablo[] = {
        {999.5, "1.000"}, {998.5, "998"}, {2.5, "2"},          {3.5, "4"},
        {0.0, "0"},       {-0.4, "0"},    {-1234.5, "-1.234"}, {1234567.0, "1.234.567"},
        {0.5, "0"},       {1.5, "2"},     {100.0, "100"},      {std::nan(""), "0"},
    };
    for (const auto& [tutar, beklenen] : tablo) {
        EXPECT_EQ(para_yaz(tutar), QString::fromUtf8(beklenen)) << tutar;
    }
    IstatistikSozlugu s;
    // Only the total is set, so the pending 1.000 has to be derived from it. The sum is rounded
    // for the text, not before.
    s.toplam_tutar = 999.5;
    const PanoMetinleri p = pano_metinleri(s);
    EXPECT_EQ(p.hakedis, QStringLiteral("Hakediş: 1.000 TL | Tahsil: 0 TL"));
    EXPECT_EQ(p.bekleyen, QStringLiteral("Bekleyen: 1.000 TL"));
    EXPECT_EQ(p.ilerleme, 0.0);
}

TEST(AnaSayfaMetinleri, IlerlemeSifirBirArasindaKalir) {
    // The ratio is collected over earned, 250 / 1000 = 0.25, held between 0 and 1: 1500 / 1000
    // stops at 1. A negative, zero or infinite total gives 0, so the bar never receives NaN or
    // infinity from these rows.
    const std::tuple<double, double, double> tablo[] = {
        {1000, 250, 0.25}, {1000, 1500, 1.0}, {1000, -50, 0.0},
        {-100, 50, 0.0},   {0, 10, 0.0},      {std::numeric_limits<double>::infinity(), 5, 0.0},
    };
    for (const auto& [hakedis, tahsil, beklenen] : tablo) {
        IstatistikSozlugu s;
        s.toplam_tutar = hakedis;
        s.odendi_tutar = tahsil;
        EXPECT_DOUBLE_EQ(pano_metinleri(s).ilerleme, beklenen) << hakedis << " " << tahsil;
    }
}

TEST(AnaSayfaMetinleri, OrtalamaLiderVeBasariYuzdesi) {
    IstatistikSozlugu s;
    // Days and percentages are cut, not rounded like money: 12.9 becomes 12 and 66.7 becomes 66.
    s.ortalama_kapanis = 12.9;
    s.lider_alan = QStringLiteral("Kira");
    s.lider_oran = 66.7;
    EXPECT_EQ(pano_metinleri(s).ortalama, QStringLiteral("12 Gün"));
    EXPECT_EQ(pano_metinleri(s).lider, QStringLiteral("Kira (%66)"));
    // The name is still set here; a share of zero alone is enough to show the dashes.
    s.lider_oran = 0;
    EXPECT_EQ(pano_metinleri(s).lider, QStringLiteral("--"));
    // 1 / (1 + 2) gives 33. The total is left at 0, so the rate must be taken over decided files
    // and not over all files.
    s.saglanan = 1;
    s.saglanmayan = 2;
    EXPECT_EQ(kapsul_degeri(AnaSayfaGorunumu::Basari, s), QStringLiteral("%33"));
}

TEST(AnaSayfaMetinleri, HalkaIkiBirIkiMerkezBes) {
    IstatistikSozlugu s;
    // The ongoing slice is what remains of the total: 5 - 2 - 1 = 2. The centre shows the total
    // itself.
    s.toplam = 5;
    s.saglanan = 2;
    s.saglanmayan = 1;
    const HalkaModeli h = halka_modeli(s);
    EXPECT_FALSE(h.bos());
    EXPECT_EQ(h.merkez(), QStringLiteral("5"));
    EXPECT_EQ(halka_lejantlari(CalismaModu::Arabuluculuk, h),
              (QStringList{"🟢 Anlaşma: 2", "🔴 Anlaşamama: 1", "🟠 Devam Eden: 2"}));
    s.saglanan = 9; // never a negative slice
    // The plain difference would be 5 - 9 - 1 = -5; it is held at 0.
    EXPECT_EQ(halka_modeli(s).devam, 0);
}

TEST(AnaSayfaListeleri, KritikListeMetinleriSayiVeYanipSonme) {
    QList<DosyaListeSatiri> acik;
    // The values sit on both sides of the limits: 11 and 10 for entering the critical list, 4 and
    // 3 for blinking and the extension request, 0 and -2 for the overdue text.
    const int kalanlar[] = {11, 10, 4, 3, 0, -2};
    for (int i = 0; i < 6; ++i) {
        acik << satir(i + 1, kalan_icin_tarih(kalanlar[i]));
        // Checks the helper against the real day count first, so a wrong date is not mistaken for
        // a wrong list further down.
        ASSERT_EQ(kalan_gun(acik.last(), CalismaModu::Uzlastirma, BUGUN), kalanlar[i]);
    }
    acik << satir(7, QString()) << satir(8, QStringLiteral("2026-03-01")); // no or unreadable date
    // Counted are 10, 4, 3, 0 and -2. Overdue files stay critical, while the two rows without a
    // usable date are left out.
    EXPECT_EQ(kritik_sayisi(acik, CalismaModu::Uzlastirma, BUGUN), 5);

    const QList<ListeSatiri> l =
        liste_satirlari(AnaSayfaGorunumu::Kritik, acik, CalismaModu::Uzlastirma, BUGUN);
    // Has to stop the test on a mismatch, because the loop below reads five rows by index.
    ASSERT_EQ(l.size(), 5);
    // Id 1, with 11 days, is gone. Day 0 still counts as remaining; below zero the text changes
    // and the number loses its sign, so -2 reads as 2 days overdue. The action text and the
    // blinking flag both start at 3 days.
    const std::tuple<qint64, const char*, const char*, bool> beklenen[] = {
        {2, "🔥 10 Gün Kaldı", "", false},
        {3, "🔥 4 Gün Kaldı", "", false},
        {4, "🔥 3 Gün Kaldı", "📩 Ek Süre İste", true},
        {5, "🔥 0 Gün Kaldı", "📩 Ek Süre İste", true},
        {6, "⚠️ 2 Gün GEÇTİ", "📩 Ek Süre İste", true},
    };
    for (int i = 0; i < 5; ++i) {
        const auto& [id, durum, islem, yanar] = beklenen[i];
        EXPECT_EQ(l.at(i).id, id);
        EXPECT_EQ(l.at(i).degerler.at(3), QString::fromUtf8(durum));
        EXPECT_EQ(l.at(i).degerler.at(4), QString::fromUtf8(islem));
        EXPECT_EQ(l.at(i).yanip_soner, yanar);
    }
    EXPECT_EQ(liste_sutunlari(CalismaModu::Uzlastirma, true).size(), 5);
    // Mediation has one column more than conciliation.
    EXPECT_EQ(liste_sutunlari(CalismaModu::Arabuluculuk, true).size(), 6);
    EXPECT_EQ(liste_sutunlari(CalismaModu::Arabuluculuk, false).at(3).baslik,
              QStringLiteral("Arabuluculuk Türü"));
}

TEST(AnaSayfaListeleri, BekleyenVeAcikListeleri) {
    QList<DosyaListeSatiri> hepsi{satir(1, QStringLiteral("01.03.2026")),
                                  satir(2, QStringLiteral("01.03.2026"), QStringLiteral("Kapalı"))};
    // Row 1 is now open but paid and row 2 closed but unpaid, so the list can be right only if
    // payment decides and the file's status does not.
    hepsi[0].ucret_durumu = QStringLiteral("Ödendi");
    const auto bekleyen = liste_satirlari(AnaSayfaGorunumu::Bekleyen, hepsi, CalismaModu::Uzlastirma, BUGUN);
    ASSERT_EQ(bekleyen.size(), 1);
    EXPECT_EQ(bekleyen.at(0).id, 2); // closed and unpaid
    EXPECT_EQ(bekleyen.at(0).degerler.last(), QStringLiteral("⏳ Ödeme Bekliyor"));
    // Only the open row is passed in. It is paid, yet it stays in the open list.
    const auto acik =
        liste_satirlari(AnaSayfaGorunumu::Acik, hepsi.mid(0, 1), CalismaModu::Arabuluculuk, BUGUN);
    ASSERT_EQ(acik.size(), 1);
    EXPECT_EQ(acik.at(0).degerler.size(), 5);
    EXPECT_EQ(acik.at(0).degerler.last(), QStringLiteral("İşlemde"));
    // The success view gets no rows from this function, even when files are given.
    EXPECT_TRUE(liste_satirlari(AnaSayfaGorunumu::Basari, hepsi, CalismaModu::Uzlastirma, BUGUN).isEmpty());
}

TEST(AnaSayfaListeleri, BolmeKurali) {
    // Mediation compares the whole result after trimming and folding letters, so a partial
    // agreement does not match. Conciliation looks for the phrase inside the text, so a partial
    // settlement matches, while "Sağlanmadı" does not contain "sağlandı".
    const std::tuple<CalismaModu, const char*, bool> tablo[] = {
        {CalismaModu::Arabuluculuk, "Anlaşma", true},
        {CalismaModu::Arabuluculuk, " anlasma ", true},
        {CalismaModu::Arabuluculuk, "Kısmi Anlaşma", false},
        {CalismaModu::Arabuluculuk, "", false},
        {CalismaModu::Uzlastirma, "Uzlaşma Sağlandı", true},
        {CalismaModu::Uzlastirma, "Kısmi uzlaşma saglandi", true},
        {CalismaModu::Uzlastirma, "Uzlaşma Sağlanmadı", false},
    };
    for (const auto& [mod, sonuc, sol] : tablo) {
        DosyaListeSatiri s = satir(1, {}, QStringLiteral("Kapalı"));
        s.sonuc = QString::fromUtf8(sonuc);
        EXPECT_EQ(basarili_mi(s, mod), sol) << sonuc;
    }
}

TEST(AnaSayfaListeleri, YanipSonmeKomsularZitBaslarHerTiktaDoner) {
    YanipSonme y;
    y.baslat({4, 5, 6});
    using T = QList<std::pair<qint64, bool>>;
    // A call to tik returns the current phases and also advances them, so the same call gives the
    // opposite flags next time.
    EXPECT_EQ(y.tik(), (T{{4, true}, {5, false}, {6, true}}));
    EXPECT_EQ(y.tik(), (T{{4, false}, {5, true}, {6, false}}));
    y.baslat({4, 5, 6}); // opened again: fresh phases
    EXPECT_EQ(y.tik(), (T{{4, true}, {5, false}, {6, true}}));
    y.durdur();
    EXPECT_FALSE(y.etkin());
}

TEST(AnaSayfaGorunumModeli, GosterimlerYenilemeOdakVeDonus) {
    AnaSayfaModeli m(mod_tanimi(CalismaModu::Uzlastirma));
    // The model remembers that it has been shown, so the first call without a target differs from
    // the second.
    auto e = m.on_show({});
    EXPECT_TRUE(e.pano && e.yenile && !e.odakla && !e.gorunum);
    e = m.on_show({});
    EXPECT_FALSE(e.pano);  // the open view stays
    EXPECT_TRUE(e.yenile); // but the figures are read again: conciliation has no periodic refresh
    // A named target opens the board again even though it was already shown, and asks for focus as
    // well.
    e = m.on_show(QStringLiteral("Kritik"));
    EXPECT_TRUE(e.pano && e.yenile && e.odakla);
    EXPECT_EQ(e.gorunum, AnaSayfaGorunumu::Kritik);
    // The view is accepted under this name too; a name that is not known gives no view, as the
    // next check shows.
    EXPECT_EQ(m.on_show(QStringLiteral("acik_dosyalar")).gorunum, AnaSayfaGorunumu::Acik);
    EXPECT_FALSE(m.on_show(QStringLiteral("baska")).gorunum);

    EXPECT_EQ(m.donus_gorunumu(), AnaSayfaGorunumu::Acik);
    // Reports which view is open. The detail data made afterwards carries its name, in the same
    // form that on_show accepts, so the way back can reopen it.
    m.gorunum_acildi(AnaSayfaGorunumu::Kritik);
    const DetayGecisVerisi d = m.detay_verisi(42);
    EXPECT_EQ(d, DetayGecisVerisi(42, sayfa::UzlastirmaAnaSayfa, QStringLiteral("Kritik")));
    EXPECT_EQ(m.gorunum_basligi(AnaSayfaGorunumu::Bekleyen), QStringLiteral("ÖDEME BEKLEYEN (Uzlaştırma)"));

    // The mediation page keeps its figures fresh by its periodic refresh: a later show asks nothing.
    AnaSayfaModeli arb(mod_tanimi(CalismaModu::Arabuluculuk));
    EXPECT_TRUE(arb.on_show({}).yenile);
    EXPECT_FALSE(arb.on_show({}).yenile);
}

TEST(AnaSayfaGorunumModeli, TekGecisVeUzlastirmadaDegisiklikYazilir) {
    AnaSayfaModeli uzl(mod_tanimi(CalismaModu::Uzlastirma));
    EXPECT_TRUE(uzl.gecis_baslat());
    EXPECT_FALSE(uzl.gecis_baslat()); // a request while one runs is skipped
    // Releases the guard; without this call the next gecis_baslat would be refused like the one
    // before.
    uzl.gecis_bitti();
    EXPECT_TRUE(uzl.gecis_baslat());
    IstatistikSozlugu s;
    s.kritik = 1;
    // Conciliation compares with the figures of the previous call: first ones are written, equal
    // ones are not, and a change in lider_oran alone is enough. Mediation, below, writes even
    // equal figures.
    EXPECT_TRUE(uzl.yazilsin_mi(s));
    EXPECT_FALSE(uzl.yazilsin_mi(s));
    s.lider_oran = 10;
    EXPECT_TRUE(uzl.yazilsin_mi(s));
    AnaSayfaModeli arb(mod_tanimi(CalismaModu::Arabuluculuk));
    EXPECT_TRUE(arb.yazilsin_mi(s));
    EXPECT_TRUE(arb.yazilsin_mi(s));
}

TEST(CanliArama, NormalizeVeIlkElliKarakter) {
    EXPECT_EQ(tr_normalize(QStringLiteral("sahin")), QStringLiteral("sahin"));
    EXPECT_EQ(tr_normalize(QStringLiteral("ŞAHİN")), QStringLiteral("sahin"));
    EXPECT_EQ(tr_normalize(QStringLiteral("Şahin")), QStringLiteral("sahin"));
    // Dotted and dotless i fold to the same letter, so both sides become isik. Queries typed
    // without Turkish letters depend on this.
    EXPECT_EQ(tr_normalize(QStringLiteral("ISIK")), tr_normalize(QStringLiteral("Işık")));
    EXPECT_EQ(tr_normalize(QStringLiteral("  Âşık Çöğür ")), QStringLiteral("asik cogur"));
    EXPECT_EQ(tr_normalize({}), QString());

    DosyaListeSatiri s = satir(3, {});
    // These are 50 characters before the extra word, but 51 UTF-16 units, as the emoji takes two.
    // The cut must count characters, or it would split the emoji.
    s.suc = QString(49, u'ş') + QStringLiteral("😀") + QStringLiteral("fazla");
    const AramaKarti k = arama_karti(s);
    EXPECT_EQ(k.suc, QStringLiteral("📋 ") + QString(49, u'ş') + QStringLiteral("😀..."));
    EXPECT_EQ(k.baslik, QStringLiteral("📁 2026/3 (U-3)"));
    EXPECT_EQ(k.rozet(), QStringLiteral("AKTİF"));
    // When both numbers are equal the title shows the number once, without brackets.
    s.uzlastirma_no = s.sorusturma_no;
    s.durum = QStringLiteral("Kapalı");
    s.suc = QStringLiteral("Tehdit");
    EXPECT_EQ(arama_karti(s).baslik, QStringLiteral("📁 2026/3"));
    EXPECT_EQ(arama_karti(s).suc, QStringLiteral("📋 Tehdit"));
    EXPECT_EQ(arama_karti(s).rozet(), QStringLiteral("ARŞİV"));
}

TEST(CanliArama, BirlesikMetinSirasiVeBosDegerler) {
    DosyaListeSatiri s = satir(7, QStringLiteral("01.03.2026"));
    // An unset field is skipped without leaving a double space, while zeros are kept as text.
    // Turkish letters are still in place here, so folding is not this function's work.
    s.suc.reset();
    EXPECT_EQ(birlesik_metin(s, {QStringLiteral("Ali"), QStringLiteral("0555")}, {QStringLiteral("not")}),
              QStringLiteral("7 2026/7 U-7 Açık 01.03.2026 0 0 Bekliyor Ali 0555 not"));
}

class CanliAramaDepo : public ::testing::Test {
protected:
    // Declared before depo so that the environment exists when the store is constructed and is
    // removed only after the store is destroyed.
    test::GeciciOrtam ortam;
    DBManager depo;
};

TEST_F(CanliAramaDepo, TaraflarNotlarKapaliDosyaVeOnSinir) {
    const QString uzl = MOD_UZLASTIRMA;
    const qint64 a = depo.dosya_ekle(test::ornek_dosya(QStringLiteral("A-1")));
    depo.taraf_ekle(a, test::ornek_taraf(QStringLiteral("Mehmet Şahin")));
    const qint64 b = depo.dosya_ekle(test::ornek_dosya(QStringLiteral("B-2")));
    TarafKaydi t = test::ornek_taraf(QStringLiteral("Zeynep Işık"));
    t.telefon = QStringLiteral("05550000000");
    depo.taraf_ekle(b, t);
    // Closed files must remain searchable; the ISIK query below finds this one and returns its
    // status.
    depo.dosya_durum_degistir(b, QStringLiteral("Kapalı"));
    const qint64 c = depo.dosya_ekle(test::ornek_dosya(QStringLiteral("C-3")));
    depo.not_ekle(c, QStringLiteral("01.03.2026"), QStringLiteral("Karşı taraf avukatı aradı"));
    // Has the same surname as the first file but the other mode, so a search that ignored the mode
    // would return two ids.
    const qint64 arb = depo.dosya_ekle(test::ornek_dosya(QStringLiteral("D-4"), MOD_ARABULUCULUK));
    depo.taraf_ekle(arb, test::ornek_taraf(QStringLiteral("Ahmet Şahin")));

    CanliArama ar(CalismaModu::Uzlastirma);
    // Keeps the order of the results, so the comparisons below check sorting as well as matching.
    const auto idler = [&](const QString& q) {
        QList<qint64> l;
        for (const DosyaListeSatiri& s : ar.ara(depo, q)) {
            l << s.id;
        }
        return l;
    };
    for (const char* q : {"sahin", "ŞAHİN", "Şahin"}) {
        EXPECT_EQ(idler(QString::fromUtf8(q)), (QList<qint64>{a})) << q; // not the mediation file
    }
    EXPECT_EQ(idler(QStringLiteral("ISIK")), (QList<qint64>{b}));
    EXPECT_EQ(ar.ara(depo, QStringLiteral("ISIK")).at(0).durum, QStringLiteral("Kapalı"));
    EXPECT_EQ(idler(QStringLiteral("avukati")), (QList<qint64>{c}));
    // The phone holds 0555 followed by zeros but no space. The query is matched with its inner
    // space, so it finds nothing.
    EXPECT_TRUE(idler(QStringLiteral("0555 000")).isEmpty());
    // A blank query gives no results rather than the whole store.
    EXPECT_TRUE(idler(QStringLiteral("   ")).isEmpty());
    EXPECT_TRUE(idler(QStringLiteral("yok böyle")).isEmpty());

    // A change of the store is seen by the next keystroke.
    depo.taraf_ekle(c, test::ornek_taraf(QStringLiteral("Yeni Şahin")));
    // File c was created after a, so it comes first.
    EXPECT_EQ(idler(QStringLiteral("sahin")), (QList<qint64>{c, a}));

    // Eleven matches: the ten newest.
    QList<qint64> yeni;
    for (int i = 0; i < 11; ++i) {
        const qint64 id = depo.dosya_ekle(test::ornek_dosya(QStringLiteral("Z-%1").arg(i)));
        depo.not_ekle(id, QStringLiteral("01.03.2026"), QStringLiteral("ortak kelime"));
        // Prepending puts the newest id first, the order the search returns. Taking ten then drops
        // Z-0, the oldest match.
        yeni.prepend(id);
    }
    EXPECT_EQ(idler(QStringLiteral("ortak")), yeni.mid(0, 10));
}

TEST_F(CanliAramaDepo, YenilemeGecisiKritikIleBirlikte) {
    // Must be alive when yenileme_gecisi runs, since that function reads the day from the clock.
    test::SabitSaat saat(QDateTime(BUGUN, QTime(10, 0)));
    DosyaKaydi d = test::ornek_dosya(QStringLiteral("K-1"));
    // Two days left puts this file within the 10-day limit. The same record is stored again with
    // 20 days, which counts in the total but not as critical.
    d.gorevlendirme_tarihi = kalan_icin_tarih(2);
    depo.dosya_ekle(d);
    d.gorevlendirme_tarihi = kalan_icin_tarih(20);
    depo.dosya_ekle(d);
    const IstatistikSozlugu s = yenileme_gecisi(depo, CalismaModu::Uzlastirma);
    EXPECT_EQ(s.toplam, 2);
    EXPECT_EQ(s.kritik, 1);
    depo.shutdown();
    // A closed store must raise the error to the caller instead of passing for an office with zero
    // files.
    EXPECT_THROW(yenileme_gecisi(depo, CalismaModu::Uzlastirma), VeritabaniHatasi);
}

TEST_F(CanliAramaDepo, TaraflarOkunamazsaDosyaKalanMetinleriyleAranir) {
    test::KonsolKaydi konsol;
    const qint64 a = depo.dosya_ekle(test::ornek_dosya(QStringLiteral("N-1")));
    depo.not_ekle(a, QStringLiteral("01.03.2026"), QStringLiteral("Görüşme yapıldı"));
    // Makes reading the parties fail while files and notes can still be read.
    depo.calistir(QStringLiteral("DROP TABLE taraflar"));
    CanliArama ar(CalismaModu::Uzlastirma);
    ASSERT_EQ(ar.ara(depo, QStringLiteral("gorusme")).size(), 1);
    EXPECT_EQ(ar.ara(depo, QStringLiteral("N-1")).size(), 1);
    // Two searches ran, but the failure is reported once, so typing on does not fill the console.
    EXPECT_EQ(konsol.sayi(QStringLiteral("Taraf bilgileri çekilemedi: ")), 1);
}

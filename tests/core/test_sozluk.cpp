// The core vocabulary: working modes, page keys, navigation data, settings keys, the clock and the column
// tables of the row shapes.
#include "core/sozluk/ayar_anahtarlari.h"
#include "core/sozluk/calisma_modu.h"
#include "core/sozluk/gecis_verileri.h"
#include "core/veritabani/satir_sutunlari.h"
#include "support/sabit_saat.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace mirvelta;

TEST(CalismaModu, MetinlerVeTanimlar) {
    EXPECT_EQ(mod_metni(CalismaModu::Uzlastirma), QStringLiteral("Uzlaştırma"));
    EXPECT_EQ(mod_metni(CalismaModu::Arabuluculuk), QStringLiteral("Arabuluculuk"));
    // Only the exact text "Arabuluculuk" gives that mode. Empty, lower-case and unknown texts all
    // fall back to Uzlastirma, so a misspelt stored value changes the mode silently instead of
    // failing.
    const std::pair<const char*, CalismaModu> okumalar[] = {{"Arabuluculuk", CalismaModu::Arabuluculuk},
                                                            {"Uzlaştırma", CalismaModu::Uzlastirma},
                                                            {"", CalismaModu::Uzlastirma},
                                                            {"arabuluculuk", CalismaModu::Uzlastirma},
                                                            {"Başka", CalismaModu::Uzlastirma}};
    for (const auto& [metin, mod] : okumalar) {
        EXPECT_EQ(mod_oku(QString::fromUtf8(metin)), mod) << metin;
    }
    const ModTanimi& u = mod_tanimi(CalismaModu::Uzlastirma);
    const ModTanimi& a = mod_tanimi(CalismaModu::Arabuluculuk);
    EXPECT_EQ(u.ana_sayfa, sayfa::UzlastirmaAnaSayfa);
    EXPECT_EQ(a.ana_sayfa, sayfa::ArabuluculukAnaSayfa);
    EXPECT_EQ((QStringList{u.yeni_dosya, u.dosya_listesi, u.dosya_detay}),
              (QStringList{sayfa::YeniDosyaSayfasi, sayfa::DosyalarimSayfasi, sayfa::DosyaDetaySayfasi}));
    EXPECT_EQ(
        (QStringList{a.yeni_dosya, a.dosya_listesi, a.dosya_detay}),
        (QStringList{sayfa::ArbYeniDosyaSayfasi, sayfa::ArbDosyalarimSayfasi, sayfa::ArbDosyaDetaySayfasi}));
    // Addresses are compared, not contents: an empty text must lead to the very same definition
    // object that the enum lookup returns, by the same fallback as mod_oku().
    EXPECT_EQ(&mod_tanimi(QString()), &u);
    EXPECT_EQ(mod_tanimi(a.metin).mod, CalismaModu::Arabuluculuk);
    // The folder and key words: exact, since a case-sensitive file system tells them apart.
    EXPECT_EQ((QStringList{u.sablon_klasoru, u.arsiv_klasoru, u.whatsapp_kelimesi}),
              (QStringList{"UZLASTIRMA", "UZLASTIRMA_ARSIVI", "uzlastirma"}));
    EXPECT_EQ((QStringList{a.sablon_klasoru, a.arsiv_klasoru, a.whatsapp_kelimesi}),
              (QStringList{"ARABULUCULUK", "ARABULUCULUK_ARSIVI", "arabuluculuk"}));
}

TEST(GecisVerileri, DetayVerisiYazilirVeOkunur) {
    // Written forms read back as they were.
    const DetayGecisVerisi yazilanlar[] = {
        DetayGecisVerisi(7),
        DetayGecisVerisi(7, sayfa::DurumlarimSayfasi),
        DetayGecisVerisi(7, sayfa::UzlastirmaAnaSayfa, ana_sayfa_gorunumu_verisi(AnaSayfaGorunumu::Kritik)),
        DetayGecisVerisi(7, DosyaFiltresi(DosyaFiltresi::KAPALI)),
    };
    // Each form goes through veri() and back through oku(). The four cases cover the id alone, a
    // return page, a return page with its own data, and a file filter in place of the page.
    for (const DetayGecisVerisi& d : yazilanlar) {
        EXPECT_EQ(DetayGecisVerisi::oku(d.veri()), d);
    }
    // With no return page the data is the bare number; with one it becomes a list of id and page.
    // Receivers therefore have to accept both shapes, which oku() does.
    EXPECT_EQ(DetayGecisVerisi(7).veri(), QVariant(qint64(7)));
    EXPECT_EQ(DetayGecisVerisi(7, sayfa::DurumlarimSayfasi).veri(),
              QVariant(QVariantList{qint64(7), sayfa::DurumlarimSayfasi}));

    // What senders hand over: an id as digits, as an int, first in a list; anything else is no detail.
    EXPECT_EQ(DetayGecisVerisi::oku(QStringLiteral("42"))->dosya_id, 42);
    EXPECT_EQ(DetayGecisVerisi::oku(42)->dosya_id, 42);
    // The position in the list decides the meaning: id first, return page second. With no third
    // element donus_verisi stays empty.
    const auto liste = DetayGecisVerisi::oku(QVariantList{QStringLiteral("5"), QStringLiteral("Arama")});
    ASSERT_TRUE(liste);
    EXPECT_EQ(liste->dosya_id, 5);
    EXPECT_EQ(liste->donus, QStringLiteral("Arama"));
    EXPECT_FALSE(liste->donus_verisi);
    // An id must be a whole positive-looking number: "12a" is not cut down to 12, and "-3" is
    // refused. In the last list the 1 does not help, since only the first element is read as the
    // id.
    for (const QVariant& bozuk :
         {QVariant(), QVariant(QString()), QVariant(QStringLiteral("12a")), QVariant(QStringLiteral("-3")),
          QVariant(QVariantList{}), QVariant(QVariantList{QStringLiteral("x"), 1})}) {
        EXPECT_FALSE(DetayGecisVerisi::oku(bozuk)) << bozuk.toString().toStdString();
    }
}

TEST(GecisVerileri, FiltreGorunumNotlarSekme) {
    // Missing data means the open files, so a page opened without a filter starts there.
    EXPECT_EQ(dosya_filtresi_oku({}).deger, DosyaFiltresi::ACIK);
    EXPECT_EQ(dosya_filtresi_oku(QStringLiteral("Bu Ay")).deger, DosyaFiltresi::BU_AY);
    EXPECT_EQ(dosya_filtresi_verisi(DosyaFiltresi::HEPSI), QVariant(QStringLiteral("Hepsi")));

    // Two spellings lead to Acik, but "Basari" is accepted only without Turkish letters: "Başarı"
    // gives no view. Changing a text here breaks whoever sends the old one.
    const std::pair<const char*, std::optional<AnaSayfaGorunumu>> gorunumler[] = {
        {"Açık", AnaSayfaGorunumu::Acik},
        {"acik_dosyalar", AnaSayfaGorunumu::Acik},
        {"Bekleyen", AnaSayfaGorunumu::Bekleyen},
        {"Kritik", AnaSayfaGorunumu::Kritik},
        {"Basari", AnaSayfaGorunumu::Basari},
        {"", std::nullopt},
        {"Başarı", std::nullopt}};
    for (const auto& [metin, g] : gorunumler) {
        EXPECT_EQ(ana_sayfa_gorunumu_oku(QString::fromUtf8(metin)), g) << metin;
    }

    // The notes view has three states: general, one file, or neither. Digits are read as a file
    // id, so "9" gives file 9, while "Arabuluculuk" is neither general nor a file.
    EXPECT_TRUE(NotlarimGorunumu::genel().genel_mi());
    EXPECT_EQ(NotlarimGorunumu::genel().veri(), QVariant(QStringLiteral("GLOBAL")));
    EXPECT_EQ(NotlarimGorunumu::dosya(9).dosya_id(), 9);
    EXPECT_EQ(NotlarimGorunumu::oku(QStringLiteral("9")).dosya_id(), 9);
    EXPECT_FALSE(NotlarimGorunumu::oku(QStringLiteral("Arabuluculuk")).dosya_id());
    EXPECT_FALSE(NotlarimGorunumu::oku(QStringLiteral("Arabuluculuk")).genel_mi());

    // Collecting the keys in a list also fixes the order of the tabs, which a check of each key
    // alone would miss.
    QStringList anahtarlar;
    for (const AyarlarSekmesi s : ayarlar_sekmeleri()) {
        anahtarlar << ayarlar_sekmesi_anahtari(s);
        EXPECT_EQ(ayarlar_sekmesi_oku(ayarlar_sekmesi_verisi(s)), s);
    }
    EXPECT_EQ(anahtarlar, (QStringList{"tab_genel", "tab_iletisim", "tab_sablon", "tab_veri", "tab_yz"}));
    EXPECT_EQ(ayarlar_sekmesi_basligi(AyarlarSekmesi::Sablon), QStringLiteral("📂 Word & Udf"));
    EXPECT_FALSE(ayarlar_sekmesi_oku(QStringLiteral("tab_yok")));
}

TEST(AyarAnahtarlari, TabloTekAnahtarlarVeVarsayilanlar) {
    // Lookup goes by key, so two settings with the same key could not be told apart; the set
    // catches the second one.
    QSet<QString> goruldu;
    for (const AyarAnahtari& a : ayar_tablosu()) {
        EXPECT_FALSE(goruldu.contains(a.anahtar())) << a.ad;
        goruldu.insert(a.anahtar());
    }
    EXPECT_EQ(ayar::TEMA.varsayilan(), QStringLiteral("dark"));
    EXPECT_EQ(ayar::UYARI_GUNU.varsayilan(), QStringLiteral("5"));
    EXPECT_EQ(ayar::UZLASTIRMACI_ADI.varsayilan(), QStringLiteral("Uzlaştırmacı"));
    // The count and the check of GOOGLE_API_KEY work together: marking another setting in the
    // table as encrypted makes the count 2 and fails here.
    int sifreli = 0;
    for (const AyarAnahtari& a : ayar_tablosu()) {
        sifreli += a.sifreli ? 1 : 0;
    }
    EXPECT_EQ(sifreli, 1);
    EXPECT_TRUE(ayar::GOOGLE_API_KEY.sifreli);
    // The result is compared by address, so ayar_bul() has to return a pointer into the table
    // itself, not to a copy. It also ties this key to the last place: a setting appended after it
    // fails the test.
    EXPECT_EQ(ayar_bul(QStringLiteral("wp_tmpl_bilgi_uzlastirma")), &ayar_tablosu().back());
    EXPECT_EQ(ayar_bul(QStringLiteral("yok")), nullptr);
}

TEST(AyarAnahtarlari, ToplantiSablonlarininVarsayilanlari) {
    // Eleven lines each; the mediation wizard's own text has ten, ends with a full stop and knows no signer.
    const QStringList arb = ayar::TOPLANTI_WHATSAPP_SABLONU_ARABULUCULUK.varsayilan().split(u'\n');
    // split() keeps empty parts by default, so blank lines count towards the eleven and the
    // indexes below are true line positions.
    const QStringList uzl = ayar::TOPLANTI_WHATSAPP_SABLONU_UZLASTIRMA.varsayilan().split(u'\n');
    const QStringList sihirbaz = QString::fromUtf8(ayar::TOPLANTI_WHATSAPP_METNI_ARABULUCULUK).split(u'\n');
    ASSERT_EQ(arb.size(), 11);
    ASSERT_EQ(uzl.size(), 11);
    ASSERT_EQ(sihirbaz.size(), 10);
    EXPECT_EQ(uzl.at(2),
              QStringLiteral("{dosya_no} numaralı uzlaştırma dosyanız için toplantı planlanmıştır."));
    EXPECT_EQ(arb.at(2),
              QStringLiteral("{dosya_no} numaralı arabuluculuk dosyanız için toplantı planlanmıştır."));
    EXPECT_EQ(sihirbaz.at(2), QStringLiteral("{dosya_no} numaralı dosyanız için toplantı planlanmıştır."));
    for (const QStringList* l : {&arb, &uzl, &sihirbaz}) {
        EXPECT_EQ(l->at(0), QStringLiteral("Sayın {isim},"));
        EXPECT_EQ(l->at(4), QStringLiteral("📅 Tarih: {tarih}"));
        EXPECT_EQ(l->at(5), QStringLiteral("🕐 Saat: {saat}"));
        EXPECT_EQ(l->at(7), QStringLiteral("Lütfen belirtilen tarih ve saatte hazır bulununuz."));
        for (int bos : {1, 3, 6, 8}) {
            EXPECT_TRUE(l->at(bos).isEmpty()) << bos;
        }
    }
    // mid(9) takes the last two of the eleven lines, the greeting and the signer's placeholder,
    // whose name differs between the two modes.
    EXPECT_EQ(arb.mid(9), (QStringList{"Saygılarımızla,", "{arabulucu}"}));
    EXPECT_EQ(uzl.mid(9), (QStringList{"Saygılarımızla,", "{uzlastirmaci}"}));
    EXPECT_EQ(sihirbaz.at(9), QStringLiteral("Saygılarımızla."));
}

TEST(Saat, TestSaatiYerineGecerVeGeriAlinir) {
    // Half a minute before midnight on a leap day: 60 seconds later it is 00:00:30 on 1 March, so
    // one step crosses both the day and the month.
    const QDateTime an(QDate(2024, 2, 29), QTime(23, 59, 30));
    {
        // The fixed clock holds only while this object lives; the inner block ends it before the
        // real clock is checked.
        test::SabitSaat sabit(an);
        EXPECT_EQ(saat().simdi(), an);
        sabit.ilerlet(60);
        EXPECT_EQ(saat().bugun(), QDate(2024, 3, 1));
    }
    // Back on the system clock, the time is at most a few seconds behind now. Had the fixed time
    // of 2024 stayed in place, this would fail.
    EXPECT_GE(saat().simdi(), QDateTime::currentDateTime().addSecs(-5));
}

TEST(SutunTablosu, AdaVeSirayaGoreOkunur) {
    const auto& t = sutun_tablosu<DosyaListeSatiri>();
    EXPECT_EQ(t.sayi(), 14);
    EXPECT_EQ(t.ad(0), QStringLiteral("id"));
    EXPECT_EQ(t.ad(13), QStringLiteral("arabulucu_turu"));
    DosyaListeSatiri s;
    s.id = 3;
    s.durum = QStringLiteral("Açık");
    s.ek_sure_1 = 15;
    // Positions count from 0 in the table's own order, and name and position must lead to the same
    // value, as the lines below check for 4.
    EXPECT_EQ(t.sira(u"durum"), 4);
    EXPECT_EQ(t.deger(s, u"durum"), QVariant(QStringLiteral("Açık")));
    EXPECT_EQ(t.deger(s, 4), t.deger(s, u"durum"));
    EXPECT_EQ(t.deger(s, u"ek_sure_1"), QVariant(qint64(15)));
    EXPECT_EQ(t.deger(s, 0), QVariant(qint64(3)));
    // NULL, an unknown name and a position out of range give no value.
    EXPECT_FALSE(t.deger(s, u"sonuc").isValid());
    // No error is raised for a wrong name, so a misspelt column looks just like a NULL one; sira()
    // below tells them apart by returning -1.
    EXPECT_FALSE(t.deger(s, u"yok").isValid());
    // With 14 columns the valid positions are 0 to 13, so 14 is the first one outside.
    EXPECT_FALSE(t.deger(s, 14).isValid());
    EXPECT_EQ(t.sira(u"yok"), -1);
    // The fixed counts make adding or dropping a column a deliberate change: the number here has
    // to be changed with the table.
    EXPECT_EQ(sutun_tablosu<DosyaSozlugu>().sayi(), 24);
    EXPECT_EQ(sutun_tablosu<FinansSatiri>().ad(3), QStringLiteral("bassavcillik"));
}

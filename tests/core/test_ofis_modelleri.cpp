// The office pages' rules without a window: the profile record and its registry mapping against a real
// store, the notes views, filter and way back, the support page's logo choice and mail link.
#include "core/araclar/kurulum.h"
#include "core/modeller/durum_analizi_modeli.h"
#include "core/modeller/iletisim_destek_modeli.h"
#include "core/modeller/notlarim_modeli.h"
#include "core/modeller/uzlastirmaci_bilgileri_modeli.h"
#include "core/sabitler.h"
#include "core/veritabani/dbmanager.h"
#include "depo_ornekleri.h"
#include "support/gecici_klasor.h"
#include "support/model_denetimi.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using namespace mirvelta;
using test::ornek_dosya;

namespace {

// The store tests share this fixture. GoogleTest builds a fresh object for each test, so each one
// starts with its own environment and its own store, and nothing saved by one test reaches the
// next. SetUp runs after the members are constructed, so both resets happen once depo already
// exists.
class Profil : public ::testing::Test {
protected:
    void SetUp() override {
        sabitleri_sifirla();
        kurulum_sifirla();
    }
    // Declared before depo on purpose: members are constructed in declaration order and destroyed
    // in reverse, so the environment is there before the store is built and outlives it.
    test::GeciciOrtam ortam;
    DBManager depo;

    // Builds what a fully shown form would hand over. The loop first gives every key from
    // profil_alanlari() an empty text, then five of them are overwritten, so a field that a test
    // leaves out arrives as present but empty rather than as a missing key. The two default
    // arguments leave workplace and title empty, which the tests use to save a profile without
    // touching that part of the message.
    QMap<QString, QString> girilen(const QString& sicil, const QString& gorev = {}, const QString& unvan = {}) {
        QMap<QString, QString> m;
        for (const ProfilAlani& a : profil_alanlari()) {
            m.insert(a.anahtar, QString());
        }
        m[QStringLiteral("ad_soyad")] = QStringLiteral("Ayşe Yılmaz");
        m[QStringLiteral("adres")] = QStringLiteral("Atatürk Bulvarı No: 5\nÇankaya / Ankara");
        m[QStringLiteral("sicil_no")] = sicil;
        m[QStringLiteral("gorev_yeri")] = gorev;
        m[QStringLiteral("unvan")] = unvan;
        return m;
    }
};

} // namespace

// Fixes the field count and the position of the address, the multi-line field; girilen() fills it
// with an inner line break for the same reason. The size is asserted first because at(4) may only
// be called on a list with at least five entries.
TEST_F(Profil, AlanlarGruplarVeModaGoreGorunum) {
    ASSERT_EQ(profil_alanlari().size(), 11);
    EXPECT_EQ(profil_alanlari().at(4).anahtar, QStringLiteral("adres"));
    EXPECT_TRUE(profil_alanlari().at(4).metin_kutusu);
    const ProfilModGorunumu a = profil_mod_gorunumu(CalismaModu::Arabuluculuk);
    EXPECT_EQ(a.renk, QStringLiteral("#d35400"));
    EXPECT_EQ(a.sicil_etiketi, QStringLiteral("Arabulucu Sicil"));
    EXPECT_EQ(a.harf, QStringLiteral("A"));
    EXPECT_EQ(a.baslik, QStringLiteral("ARABULUCULUK PROFİLİ"));
    const ProfilModGorunumu u = profil_mod_gorunumu(CalismaModu::Uzlastirma);
    EXPECT_EQ(u.renk, QStringLiteral("#27ae60"));
    EXPECT_EQ(u.sicil_etiketi, QStringLiteral("Uzl. Sicil"));
    EXPECT_EQ(u.harf, QStringLiteral("U"));
    EXPECT_EQ(u.rol, QStringLiteral("Uzlaştırma"));
}

TEST_F(Profil, ProfilYokkenBosAlanlarVeKullaniciSonraKayitOlusur) {
    // Nothing has been saved yet, so this read covers the empty store: all 11 keys still come
    // back, each with an empty value, and the name summary falls back to a fixed word instead of
    // being blank.
    ProfilDegerleri d = profil_degerleri_oku(depo, CalismaModu::Uzlastirma);
    EXPECT_EQ(d.ad_ozeti, QStringLiteral("Kullanıcı"));
    for (const QString& v : d.alanlar) {
        EXPECT_TRUE(v.isEmpty());
    }
    EXPECT_EQ(d.alanlar.size(), 11);
    const ProfilKayitSonucu s = profil_kaydet(depo, girilen(QStringLiteral("U-77")), CalismaModu::Uzlastirma);
    EXPECT_TRUE(s.basarili) << s.mesaj.toStdString();
    EXPECT_EQ(s.mesaj, QStringLiteral("Bilgiler güncellendi."));
    // A successful save leaves the store reporting a pending record; the tests that store notes
    // rely on the same flag.
    EXPECT_TRUE(depo.kayit_bekliyor());
    const UzlastirmaciKaydi k = depo.uzlastirmaci_getir();
    EXPECT_EQ(k.ad_soyad, QStringLiteral("Ayşe Yılmaz"));
    EXPECT_EQ(k.adres, QStringLiteral("Atatürk Bulvarı No: 5\nÇankaya / Ankara")); // inner line break kept
    EXPECT_EQ(k.sicil_no, QStringLiteral("U-77"));
    EXPECT_EQ(k.tckn, QString()); // an empty field is stored as the empty text
    d = profil_degerleri_oku(depo, CalismaModu::Uzlastirma);
    EXPECT_EQ(d.ad_ozeti, QStringLiteral("Ayşe Yılmaz"));
}

// One profile record holds two registry numbers, and the mode decides which of them the single
// form field sicil_no reads and writes. The numbers run from U-1 and A-9 to U-2 and A-9 after the
// conciliation save, then to U-2 and A-10 after the mediation save.
TEST_F(Profil, SicilNumarasiModaGoreVeDigerModunkiKorunur) {
    depo.uzlastirmaci_kaydet(profil_kaydi_kur(girilen(QStringLiteral("U-1")), {}, CalismaModu::Uzlastirma));
    // The record is read back, changed in one field and saved whole, so U-1 stays in place while
    // A-9 is added.
    UzlastirmaciKaydi k = depo.uzlastirmaci_getir();
    k.arabulucu_sicil = QStringLiteral("A-9");
    depo.uzlastirmaci_kaydet(k);
    EXPECT_EQ(profil_degerleri_oku(depo, CalismaModu::Uzlastirma).alanlar.value(QStringLiteral("sicil_no")),
              QStringLiteral("U-1"));
    EXPECT_EQ(profil_degerleri_oku(depo, CalismaModu::Arabuluculuk).alanlar.value(QStringLiteral("sicil_no")),
              QStringLiteral("A-9"));
    ASSERT_TRUE(profil_kaydet(depo, girilen(QStringLiteral("U-2")), CalismaModu::Uzlastirma).basarili);
    EXPECT_EQ(depo.uzlastirmaci_getir().arabulucu_sicil, QStringLiteral("A-9"));
    EXPECT_EQ(depo.uzlastirmaci_getir().sicil_no, QStringLiteral("U-2"));
    ASSERT_TRUE(profil_kaydet(depo, girilen(QStringLiteral("A-10")), CalismaModu::Arabuluculuk).basarili);
    EXPECT_EQ(depo.uzlastirmaci_getir().arabulucu_sicil, QStringLiteral("A-10"));
    EXPECT_EQ(depo.uzlastirmaci_getir().sicil_no, QStringLiteral("U-2"));
}

// Workplace and title live on the file rows, not in the profile record, so each save has to reach
// the rows of its own mode and no others. One file per mode makes a write to the wrong side
// visible.
TEST_F(Profil, GorevYeriModunDosyalarinaYazilirBaskaModunkiGosterilir) {
    const qint64 uzl = depo.dosya_ekle(ornek_dosya(QStringLiteral("2025/1")));
    const qint64 arb = depo.dosya_ekle(ornek_dosya(QStringLiteral("2025/2"), MOD_ARABULUCULUK));
    ASSERT_TRUE(profil_kaydet(depo, girilen({}, QStringLiteral("Ankara Adliyesi"), QStringLiteral("Av.")),
                              CalismaModu::Uzlastirma)
                    .basarili);
    EXPECT_EQ(depo.dosya_getir(uzl)->gorev_yeri.value_or(QString()), QStringLiteral("Ankara Adliyesi"));
    // The mediation row is still empty at this point, which is what makes the next read fall back
    // to the value stored under the other mode.
    EXPECT_TRUE(depo.dosya_getir(arb)->gorev_yeri.value_or(QString()).isEmpty());
    // Mediation shows the conciliation workplace, and saving it there writes the mediation rows only.
    ProfilDegerleri d = profil_degerleri_oku(depo, CalismaModu::Arabuluculuk);
    EXPECT_EQ(d.alanlar.value(QStringLiteral("gorev_yeri")), QStringLiteral("Ankara Adliyesi"));
    EXPECT_EQ(d.alanlar.value(QStringLiteral("unvan")), QStringLiteral("Av."));
    ASSERT_TRUE(profil_kaydet(depo, girilen({}, QStringLiteral("İstanbul Büro"), QStringLiteral("Arb.")),
                              CalismaModu::Arabuluculuk)
                    .basarili);
    EXPECT_EQ(depo.dosya_getir(arb)->gorev_yeri.value_or(QString()), QStringLiteral("İstanbul Büro"));
    EXPECT_EQ(depo.dosya_getir(uzl)->gorev_yeri.value_or(QString()), QStringLiteral("Ankara Adliyesi"));
}

// With no file row there is nowhere to keep workplace and title. The save still counts as
// successful, because the profile record itself is written, and the message gets an extra sentence
// after the usual one.
TEST_F(Profil, DosyasizModdaGorevYeriSaklanamadigiAcikcaSoylenir) {
    const ProfilKayitSonucu s =
        profil_kaydet(depo, girilen({}, QStringLiteral("Ankara"), QStringLiteral("Av.")), CalismaModu::Arabuluculuk);
    EXPECT_TRUE(s.basarili);
    EXPECT_TRUE(s.mesaj.startsWith(QStringLiteral("Bilgiler güncellendi.")));
    EXPECT_TRUE(s.mesaj.contains(QStringLiteral("Arabuluculuk modunda henüz dosya olmadığı için saklanamadı")))
        << s.mesaj.toStdString();
    EXPECT_EQ(depo.uzlastirmaci_getir().ad_soyad, QStringLiteral("Ayşe Yılmaz")); // the profile is stored
    // Nothing to say when the fields are empty or what the next show brings back is what was typed.
    EXPECT_EQ(profil_kaydet(depo, girilen({}), CalismaModu::Arabuluculuk).mesaj, QStringLiteral("Bilgiler güncellendi."));
    // The new file belongs to conciliation, so mediation still has no row of its own. Saving
    // Ankara under conciliation first means the mediation page would show Ankara through the
    // fallback, equal to what is typed next, and so the plain message is enough.
    depo.dosya_ekle(ornek_dosya(QStringLiteral("2025/3")));
    ASSERT_TRUE(profil_kaydet(depo, girilen({}, QStringLiteral("Ankara")), CalismaModu::Uzlastirma).basarili);
    EXPECT_EQ(profil_kaydet(depo, girilen({}, QStringLiteral("Ankara")), CalismaModu::Arabuluculuk).mesaj,
              QStringLiteral("Bilgiler güncellendi."));
}

TEST_F(Profil, GorevYeriYazilamazsaHataVeNedeni) {
    // The trigger below fires per updated row, so without a file the update would touch nothing
    // and the error would never be raised.
    depo.dosya_ekle(ornek_dosya(QStringLiteral("2025/1")));
    // Makes only the workplace update fail, while the write of the profile record goes through.
    // The text given to RAISE is the reason the result message must carry.
    depo.calistir(QStringLiteral("CREATE TRIGGER engel BEFORE UPDATE OF gorev_yeri ON dosyalar "
                                 "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    const ProfilKayitSonucu s =
        profil_kaydet(depo, girilen(QStringLiteral("U-5"), QStringLiteral("Ankara")), CalismaModu::Uzlastirma);
    EXPECT_FALSE(s.basarili);
    EXPECT_TRUE(s.mesaj.startsWith(QStringLiteral("Görev yeri ve unvan kaydedilemedi: "))) << s.mesaj.toStdString();
    EXPECT_TRUE(s.mesaj.contains(QStringLiteral("disk dolu")));
    EXPECT_FALSE(s.mesaj.contains(QStringLiteral("Bilgiler güncellendi.")));
    // The result tells a partial failure apart from a complete one: basarili is false, yet
    // profil_yazildi is true and U-5 can be read back.
    EXPECT_TRUE(s.profil_yazildi);
    EXPECT_EQ(depo.uzlastirmaci_getir().sicil_no, QStringLiteral("U-5"));
}

// --- Notes ----------------------------------------------------------------------------------------------

TEST(Notlar, GorunumDegerleriVeGeriDonus) {
    struct Durum {
        GecisVerisi veri;
        std::optional<qint64> id;
        QString baslik;
    };
    // An id comes out only when the value reads as a number, whether it arrives as text or as
    // qint64. Other text and an invalid value all lead to the view of all notes, with no id.
    const QList<Durum> tablo{
        {QStringLiteral("GLOBAL"), std::nullopt, QStringLiteral("TÜM NOTLARIM")},
        {QStringLiteral("Arabuluculuk"), std::nullopt, QStringLiteral("TÜM NOTLARIM")},
        {GecisVerisi(), std::nullopt, QStringLiteral("TÜM NOTLARIM")},
        {QStringLiteral("12"), 12, QStringLiteral("DOSYA NOTLARI (12)")},
        {qint64(12), 12, QStringLiteral("DOSYA NOTLARI (12)")},
    };
    for (const Durum& d : tablo) {
        const NotlarGorunumu g = notlar_gorunumu(d.veri);
        EXPECT_EQ(g.dosya_id, d.id) << d.veri.toString().toStdString();
        EXPECT_EQ(g.baslik, d.baslik);
    }
    const auto arb = notlar_geri_donus(QStringLiteral("12"), CalismaModu::Arabuluculuk);
    EXPECT_EQ(arb.first, QStringLiteral("ArbDosyaDetaySayfasi"));
    // The text "12" must come back as the number 12, followed by the page to return to from the
    // file and the status text.
    EXPECT_EQ(arb.second, (QVariantList{qint64(12), QStringLiteral("ArabuluculukAnaSayfa"), QStringLiteral("Açık")}));
    const auto uzl = notlar_geri_donus(QStringLiteral("12"), CalismaModu::Uzlastirma);
    EXPECT_EQ(uzl.first, QStringLiteral("DosyaDetaySayfasi"));
    EXPECT_EQ(uzl.second, (QVariantList{qint64(12), QStringLiteral("UzlastirmaAnaSayfa"), QStringLiteral("Açık")}));
    // Without a usable file id the way back is the main page of the mode, and it carries no data.
    for (const GecisVerisi& v : {GecisVerisi(QStringLiteral("GLOBAL")), GecisVerisi(), GecisVerisi(QStringLiteral("x"))}) {
        const auto g = notlar_geri_donus(v, CalismaModu::Arabuluculuk);
        EXPECT_EQ(g.first, QStringLiteral("ArabuluculukAnaSayfa"));
        EXPECT_FALSE(g.second.isValid());
    }
}

// Follows one loaded list through several filters, a removal and a reload. Each filtrele call
// starts again from the full cached list, not from the rows left by the previous filter, so the
// count can go from 1 back to 3.
TEST(Notlar, FiltreKimlikDahilVeSilinenGeriGelmez) {
    NotlarTabloModeli m;
    test::model_denetle(m);
    const QList<NotSatiri> satirlar{
        {3, QStringLiteral("02.03.2025"), QStringLiteral("Müşteki ARANDI"), qint64(41)},
        {2, QStringLiteral("01.03.2025"), QStringLiteral("Toplantı günü"), qint64(41)},
        {1, QStringLiteral("28.02.2025"), QStringLiteral("Evrak eksik"), qint64(41)},
    };
    m.yukle(satirlar, true);
    // With the second argument of yukle true, the file column shows a fixed text in place of the
    // id 41, though the filter below still finds the row by 41.
    EXPECT_EQ(m.data(m.index(0, 2)).toString(), QStringLiteral("Bu Dosya"));
    m.filtrele(QStringLiteral("41"));
    EXPECT_EQ(m.rowCount(), 3); // the search also looks at the file id
    // Only the case of "aran" differs from the stored "ARANDI"; the last two letters are the same
    // capitals on both sides.
    m.filtrele(QStringLiteral("aranDI"));
    ASSERT_EQ(m.rowCount(), 1);
    m.filtrele(QStringLiteral("günü "));
    EXPECT_EQ(m.rowCount(), 1); // not trimmed: "günü 41" holds it
    m.filtrele(QStringLiteral(".2025"));
    EXPECT_EQ(m.rowCount(), 3);
    m.filtrele(QStringLiteral("evrak"));
    ASSERT_EQ(m.rowCount(), 1);
    // The note is removed by its id while the filter shows it, so the view drops from 1 to 0.
    m.notu_cikar(1);
    EXPECT_EQ(m.rowCount(), 0);
    // Clearing the filter rebuilds the view from the cache. It gives 3 - 1 = 2 rows, which shows
    // that the removal reached the cache and not just the visible rows.
    m.filtrele({});
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.onbellek().size(), 2);
    m.yukle({{5, QStringLiteral("01.01.2025"), QStringLiteral("Not"), QStringLiteral("2025/9")}}, false);
    EXPECT_EQ(m.data(m.index(0, 2)).toString(), QStringLiteral("2025/9"));
    EXPECT_EQ(m.headerData(3, Qt::Horizontal).toString(), QStringLiteral("📝 Not İçeriği"));
}

TEST_F(Profil, NotlarKapaliDosyaninkiYalnizDosyaGorunumunde) {
    const qint64 acik = depo.dosya_ekle(ornek_dosya(QStringLiteral("2025/1")));
    // This file and the next share a mode, so when only one of their notes is missing from the
    // general list, the closed status is the reason and not the mode.
    const qint64 kapali = depo.dosya_ekle(ornek_dosya(QStringLiteral("2025/2"), MOD_ARABULUCULUK));
    const qint64 arb = depo.dosya_ekle(ornek_dosya(QStringLiteral("2025/3"), MOD_ARABULUCULUK));
    depo.not_ekle(acik, QStringLiteral("01.03.2025"), QStringLiteral("açık dosya notu"));
    depo.not_ekle(kapali, QStringLiteral("01.03.2025"), QStringLiteral("kapalı dosya notu"));
    depo.not_ekle(arb, QStringLiteral("01.03.2025"), QStringLiteral("arabuluculuk notu"));
    depo.dosya_durum_degistir(kapali, QStringLiteral("Kapalı"));
    NotlarTabloModeli m;
    m.yukle(depo.notlari_getir(), false);
    QStringList icerikler;
    for (const NotSatiri& n : m.gorunen()) {
        icerikler << n.icerik.value_or(QString());
    }
    // All three notes have the same date, so the expected order also shows that the later added
    // note comes first.
    EXPECT_EQ(icerikler, (QStringList{QStringLiteral("arabuluculuk notu"), QStringLiteral("açık dosya notu")}));
    m.yukle(depo.notlari_getir(kapali), true);
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.gorunen().at(0).icerik, QStringLiteral("kapalı dosya notu"));
}

// --- Support --------------------------------------------------------------------------------------------

TEST(Destek, LogoKurali) {
    test::GeciciOrtam ortam;
    const QDir klasor(ortam.yol(QStringLiteral("logos")));
    // The rule takes the load check as a function, so it can be tested without a window. A file
    // that exists but is no image gives a null QImage and counts as not loaded.
    const auto yukle = [](const QString& yol) { return !QImage(yol).isNull(); };
    EXPECT_FALSE(destek_logosu(ortam.yol(QStringLiteral("yok")), yukle)); // no folder: the emoji
    ASSERT_TRUE(QDir().mkpath(klasor.path()));
    QImage kucuk(32, 32, QImage::Format_ARGB32);
    kucuk.fill(Qt::blue);
    ASSERT_TRUE(kucuk.save(klasor.filePath(QStringLiteral("logo_32x32.png"))));
    EXPECT_EQ(destek_logosu(klasor.path(), yukle), klasor.filePath(QStringLiteral("logo_32x32.png")));
    // A small logo that does not load is skipped.
    ASSERT_TRUE(test::dosya_yaz(klasor.filePath(QStringLiteral("logo_kucuk.png")), "bozuk"));
    EXPECT_EQ(destek_logosu(klasor.path(), yukle), klasor.filePath(QStringLiteral("logo_32x32.png")));
    // A main logo that does not load gives the emoji without trying the others.
    ASSERT_TRUE(test::dosya_yaz(klasor.filePath(QStringLiteral("logo_ana.png")), "bozuk"));
    EXPECT_FALSE(destek_logosu(klasor.path(), yukle));
    ASSERT_TRUE(kucuk.save(klasor.filePath(QStringLiteral("logo_ana.png"))));
    EXPECT_EQ(destek_logosu(klasor.path(), yukle), klasor.filePath(QStringLiteral("logo_ana.png")));
    // The program's own logos load.
    EXPECT_TRUE(destek_logosu(QStringLiteral(MIRVELTA_KAYNAK_KAYNAGI "/logos"), yukle));
}

TEST(Destek, IletisimSatirlariVeBaglantilar) {
    test::GeciciOrtam ortam;
    kurulum_sifirla();
    const QList<IletisimSatiri> s = iletisim_satirlari(destek_bilgileri());
    ASSERT_EQ(s.size(), 4);
    EXPECT_EQ(s.at(0).etiket, QStringLiteral("E-Posta"));
    EXPECT_EQ(s.at(2).deger, QStringLiteral("Destek Hattı (Yakında)"));
    // Only the first row, the e-mail address, offers sending; the other three are plain text.
    for (int i = 0; i < s.size(); ++i) {
        EXPECT_EQ(s.at(i).gonder, i == 0) << i;
    }
    const QUrl mail = destek_mail_linki(QStringLiteral("destek@ornek.com.tr"));
    EXPECT_EQ(mail.toString(QUrl::FullyEncoded),
              QStringLiteral("mailto:destek@ornek.com.tr?subject=Mirvelta%20Destek%20Talebi"));
    // An address cannot add fields of its own to the link.
    const QUrl kotu = destek_mail_linki(QStringLiteral("a@b.c?cc=x@y.z&body=x"));
    // The ? and & inside the address would normally open a query and split it. The query still
    // holds the subject alone, so neither cc nor body gets through as a field.
    EXPECT_EQ(kotu.query(QUrl::FullyEncoded), QStringLiteral("subject=Mirvelta%20Destek%20Talebi"));
    // An address without a scheme gets https in front, while one that already has http keeps it
    // unchanged.
    EXPECT_EQ(destek_web_linki(QStringLiteral("www.ornek.com.tr")).toString(), QStringLiteral("https://www.ornek.com.tr"));
    EXPECT_EQ(destek_web_linki(QStringLiteral("http://ornek.com.tr/a")).toString(), QStringLiteral("http://ornek.com.tr/a"));
    EXPECT_EQ(surum_metni({}), QStringLiteral("1.0"));
    EXPECT_EQ(surum_metni(QStringLiteral("2.4.1")), QStringLiteral("2.4.1"));
}

// The first argument is the filter in force, the second the card clicked. Clicking the active card
// clears the filter to Tumu, and clicking another one switches straight to it. For Tumu on Tumu
// both rules give the same answer.
TEST(DurumAnaliziKart, IkinciTiklamaTumuneDoner) {
    EXPECT_EQ(kart_tiklandi(DurumFiltresi::Tumu, DurumFiltresi::Kritik), DurumFiltresi::Kritik);
    EXPECT_EQ(kart_tiklandi(DurumFiltresi::Kritik, DurumFiltresi::Kritik), DurumFiltresi::Tumu);
    EXPECT_EQ(kart_tiklandi(DurumFiltresi::Kritik, DurumFiltresi::Tahsil), DurumFiltresi::Tahsil);
    EXPECT_EQ(kart_tiklandi(DurumFiltresi::Tumu, DurumFiltresi::Tumu), DurumFiltresi::Tumu);
}

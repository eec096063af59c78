// The form model of the two new-case pages, without a window.
#include "core/araclar/arsiv.h"
#include "core/araclar/atomik_yazici.h"
#include "core/kutuphane_kontrol.h"
#include "core/modeller/yeni_dosya_formu.h"
#include "core/sabitler.h"
#include "core/veritabani/dbmanager.h"
#include "depo_ornekleri.h"
#include "support/gecici_klasor.h"
#include "udf_zip_yardim.h"
#include "veritabani_test_yardim.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>

using namespace mirvelta;
using namespace mirvelta::yeni_dosya;
using mirvelta::test::dosya_oku;
using mirvelta::test::dosya_yaz;

namespace {

constexpr CalismaModu ARB = CalismaModu::Arabuluculuk;
constexpr CalismaModu UZL = CalismaModu::Uzlastirma;

// The smallest document content the reader accepts in these tests. The text sits in a CDATA
// section, so it may hold < and &, but not the sequence that closes the section.
QByteArray udf_xml(const QByteArray& metin) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><template><content><![CDATA[" + metin +
           "]]></content></template>";
}

QByteArray elle_pdf(const QByteArray& metin) {
    return kucuk_pdf(metin);
}

// Makes the documents a form loads, under one folder of the temporary environment, and fills the
// party inputs by key. The helpers that return a path use EXPECT because ASSERT cannot leave a
// function with a return value.
class Form : public ::testing::Test {
protected:
    test::GeciciOrtam ortam;
    QString yol(const QString& ad) const { return ortam.yol(QStringLiteral("belgeler/") + ad); }
    QString udf(const QString& ad, const QByteArray& metin) const {
        QDir().mkpath(QFileInfo(yol(ad)).absolutePath());
        EXPECT_TRUE(test::udf_zip_yaz(yol(ad), udf_xml(metin)));
        return yol(ad);
    }
    QString dosya(const QString& ad, const QByteArray& icerik) const {
        EXPECT_TRUE(dosya_yaz(yol(ad), icerik));
        return yol(ad);
    }
    // A QMap is walked in key order, not in the order written at the call, so no test may depend
    // on which input is set first.
    static void girisler(YeniDosyaFormu& f, const QMap<QString, QString>& d) {
        for (auto it = d.cbegin(); it != d.cend(); ++it) {
            f.giris_ayarla(it.key(), it.value());
        }
    }
    // The names in list order, which lets one comparison check adding, place and deletion
    // together.
    static QStringList adlar(const YeniDosyaFormu& f) {
        QStringList l;
        for (const auto& t : f.taraflar()) {
            l << t.ad_soyad;
        }
        return l;
    }
};

// What happens to a date when its field loses the focus. Mediation reacts only to eight digits,
// while conciliation also expands six digits (050324 to 05.03.2024), pads a date of three parts,
// turns other separators into dots and trims the rest. No value means that the field is left as it
// is.
TEST(TarihBicimi, OdakCikisiIkiModunTablosu) {
    struct Durum {
        const char* girdi;
        const char* arb; // nullptr: unchanged
        const char* uzl;
    };
    const Durum durumlar[] = {
        {"", nullptr, nullptr},
        {"   ", nullptr, nullptr},
        {"05032024", "05.03.2024", "05.03.2024"},
        {" 05032024 ", "05.03.2024", "05.03.2024"},
        {"050324", nullptr, "05.03.2024"},
        {"12345", nullptr, "12345"},
        {" 123 ", nullptr, "123"},
        {"5/3/2024", nullptr, "05.03.2024"},
        {"5/3/24", nullptr, "05.03.2024"},
        {"5-3-2024", nullptr, "05.03.2024"},
        {"5/3", nullptr, "5.3"},
        {"1/2/3/4", nullptr, "1.2.3.4"},
        {"1.2.2024", nullptr, "1.2.2024"},
        {" bugün ", nullptr, "bugün"},
    };
    for (const Durum& d : durumlar) {
        const QString g = QString::fromUtf8(d.girdi);
        const auto arb = akilli_tarih_formatla(ARB, g);
        const auto uzl = akilli_tarih_formatla(UZL, g);
        // Presence is compared before the text, and the text only where both sides have one, so a
        // wrong row fails without dereferencing an empty optional.
        EXPECT_EQ(arb.has_value(), d.arb != nullptr) << d.girdi;
        EXPECT_EQ(uzl.has_value(), d.uzl != nullptr) << d.girdi;
        if (arb && d.arb) {
            EXPECT_EQ(*arb, QString::fromUtf8(d.arb)) << d.girdi;
        }
        if (uzl && d.uzl) {
            EXPECT_EQ(*uzl, QString::fromUtf8(d.uzl)) << d.girdi;
        }
    }
}

// The rule applied on saving, which gives a text in every row. Both modes pad three numeric parts
// split by a slash, dash or comma and complete a two-digit year: 5-3-24 becomes 05.03.2024. Six
// bare digits are read only in conciliation. A text with dots, with two parts or with an empty or
// non-numeric part is only trimmed, so 1/2 keeps its slash here although the focus rule would turn
// 5/3 into 5.3.
TEST(TarihBicimi, KayitKuraliIkiModunTablosu) {
    struct Durum {
        const char* girdi;
        const char* arb;
        const char* uzl;
    };
    const Durum durumlar[] = {
        {"", "", ""},
        {"  ", "", ""},
        {"05032024", "05.03.2024", "05.03.2024"},
        {"050324", "050324", "05.03.2024"},
        {"5-3-24", "05.03.2024", "05.03.2024"},
        {"1,2,2024", "01.02.2024", "01.02.2024"},
        {"5/3/2024", "05.03.2024", "05.03.2024"},
        {"5.3.2024", "5.3.2024", "5.3.2024"},
        {"5/3/202", "05.03.202", "05.03.202"},
        {"5/a/2024", "5/a/2024", "5/a/2024"},
        {"5//2024", "5//2024", "5//2024"},
        {" 1/2 ", "1/2", "1/2"},
    };
    for (const Durum& d : durumlar) {
        const QString g = QString::fromUtf8(d.girdi);
        EXPECT_EQ(format_tarih(ARB, g), QString::fromUtf8(d.arb)) << d.girdi;
        EXPECT_EQ(format_tarih(UZL, g), QString::fromUtf8(d.uzl)) << d.girdi;
    }
}

// ad_katla makes the key by which names are compared: capitals without accents or blanks, so
// "Şükrü Öz" and "SUKRU OZ" meet at SUKRUOZ.
TEST(TarafKurallari, AdKatlamaVeVekilTuru) {
    EXPECT_EQ(ad_katla(QStringLiteral("Şükrü Öz")), QStringLiteral("SUKRUOZ"));
    EXPECT_EQ(ad_katla(QStringLiteral("SUKRU OZ")), QStringLiteral("SUKRUOZ"));
    // The dotted capital and the small i have to give the same key, otherwise the same name typed
    // in capitals would count as another person.
    EXPECT_EQ(ad_katla(QStringLiteral("Ali")), ad_katla(QStringLiteral("ALİ")));
    EXPECT_EQ(ad_katla(QStringLiteral("ılgaz çiğdem")), QStringLiteral("ILGAZCIGDEM"));

    // The kind is taken from a word in the representative's name. The abbreviation "Av." is not
    // such a word, and "ŞİRKET YETKİLİSİ" in capitals gives no kind while "Şirket Yetkilisi" gives
    // "Temsilci".
    const std::pair<const char*, const char*> vekil[] = {
        {"Av. Ayşe Kaya", nullptr},    {"avukat ayşe kaya", "Avukat"},
        {"AVUKAT Ali", "Avukat"},      {"Şirket Yetkilisi", "Temsilci"},
        {"ŞİRKET YETKİLİSİ", nullptr}, {"kanuni temsilci Veli", "Temsilci"},
        {"Vasi Ahmet", "Vasi"},        {"   ", nullptr},
        {"Mehmet", nullptr},
    };
    for (const auto& [ad, tur] : vekil) {
        const auto bulunan = vekil_turu_bul(QString::fromUtf8(ad));
        EXPECT_EQ(bulunan.has_value(), tur != nullptr) << ad;
        if (bulunan && tur) {
            EXPECT_EQ(*bulunan, QString::fromUtf8(tur)) << ad;
        }
    }
}

TEST_F(Form, UzlastirmaEklemeCiftleriEngellerYeriKorunur) {
    YeniDosyaFormu f(UZL);
    // Sets both inputs at each call, an empty TCKN included. A refused add leaves its inputs
    // standing, and without this a TCKN from it would slip into the next person. The result is the
    // message of a refusal, or nothing when the person was added.
    const auto ekle = [&](const QString& ad, const QString& tckn = {}) {
        girisler(f, {{QStringLiteral("ad_soyad"), ad}, {QStringLiteral("tckn"), tckn}});
        return f.kisi_ekle();
    };
    EXPECT_FALSE(ekle(QStringLiteral("  SUKRU OZ "), QStringLiteral("111")));
    EXPECT_EQ(f.taraflar().at(0).ad_soyad, QStringLiteral("SUKRU OZ")); // trimmed
    EXPECT_EQ(f.giris(QStringLiteral("ad_soyad")), QString());          // inputs cleared
    EXPECT_FALSE(ekle(QStringLiteral("ALİ")));
    EXPECT_FALSE(ekle(QStringLiteral("Ay")));

    // Differs from the first entry in accents and case only, and carries no TCKN, so it is the
    // folded name that stops it.
    const auto engel = ekle(QStringLiteral("Şükrü Öz"));
    ASSERT_TRUE(engel);
    EXPECT_EQ(engel->baslik, QStringLiteral("Engellendi"));
    EXPECT_EQ(engel->metin, QStringLiteral("Bu kişi zaten listede mevcut."));
    EXPECT_EQ(f.giris(QStringLiteral("ad_soyad")), QStringLiteral("Şükrü Öz")); // the inputs stay
    // Folds to the same key as "ALİ", which has three letters and is therefore long enough to be
    // compared.
    EXPECT_TRUE(ekle(QStringLiteral("Ali")));
    // A new name does not help when the TCKN is already in the list: 111 belongs to the first
    // person.
    EXPECT_TRUE(ekle(QStringLiteral("Başka"), QStringLiteral("111")));
    // Names of two characters or fewer never match by name; an empty TCKN never matches.
    EXPECT_FALSE(ekle(QStringLiteral("AY")));
    // Blanks are trimmed before the test, so they count as no name. Conciliation answers with a
    // message, where mediation stays silent.
    const auto bos = ekle(QStringLiteral("  "));
    ASSERT_TRUE(bos);
    EXPECT_EQ(bos->metin, QStringLiteral("Ad Soyad giriniz."));
    // The refused people left no trace, and the accepted ones stand in the order they were added.
    EXPECT_EQ(adlar(f), (QStringList{"SUKRU OZ", "ALİ", "Ay", "AY"}));

    // Update takes the inputs as typed, without a name test; delete renumbers.
    f.sec(1);
    // Selecting a row copies that person into the inputs, which the update then writes back.
    EXPECT_EQ(f.giris(QStringLiteral("ad_soyad")), QStringLiteral("ALİ"));
    f.giris_ayarla(QStringLiteral("ad_soyad"), QString());
    f.giris_ayarla(QStringLiteral("adres"), QStringLiteral(" Konak "));
    f.kisi_guncelle();
    // The update drops the selection, so the next delete or update needs a new one.
    EXPECT_FALSE(f.secili());
    // An empty name is accepted here, unlike on adding.
    EXPECT_EQ(f.taraflar().at(1).ad_soyad, QString());
    // The blanks around the address are kept too; trimming belongs to adding only.
    EXPECT_EQ(f.taraflar().at(1).adres, QStringLiteral(" Konak "));
    f.sec(0);
    f.kisi_sil();
    // With the first person gone, the emptied row moves from index 1 to 0.
    EXPECT_EQ(adlar(f), (QStringList{"", "Ay", "AY"}));
    // Without a valid selection update and delete do nothing.
    f.sec(7);
    // Index 7 is outside the list of three and must not count as a selection.
    f.kisi_sil();
    f.kisi_guncelle();
    EXPECT_EQ(f.taraflar().size(), 3);
}

TEST_F(Form, ArabuluculukTaraflariVeVekil) {
    YeniDosyaFormu f(ARB);
    // A new mediation form starts with a party role and a dispute kind already chosen, so neither
    // is missing if the user leaves them alone.
    EXPECT_EQ(f.giris(QStringLiteral("tur")), QStringLiteral("Başvurucu"));
    EXPECT_EQ(f.arb_turu(), QStringLiteral("İşçi işveren uyuşmazlıkları"));
    EXPECT_FALSE(f.kisi_ekle()); // empty name: nothing, no message
    EXPECT_TRUE(f.taraflar().isEmpty());

    girisler(f, {{QStringLiteral("ad_soyad"), QStringLiteral(" Ali Veli ")},
                 {QStringLiteral("vekil"), QStringLiteral("avukat ayşe kaya")},
                 {QStringLiteral("vekil_tel"), QStringLiteral("0532")},
                 {QStringLiteral("vekil_mail"), QStringLiteral("a@b.tr")}});
    // The return value tells whether the box changed. The lower-case "avukat" in the name selects
    // "Avukat".
    EXPECT_TRUE(f.vekil_turu_otomatik_sec());
    EXPECT_FALSE(f.vekil_turu_otomatik_sec()); // already shown
    // Adding takes over the kind that the previous step put into the box.
    EXPECT_FALSE(f.kisi_ekle());
    ASSERT_EQ(f.taraflar().size(), 1);
    EXPECT_EQ(f.taraflar().at(0).ad_soyad, QStringLiteral("Ali Veli"));
    EXPECT_EQ(f.taraflar().at(0).vekil_turu, QStringLiteral("Avukat"));
    EXPECT_EQ(f.taraflar().at(0).tur, QStringLiteral("Başvurucu"));
    EXPECT_EQ(f.giris(QStringLiteral("tur")), QString()); // emptied after the first add

    // The two boxes keep what was typed, spaces included; the text inputs are trimmed.
    girisler(f, {{QStringLiteral("ad_soyad"), QStringLiteral(" Can Deniz ")},
                 {QStringLiteral("tur"), QStringLiteral(" Karşı Taraf ")},
                 {QStringLiteral("vekil_turu"), QStringLiteral("Avukat ")},
                 {QStringLiteral("vekil"), QStringLiteral(" Av. Ece Su ")}});
    // No message means the party was added, although the role box had been emptied and was filled
    // by hand this time.
    EXPECT_FALSE(f.kisi_ekle());
    ASSERT_EQ(f.taraflar().size(), 2);
    EXPECT_EQ(f.taraflar().at(1).ad_soyad, QStringLiteral("Can Deniz"));
    EXPECT_EQ(f.taraflar().at(1).tur, QStringLiteral(" Karşı Taraf "));
    EXPECT_EQ(f.taraflar().at(1).vekil_turu, QStringLiteral("Avukat "));
    EXPECT_EQ(f.taraflar().at(1).vekil, QStringLiteral("Av. Ece Su"));

    // The reset keeps the party inputs and the kind box in mediation, clears them in conciliation.
    f.giris_ayarla(QStringLiteral("tckn"), QStringLiteral("42"));
    f.alan_ayarla(QStringLiteral("bassavcilik"), QStringLiteral("Büro"));
    f.sayfayi_komple_temizle();
    // The mode decides what a reset leaves alone; the parties and the case fields are cleared all
    // the same.
    EXPECT_EQ(f.giris(QStringLiteral("tckn")), QStringLiteral("42"));
    EXPECT_EQ(f.arb_turu(), QStringLiteral("İşçi işveren uyuşmazlıkları"));
    EXPECT_TRUE(f.taraflar().isEmpty());
    EXPECT_EQ(f.alan(QStringLiteral("bassavcilik")), QString());

    YeniDosyaFormu u(UZL);
    u.giris_ayarla(QStringLiteral("tckn"), QStringLiteral("42"));
    // The argument says whether the loaded documents go as well. Here it is false, and the party
    // inputs are still cleared.
    u.sayfayi_komple_temizle(false);
    EXPECT_EQ(u.giris(QStringLiteral("tckn")), QString());
    // Conciliation has no default role, so the box stays empty where a new mediation form would
    // show "Başvurucu".
    EXPECT_EQ(u.giris(QStringLiteral("tur")), QString());
}

TEST_F(Form, DialogEklerBirakmaDegistirirYukleButonu) {
    YeniDosyaFormu f(UZL);
    const QString a = udf(QStringLiteral("a.udf"), "Birinci belge");
    // The capital extension has to be recognised as a PDF just like the small one; the text read
    // from it is checked below.
    const QString b = dosya(QStringLiteral("b.PDF"), elle_pdf("Ikinci belge"));
    // A file type without a reader. It can be loaded and listed but gives no text.
    const QString c = dosya(QStringLiteral("c.txt"), "okunmaz");
    EXPECT_EQ(f.yukle_durumu(), (YukleDurumu{false, QStringLiteral("📂 Dosya Yükle (Sürükle & Bırak)")}));
    // An empty selection is what a cancelled dialog gives; it must leave the form untouched.
    EXPECT_TRUE(f.dialog_secimi({}).isEmpty());
    EXPECT_TRUE(f.belgeler().isEmpty());

    // One file through the dialog still shows the total.
    EXPECT_TRUE(f.dialog_secimi({a}).isEmpty());
    EXPECT_EQ(f.yukle_durumu(), (YukleDurumu{true, QStringLiteral("✅ Toplam 1 Belge Yüklendi")}));
    // Choosing a again does not list it twice. The dialog adds to what is there, so the total is 2
    // and not 3.
    f.dialog_secimi({b, a});
    EXPECT_EQ(f.belgeler(), (QStringList{a, b})); // a keeps its place
    EXPECT_EQ(f.yukle_durumu().metin, QStringLiteral("✅ Toplam 2 Belge Yüklendi"));
    EXPECT_EQ(f.onizlenen(), a); // the earliest, not the one just chosen
    EXPECT_EQ(f.belge_metni(b), QStringLiteral("Ikinci belge"));

    // A drop replaces; one file shows its name; several load in order.
    f.birakilanlar({c});
    // The two documents loaded before are gone.
    EXPECT_EQ(f.belgeler(), (QStringList{c}));
    EXPECT_EQ(f.yukle_durumu(), (YukleDurumu{true, QStringLiteral("✅ Yüklendi: c.txt")}));
    // The preview shows this notice in place of an empty text, so that the panel does not look
    // broken.
    EXPECT_EQ(f.onizleme_metni(), QStringLiteral("[Bu belgede görüntülenecek metin bulunamadı.]"));
    f.birakilanlar({b, a, b});
    // A path dropped twice counts once, at its first place: b, a, b gives b, a.
    EXPECT_EQ(f.belgeler(), (QStringList{b, a}));
    EXPECT_EQ(f.yukle_durumu().metin, QStringLiteral("✅ Toplam 2 Belge Yüklendi"));
    // After a drop the preview starts with the first of the dropped files.
    EXPECT_EQ(f.onizlenen(), b);
    EXPECT_EQ(f.onizleme_basligi(), QStringLiteral("👁 b.PDF"));
}

TEST_F(Form, BelgeKaldirmaOnizlemeVeBirlesikMetin) {
    YeniDosyaFormu f(ARB);
    // Outer blanks are there to be trimmed, while the line break inside the text has to survive.
    const QString a = udf(QStringLiteral("a.udf"), "  Metin A\nikinci  ");
    // A valid PDF without any text, as a scan would be. It gets a warning as its text and no error
    // box.
    const QString b = dosya(QStringLiteral("bos.pdf"), elle_pdf({}));
    const QString c = dosya(QStringLiteral("c.doc"), "x");
    EXPECT_EQ(f.onizleme_basligi(), QStringLiteral("👁 Evrak Önizleme"));
    f.dialog_secimi({a, b, c});
    EXPECT_EQ(f.belge_metni(a), QStringLiteral("Metin A\nikinci"));
    EXPECT_EQ(f.belge_metni(b), QStringLiteral("[UYARI: Bu PDF metin içermiyor (taranmış/resim olabilir).]"));
    // The raw form puts a header line before each document, in list order, even when there is no
    // text, as for c.doc. The header begins with a line break, so the raw text starts with one.
    EXPECT_EQ(f.birlesik_metin_ham(), QStringLiteral("\n📄 BELGE: a.udf\nMetin A\nikinci"
                                                     "\n📄 BELGE: bos.pdf\n[UYARI: Bu PDF metin içermiyor "
                                                     "(taranmış/resim olabilir).]\n📄 BELGE: c.doc\n"));
    // The other form is trimmed, so the leading break of the first header is gone.
    EXPECT_TRUE(f.birlesik_metin().startsWith(QStringLiteral("📄 BELGE: a.udf")));

    // Removing another document leaves the preview; removing the previewed one hides it.
    f.evrak_kaldir(c);
    EXPECT_EQ(f.onizlenen(), a);
    EXPECT_TRUE(f.onizleme_acik());
    EXPECT_EQ(f.yukle_durumu().metin, QStringLiteral("✅ Toplam 2 Belge Yüklendi"));
    f.evrak_kaldir(a);
    // The preview does not jump to the next document, although bos.pdf is still loaded.
    EXPECT_FALSE(f.onizlenen());
    EXPECT_FALSE(f.onizleme_acik());
    f.evrak_kaldir(b);
    EXPECT_TRUE(f.belgeler().isEmpty());
    // Removing the last document brings back the button's first label, which is worded for the
    // mode.
    EXPECT_EQ(f.yukle_durumu(),
              (YukleDurumu{false, QStringLiteral("📂 Arabuluculuk Belgesi Yükle (Sürükle & Bırak)")}));
    // Without documents there is no header either, so an empty result means that nothing is
    // loaded.
    EXPECT_EQ(f.birlesik_metin(), QString());

    // The conciliation header; a document with empty text still gives its header.
    YeniDosyaFormu u(UZL);
    u.birakilanlar({c});
    const QString cizgi(40, QLatin1Char('='));
    // In conciliation the header is framed by two lines of 40 equals signs and starts with an
    // empty line.
    EXPECT_EQ(u.birlesik_metin_ham(), "\n\n" + cizgi + "\n📄 BELGE: c.doc\n" + cizgi + "\n");
    EXPECT_FALSE(u.birlesik_metin().isEmpty());
    // "Aç" needs the file still on disk.
    u.evrak_onizle(c);
    EXPECT_EQ(u.acilacak_evrak(), c);
    // The document stays in the list, but with its file deleted there is no path to hand to the
    // system.
    ASSERT_TRUE(QFile::remove(c));
    EXPECT_FALSE(u.acilacak_evrak());
}

TEST_F(Form, OkunamayanBelgelerListedeKalir) {
    YeniDosyaFormu f(UZL);
    // Starts with a PDF's signature, so it fails in the PDF reader itself and not for its type.
    const QString bozuk = dosya(QStringLiteral("bozuk.pdf"), "%PDF-1.4\nbu bir pdf degil");
    const QString kilitli = ortam.yol(QStringLiteral("parolali.pdf"));
    // A ready-made encrypted file from the test data, because kucuk_pdf makes only plain ones
    // here.
    ASSERT_TRUE(QFile::copy(QStringLiteral(MIRVELTA_TEST_VERI "/yeni_dosya/parolali.pdf"), kilitli));
    // Begins with the signature of a ZIP entry and then breaks off. The escape \x04 ends at the k,
    // which is no hex digit; a letter from a to f there would be read as part of it.
    const QString udf_bozuk = dosya(QStringLiteral("kirik.udf"), "PK\x03\x04kirik");
    const auto mesajlar = f.dialog_secimi({bozuk, kilitli, udf_bozuk});
    ASSERT_EQ(mesajlar.size(), 2); // the two PDFs; a broken UDF shows no box
    for (const auto& m : mesajlar) {
        EXPECT_EQ(m.tur, MesajTuru::Hata);
        EXPECT_EQ(m.baslik, QStringLiteral("Hata"));
        // The rest of the text is the reader's own reason, so only the beginning is fixed.
        EXPECT_TRUE(m.metin.startsWith(QStringLiteral("PDF okuma hatası: "))) << m.metin.toStdString();
    }
    EXPECT_EQ(mesajlar.at(1).metin, QStringLiteral("PDF okuma hatası: PDF parola ile korunuyor."));
    // A failed read does not drop the document, which can still be copied to the archive with the
    // others.
    EXPECT_EQ(f.belgeler().size(), 3);
    // The failure stands in the place of the text, so the preview and the joined text show it as
    // well.
    EXPECT_TRUE(f.belge_metni(bozuk).startsWith(QStringLiteral("[PDF okunamadı: ")));
    EXPECT_EQ(f.belge_metni(kilitli), QStringLiteral("[PDF okunamadı: PDF parola ile korunuyor.]"));
    // For a UDF this text is the only sign of the failure.
    EXPECT_TRUE(f.belge_metni(udf_bozuk).startsWith(QStringLiteral("UDF Okuma Hatası: ")));
}

// Showing the page again clears the form with false: fields, subject and parties go, documents and
// preview stay. Only true removes the documents too.
TEST_F(Form, GosterimFormuBosaltirBelgeleriKorur) {
    YeniDosyaFormu f(UZL);
    const QString a = udf(QStringLiteral("a.udf"), "A");
    f.birakilanlar({a});
    f.alan_ayarla(QStringLiteral("suc"), QStringLiteral("Hakaret"));
    f.konu_ayarla(QStringLiteral("konu"));
    f.giris_ayarla(QStringLiteral("ad_soyad"), QStringLiteral("X"));
    f.kisi_ekle();
    f.sayfayi_komple_temizle(false);
    EXPECT_EQ(f.alan(QStringLiteral("suc")), QString());
    EXPECT_EQ(f.konu(), QString());
    EXPECT_TRUE(f.taraflar().isEmpty());
    EXPECT_EQ(f.belgeler(), QStringList{a});
    EXPECT_EQ(f.yukle_durumu().metin, QStringLiteral("✅ Yüklendi: a.udf"));
    // The preview survives together with its document, so the button, the list and the preview
    // still agree.
    EXPECT_EQ(f.onizlenen(), a);
    f.sayfayi_komple_temizle(true);
    EXPECT_TRUE(f.belgeler().isEmpty());
    EXPECT_FALSE(f.onizleme_acik());
    EXPECT_FALSE(f.yukle_durumu().yuklu);
}

TEST_F(Form, OtoDoldurSonucuUygulanir) {
    YeniDosyaFormu f(ARB);
    doldurma::DoldurmaSonucu s;
    s.uygulanir = true;
    // Only the fields named in this map are written. bassavcilik is not among them and has to keep
    // its value.
    s.alanlar = {{QStringLiteral("uzlastirma_no"), QStringLiteral("2025/9")}};
    s.konu = QStringLiteral("Alacak");
    // A flag of its own is needed to empty the kind box, since an absent value would only mean
    // that nothing was found.
    s.arb_turu_bosaltilir = true;
    TarafGirdisi t;
    t.ad_soyad = QStringLiteral("Ayşe");
    s.taraflar_listesi = {t};
    s.mesaj = DoldurmaMesaji{MesajTuru::Bilgi, QStringLiteral("Tamam"), QStringLiteral("ok")};
    f.alan_ayarla(QStringLiteral("bassavcilik"), QStringLiteral("kalır"));
    // Copies the result into the form and hands back the message it carried, for the page to show.
    const auto m = f.oto_doldur_uygula(s);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->metin, QStringLiteral("ok"));
    EXPECT_EQ(f.alan(QStringLiteral("uzlastirma_no")), QStringLiteral("2025/9"));
    EXPECT_EQ(f.alan(QStringLiteral("bassavcilik")), QStringLiteral("kalır"));
    EXPECT_EQ(f.konu(), QStringLiteral("Alacak"));
    EXPECT_EQ(f.arb_turu(), QString());
    EXPECT_EQ(adlar(f), QStringList{"Ayşe"});
    // After the kind box was emptied the save names it among the missing fields.
    const auto eksik = f.eksik_alanlar(f.kayit_anligi());
    ASSERT_TRUE(eksik);
    // The box normally holds a default, so this line of the message appears only after it was
    // emptied.
    EXPECT_TRUE(eksik->contains(QStringLiteral("• Arabuluculuk Türü\n")));
}

TEST_F(Form, ZorunluAlanMesajlari) {
    YeniDosyaFormu f(ARB);
    f.alan_ayarla(QStringLiteral("bassavcilik"), QStringLiteral("Büro"));
    f.alan_ayarla(QStringLiteral("basvuru_tarihi"), QStringLiteral("  "));
    // A field holding only blanks is as empty as one holding nothing.
    f.alan_ayarla(QStringLiteral("sorusturma_no"), QStringLiteral(" \t "));
    f.alan_ayarla(QStringLiteral("uyusmazlik_turu"), QStringLiteral("   "));
    f.konu_ayarla(QStringLiteral(" \n "));
    // Fields are listed in a fixed order, not in the order they were set. The office is filled and
    // the dispute kind has its default, so neither is named; the four blank-only values count as
    // missing.
    EXPECT_EQ(
        *f.eksik_alanlar(f.kayit_anligi()),
        QStringLiteral("Aşağıdaki zorunlu alanlar boş bırakılamaz:\n\n• Büro Dosya No\n• Arabuluculuk No\n"
                       "• Başvuru Tarihi\n• Görevlendirme Tarihi\n• Uyuşmazlık Türü\n• Konu Özeti\n\n"
                       "Lütfen tüm alanları doldurunuz."));
    YeniDosyaFormu u(UZL);
    u.alan_ayarla(QStringLiteral("sorusturma_no"), QStringLiteral("1"));
    u.alan_ayarla(QStringLiteral("suc"), QStringLiteral("Hakaret"));
    u.alan_ayarla(QStringLiteral("bassavcilik"), QStringLiteral("  "));
    // Conciliation words its message differently and asks for other fields. Esas no is empty here
    // too and is not named, so it is optional.
    EXPECT_EQ(*u.eksik_alanlar(u.kayit_anligi()),
              QStringLiteral("Lütfen şu alanları doldurunuz:\n- Cumhuriyet Başsavcılığı\n- Uzlaştırma No\n"
                             "- Görevlendirme Tarihi\n- Konu"));
}

// Adds a real store to the form tests and catches what would reach the user: console lines and the
// archive's error boxes. The base class builds the temporary environment before depo, so the store
// opens its file in there.
class Kayit : public Form {
protected:
    DBManager depo;
    // Keeps only the lines of failed copies, one for each document, so that other console output
    // does not disturb the count.
    QStringList konsol_hatalari() const {
        QStringList l;
        for (const QString& s : konsol.hepsi()) {
            if (s.startsWith(QStringLiteral("Dosya kopyalama hatası ("))) {
                l << s;
            }
        }
        return l;
    }
    test::KonsolKaydi konsol;

    void SetUp() override {
        // The handler is shared by the whole program and holds a pointer to this fixture, so it
        // has to be removed before the fixture is destroyed.
        ArchiveManager::hata_gosterici_ayarla(
            [this](const QString& b, const QString& m) { kutular << b + "|" + m; });
    }
    void TearDown() override { ArchiveManager::hata_gosterici_ayarla({}); }
    QStringList kutular;

    // Fills each field that mediation requires, with values left untidy so that the save has
    // something to format.
    static void arb_doldur(YeniDosyaFormu& f) {
        f.alan_ayarla(QStringLiteral("bassavcilik"), QStringLiteral("İzmir Arabuluculuk Bürosu"));
        f.alan_ayarla(QStringLiteral("sorusturma_no"), QStringLiteral("2025/100"));
        f.alan_ayarla(QStringLiteral("uzlastirma_no"), QStringLiteral("2025/7"));
        // Three parts, which mediation formats on saving.
        f.alan_ayarla(QStringLiteral("basvuru_tarihi"), QStringLiteral("5-3-24"));
        // Six bare digits, which mediation leaves as typed.
        f.alan_ayarla(QStringLiteral("gorevlendirme_tarihi"), QStringLiteral("050324"));
        f.alan_ayarla(QStringLiteral("uyusmazlik_turu"), QStringLiteral("İşçi alacağı"));
        f.konu_ayarla(QStringLiteral("  Kıdem tazminatı  "));
    }
};

TEST_F(Kayit, ArabuluculukKaydiVeKaynakKopyalari) {
    YeniDosyaFormu f(ARB);
    arb_doldur(f);
    // Kind and name are joined with a colon only when both are given; one alone is stored as it
    // is.
    const std::tuple<const char*, const char*, const char*> vekiller[] = {
        {"Avukat", "Ali Veli", "Avukat: Ali Veli"}, {"Vasi", "", "Vasi"}, {"", "Ayşe", "Ayşe"}};
    for (const auto& [tur, ad, beklenen] : vekiller) {
        f.giris_ayarla(QStringLiteral("ad_soyad"), QStringLiteral("Taraf ") + QString::fromUtf8(beklenen));
        // Set again in every round, because a successful add clears the inputs.
        f.giris_ayarla(QStringLiteral("vekil_turu"), QString::fromUtf8(tur));
        f.giris_ayarla(QStringLiteral("vekil"), QString::fromUtf8(ad));
        f.giris_ayarla(QStringLiteral("vekil_tel"), QStringLiteral("0555"));
        f.giris_ayarla(QStringLiteral("vekil_mail"), QStringLiteral("v@b.tr"));
        f.kisi_ekle();
    }
    const QString a = udf(QStringLiteral("dilekce.udf"), "A");
    // Two documents with the same file name from different folders, to force a clash in the
    // archive folder.
    const QString b = ortam.yol(QStringLiteral("ikinci/dilekce.udf"));
    QDir().mkpath(QFileInfo(b).absolutePath());
    ASSERT_TRUE(test::udf_zip_yaz(b, udf_xml("B")));
    f.dialog_secimi({a, b});

    // The snapshot holds the trimmed and formatted values. Saving works on it alone, so the form's
    // fields keep what the user typed.
    const KayitAnligi anlik = f.kayit_anligi();
    EXPECT_FALSE(f.eksik_alanlar(anlik));
    EXPECT_EQ(anlik.dosya.basvuru_tarihi, QStringLiteral("05.03.2024"));
    EXPECT_EQ(anlik.dosya.gorevlendirme_tarihi, QStringLiteral("050324"));
    EXPECT_EQ(f.alan(QStringLiteral("basvuru_tarihi")), QStringLiteral("5-3-24")); // the field keeps it
    const KayitSonucu s = kaydet(depo, anlik);
    ASSERT_TRUE(s.kaydedildi) << s.hata.toStdString();
    // Both copies count; the clash of names was solved and not skipped.
    EXPECT_EQ(s.kopya_sayisi, 2);
    EXPECT_EQ(basari_metni(ARB, s),
              QStringLiteral("Arabuluculuk dosyası ve taraflar kaydedildi.\n📂 2 adet kaynak "
                             "belge klasöre kopyalandı."));

    const auto d = depo.dosya_getir(s.dosya_id);
    ASSERT_TRUE(d);
    // Mediation has no column of its own for the dispute type: it is stored in suc.
    EXPECT_EQ(d->suc, QStringLiteral("İşçi alacağı"));
    // A field that mediation does not ask for is stored as an empty text.
    EXPECT_EQ(d->esas_no, QStringLiteral(""));
    EXPECT_EQ(d->konu, QStringLiteral("Kıdem tazminatı"));
    EXPECT_EQ(d->dosya_turu, QStringLiteral("Arabuluculuk"));
    EXPECT_EQ(d->arabulucu_turu, QStringLiteral("İşçi işveren uyuşmazlıkları"));
    const auto taraflar = depo.dosya_detay_getir(s.dosya_id).second;
    ASSERT_EQ(taraflar.size(), 3);
    // Parties come back in the order in which they were added, which the indexes here depend on.
    EXPECT_EQ(taraflar.at(0).vekil, QStringLiteral("Avukat: Ali Veli"));
    EXPECT_EQ(taraflar.at(1).vekil, QStringLiteral("Vasi"));
    EXPECT_EQ(taraflar.at(2).vekil, QStringLiteral("Ayşe"));
    EXPECT_EQ(taraflar.at(0).vekil_telefon, QStringLiteral("0555"));
    EXPECT_EQ(taraflar.at(0).vekil_mail, QStringLiteral("v@b.tr"));
    EXPECT_EQ(taraflar.at(0).baba_adi, QStringLiteral(""));

    ASSERT_TRUE(s.klasor);
    // The folder's name is made of the case number and the office. The slash in 2025/7 becomes a
    // dash, since it would otherwise split the name into two folders.
    EXPECT_EQ(QFileInfo(*s.klasor).fileName(), QStringLiteral("2025-7 - İzmir Arabuluculuk Bürosu"));
    // The archive lies under the temporary home, so the test leaves the user's own folder alone.
    EXPECT_TRUE(QFileInfo(*s.klasor).absolutePath().startsWith(ortam.ev()));
    EXPECT_TRUE(QFile::exists(QDir(*s.klasor).filePath(QStringLiteral("KAYNAK_dilekce.udf"))));
    // The second file of the same name gets a number before its extension instead of replacing the
    // first.
    EXPECT_TRUE(QFile::exists(QDir(*s.klasor).filePath(QStringLiteral("KAYNAK_dilekce (2).udf"))));
}

TEST_F(Kayit, KopyasizVeKlasorsuzKayit) {
    YeniDosyaFormu f(ARB);
    arb_doldur(f);
    const KayitSonucu s = kaydet(depo, f.kayit_anligi());
    ASSERT_TRUE(s.kaydedildi);
    // No document was loaded. The success message uses one sentence for this and for a failed
    // copy.
    EXPECT_EQ(s.kopya_sayisi, 0);
    EXPECT_EQ(basari_metni(ARB, s),
              QStringLiteral("Arabuluculuk dosyası ve taraflar kaydedildi.\n⚠️ Kaynak belgeler "
                             "klasöre kopyalanamadı (veya dosya seçilmedi)."));
    EXPECT_TRUE(depo.dosya_detay_getir(s.dosya_id).second.isEmpty());

    // The archive folder cannot be made (a file stands where the mode folder goes): the case is stored,
    // each loaded document gets its console line, the archive shows its own box.
    ASSERT_TRUE(QDir(ARABULUCULUK_ARSIVI()).removeRecursively());
    // The first save made the mode folder, so it is removed before a plain file can take its path.
    ASSERT_TRUE(dosya_yaz(ARABULUCULUK_ARSIVI(), "engel"));
    f.dialog_secimi({udf(QStringLiteral("x.udf"), "X")});
    f.alan_ayarla(QStringLiteral("uzlastirma_no"), QStringLiteral("2025/8"));
    const KayitSonucu k = kaydet(depo, f.kayit_anligi());
    // Storing the case does not depend on the archive: the row is kept and only the folder is
    // missing from the result.
    EXPECT_TRUE(k.kaydedildi);
    EXPECT_FALSE(k.klasor);
    EXPECT_EQ(k.kopya_sayisi, 0);
    EXPECT_EQ(konsol_hatalari().size(), 1);
    EXPECT_TRUE(konsol_hatalari().value(0).contains(QStringLiteral("x.udf")));
    // Both cases are in the table, the one without a folder included.
    EXPECT_EQ(test::satir_sayisi(depo, QStringLiteral("dosyalar")), 2);
}

TEST_F(Kayit, KopyaVeKayitHatalariHerIkiModdaSoylenir) {
    // A full disk: the source document cannot be copied and the database file cannot be written. The
    // case is stored in memory; the success message of either mode names both with the system's reason.
    const QString dolu = qt_error_string(ENOSPC);
    for (const CalismaModu mod : {ARB, UZL}) {
        YeniDosyaFormu f(mod);
        arb_doldur(f);
        // arb_doldur gives 2025/7 in each round; a number of its own keeps the two cases, and
        // their folders, apart.
        f.alan_ayarla(QStringLiteral("uzlastirma_no"), mod == ARB ? QStringLiteral("2025/31") : QStringLiteral("2025/32"));
        f.dialog_secimi({udf(QStringLiteral("tebligat.udf"), "T")});
        // Fails the writing step of every file, so one fault hits both the document's copy and the
        // database.
        yazma_arizasi_ayarla([](YazmaAdimi adim, const QString&, qint64) { return adim == YazmaAdimi::Yaz ? ENOSPC : 0; });
        const KayitSonucu s = kaydet(depo, f.kayit_anligi());
        // Removed before the first ASSERT, which could leave the test early with the fault still
        // set.
        yazma_arizasi_ayarla({});
        ASSERT_TRUE(s.kaydedildi);
        EXPECT_EQ(s.kopya_sayisi, 0);
        ASSERT_EQ(s.kopya_hatalari.size(), 1);
        // Each failed copy gives one entry: the document's name, then the system's reason.
        EXPECT_EQ(s.kopya_hatalari.at(0), QStringLiteral("tebligat.udf: ") + dolu);
        // A case can be saved and still carry this error, since kaydedildi speaks of the store in
        // memory and kayit_hatasi of the file on disk.
        ASSERT_TRUE(s.kayit_hatasi);
        EXPECT_EQ(*s.kayit_hatasi, dolu);
        const QString m = basari_metni(mod, s);
        EXPECT_TRUE(m.contains(QStringLiteral("Kaynak belge klasöre kopyalanamadı:\ntebligat.udf: ") + dolu))
            << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("Veritabanı dosyası diske yazılamadı: ") + dolu)) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("bellekte tutuluyor"))) << m.toStdString();
        // Nothing was left under the copy's name.
        ASSERT_TRUE(s.klasor);
        // Hidden files are listed too, so a temporary one under a dotted name would also be
        // noticed.
        EXPECT_TRUE(QDir(*s.klasor).entryList(QDir::Files | QDir::Hidden).isEmpty());
        // With room again the next save writes it and the message is the plain one.
        EXPECT_TRUE(depo.force_save());
        // The pending error is gone after a good write, so the second mode starts without the
        // first one's failure.
        EXPECT_FALSE(depo.bekleyen_kayit_hatasi());
    }
}

TEST_F(Kayit, UzlastirmaKaydiVeDepoHatasi) {
    YeniDosyaFormu f(UZL);
    f.alan_ayarla(QStringLiteral("bassavcilik"), QStringLiteral("Ankara"));
    f.alan_ayarla(QStringLiteral("sorusturma_no"), QStringLiteral("2025/1"));
    f.alan_ayarla(QStringLiteral("uzlastirma_no"), QStringLiteral("2025/2"));
    f.alan_ayarla(QStringLiteral("esas_no"), QStringLiteral("E-3"));
    f.alan_ayarla(QStringLiteral("suc"), QStringLiteral("Hakaret"));
    f.alan_ayarla(QStringLiteral("gorevlendirme_tarihi"), QStringLiteral("050324"));
    f.konu_ayarla(QStringLiteral("konu"));
    // Three people are needed, because the failure set up below strikes at the third insert.
    for (const char* ad : {"A", "B", "C"}) {
        f.giris_ayarla(QStringLiteral("ad_soyad"), QString::fromUtf8(ad) + QStringLiteral("kişi"));
        f.giris_ayarla(QStringLiteral("baba"), QStringLiteral("Baba"));
        f.kisi_ekle();
    }
    const KayitAnligi anlik = f.kayit_anligi();
    // The same six digits that mediation kept as typed are read as a date in this mode.
    EXPECT_EQ(anlik.dosya.gorevlendirme_tarihi, QStringLiteral("05.03.2024"));
    // Fields that belong to mediation stay without a value here, which differs from an empty text.
    EXPECT_FALSE(anlik.dosya.arabulucu_turu);
    EXPECT_FALSE(anlik.dosya.basvuru_tarihi);
    EXPECT_FALSE(anlik.taraflar.at(0).vekil_telefon);

    // The third party's insert fails: nothing is stored, the reason comes back.
    test::ucuncu_taraf_hatasi(depo);
    // The snapshot is complete and passes the form's rules, so this failure comes from the store
    // alone.
    const KayitSonucu hata = kaydet(depo, anlik);
    EXPECT_FALSE(hata.kaydedildi);
    EXPECT_TRUE(hata.hata.contains(QStringLiteral("deneme hatası"))) << hata.hata.toStdString();
    // The case and the first two parties had gone in before the error, so empty tables show that
    // the whole save was taken back.
    EXPECT_EQ(test::satir_sayisi(depo, QStringLiteral("dosyalar")), 0);
    EXPECT_EQ(test::satir_sayisi(depo, QStringLiteral("taraflar")), 0);
    // The archive folder is made only after the case is stored; a failed save must not leave an
    // empty one behind.
    EXPECT_FALSE(QFileInfo::exists(UZLASTIRMA_ARSIVI()));

    depo.calistir(QStringLiteral("DROP TRIGGER ucuncu_taraf"));
    // The same snapshot can be saved again after a failure, so the user need not type anything
    // anew.
    const KayitSonucu s = kaydet(depo, anlik);
    ASSERT_TRUE(s.kaydedildi);
    EXPECT_EQ(test::satir_sayisi(depo, QStringLiteral("dosyalar")), 1);
    const auto taraflar = depo.dosya_detay_getir(s.dosya_id).second;
    ASSERT_EQ(taraflar.size(), 3);
    EXPECT_EQ(taraflar.at(0).baba_adi, QStringLiteral("Baba"));
    EXPECT_EQ(depo.dosya_getir(s.dosya_id)->esas_no, QStringLiteral("E-3"));
    EXPECT_EQ(basari_basligi(UZL), QStringLiteral("İşlem Tamam"));
    // No document was loaded, yet nothing is said about copies: in this mode the sentence that
    // mediation adds is left out.
    EXPECT_EQ(basari_metni(UZL, s), QStringLiteral("Dosya kaydedildi."));
}

} // namespace

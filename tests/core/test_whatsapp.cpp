// The WhatsApp messages: stored texts and their defaults, placeholders, recipients and click-to-chat links.
#include "core/servisler/whatsapp.h"
#include "core/veritabani/dbmanager.h"
#include "support/gecici_klasor.h"
#include "support/qt_yazdir.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace mirvelta;

namespace {

// Written out in full so that a change to the built-in invitation, even of one letter, fails the
// comparison in VarsayilanMetinler.
const QString DAVET_UZL = QStringLiteral("Sayın {kisi}, Cumhuriyet Başsavcılığı'nın {dosya} sayılı "
                                         "dosyasında UZLAŞTIRMACI olarak görevlendirilmiş "
                                         "bulunmaktayım. Dosya sürecini ve detayları görüşmek üzere müsait "
                                         "olduğunuzda tarafıma dönüş yapmanızı rica "
                                         "ederim. Saygılarımla.");

// Opens nothing; keeps what it was asked to open.
struct KayitliAcici {
    // Holds the links in the order of the calls, including one that was answered with a failure.
    QStringList acilanlar;
    int basarisiz_sira = -1; // the call (0-based) that fails
    // The returned function captures this, so the KayitliAcici must outlive it and stay where it
    // is. Each test keeps it as a local variable for the whole send.
    WhatsAppGonderimi::Acici acici() {
        return [this](const QString& url) {
            // The size before appending is the index of the current call. With basarisiz_sira = 1
            // the first call sees 0 and succeeds, the second sees 1 and fails. The default -1
            // matches no size, so nothing fails.
            const bool tamam = acilanlar.size() != basarisiz_sira;
            acilanlar << url;
            return tamam;
        };
    }
};

// Passed explicitly to the link and send calls, so those tests do not depend on the ini setting
// that SunucuKurulumdan changes.
const QString SUNUCU = QStringLiteral("wa.me");

TEST(WhatsApp, AnahtarlarModaGore) {
    // kelime is the word expected at the end of the key for the given mode.
    struct Vaka {
        QString mod;
        QString kelime;
    };
    // An empty, unknown or differently capitalised mode falls back to uzlastirma, so a key is
    // always formed and a wrong mode never yields a third family of keys.
    const Vaka vakalar[] = {
        {QStringLiteral("arabuluculuk"), QStringLiteral("arabuluculuk")},
        {QStringLiteral("uzlastirma"), QStringLiteral("uzlastirma")},
        {QString(), QStringLiteral("uzlastirma")},
        {QStringLiteral("Arabuluculuk"), QStringLiteral("uzlastirma")}, // only the exact word is mediation
        {QStringLiteral("baska"), QStringLiteral("uzlastirma")},
    };
    for (const Vaka& v : vakalar) {
        SCOPED_TRACE(v.mod.toStdString());
        EXPECT_EQ(whatsapp_sablon_anahtari(WhatsAppAmaci::Davet, v.mod),
                  QStringLiteral("wp_tmpl_davet_") + v.kelime);
        EXPECT_EQ(whatsapp_sablon_anahtari(WhatsAppAmaci::Hatirlatma, v.mod),
                  QStringLiteral("wp_tmpl_hatirlatma_") + v.kelime);
        EXPECT_EQ(whatsapp_sablon_anahtari(WhatsAppAmaci::Bilgi, v.mod),
                  QStringLiteral("wp_tmpl_bilgi_") + v.kelime);

        // The recipient list is empty on purpose: the choices depend on the mode alone.
        const WhatsAppGonderimi g({}, QStringLiteral("1"), v.mod);
        // Must stop the test on failure, since at() below may not be called with an index out of
        // range.
        ASSERT_EQ(g.secenekler().size(), 3);
        EXPECT_EQ(g.secenekler().at(0).etiket, QStringLiteral("📨 Davet Mesajı"));
        EXPECT_EQ(g.secenekler().at(1).etiket, QStringLiteral("⏰ Hatırlatma"));
        EXPECT_EQ(g.secenekler().at(2).etiket, QStringLiteral("📋 Bilgi / Ulaşılamadı"));
        // Position 0 is the invitation and position 2 the information text. Other tests here pick
        // their choice by these positions, so a reordering breaks them too.
        EXPECT_EQ(g.secenekler().at(0).anahtar, QStringLiteral("wp_tmpl_davet_") + v.kelime);
        EXPECT_EQ(g.secenekler().at(2).anahtar, QStringLiteral("wp_tmpl_bilgi_") + v.kelime);
    }
}

TEST(WhatsApp, VarsayilanMetinler) {
    // Each key has its own text: the right mode and the right purpose.
    struct Vaka {
        // Plain C strings: the key is ASCII and read as Latin-1 below, while the two text
        // fragments hold Turkish letters and are read as UTF-8.
        const char* anahtar;
        const char* icerir;
        const char* icermez;
    };
    // icerir is a fragment that ties the text to its purpose and mode, and icermez a word of the
    // other mode. Together they catch two texts that were swapped. The search is case-sensitive,
    // so the capitals matter.
    const Vaka vakalar[] = {
        {"wp_tmpl_davet_arabuluculuk", "sayılı dosyasında ARABULUCU olarak", "UZLAŞTIRMACI"},
        {"wp_tmpl_hatirlatma_arabuluculuk", "{dosya} numaralı arabuluculuk dosyamızla", "uzlaştırma"},
        {"wp_tmpl_bilgi_arabuluculuk", "{dosya} numaralı arabuluculuk dosyanızın yasal süreci", "uzlaştırma"},
        {"wp_tmpl_davet_uzlastirma", "sayılı dosyasında UZLAŞTIRMACI olarak", "ARABULUCU "},
        {"wp_tmpl_hatirlatma_uzlastirma", "{dosya} numaralı uzlaştırma dosyamızla", "arabuluculuk"},
        {"wp_tmpl_bilgi_uzlastirma", "{dosya} numaralı uzlaştırma dosyanızın yasal süreci", "arabuluculuk"},
    };
    for (const Vaka& v : vakalar) {
        const QString metin = whatsapp_varsayilan_sablonu(QString::fromLatin1(v.anahtar));
        SCOPED_TRACE(v.anahtar);
        EXPECT_TRUE(metin.startsWith(QStringLiteral("Sayın {kisi}, ")));
        EXPECT_TRUE(metin.contains(QString::fromUtf8(v.icerir)));
        EXPECT_FALSE(metin.contains(QString::fromUtf8(v.icermez)));
    }
    // Besides the fragments, one text of each purpose is compared in full, since a fragment does
    // not notice a change elsewhere in the sentence.
    EXPECT_EQ(whatsapp_varsayilan_sablonu(QStringLiteral("wp_tmpl_davet_uzlastirma")), DAVET_UZL);
    EXPECT_EQ(whatsapp_varsayilan_sablonu(QStringLiteral("wp_tmpl_hatirlatma_uzlastirma")),
              QStringLiteral(
                  "Sayın {kisi}, {dosya} numaralı uzlaştırma dosyamızla ilgili olarak, daha önce mutabık "
                  "kaldığımız görüşme randevumuzu hatırlatmak isterim. Görüşmeye katılımınız sürecin "
                  "sağlıklı işlemesi adına önem arz etmektedir."));
    EXPECT_EQ(whatsapp_varsayilan_sablonu(QStringLiteral("wp_tmpl_bilgi_arabuluculuk")),
              QStringLiteral(
                  "Sayın {kisi}, {dosya} numaralı arabuluculuk dosyanızın yasal süreci devam etmektedir. "
                  "Konuyla ilgili tarafınıza detaylı bilgi vermek amacıyla aramaktayım. Müsait "
                  "olduğunuzda dönüş yapmanızı rica ederim."));
    // A key of another kind and an empty key have no built-in text and give an empty string, not
    // the text of some neighbouring key.
    EXPECT_EQ(whatsapp_varsayilan_sablonu(QStringLiteral("toplanti_whatsapp_sablonu_uzlastirma")), QString());
    EXPECT_EQ(whatsapp_varsayilan_sablonu(QString()), QString());
}

TEST(WhatsApp, SaklananSablonVeBoslukluDeger) {
    // Set up before depo, which opens its store inside this temporary environment.
    test::GeciciOrtam ortam;
    DBManager depo;
    const QString davet = QStringLiteral("wp_tmpl_davet_arabuluculuk");
    const QString hatirlatma = QStringLiteral("wp_tmpl_hatirlatma_arabuluculuk");
    const QString bilgi = QStringLiteral("wp_tmpl_bilgi_arabuluculuk");

    // Never stored: the built-in text.
    EXPECT_EQ(whatsapp_sablonu(depo, davet), whatsapp_varsayilan_sablonu(davet));
    // Only blanks (as the settings page stores an emptied box, or a hand-made value): the built-in text.
    ASSERT_TRUE(depo.ayar_kaydet(davet, QStringLiteral("  \n\t ")));
    // An empty value counts as not set, just like the blanks above, so a user who clears the box
    // gets the built-in text and not an empty message.
    ASSERT_TRUE(depo.ayar_kaydet(hatirlatma, QStringLiteral("")));
    // A real text is trimmed at both ends when read: the two leading blanks and the closing line
    // break are gone in the check below.
    ASSERT_TRUE(depo.ayar_kaydet(bilgi, QStringLiteral("  Merhaba {kisi}, {dosya}.\n")));
    EXPECT_EQ(whatsapp_sablonu(depo, davet), whatsapp_varsayilan_sablonu(davet));
    EXPECT_EQ(whatsapp_sablonu(depo, hatirlatma), whatsapp_varsayilan_sablonu(hatirlatma));
    EXPECT_EQ(whatsapp_sablonu(depo, bilgi), QStringLiteral("Merhaba {kisi}, {dosya}."));

    WhatsAppGonderimi g({}, QStringLiteral("1"), QStringLiteral("arabuluculuk"));
    // The choices get their texts from the store here. This has to run before metin can show a
    // stored text.
    g.sablonlari_oku(depo);
    EXPECT_EQ(g.secenekler().at(0).metin, whatsapp_varsayilan_sablonu(davet));
    EXPECT_EQ(g.secenekler().at(2).metin, QStringLiteral("Merhaba {kisi}, {dosya}."));
    // The other mode's keys are not read.
    WhatsAppGonderimi u({}, QStringLiteral("1"));
    // With the mode left out the object works on the uzlastirma keys. Nothing was stored under
    // those, so the text saved for arabuluculuk must not appear.
    u.sablonlari_oku(depo);
    EXPECT_EQ(u.secenekler().at(2).metin,
              whatsapp_varsayilan_sablonu(QStringLiteral("wp_tmpl_bilgi_uzlastirma")));

    // A store that cannot be reached gives the built-in texts.
    depo.shutdown();
    // g still holds the stored greeting from its first read. Reading again after shutdown must
    // replace it with the built-in text, neither keeping the old one nor failing.
    g.sablonlari_oku(depo);
    EXPECT_EQ(g.secenekler().at(2).metin, whatsapp_varsayilan_sablonu(bilgi));
}

TEST(WhatsApp, YerTutucular) {
    // Each occurrence is replaced, not just the first.
    EXPECT_EQ(whatsapp_mesaji(QStringLiteral("{kisi}/{kisi} {dosya}-{dosya}"), QStringLiteral("Ali"),
                              QStringLiteral("2025/7")),
              QStringLiteral("Ali/Ali 2025/7-2025/7"));
    // No other placeholder exists; a text without any is sent as it is.
    EXPECT_EQ(whatsapp_mesaji(QStringLiteral("{isim} {KISI} { kisi } {tarih}"), QStringLiteral("Ali"),
                              QStringLiteral("1")),
              QStringLiteral("{isim} {KISI} { kisi } {tarih}"));
    // The name goes in first, the case number after it.
    EXPECT_EQ(whatsapp_mesaji(QStringLiteral("{kisi}"), QStringLiteral("{dosya}"), QStringLiteral("9")),
              QStringLiteral("9"));
    // The counterpart of the case above: the case number is inserted after the name step has run,
    // so a {kisi} inside it stays as text. A {dosya} inside a name, in contrast, is still
    // replaced.
    EXPECT_EQ(whatsapp_mesaji(QStringLiteral("{dosya}"), QStringLiteral("x"), QStringLiteral("{kisi}")),
              QStringLiteral("{kisi}"));
}

TEST(WhatsApp, YuzdeKodlama) {
    struct Vaka {
        QString metin;
        QString kodlu;
    };
    // ASCII letters, digits, the signs _ . - ~ and the slash stay as they are. Anything else is
    // written as its UTF-8 bytes in capital hex: ı is the two bytes C4 B1 and becomes %C4%B1, and
    // the emoji takes four. A blank becomes %20 and never a plus sign.
    const Vaka vakalar[] = {
        {QStringLiteral("a b"), QStringLiteral("a%20b")},
        {QStringLiteral("2025/123"), QStringLiteral("2025/123")},
        {QStringLiteral("AZaz09_.-~/"), QStringLiteral("AZaz09_.-~/")},
        {QStringLiteral("?&=+#%,;:@!'()*"), QStringLiteral("%3F%26%3D%2B%23%25%2C%3B%3A%40%21%27%28%29%2A")},
        {QStringLiteral("Sayın İlgili"), QStringLiteral("Say%C4%B1n%20%C4%B0lgili")},
        {QStringLiteral("çğöşü"), QStringLiteral("%C3%A7%C4%9F%C3%B6%C5%9F%C3%BC")},
        {QStringLiteral("—"), QStringLiteral("%E2%80%94")},
        {QStringLiteral("a\nb\tc"), QStringLiteral("a%0Ab%09c")},
        {QStringLiteral("💬"), QStringLiteral("%F0%9F%92%AC")},
        {QString(), QString()},
    };
    for (const Vaka& v : vakalar) {
        EXPECT_EQ(whatsapp_yuzde_kodla(v.metin), v.kodlu) << v.metin.toStdString();
    }
}

TEST(WhatsApp, BaglantiNumarasi) {
    struct Vaka {
        QString telefon;
        QString beklenen;
    };
    // The digits are collected first, then the number is brought to the form with country code 90.
    // From 0532 123 45 67 come the digits 05321234567; the leading 0 gives way to 90, which makes
    // 905321234567. Ten digits starting with 5 get 90 in front, and a number that already has it
    // is left alone. A short number such as 12345 passes unchanged.
    const Vaka vakalar[] = {
        {QStringLiteral("0532 123 45 67"), QStringLiteral("https://wa.me/905321234567?text=x")},
        {QStringLiteral("532-123-45-67"), QStringLiteral("https://wa.me/905321234567?text=x")},
        {QStringLiteral("+90 (532) 123 45 67"), QStringLiteral("https://wa.me/905321234567?text=x")},
        {QStringLiteral("905321234567"), QStringLiteral("https://wa.me/905321234567?text=x")},
        // Whatever else the field holds never reaches the address.
        {QStringLiteral("0532/123?45#67&x=y"), QStringLiteral("https://wa.me/905321234567?text=x")},
        {QStringLiteral("12345"), QStringLiteral("https://wa.me/12345?text=x")},
    };
    for (const Vaka& v : vakalar) {
        // A missing link turns into an empty string here, so it fails the comparison with a
        // readable message instead of an access to an empty optional.
        EXPECT_EQ(whatsapp_baglantisi(v.telefon, QStringLiteral("x"), SUNUCU).value_or(QString()), v.beklenen)
            << v.telefon.toStdString();
    }
    // An empty message gives no query.
    EXPECT_EQ(whatsapp_baglantisi(QStringLiteral("05321234567"), QString(), SUNUCU),
              std::optional<QString>(QStringLiteral("https://wa.me/905321234567")));
    // No digit, no recipient: no link.
    for (const QString& t : {QString(), QStringLiteral("yok"), QStringLiteral(" - ")}) {
        // Declared inside the loop, so each input has to produce its own error text. The pointer
        // is optional; the calls above leave it out.
        QString hata;
        EXPECT_FALSE(whatsapp_baglantisi(t, QStringLiteral("x"), SUNUCU, &hata).has_value());
        EXPECT_FALSE(hata.isEmpty());
    }
}

TEST(WhatsApp, SunucuKurulumdan) {
    test::GeciciOrtam ortam;
    // The ini file of the temporary environment names no server yet, so this is the default.
    EXPECT_EQ(whatsapp_sunucusu(), QStringLiteral("wa.me"));
    const QString ini = QDir(ortam.program()).filePath(QStringLiteral("mirvelta.ini"));
    QByteArray icerik = test::dosya_oku(ini);
    // Without this check a missing file would make the replacement below do nothing, and the
    // failure would show up later in a misleading place.
    ASSERT_FALSE(icerik.isEmpty());
    // The new entry goes directly under its section heading. The pattern includes the line break,
    // so it matches the heading as a whole line ending in a plain \n.
    icerik.replace("[kurulum]\n", "[kurulum]\nWHATSAPP_SUNUCUSU=127.0.0.1:8080\n");
    ASSERT_TRUE(test::dosya_yaz(ini, icerik));
    // The same process sees the new value, so the setting is read from the file at the call and
    // not kept from the first one.
    EXPECT_EQ(whatsapp_sunucusu(), QStringLiteral("127.0.0.1:8080"));
    // The configured host goes into the link with its port, and the scheme stays https.
    EXPECT_EQ(whatsapp_baglantisi(QStringLiteral("5321234567"), QString(), whatsapp_sunucusu()),
              std::optional<QString>(QStringLiteral("https://127.0.0.1:8080/905321234567")));
}

TEST(WhatsApp, IkiAliciKendiIsimleriyle) {
    const WhatsAppGonderimi g({{QStringLiteral("05321111111"), QStringLiteral("Ali Veli")},
                               {QStringLiteral("05332222222"), QStringLiteral("Av. Ayşe Kaya")}},
                              QStringLiteral("2025/45"));
    KayitliAcici acici;
    QString hata;
    // The text is filled once for each recipient, so {kisi} differs between the two links while
    // {dosya} is the same.
    ASSERT_TRUE(g.gonder(QStringLiteral("Sayın {kisi}, {dosya} sayılı dosya"), acici.acici(), &hata, SUNUCU));
    // Commas become %2C and the slash of the case number stays. In the second link the literal is
    // split inside %20: the first piece ends with the percent sign, and the next starts with 20
    // followed by 2025/45.
    EXPECT_EQ(
        acici.acilanlar,
        QStringList({QStringLiteral("https://wa.me/905321111111?text=Say%C4%B1n%20Ali%20Veli%2C%202025/"
                                    "45%20say%C4%B1l%C4%B1%20dosya"),
                     QStringLiteral("https://wa.me/905332222222?text=Say%C4%B1n%20Av.%20Ay%C5%9Fe%20Kaya%2C%"
                                    "202025/45%20say%C4%B1l%C4%B1%20dosya")}));

    // An empty message: the same recipients, links without a query.
    KayitliAcici bos;
    // A null error pointer is allowed. The empty message must still reach both recipients, as it
    // merely leaves out the query part.
    ASSERT_TRUE(g.gonder(QString(), bos.acici(), nullptr, SUNUCU));
    EXPECT_EQ(bos.acilanlar, QStringList({QStringLiteral("https://wa.me/905321111111"),
                                          QStringLiteral("https://wa.me/905332222222")}));
}

TEST(WhatsApp, VarsayilanIsimVeDosyaNo) {
    // Bare numbers share the name; a blank name and a blank case number take their defaults.
    const WhatsAppGonderimi g(
        WhatsAppGonderimi::ayni_isimle({QStringLiteral("5321111111"), QStringLiteral("5332222222")},
                                       QStringLiteral("  ")),
        QStringLiteral(" \t"));
    // The case number held a blank and a tab, which count as empty, so the dash stands in for it.
    EXPECT_EQ(g.dosya_no(), QStringLiteral("—"));
    // Guards the at(0) further down.
    ASSERT_EQ(g.alicilar().size(), 2);
    for (const WhatsAppAlici& a : g.alicilar()) {
        EXPECT_EQ(a.kisi, QStringLiteral("Sayın İlgili"));
    }
    // The template puts its own Sayın before the name, and the default name begins with the same
    // word, which is why it appears twice.
    const QString mesaj = g.mesaj(g.secenekler().at(0).metin, g.alicilar().at(0));
    EXPECT_TRUE(mesaj.startsWith(QStringLiteral("Sayın Sayın İlgili, Cumhuriyet Başsavcılığı'nın — sayılı")));
    KayitliAcici acici;
    ASSERT_TRUE(g.gonder(QStringLiteral("{kisi}|{dosya}"), acici.acici(), nullptr, SUNUCU));
    // value(1) gives an empty string when there is no second link, so a missing one fails the test
    // without an invalid access. The bar becomes %7C and the dash %E2%80%94.
    EXPECT_EQ(acici.acilanlar.value(1),
              QStringLiteral("https://wa.me/905332222222?text=Say%C4%B1n%20%C4%B0lgili%7C%E2%80%94"));

    // Names and numbers are trimmed; one number with its name.
    const WhatsAppGonderimi tek(
        WhatsAppGonderimi::tek_alici(QStringLiteral("05321111111"), QStringLiteral(" Ali ")),
        QStringLiteral(" 2025/9 "));
    EXPECT_EQ(tek.alicilar(), QList<WhatsAppAlici>({{QStringLiteral("05321111111"), QStringLiteral("Ali")}}));
    EXPECT_EQ(tek.dosya_no(), QStringLiteral("2025/9"));
}

TEST(WhatsApp, GonderimIlkHatadaDurur) {
    // The middle entry has no digit, so no link can be built for it, while the ones around it are
    // valid.
    const QList<WhatsAppAlici> alicilar{{QStringLiteral("05321111111"), QStringLiteral("A")},
                                        {QStringLiteral("numara yok"), QStringLiteral("B")},
                                        {QStringLiteral("05333333333"), QStringLiteral("C")}};
    const WhatsAppGonderimi g(alicilar, QStringLiteral("1"));
    KayitliAcici acici;
    QString hata;
    // The links are built and opened one after another, not checked beforehand: A is already open
    // when B fails, and C is not tried.
    EXPECT_FALSE(g.gonder(QStringLiteral("m"), acici.acici(), &hata, SUNUCU));
    EXPECT_EQ(acici.acilanlar, QStringList({QStringLiteral("https://wa.me/905321111111?text=m")}));
    // The error text has to name the entry at fault, so the user knows which of several numbers to
    // correct.
    EXPECT_TRUE(hata.contains(QStringLiteral("numara yok"))) << hata.toStdString();

    // The browser refusing the second link stops there too.
    const WhatsAppGonderimi h({alicilar.at(0), alicilar.at(2), alicilar.at(0)}, QStringLiteral("1"));
    KayitliAcici reddeden;
    reddeden.basarisiz_sira = 1;
    // Cleared so that the message of the first send cannot satisfy the check at the end.
    hata.clear();
    EXPECT_FALSE(h.gonder(QStringLiteral("m"), reddeden.acici(), &hata, SUNUCU));
    // The refused link is in the list because the recorder appends it before answering. A third
    // entry would mean that the send had gone on after the failure.
    EXPECT_EQ(reddeden.acilanlar.size(), 2);
    EXPECT_FALSE(hata.isEmpty());
}

} // namespace

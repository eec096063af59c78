// The mediation block texts, the combined party list, the number words, the kind's texts and the
// per-target lock.
#include "core/belgeler/arb_metinleri.h"
#include "core/belgeler/hedef_kilidi.h"
#include "core/belgeler/metin_kurallari.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <atomic>
#include <thread>

using namespace mirvelta;
using namespace mirvelta::belgeler;
using namespace mirvelta::belgeler::arb;

namespace {

// The defaults describe an individual: an eleven-digit number and a filled address, with no phone
// or representative. A test names just the values it is about. The role is given as a QString, so
// it ends up set even when empty; a test that needs a party with no role at all has to reset the
// field afterwards.
TarafSatiri taraf(qint64 id, const QString& tur, const QString& ad,
                  const QString& tckn = QStringLiteral("12345678901"),
                  const QString& adres = QStringLiteral("Moda Cad. No:1 Kadıköy"),
                  const QString& telefon = {}, const QString& vekil = {}) {
    TarafSatiri t;
    t.id = id;
    t.tur = tur;
    t.ad_soyad = ad;
    t.tckn = tckn;
    t.adres = adres;
    t.telefon = telefon;
    t.vekil = vekil;
    return t;
}

// Splitting an empty string yields a list with one empty entry, so the empty text is answered with
// an empty list. Otherwise "no lines" and "one empty line" would look the same in the comparisons.
QStringList satirlar(const QString& s) {
    return s.isEmpty() ? QStringList() : s.split(QLatin1Char('\n'));
}

TEST(ArbBlokMetinleri, BirBasvurucuIkiKarsiTaraf) {
    // One claimant and two opposing parties show the numbering rule: a side with a single member
    // gets the bare role, a side with several gets "Karşı Taraf 1", "Karşı Taraf 2" in list order.
    // The first address carries a CR LF pair on purpose.
    const QList<TarafSatiri> t = {
        taraf(1, QStringLiteral("Başvurucu"), QStringLiteral("Ayşe Yılmaz"), QStringLiteral("12345678901"),
              QStringLiteral("Bağdat Cad.\r\nNo: 5"), QStringLiteral("05321234567"),
              QStringLiteral("Av. Can Demir")),
        taraf(2, QStringLiteral("Karşı Taraf"), QStringLiteral("Deniz Ltd. Şti."),
              QStringLiteral("1234567890")),
        taraf(3, QStringLiteral("Karşı Taraf"), QStringLiteral("Mehmet Kaya"), QStringLiteral("98765432109"),
              {}, QStringLiteral("123"), QStringLiteral("Av")),
    };
    const RaporMetinleri m = rapor_metinlerini_hazirla(t, std::nullopt, {}, QStringLiteral("Arabuluculuk"),
                                                       false, QStringLiteral("Arb. Elif Su"));
    // The line break inside the address has become one blank. The block is line-based, so a break
    // left in place would show up here as an extra line.
    EXPECT_EQ(satirlar(m.basvurucu_blok),
              (QStringList{"Başvurucu", "Adı Soyadı : Ayşe Yılmaz", "T.C. Kimlik No : 12345678901",
                           "Adresi : Bağdat Cad. No: 5", "Cep Tel : 05321234567", "Vekili : Av. Can Demir"}));
    // A ten-digit number is a company; a phone and a representative of three characters give no line.
    EXPECT_EQ(satirlar(m.karsi_taraf_blok),
              (QStringList{"Karşı Taraf 1", "Ünvanı : Deniz Ltd. Şti.", "Vergi No : 1234567890",
                           "Adresi : Moda Cad. No:1 Kadıköy", "BOŞLUK", "Karşı Taraf 2",
                           "Adı Soyadı : Mehmet Kaya", "T.C. Kimlik No : 98765432109", "Adresi : "}));
    EXPECT_TRUE(m.bos.isEmpty());
    // Each signer ends with an open "İmza : " line and is parted from the next by two lines
    // holding the literal word BOŞLUK, not by empty lines. The practitioner comes last and has no
    // spacer behind. The too short representative of the third party is left out here as well.
    EXPECT_EQ(satirlar(m.imza_blok),
              (QStringList{"Başvurucu : Ayşe Yılmaz", "Vekili : Av. Can Demir", "İmza : ", "BOŞLUK", "BOŞLUK",
                           "Karşı Taraf 1 : Deniz Ltd. Şti.", "İmza : ", "BOŞLUK", "BOŞLUK",
                           "Karşı Taraf 2 : Mehmet Kaya", "İmza : ", "BOŞLUK", "BOŞLUK",
                           "Arabulucu : Arb. Elif Su", "İmza : "}));
    // Names in the salutation are held together by no-break spaces (U+00A0), while the blanks
    // around the colon stay ordinary. In a failure message both look alike, so compare code points
    // when this check breaks.
    const QString nb(QChar(0x00A0));
    EXPECT_EQ(satirlar(m.sayin),
              (QStringList{"Sayın : Ayşe" + nb + "Yılmaz", "Vekili : Av." + nb + "Can" + nb + "Demir",
                           "Sayın : Deniz" + nb + "Ltd." + nb + "Şti.", "Sayın : Mehmet" + nb + "Kaya"}));
}

TEST(ArbBlokMetinleri, BasvurucusuzImzaVeETaraflarsizArabulucu) {
    // The flag fills every signature line of the block, the practitioner's included, with
    // "E-imzalıdır". The sole opposing party again carries no number.
    QVariantMap veri{{QStringLiteral("e_imza"), true}};
    const QList<TarafSatiri> t = {taraf(1, QStringLiteral("Karşı Taraf"), QStringLiteral("Ali Veli"))};
    RaporMetinleri m = rapor_metinlerini_hazirla(t, veri, {}, {}, false, QStringLiteral("Elif Su"));
    EXPECT_EQ(satirlar(m.imza_blok), (QStringList{"Karşı Taraf : Ali Veli", "İmza : E-imzalıdır", "BOŞLUK",
                                                  "BOŞLUK", "Arabulucu : Elif Su", "İmza : E-imzalıdır"}));
    // With no parties the two party blocks are empty and the signature block shrinks to the
    // practitioner, without any leading spacer.
    m = rapor_metinlerini_hazirla({}, std::nullopt, {}, {}, false, QStringLiteral("Elif Su"));
    EXPECT_EQ(satirlar(m.imza_blok), (QStringList{"Arabulucu : Elif Su", "İmza : "}));
    EXPECT_TRUE(m.basvurucu_blok.isEmpty());
    EXPECT_TRUE(m.karsi_taraf_blok.isEmpty());
    // Without a practitioner the block ends with the parties.
    m = rapor_metinlerini_hazirla(t);
    EXPECT_EQ(satirlar(m.imza_blok), (QStringList{"Karşı Taraf : Ali Veli", "İmza : "}));
}

TEST(ArbBlokMetinleri, RollerTurkceBuyukHarfleOkunur) {
    // Case must be folded by the Turkish rule, where i pairs with İ and ı with I. Plain
    // upper-casing turns "işçi" into "IŞÇI", which differs from "İŞÇİ". "İşveren" shares its first
    // two letters with "İşçi" and must still be refused, as must the empty role.
    const std::pair<const char*, bool> tablo[] = {
        {"İŞÇİ", true},   {"İşçi", true},         {"işçi", true},     {"Başvurucu", true}, {"Alacaklı", true},
        {"davacı", true}, {"Karşı Taraf", false}, {"İşveren", false}, {"", false},
    };
    for (const auto& [rol, basvurucu] : tablo) {
        EXPECT_EQ(basvurucu_mu(taraf(1, QString::fromUtf8(rol), QStringLiteral("X"))), basvurucu) << rol;
    }
}

TEST(ArbBlokMetinleri, IsimBlokuTumTaraflardan) {
    // The opposing party stands first in this list, yet the names block has to print the claimants
    // first.
    const QList<TarafSatiri> tum = {
        taraf(1, QStringLiteral("Karşı Taraf"), QStringLiteral("B Şirketi"), QStringLiteral("1"), {}, {},
              QStringLiteral("Av. Zeynep")),
        taraf(2, QStringLiteral("Başvurucu"), QStringLiteral("A Kişi")),
        taraf(3, QStringLiteral("Başvurucu"), QStringLiteral("C Kişi")),
    };
    // The first argument holds just one chosen party, the last one all three. The names block is
    // built from the full list and so numbers its two claimants; the party and signature blocks
    // see the single chosen claimant and print the bare "Başvurucu". Mixing up the two lists would
    // change the numbering.
    const RaporMetinleri m = rapor_metinlerini_hazirla({tum.at(1)}, std::nullopt, {}, {}, false, {}, tum);
    EXPECT_EQ(satirlar(m.isim_blok), (QStringList{"Başvurucu 1 : A Kişi", "Başvurucu 2 : C Kişi",
                                                  "Karşı Taraf : B Şirketi", "Vekili : Av. Zeynep"}));
    EXPECT_EQ(satirlar(m.basvurucu_blok).first(), QStringLiteral("Başvurucu"));
    EXPECT_EQ(satirlar(m.imza_blok), (QStringList{"Başvurucu : A Kişi", "İmza : "}));
}

TEST(ArbSirketKurali, IsaretlerKelimeOlarak) {
    // Every row keeps the default eleven-digit number, so a true result comes from the name alone.
    // The markers count as whole words: "HASAN" ends in "SAN" and "Ltdoğlu" begins with "Ltd", and
    // neither makes a company. "A.Ş" is accepted with or without its closing dot.
    const std::pair<const char*, bool> tablo[] = {
        {"HASAN YILMAZ", false},      {"Yılmaz İnşaat San. ve Tic. Ltd. Şti.", true},
        {"ABC A.Ş.", true},           {"ABC A.Ş", true},
        {"Kadıköy Belediyesi", true}, {"Ziraat Bankası A.Ş.", true},
        {"Sanem Tiçer", false},       {"İl Sağlık Müdürlüğü", true},
        {"Maliye Bakanlığı", true},   {"Koç Holding", true},
        {"Ali Ltdoğlu", false},       {"Mehmet Şti", true},
    };
    for (const auto& [ad, sirket] : tablo) {
        EXPECT_EQ(liste_sirketi_mi(taraf(1, {}, QString::fromUtf8(ad))), sirket) << ad;
    }
    // A ten-digit number is enough by itself, even for a name without any marker; an eleven-digit
    // one adds nothing.
    EXPECT_TRUE(liste_sirketi_mi(taraf(1, {}, QStringLiteral("Ahmet"), QStringLiteral("1234567890"))));
    EXPECT_FALSE(liste_sirketi_mi(taraf(1, {}, QStringLiteral("Ahmet"), QStringLiteral("12345678901"))));
    // The block texts know only "ŞTİ" and the tax number.
    EXPECT_FALSE(blok_sirketi_mi(taraf(1, {}, QStringLiteral("ABC A.Ş."))));
    EXPECT_TRUE(blok_sirketi_mi(taraf(1, {}, QStringLiteral("Deniz Ltd. Şti."))));
}

TEST(ArbTopluTarafListesi, KisiVeSirketSatirlari) {
    const QList<TarafSatiri> t = {
        taraf(1, QStringLiteral("karşı taraf işveren"), QStringLiteral("Deniz San. Tic. A.Ş."),
              QStringLiteral("1234567890"), {}, {}, QStringLiteral("Av. Can")),
        taraf(2, {}, QStringLiteral("Ali Veli")),
    };
    // The role is removed from a copy because an absent role, not an empty one, is what should
    // lead to the plain heading "Taraf".
    QList<TarafSatiri> t2 = t;
    t2[1].tur.reset();
    // The company gets title, tax number and "Kanuni Temsilci", the individual name and identity
    // number; an empty address is spelled out, an empty representative gives no line. Labels are
    // padded to twenty characters so that the colons align under the tab. An empty line parts the
    // records, and the text ends with a line break, hence the last empty entry.
    EXPECT_EQ(satirlar(toplu_taraf_listesi(t2)),
              (QStringList{"Karşı Taraf İşveren", "\tÜnvanı              : Deniz San. Tic. A.Ş.",
                           "\tVergi No            : 1234567890", "\tAdres               : Adres Belirtilmedi",
                           "\tKanuni Temsilci     : Av. Can", "", "Taraf", "\tAd Soyad            : Ali Veli",
                           "\tTC Kimlik No        : 12345678901",
                           "\tAdres               : Moda Cad. No:1 Kadıköy", ""}));
    EXPECT_TRUE(toplu_taraf_listesi({}).isEmpty());
}

TEST(ArbSayiSozcukleri, NushaVeSayfaSayilari) {
    // A single hundred or thousand is written without "bir" (100 is "yüz", 1000 is "bin"), whereas
    // a million needs it. 2025 is put together as "iki bin", "yirmi", "beş".
    const std::pair<qint64, const char*> tablo[] = {
        {2, "iki"},
        {3, "üç"},
        {8, "sekiz"},
        {11, "on bir"},
        {20, "yirmi"},
        {21, "yirmi bir"},
        {26, "yirmi altı"},
        {100, "yüz"},
        {101, "yüz bir"},
        {1000, "bin"},
        {2025, "iki bin yirmi beş"},
        {1000000, "bir milyon"},
    };
    for (const auto& [n, beklenen] : tablo) {
        EXPECT_EQ(sayi_sozcukleri(n), QString::fromUtf8(beklenen)) << n;
    }
    // Two is both the lower limit and the fallback: 1, a number given as text and a missing value
    // all give "iki". A fraction is cut, not rounded, so 5.9 reads as five.
    EXPECT_EQ(_sayi_turkce_yazi(QVariant(1)), QStringLiteral("iki"));
    EXPECT_EQ(_sayi_turkce_yazi(QVariant(QStringLiteral("7"))), QStringLiteral("iki"));
    EXPECT_EQ(_sayi_turkce_yazi(QVariant()), QStringLiteral("iki"));
    EXPECT_EQ(_sayi_turkce_yazi(QVariant(5.9)), QStringLiteral("beş"));
    EXPECT_EQ(_sayi_turkce_yazi(QVariant(21)), QStringLiteral("yirmi bir"));
    // Copies: every party plus one, three without parties.
    EXPECT_EQ(sayi_sozcukleri(nusha_sayisi(7)), QStringLiteral("sekiz"));
    // 25 parties plus one make 26. An empty list does not give 0 + 1 but the fixed three.
    EXPECT_EQ(sayi_sozcukleri(nusha_sayisi(25)), QStringLiteral("yirmi altı"));
    EXPECT_EQ(sayi_sozcukleri(nusha_sayisi(0)), QStringLiteral("üç"));
}

TEST(ArbTurMetinleri, KapanisVeSureSatirlari) {
    struct Satir {
        const char* tur;
        const char* dayanak;
        const char* acilis; // the start of the deadline text
        int paragraf;
    };
    // The three-week opening is shared by most kinds; in this table the commercial one has six
    // weeks and the agricultural one two.
    const char* A = "Arabulucu, yapılan başvuruyu görevlendirildiği tarihten itibaren üç hafta";
    // The closing basis and the deadline text are looked up separately, so each row pins both. The
    // last row shows it: "İŞÇİ ALACAĞI" gets the labour basis, found despite the capitals,
    // together with a deadline text of two paragraphs.
    const Satir tablo[] = {
        {"İş Hukuku", " ve 7036 sayılı İş Mahkemeleri Kanunu m. 3", A, 3},
        {"İşçi işveren uyuşmazlıkları", " ve 7036 sayılı İş Mahkemeleri Kanunu m. 3", A, 3},
        {"Ticari uyuşmazlıklar", ", m. 18/A ve 6102 sayılı Türk Ticaret Kanunu m. 5/A",
         "Arabulucu, yapılan başvuruyu görevlendirildiği tarihten itibaren altı hafta", 1},
        {"Tüketici uyuşmazlıkları",
         ", m. 18/A ve 6502 sayılı Tüketicinin Korunması Hakkındaki Kanunun m. 73/A", A, 3},
        {"Kira uyuşmazlıkları", ", m. 18/A ve m. 18/B", A, 2},
        {"Ortaklığın Giderilmesi Uyuşmazlıkları", ", m. 18/A ve m. 18/B", A, 2},
        {"Kat Mülkiyeti Kanunundan Kaynaklanan uyuşmazlıklar", ", m. 18/A ve m. 18/B", A, 2},
        {"Komşu Hakkı uyuşmazlıkları", ", m. 18/A ve m. 18/B", A, 2},
        {"Tarımsal Üretim Sözleşmelerinden doğan uyuşmazlıklar",
         ", m. 18/A ve 5488 sayılı Tarım Kanunu m. 13",
         "Arabulucu, yapılan başvuruyu görevlendirildiği tarihten itibaren iki hafta", 2},
        {"Aile Hukuku ile ilgili uyuşmazlıklar", "", A, 2},
        {"Diğer tür uyuşmazlıklar", "", A, 2},
        {"İŞÇİ ALACAĞI", " ve 7036 sayılı İş Mahkemeleri Kanunu m. 3", A, 2},
    };
    for (const Satir& s : tablo) {
        const QString tur = QString::fromUtf8(s.tur);
        EXPECT_EQ(kapanis_dayanagi(tur), QString::fromUtf8(s.dayanak)) << s.tur;
        const QString sure = sure_metni(tur);
        EXPECT_TRUE(sure.startsWith(QString::fromUtf8(s.acilis))) << s.tur;
        // Paragraphs are parted by an empty line, so the number of parts is the number of
        // paragraphs; the commercial text has no such break and counts as one.
        EXPECT_EQ(sure.split(QStringLiteral("\n\n")).size(), s.paragraf) << s.tur;
    }
    // The basis is attached directly behind "m. 17". That is why the basis strings begin with a
    // comma or a blank, and why an empty one still leaves a correct sentence.
    EXPECT_EQ(kapanis_metni(QStringLiteral("Kira"), QStringLiteral("iki"), QStringLiteral("üç")),
              QStringLiteral(
                  "İşbu arabuluculuk son tutanağı iki sayfa ve üç nüsha olarak 6325 sayılı Hukuk "
                  "Uyuşmazlıklarında Arabuluculuk Kanunu m. 17, m. 18/A ve m. 18/B uyarınca hep birlikte "
                  "imza altına alındı."));
    EXPECT_TRUE(sure_metni(QStringLiteral("İş Hukuku")).contains(ise_iade_paragrafi()));
}

TEST(MetinKurallari, TurkceHarfDonusumleri) {
    EXPECT_EQ(tr_buyuk(QStringLiteral("Şişli ılıca")), QStringLiteral("ŞİŞLİ ILICA"));
    EXPECT_EQ(tr_kucuk(QStringLiteral("İSTANBUL IĞDIR")), QStringLiteral("istanbul ığdır"));
    // Title case also trims the ends, reduces inner runs of blanks to one and lowers the remaining
    // capitals.
    EXPECT_EQ(tr_baslik(QStringLiteral("  karşı   TARAF işveren ")), QStringLiteral("Karşı Taraf İşveren"));
    // Unicode's own lower-casing of İ leaves a combining dot behind the i. The form used for
    // comparing must be just the four plain letters, or equal words would not match.
    EXPECT_EQ(kucuk_karsilastirma(QStringLiteral("İŞÇİ")), QStringLiteral("işçi"));
    const std::pair<QVariant, bool> dogruluk[] = {
        {QVariant(), false},
        {QVariant(0), false},
        {QVariant(1), true},
        {QVariant(QStringLiteral("0")), false},
        {QVariant(QStringLiteral("evet")), true},
        {QVariant(false), false},
        {QVariant(true), true},
        {QVariant(QString()), false},
        {QVariant(0.0), false},
    };
    for (const auto& [deger, beklenen] : dogruluk) {
        EXPECT_EQ(dogru_mu(deger), beklenen) << deger.toString().toStdString();
    }
}

TEST(HedefKilidi, AyniHedefBekler) {
    const QString udf = QStringLiteral("/tmp/arsiv/2024-15_Arb_KVKK.udf");
    // The key ignores the extension and resolves "..", so the UDF and the PDF of one document
    // share a lock however the path is written.
    EXPECT_EQ(HedefKilidi::anahtar(udf),
              HedefKilidi::anahtar(QStringLiteral("/tmp/arsiv/../arsiv/2024-15_Arb_KVKK.pdf")));
    EXPECT_NE(HedefKilidi::anahtar(udf),
              HedefKilidi::anahtar(QStringLiteral("/tmp/arsiv/2024-15_Arb_Davet.udf")));
    std::atomic<bool> ikinci_aldi{false};
    // The thread is declared outside the block so that it can be joined after the first lock is
    // gone. Joining inside would hang: the thread waits for a lock that the joining side still
    // holds.
    std::thread ikinci;
    {
        const HedefKilidi birinci(udf);
        EXPECT_TRUE(HedefKilidi::tutuluyor_mu(udf));
        // Another target is free.
        { const HedefKilidi baska(QStringLiteral("/tmp/arsiv/2024-15_Arb_Davet.udf")); }
        ikinci = std::thread([&] {
            // The constructor blocks here until the first lock leaves its scope; the flag is set
            // only after that. It is atomic because the test reads it while this thread may be
            // writing.
            const HedefKilidi k(QStringLiteral("/tmp/arsiv/2024-15_Arb_KVKK.pdf"));
            ikinci_aldi = true;
        });
        // The pause gives the thread time to reach the lock. A slow start cannot make the check
        // fail, as the flag stays false either way.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(ikinci_aldi.load());
    }
    ikinci.join();
    EXPECT_TRUE(ikinci_aldi.load());
    // The join guarantees that the second lock has been destroyed too, so nobody holds the target
    // any more.
    EXPECT_FALSE(HedefKilidi::tutuluyor_mu(udf));
}

} // namespace

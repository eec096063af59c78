// The meeting tools' rules without a window: the invitation phone rule, the strict template filler, the
// links, the stored default template, the pacing of the links, the participant lines, the search, the
// time entries, the clash texts, the date rule and card order, the note summary, the party lines and the
// click rule.
#include "core/modeller/toplanti_kartlari.h"
#include "core/modeller/toplanti_sihirbazi_modeli.h"
#include "core/servisler/toplanti_bildirimi.h"
#include "core/servisler/whatsapp.h"
#include "core/sozluk/ayar_anahtarlari.h"
#include "core/veritabani/dbmanager.h"
#include "depo_ornekleri.h"
#include "support/gecici_klasor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

using namespace mirvelta;

namespace {

// The digits alone decide. A leading 0 gives way to 90, a bare 5321234567 gets 90 in front, and a
// number that already has its country code stays as it is. Only one zero is replaced:
// 00491512345678 becomes 90 followed by 0491512345678. Text without a digit gives an empty result,
// which the invitations treat as no phone.
TEST(ToplantiTelefonu, Kurallar) {
    const QList<QPair<QString, QString>> tablo{
        {QStringLiteral("0 (532) 123-45-67"), QStringLiteral("905321234567")},
        {QStringLiteral("5321234567"), QStringLiteral("905321234567")},
        {QStringLiteral("+90 532 123 45 67"), QStringLiteral("905321234567")},
        {QStringLiteral("905321234567"), QStringLiteral("905321234567")},
        {QStringLiteral("+49 151 2345678"), QStringLiteral("491512345678")},
        {QStringLiteral("00491512345678"), QStringLiteral("900491512345678")},
        {QStringLiteral("  0532.123.45.67 "), QStringLiteral("905321234567")}, // only digits go into a link
        {QStringLiteral("yok"), QString()},
        {QStringLiteral("---"), QString()},
        {QStringLiteral("+"), QString()},
    };
    for (const auto& [girdi, beklenen] : tablo) {
        EXPECT_EQ(toplanti_telefonu(girdi), beklenen) << girdi.toStdString();
    }
}

// The filler returns an optional text: either the whole template is filled or nothing comes back.
// The error pointer may be left out.
TEST(ToplantiSablonu, SikiDoldurucu) {
    const QHash<QString, QString> d{{QStringLiteral("isim"), QStringLiteral("Ali")},
                                    {QStringLiteral("saat"), QStringLiteral("10:00")}};
    QString hata;
    EXPECT_EQ(toplanti_sablonu_doldur(QStringLiteral("Sayın {isim}, {saat}"), d, &hata), QStringLiteral("Sayın Ali, 10:00"));
    // A doubled brace stands for one literal brace, and what lies between such pairs is not looked
    // up. Here {{saat}} comes out as {saat}, while the single-braced one becomes 10:00.
    EXPECT_EQ(toplanti_sablonu_doldur(QStringLiteral("{{saat}} {saat}"), d), QStringLiteral("{saat} 10:00"));
    EXPECT_EQ(toplanti_sablonu_doldur(QStringLiteral("a }} b {{"), d), QStringLiteral("a } b {"));
    // A value is put in as it is, braces included.
    EXPECT_EQ(toplanti_sablonu_doldur(QStringLiteral("{isim}"), {{QStringLiteral("isim"), QStringLiteral("{x}")}}),
              QStringLiteral("{x}"));

    // An unknown name refuses the whole template rather than leaving a gap, and the error carries
    // just that name in single quotes.
    EXPECT_FALSE(toplanti_sablonu_doldur(QStringLiteral("Sayın {kisi}"), d, &hata));
    EXPECT_EQ(hata, QStringLiteral("'kisi'"));
    for (const char* bozuk : {"{}", "a { b", "a } b", "{isim", "isim}", "{is{im}"}) {
        // Emptied for each case; otherwise the text left by an earlier failure would satisfy the
        // check that an error was reported.
        hata.clear();
        EXPECT_FALSE(toplanti_sablonu_doldur(QString::fromUtf8(bozuk), d, &hata)) << bozuk;
        EXPECT_FALSE(hata.isEmpty()) << bozuk;
    }
    // The mediation text knows no signer.
    EXPECT_FALSE(toplanti_sablonu_doldur(QStringLiteral("{uzlastirmaci}"),
                                         toplanti_degerleri(CalismaModu::Arabuluculuk, {}, QStringLiteral("A"))));
    // The same template and the same blank meeting details are accepted here, so it is the mode
    // that decides whether the signer's name is among the values.
    EXPECT_TRUE(toplanti_sablonu_doldur(QStringLiteral("{uzlastirmaci}"),
                                        toplanti_degerleri(CalismaModu::Uzlastirma, {}, QStringLiteral("A"))));
}

TEST(ToplantiSablonu, BaglantiKodlamasi) {
    const QString b = toplanti_baglantisi(QStringLiteral("905321234567"),
                                          QStringLiteral("2025/12 Şükrü 📅 a b\nc"), QStringLiteral("wa.me"));
    // The text is percent-encoded as UTF-8: Ş becomes the two bytes C5 9E and the emoji four
    // bytes. A space is %20 and not a plus sign, a line break is %0A, and the slash in 2025/12
    // stays unescaped.
    EXPECT_EQ(b, QStringLiteral("https://wa.me/905321234567?text=2025/12%20%C5%9E%C3%BCkr%C3%BC%20%F0%9F%93%85%20a%20b%0Ac"));
}

// Members are built in the order they are declared and destroyed in reverse, so the temporary
// environment is ready before the store exists and outlives it. Keep ortam_ first.
class ToplantiDepoTest : public ::testing::Test {
protected:
    test::GeciciOrtam ortam_;
    DBManager depo_;
};

TEST_F(ToplantiDepoTest, UzlastirmaSablonuVarsayilaniSaklanir) {
    const QString anahtar = ayar::TOPLANTI_WHATSAPP_SABLONU_UZLASTIRMA.anahtar();
    // Saves whatever is pending so far. The pending save seen further down can then only come from
    // reading the template.
    depo_.force_save();
    ASSERT_FALSE(depo_.kayit_bekliyor());
    QString imza;
    // This read also writes: with no template stored, the default is put into the settings and
    // marked for saving.
    const QString s = toplanti_sablonu_oku(depo_, CalismaModu::Uzlastirma, &imza);
    EXPECT_EQ(s, ayar::TOPLANTI_WHATSAPP_SABLONU_UZLASTIRMA.varsayilan());
    EXPECT_EQ(depo_.ayar_getir(anahtar), s);
    EXPECT_TRUE(depo_.kayit_bekliyor());
    // With no signer stored, the generic title is used instead.
    EXPECT_EQ(imza, QStringLiteral("Uzlaştırmacı"));
    // The template is returned with its signer placeholder still in it; the signer comes back
    // separately and is filled in for each message.
    EXPECT_TRUE(s.endsWith(QStringLiteral("Saygılarımızla,\n{uzlastirmaci}")));

    // An emptied template is replaced again; a stored one and a stored signer are taken as they are.
    depo_.ayar_kaydet(anahtar, QString());
    // The signer pointer is optional. The emptied setting counts as missing, so the default comes
    // back.
    EXPECT_EQ(toplanti_sablonu_oku(depo_, CalismaModu::Uzlastirma), s);
    depo_.ayar_kaydet(anahtar, QStringLiteral("Merhaba {isim}"));
    depo_.ayar_kaydet(ayar::UZLASTIRMACI_ADI.anahtar(), QStringLiteral("Av. Deniz"));
    EXPECT_EQ(toplanti_sablonu_oku(depo_, CalismaModu::Uzlastirma, &imza), QStringLiteral("Merhaba {isim}"));
    EXPECT_EQ(imza, QStringLiteral("Av. Deniz"));

    // Mediation reads nothing.
    EXPECT_EQ(toplanti_sablonu_oku(depo_, CalismaModu::Arabuluculuk, &imza),
              QString::fromUtf8(ayar::TOPLANTI_WHATSAPP_METNI_ARABULUCULUK));
    // The variable still held the stored signer from the call above, so being empty shows that the
    // mediation branch clears it and does not merely leave it alone.
    EXPECT_TRUE(imza.isEmpty());
}

TEST(ToplantiDavetleri, HazirlikTelefonsuzlarVeHata) {
    const ToplantiBilgisi bilgi{QStringLiteral("2025/7"), QStringLiteral("15.06.2026"), QStringLiteral("10:30"),
                                QStringLiteral("Uzlaştırmacı")};
    const QList<DavetKatilimcisi> k{{QStringLiteral("Ali"), QStringLiteral("0532 111 22 33")},
                                    {QStringLiteral("Veli"), QString()},
                                    {QStringLiteral("Ayşe"), QStringLiteral("---")},
                                    {QStringLiteral("Can"), QStringLiteral("+49 30 1234")}};
    const QString sablon = ayar::TOPLANTI_WHATSAPP_SABLONU_UZLASTIRMA.varsayilan();
    // Splits the participants in their given order: those with a usable number get an invitation,
    // the others are only named. Ayşe has a phone text, but it holds no digits, so she is listed
    // with Veli, who has none at all.
    const auto h = toplanti_davetlerini_hazirla(k, CalismaModu::Uzlastirma, bilgi, sablon, QStringLiteral("wa.me"));
    ASSERT_TRUE(h);
    // Has to stop the test on a wrong count, because the lines below index into the list.
    ASSERT_EQ(h->davetler.size(), 2);
    EXPECT_EQ(h->davetler[0].numara, QStringLiteral("905321112233"));
    EXPECT_EQ(h->davetler[1].numara, QStringLiteral("49301234"));
    EXPECT_EQ(h->davetler[0].mesaj,
              QStringLiteral("Sayın Ali,\n\n2025/7 numaralı uzlaştırma dosyanız için toplantı planlanmıştır.\n\n📅 Tarih: "
                             "15.06.2026\n🕐 Saat: 10:30\n\nLütfen belirtilen tarih ve saatte hazır bulununuz.\n\n"
                             "Saygılarımızla,\nUzlaştırmacı"));
    EXPECT_EQ(h->telefonsuzlar, QStringList({QStringLiteral("Veli"), QStringLiteral("Ayşe")}));
    // The link combines the cleaned number with the filled and encoded message, so the name
    // appears in it as Ali and not as a placeholder.
    EXPECT_TRUE(h->davetler[0].baglanti.startsWith(QStringLiteral("https://wa.me/905321112233?text=Say%C4%B1n%20Ali")));
    EXPECT_TRUE(h->davetler[0].baglanti.contains(QStringLiteral("2025/7%20numaral")));

    // The closing message is worked out from the prepared lists alone; no link is opened in this
    // test. With at least one invitation it is an information, with none it is not, but it still
    // names those without a phone.
    const BildirimSonucMetni s = toplanti_bildirim_sonucu(*h);
    EXPECT_TRUE(s.bilgi);
    EXPECT_TRUE(s.mesaj.contains(QStringLiteral("2 kişi için WhatsApp Web açıldı.")));
    EXPECT_TRUE(s.mesaj.contains(QStringLiteral("Telefon numarası bulunamayan 2 kişi: Veli, Ayşe")));
    const BildirimSonucMetni hic = toplanti_bildirim_sonucu(ToplantiDavetleri{{}, {QStringLiteral("Veli")}});
    EXPECT_FALSE(hic.bilgi);
    EXPECT_TRUE(hic.mesaj.contains(QStringLiteral("Veli")));

    QString hata;
    // Ali has a number, so his message is filled, and the unknown name fails the whole
    // preparation. The filler's error text is passed on unchanged.
    EXPECT_FALSE(toplanti_davetlerini_hazirla(k, CalismaModu::Uzlastirma, bilgi, QStringLiteral("Sayın {kisi}"),
                                              QStringLiteral("wa.me"), &hata));
    EXPECT_EQ(hata, QStringLiteral("'kisi'"));
    // Nobody with a number: the template is never filled, so nothing fails.
    EXPECT_TRUE(toplanti_davetlerini_hazirla({{QStringLiteral("Veli"), QString()}}, CalismaModu::Uzlastirma, bilgi,
                                             QStringLiteral("{kisi}"), QStringLiteral("wa.me")));
}

TEST(ToplantiDavetleri, UcBaglantiSaniyeArayla) {
    QElapsedTimer sure;
    QList<qint64> anlar;
    QStringList acilan;
    sure.start();
    // The first link is opened before the call returns, the later ones by timers that need a
    // running event loop. The callback holds references to local variables, so these must live
    // until the last link has been opened; the wait below sees to that.
    baglantilari_sirayla_ac({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                            toplanti_baglanti_araligi(CalismaModu::Uzlastirma), [&](const QString& u) {
                                anlar << sure.elapsed();
                                acilan << u;
                                return true;
                            });
    // The event loop has not turned yet, so exactly one link may be open at this point.
    EXPECT_EQ(acilan, QStringList{QStringLiteral("a")});
    // Runs the event loop while waiting. Three links take about two seconds, which leaves room
    // within the four allowed.
    QTRY_COMPARE_WITH_TIMEOUT(acilan.size(), 3, 4000);
    EXPECT_EQ(acilan, QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_LT(anlar[0], 100);
    // The lower bound lies 50 ms under the one-second pause, so that timer rounding does not fail
    // the test. The third link is measured from the second, not from the start.
    EXPECT_GE(anlar[1], 950);
    EXPECT_GE(anlar[2] - anlar[1], 950);

    acilan.clear();
    // Mediation has no pause between links: both must be open when the call returns, without the
    // event loop having run.
    baglantilari_sirayla_ac({QStringLiteral("x"), QStringLiteral("y")}, toplanti_baglanti_araligi(CalismaModu::Arabuluculuk),
                            [&](const QString& u) {
                                acilan << u;
                                return false; // a link the browser refuses does not stop the rest
                            });
    EXPECT_EQ(acilan, QStringList({QStringLiteral("x"), QStringLiteral("y")}));
}

// Builds a party row for the wizard tests. The representative's fields are set only when text is
// given, and otherwise keep the defaults of the row.
TarafSatiri taraf(qint64 id, const QString& ad, const QString& tel, const QString& vekil = {}, const QString& vtel = {}) {
    TarafSatiri t;
    t.id = id;
    t.tur = QStringLiteral("Müşteki");
    t.ad_soyad = ad;
    // An empty phone is stored as a default-built Metin rather than one made from the empty text.
    t.telefon = tel.isEmpty() ? Metin() : Metin(tel);
    if (!vekil.isEmpty()) {
        t.vekil = vekil;
    }
    if (!vtel.isEmpty()) {
        t.vekil_telefon = vtel;
    }
    return t;
}

TEST(ToplantiSihirbaziModeli, KatilimciSatirlariVeSecim) {
    // Two parties give three rows, because a representative gets a row right behind the party. Its
    // id is made from the party's, as in vekil_4, so the two rows can be told apart. A missing
    // phone drops that part of the label.
    const QList<KatilimciSecimi> l = katilimci_satirlari(
        {taraf(3, QStringLiteral("Ali"), QStringLiteral("0532")), taraf(4, QStringLiteral("Veli"), {}, QStringLiteral("Av. Can"))});
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].etiket(), QStringLiteral("Müşteki: Ali - 📱 0532"));
    EXPECT_EQ(l[1].etiket(), QStringLiteral("Müşteki: Veli"));
    EXPECT_EQ(l[2].id, QStringLiteral("vekil_4"));
    EXPECT_EQ(l[2].tur, QStringLiteral("Vekil"));
    EXPECT_EQ(l[2].etiket(), QStringLiteral("Vekil: Av. Can"));

    // Only the representative ticked: one participant named after it, with its phone.
    ToplantiSihirbaziModeli m(CalismaModu::Uzlastirma);
    m.katilimcilar = katilimci_satirlari({taraf(4, QStringLiteral("Veli"), QStringLiteral("0533"), QStringLiteral("Av. Can"),
                                                QStringLiteral("0544"))});
    // At this step going forward depends on the ticks: it is closed with nobody ticked and opens
    // with the first one.
    m.adim = 2;
    EXPECT_FALSE(m.ileri_acik());
    // Index 1 is the representative's row, which follows that of the party.
    m.katilimcilar[1].secili = true;
    EXPECT_TRUE(m.ileri_acik());
    // Takes the ticked rows over as participants; the text and the invitations are read after this
    // call.
    m.secilenleri_al();
    EXPECT_EQ(m.katilimci_metni(), QStringLiteral("Av. Can"));
    ASSERT_EQ(m.davet_katilimcilari().size(), 1);
    // The number is the representative's own, not the party's 0533.
    EXPECT_EQ(m.davet_katilimcilari()[0].telefon, QStringLiteral("0544"));
}

TEST(ToplantiSihirbaziModeli, AramaVeSaat) {
    DosyaListeSatiri a;
    a.id = 1;
    a.sorusturma_no = QStringLiteral("2025/100");
    a.uzlastirma_no = QStringLiteral("U-7");
    a.suc = QStringLiteral("HAKARET");
    // The copy keeps the same sorusturma_no, so a search that looked at this field would find both
    // rows. The empty result below shows that it does not.
    DosyaListeSatiri b = a;
    b.id = 2;
    b.uzlastirma_no = QStringLiteral("U-8");
    b.suc = QStringLiteral("Tehdit");
    EXPECT_EQ(dosya_suz({a, b}, QString()).size(), 2);
    // The offence is compared without regard to case, and so is the uzlastirma_no in the next
    // check. An empty search keeps every row.
    EXPECT_EQ(dosya_suz({a, b}, QStringLiteral("hakaret")).size(), 1);
    EXPECT_EQ(dosya_suz({a, b}, QStringLiteral("u-8")).first().id, 2);
    EXPECT_TRUE(dosya_suz({a, b}, QStringLiteral("2025/100")).isEmpty()); // the shown number is not searched

    // Hours run from 0 to 23 and minutes from 0 to 59, and single digits are padded: 9 and 5 give
    // 09:05. An empty, non-numeric, negative or too large entry gives no time at all, rather than
    // being moved into range.
    const QList<std::tuple<const char*, const char*, std::optional<QString>>> tablo{
        {"10", "00", QStringLiteral("10:00")}, {"9", "5", QStringLiteral("09:05")}, {"0", "0", QStringLiteral("00:00")},
        {"23", "59", QStringLiteral("23:59")}, {"24", "00", std::nullopt},         {"10", "60", std::nullopt},
        {"", "00", std::nullopt},              {"ab", "00", std::nullopt},         {"10", "x", std::nullopt},
        {"-1", "00", std::nullopt},
    };
    for (const auto& [s, d, beklenen] : tablo) {
        EXPECT_EQ(toplanti_saati(QString::fromLatin1(s), QString::fromLatin1(d)), beklenen) << s << ":" << d;
    }
}

TEST(ToplantiSihirbaziModeli, CakismaMetinleri) {
    const QList<CakismaKaydi> ayni{{QStringLiteral("U-1"), QStringLiteral("15.06.2026"), QStringLiteral("10:00")},
                                   {QStringLiteral("2025/9"), QStringLiteral("15.06.2026"), QStringLiteral("10:00")}};
    // The first list holds meetings at the same minute, the second those close by. Both are filled
    // here, and the same-minute clash wins.
    const CakismaKarari k3 = cakisma_karari({ayni, ayni}, false);
    EXPECT_EQ(k3.tur, CakismaKarari::AyniDakika);
    EXPECT_EQ(k3.baslik, QStringLiteral("Toplantı Çakışması"));
    EXPECT_EQ(k3.mesaj, QStringLiteral("Bu saatte zaten toplantı kayıtlı.\n\nU-1 (10:00), 2025/9 (10:00)\n\nLütfen farklı bir saat seçin."));
    // The second argument tells that the meeting is being saved. The clash is the same, but the
    // text then ends by saying that nothing was saved instead of asking for another time.
    EXPECT_TRUE(cakisma_karari({ayni, {}}, true).mesaj.endsWith(QStringLiteral("\n\nKayıt yapılamadı.")));
    const QList<CakismaKaydi> yakin{{QStringLiteral("U-2"), QStringLiteral("15.06.2026"), QStringLiteral("10:45")}};
    // A near meeting alone is a question and not a refusal, so the user may go on.
    const CakismaKarari y = cakisma_karari({{}, yakin}, false);
    EXPECT_EQ(y.tur, CakismaKarari::Yakin);
    EXPECT_EQ(y.mesaj, QStringLiteral("Aşağıdaki toplantılara 45 dakikadan az süre var:\n\n• U-2 - 10:45\n\nYine de devam etmek istiyor musunuz?"));
    // At saving the near list is not looked at again.
    EXPECT_EQ(cakisma_karari({{}, yakin}, true).tur, CakismaKarari::Serbest);
}

TEST(ToplantiKartlari, TarihKurali) {
    // The day is passed in, which keeps the table independent of the real date.
    const QDate bugun(2026, 3, 10);
    using enum ToplantiGorunumu;
    // Today still counts as upcoming. Text with three parts between dots that does not form a
    // date, such as 31.02.2025 or a.b.c, is shown as upcoming too, so it is not lost from view.
    // Text without three such parts, like 15.06 or 15/06/2025, appears in neither list. A
    // two-digit year lands in the past.
    const QList<QPair<const char*, ToplantiGorunumu>> tablo{
        {"10.03.2026", Yaklasan},       {"09.03.2026", Gecmis},    {"11.03.2026", Yaklasan},
        {"31.02.2025", Yaklasan},       {"15.06.2025 10:00", Yaklasan}, {"15/06/2025", Hicbiri},
        {"2025-06-15", Hicbiri},        {"", Hicbiri},             {"15.06.25", Gecmis},
        {"1.1.2027", Yaklasan},         {"a.b.c", Yaklasan},       {"15.06", Hicbiri},
    };
    for (const auto& [t, g] : tablo) {
        EXPECT_EQ(toplanti_gorunumu(QString::fromUtf8(t), bugun), g) << t;
    }
}

// Fills the row by position, so the arguments must follow the field order of ToplantiSatiri. The
// order tests tell rows apart by the id.
ToplantiSatiri toplanti(const char* tarih, const char* saat_metni, qint64 id = 1) {
    return {id, QStringLiteral("U"), QString::fromUtf8(tarih), QString::fromUtf8(saat_metni), QString(), 0};
}

TEST(ToplantiKartlari, TakvimSirasi) {
    const QDate bugun(2026, 1, 1);
    // The store's text order (descending) puts 31.01.2025 before 15.06.2025.
    const QList<ToplantiSatiri> magaza{toplanti("31.01.2025", "10:00", 1), toplanti("15.06.2025", "09:00", 2),
                                       toplanti("15.06.2025", "14:00", 3)};
    QList<qint64> sira;
    // Past meetings run from the latest back, compared as real dates and then by time: 15.06 at
    // 14:00, 15.06 at 09:00, then 31.01.
    for (const ToplantiSatiri& t : gorunum_toplantilari(magaza, ToplantiGorunumu::Gecmis, bugun)) {
        sira << t.dosya_id;
    }
    EXPECT_EQ(sira, QList<qint64>({3, 2, 1}));
    // Upcoming: the next one first.
    sira.clear();
    for (const ToplantiSatiri& t :
         gorunum_toplantilari({toplanti("31.03.2026", "10:00", 1), toplanti("05.02.2026", "10:00", 2),
                               toplanti("31.02.2026", "10:00", 3), toplanti("05.02.2026", "09:00", 4)},
                              ToplantiGorunumu::Yaklasan, bugun)) {
        sira << t.dosya_id;
    }
    EXPECT_EQ(sira, QList<qint64>({4, 2, 1, 3})); // a date that does not read goes last

    // Notes carry date and time in one text and go newest first. The one that does not read comes
    // last, although it stands second in the input.
    const QList<DosyaNotSatiri> notlar{{1, QStringLiteral("U"), QStringLiteral("31.01.2025 10:00"), QStringLiteral("a")},
                                       {2, QStringLiteral("U"), QStringLiteral("bozuk"), QStringLiteral("b")},
                                       {3, QStringLiteral("U"), QStringLiteral("15.06.2025 08:00"), QStringLiteral("c")},
                                       {4, QStringLiteral("U"), QStringLiteral("15.06.2025 09:30"), QStringLiteral("d")}};
    sira.clear();
    for (const DosyaNotSatiri& n : notlari_sirala(notlar)) {
        sira << n.dosya_id;
    }
    EXPECT_EQ(sira, QList<qint64>({4, 3, 1, 2}));
}

TEST(ToplantiKartlari, OzetVeTarafSatirlari) {
    // Exactly fifty characters are the longest text shown whole. A fifty-first one is cut off and
    // replaced by three dots.
    const QString elli(50, QLatin1Char('x'));
    EXPECT_EQ(not_ozeti(elli), elli);
    EXPECT_EQ(not_ozeti(elli + QStringLiteral("y")), elli + QStringLiteral("..."));
    // Characters, not UTF-16 units: 50 emoji stay whole.
    QString emoji;
    // Each of these emoji takes two UTF-16 units, so the string has a size() of 100. Cutting by
    // that size would shorten a text that is within the limit.
    for (int i = 0; i < 50; ++i) {
        emoji += QStringLiteral("📅");
    }
    EXPECT_EQ(not_ozeti(emoji), emoji);

    ToplantiTarafSatiri t{1, QStringLiteral("Müşteki"), QStringLiteral("Ali"), QStringLiteral("0532"),
                          QStringLiteral("Ali"), QStringLiteral("0544")};
    TarafSatirlari s = taraf_satirlari(t);
    EXPECT_EQ(s.taraf, QStringLiteral("• Müşteki: Ali 📱 0532"));
    EXPECT_FALSE(s.vekil); // the representative carries the party's own name
    t.vekil = QStringLiteral("Av. Can");
    // A phone of blanks counts as missing, so the line ends after the name without the phone sign.
    t.vekil_telefon = QStringLiteral("  ");
    s = taraf_satirlari(t);
    EXPECT_EQ(s.vekil, QStringLiteral("  ↳ Vekil: Av. Can"));
    t.vekil_telefon = QStringLiteral("0544");
    EXPECT_EQ(taraf_satirlari(t).vekil, QStringLiteral("  ↳ Vekil: Av. Can 📱 0544"));
    // A blank name gives no representative line, even though a phone is still set.
    t.vekil = QStringLiteral("   ");
    EXPECT_FALSE(taraf_satirlari(t).vekil);

    EXPECT_EQ(durum_rozeti(QStringLiteral("Açık")), RozetRengi::Yesil);
    EXPECT_EQ(durum_rozeti(QStringLiteral("Kapalı")), RozetRengi::Kirmizi);
    // Any status here other than the open and closed ones gets the third colour.
    EXPECT_EQ(durum_rozeti(QStringLiteral("Beklemede")), RozetRengi::Turuncu);
    // The arrow shows whether the entry is folded out: down when closed, up when open. Without a
    // date the spacing stays in place.
    EXPECT_EQ(son_dosya_tarih_metni(QString(), false), QStringLiteral("📅   ▼"));
    // Only the date is shown; the text behind it is dropped.
    EXPECT_EQ(son_dosya_tarih_metni(QStringLiteral("01.03.2025 ek"), true), QStringLiteral("📅 01.03.2025  ▲"));
}

TEST(ToplantiKartlari, TiklamaKurali) {
    int tek = 0;
    int cift = 0;
    // The first callback is for a single click, the second for a double click.
    TiklamaKurali k([&] { ++tek; }, [&] { ++cift; });
    k.bas();
    EXPECT_TRUE(k.bekliyor());
    // Ends the wait by hand, standing in for the timer. A single click is reported only at this
    // point, because until then a second press could still turn it into a double click.
    k.bekleme_bitti();
    EXPECT_EQ(tek, 1);
    // Two presses: a double click, and the wait that ran out gives no single click after it.
    k.bas();
    // The second press falls within the wait, so it reports the double click at once and ends the
    // waiting.
    k.bas();
    EXPECT_EQ(cift, 1);
    EXPECT_FALSE(k.bekliyor());
    // A wait that ends late must do nothing when no press is pending; otherwise a double click
    // would also count as a single one.
    k.bekleme_bitti();
    EXPECT_EQ(tek, 1);
    // The real wait: a single press toggles about 300 ms later.
    QElapsedTimer sure;
    sure.start();
    k.bas();
    // Runs the event loop so that the real timer can fire; the count goes from 1 to 2.
    QTRY_COMPARE_WITH_TIMEOUT(tek, 2, 2000);
    // Allows 10 ms less than the set wait, since a timer may fire slightly early.
    EXPECT_GE(sure.elapsed(), TiklamaKurali::BEKLEME_MS - 10);
}

TEST_F(ToplantiDepoTest, DigerModunToplantisiAyniDakikadaCakisir) {
    // The meeting belongs to a mediation file, while the check below is given just a date and a
    // time, so a clash is found without naming a mode.
    const qint64 arb = depo_.dosya_ekle(test::ornek_dosya(QStringLiteral("A-1"), MOD_ARABULUCULUK));
    depo_.toplanti_ekle(arb, QStringLiteral("15.06.2026"), QStringLiteral("10:00"), QStringLiteral("X"));
    // Sends the store's answer straight into the decision, so the limits below hold for both
    // working together.
    const auto sonuc = [&](const char* s) {
        return cakisma_karari(depo_.toplanti_cakisma_kontrol(QStringLiteral("15.06.2026"), QString::fromLatin1(s)), false).tur;
    };
    EXPECT_EQ(sonuc("10:00"), CakismaKarari::AyniDakika);
    // Exactly 45 minutes still counts as near, on either side of the 10:00 meeting: 10:45 and
    // 09:15 raise the question, while 10:46 and 09:14, at 46 minutes, are free.
    EXPECT_EQ(sonuc("10:45"), CakismaKarari::Yakin);
    EXPECT_EQ(sonuc("09:15"), CakismaKarari::Yakin);
    EXPECT_EQ(sonuc("10:46"), CakismaKarari::Serbest);
    EXPECT_EQ(sonuc("09:14"), CakismaKarari::Serbest);
}

} // namespace

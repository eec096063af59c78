// The finance window's rules without a window: the amount readers and formats, the table model with its
// columns and tags, the net-fee dialog's state, and the store operations the window builds on.
#include "core/araclar/ucret.h"
#include "core/modeller/ana_sayfa_modeli.h"
#include "core/modeller/finans_modeli.h"
#include "core/veritabani/dbmanager.h"
#include "depo_ornekleri.h"
#include "support/gecici_klasor.h"
#include "support/model_denetimi.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

using namespace mirvelta;
using test::ornek_dosya;
using test::ornek_taraf;

namespace {

// The store takes the mode as text and the models take CalismaModu, so a test that uses both must
// keep the pair matched.
const QString ARB = QStringLiteral("Arabuluculuk");
const QString UZL = QStringLiteral("Uzlaştırma");

// Every reader, each on its own rules, with the junk none of them may take.
void okuyuculari_dene() {
    // One input with the result expected from each of the three readers; an empty optional means
    // that the reader must refuse the text.
    struct Vaka {
        const char* girdi;
        std::optional<double> finans;
        std::optional<double> tarife;
        std::optional<double> duz;
    };
    const std::optional<double> yok;
    // The finance and tariff readers drop dots as thousands marks, so "12.5" is 125 and "10.000"
    // is 10000. The plain reader takes a dot as the decimal point, giving 12.5 and 10, and refuses
    // text that has both marks. Only the tariff reader accepts a currency unit or blanks between
    // digits.
    const Vaka vakalar[] = {
        {"1.500,50", 1500.5, 1500.5, yok},
        {"1500,50", 1500.5, 1500.5, 1500.5},
        {"12.5", 125.0, 125.0, 12.5},
        {"1.250.000,00", 1250000.0, 1250000.0, yok},
        {"1.5", 15.0, 15.0, 1.5},
        {"1.250.000,00 TL", yok, 1250000.0, yok},
        {"₺ 2 500", yok, 2500.0, yok},
        {"-500", -500.0, -500.0, -500.0},
        {"+15", 15.0, 15.0, 15.0},
        {" 10.000 ", 10000.0, 10000.0, 10.0},
        {"1e3", 1000.0, 1000.0, 1000.0},
        {"", yok, yok, yok},
        {"   ", yok, yok, yok},
        {"inf", yok, yok, yok},
        {"-inf", yok, yok, yok},
        {"nan", yok, yok, yok},
        {"1e400", yok, yok, yok},
        {"12abc", yok, yok, yok},
        {"12,5,0", yok, yok, yok},
        {"0x10", yok, yok, yok},
        {"١٢", yok, yok, yok}, // digits of another script
    };
    for (const Vaka& v : vakalar) {
        const QString g = QString::fromUtf8(v.girdi);
        SCOPED_TRACE(v.girdi);
        // Comparing the optionals keeps refusal apart from zero: a reader that returned 0 for
        // "abc" would fail here.
        EXPECT_EQ(finans_tutari_oku(g), v.finans);
        EXPECT_EQ(tarife_tutari_oku(g), v.tarife);
        EXPECT_EQ(tutar_oku(g), v.duz);
    }
    // The store's reader of free fee texts keeps its own rule: it never gives a non-finite amount.
    for (const char* junk : {"inf", "nan", "1e400", "-"}) {
        // This reader returns a plain number and can't signal refusal, so for junk only finiteness
        // is required.
        EXPECT_TRUE(std::isfinite(DBManager::_parse_money(QString::fromUtf8(junk)))) << junk;
    }
    EXPECT_EQ(DBManager::_parse_money(QStringLiteral("1.250,50")), 1250.5);
    EXPECT_EQ(para_bicimi(12345.6), QStringLiteral("12.345,60"));
}

TEST(FinansOkuma, OkuyucularVeBicimlerTablosu) {
    okuyuculari_dene();

    // Each amount written, and what the finance window's reader makes of the written text.
    struct Bicim {
        double deger;
        const char* tr;
        double geri;
    };
    // The third column is the value after rounding to two decimals, so 1234567.891 comes back as
    // 1234567.89. 999.995 carries over into a new thousands group, -0.001 loses its minus sign
    // with its digits, and infinity is written as zero.
    const Bicim bicimler[] = {
        {12345.6, "12.345,60", 12345.6},
        {-500, "-500,00", -500},
        {0, "0,00", 0},
        {1158, "1.158,00", 1158},
        {7924.1, "7.924,10", 7924.1},
        {1234567.891, "1.234.567,89", 1234567.89},
        {999.995, "1.000,00", 1000},
        {-0.001, "0,00", 0},
        {std::numeric_limits<double>::infinity(), "0,00", 0},
    };
    for (const Bicim& b : bicimler) {
        EXPECT_EQ(para_bicimi(b.deger), QString::fromUtf8(b.tr)) << b.deger;
        EXPECT_EQ(finans_tutari_oku(para_bicimi(b.deger)), b.geri) << b.deger;
    }
}

TEST(FinansOkuma, YazilanTutarGeriOkunur) {
    // An amount the interface writes, read back by every reader of a typed amount that accepts the written
    // form, gives the same amount; with " TL" too where the reader takes the unit.
    for (const double tutar : {0.0, 0.5, 999.99, 1000.0, 1234567.89, -625.5, -0.01, 100000000.01}) {
        const QString yazilan = para_bicimi(tutar);
        SCOPED_TRACE(yazilan.toStdString());
        EXPECT_EQ(finans_tutari_oku(yazilan), tutar);
        EXPECT_EQ(tahsilat_tutari(yazilan), tutar);
        EXPECT_EQ(tarife_tutari_oku(yazilan), tutar);
        // The unit is tried only on the tariff reader and the store's reader; the finance reader
        // refuses it, as the table in okuyuculari_dene shows.
        EXPECT_EQ(tarife_tutari_oku(para_tl(tutar)), tutar);
        EXPECT_EQ(DBManager::_parse_money(yazilan), tutar);
        EXPECT_EQ(DBManager::_parse_money(para_tl(tutar)), tutar);
    }
}

TEST(FinansOkuma, TurkceYerelAyardaAyniSonuc) {
    // Both the Qt default and the C locale belong to the whole process, so they are saved here and
    // put back below; otherwise later tests would run under Turkish settings.
    const QLocale eski = QLocale();
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // The name is copied into a std::string because a later setlocale call may overwrite the
    // buffer behind the returned pointer.
    const std::string c_eski = std::setlocale(LC_ALL, nullptr);
    // The C library's Turkish locale, where the machine has one (its decimal separator is ",").
    const bool c_turkce = std::setlocale(LC_ALL, "tr_TR.UTF-8") != nullptr;
    // The helper uses only EXPECT checks, so a failed case doesn't stop it and the locales are
    // still restored afterwards.
    okuyuculari_dene();
    std::setlocale(LC_ALL, c_eski.c_str());
    QLocale::setDefault(eski);
    // A machine without this locale doesn't fail the test; setlocale then changed nothing, and the
    // log says that only Qt's locale was tried.
    if (!c_turkce) {
        GTEST_LOG_(INFO) << "tr_TR.UTF-8 yok: yalnız Qt'nin yerel ayarı Türkçe denendi";
    }
}

TEST(FinansOkuma, OranlarIsaretliTamSayi) {
    struct Vaka {
        const char* girdi;
        std::optional<int> oran;
    };
    // Rates are whole numbers with an optional sign and blanks around them. A fraction is refused,
    // not rounded, and 99999999999 is refused because it doesn't fit an int.
    const Vaka vakalar[] = {{"20", 20},          {"+15", 15},          {"-5", -5},          {" 27 ", 27},
                            {"18", 18},          {"18,5", std::nullopt}, {"17.5", std::nullopt},
                            {"abc", std::nullopt}, {"", std::nullopt},  {"+", std::nullopt},
                            {"20%", std::nullopt}, {"99999999999", std::nullopt}};
    for (const Vaka& v : vakalar) {
        EXPECT_EQ(oran_oku(QString::fromUtf8(v.girdi)), v.oran) << v.girdi;
    }
}

TEST(FinansModeli, SutunlarModaGore) {
    struct Beklenen {
        CalismaModu mod;
        QStringList basliklar;
        QStringList anahtarlar;
    };
    // Only the second and third columns change with the mode; the widths checked below are the
    // same for both.
    const Beklenen b[] = {
        {CalismaModu::Arabuluculuk,
         {"Dosya No", "Taraf", "Anlaşılan Ücret", "Tahsil Edilen", "KALAN BAKİYE", "Durum"},
         {"dosya_no", "taraf", "anlasilan", "tahsil", "kalan", "durum"}},
        {CalismaModu::Uzlastirma,
         {"Dosya No", "Başsavcılık", "Takdir Edilen Ücret", "Tahsil Edilen", "KALAN BAKİYE", "Durum"},
         {"dosya_no", "bassavcillik", "takdir_edilen", "tahsil", "kalan", "durum"}},
    };
    for (const Beklenen& e : b) {
        FinansModeli m(e.mod);
        test::model_denetle(m);
        ASSERT_EQ(m.columnCount(), 6);
        QStringList basliklar, anahtarlar;
        QList<int> genislikler;
        for (int i = 0; i < 6; ++i) {
            basliklar << m.headerData(i, Qt::Horizontal).toString();
            anahtarlar << finans_sutunlari(e.mod).at(i).anahtar;
            genislikler << finans_sutunlari(e.mod).at(i).genislik;
        }
        EXPECT_EQ(basliklar, e.basliklar);
        EXPECT_EQ(anahtarlar, e.anahtarlar);
        // The extra parentheses are needed because the macro would otherwise split its arguments
        // at the commas inside the braces.
        EXPECT_EQ(genislikler, (QList<int>{140, 220, 140, 140, 140, 140}));
        // The mask keeps only the horizontal bits, so a vertical flag set along with AlignRight
        // doesn't matter here.
        EXPECT_EQ(finans_sutunlari(e.mod).at(2).hiza & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        EXPECT_EQ(finans_sutunlari(e.mod).at(5).hiza, Qt::AlignCenter);
    }
}

TEST(FinansModeli, SatirlarEtiketlerVeRenkler) {
    // The three amounts are agreed, collected and balance: 1000 - 400 = 600 is still owed, and
    // 1000 - 1500 = -500 in the next row is an overpayment that counts as complete.
    FinansSatiri bekleyen{7, "2025/7", "Ali Veli", "Ankara", 1000, 400, 600, "Ödeme Bekliyor"};
    FinansSatiri fazla{6, "2025/6", "Ayşe", "İzmir", 1000, 1500, -500, "Tamamlandı"};
    FinansSatiri bos{5, "", "", "", 0, 0, 0, "Tamamlandı"};
    for (const CalismaModu mod : {CalismaModu::Arabuluculuk, CalismaModu::Uzlastirma}) {
        FinansModeli m(mod);
        test::model_denetle(m);
        m.yukle({bekleyen, fazla, bos});
        // The first colour is for completed rows and the second for waiting ones; swapping them
        // would break the foreground checks below.
        m.etiket_renkleri(QColor(0x2ecc71), QColor(0xf39c12));
        ASSERT_EQ(m.rowCount(), 3);
        // The second column shows the party in mediation and the prosecutor's office in
        // conciliation, taken from the same row data.
        const QString ikinci = mod == CalismaModu::Arabuluculuk ? QStringLiteral("Ali Veli") : QStringLiteral("Ankara");
        EXPECT_EQ(m.satir_metinleri(0),
                  (QStringList{"2025/7", ikinci, "1.000,00", "400,00", "600,00", "Ödeme Bekliyor"}));
        // The first two columns are skipped, since the second depends on the mode; the amounts and
        // the status must be equal in both.
        EXPECT_EQ(m.satir_metinleri(1).mid(2), (QStringList{"1.000,00", "1.500,00", "-500,00", "Tamamlandı"}));
        EXPECT_EQ(m.satir_metinleri(2).mid(2), (QStringList{"0,00", "0,00", "0,00", "Tamamlandı"}));
        EXPECT_EQ(m.data(m.index(0, 0), FinansModeli::EtiketRolu).toInt(), static_cast<int>(FinansEtiketi::Bekliyor));
        EXPECT_EQ(m.data(m.index(1, 4), FinansModeli::EtiketRolu).toInt(), static_cast<int>(FinansEtiketi::Tamam));
        EXPECT_EQ(m.data(m.index(0, 3), Qt::ForegroundRole).value<QColor>(), QColor(0xf39c12));
        EXPECT_EQ(m.data(m.index(1, 3), Qt::ForegroundRole).value<QColor>(), QColor(0x2ecc71));
        EXPECT_EQ(m.data(m.index(2, 3), Qt::ForegroundRole).value<QColor>(), QColor(0x2ecc71));
        // kimlik maps a row to the id of its file, so row 1 gives 6. Row 3 is one past the last
        // row and gives an empty optional, not an id.
        EXPECT_EQ(m.kimlik(1), 6);
        EXPECT_EQ(m.kimlik(3), std::nullopt);
        EXPECT_EQ(finans_etiketi_adi(finans_etiketi(bekleyen)), QStringLiteral("bekliyor"));
        EXPECT_EQ(finans_etiketi_adi(finans_etiketi(bos)), QStringLiteral("tamam"));
    }
}

TEST(FinansDuzenlemeDurumu, BrutOnBinUcOranla) {
    struct Vaka {
        const char* oran;
        const char* net;
        double net_degeri;
    };
    // The stamp duty is 75,90 on a gross of 10.000 at each rate, so only the withholding moves the
    // net: 10000 - 2000 - 75,90 = 7924,10 at 20 %.
    const Vaka vakalar[] = {{"20", "7.924,10", 7924.1}, {"27", "7.224,10", 7224.1}, {"15", "8.424,10", 8424.1}};
    for (const Vaka& v : vakalar) {
        FinansDuzenleme d(1, 0, 0);
        const auto n = d.hesapla(QStringLiteral("10.000"), QString::fromUtf8(v.oran));
        ASSERT_TRUE(n);
        const QString metin = FinansDuzenleme::sonuc_metni(n);
        // The std::string on the right makes this compare the characters; two plain const char*
        // values would compare their addresses.
        const QString stopaj = v.oran == std::string("20")   ? QStringLiteral("2.000,00")
                               : v.oran == std::string("27") ? QStringLiteral("2.700,00")
                                                             : QStringLiteral("1.500,00");
        EXPECT_EQ(metin, QStringLiteral("Brüt: 10.000,00\nStopaj (-): ") + stopaj +
                             QStringLiteral("\nDamga (-): 75,90\nNET: ") + QString::fromUtf8(v.net));
        EXPECT_NEAR(*d.tutulan_net(), v.net_degeri, 1e-9);
    }
}

TEST(FinansDuzenlemeDurumu, KaydetHesaplaOncesiVeTutulanNet) {
    // The arguments are the file id, the current net and the amount collected so far.
    FinansDuzenleme once(3, 500, 200);
    EXPECT_EQ(once.mevcut_net_metni(), QStringLiteral("Mevcut Net: 500,00"));
    // KAYDET before HESAPLA computes first.
    EXPECT_NEAR(*once.kaydedilecek_net(QStringLiteral("10.000"), QStringLiteral("20")), 7924.1, 1e-9);
    // Nothing to compute from: nothing to save, and the error text.
    for (const char* brut : {"", "abc", "12abc", "inf"}) {
        // A fresh object for each text, because a net kept from an earlier calculation would be
        // saved instead of the error showing.
        FinansDuzenleme d(3, 500, 200);
        EXPECT_EQ(d.kaydedilecek_net(QString::fromUtf8(brut), QStringLiteral("20")), std::nullopt) << brut;
        EXPECT_EQ(FinansDuzenleme::sonuc_metni(d.hesapla(QString::fromUtf8(brut), QStringLiteral("20"))),
                  NET_UCRET_HATASI);
    }
    // HESAPLA for 1000, then the gross changed to 2000: the net of 1000 is saved.
    FinansDuzenleme d(3, 0, 0);
    ASSERT_TRUE(d.hesapla(QStringLiteral("1000"), QStringLiteral("20")));
    // 1000 - 200 - 7,59 = 792,41. A calculation from the newly typed 2000 would give 1584,82, so
    // this value proves that the kept net wins over the text.
    EXPECT_NEAR(*d.kaydedilecek_net(QStringLiteral("2000"), QStringLiteral("20")), 792.41, 1e-9);
    // A typed rate of 18 is 18 %; 18,5 or abc is the error and empties the kept net.
    ASSERT_TRUE(d.hesapla(QStringLiteral("1000"), QStringLiteral("18")));
    EXPECT_NEAR(*d.tutulan_net(), 1000 - 180 - 7.59, 1e-9);
    for (const char* oran : {"18,5", "abc"}) {
        EXPECT_EQ(d.hesapla(QStringLiteral("1000"), QString::fromUtf8(oran)), std::nullopt);
        EXPECT_EQ(d.tutulan_net(), std::nullopt);
    }
    // The failed calculations left no net behind, so saving has to calculate again, and the rate
    // 18,5 fails there too.
    EXPECT_EQ(d.kaydedilecek_net(QStringLiteral("1000"), QStringLiteral("18,5")), std::nullopt);
    // The detail page's form of the same lines.
    EXPECT_EQ(net_ucret_satirlari(net_ucret(1000, 20), &para_bicimi, QStringLiteral(" TL")),
              QStringLiteral("Brüt: 1.000,00 TL\nStopaj (-): 200,00 TL\nDamga (-): 7,59 TL\nNET: 792,41 TL"));
}

TEST(FinansDuzenlemeDurumu, TahsilatMetni) {
    EXPECT_EQ(tahsilat_tutari(QStringLiteral("1.500,50")), 1500.5);
    EXPECT_EQ(tahsilat_tutari(QStringLiteral("12.5")), 125.0);
    // Refused text gives an empty optional, which keeps it apart from a real collection of 0.
    for (const char* junk : {"", " ", "abc", "12abc", "nan", "1e400"}) {
        EXPECT_EQ(tahsilat_tutari(QString::fromUtf8(junk)), std::nullopt) << junk;
    }
}

// The store operations under the window, with and without the store's helper tables.
class FinansDeposu : public ::testing::TestWithParam<bool> {
protected:
    // Must stay declared before depo: members are built in this order and destroyed in reverse, so
    // the environment is there when the store opens and outlives it.
    test::GeciciOrtam ortam;
    DBManager depo{QString::fromLatin1(DB_NAME), secenekler(GetParam())};

    static DBSecenekleri secenekler(bool yardimci) {
        DBSecenekleri s;
        s.yardimci_tablolar = yardimci;
        return s;
    }
    qint64 dosya(const QString& mod, const QList<std::pair<const char*, QVariant>>& sutunlar = {}) {
        const qint64 id = depo.dosya_ekle(ornek_dosya(QStringLiteral("N-%1").arg(++sayac_), mod));
        for (const auto& [sutun, deger] : sutunlar) {
            // A column name can't be bound as a parameter, so it is put into the statement text,
            // while the value and the id are bound. Writing directly also lets a test set columns
            // just as it needs them.
            depo.calistir(QStringLiteral("UPDATE dosyalar SET %1 = ? WHERE id = ?").arg(QLatin1String(sutun)),
                          {deger, id});
        }
        return id;
    }
    // Raised before use, so the first file of a test is N-1, the number the list test expects.
    int sayac_ = 0;
};

TEST_P(FinansDeposu, TahsilatVeNetKaydiListede) {
    const qint64 id = dosya(ARB);
    depo.taraf_ekle(id, ornek_taraf(QStringLiteral("Ali Veli")));
    ASSERT_TRUE(depo.dosya_finans_guncelle(id, 1000.0, 0.0));
    // The typed "12.5" is read as 125, and the collection below adds to it: 125 + 1500,50 =
    // 1625,50.
    ASSERT_TRUE(depo.dosya_tahsilat_ekle(id, *tahsilat_tutari(QStringLiteral("12.5"))));
    EXPECT_EQ(depo.dosya_finans_getir(id).second, 125.0);
    ASSERT_TRUE(depo.dosya_tahsilat_ekle(id, *tahsilat_tutari(QStringLiteral("1.500,50"))));
    FinansModeli m(CalismaModu::Arabuluculuk);
    m.yukle(depo.finans_listesi_getir(ARB));
    // More collected than agreed: a negative balance, complete, the fee paid.
    EXPECT_EQ(m.satir_metinleri(0), (QStringList{"N-1", "Ali Veli", "1.000,00", "1.625,50", "-625,50", "Tamamlandı"}));
    EXPECT_EQ(m.data(m.index(0, 4), FinansModeli::EtiketRolu).toInt(), static_cast<int>(FinansEtiketi::Tamam));
    const auto r = depo.tek_satir(QStringLiteral("SELECT ucret_durumu FROM dosyalar WHERE id = ?"), {id});
    EXPECT_EQ(r->at(0).toString(), QStringLiteral("Ödendi"));

    // The dialog's net saved with the collected amount as it was: fee text 7.924,10.
    FinansDuzenleme d(id, 1000, depo.dosya_finans_getir(id).second);
    const auto net = d.kaydedilecek_net(QStringLiteral("10.000"), QStringLiteral("20"));
    ASSERT_TRUE(depo.dosya_finans_guncelle(id, *net, d.tahsil()));
    const auto s = depo.tek_satir(
        QStringLiteral("SELECT ucret_anlasilan, ucret_tahsil_edilen, ucret_miktari FROM dosyalar WHERE id = ?"), {id});
    EXPECT_NEAR(s->at(0).toDouble(), 7924.1, 1e-9);
    EXPECT_EQ(s->at(1).toDouble(), 1625.5);
    // Saving the net also rewrites the fee text, in the same format as the interface writes
    // amounts.
    EXPECT_EQ(s->at(2).toString(), QStringLiteral("7.924,10"));

    // A fee text and a paid status without stored amounts; and a file with nothing at all.
    dosya(UZL, {{"ucret_miktari", QStringLiteral("1.250,50")}, {"ucret_durumu", QStringLiteral("Ödendi")}});
    dosya(UZL);
    FinansModeli u(CalismaModu::Uzlastirma);
    u.yukle(depo.finans_listesi_getir(UZL));
    ASSERT_EQ(u.rowCount(), 2);
    // The file added first is in row 1, since the list puts the later one on top. Its fee text
    // stands in for the agreed amount, and the paid status makes the collected amount equal to it.
    EXPECT_EQ(u.satir_metinleri(1).mid(2), (QStringList{"1.250,50", "1.250,50", "0,00", "Tamamlandı"}));
    // With nothing agreed and nothing collected the balance is 0, which counts as complete and not
    // as waiting.
    EXPECT_EQ(u.satir_metinleri(0).mid(2), (QStringList{"0,00", "0,00", "0,00", "Tamamlandı"}));
    EXPECT_EQ(u.satir_metinleri(0).at(1), QStringLiteral("Ankara"));
}

TEST_P(FinansDeposu, KapanisOrtalamasiAyniGunVeBosluklu) {
    // Adds a closed conciliation file whose two dates are stored exactly as given, blanks
    // included.
    const auto kapanan = [&](const char* gorev, const char* kapanma) {
        dosya(UZL, {{"durum", QStringLiteral("Kapalı")},
                    {"gorevlendirme_tarihi", QString::fromUtf8(gorev)},
                    {"kapanma_tarihi", QString::fromUtf8(kapanma)}});
    };
    kapanan("01.03.2025", "21.03.2025");     // 20
    kapanan("05.03.2025", "05.03.2025");     // the same day: 0, counted
    // (20 + 0) / 2 = 10; leaving out the file closed on its first day would give 20.
    EXPECT_DOUBLE_EQ(depo.get_ortalama_kapanis_suresi(UZL), 10.0);
    kapanan(" 01.03.2025 ", " 11.03.2025\t"); // blanks around: 10
    EXPECT_DOUBLE_EQ(depo.get_ortalama_kapanis_suresi(UZL), 10.0);
    kapanan(" 1/3/2025", "31/3/2025 ");       // 30
    // (20 + 0 + 10 + 30) / 4 = 15. Skipping the file with blanks around its dates would give
    // 16,67, so this also proves that it was counted; the step before couldn't, as its average
    // stayed at 10.
    EXPECT_DOUBLE_EQ(depo.get_ortalama_kapanis_suresi(UZL), 15.0);
    EXPECT_DOUBLE_EQ(depo.get_dashboard_stats(UZL).ortalama_kapanis, 15.0);
}

// The last argument names the two runs, "Var" with the helper tables and "Yok" without them.
INSTANTIATE_TEST_SUITE_P(YardimciTablolar, FinansDeposu, ::testing::Values(true, false),
                         [](const auto& i) { return i.param ? std::string("Var") : std::string("Yok"); });

TEST(BasariOrani, KesilirYuvarlanmaz) {
    IstatistikSozlugu s;
    s.saglanan = 2;
    s.saglanmayan = 1;
    // 2 of 3 is 66,67 %, cut to 66 where rounding would give 67.
    EXPECT_EQ(basari_yuzdesi(s), 66);
    EXPECT_EQ(kapsul_degeri(AnaSayfaGorunumu::Basari, s), QStringLiteral("%66"));
    s.lider_alan = QStringLiteral("Kira");
    // The leader's share is stored with its fraction and cut only when the text is made.
    s.lider_oran = 200.0 / 3.0;
    EXPECT_EQ(pano_metinleri(s).lider, QStringLiteral("Kira (%66)"));
    s.saglanan = 999;
    s.saglanmayan = 1;
    // 999 of 1000 is 99,9 %; rounding would show %100 although one file failed.
    EXPECT_EQ(kapsul_degeri(AnaSayfaGorunumu::Basari, s), QStringLiteral("%99"));
}

} // namespace

// The case lists of both modes without a window: the title, heading and row-text rules, and the list
// controller against a real store in a temporary folder and the archive under a temporary HOME, with the
// spreadsheet report read back by independent readers (libzip + pugixml, and LibreOffice).
#include "core/araclar/arsiv.h"
#include "core/araclar/atomik_yazici.h"
#include "core/araclar/excel_raporu.h"
#include "core/araclar/kurulum.h"
#include "core/modeller/dosya_listesi_denetcisi.h"
#include "core/platform/platform.h"
#include "core/sabitler.h"
#include "core/veritabani/dbmanager.h"
#include "depo_ornekleri.h"
#include "support/gecici_klasor.h"
#include "support/model_denetimi.h"
#include "support/sabit_saat.h"
#include "veritabani_test_yardim.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <filesystem>
#include <map>

#ifdef __linux__
#include <sys/mount.h>
#endif

using namespace mirvelta;
using test::ornek_dosya;
using test::ornek_taraf;

namespace {

namespace fs = std::filesystem;

// Checks the case lists on three levels. Titles, headings, row texts and search terms are tested
// as plain functions with the date handed in. The Liste fixture then drives a controller over a
// real store and archive, with its questions, message boxes, page changes and save path replaced
// by callbacks that record or answer from fixture fields. Rapor builds on that fixture and
// compares the written spreadsheet with the model's row texts, and the ExcelRaporu tests call the
// writer directly.
const QString UZL = MOD_UZLASTIRMA;
const QString ARB = MOD_ARABULUCULUK;

// Base row for the text rules; tests override the fields they are about. The result starts as an
// empty text, not as a missing value, because both occur in stored rows and must read the same.
DosyaListeSatiri satir(const QString& durum, const QString& tarih, qint64 ek1 = 0, qint64 ek2 = 0) {
    DosyaListeSatiri s;
    s.id = 7;
    s.sorusturma_no = QStringLiteral("2025/100");
    s.uzlastirma_no = QStringLiteral("2025/7");
    s.suc = QStringLiteral("Hakaret");
    s.durum = durum;
    s.gorevlendirme_tarihi = tarih;
    s.ek_sure_1 = ek1;
    s.ek_sure_2 = ek2;
    s.ucret_miktari = QStringLiteral("1.500 TL");
    s.ucret_durumu = QStringLiteral("Ödendi");
    s.sonuc = QStringLiteral("");
    return s;
}

// --- The rules ----------------------------------------------------------------------------------------

TEST(DosyaListesiKurallari, BasliklarFiltreyeGore) {
    const std::pair<const char*, const char*> uzl[] = {
        {"Açık", "UZLAŞTIRMA - AÇIK DOSYALAR"},
        {"Kapalı", "UZLAŞTIRMA - KAPALI DOSYALAR"},
        {"Hepsi", "UZLAŞTIRMA - TÜM DOSYALAR"},
        {"Bu Ay", "UZLAŞTIRMA - BU AY GELENLER"},
        {"Ödeme Bekleyen", "UZLAŞTIRMA - ÖDEME BEKLEYENLER"},
        {"Uzlaşma Sağlandı", "UZLAŞTIRMA - ANLAŞMA SAĞLANANLAR"},
        {"Uzlaşma Sağlanmadı", "UZLAŞTIRMA - ANLAŞMA SAĞLANMAYANLAR"},
    };
    for (const auto& [filtre, baslik] : uzl) {
        // The filter's own words are not simply upper-cased in conciliation: "Uzlaşma Sağlandı" is
        // titled with "ANLAŞMA SAĞLANANLAR". Mediation builds its title from the filter text, as
        // the next checks show.
        EXPECT_EQ(liste_basligi(CalismaModu::Uzlastirma, DosyaFiltresi(filtre)), QString::fromUtf8(baslik))
            << filtre;
    }
    // The language-independent upper case: "Hepsi" gives HEPSI, "ı" gives I.
    EXPECT_EQ(liste_basligi(CalismaModu::Arabuluculuk, DosyaFiltresi("Hepsi")),
              QStringLiteral("HEPSI - ARABULUCULUK DOSYALARIM"));
    EXPECT_EQ(liste_basligi(CalismaModu::Arabuluculuk, DosyaFiltresi("Kapalı")),
              QStringLiteral("KAPALI - ARABULUCULUK DOSYALARIM"));
    EXPECT_EQ(liste_basligi(CalismaModu::Arabuluculuk, DosyaFiltresi("Açık")),
              QStringLiteral("AÇIK - ARABULUCULUK DOSYALARIM"));

    // Headings: conciliation's fifth and seventh follow the filter; mediation's are fixed.
    const std::tuple<const char*, const char*, const char*> sutunlar[] = {
        {"Açık", "Kalan Süre", "Durum"},
        {"Bu Ay", "Kalan Süre", "Durum"},
        {"Ödeme Bekleyen", "Kalan Süre", "Durum"},
        {"Hepsi", "Dosya Sonucu", "Durum"},
        {"Kapalı", "Dosya Sonucu", "Kapanma Tarihi"},
        {"Uzlaşma Sağlandı", "Dosya Sonucu", "Durum"},
    };
    for (const auto& [filtre, besinci, yedinci] : sutunlar) {
        const QStringList b = sutun_basliklari(CalismaModu::Uzlastirma, DosyaFiltresi(filtre));
        // ASSERT stops the test before at(4) and at(6), which may not be called with an index
        // outside the list.
        ASSERT_EQ(b.size(), 7);
        EXPECT_EQ(b.at(4), QString::fromUtf8(besinci)) << filtre;
        EXPECT_EQ(b.at(6), QString::fromUtf8(yedinci)) << filtre;
    }
    EXPECT_EQ(sutun_basliklari(CalismaModu::Uzlastirma, DosyaFiltresi("Açık")).mid(0, 4),
              (QStringList{"Sira", "Soruşturma No", "Uzlaştırma No", "Suç Türü"}));
    EXPECT_EQ(sutun_basliklari(CalismaModu::Arabuluculuk, DosyaFiltresi("Kapalı")),
              (QStringList{"Sıra No", "Büro No", "Arabuluculuk No", "Arabuluculuk Türü", "Kalan Süre",
                           "Sonuç", "Ücret", "Durum"}));

    // Before the first on_show: the construction title and the column ids as headings.
    DosyaListesiModeli arb(mod_tanimi(CalismaModu::Arabuluculuk));
    test::model_denetle(arb);
    EXPECT_EQ(arb.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Soruşturma"));
    EXPECT_EQ(arb.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Dosya No"));
    // Empty page data stands for the open filter. This first call is also what replaces the column
    // ids with the real headings.
    arb.on_show({});
    EXPECT_EQ(arb.filtre().deger, DosyaFiltresi::ACIK);
    EXPECT_EQ(arb.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Büro No"));
    DosyaListesiModeli uzl_model(mod_tanimi(CalismaModu::Uzlastirma));
    test::model_denetle(uzl_model);
    EXPECT_EQ(uzl_model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Sonuc"));
    EXPECT_EQ(dosya_listesi_tanimi(CalismaModu::Uzlastirma).ilk_baslik, QStringLiteral("DOSYALARIM"));
    EXPECT_EQ(dosya_listesi_tanimi(CalismaModu::Arabuluculuk).ilk_baslik,
              QStringLiteral("ARABULUCULUK DOSYALARIM"));
}

TEST(DosyaListesiKurallari, SatirMetinleri) {
    // The day is an argument of the rule and no clock is read, so the day counts below are fixed
    // numbers.
    const QDate bugun(2025, 3, 1);
    // Conciliation, open, both extensions: 70 days from 01.03.2025, ending 10.05.2025.
    EXPECT_EQ(satir_metinleri(CalismaModu::Uzlastirma, satir("Açık", "01.03.2025", 1, 1), bugun),
              (QStringList{"7", "2025/100", "2025/7", "Hakaret", "70 Gün Kaldı", "-", "Açık"}));
    // The same row one day after its period: it ends on 10.05.2025, so on 11.05.2025 the text
    // switches from days left to "1 gün geçti".
    EXPECT_EQ(
        satir_metinleri(CalismaModu::Uzlastirma, satir("Açık", "01.03.2025", 1, 1), QDate(2025, 5, 11)).at(4),
        QStringLiteral("1 gün geçti"));
    // No date: the sentinel shown as any number.
    EXPECT_EQ(satir_metinleri(CalismaModu::Uzlastirma, satir("Açık", ""), bugun).at(4),
              QStringLiteral("999 Gün Kaldı"));
    // Closed without result or closing date.
    DosyaListeSatiri kapali = satir("Kapalı", "01.01.2025");
    EXPECT_EQ(satir_metinleri(CalismaModu::Uzlastirma, kapali, bugun).mid(4),
              (QStringList{"Sonuçlanmış", "-", "Kapalı ()"}));
    // A missing result must read like an empty one, since a database NULL and an empty text both
    // mean that no result was entered.
    kapali.sonuc = std::nullopt;
    EXPECT_EQ(satir_metinleri(CalismaModu::Uzlastirma, kapali, bugun).at(4), QStringLiteral("Sonuçlanmış"));
    kapali.sonuc = QStringLiteral("Uzlaşma Sağlandı");
    kapali.kapanma_tarihi = QStringLiteral("20.02.2025");
    EXPECT_EQ(satir_metinleri(CalismaModu::Uzlastirma, kapali, bugun).mid(4),
              (QStringList{"Uzlaşma Sağlandı", "-", "Kapalı (20.02.2025)"}));

    // Mediation: days left on every row, the fee state in "Durum" (not the file's state).
    DosyaListeSatiri arb = satir("Kapalı", "01.03.2025", 1, 1);
    // Mediation takes its fourth column from this field; the "Hakaret" set by the helper in suc
    // does not appear in the row.
    arb.arabulucu_turu = QStringLiteral("Diğer uyuşmazlıklar");
    arb.sonuc = QStringLiteral("Anlaşma");
    // A closed row still counts its days here, whereas the closed conciliation rows above show a
    // result in that column.
    EXPECT_EQ(satir_metinleri(CalismaModu::Arabuluculuk, arb, bugun),
              (QStringList{"7", "2025/100", "2025/7", "Diğer uyuşmazlıklar", "35 Gün", "Anlaşma", "1.500 TL",
                           "Ödendi"}));
    // The period follows the file's kind: a commercial file shows its 42 days, an agricultural one 14.
    DosyaListeSatiri ticari = satir("Açık", "01.03.2025");
    ticari.arabulucu_turu = QStringLiteral("Ticari uyuşmazlıklar");
    EXPECT_EQ(satir_metinleri(CalismaModu::Arabuluculuk, ticari, bugun).at(4), QStringLiteral("42 Gün"));
    ticari.arabulucu_turu = QStringLiteral("Tarımsal Üretim Sözleşmelerinden doğan uyuşmazlıklar");
    EXPECT_EQ(satir_metinleri(CalismaModu::Arabuluculuk, ticari, bugun).at(4), QStringLiteral("14 Gün"));
    // A period already over: how many days ago, never a negative count.
    EXPECT_EQ(satir_metinleri(CalismaModu::Arabuluculuk, ticari, QDate(2025, 4, 1)).at(4),
              QStringLiteral("17 gün geçti"));
    arb.gorevlendirme_tarihi = std::nullopt;
    EXPECT_EQ(satir_metinleri(CalismaModu::Arabuluculuk, arb, bugun).at(4), QStringLiteral("999 Gün"));
    // Dates are read as day.month.year. An ISO date is not understood and is treated like a
    // missing one, so it ends at the 999 sentinel instead of a wrong count.
    arb.gorevlendirme_tarihi = QStringLiteral("2025-03-01");
    EXPECT_EQ(satir_metinleri(CalismaModu::Arabuluculuk, arb, bugun).at(4), QStringLiteral("999 Gün"));
}

TEST(DosyaListesiKurallari, AramaTerimi) {
    const std::tuple<CalismaModu, const char*, const char*> durumlar[] = {
        {CalismaModu::Uzlastirma, "ç", ""},     {CalismaModu::Uzlastirma, " ç ", ""},
        {CalismaModu::Uzlastirma, "ça", "ça"},  {CalismaModu::Uzlastirma, "  ça  ", "ça"},
        {CalismaModu::Uzlastirma, "😀", ""},     {CalismaModu::Arabuluculuk, "ç", "ç"},
        {CalismaModu::Arabuluculuk, "   ", ""}, {CalismaModu::Arabuluculuk, "", ""},
    };
    // Conciliation needs two characters after trimming, mediation one. Characters are counted, not
    // UTF-16 units: the emoji occupies two units in a QString but is one character, so it gives no
    // term in conciliation.
    for (const auto& [mod, metin, terim] : durumlar) {
        EXPECT_EQ(arama_terimi(mod, QString::fromUtf8(metin)), QString::fromUtf8(terim)) << metin;
    }
}

// --- The controller against the store and the archive -------------------------------------------------

struct Kutu {
    // A test tells information from an error by this kind, since the title alone says nothing of
    // how the box is shown.
    MesajTuru tur;
    QString baslik;
    QString mesaj;
};

// Fixture that stands in for the window. Controllers made by denetci() report into its lists, and
// a test steers them through cevap and kayit_yolu, which are read anew at each call and may be
// changed between two steps.
class Liste : public ::testing::Test {
protected:
    // Must stay the first member. Members are built in declaration order and destroyed in reverse,
    // so the temporary environment exists before the store opens and outlives it.
    test::GeciciOrtam ortam;
    // Today is 01.03.2025, which is also the default assignment date in dosya(). A new case
    // therefore shows its full period, and the counts do not change with the day the test runs.
    test::SabitSaat saat_{QDateTime(QDate(2025, 3, 1), QTime(10, 0))};
    DBManager depo;
    // The answer to any yes/no question the controller asks; true means yes.
    bool cevap = true;
    QList<QPair<QString, QString>> sorular;
    // Runs parallel to sorular: the kind at an index belongs to the question at the same index.
    QList<SoruTuru> soru_turleri;
    QList<Kutu> kutular;
    QList<QPair<SayfaAnahtari, GecisVerisi>> gosterilenler;
    // What the save dialog would return. An empty path means that the user cancelled.
    QString kayit_yolu;
    QStringList acilanlar;

    void SetUp() override {
        sabitleri_sifirla();
        kurulum_sifirla();
        // Folders are not really opened: the target is noted and success reported, so a test can
        // check which folder was meant without a file manager starting.
        platform::acici_ayarla([this](const QString& hedef, bool) {
            acilanlar << hedef;
            return true;
        });
    }
    // The opener is held outside the fixture and its lambda captures this, so it has to be taken
    // back before the fixture is destroyed; a later call would otherwise reach a dead object.
    void TearDown() override { platform::acici_sifirla(); }

    // Builds a controller for one mode, wired to the fixture. The callbacks are given by position:
    // question, message box, page change, save path. They capture this, so the controller must not
    // outlive the fixture; the tests hold it in a local variable.
    std::unique_ptr<DosyaListesiDenetcisi> denetci(CalismaModu mod) {
        auto d = std::make_unique<DosyaListesiDenetcisi>(
            [this]() -> DBManager& { return depo; }, mod_tanimi(mod),
            DosyaListesiDenetcisi::Baglantilar{[this](const QString& b, const QString& m, SoruTuru tur) {
                                                   sorular.append({b, m});
                                                   soru_turleri.append(tur);
                                                   return cevap;
                                               },
                                               [this](MesajTuru t, const QString& b, const QString& m) {
                                                   kutular.append({t, b, m});
                                               },
                                               [this](const SayfaAnahtari& s, const GecisVerisi& v) {
                                                   gosterilenler.append({s, v});
                                               },
                                               [this] { return kayit_yolu; }});
        test::model_denetle(d->model());
        return d;
    }

    // Adds a case and returns its id. Later calls give higher ids, and the expected lists below
    // rely on that because the newest case comes first.
    qint64 dosya(const QString& no, const QString& mod = MOD_UZLASTIRMA,
                 const QString& tarih = "01.03.2025") {
        DosyaKaydi d = ornek_dosya(no, mod);
        d.gorevlendirme_tarihi = tarih;
        return depo.dosya_ekle(d);
    }
    // Closes a case in two steps: the state through the store's own function, then result and
    // closing date by direct SQL, so that a test can set combinations such as closed without a
    // date.
    void kapat(qint64 id, const QString& sonuc, const QString& kapanma) {
        depo.dosya_durum_degistir(id, DosyaFiltresi::KAPALI);
        // A null QString is bound as NULL while an empty one stays an empty text, so the caller
        // chooses which kind of "no date" is stored.
        depo.calistir(QStringLiteral("UPDATE dosyalar SET sonuc = ?, kapanma_tarihi = ? WHERE id = ?"),
                      {sonuc, kapanma.isNull() ? QVariant() : QVariant(kapanma), id});
    }
    // Keeps the order of the rows, so comparing with an expected list checks the sorting as well
    // as the selection.
    static QList<qint64> idler(const DosyaListesiModeli& m) {
        QList<qint64> l;
        for (const auto& s : m.satirlar()) {
            l << s.id;
        }
        return l;
    }
};

TEST_F(Liste, HepsiKapaliVeAcikTablolari) {
    const qint64 acik = dosya(QStringLiteral("2025/1"));
    // Both extensions are switched on here; with the fixed clock that is what yields the "70 Gün
    // Kaldı" checked below.
    depo.dosya_sure_ucret_guncelle(acik, 1, 1, QStringLiteral(""), QStringLiteral("Bekliyor"));
    const qint64 sonucsuz = dosya(QStringLiteral("2025/2"));
    kapat(sonucsuz, QStringLiteral(""), QString());
    const qint64 anlasma = dosya(QStringLiteral("2025/3"));
    kapat(anlasma, QStringLiteral("Uzlaşma Sağlandı"), QStringLiteral("20.02.2025"));
    const qint64 tarihsiz = dosya(QStringLiteral("2025/4"), UZL, QStringLiteral(""));
    dosya(QStringLiteral("2025/5"), ARB); // the other mode is never listed

    auto d = denetci(CalismaModu::Uzlastirma);
    EXPECT_EQ(d->baslik(), QStringLiteral("DOSYALARIM"));
    d->on_show(QStringLiteral("Hepsi"));
    EXPECT_EQ(d->baslik(), QStringLiteral("UZLAŞTIRMA - TÜM DOSYALAR"));
    // Taken once and used after later on_show calls: the controller refills its model rather than
    // replacing it, so the reference keeps showing the current list.
    const DosyaListesiModeli& m = d->model();
    EXPECT_EQ(m.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Dosya Sonucu"));
    // Newest first, regardless of state or date. The case without a date is neither dropped nor
    // moved to an end because of it; it leads merely because it was added last.
    EXPECT_EQ(idler(m), (QList<qint64>{tarihsiz, anlasma, sonucsuz, acik}));
    EXPECT_EQ(m.data(m.index(0, 4)).toString(), QStringLiteral("999 Gün Kaldı"));
    EXPECT_EQ(m.data(m.index(1, 4)).toString(), QStringLiteral("Uzlaşma Sağlandı"));
    EXPECT_EQ(m.data(m.index(1, 6)).toString(), QStringLiteral("Kapalı (20.02.2025)"));
    EXPECT_EQ(m.data(m.index(2, 4)).toString(), QStringLiteral("Sonuçlanmış"));
    EXPECT_EQ(m.data(m.index(2, 6)).toString(), QStringLiteral("Kapalı ()"));
    EXPECT_EQ(m.data(m.index(3, 4)).toString(), QStringLiteral("70 Gün Kaldı"));
    // The first column carries the case id, not the position: the row at index 3 shows the id of
    // the first case added.
    EXPECT_EQ(m.data(m.index(3, 0)).toString(), QString::number(acik));
    EXPECT_EQ(m.data(m.index(3, 2)).toString(), QStringLiteral("2025/1"));
    EXPECT_EQ(m.data(m.index(3, 5)).toString(), QStringLiteral("-"));
    EXPECT_EQ(m.data(m.index(3, 0), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);

    d->on_show(QStringLiteral("Kapalı"));
    EXPECT_EQ(d->baslik(), QStringLiteral("UZLAŞTIRMA - KAPALI DOSYALAR"));
    EXPECT_EQ(m.headerData(6, Qt::Horizontal).toString(), QStringLiteral("Kapanma Tarihi"));
    EXPECT_EQ(idler(m), (QList<qint64>{anlasma, sonucsuz}));
    d->on_show({});
    EXPECT_EQ(m.filtre().deger, DosyaFiltresi::ACIK);
    // The open filter keeps the undated case too, as it goes by the state and not by the days
    // left.
    EXPECT_EQ(idler(m), (QList<qint64>{tarihsiz, acik}));
    EXPECT_EQ(m.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Kalan Süre"));

    // Mediation lists its own files, the fee state in "Durum".
    auto a = denetci(CalismaModu::Arabuluculuk);
    a->on_show(QStringLiteral("Hepsi"));
    ASSERT_EQ(a->model().rowCount(), 1);
    EXPECT_EQ(a->model().columnCount(), 8);
    EXPECT_EQ(a->model().data(a->model().index(0, 7)).toString(), QStringLiteral("Bekliyor"));
    EXPECT_EQ(a->model().data(a->model().index(0, 4)).toString(), QStringLiteral("28 Gün"));
}

TEST_F(Liste, CanliAramaVeGeriDonus) {
    const qint64 cagri = dosya(QStringLiteral("2025/10"));
    depo.taraf_ekle(cagri, ornek_taraf(QStringLiteral("Çağrı Yılmaz")));
    // Two parties of the same case match "ca"; a search that returned one row per party would list
    // the case twice.
    depo.taraf_ekle(cagri, ornek_taraf(QStringLiteral("ÇAĞRI KAYA"))); // still one row
    const qint64 mehmet = dosya(QStringLiteral("2025/11"));
    depo.taraf_ekle(mehmet, ornek_taraf(QStringLiteral("Mehmet Çelik")));

    auto d = denetci(CalismaModu::Uzlastirma);
    d->on_show(QStringLiteral("Hepsi"));
    d->arama_yap(QStringLiteral("c")); // one character: the unfiltered list
    EXPECT_EQ(idler(d->model()), (QList<qint64>{mehmet, cagri}));
    d->arama_yap(QStringLiteral("ca")); // the second starts the search: folds Ç/ç and ğ
    EXPECT_EQ(idler(d->model()), (QList<qint64>{cagri}));
    EXPECT_EQ(d->arama_metni(), QStringLiteral("ca"));
    // Not an extension of "ca", so the rows kept from the previous term are no use: this case was
    // not among them and has to be found again from the full list.
    d->arama_yap(QStringLiteral("ce"));
    EXPECT_EQ(idler(d->model()), (QList<qint64>{mehmet}));
    d->arama_yap(QStringLiteral("zzz"));
    EXPECT_TRUE(idler(d->model()).isEmpty());
    // Conciliation empties the field on on_show.
    d->on_show(QStringLiteral("Hepsi"));
    EXPECT_TRUE(d->arama_metni().isEmpty());
    EXPECT_EQ(d->model().rowCount(), 2);

    const qint64 arb1 = dosya(QStringLiteral("2025/20"), ARB);
    depo.taraf_ekle(arb1, ornek_taraf(QStringLiteral("İsmail Öz")));
    const qint64 arb2 = dosya(QStringLiteral("2025/21"), ARB);
    auto a = denetci(CalismaModu::Arabuluculuk);
    a->on_show(QStringLiteral("Açık"));
    a->arama_yap(QStringLiteral("ı")); // mediation searches from one character (ı folds to I)
    EXPECT_EQ(idler(a->model()), (QList<qint64>{arb1}));
    // Back from a detail page: the text stays in the field, the list has every file of the filter.
    a->on_show(QStringLiteral("Açık"));
    EXPECT_EQ(a->arama_metni(), QStringLiteral("ı"));
    EXPECT_EQ(idler(a->model()), (QList<qint64>{arb2, arb1}));
}

// Keystrokes are answered from the files read with their search texts, a longer term among the rows of
// the shorter one: always the rows the store's own search gives, also right after a write.
TEST_F(Liste, BellektekiAramaDepoIleAyni) {
    const std::pair<const char*, const char*> dosyalar[] = {
        {"2025/10", "Çağrı Yılmaz"}, {"2025/11", "ÇAĞRI KAYA"}, {"2025/12", "Mehmet Çelik"},
        {"2025/13", "İsmail Öz"},    {"2025/14", "ismail oz"},  {"2025/210", "Gökhan Kaya"},
        {"2024/99", "Şule Işık"},    {"U-42", "Ayşe Kayaalp"},  {"2025/7", ""},
    };
    // Raised by 7 before each use, so the parties get distinct numbers: 10000000007, then
    // 10000000014, and so on.
    qint64 tckn = 10000000000;
    for (const auto& [no, ad] : dosyalar) {
        const qint64 id = dosya(QString::fromUtf8(no));
        // The entry with the empty name gets no party at all. Such a case must still be found by
        // its number, which a search that goes through the parties alone would miss.
        if (*ad != '\0') {
            depo.taraf_ekle(id, ornek_taraf(QString::fromUtf8(ad), QString::number(tckn += 7)));
        }
    }
    dosya(QStringLiteral("2025/30"), ARB);
    auto d = denetci(CalismaModu::Uzlastirma);
    d->on_show(QStringLiteral("Hepsi"));
    // Types a text into the controller and asks the store the same question directly; ids and
    // order have to agree. The store is the yardstick here, so no expected lists are written out
    // by hand.
    const auto ayni = [&](const QString& yazilan) {
        d->arama_yap(yazilan);
        const QString terim = arama_terimi(CalismaModu::Uzlastirma, yazilan);
        // A term that is too short is no search at all, so the yardstick is then the plain list of
        // the filter and not a search for an empty text.
        const QList<DosyaListeSatiri> beklenen = terim.isEmpty()
                                                     ? depo.dosyalari_getir(DosyaFiltresi::HEPSI, {}, UZL)
                                                     : depo.dosya_ara(DosyaFiltresi::HEPSI, terim, UZL);
        QList<qint64> b;
        for (const auto& s : beklenen) {
            b << s.id;
        }
        EXPECT_EQ(idler(d->model()), b) << yazilan.toStdString();
    };
    // typed one key at a time, then taken back, then terms that are no extension of the last one
    for (const char* yazilan :
         {"k",   "ka",   "kay",        "kaya",        "kayaa",    "kaya", "ka",  "",       "2",      "20",
          "202", "2025", "2025/1",     "2025/",       "025/1",    "ış",   "IS",  "ISMAIL", "i̇smail", "ÇAĞ",
          "cag", "u-4",  "1000000000", "00000000014", "  kaya  ", "ö z",  "zzz", "%",      "a_a"}) {
        // The list mixes steps that can narrow the last result ("ka" to "kay") with steps that
        // cannot ("kaya" back to "ka"). "%" and "a_a" are in it because both signs are wildcards
        // in SQL LIKE, where a query and a search in memory could easily part ways.
        ayni(QString::fromUtf8(yazilan));
    }
    // a write between two keys: the next key sees it
    d->arama_yap(QStringLiteral("ka"));
    const qint64 yeni = dosya(QStringLiteral("2025/40"));
    depo.taraf_ekle(yeni, ornek_taraf(QStringLiteral("Kaan Kaya")));
    ayni(QStringLiteral("kay"));
    EXPECT_EQ(d->model().satirlar().first().id, yeni);
    // The change is made by plain SQL, not through a party function, and must be noticed all the
    // same: "kaya" may no longer give this case, and "veli" has to.
    depo.calistir(QStringLiteral("UPDATE taraflar SET ad_soyad = 'Veli' WHERE dosya_id = ?"), {yeni});
    ayni(QStringLiteral("kaya"));
    ayni(QStringLiteral("veli"));
}

TEST_F(Liste, CiftTiklamaDetayVerisi) {
    const qint64 u = dosya(QStringLiteral("2025/1"));
    const qint64 a = dosya(QStringLiteral("2025/2"), ARB);
    auto du = denetci(CalismaModu::Uzlastirma);
    du->on_show(QStringLiteral("Hepsi"));
    du->detay_ac(0);
    // Index 5 lies beyond the single row and -1 is what a view reports for no row; neither may
    // lead to a page change.
    du->detay_ac(5); // outside the rows: nothing
    du->detay_ac(-1);
    auto da = denetci(CalismaModu::Arabuluculuk);
    da->on_show(QStringLiteral("Kapalı"));
    da->detay_ac(0); // no rows
    da->on_show(QStringLiteral("Açık"));
    da->detay_ac(0);

    // Five calls, but just the two that hit an existing row are recorded. ASSERT protects the
    // indexed access below.
    ASSERT_EQ(gosterilenler.size(), 2);
    EXPECT_EQ(gosterilenler[0].first, sayfa::DosyaDetaySayfasi);
    // Conciliation hands over the id and the filter alone, while mediation also names the page to
    // return to. The pairs are compared after being read back with oku, the way a detail page
    // would receive them.
    EXPECT_EQ(DetayGecisVerisi::oku(gosterilenler[0].second), DetayGecisVerisi(u, DosyaFiltresi("Hepsi")));
    EXPECT_EQ(gosterilenler[1].first, sayfa::ArbDosyaDetaySayfasi);
    EXPECT_EQ(DetayGecisVerisi::oku(gosterilenler[1].second),
              DetayGecisVerisi(a, sayfa::ArbDosyalarimSayfasi, QStringLiteral("Açık")));
}

TEST_F(Liste, DepoHatasindaTabloKorunur) {
    dosya(QStringLiteral("2025/1"));
    dosya(QStringLiteral("2025/2"));
    auto d = denetci(CalismaModu::Uzlastirma);
    d->on_show(QStringLiteral("Hepsi"));
    ASSERT_EQ(d->model().rowCount(), 2);
    // With the store shut down every query fails from here on, so the three calls that follow each
    // run into an error.
    depo.shutdown();
    test::KonsolKaydi konsol;
    EXPECT_FALSE(d->verileri_yukle());
    d->arama_yap(QStringLiteral("20"));
    d->on_show(QStringLiteral("Kapalı"));
    // The two rows stay, although the last call asked for the closed filter. A failed query must
    // not look like an empty list, or the user would believe the cases are gone.
    EXPECT_EQ(d->model().rowCount(), 2);
    EXPECT_GE(konsol.sayi(QStringLiteral("Arama Hatası: ")), 3);
    // An empty result of a working store does empty the table.
    DBManager ikinci(QStringLiteral("ikinci.db"));
    // Uses its own store and leaves all callbacks empty, so showing a list must not depend on any
    // of them being set.
    auto bos = std::make_unique<DosyaListesiDenetcisi>([&]() -> DBManager& { return ikinci; },
                                                       mod_tanimi(CalismaModu::Uzlastirma),
                                                       DosyaListesiDenetcisi::Baglantilar{});
    bos->on_show(QStringLiteral("Hepsi"));
    EXPECT_EQ(bos->model().rowCount(), 0);
}

TEST_F(Liste, KlasorAcma) {
    const qint64 u = dosya(QStringLiteral("2025/1"));
    const qint64 a = dosya(QStringLiteral("2025/2"), ARB);
    (void)u;
    (void)a;
    // Conciliation: no folder, the mode folder opens.
    auto du = denetci(CalismaModu::Uzlastirma);
    du->on_show({});
    du->klasor_ac(0);
    ASSERT_EQ(acilanlar.size(), 1);
    // canonicalFilePath resolves links, so the comparison holds even when the temporary folder is
    // reached through a linked path.
    EXPECT_EQ(QFileInfo(acilanlar[0]).canonicalFilePath(),
              QFileInfo(UZLASTIRMA_ARSIVI()).canonicalFilePath());
    const auto klasor = ArchiveManager::klasor_olustur(QStringLiteral("2025/1"), QStringLiteral("Ankara"));
    ASSERT_TRUE(klasor);
    // With a folder for this case in the archive, the same click now opens that folder and no
    // longer the one of the whole mode.
    du->klasor_ac(0);
    EXPECT_EQ(QFileInfo(acilanlar.value(1)).canonicalFilePath(), QFileInfo(*klasor).canonicalFilePath());
    EXPECT_TRUE(sorular.isEmpty());

    // Mediation: a missing folder is offered; no makes nothing, yes makes and opens it.
    auto da = denetci(CalismaModu::Arabuluculuk);
    da->on_show({});
    cevap = false;
    da->klasor_ac(0);
    ASSERT_EQ(sorular.size(), 1);
    EXPECT_EQ(sorular[0], (QPair<QString, QString>{"Klasör Yok", "Klasör bulunamadı. Oluşturulsun mu?"}));
    EXPECT_EQ(soru_turleri.value(0), SoruTuru::Olagan); // making a folder destroys nothing
    EXPECT_FALSE(ArchiveManager::_klasor_bul_path(QStringLiteral("2025/2"), ARB));
    // Still the two folders opened in conciliation: after a no, mediation does not fall back to
    // opening its mode folder.
    EXPECT_EQ(acilanlar.size(), 2);
    cevap = true;
    da->klasor_ac(0);
    const auto yeni = ArchiveManager::_klasor_bul_path(QStringLiteral("2025/2"), ARB);
    ASSERT_TRUE(yeni);
    // The slash of the case number becomes a hyphen, since it cannot be part of a folder name, and
    // the office follows: 2025/2 and Ankara give "2025-2 - Ankara".
    EXPECT_EQ(QFileInfo(*yeni).fileName(), QStringLiteral("2025-2 - Ankara"));
    EXPECT_EQ(QFileInfo(acilanlar.value(2)).canonicalFilePath(), QFileInfo(*yeni).canonicalFilePath());
    // Found at once the next time.
    da->klasor_ac(0);
    // Two questions in all, one refused and one accepted. The third click found the folder and had
    // nothing to ask.
    EXPECT_EQ(sorular.size(), 2);
    EXPECT_EQ(acilanlar.size(), 4);

    // A number that cleans to nothing is told, not offered a folder.
    const qint64 kotu = dosya(QStringLiteral(".."), ARB);
    auto dk = denetci(CalismaModu::Arabuluculuk);
    dk->on_show({});
    // The row is looked up by id, so the test does not depend on where the case stands in the
    // list. Without a match indexOf gives -1, which the next line rejects.
    const int satir = static_cast<int>(idler(dk->model()).indexOf(kotu));
    ASSERT_GE(satir, 0);
    kutular.clear();
    dk->klasor_ac(satir);
    // No third question: offering to create a folder would be pointless when no folder name can be
    // made from the number.
    EXPECT_EQ(sorular.size(), 2);
    ASSERT_EQ(kutular.size(), 1);
    EXPECT_EQ(kutular[0].tur, MesajTuru::Hata);
    EXPECT_TRUE(kutular[0].mesaj.startsWith(QStringLiteral("Dosya numarası \"..\" kullanılamaz"))) << kutular[0].mesaj.toStdString();
    EXPECT_EQ(acilanlar.size(), 4);
}

TEST_F(Liste, SilmeKapaliKlasoruylaBirlikte) {
    const qint64 id = dosya(QStringLiteral("2025/9"));
    const qint64 kalan = dosya(QStringLiteral("2025/90"));
    depo.taraf_ekle(id, ornek_taraf(QStringLiteral("Ali Veli")));
    depo.not_ekle(id, QStringLiteral("not"), QStringLiteral("01.03.2025"));
    const auto klasor = ArchiveManager::klasor_olustur(QStringLiteral("2025/9"), QStringLiteral("Ankara"));
    ASSERT_TRUE(klasor);
    // Puts a file into the folder, so deleting has to remove the content as well; an empty folder
    // alone would not show that.
    ASSERT_TRUE(test::dosya_yaz(QDir(*klasor).filePath(QStringLiteral("KAYNAK_belge.udf")), "x"));
    // Closing moves the folder under KAPALI_DOSYALAR. Deleting has to find it there too, not just
    // among the open ones.
    ASSERT_TRUE(ArchiveManager::dosyayi_kapat_ve_tasi(QStringLiteral("2025/9")).first);
    const auto kapali = ArchiveManager::_klasor_bul_path(QStringLiteral("2025/9"));
    ASSERT_TRUE(kapali);
    ASSERT_TRUE(kapali->contains(QStringLiteral("KAPALI_DOSYALAR")));
    // A neighbour whose number begins with 2025/9. Matching folders by a bare prefix would delete
    // it along with the right one.
    const auto diger = ArchiveManager::klasor_olustur(QStringLiteral("2025/90"), QStringLiteral("Ankara"));

    auto d = denetci(CalismaModu::Uzlastirma);
    d->on_show(QStringLiteral("Hepsi"));
    ASSERT_EQ(idler(d->model()), (QList<qint64>{kalan, id}));

    // "No" changes nothing.
    cevap = false;
    // Row 1 is the older case, because the newer 2025/90 stands first. The call is repeated below
    // with the answer changed to yes.
    d->dosya_sil(1);
    ASSERT_EQ(sorular.size(), 1);
    EXPECT_EQ(sorular[0].first, QStringLiteral("Tam Silme Onayı"));
    EXPECT_EQ(sorular[0].second, QStringLiteral("2025/9 Numaralı dosyayı hem veritabanından hem de arşiv "
                                                "klasöründen silmek istediğinize emin misiniz?"));
    EXPECT_EQ(soru_turleri.value(0), SoruTuru::Yikici); // shown with a red yes
    EXPECT_TRUE(depo.dosya_getir(id));
    EXPECT_TRUE(QFileInfo(*kapali).isDir());

    cevap = true;
    d->dosya_sil(1);
    EXPECT_FALSE(depo.dosya_getir(id));
    // Parties and notes have to go with their case; otherwise rows would remain that belong to no
    // file.
    EXPECT_EQ(test::satir_sayisi(depo, QStringLiteral("taraflar")), 0);
    EXPECT_EQ(test::satir_sayisi(depo, QStringLiteral("notlar")), 0);
    EXPECT_FALSE(QFileInfo::exists(*kapali));
    EXPECT_TRUE(QFileInfo(*diger).isDir()); // 2025/90 is not 2025/9
    ASSERT_EQ(kutular.size(), 1);
    EXPECT_EQ(kutular[0].tur, MesajTuru::Bilgi);
    EXPECT_EQ(kutular[0].baslik, QStringLiteral("Başarılı"));
    EXPECT_EQ(kutular[0].mesaj, QStringLiteral("Dosya ve arşiv başarıyla silindi."));
    EXPECT_EQ(idler(d->model()), (QList<qint64>{kalan}));
}

TEST_F(Liste, SilmeninKaydiDiskeYazilamazsaIletisindeSoylenir) {
    const qint64 kalan = dosya(QStringLiteral("2025/70"));
    const qint64 id = dosya(QStringLiteral("2025/71"));
    auto d = denetci(CalismaModu::Uzlastirma);
    d->on_show(QStringLiteral("Hepsi"));
    ASSERT_EQ(idler(d->model()), (QList<qint64>{id, kalan}));
    cevap = true;
    const QString db = QFileInfo(depo.db_path()).absoluteFilePath();
    // Lets the write step fail as on a full disk, but for the database file alone; other writes go
    // on normally. The path was made absolute beforehand because the hook compares it as text.
    yazma_arizasi_ayarla([db](YazmaAdimi adim, const QString& hedef, qint64) {
        return adim == YazmaAdimi::Yaz && hedef == db ? ENOSPC : 0;
    });
    d->dosya_sil(0);
    // Taken back before the checks: the hook is set outside the fixture and would otherwise also
    // hit whatever is written later.
    yazma_arizasi_ayarla({});
    // The case is gone from the running store although the file on disk was not updated. That is
    // why the box still reports success but adds a warning with the system's reason.
    EXPECT_FALSE(depo.dosya_getir(id));
    ASSERT_EQ(kutular.size(), 1);
    EXPECT_EQ(kutular[0].baslik, QStringLiteral("Başarılı"));
    EXPECT_TRUE(kutular[0].mesaj.startsWith(QStringLiteral("Dosya ve arşiv başarıyla silindi.\n\n⚠️ Veritabanı "
                                                           "dosyası diske yazılamadı: ") +
                                            qt_error_string(ENOSPC)))
        << kutular[0].mesaj.toStdString();
}

TEST_F(Liste, AyniNumaraliIkinciDosyaKlasoruKorur) {
    const qint64 ilk = dosya(QStringLiteral("2024/500"), ARB);
    // Stored as a different number, yet both turn into 2024-500 as a folder name, so the two cases
    // share one folder.
    const qint64 ikinci = dosya(QStringLiteral("2024-500"), ARB); // the same cleaned number
    const auto klasor =
        ArchiveManager::klasor_olustur(QStringLiteral("2024/500"), QStringLiteral("Büro"), {}, ARB);
    ASSERT_TRUE(klasor);
    auto d = denetci(CalismaModu::Arabuluculuk);
    d->on_show({});
    ASSERT_EQ(idler(d->model()), (QList<qint64>{ikinci, ilk}));
    // Deletes the older case while the newer one still needs the folder. The record goes, the
    // folder stays, and the box names its path so that the user knows it was kept.
    d->dosya_sil(1);
    EXPECT_FALSE(depo.dosya_getir(ilk));
    EXPECT_TRUE(QFileInfo(*klasor).isDir());
    ASSERT_EQ(kutular.size(), 1);
    EXPECT_EQ(kutular[0].tur, MesajTuru::Bilgi);
    EXPECT_TRUE(kutular[0].mesaj.startsWith(QStringLiteral("Dosya silindi.\n")))
        << kutular[0].mesaj.toStdString();
    EXPECT_TRUE(kutular[0].mesaj.contains(QDir::toNativeSeparators(*klasor)));

    // The last file of that number takes the folder with it.
    d->dosya_sil(0);
    EXPECT_FALSE(QFileInfo::exists(*klasor));
    EXPECT_EQ(kutular.value(1).mesaj, QStringLiteral("Dosya ve arşiv başarıyla silindi."));
}

TEST_F(Liste, DepoSilemezseKlasorVeDosyaKalir) {
    for (const CalismaModu mod : {CalismaModu::Uzlastirma, CalismaModu::Arabuluculuk}) {
        const QString metin = mod_metni(mod);
        const qint64 id = dosya(QStringLiteral("2025/33"), metin);
        const auto klasor =
            ArchiveManager::klasor_olustur(QStringLiteral("2025/33"), QStringLiteral("Ofis"), {}, metin);
        ASSERT_TRUE(klasor);
        // Makes the database refuse the delete itself, which tests the order of steps: were the
        // folder removed first, the record would be left without its documents.
        test::hata_tetikleyici(depo, QStringLiteral("silme_hatasi"),
                               QStringLiteral("BEFORE DELETE ON dosyalar"));
        auto d = denetci(mod);
        d->on_show({});
        // The loop runs both modes in one fixture, so boxes from the first round must not be
        // counted in the second.
        kutular.clear();
        d->dosya_sil(0);
        // Dropped in each round because the next one creates a trigger of the same name.
        depo.calistir(QStringLiteral("DROP TRIGGER silme_hatasi"));
        EXPECT_TRUE(depo.dosya_getir(id));
        EXPECT_TRUE(QFileInfo(*klasor).isDir());
        ASSERT_EQ(kutular.size(), 1);
        EXPECT_EQ(kutular[0].tur, MesajTuru::Hata);
        EXPECT_EQ(kutular[0].baslik, QStringLiteral("Hata"));
        const QString onek = mod == CalismaModu::Uzlastirma ? QStringLiteral("Silme hatası: ")
                                                            : QStringLiteral("Silme işleminde hata: ");
        EXPECT_TRUE(kutular[0].mesaj.startsWith(onek)) << kutular[0].mesaj.toStdString();
        EXPECT_TRUE(kutular[0].mesaj.contains(QStringLiteral("deneme hatası")));
        // One row in both rounds, although the store holds two cases by the second: each list
        // shows its own mode.
        EXPECT_EQ(d->model().rowCount(), 1);
    }
}

TEST_F(Liste, KlasorSilinemezseDosyaSilinmisKalir) {
    const qint64 id = dosya(QStringLiteral("2025/44"));
    // A link planted in place of the case folder: never followed, never removed.
    const QString disari = ortam.yol(QStringLiteral("disari"));
    ASSERT_TRUE(test::dosya_yaz(QDir(disari).filePath(QStringLiteral("degerli.txt")), "kalmali"));
    ASSERT_TRUE(QDir().mkpath(UZLASTIRMA_ARSIVI()));
    const QString baglanti = QDir(UZLASTIRMA_ARSIVI()).filePath(QStringLiteral("2025-44 - Ankara"));
    // The link carries the name the case's folder would have, so the search for that folder comes
    // upon it.
    fs::create_directory_symlink(QFileInfo(disari).filesystemFilePath(),
                                 QFileInfo(baglanti).filesystemFilePath());
    auto d = denetci(CalismaModu::Uzlastirma);
    d->on_show({});
    test::KonsolKaydi konsol;
    d->dosya_sil(0);
    // The record is deleted before the folder is tried, so a folder that cannot be removed does
    // not bring the case back. The user gets an error box, but the row has left the list.
    EXPECT_FALSE(depo.dosya_getir(id));
    EXPECT_EQ(d->model().rowCount(), 0);
    ASSERT_EQ(kutular.size(), 1);
    EXPECT_EQ(kutular[0].tur, MesajTuru::Hata);
    EXPECT_TRUE(kutular[0].mesaj.startsWith(QStringLiteral("Klasör silinemedi: ")))
        << kutular[0].mesaj.toStdString();
    EXPECT_EQ(konsol.sayi(QStringLiteral("Klasör silinemedi: ")), 1);
    EXPECT_TRUE(QFileInfo(baglanti).isSymLink());
    // The file behind the link is read back, because a recursive delete that followed the link
    // would have emptied a folder outside the archive.
    EXPECT_EQ(test::dosya_oku(QDir(disari).filePath(QStringLiteral("degerli.txt"))), QByteArray("kalmali"));
}

// --- The spreadsheet report ---------------------------------------------------------------------------

// The cells of the first sheet of an .xlsx, read with libzip and pugixml: (row, column) from 0 to the
// value (text, or the number's text); `formul` tells whether any cell holds a formula.
struct Tablo {
    std::map<std::pair<int, int>, QString> hucreler;
    // Filled for cells that are not strings and true for numeric ones. A text cell has no entry,
    // so callers test for presence first.
    std::map<std::pair<int, int>, bool> sayi;
    bool formul = false;
    // Counts the row elements in the sheet, the heading row included.
    int satir_sayisi = 0;
    QString hata;
};

// Returns the unpacked content of one archive member, or an empty array when there is no such
// member.
QByteArray zip_uyesi(zip_t* z, const char* ad) {
    zip_file_t* f = zip_fopen(z, ad, 0);
    if (!f) {
        return {};
    }
    QByteArray veri;
    char tampon[8192];
    zip_int64_t n = 0;
    // zip_fread gives the number of bytes read, 0 at the end and -1 on an error, so the loop ends
    // in both of the last cases.
    while ((n = zip_fread(f, tampon, sizeof tampon)) > 0) {
        veri.append(tampon, static_cast<qsizetype>(n));
    }
    zip_fclose(f);
    return veri;
}

std::pair<int, int> hucre_konumu(const QString& r) {
    int sutun = 0;
    qsizetype i = 0;
    for (; i < r.size() && r.at(i).isLetter(); ++i) {
        // Column letters are digits in base 26 that run from 1 to 26, without a zero. "AA1" gives
        // 1 * 26 + 1 = 27 and so column 26 counted from 0; "B3" gives row 2, column 1.
        sutun = sutun * 26 + (r.at(i).unicode() - 'A' + 1);
    }
    return {r.mid(i).toInt() - 1, sutun - 1};
}

Tablo xlsx_oku(const QString& yol) {
    Tablo t;
    int hata = 0;
    zip_t* z = zip_open(QFile::encodeName(yol).constData(), ZIP_RDONLY, &hata);
    if (!z) {
        t.hata = QStringLiteral("zip açılamadı");
        return t;
    }
    const QByteArray paylasilan = zip_uyesi(z, "xl/sharedStrings.xml");
    const QByteArray sayfa = zip_uyesi(z, "xl/worksheets/sheet1.xml");
    zip_close(z);
    QStringList dizgiler;
    pugi::xml_document sd;
    // A workbook may come without this member, so its absence is no error. parse_ws_pcdata keeps
    // texts made of spaces alone, which pugixml drops by default.
    if (!paylasilan.isEmpty() &&
        sd.load_buffer(paylasilan.constData(), static_cast<size_t>(paylasilan.size()),
                       pugi::parse_default | pugi::parse_ws_pcdata)) {
        for (pugi::xml_node si : sd.child("sst").children("si")) {
            QString m;
            // Formatted text is split into several t elements within one entry; they are joined to
            // get the text as the user sees it.
            for (pugi::xpath_node tn : si.select_nodes(".//t")) {
                m += QString::fromUtf8(tn.node().text().get());
            }
            dizgiler << m;
        }
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(sayfa.constData(), static_cast<size_t>(sayfa.size()),
                         pugi::parse_default | pugi::parse_ws_pcdata)) {
        t.hata = QStringLiteral("sayfa okunamadı");
        return t;
    }
    // Matching by local name finds formula cells whether or not the sheet uses a namespace prefix.
    t.formul = !doc.select_nodes("//*[local-name()='f']").empty();
    for (pugi::xml_node row : doc.child("worksheet").child("sheetData").children("row")) {
        ++t.satir_sayisi;
        for (pugi::xml_node c : row.children("c")) {
            const auto konum = hucre_konumu(QString::fromUtf8(c.attribute("r").value()));
            const QString tur = QString::fromUtf8(c.attribute("t").value());
            const QString v = QString::fromUtf8(c.child("v").text().get());
            // Cells of this type hold an index into the shared strings, not the text itself;
            // value() gives an empty text if the index is out of range.
            if (tur == QLatin1String("s")) {
                t.hucreler[konum] = dizgiler.value(v.toInt());
            } else if (tur == QLatin1String("inlineStr")) {
                t.hucreler[konum] = QString::fromUtf8(c.child("is").child("t").text().get());
            } else {
                t.hucreler[konum] = v;
                t.sayi[konum] = tur.isEmpty() || tur == QLatin1String("n");
            }
        }
    }
    return t;
}

class Rapor : public Liste {
protected:
    // The report of the conciliation list as shown, and the expected cells from the model's texts.
    std::unique_ptr<DosyaListesiDenetcisi> doldur() {
        // Three cases whose texts would be misread by a careless writer: non-ASCII letters, a
        // semicolon and quotation marks, and values beginning with =, +, @ and -, which a
        // spreadsheet could take for formulas or numbers.
        const qint64 a = dosya(QStringLiteral("2025/Ğ-1"));
        DosyaKaydi formul = ornek_dosya(QStringLiteral("=1+1"));
        formul.sorusturma_no = QStringLiteral("+905321112233");
        formul.suc = QStringLiteral("@SUM(A1)");
        const qint64 f = depo.dosya_ekle(formul);
        kapat(f, QStringLiteral("-3"), QStringLiteral("05.03.2025"));
        DosyaKaydi turkce = ornek_dosya(QStringLiteral("2025/ş"));
        turkce.suc = QStringLiteral("Şantaj, İftira ve Çağrı; «ıüöç»");
        depo.dosya_ekle(turkce);
        (void)a;
        auto d = denetci(CalismaModu::Uzlastirma);
        d->on_show(QStringLiteral("Hepsi"));
        return d;
    }
};

// The report has headings of its own: they do not follow the filter and differ from those on
// screen, such as "Tutar" for the sixth column.
const QStringList RAPOR_BASLIGI{"Sıra", "Soruşturma No", "Uzlaştırma No", "Suç", "Sonuç", "Tutar", "Durum"};

TEST_F(Rapor, SatirlarGosterildigiGibiFormulsuz) {
    auto d = doldur();
    kayit_yolu = ortam.yol(QStringLiteral("raporlar/Rapor Şubat.xlsx"));
    // The writer does not create missing folders, as the failure test for such a path shows, so
    // the folder is made here.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(kayit_yolu).path()));
    d->export_excel();
    ASSERT_EQ(kutular.size(), 1);
    EXPECT_EQ(kutular[0].baslik, QStringLiteral("Başarılı"));
    EXPECT_EQ(kutular[0].mesaj, QStringLiteral("Rapor oluşturuldu."));

    const Tablo t = xlsx_oku(kayit_yolu);
    ASSERT_TRUE(t.hata.isEmpty()) << t.hata.toStdString();
    EXPECT_FALSE(t.formul);
    const DosyaListesiModeli& m = d->model();
    // One row more than the model because of the headings. The cell loops below compare sheet row
    // r + 1 with model row r.
    ASSERT_EQ(t.satir_sayisi, m.rowCount() + 1);
    for (int c = 0; c < RAPOR_BASLIGI.size(); ++c) {
        EXPECT_EQ(t.hucreler.at({0, c}), RAPOR_BASLIGI.at(c));
    }
    for (int r = 0; r < m.rowCount(); ++r) {
        for (int c = 0; c < 7; ++c) {
            const auto it = t.hucreler.find({r + 1, c});
            // A writer may leave out empty cells, so a cell that is not in the sheet counts as an
            // empty text.
            const QString deger = it == t.hucreler.end() ? QString() : it->second;
            EXPECT_EQ(deger, m.satir_metni(r).at(c)) << r << "," << c;
            // Only the case id is a number; "=1+1", "+90...", "-3" and "@SUM" stay text.
            EXPECT_EQ(t.sayi.count({r + 1, c}) > 0 && t.sayi.at({r + 1, c}), c == 0) << r << "," << c;
        }
    }
    // Row 2 of the sheet, since the case with the Turkish text was added after this one and stands
    // above it.
    EXPECT_EQ(t.hucreler.at({2, 2}), QStringLiteral("=1+1"));
    EXPECT_EQ(t.hucreler.at({2, 4}), QStringLiteral("-3"));
    EXPECT_EQ(t.hucreler.at({1, 3}), QStringLiteral("Şantaj, İftira ve Çağrı; «ıüöç»"));

    // The search narrows the report too.
    d->arama_yap(QStringLiteral("şantaj"));
    kayit_yolu = ortam.yol(QStringLiteral("raporlar/arama.xlsx"));
    d->export_excel();
    const Tablo arama = xlsx_oku(kayit_yolu);
    // The headings and the one case whose offence contains the term, so the report is built from
    // the narrowed list and not from the whole filter.
    EXPECT_EQ(arama.satir_sayisi, 2);
    EXPECT_EQ(arama.hucreler.at({1, 2}), QStringLiteral("2025/ş"));
}

TEST_F(Rapor, BosTabloYalnizBaslikIptalVeHata) {
    auto d = denetci(CalismaModu::Uzlastirma);
    d->on_show(QStringLiteral("Kapalı"));
    kayit_yolu = ortam.yol(QStringLiteral("bos.xlsx"));
    d->export_excel();
    const Tablo t = xlsx_oku(kayit_yolu);
    ASSERT_TRUE(t.hata.isEmpty());
    EXPECT_EQ(t.satir_sayisi, 1);
    // Seven heading cells and nothing else: an empty list still gives a valid report.
    EXPECT_EQ(t.hucreler.size(), 7u);

    // Cancelled: nothing written, nothing shown.
    kutular.clear();
    kayit_yolu.clear();
    d->export_excel();
    EXPECT_TRUE(kutular.isEmpty());

    // A folder that does not exist: "Hata" with the reason, no file.
    kayit_yolu = ortam.yol(QStringLiteral("yok/rapor.xlsx"));
    d->export_excel();
    ASSERT_EQ(kutular.size(), 1);
    EXPECT_EQ(kutular[0].tur, MesajTuru::Hata);
    EXPECT_EQ(kutular[0].baslik, QStringLiteral("Hata"));
    EXPECT_FALSE(kutular[0].mesaj.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(kayit_yolu));

    // A full disk: the earlier report stays whole, no partial or temporary file.
    const QString eski = ortam.yol(QStringLiteral("bos.xlsx"));
    const QByteArray onceki = test::dosya_oku(eski);
    dosya(QStringLiteral("2025/1"));
    // Brings a case into the list so that the new report would differ from the old one; otherwise
    // an overwritten file could pass for an untouched one.
    d->on_show(QStringLiteral("Hepsi"));
    kayit_yolu = eski;
    // Fails each write step whatever the target, so a temporary file next to the report is hit as
    // well. It is set after the case was stored, which must still succeed.
    yazma_arizasi_ayarla(
        [](YazmaAdimi adim, const QString&, qint64) { return adim == YazmaAdimi::Yaz ? ENOSPC : 0; });
    kutular.clear();
    d->export_excel();
    yazma_arizasi_ayarla({});
    ASSERT_EQ(kutular.size(), 1);
    EXPECT_EQ(kutular[0].tur, MesajTuru::Hata);
    EXPECT_EQ(test::dosya_oku(eski), onceki);
    // Looks for leftovers by name: a temporary file derived from the report's name would appear as
    // a second entry.
    EXPECT_EQ(QDir(ortam.kok()).entryList(QDir::Files).filter(QStringLiteral("bos")),
              QStringList{QStringLiteral("bos.xlsx")});
}

TEST(ExcelRaporu, CokUzunMetinYazilmazDosyaOlusmaz) {
    test::GeciciOrtam ortam;
    const QString yol = ortam.yol(QStringLiteral("uzun.xlsx"));
    QString hata;
    // An Excel cell holds at most 32,767 characters, so 40,000 do not fit. The writer has to
    // refuse with a reason rather than shorten the text without a word.
    EXPECT_FALSE(excel_raporu_yaz(yol, {QStringLiteral("A")}, {{QString(40000, QLatin1Char('x'))}}, &hata));
    EXPECT_FALSE(hata.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(yol));
}

TEST(ExcelRaporu, DoluGeciciKlasorSisteminNedeniniVerir) {
#ifdef __linux__
    // A tmpfs of 64 KiB as the temporary folder, filled to the last byte.
    test::GeciciOrtam ortam;
    const QString kucuk = ortam.yol(QStringLiteral("kucuk_tmp"));
    ASSERT_TRUE(QDir().mkpath(kucuk));
    if (::mount("mirvelta-test", QFile::encodeName(kucuk).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                "size=64k,mode=0700") != 0) {
        // Saved at once, since the output calls that follow may change errno. Mounting needs
        // special rights, so a failure here skips the test instead of failing it.
        const int kod = errno;
        std::cout << "[  SKIPPED ] küçük dosya sistemi bağlanamadı: " << std::strerror(kod) << '\n';
        GTEST_SKIP() << "tmpfs bağlanamadı: " << std::strerror(kod);
    }
    {
        // Unbuffered, so a full disk shows in the result of write itself. The surrounding block
        // closes the file before the report is written.
        QFile f(QDir(kucuk).filePath(QStringLiteral("dolgu")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray blok(4096, 'd');
        // Runs until a block no longer fits completely; the single byte afterwards uses up a
        // remainder smaller than a block, if there is one.
        while (f.write(blok) == blok.size()) {
        }
        f.write("d", 1);
    }
    const QByteArray eski_tmp = qgetenv("TMPDIR");
    // Temporary files now go to the full file system, while the report's own path lies outside it.
    // The error must therefore come from the intermediate files.
    qputenv("TMPDIR", QFile::encodeName(kucuk));
    QList<QVariantList> satirlar;
    for (int i = 0; i < 2000; ++i) {
        satirlar.append({i, QStringLiteral("Soruşturma %1 ve uzunca bir açıklama metni").arg(i)});
    }
    const QString yol = ortam.yol(QStringLiteral("rapor.xlsx"));
    QString hata;
    const bool yazildi = excel_raporu_yaz(yol, {QStringLiteral("No"), QStringLiteral("Metin")}, satirlar, &hata);
    // Set back before the checks, so that neither later tests nor the clean-up of the temporary
    // folder meet the full file system.
    qputenv("TMPDIR", eski_tmp);
    ::umount2(QFile::encodeName(kucuk).constData(), MNT_DETACH);
    EXPECT_FALSE(yazildi);
    // The system's own wording must reach the caller; a general "could not write" would not tell
    // the user that the disk is full.
    EXPECT_TRUE(hata.contains(qt_error_string(ENOSPC))) << hata.toStdString();
    EXPECT_FALSE(QFileInfo::exists(yol));
#else
    GTEST_SKIP() << "küçük dosya sistemi yalnızca Linux'ta bağlanır";
#endif
}

// CSV fields of one line (quotes doubled inside quoted fields).
QStringList csv_satiri(const QString& satir) {
    QStringList alanlar;
    QString alan;
    bool tirnak = false;
    for (qsizetype i = 0; i < satir.size(); ++i) {
        const QChar c = satir.at(i);
        if (tirnak) {
            // Looks one character ahead inside quotes: a doubled quote stands for one quote in the
            // text, a single one ends the quoted part. So "a ""b"", c" is the one field a "b", c.
            if (c == u'"' && i + 1 < satir.size() && satir.at(i + 1) == u'"') {
                alan += u'"';
                ++i;
            } else if (c == u'"') {
                tirnak = false;
            } else {
                alan += c;
            }
        } else if (c == u'"') {
            tirnak = true;
        } else if (c == u',') {
            alanlar << alan;
            alan.clear();
        } else {
            alan += c;
        }
    }
    // The last field has no comma after it and is added here. A line ending in a comma thus yields
    // a final empty field, as it should.
    alanlar << alan;
    return alanlar;
}

TEST_F(Rapor, LibreOfficeAyniHucreleriOkur) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        GTEST_SKIP() << "soffice bulunamadı: LibreOffice kurulu değil";
    }
    auto d = doldur();
    kayit_yolu = ortam.yol(QStringLiteral("lo/rapor.xlsx"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(kayit_yolu).path()));
    d->export_excel();
    ASSERT_TRUE(QFileInfo::exists(kayit_yolu));

    QProcess p;
    // A profile folder of its own keeps the run apart from the user's settings and from a
    // LibreOffice that may already be open with the normal profile.
    const QString profil = QUrl::fromLocalFile(ortam.yol(QStringLiteral("lo-profil"))).toString();
    const QString cikis = ortam.yol(QStringLiteral("lo/csv"));
    p.start(soffice, {QStringLiteral("-env:UserInstallation=") + profil, QStringLiteral("--headless"),
                      QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
                      QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"),
                      QStringLiteral("--outdir"), cikis, kayit_yolu});
    ASSERT_TRUE(p.waitForFinished(110'000)) << "LibreOffice did not finish";
    // The converter keeps the base name, so rapor.xlsx turns into rapor.csv in the output folder.
    const QByteArray csv = test::dosya_oku(QDir(cikis).filePath(QStringLiteral("rapor.csv")));
    // Covers both a missing and an empty result; LibreOffice's error output is shown because its
    // exit alone says little.
    ASSERT_FALSE(csv.isEmpty()) << p.readAllStandardError().toStdString();
    QStringList satirlar = QString::fromUtf8(csv).split(QLatin1Char('\n'));
    // The line break at the end of the file leaves an empty last element, which would upset the
    // row count below.
    while (!satirlar.isEmpty() && satirlar.constLast().trimmed().isEmpty()) {
        satirlar.removeLast();
    }
    const DosyaListesiModeli& m = d->model();
    ASSERT_EQ(satirlar.size(), m.rowCount() + 1);
    EXPECT_EQ(csv_satiri(satirlar[0].remove(QLatin1Char('\r'))), RAPOR_BASLIGI);
    for (int r = 0; r < m.rowCount(); ++r) {
        // Compares what a real spreadsheet program makes of the cells: had "=1+1" been stored as a
        // formula, 2 would come back here instead of the text.
        EXPECT_EQ(csv_satiri(satirlar[r + 1].remove(QLatin1Char('\r'))), m.satir_metni(r)) << r;
    }
}

} // namespace

// The calendar export: the written file read back with libical (DTSTART, DTEND, SUMMARY), its exact bytes,
// the deadline for 0, 1 and 2 extensions and in mediation, the accepted and refused assignment dates, the
// file name from the cleaned number, and the failures of writing and opening.
#include "core/araclar/atomik_yazici.h"
#include "core/araclar/takvim.h"
#include "core/araclar/yasal_sure.h"
#include "support/gecici_klasor.h"
#include "support/qt_yazdir.h"

#include <QDir>
#include <QFileInfo>

#include <libical/ical.h>

#include <gtest/gtest.h>

#include <cerrno>

using namespace mirvelta;
using namespace mirvelta::test;

namespace {

// Both dates are held as yyyyMMdd text, and a date stays empty when libical reads the value as
// anything but a plain date, so an entry written with a time of day fails the comparison.
struct OkunanOlay {
    QString baslangic, bitis, ozet;
};

// The one event of an iCalendar text, as libical parses it.
std::optional<OkunanOlay> olay_oku(const QByteArray& metin) {
    // The parser hands over a tree that this function owns. Once it is not null, every path has to
    // reach the free at the end.
    icalcomponent* takvim = icalparser_parse_string(metin.constData());
    if (takvim == nullptr) {
        return std::nullopt;
    }
    std::optional<OkunanOlay> sonuc;
    // Only the first event is looked at. A calendar without one leaves the result empty, yet the
    // tree is still freed.
    if (icalcomponent* olay = icalcomponent_get_first_component(takvim, ICAL_VEVENT_COMPONENT)) {
        const auto gun = [](icaltimetype t) {
            return t.is_date ? QDate(t.year, t.month, t.day).toString(QStringLiteral("yyyyMMdd")) : QString();
        };
        // The summary pointer points into the component, so the text is copied into a QString
        // before the tree is freed. A missing summary becomes empty text, because a null pointer
        // must not be streamed or compared later.
        const char* ozet = icalcomponent_get_summary(olay);
        sonuc = OkunanOlay{gun(icalcomponent_get_dtstart(olay)), gun(icalcomponent_get_dtend(olay)),
                           QString::fromUtf8(ozet != nullptr ? ozet : "")};
    }
    icalcomponent_free(takvim);
    return sonuc;
}

// Runs the export against a temporary folder with a fake opener, so no calendar program starts.
// The tests steer the outcome through acilsin_ and read the opened paths from acilanlar_.
class Takvim : public ::testing::Test {
protected:
    // The write fault is set through a free function and so outlives the fixture object. Clearing
    // it here keeps a test that stops early from breaking the writes of the next one.
    void TearDown() override { yazma_arizasi_ayarla({}); }

    TakvimSonucu yaz(CalismaModu mod, const QString& no, const QString& tarih, qint64 e1 = 0, qint64 e2 = 0,
                     const QString& arb_turu = {}) {
        return takvime_ekle(
            mod, no, tarih, e1, e2, ortam_.kok(),
            [this](const QString& yol) {
                // The path is noted before the answer is given, so a refused opening is recorded
                // as well.
                acilanlar_ << yol;
                return acilsin_;
            },
            arb_turu);
    }

    GeciciOrtam ortam_;
    QStringList acilanlar_;
    bool acilsin_ = true;
};

} // namespace

TEST_F(Takvim, BitisTarihleriLibicalIleOkunur) {
    struct Durum {
        CalismaModu mod;
        const char* tarih;
        qint64 e1, e2;
        const char* bas;
        const char* son;
        const char* arb_turu = "";
    };
    // The first four rows count 30 days from the assignment and 20 more for each extension:
    // 01.03.2024 gives 31.03, then 20.04, then 10.05. The mediation rows add 21, 42, 14 and 28
    // days. DTEND is one day after DTSTART, since iCalendar leaves the end date out of the event.
    const Durum durumlar[] = {
        {CalismaModu::Uzlastirma, "01.03.2024", 0, 0, "20240331", "20240401"},
        {CalismaModu::Uzlastirma, "01.03.2024", 1, 0, "20240420", "20240421"},
        {CalismaModu::Uzlastirma, "01.03.2024", 1, 1, "20240510", "20240511"},
        {CalismaModu::Uzlastirma, "1/3/2024", 1, 1, "20240510", "20240511"},
        // Mediation: the period of the file's kind from the deadline table, as the lists count it.
        {CalismaModu::Arabuluculuk, "01.03.2024", 0, 0, "20240322", "20240323", "İşçi - İşveren"},
        {CalismaModu::Arabuluculuk, "1/3/2024", 0, 0, "20240412", "20240413", "Ticari uyuşmazlıklar"},
        {CalismaModu::Arabuluculuk, "01.03.2024", 0, 0, "20240315", "20240316", "Tarımsal Üretim"},
        {CalismaModu::Arabuluculuk, "01.03.2024", 0, 0, "20240329", "20240330", ""},
    };
    for (const Durum& d : durumlar) {
        const TakvimSonucu s = yaz(d.mod, QStringLiteral("2024/15"), QString::fromUtf8(d.tarih), d.e1, d.e2,
                                   QString::fromUtf8(d.arb_turu));
        // Has to stop the test here, because after a refusal there is no written file to read; the
        // error text is printed to show why.
        ASSERT_EQ(s.durum, TakvimSonucu::Durum::Tamam) << s.hata.toStdString();
        // Read back before the next row runs, because rows of one mode share the case number that
        // the file name is built from.
        const auto olay = olay_oku(dosya_oku(s.yol));
        ASSERT_TRUE(olay) << d.tarih;
        EXPECT_EQ(olay->baslangic, QString::fromLatin1(d.bas)) << d.tarih;
        EXPECT_EQ(olay->bitis, QString::fromLatin1(d.son)) << d.tarih;
        EXPECT_EQ(olay->ozet, (d.mod == CalismaModu::Arabuluculuk ? QStringLiteral("ARB BİTİŞ: ")
                                                                  : QStringLiteral("UZL BİTİŞ: ")) +
                                  QStringLiteral("2024/15"));
    }
    // One opening for each row of the table; adding or removing a row changes this number.
    EXPECT_EQ(acilanlar_.size(), 8);

    // The entry falls on the day the lists count down to.
    for (const char* tur : {"Ticari", "Tüketici", "Tarımsal Üretim", "İhtiyari (İsteğe Bağlı)", "Diğer"}) {
        // The same day is given as a QDate to the export and as text to the countdown. With the
        // computed end passed in as the current day, the countdown must show 0 days left, so the
        // two calculations are tied together without repeating any period here.
        const QDate gorev(2025, 2, 10);
        const QDate bitis =
            takvim_bitis_tarihi(CalismaModu::Arabuluculuk, gorev, 0, 0, QString::fromUtf8(tur));
        EXPECT_EQ(kalan_sure_hesapla(QStringLiteral("10.02.2025"), 0, 0, MOD_ARABULUCULUK,
                                     QString::fromUtf8(tur), bitis)
                      .gun,
                  0)
            << tur;
    }
}

TEST_F(Takvim, DosyaAdiVeTamBaytlar) {
    const TakvimSonucu s =
        yaz(CalismaModu::Uzlastirma, QStringLiteral("2024/15"), QStringLiteral("01.03.2024"));
    ASSERT_EQ(s.durum, TakvimSonucu::Durum::Tamam);
    // The slash of the case number would split the path, so it turns into a hyphen in the name.
    EXPECT_EQ(QFileInfo(s.yol).fileName(), QStringLiteral("takvim_uzl_2024-15.ics"));
    EXPECT_EQ(QFileInfo(s.yol).absolutePath(), QDir(ortam_.kok()).absolutePath());
    // The opener is called once, with exactly the path that the result reports.
    EXPECT_EQ(acilanlar_, QStringList{s.yol});
    // The whole file is fixed here: lines joined by CR LF, none after the last one, and the
    // Turkish letters in UTF-8. The nine lines therefore hold eight line breaks, the number that
    // is checked again below.
    const QByteArray beklenen = QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\n"
                                               "DTSTART;VALUE=DATE:20240331\r\nDTEND;VALUE=DATE:20240401\r\n"
                                               "SUMMARY:UZL BİTİŞ: 2024/15\r\n"
                                               "DESCRIPTION:Uzlaştırma süresi doluyor.\r\n"
                                               "END:VEVENT\r\nEND:VCALENDAR")
                                    .toUtf8();
    EXPECT_EQ(dosya_oku(s.yol), beklenen);

    // A number that tries to leave the folder or carries a line break: cleaned name, no extra line.
    const TakvimSonucu k = yaz(CalismaModu::Arabuluculuk, QStringLiteral("../..\\x\r\nEND:VCALENDAR"),
                               QStringLiteral("01.03.2024"));
    ASSERT_EQ(k.durum, TakvimSonucu::Durum::Tamam);
    EXPECT_EQ(QFileInfo(k.yol).absolutePath(), QDir(ortam_.kok()).absolutePath());
    EXPECT_TRUE(QFileInfo(k.yol).fileName().startsWith(QStringLiteral("takvim_arb_")));
    // Still eight breaks, as in the plain file. A break taken over from the case number would make
    // it nine.
    EXPECT_EQ(dosya_oku(k.yol).count("\r\n"), 8);
    // Only the line break is taken out of the summary. The dots, the slash and the backslash stay,
    // so the text is cleaned less strictly than the file name, and END:VCALENDAR ends up as
    // harmless text inside the line.
    EXPECT_TRUE(dosya_oku(k.yol).contains("SUMMARY:ARB BİTİŞ: ../..\\xEND:VCALENDAR\r\n"));
}

TEST_F(Takvim, OkunamayanTarihlerVeHatalar) {
    // Blank text has a result of its own, apart from the error given for a date that does not
    // read.
    EXPECT_EQ(yaz(CalismaModu::Uzlastirma, QStringLiteral("1"), QStringLiteral("  ")).durum,
              TakvimSonucu::Durum::TarihYok);
    // Covers short, long and padded parts, year-first order, a day that does not exist, mixed
    // separators and an empty month. One entry, with a trailing space, is valid and is handled
    // separately in the loop.
    for (const char* kotu : {"01.03.24", "2024-03-01", "31.02.2024", "1.3.2024 ", "x1.3.2024", "01.03.20240",
                             "001.03.2024", "01.003.2024", "01.03.024", "01/03.2024", "1..2024"}) {
        const TakvimSonucu s = yaz(CalismaModu::Uzlastirma, QStringLiteral("1"), QString::fromUtf8(kotu));
        if (QString::fromUtf8(kotu).trimmed() == QStringLiteral("1.3.2024")) {
            EXPECT_EQ(s.durum, TakvimSonucu::Durum::Tamam) << kotu; // the field's text is trimmed first
            continue;
        }
        EXPECT_EQ(s.durum, TakvimSonucu::Durum::Hata) << kotu;
        EXPECT_FALSE(s.hata.isEmpty()) << kotu;
    }
    EXPECT_FALSE(QFileInfo::exists(QDir(ortam_.kok()).filePath(QStringLiteral("takvim_uzl_1.ics"))) &&
                 acilanlar_.isEmpty());

    // A failed write leaves no file; a file the system does not open is an error too.
    yazma_arizasi_ayarla(
        [](YazmaAdimi adim, const QString&, qint64) { return adim == YazmaAdimi::Yaz ? ENOSPC : 0; });
    // The fault returns ENOSPC for the write step and 0, meaning no fault, for the others, so the
    // failure comes from writing the contents.
    TakvimSonucu s = yaz(CalismaModu::Uzlastirma, QStringLiteral("9"), QStringLiteral("01.03.2024"));
    EXPECT_EQ(s.durum, TakvimSonucu::Durum::Hata);
    EXPECT_TRUE(s.hata.startsWith(QStringLiteral("Dosya yazılamadı: ")));
    EXPECT_FALSE(QFileInfo::exists(QDir(ortam_.kok()).filePath(QStringLiteral("takvim_uzl_9.ics"))));
    // With the fault gone the write goes through, and the next error can only come from the
    // opener.
    yazma_arizasi_ayarla({});
    acilsin_ = false;
    s = yaz(CalismaModu::Uzlastirma, QStringLiteral("9"), QStringLiteral("01.03.2024"));
    EXPECT_EQ(s.durum, TakvimSonucu::Durum::Hata);
    EXPECT_TRUE(s.hata.startsWith(QStringLiteral("Dosya açılamadı: ")));
}

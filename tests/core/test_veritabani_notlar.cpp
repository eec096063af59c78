// Notes, reminders, meetings with the clash check, the one-time move and expenses in the store.
#include "core/veritabani/dbmanager.h"
#include "depo_ornekleri.h"
#include "support/gecici_klasor.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace mirvelta;
using test::gun_metni;
using test::ornek_dosya;
using test::ornek_taraf;
using test::satir_sayisi;

namespace {

// googletest gives each TEST_F its own fixture object, so a test starts with an empty store and
// may rely on small fixed ids such as 1, and on an id like 77 belonging to no file. The tests
// write through the store's methods and fall back on calistir() for rows those methods would not
// make, such as NULL dates or NULL contents. Tests of a closed or freshly named store do without
// this fixture.
class Notlar : public ::testing::Test {
protected:
    // Declared before depo so that it is built first and destroyed last: the store lives its whole
    // life inside this environment.
    test::GeciciOrtam ortam;
    DBManager depo;

    // Adds a case file with the given number and returns its id. Without a mode it is a
    // conciliation file.
    qint64 dosya(const QString& no, const QString& mod = QStringLiteral("Uzlaştırma")) {
        return depo.dosya_ekle(ornek_dosya(no, mod));
    }
    qint64 son_not() { return depo.tek_deger(QStringLiteral("SELECT MAX(id) FROM notlar")).toLongLong(); }
};

// A reminder is due when its text is a real calendar day that is today or earlier. Text that is no
// date is never due and raises no error.
TEST_F(Notlar, HatirlatmaTablosu) {
    const QDate bugun = QDate::currentDate();
    const qint64 id = dosya(QStringLiteral("U-1"));
    struct Vaka {
        QString hatirlatma;
        bool vadeli;
    };
    // Day and month may have one digit, dots or slashes may separate them, and blanks around are
    // ignored, but the year needs four digits. 31 February is no day, so it is not due although
    // its year is past. The two rows from 2025 work out their expectation from the current day and
    // do not take the clock for granted.
    const Vaka vakalar[] = {
        {gun_metni(bugun), true},
        {gun_metni(bugun, QLatin1Char('/')), true},
        {gun_metni(bugun.addDays(-1)), true},
        {gun_metni(bugun.addDays(1)), false},
        {gun_metni(bugun.addDays(1), QLatin1Char('/')), false},
        {QStringLiteral("15.03.2025"), bugun >= QDate(2025, 3, 15)},
        {QStringLiteral("15/03/2025"), bugun >= QDate(2025, 3, 15)},
        {QStringLiteral("5.3.2020"), true},
        {QStringLiteral("  7/1/2020 "), true},
        {QStringLiteral("yarın"), false},
        {QStringLiteral("31.02.2020"), false},
        {QStringLiteral("15.03.20"), false},
        {QStringLiteral("   "), false},
        {QStringLiteral(""), false},
    };
    QStringList beklenen;
    for (const Vaka& v : vakalar) {
        // The same text is stored as content and as reminder, so the two lists compared below must
        // agree entry by entry.
        depo.not_ekle(id, QStringLiteral("01.01.2020"), v.hatirlatma, v.hatirlatma);
        if (v.vadeli) {
            beklenen << v.hatirlatma;
        }
    }
    // Stored without a reminder, so it must not appear in the list of due ones.
    depo.not_ekle(id, QStringLiteral("01.01.2020"), QStringLiteral("hatırlatmasız"));
    // A note whose file does not exist is never due.
    depo.not_ekle(77, QStringLiteral("01.01.2020"), QStringLiteral("yetim"), QStringLiteral("01.01.2020"));

    // Ascending text order of the stored reminders; the text comes back without surrounding white space.
    std::sort(beklenen.begin(), beklenen.end());
    QStringList trimli;
    for (const QString& b : beklenen) {
        trimli << b.trimmed();
    }
    for (int tur = 0; tur < 2; ++tur) { // due reminders stay due
        QStringList alinan;
        QStringList icerikler;
        // Asking for the list must not use it up, so the second pass expects the same reminders as
        // the first.
        for (const HatirlatmaSatiri& h : depo.hatirlatma_bekleyen_notlar()) {
            alinan << h.hatirlatma_tarihi;
            icerikler << h.icerik.value_or(QString()).trimmed();
            EXPECT_EQ(h.dosya_no, QStringLiteral("U-1"));
        }
        EXPECT_EQ(alinan, trimli);
        EXPECT_EQ(icerikler, trimli);
    }
}

// The number shown with a reminder is uzlastirma_no, then sorusturma_no if that is empty, and the
// id of the file if both are absent.
TEST_F(Notlar, HatirlatmaDosyaNumarasi) {
    const QString gecmis = QStringLiteral("01.01.2020");
    const qint64 uzl = dosya(QStringLiteral("U-9"));
    // An empty uzlastirma_no, as opposed to the NULL set further down: both must lead to the next
    // choice.
    DosyaKaydi d = ornek_dosya(QStringLiteral(""));
    d.sorusturma_no = QStringLiteral("S-9");
    const qint64 sor = depo.dosya_ekle(d);
    d.sorusturma_no = QStringLiteral("");
    const qint64 numarasiz = depo.dosya_ekle(d);
    // The file was added with empty numbers; NULL in both columns is set afterwards by hand.
    depo.calistir(
        QStringLiteral("UPDATE dosyalar SET uzlastirma_no = NULL, sorusturma_no = NULL WHERE id = ?"),
        {numarasiz});
    for (qint64 id : {uzl, sor, numarasiz}) {
        // One date for the three reminders, so the date cannot decide the order and they are
        // expected in the order they were added.
        depo.not_ekle(id, gecmis, QStringLiteral("n%1").arg(id), gecmis);
    }
    QStringList numaralar;
    for (const auto& h : depo.hatirlatma_bekleyen_notlar()) {
        numaralar << h.dosya_no;
    }
    EXPECT_EQ(numaralar,
              (QStringList{QStringLiteral("U-9"), QStringLiteral("S-9"), QString::number(numarasiz)}));
}

TEST_F(Notlar, NotlariGetirTekDosyaVeGenel) {
    const qint64 acik_uzl = dosya(QStringLiteral("U-1"));
    const qint64 acik_arb = dosya(QStringLiteral("A-1"), QStringLiteral("Arabuluculuk"));
    const qint64 kapali = dosya(QStringLiteral("U-2"));
    // Closed, so its note must be left out of the general list and still be found through its own
    // file.
    depo.dosya_durum_degistir(kapali, QStringLiteral("Kapalı"));
    depo.not_ekle(acik_uzl, QStringLiteral("01.03.2025"), QStringLiteral("bir"));
    depo.not_ekle(kapali, QStringLiteral("02.03.2025"), QStringLiteral("kapalı dosyanın"));
    depo.not_ekle(acik_arb, QStringLiteral("03.03.2025"), QStringLiteral("iki"));
    depo.not_ekle(acik_uzl, QStringLiteral("04.03.2025"), QStringLiteral("üç"));

    // Without a file the list covers the open files of both modes, the latest note first. Of four
    // notes the one in the closed file is left out.
    const auto genel = depo.notlari_getir();
    ASSERT_EQ(genel.size(), 3);
    EXPECT_EQ(genel.at(0).icerik, QStringLiteral("üç"));
    EXPECT_EQ(genel.at(0).tarih, QStringLiteral("04.03.2025"));
    // In the general list this field carries the file's number; in the list of a single file,
    // checked further down, it carries the id.
    EXPECT_EQ(genel.at(0).dosya_id_veya_uzlastirma_no.toString(), QStringLiteral("U-1"));
    EXPECT_EQ(genel.at(1).dosya_id_veya_uzlastirma_no.toString(), QStringLiteral("A-1"));
    EXPECT_EQ(genel.at(2).icerik, QStringLiteral("bir"));
    // "GLOBAL", 0 and an empty text are other ways to ask for the general list and must not be
    // taken for a file id.
    for (const QVariant& v :
         {QVariant(QStringLiteral("GLOBAL")), QVariant(0), QVariant(QStringLiteral(""))}) {
        const auto ayni = depo.notlari_getir(v);
        ASSERT_EQ(ayni.size(), genel.size());
        for (int i = 0; i < ayni.size(); ++i) {
            EXPECT_EQ(ayni.at(i).id, genel.at(i).id);
            EXPECT_EQ(ayni.at(i).dosya_id_veya_uzlastirma_no, genel.at(i).dosya_id_veya_uzlastirma_no);
        }
    }

    // Asking by id ignores whether the file is open.
    const auto tek = depo.notlari_getir(kapali);
    ASSERT_EQ(tek.size(), 1);
    EXPECT_EQ(tek.at(0).icerik, QStringLiteral("kapalı dosyanın"));
    EXPECT_EQ(tek.at(0).dosya_id_veya_uzlastirma_no.toLongLong(), kapali);
    EXPECT_EQ(depo.notlari_getir(acik_uzl).size(), 2);

    EXPECT_TRUE(depo.not_sil(tek.at(0).id));
    EXPECT_TRUE(depo.notlari_getir(kapali).isEmpty());
    // A note added without a reminder holds an empty text there, not NULL.
    EXPECT_EQ(
        depo.tek_deger(QStringLiteral("SELECT hatirlatma_tarihi FROM notlar WHERE id = ?"), {genel.at(0).id}),
        QVariant(QStringLiteral("")));
}

// The note list of a mode leaves out notes that stand for meetings. They are recognised by their
// text alone: "TOPLANTI PLANLANDI" or "Toplantı" anywhere in it.
TEST_F(Notlar, ModNotlariToplantiNotlariniAtlar) {
    const qint64 arb = dosya(QStringLiteral("A-1"), QStringLiteral("Arabuluculuk"));
    // Gives the mediation file a sorusturma_no that cannot be confused with its uzlastirma_no, so
    // the test can tell which of the two the list shows.
    depo.calistir(QStringLiteral("UPDATE dosyalar SET sorusturma_no = ? WHERE id = ?"),
                  {QStringLiteral("B-7"), arb});
    const qint64 uzl = dosya(QStringLiteral("U-1"));
    struct Vaka {
        QString icerik;
        bool listede;
    };
    const Vaka vakalar[] = {
        {QStringLiteral("olağan not"), true},          {QStringLiteral("TOPLANTI PLANLANDI: yarın"), false},
        {QStringLiteral("toplanti planlandi"), false}, // ASCII letters in either case
        {QStringLiteral("Toplantı yapıldı"), false},   {QStringLiteral("ikinci TOPLANTı"), false},
        {QStringLiteral("TOPLANTI ertelendi"), true}, // I is not ı
        {QStringLiteral("toplantılar"), false},
    };
    int gun = 1;
    for (const Vaka& v : vakalar) {
        // The notes get the days 01 to 07, written with two digits so that the order as text is
        // also the order of the days.
        const QString tarih = QStringLiteral("%1.03.2025").arg(gun++, 2, 10, QLatin1Char('0'));
        depo.not_ekle(arb, tarih, v.icerik);
        depo.not_ekle(uzl, tarih, v.icerik);
    }
    // A note without content must stay in the list. LIKE on NULL gives NULL, and NOT NULL is not
    // true, so a filter that did not first turn NULL into an empty text would lose it. Its date
    // sorts below the others, which puts it last.
    depo.calistir(QStringLiteral("INSERT INTO notlar (dosya_id, tarih, icerik) VALUES (?, ?, NULL)"),
                  {arb, QStringLiteral("00.00.0000")});

    const auto arb_notlari = depo.tum_notlari_getir_arb();
    QStringList arb_icerik;
    for (const auto& n : arb_notlari) {
        arb_icerik << n.icerik.value_or(QStringLiteral("<yok>"));
        EXPECT_EQ(n.dosya_id, arb);
        EXPECT_EQ(n.dosya_no, QStringLiteral("B-7")); // mediation: sorusturma_no
    }
    // tarih descending as text
    EXPECT_EQ(arb_icerik, (QStringList{QStringLiteral("TOPLANTI ertelendi"), QStringLiteral("olağan not"),
                                       QStringLiteral("<yok>")}));
    // The same seven texts went into this file but not the note without content, so only the first
    // and the sixth remain.
    const auto uzl_notlari = depo.tum_notlari_getir_uzl();
    ASSERT_EQ(uzl_notlari.size(), 2);
    EXPECT_EQ(uzl_notlari.at(0).dosya_no, QStringLiteral("U-1")); // conciliation: uzlastirma_no
    EXPECT_EQ(uzl_notlari.at(0).tarih, QStringLiteral("06.03.2025"));
}

// The note lists read in the order the store keeps for them: always the rows and the order of the plain
// statement (tarih descending as text, NULL last, equal dates in table order), also after every kind of
// write to notes and files.
TEST_F(Notlar, ModNotlariSirasiYazimlardanSonraDaAyni) {
    // Compares both mode lists with the result of a plain statement on the tables, which serves as
    // the reference. The step's name goes into the messages, because the same check runs after
    // every group of writes.
    const auto ayni = [&](const char* adim) {
        for (const QString& mod : {QStringLiteral("Arabuluculuk"), QStringLiteral("Uzlaştırma")}) {
            const QString no = mod == QStringLiteral("Arabuluculuk") ? QStringLiteral("d.sorusturma_no")
                                                                     : QStringLiteral("d.uzlastirma_no");
            // The column name comes from the two fixed texts above, so it can be put in directly;
            // the mode is bound. n.id breaks ties between equal dates, which keeps the expected
            // order definite.
            const auto beklenen = depo.sorgula(
                QStringLiteral("SELECT n.dosya_id, ") + no +
                    QStringLiteral(", n.tarih, n.icerik FROM notlar n JOIN dosyalar d ON n.dosya_id = d.id "
                                   "WHERE d.dosya_turu = ? AND NOT (COALESCE(n.icerik, '') LIKE "
                                   "'%TOPLANTI PLANLANDI%' OR COALESCE(n.icerik, '') LIKE '%Toplantı%') "
                                   "ORDER BY n.tarih DESC, n.id"),
                {mod});
            const auto notlar = mod == QStringLiteral("Arabuluculuk") ? depo.tum_notlari_getir_arb()
                                                                      : depo.tum_notlari_getir_uzl();
            // Inside a lambda this leaves only the lambda, which protects the indexing below. The
            // test itself goes on with its next step.
            ASSERT_EQ(notlar.size(), beklenen.satirlar.size()) << adim;
            for (qsizetype i = 0; i < notlar.size(); ++i) {
                const QVariantList& r = beklenen.satirlar.at(i);
                EXPECT_EQ(notlar[i].dosya_id, r.at(0).toLongLong()) << adim << " " << i;
                // NULL is shown as "<yok>", so a NULL date and an empty one are not taken for
                // equal.
                EXPECT_EQ(notlar[i].tarih.value_or(QStringLiteral("<yok>")),
                          r.at(2).isNull() ? QStringLiteral("<yok>") : r.at(2).toString())
                    << adim << " " << i;
                EXPECT_EQ(notlar[i].icerik.value_or(QStringLiteral("<yok>")),
                          r.at(3).isNull() ? QStringLiteral("<yok>") : r.at(3).toString())
                    << adim << " " << i;
            }
        }
    };
    const qint64 a = dosya(QStringLiteral("A-1"), QStringLiteral("Arabuluculuk"));
    const qint64 u = dosya(QStringLiteral("U-1"));
    // The dates are ordered as text, so this mixes what text order treats in its own way: another
    // notation, an empty text, the same date twice, a date that begins like another and goes on,
    // and a first letter beyond ASCII.
    const QStringList tarihler{"01.03.2025", "2025-03-01", "31.12.2024",       "",
                               "01.03.2025", "ğ.01.2025",  "01.03.2025 10:00", "9.3.2025"};
    int i = 0;
    for (const QString& t : tarihler) {
        // Spreads the notes over the two files: 0, 3 and 6 go to the mediation file and the rest
        // to the other, so neighbours in date order belong to different modes.
        depo.not_ekle(i % 3 == 0 ? a : u, t, QStringLiteral("not %1").arg(i));
        ++i;
    }
    // Written by hand to get a NULL date, which must come after the empty one.
    depo.calistir(QStringLiteral("INSERT INTO notlar (dosya_id, tarih, icerik) VALUES (?, NULL, ?)"),
                  {a, QStringLiteral("tarihsiz")});
    // Starts as a meeting note and so outside the lists; the change to its text further down has
    // to bring it in.
    depo.not_ekle(u, QStringLiteral("05.03.2025"), QStringLiteral("Toplantı yapıldı"));
    ayni("ilk");
    // One write for each way a note can move: another date changes its place, a meeting text takes
    // it out, and an ordinary text lets it in.
    depo.calistir(QStringLiteral("UPDATE notlar SET tarih = '99.99.9999' WHERE icerik = 'not 1'"));
    depo.calistir(QStringLiteral("UPDATE notlar SET icerik = 'TOPLANTI PLANLANDI' WHERE icerik = 'not 2'"));
    depo.calistir(
        QStringLiteral("UPDATE notlar SET icerik = 'artık olağan' WHERE icerik = 'Toplantı yapıldı'"));
    ayni("notlar değişti");
    // The notes themselves are not touched, yet the notes of this file have to change lists. As it
    // was the only conciliation file, that list must now be empty.
    depo.calistir(QStringLiteral("UPDATE dosyalar SET dosya_turu = 'Arabuluculuk' WHERE id = ?"), {u});
    ayni("dosyanın modu değişti");
    // Five above the highest id, so no file has it yet.
    const qint64 sonra = depo.tek_deger(QStringLiteral("SELECT MAX(id) FROM dosyalar")).toLongLong() + 5;
    // A note without a file belongs to no mode and may not appear in either list.
    depo.calistir(
        QStringLiteral("INSERT INTO notlar (dosya_id, tarih, icerik) VALUES (?, '02.03.2025', 'önce not')"),
        {sonra});
    ayni("dosyasız not");
    // The file arrives after its note. The note must now appear in the conciliation list although
    // nothing was written to notlar.
    depo.calistir(QStringLiteral("INSERT INTO dosyalar (id, dosya_turu, uzlastirma_no, sorusturma_no) "
                                 "VALUES (?, 'Uzlaştırma', 'U-9', 'S-9')"),
                  {sonra});
    ayni("dosyası sonra geldi");
    // First a single note goes, then a whole file. The notes that belonged to the file may no
    // longer be listed, whichever table the delete was made in.
    depo.calistir(QStringLiteral("DELETE FROM notlar WHERE icerik = 'not 0'"));
    depo.calistir(QStringLiteral("DELETE FROM dosyalar WHERE id = ?"), {a});
    ayni("silmeler");
}

// The note lists, the reminders and the meeting lists the store keeps for itself give what a store without
// its helper tables reads from the rows, through every kind of write and after the file is read again.
TEST(KorunanListeler, YazimlardanVeYenidenOkumadanSonraSatirlardanOkunanlaAyni) {
    test::GeciciOrtam ortam;
    DBSecenekleri yardimsiz_secenek;
    // This store works without the helper tables, so its answers are read from the rows and serve
    // as the reference.
    yardimsiz_secenek.yardimci_tablolar = false;
    // Held by pointer so that the test can close this store and open the same file again at the
    // end, while the reference stays open.
    auto yardimli = std::make_unique<DBManager>(QStringLiteral("yardimli.db"));
    DBManager yardimsiz(QStringLiteral("yardimsiz.db"), yardimsiz_secenek);
    // Both stores get exactly the same writes in the same order. They therefore hand out the same
    // ids, and one set of id variables serves both.
    const auto ikisine = [&](const std::function<void(DBManager&)>& yaz) {
        yaz(*yardimli);
        yaz(yardimsiz);
    };
    // Turns the five lists of a store into lines of text, so that one comparison covers contents,
    // order and length, and a failure shows the lines that differ.
    const auto listeler = [](DBManager& d) {
        // Marks NULL, so that it cannot pass for an empty text.
        const auto metin = [](const Metin& m) { return m.value_or(QStringLiteral("<NULL>")); };
        QStringList satirlar;
        for (const auto& [ad, notlar] :
             {std::pair{"arb", d.tum_notlari_getir_arb()}, std::pair{"uzl", d.tum_notlari_getir_uzl()}}) {
            for (const DosyaNotSatiri& n : notlar) {
                satirlar << QStringLiteral("not %1 | %2 | %3 | %4 | %5")
                                .arg(QLatin1String(ad))
                                .arg(n.dosya_id)
                                .arg(metin(n.dosya_no), metin(n.tarih), metin(n.icerik));
            }
        }
        for (const HatirlatmaSatiri& h : d.hatirlatma_bekleyen_notlar()) {
            // The note's id is part of the line, so two notes with the same content and date still
            // cannot change places unnoticed.
            satirlar << QStringLiteral("hatırlatma %1 | %2 | %3 | %4")
                            .arg(h.id)
                            .arg(h.dosya_no, metin(h.icerik), h.hatirlatma_tarihi);
        }
        for (const auto& [ad, toplantilar] :
             {std::pair{"arb", d.toplantilari_getir_arb()}, std::pair{"uzl", d.toplantilari_getir_uzl()}}) {
            for (const ToplantiSatiri& t : toplantilar) {
                satirlar << QStringLiteral("toplantı %1 | %2 | %3 | %4 | %5 | %6 | %7")
                                .arg(QLatin1String(ad))
                                .arg(t.dosya_id)
                                .arg(metin(t.dosya_no), metin(t.tarih), metin(t.saat), metin(t.katilimcilar))
                                .arg(t.whatsapp_gonderildi.value_or(-1));
            }
        }
        return satirlar;
    };
    const auto ayni = [&](const char* adim) {
        // Returns the lines of the reference store as well, so that a caller can check them
        // against fixed texts. Comparing the two stores alone would miss an error they share.
        const QStringList beklenen = listeler(yardimsiz);
        EXPECT_EQ(listeler(*yardimli), beklenen) << adim;
        return beklenen;
    };

    const QDate bugun = QDate::currentDate();
    const QString dun = gun_metni(bugun.addDays(-1));
    const QString yarin = gun_metni(bugun.addDays(1));
    qint64 a = 0, u = 0, u2 = 0, modsuz = 0;
    // This runs once for each store and assigns the ids twice, both times with the same values.
    ikisine([&](DBManager& d) {
        a = d.dosya_ekle(ornek_dosya(QStringLiteral("A-1"), QStringLiteral("Arabuluculuk")));
        u = d.dosya_ekle(ornek_dosya(QStringLiteral("U-1")));
        u2 = d.dosya_ekle(ornek_dosya(QStringLiteral("U-2")));
        modsuz = d.dosya_ekle(ornek_dosya(QStringLiteral("M-1")));
        // A file without a mode is in neither mode's lists, but a reminder in it is still due.
        d.calistir(QStringLiteral("UPDATE dosyalar SET dosya_turu = NULL WHERE id = ?"), {modsuz});
        d.calistir(QStringLiteral("UPDATE dosyalar SET uzlastirma_no = '' WHERE id = ?"), {a});
        // Equal dates in several files, notes out of their files' order, a missing date and meeting notes.
        d.not_ekle(u2, QStringLiteral("01.03.2025"), QStringLiteral("ilk"), dun);
        // The blanks and the slashes are part of the stored reminder; it is long past and so due.
        d.not_ekle(u, QStringLiteral("01.03.2025"), QStringLiteral("ikinci"), QStringLiteral(" 5/3/2020 "));
        d.not_ekle(a, QStringLiteral("01.03.2025"), QStringLiteral("arabuluculuk"), dun);
        // A meeting note: kept out of the note list, yet its reminder must be reported.
        d.not_ekle(u, QStringLiteral("31.12.2024"), QStringLiteral("Toplantı yapıldı"), dun);
        d.not_ekle(a, QStringLiteral("02.01.2025"), QStringLiteral("TOPLANTI PLANLANDI"), yarin);
        d.not_ekle(modsuz, QStringLiteral("09.09.2025"), QStringLiteral("modsuz dosyanın notu"), dun);
        // 31 February is no day and "yarın" in the next note is no date, so neither of the two is
        // due.
        d.not_ekle(u, QStringLiteral("1.3.2025"), QStringLiteral("kısa tarih"), QStringLiteral("31.02.2020"));
        d.not_ekle(u2, QStringLiteral("01.03.2025"), QStringLiteral("üçüncü"), QStringLiteral("yarın"));
        d.calistir(QStringLiteral("INSERT INTO notlar (dosya_id, tarih, icerik, hatirlatma_tarihi) VALUES "
                                  "(?, NULL, NULL, NULL)"),
                   {u});
        // No file has the id 77 yet, so this note is in no list for now. Its file is added further
        // down.
        d.not_ekle(77, QStringLiteral("05.05.2025"), QStringLiteral("dosyasız"), dun);
        // Values of other kinds than text, as a restored or older file may hold them.
        d.calistir(QStringLiteral("INSERT INTO notlar (dosya_id, tarih, icerik, hatirlatma_tarihi) VALUES "
                                  "(?, 20250301, 1.5, 7)"),
                   {u});
        // Meetings at the same hour in two files, the later file's first; a missing time.
        d.toplanti_ekle(u2, QStringLiteral("10.03.2025"), QStringLiteral("14:00"), QStringLiteral("B"));
        // Made after "B" but belonging to the earlier file, so "A" must still be listed before it.
        d.toplanti_ekle(u, QStringLiteral("10.03.2025"), QStringLiteral("14:00"), QStringLiteral("A"), 1);
        d.toplanti_ekle(u2, QStringLiteral("10.03.2025"), QStringLiteral("14:00"), QStringLiteral("C"));
        d.toplanti_ekle(a, QStringLiteral("02.04.2025"), QStringLiteral("09:30"), QStringLiteral("D"));
        d.toplanti_ekle(modsuz, QStringLiteral("02.04.2025"), QStringLiteral("09:30"), QStringLiteral("E"));
        d.calistir(
            QStringLiteral("INSERT INTO toplantilar (dosya_id, tarih, saat) VALUES (?, '10.03.2025', NULL)"),
            {u});
        d.calistir(QStringLiteral("INSERT INTO toplantilar (dosya_id, tarih, saat, katilimcilar) VALUES "
                                  "(?, 20250310, 1400, 2.5)"),
                   {u});
    });
    const QStringList ilk = ayni("ilk yazımlar");
    // The meetings of the same hour come by file, then in the order they were made.
    EXPECT_EQ(ilk.filter(QStringLiteral("| 14:00 |")),
              (QStringList{QStringLiteral("toplantı uzl | %1 | U-1 | 10.03.2025 | 14:00 | A | 1").arg(u),
                           QStringLiteral("toplantı uzl | %1 | U-2 | 10.03.2025 | 14:00 | B | 0").arg(u2),
                           QStringLiteral("toplantı uzl | %1 | U-2 | 10.03.2025 | 14:00 | C | 0").arg(u2)}));
    // The five are "ilk", "ikinci", "arabuluculuk", "Toplantı yapıldı" and the note in the file
    // without a mode. The others are due tomorrow, hold no valid date, have no reminder, or belong
    // to no file.
    EXPECT_EQ(ilk.filter(QStringLiteral("hatırlatma")).size(), 5)
        << ilk.join(QLatin1Char('\n')).toStdString();

    ikisine([&](DBManager& d) {
        // One reminder becomes due and another stops being due, by a change to the reminder alone.
        d.calistir(QStringLiteral("UPDATE notlar SET hatirlatma_tarihi = ? WHERE icerik = 'üçüncü'"), {dun});
        d.calistir(QStringLiteral("UPDATE notlar SET hatirlatma_tarihi = ? WHERE icerik = 'ilk'"), {yarin});
        d.calistir(QStringLiteral("UPDATE notlar SET icerik = 'toplantı planlandı' WHERE icerik = 'ikinci'"));
        // Changes date and file in one statement, so the note leaves the conciliation list and
        // enters the mediation list at a new place.
        d.calistir(QStringLiteral("UPDATE notlar SET tarih = '99.99.9999', dosya_id = ? WHERE icerik = "
                                  "'kısa tarih'"),
                   {a});
        // Moves "C" away from the two other meetings of 14:00 and sets its flag at the same time.
        d.calistir(QStringLiteral("UPDATE toplantilar SET saat = '08:00', whatsapp_gonderildi = 1 WHERE "
                                  "katilimcilar = 'C'"));
        // Takes a meeting from the mediation file to a conciliation file, so it has to change
        // lists.
        d.calistir(QStringLiteral("UPDATE toplantilar SET dosya_id = ? WHERE katilimcilar = 'D'"), {u});
    });
    ayni("notlar ve toplantılar değişti");
    ikisine([&](DBManager& d) {
        DosyaKaydi k = ornek_dosya(QStringLiteral("U-2 yeni"));
        k.sorusturma_no = QStringLiteral("S-2");
        k.kapanma_tarihi = k.sonuc = QString();
        // The file gets new numbers while its notes and meetings stay as they are. The lists show
        // the file's number, so their lines have to follow.
        d.dosya_guncelle(u2, k);
        // One file changes its mode and another gets one for the first time, so notes and meetings
        // move between lists or enter one without being written themselves.
        d.calistir(QStringLiteral("UPDATE dosyalar SET dosya_turu = 'Arabuluculuk' WHERE id = ?"), {u});
        d.calistir(QStringLiteral("UPDATE dosyalar SET dosya_turu = 'Uzlaştırma' WHERE id = ?"), {modsuz});
    });
    ayni("dosyaların numarası ve modu değişti");
    ikisine([&](DBManager& d) {
        // Now the note and the reminder written earlier for 77 have a file and must appear.
        d.calistir(
            QStringLiteral("INSERT INTO dosyalar (id, dosya_turu, uzlastirma_no, sorusturma_no) VALUES "
                           "(77, 'Uzlaştırma', 'U-77', 'S-77')"));
    });
    ayni("dosyası sonra geldi");
    ikisine([&](DBManager& d) {
        // Takes the lowest id from the table and so does not depend on how the notes were
        // numbered.
        const qint64 ilk_not = d.tek_deger(QStringLiteral("SELECT MIN(id) FROM notlar")).toLongLong();
        ASSERT_TRUE(d.not_sil(ilk_not));
        d.calistir(QStringLiteral("DELETE FROM toplantilar WHERE katilimcilar = 'B'"));
        d.dosya_sil_tamamen(u2);
        // Even the id of a file changes here, and that is the value that ties notes and meetings
        // to it.
        d.calistir(QStringLiteral("UPDATE dosyalar SET id = 500 WHERE id = ?"), {a});
    });
    ayni("silmeler");
    // Saves before the shutdown, so the file holds the last writes when it is opened again.
    ASSERT_TRUE(yardimli->force_save());
    const QStringList yazilan = listeler(*yardimli);
    yardimli->shutdown();
    // The same name in the same environment opens the file just written. The lists must be the
    // same as before the shutdown and the same as those of the reference, which was never closed.
    yardimli = std::make_unique<DBManager>(QStringLiteral("yardimli.db"));
    EXPECT_EQ(listeler(*yardimli), yazilan);
    ayni("dosya yeniden okundu");
}

TEST_F(Notlar, ToplantilarVeTaraflari) {
    const qint64 arb = dosya(QStringLiteral("A-1"), QStringLiteral("Arabuluculuk"));
    const qint64 uzl = dosya(QStringLiteral("U-1"));
    depo.toplanti_ekle(arb, QStringLiteral("10.03.2025"), QStringLiteral("09:00"), QStringLiteral("A, B"));
    // The last argument is the WhatsApp flag. The other meetings leave it out and are expected to
    // hold 0.
    depo.toplanti_ekle(arb, QStringLiteral("10.03.2025"), QStringLiteral("14:00"), QStringLiteral("C"), 1);
    depo.toplanti_ekle(arb, QStringLiteral("02.04.2025"), QStringLiteral("10:00"), QStringLiteral("D"));
    depo.toplanti_ekle(uzl, QStringLiteral("11.03.2025"), QStringLiteral("11:00"), QStringLiteral("E"));

    const auto t = depo.toplantilari_getir_arb();
    ASSERT_EQ(t.size(), 3);
    // As text: "10.03.2025" sorts after "02.04.2025".
    EXPECT_EQ(t.at(0).saat, QStringLiteral("14:00"));
    EXPECT_EQ(t.at(0).whatsapp_gonderildi, 1);
    EXPECT_EQ(t.at(0).dosya_no, QStringLiteral("2025/A-1"));
    EXPECT_EQ(t.at(1).saat, QStringLiteral("09:00"));
    EXPECT_EQ(t.at(1).katilimcilar, QStringLiteral("A, B"));
    EXPECT_EQ(t.at(1).whatsapp_gonderildi, 0);
    EXPECT_EQ(t.at(2).tarih, QStringLiteral("02.04.2025"));
    const auto u = depo.toplantilari_getir_uzl();
    ASSERT_EQ(u.size(), 1);
    EXPECT_EQ(u.at(0).dosya_id, uzl);
    EXPECT_EQ(u.at(0).dosya_no, QStringLiteral("U-1"));

    // The creation time is set by the store and is not in the list, so it is read from the row:
    // day, month, year and the time in hours and minutes.
    const QString olusturma =
        depo.tek_deger(QStringLiteral("SELECT olusturma_tarihi FROM toplantilar WHERE id = 1")).toString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$"))
                    .match(olusturma)
                    .hasMatch())
        << olusturma.toStdString();
    // Yesterday is accepted as well, because midnight may pass between the insert and this check.
    EXPECT_TRUE(olusturma.startsWith(gun_metni(QDate::currentDate())) ||
                olusturma.startsWith(gun_metni(QDate::currentDate().addDays(-1))));

    TarafKaydi vekilli = ornek_taraf(QStringLiteral("Ayşe"));
    vekilli.telefon = QStringLiteral("0555");
    vekilli.vekil = QStringLiteral("Av. Can");
    vekilli.vekil_telefon = QStringLiteral("0544");
    depo.taraf_ekle(arb, vekilli);
    depo.taraf_ekle(arb, ornek_taraf(QStringLiteral("Burak")));
    depo.taraf_ekle(uzl, ornek_taraf(QStringLiteral("Başka")));
    // Only the parties of the asked file, in the order they were added; the third one belongs to
    // the other file. Name, phone and the details of the representative come through unchanged.
    const auto taraflar = depo.toplanti_taraflari_getir(arb);
    ASSERT_EQ(taraflar.size(), 2);
    EXPECT_EQ(taraflar.at(0).tur, QStringLiteral("Müşteki"));
    EXPECT_EQ(taraflar.at(0).ad_soyad, QStringLiteral("Ayşe"));
    EXPECT_EQ(taraflar.at(0).telefon, QStringLiteral("0555"));
    EXPECT_EQ(taraflar.at(0).vekil, QStringLiteral("Av. Can"));
    EXPECT_EQ(taraflar.at(0).vekil_telefon, QStringLiteral("0544"));
    EXPECT_EQ(taraflar.at(1).ad_soyad, QStringLiteral("Burak"));
}

// Two meetings on the same calendar day clash when they are at the same minute, and are close when
// they lie up to 45 minutes apart in either direction.
TEST_F(Notlar, CakismaTablosu) {
    const qint64 id = dosya(QStringLiteral("U-1"));
    // The outcome of one row: a hit in the first list, a hit in the second, or none.
    enum Sonuc { Ayni, Yakin, Yok };
    struct Vaka {
        QVariant kayitli_tarih;
        QVariant kayitli_saat;
        QString tarih;
        QString saat;
        Sonuc beklenen;
    };
    // Against 14:00, both 14:45 and 13:15 are exactly 45 minutes away and count as close, while
    // 14:46 is 46 away and does not. "10" alone means 10:00, and seconds are dropped. A time that
    // cannot be read, or NULL, is minute 0 of the day: so "14:xx" meets 00:00 and not 14:00, and a
    // NULL time is close to 00:45. Days are compared as dates where both can be read, otherwise as
    // text.
    const Vaka vakalar[] = {
        {QStringLiteral("01.03.2025"), QStringLiteral("14:00"), QStringLiteral("01.03.2025"),
         QStringLiteral("14:00"), Ayni},
        // one calendar day in three spellings
        {QStringLiteral("01.03.2025"), QStringLiteral("14:00"), QStringLiteral("1.3.2025"),
         QStringLiteral("14:00"), Ayni},
        {QStringLiteral("1.3.2025"), QStringLiteral("14:00"), QStringLiteral("01/03/2025"),
         QStringLiteral("14:00"), Ayni},
        {QStringLiteral("01/03/2025"), QStringLiteral("14:20"), QStringLiteral("01.03.2025"),
         QStringLiteral("14:00"), Yakin},
        {QStringLiteral(" 01.03.2025 "), QStringLiteral("14:00"), QStringLiteral("01.03.2025"),
         QStringLiteral("14:00"), Ayni},
        // minutes
        {QStringLiteral("01.03.2025"), QStringLiteral("14:45"), QStringLiteral("01.03.2025"),
         QStringLiteral("14:00"), Yakin},
        {QStringLiteral("01.03.2025"), QStringLiteral("13:15"), QStringLiteral("01.03.2025"),
         QStringLiteral("14:00"), Yakin},
        {QStringLiteral("01.03.2025"), QStringLiteral("14:46"), QStringLiteral("01.03.2025"),
         QStringLiteral("14:00"), Yok},
        {QStringLiteral("01.03.2025"), QStringLiteral("15:00"), QStringLiteral("01.03.2025"),
         QStringLiteral("14:00"), Yok},
        {QStringLiteral("01.03.2025"), QStringLiteral("9:30"), QStringLiteral("01.03.2025"),
         QStringLiteral("09:30"), Ayni},
        {QStringLiteral("01.03.2025"), QStringLiteral("10"), QStringLiteral("01.03.2025"),
         QStringLiteral("10:00"), Ayni},
        {QStringLiteral("01.03.2025"), QStringLiteral(" 10:00:59 "), QStringLiteral("01.03.2025"),
         QStringLiteral("10:00"), Ayni},
        // a time that is no number is minute 0
        {QStringLiteral("01.03.2025"), QStringLiteral("öğlen"), QStringLiteral("01.03.2025"),
         QStringLiteral("0:00"), Ayni},
        {QStringLiteral("01.03.2025"), QStringLiteral("öğlen"), QStringLiteral("01.03.2025"),
         QStringLiteral("00:30"), Yakin},
        {QStringLiteral("01.03.2025"), QStringLiteral("14:xx"), QStringLiteral("01.03.2025"),
         QStringLiteral("00:00"), Ayni},
        {QStringLiteral("01.03.2025"), QVariant(), QStringLiteral("01.03.2025"), QStringLiteral("00:45"),
         Yakin},
        {QStringLiteral("01.03.2025"), QStringLiteral("14:00"), QStringLiteral("01.03.2025"),
         QStringLiteral("saat"), Yok},
        // other days
        {QStringLiteral("02.03.2025"), QStringLiteral("14:00"), QStringLiteral("01.03.2025"),
         QStringLiteral("14:00"), Yok},
        {QStringLiteral("01.03.2024"), QStringLiteral("14:00"), QStringLiteral("01.03.2025"),
         QStringLiteral("14:00"), Yok},
        {QStringLiteral("01.03.2025"), QStringLiteral("14:00"), QStringLiteral("1.3.25"),
         QStringLiteral("14:00"), Yok},
        {QVariant(), QStringLiteral("14:00"), QStringLiteral("01.03.2025"), QStringLiteral("14:00"), Yok},
        // texts that are no dates meet only themselves
        {QStringLiteral("pazartesi"), QStringLiteral("14:00"), QStringLiteral("pazartesi"),
         QStringLiteral("14:00"), Ayni},
        {QStringLiteral("pazartesi"), QStringLiteral("14:00"), QStringLiteral("01.03.2025"),
         QStringLiteral("14:00"), Yok},
    };
    for (const Vaka& v : vakalar) {
        // Leaves exactly one stored meeting for each row of the table, so a hit can only come from
        // that row.
        depo.calistir(QStringLiteral("DELETE FROM toplantilar"));
        depo.calistir(QStringLiteral("INSERT INTO toplantilar (dosya_id, tarih, saat) VALUES (?, ?, ?)"),
                      {id, v.kayitli_tarih, v.kayitli_saat});
        const auto [ayni, yakin] = depo.toplanti_cakisma_kontrol(v.tarih, v.saat);
        const Sonuc sonuc = !ayni.isEmpty() ? Ayni : !yakin.isEmpty() ? Yakin : Yok;
        EXPECT_EQ(sonuc, v.beklenen) << v.kayitli_tarih.toString().toStdString() << " "
                                     << v.kayitli_saat.toString().toStdString() << " / "
                                     << v.tarih.toStdString() << " " << v.saat.toStdString();
        // One meeting may be in one of the two lists but never in both.
        EXPECT_LE(ayni.size() + yakin.size(), 1);
    }
}

// Clashes are looked for across files and modes, and a file can be left out of the search.
TEST_F(Notlar, CakismaListeleriVeHaricDosya) {
    const qint64 a = dosya(QStringLiteral("U-1"));
    DosyaKaydi d = ornek_dosya(QStringLiteral("x"));
    d.sorusturma_no = QStringLiteral("S-2");
    const qint64 b = depo.dosya_ekle(d);
    // Without this number the list must fall back on sorusturma_no, which is "S-2".
    depo.calistir(QStringLiteral("UPDATE dosyalar SET uzlastirma_no = NULL WHERE id = ?"), {b});
    const qint64 c = dosya(QStringLiteral("A-3"), QStringLiteral("Arabuluculuk")); // both modes clash
    // Seen from 14:00 on that day the five meetings are 0, +45, -45, +60 and 0 minutes away. So
    // two are at the same time, two are close, and the one at 15:00 is neither. The three
    // spellings of the date must count as one day.
    depo.toplanti_ekle(a, QStringLiteral("14.05.2025"), QStringLiteral("14:00"), {});
    depo.toplanti_ekle(b, QStringLiteral("14/05/2025"), QStringLiteral("14:45"), {});
    depo.toplanti_ekle(c, QStringLiteral("14.5.2025"), QStringLiteral("13:15"), {});
    depo.toplanti_ekle(a, QStringLiteral("14.05.2025"), QStringLiteral("15:00"), {});
    depo.toplanti_ekle(c, QStringLiteral("14.05.2025"), QStringLiteral("14:00"), {});

    auto [ayni, yakin] = depo.toplanti_cakisma_kontrol(QStringLiteral("14.05.2025"), QStringLiteral("14:00"));
    ASSERT_EQ(ayni.size(), 2);
    EXPECT_EQ(ayni.at(0).dosya_no, QStringLiteral("U-1"));
    EXPECT_EQ(ayni.at(1).dosya_no, QStringLiteral("A-3"));
    ASSERT_EQ(yakin.size(), 2);
    EXPECT_EQ(yakin.at(0).dosya_no, QStringLiteral("S-2")); // uzlastirma_no NULL: sorusturma_no
    // The hit carries the date as it was stored, not a unified spelling.
    EXPECT_EQ(yakin.at(0).tarih, QStringLiteral("14/05/2025"));
    EXPECT_EQ(yakin.at(0).saat, QStringLiteral("14:45"));
    EXPECT_EQ(yakin.at(1).dosya_no, QStringLiteral("A-3"));

    // The same search without file c: both of its meetings drop out, one from each list. This is
    // what a caller needs who must not be warned about the file's own meetings.
    std::tie(ayni, yakin) =
        depo.toplanti_cakisma_kontrol(QStringLiteral("14.05.2025"), QStringLiteral("14:00"), c);
    ASSERT_EQ(ayni.size(), 1);
    EXPECT_EQ(ayni.at(0).dosya_no, QStringLiteral("U-1"));
    ASSERT_EQ(yakin.size(), 1);
    EXPECT_EQ(yakin.at(0).dosya_no, QStringLiteral("S-2"));
}

TEST_F(Notlar, ToplantiTasimasiBirKezYapilir) {
    const qint64 arb = dosya(QStringLiteral("A-1"), QStringLiteral("Arabuluculuk"));
    const qint64 arb2 = dosya(QStringLiteral("A-2"), QStringLiteral("Arabuluculuk"));
    const qint64 uzl = dosya(QStringLiteral("U-1"));
    // The plain form: date and time on the line "Tarih:", the participants after their label on
    // the same line.
    depo.not_ekle(arb, QStringLiteral("01.03.2025"),
                  QStringLiteral("Toplantı\nTarih: 12.03.2025 14:30\nKatılımcılar: A, B"));
    // Windows line ends, extra blanks, no time, and the participants on the line below their
    // label. It must still give a meeting, at 00:00, and the mention of WhatsApp sets the flag.
    depo.not_ekle(arb, QStringLiteral("01.03.2025"),
                  QStringLiteral("TOPLANTI PLANLANDI\r\nTarih:  05.04.2025 \r\nWhatsApp ile bildirildi\r\n"
                                 "Katılımcılar:\r\n  C, D  \r\nson"));
    // A meeting note without a date line gives no meeting.
    depo.not_ekle(arb, QStringLiteral("01.03.2025"), QStringLiteral("Toplantı notu, tarihsiz"));
    // Unlike the participants, the date is not looked for on the next line, so this gives no
    // meeting either.
    depo.not_ekle(arb, QStringLiteral("01.03.2025"), QStringLiteral("Toplantı\nTarih:\n12.03.2025"));
    // Has a date line but is not a meeting note.
    depo.not_ekle(arb, QStringLiteral("01.03.2025"), QStringLiteral("olağan not\nTarih: 01.01.2025 10:00"));
    // A well-formed meeting note in a conciliation file: the move takes only mediation files.
    depo.not_ekle(uzl, QStringLiteral("01.03.2025"), QStringLiteral("Toplantı\nTarih: 12.03.2025 14:30"));
    // Already a meeting of its file: not made twice.
    depo.toplanti_ekle(arb2, QStringLiteral("20.03.2025"), QStringLiteral("10:00"), QStringLiteral("eski"));
    depo.not_ekle(arb2, QStringLiteral("01.03.2025"), QStringLiteral("Toplantı\nTarih: 20.03.2025 10:00"));

    // Of seven notes two are moved, the first two of the mediation file.
    EXPECT_EQ(depo.notlardan_toplantilari_migrate_et(), 2);
    const auto t =
        depo.sorgula(QStringLiteral("SELECT dosya_id, tarih, saat, katilimcilar, whatsapp_gonderildi "
                                    "FROM toplantilar ORDER BY id"))
            .satirlar;
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t.at(1), (QVariantList{arb, QStringLiteral("12.03.2025"), QStringLiteral("14:30"),
                                     QStringLiteral("A, B"), qlonglong(0)}));
    EXPECT_EQ(t.at(2), (QVariantList{arb, QStringLiteral("05.04.2025"), QStringLiteral("00:00"),
                                     QStringLiteral("C, D"), qlonglong(1)}));
    // The marker that the move was done. It is what makes the next call return at once with 0.
    EXPECT_EQ(depo.tek_deger(QStringLiteral("SELECT deger FROM ayarlar WHERE anahtar = ?"),
                             {QStringLiteral("toplanti_migration_v2_yapildi")}),
              QVariant(QStringLiteral("1")));
    EXPECT_EQ(satir_sayisi(depo, QStringLiteral("notlar")), 7); // the notes stay

    EXPECT_EQ(depo.notlardan_toplantilari_migrate_et(), 0);
    EXPECT_EQ(satir_sayisi(depo, QStringLiteral("toplantilar")), 3);

    // Without the marker (an earlier run that did not finish) a new run makes nothing twice.
    depo.calistir(QStringLiteral("DELETE FROM ayarlar"));
    // Without the marker the notes are read again, and the meetings already in the table have to
    // be recognised. The marker saves the work; this comparison is what prevents doubles.
    EXPECT_EQ(depo.notlardan_toplantilari_migrate_et(), 0);
    EXPECT_EQ(satir_sayisi(depo, QStringLiteral("toplantilar")), 3);
}

// The move is all or nothing: meetings and marker are written together or not at all.
TEST_F(Notlar, ToplantiTasimasiHatadaHicbirSeyBirakmaz) {
    const qint64 arb = dosya(QStringLiteral("A-1"), QStringLiteral("Arabuluculuk"));
    depo.not_ekle(arb, {}, QStringLiteral("Toplantı\nTarih: 12.03.2025 14:30"));
    depo.not_ekle(arb, {}, QStringLiteral("Toplantı\nTarih: 13.03.2025 09:00"));
    // Makes the second insert fail after the first has gone through, which is the case where half
    // of the work could be left behind.
    depo.calistir(QStringLiteral("CREATE TRIGGER ikinci_olmaz BEFORE INSERT ON toplantilar "
                                 "WHEN NEW.tarih = '13.03.2025' BEGIN SELECT RAISE(ABORT, 'dolu'); END"));
    EXPECT_EQ(depo.notlardan_toplantilari_migrate_et(), 0);
    EXPECT_EQ(satir_sayisi(depo, QStringLiteral("toplantilar")), 0);
    // No marker may be left either, or the next call would take the move for done and the meetings
    // would never be made.
    EXPECT_EQ(satir_sayisi(depo, QStringLiteral("ayarlar")), 0);

    depo.calistir(QStringLiteral("DROP TRIGGER ikinci_olmaz"));
    // With the obstacle gone, a new call moves both notes, so the failed attempt blocked nothing.
    EXPECT_EQ(depo.notlardan_toplantilari_migrate_et(), 2);
}

TEST_F(Notlar, Masraflar) {
    const qint64 id = dosya(QStringLiteral("U-1"));
    depo.masraf_ekle(id, QStringLiteral("posta"), 40.5);
    depo.masraf_ekle(id, QStringLiteral("fotokopi"), 12);
    depo.masraf_ekle(dosya(QStringLiteral("U-2")), QStringLiteral("başka"), 1);
    // An expense that is not finite is refused with an exception, whereas the fee methods of the
    // store return false.
    for (double kotu : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(depo.masraf_ekle(id, QStringLiteral("olmaz"), kotu), VeritabaniHatasi);
    }

    const auto m = depo.masraflari_getir(id);
    ASSERT_EQ(m.size(), 2);
    // The expense added last comes first.
    EXPECT_EQ(m.at(0).aciklama, QStringLiteral("fotokopi"));
    EXPECT_EQ(m.at(0).miktar, 12.0);
    EXPECT_EQ(m.at(1).aciklama, QStringLiteral("posta"));
    EXPECT_EQ(m.at(1).miktar, 40.5);
    const QString bugun = gun_metni(QDate::currentDate());
    EXPECT_EQ(m.at(0).tarih, bugun);
    EXPECT_EQ(m.at(1).tarih, bugun);
    // The amount was given as the whole number 12 and must still be stored as a floating-point
    // value.
    EXPECT_EQ(
        depo.tek_deger(QStringLiteral("SELECT typeof(miktar) FROM masraflar WHERE id = ?"), {m.at(0).id}),
        QVariant(QStringLiteral("real")));

    depo.masraf_sil(m.at(0).id);
    EXPECT_EQ(depo.masraflari_getir(id).size(), 1);
    // One expense is left in each of the two files, so the delete took a single row and the
    // refused amounts left none behind.
    EXPECT_EQ(satir_sayisi(depo, QStringLiteral("masraflar")), 2);
}

TEST(NotKaydi, YazimlarKayitBekletirOkumalarBekletmez) {
    test::GeciciOrtam ortam;
    {
        DBManager depo;
        // The readers share one store without a write, so if a single one asked for a save, the
        // check at the end would fail.
        depo.hatirlatma_bekleyen_notlar();
        depo.notlari_getir();
        depo.notlari_getir(1);
        depo.tum_notlari_getir_arb();
        depo.tum_notlari_getir_uzl();
        depo.toplantilari_getir_arb();
        depo.toplantilari_getir_uzl();
        depo.toplanti_cakisma_kontrol(QStringLiteral("01.01.2025"), QStringLiteral("10:00"));
        depo.toplanti_taraflari_getir(1);
        depo.masraflari_getir(1);
        EXPECT_FALSE(depo.kayit_bekliyor());
    }
    // Each of these must leave a save waiting, even where there is little to do: the deletes run
    // on empty tables, and the move of the meetings finds no notes.
    const std::function<void(DBManager&)> yazimlar[] = {
        [](DBManager& d) { d.not_ekle(1, QStringLiteral("01.01.2025"), QStringLiteral("n")); },
        [](DBManager& d) { d.not_sil(1); },
        [](DBManager& d) { d.toplanti_ekle(1, QStringLiteral("01.01.2025"), QStringLiteral("10:00"), {}); },
        [](DBManager& d) { d.notlardan_toplantilari_migrate_et(); },
        [](DBManager& d) { d.masraf_ekle(1, QStringLiteral("m"), 1.0); },
        [](DBManager& d) { d.masraf_sil(1); },
    };
    int i = 0;
    for (const auto& yaz : yazimlar) {
        // A database of its own for each writer, so the waiting save cannot stem from the one
        // before.
        DBManager depo(QStringLiteral("taze%1.db").arg(i++));
        yaz(depo);
        EXPECT_TRUE(depo.kayit_bekliyor()) << i;
    }
}

// On a closed store only not_sil() and the move of the meetings report failure by their return
// value. The other calls here throw, reads included, so their callers must be ready to catch.
TEST(NotKaydi, KapaliDepo) {
    test::GeciciOrtam ortam;
    DBManager depo;
    depo.shutdown();
    EXPECT_FALSE(depo.not_sil(1));
    EXPECT_EQ(depo.notlardan_toplantilari_migrate_et(), 0);
    EXPECT_THROW(depo.not_ekle(1, {}, {}), VeritabaniHatasi);
    EXPECT_THROW(depo.hatirlatma_bekleyen_notlar(), VeritabaniHatasi);
    EXPECT_THROW(depo.notlari_getir(), VeritabaniHatasi);
    EXPECT_THROW(depo.tum_notlari_getir_arb(), VeritabaniHatasi);
    EXPECT_THROW(depo.toplantilari_getir_uzl(), VeritabaniHatasi);
    EXPECT_THROW(depo.toplanti_ekle(1, {}, {}, {}), VeritabaniHatasi);
    EXPECT_THROW(depo.toplanti_cakisma_kontrol({}, {}), VeritabaniHatasi);
    EXPECT_THROW(depo.toplanti_taraflari_getir(1), VeritabaniHatasi);
    EXPECT_THROW(depo.masraf_ekle(1, {}, 1.0), VeritabaniHatasi);
    EXPECT_THROW(depo.masraflari_getir(1), VeritabaniHatasi);
    EXPECT_THROW(depo.masraf_sil(1), VeritabaniHatasi);
}

} // namespace

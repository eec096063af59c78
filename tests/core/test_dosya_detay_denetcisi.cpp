// The writing sequences of the detail pages against the real store and an archive under a temporary HOME:
// saving the card, closing into the archive (saved first, the stored number's folder, a folder shared with
// another file), the deadline-and-fee save of both modes, the expense entry, and the parties panel's
// remembered party.
#include "core/araclar/arsiv.h"
#include "core/araclar/atomik_yazici.h"
#include "core/modeller/dosya_detay_denetcisi.h"
#include "core/modeller/taraf_paneli_modeli.h"
#include "core/veritabani/dbmanager.h"
#include "depo_ornekleri.h"
#include "support/gecici_klasor.h"
#include "support/model_denetimi.h"
#include "support/qt_yazdir.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>

using namespace mirvelta;
using namespace mirvelta::test;

namespace {

// Each test gets its own fixture object, and with it a new store and archive, so ids, numbers and
// triggers do not carry over from one test to the next.
class DetayDenetcisi : public ::testing::Test {
protected:
    const DetayTanimi& arb = detay_tanimi(CalismaModu::Arabuluculuk);
    const DetayTanimi& uzl = detay_tanimi(CalismaModu::Uzlastirma);

    // Returns the id of the new row. Numbers need not be unique: a test below adds the same one
    // three times.
    qint64 dosya(const QString& no, const QString& mod) { return depo_.dosya_ekle(ornek_dosya(no, mod)); }
    // Builds the card from the stored row, as a page with no edits would hold it. The row is
    // dereferenced unchecked, so the id must exist.
    DetayKarti kart(const DetayTanimi& t, qint64 id) {
        return kart_doldur(t, *depo_.dosya_detay_getir(id).first);
    }
    // Reads the row from the store again on each call. A copy taken before a save shows the old
    // values and has to be fetched anew.
    DosyaDetaySatiri satir(qint64 id) { return *depo_.dosya_detay_getir(id).first; }

    // Must stay above depo_. Members are built in the order of declaration and destroyed in
    // reverse, so the temporary HOME exists before the store opens and outlives it.
    GeciciOrtam ortam_;
    DBManager depo_;
};

} // namespace

TEST_F(DetayDenetcisi, KaydetKartiYazar) {
    const qint64 id = dosya(QStringLiteral("2024/1"), MOD_ARABULUCULUK);
    // Writes the columns directly, past the card, to create a row with older contents. The card
    // has to be filled after this, or it would not carry them.
    depo_.calistir(
        QStringLiteral("UPDATE dosyalar SET esas_no = 'X', arabulucu_turu = 'İş Hukuku' WHERE id = ?"), {id});
    const DetayKarti k = kart(arb, id);
    const DetaySonucu s = dosya_kaydet(depo_, arb, id, k);
    ASSERT_TRUE(s.basarili) << s.mesaj.toStdString();
    EXPECT_EQ(s.mesaj, QStringLiteral("Arabuluculuk dosyası güncellendi."));
    const DosyaDetaySatiri r = satir(id);
    // The card takes the old docket text as the dispute, so after the save "X" is in suc and
    // esas_no is empty. The older mediator type "İş Hukuku" is likewise replaced by its present
    // wording.
    EXPECT_EQ(r.suc, QStringLiteral("X"));
    EXPECT_EQ(r.esas_no, QStringLiteral(""));
    EXPECT_EQ(r.arabulucu_turu, QStringLiteral("İşçi işveren uyuşmazlıkları"));
    EXPECT_EQ(r.sonuc, QStringLiteral("Açık"));

    // From here on each update of the table fails with the text "deneme hatası", and the answer
    // has to pass that text on instead of a general message.
    hata_tetikleyici(depo_, QStringLiteral("guncelleme_yok"), QStringLiteral("BEFORE UPDATE ON dosyalar"));
    const DetaySonucu h = dosya_kaydet(depo_, arb, id, k);
    EXPECT_FALSE(h.basarili);
    EXPECT_TRUE(h.mesaj.contains(QStringLiteral("deneme hatası")));
}

TEST_F(DetayDenetcisi, KapatmaKlasorYokken) {
    const qint64 id = dosya(QStringLiteral("2024/2"), MOD_UZLASTIRMA);
    // The date is handed in as today's, so the result does not depend on the day the test runs. No
    // archive folder was made, and the file is closed all the same.
    const KapatmaSonucu s = dosya_kapat(depo_, uzl, id, kart(uzl, id), QDate(2025, 1, 14));
    EXPECT_EQ(s.durum, KapatmaSonucu::Durum::Tamam);
    EXPECT_EQ(s.mesaj, QStringLiteral("Dosya kapatıldı (Klasör bulunamadığı için taşınamadı)."));
    // The card had no closing date, so today's is filled in, stored, and returned for the page to
    // show.
    EXPECT_EQ(s.kapanma_tarihi, QStringLiteral("14.01.2025"));
    const DosyaDetaySatiri r = satir(id);
    EXPECT_EQ(r.durum, QStringLiteral("Kapalı"));
    EXPECT_EQ(r.kapanma_tarihi, QStringLiteral("14.01.2025"));
}

TEST_F(DetayDenetcisi, KapatmaSaklananNumaraninKlasorunuTasir) {
    const qint64 id = dosya(QStringLiteral("2024/500"), MOD_ARABULUCULUK);
    const auto klasor = ArchiveManager::klasor_olustur(QStringLiteral("2024/500"), QStringLiteral("Ankara"),
                                                       {}, MOD_ARABULUCULUK);
    ASSERT_TRUE(klasor);
    DetayKarti k = kart(arb, id);
    // The number edited on screen is stored, but the folder of the stored number is the one that moves.
    k.alanlar["uzlastirma_no"] = QStringLiteral("2024/999");
    // Digits without dots are accepted: "01022024" is stored as 01.02.2024.
    k.alanlar["kapanma_tarihi"] = QStringLiteral("01022024");
    const KapatmaSonucu s = dosya_kapat(depo_, arb, id, k, QDate(2025, 1, 14));
    ASSERT_EQ(s.durum, KapatmaSonucu::Durum::Tamam) << s.mesaj.toStdString();
    // The card brought its own closing date, so no date was filled in and there is none to report.
    EXPECT_TRUE(s.kapanma_tarihi.isEmpty());
    EXPECT_TRUE(s.mesaj.startsWith(QStringLiteral("Dosya arşive taşındı:\n")));
    // The folder must be moved, not copied, so nothing may be left at the old path.
    EXPECT_FALSE(QFileInfo::exists(*klasor));
    // A slash cannot be part of a folder name, so number and place give "2024-500 - Ankara".
    EXPECT_TRUE(QFileInfo(QDir(ArchiveManager::get_kapali_klasor(MOD_ARABULUCULUK))
                              .filePath(QStringLiteral("2024-500 - Ankara")))
                    .isDir());
    const DosyaDetaySatiri r = satir(id);
    EXPECT_EQ(r.uzlastirma_no, QStringLiteral("2024/999"));
    EXPECT_EQ(r.kapanma_tarihi, QStringLiteral("01.02.2024"));
    EXPECT_EQ(r.durum, QStringLiteral("Kapalı"));

    // Closing again: the folder is already among the closed files.
    const KapatmaSonucu tekrar = dosya_kapat(depo_, arb, id, kart(arb, id), QDate(2025, 1, 14));
    EXPECT_EQ(tekrar.durum, KapatmaSonucu::Durum::Tamam);
}

TEST_F(DetayDenetcisi, KapatmaBaskaDosyaninKlasorunuTasimaz) {
    const qint64 a = dosya(QStringLiteral("12"), MOD_UZLASTIRMA);
    // Same number and same mode as the first file, so the one folder belongs to both. Moving it
    // would take the second file's documents away while that file is still open.
    dosya(QStringLiteral("12"), MOD_UZLASTIRMA);
    dosya(QStringLiteral("12"), MOD_ARABULUCULUK); // another mode does not count
    const auto klasor = ArchiveManager::klasor_olustur(QStringLiteral("12"), QStringLiteral("Ankara"));
    ASSERT_TRUE(klasor);
    const KapatmaSonucu s = dosya_kapat(depo_, uzl, a, kart(uzl, a), QDate(2025, 1, 14));
    // Leaving the folder in place is not an error. The file is closed, and the message tells the
    // user why nothing moved.
    EXPECT_EQ(s.durum, KapatmaSonucu::Durum::Tamam);
    EXPECT_TRUE(s.mesaj.contains(QStringLiteral("başka bir dosyaya da ait")));
    EXPECT_TRUE(QFileInfo(*klasor).isDir());
    EXPECT_EQ(satir(a).durum, QStringLiteral("Kapalı"));
}

TEST_F(DetayDenetcisi, KayitBasarisizsaKlasorTasinmaz) {
    const qint64 id = dosya(QStringLiteral("7"), MOD_UZLASTIRMA);
    const auto klasor = ArchiveManager::klasor_olustur(QStringLiteral("7"), QStringLiteral("Ankara"));
    ASSERT_TRUE(klasor);
    // The status change fails after the card was written: neither stays, nothing moves.
    hata_tetikleyici(depo_, QStringLiteral("durum_yok"),
                     QStringLiteral("BEFORE UPDATE OF durum ON dosyalar"));
    // The card and the status are written as one unit before the folder is touched. If the order
    // were turned round, a failed save would leave an open file with its folder among the closed
    // ones.
    const KapatmaSonucu s = dosya_kapat(depo_, uzl, id, kart(uzl, id), QDate(2025, 1, 14));
    EXPECT_EQ(s.durum, KapatmaSonucu::Durum::KayitHatasi);
    EXPECT_TRUE(s.mesaj.contains(QStringLiteral("deneme hatası")));
    // A date is reported only if it was stored. Otherwise the page would show a closing date for a
    // file that is still open.
    EXPECT_TRUE(s.kapanma_tarihi.isEmpty());
    EXPECT_TRUE(QFileInfo(*klasor).isDir());
    const DosyaDetaySatiri r = satir(id);
    EXPECT_EQ(r.durum, QStringLiteral("Açık"));
    // A null column and an empty text both count as no date.
    EXPECT_EQ(r.kapanma_tarihi.value_or(QString()), QString());

    // No row has the id 999, so this close is refused before the empty card matters.
    const KapatmaSonucu yok = dosya_kapat(depo_, uzl, 999, {}, QDate(2025, 1, 14));
    EXPECT_EQ(yok.durum, KapatmaSonucu::Durum::KayitHatasi);
    EXPECT_EQ(yok.mesaj, QStringLiteral("Dosya bulunamadı"));
}

TEST_F(DetayDenetcisi, SureUcretKaydi) {
    const qint64 u = dosya(QStringLiteral("1"), MOD_UZLASTIRMA);
    // The amount is kept as typed and also read as a number. In "1.250,50 TL" the dot groups
    // thousands and the comma marks decimals, which gives 1250.5 as the collected sum because the
    // state is "Ödendi".
    ASSERT_TRUE(
        sure_ucret_kaydet(depo_, uzl, u, 0, 0, QStringLiteral("1.250,50 TL"), QStringLiteral("Ödendi"))
            .basarili);
    DosyaDetaySatiri r = satir(u);
    EXPECT_EQ(r.ek_sure_1, 0);
    EXPECT_EQ(r.ucret_miktari, QStringLiteral("1.250,50 TL"));
    EXPECT_DOUBLE_EQ(r.ucret_tahsil_edilen, 1250.5);
    EXPECT_TRUE(sure_ucret_kaydet(depo_, uzl, u, 1, 1, QStringLiteral("792.41"), QStringLiteral("Bekliyor"))
                    .basarili);
    // The earlier copy still holds the values from before the second save.
    r = satir(u);
    EXPECT_EQ(r.ek_sure_1, 1);
    EXPECT_EQ(r.ek_sure_2, 1);

    // Mediation keeps the flags stored on the file.
    const qint64 a = dosya(QStringLiteral("2"), MOD_ARABULUCULUK);
    // Both flags are set in the store, while the call below passes zeros. They must still be 1
    // afterwards, since in this mode the passed values are not used.
    depo_.calistir(QStringLiteral("UPDATE dosyalar SET ek_sure_1 = 1, ek_sure_2 = 1 WHERE id = ?"), {a});
    const DetaySonucu s =
        sure_ucret_kaydet(depo_, arb, a, 0, 0, QStringLiteral("500"), QStringLiteral("Bekliyor"));
    ASSERT_TRUE(s.basarili);
    r = satir(a);
    EXPECT_EQ(r.ek_sure_1, 1);
    EXPECT_EQ(r.ek_sure_2, 1);
    EXPECT_EQ(r.ucret_miktari, QStringLiteral("500"));

    // A missing file and a failing store give an answer the dialog shows; nothing is stored.
    EXPECT_FALSE(
        sure_ucret_kaydet(depo_, uzl, 999, 0, 0, QStringLiteral("1"), QStringLiteral("Ödendi")).basarili);
    hata_tetikleyici(depo_, QStringLiteral("ucret_yok"), QStringLiteral("BEFORE UPDATE ON dosyalar"));
    const DetaySonucu h =
        sure_ucret_kaydet(depo_, uzl, u, 0, 0, QStringLiteral("1"), QStringLiteral("Ödendi"));
    EXPECT_FALSE(h.basarili);
    EXPECT_FALSE(h.mesaj.isEmpty());
    // The fee is still the one from the last save that worked, not the "1" of the failed call.
    EXPECT_EQ(satir(u).ucret_miktari, QStringLiteral("792.41"));
}

TEST_F(DetayDenetcisi, MasrafEkleme) {
    const qint64 id = dosya(QStringLiteral("3"), MOD_UZLASTIRMA);
    // A comma is accepted as the decimal sign, so "12,5" is stored as 12.5.
    EXPECT_TRUE(masraf_ekle_metinden(depo_, id, QStringLiteral("Posta"), QStringLiteral("12,5")).basarili);
    const auto m = depo_.masraflari_getir(id);
    ASSERT_EQ(m.size(), 1);
    EXPECT_DOUBLE_EQ(m.first().miktar, 12.5);
    // Being readable as a number is not enough. "inf" names an infinite value and "1e400" is
    // beyond the range of a double; a stored infinity would spoil any total it was added to.
    for (const char* kotu : {"abc", "inf", "1e400", ""}) {
        const DetaySonucu s = masraf_ekle_metinden(depo_, id, QStringLiteral("x"), QString::fromUtf8(kotu));
        EXPECT_FALSE(s.basarili) << kotu;
        EXPECT_EQ(s.mesaj, QStringLiteral("Tutar sayı olmalı."));
    }
    // Only the first, valid expense is there, so the refused ones left no row behind.
    EXPECT_EQ(depo_.masraflari_getir(id).size(), 1);
}

TEST_F(DetayDenetcisi, TarafPaneliHatirlananKisi) {
    const qint64 a = dosya(QStringLiteral("A"), MOD_ARABULUCULUK);
    const qint64 b = dosya(QStringLiteral("B"), MOD_ARABULUCULUK);
    // The e-mail is the value to watch: the mediation form has no field for it, so an update built
    // from the form alone would erase it.
    TarafKaydi t = ornek_taraf(QStringLiteral("Ali"));
    t.vekil_mail = QStringLiteral("avukat@ornek.com.tr");
    depo_.taraf_ekle(a, t);
    depo_.taraf_ekle(a, ornek_taraf(QStringLiteral("Veli")));
    TarafPaneliModeli p(arb, [this]() -> DBManager& { return depo_; });
    test::model_denetle(p.tablo());

    // No file: EKLE does nothing.
    EXPECT_FALSE(p.ekle({}));
    ASSERT_TRUE(p.dosya_yukle(a));
    ASSERT_EQ(p.tablo().rowCount(), 2);
    // The first column is a running number that starts at 1, not the party's id, so the second row
    // shows "2".
    EXPECT_EQ(p.tablo().degerler(1).value(0), QStringLiteral("2"));
    // Choosing a row does two things: it returns the filled form and it remembers the party that
    // update and delete will act on.
    const auto form = p.sec(0);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->value("ad_soyad"), QStringLiteral("Ali"));

    // The update keeps the stored columns the mediation form has no field for.
    TarafFormu f = *form;
    f["ad_soyad"] = QStringLiteral("Ali Can");
    // The form carries no id. The update goes to the party remembered by the last choice.
    ASSERT_TRUE(p.guncelle(f));
    TarafSatiri ali = depo_.dosya_detay_getir(a).second.first();
    EXPECT_EQ(ali.ad_soyad, QStringLiteral("Ali Can"));
    EXPECT_EQ(ali.vekil_mail, QStringLiteral("avukat@ornek.com.tr"));
    EXPECT_EQ(ali.baba_adi, QStringLiteral("Ali"));
    EXPECT_EQ(ali.dogum_tarihi, QStringLiteral("01.01.1980"));
    // The party stays chosen after an update, so it can be edited again without a new click.
    EXPECT_TRUE(p.secili_taraf_id());

    // Loading file B forgets the party of file A.
    ASSERT_TRUE(p.dosya_yukle(b));
    EXPECT_FALSE(p.secili_taraf_id());
    // The form still holds the values of file A's party. With nothing remembered the update is
    // refused, so old text on screen cannot reach a party of either file.
    EXPECT_FALSE(p.guncelle(f));
    EXPECT_FALSE(p.sil());
    // The refused delete left both parties of file A in place.
    EXPECT_EQ(depo_.dosya_detay_getir(a).second.size(), 2);
    // An empty form adds a party with empty texts to the shown file; numbers restart at 1.
    ASSERT_TRUE(p.ekle({}));
    const auto bt = depo_.dosya_detay_getir(b).second;
    ASSERT_EQ(bt.size(), 1);
    EXPECT_EQ(bt.first().ad_soyad, QStringLiteral(""));
    EXPECT_EQ(p.tablo().degerler(0).value(0), QStringLiteral("1"));

    // A failing reload keeps the table of the last complete load.
    ASSERT_TRUE(p.dosya_yukle(a));
    // Renaming the table makes the party query fail while the files table can still be read, so
    // the load breaks partway.
    depo_.calistir(QStringLiteral("ALTER TABLE taraflar RENAME TO taraflar_eski"));
    QString hata;
    EXPECT_FALSE(p.dosya_yukle(a, &hata));
    EXPECT_FALSE(hata.isEmpty());
    // These are the two rows of file A. The table is replaced only after a complete read, so a
    // failure does not leave it empty or half filled.
    EXPECT_EQ(p.tablo().rowCount(), 2);
    // The steps below add and read parties again, so the table needs its old name back.
    depo_.calistir(QStringLiteral("ALTER TABLE taraflar_eski RENAME TO taraflar"));

    // Conciliation keeps the stored e-mail too and takes father, mother and birth date from the form.
    const qint64 c = dosya(QStringLiteral("C"), MOD_UZLASTIRMA);
    depo_.taraf_ekle(c, t);
    TarafPaneliModeli u(uzl, [this]() -> DBManager& { return depo_; });
    test::model_denetle(u.tablo());
    ASSERT_TRUE(u.dosya_yukle(c));
    auto uf = u.sec(0);
    ASSERT_TRUE(uf);
    // In this mode the form does have a field for the father, so a change to it is stored, unlike
    // in the mediation panel above.
    EXPECT_EQ(uf->value("baba"), QStringLiteral("Ali"));
    (*uf)["baba"] = QStringLiteral("Hasan");
    ASSERT_TRUE(u.guncelle(*uf));
    const TarafSatiri ct = depo_.dosya_detay_getir(c).second.first();
    EXPECT_EQ(ct.baba_adi, QStringLiteral("Hasan"));
    EXPECT_EQ(ct.vekil_mail, QStringLiteral("avukat@ornek.com.tr"));
}

TEST_F(DetayDenetcisi, TasimaHatasindaDosyaKapaliKlasorYerinde) {
    const qint64 id = dosya(QStringLiteral("44"), MOD_UZLASTIRMA);
    const auto klasor = ArchiveManager::klasor_olustur(QStringLiteral("44"), QStringLiteral("Ankara"));
    ASSERT_TRUE(klasor);
    // A file where the closed-files folder should be: the move cannot happen.
    ASSERT_TRUE(dosya_yaz(ArchiveManager::get_kapali_klasor(MOD_UZLASTIRMA), "engel"));
    const KapatmaSonucu s = dosya_kapat(depo_, uzl, id, kart(uzl, id), QDate(2025, 1, 14));
    // This state differs from KayitHatasi: the save went through and only the move failed. The
    // record is not rolled back, so the file is closed while its folder stays where it was.
    EXPECT_EQ(s.durum, KapatmaSonucu::Durum::TasimaHatasi);
    EXPECT_TRUE(s.mesaj.contains(QStringLiteral("Taşıma Hatası: "))) << s.mesaj.toStdString();
    EXPECT_TRUE(QFileInfo(*klasor).isDir());
    EXPECT_EQ(satir(id).durum, QStringLiteral("Kapalı"));
}

TEST_F(DetayDenetcisi, DiskeYazilamayanKayitIslemiIletisindeSoylenir) {
    // A full disk under the database file: the edit and the close succeed in memory and their own
    // messages say so with the system's reason; with room again the messages are the plain ones.
    const QString dolu = qt_error_string(ENOSPC);
    const qint64 id = dosya(QStringLiteral("2024/60"), MOD_ARABULUCULUK);
    const QString db = depo_.db_path();
    // The fault hits only the write step on the database file; zero lets other steps and files
    // pass. The target is compared as an absolute path, since another spelling of the same file
    // would not match.
    yazma_arizasi_ayarla([db](YazmaAdimi adim, const QString& hedef, qint64) {
        return adim == YazmaAdimi::Yaz && hedef == QFileInfo(db).absoluteFilePath() ? ENOSPC : 0;
    });
    const DetaySonucu s = dosya_kaydet(depo_, arb, id, kart(arb, id));
    const KapatmaSonucu k = dosya_kapat(depo_, arb, id, kart(arb, id), QDate(2025, 1, 14));
    // The fault has to be lifted before the last save of this test, which expects a plain message.
    yazma_arizasi_ayarla({});
    // A failed disk write does not make the save a failure, because the change is held in memory.
    // The warning is added after the usual message instead of replacing it.
    EXPECT_TRUE(s.basarili);
    // The reason is compared with the system's own text for ENOSPC, so the check does not depend
    // on the language of the machine.
    EXPECT_TRUE(s.mesaj.startsWith(QStringLiteral("Arabuluculuk dosyası güncellendi.\n\n⚠️ Veritabanı dosyası "
                                                  "diske yazılamadı: ") + dolu))
        << s.mesaj.toStdString();
    EXPECT_EQ(k.durum, KapatmaSonucu::Durum::Tamam);
    EXPECT_TRUE(k.mesaj.contains(QStringLiteral("diske yazılamadı: ") + dolu)) << k.mesaj.toStdString();
    EXPECT_TRUE(k.mesaj.contains(QStringLiteral("bellekte tutuluyor")));
    EXPECT_EQ(satir(id).durum, QStringLiteral("Kapalı"));

    EXPECT_EQ(dosya_kaydet(depo_, arb, id, kart(arb, id)).mesaj, QStringLiteral("Arabuluculuk dosyası güncellendi."));
}

TEST_F(DetayDenetcisi, TemizleninceBosKalanNumaraKaydedilmez) {
    const qint64 id = dosya(QStringLiteral("2024/61"), MOD_UZLASTIRMA);
    // Cleaning leaves nothing of these three texts, so no folder name could be made from them.
    for (const char* kotu : {"..", "*", "  "}) {
        // A new card for each round, so one bad number does not carry over into the next.
        DetayKarti k = kart(uzl, id);
        k.alanlar[QStringLiteral("uzlastirma_no")] = QString::fromUtf8(kotu);
        const DetaySonucu s = dosya_kaydet(depo_, uzl, id, k);
        EXPECT_FALSE(s.basarili) << kotu;
        EXPECT_TRUE(s.mesaj.startsWith(QStringLiteral("Dosya numarası"))) << s.mesaj.toStdString();
        // Closing saves the card first and so has to refuse the same numbers with the same
        // message.
        const KapatmaSonucu c = dosya_kapat(depo_, uzl, id, k, QDate(2025, 1, 14));
        EXPECT_TRUE(c.mesaj.startsWith(QStringLiteral("Dosya numarası"))) << c.mesaj.toStdString();
        EXPECT_EQ(satir(id).uzlastirma_no, QStringLiteral("2024/61")) << kotu;
        // A refused number must stop the whole close; neither the number nor the status may
        // change.
        EXPECT_NE(satir(id).durum, QStringLiteral("Kapalı")) << kotu;
    }
}

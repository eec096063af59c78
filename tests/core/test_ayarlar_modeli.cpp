// The settings page's rules without a window: presets, texts, template lists, pruning and leftovers, the
// local backup and restore, the update check's state and the Drive status line.
#include "core/araclar/atomik_yazici.h"
#include "core/modeller/ayarlar_modeli.h"
#include "core/sabitler.h"
#include "core/veritabani/dbmanager.h"
#include "support/gecici_klasor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <algorithm>

#include <gtest/gtest.h>

#include <cerrno>

using namespace mirvelta;
using namespace mirvelta::ayarlar;

namespace {

// Each pair fixes one rule for the typed day count: a fraction is cut, not rounded (7.9 gives 7,
// not 8), the result is held between 1 and 30 (45 gives 30, -3 gives 1), spaces around the number
// are ignored, and text that is no number, or none at all, gives 5.
TEST(AyarlarKurallari, UyariGunuOnAyari) {
    const std::pair<const char*, int> durumlar[] = {{"7.9", 7}, {"45", 30}, {"0", 1},  {"abc", 5},
                                                    {"", 5},    {"5", 5},   {"-3", 1}, {" 12 ", 12}};
    for (const auto& [metin, beklenen] : durumlar) {
        EXPECT_EQ(uyari_gunu_oku(QString::fromUtf8(metin)), beklenen) << metin;
    }
    EXPECT_EQ(gun_metni(12), QStringLiteral("12 Gün"));
    EXPECT_EQ(uyari_kaydedildi_metni(12), QStringLiteral("Uyarı limiti 12 gün olarak ayarlandı."));
    EXPECT_EQ(tema_degeri(QStringLiteral("☀️ Gündüz")), QStringLiteral("light"));
    EXPECT_EQ(tema_degeri(QStringLiteral("🌑 Gece")), QStringLiteral("dark"));
    // The size must be asserted first, because the next checks index into the palette; they also
    // pin its order, so inserting a colour before the fifth entry breaks them.
    ASSERT_EQ(vurgu_paleti().size(), 8);
    EXPECT_STREQ(vurgu_paleti()[4].baslik, "Turkuaz");
    EXPECT_STREQ(vurgu_paleti()[4].ana, "#16a085");
}

// The unit is picked from the byte count before rounding: 1'048'575 is one byte short of a
// megabyte, so it stays in KB and its 1023.999 rounds up to "1024.0 KB". MB has two decimals, KB
// has one, and zero is shown in KB as well.
TEST(AyarlarKurallari, BoyutMetinleri) {
    const std::pair<qint64, const char*> durumlar[] = {
        {1'572'864, "1.50 MB"}, {2'048, "2.0 KB"}, {1'048'575, "1024.0 KB"}, {0, "0.0 KB"}, {1'048'576, "1.00 MB"}};
    for (const auto& [bayt, beklenen] : durumlar) {
        EXPECT_EQ(boyut_metni(bayt), QString::fromUtf8(beklenen)) << bayt;
    }
}

TEST(AyarlarKurallari, MesajSablonlariVeVarsayilanlar) {
    const auto& l = mesaj_sablonlari();
    // Stops the test on a wrong count, since the fixed indices below would otherwise read past the
    // list. Those indices also fix the order of the entries.
    ASSERT_EQ(l.size(), 8);
    EXPECT_EQ(l[0].anahtar.anahtar(), QStringLiteral("wp_tmpl_davet_arabuluculuk"));
    EXPECT_EQ(l[3].anahtar.anahtar(), QStringLiteral("toplanti_whatsapp_sablonu_arabuluculuk"));
    EXPECT_EQ(l[7].anahtar.anahtar(), QStringLiteral("toplanti_whatsapp_sablonu_uzlastirma"));
    // The defaults are the settings keys' own (one source with the WhatsApp pop-up and the wizard).
    EXPECT_EQ(mesaj_kutusu_metni(std::nullopt, l[7].anahtar), ayar::TOPLANTI_WHATSAPP_SABLONU_UZLASTIRMA.varsayilan());
    EXPECT_EQ(ayar::TOPLANTI_WHATSAPP_SABLONU_UZLASTIRMA.varsayilan().count(QLatin1Char('\n')), 10);
    // Stored empty stays empty.
    EXPECT_EQ(mesaj_kutusu_metni(QString(), l[0].anahtar), QString());
    // Only the outer white space goes; the blank line between the two paragraphs belongs to the
    // message and has to survive saving.
    EXPECT_EQ(mesaj_kayit_metni(QStringLiteral("\n  Sayın {kisi},\n\nİyi günler.  \n\n")),
              QStringLiteral("Sayın {kisi},\n\nİyi günler."));
}

// The address check is no format check: an empty field and free text both pass. It refuses
// characters that do not belong on a single line, since a line break could start a mail header of
// its own, as the Bcc sample shows.
TEST(AyarlarKurallari, MailAdresiVeGizliAlanlar) {
    EXPECT_FALSE(mail_kullanici_hatasi(QStringLiteral("arabulucu@gmail.com")));
    EXPECT_FALSE(mail_kullanici_hatasi(QString()));
    EXPECT_FALSE(mail_kullanici_hatasi(QStringLiteral("herhangi bir biçim")));
    // The second sample ends in a line break and is still an error, so the check must see the raw
    // text; trimming it first would hide the break.
    for (const char* kotu : {"a@b.c\r\nBcc: x@y.z", "a@b.c\n", "a\tb@c.d", "a\x01@b.c"}) {
        EXPECT_TRUE(mail_kullanici_hatasi(QString::fromUtf8(kotu))) << kotu;
    }
    // U+2028 is a line separator but not an ASCII control character, so a test for codes below
    // 0x20 alone would let it through.
    EXPECT_TRUE(mail_kullanici_hatasi(QString(QChar(0x2028))));

    using T = GizliAlanKarari::Tur;
    // An empty field alone does not erase a stored secret: the flag decides between keeping it
    // (false) and deleting it (true).
    EXPECT_EQ(gizli_alan_karari(QString(), false).tur, T::Koru);
    EXPECT_EQ(gizli_alan_karari(QString(), true).tur, T::Sil);
    // Typed text wins over the flag: with true, which deletes when the field is empty, the new
    // value is still written.
    const auto yaz = gizli_alan_karari(QStringLiteral("yeni"), true);
    EXPECT_EQ(yaz.tur, T::Yaz);
    EXPECT_EQ(yaz.deger, QStringLiteral("yeni"));
}

TEST(AyarlarKurallari, SablonListeleriKataloglardan) {
    const auto arb = sablon_dugmeleri(CalismaModu::Arabuluculuk);
    const auto uzl = sablon_dugmeleri(CalismaModu::Uzlastirma);
    // Counts the buttons whose sol equals the argument, so the two calls for a mode add up to its
    // whole list: 10 + 15 for the first mode, 14 + 4 for the second.
    auto say = [](const QList<SablonDugmesi>& l, bool sol) {
        return std::count_if(l.begin(), l.end(), [sol](const SablonDugmesi& d) { return d.sol == sol; });
    };
    EXPECT_EQ(say(arb, true), 10);
    EXPECT_EQ(say(arb, false), 15);
    EXPECT_EQ(say(uzl, true), 14);
    EXPECT_EQ(say(uzl, false), 4);
    EXPECT_EQ(arb.front().baslik, QStringLiteral("📨 Davet - İşçi"));
    EXPECT_EQ(arb.front().dosya, QStringLiteral("Sablon_Arb_Davet_Isci.udf"));
    EXPECT_EQ(uzl.front().baslik, QStringLiteral("📝 Teklif Formu"));
    for (const SablonDugmesi& d : arb) {
        EXPECT_FALSE(d.word);
    }
    // In this mode word and sol go together, while the loop above expects no word button at all in
    // the other mode.
    for (const SablonDugmesi& d : uzl) {
        EXPECT_EQ(d.word, d.sol) << d.dosya.toStdString();
    }
    // Every button names a template the program ships, and has a caption of its own.
    const QString kaynak = QString::fromUtf8(MIRVELTA_KAYNAK_KAYNAGI);
    for (CalismaModu m : {CalismaModu::Arabuluculuk, CalismaModu::Uzlastirma}) {
        for (const SablonDugmesi& d : sablon_dugmeleri(m)) {
            EXPECT_TRUE(QFileInfo::exists(sablon_yolu(kaynak, sablon_klasoru(m), d.dosya))) << d.dosya.toStdString();
            EXPECT_FALSE(d.baslik.startsWith(QStringLiteral("📄 Sablon"))) << d.dosya.toStdString();
        }
    }
    // A file name that climbs out of its folder gives an empty path instead of a resolved one, so
    // callers have to treat an empty result as a refusal.
    EXPECT_TRUE(sablon_yolu(kaynak, QStringLiteral("UZLASTIRMA"), QStringLiteral("../x.docx")).isEmpty());
    EXPECT_EQ(sablon_alt_bilgi(CalismaModu::Arabuluculuk),
              QStringLiteral("ⓘ Şu an 'Arabuluculuk' moduna ait şablonlar listelenmektedir."));
}

class AyarlarDosyalari : public ::testing::Test {
protected:
    test::GeciciOrtam ortam;
    // Built from ortam, so it must stay declared after it: members are initialised in declaration
    // order. The folder itself is not created here, which lets a test start with it missing.
    QString klasor = ortam.yol(QStringLiteral("Yedekler"));

    // `n` ".db" files, the i-th modified i hours after a fixed time, plus files of other endings.
    void yedekler(int n) {
        QDir().mkpath(klasor);
        const QDateTime t0(QDate(2025, 1, 1), QTime(8, 0));
        // Numbers run against age: with n = 8 the oldest file (08:00) is OtoYedek_8 and the newest
        // (15:00) is OtoYedek_1. Pruning that sorted by name instead of time would therefore leave
        // the wrong files.
        for (int i = 0; i < n; ++i) {
            const QString yol = QDir(klasor).filePath(QStringLiteral("OtoYedek_%1.db").arg(n - i));
            ASSERT_TRUE(test::dosya_yaz(yol, "x"));
            // The time is set by hand because files written in one quick loop get nearly equal
            // times. setFileTime needs an open file, and ReadWrite opens it without emptying it.
            QFile f(yol);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(t0.addSecs(3600 * i), QFileDevice::FileModificationTime));
        }
        ASSERT_TRUE(test::dosya_yaz(QDir(klasor).filePath(QStringLiteral("not.txt")), "x"));
        ASSERT_TRUE(test::dosya_yaz(QDir(klasor).filePath(QStringLiteral("eski.db.bak")), "x"));
    }
    QStringList kalanlar() const {
        // The pattern has to match the whole name, so eski.db.bak is not listed although it
        // contains ".db".
        return QDir(klasor).entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name);
    }
};

TEST_F(AyarlarDosyalari, YedekBudama) {
    // With no folder, pruning reports that fact and does not create one: after two calls the count
    // is still an empty optional, which is distinct from a count of 0.
    EXPECT_FALSE(yedekleri_buda(klasor).klasor_var);
    EXPECT_EQ(budama_mesaji(yedekleri_buda(klasor)), QStringLiteral("Yedek klasörü bulunamadı veya boş."));
    EXPECT_FALSE(yedek_sayisi(klasor));

    yedekler(8);
    EXPECT_EQ(yedek_sayisi(klasor), 8);
    const BudamaSonucu s = yedekleri_buda(klasor);
    EXPECT_EQ(s.bulunan, 8);
    // Five are kept, so 8 - 5 = 3 go; the two files with other endings are in neither number.
    EXPECT_EQ(s.silinen, 3);
    // The three oldest by modification time went (named 8, 7, 6 here).
    EXPECT_EQ(kalanlar(), (QStringList{QStringLiteral("OtoYedek_1.db"), QStringLiteral("OtoYedek_2.db"),
                                       QStringLiteral("OtoYedek_3.db"), QStringLiteral("OtoYedek_4.db"),
                                       QStringLiteral("OtoYedek_5.db")}));
    EXPECT_EQ(budama_mesaji(s), QStringLiteral("✅ 3 eski yedek silindi.\nSon 5 yedek korundu."));
    EXPECT_TRUE(QFileInfo::exists(QDir(klasor).filePath(QStringLiteral("not.txt"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(klasor).filePath(QStringLiteral("eski.db.bak"))));

    // A second run finds exactly the five kept files and deletes nothing, so repeating it is
    // harmless. The message then explains the limit instead of reporting a deletion.
    const BudamaSonucu bes = yedekleri_buda(klasor);
    EXPECT_EQ(bes.silinen, 0);
    EXPECT_EQ(budama_mesaji(bes),
              QStringLiteral("Zaten 5 yedek var. En az 6 yedek olunca eski olanlar silinebilir."));
}

// The smallest case that deletes: 6 - 5 = 1, and the oldest file is the one numbered 6.
TEST_F(AyarlarDosyalari, AltiYedektenEnEskisiGider) {
    yedekler(6);
    EXPECT_EQ(yedekleri_buda(klasor).silinen, 1);
    EXPECT_FALSE(kalanlar().contains(QStringLiteral("OtoYedek_6.db")));
}

#ifndef _WIN32
TEST_F(AyarlarDosyalari, SilinemeyenYedekSayilmaz) {
    yedekler(7);
    // On POSIX systems deleting a file needs write permission on its folder, not on the file, so
    // this makes both due deletions fail while the folder can still be listed.
    QFile::setPermissions(klasor, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const BudamaSonucu s = yedekleri_buda(klasor);
    // Write permission comes back before any check, so that the temporary folder can be cleaned up
    // whatever the checks find.
    QFile::setPermissions(klasor, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (kalanlar().size() == 7) { // not running as a user who may delete anyway
        // The result counts files really removed, not those that were due. Seven were found, so
        // the message is the one for a pruning run, with a count of 0.
        EXPECT_EQ(s.silinen, 0);
        EXPECT_EQ(budama_mesaji(s), QStringLiteral("✅ 0 eski yedek silindi.\nSon 5 yedek korundu."));
    }
}
#endif

TEST_F(AyarlarDosyalari, ArtikTemizligiYalnizProgramDosyalari) {
    const QString p = ortam.program();
    const QStringList silinecek{QStringLiteral("mirvelta.db.tmp"), QStringLiteral("mirvelta.db.bak"),
                                QStringLiteral("drive_token.enc.tmp"), QStringLiteral("mirvelta.ini.bak"),
                                QStringLiteral("Mirvelta_update.tmp")};
    // Near misses: foreign names with the same endings, the live database, a bare ending with no
    // name before it, and a leftover name followed by a further ending. Matching by ending alone
    // would delete a user's own files.
    const QStringList kalacak{QStringLiteral("tez.bak"), QStringLiteral("rapor.tmp"), QStringLiteral("mirvelta.db"),
                              QStringLiteral(".tmp"), QStringLiteral("mirvelta.db.tmp.txt")};
    for (const QString& a : silinecek + kalacak) {
        ASSERT_TRUE(test::dosya_yaz(QDir(p).filePath(a), "x"));
    }
    // Same name as a leftover, but one folder down: the cleaning must not descend, so this file is
    // neither removed nor counted.
    ASSERT_TRUE(test::dosya_yaz(QDir(p).filePath(QStringLiteral("alt/mirvelta.db.tmp")), "x"));
    EXPECT_EQ(artik_dosyalari_temizle(p), silinecek.size());
    for (const QString& a : silinecek) {
        EXPECT_FALSE(QFileInfo::exists(QDir(p).filePath(a))) << a.toStdString();
    }
    for (const QString& a : kalacak) {
        EXPECT_TRUE(QFileInfo::exists(QDir(p).filePath(a))) << a.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(QDir(p).filePath(QStringLiteral("alt/mirvelta.db.tmp"))));
}

// --- Backup and restore ------------------------------------------------------------------------------

class YedekVeGeriYukleme : public ::testing::Test {
protected:
    // The fault hook is process-wide, and a failed ASSERT leaves a test early; without this reset
    // a fault set in one test would break writes in the next.
    void TearDown() override { yazma_arizasi_ayarla({}); }

    // A store on `yol` with one setting, written and closed: a database file of this installation.
    static void depo_yaz(const QString& yol, const QString& deger) {
        DBManager d(yol);
        d.ayar_kaydet(QStringLiteral("vurgu_rengi"), deger);
        // shutdown puts the setting into the file and reports whether that worked. The assertion
        // ends only this helper, so the calling test carries on after a failure.
        ASSERT_TRUE(d.shutdown());
    }
    // Opens the file with a fresh store, so the value comes from disk and not from the memory of
    // an earlier one.
    static QString deger(const QString& yol) {
        DBManager d(yol);
        const QString v = d.ayar_getir(QStringLiteral("vurgu_rengi"));
        d.shutdown();
        return v;
    }

    test::GeciciOrtam ortam;
    QString db = QDir(ortam.program()).filePath(QString::fromLatin1(DB_NAME));
};

TEST_F(YedekVeGeriYukleme, ElleYedekVeritabaniDosyasinaYazilmaz) {
    depo_yaz(db, QStringLiteral("#111111"));
    int kayit = 0;
    // The callback counts its calls and returns true. The count stays 0 here because the target is
    // refused before the store is asked to save.
    const IslemSonucu ayni = yedek_kopyala(db, db, [&] { return ++kayit > 0; });
    EXPECT_FALSE(ayni.basarili);
    EXPECT_EQ(kayit, 0);
    // Through another spelling of the same path as well.
    EXPECT_FALSE(yedek_kopyala(db, ortam.program() + QStringLiteral("/./") + QString::fromLatin1(DB_NAME), {}).basarili);

    const QString hedef = ortam.yol(QStringLiteral("Belgeler/Yedek_2025-03-01.db"));
    QDir().mkpath(QFileInfo(hedef).absolutePath());
    const IslemSonucu s = yedek_kopyala(db, hedef, [&] { return ++kayit > 0; });
    EXPECT_TRUE(s.basarili) << s.hata.toStdString();
    EXPECT_EQ(kayit, 1);
    EXPECT_EQ(test::dosya_oku(hedef), test::dosya_oku(db));
    // When the save callback returns false the copy is reported as failed, since the file on disk
    // may lack the latest changes.
    EXPECT_FALSE(yedek_kopyala(db, hedef, [] { return false; }).basarili);
    EXPECT_EQ(yedek_onerisi(QDate(2025, 3, 1)), QStringLiteral("Yedek_2025-03-01.db"));
}

TEST_F(YedekVeGeriYukleme, KaynakIncelenir) {
    depo_yaz(db, QStringLiteral("#111111"));
    const QString secilen = ortam.yol(QStringLiteral("secilen.db"));
    depo_yaz(secilen, QStringLiteral("#222222"));
    EXPECT_TRUE(geri_yukleme_kaynagi_incele(secilen, db).basarili);
    // Choosing the live database as its own source is refused; a missing file and, further down, a
    // file that exists but is no database are refused too.
    EXPECT_FALSE(geri_yukleme_kaynagi_incele(db, db).basarili);
    EXPECT_FALSE(geri_yukleme_kaynagi_incele(ortam.yol(QStringLiteral("yok.db")), db).basarili);
    const QString bozuk = ortam.yol(QStringLiteral("bozuk.db"));
    ASSERT_TRUE(test::dosya_yaz(bozuk, "gAAAAAbunubirtokendegil"));
    EXPECT_FALSE(geri_yukleme_kaynagi_incele(bozuk, db).basarili);
}

TEST_F(YedekVeGeriYukleme, GeriYuklemeKopyaBirakirSonrakiAcilisSecilenDosyada) {
    depo_yaz(db, QStringLiteral("#111111"));
    const QString secilen = ortam.yol(QStringLiteral("secilen.db"));
    depo_yaz(secilen, QStringLiteral("#222222"));
    QStringList adimlar;
    QString kopya;
    // The callbacks only record their order here, as depo_yaz has already closed its stores.
    // Saving comes first so that the safety copy holds the latest state, and closing comes after
    // it.
    const IslemSonucu s = geri_yukle(
        secilen, db, {[&] { adimlar << QStringLiteral("kaydet"); return true; }, [&] { adimlar << QStringLiteral("kapat"); }},
        &kopya);
    ASSERT_TRUE(s.basarili) << s.hata.toStdString();
    EXPECT_TRUE(s.depo_kapandi);
    EXPECT_EQ(adimlar, (QStringList{QStringLiteral("kaydet"), QStringLiteral("kapat")}));
    EXPECT_EQ(deger(db), QStringLiteral("#222222"));
    // The copy made before the restore opens as a store of its own and still has the old value, so
    // a restore can itself be undone.
    EXPECT_EQ(deger(kopya), QStringLiteral("#111111"));
    EXPECT_TRUE(QFileInfo(kopya).fileName().startsWith(QStringLiteral("mirvelta_geri_yukleme_oncesi_")));
}

TEST_F(YedekVeGeriYukleme, YazilamayanGeriYuklemeDepoyuAcikBirakir) {
    depo_yaz(db, QStringLiteral("#111111"));
    const QByteArray once = test::dosya_oku(db);
    const QString secilen = ortam.yol(QStringLiteral("secilen.db"));
    depo_yaz(secilen, QStringLiteral("#222222"));
    // The hook compares paths as plain text, so the target must be spelled as the writer passes
    // it; another spelling would not match and the fault would not fire.
    const QString hedef = QFileInfo(db).absoluteFilePath();
    // Fails only the write to the database itself. Writes to other paths, such as the safety copy,
    // go through, so the restore gets as far as replacing the file.
    yazma_arizasi_ayarla([hedef](YazmaAdimi a, const QString& h, qint64) {
        return a == YazmaAdimi::Yaz && h == hedef ? ENOSPC : 0;
    });
    bool kapandi = false;
    const IslemSonucu s = geri_yukle(secilen, db, {[] { return true; }, [&] { kapandi = true; }});
    // Cleared before the second restore attempt below, which must fail because its save callback
    // returns false and not because of this fault.
    yazma_arizasi_ayarla({});
    EXPECT_FALSE(s.basarili);
    EXPECT_FALSE(s.depo_kapandi);
    // The close callback did not run, so the new content has to be written before the store is
    // closed; closing first would leave the program without a store after a failed write.
    EXPECT_FALSE(kapandi);
    EXPECT_FALSE(s.hata.isEmpty());
    EXPECT_EQ(test::dosya_oku(db), once);
    // A store that cannot write its file first stops the restore too.
    EXPECT_FALSE(geri_yukle(secilen, db, {[] { return false; }, [&] { kapandi = true; }}).basarili);
    EXPECT_FALSE(kapandi);
}

// --- Update check and Drive status -------------------------------------------------------------------

TEST(GuncellemeKontroluDurumu, TekKontrolAnimasyonVeZamanAsimi) {
    GuncellemeKontrolu k;
    ASSERT_TRUE(k.basla());
    EXPECT_FALSE(k.basla()); // a second click while the worker runs
    const std::uint64_t ilk = k.kontrol_no();
    // The bar moves by 0.15 a tick and starts again at 0.10 when the next step would pass the end:
    // 0.90 + 0.15 = 1.05 gives 0.10, then 0.25. The symbol turns separately, repeating after four
    // ticks.
    const double beklenen[] = {0.15, 0.30, 0.45, 0.60, 0.75, 0.90, 0.10, 0.25};
    for (int i = 0; i < 8; ++i) {
        const auto a = k.animasyon(ilk);
        ASSERT_TRUE(a.devam);
        EXPECT_NEAR(a.cubuk, beklenen[i], 1e-9) << i;
        EXPECT_EQ(a.metin, GuncellemeKontrolu::SEMBOLLER[i % 4] + QStringLiteral(" Kontrol ediliyor..."));
    }
    const auto p = k.ilerleme(40, QStringLiteral("  İndiriliyor: a.exe "));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->metin, QStringLiteral("⟳ 40% — İndiriliyor: a.exe"));
    EXPECT_NEAR(k.animasyon(ilk).cubuk, 0.40, 1e-9);
    // A text that is blank after trimming is replaced by a general one, so the line does not end
    // in a bare dash.
    EXPECT_EQ(k.ilerleme(50, QStringLiteral("  "))->metin, QStringLiteral("⟳ 50% — Güncelleme bulundu, indiriliyor..."));

    // The time-out shows the failure; later progress is ignored, the animation ends.
    EXPECT_TRUE(k.zaman_asimi(ilk));
    EXPECT_FALSE(k.ilerleme(60, QStringLiteral("x")));
    EXPECT_FALSE(k.animasyon(ilk).devam);
    // A time-out changes what is shown but does not free the slot; only isci_bitti does, which
    // keeps two workers from running at once.
    EXPECT_FALSE(k.basla()); // the worker still runs
    k.isci_bitti();
    ASSERT_TRUE(k.basla());
    // The first check's time-out and animation never act on the second.
    EXPECT_FALSE(k.zaman_asimi(ilk));
    // Timers carry the number of the check they were started for. A late one holding the old
    // number is turned away, so it cannot end or move the new check.
    EXPECT_FALSE(k.animasyon(ilk).devam);
    EXPECT_TRUE(k.animasyon(k.kontrol_no()).devam);
}

TEST(DriveDurumSatirlari, MetinlerVeYerelSaat) {
    using D = DriveDurumu;
    EXPECT_EQ(drive_durum_satiri(D::BaglanmadiTokenYok).metin, QStringLiteral("☁️ Henüz bağlanmadınız"));
    EXPECT_EQ(drive_durum_satiri(D::BaglanmadiOturumYok).metin, QStringLiteral("☁️ Henüz bağlanmadınız"));
    EXPECT_EQ(drive_durum_satiri(D::ModulYok).metin, QStringLiteral("⚠️ Drive modülü yüklenemedi"));
    EXPECT_EQ(drive_durum_satiri(D::YedekYok).metin, QStringLiteral("📁 Henüz yedek yok"));
    EXPECT_EQ(drive_durum_satiri(D::Hata).renk, DriveDurumSatiri::Renk::Kirmizi);
    // A backup whose time is empty is still reported as present, with the unknown-time text in
    // place of a date.
    EXPECT_EQ(drive_durum_satiri(D::YedekVar, {}).metin, QStringLiteral("✅ Son yedek: Bilinmiyor"));

    const QString utc = QStringLiteral("2025-03-01T21:05:09.123Z");
    // The expected text goes through the machine's own time zone, so the test holds anywhere. The
    // date can change too: at UTC+3, 21:05 on 1 March becomes 00:05 on 2 March.
    const QDateTime yerel = QDateTime(QDate(2025, 3, 1), QTime(21, 5, 9, 123), Qt::UTC).toLocalTime();
    const auto s = drive_durum_satiri(D::YedekVar, utc);
    EXPECT_EQ(s.metin, QStringLiteral("✅ Son yedek: ") + yerel.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    EXPECT_EQ(s.renk, DriveDurumSatiri::Renk::Yesil);
    // The time is accepted with or without milliseconds, and as the text stops at minutes both
    // forms read the same.
    EXPECT_EQ(yedek_zamani_metni(QStringLiteral("2025-03-01T21:05:09Z")), yerel.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    EXPECT_EQ(yedek_zamani_metni(QStringLiteral("dün")), QStringLiteral("Bilinmiyor"));
}

} // namespace

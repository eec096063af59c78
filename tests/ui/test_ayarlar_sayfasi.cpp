// The settings page on real widgets: the tab by key, the appearance tab, the messages tab with its secret
// field, the templates and data tabs, the manual backup and the restore, the update centre, the Drive line
// and the AI key; the mail account and the AI key reach the local SMTP and AI peers.
#include "core/araclar/sifre.h"
#include "core/modeller/ayarlar_modeli.h"
#include "core/sabitler.h"
#include "core/servisler/mail.h"
#include "core/veritabani/dbmanager.h"
#include "core/yapay_zeka/ai_manager.h"
#include "peers/smtp_sunucusu.h"
#include "peers/yz_sunucusu.h"
#include "sahte_kabuk.h"
#include "support/gecici_klasor.h"
#include "ui/bilesenler/tema.h"
#include "ui/ofis/ayarlar_genel_sekmesi.h"
#include "ui/ofis/ayarlar_iletisim_sekmesi.h"
#include "ui/ofis/ayarlar_sablon_sekmesi.h"
#include "ui/ofis/ayarlar_sayfasi.h"
#include "ui/ofis/ayarlar_veri_sekmesi.h"
#include "ui/ofis/ayarlar_yz_sekmesi.h"
#include "ui/sayfa/arka_is.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

using namespace mirvelta;
using namespace mirvelta::ui;
using mirvelta::test::SahteKabuk;

namespace {

// Presses the widgets of the settings page over a store in a temporary environment and checks what
// gets saved, shown and asked. The fixture's sayfa_kur builds a page and replaces its outward
// hooks: dialogs become Kutu records, file choosers return preset paths and Drive throws. A test
// then reads the store and the last box, and building a second page on the same store plays the
// next program start. The mail and AI tests go further and check at local servers that the entered
// secrets arrive. Pages must be gone before the store shuts down, which TearDown takes care of.
struct Kutu {
    QString tur; // "bilgi", "hata", "soru"
    QString baslik;
    QString metin;
};

// Records what the page asks of the shell instead of acting on it, so a restore or an update can
// be checked after it has finished.
class KayitliKabuk : public SahteKabuk {
public:
    // Only counts, so the test process keeps running after a restore that would otherwise end the
    // program.
    void geri_yukleme_sonrasi_bitir() override { ++bitirme; }
    QString bekleyen_guncelleme_betigi() const override { return betik; }
    void bekleyen_guncelleme_betigi_ayarla(const QString& yol) override { betik = yol; }
    int bitirme = 0;
    QString betik;
};

class AyarlarSayfasiTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the temporary environment is in place when the store
    // opens. The shell holds only the raw pointer; the fixture owns the store.
    void SetUp() override {
        depo = std::make_unique<DBManager>();
        kabuk.sahte_depo = depo.get();
    }
    void TearDown() override {
        // Pages go first, since they reach the store through the shell.
        sayfalar.clear();
        // The restore test gives up its store early, so the pointer can be null here.
        if (depo) {
            depo->shutdown();
        }
    }

    // Adds a page and keeps the earlier ones alive, because tests go on using pointers into them.
    // The vector holds unique_ptrs, so its growth moves the pointers and not the pages, and the
    // returned reference stays valid.
    AyarlarSayfasi& sayfa_kur() {
        sayfalar.push_back(std::make_unique<AyarlarSayfasi>(nullptr, &kabuk));
        AyarlarSayfasi& s = *sayfalar.back();
        // Question, information and error, in that order. The lambdas capture the fixture, so a
        // question returns whatever evet holds at the moment it is asked.
        s.ortam.diyaloglar = {[this](const QString& b, const QString& m, const QString&, const QString&,
                                     SoruTuru tur) {
                                  kutular.append({QStringLiteral("soru"), b, m});
                                  soru_turleri.append(tur);
                                  return evet;
                              },
                              [this](const QString& b, const QString& m) { kutular.append({QStringLiteral("bilgi"), b, m}); },
                              [this](const QString& b, const QString& m) { kutular.append({QStringLiteral("hata"), b, m}); }};
        // Notes the path and reports success without starting a program.
        s.ortam.dosya_ac = [this](const QString& yol) {
            acilanlar << yol;
            return true;
        };
        s.ortam.program_klasoru = [this] { return ortam.program(); };
        s.ortam.kaynak_klasoru = [this] { return ortam.kaynak(); };
        // Keeps the suggested name for checking and returns the path the test has put in
        // kayit_yeri.
        s.ortam.kayit_yeri_sor = [this](const QString& onerilen) {
            onerilen_ad = onerilen;
            return kayit_yeri;
        };
        s.ortam.acilacak_dosya_sor = [this] { return acilacak; };
        // Counts the request before throwing, so a count of zero proves that the page never asked
        // for Drive.
        s.ortam.drive = [this]() -> DriveUploader& {
            ++drive_istendi;
            throw std::runtime_error("Drive bu testte yok");
        };
        s.resize(1366, 720);
        return s;
    }
    // Gives an empty record when no box was shown, so a comparison fails cleanly instead of
    // reading from an empty list.
    Kutu son_kutu() const { return kutular.isEmpty() ? Kutu{} : kutular.back(); }

    // Declared first and so destroyed last, after the store, the shell and the pages that use its
    // folders.
    test::GeciciOrtam ortam;
    std::unique_ptr<DBManager> depo;
    KayitliKabuk kabuk;
    std::vector<std::unique_ptr<AyarlarSayfasi>> sayfalar;
    QList<Kutu> kutular;
    QList<SoruTuru> soru_turleri;
    QStringList acilanlar;
    // Questions are refused unless a test says otherwise.
    bool evet = false;
    QString kayit_yeri;
    QString onerilen_ad;
    QString acilacak;
    int drive_istendi = 0;
};

// --- Page and tab by key -----------------------------------------------------------------------------

TEST_F(AyarlarSayfasiTest, SekmeAnahtarlaSecilirSekmeCubuguGizli) {
    AyarlarSayfasi& s = sayfa_kur();
    ASSERT_EQ(s.tabview->count(), 5);
    // With the tab bar hidden, the key handed to on_show is the way to a tab that this test
    // follows.
    EXPECT_TRUE(s.tabview->tabBar()->isHidden());
    const QStringList basliklar{QStringLiteral("🎨 Tema & Süre"), QStringLiteral("💬 İletişim & Şablon"),
                                QStringLiteral("📂 Word & Udf"), QStringLiteral("🛠️ Veri & Bakım"),
                                QStringLiteral("🔄 Güncelleme & Yedekleme")};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.tabview->tabText(i), basliklar[i]);
    }
    s.on_show(QStringLiteral("tab_iletisim"));
    EXPECT_EQ(s.tabview->currentWidget(), s.tab_iletisim());
    // An unknown key leaves the current tab alone, while the empty value further down goes back to
    // the general tab.
    s.on_show(QStringLiteral("bilinmeyen"));
    EXPECT_EQ(s.tabview->currentWidget(), s.tab_iletisim());
    s.on_show({});
    EXPECT_EQ(s.tabview->currentWidget(), s.tab_genel());
    s.on_show(QStringLiteral("tab_yz"));
    EXPECT_EQ(s.tabview->currentWidget(), s.tab_yz());
    // One menu closing for each of the four on_show calls above, the one with the unknown key
    // included.
    EXPECT_EQ(kabuk.menu_kapatma, 4);
}

TEST_F(AyarlarSayfasiTest, SablonListesiGosterimdenSonraModuIzler) {
    AyarlarSayfasi& s = sayfa_kur();
    AyarlarSablonSekmesi* t = s.tab_sablon();
    // The lists for the mode the fake shell starts in. Changing the mode does not touch them; the
    // page has to be shown again.
    EXPECT_EQ(t->sol_dugmeler.size(), 14);
    EXPECT_EQ(t->sag_dugmeler.size(), 4);
    EXPECT_EQ(t->lbl_sol->text(), QStringLiteral("📄 Word (.docx) Şablonları"));
    kabuk.aktif_modu_ayarla(CalismaModu::Arabuluculuk);
    s.on_show(QStringLiteral("tab_sablon"));
    EXPECT_EQ(t->sol_dugmeler.size(), 14); // not yet: 50 ms later
    ASSERT_TRUE(QTest::qWaitFor([&] { return t->sol_dugmeler.size() == 10; }, 1000));
    EXPECT_EQ(t->sag_dugmeler.size(), 15);
    EXPECT_EQ(t->lbl_sag->text(), QStringLiteral("⚖️ UDF - Diğer Şablonlar"));
    EXPECT_EQ(t->lbl_bilgi->text(), QStringLiteral("ⓘ Şu an 'Arabuluculuk' moduna ait şablonlar listelenmektedir."));
    // In this mode the left list holds no Word templates either, so no button on either side may
    // carry the Word mark.
    for (QPushButton* b : t->sol_dugmeler + t->sag_dugmeler) {
        EXPECT_FALSE(b->property("word").toBool());
    }
}

TEST_F(AyarlarSayfasiTest, SablonAcilirYoksaAdiylaBildirilir) {
    AyarlarSayfasi& s = sayfa_kur();
    AyarlarSablonSekmesi* t = s.tab_sablon();
    QPushButton* teklif = t->sol_dugmeler.front();
    ASSERT_EQ(teklif->property("dosya").toString(), QStringLiteral("Sablon_Teklif.docx"));
    teklif->click();
    EXPECT_TRUE(acilanlar.isEmpty());
    EXPECT_EQ(son_kutu().baslik, QStringLiteral("Hata"));
    // The message names the file without its folder.
    EXPECT_EQ(son_kutu().metin, QStringLiteral("Dosya bulunamadı:\nSablon_Teklif.docx"));

    const QString yol = QDir(ortam.kaynak()).filePath(QStringLiteral("SABLONLAR/UZLASTIRMA/Sablon_Teklif.docx"));
    // The content is no real Word document; that is enough, because the opening hook only records
    // the path.
    ASSERT_TRUE(test::dosya_yaz(yol, "docx"));
    teklif->click();
    EXPECT_EQ(acilanlar, QStringList{yol});
}

// --- Appearance tab ----------------------------------------------------------------------------------

TEST_F(AyarlarSayfasiTest, UyariGunuOnAyarlari) {
    // Stored text against the shown value: 7.9 loses its fraction and gives 7, 45 is held at the
    // upper end of 30, 0 is raised to 1, and text that is no number gives 5.
    const std::pair<const char*, int> durumlar[] = {{"7.9", 7}, {"45", 30}, {"0", 1}, {"abc", 5}};
    for (const auto& [saklanan, n] : durumlar) {
        depo->ayar_kaydet(QStringLiteral("uyari_gunu"), QString::fromUtf8(saklanan));
        AyarlarGenelSekmesi* g = sayfa_kur().tab_genel();
        EXPECT_EQ(g->scale_uyari->value(), n) << saklanan;
        EXPECT_EQ(g->lbl_gun_sayisi->text(), QStringLiteral("%1 Gün").arg(n)) << saklanan;
    }
    // The stored text stays as it was until the user saves.
    EXPECT_EQ(depo->ayar_getir(QStringLiteral("uyari_gunu")), QStringLiteral("abc"));
}

TEST_F(AyarlarSayfasiTest, KaydirmaKaydetmedenSaklanmazKaydetKutusuyla) {
    AyarlarGenelSekmesi* g = sayfa_kur().tab_genel();
    g->scale_uyari->setValue(12);
    EXPECT_EQ(g->lbl_gun_sayisi->text(), QStringLiteral("12 Gün"));
    // The fallback "yok" comes back only when nothing is stored, so this shows that moving the
    // slider alone writes nothing.
    EXPECT_EQ(depo->ayar_getir(QStringLiteral("uyari_gunu"), QStringLiteral("yok")), QStringLiteral("yok"));
    g->btn_kaydet->click();
    EXPECT_EQ(depo->ayar_getir(QStringLiteral("uyari_gunu")), QStringLiteral("12"));
    EXPECT_EQ(son_kutu().baslik, QStringLiteral("Başarılı"));
    EXPECT_EQ(son_kutu().metin, QStringLiteral("Uyarı limiti 12 gün olarak ayarlandı."));
}

TEST_F(AyarlarSayfasiTest, GunduzGeceSaklanirVeHemenUygulanir) {
    AyarlarGenelSekmesi* g = sayfa_kur().tab_genel();
    EXPECT_TRUE(g->seg_gece->isChecked()); // nothing stored: dark
    QWidget baska;                          // another open window follows too
    g->seg_gunduz->click();
    EXPECT_EQ(depo->ayar_getir(QStringLiteral("tema")), QStringLiteral("light"));
    EXPECT_FALSE(Tema::ornek().koyu());
    // The palette is read from the application and not from the page, which shows that the change
    // reaches beyond the settings window.
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(QString::fromLatin1(TEMA_ZEMIN.acik)));
    EXPECT_TRUE(sayfa_kur().tab_genel()->seg_gunduz->isChecked()); // the next start begins light
    g->seg_gece->click();
    EXPECT_EQ(depo->ayar_getir(QStringLiteral("tema")), QStringLiteral("dark"));
    EXPECT_TRUE(Tema::ornek().koyu());
    // Unlike the accent colour, the theme takes effect at once, so no box asks for a restart.
    EXPECT_TRUE(kutular.isEmpty());
}

TEST_F(AyarlarSayfasiTest, PaletRengiSaklanirYenidenBaslatUyarisi) {
    AyarlarGenelSekmesi* g = sayfa_kur().tab_genel();
    ASSERT_EQ(g->palet_dugmeleri.size(), 8);
    QPushButton* turkuaz = g->palet_dugmeleri[4];
    EXPECT_EQ(turkuaz->text(), QStringLiteral("Turkuaz"));
    // The colour is saved as its hex text straight away, and the box tells the user to restart for
    // the full effect.
    turkuaz->click();
    EXPECT_EQ(depo->ayar_getir(QStringLiteral("vurgu_rengi")), QStringLiteral("#16a085"));
    EXPECT_EQ(son_kutu().baslik, QStringLiteral("Kaydedildi"));
    EXPECT_EQ(son_kutu().metin, QStringLiteral("Vurgu rengi değiştirildi: #16a085\nTam etki için programı yeniden başlatın."));
    // The keyboard alone: Enter on a focused button presses it.
    QTest::keyClick(g->palet_dugmeleri[6], Qt::Key_Return);
    EXPECT_EQ(depo->ayar_getir(QStringLiteral("vurgu_rengi")), QStringLiteral("#8e44ad"));
}

// --- Messages tab ------------------------------------------------------------------------------------

TEST_F(AyarlarSayfasiTest, MesajKutulariVarsayilanBosKalirKirpilir) {
    AyarlarIletisimSekmesi* t = sayfa_kur().tab_iletisim();
    const auto& l = ayarlar::mesaj_sablonlari();
    ASSERT_EQ(t->metin_kutulari.size(), 8);
    // Box number i belongs to entry i of the template list. Everything below relies on that shared
    // order, so a change in one needs the same change in the other.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(t->metin_kutulari[i]->toPlainText(), l[i].anahtar.varsayilan()) << i;
    }
    ASSERT_EQ(t->wp_tabview->count(), 2);
    EXPECT_EQ(t->wp_tabview->tabText(0), QStringLiteral("⚖️ Arabuluculuk"));
    EXPECT_EQ(qobject_cast<QTabWidget*>(t->wp_tabview->widget(1))->tabText(3), QStringLiteral("📅 Toplantı Bildirimi"));
    // Saving with nothing edited writes the eight default texts into the store as they are.
    t->btn_wp_kaydet->click();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(depo->ayar_getir(l[i].anahtar.anahtar(), QStringLiteral("yok")), l[i].anahtar.varsayilan()) << i;
    }
    EXPECT_EQ(son_kutu().metin, QStringLiteral("Tüm WhatsApp şablonları güncellendi."));

    t->metin_kutulari[0]->clear();
    // Whitespace at both ends is cut on saving, while the blank line between the two sentences
    // stays.
    t->metin_kutulari[5]->setPlainText(QStringLiteral("\n  Sayın {kisi},\n\nDosya {dosya}.  \n\n"));
    t->btn_wp_kaydet->click();
    // Getting empty text back rather than "yok" shows that the emptied box was stored as an empty
    // entry and not dropped.
    EXPECT_EQ(depo->ayar_getir(l[0].anahtar.anahtar(), QStringLiteral("yok")), QString());
    EXPECT_EQ(depo->ayar_getir(l[5].anahtar.anahtar()), QStringLiteral("Sayın {kisi},\n\nDosya {dosya}."));
    // The next start: the emptied box stays empty.
    AyarlarIletisimSekmesi* sonra = sayfa_kur().tab_iletisim();
    // A stored empty text wins over the default; only an entry that was never stored falls back to
    // it.
    EXPECT_EQ(sonra->metin_kutulari[0]->toPlainText(), QString());
    EXPECT_EQ(sonra->metin_kutulari[1]->toPlainText(), l[1].anahtar.varsayilan());
}

TEST_F(AyarlarSayfasiTest, MailSifresiSifreliSaklanirGosterilmez) {
    AyarlarIletisimSekmesi* t = sayfa_kur().tab_iletisim();
    t->ent_mail->setText(QStringLiteral("arabulucu@gmail.com"));
    t->ent_pass->setText(QStringLiteral("abcd efgh ijkl mnop"));
    t->btn_mail_kaydet->click();
    EXPECT_EQ(son_kutu().baslik, QStringLiteral("OK"));
    EXPECT_EQ(son_kutu().metin, QStringLiteral("Mail ayarları kaydedildi."));
    const QString token = depo->ayar_getir(QStringLiteral("mail_pass"));
    EXPECT_NE(token, QStringLiteral("abcd efgh ijkl mnop"));
    // Not even a part of the password may be readable in the stored token.
    EXPECT_FALSE(token.contains(QStringLiteral("abcd")));
    // Decrypting returns the password with its inner spaces, so nothing is normalised on the way
    // in.
    EXPECT_EQ(SecurityManager::coz(token), QStringLiteral("abcd efgh ijkl mnop"));
    EXPECT_EQ(depo->ayar_getir(QStringLiteral("mail_user")), QStringLiteral("arabulucu@gmail.com"));

    // The next start: the address shows, the password does not; a line says one is stored.
    AyarlarIletisimSekmesi* sonra = sayfa_kur().tab_iletisim();
    EXPECT_EQ(sonra->ent_mail->text(), QStringLiteral("arabulucu@gmail.com"));
    EXPECT_TRUE(sonra->ent_pass->text().isEmpty());
    EXPECT_EQ(sonra->lbl_pass_durum->text(), ayarlar::gizli_alan_durumu(true));
    EXPECT_FALSE(sonra->chk_pass_sil->isHidden());
    // Saving without typing keeps the stored token.
    sonra->ent_mail->setText(QStringLiteral("yeni@gmail.com"));
    // The password field is blank on a new page, so a blank field has to mean "keep"; otherwise
    // changing the address would wipe the password.
    sonra->btn_mail_kaydet->click();
    EXPECT_EQ(depo->ayar_getir(QStringLiteral("mail_pass")), token);
    EXPECT_EQ(depo->ayar_getir(QStringLiteral("mail_user")), QStringLiteral("yeni@gmail.com"));
    // The emptied field with the delete choice removes it.
    sonra->chk_pass_sil->setChecked(true);
    sonra->btn_mail_kaydet->click();
    EXPECT_EQ(depo->ayar_getir(QStringLiteral("mail_pass"), QStringLiteral("yok")), QString());
    EXPECT_EQ(sonra->lbl_pass_durum->text(), ayarlar::gizli_alan_durumu(false));
}

TEST_F(AyarlarSayfasiTest, KontrolKarakterliMailAdresiReddedilir) {
    AyarlarIletisimSekmesi* t = sayfa_kur().tab_iletisim();
    // Written straight to the store after the page was built, so the checks below can tell an
    // untouched address from an overwritten one.
    depo->ayar_kaydet(QStringLiteral("mail_user"), QStringLiteral("eski@gmail.com"));
    // The line break would start a new header line in a mail, so an address like this must not be
    // saved.
    t->ent_mail->setText(QStringLiteral("a@gmail.com\r\nBcc: x@y.z"));
    t->ent_pass->setText(QStringLiteral("sifre"));
    t->btn_mail_kaydet->click();
    EXPECT_EQ(son_kutu().tur, QStringLiteral("hata"));
    EXPECT_EQ(depo->ayar_getir(QStringLiteral("mail_user")), QStringLiteral("eski@gmail.com"));
    // The password was acceptable by itself, yet it is not stored either: the form is saved as a
    // whole or not at all.
    EXPECT_EQ(depo->ayar_getir(QStringLiteral("mail_pass"), QStringLiteral("yok")), QStringLiteral("yok"));
}

TEST_F(AyarlarSayfasiTest, BosSifreBosSaklanir) {
    AyarlarIletisimSekmesi* t = sayfa_kur().tab_iletisim();
    t->ent_mail->setText(QString());
    t->btn_mail_kaydet->click();
    EXPECT_EQ(depo->ayar_getir(QStringLiteral("mail_user"), QStringLiteral("yok")), QString());
    // With nothing stored before and nothing typed, saving creates no password entry at all, while
    // the address is stored as empty text.
    EXPECT_EQ(depo->ayar_getir(QStringLiteral("mail_pass"), QStringLiteral("yok")), QStringLiteral("yok"));
    EXPECT_TRUE(sayfa_kur().tab_iletisim()->ent_pass->text().isEmpty());
}

// --- Data tab ----------------------------------------------------------------------------------------

TEST_F(AyarlarSayfasiTest, VeriSekmesiBudamaRakamlarVeKayitlar) {
    const QString yedekler = QDir(ortam.program()).filePath(QStringLiteral("Yedekler"));
    const QDateTime t0(QDate(2025, 1, 1), QTime(8, 0));
    for (int i = 0; i < 8; ++i) {
        const QString yol = QDir(yedekler).filePath(QStringLiteral("OtoYedek_%1.db").arg(i));
        ASSERT_TRUE(test::dosya_yaz(yol, "x"));
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Sets the ages by hand, one minute apart, so the pruning order does not depend on how
        // fast the files were written. The file has to be open for setFileTime to work, and number
        // 7 ends up the newest.
        f.setFileTime(t0.addSecs(60 * i), QFileDevice::FileModificationTime);
    }
    // Built after the files were written, so its first count already includes all eight.
    AyarlarVeriSekmesi* v = sayfa_kur().tab_veri();
    ASSERT_EQ(v->satirlar.size(), 5);
    EXPECT_EQ(v->satirlar[0].first->text(), QStringLiteral("📁 Veritabanı boyutu"));
    EXPECT_EQ(v->satirlar[4].second->text(), QStringLiteral("8"));
    v->btn_yedek_temizle->click();
    EXPECT_EQ(son_kutu().baslik, QStringLiteral("Temizlik"));
    // Eight backups less the five that are kept leave three to delete: numbers 0, 1 and 2, the
    // oldest.
    EXPECT_EQ(son_kutu().metin, QStringLiteral("✅ 3 eski yedek silindi.\nSon 5 yedek korundu."));
    EXPECT_EQ(v->satirlar[4].second->text(), QStringLiteral("5"));
    EXPECT_FALSE(QFileInfo::exists(QDir(yedekler).filePath(QStringLiteral("OtoYedek_0.db"))));

    // Nothing has been logged in this fresh environment, so the button answers with an information
    // box.
    v->btn_log->click();
    EXPECT_EQ(son_kutu().baslik, QStringLiteral("Bilgi"));
    EXPECT_TRUE(son_kutu().metin.startsWith(QStringLiteral("Henüz kaydedilmiş bir hata kaydı (Log) bulunmuyor.")));

    v->btn_optimize->click();
    EXPECT_EQ(son_kutu().metin, QStringLiteral("Veritabanı optimize edildi."));
    v->btn_butunluk->click();
    EXPECT_EQ(son_kutu().baslik, QStringLiteral("Bütünlük Kontrolü"));
    // One leftover .tmp file and one .bak file: the cleaning must count and remove only the first,
    // because the .bak file belongs to the user.
    ASSERT_TRUE(test::dosya_yaz(QDir(ortam.program()).filePath(QStringLiteral("mirvelta.db.tmp")), "x"));
    ASSERT_TRUE(test::dosya_yaz(QDir(ortam.program()).filePath(QStringLiteral("kullanici.bak")), "x"));
    v->btn_temizle->click();
    EXPECT_EQ(son_kutu().metin, QStringLiteral("Sistem temizliği tamamlandı.\n1 adet dosya silindi."));
    EXPECT_TRUE(QFileInfo::exists(QDir(ortam.program()).filePath(QStringLiteral("kullanici.bak"))));
}

// --- Manual backup and restore -----------------------------------------------------------------------

TEST_F(AyarlarSayfasiTest, ElleYedekDiskteSonHaliVeVeritabaninaYazilmaz) {
    AyarlarYzSekmesi* y = sayfa_kur().tab_yz();
    depo->ayar_kaydet(QStringLiteral("vurgu_rengi"), QStringLiteral("#abcdef")); // not yet on disk
    kayit_yeri = ortam.yol(QStringLiteral("yedek.db"));
    y->btn_yedek_al->click();
    EXPECT_TRUE(onerilen_ad.startsWith(QStringLiteral("Yedek_")));
    EXPECT_EQ(son_kutu().metin, QStringLiteral("Yedekleme tamamlandı."));
    {
        // Opens the copy as a store of its own. Finding the new colour there shows that the backup
        // includes a change still pending in memory.
        DBManager kopya(kayit_yeri);
        EXPECT_EQ(kopya.ayar_getir(QStringLiteral("vurgu_rengi")), QStringLiteral("#abcdef"));
        kopya.shutdown();
    }
    // Choosing the live database as the target must fail, since the backup would otherwise write
    // over its own source.
    kayit_yeri = depo->db_path();
    y->btn_yedek_al->click();
    EXPECT_EQ(son_kutu().tur, QStringLiteral("hata"));
    EXPECT_TRUE(son_kutu().metin.startsWith(QStringLiteral("Yedekleme hatası: ")));
}

TEST_F(AyarlarSayfasiTest, GeriYuklemeHayirDegistirmezEvetSecilenDosyayla) {
    AyarlarYzSekmesi* y = sayfa_kur().tab_yz();
    depo->ayar_kaydet(QStringLiteral("vurgu_rengi"), QStringLiteral("#111111"));
    // The file to restore is written by a real store with a different colour, and its shutdown is
    // asserted so that the value is certainly on disk.
    acilacak = ortam.yol(QStringLiteral("secilen.db"));
    {
        DBManager s(acilacak);
        s.ayar_kaydet(QStringLiteral("vurgu_rengi"), QStringLiteral("#222222"));
        ASSERT_TRUE(s.shutdown());
    }
    // First round: the user refuses, so the shell is not told to finish and the store keeps
    // accepting writes.
    evet = false;
    y->btn_geri_yukle->click();
    EXPECT_EQ(son_kutu().tur, QStringLiteral("soru"));
    EXPECT_EQ(son_kutu().baslik, QStringLiteral("Kritik Uyarı"));
    EXPECT_EQ(son_kutu().metin, QStringLiteral("Mevcut veriler silinecek! Devam edilsin mi?"));
    // Replacing all data has to be asked as a destructive question, not as an ordinary one.
    EXPECT_EQ(soru_turleri.value(soru_turleri.size() - 1), SoruTuru::Yikici);
    EXPECT_EQ(kabuk.bitirme, 0);
    EXPECT_TRUE(depo->ayar_kaydet(QStringLiteral("tema"), QStringLiteral("light"))); // still open

    evet = true;
    y->btn_geri_yukle->click();
    // While background jobs are closed nothing new starts, and that state is shared by the
    // process, so it is opened again for the tests that follow.
    arka_isleri_ac();
    EXPECT_EQ(son_kutu().metin, QStringLiteral("Yedek yüklendi. Program kapatılıyor."));
    EXPECT_EQ(kabuk.bitirme, 1);
    const QString yol = depo->db_path();
    // Released before the same path is opened again, so the next store reads the restored file
    // afresh and finds the second colour instead of the first.
    depo.reset();
    DBManager sonraki(yol);
    EXPECT_EQ(sonraki.ayar_getir(QStringLiteral("vurgu_rengi")), QStringLiteral("#222222"));
    sonraki.shutdown();
}

TEST_F(AyarlarSayfasiTest, GeriYuklemeGecersizVeAyniDosyaReddedilir) {
    AyarlarYzSekmesi* y = sayfa_kur().tab_yz();
    evet = true;
    acilacak = ortam.yol(QStringLiteral("resim.db"));
    // Plain text under a .db name, so the refusal has to come from the content and not from the
    // extension.
    ASSERT_TRUE(test::dosya_yaz(acilacak, "bu bir veritabani degil"));
    y->btn_geri_yukle->click();
    EXPECT_EQ(son_kutu().tur, QStringLiteral("hata"));
    acilacak = depo->db_path();
    // Makes sure the live file is complete on disk, so the second refusal is about choosing the
    // store's own file and not about a damaged one.
    depo->force_save();
    y->btn_geri_yukle->click();
    EXPECT_EQ(son_kutu().tur, QStringLiteral("hata"));
    // Both files are turned down before the warning is put, so the user is never asked to confirm
    // a restore that cannot happen.
    for (const Kutu& k : kutular) {
        EXPECT_NE(k.tur, QStringLiteral("soru"));
    }
    EXPECT_EQ(kabuk.bitirme, 0);
    EXPECT_TRUE(depo->ayar_kaydet(QStringLiteral("tema"), QStringLiteral("light")));
}

// --- Update centre -----------------------------------------------------------------------------------

TEST_F(AyarlarSayfasiTest, GuncellemeIkinciTiklamaHicbirSeyDegistirmez) {
    AyarlarYzSekmesi* y = sayfa_kur().tab_yz();
    std::mutex m;
    std::condition_variable cv;
    bool birak = false;
    // Atomic, because the update hook raises it on a worker thread while the test reads it here.
    std::atomic<int> cagri{0};
    // Stands in for the download: reports 40 percent, then blocks until the test lets go, which
    // holds the page in its running state. It uses locals of this test by reference, so it must
    // end before the test does.
    sayfalar.back()->ortam.guncelle = [&](const guncelleme::IlerlemeCb& cb) {
        ++cagri;
        cb(40, QStringLiteral("İndiriliyor: a.exe"));
        std::unique_lock l(m);
        // The predicate covers spurious wake-ups and also a release that came before the wait
        // began.
        cv.wait(l, [&] { return birak; });
        return guncelleme::GuncellemeSonucu{true, QStringLiteral("1.6"), ortam.yol(QStringLiteral("apply.sh"))};
    };
    y->btn_guncelle->click();
    EXPECT_EQ(y->lbl_update_status->text(), QStringLiteral("⏳ Kontrol ediliyor..."));
    // The progress comes from another thread and reaches the label only when the event loop turns,
    // hence a wait and not a direct check.
    ASSERT_TRUE(QTest::qWaitFor([&] { return y->lbl_update_status->text().startsWith(QStringLiteral("⟳ 40%")); }, 2000));
    EXPECT_EQ(y->lbl_update_status->text(), QStringLiteral("⟳ 40% — İndiriliyor: a.exe"));
    y->btn_guncelle->click();
    QTest::qWait(50);
    // The second click came while the first check was still held, and no second call may have
    // begun.
    EXPECT_EQ(cagri.load(), 1);
    {
        // The flag changes under the mutex the worker's predicate is read with, so the wake-up
        // below cannot be missed.
        std::lock_guard l(m);
        birak = true;
    }
    cv.notify_all();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !y->guncelleme_durumu().calisiyor(); }, 3000));
    EXPECT_EQ(y->lbl_update_status->text(), QStringLiteral("✅ Güncelleme indirildi (v1.6) — Kapatınca otomatik uygulanacak."));
    // The downloaded script is only handed to the shell; the status line says it will be applied
    // on closing.
    EXPECT_EQ(kabuk.betik, ortam.yol(QStringLiteral("apply.sh")));
    EXPECT_EQ(son_kutu().baslik, QStringLiteral("Güncelleme İndirildi"));
    EXPECT_EQ(y->progress_update->value(), y->progress_update->maximum());
}

TEST_F(AyarlarSayfasiTest, AgYokkenHemenHataGuncelseGuncel) {
    AyarlarYzSekmesi* y = sayfa_kur().tab_yz();
    // The hook throws as it would with no network, and the page has to turn that into a status
    // line and an error box.
    sayfalar.back()->ortam.guncelle = [](const guncelleme::IlerlemeCb&) -> guncelleme::GuncellemeSonucu {
        throw guncelleme::ManifestOkunamadi(QStringLiteral("Manifest alınamadı: Could not connect to server"));
    };
    QElapsedTimer sure;
    sure.start();
    y->btn_guncelle->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return y->lbl_update_status->text() == QStringLiteral("❌ Bağlantı hatası"); }, 3000));
    EXPECT_LT(sure.elapsed(), 3000);
    EXPECT_EQ(son_kutu().baslik, QStringLiteral("Güncelleme Hatası"));
    EXPECT_EQ(son_kutu().metin,
              QStringLiteral("Sunucu kontrol edilirken hata oluştu:\nManifest alınamadı: Could not connect to server"));
    // A failed check leaves no script behind to be applied on closing.
    EXPECT_TRUE(kabuk.betik.isEmpty());

    sayfalar.back()->ortam.guncelle = [](const guncelleme::IlerlemeCb&) { return guncelleme::GuncellemeSonucu{}; };
    // The error can be on screen while the worker still counts as running, and a click is ignored
    // during that time, so wait for its end first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !y->guncelleme_durumu().calisiyor(); }, 2000));
    y->btn_guncelle->click();
    // A default-built result stands for "no newer version": the page reports it is up to date and
    // fills the bar.
    ASSERT_TRUE(QTest::qWaitFor([&] { return y->lbl_update_status->text() == QStringLiteral("✅ Sisteminiz güncel."); }, 3000));
    EXPECT_EQ(y->progress_update->value(), y->progress_update->maximum());
}

TEST_F(AyarlarSayfasiTest, ZamanAsimiKendiKontrolunde) {
    AyarlarYzSekmesi* y = sayfa_kur().tab_yz();
    // Shortens the page's own time limit to a tenth of a second, so the test does not sit through
    // the real one.
    y->zaman_asimi = std::chrono::milliseconds(100);
    std::atomic<bool> birak{false};
    sayfalar.back()->ortam.guncelle = [&](const guncelleme::IlerlemeCb&) {
        // Never answers until released, so the error shown below can only come from the page's own
        // limit.
        while (!birak) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return guncelleme::GuncellemeSonucu{};
    };
    y->btn_guncelle->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return y->lbl_update_status->text() == QStringLiteral("❌ Bağlantı hatası"); }, 2000));
    EXPECT_EQ(son_kutu().metin, QStringLiteral("Sunucu kontrol edilirken hata oluştu:\nSunucuya ulaşılamadı. İnternet "
                                               "bağlantınızı kontrol edin."));
    // Its worker still runs: no new check yet.
    EXPECT_FALSE(y->guncelleme_durumu().sonuc_gosterildi() == false);
    // The error is already shown but the old worker is still busy, so this click must leave the
    // status line unchanged.
    y->btn_guncelle->click();
    EXPECT_EQ(y->lbl_update_status->text(), QStringLiteral("❌ Bağlantı hatası"));
    birak = true;
    // The hook reads a local flag by reference, so the test must not leave before the worker has
    // seen it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !y->guncelleme_durumu().calisiyor(); }, 2000));
}

// --- Drive and AI key --------------------------------------------------------------------------------

TEST_F(AyarlarSayfasiTest, TokenYoksaBaglanmadinizAgaGidilmez) {
    AyarlarYzSekmesi* y = sayfa_kur().tab_yz();
    EXPECT_EQ(y->drive_status_label->text(), QStringLiteral("Son yedek: Kontrol edilmedi"));
    // The first text stays until the page has looked for a token; with none present it ends here
    // without a request to Drive.
    ASSERT_TRUE(QTest::qWaitFor([&] { return y->drive_status_label->text() == QStringLiteral("☁️ Henüz bağlanmadınız"); },
                                2000));
    EXPECT_EQ(drive_istendi, 0);
}

TEST_F(AyarlarSayfasiTest, YzAnahtariSifreliSaklanirYerelYzSunucusunaUlasir) {
    test::TestCA ca;
    test::TestYzSunucusu yz(ca);
    // The client will accept the local server's certificate only through this CA file, so it must
    // exist before the first request.
    ASSERT_TRUE(test::ca_dosyasi_yaz(ca, ortam.yol(QStringLiteral("ca.pem"))));
    // The reply is queued before the request is made. Its JSON sits in a code fence, so reading it
    // also shows that the fence is stripped.
    yz.yanit_ekle(QStringLiteral(R"(```json {"suc": "Hakaret"} ```)"));

    AyarlarYzSekmesi* y = sayfa_kur().tab_yz();
    const QString anahtar = QStringLiteral("AIzaSayfadanGirilenAnahtar0123456789abcd");
    // Spaces around the key, as pasting often leaves them; the stored key is compared without them
    // further down.
    y->ent_ai_key->setText(QStringLiteral("  ") + anahtar + QStringLiteral(" "));
    y->btn_ai_kaydet->click();
    EXPECT_EQ(son_kutu().baslik, QStringLiteral("Başarılı"));
    EXPECT_EQ(son_kutu().metin, QStringLiteral("API Anahtarı kaydedildi."));
    EXPECT_TRUE(y->ent_ai_key->text().isEmpty());
    // Reads the raw column, because get_api_key returns the key already decrypted and could not
    // show how it is stored.
    EXPECT_TRUE(depo->tek_deger(QStringLiteral("SELECT deger FROM ayarlar WHERE anahtar = 'google_api_key'"), {})
                    .toString()
                    .startsWith(QStringLiteral("enc:")));
    // Shown again as stored, never as the key itself.
    AyarlarYzSekmesi* sonra = sayfa_kur().tab_yz();
    EXPECT_TRUE(sonra->ent_ai_key->text().isEmpty());
    EXPECT_EQ(sonra->lbl_ai_durum->text(), ayarlar::gizli_alan_durumu(true));

    // The model cache is static and survives between tests, so it is emptied before this test's
    // own server is asked.
    AIManager::model_onbellegini_temizle();
    YzAyarlari a;
    a.sunucu = yz.adres();
    a.ca_dosyasi = ortam.yol(QStringLiteral("ca.pem"));
    const QString okunan = AIManager::get_api_key(*depo);
    ASSERT_EQ(okunan, anahtar);
    const auto veri = AIManager::verileri_ayikla(QStringLiteral("Şüpheli, mağdura hakaret etmiştir. ").repeated(5),
                                                 QStringLiteral("Uzlaştırma"), okunan, a);
    ASSERT_TRUE(veri);
    const auto istekler = yz.uretim_istekleri();
    ASSERT_FALSE(istekler.isEmpty());
    // The server sees exactly the key typed into the page, so it came through trimming, encryption
    // and decryption unchanged.
    EXPECT_EQ(istekler.back().baslik("x-goog-api-key"), anahtar.toUtf8());

    // Emptied with the delete choice: removed.
    sonra->chk_ai_sil->setChecked(true);
    sonra->btn_ai_kaydet->click();
    EXPECT_TRUE(AIManager::get_api_key(*depo).isEmpty());
}

TEST_F(AyarlarSayfasiTest, GirilenMailHesabiyleHatirlatmaYerelSmtpSunucusunaUlasir) {
    test::TestCA ca;
    const QString ca_yolu = ortam.yol(QStringLiteral("test_ca.pem"));
    ASSERT_TRUE(test::dosya_yaz(ca_yolu, ca.sertifika_pem()));
    // The certificate is issued for the same loopback address that is written into the settings
    // below, so the TLS name check can succeed.
    test::TestSmtpSunucusu sunucu(
        test::TestSmtpSunucusu::Secenekler{ca.imzala({QStringLiteral("IP:127.0.0.1")}), true, 30'000});
    {
        // The inner block matters: QSettings writes its values out when it is destroyed, which has
        // to happen before the SMTP settings are read back.
        QSettings ini(QDir(ortam.program()).filePath(QStringLiteral("mirvelta.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("kurulum/SMTP_SUNUCUSU"), QStringLiteral("127.0.0.1"));
        ini.setValue(QStringLiteral("kurulum/SMTP_PORT"), QString::number(sunucu.port()));
        ini.setValue(QStringLiteral("kurulum/CA_DOSYASI"), ca_yolu);
    }
    DosyaKaydi d;
    d.sorusturma_no = QStringLiteral("S-2025/1");
    d.uzlastirma_no = QStringLiteral("2025/1");
    d.esas_no = QString();
    d.konu = QString();
    d.bassavcilik = QStringLiteral("Ankara");
    d.suc = QStringLiteral("Hırsızlık");
    // Counted back from today instead of being a fixed day, so the case is always 27 days old and
    // due for a reminder whenever the test runs.
    d.gorevlendirme_tarihi = QDate::currentDate().addDays(-27).toString(QStringLiteral("dd.MM.yyyy"));
    d.dosya_turu = QStringLiteral("Uzlaştırma");
    depo->dosya_ekle(d);

    AyarlarIletisimSekmesi* t = sayfa_kur().tab_iletisim();
    t->ent_mail->setText(QStringLiteral("arabulucu@gmail.com"));
    t->ent_pass->setText(QStringLiteral("uygulama şifresi"));
    // From here on the account comes from the store alone, so the reminder can only succeed if the
    // page saved it properly.
    t->btn_mail_kaydet->click();

    HatirlatmaPostasi posta(SmtpAyarlari::kurulumdan());
    EXPECT_EQ(posta.gonder(hatirlatma_kaynagi(*depo)), HatirlatmaSonucu::Gonderildi);
    ASSERT_TRUE(sunucu.mesaj_bekle(1, 5000));
    const auto g = sunucu.gorulen();
    // The server received the clear password, which shows that the encrypted entry was decrypted
    // before the login.
    EXPECT_EQ(g.sifre, QStringLiteral("uygulama şifresi"));
    ASSERT_EQ(g.mesajlar.size(), 1);
    EXPECT_TRUE(g.tls);
    EXPECT_EQ(g.kullanici, QStringLiteral("arabulucu@gmail.com"));
    // The reminder goes to the account's own address, so sender and recipient are the same.
    EXPECT_EQ(g.rcpt, QStringList{QStringLiteral("<arabulucu@gmail.com>")});
}

} // namespace

namespace {

// Pictures of every tab in both appearances at the two screen sizes. Runs only when
// MIRVELTA_EKRAN_GORUNTUSU names a folder for the PNG files; otherwise it is skipped.
TEST_F(AyarlarSayfasiTest, EkranGoruntuleri) {
    const QString hedef = qEnvironmentVariable("MIRVELTA_EKRAN_GORUNTUSU");
    if (hedef.isEmpty()) {
        GTEST_SKIP() << "MIRVELTA_EKRAN_GORUNTUSU is not set";
    }
    QDir().mkpath(hedef);
    depo->ayar_kaydet(QStringLiteral("mail_user"), QStringLiteral("arabulucu@gmail.com"));
    // A stored password makes the pictures show the "is stored" line and the delete choice; it is
    // encrypted as the page itself would do it.
    depo->ayar_kaydet(QStringLiteral("mail_pass"), SecurityManager::sifrele(QStringLiteral("sifre")));
    for (const QSize boyut : {QSize(1366, 768), QSize(1920, 1080)}) {
        for (const bool koyu : {false, true}) {
            Tema::ornek().uygula(koyu);
            for (CalismaModu mod : {CalismaModu::Uzlastirma, CalismaModu::Arabuluculuk}) {
                kabuk.aktif_modu_ayarla(mod);
                AyarlarSayfasi& s = sayfa_kur();
                // The page area of the main window: the screen less the top bar and the notice band.
                s.resize(boyut.width(), boyut.height() - 110);
                s.show();
                for (AyarlarSekmesi sekme : ayarlar_sekmeleri()) {
                    // Only the template tab is photographed again in the second mode, because its
                    // lists change with the mode.
                    if (mod == CalismaModu::Arabuluculuk && sekme != AyarlarSekmesi::Sablon) {
                        continue;
                    }
                    s.on_show(ayarlar_sekmesi_verisi(sekme));
                    // Longer than the 50 ms after which the template list is rebuilt, so the
                    // picture shows the list of the right mode.
                    QTest::qWait(150);
                    // The name carries the screen size, not the smaller page size, and ends in
                    // _1366x768_acik.png or, in the second mode, _1366x768_acik_arb.png.
                    const QString ad = QStringLiteral("%1/%2_%3x%4_%5%6.png")
                                           .arg(hedef, ayarlar_sekmesi_anahtari(sekme))
                                           .arg(boyut.width())
                                           .arg(boyut.height())
                                           .arg(koyu ? QStringLiteral("koyu") : QStringLiteral("acik"),
                                                mod == CalismaModu::Arabuluculuk ? QStringLiteral("_arb") : QString());
                    EXPECT_TRUE(s.grab().save(ad)) << ad.toStdString();
                }
                // Pages live until TearDown, so each one is hidden before the next is shown.
                s.hide();
            }
        }
    }
    // Leaves the process in the dark theme, the same one the page starts with when nothing is
    // stored.
    Tema::ornek().uygula(true);
}

} // namespace

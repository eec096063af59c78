// The main window: staged start, pages, navigation, the navigation lock and the floating menus.
#include "core/guvenlik_kontrol/guvenlik_kontrol.h"
#include "core/veritabani/dbmanager.h"
#include "kabuk_yardimci.h"
#include "support/gecici_klasor.h"
#include "ui/ana_pencere/acilis_ekrani.h"
#include "ui/ana_pencere/kayitlar.h"
#include "ui/ana_pencere/menu_tablosu.h"
#include "ui/ana_pencere/program_baglantilari.h"
#include "ui/arabuluculuk/sayfalar_dosya_arb.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/modern_alert.h"
#include "ui/bilesenler/tema.h"
#include "ui/ana_pencere/sayfa_tablosu.h"
#include "ui/ofis/ayarlar_sayfasi.h"
#include "ui/ofis/durumlarim_sayfasi.h"
#include "ui/ofis/iletisim_destek_sayfasi.h"
#include "ui/ofis/notlarim_sayfasi.h"
#include "ui/ofis/uzlastirmaci_bilgileri_sayfasi.h"

#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>

#include <stdexcept>

using namespace mirvelta;
using namespace mirvelta::ui;
using namespace mirvelta::test;

namespace {

using Asama = std::pair<int, QString>;

// Connected after the constructor has returned, yet the first stage is still caught, because the
// stages are sent only once the event loop runs. With the window as context object the connection
// ends together with it.
void asamalari_kaydet(UzlastirmaApp* app, QList<Asama>* liste) {
    QObject::connect(app, &UzlastirmaApp::splash_guncellendi, app, [liste](int v, const QString& t) {
        liste->append({v, t});
    });
}

// Starts the shell of `k` and returns the splash stages up to the mode-selection page.
QList<Asama> baslangic_asamalari(Kabuk& k) {
    QList<Asama> asamalar;
    // The shell takes its connections from k.b here, so a test sets its checks and hooks before
    // calling this function.
    k.app = std::make_unique<UzlastirmaApp>(nullptr, k.b);
    asamalari_kaydet(k.app.get(), &asamalar);
    // The spy has to exist before the event loop runs; a signal sent earlier would be lost and the
    // wait would time out.
    QSignalSpy hazir(k.app.get(), &UzlastirmaApp::baslangic_tamamlandi);
    EXPECT_TRUE(hazir.wait(5000));
    return asamalar;
}

// Sends the hover event straight to the widget, so the tests depend neither on the real mouse
// pointer nor on the window being under it. sendEvent returns after the widget has handled it.
void gir(QWidget* w) {
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(w, &e);
}
// The counterpart of gir(). A menu's closing delay is measured from this call.
void cik(QWidget* w) {
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

// Finds an entry of the open menu by its visible text, or returns null when no menu is open or
// nothing matches. Buttons hold a visible "&" as "&&", so an entry stored as "Veri && Bakım" is
// found as "Veri & Bakım". The replacement works on a copy of the text and leaves the button
// unchanged.
QPushButton* menu_ogesi(UzlastirmaApp* app, const QString& metin) {
    if (!app->floating_menu) {
        return nullptr;
    }
    for (QPushButton* d : app->floating_menu->findChildren<QPushButton*>()) {
        if (d->text().replace(QStringLiteral("&&"), QStringLiteral("&")) == metin) {
            return d;
        }
    }
    return nullptr;
}

// The shell started, with recording pages in place of the named ones.
class Gezinme : public ::testing::Test {
protected:
    void SetUp() override {
        // The start builds the real pages, so the recording ones can only take their places
        // afterwards. Called without arguments it also leaves navigation free, while baslat(false,
        // false) returns with the lock still set.
        k.baslat();
        for (const QString& a :
             {sayfa::UzlastirmaAnaSayfa, sayfa::ArabuluculukAnaSayfa, sayfa::DosyalarimSayfasi,
              sayfa::ArbDosyalarimSayfasi, sayfa::NotlarimSayfasi, sayfa::YeniDosyaSayfasi}) {
            auto* s = new DenemeSayfasi;
            k.app->sayfa_kaydet(a, s);
            sayfalar[a] = s;
        }
        // This page is not put into sayfalar, so s() gives null for it.
        k.app->sayfa_kaydet(sayfa::IletisimDestekSayfasi, new KancasizSayfa);
    }
    // Null for a page that was not replaced in SetUp; the menu table test uses this to tell
    // recording pages from the others.
    DenemeSayfasi* s(const QString& a) { return sayfalar.value(a); }
    // Shows a page and waits for the lock that a home page sets.
    void git(const QString& a, const GecisVerisi& v = {}) {
        // A show_frame call made while the lock is set is dropped, not queued. Waiting here lets a
        // test visit several pages in a row.
        k.app->show_frame(a, v);
        k.kilit_bitsin();
    }

    Kabuk k;
    QMap<QString, DenemeSayfasi*> sayfalar;
};

} // namespace

TEST(Baslangic, AsamalarSiraylaVeKontrolSonuclariyla) {
    Kabuk k;
    // Two checks pass, one returns false and one throws. The last two must both end as [HATA], so
    // an exception inside a check counts as a failed check and does not break the start.
    k.b.saglik_kontrolleri = QList<SaglikKontrolu>{
        {QStringLiteral("Dosya"), [] { return true; }},
        {QStringLiteral("Kütüphane"), [] { return true; }},
        {QStringLiteral("Veritabanı"), [] { return false; }},
        {QStringLiteral("Bellek"), []() -> bool { throw std::runtime_error("okunamadı"); }},
    };
    QList<Asama> asamalar;
    k.app = std::make_unique<UzlastirmaApp>(nullptr, k.b);
    asamalari_kaydet(k.app.get(), &asamalar);
    ASSERT_TRUE(k.app->splash);
    // Straight after the constructor only the splash is on screen; the main window stays hidden
    // until the start has finished.
    EXPECT_TRUE(k.app->splash->isVisible());
    EXPECT_FALSE(k.app->isVisible());
    QSignalSpy hazir(k.app.get(), &UzlastirmaApp::baslangic_tamamlandi);
    ASSERT_TRUE(hazir.wait(5000));

    const QList<Asama> beklenen = {
        {0, "Kütüphaneler yükleniyor..."},      {0, "Sistem hazırlanıyor..."},
        {5, "Dosya kontrol ediliyor..."},       {15, "Dosya kontrol ediliyor... [OK]"},
        {20, "Kütüphane kontrol ediliyor..."},  {30, "Kütüphane kontrol ediliyor... [OK]"},
        {35, "Veritabanı kontrol ediliyor..."}, {45, "Veritabanı kontrol ediliyor... [HATA]"},
        {50, "Bellek kontrol ediliyor..."},     {60, "Bellek kontrol ediliyor... [HATA]"},
        {65, "Dosya sistemi taranıyor..."},     {90, "Arayüz hazırlanıyor..."},
        {90, "Modüller yükleniyor..."},         {100, "Hazır!"},
    };
    // The whole list is compared, so a missing, additional or reordered stage fails. Each check
    // begins 15 points after the one before and ends 10 points after its own beginning: the fourth
    // begins at 5 + 3 × 15 = 50 and ends at 60.
    EXPECT_EQ(asamalar, beklenen);
    EXPECT_TRUE(k.app->db_saklandi);
    // Failed checks do not stop the start: the mode-selection page is up, the splash gone.
    EXPECT_FALSE(k.app->splash);
    EXPECT_EQ(k.app->gorunen_sayfa(), sayfa::GirisSecimEkrani);
    EXPECT_EQ(k.app->windowTitle(), QStringLiteral("Mirvelta - Giriş"));
    EXPECT_EQ(k.app->frames.size(), 14);
    // The count alone would miss a key stored with a null page, so every known key is looked up as
    // well.
    for (const QString& a : sayfa_anahtarlari()) {
        EXPECT_TRUE(k.app->frames.value(a)) << a.toStdString();
    }
    // The window may appear a little after the signal that ends the start, so its visibility is
    // waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return k.app->isVisible(); }, 2000));
    EXPECT_TRUE(k.app->isMaximized());
    EXPECT_EQ(k.bitis->sayi, 0);
}

TEST(Baslangic, IlkBaslangictaVeritabaniKontroluNotuylaGecer) {
    mirvelta::test::GeciciOrtam ortam; // no database file yet
    Kabuk k;
    // Only the third of the program's own checks is used, the one for the database, so its stages
    // come at 5 and 15 as for any first check.
    k.b.saglik_kontrolleri = QList<SaglikKontrolu>{mirvelta::GuvenlikKontrol::kontroller().at(2)};
    const QList<Asama> asamalar = baslangic_asamalari(k);
    // Guards the indexes below. The first two stages are the opening messages, so the check's own
    // stages are at 2 and 3.
    ASSERT_GE(asamalar.size(), 4);
    EXPECT_EQ(asamalar[2], Asama(5, QStringLiteral("Veritabanı kontrol ediliyor...")));
    EXPECT_EQ(asamalar[3], Asama(15, QStringLiteral("Yeni veritabanı oluşturulacak [OK]")));
}

namespace {

// The store of the program's own wiring, made on its first call as db() makes it, noting whether the
// splash of `izlenen` was on screen by then.
std::unique_ptr<DBManager> tembel_depo;
// Points to the window under test without owning it; null while no window is watched.
UzlastirmaApp* izlenen = nullptr;
// Counts how often the store is made, not how often it is asked for.
int alinma = 0;
bool splash_ekrandaydi = false;

// Passed to the program's wiring as a function, so the test sees when the store is first needed.
// The splash is looked at before the DBManager is constructed, so the flag describes the screen
// before any reading begins. Later calls return the same store and change neither the count nor
// the flag.
DBManager& tembel_depoyu_al() {
    if (!tembel_depo) {
        ++alinma;
        splash_ekrandaydi = izlenen != nullptr && izlenen->splash && izlenen->splash->isVisible();
        tembel_depo = std::make_unique<DBManager>();
    }
    return *tembel_depo;
}

} // namespace

TEST(Baslangic, DepoAcilisEkraniEkrandayikenOkunur) {
    Kabuk k;
    KabukBaglantilari p = program_baglantilari(&tembel_depoyu_al);
    // The pauses between the stages are set to zero, as this test is about order and not about
    // duration.
    p.kontrol_beklemesi_ms = p.asama_beklemesi_ms = 0;
    p.sureci_bitir = k.b.sureci_bitir;
    p.saglik_kontrolleri.reset();
    p.depo = {};
    // Mail, backups, the update check and the announcements are emptied here and below, so that
    // starting with the program's own wiring does not set them off.
    p.hatirlatici_gonder = p.yerel_yedek = p.drive_yedek = {};
    p.guncelleme_kontrol = {};
    p.duyurulari_getir = {};
    k.b = p;
    k.app = std::make_unique<UzlastirmaApp>(nullptr, k.b);
    // Set only after the constructor. The count of 0 checked next shows that nothing asked for the
    // store before the window could be watched.
    izlenen = k.app.get();
    // Making the window reads nothing: its splash is already drawn.
    EXPECT_EQ(alinma, 0);
    ASSERT_TRUE(k.app->splash);
    EXPECT_TRUE(k.app->splash->isVisible());
    QSignalSpy hazir(k.app.get(), &UzlastirmaApp::baslangic_tamamlandi);
    ASSERT_TRUE(hazir.wait(5000));
    EXPECT_EQ(alinma, 1);
    EXPECT_TRUE(splash_ekrandaydi);
    (void)k.b.ayar_getir(QStringLiteral("tema"), QStringLiteral("light"));
    EXPECT_EQ(alinma, 1); // the connections share the one store
    // The order matters: the window goes first because its connections use the store, then the
    // pointer to it is cleared, and the store is shut down and freed last. The store is a global
    // and would otherwise live on into the following tests.
    k.app.reset();
    izlenen = nullptr;
    tembel_depo->shutdown();
    tembel_depo.reset();
}

TEST(Baslangic, SaglikModuluYoksaAtlanir) {
    Kabuk k;
    const QList<Asama> asamalar = baslangic_asamalari(k);
    ASSERT_GE(asamalar.size(), 4);
    // Without a list of checks the progress jumps from the opening stages at 0 to 60, the value at
    // which four checks would have ended, and goes on at 65 as usual.
    EXPECT_EQ(asamalar[2], Asama(60, QStringLiteral("Güvenlik modülü yok, atlanıyor...")));
    EXPECT_EQ(asamalar[3], Asama(65, QStringLiteral("Dosya sistemi taranıyor...")));
}

TEST(Baslangic, IlkBeklemelerGercekSurede) {
    Kabuk k;
    k.b.kontrol_beklemesi_ms = 700;
    k.b.asama_beklemesi_ms = 300;
    k.b.saglik_kontrolleri = QList<SaglikKontrolu>{{QStringLiteral("Dosya"), [] { return true; }}};
    // Started before the shell is made, so the measured time covers the whole start.
    QElapsedTimer t;
    t.start();
    k.baslat(false, false);
    // 100 ms before the worker, 0.7 s after the check, 0.3 s twice.
    EXPECT_GE(t.elapsed(), 1400);
    // The waits take 1.4 s, which leaves 2.6 s for building the pages on a slow machine.
    EXPECT_LT(t.elapsed(), 4000);
}

TEST(Baslangic, ServislerAlinamazsaHataKutusuVeSon) {
    Kabuk k;
    KutuYakalayici kutular;
    const QString hata = QStringLiteral("Veritabanı nesnesi oluşturulamadı: dosya kilitli ve bu metin uzun");
    // The services are fetched during the start, so this exception arises inside it and not in the
    // test's own call.
    k.b.servisleri_al = [hata] { throw std::runtime_error(hata.toStdString()); };
    QList<Asama> asamalar;
    k.app = std::make_unique<UzlastirmaApp>(nullptr, k.b);
    asamalari_kaydet(k.app.get(), &asamalar);
    // Waits for the end of the process to be requested, since a failed start does not reach the
    // mode-selection page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return k.bitis->sayi > 0; }, 5000));
    EXPECT_EQ(k.bitis->kod, 1);
    ASSERT_FALSE(asamalar.isEmpty());
    // The splash shows the first 50 characters of the error only. This text has 65, so it is cut
    // after "dosya kilitli v", while the message box below carries it whole.
    EXPECT_EQ(asamalar.last().second, QStringLiteral("Yükleme hatası: ") + hata.left(50));
    EXPECT_FALSE(k.app->splash);
    ASSERT_EQ(kutular.kutular.size(), 1);
    EXPECT_EQ(kutular.kutular[0].baslik, QStringLiteral("Başlatma Hatası"));
    EXPECT_EQ(kutular.kutular[0].metin, hata);
    // Nothing of the interface was built.
    EXPECT_TRUE(k.app->frames.isEmpty());
}

TEST(Baslangic, BaslatmaHatasiDosyasiVeKutusu) {
    Kabuk k;
    KutuYakalayici kutular;
    const QString klasor = k.ortam.yol(QStringLiteral("calisma"));
    QDir().mkpath(klasor);
    // Old content of three lines shows that the log is replaced: appending would leave five lines
    // instead of the two expected.
    ASSERT_TRUE(dosya_yaz(klasor + QStringLiteral("/hata_logu.txt"), "eski içerik\nfazla satır\nbir daha\n"));
    ASSERT_TRUE(baslatma_hata_logu_yaz(klasor, QStringLiteral("bozuk durum")));
    const QStringList satirlar = QString::fromUtf8(dosya_oku(klasor + QStringLiteral("/hata_logu.txt")))
                                     .split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(satirlar.size(), 2);
    // The time stamp ends in six digits of a second, finer than the three that Qt's own date
    // formats give.
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("^Hata Zamanı: \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{6}$"))
                    .match(satirlar[0])
                    .hasMatch())
        << satirlar[0].toStdString();
    EXPECT_EQ(satirlar[1], QStringLiteral("Hata Detayı: bozuk durum"));

    k.baslat();
    // Called on a shell that has started normally, so the exit code and the single box come from
    // this call alone.
    k.app->hata_goster_ve_kapat(QStringLiteral("bozuk durum"));
    EXPECT_EQ(k.bitis->kod, 1);
    ASSERT_EQ(kutular.kutular.size(), 1);
    EXPECT_EQ(kutular.kutular[0].baslik, QStringLiteral("Başlatma Hatası"));
    EXPECT_EQ(kutular.kutular[0].metin,
              QStringLiteral("Program başlatılamadı.\n\nHata: bozuk durum\n\nDetaylar "
                             "'hata_logu.txt' dosyasına yazıldı."));
}

TEST(Baslangic, TemaAyari) {
    const struct {
        std::optional<QString> deger;
        bool koyu;
    } durumlar[] = {{QStringLiteral("light"), false}, {QStringLiteral("Light"), true},
                    {QStringLiteral("LIGHT"), true},  {QStringLiteral("dark"), true},
                    {QStringLiteral(""), true},       {std::nullopt, true}};
    // Only the exact lower-case "light" selects the light appearance. "Light" and "LIGHT" are not
    // matched and fall to dark, as any other value does.
    for (const auto& d : durumlar) {
        Kabuk k;
        // Answers for the theme key only and hands every other key its default. In the last case
        // the theme key gets the caller's default too, so that default has to lead to dark.
        k.b.ayar_getir = [d](const QString& anahtar, const QString& varsayilan) {
            return anahtar == QLatin1String("tema") && d.deger ? *d.deger : varsayilan;
        };
        k.baslat(false, false);
        EXPECT_EQ(Tema::ornek().koyu(), d.koyu) << (d.deger ? d.deger->toStdString() : "yok");
    }
}

TEST(Baslangic, IlkYuzElliMilisaniyedeGezinmeYok) {
    Kabuk k;
    // Returns while the lock set by the first page is still on, which is the state examined here.
    k.baslat(false, false);
    EXPECT_TRUE(k.app->_nav_lock);
    k.app->show_frame(sayfa::DosyalarimSayfasi, QStringLiteral("Açık"));
    // The request made under the lock is lost for good: the page changes only after the same call
    // is repeated below.
    EXPECT_EQ(k.app->gorunen_sayfa(), sayfa::GirisSecimEkrani);
    k.kilit_bitsin();
    k.app->show_frame(sayfa::DosyalarimSayfasi, QStringLiteral("Açık"));
    EXPECT_EQ(k.app->gorunen_sayfa(), sayfa::DosyalarimSayfasi);
}

TEST(Baslangic, LogoYoksaMetinLogoVeVarsayilanSimge) {
    Kabuk k;
    k.app = std::make_unique<UzlastirmaApp>(nullptr, k.b);
    ASSERT_TRUE(k.app->splash);
    // No logo has been put into the resource folder, so the splash falls back to its text logo and
    // the window icon stays empty.
    EXPECT_FALSE(k.app->splash->resim_logo);
    QSignalSpy hazir(k.app.get(), &UzlastirmaApp::baslangic_tamamlandi);
    ASSERT_TRUE(hazir.wait(5000));
    EXPECT_TRUE(k.app->windowIcon().isNull());
}

TEST(Baslangic, LogoKlasorundenResimVeSimge) {
    Kabuk k;
    // The picture has to be there before the shell is made, as the splash is drawn in the
    // constructor.
    QDir().mkpath(k.ortam.kaynak() + QStringLiteral("/logos"));
    QPixmap resim(64, 64);
    resim.fill(Qt::blue);
    ASSERT_TRUE(resim.save(k.ortam.kaynak() + QStringLiteral("/logos/logo.png")));
    k.baslat(false, false);
    EXPECT_FALSE(k.app->windowIcon().isNull());
    k.app.reset();
    // A second shell is needed because the splash is gone once the start has finished; it can be
    // examined only right after the constructor. The first one is destroyed before that.
    k.app = std::make_unique<UzlastirmaApp>(nullptr, k.b);
    ASSERT_TRUE(k.app->splash);
    EXPECT_TRUE(k.app->splash->resim_logo);
}

TEST_F(Gezinme, BilinmeyenAnahtarYalnizcaMenuyuKapatir) {
    git(sayfa::DosyalarimSayfasi);
    const QString baslik = k.app->windowTitle();
    // A menu is opened first so that its closing shows: it is the one effect an unknown key may
    // have.
    QTest::mouseClick(k.app->nav_buttons.value(QStringLiteral("tools")), Qt::LeftButton);
    ASSERT_TRUE(k.app->floating_menu);
    k.app->show_frame(QStringLiteral("OlmayanSayfa"), QStringLiteral("x"));
    EXPECT_FALSE(k.app->floating_menu);
    EXPECT_TRUE(k.app->_floating_menus.isEmpty());
    EXPECT_EQ(k.app->windowTitle(), baslik);
    EXPECT_EQ(k.app->gorunen_sayfa(), sayfa::DosyalarimSayfasi);
    // A page that failed to build is missing from the table: the same.
    k.app->frames.remove(sayfa::NotlarimSayfasi);
    k.app->show_frame(sayfa::NotlarimSayfasi, QStringLiteral("GLOBAL"));
    EXPECT_EQ(k.app->gorunen_sayfa(), sayfa::DosyalarimSayfasi);
    // On-show calls come 5 ms after the page change, so the list being empty proves something only
    // after a longer wait.
    QTest::qWait(30);
    EXPECT_TRUE(s(sayfa::NotlarimSayfasi)->gosterimler.isEmpty());
}

TEST_F(Gezinme, AcikKartGezinmedeUsttekalirKapladiginiEngeller) {
    // childAt() finds visible widgets only, so the window has to be on screen before anything is
    // measured.
    ASSERT_TRUE(QTest::qWaitFor([&] { return k.app->isVisible(); }, 3000));
    // Makes this window the one the alert is placed in. The setting outlives the test unless it is
    // cleared, which happens at the end, before the window is destroyed.
    ana_pencere_ayarla(k.app.get());
    modern_showinfo(QStringLiteral("Bilgi"), QStringLiteral("Kart açıkken sayfa değişir."));
    auto* kart = k.app->findChild<ModernAlert*>();
    ASSERT_NE(kart, nullptr);
    // What the user sees at the card's centre and in a corner of the window (the top bar).
    auto ustteki = [&](QPoint p) {
        QWidget* w = k.app->childAt(p);
        while (w != nullptr && w != kart) {
            w = w->parentWidget();
        }
        return w == kart;
    };
    const QPoint orta = kart->card()->mapTo(k.app.get(), kart->card()->rect().center());
    const QPoint kose(5, 5);
    for (const QString& a : {sayfa::UzlastirmaAnaSayfa, sayfa::DosyalarimSayfasi, sayfa::GirisSecimEkrani,
                             sayfa::ArabuluculukAnaSayfa}) {
        SCOPED_TRACE(a.toStdString());
        git(a);
        EXPECT_TRUE(ustteki(orta));
        EXPECT_TRUE(ustteki(kose)); // the layer still covers the top bar: a click there reaches nothing
        // Raising a widget moves it to the end of its parent's child list. The last place
        // therefore means that the card was put back above the page just raised.
        EXPECT_EQ(k.app->children().last(), kart);
    }
    kart->btn_tamam()->click();
    ana_pencere_ayarla(nullptr);
}

TEST_F(Gezinme, YuvarlakMenununKoseleriKesilir) {
    QTest::mouseClick(k.app->nav_buttons.value(QStringLiteral("files")), Qt::LeftButton);
    ASSERT_TRUE(k.app->floating_menu);
    const QRegion maske = k.app->floating_menu->mask();
    const QRect r = k.app->floating_menu->rect();
    // An empty mask means that no shape is set at all, so it is ruled out before the corners are
    // tested.
    ASSERT_FALSE(maske.isEmpty());
    for (const QPoint kose : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
        EXPECT_FALSE(maske.contains(kose));
    }
    EXPECT_TRUE(maske.contains(r.center()));
    // Points one pixel inside the middle of the top and left edges must remain, so only the
    // corners are cut and the menu is not made smaller.
    EXPECT_TRUE(maske.contains(QPoint(r.center().x(), 1)));
    EXPECT_TRUE(maske.contains(QPoint(1, r.center().y())));
}

TEST_F(Gezinme, KilitSirasindaMenuAcikKalirVeHicbirSeyOlmaz) {
    QTest::mouseClick(k.app->nav_buttons.value(QStringLiteral("files")), Qt::LeftButton);
    ASSERT_TRUE(k.app->floating_menu);
    // Set by hand once the menu is open, because a locked top bar would not have opened it. The
    // lock is tested before anything else in show_frame: even the menu stays, although an unknown
    // key closes it.
    k.app->_nav_lock = true;
    k.app->show_frame(sayfa::NotlarimSayfasi, QStringLiteral("GLOBAL"));
    EXPECT_TRUE(k.app->floating_menu);
    EXPECT_EQ(k.app->gorunen_sayfa(), sayfa::GirisSecimEkrani);
    // Top-bar clicks and menu entries do nothing either.
    QTest::mouseClick(k.app->nav_buttons.value(QStringLiteral("files")), Qt::LeftButton);
    EXPECT_TRUE(k.app->floating_menu);
    QTest::mouseClick(menu_ogesi(k.app.get(), QStringLiteral("🔍 Tüm Dosyalar")), Qt::LeftButton);
    // Long enough for the 5 ms on-show call to have come if the click had got through.
    QTest::qWait(30);
    EXPECT_TRUE(k.app->floating_menu);
    EXPECT_TRUE(s(sayfa::DosyalarimSayfasi)->gosterimler.isEmpty());
    k.app->_nav_lock = false;
}

TEST_F(Gezinme, BesMilisaniyeIcindekiIkinciGosterimIlkiniIptalEder) {
    // Both calls run without returning to the event loop, so the first page's timer cannot fire in
    // between. The second call replaces it, and only the page the user ends on is told that it is
    // shown.
    k.app->show_frame(sayfa::DosyalarimSayfasi, QStringLiteral("Açık"));
    k.app->show_frame(sayfa::NotlarimSayfasi, QStringLiteral("GLOBAL"));
    EXPECT_TRUE(s(sayfa::NotlarimSayfasi)->gosterimler.isEmpty()); // not before 5 ms
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s(sayfa::NotlarimSayfasi)->gosterimler.isEmpty(); }, 1000));
    // Gives the cancelled call time to arrive after all, so that the empty list below is real
    // evidence.
    QTest::qWait(30);
    EXPECT_TRUE(s(sayfa::DosyalarimSayfasi)->gosterimler.isEmpty());
    EXPECT_EQ(s(sayfa::NotlarimSayfasi)->gosterimler, QList<GecisVerisi>{QStringLiteral("GLOBAL")});
    // The id is cleared once the call has run, so a later page change finds nothing left to
    // cancel.
    EXPECT_FALSE(k.app->pending_on_show_id);
}

TEST_F(Gezinme, KancasizSayfaOncekiGosterimiIptalEtmez) {
    // Neither page takes an on-show call, so showing it starts no timer and leaves the waiting one
    // alone. The file list is then told of its opening although another page is already in front.
    for (const QString& kancasiz : {sayfa::IletisimDestekSayfasi, sayfa::GirisSecimEkrani}) {
        DenemeSayfasi* d = s(sayfa::DosyalarimSayfasi);
        d->gosterimler.clear();
        d->saat.restart();
        k.app->show_frame(sayfa::DosyalarimSayfasi, QStringLiteral("Kapalı"));
        k.app->show_frame(kancasiz);
        EXPECT_EQ(k.app->gorunen_sayfa(), kancasiz);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !d->gosterimler.isEmpty(); }, 1000))
            << kancasiz.toStdString();
        EXPECT_EQ(d->gosterimler, QList<GecisVerisi>{QStringLiteral("Kapalı")});
        // The delay is 5 ms; one millisecond less is accepted because times are counted in whole
        // milliseconds.
        EXPECT_GE(d->zamanlar.first(), 4);
    }
}

TEST_F(Gezinme, AnaSayfadanSonraYuzElliMilisaniyeKilit) {
    k.app->show_frame(sayfa::UzlastirmaAnaSayfa);
    EXPECT_TRUE(k.app->_nav_lock);
    k.app->show_frame(sayfa::DosyalarimSayfasi);
    EXPECT_EQ(k.app->gorunen_sayfa(), sayfa::UzlastirmaAnaSayfa);
    QElapsedTimer t;
    t.start();
    k.kilit_bitsin();
    // The lock lasts 150 ms but began before this timer was started, so the bound is lower.
    EXPECT_GE(t.elapsed(), 100);
    k.app->show_frame(sayfa::DosyalarimSayfasi);
    EXPECT_EQ(k.app->gorunen_sayfa(), sayfa::DosyalarimSayfasi);
    // Other pages set no lock.
    EXPECT_FALSE(k.app->_nav_lock);
}

TEST_F(Gezinme, PencereBasligiSayfayaVeModaGore) {
    git(sayfa::DosyalarimSayfasi);
    EXPECT_EQ(k.app->windowTitle(), QStringLiteral("Mirvelta - Uzlaştırma Modu"));
    // The title follows the working mode and not the page's key, so the mode is changed before the
    // page is shown.
    k.app->calisma_modu = CalismaModu::Arabuluculuk;
    git(sayfa::ArbDosyalarimSayfasi);
    EXPECT_EQ(k.app->windowTitle(), QStringLiteral("Mirvelta - Arabuluculuk Modu"));
    // The mode page covers the top bar while raised and goes under it afterwards.
    QWidget* giris = k.app->frames.value(sayfa::GirisSecimEkrani);
    k.app->mod_degistir();
    EXPECT_EQ(k.app->windowTitle(), QStringLiteral("Mirvelta - Giriş"));
    EXPECT_TRUE(giris->isVisible());
    // The page fills the whole window, top bar included. A geometry that left the bar free would
    // allow navigation before a mode has been chosen.
    EXPECT_EQ(giris->geometry(), k.app->rect());
    git(sayfa::ArbDosyalarimSayfasi);
    EXPECT_FALSE(giris->isVisible());
    EXPECT_TRUE(k.app->top_bar->isVisible());
}

TEST_F(Gezinme, EvTusuArabuluculuktaVarsayilanGorunume) {
    k.app->calisma_modu = CalismaModu::Arabuluculuk;
    git(sayfa::ArbDosyalarimSayfasi);
    QPushButton* ev = k.app->nav_buttons.value(QStringLiteral("home"));
    DenemeSayfasi* ana = s(sayfa::ArabuluculukAnaSayfa);
    QTest::mouseClick(ev, Qt::LeftButton);
    EXPECT_EQ(k.app->gorunen_sayfa(), sayfa::ArabuluculukAnaSayfa);
    // The button does two things: it resets the home page to its default view at once, and the
    // page gets its usual on-show call with no data 5 ms later.
    EXPECT_EQ(ana->varsayilan, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ana->gosterimler.size() == 1; }, 1000));
    EXPECT_TRUE(ana->gosterimler[0].isNull());
    // The home page of the other mode must stay untouched, as the button looks at the current
    // mode.
    EXPECT_EQ(s(sayfa::UzlastirmaAnaSayfa)->varsayilan, 0);
    // Already showing: reset again.
    k.kilit_bitsin();
    QTest::mouseClick(ev, Qt::LeftButton);
    EXPECT_EQ(ana->varsayilan, 2);
}

TEST_F(Gezinme, KisaUzerindeKalmaMenuAcmaz) {
    QPushButton* dosya = k.app->nav_buttons.value(QStringLiteral("files"));
    gir(dosya);
    // The pointer leaves after 40 ms, before the opening delay is over. The wait that follows is
    // longer than that delay, so a timer that was not stopped would show itself.
    QTest::qWait(40);
    cik(dosya);
    QTest::qWait(250);
    EXPECT_FALSE(k.app->floating_menu);
    // Longer: it opens, below the button.
    QElapsedTimer t;
    t.start();
    gir(dosya);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(k.app->floating_menu); }, 1000));
    EXPECT_GE(t.elapsed(), 110);
    EXPECT_EQ(k.app->aktif_key, QStringLiteral("files"));
    // The menu's left edge meets the button's, two pixels below it: a button 30 pixels high puts
    // the menu at 32. The point is mapped to the screen because the menu is a window of its own.
    EXPECT_EQ(k.app->floating_menu->pos(), dosya->mapToGlobal(QPoint(0, dosya->height() + 2)));
    // Hovering the open menu's own button again keeps it open.
    gir(dosya);
    QTest::qWait(200);
    EXPECT_TRUE(k.app->floating_menu);
    // The user's click after the hover has opened the menu keeps it open (no flicker), and the same
    // menu window stays.
    QWidget* acik = k.app->floating_menu;
    QTest::mouseClick(dosya, Qt::LeftButton);
    QTest::qWait(50);
    // Compares the window itself and not only that some menu is open, so a quick closing and
    // reopening would be noticed.
    EXPECT_EQ(k.app->floating_menu, acik);
    EXPECT_TRUE(acik->isVisible());
    EXPECT_EQ(k.app->aktif_key, QStringLiteral("files"));
    // A click on another button opens that one's menu instead.
    QTest::mouseClick(k.app->nav_buttons.value(QStringLiteral("tools")), Qt::LeftButton);
    ASSERT_TRUE(k.app->floating_menu);
    EXPECT_EQ(k.app->aktif_key, QStringLiteral("tools"));
}

TEST_F(Gezinme, DugmedenMenuyeGecisMenuyuAcikTutar) {
    // The limits of the waits are generous (a loaded machine runs the timers late); the lower bounds of
    // the closing times are what is checked.
    constexpr int SINIR = 10000;
    QPushButton* araclar = k.app->nav_buttons.value(QStringLiteral("tools"));
    ASSERT_NE(araclar, nullptr);
    gir(araclar);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(k.app->floating_menu); }, SINIR));
    // A QPointer turns null when the menu is destroyed, so a menu that was replaced cannot pass
    // for the same one.
    QPointer<QWidget> menu = k.app->floating_menu;
    // Leaving the button starts its closing delay and entering the menu right afterwards has to
    // stop it. This is the way a user's pointer takes from the button down to the entries.
    cik(araclar);
    gir(menu);
    // Past the button's closing delay (200 ms) the menu is still open.
    QTest::qWait(300);
    ASSERT_TRUE(k.app->floating_menu);
    EXPECT_EQ(k.app->floating_menu, menu);
    // Entering an entry keeps it open as well.
    QPushButton* oge = menu_ogesi(k.app.get(), QStringLiteral("📊 Durum Analizi"));
    ASSERT_NE(oge, nullptr);
    gir(oge);
    QTest::qWait(50);
    ASSERT_TRUE(menu);
    QElapsedTimer t;
    // Started just before the leave event, so the measured time cannot come out shorter than the
    // delay itself.
    t.start();
    cik(menu);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !k.app->floating_menu; }, SINIR));
    // The menu timers are coarse timers: they may fire up to 5 % early, and elapsed() counts whole
    // milliseconds.
    EXPECT_GE(t.elapsed(), 180 * 95 / 100 - 1);
    // Without entering the menu, leaving the button closes it 200 ms later.
    gir(araclar);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(k.app->floating_menu); }, SINIR));
    t.restart();
    cik(araclar);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !k.app->floating_menu; }, SINIR));
    EXPECT_GE(t.elapsed(), 200 * 95 / 100 - 1);
}

TEST_F(Gezinme, EvTusuUzerindeMenuAcilmaz) {
    gir(k.app->nav_buttons.value(QStringLiteral("home")));
    // Longer than the hover delay of the buttons that do have a menu, so a late opening would be
    // caught too.
    QTest::qWait(250);
    EXPECT_FALSE(k.app->floating_menu);
}

TEST_F(Gezinme, IkinciMenuBirinciyiKapatir) {
    QTest::mouseClick(k.app->nav_buttons.value(QStringLiteral("files")), Qt::LeftButton);
    // Held as a QPointer because the first menu may already be deleted when it is examined at the
    // end.
    QPointer<QWidget> ilk = k.app->floating_menu;
    QTest::mouseClick(k.app->nav_buttons.value(QStringLiteral("settings")), Qt::LeftButton);
    ASSERT_TRUE(k.app->floating_menu);
    EXPECT_NE(k.app->floating_menu, ilk);
    // The list keeps the open menu only; an entry left over from the first one would make it two.
    EXPECT_EQ(k.app->_floating_menus.size(), 1);
    EXPECT_EQ(k.app->aktif_key, QStringLiteral("settings"));
    // Lets a deferred deletion run. Afterwards the old menu may be gone or merely hidden, and both
    // are accepted.
    QTest::qWait(20);
    EXPECT_TRUE(!ilk || !ilk->isVisible());
}

TEST_F(Gezinme, MenuOgeleriModaGoreSayfaAcar) {
    const struct {
        CalismaModu mod;
        QString dugme;
        QString oge;
        QString sayfa;
        GecisVerisi veri;
    } durumlar[] = {
        {CalismaModu::Arabuluculuk, "files", "📂 Açık Dosyalar", sayfa::ArbDosyalarimSayfasi,
         QStringLiteral("Açık")},
        {CalismaModu::Uzlastirma, "files", "📂 Açık Dosyalar", sayfa::DosyalarimSayfasi,
         QStringLiteral("Açık")},
        {CalismaModu::Arabuluculuk, "files", "➕ Yeni Dosya", sayfa::ArbYeniDosyaSayfasi, {}},
        {CalismaModu::Uzlastirma, "files", "🔍 Tüm Dosyalar", sayfa::DosyalarimSayfasi,
         QStringLiteral("Hepsi")},
        {CalismaModu::Arabuluculuk, "tools", "📝 Notlarım", sayfa::NotlarimSayfasi, QStringLiteral("GLOBAL")},
        {CalismaModu::Uzlastirma, "tools", "📝 Notlarım", sayfa::NotlarimSayfasi, QStringLiteral("GLOBAL")},
        {CalismaModu::Uzlastirma, "settings", "📞 Destek Talebi", sayfa::IletisimDestekSayfasi, {}},
    };
    // The mediation new-file page is the real one here.
    for (const auto& d : durumlar) {
        // The same entry leads to different pages: "📂 Açık Dosyalar" opens the mediation list in
        // one mode and the conciliation list in the other. No target here is a home page, so no
        // lock has to be waited for between the cases.
        k.app->calisma_modu = d.mod;
        QTest::mouseClick(k.app->nav_buttons.value(d.dugme), Qt::LeftButton);
        QPushButton* oge = menu_ogesi(k.app.get(), d.oge);
        ASSERT_NE(oge, nullptr) << d.oge.toStdString();
        // Null for the new-file and the support page, which do not record; for them only the
        // visible page is compared.
        DenemeSayfasi* hedef = s(d.sayfa);
        // Some pages are reached by more than one case, so the calls are counted from here:
        // exactly one more must come, with this case's data.
        const int once = hedef ? hedef->gosterimler.size() : 0;
        QTest::mouseClick(oge, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !k.app->floating_menu; }, 1000)) << d.oge.toStdString();
        EXPECT_EQ(k.app->gorunen_sayfa(), d.sayfa) << d.oge.toStdString();
        if (hedef != nullptr) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return hedef->gosterimler.size() == once + 1; }, 1000));
            EXPECT_EQ(hedef->gosterimler.last(), d.veri) << d.oge.toStdString();
        }
    }
}

TEST_F(Gezinme, AyarlarMenusuAltiOgeVe180e228) {
    // The expected sizes are in pixels, so a scale left by another test or taken from the screen
    // must not affect them.
    widget_olcegi_ayarla(1.0);
    QTest::mouseClick(k.app->nav_buttons.value(QStringLiteral("settings")), Qt::LeftButton);
    ASSERT_TRUE(k.app->floating_menu);
    EXPECT_EQ(k.app->floating_menu->findChildren<QPushButton*>().size(), 6);
    // The rule gives 180 x 228; a font wider than the one the rule was made for widens the window just
    // enough for the longest entry, never more.
    const auto genislik = [&](int kural) {
        int en_genis = 0;
        for (QPushButton* d : k.app->floating_menu->findChildren<QPushButton*>()) {
            en_genis = std::max(en_genis, d->fontMetrics().horizontalAdvance(d->text().replace("&&", "&")));
        }
        return std::max(kural, en_genis + 16 + 6 + 4 + 2);
    };
    EXPECT_EQ(k.app->floating_menu->size(), QSize(genislik(180), 228));
    QTest::mouseClick(k.app->nav_buttons.value(QStringLiteral("files")), Qt::LeftButton);
    EXPECT_EQ(k.app->floating_menu->size(), QSize(genislik(138), 156));
    // "&" is shown as written, not taken as a shortcut mark.
    EXPECT_EQ(k.app->nav_buttons.value(QStringLiteral("settings"))->text(),
              QStringLiteral("YÖNETİM && AYARLAR"));
    // The active button is coloured, the others not.
    EXPECT_TRUE(
        k.app->nav_buttons.value(QStringLiteral("files"))->styleSheet().contains(QStringLiteral("#0EA5E9")));
    EXPECT_FALSE(k.app->nav_buttons.value(QStringLiteral("settings"))
                     ->styleSheet()
                     .contains(QStringLiteral("#0EA5E9")));
}

TEST_F(Gezinme, AyarSekmeleriMenudenSecilir) {
    // The real settings page: its tab follows the menu entry.
    auto* ayarlar = qobject_cast<AyarlarSayfasi*>(k.app->frames.value(sayfa::AyarlarSayfasi));
    ASSERT_NE(ayarlar, nullptr);
    QTest::mouseClick(k.app->nav_buttons.value(QStringLiteral("settings")), Qt::LeftButton);
    QTest::mouseClick(menu_ogesi(k.app.get(), QStringLiteral("🛠️ Veri & Bakım")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ayarlar->model.aktif_sekme() == AyarlarSekmesi::Veri; }, 1000));
    // Unknown data leaves the current tab as it is, while no data at all, as in the call further
    // down, returns to the general tab.
    k.app->show_frame(sayfa::AyarlarSayfasi, QStringLiteral("bilinmeyen"));
    QTest::qWait(30);
    EXPECT_EQ(ayarlar->model.aktif_sekme(), AyarlarSekmesi::Veri);
    k.app->show_frame(sayfa::AyarlarSayfasi);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ayarlar->model.aktif_sekme() == AyarlarSekmesi::Genel; }, 1000));
}

TEST_F(Gezinme, PencereGizleninceMenulerKapanir) {
    QTest::mouseClick(k.app->nav_buttons.value(QStringLiteral("files")), Qt::LeftButton);
    ASSERT_TRUE(k.app->floating_menu);
    // The menus are windows of their own and would stay on screen without the main window, so they
    // have to be closed along with it.
    k.app->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !k.app->floating_menu; }, 1000));
}

TEST_F(Gezinme, MenuHatasiKaydi) {
    KutuYakalayici kutular;
    // The two calls pass different exception types, so the log has to take its text from their
    // common base class.
    k.app->_menu_hata_log(QStringLiteral("fill_floating_menu"), std::runtime_error("bozuk menü"));
    k.app->_menu_hata_log(QStringLiteral("_do_hover_open"), std::logic_error("ikinci"));
    const QString yol = k.ortam.program() + QStringLiteral("/menu_hata_log.txt");
    const QStringList satirlar = QString::fromUtf8(dosya_oku(yol)).split(u'\n');
    // Splitting at every line end yields an empty last piece after the final one: 2 × 4 + 1 = 9.
    ASSERT_EQ(satirlar.size(), 9); // two records of four lines and the final line end
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{6}\\] "
                                                  "MENÜ HATASI \\(fill_floating_menu\\):$"))
                    .match(satirlar[0])
                    .hasMatch())
        << satirlar[0].toStdString();
    EXPECT_EQ(satirlar[1], QStringLiteral("bozuk menü"));
    // The third line of a record carries details that are not fixed, so only its presence is
    // checked.
    EXPECT_FALSE(satirlar[2].isEmpty());
    EXPECT_EQ(satirlar[3], QString(60, u'-'));
    EXPECT_TRUE(satirlar[4].endsWith(QStringLiteral("MENÜ HATASI (_do_hover_open):")));
    EXPECT_EQ(satirlar[7], QString(60, u'-'));
    // The boxes appear after the calls have returned, so both are waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return kutular.kutular.size() == 2; }, 2000));
    QStringList metinler;
    for (const Kutu& kutu : kutular.kutular) {
        EXPECT_EQ(kutu.baslik, QStringLiteral("Menü Hatası (Loglandı)"));
        metinler << kutu.metin;
    }
    // Looks for the text anywhere in the list, because the order in which the two boxes come is
    // not part of the rule.
    EXPECT_TRUE(metinler.contains(
        QStringLiteral("Menüde hata oluştu:\n\nfill_floating_menu\nbozuk menü\n\nDetay: ") + yol))
        << metinler.join(" | ").toStdString();
}

TEST_F(Gezinme, SaatBicimi) {
    ASSERT_NE(k.app->lbl_clock, nullptr);
    // The clock has to be filled in as soon as the shell has started, with no wait for its next
    // tick. Date and time are separated by three spaces.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^📅 \\d\\d\\.\\d\\d\\.\\d{4}   🕒 \\d\\d:\\d\\d:\\d\\d$"))
                    .match(k.app->lbl_clock->text())
                    .hasMatch())
        << k.app->lbl_clock->text().toStdString();
}

TEST_F(Gezinme, HatirlatmaPostasiBirKezBaslar) {
    // Atomic because the worker thread increases it while the test reads it.
    std::atomic<int> gonderim{0};
    // The fixture's shell has already started with its own hook, so it is closed and a new one is
    // made with the counting hook. The recording pages belonged to the old shell; the new one
    // shows its own.
    k.app.reset();
    k.b.hatirlatici_gonder = [&gonderim] { ++gonderim; };
    k.baslat();
    // Two page changes right after the start must not cause a second mail.
    k.app->show_frame(sayfa::YeniDosyaSayfasi);
    k.app->show_frame(sayfa::DosyalarimSayfasi);
    // The mail runs on a worker of its own: wait for it rather than guess how soon it runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gonderim > 0; }, 10000));
    // The first mail alone would satisfy the wait above. Only after this further pause does a
    // count of 1 show that no second start followed.
    QTest::qWait(1200); // past the one-second start timer
    EXPECT_EQ(gonderim, 1);
}

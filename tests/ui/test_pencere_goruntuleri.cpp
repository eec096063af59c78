// Pictures of every window and pop-up over the main window as the program starts it, at the size of the
// screen, in the light and the dark appearance: the splash, the top-bar menus opened, every tool window of
// the tool-window table in each of its modes, the home page's live-search results and list views, the chat
// window, the detail page's fee, expense, note and WhatsApp windows, the document cards of both modes'
// panels, the message boxes and the questions.
// Runs only when MIRVELTA_EKRAN_GORUNTUSU names a folder for the PNG files and a real display is used
// (the whole screen is grabbed, so the pictures show the windows where they stand):
//
//   xvfb-run -s "-screen 0 1366x768x24" env MIRVELTA_EKRAN_GORUNTUSU=<folder> test_pencere_goruntuleri
//
// (scripts/ekran_goruntuleri.sh runs it at every size.)
#include "core/platform/platform.h"
#include "core/sozluk/saat.h"
#include "core/veritabani/dbmanager.h"
#include "kabuk_yardimci.h"
#include "ui/ana_pencere/acilis_ekrani.h"
#include "ui/ana_pencere/global_ai_adirare.h"
#include "ui/ana_pencere/program_baglantilari.h"
#include "ui/arac_pencereleri/arac_pencereleri.h"
#include "ui/arac_pencereleri/finans_tahsilat_popup.h"
#include "ui/arac_pencereleri/uzl_tarife_hesaplayici_popup.h"
#include "ui/bilesenler/frameless_popup.h"
#include "ui/bilesenler/modern_alert.h"
#include "ui/bilesenler/modern_confirm.h"
#include "ui/bilesenler/not_ekle_popup.h"
#include "ui/bilesenler/tema.h"
#include "ui/bilesenler/uygulama.h"
#include "ui/bilesenler/whatsapp_popup.h"
#include "ui/evrak_paneli/arb_evrak_paneli.h"
#include "ui/evrak_paneli/arb_sorulari.h"
#include "ui/evrak_paneli/uzl_evrak_paneli.h"
#include "ui/evrak_paneli/uzl_sorulari.h"
#include "ui/mod_sayfalari/detay_pencereleri.h"
#include "ui/mod_sayfalari/mod_ana_sayfasi.h"
#include "ui/mod_sayfalari/mod_dosya_detay.h"
#include "ui/mod_sayfalari/mod_taraf_paneli.h"

#include "../core/depo_ornekleri.h"

#include <QDir>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QTableView>

#include <gtest/gtest.h>

using namespace mirvelta;
using namespace mirvelta::ui;

namespace {

// Turns a UTF-8 literal into a QString, so the Turkish letters in the texts below come through
// whole.
QString L(const char* s) {
    return QString::fromUtf8(s);
}

// Closes every window and card opened after the main window: pop-ups, tool windows, cards.
void hepsini_kapat(QWidget* ana) {
    // findChildren() searches the whole tree under the main window, so cards parented deeper are
    // found too. One that is already marked closed can still be in the tree and must not be closed
    // again.
    for (ModernModal* m : ana->findChildren<ModernModal*>()) {
        if (!m->kapatildi()) {
            m->kapat();
        }
    }
    // Windows of their own are not reached by the loop above. The main window and the window named
    // here stay open, and hidden ones are passed over.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != ana && w->isVisible() && w->objectName() != QLatin1String("adirare_penceresi")) {
            // A FramelessPopup is ended through its own destroy(); for any other class the cast
            // gives null and the plain close() is used.
            if (auto* p = qobject_cast<FramelessPopup*>(w)) {
                p->destroy();
            } else {
                w->close();
            }
        }
    }
    // Runs the event loop for a moment, so that the closing and the repaint beneath it are handled
    // before the next picture.
    QTest::qWait(60);
}

// Callable that saves the screen under a given name. Folder and suffix are fixed for one
// appearance, so callers pass only the part that differs: "arb_detay" with the suffix
// "_1366x768_acik" becomes arb_detay_1366x768_acik.png.
class Resimci {
public:
    Resimci(QString klasor, QString ek) : klasor_(std::move(klasor)), ek_(std::move(ek)) {}
    void operator()(const QString& ad, int bekle = 250) const {
        // The wait must come before the grab: it keeps the event loop running, and without it a
        // window just opened would not be painted yet. Callers pass a longer time for windows that
        // need it.
        QTest::qWait(bekle);
        const QString yol = QDir(klasor_).filePath(ad + ek_ + QStringLiteral(".png"));
        // Window id 0 stands for the whole screen, so pop-ups that are windows of their own are in
        // the picture too. save() returns false when the file cannot be written; EXPECT records
        // that and lets the remaining pictures be taken.
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(yol)) << yol.toStdString();
    }

private:
    QString klasor_;
    QString ek_;
};

// Gives the file name part of a tool window. The names must differ from each other, since a
// repeated name would overwrite the earlier picture. The switch has no default, so a compiler can
// warn when a new enumerator lacks a case.
QString arac_adi(AracPenceresi p) {
    switch (p) {
    case AracPenceresi::ToplantiSihirbazi:
        return QStringLiteral("toplanti_sihirbazi");
    case AracPenceresi::MevzuatArama:
        return QStringLiteral("mevzuat");
    case AracPenceresi::SonDosyalar:
        return QStringLiteral("son_dosyalar");
    case AracPenceresi::TarifeHesaplayici:
        return QStringLiteral("tarife");
    case AracPenceresi::NotlarToplantilar:
        return QStringLiteral("notlar_toplantilar");
    case AracPenceresi::FinansTahsilat:
        return QStringLiteral("finans");
    }
    // Reached only by a value without a case above; two such windows would share this one name.
    return QStringLiteral("arac");
}

// Fills a store with sample files, starts the main window on it, then goes through both
// appearances and, within each, both modes. Each step opens something, takes the picture and
// closes it again, because whatever stays open would stand in the pictures that follow. Theme,
// opener and default locale are shared by the whole process and are set back at the end.
TEST(PencereGoruntuleri, HerPencereVeAcilirPencere) {
    const QString hedef = qEnvironmentVariable("MIRVELTA_EKRAN_GORUNTUSU");
    // The offscreen platform has no screen to grab, so a folder name alone is not enough to run.
    if (hedef.isEmpty() || QGuiApplication::platformName() == QLatin1String("offscreen")) {
        GTEST_SKIP() << "MIRVELTA_EKRAN_GORUNTUSU is not set or there is no real display";
    }
    // Creates missing parent folders as well and accepts a folder that already exists.
    QDir().mkpath(hedef);
    // As the program: Turkish numbers, dates and Qt's own texts.
    const QLocale yerel;
    // The QLocale made just above holds the default locale from before this call; the last line of
    // the test puts it back.
    turkce_arayuz_kur();
    test::Kabuk k;
    DBManager depo;
    // Replaces the whole set of bindings, so the single overrides below have to come after it.
    k.b = program_baglantilari(depo);
    k.b.kontrol_beklemesi_ms = 0;
    k.b.asama_beklemesi_ms = 0;
    // Does nothing, so a path that asks through this binding for the process to end leaves the
    // test running.
    k.b.sureci_bitir = [](int, bool) {};
    // Reports success without opening anything, so no outside program comes up over the pictures.
    // acici_sifirla() at the end undoes it.
    platform::acici_ayarla([](const QString&, bool) { return true; });

    const QDate bugun = saat().bugun();
    QMap<QString, qint64> dosyalar;
    // Five files for each mode, with values that vary by i so that the lists do not show five
    // equal rows.
    for (const QString& mod : {MOD_ARABULUCULUK, MOD_UZLASTIRMA}) {
        for (int i = 1; i <= 5; ++i) {
            DosyaKaydi d = test::ornek_dosya(QStringLiteral("2026/%1%2").arg(mod.left(1)).arg(100 + i), mod);
            // Files 1, 3 and 5 get the short subject, 2 and 4 the long one, so that lists show how
            // both lengths fit.
            d.suc = i % 2 ? L("Kira Alacağı") : L("İşçilik Alacağı ve Kıdem Tazminatı");
            // The files grow older with i: the first was assigned 9 days ago, the fifth 45 days
            // ago.
            d.gorevlendirme_tarihi = bugun.addDays(-i * 9).toString(QStringLiteral("dd.MM.yyyy"));
            const qint64 id = depo.dosya_ekle(d);
            // insert() replaces the value of an existing key, so after the loop the map holds the
            // fifth file of each mode. That is the one the detail page opens later.
            dosyalar.insert(mod, id);
            TarafKaydi t = test::ornek_taraf(L("Ayşe Gülşen Karaçelik"));
            // The roles of the two parties are the only party data that depend on the mode.
            t.tur = mod == MOD_ARABULUCULUK ? L("Başvurucu") : L("Müşteki");
            t.telefon = QStringLiteral("0532 111 22 33");
            t.vekil = L("Av. Zeynep Akgündüz");
            t.vekil_telefon = QStringLiteral("0533 444 55 66");
            t.adres = L("Cumhuriyet Mah. Gül Sok. No: 3 Üsküdar/İstanbul");
            depo.taraf_ekle(id, t);
            TarafKaydi u = test::ornek_taraf(L("Deniz Gıda San. ve Tic. Ltd. Şti."), QStringLiteral("1234567890"));
            u.tur = mod == MOD_ARABULUCULUK ? L("Karşı Taraf") : L("Şüpheli");
            u.telefon = QStringLiteral("0216 555 66 77");
            depo.taraf_ekle(id, u);
            // "10:00" has no format letters, so QDate copies it as it stands and every note gets
            // that hour. The notes lie 1 to 5 days back, the meetings below 1 to 5 days ahead.
            depo.not_ekle(id, bugun.addDays(-i).toString(QStringLiteral("dd.MM.yyyy 10:00")),
                          L("Taraflarla telefonda görüşüldü; belgeler bir sonraki görüşmede teslim edilecek."));
            depo.toplanti_ekle(id, bugun.addDays(i).toString(QStringLiteral("dd.MM.yyyy")), QStringLiteral("14:00"),
                               L("Ayşe Gülşen Karaçelik"), i % 2);
            // From 12500.5 for the first file to 62502.5 for the fifth; the fraction makes the
            // Turkish decimal sign visible.
            depo.dosya_finans_guncelle(id, 12500.5 * i, 2000);
            depo.masraf_ekle(id, L("Posta ve tebligat gideri"), 245.75);
        }
    }

    // Comes after the store is filled and the bindings are set, so the window starts with the
    // sample files already there. k.app is used only from here on.
    k.baslat();
    QScreen* ekran = QGuiApplication::primaryScreen();
    const QSize boyut = ekran->size();
    UzlastirmaApp* app = k.app.get();
    // The window takes the area left free by panels and docks, while the file names carry the full
    // screen size, which is what the grab covers.
    app->setGeometry(ekran->availableGeometry());
    QTest::qWait(100);

    // Light first, then dark. The appearance is applied before the round opens anything, and the
    // suffix keeps the two rounds from overwriting each other: "_1366x768_acik" and
    // "_1366x768_koyu".
    for (const bool koyu : {false, true}) {
        Tema::ornek().uygula(koyu);
        const Resimci resim(hedef, QStringLiteral("_%1x%2_%3")
                                       .arg(boyut.width())
                                       .arg(boyut.height())
                                       .arg(koyu ? QStringLiteral("koyu") : QStringLiteral("acik")));

        // The splash, alone on the screen as at the start.
        app->hide();
        {
            // Lives only in this block, so it is gone before the main window is shown again.
            AcilisEkrani acilis(QStringLiteral(MIRVELTA_KAYNAK_KAYNAGI));
            acilis.show();
            // No start-up is running behind this splash, so its text and progress are set by hand
            // to a point midway.
            acilis.lbl_loading->setText(L("Veritabanı açılıyor..."));
            acilis.progress->setValue(45);
            resim(QStringLiteral("acilis"));
        }
        app->show();
        // Set again because a window manager may place a window anew when it is shown after being
        // hidden.
        app->setGeometry(ekran->availableGeometry());

        for (const CalismaModu mod : {CalismaModu::Arabuluculuk, CalismaModu::Uzlastirma}) {
            const ModTanimi& m = mod_tanimi(mod);
            // Keeps the pictures of the two modes apart, as both use the same names after it.
            const QString on = mod == CalismaModu::Arabuluculuk ? QStringLiteral("arb_") : QStringLiteral("uzl_");
            app->aktif_modu_ayarla(mod);
            app->show_frame(m.ana_sayfa);
            k.kilit_bitsin();
            // A missing page gives null, and so does a page of another class; the check below
            // stops the test before such a pointer is used.
            auto* ana = qobject_cast<ModAnaSayfasi*>(app->frames.value(m.ana_sayfa).data());
            ASSERT_NE(ana, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([&] { return ana->isVisible(); }, 5000));
            QTest::qWait(300);

            // The live search's results over the tiles, and the capsules' list views.
            ana->search_entry->setText(L("Ayşe"));
            // Started directly after the text is set, then given 700 ms to show its results. The
            // text is the first name of a party seeded on every file.
            ana->live_search();
            QTest::qWait(700);
            resim(on + QStringLiteral("canli_arama"));
            ana->search_entry->clear();
            // The results lie over the tiles and have to go before the list views are pictured.
            ana->_clear_search_results();
            for (const auto& [gorunum, ad] : {std::pair{AnaSayfaGorunumu::Kritik, "kritik"},
                                              std::pair{AnaSayfaGorunumu::Basari, "basari"}}) {
                ana->on_capsule_click(gorunum);
                resim(on + QStringLiteral("kapsul_") + QString::fromLatin1(ad), 400);
            }
            ana->show_default_view();
            QTest::qWait(200);

            // The top-bar menus, each opened by a click.
            for (auto it = app->nav_buttons.constBegin(); it != app->nav_buttons.constEnd(); ++it) {
                if (it.key() == QLatin1String("home")) {
                    continue;
                }
                it.value()->click();
                resim(on + QStringLiteral("menu_") + it.key(), 350);
                // The open menu is closed before the next click, so each picture shows one menu.
                app->_floating_menu_kapat();
                QTest::qWait(50);
            }
            // Opened by a direct call, as it is not reached through the buttons walked above.
            app->_drive_islemleri_popup();
            resim(on + QStringLiteral("menu_drive"), 350);
            hepsini_kapat(app);

            // Every tool window of the table serving this mode.
            for (const AracPenceresiTanimi& t : arac_penceresi_tablosu()) {
                // A row with no mode set serves both modes and is pictured twice, once under each
                // prefix; a row with a mode is skipped in the other one.
                if (t.mod && *t.mod != mod) {
                    continue;
                }
                // The pointer is good only until hepsini_kapat() at the end of this round, which
                // destroys the pop-up.
                FramelessPopup* p = t.uret(ana, app, mod);
                const QString ad = on + arac_adi(t.anahtar);
                resim(ad, 600);
                // Two of the windows have a second state worth a picture. The casts pick them out
                // and give null for the others.
                if (auto* f = qobject_cast<FinansTahsilatPopup*>(p)) {
                    // Selects the whole first row in place of any earlier selection, so that the
                    // edit call below has a row to work on.
                    f->tree->selectionModel()->select(f->model()->index(0, 0), QItemSelectionModel::ClearAndSelect |
                                                                                   QItemSelectionModel::Rows);
                    f->_duzenle();
                    resim(ad + QStringLiteral("_duzenle"));
                }
                if (auto* u = qobject_cast<UzlTarifeHesaplayiciPopup*>(p)) {
                    u->btn_hesapla->click();
                    resim(ad + QStringLiteral("_sonuc"));
                }
                hepsini_kapat(app);
            }

            // The chat window beside its button.
            app->ozel_sohbet_ac();
            resim(on + QStringLiteral("sohbet"), 400);
            // Hidden here by hand, because hepsini_kapat() leaves one window open by its name.
            // Either pointer may be null.
            if (app->global_adirare && app->global_adirare->window) {
                app->global_adirare->window->hide();
            }

            // The detail page of a file and its windows.
            const qint64 id = dosyalar.value(m.metin);
            // Hands the page the file's id together with the key of the mode's file list.
            app->show_frame(m.dosya_detay, DetayGecisVerisi(id, m.dosya_listesi).veri());
            k.kilit_bitsin();
            auto* detay = qobject_cast<ModDosyaDetaySayfasi*>(app->frames.value(m.dosya_detay).data());
            ASSERT_NE(detay, nullptr);
            // Waits until the page holds the requested file, so the pictures do not show it before
            // it is loaded.
            ASSERT_TRUE(QTest::qWaitFor([&] { return detay->aktif_dosya_id == id; }, 3000));
            detay->tree->selectRow(0);
            resim(on + QStringLiteral("detay"), 300);
            detay->open_sure_ucret_popup();
            resim(on + QStringLiteral("detay_sure_ucret"));
            hepsini_kapat(app);
            detay->masraf_yonetimi_popup();
            resim(on + QStringLiteral("detay_masraf"));
            hepsini_kapat(app);
            detay->not_ekle_popup();
            resim(on + QStringLiteral("detay_not_ekle"));
            hepsini_kapat(app);
            // Called directly with fixed texts. The number is the seeded 0532 111 22 33 in
            // international form: the leading 0 gives way to 90, which makes 905321112233.
            show_wa_sablon_popup(app, QStringLiteral("905321112233"), L("Ayşe Gülşen Karaçelik"),
                                 QStringLiteral("2026/105"), m.whatsapp_kelimesi, depo);
            resim(on + QStringLiteral("detay_whatsapp"));
            hepsini_kapat(app);
            if (mod == CalismaModu::Arabuluculuk) {
                // Gets the party's number and the representative's, so the pop-up has two
                // recipients to offer. Only this mode's pictures include it.
                detay->panel_taraflar->_wa_secim_popup(QStringLiteral("0532 111 22 33"), QStringLiteral("0533 444 55 66"),
                                                       L("Ayşe Gülşen Karaçelik"), L("Av. Zeynep Akgündüz"),
                                                       QStringLiteral("2026/A105"));
                resim(on + QStringLiteral("detay_whatsapp_secim"));
                hepsini_kapat(app);
            }

            // The document cards of the mode's panel.
            auto kart = [&](const QString& ad, const std::function<void()>& ac) {
                ac();
                resim(on + QStringLiteral("kart_") + ad, 200);
                hepsini_kapat(app);
            };
            // The panel's class decides which set of cards is pictured. findChild() gives null for
            // the panel the page does not have, and that block is passed over.
            if (auto* p = detay->findChild<ArabulucuEvrakPaneli*>()) {
                p->akordiyon_ac_kapa(QStringLiteral("grp_hazirlik"));
                resim(on + QStringLiteral("panel"), 150);
                kart(QStringLiteral("kvkk"), [&] { p->arb_kvkk_secim_popup(); });
                kart(QStringLiteral("sorgu"), [&] { p->telefon_sorgu_secim_popup(); });
                kart(QStringLiteral("ilk_oturum"), [&] { p->arb_ilk_oturum_popup(); });
                kart(QStringLiteral("davet"), [&] { p->arb_davet_veri_giris_popup(); });
                kart(QStringLiteral("anlasma"), [&] { p->arb_anlasma_veri_giris_popup(); });
                kart(QStringLiteral("anlasamama"), [&] { p->arb_anlasamama_veri_giris_popup(); });
                kart(QStringLiteral("harcama"), [&] { p->harcama_pusulasi_popup(); });
                kart(QStringLiteral("idari_avukat"), [&] { p->idari_ust_yazi_avukat_popup(); });
                kart(QStringLiteral("idari_memur"), [&] { p->idari_ust_yazi_memur_popup(); });
                kart(QStringLiteral("format"), [&] { new ArbFormatKarti(app); });
                kart(QStringLiteral("tarih"), [&] { new ArbTarihKarti(app); });
            }
            if (auto* p = detay->findChild<UzlastirmaEvrakPaneli*>()) {
                // Drops the requests the panel hands on, so that opening the cards starts no
                // document work.
                p->istek_alici = [](const belgeler::uzl::UzlIstek&) {};
                // Opens the group with the smallest key; firstKey() needs a map that is not empty.
                p->akordiyon_ac_kapa(p->menu_cerceveleri.firstKey());
                resim(on + QStringLiteral("panel"), 150);
                kart(QStringLiteral("tebligat"), [&] { p->tebligat_secim_popup(); });
                kart(QStringLiteral("edimli"), [&] { p->edimli_veri_giris_popup(); });
                kart(QStringLiteral("edimsiz"), [&] { p->edimsiz_veri_giris_popup(); });
                kart(QStringLiteral("kismi"), [&] { p->kismi_veri_giris_popup(); });
                kart(QStringLiteral("olumsuz"), [&] { p->olumsuz_veri_giris_popup(); });
                kart(QStringLiteral("talimat"), [&] { p->talimat_veri_giris_popup(); });
                kart(QStringLiteral("segbis"), [&] { p->segbis_veri_giris_popup(); });
                kart(QStringLiteral("format"), [&] { new UzlFormatKarti(app); });
            }

            // Message boxes and questions over the detail page.
            kart(QStringLiteral("bilgi"), [&] {
                new ModernAlert(app, L("Bilgi"), L("Dosya bilgileri başarıyla güncellendi."));
            });
            // A long text on purpose, to show how the box wraps it; the last argument selects the
            // error look.
            kart(QStringLiteral("hata"), [&] {
                new ModernAlert(app, L("Hata"),
                                L("Belge oluşturulamadı: şablon dosyası bulunamadı veya okunamadı. Lütfen Ayarlar > "
                                  "Şablonlar bölümünden şablonları kontrol edin ve yeniden deneyin."),
                                QStringLiteral("error"));
            });
            kart(QStringLiteral("soru"), [&] {
                new ModernConfirm(app, L("Dosyayı Kapat"),
                                  L("Bu dosya kapatılacak ve kapalı dosyalar arasına taşınacak.\n\nDevam edilsin mi?"));
            });
            // Passes its own button texts, unlike the question above, which shows the default
            // ones.
            kart(QStringLiteral("cikis"), [&] {
                new ModernConfirm(app, L("Programdan Çıkış"),
                                  L("Programdan çıkmak istediğinize emin misiniz?\n\nKaydedilmemiş değişiklikler "
                                    "kaybolacaktır."),
                                  L("Evet, Çık"), L("İptal"));
            });
        }
    }
    // The last round left the dark appearance on, and the theme object outlives this test.
    Tema::ornek().uygula(false);
    platform::acici_sifirla();
    QLocale::setDefault(yerel);
}

} // namespace

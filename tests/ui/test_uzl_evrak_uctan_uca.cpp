// The conciliation documents from the real main window of a new user: a conciliation file with its
// parties, the detail page's panel, the pop-ups and the format card, and a proposal form, a report and
// two requests written as Word, PDF (the real LibreOffice) and UDF into the case's archive folder.
// Runs only with MIRVELTA_EKRAN_GORUNTUSU set to a folder: the pictures of the panel, the pop-ups and the
// cards at 1366×768 and 1920×1080 in both appearances go there, with the written documents.
#include "../core/depo_ornekleri.h"
#include "core/platform/pdf_donusturucu.h"
#include "core/platform/platform.h"
#include "core/sozluk/gecis_verileri.h"
#include "core/sozluk/sayfa_anahtarlari.h"
#include "kabuk_yardimci.h"
#include "ui/bilesenler/tema.h"
#include "ui/evrak_paneli/uzl_evrak_paneli.h"
#include "ui/evrak_paneli/uzl_sorulari.h"
#include "ui/mod_sayfalari/mod_dosya_detay.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QTableView>

using namespace mirvelta;
using namespace mirvelta::ui;
using namespace mirvelta::test;
using mirvelta::belgeler::uzl::UzlBelgeSonucu;

namespace {

// Source text and file names here hold Turkish letters and symbols, so every literal goes through
// fromUtf8; fromLatin1 is kept for the plain ASCII theme names.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// processEvents() does not deliver DeferredDelete events, so they are sent first; a widget
// released with deleteLater() is then really gone before the next step looks for children of the
// window.
void bosalt() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

TEST(UzlEvrakUctanUca, NewUserWritesDocumentsFromTheDetailPage) {
    const QString klasor = qEnvironmentVariable("MIRVELTA_EKRAN_GORUNTUSU");
    // Both conditions are checked before the shell is built, so an ordinary run creates no window
    // and no user folder.
    if (klasor.isEmpty() || platform::libreoffice_bul().isEmpty()) {
        GTEST_SKIP() << "MIRVELTA_EKRAN_GORUNTUSU ve LibreOffice gerekli";
    }
    QDir().mkpath(klasor);
    Kabuk k;
    // The installed program's templates, in the new user's resource folder.
    const QString sablonlar = QDir(k.ortam.kaynak()).filePath(u("SABLONLAR/UZLASTIRMA"));
    // QFile::copy does not create missing folders, so the target path has to exist before the
    // loop.
    QDir().mkpath(sablonlar);
    const QDir kaynak(u(MIRVELTA_KAYNAK_KAYNAGI "/SABLONLAR/UZLASTIRMA"));
    for (const QString& ad : kaynak.entryList(QDir::Files)) {
        ASSERT_TRUE(QFile::copy(kaynak.filePath(ad), QDir(sablonlar).filePath(ad)));
    }
    // Started only after the templates are in place, so that the program finds them from its first
    // moment.
    k.baslat();
    UzlastirmaApp* app = k.app.get();
    app->resize(1366, 768);
    app->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app));
    QStringList acilan;
    // Files the program wants to open are recorded instead of reaching a real viewer. Returning
    // true tells the program that the opening worked.
    platform::acici_ayarla([&](const QString& h, bool) {
        acilan << h;
        return true;
    });

    DBManager& depo = app->depo();
    DosyaKaydi d = ornek_dosya(u("2026/678"));
    d.sorusturma_no = u("2026/4455");
    d.bassavcilik = u("T.C. İstanbul Anadolu Cumhuriyet Başsavcılığı");
    d.suc = u("Basit Yaralama");
    d.konu = u("Komşular arasında otopark yüzünden çıkan kavga.");
    d.gorevlendirme_tarihi = u("01.12.2026");
    const qint64 id = depo.dosya_ekle(d);
    // The complainant is added first and the suspect second. The proposal form below selects row 1
    // of the party table as the suspect, so this order matters.
    TarafKaydi m = ornek_taraf(u("Gülşen Çelik"), u("12345678901"));
    m.tur = u("Müşteki");
    m.adres = u("Bağdat Cad. No:10 Kadıköy/İSTANBUL");
    depo.taraf_ekle(id, m);
    TarafKaydi s = ornek_taraf(u("Oğuz İnce"), u("10987654321"));
    s.tur = u("Şüpheli");
    s.adres = u("Şehit Sok. 4 Üsküdar/İSTANBUL");
    s.vekil = u("Av. Işıl Öz");
    depo.taraf_ekle(id, s);
    UzlastirmaciKaydi p;
    p.ad_soyad = u("Deniz Yılmaz");
    p.sicil_no = u("34-1122");
    p.telefon = u("0532 111 22 33");
    depo.uzlastirmaci_kaydet(p);
    depo.masraf_ekle(id, u("Posta"), 100.0);
    depo.masraf_ekle(id, u("Fotokopi"), 50.5);

    app->show_frame(sayfa::DosyaDetaySayfasi, DetayGecisVerisi(id).veri());
    auto* detay = app->findChild<ModDosyaDetaySayfasi*>(sayfa::DosyaDetaySayfasi);
    ASSERT_NE(detay, nullptr);
    // The page fills itself after show_frame returns. Two rows mean that both parties have
    // arrived, which is the state the panel steps below start from.
    ASSERT_TRUE(QTest::qWaitFor([&] { return detay->dosya_gosteriliyor() && detay->tree->model()->rowCount() == 2; },
                                5000));
    auto* panel = detay->findChild<UzlastirmaEvrakPaneli*>();
    ASSERT_NE(panel, nullptr);

    // Empty means that no document has finished since the last reset, which lets bekle() tell a
    // new result from the one before it.
    std::optional<UzlBelgeSonucu> sonuc;
    panel->sonuc_alici = [&](const UzlBelgeSonucu& r) { sonuc = r; };
    QString bicim;
    QTimer yanit;
    // Answers the format question in the user's place. Every 30 ms it looks for an open format
    // card and clicks the button named after the wanted format, for example btn_pdf for "pdf".
    // While bicim is empty, cards are left alone, which the pictures of the format card further
    // down rely on.
    QObject::connect(&yanit, &QTimer::timeout, app, [&] {
        for (UzlFormatKarti* f : app->findChildren<UzlFormatKarti*>()) {
            if (!f->kapatildi() && !bicim.isEmpty()) {
                f->findChild<QPushButton*>(u("btn_") + bicim)->click();
            }
        }
    });
    yanit.start(30);
    KutuYakalayici kutular(false);

    // Saves one picture per appearance: "panel_rapor" at 1920×1080 gives
    // panel_rapor_1920x1080_light.png and panel_rapor_1920x1080_dark.png. The 80 ms wait lets the
    // layout and repaint finish before the grab. It ends in the light appearance at 1366×768, so
    // each following step starts from the same state.
    const auto resim = [&](const QString& ad, QSize boyut) {
        for (const char* tema : {"light", "dark"}) {
            Tema::ornek().uygula(QString::fromLatin1(tema));
            app->resize(boyut);
            QTest::qWait(80);
            app->grab().save(QStringLiteral("%1/%2_%3x%4_%5.png")
                                 .arg(klasor, ad)
                                 .arg(boyut.width())
                                 .arg(boyut.height())
                                 .arg(QLatin1String(tema)));
        }
        Tema::ornek().uygula(u("light"));
        app->resize(1366, 768);
    };
    // Call it after the click that starts a document. The old result is dropped before the format
    // is given to the timer; otherwise the wait would end at once with the previous document. The
    // limit is 180000 ms, three minutes, because LibreOffice can be slow to start. On a timeout
    // the check fails and a default result is returned instead of reading an empty optional.
    const auto bekle = [&](const QString& b) {
        sonuc.reset();
        bicim = b;
        EXPECT_TRUE(QTest::qWaitFor([&] { return sonuc.has_value(); }, 180000));
        bicim.clear();
        return sonuc.value_or(UzlBelgeSonucu{});
    };
    // All document buttons share one object name, so the right one is found by its full text
    // including the arrow in front. A miss is recorded as a failure with the text that was sought.
    const auto dugme = [&](const QString& yazi) {
        for (QPushButton* b : panel->findChildren<QPushButton*>(u("evrak_dugmesi"))) {
            if (b->text() == u("↳ ") + yazi) {
                return b;
            }
        }
        ADD_FAILURE() << yazi.toStdString();
        return static_cast<QPushButton*>(nullptr);
    };
    const auto kopyala = [&](const QString& yol) {
        const QString h = QDir(klasor).filePath(QFileInfo(yol).fileName());
        // QFile::copy refuses to overwrite, so a document left by an earlier run is removed first.
        QFile::remove(h);
        QFile::copy(yol, h);
    };

    // The panel, closed and with a group open, at both sizes.
    resim(u("panel_kapali"), {1366, 768});
    panel->menu_cerceveleri[u("grp_rapor")].btn->click();
    resim(u("panel_rapor"), {1366, 768});
    resim(u("panel_rapor"), {1920, 1080});
    panel->menu_cerceveleri[u("grp_talepler")].btn->click();
    resim(u("panel_talepler"), {1366, 768});

    // The proposal form for the selected suspect, as Word and as PDF.
    detay->tree->selectionModel()->select(detay->tree->model()->index(1, 0),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    panel->menu_cerceveleri[u("grp_hazirlik")].btn->click();
    for (const QString& b : {u("docx"), u("pdf")}) {
        dugme(u("📝 Teklif Formu"))->click();
        const UzlBelgeSonucu r = bekle(b);
        EXPECT_EQ(r.durum, UzlBelgeSonucu::Durum::Olusturuldu) << r.mesaj.toStdString();
        // A PDF result that carries the warning counts as a failure here, even if a document was
        // written.
        EXPECT_FALSE(r.pdf_uyarisi);
        kopyala(r.son_dosya);
    }

    // The pop-ups and the format card as the user sees them.
    const std::vector<std::pair<QString, std::function<UzlVeriKarti*()>>> kartlar = {
        {u("tebligat"), [&] { return panel->tebligat_secim_popup(); }},
        {u("edimli"), [&] { return panel->edimli_veri_giris_popup(); }},
        {u("edimsiz"), [&] { return panel->edimsiz_veri_giris_popup(); }},
        {u("kismi"), [&] { return panel->kismi_veri_giris_popup(); }},
        {u("olumsuz"), [&] { return panel->olumsuz_veri_giris_popup(); }},
        {u("talimat"), [&] { return panel->talimat_veri_giris_popup(); }},
        {u("segbis"), [&] { return panel->segbis_veri_giris_popup(); }},
    };
    // Seven cards in two appearances and two sizes give 28 pictures.
    for (const auto& [ad, ac] : kartlar) {
        for (const char* tema : {"light", "dark"}) {
            Tema::ornek().uygula(QString::fromLatin1(tema));
            // The card is opened anew for each appearance, after the theme is applied, so the
            // picture shows a card built in that theme and not one recoloured while open.
            UzlVeriKarti* kart = ac();
            ASSERT_NE(kart, nullptr);
            for (QSize boyut : {QSize(1366, 768), QSize(1920, 1080)}) {
                app->resize(boyut);
                QTest::qWait(80);
                app->grab().save(QStringLiteral("%1/kart_%2_%3x%4_%5.png")
                                     .arg(klasor, ad)
                                     .arg(boyut.width())
                                     .arg(boyut.height())
                                     .arg(QLatin1String(tema)));
            }
            kart->kapat();
            bosalt();
        }
    }
    Tema::ornek().uygula(u("light"));
    app->resize(1366, 768);
    for (bool udf : {true, false}) {
        for (const char* tema : {"light", "dark"}) {
            Tema::ornek().uygula(QString::fromLatin1(tema));
            // Queued before the call below, because the question's answer is that call's return
            // value: nothing written after it could photograph or close the open card. After 150
            // ms the shot takes the picture and closes the card without a choice.
            QTimer::singleShot(150, app, [&, udf, tema] {
                app->grab().save(
                    QStringLiteral("%1/format_%2_%3.png").arg(klasor, udf ? u("uc") : u("iki"), QLatin1String(tema)));
                for (UzlFormatKarti* f : app->findChildren<UzlFormatKarti*>()) {
                    f->kapat();
                }
            });
            // A card closed without choosing a format must come back as no answer, for the
            // three-format and the two-format card alike.
            EXPECT_FALSE(uzl_format_sor_popup(panel, udf));
        }
    }
    Tema::ornek().uygula(u("light"));

    // The report without performance, from its pop-up, as Word and as PDF.
    for (const QString& b : {u("docx"), u("pdf")}) {
        UzlVeriKarti* kart = panel->edimsiz_veri_giris_popup();
        // No field is filled in, so the report is made from what the card holds when it opens.
        kart->findChild<QPushButton*>(u("btn_olustur"))->click();
        const UzlBelgeSonucu r = bekle(b);
        EXPECT_EQ(r.durum, UzlBelgeSonucu::Durum::Olusturuldu) << r.mesaj.toStdString();
        EXPECT_FALSE(r.pdf_uyarisi);
        kopyala(r.son_dosya);
    }
    // The notification request by MERNİS and the extension request, as UDF.
    UzlVeriKarti* teb = panel->tebligat_secim_popup();
    // The request is made for the ticked persons, so every box is ticked before the button is
    // pressed.
    for (QCheckBox* c : teb->findChildren<QCheckBox*>(u("kisi_kutusu"))) {
        c->setChecked(true);
    }
    teb->findChild<QPushButton*>(u("btn_mernis"))->click();
    UzlBelgeSonucu r = bekle(u("udf"));
    EXPECT_EQ(r.durum, UzlBelgeSonucu::Durum::Olusturuldu) << r.mesaj.toStdString();
    kopyala(r.son_dosya);
    // The extension request is asked for with no party selected, unlike the proposal form.
    detay->tree->clearSelection();
    panel->menu_cerceveleri[u("grp_talepler")].btn->click();
    dugme(u("⏳ Ek Süre Talebi"))->click();
    r = bekle(u("udf"));
    EXPECT_EQ(r.durum, UzlBelgeSonucu::Durum::Olusturuldu) << r.mesaj.toStdString();
    kopyala(r.son_dosya);

    // Every outcome was offered with the question, none opened ("Hayır").
    int basarili = 0;
    for (const Kutu& b : kutular.kutular) {
        basarili += b.baslik == u("Başarılı") ? 1 : 0;
    }
    // Two proposal forms, two reports and two requests make six. Boxes with another title are not
    // counted.
    EXPECT_EQ(basarili, 6);
    EXPECT_TRUE(acilan.isEmpty());
    // The recorder refers to the local list acilan, so it is taken out before that list is
    // destroyed.
    platform::acici_sifirla();
}

} // namespace

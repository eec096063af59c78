// Pictures of the mediation documents panel on the real detail page, each card, and the invitation, the
// agreement minutes and the expense voucher written with the real builder as UDF and PDF. Runs only with
// MIRVELTA_EKRAN_GORUNTUSU naming a folder, which receives the pictures and the PDFs.
#include "../core/depo_ornekleri.h"
#include "core/veritabani/dbmanager.h"
#include "sahte_kabuk.h"
#include "support/gecici_klasor.h"
#include "ui/arabuluculuk/sayfalar_detay_arb.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/modern_alert.h"
#include "ui/bilesenler/modern_confirm.h"
#include "ui/bilesenler/tema.h"
#include "ui/evrak_paneli/arb_evrak_paneli.h"
#include "ui/evrak_paneli/arb_sorulari.h"
#include "ui/mod_sayfalari/mod_taraf_paneli.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace mirvelta;
using namespace mirvelta::ui;
namespace arb = mirvelta::belgeler::arb;

namespace {

// Drives the mediation detail page through a fake shell inside a temporary environment and saves
// what the window shows as PNG files. Setup copies the UDF templates, then stores one case with
// three parties and one mediator record. The main loop builds a fresh window for each pairing of
// theme and screen size and photographs the panel groups and the cards. Only the light 1366 by 768
// round goes on to produce documents, with a timer pressing the format and confirm cards because
// nobody is there to do it. The helper below decodes UTF-8 literals, so Turkish letters reach the
// widgets intact.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

TEST(ArbPanelGoruntuleri, PanelKartlarVeBelgeler) {
    const QString klasor = qEnvironmentVariable("MIRVELTA_EKRAN_GORUNTUSU");
    // An unset variable and one set to nothing both give an empty string here, so either skips the
    // test before a folder or store is made.
    if (klasor.isEmpty()) {
        GTEST_SKIP() << "MIRVELTA_EKRAN_GORUNTUSU names no folder";
    }
    QDir().mkpath(klasor);
    // Declared before the store and the shell and therefore destroyed after them. Its kaynak()
    // folder receives the templates, and its ev() folder is searched for finished documents at the
    // end.
    test::GeciciOrtam ortam;
    const QString kaynak = QStringLiteral(MIRVELTA_KAYNAK_KAYNAGI "/SABLONLAR/ARABULUCULUK");
    const QString hedef = QDir(ortam.kaynak()).filePath(QStringLiteral("SABLONLAR/ARABULUCULUK"));
    QDir().mkpath(hedef);
    for (const QFileInfo& f : QDir(kaynak).entryInfoList({QStringLiteral("*.udf")}, QDir::Files)) {
        // QFile::copy reports false when it fails or when the target already exists, and the
        // assertion then ends the test before a page could run without its template.
        ASSERT_TRUE(QFile::copy(f.filePath(), QDir(hedef).filePath(f.fileName())));
    }
    DBManager depo;
    test::SahteKabuk kabuk;
    // The shell gets only the address of the local store, which is declared first and so outlives
    // it.
    kabuk.sahte_depo = &depo;
    DosyaKaydi d = test::ornek_dosya(QStringLiteral("2026/41"), MOD_ARABULUCULUK);
    d.bassavcilik = u("İstanbul Anadolu Arabuluculuk Bürosu");
    d.suc = u("İşçilik alacağı");
    d.arabulucu_turu = u("İşçi işveren uyuşmazlıkları");
    const qint64 id = depo.dosya_ekle(d);
    // One applicant and two opposing parties. std::pair decays the literals to const char*, so
    // strings of different lengths still form a single initializer list.
    for (const auto& [tur, ad] : {std::pair{"Başvurucu", "Ayşe Yılmaz"}, std::pair{"Karşı Taraf", "Deniz Gıda San. Tic. Ltd. Şti."},
                                  std::pair{"Karşı Taraf", "Mehmet Öztürk"}}) {
        TarafKaydi t = test::ornek_taraf(u(ad));
        t.tur = u(tur);
        t.adres = u("Cumhuriyet Mah. Gül Sok. No: 3 Üsküdar/İstanbul");
        depo.taraf_ekle(id, t);
    }
    UzlastirmaciKaydi p;
    p.ad_soyad = u("Elif Şahin");
    p.adres = u("Bağdat Cad. No: 120 Kadıköy/İstanbul");
    p.arabulucu_sicil = u("45678");
    depo.uzlastirmaci_kaydet(p);

    // The timer's lambda reads this by reference, so assigning it later switches which format
    // button gets pressed.
    QString bicim = QStringLiteral("udf");
    QTimer cevaplayici;
    // Looks through the widgets of the whole application on each tick. The kapatildi() tests skip
    // cards that were already answered but still exist as objects, so none is pressed twice.
    QObject::connect(&cevaplayici, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::allWidgets()) {
            if (auto* f = qobject_cast<ArbFormatKarti*>(w); f != nullptr && !f->kapatildi()) {
                (bicim == u("pdf") ? f->pdf_butonu() : f->udf_butonu())->click();
            } else if (auto* c = qobject_cast<ModernConfirm*>(w); c != nullptr && !c->kapatildi()) {
                // Confirm cards get their refusing button, so an open question cannot hold up the
                // run.
                c->btn_hayir()->click();
            }
        }
    });

    // Two themes times two sizes make four rounds, light before dark.
    for (const bool koyu : {false, true}) {
        for (const QSize boyut : {QSize(1366, 768), QSize(1920, 1080)}) {
            Tema::ornek().uygula(koyu);
            QWidget ana;
            ana.resize(boyut);
            ana.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&ana));
            // The window is local to this round, so both ways out of the round hand over nullptr
            // before it is destroyed.
            ana_pencere_ayarla(&ana);
            auto* s = new ArbDosyaDetaySayfasi(&ana, &kabuk);
            s->setGeometry(ana.rect());
            s->show();
            // No shell navigation runs here, so the test calls on_show itself with the case id
            // before it looks up the panel and uses the party table.
            s->on_show(DetayGecisVerisi(id, sayfa::ArbDosyalarimSayfasi, QStringLiteral("Açık")).veri());
            auto* panel = s->findChild<ArabulucuEvrakPaneli*>();
            ASSERT_NE(panel, nullptr);
            s->tree->selectRow(0);
            // The suffix keeps the four rounds from overwriting each other: the first gives
            // panel_hazirlik_1366x768_acik.png.
            const QString ek = QStringLiteral("_%1x%2_%3").arg(boyut.width()).arg(boyut.height())
                                   .arg(koyu ? u("koyu") : u("acik"));
            // The short wait turns the event loop so that pending layout and painting finish.
            // Grabbing the window also captures the cards, which are its children.
            auto cek = [&](const QString& ad) {
                QTest::qWait(30);
                ana.grab().save(QDir(klasor).filePath(ad + ek + QStringLiteral(".png")));
            };
            panel->akordiyon_ac_kapa(QStringLiteral("grp_hazirlik"));
            cek(QStringLiteral("panel_hazirlik"));
            panel->akordiyon_ac_kapa(QStringLiteral("grp_resmi"));
            cek(QStringLiteral("panel_resmi"));
            panel->akordiyon_ac_kapa(QStringLiteral("grp_talepler"));
            cek(QStringLiteral("panel_talepler"));

            // Opens a card, finds it, lets doldur change it, takes the picture and closes it. A
            // failed ASSERT_NE returns from this lambda only, so the remaining cards still get
            // their turn.
            auto kartin = [&](auto acici, const QString& ad, auto doldur) {
                acici();
                ModernModal* k = nullptr;
                for (ArbVeriKarti* v : ana.findChildren<ArbVeriKarti*>()) {
                    // Closed cards can still be listed as children until they are deleted, so only
                    // an open one counts; with several open, the last in the list is taken.
                    if (!v->kapatildi()) {
                        k = v;
                    }
                }
                ASSERT_NE(k, nullptr) << ad.toStdString();
                doldur(k);
                cek(ad);
                k->kapat();
                // Turns the event loop after closing, so that the card's leftover work is done
                // before the next one opens.
                QTest::qWait(10);
            };
            auto bos = [](ModernModal*) {};
            kartin([&] { panel->arb_kvkk_secim_popup(); }, u("kart_kvkk"), bos);
            kartin([&] { panel->telefon_sorgu_secim_popup(arb::NUSUF_SORGU); }, u("kart_sorgu"), bos);
            kartin([&] { panel->arb_ilk_oturum_popup(); }, u("kart_ilk_oturum"), bos);
            kartin([&] { panel->arb_davet_veri_giris_popup(); }, u("kart_davet"), bos);
            kartin([&] { panel->arb_anlasma_veri_giris_popup(); }, u("kart_anlasma"), bos);
            kartin([&] { panel->arb_anlasamama_veri_giris_popup(); }, u("kart_anlasamama_2"), bos);
            // The same card a second time, now after secim_yap(1). The static_cast has no runtime
            // check and is right only because this popup opens an ArbAnlasamamaKarti.
            kartin([&] { panel->arb_anlasamama_veri_giris_popup(); }, u("kart_anlasamama_1"),
                   [](ModernModal* k) { static_cast<ArbAnlasamamaKarti*>(k)->secim_yap(1); });
            kartin([&] { panel->harcama_pusulasi_popup(); }, u("kart_harcama"), bos);
            kartin([&] { panel->idari_ust_yazi_avukat_popup(); }, u("kart_idari_avukat"), bos);
            kartin([&] { panel->idari_ust_yazi_memur_popup(); }, u("kart_idari_memur"), bos);
            {
                panel->arb_ilk_oturum_popup();
                // Unlike the search in kartin, this lookup does not test kapatildi(), so it counts
                // on the earlier card of this type being gone.
                auto* k = ana.findChild<ArbIlkOturumKarti*>();
                ASSERT_NE(k, nullptr);
                // Empties oturum_no but ticks the first box, so the picture shows the reaction to
                // the missing number and not to a missing choice.
                k->oturum_no->clear();
                k->liste()->kutular()[0]->setChecked(true);
                k->onay_butonu()->click();
                cek(QStringLiteral("uyari_oturum_no"));
                for (ModernAlert* a : ana.findChildren<ModernAlert*>()) {
                    a->kapat();
                }
                k->kapat();
                QTest::qWait(10);
            }

            // Three of the four rounds end here. The page is deleted while its parent window still
            // exists.
            if (koyu || boyut.width() != 1366) {
                ana_pencere_ayarla(nullptr);
                delete s;
                continue;
            }
            // The three documents, each as UDF and as PDF, through the cards as a user fills them.
            cevaplayici.start(10);
            // Counts finished requests. It is cleared after each document, so "at least one"
            // refers to the document just asked for.
            QSignalSpy bitti(panel, &ArabulucuEvrakPaneli::istek_bitti);
            for (const QString& b : {u("udf"), u("pdf")}) {
                bicim = b;
                panel->arb_davet_veri_giris_popup();
                ana.findChild<ArbDavetKarti*>()->onay_butonu()->click();
                // Waiting runs the event loop, which is also what lets the answering timer fire;
                // the limit is 30 seconds for each document.
                ASSERT_TRUE(QTest::qWaitFor([&] { return bitti.size() >= 1; }, 30000));
                bitti.clear();
                panel->arb_anlasma_veri_giris_popup();
                auto* a = ana.findChild<ArbAnlasmaKarti*>();
                a->detay->setPlainText(u("Karşı taraf Deniz Gıda San. Tic. Ltd. Şti., başvurucu Ayşe Yılmaz'a kıdem "
                                         "tazminatı olarak 85.000,00 TL'yi 30.04.2026 tarihine kadar banka hesabına "
                                         "ödeyecektir. Taraflar başkaca bir talepleri olmadığını beyan etmiştir."));
                a->onay_butonu()->click();
                ASSERT_TRUE(QTest::qWaitFor([&] { return bitti.size() >= 1; }, 30000));
                bitti.clear();
                panel->harcama_pusulasi_popup();
                auto* h = ana.findChild<ArbUcretFormu*>();
                h->birim->setText(u("İstanbul Anadolu Cumhuriyet Başsavcılığı"));
                h->tutar->setText(u("12500,00"));
                h->onay_butonu()->click();
                ASSERT_TRUE(QTest::qWaitFor([&] { return bitti.size() >= 1; }, 30000));
                bitti.clear();
            }
            cevaplayici.stop();
            int pdf = 0;
            for (QDirIterator it(ortam.ev(), {QStringLiteral("*.pdf"), QStringLiteral("*.udf")}, QDir::Files,
                                 QDirIterator::Subdirectories);
                 it.hasNext();) {
                const QString yol = it.next();
                pdf += yol.endsWith(QStringLiteral(".pdf")) ? 1 : 0;
                // QFile::copy does not overwrite, so a file left by an earlier run into the same
                // folder is removed first.
                QFile::remove(QDir(klasor).filePath(QFileInfo(yol).fileName()));
                QFile::copy(yol, QDir(klasor).filePath(QFileInfo(yol).fileName()));
            }
            // Two formats times three documents give six requests, half of them PDF.
            EXPECT_EQ(pdf, 3);
            ana_pencere_ayarla(nullptr);
            delete s;
        }
    }
    // The theme is shared by the whole process, so later tests get the light one back.
    Tema::ornek().uygula(false);
}

} // namespace

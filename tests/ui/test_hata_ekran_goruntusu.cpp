// Pictures of the boxes that tell the user about a failed file: the installation file at a first start,
// a case number that cleans to nothing on the new-case page, and a second start that cannot reach the
// running instance; at 1366 x 768 and 1920 x 1080 in the light and the dark appearance. Runs only when
// MIRVELTA_EKRAN_GORUNTUSU names a folder for the PNG files; otherwise it is skipped.
#include "kabuk_yardimci.h"
#include "ui/ana_pencere/tek_ornek.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/tema.h"
#include "ui/mod_sayfalari/mod_yeni_dosya.h"

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>

using namespace mirvelta;

namespace {

ui::ModernAlert* acik_kutu(QWidget* pencere) {
    for (ui::ModernAlert* a : pencere->findChildren<ui::ModernAlert*>()) {
        if (!a->kapatildi() && a->isVisible()) {
            return a;
        }
    }
    return nullptr;
}

void yaz(QLineEdit* e, const QString& metin) {
    e->clear();
    for (const QChar c : metin) {
        QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

TEST(HataEkranGoruntusu, DosyaHatalariniSoyleyenKutular) {
    const QString hedef = qEnvironmentVariable("MIRVELTA_EKRAN_GORUNTUSU");
    if (hedef.isEmpty()) {
        GTEST_SKIP() << "MIRVELTA_EKRAN_GORUNTUSU is not set";
    }
    QDir().mkpath(hedef);
    const QList<QSize> boyutlar{QSize(1366, 768), QSize(1920, 1080)};
    for (const bool koyu : {false, true}) {
        const QString gorunum = koyu ? QStringLiteral("koyu") : QStringLiteral("acik");

        // The second start's box comes before any main window: the system's own dialog.
        ui::Tema::ornek().uygula(koyu);
        ui::ana_pencere_ayarla(nullptr);
        bool alindi = false;
        QTimer::singleShot(400, [&] {
            if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                alindi = m->grab().save(QStringLiteral("%1/ikinci_baslangic_%2.png").arg(hedef, gorunum));
                m->done(QMessageBox::Ok);
            }
        });
        ui::modern_showerror(QStringLiteral("Mirvelta zaten çalışıyor"), ui::yanit_vermeyen_ornek_mesaji());
        EXPECT_TRUE(alindi);

        for (const QSize& boyut : boyutlar) {
            const QString ek = QStringLiteral("%1x%2_%3").arg(boyut.width()).arg(boyut.height()).arg(gorunum);
            test::Kabuk k;
            k.b.depo_dosyasi_okunamadi = [] { return true; };
            const QString neden = QStringLiteral("Kurulum dosyası yazılamadı: %1 (%2)")
                                      .arg(QDir(k.ortam.program()).filePath(QStringLiteral("mirvelta.ini")),
                                           qt_error_string(ENOSPC));
            k.b.kurulum_hatasi = [neden] { return neden; };
            k.baslat();
            ui::Tema::ornek().uygula(koyu);
            k.app->resize(boyut);
            ASSERT_TRUE(QTest::qWaitFor([&] { return acik_kutu(k.app.get()) != nullptr; }, 3000));
            QTest::qWait(300);
            ASSERT_TRUE(k.app->grab().save(QStringLiteral("%1/kurulum_dosyasi_%2.png").arg(hedef, ek)));
            acik_kutu(k.app.get())->btn_tamam()->click();
            QTest::qWait(200);

            // The conciliation new-case page with a number that cleans to nothing.
            const ModTanimi& m = mod_tanimi(CalismaModu::Uzlastirma);
            k.app->aktif_modu_ayarla(CalismaModu::Uzlastirma);
            k.app->show_frame(m.yeni_dosya);
            auto* s = qobject_cast<ui::ModYeniDosyaSayfasi*>(k.app->frames.value(m.yeni_dosya).data());
            ASSERT_TRUE(s);
            ASSERT_TRUE(QTest::qWaitFor([&] { return s->isVisible(); }, 5000));
            QTest::qWait(50);
            const std::pair<const char*, const char*> alanlar[] = {{"bassavcilik", "Ankara"},
                                                                   {"sorusturma_no", "2025/1"},
                                                                   {"uzlastirma_no", ".."},
                                                                   {"suc", "Hakaret"},
                                                                   {"gorevlendirme_tarihi", "050324"}};
            for (const auto& [a, d] : alanlar) {
                yaz(s->entries.value(QString::fromUtf8(a)), QString::fromUtf8(d));
            }
            s->txt_konu->setPlainText(QStringLiteral("Hakaret suçu"));
            // The box may wait for its answer: the picture is taken and every box closed from a timer.
            QString baslik;
            QTimer::singleShot(500, [&] {
                if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    d->grab().save(QStringLiteral("%1/gecersiz_numara_%2.png").arg(hedef, ek));
                    baslik = d->windowTitle();
                    d->done(0);
                }
            });
            QTest::mouseClick(s->btn_kaydet, Qt::LeftButton);
            QTest::qWait(800);
            EXPECT_EQ(baslik, QStringLiteral("Geçersiz Dosya Numarası"));
        }
    }
}

} // namespace

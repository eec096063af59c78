// Mirvelta: office program for mediators and conciliators.
#include "core/araclar/yedek.h"
#include "core/platform/sonlandirma.h"
#include "core/sabitler.h"
#include "core/veritabani/dbmanager.h"
#include "ui/ana_pencere/program_baglantilari.h"
#include "ui/ana_pencere/tek_ornek.h"
#include "ui/ana_pencere/uzlastirma_app.h"
#include "ui/bilesenler/eksik_kutuphane.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/uygulama.h"

#include <QDebug>

int main(int argc, char** argv) {
    // A termination request from now on waits for the main window, which ends the program in order.
    mirvelta::platform::sonlandirma_sinyallerini_yakala();
    mirvelta::ui::MirveltaUygulamasi app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mirvelta"));
    QApplication::setApplicationVersion(QString::fromLatin1(mirvelta::SURUM));
    QApplication::setQuitOnLastWindowClosed(false);

    // Before anything else is loaded: a missing component ends the program here.
    mirvelta::ui::kutuphane_kontrol();
    mirvelta::PDF_MODULE_AVAILABLE();

    // The guard comes before the store reads the database file: a start while another instance is
    // still closing must not read a file that instance is about to write.
    std::unique_ptr<mirvelta::ui::SingleInstance> guard;
    try {
        guard = std::make_unique<mirvelta::ui::SingleInstance>();
    } catch (const mirvelta::ui::SingleInstanceException& e) {
        if (e.ulasildi()) {
            return 0; // the running window comes to the front
        }
        const QString mesaj = mirvelta::ui::yanit_vermeyen_ornek_mesaji();
        qWarning().noquote() << mesaj;
        mirvelta::ui::modern_showerror(QStringLiteral("Mirvelta zaten çalışıyor"), mesaj);
        return 1;
    } catch (const mirvelta::ui::TekOrnekKurulamadi& e) {
        qWarning().noquote() << e.mesaj();
        mirvelta::ui::modern_showerror(QStringLiteral("Mirvelta başlatılamadı"), e.mesaj());
        return 1;
    }

    // The leftovers of writes a crash cut off go while the lock keeps every other instance out.
    mirvelta::BackupManager::yarim_yazmalari_temizle(mirvelta::BASE_DIR());

    // The store reads and deciphers the database file and starts its save timer on the first loop turn,
    // behind the splash the window puts on screen as it is made.
    mirvelta::ui::KabukBaglantilari b = mirvelta::ui::program_baglantilari(&mirvelta::db);

    auto pencere = std::make_unique<mirvelta::ui::UzlastirmaApp>(guard.get(), std::move(b));
    const int kod = QApplication::exec();
    pencere.reset();
    guard.reset();
    return kod;
}

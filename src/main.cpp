// Mirvelta: office program for mediators and conciliators.
#include "core/araclar/mail.h"
#include "core/araclar/yedek.h"
#include "core/guvenlik_kontrol/guvenlik_kontrol.h"
#include "core/platform/sonlandirma.h"
#include "core/sabitler.h"
#include "core/veritabani/dbmanager.h"
#include "ui/ana_pencere/tek_ornek.h"
#include "ui/ana_pencere/uzlastirma_app.h"
#include "ui/bilesenler/eksik_kutuphane.h"
#include "ui/bilesenler/uygulama.h"

namespace {

// What the main window uses of the program's services.
mirvelta::ui::KabukBaglantilari baglantilar() {
    using mirvelta::db;
    mirvelta::ui::KabukBaglantilari b;
    b.servisleri_al = [] { db(); };
    b.ayar_getir = [](const QString& anahtar, const QString& varsayilan) {
        return db().ayar_getir(anahtar, varsayilan);
    };
    b.depo_kapat = [] { db().shutdown(); };
    b.depo_dosyasi_okunamadi = [] { return db().dosya_okunamadi(); };
    b.saglik_kontrolleri = mirvelta::GuvenlikKontrol::kontroller();
    // Not called at all when the store held its file unreadable: the backups are then left alone.
    b.yerel_yedek = [] { mirvelta::BackupManager::auto_backup(false); };
    b.hatirlatici_gonder = [] { mirvelta::MailManager::hatirlatici_gonder(db()); };
    return b;
}

} // namespace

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
    } catch (const mirvelta::ui::SingleInstanceException&) {
        return 0;
    }

    // The store reads and deciphers the database file and starts its save timer.
    mirvelta::db();
    mirvelta::ui::KabukBaglantilari b = baglantilar();

    auto pencere = std::make_unique<mirvelta::ui::UzlastirmaApp>(guard.get(), std::move(b));
    const int kod = QApplication::exec();
    pencere.reset();
    guard.reset();
    return kod;
}

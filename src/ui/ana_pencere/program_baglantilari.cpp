#include "program_baglantilari.h"

#include "core/servisler/mail.h"
#include "core/araclar/yedek.h"
#include "core/guvenlik_kontrol/guvenlik_kontrol.h"
#include "core/veritabani/dbmanager.h"

namespace mirvelta::ui {

KabukBaglantilari program_baglantilari(DBManager& depo) {
    KabukBaglantilari b;
    b.ayar_getir = [&depo](const QString& anahtar, const QString& varsayilan) {
        return depo.ayar_getir(anahtar, varsayilan);
    };
    b.depo_kapat = [&depo] { depo.shutdown(); };
    b.depo_dosyasi_okunamadi = [&depo] { return depo.dosya_okunamadi(); };
    // The database check uses what the store read at load instead of reading the file a second time.
    b.saglik_kontrolleri = GuvenlikKontrol::kontroller([&depo] { return depo.dosya_ozeti(); });
    // The shell does not call it when the store held its file unreadable; the backup asks the store
    // itself as well, so an unreadable file never pushes a good backup out.
    b.yerel_yedek = [&depo] { BackupManager::auto_backup(depo.dosya_okunamadi()); };
    b.hatirlatici_gonder = [&depo] { MailManager::hatirlatici_gonder(depo); };
    return b;
}

} // namespace mirvelta::ui

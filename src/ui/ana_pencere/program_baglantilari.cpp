#include "program_baglantilari.h"

#include "core/araclar/yedek.h"
#include "core/drive/drive_uploader.h"
#include "core/guncelleme/guncelleme.h"
#include "core/guvenlik_kontrol/guvenlik_kontrol.h"
#include "core/araclar/kurulum.h"
#include "core/sabitler.h"
#include "core/servisler/duyuru_kaynagi.h"
#include "core/servisler/mail.h"
#include "core/veritabani/dbmanager.h"
#include "ui/bilesenler/mesaj_kutulari.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QThread>

namespace mirvelta::ui {

QString kayit_hatasi_metni(KayitHatasiTuru tur, const QString& neden) {
    const QString ek =
        tur == KayitHatasiTuru::SonKayit
            ? QStringLiteral("Son değişiklikler yazılamadı; veritabanı dosyası son başarılı kaydındaki "
                             "haliyle duruyor.")
            : QStringLiteral("Değişiklikler şimdilik yalnızca bellekte; program kaydetmeyi sürdürecek. "
                             "Diskte yer açın ya da sorunu giderin.");
    return QStringLiteral("Veritabanı kaydedilemedi: %1\n\n%2\n\nYedekler: %3")
        .arg(neden, ek, QDir::toNativeSeparators(yedek_klasoru()));
}

void kayit_hatasi_goster(KayitHatasiTuru tur, const QString& neden) {
    const QString baslik = QStringLiteral("Veritabanı Hatası");
    const QString metin = kayit_hatasi_metni(tur, neden);
    qWarning().noquote() << metin;
    const bool arayuz_parcacigi = QCoreApplication::instance() != nullptr &&
                                  QThread::currentThread() == QCoreApplication::instance()->thread();
    if (tur == KayitHatasiTuru::SonKayit && arayuz_parcacigi) {
        // Read before the program ends.
        modern_showerror_bekle(baslik, metin);
    } else {
        modern_showwarning(baslik, metin);
    }
}

namespace {

// Every connection reaches the store through `depo` when it runs.
KabukBaglantilari baglantilar(const std::function<DBManager&()>& depo) {
    KabukBaglantilari b;
    b.ayar_getir = [depo](const QString& anahtar, const QString& varsayilan) {
        return depo().ayar_getir(anahtar, varsayilan);
    };
    b.depo_kapat = [depo] { depo().shutdown(); };
    b.depo_dosyasi_okunamadi = [depo] { return depo().dosya_okunamadi(); };
    b.kurulum_hatasi = [] {
        const KurulumDegerleri& k = kurulum();
        return k.gecerli ? QString() : k.hata;
    };
    // The database check uses what the store read at load instead of reading the file a second time.
    b.saglik_kontrolleri = GuvenlikKontrol::kontroller([depo] { return depo().dosya_ozeti(); });
    // The shell does not call it when the store held its file unreadable; the backup asks the store
    // itself as well, so an unreadable file never pushes a good backup out.
    b.yerel_yedek = [depo] { BackupManager::auto_backup(depo().dosya_okunamadi()); };
    b.hatirlatici_gonder = [depo] { MailManager::hatirlatici_gonder(depo()); };
    b.depo = [depo] { return &depo(); };
    b.hatirlatma_bekleyen_notlar = [depo] { return depo().hatirlatma_bekleyen_notlar(); };
    b.duyurulari_getir = [] { return duyurulari_getir(DuyuruKaynagi::programdan()); };
    b.depo_kaydet = [depo] { return depo().force_save(); };
    // The exit upload runs after the shutdown has written the file; the shell skips it for an unreadable one.
    b.drive_yedek = [] { drive_cikis_yedegi(BASE_DIR()); };
    b.drive_yukleyici = [] { return std::make_unique<DriveUploader>(BASE_DIR()); };
    b.guncelleme_kontrol = [] { return guncelleme::check_updates_only(); };
    b.guncelleme_indir = [] { return guncelleme::check_and_apply_updates(); };
    b.onceki_guncelleme_sonucu = [] { return guncelleme::onceki_guncelleme_sonucu(); };
    b.guncelleme_durdur = [] { guncelleme::indirmeyi_durdur(); };
    return b;
}

} // namespace

KabukBaglantilari program_baglantilari(DBManager& depo) {
    depo.kayit_hatasi_bildirimi_ayarla(&kayit_hatasi_goster);
    return baglantilar([&depo]() -> DBManager& { return depo; });
}

KabukBaglantilari program_baglantilari(DBManager& (*depo)()) {
    KabukBaglantilari b = baglantilar(depo);
    b.servisleri_al = [depo] { depo().kayit_hatasi_bildirimi_ayarla(&kayit_hatasi_goster); };
    return b;
}

} // namespace mirvelta::ui

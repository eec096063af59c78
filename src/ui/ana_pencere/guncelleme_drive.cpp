// UzlastirmaApp: the quiet update check with its two dialogs, and the Drive menu with the manual backup
// and the restore of the newest backup.
#include "uzlastirma_app.h"

#include "core/sabitler.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/bilesenler/mesaj_kutulari.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace mirvelta::ui {

namespace {

const QString DRIVE_METNI = QStringLiteral("☁️ Drive İşlemleri");
const QString DRIVE_ANAHTARI = QStringLiteral("drive");

QString hata_metni(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

const QString KURULMAMIS = QStringLiteral(
    "Google Drive yedeklemesi bu kurulumda ayarlanmamış.\n\nKurulum dosyasında (mirvelta.ini, [kurulum]) "
    "DRIVE_ISTEMCI_KIMLIGI ve DRIVE_ISTEMCI_SIRRI değerleri tanımlanmalıdır.");

// Whether the Drive client can be used and is set up; else the error box saying which (`modul_metni` when
// the client itself is missing).
bool drive_hazir(QWidget* pencere, const DriveUploader* u, const QString& modul_metni) {
    if (u == nullptr || !u->is_available()) {
        modern_showerror(QStringLiteral("Drive Hatası"), modul_metni, pencere);
        return false;
    }
    if (!u->has_credentials_file()) {
        modern_showerror(QStringLiteral("Drive Hatası"), KURULMAMIS, pencere);
        return false;
    }
    return true;
}

} // namespace

// --- update -----------------------------------------------------------------------------------------

void UzlastirmaApp::_arka_plan_guncelleme_kontrol() {
    if (!is_running || !b_.guncelleme_kontrol) {
        return;
    }
    // Network only: nothing waits for these at the closing; a result for a window that is gone is dropped.
    isler_.calistir<std::optional<guncelleme::GuncellemeDurumu>>(
        [kontrol = b_.guncelleme_kontrol]() -> std::optional<guncelleme::GuncellemeDurumu> {
            try {
                return kontrol();
            } catch (...) {
                return std::nullopt; // the quiet check shows nothing
            }
        },
        [this](std::optional<guncelleme::GuncellemeDurumu> d) {
            if (!d || !d->var || !d->surum || !is_running) {
                return;
            }
            const QString mesaj =
                QStringLiteral("Yeni bir güncelleme bulundu (v%1).\n\nMevcut sürümünüz: v%2\n\n"
                               "İndirilecek yaklaşık boyut: %3\n\nGüncellemeyi şimdi indirip "
                               "program kapatıldığında otomatik kurmak ister misiniz?")
                    .arg(*d->surum, QString::fromLatin1(SURUM), guncelleme::boyut_metni(d->boyut));
            if (!modern_askyesno(QStringLiteral("Güncelleme Bulundu"), mesaj, this,
                                 QStringLiteral("Evet, Güncelle"), QStringLiteral("Daha Sonra")) ||
                !b_.guncelleme_indir) {
                return;
            }
            isler_.calistir<std::optional<guncelleme::GuncellemeSonucu>>(
                [indir = b_.guncelleme_indir]() -> std::optional<guncelleme::GuncellemeSonucu> {
                    try {
                        return indir();
                    } catch (...) {
                        return std::nullopt;
                    }
                },
                [this](std::optional<guncelleme::GuncellemeSonucu> s) {
                    if (!s) {
                        // Nothing is shown; a download that failed left no folder and no script behind.
                        _guncelleme_batch_path.clear();
                        return;
                    }
                    _guncelleme_sonuc(s->guncelleme_yapildi, s->yeni_surum, s->batch_path);
                },
                Teslim::Hepsi, Bekleme::Beklemez);
        },
        Teslim::Hepsi, Bekleme::Beklemez);
}

void UzlastirmaApp::_guncelleme_sonuc(bool guncelleme_yapildi, const std::optional<QString>& yeni_surum,
                                      const std::optional<QString>& batch_path) {
    if (!guncelleme_yapildi || !yeni_surum) {
        return;
    }
    _guncelleme_batch_path = batch_path.value_or(QString());
    bool simdi = false;
    try {
        simdi = modern_askyesno(
            QStringLiteral("Güncelleme İndirildi"),
            QStringLiteral(
                "Güncelleme (v%1) indirildi.\n\nGüncellemeyi şimdi uygulamak için program kapatılacak ve "
                "yeniden açılacaktır.\n\n‘Şimdi Güncelle’ derseniz program hemen kapanır ve güncelleme "
                "kurulur.\n‘Sonra’ derseniz programı kapattığınızda güncelleme otomatik uygulanır.")
                .arg(*yeni_surum),
            this, QStringLiteral("Şimdi Güncelle"), QStringLiteral("Sonra"));
    } catch (...) {
        modern_showinfo(
            QStringLiteral("Güncelleme İndirildi"),
            QStringLiteral("Güncelleme (v%1) indirildi. Program kapatıldığında otomatik uygulanacak.")
                .arg(*yeni_surum),
            this);
        return;
    }
    if (simdi) {
        try {
            on_closing();
        } catch (...) {
            sureci_bitir(0, false);
        }
        return;
    }
    modern_showinfo(
        QStringLiteral("Güncelleme Hazır"),
        QStringLiteral("Güncelleme indirildi.\n\nProgramı daha sonra kapattığınızda güncelleme otomatik "
                       "uygulanacaktır."),
        this);
}

// --- Drive menu -------------------------------------------------------------------------------------

void UzlastirmaApp::drive_dugmesi(bool bekliyor) {
    if (btn_drive == nullptr) {
        return;
    }
    btn_drive->setText(bekliyor ? QStringLiteral("⏳ Bekleniyor...") : DRIVE_METNI);
    btn_drive->setEnabled(!bekliyor);
    if (bekliyor) {
        btn_drive->repaint();
    }
}

void UzlastirmaApp::_drive_islemleri_popup() {
    if (btn_drive == nullptr || !btn_drive->isEnabled()) {
        return;
    }
    const bool acikti = !_floating_menus.isEmpty() && aktif_key == DRIVE_ANAHTARI;
    _floating_menu_kapat();
    if (acikti) {
        aktif_key.clear(); // a second click closes the menu
        return;
    }
    QWidget* pencere = yuzen_menu_olustur(DRIVE_ANAHTARI, btn_drive);
    auto* dikey = new QVBoxLayout(floating_menu_inner);
    dikey->setContentsMargins(olc(8), olc(8), olc(8), olc(8));
    dikey->setSpacing(olc(2));
    for (const auto& [metin, is] :
         {std::pair{QStringLiteral("📤 Drive'a Yedekle"), &UzlastirmaApp::google_drive_yedekle},
          std::pair{QStringLiteral("📥 Drive'dan Senkronize Et"), &UzlastirmaApp::google_drive_senkronize}}) {
        QPushButton* d = menu_ogesi(metin, floating_menu_inner);
        connect(d, &QPushButton::clicked, this, [this, is = is] {
            QTimer::singleShot(0, this, [this, is] {
                _floating_menu_kapat();
                (this->*is)();
            });
        });
        dikey->addWidget(d);
    }
    pencere->setFixedSize(olc(240), olc(84));
    pencere->move(menu_konumu);
    pencere->show();
}

void UzlastirmaApp::google_drive_yedekle() {
    drive_dugmesi(true);
    try {
        const QString klasor = BASE_DIR();
        if (!QFileInfo::exists(DriveUploader::token_dosyasi(klasor)) &&
            !modern_askyesno(
                QStringLiteral("Google Drive Bağlantısı"),
                QStringLiteral("Google Drive'a ilk kez bağlanacaksınız.\n\nTarayıcı açılacak ve Google "
                               "hesabınıza giriş yapmanız istenecek.\n\nDevam etmek istiyor musunuz?"),
                this)) {
            drive_dugmesi(false);
            return;
        }
        std::unique_ptr<DriveUploader> u = b_.drive_yukleyici ? b_.drive_yukleyici() : nullptr;
        if (!drive_hazir(this, u.get(),
                         QStringLiteral("Google Drive modülü kullanılamıyor.\n\nGerekli kütüphaneler yüklü "
                                        "olmayabilir."))) {
            drive_dugmesi(false);
            return;
        }
        // An unreadable file is never sent: the clean-up would push a good backup out for it.
        if (b_.depo_dosyasi_okunamadi && b_.depo_dosyasi_okunamadi()) {
            modern_showerror(
                QStringLiteral("Yedekleme Hatası"),
                QStringLiteral("Veritabanı dosyası bu çalışmada okunamadı; okunamayan dosya Drive'a "
                               "yedeklenmez."),
                this);
            drive_dugmesi(false);
            return;
        }
        // The backup holds what has been entered up to now.
        if (b_.depo_kaydet) {
            b_.depo_kaydet();
        }
        const std::optional<QString> dosya = drive_veritabani_dosyasi(klasor);
        if (!dosya) {
            modern_showerror(QStringLiteral("Yedekleme Hatası"),
                             QStringLiteral("Veritabanı dosyası bulunamadı!\n\nAranan konum: ") +
                                 QDir::toNativeSeparators(klasor),
                             this);
            drive_dugmesi(false);
            return;
        }
        struct Yukleme {
            bool tamam = false;
            std::optional<QString> beklenmeyen;
        };
        std::shared_ptr<DriveUploader> yukleyici(std::move(u));
        isler_.calistir<Yukleme>(
            [yukleyici, dosya = *dosya] {
                Yukleme y;
                try {
                    y.tamam = yukleyici->upload_backup(dosya);
                } catch (const std::exception& e) {
                    y.beklenmeyen = hata_metni(e);
                } catch (...) {
                    y.beklenmeyen = QStringLiteral("Bilinmeyen hata.");
                }
                return y;
            },
            [this](Yukleme y) {
                if (y.tamam) {
                    modern_showinfo(QStringLiteral("Yedekleme Başarılı"),
                                    QStringLiteral("Veritabanı Google Drive'a başarıyla yedeklendi!"), this);
                } else {
                    modern_showerror(QStringLiteral("Yedekleme Hatası"),
                                     QStringLiteral("Yedekleme sırasında hata oluştu:\n\n") +
                                         y.beklenmeyen.value_or(QStringLiteral("Yedekleme başarısız oldu!")),
                                     this);
                }
                drive_dugmesi(false);
            },
            Teslim::Hepsi, Bekleme::Beklemez);
    } catch (const std::exception& e) {
        modern_showerror(QStringLiteral("Hata"),
                         QStringLiteral("Beklenmeyen bir hata oluştu:\n\n") + hata_metni(e), this);
        drive_dugmesi(false);
    }
}

void UzlastirmaApp::google_drive_senkronize() {
    drive_dugmesi(true);
    try {
        const QString klasor = BASE_DIR();
        if (!QFileInfo::exists(DriveUploader::token_dosyasi(klasor))) {
            modern_showerror(
                QStringLiteral("Drive Bağlantısı"),
                QStringLiteral("Önce Google Drive'a bağlanmalısınız.\n\n'Drive'a Yedekle' ile en az "
                               "bir kez yedek alın."),
                this);
            drive_dugmesi(false);
            return;
        }
        std::shared_ptr<DriveUploader> u(b_.drive_yukleyici ? b_.drive_yukleyici() : nullptr);
        if (!drive_hazir(this, u.get(), QStringLiteral("Google Drive modülü kullanılamıyor."))) {
            drive_dugmesi(false);
            return;
        }
        isler_.calistir<QList<DriveYedekKaydi>>(
            [u] {
                try {
                    return u->get_backup_list();
                } catch (...) {
                    return QList<DriveYedekKaydi>();
                }
            },
            [this, u, klasor](QList<DriveYedekKaydi> liste) {
                if (liste.isEmpty()) {
                    modern_showinfo(
                        QStringLiteral("Senkronize"),
                        QStringLiteral("Drive'da yedek bulunamadı.\n\nÖnce 'Drive'a Yedekle' ile yedek "
                                       "alın."),
                        this);
                    drive_dugmesi(false);
                    return;
                }
                const DriveYedekKaydi yedek = liste.front();
                const QString ad = yedek.name.isEmpty() ? QStringLiteral("Yedek") : yedek.name;
                if (!modern_askyesno(
                        QStringLiteral("Drive'dan Senkronize Et"),
                        QStringLiteral("Drive'daki en son yedek geri yüklenecek:\n\n") + ad +
                            QStringLiteral("\n\nMevcut yerel verilerin üzerine yazılacak.\nDevam etmek "
                                           "istiyor musunuz?"),
                        this)) {
                    drive_dugmesi(false);
                    return;
                }
                // The restore shuts the store down: the closing waits for it.
                isler_.calistir<GeriYuklemeSonucu>(
                    [u, yedek, klasor, depo_kapat = b_.depo_kapat] {
                        GeriYuklemeSonucu s;
                        try {
                            s = drive_geri_yukle(*u, yedek, klasor, depo_kapat);
                        } catch (const std::exception& e) {
                            s.hata = hata_metni(e);
                        } catch (...) {
                        }
                        return s;
                    },
                    [this](GeriYuklemeSonucu s) {
                        if (s.basarili) {
                            modern_showinfo(
                                QStringLiteral("Senkronize Tamamlandı"),
                                QStringLiteral("Veritabanı Drive'dan geri yüklendi.\n\nDeğişikliklerin "
                                               "uygulanması için uygulamayı yeniden başlatın."),
                                this);
                        } else {
                            modern_showerror(
                                QStringLiteral("Senkronize Hatası"),
                                s.indirme_basarisiz
                                    ? QStringLiteral("İndirme başarısız.")
                                    : (s.hata.isEmpty() ? QStringLiteral("Bilinmeyen hata.") : s.hata),
                                this);
                        }
                        drive_dugmesi(false);
                    });
            },
            Teslim::Hepsi, Bekleme::Beklemez);
    } catch (const std::exception& e) {
        modern_showerror(QStringLiteral("Hata"), hata_metni(e), this);
        drive_dugmesi(false);
    }
}

} // namespace mirvelta::ui

#include "guncelleme_drive_servisi.h"

#include "core/sabitler.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace mirvelta {

namespace {

QString hata_metni(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

bool sor(const ServisDiyaloglari& d, const QString& baslik, const QString& mesaj,
         const QString& evet = QStringLiteral("Evet"), const QString& hayir = QStringLiteral("Hayır"),
         SoruTuru tur = SoruTuru::Olagan) {
    return d.sor && d.sor(baslik, mesaj, evet, hayir, tur);
}
void bilgi(const ServisDiyaloglari& d, const QString& baslik, const QString& mesaj) {
    if (d.bilgi) {
        d.bilgi(baslik, mesaj);
    }
}
void hata(const ServisDiyaloglari& d, const QString& baslik, const QString& mesaj) {
    if (d.hata) {
        d.hata(baslik, mesaj);
    }
}

const QString KURULMAMIS = QStringLiteral(
    "Google Drive yedeklemesi bu kurulumda henüz açılmamış.\n\nDrive'a yedek almak için programı kuran "
    "kişiden ya da destek ekibinden Drive yedeklemesini etkinleştirmesini isteyin. Yerel yedekleriniz "
    "bundan etkilenmez.");

// Whether the Drive client can be used and is set up; else the error box saying which (`modul_metni` when
// the client itself is missing).
bool drive_hazir(const ServisDiyaloglari& d, const DriveUploader* u, const QString& modul_metni) {
    if (u == nullptr || !u->is_available()) {
        hata(d, QStringLiteral("Drive Hatası"), modul_metni);
        return false;
    }
    if (!u->has_credentials_file()) {
        hata(d, QStringLiteral("Drive Hatası"), KURULMAMIS);
        return false;
    }
    return true;
}

} // namespace

// --- update -----------------------------------------------------------------------------------------

void guncelleme_kontrolu(const GuncellemeDriveBaglantilari& b, const ServisDiyaloglari& d,
                         const ArkaCalistirici& arka, std::function<bool()> devam,
                         std::function<void(const guncelleme::GuncellemeSonucu&)> indirildi,
                         std::function<void()> indirme_hatasi) {
    if (!b.guncelleme_kontrol) {
        return;
    }
    auto durum = std::make_shared<std::optional<guncelleme::GuncellemeDurumu>>();
    arka(
        [kontrol = b.guncelleme_kontrol, durum] {
            try {
                *durum = kontrol();
            } catch (...) {
                // the quiet check shows nothing
            }
        },
        [b, d, arka, durum, devam, indirildi, indirme_hatasi] {
            const std::optional<guncelleme::GuncellemeDurumu>& g = *durum;
            if (!g || !g->var || !g->surum || (devam && !devam())) {
                return;
            }
            const QString mesaj =
                QStringLiteral("Yeni bir güncelleme bulundu (v%1).\n\nMevcut sürümünüz: v%2\n\n"
                               "İndirilecek yaklaşık boyut: %3\n\nGüncellemeyi şimdi indirip "
                               "program kapatıldığında otomatik kurmak ister misiniz?")
                    .arg(*g->surum, QString::fromLatin1(SURUM), guncelleme::boyut_metni(g->boyut));
            if (!sor(d, QStringLiteral("Güncelleme Bulundu"), mesaj, QStringLiteral("Evet, Güncelle"),
                     QStringLiteral("Daha Sonra")) ||
                !b.guncelleme_indir) {
                return;
            }
            auto sonuc = std::make_shared<std::optional<guncelleme::GuncellemeSonucu>>();
            arka(
                [indir = b.guncelleme_indir, sonuc] {
                    try {
                        *sonuc = indir();
                    } catch (...) {
                    }
                },
                [sonuc, indirildi, indirme_hatasi] {
                    if (!*sonuc) {
                        if (indirme_hatasi) {
                            indirme_hatasi();
                        }
                        return;
                    }
                    if (indirildi) {
                        indirildi(**sonuc);
                    }
                },
                false);
        },
        false);
}

bool guncelleme_hazir_sorusu(const QString& yeni_surum, const ServisDiyaloglari& d) {
    bool simdi = false;
    try {
        simdi = sor(
            d, QStringLiteral("Güncelleme İndirildi"),
            QStringLiteral(
                "Güncelleme (v%1) indirildi.\n\nGüncellemeyi şimdi uygulamak için program kapatılacak ve "
                "yeniden açılacaktır.\n\n‘Şimdi Güncelle’ derseniz program hemen kapanır ve güncelleme "
                "kurulur.\n‘Sonra’ derseniz programı kapattığınızda güncelleme otomatik uygulanır.")
                .arg(yeni_surum),
            QStringLiteral("Şimdi Güncelle"), QStringLiteral("Sonra"));
    } catch (...) {
        bilgi(d, QStringLiteral("Güncelleme İndirildi"),
              QStringLiteral("Güncelleme (v%1) indirildi. Program kapatıldığında otomatik uygulanacak.")
                  .arg(yeni_surum));
        return false;
    }
    if (simdi) {
        return true;
    }
    bilgi(d, QStringLiteral("Güncelleme Hazır"),
          QStringLiteral("Güncelleme indirildi.\n\nProgramı daha sonra kapattığınızda güncelleme otomatik "
                         "uygulanacaktır."));
    return false;
}

// --- Drive ------------------------------------------------------------------------------------------

void drive_yedekle(const GuncellemeDriveBaglantilari& b, const ServisDiyaloglari& d, const ArkaCalistirici& arka,
                   std::function<void()> bitti) {
    const auto bitir = [&bitti] {
        if (bitti) {
            bitti();
        }
    };
    try {
        const QString klasor = b.klasor ? b.klasor() : BASE_DIR();
        // Whether Drive can be used at all comes first: no sign-in is offered where it could not work.
        std::shared_ptr<DriveUploader> u(b.drive_yukleyici ? b.drive_yukleyici() : nullptr);
        if (!drive_hazir(d, u.get(),
                         QStringLiteral("Google Drive modülü kullanılamıyor.\n\nGerekli kütüphaneler yüklü "
                                        "olmayabilir."))) {
            bitir();
            return;
        }
        if (!QFileInfo::exists(DriveUploader::token_dosyasi(klasor)) &&
            !sor(d, QStringLiteral("Google Drive Bağlantısı"),
                 QStringLiteral("Google Drive'a ilk kez bağlanacaksınız.\n\nTarayıcı açılacak ve Google "
                                "hesabınıza giriş yapmanız istenecek.\n\nDevam etmek istiyor musunuz?"))) {
            bitir();
            return;
        }
        // An unreadable file is never sent: the clean-up would push a good backup out for it.
        if (b.depo_dosyasi_okunamadi && b.depo_dosyasi_okunamadi()) {
            hata(d, QStringLiteral("Yedekleme Hatası"),
                 QStringLiteral("Veritabanı dosyası bu çalışmada okunamadı; okunamayan dosya Drive'a "
                                "yedeklenmez."));
            bitir();
            return;
        }
        // The backup holds what has been entered up to now.
        if (b.depo_kaydet) {
            b.depo_kaydet();
        }
        const std::optional<QString> dosya = drive_veritabani_dosyasi(klasor);
        if (!dosya) {
            hata(d, QStringLiteral("Yedekleme Hatası"),
                 QStringLiteral("Veritabanı dosyası bulunamadı!\n\nAranan konum: ") + QDir::toNativeSeparators(klasor));
            bitir();
            return;
        }
        struct Yukleme {
            bool tamam = false;
            std::optional<QString> beklenmeyen;
        };
        auto y = std::make_shared<Yukleme>();
        arka(
            [u, y, dosya = *dosya] {
                try {
                    y->tamam = u->upload_backup(dosya);
                } catch (const std::exception& e) {
                    y->beklenmeyen = hata_metni(e);
                } catch (...) {
                    y->beklenmeyen = QStringLiteral("Bilinmeyen hata.");
                }
            },
            [d, y, bitti] {
                if (y->tamam) {
                    bilgi(d, QStringLiteral("Yedekleme Başarılı"),
                          QStringLiteral("Veritabanı Google Drive'a başarıyla yedeklendi!"));
                } else {
                    hata(d, QStringLiteral("Yedekleme Hatası"),
                         QStringLiteral("Yedekleme sırasında hata oluştu:\n\n") +
                             y->beklenmeyen.value_or(QStringLiteral("Yedekleme başarısız oldu!")));
                }
                if (bitti) {
                    bitti();
                }
            },
            false);
    } catch (const std::exception& e) {
        hata(d, QStringLiteral("Hata"), QStringLiteral("Beklenmeyen bir hata oluştu:\n\n") + hata_metni(e));
        bitir();
    }
}

void drive_senkronize(const GuncellemeDriveBaglantilari& b, const ServisDiyaloglari& d,
                      const ArkaCalistirici& arka, std::function<void()> bitti) {
    try {
        const QString klasor = b.klasor ? b.klasor() : BASE_DIR();
        std::shared_ptr<DriveUploader> u(b.drive_yukleyici ? b.drive_yukleyici() : nullptr);
        if (!drive_hazir(d, u.get(), QStringLiteral("Google Drive modülü kullanılamıyor."))) {
            if (bitti) {
                bitti();
            }
            return;
        }
        if (!QFileInfo::exists(DriveUploader::token_dosyasi(klasor))) {
            hata(d, QStringLiteral("Drive Bağlantısı"),
                 QStringLiteral("Önce Google Drive'a bağlanmalısınız.\n\n'Drive'a Yedekle' ile en az "
                                "bir kez yedek alın."));
            if (bitti) {
                bitti();
            }
            return;
        }
        auto liste = std::make_shared<QList<DriveYedekKaydi>>();
        arka(
            [u, liste] {
                try {
                    *liste = u->get_backup_list();
                } catch (...) {
                }
            },
            [d, arka, u, liste, klasor, depo_kapat = b.depo_kapat, bitti] {
                if (liste->isEmpty()) {
                    bilgi(d, QStringLiteral("Senkronize"),
                          QStringLiteral("Drive'da yedek bulunamadı.\n\nÖnce 'Drive'a Yedekle' ile yedek "
                                         "alın."));
                    if (bitti) {
                        bitti();
                    }
                    return;
                }
                const DriveYedekKaydi yedek = liste->front();
                const QString ad = yedek.name.isEmpty() ? QStringLiteral("Yedek") : yedek.name;
                if (!sor(d, QStringLiteral("Drive'dan Senkronize Et"),
                         QStringLiteral("Drive'daki en son yedek geri yüklenecek:\n\n") + ad +
                             QStringLiteral("\n\nMevcut yerel verilerin üzerine yazılacak.\nDevam etmek "
                                            "istiyor musunuz?"),
                         QStringLiteral("Evet"), QStringLiteral("Hayır"), SoruTuru::Yikici)) {
                    if (bitti) {
                        bitti();
                    }
                    return;
                }
                // The restore shuts the store down: the closing waits for it.
                auto s = std::make_shared<GeriYuklemeSonucu>();
                arka(
                    [u, yedek, klasor, depo_kapat, s] {
                        try {
                            *s = drive_geri_yukle(*u, yedek, klasor, depo_kapat);
                        } catch (const std::exception& e) {
                            s->hata = hata_metni(e);
                        } catch (...) {
                        }
                    },
                    [d, s, bitti] {
                        if (s->basarili) {
                            bilgi(d, QStringLiteral("Senkronize Tamamlandı"),
                                  QStringLiteral("Veritabanı Drive'dan geri yüklendi.\n\nDeğişikliklerin "
                                                 "uygulanması için uygulamayı yeniden başlatın."));
                        } else {
                            hata(d, QStringLiteral("Senkronize Hatası"),
                                 s->indirme_basarisiz
                                     ? QStringLiteral("İndirme başarısız.")
                                     : (s->hata.isEmpty() ? QStringLiteral("Bilinmeyen hata.") : s->hata));
                        }
                        if (bitti) {
                            bitti();
                        }
                    },
                    true);
            },
            false);
    } catch (const std::exception& e) {
        hata(d, QStringLiteral("Hata"), hata_metni(e));
        if (bitti) {
            bitti();
        }
    }
}

} // namespace mirvelta

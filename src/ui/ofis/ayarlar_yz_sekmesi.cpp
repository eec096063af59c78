/*
 * Handles the update check, the stored AI key, the backup to Drive and the local backup and
 * restore on one tab. Drive and update work runs as jobs: the job function reaches widgets only
 * through a QPointer, posts its progress to the UI thread and returns a result that a second
 * function shows. kontrol_ holds the state of the update check, and each check has a number by
 * which late timers and progress messages are recognised and dropped. Local backup and restore run
 * directly in the button's method, and a restore that closed the store ends the program.
 */
#include "ayarlar_yz_sekmesi.h"

#include "core/drive/drive_uploader.h"
#include "core/sozluk/saat.h"
#include "core/veritabani/dbmanager.h"
#include "ui/ofis/ayarlar_ortak.h"
#include "ui/sayfa/kabuk_arayuzu.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

#include <exception>
#include <memory>

namespace mirvelta::ui {

using namespace ayarlar_ui;

namespace {

// An update error brings its own text through mesaj(), so the cast is tried first; other
// exceptions give what(), read as UTF-8. The result can be empty, which the caller has to handle.
QString hata_metni(const std::exception& e) {
    if (const auto* g = dynamic_cast<const guncelleme::GuncellemeHatasi*>(&e)) {
        return g->mesaj();
    }
    return QString::fromUtf8(e.what());
}

} // namespace

AyarlarYzSekmesi::AyarlarYzSekmesi(QWidget* parent, AyarlarOrtami& ortam) : QWidget(parent), ortam_(ortam) {
    auto* ana = new QHBoxLayout(this);
    ana->setContentsMargins(12, 12, 12, 12);
    ana->setSpacing(14);

    // Left: the update centre and the AI key.
    QVBoxLayout* sol = nullptr;
    QFrame* sol_kart = kart(this, &sol);
    sol->addWidget(baslik(sol_kart, QStringLiteral("🔄 Yazılım Güncelleme Merkezi"), 16, renk::YESIL_KOYU));
    sol->addWidget(gri_satir(sol_kart, QStringLiteral("Sistem güncelliğini buradan kontrol edebilirsiniz.")));
    auto* surum_l = gri_satir(sol_kart, QStringLiteral("Yüklü Sürüm"), 11);
    surum_l->setAlignment(Qt::AlignCenter);
    sol->addWidget(surum_l);
    auto* surum = baslik(sol_kart, QStringLiteral("v") + QString::fromLatin1(SURUM), 35, renk::YESIL_KOYU);
    surum->setAlignment(Qt::AlignCenter);
    sol->addWidget(surum);
    lbl_update_status = gri_satir(sol_kart, QStringLiteral("✅ Sisteminiz güncel."), 12);
    lbl_update_status->setAlignment(Qt::AlignCenter);
    sol->addWidget(lbl_update_status);
    progress_update = new QProgressBar(sol_kart);
    // A thousand steps let cubuk() show fractions from 0.0 to 1.0 in tenths of a percent. The bar
    // starts full, the same state in which _guncelleme_sonuc_ui() leaves it.
    progress_update->setRange(0, 1000);
    progress_update->setValue(1000);
    progress_update->setTextVisible(false);
    progress_update->setFixedHeight(12);
    Tema::ornek().stil_bagla(progress_update,
                             renkli(QStringLiteral("QProgressBar { border: none; border-radius: 6px; "
                                                   "background: {ILERLEME_ZEMINI}; } "
                                                   "QProgressBar::chunk { border-radius: 6px; background: {YESIL_KOYU}; }")));
    sol->addWidget(progress_update);
    btn_guncelle = dugme(sol_kart, QStringLiteral("🔄 GÜNCELLEMELERİ ŞİMDİ KONTROL ET"), renk::YESIL_KOYU, 50, 25);
    connect(btn_guncelle, &QPushButton::clicked, this, &AyarlarYzSekmesi::guncelleme_kontrol_et);
    sol->addWidget(btn_guncelle);
    sol->addWidget(gri_satir(sol_kart, QStringLiteral("🤖 Yapay Zeka çekirdeği arka planda aktif çalışıyor."), 10, true));

    sol->addSpacing(8);
    sol->addWidget(baslik(sol_kart, QStringLiteral("🔑 Yapay Zeka API Anahtarı"), 12, renk::MOR));
    auto* ai = new QHBoxLayout();
    ent_ai_key = new QLineEdit(sol_kart);
    ent_ai_key->setEchoMode(QLineEdit::Password);
    ent_ai_key->setMinimumHeight(35);
    ent_ai_key->setPlaceholderText(QStringLiteral("API anahtarını yapıştırın"));
    Tema::ornek().rol_ata(ent_ai_key, QStringLiteral("alan"));
    // Enter in the field and the button beside it lead to the same method, so both follow the same
    // rules.
    connect(ent_ai_key, &QLineEdit::returnPressed, this, &AyarlarYzSekmesi::ai_key_kaydet);
    ai->addWidget(ent_ai_key, 1);
    btn_ai_kaydet = dugme(sol_kart, QStringLiteral("💾 Kaydet"), renk::MOR, 35);
    connect(btn_ai_kaydet, &QPushButton::clicked, this, &AyarlarYzSekmesi::ai_key_kaydet);
    ai->addWidget(btn_ai_kaydet);
    sol->addLayout(ai);
    // Shows the state without a stored key until yukle() has asked the store; the delete box below
    // stays hidden for the same reason.
    lbl_ai_durum = gri_satir(sol_kart, ayarlar::gizli_alan_durumu(false), 10);
    sol->addWidget(lbl_ai_durum);
    chk_ai_sil = new QCheckBox(QStringLiteral("Kayıtlı anahtarı sil"), sol_kart);
    chk_ai_sil->setVisible(false);
    sol->addWidget(chk_ai_sil);
    sol->addStretch(1);
    ana->addWidget(sol_kart, 1);

    // Right: the backup centre.
    QVBoxLayout* sag = nullptr;
    QFrame* sag_kart = kart(this, &sag);
    sag->addWidget(baslik(sag_kart, QStringLiteral("💾 Yedekleme Merkezi"), 14, renk::YESIL_KOYU));
    sag->addWidget(gri_satir(sag_kart, QStringLiteral("Verilerinizi güvende tutmak için sık sık yedek alın.")));
    btn_yedek_al = dugme(sag_kart, QStringLiteral("⬇️ YEDEK AL (Bilgisayara Kaydet)"), renk::YESIL_KOYU, 50);
    connect(btn_yedek_al, &QPushButton::clicked, this, &AyarlarYzSekmesi::yedekle);
    sag->addWidget(btn_yedek_al);
    sag->addWidget(gri_satir(sag_kart, QStringLiteral("Veritabanının (.db) bir kopyasını bilgisayarınıza kaydeder."), 10));

    auto* drive_kutu = new QFrame(sag_kart);
    drive_kutu->setObjectName(QStringLiteral("drive_kutusu"));
    Tema::ornek().stil_bagla(drive_kutu, QStringLiteral("#drive_kutusu { background-color: {AYAR_DRIVE_ZEMIN}; "
                                                        "border: 2px solid {VURGU_MAVI}; border-radius: 10px; }"));
    auto* dk = new QVBoxLayout(drive_kutu);
    dk->setContentsMargins(12, 10, 12, 10);
    dk->addWidget(baslik(drive_kutu, QStringLiteral("☁️ Google Drive Senkronizasyon"), 11, renk::MAVI));
    dk->addWidget(gri_satir(drive_kutu, QStringLiteral("Mobil uygulama ile senkronize etmek için"), 10));
    btn_drive = dugme(drive_kutu, QStringLiteral("☁️ GOOGLE DRIVE'A YEDEKLE"), renk::MAVI, 45);
    connect(btn_drive, &QPushButton::clicked, this, &AyarlarYzSekmesi::google_drive_yedekle);
    dk->addWidget(btn_drive);
    drive_status_label = gri_satir(drive_kutu, QStringLiteral("Son yedek: Kontrol edilmedi"), 9);
    dk->addWidget(drive_status_label);
    sag->addWidget(drive_kutu);

    auto* geri_kutu = new QFrame(sag_kart);
    geri_kutu->setObjectName(QStringLiteral("geri_yukleme_kutusu"));
    Tema::ornek().stil_bagla(geri_kutu, QStringLiteral("#geri_yukleme_kutusu { border: 2px solid {BTN_GRI}; "
                                                       "border-radius: 10px; }"));
    auto* gk = new QVBoxLayout(geri_kutu);
    gk->setContentsMargins(12, 10, 12, 10);
    gk->addWidget(baslik(geri_kutu, QStringLiteral("⚠️ Geri Yükleme Bölgesi"), 11, renk::KIRMIZI));
    btn_geri_yukle = dugme(geri_kutu, QStringLiteral("⬆️ YEDEK GERİ YÜKLE"), renk::PASIF_DUGME_UZERI, 40);
    connect(btn_geri_yukle, &QPushButton::clicked, this, &AyarlarYzSekmesi::geri_yukle);
    gk->addWidget(btn_geri_yukle);
    auto* dikkat = baslik(geri_kutu,
                          QStringLiteral("DİKKAT: Geri yükleme yapıldığında mevcut veriler silinir\nve seçilen yedeğin "
                                         "üzerine yazılır."),
                          9, renk::KIRMIZI);
    dikkat->setFont(metin_yazi_tipi(9));
    dikkat->setAlignment(Qt::AlignCenter);
    gk->addWidget(dikkat);
    sag->addWidget(geri_kutu);
    sag->addStretch(1);
    ana->addWidget(sag_kart, 1);

    animasyon_ = new QTimer(this);
    connect(animasyon_, &QTimer::timeout, this, [this] {
        // The timer carries the number of its check as a property, set by guncelleme_kontrol_et().
        // The model answers for that number with the next bar position and text, or says that the
        // animation is over, and the timer then stops itself.
        const auto a = kontrol_.animasyon(animasyon_->property("no").toULongLong());
        if (!a.devam) {
            animasyon_->stop();
            return;
        }
        cubuk(a.cubuk);
        // An empty text means that only the bar moves and the present status line stays.
        if (!a.metin.isEmpty()) {
            durum_yaz(a.metin, renk::TURUNCU);
        }
    });

    // The first Drive check waits one second after construction, so building the page is not held
    // up by it. With this as context the call is dropped if the tab is deleted earlier.
    QTimer::singleShot(1000, this, &AyarlarYzSekmesi::check_drive_status);
}

void AyarlarYzSekmesi::durum_yaz(const QString& metin, const QString& r) {
    // The whole style sheet is replaced, so the transparent background has to be given again with
    // each colour.
    lbl_update_status->setText(metin);
    lbl_update_status->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(r));
}

void AyarlarYzSekmesi::cubuk(double deger) {
    // Adding 0.5 before the cut rounds to the nearest step: 0.9996 becomes 1000.1 and shows as
    // 1000, where plain cutting would give 999. This holds for values that are not negative.
    progress_update->setValue(int(deger * 1000.0 + 0.5));
}

// --- AI key ------------------------------------------------------------------------------------------

void AyarlarYzSekmesi::ai_durumunu_goster(bool saklanan_var) {
    // Every change of the key's state goes through here, so text and delete box agree. The box is
    // unticked each time; otherwise a tick left from an earlier deletion would count for the next
    // save.
    lbl_ai_durum->setText(ayarlar::gizli_alan_durumu(saklanan_var));
    chk_ai_sil->setVisible(saklanan_var);
    chk_ai_sil->setChecked(false);
}

void AyarlarYzSekmesi::yukle(DBManager& depo) {
    // The stored key is not written into the field. Only whether one exists reaches the page, so
    // an empty field does not mean that no key is stored.
    ent_ai_key->clear();
    ai_durumunu_goster(!depo.ayar_getir(ayar::GOOGLE_API_KEY.anahtar(), QString()).isEmpty());
}

void AyarlarYzSekmesi::kaydet(DBManager&) {
    // Uses the same path as the button, including its boxes, and takes the store from ortam_
    // instead of the parameter.
    ai_key_kaydet();
}

void AyarlarYzSekmesi::ai_key_kaydet() {
    DBManager& depo = ortam_.depo();
    // Surrounding blanks of a pasted key are cut off first. The decision is then one of three:
    // keep the stored key, write the new one, or delete, which is whatever is neither Koru nor Yaz
    // below.
    const auto karar = ayarlar::gizli_alan_karari(ent_ai_key->text().trimmed(), chk_ai_sil->isChecked());
    if (karar.tur == ayarlar::GizliAlanKarari::Tur::Koru) {
        ortam_.diyaloglar.bilgi(QStringLiteral("Bilgi"), QStringLiteral("Yeni bir anahtar yazılmadı; kayıtlı "
                                                                         "anahtar değiştirilmedi."));
        return;
    }
    // Deleting means storing an empty text, which yukle() and the status line below read as no
    // key.
    const bool tamam = depo.ayar_kaydet(ayar::GOOGLE_API_KEY.anahtar(),
                                        karar.tur == ayarlar::GizliAlanKarari::Tur::Yaz ? karar.deger : QString());
    ent_ai_key->clear();
    // Read back from the store before the result is examined, so after a failed save the label
    // still tells what is really stored. The field has been cleared by then in both cases.
    ai_durumunu_goster(!depo.ayar_getir(ayar::GOOGLE_API_KEY.anahtar(), QString()).isEmpty());
    if (!tamam) {
        ortam_.diyaloglar.hata(QStringLiteral("Hata"), QStringLiteral("API Anahtarı kaydedilemedi."));
        return;
    }
    ortam_.diyaloglar.bilgi(QStringLiteral("Başarılı"), karar.tur == ayarlar::GizliAlanKarari::Tur::Yaz
                                                            ? QStringLiteral("API Anahtarı kaydedildi.")
                                                            : QStringLiteral("API Anahtarı silindi."));
}

// --- Drive -------------------------------------------------------------------------------------------

void AyarlarYzSekmesi::drive_durumu_goster(const ayarlar::DriveDurumSatiri& s) {
    using R = ayarlar::DriveDurumSatiri::Renk;
    drive_status_label->setText(s.metin);
    // Any colour other than Yesil and Kirmizi falls through to grey.
    const QString r = s.renk == R::Yesil ? renk::YESIL_KOYU.metin()
                      : s.renk == R::Kirmizi ? renk::KIRMIZI.metin()
                                             : renk::GRI.metin();
    drive_status_label->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(r));
}

void AyarlarYzSekmesi::check_drive_status() {
    // An exception before the job has started is dropped without a box, since this check also runs
    // unasked after construction; the label then keeps its text.
    try {
        const QString klasor = ortam_.program_klasoru ? ortam_.program_klasoru() : QString();
        // The token file is looked for first, so without one the Drive client is not even
        // requested and no job starts.
        if (!QFileInfo::exists(DriveUploader::token_dosyasi(klasor))) {
            drive_durumu_goster(ayarlar::drive_durum_satiri(ayarlar::DriveDurumu::BaglanmadiTokenYok));
            return;
        }
        if (!ortam_.drive) {
            drive_durumu_goster(ayarlar::drive_durum_satiri(ayarlar::DriveDurumu::ModulYok));
            return;
        }
        // The client is process-wide, so its address stays usable in the job after this method has
        // returned.
        DriveUploader* u = &ortam_.drive();
        if (!u->is_available()) {
            drive_durumu_goster(ayarlar::drive_durum_satiri(ayarlar::DriveDurumu::ModulYok));
            return;
        }
        // The job captures only the client and touches no widget. It returns a finished status
        // row, and the second function puts that row on the label, which must happen on the UI
        // thread.
        drive_isleri_.calistir<ayarlar::DriveDurumSatiri>(
            [u]() -> ayarlar::DriveDurumSatiri {
                using D = ayarlar::DriveDurumu;
                try {
                    // Only the stored token: the status check never opens a sign-in.
                    if (!u->authenticate({}, false)) {
                        return ayarlar::drive_durum_satiri(D::BaglanmadiOturumYok);
                    }
                    // An empty result is a successful answer meaning that there is no backup yet;
                    // failures come as exceptions and end in the Hata row.
                    const auto son = u->get_last_backup_info();
                    if (!son) {
                        return ayarlar::drive_durum_satiri(D::YedekYok);
                    }
                    return ayarlar::drive_durum_satiri(D::YedekVar, son->modifiedTime);
                } catch (...) {
                    return ayarlar::drive_durum_satiri(D::Hata);
                }
            },
            [this](ayarlar::DriveDurumSatiri s) { drive_durumu_goster(s); }, Teslim::YalnizSon, Bekleme::Beklemez);
    } catch (...) {
    }
}

void AyarlarYzSekmesi::google_drive_yedekle() {
    try {
        // The checks go from cheap to costly: client present, client usable, no upload window
        // open, store written to disk. Each failing one returns before a window or a job exists.
        if (!ortam_.drive) {
            ortam_.diyaloglar.hata(QStringLiteral("Hata"), QStringLiteral("drive_uploader modülü bulunamadı!"));
            return;
        }
        DriveUploader* u = &ortam_.drive();
        if (!u->is_available()) {
            ortam_.diyaloglar.hata(QStringLiteral("Hata"),
                                   QStringLiteral("Google API kütüphaneleri yüklü değil!\nProgramın HTTPS bileşeni "
                                                  "eksik; programı yeniden kurun veya destek alın."));
            return;
        }
        // An open window stands for an upload in progress, so it is brought to the front and no
        // second job is started.
        if (drive_penceresi) {
            drive_penceresi->raise();
            return;
        }
        DBManager& depo = ortam_.depo();
        // The file on disk holds the last data.
        if (!depo.force_save()) {
            ortam_.diyaloglar.hata(QStringLiteral("Hata"),
                                   QStringLiteral("Veritabanı diske yazılamadı; yedekleme yapılmadı."));
            return;
        }
        // The path is taken here and copied into the job, which therefore does not use the store
        // object from its own thread.
        const QString db_path = depo.db_path();

        auto* p = new QDialog(window());
        // Closing deletes the dialog with its labels, so code that runs later must reach them
        // through guarded pointers.
        p->setAttribute(Qt::WA_DeleteOnClose);
        p->setWindowTitle(QStringLiteral("Google Drive Yedekleme"));
        p->setFixedSize(400, 150);
        p->setModal(true);
        p->setPalette(Tema::ornek().palet());
        auto* pd = new QVBoxLayout(p);
        pd->addWidget(baslik(p, QStringLiteral("☁️ Google Drive'a Yedekleniyor"), 14, renk::MAVI));
        auto* durum = new QLabel(QStringLiteral("Bağlanıyor..."), p);
        durum->setWordWrap(true);
        pd->addWidget(durum);
        auto* bar = new QProgressBar(p);
        bar->setFixedWidth(350);
        // An equal minimum and maximum makes the bar a busy indicator; upload_backup() reports
        // texts, not a share of the work.
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        pd->addWidget(bar, 0, Qt::AlignHCenter);
        // A close by the window's own button would leave the upload running; it ends by itself.
        p->setWindowFlag(Qt::WindowCloseButtonHint, false);
        if (QScreen* ekran = QGuiApplication::primaryScreen()) {
            // Half of the fixed 400 x 150 size is taken off to centre the window. On a 1920 x 1080
            // screen at the origin the centre is (959, 539), so the corner goes to (759, 464).
            p->move(ekran->geometry().center() - QPoint(200, 75));
        }
        p->show();
        drive_penceresi = p;
        drive_pencere_durumu = durum;

        // Follows the label without owning it and turns null when the dialog is deleted. The job
        // and the posted calls each hold their own copy.
        const QPointer<QLabel> hedef(durum);
        struct Sonuc {
            bool tamam = false;
            QString hata;
        };
        drive_isleri_.calistir<Sonuc>(
            [u, db_path, hedef]() -> Sonuc {
                Sonuc s;
                try {
                    s.tamam = u->upload_backup(db_path, [hedef](const QString& m) {
                        QLabel* l = hedef.data();
                        if (l == nullptr) {
                            return;
                        }
                        // Posted to the label's thread; dropped when the window is gone.
                        QMetaObject::invokeMethod(
                            l, [hedef, m] {
                                // Tested again because the dialog may close between the posting
                                // and the running of this call.
                                if (hedef) {
                                    hedef->setText(m);
                                }
                            },
                            Qt::QueuedConnection);
                    });
                } catch (const std::exception& e) {
                    // The exception ends here as a text in the result; tamam stays false, and the
                    // second function shows the error.
                    s.hata = QString::fromUtf8(e.what());
                }
                return s;
            },
            [this](Sonuc s) {
                // The modal progress window is closed before a box opens, so it does not stay on
                // the screen beside the result.
                if (drive_penceresi) {
                    drive_penceresi->close();
                }
                // An error text takes precedence over tamam. False without a text is a failure
                // that the uploader reported without an exception, and it gets the general
                // message.
                if (!s.hata.isEmpty()) {
                    ortam_.diyaloglar.hata(QStringLiteral("Hata"), QStringLiteral("Yedekleme hatası: ") + s.hata);
                } else if (s.tamam) {
                    ortam_.diyaloglar.bilgi(QStringLiteral("Başarılı"),
                                            QStringLiteral("Veritabanı Google Drive'a yedeklendi!\n\nMobil "
                                                           "uygulamadan senkronize edebilirsiniz."));
                    // Reads the status again so that the label shows the backup just made.
                    check_drive_status();
                } else {
                    ortam_.diyaloglar.hata(QStringLiteral("Hata"), QStringLiteral("Yedekleme başarısız oldu!"));
                }
            },
            Teslim::Hepsi, Bekleme::Beklemez);
    } catch (const std::exception& e) {
        ortam_.diyaloglar.hata(QStringLiteral("Hata"), QStringLiteral("Google Drive hatası: ") + QString::fromUtf8(e.what()));
    }
}

// --- Update ------------------------------------------------------------------------------------------

void AyarlarYzSekmesi::guncelleme_kontrol_et() {
    // A check goes through basla(), number, timers, job and result. The number taken after basla()
    // travels into each timer and function below, which lets them tell their own check from a
    // later one.
    if (!kontrol_.basla()) {
        return; // one check at a time
    }
    const std::uint64_t no = kontrol_.kontrol_no();
    durum_yaz(QStringLiteral("⏳ Kontrol ediliyor..."), renk::TURUNCU);
    cubuk(0.0);

    // The timer is shared by all checks, so it is stopped before it gets the new number; a tick in
    // between would ask the model about the wrong check.
    animasyon_->stop();
    animasyon_->setProperty("no", QVariant::fromValue<qulonglong>(no));
    animasyon_->setInterval(int(animasyon_adimi.count()));
    // The animation starts after a first delay, and only if this check is still current and has no
    // result yet, so a quick answer is not followed by a moving bar.
    QTimer::singleShot(animasyon_ilk, this, [this, no] {
        if (kontrol_.kontrol_no() == no && !kontrol_.sonuc_gosterildi()) {
            animasyon_->start();
        }
    });
    // The time limit ends only the waiting, not the job: the message appears while the worker may
    // still be running. Its end is reported separately through isci_bitti().
    QTimer::singleShot(zaman_asimi, this, [this, no] {
        if (kontrol_.zaman_asimi(no)) {
            _guncelleme_sonuc_ui(no, {}, QStringLiteral("Sunucuya ulaşılamadı. İnternet bağlantınızı kontrol edin."));
        }
    });

    // No job will run here, so the result and the worker's end are both reported by hand;
    // otherwise kontrol_ would go on waiting for them.
    if (!ortam_.guncelle) {
        kontrol_.sonuc_goster();
        kontrol_.isci_bitti();
        _guncelleme_sonuc_ui(no, {}, QStringLiteral("Güncelleme servisi kullanılamıyor."));
        return;
    }
    // The job calls its own copy of the function and does not reach into ortam_ from the other
    // thread. The tab is held only by a QPointer, as the download may outlast it.
    const auto guncelle = ortam_.guncelle;
    const QPointer<AyarlarYzSekmesi> ben(this);
    struct Sonuc {
        guncelleme::GuncellemeSonucu s;
        QString hata;
    };
    isler_.calistir<Sonuc>(
        [guncelle, ben, no]() -> Sonuc {
            Sonuc r;
            try {
                r.s = guncelle([ben, no](int pct, const QString& msg) {
                    AyarlarYzSekmesi* t = ben.data();
                    if (t == nullptr) {
                        return;
                    }
                    QMetaObject::invokeMethod(
                        t, [ben, no, pct, msg] {
                            // Runs on the tab's thread. Progress that arrives after the tab is
                            // gone or after a newer check has begun is dropped here.
                            if (!ben || ben->kontrol_.kontrol_no() != no) {
                                return;
                            }
                            // The model may answer with nothing, for instance when a message
                            // should not change the display; bar and text then stay as they are.
                            if (const auto a = ben->kontrol_.ilerleme(pct, msg)) {
                                ben->durum_yaz(a->metin, renk::TURUNCU);
                                ben->cubuk(a->cubuk);
                            }
                        },
                        Qt::QueuedConnection);
                });
            } catch (const std::exception& e) {
                r.hata = hata_metni(e);
                // An empty text would mean success to _guncelleme_sonuc_ui(), which goes by
                // hata.isEmpty(), so a failure must carry some text.
                if (r.hata.isEmpty()) {
                    r.hata = QStringLiteral("Bilinmeyen hata.");
                }
            } catch (...) {
                r.hata = QStringLiteral("Bilinmeyen hata.");
            }
            return r;
        },
        [this, no](Sonuc r) {
            // The worker's end is reported before the number is compared: it has finished even if
            // its check is no longer the current one, and only the display is skipped then.
            kontrol_.isci_bitti();
            if (kontrol_.kontrol_no() != no) {
                return;
            }
            kontrol_.sonuc_goster();
            _guncelleme_sonuc_ui(no, r.s, r.hata);
        },
        Teslim::Hepsi, Bekleme::Beklemez);
}

void AyarlarYzSekmesi::_guncelleme_sonuc_ui(std::uint64_t no, const guncelleme::GuncellemeSonucu& s,
                                             const QString& hata) {
    (void)no;
    // Common end of all outcomes: result, time limit and missing service. The result is marked as
    // shown and the timer stopped before any box opens, because a box runs its own event loop in
    // which a waiting tick could overwrite the final text.
    kontrol_.sonuc_goster();
    animasyon_->stop();
    cubuk(1.0);
    // An empty text means no error. The bar is full in this case too, since it shows that the
    // check is over and not that it succeeded.
    if (!hata.isEmpty()) {
        durum_yaz(QStringLiteral("❌ Bağlantı hatası"), renk::KIRMIZI);
        ortam_.diyaloglar.hata(QStringLiteral("Güncelleme Hatası"),
                               QStringLiteral("Sunucu kontrol edilirken hata oluştu:\n") + hata);
        return;
    }
    // The version text must be present and not empty because both messages below insert it; a
    // result without it ends in the up-to-date line.
    if (s.guncelleme_yapildi && s.yeni_surum && !s.yeni_surum->isEmpty()) {
        if (ortam_.kabuk != nullptr) {
            // The tab does not run the script itself. It hands the path to the shell, with an
            // empty text when the result has none.
            ortam_.kabuk->bekleyen_guncelleme_betigi_ayarla(s.batch_path.value_or(QString()));
        }
        durum_yaz(QStringLiteral("✅ Güncelleme indirildi (v%1) — Kapatınca otomatik uygulanacak.").arg(*s.yeni_surum),
                  renk::YESIL_KOYU);
        ortam_.diyaloglar.bilgi(QStringLiteral("Güncelleme İndirildi"),
                                QStringLiteral("Güncelleme (v%1) indirildi.\n\nProgram kapatıldığında otomatik "
                                               "uygulanacak ve yeniden açılacaktır.\nŞimdi normal şekilde "
                                               "çıkabilirsiniz.")
                                    .arg(*s.yeni_surum));
        return;
    }
    durum_yaz(QStringLiteral("✅ Sisteminiz güncel."), renk::YESIL_KOYU);
}

// --- Local backup and restore ------------------------------------------------------------------------

void AyarlarYzSekmesi::yedekle() {
    try {
        // Without a dialog function there is no way to ask for a target, so nothing happens; a
        // cancelled dialog, an empty path, ends just as quietly.
        if (!ortam_.kayit_yeri_sor) {
            return;
        }
        const QString hedef = ortam_.kayit_yeri_sor(ayarlar::yedek_onerisi(saat().bugun()));
        if (hedef.isEmpty()) {
            return;
        }
        DBManager& depo = ortam_.depo();
        // force_save goes along as a callback, so yedek_kopyala() can have the latest data written
        // to disk as part of the copy and report a failure in the same result.
        const ayarlar::IslemSonucu s = ayarlar::yedek_kopyala(depo.db_path(), hedef, [&depo] { return depo.force_save(); });
        if (s.basarili) {
            ortam_.diyaloglar.bilgi(QStringLiteral("Başarılı"), QStringLiteral("Yedekleme tamamlandı."));
        } else {
            ortam_.diyaloglar.hata(QStringLiteral("Hata"), QStringLiteral("Yedekleme hatası: ") + s.hata);
        }
    } catch (const std::exception& e) {
        ortam_.diyaloglar.hata(QStringLiteral("Hata"), QStringLiteral("Yedekleme hatası: ") + QString::fromUtf8(e.what()));
    }
}

// Goes from choosing to inspecting, asking and replacing. Up to the user's yes the method only
// reads, so a cancel, a refused file or a no leaves the store open and unchanged.
void AyarlarYzSekmesi::geri_yukle() {
    try {
        if (!ortam_.acilacak_dosya_sor) {
            return;
        }
        const QString kaynak = ortam_.acilacak_dosya_sor();
        if (kaynak.isEmpty()) {
            return;
        }
        DBManager& depo = ortam_.depo();
        const QString db_path = depo.db_path();
        // The file is examined before the question, so the user is not asked to give up the
        // present data for a file that cannot be used. The store's own path goes along for
        // comparison with the source.
        const ayarlar::IslemSonucu inceleme = ayarlar::geri_yukleme_kaynagi_incele(kaynak, db_path);
        if (!inceleme.basarili) {
            ortam_.diyaloglar.hata(QStringLiteral("Hata"), inceleme.hata);
            return;
        }
        if (!ortam_.diyaloglar.sor(QStringLiteral("Kritik Uyarı"), QStringLiteral("Mevcut veriler silinecek! Devam edilsin mi?"),
                                   QStringLiteral("Evet"), QStringLiteral("Hayır"), SoruTuru::Yikici)) {
            return;
        }
        // geri_yukle() gets two steps from here, saving the store and closing it, and reports with
        // depo_kapandi whether the closing was reached.
        const ayarlar::IslemSonucu s =
            ayarlar::geri_yukle(kaynak, db_path,
                                {[&depo] { return depo.force_save(); },
                                 [&depo] {
                                     // No job of the program still reads or writes the store.
                                     arka_isleri_kapat();
                                     // Has to follow the end of the background jobs; in the other
                                     // order a job could still use a store that is already closed.
                                     depo.shutdown();
                                 }});
        if (s.basarili) {
            ortam_.diyaloglar.bilgi(QStringLiteral("Başarılı"), QStringLiteral("Yedek yüklendi. Program kapatılıyor."));
        } else {
            ortam_.diyaloglar.hata(QStringLiteral("Hata"), s.hata);
        }
        // Closing of the store decides here, not success. If the restore fails after that point
        // the program must end as well, since its store is no longer open; if it fails earlier,
        // work goes on. The call comes after the box, so the user has read the outcome first.
        if (s.depo_kapandi && ortam_.kabuk != nullptr) {
            ortam_.kabuk->geri_yukleme_sonrasi_bitir();
        }
    } catch (const std::exception& e) {
        ortam_.diyaloglar.hata(QStringLiteral("Hata"), QString::fromUtf8(e.what()));
    }
}

} // namespace mirvelta::ui

/*
 * Runs the upkeep of the store and its files from a column of buttons and shows the store's
 * figures beside them. Each button leads straight to one method, which waits for its work to end
 * and reports through the boxes in ortam_. The figures panel is emptied and filled anew on
 * construction, on load, on the refresh button and after old backups were pruned. The backup
 * folder and the cleaning start from the program folder, while the error logs are looked up in the
 * working directory.
 */
#include "ayarlar_veri_sekmesi.h"

#include "core/modeller/ayarlar_modeli.h"
#include "core/veritabani/dbmanager.h"
#include "ui/ofis/ayarlar_ortak.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>

#include <exception>

namespace mirvelta::ui {

using namespace ayarlar_ui;

AyarlarVeriSekmesi::AyarlarVeriSekmesi(QWidget* parent, AyarlarOrtami& ortam) : QWidget(parent), ortam_(ortam) {
    auto* ana = new QHBoxLayout(this);
    ana->setContentsMargins(12, 12, 12, 12);
    ana->setSpacing(14);

    QVBoxLayout* sol = nullptr;
    QFrame* sol_kart = kart(this, &sol);
    sol->addWidget(baslik(sol_kart, QStringLiteral("🛠️ Sistem Bakımı"), 14, renk::MOR));
    sol->addWidget(gri_satir(sol_kart, QStringLiteral("Veritabanı sağlığı ve log yönetimi işlemleri.")));
    // Makes one button of the left card and ties it to a method without parameters; the checked
    // flag that clicked carries is dropped by the connection.
    auto ekle = [&](const QString& metin, const QString& r, void (AyarlarVeriSekmesi::*is)()) {
        QPushButton* b = dugme(sol_kart, metin, r, 45);
        connect(b, &QPushButton::clicked, this, is);
        sol->addWidget(b);
        return b;
    };
    btn_optimize = ekle(QStringLiteral("⚡ Veritabanını Optimize Et"), renk::MOR, &AyarlarVeriSekmesi::optimize_db);
    btn_butunluk = ekle(QStringLiteral("🔍 Bütünlük Kontrolü"), renk::MAVI, &AyarlarVeriSekmesi::_veri_butunluk_kontrol);
    btn_temizle = ekle(QStringLiteral("🧹 Gereksiz Dosyaları Temizle"), renk::KIRMIZI, &AyarlarVeriSekmesi::temp_temizle);
    btn_yedek_temizle = ekle(QStringLiteral("🗑️ Eski Yedekleri Temizle"), renk::HAVUC,
                             &AyarlarVeriSekmesi::_eski_yedekleri_temizle);
    btn_log = ekle(QStringLiteral("📋 Hata Kayıtlarını (Log) Aç"), renk::CIKIS_CERCEVE, &AyarlarVeriSekmesi::log_ac_wrapper);
    sol->addStretch(1);
    sol->addWidget(gri_satir(sol_kart, QStringLiteral("ⓘ Performans artışı için haftada bir 'Optimize Et' önerilir."), 10));
    ana->addWidget(sol_kart, 1);

    QVBoxLayout* sag = nullptr;
    QFrame* sag_kart = kart(this, &sag);
    sag->addWidget(baslik(sag_kart, QStringLiteral("📊 Veritabanı Durumu"), 14, renk::YESIL_KOYU));
    sag->addWidget(gri_satir(sag_kart, QStringLiteral("Anlık istatistikler ve sistem bilgisi.")));
    panel = new QFrame(sag_kart);
    panel->setObjectName(QStringLiteral("veri_paneli"));
    Tema::ornek().stil_bagla(panel, QStringLiteral("#veri_paneli { background-color: {AYAR_PANEL_ZEMIN}; "
                                                   "border-radius: 8px; }"));
    // _veri_durum_yenile() fills this layout, so it must exist before the call at the end of the
    // constructor.
    panel_duzeni_ = new QVBoxLayout(panel);
    panel_duzeni_->setContentsMargins(14, 12, 14, 12);
    panel_duzeni_->setSpacing(10);
    sag->addWidget(panel);
    btn_yenile = dugme(sag_kart, QStringLiteral("🔄 Yenile"), renk::YESIL_KOYU);
    connect(btn_yenile, &QPushButton::clicked, this, &AyarlarVeriSekmesi::_veri_durum_yenile);
    sag->addWidget(btn_yenile);
    sag->addStretch(1);
    ana->addWidget(sag_kart, 1);

    _veri_durum_yenile();
}

QString AyarlarVeriSekmesi::yedek_klasoru() const {
    // Without a program folder function the root is empty and the result is relative to the
    // working directory.
    const QString kok = ortam_.program_klasoru ? ortam_.program_klasoru() : QString();
    return QDir(kok).filePath(QString::fromLatin1(BACKUP_DIR));
}

void AyarlarVeriSekmesi::optimize_db() {
    if (ortam_.depo().optimize_database()) {
        ortam_.diyaloglar.bilgi(QStringLiteral("Başarılı"), QStringLiteral("Veritabanı optimize edildi."));
    } else {
        ortam_.diyaloglar.hata(QStringLiteral("Hata"), QStringLiteral("Optimizasyon başarısız."));
    }
}

void AyarlarVeriSekmesi::_veri_butunluk_kontrol() {
    if (ortam_.depo().integrity_check()) {
        ortam_.diyaloglar.bilgi(QStringLiteral("Bütünlük Kontrolü"),
                                QStringLiteral("✅ Veritabanı sağlam.\nTüm veriler bütünlük kontrolünden geçti."));
    } else {
        ortam_.diyaloglar.hata(QStringLiteral("Bütünlük Uyarısı"),
                               QStringLiteral("⚠️ Veritabanında olası sorun tespit edildi.\nYedek alıp tekrar "
                                              "deneyin veya destek alın."));
    }
}

void AyarlarVeriSekmesi::temp_temizle() {
    try {
        // The number in the message is the return value of artik_dosyalari_temizle(); an exception
        // shows its own text instead.
        const int n = ayarlar::artik_dosyalari_temizle(ortam_.program_klasoru ? ortam_.program_klasoru() : QString());
        ortam_.diyaloglar.bilgi(QStringLiteral("Temizlik"),
                                QStringLiteral("Sistem temizliği tamamlandı.\n%1 adet dosya silindi.").arg(n));
    } catch (const std::exception& e) {
        ortam_.diyaloglar.hata(QStringLiteral("Hata"), QString::fromUtf8(e.what()));
    }
}

void AyarlarVeriSekmesi::_eski_yedekleri_temizle() {
    try {
        const ayarlar::BudamaSonucu s = ayarlar::yedekleri_buda(yedek_klasoru());
        // Pruning keeps the newest 5, so there was something to delete only above that: 6 found
        // gives the cleaning title and a fresh panel, 5 or a missing folder gives the information
        // title and leaves the panel alone. This 5 must change together with the limit in
        // yedekleri_buda().
        const bool silindi = s.klasor_var && s.bulunan > 5;
        ortam_.diyaloglar.bilgi(silindi ? QStringLiteral("Temizlik") : QStringLiteral("Bilgi"), ayarlar::budama_mesaji(s));
        if (silindi) {
            _veri_durum_yenile();
        }
    } catch (const std::exception& e) {
        ortam_.diyaloglar.hata(QStringLiteral("Hata"), QString::fromUtf8(e.what()));
    }
}

void AyarlarVeriSekmesi::log_ac_wrapper() {
    int bulunan = 0;
    for (const QString& ad : ayarlar::hata_kayitlari()) {
        // A relative name is resolved against the working directory, not the program folder.
        const QString yol = QDir::current().absoluteFilePath(ad);
        if (QFileInfo(yol).isFile()) {
            // Counted even when no opener is set, so the message below appears only when none of
            // the log files exists.
            ++bulunan;
            if (ortam_.dosya_ac) {
                ortam_.dosya_ac(yol);
            }
        }
    }
    if (bulunan == 0) {
        ortam_.diyaloglar.bilgi(QStringLiteral("Bilgi"), QStringLiteral("Henüz kaydedilmiş bir hata kaydı (Log) "
                                                                         "bulunmuyor.\nSisteminiz sorunsuz çalışıyor! 🎉"));
    }
}

void AyarlarVeriSekmesi::_veri_durum_yenile() {
    // takeAt() hands each item over to this method, which must free it and its widget. A row is a
    // nested layout, so its labels go first; the stretch between them has no widget, and deleting
    // null does nothing.
    while (QLayoutItem* i = panel_duzeni_->takeAt(0)) {
        if (QLayout* l = i->layout()) {
            while (QLayoutItem* j = l->takeAt(0)) {
                delete j->widget();
                delete j;
            }
        }
        delete i->widget();
        delete i;
    }
    // The labels in this list have just been deleted, so it is emptied before new pairs are added.
    satirlar.clear();
    // Adds one row, the stretch pushing the value to the right edge, and records the pair in
    // satirlar, so the list follows the order of the calls.
    auto satir = [&](const QString& baslik_metni, const QString& deger) {
        auto* s = new QHBoxLayout();
        QLabel* b = gri_satir(panel, baslik_metni, 11);
        b->setWordWrap(false);
        auto* d = new QLabel(deger, panel);
        d->setFont(metin_yazi_tipi(12, true));
        d->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        d->setStyleSheet(QStringLiteral("background: transparent;"));
        s->addWidget(b);
        s->addStretch(1);
        s->addWidget(d);
        panel_duzeni_->addLayout(s);
        satirlar.append(qMakePair(b, d));
    };
    try {
        // The store's figures are read together before the first row, so a failure here leaves
        // only the error line in the panel.
        const VeriDurumSozlugu v = ortam_.depo().get_db_stats();
        satir(QStringLiteral("📁 Veritabanı boyutu"), ayarlar::boyut_metni(v.boyut));
        satir(QStringLiteral("📄 Toplam dosya"), QString::number(v.dosya));
        satir(QStringLiteral("👥 Toplam taraf"), QString::number(v.taraf));
        satir(QStringLiteral("📝 Toplam not"), QString::number(v.not_));
        // An empty result leaves this row out, so satirlar holds 4 or 5 pairs when nothing fails.
        if (const auto n = ayarlar::yedek_sayisi(yedek_klasoru())) {
            satir(QStringLiteral("💾 Yedek sayısı"), QString::number(*n));
        }
    } catch (const std::exception& e) {
        // Rows added before the exception stay above this line, which is not entered in satirlar.
        auto* l = new QLabel(QStringLiteral("Hata: ") + QString::fromUtf8(e.what()), panel);
        l->setStyleSheet(QStringLiteral("color: %1;").arg(renk::KIRMIZI.metin()));
        panel_duzeni_->addWidget(l);
    }
}

} // namespace mirvelta::ui

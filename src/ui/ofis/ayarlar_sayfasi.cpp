/*
 * Builds the settings page and the set of dialogs and services its tabs work with. The constructor
 * fills that set first, then goes through the tab table, building each page, adding it and loading
 * it from the store. A page is found again by the position of its key, so the key list and the
 * table must keep the same order. On every show the model turns the passage data into an active
 * key and that tab is selected, while the template lists follow a little later.
 */
#include "ayarlar_sayfasi.h"

#include "core/drive/drive_uploader.h"
#include "core/platform/platform.h"
#include "core/sabitler.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/tema.h"
#include "ui/ofis/ayarlar_genel_sekmesi.h"
#include "ui/ofis/ayarlar_iletisim_sekmesi.h"
#include "ui/ofis/ayarlar_sablon_sekmesi.h"
#include "ui/ofis/ayarlar_veri_sekmesi.h"
#include "ui/ofis/ayarlar_yz_sekmesi.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace mirvelta::ui {

namespace {

// The dialogs hold the page through a QPointer: once the page is gone they get a null parent
// instead of a dangling one.
AyarlarOrtami program_ortami(AyarlarSayfasi* sayfa, KabukArayuzu* kabuk) {
    AyarlarOrtami o;
    o.kabuk = kabuk;
    o.sayfa = sayfa;
    const QPointer<AyarlarSayfasi> p(sayfa);
    o.diyaloglar = {[p](const QString& baslik, const QString& mesaj, const QString& evet, const QString& hayir,
                        SoruTuru tur) { return modern_askyesno(baslik, mesaj, p.data(), evet, hayir, tur);
                    },
                    [p](const QString& baslik, const QString& mesaj) { modern_showinfo(baslik, mesaj, p.data()); },
                    [p](const QString& baslik, const QString& mesaj) { modern_showerror(baslik, mesaj, p.data()); }};
    o.kayit_yeri_sor = [p](const QString& onerilen) {
        // A dialog object is needed here because the static save function has no default suffix.
        // With it, a typed name such as abc becomes abc.db.
        QFileDialog d(p.data(), QStringLiteral("Yedeği Kaydet"), QDir::home().filePath(onerilen),
                      QStringLiteral("Database (*.db)"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(QStringLiteral("db"));
        return d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty() ? d.selectedFiles().constFirst()
                                                                               : QString();
    };
    o.acilacak_dosya_sor = [p] {
        return QFileDialog::getOpenFileName(p.data(), QStringLiteral("Yedek Seç"), QDir::homePath(),
                                            QStringLiteral("Database (*.db)"));
    };
    o.dosya_ac = [](const QString& yol) { return platform::dosya_ac(yol); };
    o.guncelle = [](const guncelleme::IlerlemeCb& cb) { return guncelleme::check_and_apply_updates(cb); };
    o.drive = []() -> DriveUploader& { return get_drive_uploader(); };
    o.program_klasoru = [] { return BASE_DIR(); };
    o.kaynak_klasoru = [] { return KAYNAK_DIZINI(); };
    return o;
}

} // namespace

AyarlarSayfasi::AyarlarSayfasi(QWidget* parent, KabukArayuzu* controller_) : Sayfa(parent, controller_) {
    // Must come before the tabs are built: they keep a reference to ortam, and the data tab
    // already asks it for the store in its constructor.
    ortam = program_ortami(this, controller_);
    auto* d = new QVBoxLayout(this);
    d->setContentsMargins(16, 16, 16, 16);
    tabview = new QTabWidget(this);
    tabview->setObjectName(QStringLiteral("ayarlar_sekmeleri"));
    tabview->tabBar()->hide();
    tabview->setDocumentMode(true);
    Tema::ornek().stil_bagla(tabview, QStringLiteral("#ayarlar_sekmeleri > QStackedWidget { background-color: "
                                                     "{AYAR_SEKME_ZEMIN}; border-radius: 15px; }"));
    DBManager& depo = ortam.depo();
    for (const AyarlarSekmesiTanimi& t : ayarlar_sekmesi_tablosu()) {
        QWidget* w = t.kur(tabview, ortam);
        tabview->addTab(w, t.baslik);
        t.yukle(w, depo);
    }
    d->addWidget(tabview);
}

QWidget* AyarlarSayfasi::sekme(AyarlarSekmesi s) const {
    // A key missing from the list gives -1, for which QTabWidget returns null.
    return tabview->widget(int(ayarlar_sekmeleri().indexOf(s)));
}

AyarlarGenelSekmesi* AyarlarSayfasi::tab_genel() const {
    // Null when the page at that position is missing or of another class.
    return qobject_cast<AyarlarGenelSekmesi*>(sekme(AyarlarSekmesi::Genel));
}
AyarlarIletisimSekmesi* AyarlarSayfasi::tab_iletisim() const {
    return qobject_cast<AyarlarIletisimSekmesi*>(sekme(AyarlarSekmesi::Iletisim));
}
AyarlarSablonSekmesi* AyarlarSayfasi::tab_sablon() const {
    return qobject_cast<AyarlarSablonSekmesi*>(sekme(AyarlarSekmesi::Sablon));
}
AyarlarVeriSekmesi* AyarlarSayfasi::tab_veri() const {
    return qobject_cast<AyarlarVeriSekmesi*>(sekme(AyarlarSekmesi::Veri));
}
AyarlarYzSekmesi* AyarlarSayfasi::tab_yz() const {
    return qobject_cast<AyarlarYzSekmesi*>(sekme(AyarlarSekmesi::Yz));
}

void AyarlarSayfasi::on_show(const GecisVerisi& data) {
    korumali([this] {
        if (controller != nullptr) {
            controller->_floating_menu_kapat();
        }
    }, {}, false);
    // With this as its context the timer is dropped if the page is deleted within the 50 ms. The
    // rebuild runs from the event loop, after the tab below has been selected.
    QTimer::singleShot(SABLON_YENILEME, this, [this] {
        korumali([this] {
            if (AyarlarSablonSekmesi* s = tab_sablon()) {
                s->sablonlari_yenile();
            }
        }, {}, false);
    });
    // The model has to take the data first; asked earlier, aktif_sekme() could not yet reflect
    // this visit.
    model.on_show(data);
    tabview->setCurrentWidget(sekme(model.aktif_sekme()));
}

} // namespace mirvelta::ui

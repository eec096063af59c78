/*
 * Leads the user through four steps, from an open file to its participants, then date and time,
 * then a summary, and stores the meeting with or without WhatsApp invitations. Each show_step
 * method empties the content frame and builds its own widgets there, so the widget pointers hold
 * only for the step on show, while the choices live in model_. go_next and go_back branch on
 * model_.adim, which update_header sets. The time is checked for conflicts on leaving step 3 and
 * once more before the write. A failed write leaves the window open.
 */
#include "toplanti_sihirbazi.h"

#include "core/platform/platform.h"
#include "core/servisler/whatsapp.h"
#include "core/sozluk/saat.h"
#include "core/veritabani/dbmanager.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/tema.h"
#include "ui/sayfa/kabuk_arayuzu.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace mirvelta::ui {

namespace {

// A null database text becomes an empty string, so list cells can be filled without a check for
// each column.
QString m(const Metin& v) {
    return v.value_or(QString());
}

// A width of 0 or less leaves the width to the layout, as the two select-all buttons of step 2
// need. The colours are written into the style sheet once, so a button keeps them until it is
// built again.
QPushButton* dugme(QWidget* parent, const QString& metin, const QString& renk_metni, int en, int boy,
                   qreal punto = 11, bool kalin = true) {
    auto* b = new QPushButton(metin, parent);
    b->setFont(metin_yazi_tipi(punto, kalin));
    if (en > 0) {
        b->setFixedWidth(en);
    }
    b->setFixedHeight(boy);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px;"
                                    " padding: 0 10px; }"
                                    "QPushButton:hover { border: 2px solid white; }"
                                    "QPushButton:focus { border: 2px solid white; }"
                                    "QPushButton:disabled { background: %2; color: %3; }")
                         .arg(renk_metni, renk::PASIF_DUGME_UZERI.metin(), renk::GUMUS.metin()));
    return b;
}

// Plain text format makes file numbers, names and messages appear literally, even when they
// contain characters that Qt would otherwise read as rich text.
QLabel* etiket(QWidget* parent, const QString& metin, const QString& renk_metni, qreal punto, bool kalin = false) {
    auto* l = new QLabel(metin, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(metin_yazi_tipi(punto, kalin));
    l->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(renk_metni));
    return l;
}

// The file list of the first step (light, dark).
constexpr RenkCifti DOSYA_SATIRI{"#ffffff", "#2b2b2b"};
constexpr RenkCifti DOSYA_YAZISI{"#2c3e50", "#ffffff"};
constexpr RenkCifti DOSYA_SATIRI_UZERI{"#e1eefa", "#4a4f5a"};
constexpr RenkCifti DOSYA_BASLIGI{"#dfe6e9", "#202020"};

// Gives the accent colour as it stands at the moment of the call; a widget styled with the result
// does not follow a later change of appearance by itself.
QString vurgu() {
    return Tema::ornek().renk(VURGU_MAVI);
}

// A strip in the fixed dark colour with one bold line.
QWidget* serit(QWidget* parent, const QString& metin, qreal punto) {
    auto* f = new QFrame(parent);
    f->setObjectName(QStringLiteral("serit"));
    f->setStyleSheet(QStringLiteral("#serit { background: %1; border-radius: 8px; }").arg(renk::KOYU_BASLIK.metin()));
    auto* d = new QHBoxLayout(f);
    d->setContentsMargins(12, 8, 12, 8);
    d->addWidget(etiket(f, metin, vurgu(), punto, true));
    return f;
}

// The wizard's own box: a themed top-level window above all windows, owned by the wizard and waited for.
bool ustte_kutu(QWidget* sahip, const QString& baslik, const QString& mesaj, bool evet_hayir) {
    // The box lives on the stack and exec() below waits for it, so its child widgets are destroyed
    // on return and the lambda may capture the local variables by reference.
    QDialog kutu(sahip, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    kutu.setObjectName(QStringLiteral("ustte_kutu"));
    kutu.setWindowTitle(baslik);
    kutu.setModal(true);
    const int en = evet_hayir ? 440 : 420;
    const int boy = evet_hayir ? 240 : 220;
    kutu.setFixedSize(en, boy);
    kutu.setStyleSheet(QStringLiteral("#ustte_kutu { background: %1; } #kutu_panel { background: %2; border-radius: 10px; }")
                           .arg(renk::LACIVERT.metin(), renk::CIKIS_CERCEVE.metin()));
    auto* dis = new QVBoxLayout(&kutu);
    dis->setContentsMargins(12, 12, 12, 12);
    auto* panel = new QFrame(&kutu);
    panel->setObjectName(QStringLiteral("kutu_panel"));
    dis->addWidget(panel);
    auto* d = new QVBoxLayout(panel);
    d->setContentsMargins(16, 14, 16, 14);
    auto* yazi = etiket(panel, mesaj, renk::BEYAZ.metin(), 11);
    yazi->setWordWrap(true);
    yazi->setMaximumWidth(evet_hayir ? 400 : 380);
    yazi->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    d->addWidget(yazi, 1);
    auto* satir = new QHBoxLayout();
    satir->addStretch(1);
    // Becomes true only through the Evet button. Hayır, Escape and closing the window all leave it
    // false, and so does the plain message box, whose callers ignore the result.
    bool evet = false;
    if (evet_hayir) {
        auto* e = dugme(panel, QStringLiteral("Evet"), renk::YESIL_KOYU.metin(), 100, 32);
        auto* h = dugme(panel, QStringLiteral("Hayır"), renk::KIRMIZI_KOYU.metin(), 100, 32);
        QObject::connect(e, &QPushButton::clicked, &kutu, [&] {
            evet = true;
            kutu.accept();
        });
        QObject::connect(h, &QPushButton::clicked, &kutu, &QDialog::reject);
        satir->addWidget(e);
        satir->addWidget(h);
        // Hayır is both the default and the focused button, so a hasty Enter declines instead of
        // accepting a meeting close to another one.
        h->setDefault(true);
        h->setFocus();
    } else {
        auto* t = dugme(panel, QStringLiteral("Tamam"), vurgu(), 100, 32);
        QObject::connect(t, &QPushButton::clicked, &kutu, &QDialog::accept);
        t->setDefault(true);
        satir->addWidget(t);
        t->setFocus();
    }
    satir->addStretch(1);
    d->addLayout(satir);
    if (sahip != nullptr) {
        // Centres the box over its owner before it is shown. An owner at x 100 with width 550 and
        // a box of 440 give 100 + 55 = 155; an owner at x -200 would give -145, which is raised to
        // 0.
        const QRect g = sahip->frameGeometry();
        kutu.move(std::max(0, g.x() + (g.width() - en) / 2), std::max(0, g.y() + (g.height() - boy) / 2));
    }
    kutu.exec();
    return evet;
}

} // namespace

// Builds the parts that stay for all four steps: title, step label, empty content frame and button
// row. The steps later change only the content frame and the state of the buttons.
ToplantiSihirbazi::ToplantiSihirbazi(QWidget* parent, KabukArayuzu* kabuk, CalismaModu aktif_mod)
    : FramelessPopup(parent, QStringLiteral("Toplantı Planlama Sihirbazı"), 550, 700), kabuk_(kabuk),
      model_(aktif_mod) {
    // The default way to open a link. save_and_notify passes this member on, so replacing it
    // redirects the links without touching the saving code.
    url_acici = [](const QString& url) { return platform::url_ac(url); };
    _center_window();
    auto* kap = new QVBoxLayout(get_content_frame());
    kap->setContentsMargins(0, 0, 0, 0);
    auto* govde = new QFrame(get_content_frame());
    govde->setObjectName(QStringLiteral("sihirbaz_govde"));
    Tema::ornek().stil_bagla(govde, QStringLiteral("#sihirbaz_govde { background: {TEMA_ZEMIN}; }"
                                                   "#sihirbaz_icerik { background: {KART_ZEMIN}; border-radius: 10px; }"
                                                   "#sihirbaz_govde QLabel { color: {YAZI_ANA}; }"));
    kap->addWidget(govde);
    auto* duzen = new QVBoxLayout(govde);
    duzen->setContentsMargins(20, 20, 20, 20);
    duzen->setSpacing(6);

    auto* baslik = new QLabel(QStringLiteral("📅 Toplantı Planlama Sihirbazı"), govde);
    baslik->setObjectName(QStringLiteral("sihirbaz_baslik"));
    baslik->setFont(metin_yazi_tipi(20, true));
    Tema::ornek().stil_bagla(baslik, QStringLiteral("#sihirbaz_baslik { color: {VURGU_MAVI}; }"));
    duzen->addWidget(baslik);
    adim_etiketi_ = etiket(govde, adim_metni(1), renk::SOLUK_YAZI.metin(), 12);
    duzen->addWidget(adim_etiketi_);
    duzen->addSpacing(8);

    icerik_ = new QFrame(govde);
    icerik_->setObjectName(QStringLiteral("sihirbaz_icerik"));
    icerik_duzeni_ = new QVBoxLayout(icerik_);
    icerik_duzeni_->setContentsMargins(14, 14, 14, 14);
    // The content frame has the only stretch in this column, so a step with few widgets still
    // leaves the button row at the bottom.
    duzen->addWidget(icerik_, 1);
    duzen->addSpacing(20);

    dugme_duzeni_ = new QHBoxLayout();
    dugme_duzeni_->setSpacing(10);
    geri_ = dugme(govde, QStringLiteral("◀ Geri"), renk::KIRMIZI_KOYU.metin(), 120, 35);
    geri_->setEnabled(false);
    dugme_duzeni_->addWidget(geri_);
    dugme_duzeni_->addStretch(1);
    kaydet_ = dugme(govde, QStringLiteral("💾 Kaydet"), renk::YESIL_KOYU.metin(),
                    aktif_mod == CalismaModu::Arabuluculuk ? 110 : 120, 35);
    kaydet_wp_ = dugme(govde, QStringLiteral("💾 Kaydet + WhatsApp"), renk::WHATSAPP.metin(), 190, 35);
    iptal_ = dugme(govde, QStringLiteral("İptal"), renk::KIRMIZI_KOYU.metin(), 120, 35);
    ileri_ = dugme(govde, QStringLiteral("İleri ➡️"), vurgu(), 100, 35, 12);
    ileri_->setEnabled(false);
    dugme_duzeni_->addWidget(kaydet_);
    dugme_duzeni_->addWidget(kaydet_wp_);
    dugme_duzeni_->addWidget(iptal_);
    dugme_duzeni_->addWidget(ileri_);
    // Both save buttons start hidden; kaydet_butonlari shows them in step 4 and hides İleri in
    // exchange.
    kaydet_->hide();
    kaydet_wp_->hide();
    duzen->addLayout(dugme_duzeni_);

    connect(geri_, &QPushButton::clicked, this, [this] { korumali([this] { go_back(); }); });
    connect(ileri_, &QPushButton::clicked, this, [this] { korumali([this] { go_next(); }); });
    connect(iptal_, &QPushButton::clicked, this, [this] { destroy(); });
    connect(kaydet_, &QPushButton::clicked, this, [this] { korumali([this] { save_meeting(); }); });
    connect(kaydet_wp_, &QPushButton::clicked, this, [this] { korumali([this] { save_and_notify(); }); });

    raise();
    activateWindow();
    // The first step, with its database query, is built 50 ms later from the event loop, so the
    // constructor returns without waiting for it. The raise at 100 ms brings the window forward
    // again after that.
    QTimer::singleShot(50, this, [this] { korumali([this] { _smooth_show(); }); });
    QTimer::singleShot(100, this, [this] { raise(); });
}

ToplantiSihirbazi::~ToplantiSihirbazi() = default;

DBManager& ToplantiSihirbazi::depo() {
    return kabuk_deposu(kabuk_);
}

// Builds the first step once. The kuruldu_ flag matters because show_step_1 drops the chosen file,
// so a second run would throw the user back to the start.
void ToplantiSihirbazi::_smooth_show() {
    if (kuruldu_) {
        return;
    }
    kuruldu_ = true;
    raise();
    activateWindow();
    show_step_1();
}

// Empties the content frame before a step is built. It can run inside a signal of a widget it
// removes, as when a click in the file list leads to step 2, so widgets are hidden at once but
// deleted later by the event loop.
void ToplantiSihirbazi::clear_content() {
    while (QLayoutItem* o = icerik_duzeni_->takeAt(0)) {
        if (QWidget* w = o->widget()) {
            w->hide();
            w->deleteLater();
        }
        // takeAt hands over the layout item, which is separate from its widget. Spacings and
        // stretches have no widget and end here.
        delete o;
    }
    // The old widgets may still exist for a moment, so the pointers are cleared now.
    // filter_dosyalar, on_dosya_selected and the time handlers test them for null and do nothing
    // once their step is gone.
    arama_ = nullptr;
    liste_ = nullptr;
    kutular_.clear();
    tarih_ = nullptr;
    saat_ = nullptr;
    dakika_ = nullptr;
}

// Keeps the step number in the model and the label in line. A step that skipped this call would
// leave go_next, go_back and the list handlers acting for the previous step.
void ToplantiSihirbazi::update_header(int adim) {
    model_.adim = adim;
    adim_etiketi_->setText(adim_metni(adim));
}

// Switches the row between İleri and the two save buttons. The narrow sizes are needed in step 4:
// 90 + 120 + 190 + 90 and three gaps of 6 make 508, while the normal ones would take 120 + 120 +
// 190 + 120 + 30 = 580.
void ToplantiSihirbazi::kaydet_butonlari(bool goster) {
    // Four buttons of the last step share the row's 510 pixels.
    geri_->setFixedWidth(goster ? 90 : 120);
    iptal_->setFixedWidth(goster ? 90 : 120);
    dugme_duzeni_->setSpacing(goster ? 6 : 10);
    kaydet_->setVisible(goster);
    kaydet_wp_->setVisible(goster);
    ileri_->setVisible(!goster);
}

// Starts the choice over, also when reached by Geri: the file is forgotten and the list is read
// again from the database.
void ToplantiSihirbazi::show_step_1() {
    clear_content();
    update_header(1);
    kaydet_butonlari(false);
    geri_->setEnabled(false);
    ileri_->setEnabled(false);
    // Reset before the query, so that an exception or an empty result leaves no file behind and
    // go_next stays in step 1.
    model_.dosya_id.reset();
    model_.dosya_no.clear();
    model_.tum_dosyalar = depo().dosyalari_getir(DosyaFiltresi(DosyaFiltresi::ACIK), QString(), mod_metni(model_.mod()));
    // With no open file there is no list to build: arama_ and liste_ stay null, and İleri and Geri
    // stay disabled.
    if (model_.tum_dosyalar.isEmpty()) {
        auto* l = etiket(icerik_, QStringLiteral("⚠️ Açık dosya bulunamadı!"), renk::KIRMIZI.metin(), 14);
        l->setObjectName(QStringLiteral("bos_uyari"));
        l->setAlignment(Qt::AlignCenter);
        icerik_duzeni_->addWidget(l, 1);
        return;
    }
    auto* ust = new QWidget(icerik_);
    auto* ud = new QHBoxLayout(ust);
    ud->setContentsMargins(0, 0, 0, 0);
    auto* arama_etiketi = new QLabel(QStringLiteral("🔍 Dosya Ara:"), ust);
    arama_etiketi->setFont(metin_yazi_tipi(12, true));
    ud->addWidget(arama_etiketi);
    arama_ = new QLineEdit(ust);
    arama_->setPlaceholderText(QStringLiteral("Dosya No veya İsim..."));
    arama_->setFont(metin_yazi_tipi(11));
    arama_->setMinimumHeight(32);
    Tema::ornek().rol_ata(arama_, QStringLiteral("alan"));
    ud->addWidget(arama_, 1);
    icerik_duzeni_->addWidget(ust);

    liste_ = new QTreeWidget(icerik_);
    liste_->setObjectName(QStringLiteral("dosya_listesi"));
    liste_->setColumnCount(3);
    liste_->setHeaderLabels({QStringLiteral("Dosya No"), QStringLiteral("Konu/Suç"), QStringLiteral("Görevlendirme")});
    liste_->setRootIsDecorated(false);
    liste_->setUniformRowHeights(true);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    liste_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste_->header()->setSectionResizeMode(QHeaderView::Interactive);
    liste_->header()->setStretchLastSection(true);
    liste_->setColumnWidth(0, 150);
    liste_->setColumnWidth(1, 190);
    liste_->header()->setFont(metin_yazi_tipi(10, true));
    liste_->setMouseTracking(true);
    // The file list in the appearance's colours: light rows in the light one, the dark list in the dark one.
    Tema::ornek().bagla(liste_, [l = liste_](bool koyu) {
        // Uses the captured pointer l, not the member liste_, which is null as soon as the step is
        // left.
        l->setStyleSheet(
            QStringLiteral("QTreeWidget { background: %1; color: %2; border: none; font-size: 10pt; }"
                           "QTreeWidget::item { height: 35px; color: %2; }"
                           "QTreeWidget::item:hover { background: %3; color: %2; }"
                           "QTreeWidget::item:selected { background: %4; color: %5; }"
                           "QHeaderView::section { background: %6; color: %2; border: none; padding: 6px; }")
                .arg(DOSYA_SATIRI.renk(koyu), DOSYA_YAZISI.renk(koyu), DOSYA_SATIRI_UZERI.renk(koyu),
                     VURGU_MAVI.renk(koyu), renk::BEYAZ.metin(), DOSYA_BASLIGI.renk(koyu)) +
            kaydirma_cubugu_stili(koyu));
    });
    icerik_duzeni_->addWidget(liste_, 1);

    // The list is filled before its signals are connected, so the first fill cannot run the
    // selection handler.
    populate_dosyalar(model_.tum_dosyalar);
    connect(arama_, &QLineEdit::textEdited, this, [this] { filter_dosyalar(); });
    connect(liste_, &QTreeWidget::itemSelectionChanged, this, [this] { on_dosya_selected(); });
    // A row's click or activation counts only while its list is the one on show: the press of a double
    // click arrives after the first click has already moved on to step 2.
    QTreeWidget* liste = liste_;
    connect(liste_, &QTreeWidget::itemClicked, this, [this, liste](QTreeWidgetItem* oge) {
        if (oge == nullptr || liste_ != liste || model_.adim != 1) {
            return;
        }
        // Making the row current may already run on_dosya_selected; the file is then stored again
        // from the clicked row itself, so the result does not depend on the selection having
        // changed.
        liste->setCurrentItem(oge);
        liste->setFocus();
        model_.dosya_sec(oge->data(0, Qt::UserRole).toLongLong(), oge->text(0));
        ileri_->setEnabled(true);
        // Has to come last, since step 2 removes this list. The row's id and number are copied
        // into the model before that.
        korumali([this] { go_next(); });
    });
    // Serves activation from the keyboard. It takes the file from the model, where
    // on_dosya_selected put it when the row was selected, and does nothing if none is chosen.
    connect(liste_, &QTreeWidget::itemActivated, this, [this, liste](QTreeWidgetItem* oge) {
        if (oge != nullptr && liste_ == liste && model_.adim == 1 && model_.dosya_id) {
            korumali([this] { go_next(); });
        }
    });
    arama_->setFocus();
}

// Replaces all rows; the tree owns the items and deletes the old ones in clear(). Each new item
// attaches itself to the tree through its constructor.
void ToplantiSihirbazi::populate_dosyalar(const QList<DosyaListeSatiri>& dosyalar) {
    liste_->clear();
    for (const DosyaListeSatiri& d : dosyalar) {
        auto* oge = new QTreeWidgetItem(liste_, {m(d.sorusturma_no), m(d.suc), m(d.gorevlendirme_tarihi)});
        // The database id travels unseen in the first column's user data. Both the click and the
        // selection handler read it back from there, so role and column must match in all three
        // places.
        oge->setData(0, Qt::UserRole, d.id);
        oge->setTextAlignment(0, Qt::AlignCenter);
        oge->setTextAlignment(2, Qt::AlignCenter);
    }
}

void ToplantiSihirbazi::filter_dosyalar() {
    if (arama_ == nullptr || liste_ == nullptr) {
        return;
    }
    // Filters the full list held in the model, not the rows on show, so deleting a letter brings
    // rows back without a new query.
    populate_dosyalar(dosya_suz(model_.tum_dosyalar, arama_->text()));
}

// Selecting a row stores the file and enables İleri but does not move on, so the arrow keys can
// travel through the list. A click, by contrast, goes straight to step 2.
void ToplantiSihirbazi::on_dosya_selected() {
    if (liste_ == nullptr || model_.adim != 1) {
        return;
    }
    const QList<QTreeWidgetItem*> secili = liste_->selectedItems();
    if (secili.isEmpty()) {
        return;
    }
    model_.dosya_sec(secili.first()->data(0, Qt::UserRole).toLongLong(), secili.first()->text(0));
    ileri_->setEnabled(true);
}

// Needs a chosen file, because dosya_id is dereferenced below. go_next tests it before coming
// here, and a return from step 3 keeps the one already chosen.
void ToplantiSihirbazi::show_step_2() {
    clear_content();
    update_header(2);
    geri_->setEnabled(true);
    ileri_->setEnabled(false);
    icerik_duzeni_->addWidget(serit(icerik_, QStringLiteral("📁 Seçilen Dosya: ") + model_.dosya_no, 13));
    // Participants are read anew on each entry, so ticks from an earlier visit are gone after
    // Geri; İleri starts disabled to match.
    model_.katilimcilar.clear();
    try {
        model_.katilimcilar = katilimci_satirlari(depo().dosya_detay_getir(*model_.dosya_id).second);
    } catch (const std::exception& e) {
        // The failure is only logged. The step then shows just the file strip, with İleri disabled
        // and Geri still working.
        qWarning().noquote() << QStringLiteral("Taraflar okunamadı: ") + QString::fromUtf8(e.what());
        icerik_duzeni_->addStretch(1);
        return;
    }
    if (model_.katilimcilar.isEmpty()) {
        auto* l = etiket(icerik_, QStringLiteral("⚠️ Bu dosyada kayıtlı taraf bulunamadı!"), renk::KIRMIZI.metin(), 14);
        l->setObjectName(QStringLiteral("bos_uyari"));
        l->setAlignment(Qt::AlignCenter);
        icerik_duzeni_->addWidget(l, 1);
        return;
    }
    auto* yonerge = new QLabel(QStringLiteral("Toplantıya katılacak kişileri seçin:"), icerik_);
    yonerge->setFont(metin_yazi_tipi(12, true));
    icerik_duzeni_->addWidget(yonerge);

    auto* kaydirma = new QScrollArea(icerik_);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setFixedHeight(280);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* liste = new QWidget(kaydirma);
    liste->setObjectName(QStringLiteral("katilimci_listesi"));
    liste->setStyleSheet(QStringLiteral("#katilimci_listesi { background: transparent; }"));
    auto* ld = new QVBoxLayout(liste);
    ld->setContentsMargins(0, 0, 6, 0);
    ld->setSpacing(6);
    // Goes by index because the index ties a checkbox to its participant: kutular_ and
    // model_.katilimcilar have the same order.
    for (qsizetype i = 0; i < model_.katilimcilar.size(); ++i) {
        const KatilimciSecimi& k = model_.katilimcilar.at(i);
        const bool vekil = k.vekil_satiri();
        auto* satir = new QFrame(liste);
        satir->setObjectName(QStringLiteral("katilimci_satiri"));
        satir->setStyleSheet(QStringLiteral("#katilimci_satiri { background: %1; border-radius: 8px; }")
                                 .arg(vekil ? renk::KOYU_BASLIK.metin() : renk::KOYU_YUZEY.metin()));
        auto* sd = new QHBoxLayout(satir);
        // A row for which vekil_satiri() is true is indented by 40 instead of 12 pixels and gets a
        // smaller font and box, which sets it off from the other rows.
        sd->setContentsMargins(vekil ? 40 : 12, 8, 12, 8);
        auto* kutu = new QCheckBox(k.etiket(), satir);
        kutu->setFont(metin_yazi_tipi(vekil ? 10 : 11, !vekil));
        const int boyut = vekil ? 20 : 25;
        kutu->setStyleSheet(QStringLiteral("QCheckBox { color: %1; background: transparent; spacing: 10px; }"
                                           "QCheckBox::indicator { width: %2px; height: %2px; border: 2px solid %3;"
                                           " border-radius: 4px; background: transparent; }"
                                           "QCheckBox::indicator:checked { background: %3; }"
                                           "QCheckBox:focus { text-decoration: underline; }")
                                .arg(vekil ? renk::VEKIL_YAZI.metin() : renk::BEYAZ.metin())
                                .arg(boyut)
                                .arg(vekil ? renk::VEKIL_MOR.metin() : vurgu()));
        sd->addWidget(kutu, 1);
        ld->addWidget(satir);
        kutular_ << kutu;
        // Captures the index by value instead of the reference k, as the list is cleared and
        // filled again on each entry. The range test covers a box whose list has since become
        // shorter.
        connect(kutu, &QCheckBox::toggled, this, [this, i](bool secili) {
            if (i < model_.katilimcilar.size()) {
                model_.katilimcilar[i].secili = secili;
            }
            check_taraf_selection();
        });
    }
    ld->addStretch(1);
    kaydirma->setWidget(liste);
    icerik_duzeni_->addWidget(kaydirma);

    auto* alt = new QWidget(icerik_);
    auto* ad = new QHBoxLayout(alt);
    ad->setContentsMargins(0, 0, 0, 0);
    auto* hepsi = dugme(alt, QStringLiteral("✓ Tümünü Seç"), renk::YESIL_KOYU.metin(), 0, 32, 10);
    auto* hicbiri = dugme(alt, QStringLiteral("✗ Tümünü Kaldır"), renk::KIRMIZI.metin(), 0, 32, 10);
    hepsi->setObjectName(QStringLiteral("tumunu_sec"));
    hicbiri->setObjectName(QStringLiteral("tumunu_kaldir"));
    connect(hepsi, &QPushButton::clicked, this, [this] { select_all_taraflar(); });
    connect(hicbiri, &QPushButton::clicked, this, [this] { deselect_all_taraflar(); });
    ad->addWidget(hepsi);
    ad->addWidget(hicbiri);
    ad->addStretch(1);
    icerik_duzeni_->addWidget(alt);
    icerik_duzeni_->addStretch(1);
    if (!kutular_.isEmpty()) {
        kutular_.first()->setFocus();
    }
}

// Runs after each change of a tick and leaves the decision to the model, which the checkbox
// handler has updated just before.
void ToplantiSihirbazi::check_taraf_selection() {
    ileri_->setEnabled(model_.ileri_acik());
}

// Only sets the boxes; each one that really changes sends toggled, and that handler writes the
// tick into the model. Boxes already ticked send nothing. as_const keeps the loop from detaching
// the shared list.
void ToplantiSihirbazi::select_all_taraflar() {
    for (QCheckBox* k : std::as_const(kutular_)) {
        k->setChecked(true);
    }
}

void ToplantiSihirbazi::deselect_all_taraflar() {
    for (QCheckBox* k : std::as_const(kutular_)) {
        k->setChecked(false);
    }
}

// Comes from step 2 or back from step 4. The date and time start again at today and 10:00 in both
// cases, while the participants' ticks are still in the model.
void ToplantiSihirbazi::show_step_3() {
    clear_content();
    update_header(3);
    geri_->setEnabled(true);
    ileri_->setEnabled(false);
    // Needed on the way back from step 4, where İleri is hidden and the save buttons are on show.
    kaydet_butonlari(false);
    // Must run before the strip below, which shows the size of model_.secilenler; the summary in
    // step 4 reads the same list.
    model_.secilenleri_al();
    icerik_duzeni_->addWidget(serit(icerik_,
                                    QStringLiteral("📁 %1 - %2 katılımcı seçildi")
                                        .arg(model_.dosya_no)
                                        .arg(model_.secilenler.size()),
                                    12));
    icerik_duzeni_->addSpacing(10);
    // The form (_create_datetime_form).
    auto* tarih_basligi = new QLabel(QStringLiteral("📅 Toplantı Tarihi:"), icerik_);
    tarih_basligi->setFont(metin_yazi_tipi(12, true));
    icerik_duzeni_->addWidget(tarih_basligi);
    tarih_ = new QDateEdit(icerik_);
    tarih_->setObjectName(QStringLiteral("toplanti_tarihi"));
    tarih_->setCalendarPopup(true);
    tarih_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    const QDate bugun = saat().bugun();
    // Days before today cannot be chosen, neither in the calendar nor by typing.
    tarih_->setMinimumDate(bugun);
    tarih_->setDate(bugun);
    tarih_->setFont(metin_yazi_tipi(12));
    tarih_->setFixedSize(180, 36);
    Tema::ornek().rol_ata(tarih_, QStringLiteral("alan"));
    icerik_duzeni_->addWidget(tarih_);
    icerik_duzeni_->addSpacing(10);

    auto* saat_basligi = new QLabel(QStringLiteral("🕐 Toplantı Saati:"), icerik_);
    saat_basligi->setFont(metin_yazi_tipi(12, true));
    icerik_duzeni_->addWidget(saat_basligi);
    auto* saat_satiri = new QWidget(icerik_);
    auto* sd = new QHBoxLayout(saat_satiri);
    sd->setContentsMargins(0, 0, 0, 0);
    saat_ = new QLineEdit(QStringLiteral("10"), saat_satiri);
    dakika_ = new QLineEdit(QStringLiteral("00"), saat_satiri);
    for (QLineEdit* e : {saat_, dakika_}) {
        e->setFixedSize(60, 36);
        e->setAlignment(Qt::AlignCenter);
        e->setFont(metin_yazi_tipi(14, true));
        e->setMaxLength(2);
        Tema::ornek().rol_ata(e, QStringLiteral("alan"));
        // textChanged also reports changes made by setText, so the quick buttons pass through the
        // same check as typing.
        connect(e, &QLineEdit::textChanged, this, [this] { check_datetime_selection(); });
    }
    saat_->setObjectName(QStringLiteral("saat"));
    dakika_->setObjectName(QStringLiteral("dakika"));
    sd->addWidget(saat_);
    auto* iki_nokta = new QLabel(QStringLiteral(":"), saat_satiri);
    iki_nokta->setFont(metin_yazi_tipi(16, true));
    sd->addWidget(iki_nokta);
    sd->addWidget(dakika_);
    sd->addStretch(1);
    icerik_duzeni_->addWidget(saat_satiri);
    icerik_duzeni_->addSpacing(10);

    auto* hizli_basligi = new QLabel(QStringLiteral("Hızlı Seçim:"), icerik_);
    hizli_basligi->setFont(metin_yazi_tipi(11, true));
    icerik_duzeni_->addWidget(hizli_basligi);
    auto* hizli = new QWidget(icerik_);
    auto* hd = new QHBoxLayout(hizli);
    hd->setContentsMargins(0, 0, 0, 0);
    hd->setSpacing(6);
    for (const char* s : {"09:00", "10:00", "11:00", "13:00", "14:00", "15:00", "16:00"}) {
        const QString metin = QString::fromLatin1(s);
        auto* b = dugme(hizli, metin, renk::KOYU_YUZEY.metin(), 62, 32, 10);
        b->setObjectName(QStringLiteral("hizli_") + metin);
        // The text is captured by value, since the loop's own variable is gone when the button is
        // pressed.
        connect(b, &QPushButton::clicked, this, [this, metin] { set_quick_time(metin); });
        hd->addWidget(b);
    }
    hd->addStretch(1);
    icerik_duzeni_->addWidget(hizli);
    icerik_duzeni_->addStretch(1);
    connect(tarih_, &QDateEdit::dateChanged, this, [this] { check_datetime_selection(); });
    // The start values were set before the signals were connected, so the first check has to be
    // called by hand; otherwise İleri would stay disabled with a usable time on show.
    check_datetime_selection();
    saat_->setFocus();
    saat_->selectAll();
}

// Splits a text such as 13:00 into 13 and 00 for the two fields. value() gives an empty string
// where a part is absent, so a text without a colon clears the minutes instead of reading past the
// list.
void ToplantiSihirbazi::set_quick_time(const QString& s) {
    if (saat_ == nullptr || dakika_ == nullptr) {
        return;
    }
    const QStringList p = s.split(QLatin1Char(':'));
    saat_->setText(p.value(0));
    dakika_->setText(p.value(1));
    check_datetime_selection();
}

// Judges the raw texts of both fields together and sets İleri accordingly. It runs on each
// keystroke, so half-typed values are normal here.
void ToplantiSihirbazi::check_datetime_selection() {
    if (saat_ == nullptr || dakika_ == nullptr) {
        return;
    }
    ileri_->setEnabled(model_.ileri_acik(saat_->text(), dakika_->text()));
}

// Tells whether step 4 may open. A meeting in the same minute ends with a warning, a near one lets
// the user decide, and a free time passes. It reads date and time from the model, so go_next must
// store them first.
bool ToplantiSihirbazi::_toplanti_cakisma_gec_uyari() {
    std::pair<QList<CakismaKaydi>, QList<CakismaKaydi>> sonuc;
    try {
        sonuc = depo().toplanti_cakisma_kontrol(model_.tarih, model_.saat);
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Çakışma kontrolü yapılamadı: ") + QString::fromUtf8(e.what());
        // A check that could not be made counts as a no, so the wizard stays in step 3 and the
        // reason goes to the log.
        return false;
    }
    const CakismaKarari k = cakisma_karari(sonuc, false);
    switch (k.tur) {
    case CakismaKarari::AyniDakika:
        _uyari_popup_ustte(k.baslik, k.mesaj);
        return false;
    case CakismaKarari::Yakin:
        return _evet_hayir_popup_ustte(k.baslik, k.mesaj);
    case CakismaKarari::Serbest:
        break;
    }
    return true;
}

// Shows what will be saved, taken from the model alone. The date and time come from go_next and
// the participants from step 3, so this step cannot be opened directly.
void ToplantiSihirbazi::show_step_4() {
    clear_content();
    update_header(4);
    geri_->setEnabled(true);
    auto* baslik = new QLabel(QStringLiteral("📋 Toplantı Özeti"), icerik_);
    baslik->setObjectName(QStringLiteral("ozet_baslik"));
    baslik->setFont(metin_yazi_tipi(16, true));
    baslik->setStyleSheet(QStringLiteral("#ozet_baslik { color: %1; }").arg(vurgu()));
    icerik_duzeni_->addWidget(baslik);
    auto* kutu = new QFrame(icerik_);
    kutu->setObjectName(QStringLiteral("ozet_kutusu"));
    kutu->setStyleSheet(QStringLiteral("#ozet_kutusu { background: %1; border-radius: 8px; }").arg(renk::KOYU_YUZEY.metin()));
    auto* kd = new QVBoxLayout(kutu);
    kd->setContentsMargins(14, 10, 14, 10);
    for (const QString& s : model_.ozet_satirlari()) {
        kd->addWidget(etiket(kutu, s, renk::BEYAZ.metin(), 12));
    }
    icerik_duzeni_->addWidget(kutu);
    icerik_duzeni_->addSpacing(8);
    auto* kb = new QLabel(QStringLiteral("Katılımcılar:"), icerik_);
    kb->setFont(metin_yazi_tipi(12, true));
    icerik_duzeni_->addWidget(kb);
    auto* kaydirma = new QScrollArea(icerik_);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setFixedHeight(150);
    auto* liste = new QWidget(kaydirma);
    liste->setObjectName(QStringLiteral("ozet_listesi"));
    liste->setStyleSheet(QStringLiteral("#ozet_listesi { background: %1; border-radius: 8px; }").arg(renk::KOYU_YUZEY.metin()));
    auto* ld = new QVBoxLayout(liste);
    ld->setContentsMargins(12, 8, 12, 8);
    for (const KatilimciSecimi& k : std::as_const(model_.secilenler)) {
        auto* l = etiket(liste, k.ozet_satiri(), renk::BEYAZ.metin(), 11);
        l->setWordWrap(true);
        ld->addWidget(l);
    }
    ld->addStretch(1);
    kaydirma->setWidget(liste);
    icerik_duzeni_->addWidget(kaydirma);
    icerik_duzeni_->addStretch(1);
    kaydet_butonlari(true);
    // With the focus on Kaydet, Enter saves without a message, because keyPressEvent clicks the
    // focused button.
    kaydet_->setFocus();
}

// Tests each step's condition again instead of relying on İleri being enabled, because the file
// list calls this method directly as well.
void ToplantiSihirbazi::go_next() {
    switch (model_.adim) {
    case 1:
        if (model_.dosya_id) {
            show_step_2();
        }
        break;
    case 2:
        if (model_.herhangi_secili()) {
            show_step_3();
        }
        break;
    case 3: {
        const std::optional<QString> s = toplanti_saati(saat_->text(), dakika_->text());
        // An invalid time leaves the model untouched and the wizard in step 3.
        if (!s) {
            return;
        }
        // Stored before the conflict check, which reads the model. If the check says no, the
        // values stay there until the next attempt overwrites them.
        model_.tarih = tarih_->date().toString(QStringLiteral("dd.MM.yyyy"));
        model_.saat = *s;
        if (_toplanti_cakisma_gec_uyari()) {
            show_step_4();
        }
        break;
    }
    default:
        break;
    }
}

// Rebuilds the step before from scratch, so less survives the further one goes: from 4 to 3 the
// ticks remain, from 3 to 2 they are lost, and from 2 to 1 the file is dropped too. Step 1 has
// nothing before it.
void ToplantiSihirbazi::go_back() {
    switch (model_.adim) {
    case 2:
        show_step_1();
        break;
    case 3:
        show_step_2();
        break;
    case 4:
        show_step_3();
        break;
    default:
        break;
    }
}

// Asks the database once more just before the write, since a meeting may have been added while the
// summary was open. Only the same minute blocks here; a near one was already put to the user in
// step 3. Errors pass to the caller's catch, so nothing is stored without this check.
bool ToplantiSihirbazi::kayit_cakismasi_yok() {
    const CakismaKarari k = cakisma_karari(depo().toplanti_cakisma_kontrol(model_.tarih, model_.saat), true);
    if (k.tur == CakismaKarari::AyniDakika) {
        _uyari_popup_ustte(k.baslik, k.mesaj);
        return false;
    }
    return true;
}

// Stores the meeting without invitations. A conflict or an error returns before destroy(), so the
// window and its choices remain for another try.
void ToplantiSihirbazi::save_meeting() {
    try {
        if (!kayit_cakismasi_yok()) {
            return;
        }
        // The last argument is 0 here; save_and_notify passes 1 when it has prepared at least one
        // invitation.
        depo().toplanti_ekle(*model_.dosya_id, model_.tarih, model_.saat, model_.katilimci_metni(), 0);
    } catch (const std::exception& e) {
        modern_showerror(QStringLiteral("Hata"), QStringLiteral("Toplantı kaydedilemedi: ") + QString::fromUtf8(e.what()),
                         this);
        return;
    }
    modern_showinfo(QStringLiteral("Başarılı"), QStringLiteral("Toplantı başarıyla kaydedildi!"), this);
    destroy();
}

// Works in a fixed order: conflict check, invitations, database, links, result. Preparing first
// means a failure there leaves nothing stored, and storing before the links are opened means no
// invitation is started for a meeting that could not be saved.
void ToplantiSihirbazi::save_and_notify() {
    try {
        if (!kayit_cakismasi_yok()) {
            return;
        }
        QString imza;
        // Reading the template also fills imza, which the preparation below needs through
        // model_.bilgi, so the two calls cannot be swapped.
        const QString sablon = toplanti_sablonu_oku(depo(), model_.mod(), &imza);
        QString hata;
        const std::optional<ToplantiDavetleri> davetler = toplanti_davetlerini_hazirla(
            model_.davet_katilimcilari(), model_.mod(), model_.bilgi(imza), sablon, whatsapp_sunucusu(), &hata);
        // An empty optional means the preparation failed and hata holds the reason. A result with
        // an empty list is different: the meeting is still stored, with 0 as the last argument.
        if (!davetler) {
            modern_showerror(QStringLiteral("Hata"), QStringLiteral("İşlem tamamlanamadı: ") + hata, this);
            return;
        }
        depo().toplanti_ekle(*model_.dosya_id, model_.tarih, model_.saat, model_.katilimci_metni(),
                             davetler->davetler.isEmpty() ? 0 : 1);
        // The links are opened in turn with an interval that depends on the mode, through the
        // replaceable url_acici.
        baglantilari_sirayla_ac(davetler->baglantilar(), toplanti_baglanti_araligi(model_.mod()), url_acici);
        const BildirimSonucMetni s = toplanti_bildirim_sonucu(*davetler);
        if (s.bilgi) {
            modern_showinfo(s.baslik, s.mesaj, this);
        } else {
            modern_showwarning(s.baslik, s.mesaj, this);
        }
    } catch (const std::exception& e) {
        modern_showerror(QStringLiteral("Hata"), QStringLiteral("İşlem tamamlanamadı: ") + QString::fromUtf8(e.what()),
                         this);
        return;
    }
    destroy();
}

// Enter presses the focused button if there is one, otherwise İleri. In step 3 it therefore moves
// on from the hour field but only sets the time on a quick button. In step 4 İleri is hidden, so
// without a focused button the key goes to the base class.
void ToplantiSihirbazi::keyPressEvent(QKeyEvent* olay) {
    if (olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter) {
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b != nullptr && b->isEnabled() && b->isVisible()) {
            b->click();
            // Returning here keeps the base class from handling the same key press a second time.
            return;
        }
        if (ileri_->isVisible() && ileri_->isEnabled()) {
            ileri_->click();
            return;
        }
    }
    FramelessPopup::keyPressEvent(olay);
}

// A function set in uyari_kutusu replaces the box, so the conflict path can run without a window
// that waits for a click.
void ToplantiSihirbazi::_uyari_popup_ustte(const QString& baslik, const QString& mesaj) {
    if (uyari_kutusu) {
        uyari_kutusu(baslik, mesaj);
        return;
    }
    ustte_kutu(this, baslik, mesaj, false);
}

// Works like the warning above but passes the answer back: true lets the wizard go on to step 4
// despite a near meeting.
bool ToplantiSihirbazi::_evet_hayir_popup_ustte(const QString& baslik, const QString& mesaj) {
    if (evet_hayir_kutusu) {
        return evet_hayir_kutusu(baslik, mesaj);
    }
    return ustte_kutu(this, baslik, mesaj, true);
}

} // namespace mirvelta::ui

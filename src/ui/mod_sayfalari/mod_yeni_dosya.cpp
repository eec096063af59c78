/*
 * Collects a new case file: reads chosen or dropped documents, fills the form from their text by
 * rules or by AI, edits the list of parties and stores the result. The state lives in `form`;
 * input signals write into it, and the *_yansit methods copy it back to the widgets, with
 * yansitiliyor_ marking that copying so it is not taken for user input. Slow work goes to
 * background jobs whose results return to the page and are dropped when the form has moved on.
 * Saving takes a snapshot, checks it, asks for confirmation, stores it and then leads to the list
 * of files.
 */
#include "mod_yeni_dosya.h"

#include "core/platform/platform.h"
#include "core/veritabani/dbmanager.h"
#include "ui/bilesenler/tablo_sutunlari.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/bilesenler/tema.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>


namespace mirvelta::ui {

using namespace mirvelta::yeni_dosya;

namespace {

// The page's fonts at the interface's scale.
QFont olcekli_yazi(qreal punto, bool kalin = false) {
    return metin_yazi_tipi(olc_punto(punto), kalin);
}

QLabel* etiket(const QString& metin, QWidget* parent, bool kalin = false) {
    auto* l = new QLabel(metin, parent);
    l->setFont(olcekli_yazi(10, kalin));
    isaretlere_yer_ac(l);
    return l;
}

QPushButton* buton(const QString& metin, const QString& rol, QWidget* parent) {
    auto* b = new QPushButton(metin, parent);
    b->setFont(olcekli_yazi(10, true));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(olc(32));
    Tema::ornek().rol_ata(b, rol);
    return b;
}

QFrame* kart(QWidget* parent) {
    auto* f = new QFrame(parent);
    Tema::ornek().rol_ata(f, QStringLiteral("kart"));
    return f;
}

// addItems leaves the first entry showing, which the later girisleri_yansit or formu_yansit
// replaces with the form's value. NoInsert keeps a text confirmed with Enter from being added to
// the list.
QComboBox* duzenlenebilir_kutu(const QStringList& degerler, QWidget* parent) {
    auto* k = new QComboBox(parent);
    k->setEditable(true);
    k->addItems(degerler);
    k->setInsertPolicy(QComboBox::NoInsert);
    Tema::ornek().rol_ata(k, QStringLiteral("alan"));
    return k;
}

// Changes the visible text alone and keeps editTextChanged from firing, so the value does not
// travel back to the model.
void kutu_metni(QComboBox* k, const QString& metin) {
    const QSignalBlocker b(k);
    k->setEditText(metin);
}

// setText moves the cursor to the end and drops the undo history, so a field that already agrees
// is left alone. This matters while typing: vekil_turu_otomatik_sec can mirror all inputs in the
// middle of an edit.
void satir_metni(QLineEdit* e, const QString& metin) {
    if (e->text() != metin) {
        const QSignalBlocker b(e);
        e->setText(metin);
    }
}

} // namespace

// --- Load button ---------------------------------------------------------------------------------------

BelgeBirakmaButonu::BelgeBirakmaButonu(QWidget* parent) : QPushButton(parent) {
    // Without this the widget receives no drag or drop events at all.
    setAcceptDrops(true);
}

// Keeps the dropped entries that are existing local files, in their order. A PDF dropped together
// with a folder and a web link yields one path; null data yields an empty list.
QStringList BelgeBirakmaButonu::yerel_dosyalar(const QMimeData* veri) {
    QStringList yollar;
    if (veri == nullptr || !veri->hasUrls()) {
        return yollar;
    }
    for (const QUrl& u : veri->urls()) {
        if (u.isLocalFile() && QFileInfo(u.toLocalFile()).isFile()) {
            yollar << u.toLocalFile();
        }
    }
    return yollar;
}

// A drag is accepted as soon as one usable file is in it; dropEvent then passes on the usable ones
// and ignores the rest.
void BelgeBirakmaButonu::dragEnterEvent(QDragEnterEvent* e) {
    if (!yerel_dosyalar(e->mimeData()).isEmpty()) {
        e->acceptProposedAction();
    }
}

void BelgeBirakmaButonu::dragMoveEvent(QDragMoveEvent* e) {
    if (!yerel_dosyalar(e->mimeData()).isEmpty()) {
        e->acceptProposedAction();
    }
}

void BelgeBirakmaButonu::dropEvent(QDropEvent* e) {
    const QStringList yollar = yerel_dosyalar(e->mimeData());
    if (yollar.isEmpty()) {
        return;
    }
    e->acceptProposedAction();
    emit birakildi(yollar);
}

// --- Page ----------------------------------------------------------------------------------------------

ModYeniDosyaSayfasi::ModYeniDosyaSayfasi(const ModTanimi& mod, QWidget* parent, KabukArayuzu* controller)
    : Sayfa(parent, controller), form(mod.mod), mod_(&mod) {
    setObjectName(mod.yeni_dosya);
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(olc(16), olc(12), olc(16), olc(12));
    dis->setSpacing(olc(10));

    auto* sutunlar = new QHBoxLayout;
    sutunlar->setSpacing(olc(14));
    // The two columns share the width 2 to 3. Building them creates the widgets that the mirroring
    // calls at the end of this constructor write to.
    sutunlar->addWidget(sol_sutun(), 2);
    sutunlar->addWidget(sag_sutun(), 3);
    dis->addLayout(sutunlar, 1);

    auto* alt = new QHBoxLayout;
    btn_kaydet = buton(form.tanim().kaydet_metni, QStringLiteral("kaydet"), this);
    btn_kaydet->setObjectName(QStringLiteral("btn_kaydet"));
    btn_kaydet->setFixedHeight(olc(50));
    btn_kaydet->setFont(olcekli_yazi(12, true));
    btn_temizle = buton(QStringLiteral("🗑️ SAYFAYI TEMİZLE"), QStringLiteral("tehlike_cerceve"), this);
    btn_temizle->setObjectName(QStringLiteral("btn_temizle"));
    btn_temizle->setFixedHeight(olc(50));
    btn_temizle->setFont(olcekli_yazi(12, true));
    alt->addWidget(btn_kaydet, 3);
    alt->addWidget(btn_temizle, 1);
    dis->addLayout(alt);

    connect(btn_kaydet, &QPushButton::clicked, this, [this] { korumali([this] { kaydet(); }); });
    connect(btn_temizle, &QPushButton::clicked, this,
            [this] { korumali([this] { sayfayi_komple_temizle(true); }); });

    // First fill from the fresh form. It also replaces the first list entry that the combo boxes
    // show after being built.
    formu_yansit();
    girisleri_yansit();
    listeyi_yenile();
    belgeleri_yansit();
}

// Builds the load card with its three actions, and under it the document list with the preview.
// belgeleri_yansit decides later whether the panel and the preview are visible.
QWidget* ModYeniDosyaSayfasi::sol_sutun() {
    auto* sutun = new QWidget(this);
    auto* d = new QVBoxLayout(sutun);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(olc(10));

    auto* yukle_karti = kart(sutun);
    auto* yk = new QVBoxLayout(yukle_karti);
    yk->setContentsMargins(olc(12), olc(12), olc(12), olc(12));
    lbl_drop = new BelgeBirakmaButonu(yukle_karti);
    lbl_drop->setObjectName(QStringLiteral("lbl_drop"));
    lbl_drop->setFixedHeight(olc(60));
    lbl_drop->setFont(olcekli_yazi(11, true));
    lbl_drop->setCursor(Qt::PointingHandCursor);
    Tema::ornek().rol_ata(lbl_drop, QStringLiteral("yukleme"));
    yk->addWidget(lbl_drop);
    auto* aksiyonlar = new QHBoxLayout;
    btn_oto_doldur = buton(QStringLiteral("🔍 OTO-DOLDUR"), QStringLiteral("birincil"), yukle_karti);
    btn_ai_ozet = buton(QStringLiteral("📝 AI ÖZET"), QStringLiteral("ikincil"), yukle_karti);
    btn_ai_ayristir = buton(form.tanim().ayristir_metni, QStringLiteral("ikincil"), yukle_karti);
    for (QPushButton* b : {btn_oto_doldur, btn_ai_ozet, btn_ai_ayristir}) {
        aksiyonlar->addWidget(b);
    }
    yk->addLayout(aksiyonlar);
    d->addWidget(yukle_karti);

    evrak_paneli = kart(sutun);
    evrak_paneli->setObjectName(QStringLiteral("evrak_paneli"));
    auto* ep = new QVBoxLayout(evrak_paneli);
    ep->setContentsMargins(olc(10), olc(10), olc(10), olc(10));
    auto* kaydirma = new QScrollArea(evrak_paneli);
    kaydirma->setFixedHeight(olc(88));
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    evrak_listesi = new QWidget(kaydirma);
    evrak_listesi->setObjectName(QStringLiteral("evrak_listesi"));
    evrak_satirlari_ = new QVBoxLayout(evrak_listesi);
    evrak_satirlari_->setContentsMargins(0, 0, 0, 0);
    evrak_satirlari_->setSpacing(olc(2));
    // This stretch stays the last item of the layout for good: belgeleri_yansit removes rows until
    // one item is left and inserts new ones before it.
    evrak_satirlari_->addStretch(1);
    kaydirma->setWidget(evrak_listesi);
    ep->addWidget(kaydirma);

    onizleme_cercevesi = new QFrame(evrak_paneli);
    onizleme_cercevesi->setObjectName(QStringLiteral("onizleme_cercevesi"));
    auto* oc = new QVBoxLayout(onizleme_cercevesi);
    oc->setContentsMargins(0, olc(6), 0, 0);
    auto* ust = new QHBoxLayout;
    lbl_onizleme = etiket(QStringLiteral("👁 Evrak Önizleme"), onizleme_cercevesi, true);
    // A QLabel guesses whether its text is rich text; plain format shows a title with angle
    // brackets literally.
    lbl_onizleme->setTextFormat(Qt::PlainText);
    btn_ac = buton(QStringLiteral("📂 Aç"), QStringLiteral("ikincil"), onizleme_cercevesi);
    btn_gizle = buton(QStringLiteral("Gizle"), QStringLiteral("ikincil"), onizleme_cercevesi);
    ust->addWidget(lbl_onizleme, 1);
    ust->addWidget(btn_ac);
    ust->addWidget(btn_gizle);
    oc->addLayout(ust);
    txt_onizleme = new QPlainTextEdit(onizleme_cercevesi);
    txt_onizleme->setReadOnly(true);
    txt_onizleme->setFixedHeight(olc(150));
    txt_onizleme->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txt_onizleme->setWordWrapMode(QTextOption::WordWrap);
    Tema::ornek().rol_ata(txt_onizleme, QStringLiteral("alan"));
    oc->addWidget(txt_onizleme);
    ep->addWidget(onizleme_cercevesi);
    d->addWidget(evrak_paneli);
    d->addStretch(1);

    // The one button has two ways in: a click opens the file dialog, a drop delivers its paths
    // directly.
    connect(lbl_drop, &QPushButton::clicked, this, [this] { korumali([this] { dosya_sec_dialog(); }); });
    connect(lbl_drop, &BelgeBirakmaButonu::birakildi, this,
            [this](const QStringList& yollar) { korumali([this, yollar] { dosya_birakildi(yollar); }); });
    connect(btn_oto_doldur, &QPushButton::clicked, this, [this] { korumali([this] { verileri_cek(); }); });
    connect(btn_ai_ozet, &QPushButton::clicked, this, [this] { korumali([this] { ai_ile_analiz_et(); }); });
    connect(btn_ai_ayristir, &QPushButton::clicked, this,
            [this] { korumali([this] { ai_ile_tum_verileri_cek(); }); });
    connect(btn_ac, &QPushButton::clicked, this, [this] { korumali([this] { _evrak_ac(); }); });
    connect(btn_gizle, &QPushButton::clicked, this, [this] {
        // The form is told as well, otherwise the next belgeleri_yansit would show the preview
        // again.
        form.onizlemeyi_gizle();
        onizleme_cercevesi->hide();
    });
    return sutun;
}

QWidget* ModYeniDosyaSayfasi::sag_sutun() {
    auto* sutun = new QWidget(this);
    auto* d = new QVBoxLayout(sutun);
    d->setContentsMargins(0, 0, 0, 0);
    d->setSpacing(olc(10));

    auto* form_karti = kart(sutun);
    auto* fk = new QVBoxLayout(form_karti);
    fk->setContentsMargins(olc(14), olc(10), olc(14), olc(12));
    auto* baslik = etiket(form.tanim().baslik, form_karti, true);
    baslik->setFont(olcekli_yazi(13, true));
    fk->addWidget(baslik);
    auto* izgara = new QGridLayout;
    izgara->setHorizontalSpacing(10);
    izgara->setVerticalSpacing(8);
    // Just the input columns 1 and 3 stretch; the label columns keep their natural width.
    izgara->setColumnStretch(1, 1);
    izgara->setColumnStretch(3, 1);
    const auto& alanlar = form.tanim().alanlar;
    for (int i = 0; i < alanlar.size(); ++i) {
        const Alan& a = alanlar.at(i);
        // Two fields share a grid row, each with a label and an input. Field 3 lands in row 1,
        // with its label in column 2 and its input in column 3; field 4 starts row 2 at column 0.
        const int satir = i / 2;
        const int sutun_no = (i % 2) * 2;
        QLabel* l = etiket(a.etiket, form_karti);
        auto* e = new QLineEdit(form_karti);
        e->setObjectName(a.anahtar);
        Tema::ornek().rol_ata(e, QStringLiteral("alan"));
        // The filter lets eventFilter tidy the date when the field loses focus, not while it is
        // being typed.
        if (a.tarih) {
            e->setPlaceholderText(QStringLiteral("GG.AA.YYYY"));
            e->installEventFilter(this);
        }
        izgara->addWidget(l, satir, sutun_no);
        izgara->addWidget(e, satir, sutun_no + 1);
        labels.insert(a.anahtar, l);
        entries.insert(a.anahtar, e);
        // textEdited reports typing and not setText, so mirrored values do not come back here. The
        // key is copied into the lambda, which lives on after the loop.
        connect(e, &QLineEdit::textEdited, this,
                [this, k = a.anahtar](const QString& m) { form.alan_ayarla(k, m); });
    }
    // First free row under the fields, rounded up for an odd count: 7 fields fill rows 0 to 3 and
    // give 4, and 8 fields give 4 too.
    int satir = static_cast<int>((alanlar.size() + 1) / 2);
    // Only mediation gets this box, which is why formu_yansit checks the pointer before using it.
    if (form.mod() == CalismaModu::Arabuluculuk) {
        QLabel* l = etiket(QStringLiteral("Arabuluculuk Türü:"), form_karti);
        cmb_arb_turu = duzenlenebilir_kutu(arabuluculuk_turleri(), form_karti);
        cmb_arb_turu->setObjectName(QStringLiteral("cmb_arb_turu"));
        izgara->addWidget(l, satir, 0);
        izgara->addWidget(cmb_arb_turu, satir, 1, 1, 3);
        labels.insert(QStringLiteral("arabulucu_turu"), l);
        // Unlike textEdited, this signal also reports changes made by code, hence the check of the
        // flag.
        connect(cmb_arb_turu, &QComboBox::editTextChanged, this, [this](const QString& m) {
            if (!yansitiliyor_) {
                form.arb_turu_ayarla(m);
            }
        });
        ++satir;
    }
    QLabel* konu_etiketi = etiket(QStringLiteral("Konu (Özet):"), form_karti);
    txt_konu = new QPlainTextEdit(form_karti);
    // Tab moves to the next field instead of putting a tab character into the subject.
    txt_konu->setTabChangesFocus(true);
    txt_konu->setObjectName(QStringLiteral("txt_konu"));
    txt_konu->setFixedHeight(olc(form.tanim().konu_yuksekligi));
    Tema::ornek().rol_ata(txt_konu, QStringLiteral("alan"));
    izgara->addWidget(konu_etiketi, satir, 0, Qt::AlignTop);
    izgara->addWidget(txt_konu, satir, 1, 1, 3);
    labels.insert(QStringLiteral("konu"), konu_etiketi);
    // setPlainText in formu_yansit emits this signal too; the flag keeps that text from being
    // written back as a user edit.
    connect(txt_konu, &QPlainTextEdit::textChanged, this, [this] {
        if (!yansitiliyor_) {
            form.konu_ayarla(txt_konu->toPlainText());
        }
    });
    fk->addLayout(izgara);
    d->addWidget(form_karti);
    d->addWidget(taraf_bolumu(), 1);
    return sutun;
}

// Builds the party inputs, their buttons and the table from the mode's description. The inputs
// edit a draft in the form; the buttons turn it into a change of the list.
QWidget* ModYeniDosyaSayfasi::taraf_bolumu() {
    const YeniDosyaTanimi& t = form.tanim();
    auto* bolum = kart(this);
    auto* d = new QVBoxLayout(bolum);
    d->setContentsMargins(olc(14), olc(10), olc(14), olc(12));
    d->setSpacing(olc(6));
    auto* baslik = etiket(QStringLiteral("Taraf İşlemleri"), bolum, true);
    baslik->setFont(olcekli_yazi(12, true));
    d->addWidget(baslik);

    auto* izgara = new QGridLayout;
    izgara->setHorizontalSpacing(8);
    izgara->setVerticalSpacing(2);
    // The grid is as wide as the widest described row, counted in spans: rows of 1 + 1 + 2 and 2 +
    // 1 give 4 and 3, so four columns share the width.
    int sutun_sayisi = 1;
    for (const auto& s : t.taraf_satirlari) {
        int n = 0;
        for (const Alan& a : s) {
            n += a.sutun;
        }
        sutun_sayisi = std::max(sutun_sayisi, n);
    }
    for (int c = 0; c < sutun_sayisi; ++c) {
        izgara->setColumnStretch(c, 1);
    }
    // A described row uses two grid rows, labels above inputs, so `satir` grows by 2, while
    // `sutun` advances by the span of the field just placed.
    int satir = 0;
    for (const auto& s : t.taraf_satirlari) {
        int sutun = 0;
        for (const Alan& a : s) {
            QLabel* l = etiket(a.etiket, bolum);
            QWidget* w = nullptr;
            // Two keys get an editable list, the others a line edit. girisleri_yansit handles
            // these two widget classes and passes over anything else.
            if (a.anahtar == QLatin1String("tur")) {
                auto* k = duzenlenebilir_kutu(t.sifatlar, bolum);
                connect(k, &QComboBox::editTextChanged, this, [this](const QString& m) {
                    if (!yansitiliyor_) {
                        form.giris_ayarla(QStringLiteral("tur"), m);
                    }
                });
                w = k;
            } else if (a.anahtar == QLatin1String("vekil_turu")) {
                auto* k = duzenlenebilir_kutu(vekil_turleri(), bolum);
                connect(k, &QComboBox::editTextChanged, this, [this](const QString& m) {
                    if (!yansitiliyor_) {
                        form.giris_ayarla(QStringLiteral("vekil_turu"), m);
                    }
                });
                w = k;
            } else {
                auto* e = new QLineEdit(bolum);
                Tema::ornek().rol_ata(e, QStringLiteral("alan"));
                connect(e, &QLineEdit::textEdited, this, [this, k = a.anahtar](const QString& m) {
                    form.giris_ayarla(k, m);
                    // The representative's type is reconsidered at each edit of this field. The
                    // form's own value has to be set first, since vekil_turu_otomatik_sec is
                    // called without the new text.
                    if (k == QLatin1String("vekil")) {
                        vekil_turu_otomatik_sec();
                    }
                });
                // In mediation the type is also reconsidered when the field loses focus, through
                // eventFilter.
                if (a.anahtar == QLatin1String("vekil") && form.mod() == CalismaModu::Arabuluculuk) {
                    e->installEventFilter(this);
                }
                w = e;
            }
            // The prefix keeps these names apart from the upper fields, which carry their bare key
            // as object name and are looked up by it in eventFilter.
            w->setObjectName(QStringLiteral("taraf_") + a.anahtar);
            izgara->addWidget(l, satir, sutun, 1, a.sutun);
            izgara->addWidget(w, satir + 1, sutun, 1, a.sutun);
            taraf_ent.insert(a.anahtar, w);
            sutun += a.sutun;
        }
        satir += 2;
    }
    d->addLayout(izgara);

    auto* butonlar = new QHBoxLayout;
    btn_ekle = buton(t.ekle_metni, QStringLiteral("basari"), bolum);
    btn_guncelle = buton(t.guncelle_metni, QStringLiteral("birincil"), bolum);
    btn_sil = buton(t.sil_metni, QStringLiteral("tehlike"), bolum);
    for (QPushButton* b : {btn_ekle, btn_guncelle, btn_sil}) {
        butonlar->addWidget(b);
    }
    d->addLayout(butonlar);
    connect(btn_ekle, &QPushButton::clicked, this, [this] { korumali([this] { kisi_ekle(); }); });
    connect(btn_guncelle, &QPushButton::clicked, this, [this] { korumali([this] { kisi_guncelle(); }); });
    connect(btn_sil, &QPushButton::clicked, this, [this] { korumali([this] { kisi_sil(); }); });

    tree = new QTableView(bolum);
    tree->setObjectName(QStringLiteral("tree"));
    // The table is the parent of its model, so both are freed together.
    tree_modeli = new QStandardItemModel(0, static_cast<int>(t.sutunlar.size()), tree);
    for (int i = 0; i < t.sutunlar.size(); ++i) {
        tree_modeli->setHorizontalHeaderItem(i, new QStandardItem(t.sutunlar.at(i).baslik));
    }
    tree->setModel(tree_modeli);
    tree->verticalHeader()->hide();
    tree->verticalHeader()->setDefaultSectionSize(olc(30));
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tree->horizontalHeader()->setStretchLastSection(true);
    tree->horizontalHeader()->setFont(olcekli_yazi(10, true));
    for (int i = 0; i < t.sutunlar.size(); ++i) {
        tree->setColumnWidth(i, olc(t.sutunlar.at(i).genislik));
    }
    // Eight rows and the heading.
    tree->setMinimumHeight(8 * olc(30) + tree->horizontalHeader()->sizeHint().height() + 4);
    Tema::ornek().rol_ata(tree, QStringLiteral("tablo"));
    sutunlari_icerige_gore(tree);
    d->addWidget(tree, 1);
    // Connected after setModel, which creates the selection model. The flag matters because
    // redrawing the list and clearing the selection can both change it, and on_select would then
    // load a party the user did not pick.
    connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!yansitiliyor_) {
            on_select();
        }
    });
    return bolum;
}

// Reacts to loss of focus and consumes nothing: the event goes on to the base class in each case.
bool ModYeniDosyaSayfasi::eventFilter(QObject* nesne, QEvent* olay) {
    if (olay->type() == QEvent::FocusOut) {
        if (auto* e = qobject_cast<QLineEdit*>(nesne)) {
            const QString anahtar = e->objectName();
            // The name alone is not enough, so the pointer is compared too; a line that merely
            // shares the name falls through to the next test.
            if (entries.value(anahtar) == e) {
                // A true result means there is a text to show again; otherwise the line keeps what
                // was typed.
                if (form.tarih_alani_bicimle(anahtar)) {
                    satir_metni(e, form.alan(anahtar));
                }
            } else if (taraf_ent.value(QStringLiteral("vekil")) == e) {
                vekil_turu_otomatik_sec();
            }
        }
    }
    return Sayfa::eventFilter(nesne, olay);
}

// --- Mirroring the model -------------------------------------------------------------------------------

void ModYeniDosyaSayfasi::formu_yansit() {
    // While the flag is up, the handlers of the subject, the combo boxes and the selection leave
    // the model alone. It is a plain bool that each mirror lowers at its end, so mirrors must run
    // one after another and not inside one another.
    yansitiliyor_ = true;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        satir_metni(it.value(), form.alan(it.key()));
    }
    // Setting the same text again would reset the cursor and the undo history, hence the
    // comparison.
    if (txt_konu->toPlainText() != form.konu()) {
        txt_konu->setPlainText(form.konu());
    }
    if (cmb_arb_turu != nullptr) {
        kutu_metni(cmb_arb_turu, form.arb_turu());
    }
    yansitiliyor_ = false;
}

// Copies the party draft into its inputs. The form's key decides the value and the widget's class
// decides how it is written.
void ModYeniDosyaSayfasi::girisleri_yansit() {
    yansitiliyor_ = true;
    for (auto it = taraf_ent.cbegin(); it != taraf_ent.cend(); ++it) {
        const QString deger = form.giris(it.key());
        if (auto* k = qobject_cast<QComboBox*>(it.value())) {
            kutu_metni(k, deger);
        } else if (auto* e = qobject_cast<QLineEdit*>(it.value())) {
            satir_metni(e, deger);
        }
    }
    // A form without a chosen party must not leave a row marked. on_select does not run for this,
    // as the flag is still up.
    if (!form.secili()) {
        tree->clearSelection();
    }
    yansitiliyor_ = false;
}

void ModYeniDosyaSayfasi::listeyi_yenile() {
    // The table is rebuilt from nothing, which also drops its selection; the raised flag keeps
    // on_select quiet meanwhile.
    yansitiliyor_ = true;
    tree_modeli->removeRows(0, tree_modeli->rowCount());
    const auto& sutunlar = form.tanim().sutunlar;
    for (int i = 0; i < form.taraflar().size(); ++i) {
        QList<QStandardItem*> satir;
        for (const Sutun& s : sutunlar) {
            auto* h = new QStandardItem(taraf_degeri(form.taraflar().at(i), s.anahtar));
            // Every cell carries the index of its party in the form's list, which on_select reads
            // back. After a change of the list the indexes are right again because the whole table
            // is redrawn.
            h->setData(i, Qt::UserRole);
            satir << h;
        }
        tree_modeli->appendRow(satir);
    }
    yansitiliyor_ = false;
}

void ModYeniDosyaSayfasi::yukle_durumunu_yansit() {
    const YukleDurumu& d = form.yukle_durumu();
    // "&" in a button text marks a shortcut key; the texts show it as written.
    lbl_drop->setText(QString(d.metin).replace(QLatin1Char('&'), QStringLiteral("&&")));
    // The starting value holds for the colour Varsayilan: green once something is loaded, "ilk"
    // before. Any other colour overrides it, so a loaded state with Turuncu ends as "turuncu".
    QString durum = d.yuklu ? QStringLiteral("yesil") : QStringLiteral("ilk");
    switch (d.renk) {
    case YukleRengi::Varsayilan:
        break;
    case YukleRengi::Yesil:
        durum = QStringLiteral("yesil");
        break;
    case YukleRengi::Turuncu:
        durum = QStringLiteral("turuncu");
        break;
    case YukleRengi::Mor:
        durum = QStringLiteral("mor");
        break;
    case YukleRengi::Kirmizi:
        durum = QStringLiteral("kirmizi");
        break;
    }
    // A style sheet that selects on a property is not applied again when the property changes;
    // unpolish and polish force it. An unchanged state skips that work.
    if (lbl_drop->property("durum").toString() != durum) {
        lbl_drop->setProperty("durum", durum);
        lbl_drop->style()->unpolish(lbl_drop);
        lbl_drop->style()->polish(lbl_drop);
    }
}

void ModYeniDosyaSayfasi::belgeleri_yansit() {
    // _evrak_listesini_yenile: one row per document in list order, the panel only while any is loaded.
    while (evrak_satirlari_->count() > 1) {
        // takeAt hands the layout item over to the caller, so it is deleted below. The row widget
        // is a separate object and has to be released on its own.
        QLayoutItem* o = evrak_satirlari_->takeAt(0);
        if (QWidget* w = o->widget()) {
            // Deferred because this can run inside the click of a button in this very row, as when
            // ✕ removes the document; deleting it at once would destroy the button during its own
            // signal.
            w->deleteLater();
        }
        delete o;
    }
    int sira = 0;
    for (const QString& yol : form.belgeler()) {
        const QString ad = QFileInfo(yol).fileName();
        auto* satir = new QWidget(evrak_listesi);
        auto* y = new QHBoxLayout(satir);
        y->setContentsMargins(0, 0, 0, 0);
        const QString simge = ad.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? QStringLiteral("📄")
                                                                                       : QStringLiteral("📃");
        auto* ac = new QPushButton(simge + QStringLiteral("  ") +
                                       QString(ad).replace(QLatin1Char('&'), QStringLiteral("&&")),
                                   satir);
        ac->setObjectName(QStringLiteral("evrak_satiri"));
        ac->setFlat(true);
        ac->setCursor(Qt::PointingHandCursor);
        ac->setStyleSheet(QStringLiteral("text-align: left; padding: %1px %2px;").arg(olc(2)).arg(olc(6)));
        // The row shows the bare file name, so the full path tells apart two documents of the same
        // name.
        ac->setToolTip(yol);
        auto* kaldir = new QPushButton(QStringLiteral("✕"), satir);
        kaldir->setObjectName(QStringLiteral("evrak_kaldir"));
        kaldir->setFixedSize(olc(24), olc(24));
        kaldir->setCursor(Qt::PointingHandCursor);
        Tema::ornek().rol_ata(kaldir, QStringLiteral("tehlike_yazi"));
        y->addWidget(ac, 1);
        y->addWidget(kaldir);
        // Rows go in at 0, 1, 2 and so on, which keeps them in list order and pushes the stretch
        // down.
        evrak_satirlari_->insertWidget(sira++, satir);
        // The path is captured by value: either click changes the form and redraws the rows, so a
        // reference into the loop would not do.
        connect(ac, &QPushButton::clicked, this, [this, yol] { _evrak_onizle(yol); });
        connect(kaldir, &QPushButton::clicked, this, [this, yol] { _evrak_kaldir(yol); });
    }
    // The panel, the preview and the load button all follow from the form, so a caller changes the
    // form first and then calls this one method.
    evrak_paneli->setVisible(!form.belgeler().isEmpty());
    lbl_onizleme->setText(form.onizleme_basligi());
    txt_onizleme->setPlainText(form.onizleme_metni());
    onizleme_cercevesi->setVisible(form.onizleme_acik());
    yukle_durumunu_yansit();
}

void ModYeniDosyaSayfasi::mesaj_goster(const DoldurmaMesaji& m) {
    switch (m.tur) {
    case MesajTuru::Bilgi:
        modern_showinfo(m.baslik, m.metin, this);
        break;
    case MesajTuru::Uyari:
        modern_showwarning(m.baslik, m.metin, this);
        break;
    case MesajTuru::Hata:
        modern_showerror(m.baslik, m.metin, this);
        break;
    }
}

void ModYeniDosyaSayfasi::mesajlari_goster(const QList<DoldurmaMesaji>& mesajlar) {
    for (const DoldurmaMesaji& m : mesajlar) {
        mesaj_goster(m);
    }
}

DBManager& ModYeniDosyaSayfasi::depo_al() {
    return kabuk_deposu(controller);
}

// --- Operations ----------------------------------------------------------------------------------------

void ModYeniDosyaSayfasi::on_show(const GecisVerisi&) {
    // A visit starts from a cleared page whatever data it was opened with. The form is told false
    // here, where the TEMİZLE button passes true.
    sayfayi_komple_temizle(false);
}

void ModYeniDosyaSayfasi::dosya_sec_dialog() {
    const QStringList filtreler = form.tanim().dialog_filtreleri;
    QStringList yollar;
    // When dosya_secici is set it supplies the paths in place of the dialog. Qt expects the
    // filters in one string separated by ";;".
    if (dosya_secici) {
        yollar = dosya_secici(filtreler);
    } else {
        yollar =
            QFileDialog::getOpenFileNames(this, QStringLiteral("Belge Seç"), QString(), filtreler.join(QStringLiteral(";;")));
    }
    // A cancelled dialog changes nothing: documents already loaded and a running read stay as they
    // are.
    if (yollar.isEmpty()) {
        return;
    }
    belgeleri_okut(yollar, false);
}

void ModYeniDosyaSayfasi::dosya_birakildi(const QStringList& yollar) {
    if (yollar.isEmpty()) {
        return;
    }
    belgeleri_okut(yollar, true);
}

// A document of any size or shape is read off the interface thread; the load button says so meanwhile.
// Loading others, a reset or the page going makes the running read stale: its texts are never applied.
void ModYeniDosyaSayfasi::belgeleri_okut(const QStringList& yollar, bool birakildi) {
    // The form enters its reading state before the job starts, so the button shows it during the
    // whole read.
    form.okuma_suruyor();
    yukle_durumunu_yansit();
    okuma_isleri_.calistir<QList<yeni_dosya::OkunanBelge>>(
        [yollar] { return yeni_dosya::belgeleri_oku(yollar); },
        [this, birakildi](QList<yeni_dosya::OkunanBelge> okunanlar) {
            korumali([&] {
                // The worker just read the files; merging them into the form happens here. The
                // flag picks the form's rule for dropped or for chosen documents.
                const auto mesajlar = birakildi ? form.okunanlari_birak(okunanlar) : form.okunanlari_ekle(okunanlar);
                belgeleri_yansit();
                // Shown last, so the page behind the messages already displays the documents they
                // speak of.
                mesajlari_goster(mesajlar);
            });
        },
        Teslim::YalnizSon, Bekleme::Beklemez);
}

bool ModYeniDosyaSayfasi::arka_plan_suruyor() const {
    // Counts document reads and rule fills. The AI requests run in isler_ and are not part of this
    // answer.
    return okuma_isleri_.calisan() > 0 || doldurma_isleri_.calisan() > 0;
}

void ModYeniDosyaSayfasi::_evrak_onizle(const QString& yol) {
    form.evrak_onizle(yol);
    belgeleri_yansit();
}

// Two different failures are told apart: the form has no document to offer, or the platform could
// not open the one it named.
void ModYeniDosyaSayfasi::_evrak_ac() {
    const auto yol = form.acilacak_evrak();
    if (!yol) {
        modern_showwarning(QStringLiteral("Uyarı"), QStringLiteral("Açılacak evrak bulunamadı."), this);
        return;
    }
    if (!platform::dosya_ac(*yol)) {
        modern_showerror(
            QStringLiteral("Hata"),
            QStringLiteral("Dosya açılamadı: ") + QStringLiteral("varsayılan program başlatılamadı."), this);
    }
}

void ModYeniDosyaSayfasi::_evrak_kaldir(const QString& yol) {
    form.evrak_kaldir(yol);
    belgeleri_yansit();
}

void ModYeniDosyaSayfasi::on_select() {
    const QModelIndexList secili = tree->selectionModel()->selectedRows();
    if (secili.isEmpty()) {
        return;
    }
    // Uses the index stored in the cell, not the row number of the view. The form loads that party
    // into its draft, and the inputs are then mirrored from it.
    form.sec(secili.first().data(Qt::UserRole).toInt());
    girisleri_yansit();
}

void ModYeniDosyaSayfasi::kisi_ekle() {
    // A returned message means the form refused the party; the table and the inputs are left
    // untouched so the entry can be corrected.
    if (const auto uyari = form.kisi_ekle()) {
        mesaj_goster(*uyari);
        return;
    }
    taraflari_yansit();
}

// Without a selection the model changes nothing and the table is redrawn as it was.
void ModYeniDosyaSayfasi::kisi_guncelle() {
    form.kisi_guncelle();
    taraflari_yansit();
}

void ModYeniDosyaSayfasi::kisi_sil() {
    form.kisi_sil();
    taraflari_yansit();
}

void ModYeniDosyaSayfasi::taraflari_yansit() {
    // The list is redrawn before the inputs, because girisleri_yansit may clear the selection and
    // should do so on the final rows.
    listeyi_yenile();
    girisleri_yansit();
}

void ModYeniDosyaSayfasi::girisleri_temizle() {
    form.girisleri_temizle();
    girisleri_yansit();
}

void ModYeniDosyaSayfasi::vekil_turu_otomatik_sec() {
    // The inputs are redrawn just when the form reports a change, so ordinary typing in the
    // representative's field costs nothing more.
    if (form.vekil_turu_otomatik_sec()) {
        girisleri_yansit();
    }
}

void ModYeniDosyaSayfasi::sayfayi_komple_temizle(bool metni_sil) {
    // Running jobs are made stale before the form is emptied, so a late result cannot fill the
    // cleared page. AI requests are not stopped here; their results carry the number they started
    // with, and that number goes to the form along with the result.
    okuma_isleri_.eskit();
    doldurma_isleri_.eskit();
    // A stale fill no longer reports back to free its button, so the reset does it.
    oto_doldur_mesgul(false);
    form.sayfayi_komple_temizle(metni_sil);
    formu_yansit();
    girisleri_yansit();
    listeyi_yenile();
    belgeleri_yansit();
}

// The rules run on a worker over a copy of the text, so a text of any length never holds the window; the
// result is applied only while it is current (no reset, no change of the documents since the press).
void ModYeniDosyaSayfasi::verileri_cek() {
    // The request is taken on the interface thread and copied into the worker's lambda.
    // doldurmayi_calistir is called without a form object, so the worker does not touch the live
    // form.
    const yeni_dosya::YeniDosyaFormu::DoldurmaIstegi istek = form.doldurma_istegi();
    oto_doldur_mesgul(true);
    doldurma_isleri_.calistir<doldurma::DoldurmaSonucu>(
        [istek] { return yeni_dosya::YeniDosyaFormu::doldurmayi_calistir(istek); },
        [this, no = istek.no](doldurma::DoldurmaSonucu sonuc) {
            // Freed before the check below, so that a discarded result also gives the button back.
            oto_doldur_mesgul(false);
            // The request's number is compared with the form's present state; a result made from
            // other documents ends here without a message.
            if (!form.doldurma_guncel(no)) {
                return;
            }
            korumali([&] {
                const auto mesaj = form.oto_doldur_uygula(sonuc);
                formu_yansit();
                girisleri_yansit();
                listeyi_yenile();
                belgeleri_yansit();
                // The message comes after the mirroring, so the user reads it over the filled
                // page.
                if (mesaj) {
                    mesaj_goster(*mesaj);
                }
            });
        },
        Teslim::YalnizSon, Bekleme::Beklemez);
}

// Disabling the button keeps a second fill from being started by a press while the first is
// running.
void ModYeniDosyaSayfasi::oto_doldur_mesgul(bool mesgul) {
    if (btn_oto_doldur == nullptr) {
        return;
    }
    btn_oto_doldur->setEnabled(!mesgul);
    btn_oto_doldur->setText(mesgul ? QStringLiteral("⏳ Dolduruluyor...") : QStringLiteral("🔍 OTO-DOLDUR"));
}

void ModYeniDosyaSayfasi::ai_ile_analiz_et() {
    // The start is decided in the form with the stored key at hand. A message and permission to
    // start are independent: the message may come with or without a request following it.
    const YzBaslangic b = ai_ozet_baslat(form, AIManager::get_api_key(depo_al()));
    if (b.mesaj) {
        mesaj_goster(*b.mesaj);
    }
    if (b.baslar) {
        yz_baslat(YzIslem::Ozet, b);
    }
}

void ModYeniDosyaSayfasi::ai_ile_tum_verileri_cek() {
    const YzBaslangic b = ai_veri_baslat(form, AIManager::get_api_key(depo_al()));
    if (b.mesaj) {
        mesaj_goster(*b.mesaj);
    }
    if (b.baslar) {
        yz_baslat(YzIslem::Veri, b);
    }
}

void ModYeniDosyaSayfasi::yz_baslat(YzIslem islem, const YzBaslangic& b) {
    // Shows at once the load button state that the starting step left in the form, before any
    // answer arrives.
    yukle_durumunu_yansit();
    // Everything the worker needs is copied here, on the interface thread: it reads no page state, no
    // widget and no store.
    const QString anahtar = AIManager::get_api_key(depo_al());
    const YzAyarlari ayarlar = YzAyarlari::kurulumdan();
    const QString sinama_adresi = internet_sinama_adresi();
    const QString mod = mod_metni(form.mod());
    // Holds the AI request as a function, since it runs either right away or after the connection
    // test. Everything is captured by value because it can outlive this call.
    auto istek = [this, islem, no = b.no, metin = b.metin, anahtar, ayarlar, mod] {
        if (islem == YzIslem::Ozet) {
            // Every result is delivered, unlike with the rule fill, and `no` goes with it so that
            // ozet_sonucu can tell which start it belongs to.
            isler_.calistir<YzOzetSonucu>(
                [metin, anahtar, ayarlar] { return AIManager::metni_ozetle(metin, anahtar, ayarlar); },
                [this, no](YzOzetSonucu ozet) { yz_adimi_yansit(ozet_sonucu(form, no, ozet)); }, Teslim::Hepsi,
                Bekleme::Beklemez);
        } else {
            isler_.calistir<std::optional<YzDosyaVerisi>>(
                [metin, mod, anahtar, ayarlar] { return AIManager::verileri_ayikla(metin, mod, anahtar, ayarlar); },
                [this, no](std::optional<YzDosyaVerisi> veri) { yz_adimi_yansit(veri_sonucu(form, no, veri)); },
                Teslim::Hepsi, Bekleme::Beklemez);
        }
    };
    // With no test required the request starts directly; otherwise it waits for the probe's
    // answer.
    if (!b.internet_sinanir) {
        istek();
        return;
    }
    isler_.calistir<bool>(
        [sinama_adresi] { return internet_var(sinama_adresi); },
        [this, islem, no = b.no, istek](bool var) {
            // Both outcomes of the probe go through the form, which decides what to show; the
            // request follows only after a positive one.
            yz_adimi_yansit(internet_sonucu(form, islem, no, var));
            if (var) {
                istek();
            }
        },
        Teslim::Hepsi, Bekleme::Beklemez);
}

void ModYeniDosyaSayfasi::yz_adimi_yansit(const YzAdim& a) {
    // A step that was not applied leaves no trace: the page is not redrawn and its messages are
    // not shown.
    if (!a.uygulandi) {
        return;
    }
    formu_yansit();
    girisleri_yansit();
    listeyi_yenile();
    // Refreshes the load button alone; the document rows and the preview stay as drawn.
    yukle_durumunu_yansit();
    for (const DoldurmaMesaji& m : a.mesajlar) {
        mesaj_goster(m);
    }
}

void ModYeniDosyaSayfasi::kaydet() {
    // A second press while this save waits in one of its dialogs does nothing.
    if (kayit_suruyor_) {
        return;
    }
    // Raised before the first dialog opens, because a dialog's event loop can deliver another
    // press of the button.
    kayit_suruyor_ = true;
    // The destructor lowers the flag on each way out, including the early returns below and an
    // exception. Without it one refused save would disable the button's action for the rest of the
    // page's life.
    const struct Bitir {
        bool& b;
        ~Bitir() { b = false; }
    } bitir{kayit_suruyor_};

    // uyari_goster, when set, takes the place of the built-in dialog; onay_sor does the same for
    // the question below.
    const auto uyar = [this](const QString& b, const QString& m, const QString& s) {
        if (uyari_goster) {
            uyari_goster(b, m, s);
        } else {
            _show_inline_alert(b, m, s);
        }
    };
    // What is stored is the form as it stood when the button was pressed, which is what the confirmation
    // asks about: a result that arrives while the question is open (an AI fill) cannot mix into it.
    const KayitAnligi anlik = form.kayit_anligi();
    // The checks go from required fields to the file number and then to the question, and the
    // first that fails ends the save. Nothing has been stored up to that point, and the form keeps
    // its contents.
    if (const auto eksik = form.eksik_alanlar(anlik)) {
        uyar(QStringLiteral("Eksik Bilgi"), *eksik, QStringLiteral("warning"));
        return;
    }
    if (const auto numara = form.numara_hatasi(anlik)) {
        uyar(QStringLiteral("Geçersiz Dosya Numarası"), *numara, QStringLiteral("warning"));
        return;
    }
    const QString onay_basligi = QStringLiteral("Onay Gerekli");
    const bool evet = onay_sor ? onay_sor(onay_basligi, form.onay_metni())
                               : _ask_inline_confirm(onay_basligi, form.onay_metni());
    if (!evet) {
        return;
    }
    // Stores the snapshot that was checked, not the live form. On failure the error is logged and
    // shown, and the page stays filled so the save can be tried again.
    const KayitSonucu sonuc = yeni_dosya::kaydet(depo_al(), anlik);
    if (!sonuc.kaydedildi) {
        qWarning().noquote() << QStringLiteral("Hata Detayı: ") + sonuc.hata;
        uyar(QStringLiteral("Hata"), QStringLiteral("Kaydetme sırasında bir hata oluştu:\n") + sonuc.hata,
             QStringLiteral("error"));
        return;
    }
    uyar(basari_basligi(form.mod()), basari_metni(form.mod(), sonuc), QStringLiteral("success"));
    // Without a shell the page stays where it is; otherwise the list opens with the filter for
    // open files, to which on_show of the list page falls back as well.
    if (controller != nullptr) {
        controller->show_frame(mod_->dosya_listesi,
                               dosya_filtresi_verisi(DosyaFiltresi(DosyaFiltresi::ACIK)));
    }
    // Conciliation empties the page right after the save. Mediation leaves it filled until on_show
    // clears it at the next visit.
    if (form.mod() == CalismaModu::Uzlastirma) {
        sayfayi_komple_temizle(true);
    }
}

// --- The page's dialogs --------------------------------------------------------------------------------

void ModYeniDosyaSayfasi::_center_popup(QWidget* popup, int width, int height) {
    popup->setFixedSize(olc(width), olc(height));
    // Carries out pending layout requests first, so that the sizes read below are up to date.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QPoint sol_ust = mapToGlobal(QPoint(0, 0));
    int w = this->width();
    int h = this->height();
    // A page that has not been laid out yet is treated as 800 × 600. A popup of 450 × 350 is then
    // offset by 175 and 125 from the page's corner.
    if (w <= 1 || h <= 1) {
        w = 800;
        h = 600;
    }
    // The offset does not go below 0, so a popup larger than the page starts at the page's corner
    // instead of left of or above it.
    popup->move(sol_ust.x() + std::max((w - width) / 2, 0), sol_ust.y() + std::max((h - height) / 2, 0));
}

namespace {

// Holds pointers to shared colour pairs and string literals, not copies, so it can be returned by
// value without owning anything.
struct Seviye {
    const RenkCifti* renk;
    const char* simge;
};

// An unknown level is shown as information, so a mistyped level still produces a dialog.
Seviye seviye_bul(const QString& level) {
    if (level == QLatin1String("warning")) {
        return {&UYARI_TURUNCU, "⚠️"};
    }
    if (level == QLatin1String("error")) {
        return {&TEHLIKE_KIRMIZI, "⛔"};
    }
    if (level == QLatin1String("success")) {
        return {&BASARI_YESIL, "✅"};
    }
    return {&BILGI_MAVI, "ℹ️"};
}

// The frame of the page's dialogs: title, fixed size, kept above, tied to the page's window, modal.
void pencere_kur(QDialog& p, const QString& ad, const QString& title, bool koyu) {
    // The object name must be the one used in the selector below; it limits the background and
    // border to this dialog and keeps them off its children.
    p.setObjectName(ad);
    p.setWindowTitle(title);
    p.setWindowFlag(Qt::WindowStaysOnTopHint);
    p.setModal(true);
    p.setStyleSheet(Tema::stil(
        QStringLiteral("QDialog#%1 { background: {PENCERE_ZEMIN}; border: 1px solid {KENARLIK}; }").arg(ad),
        koyu));
}

QLabel* pencere_etiketi(QDialog& p, const QString& ad, const QString& metin, const QFont& yazi,
                        const QString& renk) {
    auto* l = new QLabel(metin, &p);
    l->setObjectName(ad);
    // Messages can contain an error text from the store, which must appear literally and not be
    // read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setFont(yazi);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(renk));
    return l;
}

QPushButton* pencere_butonu(QDialog& p, const QString& ad, const QString& metin, int genislik,
                            const QString& renk, const QString& uzerinde, bool koyu) {
    auto* b = new QPushButton(metin, &p);
    b->setObjectName(ad);
    b->setFixedWidth(genislik);
    b->setMinimumHeight(olc(34));
    b->setFont(olcekli_yazi(11, true));
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(Tema::stil(
        QStringLiteral("QPushButton { background: %1; color: {BEYAZ}; border: none; border-radius: 6px; }"
                       "QPushButton:hover { background: %2; }")
            .arg(renk, uzerinde),
        koyu));
    return b;
}

// The height a dialog's column needs with its wrapped message at the message's fixed width.
int gereken_yukseklik(QVBoxLayout* d, QLabel* mesaj) {
    // Adds margins, item heights, gaps and 8 spare pixels. Margins of 20 + 20, items of 50, 30,
    // 100 and 34 and three gaps of 6 give 40 + 214 + 18 + 8 = 280. With a message of 200 instead
    // of 100 the result is 380, which exceeds the alert's minimum of 350.
    const QMargins k = d->contentsMargins();
    int h = k.top() + k.bottom();
    for (int i = 0; i < d->count(); ++i) {
        QLayoutItem* o = d->itemAt(i);
        if (o->widget() == mesaj) {
            // The size hint of a wrapped label assumes a width of its own choosing, so the height
            // is asked for at the real width. The caller must have fixed that width beforehand.
            h += mesaj->heightForWidth(mesaj->width());
        } else {
            // A nested layout, such as the row of buttons in the confirmation, has no widget and
            // is measured here by its own hint.
            h += o->sizeHint().height();
        }
    }
    return h + d->spacing() * std::max(d->count() - 1, 0) + 8;
}

} // namespace

void ModYeniDosyaSayfasi::_show_inline_alert(const QString& title, const QString& message,
                                             const QString& level) {
    const bool koyu = Tema::ornek().koyu();
    const Seviye s = seviye_bul(level);
    const QString vurgu = s.renk->renk(koyu);
    // The dialog lives on the stack and owns its labels and buttons, so everything is released
    // when the method returns after exec().
    QDialog pencere(window());
    pencere_kur(pencere, QStringLiteral("satir_ici_uyari"), title, koyu);
    auto* d = new QVBoxLayout(&pencere);
    d->setContentsMargins(olc(24), olc(20), olc(24), olc(20));
    d->addWidget(pencere_etiketi(pencere, QStringLiteral("simge"), QString::fromUtf8(s.simge),
                                 emoji_yazi_tipi(38), vurgu));
    d->addWidget(pencere_etiketi(pencere, QStringLiteral("baslik"), title, olcekli_yazi(16, true), vurgu));
    QLabel* mesaj = pencere_etiketi(pencere, QStringLiteral("mesaj"), message, olcekli_yazi(12),
                                    PENCERE_YAZI.renk(koyu));
    mesaj->setWordWrap(true);
    mesaj->setFixedWidth(olc(320));
    d->addWidget(mesaj, 1, Qt::AlignHCenter);
    QPushButton* tamam =
        pencere_butonu(pencere, QStringLiteral("tamam"), QStringLiteral("Tamam"), 140, vurgu, vurgu, koyu);
    d->addWidget(tamam, 0, Qt::AlignHCenter);
    QObject::connect(tamam, &QPushButton::clicked, &pencere, &QDialog::accept);
    // 450 × 350, taller when a long message (a list of missing fields) needs it, so nothing is cut off.
    _center_popup(&pencere, 450, std::max(350, gereken_yukseklik(d, mesaj)));
    // Gives the keyboard to the button, so the alert can be dismissed without the mouse.
    tamam->setFocus();
    pencere.exec();
}

// Blocks until the question is answered. kaydet relies on that: nothing is stored before this
// returns true.
bool ModYeniDosyaSayfasi::_ask_inline_confirm(const QString& title, const QString& message) {
    const bool koyu = Tema::ornek().koyu();
    const QString soru = SORU_MAVI.renk(koyu);
    QDialog pencere(window());
    pencere_kur(pencere, QStringLiteral("satir_ici_onay"), title, koyu);
    auto* d = new QVBoxLayout(&pencere);
    d->setContentsMargins(olc(24), olc(18), olc(24), olc(18));
    d->addWidget(
        pencere_etiketi(pencere, QStringLiteral("simge"), QStringLiteral("❓"), emoji_yazi_tipi(40), soru));
    d->addWidget(pencere_etiketi(pencere, QStringLiteral("baslik"), title, olcekli_yazi(16, true), soru));
    QLabel* mesaj = pencere_etiketi(pencere, QStringLiteral("mesaj"), message, olcekli_yazi(11),
                                    PENCERE_YAZI.renk(koyu));
    mesaj->setWordWrap(true);
    mesaj->setFixedWidth(olc(330));
    d->addWidget(mesaj, 1, Qt::AlignHCenter);
    auto* butonlar = new QHBoxLayout;
    QPushButton* evet = pencere_butonu(pencere, QStringLiteral("evet"), QStringLiteral("Evet"), 120,
                                       BASARI_YESIL.renk(koyu), BASARI_YESIL_ACIK.renk(koyu), koyu);
    QPushButton* hayir = pencere_butonu(pencere, QStringLiteral("hayir"), QStringLiteral("Hayır"), 120,
                                        VAZGEC_GRI.renk(koyu), VAZGEC_GRI_ACIK.renk(koyu), koyu);
    butonlar->addWidget(evet);
    butonlar->addWidget(hayir);
    d->addLayout(butonlar);
    // Accept is reached through this button alone, and the return value below is compared with
    // exactly that result.
    QObject::connect(evet, &QPushButton::clicked, &pencere, &QDialog::accept);
    QObject::connect(hayir, &QPushButton::clicked, &pencere, &QDialog::reject);
    // Measured after the buttons have joined the layout, otherwise their height would be left out.
    // The dialog is 440 wide and at least 260 high, more when the message needs it.
    _center_popup(&pencere, 440, std::max(260, gereken_yukseklik(d, mesaj)));
    // Closing the window any other way (the title bar, Escape) answers no.
    return pencere.exec() == QDialog::Accepted;
}

} // namespace mirvelta::ui

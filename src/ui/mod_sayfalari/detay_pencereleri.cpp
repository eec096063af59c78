/*
 * Implements two top-level windows that work on one file of a detail page: one edits its
 * extensions and fee, the other lists, adds and deletes its expenses. Each copies the file's id
 * when it is made and keeps a pointer to the page, through which it reaches the depot on every
 * action. Button clicks go through korumali() to a handler, which passes the entered values to the
 * depot or a saving function. Failures of these user actions are reported in a message box and
 * leave the window open; after a success the fee window updates the page and closes, while the
 * expense window reads its table again.
 */
#include "detay_pencereleri.h"

#include "core/araclar/ucret.h"
#include "ui/bilesenler/frameless_popup.h"
#include "core/modeller/dosya_detay_denetcisi.h"
#include "core/veritabani/dbmanager.h"
#include "mod_dosya_detay.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/net_ucret_blogu.h"
#include "ui/bilesenler/renkler.h"
#include "ui/bilesenler/tema.h"

#include <QKeySequence>
#include <QShortcut>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mirvelta::ui {

namespace {

QFont f(int boyut, bool kalin = false) {
    return yazi(QStringLiteral("Segoe UI"), boyut, kalin);
}

// Common set-up of both windows: size, position, Escape key and themed background. `genislik` and
// `yukseklik` are unscaled and pass through olc() here, so callers give plain numbers such as 550
// and 650.
void pencere_kur(QWidget* w, const QString& baslik, int genislik, int yukseklik) {
    // Closing also deletes the window, so it must be created with new, and a plain pointer to it
    // is invalid after it has closed.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(baslik);
    // Centred on the window it is opened from, inside the screen; Escape closes it.
    w->setGeometry(FramelessPopup::pencere_yeri(QSize(olc(genislik), olc(yukseklik)),
                                                FramelessPopup::acan_pencere(w)));
    auto* kapat = new QShortcut(QKeySequence(Qt::Key_Escape), w);
    // Escape works whichever field of the window has the focus.
    kapat->setContext(Qt::WindowShortcut);
    QObject::connect(kapat, &QShortcut::activated, w, &QWidget::close);
    w->setObjectName(QStringLiteral("detay_penceresi"));
    // A plain QWidget subclass does not paint a style sheet background without this attribute; the
    // object name set above is what the selector matches.
    w->setAttribute(Qt::WA_StyledBackground);
    Tema::ornek().stil_bagla(w, QStringLiteral("#detay_penceresi { background: {TEMA_ZEMIN}; }"));
}

QFrame* kart(QWidget* ust) {
    auto* k = new QFrame(ust);
    k->setObjectName(QStringLiteral("pencere_karti"));
    // The id selector keeps the card's background and rounding off the labels and fields placed in
    // it.
    Tema::ornek().stil_bagla(
        k, QStringLiteral("#pencere_karti { background: {KART_ZEMIN}; border-radius: 10px; }"));
    return k;
}

QLabel* baslik(const QString& metin, const char* renk_adi, QWidget* ust) {
    auto* l = new QLabel(metin, ust);
    l->setFont(f(15, true));
    // The name is first set between braces, so "MAVI" gives "color: {MAVI};", and renkli()
    // receives that text.
    l->setStyleSheet(renkli(QStringLiteral("color: {%1};").arg(QLatin1String(renk_adi))));
    return l;
}

QPushButton* renkli_dugme(const QString& metin, const char* renk_adi, const char* uzeri, QWidget* ust) {
    auto* b = new QPushButton(metin, ust);
    b->setFont(f(13, true));
    b->setMinimumHeight(olc(36));
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(renkli(QStringLiteral("QPushButton { background: {%1}; color: {BEYAZ}; border: none;"
                                           " border-radius: 6px; padding: 4px 14px; }"
                                           "QPushButton:hover { background: {%2}; }")
                                .arg(QLatin1String(renk_adi), QLatin1String(uzeri))));
    return b;
}

} // namespace

// Requires a page with an active file, because aktif_dosya_id is dereferenced at once. The id is
// copied, so a save still goes to this file when the page has moved on to another. The window is a
// child of the page yet has its own frame, and it shows itself at the end, so creating it is
// enough to open it.
SureUcretPenceresi::SureUcretPenceresi(ModDosyaDetaySayfasi* sayfa)
    : QWidget(sayfa, Qt::Window | Qt::WindowStaysOnTopHint), sayfa_(sayfa),
      dosya_id_(*sayfa->aktif_dosya_id) {
    const DetayTanimi& t = sayfa->tanim();
    const bool arb = t.mod == CalismaModu::Arabuluculuk;
    pencere_kur(this, t.sure_penceresi_basligi, 550, 650);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(olc(20), olc(16), olc(20), olc(16));
    l->setSpacing(olc(12));

    auto* sure = kart(this);
    auto* sl = new QVBoxLayout(sure);
    sl->setContentsMargins(olc(14), olc(10), olc(14), olc(10));
    sl->addWidget(baslik(t.sure_basligi, "MAVI", sure));
    // In this mode the two extension boxes are not created, which is why the other methods test
    // them for null.
    if (arb) {
        auto* a = new QLabel(QStringLiteral("Arabuluculuk türüne göre yasal süreler uygulanır."), sure);
        a->setFont(f(12));
        sl->addWidget(a);
    } else {
        chk_ek1 = new QCheckBox(QStringLiteral("1. Ek Süre (+20 Gün)"), sure);
        chk_ek2 = new QCheckBox(QStringLiteral("2. Ek Süre (+20 Gün)"), sure);
        for (QCheckBox* k : {chk_ek1, chk_ek2}) {
            k->setFont(f(12));
            sl->addWidget(k);
        }
        chk_ek1->setChecked(sayfa->mevcut_ek1 != 0);
        chk_ek2->setChecked(sayfa->mevcut_ek2 != 0);
        // setChecked() does not emit clicked, so the stored state has to be matched by hand once;
        // later changes by the user arrive through the connection below.
        ek_kutularini_esle();
        connect(chk_ek1, &QCheckBox::clicked, this, [this] { korumali([this] { ek_kutularini_esle(); }); });
    }
    l->addWidget(sure);

    auto* ucret = kart(this);
    auto* ul = new QGridLayout(ucret);
    ul->setContentsMargins(olc(14), olc(10), olc(14), olc(10));
    ul->addWidget(baslik(QStringLiteral("Ücret Durumu"), "HAVUC", ucret), 0, 0, 1, 2);
    ul->addWidget(new QLabel(QStringLiteral("Net Tutar:"), ucret), 1, 0);
    ent_net = new QLineEdit(sayfa->mevcut_ucret, ucret);
    Tema::ornek().rol_ata(ent_net, QStringLiteral("alan"));
    ul->addWidget(ent_net, 1, 1);
    ul->addWidget(new QLabel(QStringLiteral("Durum:"), ucret), 2, 0);
    cmb_durum = new QComboBox(ucret);
    // Editable, so a stored status other than the two listed ones can be shown and saved again.
    cmb_durum->setEditable(true);
    cmb_durum->addItems({QStringLiteral("Bekliyor"), QStringLiteral("Ödendi")});
    // A file without a status starts as "Bekliyor", and saving then stores that text.
    cmb_durum->setEditText(sayfa->mevcut_durum.isEmpty() ? QStringLiteral("Bekliyor") : sayfa->mevcut_durum);
    Tema::ornek().rol_ata(cmb_durum, QStringLiteral("alan"));
    ul->addWidget(cmb_durum, 2, 1);
    ul->setColumnStretch(1, 1);
    l->addWidget(ucret);

    auto* hesap = kart(this);
    auto* hl = new QGridLayout(hesap);
    hl->setContentsMargins(olc(14), olc(10), olc(14), olc(10));
    hl->addWidget(baslik(QStringLiteral("Ücret Hesapla"), "YESIL_KOYU", hesap), 0, 0, 1, 2);
    // The shared net-fee block, in the detail page's form: Turkish amounts ("1.250,50"), " TL".
    blok_ucret = new NetUcretBlogu(
        {&tutar_oku, &para_bicimi, QStringLiteral(" TL"),
         QStringLiteral("background: {GUMUS}; color: {SIYAH}; border-radius: 6px;"),
         QStringLiteral("background: {GUMUS}; color: {KIRMIZI_KOYU}; border-radius: 6px;")},
        hesap);
    // These point into the shared block, which owns the widgets; they are shortcuts and not
    // copies.
    ent_brut = blok_ucret->ent_brut;
    cmb_stopaj = blok_ucret->cmb_stopaj;
    lbl_sonuc = blok_ucret->lbl_sonuc;
    btn_hesapla = renkli_dugme(QStringLiteral("HESAPLA"), "YESIL_KOYU", "YESIL", blok_ucret);
    blok_ucret->ara_satir(btn_hesapla);
    // The fixed size keeps the layout from shifting when the result text changes.
    lbl_sonuc->setFixedSize(olc(300), olc(80));
    lbl_sonuc->setFont(f(12, true));
    hl->addWidget(blok_ucret, 1, 0, 1, 2);
    hl->setColumnStretch(1, 1);
    l->addWidget(hesap);

    l->addStretch(1);
    btn_kaydet = renkli_dugme(QStringLiteral("KAYDET VE PENCEREYİ KAPAT"), "MAVI_KOYU", "MAVI", this);
    l->addWidget(btn_kaydet);

    connect(btn_hesapla, &QPushButton::clicked, this, [this] { korumali([this] { hesapla(); }); });
    connect(btn_kaydet, &QPushButton::clicked, this, [this] { korumali([this] { kaydet(); }); });
    show();
    raise();
}

// Keeps the rule that a second extension needs the first: without the first tick the second box is
// cleared and disabled. Stored values of 0 and 1 therefore open with both boxes empty, and a save
// from there writes 0 and 0.
void SureUcretPenceresi::ek_kutularini_esle() {
    if (chk_ek1 == nullptr) {
        return;
    }
    chk_ek2->setEnabled(chk_ek1->isChecked());
    if (!chk_ek1->isChecked()) {
        chk_ek2->setChecked(false);
    }
}

// Copies the calculated net amount into the net field, in the format of para_bicimi(). Nothing is
// stored until kaydet(), and when the block returns no result the field keeps its text.
void SureUcretPenceresi::hesapla() {
    if (const std::optional<NetUcret> n = blok_ucret->hesapla()) {
        ent_net->setText(para_bicimi(n->net));
    }
}

// Saves the extensions, net amount and status, then brings the page into line and closes. The
// amount is handed over as typed text, so its checking is left to sure_ucret_kaydet().
void SureUcretPenceresi::kaydet() {
    ModDosyaDetaySayfasi* s = sayfa_.data();
    if (s == nullptr) {
        return;
    }
    const DetayTanimi& t = s->tanim();
    // Missing boxes count as 0, the same as unticked ones.
    const qint64 e1 = chk_ek1 != nullptr && chk_ek1->isChecked() ? 1 : 0;
    const qint64 e2 = chk_ek2 != nullptr && chk_ek2->isChecked() ? 1 : 0;
    const QString net = ent_net->text();
    const QString durum = cmb_durum->currentText();
    const DetaySonucu r = sure_ucret_kaydet(s->depo_al(), t, dosya_id_, e1, e2, net, durum);
    // Stops before the page's values are touched, so they keep matching what was last stored, and
    // the user's entries stay for another try.
    if (!r.basarili) {
        modern_showerror(QStringLiteral("Hata"), r.mesaj, this);
        return;
    }
    // The page may show another file by now. If this window was opened for file 7 and the page is
    // on file 9, the save goes to 7 and the page keeps the values of 9.
    if (s->aktif_dosya_id == dosya_id_) {
        // In the other mode e1 and e2 are 0 for lack of boxes, so copying them would overwrite the
        // page's values with something the user never chose.
        if (t.mod == CalismaModu::Uzlastirma) {
            s->mevcut_ek1 = e1;
            s->mevcut_ek2 = e2;
        }
        s->mevcut_ucret = net;
        s->mevcut_durum = durum;
    }
    if (t.mod == CalismaModu::Uzlastirma) {
        modern_showinfo(QStringLiteral("Başarılı"), r.mesaj);
        // With WA_DeleteOnClose the deletion is deferred to the event loop, so this method can
        // still run on; the steps after it use the local `s` rather than the window's members.
        close();
        if (s->controller != nullptr) {
            s->controller->sayfa_verilerini_yukle(s->mod().dosya_listesi);
        }
    } else {
        close();
    }
}

// Builds the entry row, the table, the total and the delete button, and loads the expenses before
// the window is shown. As with the fee window, the page must have an active file, and its id is
// copied for the window's lifetime.
MasrafPenceresi::MasrafPenceresi(ModDosyaDetaySayfasi* sayfa)
    : QWidget(sayfa, Qt::Window | Qt::WindowStaysOnTopHint), sayfa_(sayfa),
      dosya_id_(*sayfa->aktif_dosya_id) {
    pencere_kur(this, sayfa->tanim().masraf_penceresi_basligi, 650, 550);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(olc(16), olc(16), olc(16), olc(16));
    l->setSpacing(olc(10));

    auto* giris = kart(this);
    auto* gl = new QHBoxLayout(giris);
    gl->setContentsMargins(olc(12), olc(10), olc(12), olc(10));
    auto* la = new QLabel(QStringLiteral("Açıklama:"), giris);
    la->setFont(f(12));
    gl->addWidget(la);
    ent_aciklama = new QLineEdit(giris);
    ent_aciklama->setFixedWidth(olc(220));
    Tema::ornek().rol_ata(ent_aciklama, QStringLiteral("alan"));
    gl->addWidget(ent_aciklama);
    auto* lt = new QLabel(QStringLiteral("Tutar:"), giris);
    lt->setFont(f(12));
    gl->addWidget(lt);
    ent_tutar = new QLineEdit(giris);
    ent_tutar->setFixedWidth(olc(100));
    Tema::ornek().rol_ata(ent_tutar, QStringLiteral("alan"));
    gl->addWidget(ent_tutar);
    btn_ekle = renkli_dugme(QStringLiteral("EKLE"), "YESIL_KOYU", "YESIL", giris);
    gl->addWidget(btn_ekle);
    gl->addStretch(1);
    l->addWidget(giris);

    tablo = new QTableWidget(0, 4, this);
    // The first column has no caption but carries the expense id, which sil() reads back; moving
    // it means changing doldur() and sil() together.
    tablo->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Açıklama"), QStringLiteral("Tutar"), QStringLiteral("Tarih")});
    tablo->verticalHeader()->hide();
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Cells cannot be edited, so the id text in the first column stays as doldur() wrote it.
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setColumnWidth(0, olc(50));
    tablo->setColumnWidth(1, olc(300));
    tablo->setColumnWidth(2, olc(100));
    tablo->setColumnWidth(3, olc(100));
    // The last column takes the remaining width, so the 100 set for it above is just a starting
    // value.
    tablo->horizontalHeader()->setStretchLastSection(true);
    // Room for the header and ten rows: a header of 28 and rows of 30 give 28 + 300 + 4 = 332.
    tablo->setMinimumHeight(tablo->horizontalHeader()->sizeHint().height() +
                            10 * tablo->verticalHeader()->defaultSectionSize() + 4);
    Tema::ornek().stil_bagla(
        tablo, QStringLiteral("QTableWidget { background: {KART_ZEMIN}; color: {YAZI_ANA};"
                              " gridline-color: {KENARLIK}; border: 1px solid {KENARLIK};"
                              " selection-background-color: {VURGU_MAVI}; selection-color: white; }"
                              "QHeaderView::section { background: {KART_ZEMIN}; color: {YAZI_ANA};"
                              " border: none; border-right: 1px solid {KENARLIK}; padding: 4px;"
                              " font-weight: bold; }"));
    l->addWidget(tablo, 1);

    // The zero total is what remains visible if the first load fails, since doldur() then returns
    // without touching the label.
    lbl_toplam = new QLabel(QStringLiteral("TOPLAM: ") + para_tl(0.0), this);
    lbl_toplam->setFont(f(16, true));
    lbl_toplam->setStyleSheet(renkli(QStringLiteral("color: {KIRMIZI_KOYU};")));
    lbl_toplam->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->addWidget(lbl_toplam);

    btn_sil = renkli_dugme(QStringLiteral("SEÇİLİ MASRAFI SİL"), "KIRMIZI_KOYU", "KIRMIZI", this);
    l->addWidget(btn_sil);

    connect(btn_ekle, &QPushButton::clicked, this, [this] { korumali([this] { ekle(); }); });
    // Enter in the amount adds the expense like "EKLE".
    connect(ent_tutar, &QLineEdit::returnPressed, btn_ekle, &QPushButton::click);
    connect(btn_sil, &QPushButton::clicked, this, [this] { korumali([this] { sil(); }); });
    korumali([this] { doldur(); });
    show();
    raise();
}

// Reads the expenses of the file again and rebuilds the table and the total from them. It is
// called at the start and after each successful change, so the rows come from the depot and are
// not patched by hand.
void MasrafPenceresi::doldur() {
    ModDosyaDetaySayfasi* s = sayfa_.data();
    if (s == nullptr) {
        return;
    }
    QList<MasrafSatiri> satirlar;
    // The read comes before the table is cleared: if it throws, the error is logged and the old
    // rows and total stay on screen.
    try {
        satirlar = s->depo_al().masraflari_getir(dosya_id_);
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Masraflar okunamadı: ") + QString::fromUtf8(e.what());
        return;
    }
    tablo->setRowCount(0);
    double toplam = 0.0;
    for (const MasrafSatiri& m : satirlar) {
        const int r = tablo->rowCount();
        tablo->insertRow(r);
        // The table takes ownership of the items, and setRowCount(0) deletes them at the next
        // refill.
        tablo->setItem(r, 0, new QTableWidgetItem(QString::number(m.id)));
        // An expense without a description or date gets an empty cell.
        tablo->setItem(r, 1, new QTableWidgetItem(m.aciklama.value_or(QString())));
        tablo->setItem(r, 2, new QTableWidgetItem(para_bicimi(m.miktar)));
        tablo->setItem(r, 3, new QTableWidgetItem(m.tarih.value_or(QString())));
        // Sums the amounts themselves, not the formatted text: 100.0 and 250.5 give 350.5.
        toplam += m.miktar;
    }
    lbl_toplam->setText(QStringLiteral("TOPLAM: ") + para_tl(toplam));
}

// Passes both fields as text to masraf_ekle_metinden(). A refused entry stays in the fields for
// correction; an accepted one clears them and reloads the table, which brings in the new row with
// its id.
void MasrafPenceresi::ekle() {
    ModDosyaDetaySayfasi* s = sayfa_.data();
    if (s == nullptr) {
        return;
    }
    const DetaySonucu r =
        masraf_ekle_metinden(s->depo_al(), dosya_id_, ent_aciklama->text(), ent_tutar->text());
    if (!r.basarili) {
        modern_showerror(QStringLiteral("Hata"), r.mesaj, this);
        return;
    }
    ent_aciklama->clear();
    ent_tutar->clear();
    doldur();
}

// Deletes one expense per click, the topmost selected one, and reloads the table. With no
// selection it does nothing.
void MasrafPenceresi::sil() {
    ModDosyaDetaySayfasi* s = sayfa_.data();
    if (s == nullptr) {
        return;
    }
    int ilk = -1;
    for (const QModelIndex& i : tablo->selectionModel()->selectedRows()) {
        // selectedRows() promises no order, so the smallest row number is searched for: a
        // selection of 4, 2 and 5 gives 2. The start value of -1 marks that no row has been seen
        // yet.
        ilk = ilk < 0 ? i.row() : std::min(ilk, i.row());
    }
    if (ilk < 0) {
        return;
    }
    try {
        // The row number is just a position in the table; the depot is given the id held in the
        // first column.
        s->depo_al().masraf_sil(tablo->item(ilk, 0)->text().toLongLong());
    } catch (const std::exception& e) {
        // A failed deletion skips the reload, so the table and the selection stay as they were.
        modern_showerror(QStringLiteral("Hata"), QString::fromUtf8(e.what()), this);
        return;
    }
    doldur();
}

} // namespace mirvelta::ui

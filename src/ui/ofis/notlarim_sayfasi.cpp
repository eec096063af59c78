/*
 * Shows notes in a table and acts on the selected one. on_show chooses between one file and all
 * open files, loads the model from the database and keeps its argument in last_source, from which
 * go_back later finds the page to return to. Typing in the search field narrows the rows through
 * the model. Copying, deleting and opening a note all start from secili(), so they depend on the
 * table's selection and do nothing without one. A deletion goes to the database first and reaches
 * the table only when it succeeded.
 */
#include "notlarim_sayfasi.h"

#include "core/veritabani/dbmanager.h"
#include "ui/bilesenler/canli_arama_klavyesi.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/bilesenler/tablo_sutunlari.h"
#include "ui/bilesenler/renkler.h"
#include "ui/bilesenler/tema.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace mirvelta::ui {

namespace {

// Scales by 4/3 and rounds to the nearest whole number without floating point: 11 gives 45 / 3 =
// 15, and 24 gives 97 / 3 = 32.
QFont punto(int nokta, bool kalin = false) {
    return yazi(QStringLiteral("Segoe UI"), (nokta * 4 + 1) / 3, kalin);
}

// Placeholder %2 is used twice, so the cells and the header share one text colour. The selection
// colours do not depend on `koyu`; the other colours do.
QString tablo_stili(bool koyu) {
    const auto r = [koyu](const RenkCifti& c) { return c.renk(koyu); };
    return QStringLiteral("QTableView { background-color: %1; color: %2; border: none;"
                          " selection-background-color: %3; selection-color: %4; }"
                          " QHeaderView::section { background-color: %5; color: %2; border: none;"
                          " padding: 4px; }")
        .arg(r(KART_ZEMIN), r(YAZI_ANA), renk::MAVI.metin(), renk::BEYAZ.metin(), r(TABLO_BASLIK));
}

} // namespace

NotlarimSayfasi::NotlarimSayfasi(QWidget* parent, KabukArayuzu* controller_) : Sayfa(parent, controller_) {
    // The selector in the next style sheet finds the page by this name, so both have to agree.
    setObjectName(sayfa::NotlarimSayfasi);
    Tema::ornek().stil_bagla(this, QStringLiteral("#NotlarimSayfasi { background-color: {TEMA_ZEMIN}; }"));
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(olc(20), olc(20), olc(20), olc(20));
    dikey->setSpacing(olc(15));

    auto* ust = new QHBoxLayout;
    lbl_baslik = new QLabel(QStringLiteral("NOTLARIM"), this);
    lbl_baslik->setObjectName(QStringLiteral("lbl_baslik"));
    lbl_baslik->setFont(punto(24, true));
    Tema::ornek().stil_bagla(lbl_baslik, QStringLiteral("#lbl_baslik { color: {YAZI_ANA}; }"));
    ust->addWidget(lbl_baslik);
    ust->addStretch(1);
    ent_search = new QLineEdit(this);
    ent_search->setObjectName(QStringLiteral("ent_search"));
    ent_search->setPlaceholderText(QStringLiteral("🔍 Notlarda Ara..."));
    ent_search->setFont(punto(11));
    ent_search->setFixedHeight(olc(32));
    ent_search->setFixedWidth(arama_alani_genisligi(ent_search, olc(250)));
    Tema::ornek().rol_ata(ent_search, QStringLiteral("arama"));
    connect(ent_search, &QLineEdit::textEdited, this, [this] { filtrele(); });
    ust->addWidget(ent_search);
    dikey->addLayout(ust);

    auto* kart = new QFrame(this);
    kart->setObjectName(QStringLiteral("tablo_karti"));
    Tema::ornek().stil_bagla(kart, QStringLiteral("#tablo_karti { background-color: {KART_ZEMIN};"
                                                  " border-radius: 10px; }"));
    auto* kart_dikey = new QVBoxLayout(kart);
    kart_dikey->setContentsMargins(olc(10), olc(10), olc(10), olc(10));
    tree = new QTableView(kart);
    tree->setObjectName(QStringLiteral("tree"));
    tree->setModel(&model);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    // secili() takes the first selected row, which is the right one only because no more than one
    // whole row can be selected.
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without this a double click could start editing a cell instead of only opening the note.
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setShowGrid(false);
    tree->setWordWrap(false);
    tree->setFont(punto(11));
    tree->verticalHeader()->hide();
    tree->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tree->verticalHeader()->setDefaultSectionSize(olc(40));
    tree->horizontalHeader()->setFont(punto(11, true));
    tree->horizontalHeader()->setHighlightSections(false);
    tree->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The user cannot drag the columns; their widths are set by sutunlari_genislet() when the
    // viewport is resized.
    tree->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A scroll bar that came and went with the number of rows would change the viewport's width,
    // and the columns would shift while the user types a search.
    tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Has to follow setModel, because before it the table has no column to hide.
    tree->setColumnHidden(0, true);
    // Two filters for two purposes: the viewport reports the resizes that set the column widths,
    // and the table itself reports the key presses.
    tree->viewport()->installEventFilter(this);
    tree->installEventFilter(this);
    // This policy makes the table emit the signal connected below. The position comes in viewport
    // coordinates, which is what sag_tik expects.
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree, &QTableView::customContextMenuRequested, this, [this](const QPoint& p) { sag_tik(p); });
    connect(tree, &QTableView::doubleClicked, this, [this](const QModelIndex&) { detay_goster(); });
    connect(tree, &QTableView::activated, this, [this](const QModelIndex&) { detay_goster(); });
    // Down from the search field into the rows; Up on the first row and Escape go back to the field.
    CanliAramaKlavyesi::tablo_icin(ent_search, tree, [this](int) { detay_goster(); });
    Tema::ornek().bagla(tree, [v = tree](bool koyu) { v->setStyleSheet(tablo_stili(koyu)); });
    kart_dikey->addWidget(tree);
    dikey->addWidget(kart, 1);

    auto* alt = new QHBoxLayout;
    btn_geri = new QPushButton(QStringLiteral("⬅ Geri Dön"), this);
    btn_geri->setObjectName(QStringLiteral("btn_geri"));
    btn_geri->setFont(punto(11, true));
    btn_geri->setFixedSize(olc(120), olc(36));
    btn_geri->setCursor(Qt::PointingHandCursor);
    Tema::ornek().bagla(btn_geri, [b = btn_geri](bool koyu) {
        b->setStyleSheet(QStringLiteral("#btn_geri { background-color: %1; color: %3; border: 1px solid %4;"
                                        " border-radius: 6px; }"
                                        " #btn_geri:hover, #btn_geri:focus { background-color: %2; }")
                             .arg(renk::KIRMIZI_KOYU.metin(), renk::KIRMIZI.metin(), renk::BEYAZ.metin(),
                                  KENARLIK.renk(koyu)));
    });
    connect(btn_geri, &QPushButton::clicked, this, [this] { go_back(); });
    // Stays hidden until on_show finds that the notes of a single file are shown.
    btn_geri->hide();
    alt->addWidget(btn_geri);
    alt->addStretch(1);
    dikey->addLayout(alt);

    popup_menu = new QMenu(this);
    popup_menu->setObjectName(QStringLiteral("popup_menu"));
    popup_menu->setFont(punto(11));
    Tema::ornek().rol_ata(popup_menu, QStringLiteral("menu"));
    // The queued connection runs the action from the event loop after the menu has finished with
    // the click, so the message boxes of kopyala() and sil() do not open in the middle of the
    // menu's own event handling.
    connect(popup_menu->addAction(QStringLiteral("📋 İçeriği Kopyala")), &QAction::triggered, this,
            [this] { kopyala(); }, Qt::QueuedConnection);
    popup_menu->addSeparator();
    connect(popup_menu->addAction(QStringLiteral("🗑️ Notu Sil")), &QAction::triggered, this, [this] { sil(); },
            Qt::QueuedConnection);
}

// Shares the table's width among the columns according to the model's widths. The sections are
// fixed and do not follow a resize by themselves.
void NotlarimSayfasi::sutunlari_genislet() {
    sutunlari_orantili_dagit(tree, NotlarTabloModeli::genislikler(), 1);
}

// A resize is handled and still passed on, so the table can lay itself out. Delete is consumed by
// returning true, and everything else goes to the base class.
bool NotlarimSayfasi::eventFilter(QObject* nesne, QEvent* olay) {
    if (tree != nullptr && nesne == tree->viewport() && olay->type() == QEvent::Resize) {
        sutunlari_genislet();
    }
    if (nesne == tree && olay->type() == QEvent::KeyPress) {
        // Delete removes the selected note, as its menu entry does.
        if (static_cast<QKeyEvent*>(olay)->key() == Qt::Key_Delete) {
            sil();
            return true;
        }
    }
    return Sayfa::eventFilter(nesne, olay);
}

void NotlarimSayfasi::on_show(const GecisVerisi& data) {
    korumali(
        [&] {
            // Stored before anything that can throw, so go_back still knows where the user came
            // from when the loading fails.
            last_source = data;
            // Clearing by code does not raise textEdited, so filtrele() does not run here on the
            // rows of the previous show.
            ent_search->clear();
            const NotlarGorunumu g = notlar_gorunumu(data);
            lbl_baslik->setText(g.baslik);
            btn_geri->setVisible(g.dosya_mi());
            DBManager& depo = kabuk_deposu(controller);
            // The same test decides the query, the flag for the model and the visibility of the
            // back button. The id is dereferenced only in the branch where a file is shown.
            model.yukle(g.dosya_mi() ? depo.notlari_getir(*g.dosya_id) : depo.notlari_getir(), g.dosya_mi());
        },
        QStringLiteral("Notlar"));
}

// Runs by itself only while the user types; code that sets the field's text has to call it
// afterwards.
void NotlarimSayfasi::filtrele() {
    model.filtrele(ent_search->text());
}

// The table shows the model directly, with no proxy between them, so a row number of the view is
// also a row number of the model. The result is empty when nothing is selected, and callers have
// to check for that.
std::optional<NotSatiri> NotlarimSayfasi::secili() const {
    const QModelIndexList s = tree->selectionModel()->selectedRows();
    return s.isEmpty() ? std::nullopt : model.satir(s.constFirst().row());
}

void NotlarimSayfasi::kopyala() {
    const std::optional<NotSatiri> n = secili();
    if (!n) {
        return;
    }
    // A note without content puts an empty text on the clipboard, and the message is still shown.
    QApplication::clipboard()->setText(n->icerik.value_or(QString()));
    modern_showinfo(QStringLiteral("Kopyalandı"), QStringLiteral("Not içeriği kopyalandı."), this);
}

void NotlarimSayfasi::sil() {
    // A copy of the note is taken before the question, so the id to delete is settled whatever
    // happens to the selection while the box is open. With no selection the test stops at !n and
    // no question is asked.
    const std::optional<NotSatiri> n = secili();
    if (!n || !modern_askyesno(QStringLiteral("Sil"), QStringLiteral("Bu notu silmek istediğine emin misin?"), this,
                               SoruTuru::Yikici)) {
        return;
    }
    try {
        // Failure has two forms, a false result and an exception. Both show an error and return
        // before the model is touched, so the row stays visible.
        if (!kabuk_deposu(controller).not_sil(n->id)) {
            modern_showerror(QStringLiteral("Hata"), QStringLiteral("Not silinemedi!"), this);
            return;
        }
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Not silme hatası: ") + QString::fromUtf8(e.what());
        modern_showerror(QStringLiteral("Hata"),
                         QStringLiteral("Not silinirken bir hata oluştu:\n") + QString::fromUtf8(e.what()), this);
        return;
    }
    // Takes out the one row instead of loading the whole list again.
    model.notu_cikar(n->id);
    modern_showinfo(QStringLiteral("Başarılı"), QStringLiteral("Not başarıyla silindi!"), this);
}

QWidget* NotlarimSayfasi::detay_goster() {
    const std::optional<NotSatiri> n = secili();
    if (!n) {
        return nullptr;
    }
    // Having no parent, the window is independent of the page and stays open when another page is
    // shown. It deletes itself on closing, so the returned pointer must not be used after that.
    // Its text is a snapshot: deleting the note later does not change it.
    auto* pencere = new QWidget(nullptr, Qt::Window);
    pencere->setAttribute(Qt::WA_DeleteOnClose);
    pencere->setObjectName(QStringLiteral("not_detayi"));
    pencere->setWindowTitle(QStringLiteral("Not Detayı"));
    pencere->resize(olc(400), olc(300));
    Tema::ornek().stil_bagla(pencere, QStringLiteral("#not_detayi { background-color: {TEMA_ZEMIN}; }"));
    auto* d = new QVBoxLayout(pencere);
    d->setContentsMargins(olc(10), olc(10), olc(10), olc(10));
    auto* metin = new QPlainTextEdit(pencere);
    metin->setObjectName(QStringLiteral("not_metni"));
    metin->setReadOnly(true);
    metin->setPlainText(n->icerik.value_or(QString()));
    metin->setFont(punto(12));
    Tema::ornek().stil_bagla(metin, QStringLiteral("#not_metni { background-color: {KART_ZEMIN}; color: {YAZI_ANA};"
                                                   " border: 1px solid {KENARLIK}; }"));
    d->addWidget(metin);
    // Escape closes the window, as it does a dialog.
    auto* kapat = new QAction(pencere);
    kapat->setShortcut(Qt::Key_Escape);
    connect(kapat, &QAction::triggered, pencere, &QWidget::close);
    // The shortcut works only once the action has been added to a widget; being its child is not
    // enough.
    pencere->addAction(kapat);
    pencere->show();
    return pencere;
}

void NotlarimSayfasi::go_back() {
    if (controller == nullptr) {
        return;
    }
    // The target depends on the source of the last show and on the mode active at the moment of
    // the click. The underscore keeps the variable from hiding the namespace `sayfa`.
    const auto [sayfa_, veri] = notlar_geri_donus(last_source, controller->aktif_mod());
    controller->show_frame(sayfa_, veri);
}

// On the empty area below the rows no menu opens and the selection stays as it is.
void NotlarimSayfasi::sag_tik(const QPoint& konum) {
    const QModelIndex index = tree->indexAt(konum);
    if (!index.isValid()) {
        return;
    }
    // Selecting comes before the menu, because its entries work on the selected row and not on the
    // point that was clicked.
    tree->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Moves the keyboard position to the same row; NoUpdate leaves the selection just made
    // untouched.
    tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    popup_menu->popup(tree->viewport()->mapToGlobal(konum));
}

} // namespace mirvelta::ui

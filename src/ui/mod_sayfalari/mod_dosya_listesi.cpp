/*
 * Builds the file list page of one mode: a title, a search field, an optional Excel button, a
 * table and its context menu, laid out from the list description that denetci holds. User events
 * end in short methods that hand the search text or the selected row number to denetci inside
 * korumali. denetci reaches back through the callbacks given in the constructor, for questions,
 * messages, page changes and the save path. The table shows denetci's own model, so a new search
 * needs no copying here. Row actions read the table's selection, which therefore has to be set
 * before they run.
 */
#include "mod_dosya_listesi.h"

#include "core/veritabani/dbmanager.h"
#include "ui/bilesenler/canli_arama_klavyesi.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/renkler.h"
#include "ui/bilesenler/tema.h"
#include "ui/bilesenler/tablo_sutunlari.h"

#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

namespace mirvelta::ui {

namespace {

// "Segoe UI" at a size in points of the layout (the scaled pixel size at 96 dpi).
QFont punto(int nokta, bool kalin = false) {
    // Converts points to pixels by 4/3, rounded to the nearest whole pixel in integer arithmetic:
    // 11 gives 45 / 3 = 15, 12 gives 49 / 3 = 16 and 20 gives 81 / 3 = 27.
    return yazi(QStringLiteral("Segoe UI"), (nokta * 4 + 1) / 3, kalin);
}

QString tablo_stili(bool koyu, bool seritli) {
    const auto r = [koyu](const RenkCifti& c) { return c.renk(koyu); };
    // Rows 0, 2, 4 ... take the base colour, rows 1, 3, 5 ... the alternate one.
    const QString taban = seritli ? r(LISTE_SERIT_CIFT) : r(LISTE_SATIR);
    // Without stripes both colours are the same, so the sheet looks plain whatever the view's
    // alternating setting is.
    const QString alternatif = seritli ? r(LISTE_SERIT_TEK) : r(LISTE_SATIR);
    // The selection text colour is the ordinary text colour, so selecting a row changes its
    // background only. The seven strings go into a single arg call, which fills %1 to %7 in one
    // pass.
    return QStringLiteral("QTableView { background-color: %1; alternate-background-color: %2; color: %3;"
                          " border: none; selection-background-color: %4; selection-color: %5; }"
                          " QHeaderView::section { background-color: %6; color: %7; border: none;"
                          " padding: 4px; }")
        .arg(taban, alternatif, r(LISTE_YAZI), renk::MAVI.metin(), r(LISTE_YAZI), r(LISTE_BASLIK),
             r(LISTE_BASLIK_YAZI));
}

} // namespace

// The model comes out of denetci, so denetci has to be constructed first. The callbacks capture
// this and read controller and kayit_yolu_sor only when called, which is why kayit_yolu_sor can be
// set later in the body or replaced afterwards; an empty one yields an empty path.
ModDosyaListesi::ModDosyaListesi(const ModTanimi& mod, QWidget* parent, KabukArayuzu* controller_)
    : Sayfa(parent, controller_),
      denetci([this]() -> DBManager& { return kabuk_deposu(controller); }, mod,
              DosyaListesiDenetcisi::Baglantilar{
                  [this](const QString& baslik, const QString& mesaj, SoruTuru tur) {
                      return modern_askyesno(baslik, mesaj, this, tur);
                  },
                  [this](MesajTuru tur, const QString& baslik, const QString& mesaj) {
                      switch (tur) {
                      case MesajTuru::Bilgi:
                          modern_showinfo(baslik, mesaj, this);
                          break;
                      case MesajTuru::Uyari:
                          modern_showwarning(baslik, mesaj, this);
                          break;
                      case MesajTuru::Hata:
                          modern_showerror(baslik, mesaj, this);
                          break;
                      }
                  },
                  [this](const SayfaAnahtari& sayfa, const GecisVerisi& veri) {
                      // Without a controller a page change is dropped silently.
                      if (controller != nullptr) {
                          controller->show_frame(sayfa, veri);
                      }
                  },
                  [this] { return kayit_yolu_sor ? kayit_yolu_sor() : QString(); }}),
      model(denetci.model()) {
    const DosyaListesiTanimi& t = denetci.tanim();
    const bool uzl = mod.mod == CalismaModu::Uzlastirma;
    setObjectName(mod.dosya_listesi);
    // The rule selects by object name, so the name must be set to the same text, and the
    // background stays on the page itself instead of applying to its children.
    Tema::ornek().stil_bagla(this, QStringLiteral("#") + mod.dosya_listesi +
                                       QStringLiteral(" { background-color: {TEMA_ZEMIN}; }"));
    kayit_yolu_sor = [this] { return dosya_sec(); };

    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(olc(20), olc(20), olc(20), olc(20));
    dikey->setSpacing(olc(15));

    auto* ust = new QHBoxLayout;
    ust->setSpacing(olc(10));
    lbl_baslik = new QLabel(denetci.baslik(), this);
    lbl_baslik->setObjectName(QStringLiteral("lbl_baslik"));
    lbl_baslik->setFont(punto(20, true));
    if (uzl) {
        Tema::ornek().stil_bagla(lbl_baslik, QStringLiteral("#lbl_baslik { color: {YAZI_ANA}; }"));
    }
    ust->addWidget(lbl_baslik);
    ust->addStretch(1);

    ent_search = new QLineEdit(this);
    ent_search->setObjectName(QStringLiteral("ent_search"));
    ent_search->setPlaceholderText(t.arama_ipucu);
    // One look in both modes: the theme's search field, 35 tall, "Segoe UI" 12.
    ent_search->setFixedHeight(olc(35));
    ent_search->setFont(punto(12));
    Tema::ornek().rol_ata(ent_search, QStringLiteral("arama"));
    // 250 wide, or as wide as the hint needs where the installed font is wider than Segoe UI.
    ent_search->setFixedWidth(arama_alani_genisligi(ent_search, olc(250)));
    // textEdited fires for the user's typing only, not for setText. ayna can therefore write the
    // stored term into the field without starting another search.
    connect(ent_search, &QLineEdit::textEdited, this, [this] { arama_yap(); });
    ust->addWidget(ent_search);

    if (t.excel) {
        btn_excel = new QPushButton(QStringLiteral("📥 EXCEL RAPORU"), this);
        btn_excel->setObjectName(QStringLiteral("btn_excel"));
        btn_excel->setFont(punto(12, true));
        btn_excel->setFixedHeight(olc(35));
        btn_excel->setCursor(Qt::PointingHandCursor);
        // The same green in both appearances.
        btn_excel->setStyleSheet(
            renkli(QStringLiteral("#btn_excel { background-color: {YESIL_KOYU}; color: {BEYAZ};"
                                  " border: none; border-radius: 6px; padding: 0 14px; }"
                                  " #btn_excel:hover { background-color: {YESIL}; }")));
        connect(btn_excel, &QPushButton::clicked, this, [this] { export_excel(); });
        ust->addWidget(btn_excel);
    }
    dikey->addLayout(ust);

    tree = new QTableView(this);
    tree->setObjectName(QStringLiteral("tree"));
    tree->setModel(&model);
    // New rows are laid out at once (scroll range included), so a keystroke's result is painted once and
    // not again when the view's deferred layout changes the scroll bar.
    connect(&model, &QAbstractItemModel::modelReset, tree, [this] { tree->doItemsLayout(); });
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setShowGrid(false);
    tree->setWordWrap(false);
    tree->setAlternatingRowColors(t.seritli);
    tree->setFont(punto(11));
    tree->verticalHeader()->hide();
    // Fixed mode with one default size gives every row the same height and keeps the user from
    // dragging it.
    tree->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tree->verticalHeader()->setDefaultSectionSize(olc(35));
    tree->horizontalHeader()->setFont(punto(12, true));
    tree->horizontalHeader()->setHighlightSections(false);
    tree->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The vertical bar is either permanently there or permanently absent, so the viewport width,
    // and with it the column widths, does not jump when a search changes the number of rows.
    tree->setVerticalScrollBarPolicy(t.dikey_kaydirma ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The widths are the least each column gets; room beyond them is shared out in proportion.
    tree->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The columns share the viewport's width, not the outer frame's, so its resize events are the
    // ones to watch.
    tree->viewport()->installEventFilter(this);
    sutunlari_genislet();
    // The view and the stripe flag are captured by value, because the function is kept and called
    // again with the appearance after this constructor has returned.
    Tema::ornek().bagla(
        tree, [v = tree, seritli = t.seritli](bool koyu) { v->setStyleSheet(tablo_stili(koyu, seritli)); });
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area this signal gives the position in viewport coordinates, which is what
    // sag_tik expects.
    connect(tree, &QTableView::customContextMenuRequested, this, [this](const QPoint& p) { sag_tik(p); });
    connect(tree, &QTableView::doubleClicked, this, [this](const QModelIndex&) { on_double_click(); });
    dikey->addWidget(tree, 1);
    columns = t.sutun_kimlikleri;
    // Down from the search field into the rows, Enter opens the row's file, Escape back to the field.
    CanliAramaKlavyesi::tablo_icin(ent_search, tree, [this](int) { on_double_click(); });

    menu_kur();
}

void ModDosyaListesi::sutunlari_genislet() {
    sutunlari_orantili_dagit(tree, denetci.tanim().sutun_genislikleri);
}

// Redistributes the columns on a viewport resize and then passes the event on, so the view still
// handles it. The null test covers events that arrive before the table exists.
bool ModDosyaListesi::eventFilter(QObject* nesne, QEvent* olay) {
    if (tree != nullptr && nesne == tree->viewport() && olay->type() == QEvent::Resize) {
        sutunlari_genislet();
    }
    return Sayfa::eventFilter(nesne, olay);
}

void ModDosyaListesi::menu_kur() {
    const DosyaListesiTanimi& t = denetci.tanim();
    popup_menu = new QMenu(this);
    popup_menu->setObjectName(QStringLiteral("popup_menu"));
    popup_menu->setFont(punto(11));
    // One look in both modes and both appearances: the theme's menu.
    Tema::ornek().rol_ata(popup_menu, QStringLiteral("menu"));
    for (const ListeMenuOgesi& oge : t.menu) {
        if (oge.eylem == ListeEylemi::Ayrac) {
            popup_menu->addSeparator();
            continue;
        }
        // The action code is copied into the lambda, which outlives the loop variable. The row is
        // not captured: it is looked up from the selection when the entry runs.
        const auto calistir = [this, eylem = oge.eylem] {
            switch (eylem) {
            case ListeEylemi::KlasorAc:
                secili_klasor_ac();
                break;
            case ListeEylemi::Detay:
                on_double_click();
                break;
            case ListeEylemi::Sil:
                secili_dosya_sil();
                break;
            case ListeEylemi::Ayrac:
                break;
            }
        };
        QAction* eylem = nullptr;
        if (oge.tehlikeli) {
            // A menu entry has no colour of its own: the red entry is a flat button inside the menu.
            auto* w = new QWidgetAction(popup_menu);
            auto* dugme = new QPushButton(oge.metin);
            dugme->setFlat(true);
            dugme->setObjectName(QStringLiteral("tehlikeli_oge"));
            dugme->setFont(popup_menu->font());
            Tema::ornek().bagla(dugme, [dugme](bool koyu) {
                // The first arg call fills %1 and %2; the second then fills the lowest marker
                // left, %3, in both paddings.
                dugme->setStyleSheet(
                    QStringLiteral("QPushButton#tehlikeli_oge { color: %1; text-align: left; border: none;"
                                   " padding-top: 5px; padding-bottom: 5px; padding-left: %3px;"
                                   " padding-right: %3px; background: transparent; }"
                                   " QPushButton#tehlikeli_oge:hover { background-color: %2; }")
                        .arg(renk::KIRMIZI.metin(), KENARLIK.renk(koyu))
                        .arg(olc(26)));
            });
            // The widget action takes ownership of the button here, which was created without a
            // parent.
            w->setDefaultWidget(dugme);
            w->setText(oge.metin);
            // A click on an embedded button neither triggers the action nor closes the menu by
            // itself, so both are connected. Triggering first is harmless, since the action's
            // handler is queued and runs after the close.
            connect(dugme, &QPushButton::clicked, w, &QAction::trigger);
            connect(dugme, &QPushButton::clicked, popup_menu, &QMenu::close);
            popup_menu->addAction(w);
            eylem = w;
        } else {
            eylem = popup_menu->addAction(oge.metin);
        }
        // The menu closes before the action runs (its question or message covers the window).
        connect(
            eylem, &QAction::triggered, this, [calistir] { calistir(); }, Qt::QueuedConnection);
    }
}

// Returns an empty string when the dialog is cancelled. A name typed without an extension gets the
// suffix: "rapor" becomes "rapor.xlsx".
QString ModDosyaListesi::dosya_sec() {
    QFileDialog pencere(this, QStringLiteral("Excel Raporunu Kaydet"));
    pencere.setAcceptMode(QFileDialog::AcceptSave);
    pencere.setNameFilter(QStringLiteral("Excel (*.xlsx)"));
    pencere.setDefaultSuffix(QStringLiteral("xlsx"));
    if (pencere.exec() != QDialog::Accepted || pencere.selectedFiles().isEmpty()) {
        return {};
    }
    return pencere.selectedFiles().constFirst();
}

void ModDosyaListesi::ayna() {
    lbl_baslik->setText(denetci.baslik());
    // setText moves the cursor to the end and clears the undo history, so the field is written
    // only when its text really differs.
    if (ent_search->text() != denetci.arama_metni()) {
        ent_search->setText(denetci.arama_metni());
    }
}

// Gives the model row of the single selected line, or -1 when nothing is selected. The callers
// pass -1 on unchanged, so denetci is what decides about a missing selection.
int ModDosyaListesi::secili_satir() const {
    const QModelIndexList secili = tree->selectionModel()->selectedRows();
    return secili.isEmpty() ? -1 : secili.constFirst().row();
}

void ModDosyaListesi::on_show(const GecisVerisi& data) {
    korumali(
        [&] {
            // denetci takes in the passed data first; ayna then copies the resulting title and
            // search term to the widgets.
            denetci.on_show(data);
            ayna();
        },
        QStringLiteral("Liste"));
}

void ModDosyaListesi::verileri_yukle(const QString& term) {
    korumali([&] { denetci.verileri_yukle(term); }, QStringLiteral("Liste"));
}

void ModDosyaListesi::arama_yap() {
    korumali([&] { denetci.arama_yap(ent_search->text()); }, QStringLiteral("Arama"));
}

// Serves double click, Enter and the menu's detail entry alike. It ignores which row the event
// named and opens the selected one.
void ModDosyaListesi::on_double_click() {
    korumali([&] { denetci.detay_ac(secili_satir()); }, QStringLiteral("Detay"));
}

void ModDosyaListesi::secili_klasor_ac() {
    // Failures of the file manager are printed only.
    korumali([&] { denetci.klasor_ac(secili_satir()); }, QStringLiteral("Klasör"), false);
}

void ModDosyaListesi::secili_dosya_sil() {
    korumali([&] { denetci.dosya_sil(secili_satir()); }, QStringLiteral("Silme"));
}

void ModDosyaListesi::export_excel() {
    korumali([&] { denetci.export_excel(); }, QStringLiteral("Rapor"));
}

void ModDosyaListesi::sag_tik(const QPoint& konum) {
    korumali(
        [&] {
            // A right click below the last row hits no index: no menu opens and the selection
            // stays as it was.
            const QModelIndex index = tree->indexAt(konum);
            if (!index.isValid()) {
                return;
            }
            // The clicked row is selected before the menu opens, because the entries act on
            // secili_satir and would otherwise use the previously selected file.
            tree->selectionModel()->select(index,
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            // Moves the keyboard position to the same row; NoUpdate leaves the selection just made
            // untouched.
            tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            // popup returns at once, so the chosen entry runs later from the event loop, outside
            // this korumali call and under its own.
            popup_menu->popup(tree->viewport()->mapToGlobal(konum));
        },
        QStringLiteral("Menü"));
}

} // namespace mirvelta::ui

/*
 * Shows the open files of the current mode as a table under four cards that double as filters.
 * Database rows reach the screen by two paths, a synchronous load on the interface thread and a
 * background check shortly after the page is shown, and both end in arayuzu_guncelle. They share
 * the active filter, the search text and a signature of the data last drawn, which lets the check
 * leave an unchanged view alone. A filter or search change must be stored before the reload, since
 * loading reads those members.
 */
#include "durumlarim_sayfasi.h"

#include "core/sozluk/ayar_anahtarlari.h"
#include "core/sozluk/gecikmeler.h"
#include "core/sozluk/saat.h"
#include "core/veritabani/dbmanager.h"
#include "ui/bilesenler/canli_arama_klavyesi.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/bilesenler/tablo_sutunlari.h"
#include "ui/bilesenler/renkler.h"
#include "ui/bilesenler/tema.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace mirvelta::ui {

namespace {

using namespace std::chrono_literals;
// A show checks the data this long after the page is raised.
constexpr auto GOSTERIM_KONTROLU = 200ms;

// Scales by 4/3, the ratio of points to pixels at 96 dpi, and the added 1 makes the integer
// division round to the nearest value: 11 gives 45 / 3 = 15, 10 gives 41 / 3 = 13.
QFont punto(int nokta, bool kalin = false) {
    return yazi(QStringLiteral("Segoe UI"), (nokta * 4 + 1) / 3, kalin);
}

// Paints each row on the colour of its tag: red overdue or near, yellow close to the limit, green paid.
class EtiketBoyayici : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base call must come first: it fills the option from the model, and run later it would
    // replace the colours set here. Missing tag data becomes 0 through toInt and is read as
    // whichever tag has that value.
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(o, index);
        const auto etiket = static_cast<DurumEtiketi>(index.data(DurumTabloModeli::EtiketRolu).toInt());
        const Tema& t = Tema::ornek();
        switch (etiket) {
        case DurumEtiketi::Kritik:
            o->backgroundBrush = t.qrenk(DURUM_KRITIK_ZEMIN);
            o->palette.setColor(QPalette::Text, renk::KIRMIZI.qrenk());
            break;
        // Only the background changes here; the text keeps the colour the base class chose.
        case DurumEtiketi::Uyari:
            o->backgroundBrush = t.qrenk(DURUM_UYARI_ZEMIN);
            break;
        case DurumEtiketi::Basari:
            o->backgroundBrush = t.qrenk(DURUM_BASARI_ZEMIN);
            o->palette.setColor(QPalette::Text, renk::YESIL.qrenk());
            break;
        case DurumEtiketi::Normal:
            break;
        }
    }
};

// Builds the table style for one theme. Background, text and header colours depend on the theme,
// while the selection colours are the same in both. The text colour %2 is used twice, for the
// cells and for the header.
QString tablo_stili(bool koyu) {
    const auto r = [koyu](const RenkCifti& c) { return c.renk(koyu); };
    return QStringLiteral("QTableView { background-color: %1; color: %2; border: none;"
                          " selection-background-color: %3; selection-color: %4; }"
                          " QHeaderView::section { background-color: %5; color: %2; border: none;"
                          " padding: 4px; }")
        .arg(r(KART_ZEMIN), r(YAZI_ANA), renk::MAVI.metin(), renk::BEYAZ.metin(), r(TABLO_BASLIK));
}

// Carries the outcome of a background check from the worker to the interface thread. The limit is
// read only when degisti is true; otherwise it still holds its default 5, and the receiver drops
// the result without looking at it.
struct KontrolSonucu {
    bool degisti = false;
    QList<DosyaListeSatiri> dosyalar;
    int limit = 5;
    QString imza;
};

} // namespace

DurumlarimSayfasi::DurumlarimSayfasi(QWidget* parent, KabukArayuzu* controller_) : Sayfa(parent, controller_) {
    setObjectName(sayfa::DurumlarimSayfasi);
    Tema::ornek().stil_bagla(this, QStringLiteral("#DurumlarimSayfasi { background-color: {TEMA_ZEMIN}; }"));

    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(olc(20), olc(20), olc(20), olc(20));
    dikey->setSpacing(olc(15));

    auto* ust = new QHBoxLayout;
    lbl_baslik = new QLabel(QStringLiteral("DURUM ANALİZİ"), this);
    lbl_baslik->setObjectName(QStringLiteral("lbl_baslik"));
    lbl_baslik->setFont(punto(24, true));
    Tema::ornek().stil_bagla(lbl_baslik, QStringLiteral("#lbl_baslik { color: {VURGU_MAVI}; }"));
    ust->addWidget(lbl_baslik);
    ust->addStretch(1);
    btn_yenile = new QPushButton(QStringLiteral("🔄 Yenile"), this);
    btn_yenile->setObjectName(QStringLiteral("btn_yenile"));
    btn_yenile->setFont(punto(11, true));
    btn_yenile->setMinimumWidth(olc(80));
    btn_yenile->setFixedHeight(olc(32));
    btn_yenile->setCursor(Qt::PointingHandCursor);
    btn_yenile->setStyleSheet(QStringLiteral("#btn_yenile { background-color: %1; color: %3; border: none;"
                                             " border-radius: 6px; padding: 0 10px; }"
                                             " #btn_yenile:hover, #btn_yenile:focus { background-color: %2; }")
                                  .arg(renk::PASIF_DUGME_UZERI.metin(), renk::PASIF_DUGME.metin(),
                                       renk::BEYAZ.metin()));
    connect(btn_yenile, &QPushButton::clicked, this, [this] { zorla_yenile(); });
    ust->addWidget(btn_yenile);
    dikey->addLayout(ust);

    auto* izgara = new QGridLayout;
    izgara->setSpacing(olc(15));
    // The first argument is both the grid column and the number in the card's object name. The
    // filter is the key under which the card's value label is found again on each refresh.
    kart_ekle(0, QStringLiteral("Açık Dosyalar"), QStringLiteral("📂"), renk::MAVI_KOYU, DurumFiltresi::Tumu, izgara);
    kart_ekle(1, QStringLiteral("Kritik Süre (<10 Gün)"), QStringLiteral("⏳"), renk::KIRMIZI_KOYU,
              DurumFiltresi::Kritik, izgara);
    kart_ekle(2, QStringLiteral("Bekleyen Ücret"), QStringLiteral("💰"), renk::TURUNCU, DurumFiltresi::Bekleyen,
              izgara);
    kart_ekle(3, QStringLiteral("Tahsil Edilen"), QStringLiteral("✅"), renk::YESIL_KOYU, DurumFiltresi::Tahsil,
              izgara);
    dikey->addLayout(izgara);

    auto* kart = new QFrame(this);
    kart->setObjectName(QStringLiteral("tablo_karti"));
    Tema::ornek().stil_bagla(kart, QStringLiteral("#tablo_karti { background-color: {KART_ZEMIN};"
                                                  " border-radius: 10px; }"));
    auto* kart_dikey = new QVBoxLayout(kart);
    kart_dikey->setContentsMargins(olc(10), olc(10), olc(10), olc(10));
    kart_dikey->setSpacing(olc(10));
    auto* eylem = new QHBoxLayout;
    ent_search = new QLineEdit(kart);
    ent_search->setObjectName(QStringLiteral("ent_search"));
    ent_search->setPlaceholderText(QStringLiteral("🔍 Dosya No, İsim veya Durum Ara..."));
    ent_search->setFixedHeight(olc(32));
    ent_search->setFont(punto(11));
    ent_search->setMinimumWidth(arama_alani_genisligi(ent_search, olc(300)));
    Tema::ornek().rol_ata(ent_search, QStringLiteral("arama"));
    // The lowered text is stored before the reload because the load reads arama_metni. Each change
    // of the text runs a full load on the interface thread.
    connect(ent_search, &QLineEdit::textChanged, this, [this](const QString& metin) {
        arama_metni = durum_aramasi_kucult(metin);
        zorla_yenile();
    });
    eylem->addWidget(ent_search);
    eylem->addStretch(1);
    btn_excel = new QPushButton(QStringLiteral("📥 EXCEL"), kart);
    btn_excel->setObjectName(QStringLiteral("btn_excel"));
    btn_excel->setFont(punto(11, true));
    btn_excel->setFixedHeight(olc(32));
    btn_excel->setCursor(Qt::PointingHandCursor);
    btn_excel->setStyleSheet(QStringLiteral("#btn_excel { background-color: %1; color: %3; border: none;"
                                            " border-radius: 6px; padding: 0 14px; }"
                                            " #btn_excel:hover, #btn_excel:focus { background-color: %2; }")
                                 .arg(renk::EXCEL_YESIL.metin(), renk::YESIL_KOYU.metin(), renk::BEYAZ.metin()));
    connect(btn_excel, &QPushButton::clicked, this, [this] { export_excel(); });
    eylem->addWidget(btn_excel);
    kart_dikey->addLayout(eylem);

    tree = new QTableView(kart);
    tree->setObjectName(QStringLiteral("tree"));
    tree->setModel(&model);
    // A view does not take ownership of its delegate, so the table is given as the parent and
    // deletes it.
    tree->setItemDelegate(new EtiketBoyayici(tree));
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setShowGrid(false);
    tree->setWordWrap(false);
    tree->setFont(punto(11));
    tree->verticalHeader()->hide();
    tree->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tree->verticalHeader()->setDefaultSectionSize(olc(35));
    tree->horizontalHeader()->setFont(punto(10, true));
    tree->horizontalHeader()->setHighlightSections(false);
    tree->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    tree->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // An always visible bar keeps the viewport width the same whether the rows fit or not, so a
    // refresh with more or fewer rows does not cause the columns to be laid out again.
    tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Must follow setModel, since the header has no column to hide before that.
    tree->setColumnHidden(0, true);
    // The viewport's resize events drive the column widths; see eventFilter. The sections are
    // fixed, so the user cannot drag them.
    tree->viewport()->installEventFilter(this);
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree, &QTableView::customContextMenuRequested, this, [this](const QPoint& p) { sag_tik(p); });
    connect(tree, &QTableView::doubleClicked, this, [this](const QModelIndex&) { on_double_click(); });
    connect(tree, &QTableView::activated, this, [this](const QModelIndex&) { on_double_click(); });
    // Down from the search field into the rows; Up on the first row and Escape go back to the field.
    CanliAramaKlavyesi::tablo_icin(ent_search, tree, [this](int) { on_double_click(); });
    kart_dikey->addWidget(tree, 1);
    dikey->addWidget(kart, 1);
    Tema::ornek().bagla(tree, [this](bool) { stil_ayarla(); });

    popup_menu = new QMenu(this);
    popup_menu->setObjectName(QStringLiteral("popup_menu"));
    popup_menu->setFont(punto(11));
    Tema::ornek().rol_ata(popup_menu, QStringLiteral("menu"));
    QAction* detay = popup_menu->addAction(QStringLiteral("👁️ Dosya Detayını Aç"));
    // Queued so that the menu finishes handling the click before the page is switched from the
    // event loop.
    connect(detay, &QAction::triggered, this, [this] { on_double_click(); }, Qt::QueuedConnection);

    // Comes last because the load writes to the title, the model and the card labels, which must
    // all exist by then.
    verileri_yukle_senkron_ilk();
}

// Builds one card and registers it under its filter. The object name and the "renk" property are
// not just labels: kart_cercevelerini_boya reads both to compose the style, so they must be set
// before it is called at the end.
void DurumlarimSayfasi::kart_ekle(int sutun, const QString& baslik, const QString& ikon, const SabitRenk& renk_,
                                  DurumFiltresi filtre, QGridLayout* izgara) {
    auto* cerceve = new QFrame(this);
    cerceve->setObjectName(QStringLiteral("kart_%1").arg(sutun));
    cerceve->setProperty("renk", renk_.metin());
    cerceve->setCursor(Qt::PointingHandCursor);
    cerceve->setFocusPolicy(Qt::StrongFocus);
    cerceve->setAccessibleName(baslik);
    auto* satir = new QHBoxLayout(cerceve);
    satir->setContentsMargins(olc(15), olc(12), olc(15), olc(12));
    auto* lbl_ikon = new QLabel(ikon, cerceve);
    lbl_ikon->setFont(emoji_yazi_tipi(24));
    satir->addWidget(lbl_ikon);
    auto* yazilar = new QVBoxLayout;
    yazilar->setSpacing(olc(2));
    auto* lbl_baslik_ = new QLabel(baslik, cerceve);
    lbl_baslik_->setFont(punto(12, true));
    auto* lbl_deger = new QLabel(QStringLiteral("..."), cerceve);
    lbl_deger->setObjectName(QStringLiteral("deger"));
    lbl_deger->setFont(punto(22, true));
    yazilar->addWidget(lbl_baslik_);
    yazilar->addWidget(lbl_deger);
    satir->addLayout(yazilar, 1);
    // The labels cover much of the frame, so they carry the same filter value and event filter as
    // the frame itself. A click then works wherever on the card it lands.
    for (QWidget* w : std::initializer_list<QWidget*>{cerceve, lbl_ikon, lbl_baslik_, lbl_deger}) {
        w->installEventFilter(this);
        w->setProperty("durum_filtresi", static_cast<int>(filtre));
    }
    for (QLabel* l : {lbl_ikon, lbl_baslik_, lbl_deger}) {
        l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(renk::BEYAZ.metin()));
    }
    izgara->addWidget(cerceve, 0, sutun);
    izgara->setColumnStretch(sutun, 1);
    cards.insert(filtre, Kart{cerceve, lbl_deger});
    kart_cercevelerini_boya();
}

// Restyles all cards from aktif_filtre. Tumu means no filtering, so its card never gets the rim of
// an active one. The order of the arg calls matters: the first fills %1 and %2, then each later
// call fills the lowest marker left, giving a border of 2px for the active card and 0px for the
// others.
void DurumlarimSayfasi::kart_cercevelerini_boya() {
    for (auto it = cards.cbegin(); it != cards.cend(); ++it) {
        QFrame* c = it.value().cerceve;
        const bool etkin = aktif_filtre != DurumFiltresi::Tumu && it.key() == aktif_filtre;
        // The active card and the focused one (for the keyboard) carry a white rim.
        c->setStyleSheet(QStringLiteral("#%1 { background-color: %2; border-radius: 10px; border: %3px solid %4; }"
                                        " #%1:focus { border: 2px solid %4; }")
                             .arg(c->objectName(), c->property("renk").toString())
                             .arg(etkin ? 2 : 0)
                             .arg(renk::BEYAZ.metin()));
    }
}

void DurumlarimSayfasi::stil_ayarla() {
    tree->setStyleSheet(tablo_stili(Tema::ornek().koyu()));
    // The row colours come from the delegate and not from the style sheet, so the visible rows are
    // asked to repaint too.
    tree->viewport()->update();
}

void DurumlarimSayfasi::sutunlari_genislet() {
    sutunlari_orantili_dagit(tree, DurumTabloModeli::genislikler(), 1);
}

// Serves two kinds of object: the table viewport, whose resize is used but passed on so the view
// still handles it, and the card widgets, recognised by their "durum_filtresi" property. The null
// check on tree is there because the cards are built, with this filter installed, before the
// table.
bool DurumlarimSayfasi::eventFilter(QObject* nesne, QEvent* olay) {
    if (tree != nullptr && nesne == tree->viewport() && olay->type() == QEvent::Resize) {
        sutunlari_genislet();
    }
    const QVariant filtre = nesne->property("durum_filtresi");
    if (filtre.isValid()) {
        const bool tik = olay->type() == QEvent::MouseButtonRelease;
        bool tus = false;
        if (olay->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(olay)->key();
            tus = k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space;
        }
        // Returning true ends the event here, so a click on a label is not handled again by the
        // frame around it, which would apply the filter twice.
        if (tik || tus) {
            filter_table(static_cast<DurumFiltresi>(filtre.toInt()));
            return true;
        }
    }
    return Sayfa::eventFilter(nesne, olay);
}

void DurumlarimSayfasi::on_show(const GecisVerisi&) {
    stil_ayarla();
    // Passing this as the context drops the timer if the page is destroyed before it fires.
    QTimer::singleShot(GOSTERIM_KONTROLU, this, [this] { arkaplan_veri_kontrolu_baslat(); });
}

// The signature is cleared before loading so that a failed load leaves it empty. The next
// background check then counts the data as changed and rebuilds the view, even if the rows are the
// same as before.
void DurumlarimSayfasi::zorla_yenile() {
    son_veri_imzasi.reset();
    verileri_yukle_senkron_ilk();
}

// Reads on the calling thread and redraws without comparing signatures. Both database reads finish
// before anything is drawn, so an exception in either is logged and the view stays as it was; on
// the first load the cards keep showing "...". Without a controller the mode is Uzlastirma.
void DurumlarimSayfasi::verileri_yukle_senkron_ilk() {
    try {
        const CalismaModu mod = controller != nullptr ? controller->aktif_mod() : CalismaModu::Uzlastirma;
        DBManager& depo = kabuk_deposu(controller);
        const QList<DosyaListeSatiri> dosyalar =
            depo.dosyalari_getir(DosyaFiltresi(DosyaFiltresi::ACIK), {}, mod_metni(mod));
        const int limit = uyari_limiti_oku(depo.ayar_getir(ayar::UYARI_GUNU.anahtar(), ayar::UYARI_GUNU.varsayilan()));
        arayuzu_guncelle(dosyalar, limit, mod, durum_veri_imzasi(dosyalar, aktif_filtre, arama_metni, mod));
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Durum analizi yüklenemedi: ") + QString::fromUtf8(e.what());
    }
}

void DurumlarimSayfasi::arkaplan_veri_kontrolu_baslat() {
    // Everything the worker needs is taken here, on the interface thread.
    const CalismaModu mod = controller != nullptr ? controller->aktif_mod() : CalismaModu::Uzlastirma;
    // The job keeps this pointer while it runs, so the store must outlive the job.
    DBManager* depo = &kabuk_deposu(controller);
    const DurumFiltresi filtre = aktif_filtre;
    const QString arama = arama_metni;
    const std::optional<QString> onceki = son_veri_imzasi;
    isler_.calistir<KontrolSonucu>(
        [depo, mod, filtre, arama, onceki] {
            KontrolSonucu s;
            s.dosyalar = depo->dosyalari_getir(DosyaFiltresi(DosyaFiltresi::ACIK), {}, mod_metni(mod));
            s.imza = durum_veri_imzasi(s.dosyalar, filtre, arama, mod);
            // An empty earlier signature never matches, so the first check after a failed load
            // always reports a change. On a match the limit is not read, as nothing will be
            // redrawn.
            if (onceki && *onceki == s.imza) {
                return s;
            }
            s.limit = uyari_limiti_oku(depo->ayar_getir(ayar::UYARI_GUNU.anahtar(), ayar::UYARI_GUNU.varsayilan()));
            s.degisti = true;
            return s;
        },
        [this, mod, filtre, arama](KontrolSonucu s) {
            // A user action in between has built the view already, with its own filter and search.
            if (!s.degisti || filtre != aktif_filtre || arama != arama_metni || son_veri_imzasi == s.imza) {
                // The last condition covers a synchronous load that drew the same data while the
                // worker was running; redrawing would gain nothing. An empty son_veri_imzasi
                // equals no signature, so it does not block the update.
                return;
            }
            arayuzu_guncelle(s.dosyalar, s.limit, mod, s.imza);
        },
        Teslim::YalnizSon);
}

// Both load paths draw through here. The view is built with the current filter and search text, so
// the caller must pass a signature computed from those same values; the background path checks
// this before calling.
void DurumlarimSayfasi::arayuzu_guncelle(const QList<DosyaListeSatiri>& dosyalar, int uyari_limiti,
                                         CalismaModu mod, const QString& yeni_imza) {
    const DurumGorunumu g =
        durum_gorunumu_kur(dosyalar, uyari_limiti, aktif_filtre, arama_metni, mod, yeni_imza, saat().bugun());
    // Stored only after the view data has been built: if that step throws, the old signature still
    // describes what is on screen.
    son_veri_imzasi = yeni_imza;
    lbl_baslik->setText(g.baslik);
    model.satirlari_ayarla(g.satirlar);
    for (auto it = cards.cbegin(); it != cards.cend(); ++it) {
        it.value().deger->setText(g.kart_degeri(it.key()));
    }
}

// The new filter depends on both the active one and the card clicked, as kart_tiklandi decides.
// The rims are repainted before the reload, so they follow the click even when the load fails.
void DurumlarimSayfasi::filter_table(DurumFiltresi filtre) {
    aktif_filtre = kart_tiklandi(aktif_filtre, filtre);
    kart_cercevelerini_boya();
    zorla_yenile();
}

// Opens the detail page for the selected row. Double click, activation, the search field's
// keyboard handling and the context menu all end here, so it goes by the selection and not by a
// passed index. With nothing selected or no controller it does nothing.
void DurumlarimSayfasi::on_double_click() {
    korumali(
        [&] {
            const QModelIndexList secili = tree->selectionModel()->selectedRows();
            if (secili.isEmpty() || controller == nullptr) {
                return;
            }
            // The view row can index satirlar() directly because the table shows the model itself,
            // with no sorting proxy between them.
            const qint64 id = model.satirlar().at(secili.constFirst().row()).id;
            controller->show_frame(controller->mod().dosya_detay,
                                   DetayGecisVerisi(id, sayfa::DurumlarimSayfasi).veri());
        },
        QStringLiteral("Detay"));
}

void DurumlarimSayfasi::export_excel() {
    modern_showinfo(QStringLiteral("Bilgi"), QStringLiteral("Excel özelliği yapım aşamasında."), this);
}

// The position is in viewport coordinates, which is what indexAt expects and why the viewport maps
// it to the screen. A click below the last row hits no index and opens no menu.
void DurumlarimSayfasi::sag_tik(const QPoint& konum) {
    const QModelIndex index = tree->indexAt(konum);
    if (!index.isValid()) {
        return;
    }
    // The row must be selected before the menu opens, because its action works on the selection.
    // The current index is then moved with NoUpdate so that keyboard movement continues from this
    // row without touching the selection again.
    tree->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    popup_menu->popup(tree->viewport()->mapToGlobal(konum));
}

} // namespace mirvelta::ui

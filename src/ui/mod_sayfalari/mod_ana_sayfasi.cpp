/*
 * Runs the home page of one mode: capsule buttons above a body that shows either the dashboard
 * beside the quick actions, or one list view. A background pass computes the statistics, and
 * _update_ui then writes them to the capsules, cards and ring. A view is opened through
 * gorunum_cercevesi and closed through show_default_view; both call gorunum_kapat first, so two
 * views cannot exist together. The live search reads an index that is also built in the
 * background, and a finished build repeats the search if text is still typed. Colours come from
 * boya, which is run again when hover, focus or the open view changes.
 */
#include "mod_ana_sayfasi.h"

#include "core/sozluk/gecikmeler.h"
#include "core/veritabani/dbmanager.h"
#include "ui/bilesenler/canli_arama_klavyesi.h"
#include "ui/bilesenler/tablo_sutunlari.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/bilesenler/ana_sayfa_renkleri.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/tema.h"

#include <QChart>
#include <QChartView>
#include <QDebug>
#include <QEvent>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPieSeries>
#include <QPieSlice>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace mirvelta::ui {

namespace {

const QString SEGOE = QStringLiteral("Segoe UI");
const QString EMOJI = QStringLiteral("Segoe UI Emoji");
// Item role of the file id in column 0 of a row, and of the column key in the header. The blinking
// keeps its state under Qt::UserRole + 2, so a further role needs another number.
constexpr int KIMLIK_ROLU = Qt::UserRole + 1;

SabitRenk kapsul_rengi(AnaSayfaGorunumu g) {
    switch (g) {
    case AnaSayfaGorunumu::Acik:
        return ana_renk::ACIK;
    case AnaSayfaGorunumu::Basari:
        return ana_renk::BASARI;
    case AnaSayfaGorunumu::Kritik:
        return ana_renk::KRITIK;
    case AnaSayfaGorunumu::Bekleyen:
        return ana_renk::BEKLEYEN;
    }
    // Reached by a value without a case above. The switch has no default, which lets a compiler
    // warn when an enumerator is left out.
    return ana_renk::ACIK;
}

QLabel* etiket(const QString& metin, const QFont& yazi_tipi, QWidget* ust) {
    auto* l = new QLabel(metin, ust);
    l->setFont(yazi_tipi);
    return l;
}

// Replaces the label's whole style sheet. A label that also needs a background or rounded corners,
// such as the title of a list or the badge of a result card, therefore sets its own sheet instead
// of calling this.
void renk_ver(QLabel* l, const QString& renk) {
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(renk));
}

// QTimer is given an int here, so the duration is narrowed; an int holds a little over 24 days in
// milliseconds.
int ms(std::chrono::milliseconds m) {
    return static_cast<int>(m.count());
}

} // namespace

// Builds the page from the outside in: the capsule bar, the two empty frames, then their contents,
// and only then the theme, the first drawing and the timers. The steps depend on that order,
// because the later ones use the widgets of the earlier ones without checking them.
ModAnaSayfasi::ModAnaSayfasi(const ModTanimi& mod, QWidget* parent, KabukArayuzu* controller_)
    : Sayfa(parent, controller_), model(mod), arama(mod.mod) {
    setObjectName(mod.ana_sayfa);
    setAutoFillBackground(true);
    auto* ana = new QGridLayout(this);
    ana->setContentsMargins(0, 0, 0, 0);
    ana->setSpacing(0);
    ana->setColumnStretch(0, 1);
    ana->setRowStretch(0, 0);
    ana->setRowStretch(1, 1);
    kapsul_bar_kur(ana);

    body_container = new QWidget(this);
    body_container->setObjectName(QStringLiteral("body_container"));
    auto* govde = new QGridLayout(body_container);
    govde->setContentsMargins(olc(20), 0, olc(20), olc(20));
    govde->setHorizontalSpacing(olc(15));
    govde->setColumnStretch(0, 1);
    govde->setColumnStretch(1, 1);
    ana->addWidget(body_container, 1, 0);

    chart_frame = new QFrame(body_container);
    chart_frame->setObjectName(QStringLiteral("chart_frame"));
    feed_frame = new QFrame(body_container);
    feed_frame->setObjectName(QStringLiteral("feed_frame"));
    // Search result cards lie on feed_frame without a layout, so eventFilter has to place them
    // again when the frame is resized.
    feed_frame->installEventFilter(this);
    pano_kur();
    create_hizli_islemler();

    // Bound after pano_kur and create_hizli_islemler because boya uses chart_frame, feed_frame and
    // search_entry without a null check.
    Tema::ornek().bagla(this, [this](bool koyu) { boya(koyu); });
    // Empty statistics give the ring and its legends a first state, so the page does not wait for
    // the background pass to have something to draw.
    _update_donut_chart({});
    show_default_view();

    // Only the mediation page refreshes on a timer. In the other mode a pass comes from the
    // construction or from on_show.
    if (mod.mod == CalismaModu::Arabuluculuk) {
        periyodik_yenileme = new QTimer(this);
        periyodik_yenileme->setInterval(ms(gecikme::ANA_SAYFA_YENILEME));
        connect(periyodik_yenileme, &QTimer::timeout, this,
                [this] { korumali([this] { _background_update(); }); });
        periyodik_yenileme->start();
    }
    // The pass of the construction, on the next turn (so the page is complete and its seams are set).
    QTimer::singleShot(0, this, [this] { korumali([this] { _background_update(); }); });
}

ModAnaSayfasi::~ModAnaSayfasi() = default;

// Asks the shell for the store at each use instead of keeping a reference in the page.
DBManager& ModAnaSayfasi::depo_al() {
    return kabuk_deposu(controller);
}

// --- Construction -----------------------------------------------------------------------------------------

void ModAnaSayfasi::kapsul_bar_kur(QGridLayout* ana) {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("capsule_bar"));
    bar->setFixedHeight(olc(100));
    auto* yatay = new QHBoxLayout(bar);
    yatay->setContentsMargins(olc(20), olc(20), olc(20), olc(10));
    yatay->setSpacing(olc(20));
    yatay->addStretch(1);
    // The buttons start without a number (std::nullopt); _update_ui sets the text again once
    // statistics have arrived.
    for (const Kapsul& k : kapsuller()) {
        auto* b = new QPushButton(kapsul_metni(k, std::nullopt), bar);
        b->setObjectName(QStringLiteral("kapsul_") + ana_sayfa_gorunumu_metni(k.filtre));
        b->setFixedSize(olc(200), olc(60));
        b->setFont(yazi(SEGOE, 12, true));
        b->setCursor(Qt::PointingHandCursor);
        // Reached by Tab (its ring shows then), never focused by a click.
        b->setFocusPolicy(Qt::TabFocus);
        b->setAutoDefault(true); // Enter opens it as Space does
        // The click handler outlives the loop, so it captures this copy of the filter and not the
        // loop's reference k.
        const AnaSayfaGorunumu f = k.filtre;
        connect(b, &QPushButton::clicked, this, [this, f] { korumali([this, f] { on_capsule_click(f); }); });
        // The map is how boya finds the buttons to colour and _update_ui the buttons to relabel.
        capsule_widgets.insert(k.filtre, b);
        yatay->addWidget(b);
    }
    yatay->addStretch(1);
    ana->addWidget(bar, 0, 0);
}

// Builds a dashboard card inside chart_frame and returns it, handing back through icerik an empty
// widget for the caller to lay out and fill. With an empty title the heading row, icon included,
// is left out; the ring card uses this to give its whole area to the chart.
QFrame* ModAnaSayfasi::kart(int satir, int sutun, const RenkCifti& zemin, const SabitRenk& kenar,
                            const QString& ikon, const QString& baslik, QWidget** icerik) {
    auto* k = new QFrame(chart_frame);
    const QString ad = QStringLiteral("kart_%1_%2").arg(satir).arg(sutun);
    // The name, for example kart_0_1, ties the style rule to this one frame. QLabel is itself a
    // QFrame, so a rule without the name would also draw the border around the labels inside the
    // card.
    k->setObjectName(ad);
    Tema::ornek().bagla(k, [k, ad, zemin, kenar](bool koyu) {
        // The call with several strings fills %1 to %3 in one go, and the following one fills the
        // lowest place left, %4. The order of the arg calls therefore matters, not where a place
        // stands in the text. The other style sheets of the page rely on the same rule.
        k->setStyleSheet(
            QStringLiteral("QFrame#%1 { background: %2; border: 2px solid %3; border-radius: %4px; }")
                .arg(ad, zemin.renk(koyu), kenar.metin())
                .arg(olc(15)));
    });
    auto* dikey = new QVBoxLayout(k);
    dikey->setContentsMargins(olc(10), olc(10), olc(10), olc(10));
    dikey->setSpacing(olc(5));
    if (!baslik.isEmpty()) {
        auto* ust = new QHBoxLayout();
        ust->setSpacing(olc(8));
        auto* i = etiket(ikon, yazi(EMOJI, 20), k);
        renk_ver(i, kenar.metin());
        auto* b = etiket(baslik, yazi(SEGOE, 12, true), k);
        renk_ver(b, kenar.metin());
        ust->addWidget(i);
        ust->addWidget(b);
        ust->addStretch(1);
        dikey->addLayout(ust);
    }
    auto* ic = new QWidget(k);
    // Lets the card's own background show through the content area.
    ic->setAttribute(Qt::WA_TranslucentBackground);
    dikey->addWidget(ic, 1);
    *icerik = ic;
    return k;
}

void ModAnaSayfasi::pano_kur() {
    auto* dikey = new QVBoxLayout(chart_frame);
    dikey->setContentsMargins(olc(10), olc(10), olc(10), olc(10));
    auto* baslik = etiket(QStringLiteral("📊 GENEL ANALİZ"), yazi(SEGOE, 16, true), chart_frame);
    baslik->setObjectName(QStringLiteral("pano_baslik"));
    renk_ver(baslik, renk::GRI);
    baslik->setAlignment(Qt::AlignCenter);
    dikey->addWidget(baslik);
    auto* izgara = new QGridLayout();
    izgara->setSpacing(olc(10));
    for (int i = 0; i < 2; ++i) {
        izgara->setRowStretch(i, 1);
        izgara->setColumnStretch(i, 1);
    }
    dikey->addLayout(izgara, 1);
    const QString gri = renk::GRI;

    // Fee collection.
    QWidget* ic = nullptr;
    // kart sets ic while the arguments are evaluated, so the block below already works on the new
    // card's content widget. The same variable is reused for the following cards.
    izgara->addWidget(kart(0, 0, ana_renk::FINANS_ZEMIN, ana_renk::ACIK, QStringLiteral("💰"),
                           QStringLiteral("Tahsilat Durumu"), &ic),
                      0, 0);
    {
        auto* l = new QVBoxLayout(ic);
        l->setContentsMargins(olc(10), 0, olc(10), 0);
        financial_progress = new QProgressBar(ic);
        financial_progress->setObjectName(QStringLiteral("financial_progress"));
        // _update_dashboard_cards writes the collected share times 1000, so the bar moves in
        // tenths of a percent.
        financial_progress->setRange(0, 1000);
        financial_progress->setValue(0);
        financial_progress->setTextVisible(false);
        financial_progress->setFixedSize(olc(150), olc(12));
        // The track follows the appearance: the dark navy of the dark card, a light grey on the light one.
        Tema::ornek().bagla(financial_progress, [p = financial_progress](bool koyu) {
            p->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: %3px; }"
                                            "QProgressBar::chunk { background: %2; border-radius: %3px; }")
                                 .arg(ILERLEME_ZEMINI.renk(koyu), ana_renk::ACIK.metin())
                                 .arg(olc(6)));
        });
        l->addWidget(financial_progress);
        financial_label = etiket(QStringLiteral("Hakediş: 0 TL | Tahsil: 0 TL"), yazi(SEGOE, 10), ic);
        renk_ver(financial_label, gri);
        l->addWidget(financial_label);
        financial_waiting = etiket(QStringLiteral("Bekleyen: 0 TL"), yazi(SEGOE, 12, true), ic);
        renk_ver(financial_waiting, ana_renk::BEKLEYEN);
        l->addWidget(financial_waiting);
        l->addStretch(1);
    }

    // Ring chart of results.
    izgara->addWidget(kart(0, 1, ana_renk::HALKA_ZEMIN, ana_renk::KRITIK, {}, {}, &ic), 0, 1);
    {
        auto* l = new QHBoxLayout(ic);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(olc(8));
        auto* grafik_yeri = new QWidget(ic);
        auto* ust_uste = new QGridLayout(grafik_yeri);
        ust_uste->setContentsMargins(0, 0, 0, 0);
        // addSeries gives the series to the chart, and the chart view below takes over the chart.
        // donut_seri is thus a borrowed pointer that lives as long as donut_canvas.
        donut_seri = new QPieSeries();
        donut_seri->setHoleSize(0.65);
        // A little short of the canvas's edges, so the ring's outermost pixels are not cut off.
        donut_seri->setPieSize(0.96);
        donut_seri->setPieStartAngle(0);
        donut_seri->setPieEndAngle(360);
        auto* grafik = new QChart();
        grafik->addSeries(donut_seri);
        grafik->legend()->hide();
        grafik->setMargins(QMargins(0, 0, 0, 0));
        grafik->setBackgroundRoundness(0);
        grafik->layout()->setContentsMargins(0, 0, 0, 0);
        donut_canvas = new QChartView(grafik, grafik_yeri);
        donut_canvas->setObjectName(QStringLiteral("donut_canvas"));
        donut_canvas->setFocusPolicy(Qt::NoFocus); // a picture: Tab passes it by
        donut_canvas->setRenderHint(QPainter::Antialiasing);
        donut_canvas->setFrameShape(QFrame::NoFrame);
        donut_canvas->setMinimumSize(olc(120), olc(110));
        ust_uste->addWidget(donut_canvas, 0, 0);
        // Shares grid cell (0, 0) with the canvas and is created after it, so the number lies on
        // top, in the hole of the ring.
        donut_merkez = etiket(QStringLiteral("0"), yazi(SEGOE, 13, true), grafik_yeri);
        donut_merkez->setObjectName(QStringLiteral("donut_merkez"));
        donut_merkez->setAlignment(Qt::AlignCenter);
        // Mouse events pass through the number to the chart beneath it.
        donut_merkez->setAttribute(Qt::WA_TransparentForMouseEvents);
        ust_uste->addWidget(donut_merkez, 0, 0, Qt::AlignCenter);
        l->addWidget(grafik_yeri, 1);

        auto* lejant = new QVBoxLayout();
        lejant->setSpacing(olc(6));
        lejant->addStretch(1);
        const QStringList ilk = halka_lejantlari(model.mod().mod, {});
        // In the order of the legend texts and of the slices in _update_donut_chart: agreement,
        // negative, ongoing. The loop reads three texts with at(), so halka_lejantlari has to
        // return at least three even for an empty model.
        const SabitRenk renkler[] = {ana_renk::HALKA_ANLASMA, ana_renk::HALKA_OLUMSUZ, ana_renk::HALKA_DEVAM};
        for (int i = 0; i < 3; ++i) {
            auto* e = etiket(ilk.at(i), yazi(SEGOE, 11, true), ic);
            e->setObjectName(QStringLiteral("donut_legend_%1").arg(i));
            renk_ver(e, renkler[i]);
            lejant->addWidget(e);
            donut_lejantlari.append(e);
        }
        lejant->addStretch(1);
        auto* lejant_yeri = new QWidget(ic);
        lejant_yeri->setLayout(lejant);
        l->addWidget(lejant_yeri, 1);
    }

    // Mean closing time.
    izgara->addWidget(kart(1, 0, ana_renk::PERFORMANS_ZEMIN, ana_renk::BEKLEYEN, QStringLiteral("📈"),
                           QStringLiteral("Ortalama Kapanış"), &ic),
                      1, 0);
    {
        auto* l = new QVBoxLayout(ic);
        l->setContentsMargins(olc(10), 0, olc(10), 0);
        perf_days = etiket(QStringLiteral("0 Gün"), yazi(SEGOE, 28, true), ic);
        perf_days->setObjectName(QStringLiteral("perf_days"));
        renk_ver(perf_days, ana_renk::BEKLEYEN);
        l->addWidget(perf_days);
        auto* sektor = etiket(QStringLiteral("Sektör ort: 21 gün"), yazi(SEGOE, 10), ic);
        renk_ver(sektor, gri);
        l->addWidget(sektor);
        l->addStretch(1);
    }

    // The most successful area.
    izgara->addWidget(kart(1, 1, ana_renk::LIDER_ZEMIN, ana_renk::BASARI, QStringLiteral("🏆"),
                           QStringLiteral("En Başarılı Alan"), &ic),
                      1, 1);
    {
        auto* l = new QVBoxLayout(ic);
        l->setContentsMargins(olc(10), 0, olc(10), 0);
        leader_area = etiket(QStringLiteral("--"), yazi(SEGOE, 16, true), ic);
        leader_area->setObjectName(QStringLiteral("leader_area"));
        renk_ver(leader_area, ana_renk::BASARI);
        l->addWidget(leader_area);
        leader_percent = etiket({}, yazi(SEGOE, 12), ic);
        renk_ver(leader_percent, gri);
        l->addWidget(leader_percent);
        l->addStretch(1);
    }
}

// Fills feed_frame from top to bottom with the heading, the search box and its keyboard handling,
// and the six tiles. The result cards are not made here: live_search creates them over the tiles
// when there is something to show.
void ModAnaSayfasi::create_hizli_islemler() {
    auto* dikey = new QVBoxLayout(feed_frame);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);
    auto* baslik = etiket(QStringLiteral("⚡ Hızlı İşlemler Menüsü"), yazi(SEGOE, 16, true), feed_frame);
    Tema::ornek().bagla(baslik, [baslik](bool koyu) { renk_ver(baslik, ana_renk::PANEL_BASLIK.renk(koyu)); });
    baslik->setAlignment(Qt::AlignCenter);
    baslik->setContentsMargins(olc(15), olc(14), olc(15), olc(6));
    dikey->addWidget(baslik);

    search_entry = new QLineEdit(feed_frame);
    search_entry->setObjectName(QStringLiteral("search_entry"));
    search_entry->setPlaceholderText(model.metinler().arama_ipucu);
    search_entry->setFixedHeight(olc(40));
    search_entry->setFont(yazi(SEGOE, 13));
    // textEdited reports only changes made by the user. Clearing the box from code, as
    // karta_tiklandi does, therefore starts no new search.
    connect(search_entry, &QLineEdit::textEdited, this, [this] { korumali([this] { live_search(); }); });
    {
        // The keyboard handler knows the results only through these callbacks. They read
        // search_result_cards when called, so they stay correct although live_search throws the
        // cards away and builds new ones while the user types.
        CanliAramaKlavyesi::Sonuclar s;
        s.sayi = [this] { return static_cast<int>(search_result_cards.size()); };
        s.secili = [this] {
            for (int i = 0; i < search_result_cards.size(); ++i) {
                if (search_result_cards.at(i)->hasFocus()) {
                    return i;
                }
            }
            // No card has the focus, for instance while the user is still typing in the search
            // box.
            return -1;
        };
        s.sec = [this](int i) { search_result_cards.at(i)->setFocus(Qt::OtherFocusReason); };
        s.ac = [this](int i) { karti_ac(search_result_cards.at(i)->property("arama_karti").toLongLong()); };
        // Takes the results away but leaves the typed text in the box.
        s.kapat = [this] {
            _clear_search_results();
            if (search_results_overlay != nullptr) {
                search_results_overlay->hide();
            }
        };
        // The message for an empty search counts as visible too: then there are no cards, only the
        // overlay.
        s.gorunur = [this] {
            return !search_result_cards.isEmpty() ||
                   (search_results_overlay != nullptr && search_results_overlay->isVisible());
        };
        arama_klavyesi = new CanliAramaKlavyesi(search_entry, std::move(s));
    }
    auto* arama_satiri = new QHBoxLayout();
    arama_satiri->setContentsMargins(olc(15), olc(10), olc(15), olc(5));
    arama_satiri->addWidget(search_entry);
    dikey->addLayout(arama_satiri);

    auto* izgara = new QGridLayout();
    // Each tile keeps 6 of space on every side inside its cell.
    izgara->setContentsMargins(olc(16), olc(10), olc(16), olc(16));
    izgara->setSpacing(olc(12));
    for (int i = 0; i < 3; ++i) {
        izgara->setColumnStretch(i, 1);
    }
    for (int i = 0; i < 2; ++i) {
        izgara->setRowStretch(i, 1);
    }
    // A tile's number is its place in this sequence of calls, and eventFilter uses that number to
    // pick the action from its own list. The fourth call, row 1 and column 0, gets number 3 and so
    // runs ucret_hesapla. Reordering the calls means reordering that list as well.
    _quick_action_card(izgara, 0, 0, QStringLiteral("📅"), QStringLiteral("Toplantı Planla"),
                       QStringLiteral("WhatsApp"), ana_renk::IKON_TOPLANTI);
    _quick_action_card(izgara, 0, 1, QStringLiteral("📚"), QStringLiteral("Mevzuat Arama"),
                       QStringLiteral("Motoru"), ana_renk::IKON_MEVZUAT);
    _quick_action_card(izgara, 0, 2, QStringLiteral("📂"), QStringLiteral("Son Açılan"),
                       QStringLiteral("Dosyalar"), ana_renk::IKON_SON);
    _quick_action_card(izgara, 1, 0, QStringLiteral("🧮"), QStringLiteral("Tarife"),
                       QStringLiteral("Hesaplayıcı"), ana_renk::IKON_TARIFE);
    _quick_action_card(izgara, 1, 1, QStringLiteral("📝"), QStringLiteral("Notlar ve"),
                       QStringLiteral("Toplantılar"), ana_renk::IKON_NOTLAR);
    _quick_action_card(izgara, 1, 2, QStringLiteral("💰"), QStringLiteral("Finans ve"),
                       QStringLiteral("Tahsilat"), ana_renk::IKON_FINANS);
    dikey->addLayout(izgara, 1);
}

void ModAnaSayfasi::_quick_action_card(QGridLayout* izgara, int satir, int sutun, const QString& ikon,
                                       const QString& baslik, const QString& alt_baslik,
                                       const SabitRenk& ikon_rengi) {
    auto* k = new QFrame(feed_frame);
    k->setObjectName(QStringLiteral("kutucuk_%1").arg(kutucuklar.size()));
    // Hover state, written by eventFilter and read by boya; it lives on the tile because boya
    // rebuilds the style from scratch.
    k->setProperty("uzerinde", false);
    k->setCursor(Qt::PointingHandCursor);
    // Tab reaches the tile (Enter or Space opens it); a click opens it without taking the focus.
    k->setFocusPolicy(Qt::TabFocus);
    auto* l = new QVBoxLayout(k);
    l->setContentsMargins(olc(4), olc(22), olc(4), olc(16));
    l->setSpacing(olc(5));
    auto* i = etiket(ikon, yazi(EMOJI, 36), k);
    i->setAlignment(Qt::AlignCenter);
    renk_ver(i, ikon_rengi);
    auto* m =
        etiket(alt_baslik.isEmpty() ? baslik : baslik + QStringLiteral("\n(") + alt_baslik + QLatin1Char(')'),
               yazi(SEGOE, 14, true), k);
    m->setAlignment(Qt::AlignCenter);
    m->setWordWrap(true);
    Tema::ornek().bagla(m, [m](bool koyu) { renk_ver(m, ana_renk::KUTUCUK_YAZI.renk(koyu)); });
    l->addStretch(1);
    l->addWidget(i);
    l->addWidget(m);
    l->addStretch(1);
    // Read before the append below, so it equals the tile's index in kutucuklar: 0 for the first
    // tile, 5 for the sixth.
    const int sira = static_cast<int>(kutucuklar.size());
    // The icon and the text carry the same number and filter as the frame, so that a press on
    // either of them counts as a press on the tile.
    for (QWidget* w : {static_cast<QWidget*>(k), static_cast<QWidget*>(i), static_cast<QWidget*>(m)}) {
        w->setProperty("kutucuk", sira);
        w->installEventFilter(this);
    }
    kutucuklar.append(k);
    izgara->addWidget(k, satir, sutun);
}

// --- Appearance -------------------------------------------------------------------------------------------

void ModAnaSayfasi::boya(bool koyu) {
    // The page is repainted from its present state (hover properties, focus, open view), not from
    // what changed. That is why callers can run boya after a theme change, a hover or a newly
    // created frame alike. Parts that may not exist yet, such as the overlay and the list view,
    // are checked first.
    setStyleSheet(
        QStringLiteral("QFrame#%1 { background: %2; }").arg(objectName(), Tema::ornek().renk(TEMA_ZEMIN)));
    const QString kart_zemin = KART_ZEMIN.renk(koyu);
    for (QFrame* f : {chart_frame, feed_frame}) {
        f->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: %3px; }")
                             .arg(f->objectName(), kart_zemin)
                             .arg(olc(20)));
    }
    for (auto it = capsule_widgets.cbegin(); it != capsule_widgets.cend(); ++it) {
        const QString r = kapsul_rengi(it.key()).metin();
        // Places are filled in ascending number: the three strings take %1 to %3, then the radius
        // takes %4, the focus colour %5 and the focus width %6. The border and the hover fill
        // share the capsule's colour.
        it.value()->setStyleSheet(
            QStringLiteral(
                "QPushButton { background: %1; color: %2; border: 2px solid %3; border-radius: %4px; }"
                "QPushButton:hover { background: %3; }"
                "QPushButton:focus { border: %6px solid %5; outline: none; }")
                .arg(kart_zemin, YAZI_ANA.renk(koyu), r)
                .arg(olc(30))
                .arg(ODAK_HALKASI.renk(koyu))
                .arg(std::max(3, olc(4))));
    }
    search_entry->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; color: %2; border: 2px solid %3; border-radius: %4px; "
                       "padding: 0 %5px; }")
            .arg(kart_zemin, YAZI_ANA.renk(koyu), renk::MAVI.metin())
            .arg(olc(8))
            .arg(olc(8)));
    for (QFrame* k : std::as_const(kutucuklar)) {
        const bool uzerinde = k->property("uzerinde").toBool();
        // Under the keyboard's focus: ringed in the appearance's focus colour.
        const bool odakta = k->hasFocus();
        // The border width is the last argument and so lands in %5, although %5 stands early in
        // the text. It is 2 normally; with the focus it is the scaled 4 but at least 3, so the
        // ring stays distinct from the normal border at small scales.
        k->setStyleSheet(
            QStringLiteral("QFrame#%1 { background: %2; border: %5px solid %3; border-radius: %4px; }")
                .arg(k->objectName(),
                     (uzerinde || odakta ? ana_renk::KUTUCUK_UZERI : ana_renk::KUTUCUK_ZEMIN).renk(koyu),
                     odakta ? ODAK_HALKASI.renk(koyu) : ana_renk::KUTUCUK_VURGU.metin())
                .arg(olc(18))
                .arg(odakta ? std::max(3, olc(4)) : 2));
    }
    if (donut_canvas != nullptr) {
        const QColor zemin(ana_renk::HALKA_ZEMIN.renk(koyu));
        donut_canvas->chart()->setBackgroundBrush(zemin);
        donut_canvas->setBackgroundBrush(zemin);
        donut_canvas->setStyleSheet(QStringLiteral("background: transparent;"));
        // The lines between the slices are drawn in the card's background colour, so they have to
        // follow when that colour changes.
        halka_kenarlari(zemin);
        renk_ver(donut_merkez, ana_renk::HALKA_MERKEZ.renk(koyu));
    }
    if (list_view_container) {
        // The split view sets this property: its container is transparent and the two halves are
        // painted instead, which leaves the gap between them in the page's colour. A single list
        // paints the container itself.
        const bool saydam = list_view_container->property("saydam").toBool();
        const QString zemin = saydam ? QStringLiteral("transparent") : ana_renk::GORUNUM_ZEMIN.renk(koyu);
        list_view_container->setStyleSheet(
            QStringLiteral("QFrame#list_view_container { background: %1; "
                           "border-radius: %2px; }"
                           "QFrame#bolme_sol, QFrame#bolme_sag { background: %3; "
                           "border-radius: %4px; }")
                .arg(zemin)
                .arg(olc(20))
                .arg(ana_renk::GORUNUM_ZEMIN.renk(koyu))
                .arg(olc(15)));
    }
    if (search_results_overlay != nullptr) {
        search_results_overlay->setStyleSheet(
            QStringLiteral("QFrame#search_results_overlay { background: %1; border: 2px solid %2; "
                           "border-radius: %3px; }")
                .arg(ana_renk::SONUC_KUTUSU.metin(), renk::MAVI.metin())
                .arg(olc(10)));
    }
}

// Serves three kinds of object. feed_frame is recognised by its pointer, the tiles by the property
// "kutucuk" and the result cards by "arama_karti", which both also stand on the labels inside.
// Returning true swallows the event, and false lets the widget handle it as usual.
bool ModAnaSayfasi::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == feed_frame && olay->type() == QEvent::Resize) {
        arama_kartlarini_yerlestir();
        return false;
    }
    const QVariant kutucuk = nesne->property("kutucuk");
    if (kutucuk.isValid()) {
        const int sira = kutucuk.toInt();
        // value() gives a null pointer for a number outside the list, hence the null checks
        // further down.
        QFrame* k = kutucuklar.value(sira);
        // In the order in which create_hizli_islemler adds the tiles; the tile's number is the
        // index here.
        static const QList<void (ModAnaSayfasi::*)()> islemler{
            &ModAnaSayfasi::toplanti_planla,       &ModAnaSayfasi::mevzuat_arama_ac,
            &ModAnaSayfasi::son_acilan_dosyalar,   &ModAnaSayfasi::ucret_hesapla,
            &ModAnaSayfasi::notlar_ve_toplantilar, &ModAnaSayfasi::finans_ve_tahsilat};
        switch (olay->type()) {
        case QEvent::MouseButtonPress:
            if (sira >= 0 && sira < islemler.size()) {
                tile_calistir(islemler.at(sira));
            }
            // Consumed, so that a press on the icon or the text does not travel on to the frame,
            // whose own filter would run the action a second time.
            return true;
        case QEvent::KeyPress: {
            const auto* t = static_cast<QKeyEvent*>(olay);
            const bool ac = t->key() == Qt::Key_Return || t->key() == Qt::Key_Enter || t->key() == Qt::Key_Space;
            // Keys count only on the frame, the part of the tile that can take the focus.
            // Auto-repeat is ignored so that holding Enter down does not open window after window;
            // other keys, Tab among them, pass through.
            if (nesne == k && ac && !t->isAutoRepeat() && sira >= 0 && sira < islemler.size()) {
                tile_calistir(islemler.at(sira));
                return true;
            }
            return false;
        }
        case QEvent::Enter:
        case QEvent::Leave:
            if (k != nullptr) {
                k->setProperty("uzerinde", olay->type() == QEvent::Enter);
                boya(Tema::ornek().koyu());
            }
            return false;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // The focus ring is part of the tile's style sheet, so gaining or losing the focus
            // needs a repaint.
            if (k != nullptr && nesne == k) {
                boya(Tema::ornek().koyu());
            }
            return false;
        default:
            return false;
        }
    }
    const QVariant kart_kimligi = nesne->property("arama_karti");
    if (kart_kimligi.isValid()) {
        QFrame* kart = nullptr;
        // The event may come from a label inside the card, so the parents are climbed until one is
        // found in the list. The cast alone would not do, as a QLabel is a QFrame too. A card
        // already taken out of the list by _clear_search_results is not found and so not
        // repainted.
        for (QObject* o = nesne; o != nullptr; o = o->parent()) {
            if (auto* f = qobject_cast<QFrame*>(o); f != nullptr && search_result_cards.contains(f)) {
                kart = f;
                break;
            }
        }
        if (olay->type() == QEvent::MouseButtonPress) {
            // karti_ac only queues the opening, so the card still exists while this event is being
            // finished.
            karti_ac(kart_kimligi.toLongLong());
            return true;
        }
        if (kart != nullptr && (olay->type() == QEvent::Enter || olay->type() == QEvent::Leave ||
                                olay->type() == QEvent::FocusIn || olay->type() == QEvent::FocusOut)) {
            kart->setProperty("uzerinde", olay->type() == QEvent::Enter ||
                                              (olay->type() != QEvent::Leave && kart->underMouse()));
            kart_boya(kart);
        }
    }
    return Sayfa::eventFilter(nesne, olay);
}

// --- Views ------------------------------------------------------------------------------------------------

void ModAnaSayfasi::on_show(const GecisVerisi& data) {
    // Whatever happened on the other pages is searchable by the time the user types here.
    arama_dizinini_tazele();
    // The model decides from the data of the page change what has to happen: refresh, dashboard,
    // focus and a view to open. The steps below only carry that out.
    const AnaSayfaModeli::GosterimEylemi e = model.on_show(data);
    if (e.yenile) {
        // Queued before the check of e.pano, so the refresh runs even when the page keeps the view
        // it had.
        QTimer::singleShot(ms(gecikme::ANA_SAYFA_GOSTERIM_YENILEME), this,
                           [this] { korumali([this] { _background_update(); }); });
    }
    if (!e.pano) {
        return;
    }
    // The dashboard is restored even if a view is opened next; gorunum_cercevesi then puts its
    // frame in the dashboard's place.
    show_default_view();
    if (e.odakla) {
        QTimer::singleShot(ms(gecikme::ANA_SAYFA_ODAK), this, [this] { _ensure_focus(); });
    }
    if (!e.gorunum) {
        return;
    }
    switch (*e.gorunum) {
    case AnaSayfaGorunumu::Acik:
        show_acik_dosyalar_view();
        break;
    case AnaSayfaGorunumu::Bekleyen:
        show_list_view(model.gorunum_basligi(AnaSayfaGorunumu::Bekleyen), AnaSayfaGorunumu::Bekleyen,
                       ana_renk::BEKLEYEN);
        break;
    case AnaSayfaGorunumu::Kritik:
        show_list_view(model.gorunum_basligi(AnaSayfaGorunumu::Kritik), AnaSayfaGorunumu::Kritik,
                       ana_renk::KRITIK);
        break;
    case AnaSayfaGorunumu::Basari:
        show_split_view(ana_renk::BASARI);
        break;
    }
}

// Ends the open list view, if there is one, and does nothing harmful when there is none. The
// blinking is stopped first, since its timer belongs to a table inside the container.
void ModAnaSayfasi::gorunum_kapat() {
    yanip_sonme.durdur();
    if (list_view_container) {
        list_view_container->hide();
        // The close button sits inside this container, and its click leads here. Deleting at once
        // would destroy the button in the middle of its own signal, so the container is hidden now
        // and deleted when control is back in the event loop.
        list_view_container->deleteLater();
        list_view_container.clear();
    }
    acik_tablo.clear();
    bolunmus_tablolar.clear();
}

// Puts the two dashboard frames back into columns 0 and 1 with equal widths. The constructor's
// call is also what places them for the first time, and gorunum_cercevesi takes them out again
// when a view opens.
void ModAnaSayfasi::show_default_view() {
    gorunum_kapat();
    auto* govde = static_cast<QGridLayout*>(body_container->layout());
    govde->setColumnStretch(0, 1);
    govde->setColumnStretch(1, 1);
    govde->addWidget(chart_frame, 0, 0);
    govde->addWidget(feed_frame, 0, 1);
    chart_frame->show();
    feed_frame->show();
}

// Swaps the dashboard for a new empty frame and returns it for the caller to fill. The dashboard
// frames are only hidden and taken out of the layout, not deleted, so their contents and later
// statistics updates remain valid while a list is open.
QFrame* ModAnaSayfasi::gorunum_cercevesi(bool saydam) {
    gorunum_kapat();
    auto* govde = static_cast<QGridLayout*>(body_container->layout());
    govde->removeWidget(chart_frame);
    govde->removeWidget(feed_frame);
    chart_frame->hide();
    feed_frame->hide();
    _clear_search_results();
    if (search_results_overlay != nullptr) {
        search_results_overlay->hide();
    }
    govde->setColumnStretch(0, 1);
    // Column 1 gets no share of the extra width, and the frame spans both columns, so the view
    // fills the body.
    govde->setColumnStretch(1, 0);
    auto* f = new QFrame(body_container);
    f->setObjectName(QStringLiteral("list_view_container"));
    // Has to be set before the call of boya below, which reads it to choose the background.
    f->setProperty("saydam", saydam);
    govde->addWidget(f, 0, 0, 1, 2);
    // boya styles the view through this member, so it is assigned before the repaint.
    list_view_container = f;
    boya(Tema::ornek().koyu());
    f->show();
    return f;
}

namespace {

// Takes the sizes unscaled and applies olc itself; callers pass plain numbers such as 100, 30, 15.
QPushButton* kapat_dugmesi(QWidget* ust, int genislik, int yukseklik, int yaricap) {
    auto* b = new QPushButton(QStringLiteral("✕ KAPAT"), ust);
    b->setObjectName(QStringLiteral("btn_kapat"));
    b->setFixedSize(olc(genislik), olc(yukseklik));
    b->setFont(yazi(QStringLiteral("Segoe UI"), 12, true));
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %4px; }"
                       "QPushButton:hover { background: %3; }")
            .arg(renk::KIRMIZI.metin(), renk::BEYAZ.metin(), renk::KIRMIZI_KOYU.metin())
            .arg(olc(yaricap)));
    return b;
}

} // namespace

// Opens a titled single-table view. The steps build on each other: the old view is closed and a
// frame made, then the table is created with its model and columns, and only then are the rows
// loaded into it.
void ModAnaSayfasi::show_list_view(const QString& title, AnaSayfaGorunumu filtre, const SabitRenk& renk) {
    QFrame* f = gorunum_cercevesi(false);
    model.gorunum_acildi(filtre);
    auto* dikey = new QVBoxLayout(f);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);
    auto* ust = new QHBoxLayout();
    ust->setContentsMargins(olc(20), olc(15), olc(20), olc(15));
    auto* baslik = etiket(QLatin1Char(' ') + title + QStringLiteral(" LİSTESİ "), yazi(SEGOE, 14, true), f);
    baslik->setObjectName(QStringLiteral("gorunum_baslik"));
    baslik->setFixedHeight(olc(34));
    // The parameter renk does not get in the way of renk::BEYAZ, because a name in front of :: is
    // looked up only among namespaces, types and templates.
    baslik->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: %3px; padding: 0 %4px;")
                              .arg(renk::BEYAZ.metin(), renk.metin())
                              .arg(olc(15))
                              .arg(olc(10)));
    ust->addWidget(baslik);
    ust->addStretch(1);
    auto* kapat = kapat_dugmesi(f, 100, 30, 15);
    connect(kapat, &QPushButton::clicked, this, [this] { korumali([this] { show_default_view(); }); });
    ust->addWidget(kapat);
    dikey->addLayout(ust);
    auto* yer = new QWidget(f);
    dikey->addWidget(yer, 1);
    QTableView* t = create_treeview(yer, renk, filtre == AnaSayfaGorunumu::Kritik);
    acik_tablo = t;
    liste_verilerini_doldur(t, filtre);
}

// Shows the closed files in two tables, successful on the left and unsuccessful on the right, with
// the close button in the right half. The colour parameter is unnamed because the halves have
// fixed colours. The rows are added here, since liste_verilerini_doldur adds none for this view.
void ModAnaSayfasi::show_split_view(const SabitRenk&) {
    QFrame* f = gorunum_cercevesi(true);
    auto* yatay = new QHBoxLayout(f);
    yatay->setContentsMargins(0, 0, 0, 0);
    yatay->setSpacing(olc(20));
    const AnaSayfaMetinleri& m = model.metinler();

    auto* sol = new QFrame(f);
    sol->setObjectName(QStringLiteral("bolme_sol"));
    auto* sol_d = new QVBoxLayout(sol);
    sol_d->setContentsMargins(0, olc(10), 0, 0);
    auto* sol_b = etiket(m.basarili_baslik, yazi(SEGOE, 14, true), sol);
    sol_b->setAlignment(Qt::AlignCenter);
    sol_b->setFixedHeight(olc(35));
    renk_ver(sol_b, ana_renk::BASARI);
    sol_d->addWidget(sol_b);
    auto* sol_yer = new QWidget(sol);
    sol_d->addWidget(sol_yer, 1);
    yatay->addWidget(sol, 1);

    auto* sag = new QFrame(f);
    sag->setObjectName(QStringLiteral("bolme_sag"));
    auto* sag_d = new QVBoxLayout(sag);
    sag_d->setContentsMargins(0, 0, 0, 0);
    auto* sag_ust = new QHBoxLayout();
    sag_ust->setContentsMargins(olc(15), olc(10), olc(15), 0);
    auto* sag_b = etiket(m.basarisiz_baslik, yazi(SEGOE, 14, true), sag);
    sag_b->setFixedHeight(olc(35));
    renk_ver(sag_b, ana_renk::KRITIK);
    sag_ust->addWidget(sag_b);
    sag_ust->addStretch(1);
    auto* kapat = kapat_dugmesi(sag, 80, 25, 10);
    connect(kapat, &QPushButton::clicked, this, [this] { korumali([this] { show_default_view(); }); });
    sag_ust->addWidget(kapat);
    sag_d->addLayout(sag_ust);
    auto* sag_yer = new QWidget(sag);
    sag_d->addWidget(sag_yer, 1);
    yatay->addWidget(sag, 1);

    QTableView* sol_t = create_treeview(sol_yer, ana_renk::BASARI);
    QTableView* sag_t = create_treeview(sag_yer, ana_renk::KRITIK);
    bolunmus_tablolar = {sol_t, sag_t};
    // One query fetches the closed files, and bolunmus_satirlar divides the result, so both tables
    // show the same state of the store.
    const auto [basarili, basarisiz] = bolunmus_satirlar(
        depo_al().dosyalari_getir(DosyaFiltresi::KAPALI, {}, model.mod().metin), model.mod().mod);
    for (const auto& [tablo, satirlar] : {std::pair{sol_t, basarili}, std::pair{sag_t, basarisiz}}) {
        auto* km = static_cast<QStandardItemModel*>(tablo->model());
        for (const ListeSatiri& s : satirlar) {
            QList<QStandardItem*> ogeler;
            for (const QString& v : s.degerler) {
                auto* o = new QStandardItem(v);
                o->setEditable(false);
                ogeler.append(o);
            }
            // The id goes on the cell in column 0, where dosya_detayina_git looks for it. This
            // needs a row with at least one value, as first() must not be called on an empty list.
            ogeler.first()->setData(s.id, KIMLIK_ROLU);
            km->appendRow(ogeler);
        }
    }
    boya(Tema::ornek().koyu());
}

void ModAnaSayfasi::show_acik_dosyalar_view() {
    show_list_view(model.gorunum_basligi(AnaSayfaGorunumu::Acik), AnaSayfaGorunumu::Acik, ana_renk::ACIK);
}

void ModAnaSayfasi::on_capsule_click(AnaSayfaGorunumu filtre) {
    // show_split_view does not report the opened view to the model, so that is done here before
    // the branch.
    model.gorunum_acildi(filtre);
    if (filtre == AnaSayfaGorunumu::Basari) {
        show_split_view(kapsul_rengi(filtre));
    } else {
        show_list_view(model.gorunum_basligi(filtre), filtre, kapsul_rengi(filtre));
    }
}

void ModAnaSayfasi::_ensure_focus() {
    try {
        // The focus goes to the page itself, not to one of its fields. The parent is raised now
        // and once more after a delay; the QPointer covers a parent that has been destroyed in
        // between, and a failure is dropped silently.
        setFocus(Qt::OtherFocusReason);
        if (QWidget* ust = parentWidget()) {
            ust->raise();
            QPointer<QWidget> p(ust);
            QTimer::singleShot(ms(gecikme::ANA_SAYFA_ODAK_TEKRAR), this, [p] {
                if (p) {
                    p->raise();
                }
            });
        }
    } catch (...) {
    }
}

// --- Refresh ----------------------------------------------------------------------------------------------

void ModAnaSayfasi::_background_update() {
    // Claims the single pass. The claim is released by gecis_bitti in the completion step below,
    // and until then further calls return here, whether they come from the timer, from on_show or
    // from the construction.
    if (!model.gecis_baslat()) {
        return; // one pass at a time
    }
    ++gecis_sayisi;
    // The store pointer, the mode and the error prefix are fetched before the task starts, so the
    // work function touches neither the page nor its widgets.
    DBManager* d = &depo_al();
    const CalismaModu mod = model.mod().mod;
    const QString onek = model.metinler().yenileme_hatasi;
    // Carries the outcome of the pass: either sonuc is set, or it is empty and hata holds the
    // reason.
    struct Gecis {
        std::optional<IstatistikSozlugu> sonuc;
        QString hata;
    };
    isler_.calistir<Gecis>(
        [d, mod] {
            Gecis g;
            // Exceptions become text inside the task, so that a failed computation also reaches
            // the completion step and the next pass can start.
            try {
                g.sonuc = yenileme_gecisi(*d, mod);
            } catch (const std::exception& e) {
                g.hata = QString::fromUtf8(e.what());
            } catch (...) {
                g.hata = QStringLiteral("bilinmeyen hata");
            }
            return g;
        },
        [this, onek](Gecis g) {
            // Comes first, so that trouble while showing the result cannot keep later passes from
            // starting.
            model.gecis_bitti();
            arama_dizinini_tazele();
            if (g.sonuc) {
                korumali([this, &g] { _update_ui(*g.sonuc); });
            } else {
                qWarning().noquote() << onek + g.hata;
            }
            // Sent after a failed pass as well; a listener learns that the pass is over, not that
            // it succeeded.
            emit gecis_tamamlandi();
        });
}

void ModAnaSayfasi::_update_ui(const IstatistikSozlugu& stats) {
    // The model may decide that these statistics need no writing. Then the widgets stay as they
    // are and yazma_sayisi does not grow, while gecis_sayisi has already counted the pass.
    if (!model.yazilsin_mi(stats)) {
        return;
    }
    ++yazma_sayisi;
    for (const Kapsul& k : kapsuller()) {
        if (QPushButton* b = capsule_widgets.value(k.filtre)) {
            b->setText(kapsul_metni(k, kapsul_degeri(k.filtre, stats)));
        }
    }
    _update_dashboard_cards(stats);
    _update_donut_chart(stats);
}

void ModAnaSayfasi::_update_dashboard_cards(const IstatistikSozlugu& stats) {
    try {
        const PanoMetinleri p = pano_metinleri(stats);
        // The bar's range is 0 to 1000, so a share of 0.425 is shown as 425. The share has to lie
        // between 0 and 1, because QProgressBar ignores a value outside its range and would keep
        // the old one.
        financial_progress->setValue(static_cast<int>(p.ilerleme * 1000.0));
        financial_label->setText(p.hakedis);
        financial_waiting->setText(p.bekleyen);
        perf_days->setText(p.ortalama);
        leader_area->setText(p.lider);
        leader_percent->clear();
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Dashboard güncelleme hatası: ") + QString::fromUtf8(e.what());
    }
}

// Redraws the ring from nothing: legends, slices, borders, centre. It is called with empty
// statistics by the constructor and with real ones by _update_ui. The checks at the top and in the
// legend loop let it run with missing parts.
void ModAnaSayfasi::_update_donut_chart(const IstatistikSozlugu& stats) {
    if (donut_seri == nullptr) {
        return;
    }
    try {
        const HalkaModeli h = halka_modeli(stats);
        const QStringList lejantlar = halka_lejantlari(model.mod().mod, h);
        for (int i = 0; i < donut_lejantlari.size() && i < lejantlar.size(); ++i) {
            donut_lejantlari.at(i)->setText(lejantlar.at(i));
        }
        donut_seri->clear();
        // A part of no files gets no slice: an empty slice would still draw its edge as a line.
        const auto dilim = [&](qreal deger, const SabitRenk& r) {
            if (deger <= 0) {
                return;
            }
            QPieSlice* d = donut_seri->append(QString(), deger);
            d->setColor(r.qrenk());
            d->setBorderWidth(1);
            d->setLabelVisible(false);
        };
        // With no files at all, one slice in the neutral colour fills the whole ring, so it does
        // not vanish; the value 1 has no meaning of its own.
        if (h.bos()) {
            dilim(1, ana_renk::HALKA_BOS);
        } else {
            // Sizes are relative to their sum. With 3 agreed, 1 negative and 4 ongoing files, the
            // slices take 135, 45 and 180 of the 360 degrees.
            dilim(static_cast<qreal>(h.anlasma), ana_renk::HALKA_ANLASMA);
            dilim(static_cast<qreal>(h.olumsuz), ana_renk::HALKA_OLUMSUZ);
            dilim(static_cast<qreal>(h.devam), ana_renk::HALKA_DEVAM);
        }
        // Only after the last slice has been added, because the border colour depends on how many
        // there are.
        halka_kenarlari(QColor(ana_renk::HALKA_ZEMIN.renk(Tema::ornek().koyu())));
        donut_merkez->setText(h.merkez());
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Donut güncelleme hatası: ") + QString::fromUtf8(e.what());
    }
}

void ModAnaSayfasi::halka_kenarlari(const QColor& zemin) {
    // Slices are parted by a line in the card's colour. A ring of one slice has no parts: its edge at
    // twelve o'clock takes the slice's own colour, or it would show as a seam.
    const QList<QPieSlice*> dilimler = donut_seri->slices();
    for (QPieSlice* d : dilimler) {
        d->setBorderColor(dilimler.size() == 1 ? d->color() : zemin);
    }
}

// --- Lists ------------------------------------------------------------------------------------------------

QTableView* ModAnaSayfasi::create_treeview(QWidget* parent, const SabitRenk& renk, bool kritik) {
    // Creates a table with headings but no rows inside parent, which must not have a layout yet.
    // The mode and kritik choose the columns. The caller adds the rows to the QStandardItemModel,
    // which belongs to the table and goes with it.
    auto* kap = new QVBoxLayout(parent);
    kap->setContentsMargins(olc(10), 0, olc(10), olc(10));
    auto* t = new QTableView(parent);
    // mid(1) drops the first character of the colour text, so a colour written #AABBCC gives
    // Tree.AABBCC.Treeview.
    t->setObjectName(QStringLiteral("Tree.") + renk.metin().mid(1) + QStringLiteral(".Treeview"));
    auto* km = new QStandardItemModel(t);
    const QList<ListeSutunu> sutunlar = liste_sutunlari(model.mod().mod, kritik);
    QStringList basliklar;
    for (const ListeSutunu& s : sutunlar) {
        basliklar << s.baslik;
    }
    km->setHorizontalHeaderLabels(basliklar);
    // The model with its headings goes in before the loop below, since a column width can be set
    // only for a column that exists.
    t->setModel(km);
    for (int i = 0; i < sutunlar.size(); ++i) {
        km->horizontalHeaderItem(i)->setData(sutunlar.at(i).kimlik, KIMLIK_ROLU);
        t->setColumnWidth(i, olc(sutunlar.at(i).genislik));
    }
    t->horizontalHeader()->setSectionsClickable(false);
    t->horizontalHeader()->setFont(yazi(SEGOE, 10, true));
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(olc(35));
    sutunlari_icerige_gore(t);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setShowGrid(false);
    t->setSortingEnabled(false);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setFocusPolicy(Qt::StrongFocus);
    // Keeps, per column, whether its cells are centred, so that liste_verilerini_doldur can align
    // them without asking for the column definitions again. The lambda is called on the spot and
    // its result stored.
    t->setProperty("ortali_sutunlar", [&] {
        QVariantList l;
        for (const ListeSutunu& s : sutunlar) {
            l << s.ortali;
        }
        return l;
    }());
    const bool arb = model.mod().mod == CalismaModu::Arabuluculuk;
    // The colour and the mode are captured by value because the binding is used again on later
    // theme changes, long after the parameters are gone.
    Tema::ornek().bagla(t, [t, arb, renk](bool koyu) {
        // The selected row in the mode's colour with white text in both appearances.
        QString stil = QStringLiteral("QTableView { background: %1; color: %2; border: none;"
                                      " selection-background-color: %3; selection-color: %5; }"
                                      "QHeaderView::section { background: %4; color: %2; border: none;"
                                      " padding: 4px; }")
                           .arg(ana_renk::TABLO_SATIR.renk(koyu), ana_renk::TABLO_YAZI.renk(koyu), renk.metin(),
                                ana_renk::TABLO_BASLIK.renk(koyu), renk::BEYAZ.metin());
        // Only the mediation page adds rules for the focused cell and for the cell under the
        // pointer.
        if (arb) {
            stil += QStringLiteral("QTableView::item:focus { background: %1; color: %2; }"
                                   "QTableView::item:hover { background: %3; color: %4; }")
                        .arg(renk.metin(), renk::BEYAZ.metin(), ana_renk::TABLO_ETKIN.renk(koyu),
                             ana_renk::TABLO_YAZI.renk(koyu));
        }
        t->setStyleSheet(stil + kaydirma_cubugu_stili(koyu));
    });
    connect(t, &QTableView::doubleClicked, this,
            [this, t](const QModelIndex&) { korumali([this, t] { dosya_detayina_git(t); }, {}, false); });
    kap->addWidget(t);
    return t;
}

// Replaces the rows of a table made by create_treeview; it relies on that method's model type and
// on its "ortali_sutunlar" property. The store gives a broad set of files, and liste_satirlari
// turns it into the rows of the chosen view.
void ModAnaSayfasi::liste_verilerini_doldur(QTableView* tablo, AnaSayfaGorunumu filtre) {
    auto* km = static_cast<QStandardItemModel*>(tablo->model());
    km->removeRows(0, km->rowCount());
    const QString metin = model.mod().metin;
    // The pending view starts from files of every state, the others from the open ones.
    const DosyaFiltresi kaynak = filtre == AnaSayfaGorunumu::Bekleyen ? DosyaFiltresi(DosyaFiltresi::HEPSI)
                                                                      : DosyaFiltresi(DosyaFiltresi::ACIK);
    // Successful files have the split view with its own filling, so a single table is left empty
    // for this filter.
    if (filtre == AnaSayfaGorunumu::Basari) {
        return;
    }
    const QList<ListeSatiri> satirlar =
        liste_satirlari(filtre, depo_al().dosyalari_getir(kaynak, {}, metin), model.mod().mod);
    const QVariantList ortali = tablo->property("ortali_sutunlar").toList();
    QList<qint64> yanip_sonenler;
    for (const ListeSatiri& s : satirlar) {
        QList<QStandardItem*> ogeler;
        for (int i = 0; i < s.degerler.size(); ++i) {
            auto* o = new QStandardItem(s.degerler.at(i));
            o->setEditable(false);
            // value(i) gives an invalid QVariant beyond the last column, which reads as false, so
            // such a cell is simply aligned left.
            o->setTextAlignment(ortali.value(i).toBool() ? Qt::AlignCenter
                                                         : Qt::AlignLeft | Qt::AlignVCenter);
            ogeler.append(o);
        }
        ogeler.first()->setData(s.id, KIMLIK_ROLU);
        km->appendRow(ogeler);
        if (s.yanip_soner) {
            yanip_sonenler.append(s.id);
        }
    }
    // Without a flagged row no timer is created.
    if (!yanip_sonenler.isEmpty()) {
        _start_sequential_blink_animation(tablo, yanip_sonenler);
    }
}

// Lets the given rows switch between red and white. The page-wide yanip_sonme holds which file is
// in which phase, and the timer made here only asks it for the next step and paints the cells.
// gorunum_kapat ends the blinking by stopping yanip_sonme and deleting the table.
void ModAnaSayfasi::_start_sequential_blink_animation(QTableView* tablo, const QList<qint64>& satirlar) {
    yanip_sonme.baslat(satirlar);
    auto* zamanlayici = new QTimer(tablo); // goes with its table: closing the list stops the blinking
    zamanlayici->setObjectName(QStringLiteral("yanip_sonme"));
    zamanlayici->setInterval(ms(gecikme::YANIP_SONME_ARALIGI));
    QPointer<QTableView> t(tablo);
    const auto tik = [this, t, zamanlayici] {
        try {
            // A hidden table can still exist for a moment before its deletion; the second
            // condition stops the timer in that case.
            if (!t || !yanip_sonme.etkin()) {
                zamanlayici->stop();
                return;
            }
            auto* km = static_cast<QStandardItemModel*>(t->model());
            // Rows are looked up by file id on each tick, not by remembered positions, so the
            // right row is painted even if the rows have changed since the start.
            QHash<qint64, int> satir_sirasi;
            for (int r = 0; r < km->rowCount(); ++r) {
                satir_sirasi.insert(km->item(r, 0)->data(KIMLIK_ROLU).toLongLong(), r);
            }
            for (const auto& [id, kirmizi] : yanip_sonme.tik()) {
                // -1 marks a file that no longer has a row in the table; it is skipped.
                const int r = satir_sirasi.value(id, -1);
                if (r < 0) {
                    continue;
                }
                // The phases are white text on red and red text on white, so the row stays
                // readable in both.
                const QColor zemin = kirmizi ? ana_renk::YANIP_KIRMIZI.qrenk() : renk::BEYAZ.qrenk();
                const QColor yazi_rengi = kirmizi ? renk::BEYAZ.qrenk() : ana_renk::YANIP_KIRMIZI.qrenk();
                for (int c = 0; c < km->columnCount(); ++c) {
                    if (QStandardItem* o = km->item(r, c)) {
                        o->setData(zemin, Qt::BackgroundRole);
                        o->setData(yazi_rengi, Qt::ForegroundRole);
                        o->setData(kirmizi, Qt::UserRole + 2);
                    }
                }
            }
        } catch (...) {
            zamanlayici->stop(); // a failing tick ends the blinking without a message
        }
    };
    connect(zamanlayici, &QTimer::timeout, tablo, tik);
    // The first step is taken at once; otherwise the rows would look ordinary until the first
    // interval had passed.
    tik();
    zamanlayici->start();
}

// Opens the detail page of the selected row. Nothing happens without a table, a selection or a
// controller.
void ModAnaSayfasi::dosya_detayina_git(QTableView* tablo) {
    if (tablo == nullptr || tablo->selectionModel() == nullptr) {
        return;
    }
    // Asks for the index in column 0 of the selected row, the cell that holds the file id. Single
    // selection is set in create_treeview, so first() is the selected row.
    const QModelIndexList secili = tablo->selectionModel()->selectedRows(0);
    if (secili.isEmpty()) {
        return;
    }
    const qint64 id = secili.first().data(KIMLIK_ROLU).toLongLong();
    if (controller != nullptr) {
        controller->show_frame(model.mod().dosya_detay, model.detay_verisi(id).veri());
    }
}

// --- Quick actions ----------------------------------------------------------------------------------------

void ModAnaSayfasi::tile_calistir(void (ModAnaSayfasi::*islem)()) {
    // In this mode a failure is shown as a box with the heading given here, in the other it is
    // not. The tile methods themselves only queue the opening, so an exception from creating the
    // window ends in _hizli_islem_guvenli and does not come back here.
    if (model.mod().mod == CalismaModu::Uzlastirma) {
        korumali([this, islem] { (this->*islem)(); }, QStringLiteral("Hızlı işlem hatası"), true);
    } else {
        korumali([this, islem] { (this->*islem)(); }, {}, false);
    }
}

void ModAnaSayfasi::_hizli_islem_guvenli(std::function<void()> is) {
    // Runs on the next turn of the event loop, after the click or key event has been finished.
    // With the page as context, the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [is = std::move(is)] {
        try {
            is();
        } catch (...) {
            // a tool window that fails to open shows nothing
        }
    });
}

void ModAnaSayfasi::araci_ac(AracPenceresi pencere) {
    _hizli_islem_guvenli([this, pencere] {
        // An opener set in arac_acici takes the place of the built-in one. It is looked up when
        // the window is about to open, not at the click.
        if (arac_acici) {
            arac_acici(pencere, this, model.mod().mod);
        } else {
            arac_penceresi_ac(pencere, this, controller, model.mod().mod);
        }
    });
}

void ModAnaSayfasi::toplanti_planla() {
    araci_ac(AracPenceresi::ToplantiSihirbazi);
}
void ModAnaSayfasi::mevzuat_arama_ac() {
    araci_ac(AracPenceresi::MevzuatArama);
}
void ModAnaSayfasi::son_acilan_dosyalar() {
    araci_ac(AracPenceresi::SonDosyalar);
}
void ModAnaSayfasi::ucret_hesapla() {
    araci_ac(AracPenceresi::TarifeHesaplayici);
}
void ModAnaSayfasi::notlar_ve_toplantilar() {
    araci_ac(AracPenceresi::NotlarToplantilar);
}
void ModAnaSayfasi::finans_ve_tahsilat() {
    araci_ac(AracPenceresi::FinansTahsilat);
}

// --- Live search ------------------------------------------------------------------------------------------

void ModAnaSayfasi::_clear_search_results() {
    // Cards are hidden now and deleted later, because this can run while one of them still has the
    // focus or an event in progress. The list is emptied at once, so the other methods no longer
    // see them.
    for (QFrame* k : std::as_const(search_result_cards)) {
        k->hide();
        k->deleteLater();
    }
    search_result_cards.clear();
}

void ModAnaSayfasi::live_search() {
    // Blanks at the ends are ignored, so a text of blanks only counts as empty and closes the
    // results.
    const QString yazilan = search_entry->text().trimmed();
    // The overlay is made by the first search. boya skips it while it does not exist, so it has to
    // run again here to colour it.
    if (search_results_overlay == nullptr) {
        search_results_overlay = new QFrame(feed_frame);
        search_results_overlay->setObjectName(QStringLiteral("search_results_overlay"));
        auto* l = new QVBoxLayout(search_results_overlay);
        l->setContentsMargins(0, olc(20), 0, olc(20));
        search_results_overlay->hide();
        boya(Tema::ornek().koyu());
    }
    _clear_search_results();
    // Removes an earlier "not found" label, which would otherwise stay in the layout beside a new
    // one.
    qDeleteAll(search_results_overlay->findChildren<QLabel*>(Qt::FindDirectChildrenOnly));
    if (yazilan.isEmpty()) {
        search_results_overlay->hide();
        return;
    }
    // A stale index is still used for this search, so the user gets an answer at once; when the
    // new index is ready, the search is repeated with it.
    if (!arama.guncel_mi(depo_al())) {
        arama_dizinini_tazele();
    }
    if (!arama.dizin()) {
        return; // searched as soon as the texts have been read
    }
    const QList<DosyaListeSatiri> bulunan = arama.dizin()->eslesenler(yazilan);
    if (bulunan.isEmpty()) {
        auto* yok = etiket(QStringLiteral("❌ Sonuç bulunamadı"), yazi(SEGOE, 12), search_results_overlay);
        yok->setObjectName(QStringLiteral("sonuc_yok"));
        yok->setAlignment(Qt::AlignCenter);
        renk_ver(yok, ana_renk::SONUC_YOK);
        search_results_overlay->layout()->addWidget(yok);
        yok->show();
        // Placed before it is shown, since its size follows from the label just added.
        arama_kartlarini_yerlestir();
        search_results_overlay->show();
        search_results_overlay->raise();
        return;
    }
    // The overlay is only for the "not found" message; hits are cards lying directly on
    // feed_frame.
    search_results_overlay->hide();
    for (int k = 0; k < bulunan.size(); ++k) {
        _create_single_line_result(bulunan.at(k), k);
    }
    arama_kartlarini_yerlestir();
}

void ModAnaSayfasi::arama_dizinini_tazele() {
    // Starts no second build while one is running, and none when the index still matches the
    // store. Callers can therefore ask freely: on_show, live_search and the end of a refresh all
    // do.
    if (arama_kuruluyor_ || arama.guncel_mi(depo_al())) {
        return;
    }
    arama_kuruluyor_ = true;
    DBManager* d = &depo_al();
    const CalismaModu mod = model.mod().mod;
    isler_.calistir<std::shared_ptr<const AramaDizini>>(
        [d, mod] { return std::make_shared<const AramaDizini>(AramaDizini::oku(*d, mod)); },
        [this](std::shared_ptr<const AramaDizini> dizin) {
            // Reset before the search below, which may find the store changed again and ask for
            // another build; with the flag still set, that request would be lost.
            arama_kuruluyor_ = false;
            arama.ayarla(std::move(dizin));
            // Text typed before the index was ready, or searched with an older one, gets its
            // results now.
            if (!search_entry->text().trimmed().isEmpty()) {
                korumali([this] { live_search(); });
            }
            emit arama_dizini_hazir();
        });
}

// Builds one result card on feed_frame with the title, an optional middle text and the state
// badge. y is the card's place in the list, not a pixel position; arama_kartlarini_yerlestir turns
// it into a geometry afterwards.
void ModAnaSayfasi::_create_single_line_result(const DosyaListeSatiri& satir, int y) {
    const AramaKarti a = arama_karti(satir);
    auto* kart = new QFrame(feed_frame);
    kart->setObjectName(QStringLiteral("arama_karti"));
    kart->setProperty("sira", y);
    kart->setCursor(Qt::PointingHandCursor);
    // The arrow keys give a card the focus (arama_klavyesi); Tab passes the cards by.
    kart->setFocusPolicy(Qt::ClickFocus);
    kart_boya(kart);
    auto* l = new QHBoxLayout(kart);
    l->setContentsMargins(olc(10), 0, olc(10), 0);
    l->setSpacing(olc(10));
    auto* baslik = etiket(a.baslik, yazi(SEGOE, 11, true), kart);
    baslik->setObjectName(QStringLiteral("kart_baslik"));
    renk_ver(baslik, renk::MAVI);
    l->addWidget(baslik);
    if (!a.suc.isEmpty()) {
        auto* suc = etiket(a.suc, yazi(SEGOE, 10), kart);
        suc->setObjectName(QStringLiteral("kart_suc"));
        renk_ver(suc, ana_renk::KART_SUC);
        suc->setMinimumWidth(0);
        // The text claims no width of its own, so a long one is cut off instead of pushing the
        // badge out of the card.
        suc->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        l->addWidget(suc, 1);
    } else {
        l->addStretch(1);
    }
    auto* rozet = etiket(a.rozet(), yazi(SEGOE, 9, true), kart);
    rozet->setObjectName(QStringLiteral("kart_rozet"));
    rozet->setAlignment(Qt::AlignCenter);
    // Mediation badges have one width and so line up below each other; in the other mode the width
    // follows the text.
    if (model.mod().mod == CalismaModu::Arabuluculuk) {
        rozet->setFixedSize(olc(60), olc(22));
    } else {
        rozet->setFixedHeight(olc(22));
    }
    rozet->setStyleSheet(
        QStringLiteral("color: %1; background: %2; border-radius: %3px; padding: 0 %4px;")
            .arg(renk::BEYAZ.metin(), (a.acik ? ana_renk::ROZET_AKTIF : ana_renk::ROZET_ARSIV).metin())
            .arg(olc(6))
            .arg(olc(6)));
    l->addWidget(rozet, 0, Qt::AlignVCenter);
    // Collected after the labels have been created, so that they carry the file id and the filter
    // too and a press on a label opens the file.
    QList<QWidget*> parcalar = kart->findChildren<QWidget*>();
    parcalar.append(kart);
    for (QWidget* w : std::as_const(parcalar)) {
        w->setProperty("arama_karti", a.id);
        w->installEventFilter(this);
    }
    arama_klavyesi->izle(kart);
    search_result_cards.append(kart);
    kart->show();
}

void ModAnaSayfasi::kart_boya(QFrame* kart) {
    // Under the pointer or chosen by the keyboard: the lighter surface; chosen: ringed as well. The cards
    // are dark in both appearances, so the ring takes the dark appearance's focus colour.
    const bool secili = kart->hasFocus();
    const bool acik = secili || kart->property("uzerinde").toBool();
    // The width is the last argument and fills %4: 1 normally, and the scaled 2 but at least 2 for
    // the chosen card.
    kart->setStyleSheet(
        QStringLiteral("QFrame#arama_karti { background: %1; border: %4px solid %2; border-radius: %3px; }")
            .arg((acik ? ana_renk::KART_UZERI : ana_renk::KART).metin(),
                 secili ? ODAK_HALKASI.renk(true) : renk::MAVI.metin())
            .arg(olc(8))
            .arg(secili ? std::max(2, olc(2)) : 1));
}

void ModAnaSayfasi::karti_ac(qint64 id) {
    // The cards are destroyed by the opening: leave the event first.
    // A failure is printed ("Hata oluştu: " on the mediation page), never shown as a box.
    const QString baglam =
        model.mod().mod == CalismaModu::Arabuluculuk ? QStringLiteral("Hata oluştu") : QString();
    QTimer::singleShot(0, this,
                       [this, id, baglam] { korumali([this, id] { karta_tiklandi(id); }, baglam, false); });
}

void ModAnaSayfasi::arama_kartlarini_yerlestir() {
    // feed_frame's filter is installed before the search box is created, so a resize could arrive
    // here without one.
    if (search_entry == nullptr) {
        return;
    }
    const int x = olc(15);
    // The width is 95 percent of the panel, but no more than leaves the margin x on both sides. At
    // scale 1, where x is 15, a panel of 400 gives min(380, 370) = 370, and one of 800 gives
    // min(760, 770) = 760.
    const int genislik = static_cast<int>(feed_frame->width() * 0.95);
    // The cards start just below the search box; mapTo converts its lower edge into feed_frame's
    // coordinates.
    const int ust = search_entry->mapTo(feed_frame, QPoint(0, search_entry->height())).y() + olc(10);
    for (QFrame* k : std::as_const(search_result_cards)) {
        const int sira = k->property("sira").toInt();
        // Cards are 40 high and 45 apart, which leaves a gap of 5. At scale 1, the third card,
        // with number 2, begins 90 below the first.
        k->setGeometry(x, ust + olc(45) * sira, std::min(genislik, feed_frame->width() - 2 * x), olc(40));
        k->raise();
    }
    if (search_results_overlay != nullptr) {
        // Makes the layout take in a label added a moment ago, so that the height hint used below
        // includes it.
        search_results_overlay->layout()->activate();
        search_results_overlay->setGeometry(x, ust, std::min(genislik, feed_frame->width() - 2 * x),
                                            search_results_overlay->layout()->sizeHint().height());
    }
}

// Puts the search back to its empty state before leaving, so that the page has no old results on
// return. The overlay is hidden by hand because clear() does not trigger live_search.
void ModAnaSayfasi::karta_tiklandi(qint64 id) {
    _clear_search_results();
    search_entry->clear();
    if (search_results_overlay != nullptr) {
        search_results_overlay->hide();
    }
    if (controller != nullptr) {
        controller->show_frame(model.mod().dosya_detay, model.detay_verisi(id).veri());
    }
}

} // namespace mirvelta::ui

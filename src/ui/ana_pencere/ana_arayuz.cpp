// UzlastirmaApp: the window frame, the top bar with its floating menus, the pages and navigation.
#include "uzlastirma_app.h"

#include "kayan_yazi.h"

#include "core/sabitler.h"
#include "core/sozluk/saat.h"
#include "kayitlar.h"
#include "menu_tablosu.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/bilesenler/emoji_stili.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/modern_modal.h"
#include "ui/bilesenler/renkler.h"
#include "ui/bilesenler/tema.h"
#include "sayfa_tablosu.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <typeinfo>

namespace mirvelta::ui {

namespace {

// A page inside its scroll area: the page fills the area and scrolls once the window is smaller than
// the page's minimum size; the top bar and the notice bar stay where they are.
QScrollArea* sayfa_kaydirma_alani(QWidget* page, QWidget* ust) {
    // The area takes the page over as its widget and deletes it with itself. sayfa_kabi() finds
    // the area again from the page.
    auto* alan = new QScrollArea(ust);
    alan->setObjectName(QStringLiteral("sayfa_kaydirma"));
    alan->setFrameShape(QFrame::NoFrame);
    alan->setWidgetResizable(true);
    // The area itself is no stop for the Tab key; the focus goes to the widgets of the page.
    alan->setFocusPolicy(Qt::NoFocus);
    alan->setWidget(page);
    return alan;
}

// Names of the dynamic properties by which eventFilter() tells the watched widgets apart: the role
// is "nav", "menu" or "menu_ogesi", and a "nav" button also carries its menu key.
const char* ROL = "mirvelta_rol";
const char* ANAHTAR = "menu_key";

// `ek` goes into the normal state after "border: none", so a border given there wins. The arg()
// calls fill the lowest markers still open, so their order has to follow the numbers: %1 to %3
// first, then the radius, then `ek`.
QString dugme_stili(const QString& zemin, const QString& yazi_rengi, const QString& uzeri, int yaricap,
                    const QString& ek = {}) {
    return QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %4px; %5 }"
                          "QPushButton:hover { background: %3; }")
        .arg(zemin, yazi_rengi, uzeri)
        .arg(yaricap)
        .arg(ek);
}

// The ring of a top-bar button under the keyboard's focus; the bar is dark in both appearances.
QString odak_halkasi() {
    return QStringLiteral("QPushButton:focus { border: %1px solid %2; outline: none; }")
        .arg(std::max(2, olc(2)))
        .arg(ODAK_HALKASI.renk(true));
}

// Caps the radius at half the height, where the ends are fully round. At a scale of 1, (20, 32)
// gives 16 and (15, 28) gives 14.
int yaricap(int istenen, int yukseklik) {
    return std::min(olc(istenen), olc(yukseklik) / 2);
}

// A button text shown as written ("&" is no shortcut mark).
QString dugme_metni(const QString& metin) {
    return QString(metin).replace(u'&', QStringLiteral("&&"));
}

} // namespace

// Runs the body of a menu handler and turns an exception into a log entry and a message, because
// Qt does not support exceptions passing through its event dispatch. A `return` in the body leaves
// just the lambda, so statements after the guarded call still run.
template <typename F> void UzlastirmaApp::menu_korumali(const QString& yer, F&& is) {
    try {
        is();
    } catch (const std::exception& e) {
        _menu_hata_log(yer, e);
    } catch (...) {
        _menu_hata_log(yer, std::runtime_error("bilinmeyen hata"));
    }
}

// --- frame ------------------------------------------------------------------------------------------

void UzlastirmaApp::setup_main_interface() {
    // The order matters here: the bars and the container come first, then the navigation state and
    // the hover timers, then the pages, which need the container as their parent. The clock and
    // the logo position come last, once the widgets they work on exist.
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);

    top_bar = new QFrame(this);
    top_bar->setObjectName(QStringLiteral("top_bar"));
    top_bar->setFixedHeight(olc(65));
    top_bar->setStyleSheet(renkli(QStringLiteral("#top_bar { background: {UST_CUBUK}; }")));
    // The logo box is in no layout of the bar, so eventFilter() watches the bar's resizes and
    // places the logo again.
    top_bar->installEventFilter(this);
    dikey->addWidget(top_bar);

    auto* sira = new QHBoxLayout(top_bar);
    sira->setContentsMargins(olc(20), 0, olc(20), 0);
    sira->setSpacing(0);
    // The widths are unscaled; create_top_nav_btn() scales them. The key names the button, picks
    // its menu and finds it in nav_buttons.
    for (const auto& [metin, anahtar, genislik] :
         {std::tuple{QStringLiteral("🏠"), QStringLiteral("home"), 50},
          std::tuple{QStringLiteral("DOSYA İŞLEMLERİ"), QStringLiteral("files"), 160},
          std::tuple{QStringLiteral("ARAÇLAR & NOTLAR"), QStringLiteral("tools"), 170},
          std::tuple{QStringLiteral("YÖNETİM & AYARLAR"), QStringLiteral("settings"), 180}}) {
        QPushButton* d = create_top_nav_btn(metin, anahtar, genislik);
        sira->addSpacing(olc(5));
        sira->addWidget(d);
        sira->addSpacing(olc(5));
    }
    sira->addStretch(1);

    auto* drive = new QPushButton(QStringLiteral("☁️ Drive İşlemleri"), top_bar);
    drive->setObjectName(QStringLiteral("btn_drive"));
    drive->setFixedSize(olc(140), olc(28));
    drive->setFont(yazi(QStringLiteral("Segoe UI"), 10, true));
    // The bar starts without keyboard focus; ust_cubuk_klavyesi() opens it to Tab when a page is
    // shown, finding this button by its object name.
    drive->setFocusPolicy(Qt::NoFocus);
    drive->setStyleSheet(
        dugme_stili(QString(renk::DRIVE), QString(renk::BEYAZ), QString(renk::DRIVE_UZERI), yaricap(15, 28)) +
        odak_halkasi());
    btn_drive = drive;
    connect(drive, &QPushButton::clicked, this, &UzlastirmaApp::_drive_islemleri_popup);
    sira->addSpacing(olc(5));
    sira->addWidget(drive);
    sira->addSpacing(olc(5));

    lbl_clock = new QLabel(top_bar);
    lbl_clock->setObjectName(QStringLiteral("lbl_clock"));
    lbl_clock->setFont(yazi(QStringLiteral("Consolas"), 12, true));
    lbl_clock->setText(QStringLiteral("📅 00.00.0000   🕒 00:00:00"));
    // The text height plus the padding above and below, needed to cap the corner radius. At a
    // scale of 1, a font height of 19 gives 19 + 8 = 27, and the radius becomes min(18, 13) = 13.
    const int saat_yuksekligi = lbl_clock->fontMetrics().height() + 2 * olc(4);
    lbl_clock->setStyleSheet(
        renkli(QStringLiteral(
                   "color: {BEYAZ}; background: {KOYU_DUGME}; border-radius: %1px; padding: %2px %3px;"))
            .arg(std::min(olc(18), saat_yuksekligi / 2))
            .arg(olc(4))
            .arg(olc(14)));
    lbl_clock->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    sira->addSpacing(olc(15));
    sira->addWidget(lbl_clock, 0, Qt::AlignVCenter);
    sira->addSpacing(olc(15));

    auto* mod = new QPushButton(QStringLiteral("MOD DEĞİŞTİR"), top_bar);
    mod->setObjectName(QStringLiteral("btn_mod_degistir"));
    mod->setFixedSize(olc(100), olc(28));
    mod->setFont(yazi(QStringLiteral("Segoe UI"), 11, true));
    mod->setFocusPolicy(Qt::NoFocus);
    mod->setStyleSheet(dugme_stili(QString(renk::KOYU_DUGME), QString(renk::BEYAZ),
                                   QString(renk::KOYU_DUGME_UZERI), yaricap(15, 28)) +
                       odak_halkasi());
    connect(mod, &QPushButton::clicked, this, &UzlastirmaApp::mod_degistir);
    sira->addSpacing(olc(5));
    sira->addWidget(mod);
    sira->addSpacing(olc(5));

    auto* cikis = new QPushButton(QStringLiteral("ÇIKIŞ"), top_bar);
    cikis->setObjectName(QStringLiteral("btn_cikis"));
    cikis->setFixedSize(olc(70), olc(28));
    cikis->setFont(yazi(QStringLiteral("Segoe UI"), 11, true));
    cikis->setFocusPolicy(Qt::NoFocus);
    // The border passed as the last argument overrides the "border: none" of the common style, and
    // the focus ring replaces it in turn while the button has the keyboard.
    cikis->setStyleSheet(
        dugme_stili(QStringLiteral("transparent"), QString(renk::CIKIS_DUGMESI),
                    QString(renk::CIKIS_DUGMESI_UZERI), yaricap(15, 28),
                    renkli(QStringLiteral("border: %1px solid {CIKIS_DUGMESI};")).arg(std::max(1, olc(2)))) +
        odak_halkasi());
    connect(cikis, &QPushButton::clicked, this, &UzlastirmaApp::cikis_onay);
    sira->addSpacing(olc(5));
    sira->addWidget(cikis);
    sira->addSpacing(olc(5));

    // The logo text sits in the middle of the bar, whatever the widths of the two sides.
    logo_kutusu_ = new QWidget(top_bar);
    // The box is raised above the bar's other children, so it must let mouse events through to
    // whatever lies under it.
    logo_kutusu_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* logo = new QHBoxLayout(logo_kutusu_);
    logo->setContentsMargins(0, 0, 0, 0);
    logo->setSpacing(0);
    for (const auto& [parca, renk] : {std::pair{QStringLiteral("MI"), QString(renk::MAVI)},
                                      std::pair{QStringLiteral("RVELTA"), QString(renk::BEYAZ)}}) {
        auto* l = new QLabel(parca, logo_kutusu_);
        l->setFont(yazi(QStringLiteral("Segoe UI"), 28, true));
        l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(renk));
        logo->addWidget(l);
    }
    logo_kutusu_->adjustSize();

    notice_frame = new QFrame(this);
    notice_frame->setObjectName(QStringLiteral("notice_frame"));
    notice_frame->setFixedHeight(olc(28));
    notice_frame->setStyleSheet(renkli(QStringLiteral("#notice_frame { background: {DUYURU_BANDI}; }")));
    dikey->addWidget(notice_frame);
    baslat_duyuru_sistemi();

    container = new QStackedWidget(this);
    container->setObjectName(QStringLiteral("container"));
    container->setContentsMargins(0, 0, 0, 0);
    // Every scroll bar of the pages in the theme's colours: a page whose style sheet reaches its scroll
    // bars would otherwise have them drawn in the toolkit's light-grey look in the dark appearance too.
    Tema::ornek().bagla(container, [c = container](bool koyu) { c->setStyleSheet(kaydirma_cubugu_stili(koyu)); });
    // The bars above have fixed heights; the stretch gives the container what is left of the
    // window.
    dikey->addWidget(container, 1);

    // Puts navigation into its starting state: no open menu, no on_show() waiting and no lock.
    _floating_menu_kapat();
    aktif_key.clear();
    if (pending_on_show_id) {
        pending_on_show_id->stop();
        pending_on_show_id->deleteLater();
        pending_on_show_id = nullptr;
    }
    _nav_lock = false;

    // Opening and closing by hover are both delayed. The key is read when the timer fires, so the
    // button entered last decides which menu opens. The hover handlers use both timers without a
    // null check, so these have to exist before the first mouse event arrives.
    _hover_open_timer = new QTimer(this);
    _hover_open_timer->setSingleShot(true);
    connect(_hover_open_timer, &QTimer::timeout, this, [this] { _do_hover_open(hover_key_); });
    _hover_close_timer = new QTimer(this);
    _hover_close_timer->setSingleShot(true);
    connect(_hover_close_timer, &QTimer::timeout, this, &UzlastirmaApp::_floating_menu_kapat);

    create_frames();

    connect(qApp, &QApplication::focusChanged, this, &UzlastirmaApp::odak_degisti);

    saat_zamanlayici_ = new QTimer(this);
    connect(saat_zamanlayici_, &QTimer::timeout, this, &UzlastirmaApp::update_clock);
    // Written once by hand, since the timer's first tick comes a full interval later and the label
    // would show zeros until then.
    update_clock();
    saat_zamanlayici_->start(gecikme::SAAT_ARALIGI);
    // The first placement; later ones follow from the bar's resize events.
    logo_ortala();
}

// Makes one menu button and registers it in nav_buttons, through which the click handler, the
// hover code, the key code and the logo placement find it again.
QPushButton* UzlastirmaApp::create_top_nav_btn(const QString& text, const QString& menu_key, int width) {
    auto* d = new QPushButton(dugme_metni(text), top_bar);
    d->setObjectName(QStringLiteral("nav_") + menu_key);
    d->setProperty(ROL, QStringLiteral("nav"));
    d->setProperty(ANAHTAR, menu_key);
    d->setFixedSize(olc(width), olc(32));
    // toUcs4() counts code points rather than UTF-16 units. The house icon counts as 1 and gets
    // size 16; "DOSYA İŞLEMLERİ" counts as 15 and gets size 12.
    d->setFont(yazi(QStringLiteral("Segoe UI"), text.toUcs4().size() < 5 ? 16 : 12, true));
    d->setFocusPolicy(Qt::NoFocus);
    d->setCursor(Qt::PointingHandCursor);
    yazi_tipi_ve_renkleri(d, menu_key == _aktif_nav_key);
    connect(d, &QPushButton::clicked, this,
            [this, menu_key] { switch_main_tab(menu_key, nav_buttons.value(menu_key)); });
    // The home button opens no menu, so its hover and key events need no watching.
    if (menu_key != QLatin1String("home")) {
        d->installEventFilter(this);
    }
    nav_buttons.insert(menu_key, d);
    return d;
}

// Replaces the button's whole style sheet, so the focus ring has to be added again each time. An
// inactive button is transparent and shows the bar's colour.
void UzlastirmaApp::yazi_tipi_ve_renkleri(QPushButton* b, bool aktif) {
    b->setStyleSheet(dugme_stili(aktif ? QString(renk::NAV_AKTIF) : QStringLiteral("transparent"),
                                 aktif ? QString(renk::BEYAZ) : QString(renk::NAV_PASIF_YAZI),
                                 QString(renk::NAV_UZERI), yaricap(20, 32)) +
                     odak_halkasi());
}

// Opens the top bar to the Tab key or closes it. show_frame() closes it while the mode page covers
// the bar, as Tab would otherwise reach buttons the user cannot see.
void UzlastirmaApp::ust_cubuk_klavyesi(bool acik) {
    QList<QPushButton*> dugmeler = nav_buttons.values();
    for (const char* ad : {"btn_drive", "btn_mod_degistir", "btn_cikis"}) {
        // The names must match the object names given in setup_main_interface(); a button that is
        // not found is skipped.
        if (auto* d = top_bar != nullptr ? top_bar->findChild<QPushButton*>(QLatin1String(ad)) : nullptr) {
            dugmeler << d;
        }
    }
    for (QPushButton* d : std::as_const(dugmeler)) {
        // Tab only: a click keeps the focus where it was. Enter presses it as Space does.
        d->setFocusPolicy(acik ? Qt::TabFocus : Qt::NoFocus);
        d->setAutoDefault(true);
        // A changed focus policy does not take away a focus already held. Without this, the button
        // that led to the mode page would go on receiving keys beneath it.
        if (!acik && d->hasFocus()) {
            d->clearFocus();
        }
    }
}

void UzlastirmaApp::logo_ortala() {
    if (logo_kutusu_ == nullptr || top_bar == nullptr) {
        return;
    }
    logo_kutusu_->adjustSize();
    const int genislik = logo_kutusu_->width();
    const int y = (top_bar->height() - logo_kutusu_->height()) / 2;
    // The free band between the menu buttons and the buttons on the right: the logo sits in the middle
    // of the bar when it fits there, else in the middle of the band, and goes when the band is too narrow.
    int sol = 0;
    for (QPushButton* d : std::as_const(nav_buttons)) {
        // QRect::right() is the last column inside the button, so one more gives the first free
        // one.
        sol = std::max(sol, d->geometry().right() + 1);
    }
    const int sag = btn_drive != nullptr ? btn_drive->geometry().left() : top_bar->width();
    const int pay = olc(10);
    // With a bar of 1400, a logo of 140, a right edge at 1000 and a margin of 10, the centre gives
    // x = 630. Menu buttons ending at 600 leave it there. If they end at 650, 630 is below 660 and
    // the logo moves to 650 + (1000 - 650 - 140) / 2 = 755.
    int x = (top_bar->width() - genislik) / 2;
    if (x < sol + pay || x + genislik > sag - pay) {
        x = sol + (sag - sol - genislik) / 2;
    }
    // The margin counts on both sides: a logo of 140 with a margin of 10 needs a band of at least
    // 160.
    const bool sigar = sag - sol >= genislik + 2 * pay;
    logo_kutusu_->setVisible(sigar);
    logo_kutusu_->move(x, y);
    logo_kutusu_->raise();
}

void UzlastirmaApp::update_clock() {
    // Once the program is no longer running, the first tick stops the timer, and the label is not
    // touched again.
    if (!is_running || lbl_clock == nullptr) {
        if (saat_zamanlayici_ != nullptr) {
            saat_zamanlayici_->stop();
        }
        return;
    }
    const QDateTime simdi = saat().simdi();
    lbl_clock->setText(QStringLiteral("📅 ") + simdi.toString(QStringLiteral("dd.MM.yyyy")) +
                       QStringLiteral("   🕒 ") + simdi.toString(QStringLiteral("HH:mm:ss")));
}

// --- pages ------------------------------------------------------------------------------------------

void UzlastirmaApp::create_frames() {
    // Each page is built in its own try block, so one that fails costs a warning and not the pages
    // after it. It is then absent from `frames`, and show_frame() does nothing for its key.
    for (const SayfaTanimi& u : sayfa_tablosu()) {
        try {
            // The mode page covers the top bar too, so its parent is the window itself; the other
            // pages live in the container.
            QWidget* ust = u.anahtar == sayfa::GirisSecimEkrani ? static_cast<QWidget*>(this) : container;
            sayfa_kaydet(u.anahtar, u.uret(ust, this));
        } catch (const std::exception& e) {
            qWarning().noquote() << QStringLiteral("Hata - ") + u.anahtar +
                                        QStringLiteral(" oluşturulamadı: ") + QString::fromUtf8(e.what());
        } catch (...) {
            qWarning().noquote() << QStringLiteral("Hata - ") + u.anahtar +
                                        QStringLiteral(" oluşturulamadı: bilinmeyen hata");
        }
    }
}

// Registers a page under its key, replacing another page that held the key. A null page is ignored
// and leaves the earlier entry in place.
void UzlastirmaApp::sayfa_kaydet(const SayfaAnahtari& anahtar, Sayfa* page) {
    if (page == nullptr) {
        return;
    }
    if (QWidget* eski = frames.value(anahtar)) {
        if (eski != page) {
            // For a page in the container this is its scroll area, which takes the page with it
            // when deleted. For the mode page it is the page itself.
            QWidget* kab = sayfa_kabi(eski);
            if (container != nullptr && kab != eski) {
                container->removeWidget(kab);
            }
            // removeWidget() does not delete anything. The deletion waits for the event loop, so a
            // page whose own code is still running is not destroyed under it.
            kab->deleteLater();
        }
    }
    if (anahtar == sayfa::GirisSecimEkrani) {
        page->setParent(this);
        page->setGeometry(rect());
        // Hidden until show_frame() asks for it, as it would otherwise lie over the main
        // interface.
        page->hide();
    } else if (container != nullptr) {
        page->setContentsMargins(0, 0, 0, 0);
        container->addWidget(sayfa_kaydirma_alani(page, container));
    }
    // Overwrites the old pointer, so `frames` does not keep a page that is about to be deleted.
    frames.insert(anahtar, page);
}

// Gives the widget that stands for the page in the container. A page's direct parent is the scroll
// area's viewport, not the area, so the search climbs until it finds the area whose widget is this
// page. A page without such an area, like the mode page, is its own wrapper.
QWidget* UzlastirmaApp::sayfa_kabi(QWidget* page) const {
    if (page == nullptr) {
        return nullptr;
    }
    for (QWidget* w = page->parentWidget(); w != nullptr && w != container; w = w->parentWidget()) {
        if (auto* alan = qobject_cast<QScrollArea*>(w); alan != nullptr && alan->widget() == page) {
            return alan;
        }
    }
    return page;
}

QString UzlastirmaApp::gorunen_sayfa() const {
    // Asked first, because the container keeps its current page while the mode page lies over it.
    QWidget* giris = frames.value(sayfa::GirisSecimEkrani);
    // isVisibleTo() ignores whether the window itself is shown, so the answer also holds while the
    // window is hidden.
    if (giris != nullptr && giris->isVisibleTo(const_cast<UzlastirmaApp*>(this))) {
        return sayfa::GirisSecimEkrani;
    }
    if (container == nullptr) {
        return {};
    }
    // The stack holds scroll areas, so the pages are compared by their wrappers. The result is an
    // empty key when none matches.
    QWidget* w = container->currentWidget();
    for (auto it = frames.constBegin(); it != frames.constEnd(); ++it) {
        if (w != nullptr && it.value() != nullptr && sayfa_kabi(it.value()) == w) {
            return it.key();
        }
    }
    return {};
}

// The common way to a page: it closes the open menu, brings the page forward, plans the page's
// on_show() and, for the two home pages, locks navigation for a moment. A request during the lock
// is dropped, not queued.
void UzlastirmaApp::show_frame(const SayfaAnahtari& page_name, const GecisVerisi& data) {
    if (_nav_lock) {
        return;
    }
    try {
        _floating_menu_kapat();
    } catch (...) {
    }
    // A guarded pointer, because the timer below may fire after the page has been replaced and
    // deleted. An unknown key gives null and leaves the current page as it is.
    QPointer<Sayfa> page = frames.value(page_name);
    if (!page) {
        return;
    }
    try {
        if (page_name != sayfa::GirisSecimEkrani) {
            adirarei_baslat();
        }
        // Open overlay cards, in their stacking order: they stay above whatever is raised here.
        QList<QPointer<QWidget>> kartlar;
        for (QObject* c : children()) {
            if (auto* m = qobject_cast<ModernModal*>(c); m != nullptr && !m->kapatildi()) {
                kartlar << QPointer<QWidget>(m);
            }
        }
        // Runs when the try block is left, after an exception as well. Each raise() puts a card on
        // top of the ones before it, so going through the list in order restores the stacking.
        const auto kartlari_ustte_tut = qScopeGuard([&kartlar] {
            for (const QPointer<QWidget>& k : kartlar) {
                if (k) {
                    k->raise();
                }
            }
        });
        if (page_name == sayfa::GirisSecimEkrani) {
            setWindowTitle(QStringLiteral("Mirvelta - Giriş"));
            // The pages and the top bar under the mode page take no keyboard focus while it covers them.
            if (container != nullptr) {
                container->setEnabled(false);
            }
            ust_cubuk_klavyesi(false);
            // The mode page is in no layout, so it gets the window's present size here and in
            // resizeEvent().
            page->setGeometry(rect());
            page->show();
            page->raise();
        } else {
            setWindowTitle(QStringLiteral("Mirvelta - ") + mod_metni(calisma_modu) + QStringLiteral(" Modu"));
            if (top_bar != nullptr) {
                top_bar->raise();
            }
            if (notice_frame != nullptr) {
                notice_frame->raise();
            }
            // The notices are loaded once the canvas has a usable width and has not started yet,
            // so later page changes do not load them again.
            if (marquee_canvas && marquee_canvas->width() > 50 && !marquee_canvas->basladi()) {
                _duyuru_icerigini_yukle();
            }
            if (QWidget* giris = frames.value(sayfa::GirisSecimEkrani)) {
                giris->lower();
                giris->hide();
            }
            if (container != nullptr) {
                container->setEnabled(true);
                // The stack knows the scroll area and not the page inside it, so the wrapper has
                // to be passed.
                container->setCurrentWidget(sayfa_kabi(page));
            }
            ust_cubuk_klavyesi(true);
        }
        // on_show() runs after a short delay, outside this call. If another page with such a hook
        // is shown within the delay, the earlier timer is stopped and the page that was merely
        // passed through does not run its on_show().
        if (page->on_show_kancasi()) {
            if (pending_on_show_id) {
                pending_on_show_id->stop();
                pending_on_show_id->deleteLater();
            }
            auto* zamanlayici = new QTimer(this);
            zamanlayici->setSingleShot(true);
            zamanlayici->setTimerType(Qt::PreciseTimer);
            pending_on_show_id = zamanlayici;
            connect(zamanlayici, &QTimer::timeout, this, [this, zamanlayici, page, data] {
                // A newer page may already have put its own timer here, and that one must stay
                // cancellable.
                if (pending_on_show_id == zamanlayici) {
                    pending_on_show_id = nullptr;
                }
                zamanlayici->deleteLater();
                // The page may have been deleted during the delay. An exception from on_show() is
                // dropped, so it does not reach Qt's event loop.
                if (page) {
                    try {
                        page->on_show(data);
                    } catch (...) {
                    }
                }
            });
            zamanlayici->start(gecikme::ON_SHOW_GECIKMESI);
        }
        // While the lock is set, show_frame(), switch_main_tab() and the menu commands return
        // without effect, so a quick second click cannot navigate away at once.
        if (page_name == sayfa::UzlastirmaAnaSayfa || page_name == sayfa::ArabuluculukAnaSayfa) {
            _nav_lock = true;
            nav_kilit_zamanlayici_->start(gecikme::NAV_KILIDI);
        }
    } catch (...) {
    }
}

void UzlastirmaApp::_nav_lock_kaldir() {
    _nav_lock = false;
}

void UzlastirmaApp::mod_degistir() {
    show_frame(sayfa::GirisSecimEkrani);
}

// --- floating menus ---------------------------------------------------------------------------------

void UzlastirmaApp::switch_main_tab(const QString& menu_key, QPushButton* clicked_btn) {
    // Clicks, hover and the arrow keys all come through here. The button is marked as active
    // first, then an open menu is kept or closed, and then either the home page is shown or the
    // button's menu opens.
    menu_korumali(QStringLiteral("switch_main_tab"), [&] {
        if (_nav_lock || clicked_btn == nullptr) {
            return;
        }
        _aktif_nav_key = menu_key;
        for (auto it = nav_buttons.constBegin(); it != nav_buttons.constEnd(); ++it) {
            yazi_tipi_ve_renkleri(it.value(), it.key() == menu_key);
        }
        if (!_floating_menus.isEmpty()) {
            // A click on the button whose menu the hover has just opened keeps that menu open.
            if (aktif_key == menu_key && floating_menu) {
                // The pointer may have left and come back, so a planned closing is cancelled along
                // with keeping the menu.
                _hover_close_timer->stop();
                return;
            }
            _floating_menu_kapat();
        }
        if (menu_key == QLatin1String("home")) {
            const SayfaAnahtari& ana = mod_tanimi(calisma_modu).ana_sayfa;
            show_frame(ana);
            // show_frame() can return without showing anything, for instance when the page could
            // not be built, so the default view is restored just on a page that is really on
            // screen.
            if (Sayfa* p = frames.value(ana); p != nullptr && p->isVisible()) {
                p->show_default_view();
            }
            return;
        }
        menu_ac(menu_key, clicked_btn);
    });
}

void UzlastirmaApp::menu_ac(const QString& menu_key, QPushButton* dugme) {
    // The order is fixed: creating sets the window and its position, filling gives it entries,
    // size, mask and place, and showing comes last so that the menu does not appear empty or
    // elsewhere first.
    yuzen_menu_olustur(menu_key, dugme);
    fill_floating_menu(menu_key);
    floating_menu->show();
}

QWidget* UzlastirmaApp::yuzen_menu_olustur(const QString& menu_key, QPushButton* dugme) {
    // The menu is a window of its own and needs screen coordinates. It opens 2 pixels below the
    // button: a height of 32 gives the local point (0, 34).
    menu_konumu = dugme->mapToGlobal(QPoint(0, dugme->height() + 2));
    // The key stays set after the menu closes, so a test for an open menu has to look at
    // floating_menu as well.
    aktif_key = menu_key;

    // The menu floats above the other windows and asks for no focus, so the keyboard stays on the
    // main window while the mouse uses the menu.
    auto* pencere = new QWidget(this, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                          Qt::WindowDoesNotAcceptFocus);
    pencere->setObjectName(QStringLiteral("floating_menu"));
    pencere->setProperty(ROL, QStringLiteral("menu"));
    pencere->setAttribute(Qt::WA_ShowWithoutActivating);
    pencere->setAttribute(Qt::WA_StyledBackground);
    pencere->setStyleSheet(
        renkli(QStringLiteral("#floating_menu { background: {MENU_ZEMIN}; }"
                              "#floating_menu_inner { background: {MENU_ZEMIN}; border: %1px solid {MAVI};"
                              " border-radius: %2px; }"))
            .arg(std::max(1, olc(2)))
            .arg(olc(12)));
    auto* dis = new QVBoxLayout(pencere);
    dis->setContentsMargins(1, 1, 1, 1);
    auto* ic = new QFrame(pencere);
    ic->setObjectName(QStringLiteral("floating_menu_inner"));
    dis->addWidget(ic);
    // Through this filter, entering the menu stops the closing timer and leaving it starts one.
    pencere->installEventFilter(this);

    _floating_menus.append(pencere);
    floating_menu = pencere;
    floating_menu_inner = ic;
    return pencere;
}

QPushButton* UzlastirmaApp::menu_ogesi(const QString& metin, QWidget* ust) {
    auto* d = new QPushButton(dugme_metni(metin), ust);
    d->setProperty(ROL, QStringLiteral("menu_ogesi"));
    d->setFixedHeight(olc(32));
    d->setFont(yazi(QStringLiteral("Segoe UI"), 11));
    d->setFocusPolicy(Qt::NoFocus);
    d->setCursor(Qt::PointingHandCursor);
    // The `secili` property gives the entry chosen by keyboard the same look as the one under the
    // mouse; menu_ogesi_sec() sets it.
    d->setStyleSheet(
        renkli(QStringLiteral("QPushButton { background: transparent; color: {BEYAZ}; border: none;"
                              " border-radius: %1px; text-align: left; padding-left: %2px; }"
                              "QPushButton:hover, QPushButton[secili=\"true\"] { background: {MAVI}; }"))
            .arg(olc(6))
            .arg(olc(6)));
    d->installEventFilter(this);
    return d;
}

void UzlastirmaApp::fill_floating_menu(const QString& menu_key) {
    menu_korumali(QStringLiteral("fill_floating_menu"), [&] {
        if (!floating_menu || !floating_menu_inner) {
            return;
        }
        QWidget* ic = floating_menu_inner;
        // A widget accepts no second layout while it has one, so the old one goes before a new one
        // is made. Deleting a layout leaves its widgets alive, hence the loop after it.
        delete ic->layout();
        for (QWidget* cocuk : ic->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            delete cocuk;
        }
        const QList<MenuOgesi> ogeler = menu_ogeleri(menu_key, calisma_modu);
        auto* dikey = new QVBoxLayout(ic);
        dikey->setContentsMargins(olc(8), olc(5), olc(8), olc(5));
        dikey->setSpacing(olc(2));
        for (const MenuOgesi& o : ogeler) {
            QPushButton* d = menu_ogesi(o.metin, ic);
            // Target and data are copied into the handler, because the list of entries ends with
            // this call while the buttons live on.
            connect(d, &QPushButton::clicked, this,
                    [this, hedef = o.hedef, veri = o.veri] { execute_menu_command(hedef, veri); });
            dikey->addWidget(d);
        }
        dikey->addStretch(1);
        const QSize boyut = menu_boyutu(ogeler);
        // The rule's width, or wider when the font in use needs it, so that no entry is cut off.
        int gereken = 0;
        // Must match the font menu_ogesi() sets, or the measured width is wrong.
        const QFont olcu_yazisi = yazi(QStringLiteral("Segoe UI"), 11);
        for (const MenuOgesi& o : ogeler) {
            // entry margins, the text's left padding, the frame's border and the window's edge
            gereken =
                std::max(gereken, static_cast<int>(std::ceil(emoji_metin_genisligi(o.metin, olcu_yazisi))) +
                                      2 * olc(8) + olc(6) + 2 * olc(2) + 2);
        }
        // At a scale of 1, a longest entry of 200.4 pixels needs 201 + 16 + 6 + 4 + 2 = 229, so a
        // rule width of 220 becomes 229. The size has to be set before the mask, which is cut from
        // the window's rectangle.
        floating_menu->setFixedSize(std::max(olc(boyut.width()), gereken), olc(boyut.height()));
        // The window's corners outside the rounded frame are cut away, so no square of the menu's colour
        // shows behind them.
        QPainterPath yol;
        // The radius is the inner frame's plus the 1-pixel margin that the outer layout leaves
        // around that frame.
        yol.addRoundedRect(QRectF(floating_menu->rect()), olc(12) + 1, olc(12) + 1);
        floating_menu->setMask(QRegion(yol.toFillPolygon().toPolygon()));
        floating_menu->move(menu_konumu);
    });
}

void UzlastirmaApp::execute_menu_command(const QString& page, const GecisVerisi& data) {
    // The command waits for the next turn of the event loop, so the clicked entry has finished its
    // own event before its menu is closed. With `this` as context, the call lapses if the window
    // is destroyed first.
    QTimer::singleShot(0, this, [this, page, data] {
        menu_korumali(QStringLiteral("execute_menu_command"), [&] {
            // Checked when the command runs and not at the click, since the lock can be set in
            // between.
            if (_nav_lock) {
                return;
            }
            _floating_menu_kapat();
            // This target is a command and not a page, so it must not reach show_frame().
            if (page == HEDEF_AI_TOGGLE) {
                // The chat window belongs to the chat asdiraret; without it there is nothing to open.
                if (global_adirare) {
                    ozel_sohbet_ac();
                }
                return;
            }
            show_frame(page, data);
        });
    });
}

void UzlastirmaApp::_floating_menu_kapat() {
    // The members are cleared before any window is hidden. Events caused by hiding may call this
    // function again, and they then find no menu left to close. A call without an open menu does
    // nothing.
    const QList<QPointer<QWidget>> kopya = _floating_menus;
    _floating_menus.clear();
    floating_menu = nullptr;
    floating_menu_inner = nullptr;
    for (const QPointer<QWidget>& m : kopya) {
        menu_korumali(QStringLiteral("_floating_menu_kapat"), [&] {
            if (m) {
                m->hide();
                // Deferred, because the call can come from an event of the menu itself.
                m->deleteLater();
            }
        });
    }
}

void UzlastirmaApp::_menu_hata_log(const QString& yer, const std::exception& exc) {
    const QString hata = QString::fromUtf8(exc.what());
    const QString dosya = QDir(BASE_DIR()).filePath(QString::fromLatin1(MENU_HATA_DOSYASI));
    // typeid on the reference gives the exception's real class, not std::exception. The text of
    // the name depends on the compiler.
    menu_hata_kaydi_yaz(dosya, yer, hata, QStringLiteral("Tür: ") + QString::fromLatin1(typeid(exc).name()));
    qWarning().noquote() << QStringLiteral("[Mirvelta Menü] HATA ") + yer + QStringLiteral(": ") + hata;
    modern_showinfo(QStringLiteral("Menü Hatası (Loglandı)"),
                    QStringLiteral("Menüde hata oluştu:\n\n") + yer + u'\n' + hata +
                        QStringLiteral("\n\nDetay: ") + QDir::toNativeSeparators(dosya));
}

// --- hover ------------------------------------------------------------------------------------------

void UzlastirmaApp::_on_nav_hover_enter(const QString& menu_key) {
    menu_korumali(QStringLiteral("_on_nav_hover_enter"), [&] {
        if (_nav_lock || menu_key == QLatin1String("home")) {
            return;
        }
        // Coming from another button, a closing may be planned for that button's menu; it is
        // cancelled, and the opening delay starts afresh for this one.
        _hover_close_timer->stop();
        _hover_open_timer->stop();
        hover_key_ = menu_key;
        _hover_open_timer->start(gecikme::MENU_ACMA);
    });
}

void UzlastirmaApp::_on_nav_hover_leave(const QString&) {
    menu_korumali(QStringLiteral("_on_nav_hover_leave"), [&] {
        // Stopping the open timer keeps a menu from opening when the pointer merely crosses the
        // bar. The closing delay gives the pointer time to reach the open menu, whose enter event
        // stops it.
        _hover_open_timer->stop();
        _hover_close_timer->start(gecikme::MENU_KAPAMA);
    });
}

void UzlastirmaApp::_do_hover_open(const QString& menu_key) {
    menu_korumali(QStringLiteral("_do_hover_open"), [&] {
        QPushButton* d = nav_buttons.value(menu_key);
        // Checked again here, because the lock may have been set while the timer was running.
        if (d == nullptr || _nav_lock || menu_key == QLatin1String("home")) {
            return;
        }
        // Its own menu already open: keep it (a click would close it).
        if (floating_menu && aktif_key == menu_key) {
            return;
        }
        switch_main_tab(menu_key, d);
    });
}

// --- keyboard ---------------------------------------------------------------------------------------

bool UzlastirmaApp::nav_tusu(const QString& menu_key, const QKeyEvent* tus) {
    // Handles a key for a menu button. True means the key is used up and eventFilter() keeps it
    // from the widget. Keys with Ctrl, Alt, Shift or the like are left alone, while the keypad
    // flag is ignored so that the keypad's arrows and Enter work as well.
    QPushButton* d = nav_buttons.value(menu_key);
    if (d == nullptr || (tus->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    const auto acik = [this, &menu_key] { return floating_menu && aktif_key == menu_key; };
    switch (tus->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up: {
        if (menu_key == QLatin1String("home")) {
            return false;
        }
        // The first arrow key opens the menu and selects in the same press. If the menu stays
        // closed, for instance during the navigation lock, the key is still used up.
        if (!acik()) {
            switch_main_tab(menu_key, d);
            if (!acik()) {
                return true;
            }
        }
        const int sayi = static_cast<int>(floating_menu_inner->findChildren<QPushButton*>(
                                              Qt::FindDirectChildrenOnly)
                                              .size());
        if (sayi == 0) {
            return true;
        }
        const int simdi = secili_menu_ogesi();
        // Nothing selected counts as -1. With 4 entries, Down goes from -1 to 0 and from 3 back to
        // 0; Up goes from -1 or 0 to 3 and from 2 to 1.
        const int sonraki = tus->key() == Qt::Key_Down ? (simdi + 1) % sayi
                                                       : (simdi <= 0 ? sayi - 1 : simdi - 1);
        menu_ogesi_sec(sonraki);
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (acik()) {
            // Selecting the current index again simply returns its button. With nothing selected,
            // -1 gives null and the key falls through to the menu button.
            if (QPushButton* oge = menu_ogesi_sec(secili_menu_ogesi())) {
                oge->click();
                return true;
            }
        }
        if (tus->key() == Qt::Key_Space) {
            return false; // the button presses itself
        }
        // Opens the menu when it is closed. When it is open without a selected entry,
        // switch_main_tab() keeps it open.
        d->click();
        return true;
    case Qt::Key_Escape:
        // Escape is used up when there is a menu to close; otherwise it goes on to the button.
        if (acik()) {
            _floating_menu_kapat();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// The selection is stored as a property on the entries, so it disappears with them when the menu
// is closed or refilled. The result is -1 without a menu or a selection.
int UzlastirmaApp::secili_menu_ogesi() const {
    if (!floating_menu_inner) {
        return -1;
    }
    const QList<QPushButton*> ogeler = floating_menu_inner->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < ogeler.size(); ++i) {
        if (ogeler.at(i)->property("secili").toBool()) {
            return i;
        }
    }
    return -1;
}

// Selects the entry at `sira` and clears the others, so at most one is marked. An index outside
// the list, such as -1, clears the selection and gives null.
QPushButton* UzlastirmaApp::menu_ogesi_sec(int sira) {
    if (!floating_menu_inner) {
        return nullptr;
    }
    const QList<QPushButton*> ogeler = floating_menu_inner->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    QPushButton* secilen = nullptr;
    for (int i = 0; i < ogeler.size(); ++i) {
        QPushButton* o = ogeler.at(i);
        const bool bu = i == sira;
        if (o->property("secili").toBool() != bu) {
            o->setProperty("secili", bu);
            // Qt does not evaluate a style sheet's property selectors again when a property
            // changes; polishing anew makes the new colour appear.
            o->style()->unpolish(o);
            o->style()->polish(o);
            o->update();
        }
        if (bu) {
            secilen = o;
        }
    }
    return secilen;
}

// The pointer has reached the menu, so the closing planned when it left the button no longer
// applies.
void UzlastirmaApp::_floating_menu_enter() {
    menu_korumali(QStringLiteral("_floating_menu_enter"), [&] { _hover_close_timer->stop(); });
}

void UzlastirmaApp::_floating_menu_leave() {
    menu_korumali(QStringLiteral("_floating_menu_leave"), [&] {
        _hover_close_timer->stop();
        // Coming back to the menu or to a menu button within this delay cancels the closing.
        _hover_close_timer->start(gecikme::MENU_AYRILMA);
    });
}

void UzlastirmaApp::odak_degisti(QWidget* eski, QWidget*) {
    // Acts when the focus leaves this window or a widget in it. The menu is a window of its own,
    // for which isAncestorOf() gives false, so a focus lost there is ignored.
    if (eski == nullptr || (eski != this && !isAncestorOf(eski))) {
        return;
    }
    // The focus can be nowhere for a moment while it moves between windows, so the check waits and
    // looks at where it has ended up.
    QTimer::singleShot(gecikme::ODAK_KONTROLU, this, [this] {
        if (!floating_menu) {
            return;
        }
        // The menu window itself may have become the active window (some platforms activate every
        // window they show): the focus is then inside it.
        // The keyboard on the menu's own button (it opened the menu with the keys) keeps it as well.
        QWidget* odak = QApplication::focusWidget();
        // With another program in front, there is neither an active window nor a focus widget
        // here, so the menu closes.
        const bool menude = QApplication::activeWindow() == floating_menu ||
                            (odak != nullptr && (odak == floating_menu || floating_menu->isAncestorOf(odak) ||
                                                 odak == nav_buttons.value(aktif_key)));
        if (!menude) {
            _floating_menu_kapat();
        }
    });
}

// Gathers the events of the top bar, the menu buttons, the menu window and its entries. True stops
// an event, false lets the widget handle it as usual; the hover events are observed and passed on.
bool UzlastirmaApp::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == top_bar && olay->type() == QEvent::Resize) {
        logo_ortala();
        return false;
    }
    const QString rol = nesne->property(ROL).toString();
    if (rol.isEmpty()) {
        return QWidget::eventFilter(nesne, olay);
    }
    const QEvent::Type tur = olay->type();
    if (tur == QEvent::KeyPress && rol == QLatin1String("nav")) {
        return nav_tusu(nesne->property(ANAHTAR).toString(), static_cast<QKeyEvent*>(olay));
    }
    // Platforms that activate every window they show hand the keys to the open menu's window: they
    // work there as on its button.
    if (tur == QEvent::KeyPress && rol == QLatin1String("menu") && nesne == floating_menu.data()) {
        auto* t = static_cast<QKeyEvent*>(olay);
        if (nav_tusu(aktif_key, t)) {
            return true;
        }
        // Tab leaves the menu: it closes and the keys go back to the main window, on from its button.
        QPushButton* d = nav_buttons.value(aktif_key);
        if (d != nullptr && (t->key() == Qt::Key_Tab || t->key() == Qt::Key_Backtab)) {
            _floating_menu_kapat();
            activateWindow();
            d->setFocus(Qt::OtherFocusReason);
            // The Tab key is sent on to the button, so the focus moves from there to the next or
            // previous widget. The copy passes this filter again, but nav_tusu() does not take
            // Tab, so it reaches the button. sendEvent() delivers at once, which is why an event
            // on the stack is enough.
            QKeyEvent kopya(QEvent::KeyPress, t->key(), t->modifiers(), t->text());
            QCoreApplication::sendEvent(d, &kopya);
            return true;
        }
        return false;
    }
    if (tur != QEvent::Enter && tur != QEvent::Leave) {
        return false;
    }
    if (rol == QLatin1String("nav")) {
        const QString anahtar = nesne->property(ANAHTAR).toString();
        if (tur == QEvent::Enter) {
            _on_nav_hover_enter(anahtar);
        } else {
            _on_nav_hover_leave(anahtar);
        }
    } else if (rol == QLatin1String("menu")) {
        if (tur == QEvent::Enter) {
            _floating_menu_enter();
        } else {
            _floating_menu_leave();
        }
    } else if (rol == QLatin1String("menu_ogesi") && tur == QEvent::Enter) {
        // Being on an entry counts as being on the menu, so a closing still planned is cancelled
        // here too.
        _floating_menu_enter();
    }
    return false;
}

void UzlastirmaApp::changeEvent(QEvent* e) {
    // The menu is a separate window that stays on top, so it is closed explicitly when the main
    // window is minimised; hideEvent() does the same for hiding.
    if (e->type() == QEvent::WindowStateChange && isMinimized()) {
        _floating_menu_kapat();
    }
    QWidget::changeEvent(e);
}

void UzlastirmaApp::hideEvent(QHideEvent* e) {
    _floating_menu_kapat();
    QWidget::hideEvent(e);
}

void UzlastirmaApp::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The mode page is in no layout and has to follow the window's size by hand. Before the pages
    // are made, the lookup gives null.
    if (QWidget* giris = frames.value(sayfa::GirisSecimEkrani)) {
        giris->setGeometry(rect());
    }
}

} // namespace mirvelta::ui

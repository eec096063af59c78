/*
 * Builds a frameless, application-modal window, places it, lets the user drag it, and closes it.
 * The constructor sets palette and modality, creates the widgets, installs the event filters and
 * only then shows the window, so the filters can rely on the title bar existing. The close button,
 * Escape and a close event all end in destroy(), which hides the window, emits kapandi and
 * arranges deletion. kapanana_kadar_bekle() shares a counter and a flag with destroy(), so that a
 * window still being waited on is deleted only after the last wait has returned.
 */
#include "frameless_popup.h"

#include "mesaj_kutulari.h"
#include "sabit_palet.h"
#include "tema.h"
#include "ui/bilesenler/renkler.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace mirvelta::ui {

FramelessPopup::FramelessPopup(QWidget* parent, const QString& title, int width, int height)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), _popup_width(width), _popup_height(height) {
    setObjectName(QStringLiteral("FramelessPopup"));
    setWindowTitle(title);
    // Must be set while the window is hidden: Qt applies a changed modality only at the next show.
    setWindowModality(Qt::ApplicationModal);
    // The frame is dark in both appearances: widgets of the content area that keep the default colours
    // get light text on it.
    QPalette p = Tema::palet(true);
    p.setColor(QPalette::Window, QColor(QString(PENCERE_ZEMIN)));
    setPalette(p);
    resize(width, height);
    // Placed before showing, so the window does not appear elsewhere and jump. No layout exists
    // yet, which is why _center_window() tests for one.
    _center_window();
    _create_ui(title);
    _bind_events();
    new SabitPalet(this, p);

    QWidget::show();
    raise();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
    // The content is laid out by then.
    QTimer::singleShot(80, this, [this] {
        // With `this` as context the timer is dropped if the window is deleted first; the flag
        // covers a window closed but kept alive by a running wait.
        if (!kapatildi_) {
            _center_window();
        }
    });
}

FramelessPopup::~FramelessPopup() {
    // The window can be deleted, for instance by its parent, without passing through destroy(), so
    // the application filter is removed here too; removing it twice does no harm.
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

void FramelessPopup::_center_window() {
    if (layout() != nullptr) {
        layout()->activate();
    }
    // Works from the size asked for, not the current one, so a window shrunk to a small screen
    // regains its size on a larger one. A requested size of 1 or less means the current size, and
    // if that is no better, 600 by 500.
    int w = _popup_width > 1 ? _popup_width : width();
    int h = _popup_height > 1 ? _popup_height : height();
    if (w <= 1) {
        w = 600;
    }
    if (h <= 1) {
        h = 500;
    }
    const QRect yer = pencere_yeri(QSize(w, h), acan_pencere(this));
    if (yer.size() != size()) {
        resize(yer.size());
    }
    move(yer.topLeft());
}

QWidget* FramelessPopup::acan_pencere(const QWidget* pencere) {
    QWidget* ust = pencere->parentWidget() != nullptr ? pencere->parentWidget()->window() : nullptr;
    if (ust != nullptr && ust != pencere && ust->isVisible()) {
        return ust;
    }
    QWidget* ana = ana_pencere();
    return ana != nullptr && ana != pencere && ana->isVisible() ? ana : nullptr;
}

QRect FramelessPopup::pencere_yeri(QSize boyut, const QWidget* uzerinde, QScreen* ekran) {
    if (ekran == nullptr && uzerinde != nullptr) {
        ekran = uzerinde->screen();
    }
    if (ekran == nullptr) {
        ekran = QGuiApplication::primaryScreen();
    }
    // With no screen at all the area is the window's own size at the origin, so the window ends up
    // at (0, 0) unshrunk.
    const QRect alan = ekran != nullptr ? ekran->availableGeometry() : QRect(QPoint(0, 0), boyut);
    const QRect merkez = uzerinde != nullptr ? uzerinde->frameGeometry() : (ekran != nullptr ? ekran->geometry() : alan);
    const QSize sigan = boyut.boundedTo(alan.size());
    // Halves are truncated separately: over a window at x 100 and 1000 wide, a width of 605 gives
    // 100 + 500 - 302 = 298.
    QPoint sol_ust(merkez.x() + merkez.width() / 2 - sigan.width() / 2,
                   merkez.y() + merkez.height() / 2 - sigan.height() / 2);
    return yerini_ekrana_sigdir(QRect(sol_ust, sigan), alan);
}

QRect FramelessPopup::yerini_ekrana_sigdir(QRect yer, const QRect& alan) {
    if (alan.isEmpty()) {
        return yer;
    }
    yer.setSize(yer.size().boundedTo(alan.size()));
    // The size is bounded first, so the upper limit cannot fall below the lower one, as std::clamp
    // requires. QRect::right() is the last pixel inside, hence the + 1: for an area from 0 to 1919
    // and a width of 980, x goes up to 940.
    yer.moveLeft(std::clamp(yer.x(), alan.left(), alan.right() + 1 - yer.width()));
    yer.moveTop(std::clamp(yer.y(), alan.top(), alan.bottom() + 1 - yer.height()));
    return yer;
}

void FramelessPopup::_create_ui(const QString& title) {
    auto* pencere_duzeni = new QVBoxLayout(this);
    // The window keeps the size asked for, whatever its content wants: that is cut, not grown.
    pencere_duzeni->setSizeConstraint(QLayout::SetNoConstraint);
    pencere_duzeni->setSpacing(0);

    // No style sheets on the frames: a styled container would hand the subclass's widgets the
    // application's palette instead of the window's dark one.
    pencere_duzeni->setContentsMargins(1, 1, 1, 1); // inside the border drawn by paintEvent
    main_container_ = new QFrame(this);
    main_container_->setObjectName(QStringLiteral("main_container"));
    pencere_duzeni->addWidget(main_container_);
    auto* kap = new QVBoxLayout(main_container_);
    kap->setContentsMargins(0, 0, 0, 0);
    kap->setSpacing(0);

    title_bar_ = new QFrame(main_container_);
    title_bar_->setObjectName(QStringLiteral("title_bar"));
    title_bar_->setFixedHeight(35);
    // Copies the dark palette the constructor has already set on the window; only the background
    // differs.
    QPalette bar_paleti = palette();
    bar_paleti.setColor(QPalette::Window, QColor(QString(TITLEBAR_BG)));
    title_bar_->setPalette(bar_paleti);
    title_bar_->setProperty(SabitPalet::KENDI_PALETI, true);
    title_bar_->setAutoFillBackground(true);
    auto* bar = new QHBoxLayout(title_bar_);
    bar->setContentsMargins(10, 5, 10, 5);
    bar->setSpacing(8);
    title_label_ = new QLabel(title, title_bar_);
    title_label_->setObjectName(QStringLiteral("title_label"));
    title_label_->setTextFormat(Qt::PlainText);
    title_label_->setFont(metin_yazi_tipi(12, true));
    title_label_->setStyleSheet(
        renkli(QStringLiteral("#title_label { color: {BEYAZ}; background: transparent; }")));
    // The title's own width is ignored, so a long title is cut instead of pushing the close button
    // out.
    title_label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->addWidget(title_label_, 1);
    close_button_ = new QPushButton(QStringLiteral("✕"), title_bar_);
    close_button_->setObjectName(QStringLiteral("close_button"));
    close_button_->setFont(metin_yazi_tipi(12, true));
    close_button_->setFixedSize(30, 25);
    close_button_->setFocusPolicy(Qt::NoFocus);
    close_button_->setCursor(Qt::PointingHandCursor);
    close_button_->setStyleSheet(
        renkli(QStringLiteral("#close_button { color: {BEYAZ}; background-color: %1; border: none; }"
                              "#close_button:hover { background-color: %2; }"))
            .arg(QString(CLOSE_BUTTON_NORMAL), QString(CLOSE_BUTTON_HOVER)));
    connect(close_button_, &QPushButton::clicked, this, &FramelessPopup::destroy);
    bar->addWidget(close_button_, 0, Qt::AlignVCenter);
    kap->addWidget(title_bar_);

    content_frame_ = new QFrame(main_container_);
    content_frame_->setObjectName(QStringLiteral("content_frame"));
    content_frame_->setAutoFillBackground(true);
    // The stretch gives the content all the height left: 500 less 2 for the border and 35 for the
    // bar is 463.
    kap->addWidget(content_frame_, 1);
}

void FramelessPopup::_bind_events() {
    title_bar_->installEventFilter(this);
    title_label_->installEventFilter(this);
    // Escape in any widget of this window (not of a window opened from it).
    QCoreApplication::instance()->installEventFilter(this);
}

void FramelessPopup::_start_drag(const QPoint& ekran_konumu) {
    // Keeps the cursor's offset from the window's corner: pressed at (500, 300) with the window at
    // (400, 280) it is (100, 20), so a move to (520, 310) puts the window at (420, 290).
    _drag_start = ekran_konumu - pos();
    surukleniyor_ = true;
}

void FramelessPopup::_on_drag(const QPoint& ekran_konumu) {
    move(ekran_konumu - _drag_start);
}

bool FramelessPopup::eventFilter(QObject* nesne, QEvent* olay) {
    // The application filter brings in events of other objects as well, so the bar and its title
    // are picked out by pointer first. A handled event returns true and goes no further.
    if (nesne == title_bar_ || nesne == title_label_) {
        switch (olay->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(olay);
            if (e->button() == Qt::LeftButton) {
                _start_drag(e->globalPosition().toPoint());
                return true;
            }
            break;
        }
        case QEvent::MouseMove:
            if (surukleniyor_) {
                _on_drag(static_cast<QMouseEvent*>(olay)->globalPosition().toPoint());
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(olay)->button() == Qt::LeftButton && surukleniyor_) {
                surukleniyor_ = false;
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }
    // The order of the tests matters: the event type makes the key cast valid, and isWidgetType()
    // the widget cast, since key events also reach window objects that are not widgets.
    if (olay->type() == QEvent::KeyPress && !kapatildi_ && nesne->isWidgetType() &&
        static_cast<QKeyEvent*>(olay)->key() == Qt::Key_Escape &&
        static_cast<QWidget*>(nesne)->window() == this) {
        destroy();
        return true;
    }
    return false;
}

bool FramelessPopup::event(QEvent* olay) {
    if (olay->type() == QEvent::WindowActivate) {
        raise();
    }
    return QWidget::event(olay);
}

void FramelessPopup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(QString(PENCERE_ZEMIN)));
    p.setPen(QPen(QColor(QString(PENCERE_KENARI)), 1));
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel beyond the rectangle's size, so without the reduction
    // the right and bottom edges would fall outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FramelessPopup::closeEvent(QCloseEvent* olay) {
    destroy();
    olay->accept();
}

void FramelessPopup::kapanana_kadar_bekle() {
    // kapandi has already been emitted by now, so a loop started here would have nothing to end
    // it.
    if (kapatildi_) {
        return;
    }
    QPointer<FramelessPopup> ben(this);
    // Counted before the loop starts, because destroy() runs inside it and reads the count to
    // decide whether to postpone deletion.
    ++bekleyen_;
    QEventLoop dongu;
    connect(this, &FramelessPopup::kapandi, &dongu, &QEventLoop::quit);
    // Ends the loop when the window is deleted without kapandi; the QPointer then keeps the lines
    // below from touching its members.
    connect(this, &QObject::destroyed, &dongu, &QEventLoop::quit);
    dongu.exec(QEventLoop::AllEvents);
    if (!ben) {
        return;
    }
    --bekleyen_;
    // With nested waits only the outermost one deletes: two waits leave 1 after the inner returns
    // and 0 after the outer.
    if (bekleyen_ == 0 && silinecek_) {
        // Posted at the caller's level, so a subclass whose constructor waited is deleted only
        // after that constructor has returned.
        deleteLater();
    }
}

void FramelessPopup::destroy() {
    if (kapatildi_) {
        return;
    }
    // Set before hide() and the signal, so a close triggered from either returns at once and
    // kapandi is emitted a single time.
    kapatildi_ = true;
    surukleniyor_ = false;
    QCoreApplication::instance()->removeEventFilter(this);
    // Hidden before the signal, so listeners run with the modality already released.
    hide();
    emit kapandi();
    if (bekleyen_ > 0) {
        silinecek_ = true;
    } else {
        deleteLater();
    }
}

} // namespace mirvelta::ui

/*
 * Lays a child widget over a whole top-level window and centres a fixed-size card on it, with a
 * header, a close mark and an empty frame for derived classes to fill. An event filter on the
 * window makes the layer follow its size, while the event handlers keep pointer, key and Tab input
 * on the layer. Closing by the mark, by Escape or from a derived class goes through kapat(), which
 * hides, signals and schedules deletion once. bekle() turns that signal into a blocking wait.
 */
#include "modern_modal.h"

#include "sabit_palet.h"
#include "tema.h"
#include "ui/bilesenler/renkler.h"

#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace mirvelta::ui {

namespace {

// Runs in the base-class initialiser, so a missing parent throws before any part of the widget
// exists. For a parent that is itself a window, window() returns that same widget.
QWidget* kapsanan_pencere(QWidget* parent) {
    QWidget* w = parent != nullptr ? parent->window() : nullptr;
    if (w == nullptr) {
        throw std::invalid_argument("ModernModal: kapsanacak pencere yok");
    }
    return w;
}

// A filled frame with a 1-pixel border of its own colour.
class KenarliCerceve : public QFrame {
public:
    KenarliCerceve(const QColor& zemin, const QColor& kenar, QWidget* ust)
        : QFrame(ust), zemin_(zemin), kenar_(kenar) {}

protected:
    // A 1-pixel outline drawn on rect() itself would put its right and bottom edges outside the
    // widget. Shrunk by one, a 500 x 400 card has them on pixels 499 and 399.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), zemin_);
        p.setPen(QPen(kenar_, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    QColor zemin_;
    QColor kenar_;
};

} // namespace

// The values are matched to the fields of Renkler by position, so a new or moved field must be
// changed in both lists.
ModernModal::Renkler ModernModal::renkler_icin(bool koyu) {
    if (koyu) {
        return {QString(renk::KOYU_YUZEY), QString(renk::KOYU_KART),   QString(renk::BEYAZ),
                QString(renk::BEYAZ),      QString(renk::KOYU_BASLIK), true};
    }
    return {QString(renk::BEYAZ), QString(renk::LACIVERT), QString(renk::BEYAZ),
            QString(renk::SIYAH), QString(renk::LACIVERT), false};
}

// Derived constructors run after all of this: they find the card visible and content_frame()
// ready, and need no show() of their own.
ModernModal::ModernModal(QWidget* parent, const QString& title, int width, int height, bool show_overlay)
    : QWidget(kapsanan_pencere(parent)), genislik_(width), yukseklik_(height) {
    root_ = parentWidget();
    renkler_ = renkler_icin(Tema::ornek().koyu());
    setObjectName(QStringLiteral("ModernModal"));
    // The layer itself paints nothing: the page beneath stays in view.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    // The layer must be able to hold the focus itself, or a card without a focused button would
    // get no Enter or Escape.
    setFocusPolicy(Qt::StrongFocus);

    if (show_overlay) {
        overlay_ = new QWidget(this);
        overlay_->setObjectName(QStringLiteral("overlay"));
        overlay_->setAttribute(Qt::WA_StyledBackground);
        overlay_->setStyleSheet(renkli(QStringLiteral("#overlay { background-color: {KOYU_ORTU}; }")));
    }

    shadow_ = new QFrame(this);
    shadow_->setObjectName(QStringLiteral("shadow"));
    shadow_->setStyleSheet(
        QStringLiteral("#shadow { background-color: %1; border: none; }").arg(renkler_.golge));
    // Four pixels larger than the card and later placed two pixels up and left of it, so a 2-pixel
    // rim shows on all sides: 504 x 404 behind 500 x 400.
    shadow_->setFixedSize(width + 4, height + 4);

    // The card keeps the palette it was built with, whatever the appearance does later; the caller's
    // widgets in the content area inherit it. (No style sheet here: a styled container would hand its
    // children the application's palette instead.)
    card_ = new KenarliCerceve(QColor(renkler_.kart), QColor(QString(renk::GUMUS)), this);
    card_->setObjectName(QStringLiteral("card"));
    card_->setFixedSize(width, height);
    QPalette sabit = Tema::palet(renkler_.koyu);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        sabit.setColor(g, QPalette::Window, QColor(renkler_.kart));
        sabit.setColor(g, QPalette::Base, QColor(renkler_.kart));
        sabit.setColor(g, QPalette::WindowText, QColor(renkler_.mesaj_yazi));
        sabit.setColor(g, QPalette::Text, QColor(renkler_.mesaj_yazi));
    }
    card_->setPalette(sabit);
    sabit_ = sabit;

    auto* kart_duzeni = new QVBoxLayout(card_);
    kart_duzeni->setContentsMargins(1, 1, 1, 1); // inside the 1-pixel border
    kart_duzeni->setSpacing(0);

    header_ = new QFrame(card_);
    header_->setObjectName(QStringLiteral("header"));
    header_->setFixedHeight(40);
    header_->setStyleSheet(
        QStringLiteral("#header { background-color: %1; border: none; }").arg(renkler_.baslik));
    auto* baslik_duzeni = new QHBoxLayout(header_);
    baslik_duzeni->setContentsMargins(15, 0, 10, 0);
    baslik_duzeni->setSpacing(8);
    title_label_ = new QLabel(title, header_);
    title_label_->setTextFormat(Qt::PlainText);
    title_label_->setFont(metin_yazi_tipi(11, true));
    title_label_->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(renkler_.baslik_yazi));
    // The title's own width is ignored, so a long title is cut instead of squeezing the close
    // button.
    title_label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    baslik_duzeni->addWidget(title_label_, 1);
    btn_close_ = new QPushButton(QStringLiteral("✕"), header_);
    btn_close_->setObjectName(QStringLiteral("btn_close"));
    btn_close_->setFont(yazi_tipi(QStringLiteral("Arial"), 11));
    btn_close_->setCursor(Qt::PointingHandCursor);
    // Neither Tab nor a click gives the mark the focus, so Enter cannot press it in place of a
    // real answer.
    btn_close_->setFocusPolicy(Qt::NoFocus);
    btn_close_->setFixedSize(30, 28);
    btn_close_->setStyleSheet(
        renkli(QStringLiteral("#btn_close { color: %2; background-color: %1; border: none; }"
                              "#btn_close:hover { background-color: {KIRMIZI_KOYU}; }"))
            .arg(renkler_.baslik, renkler_.baslik_yazi));
    connect(btn_close_, &QPushButton::clicked, this, &ModernModal::kapat);
    baslik_duzeni->addWidget(btn_close_, 0, Qt::AlignVCenter);
    kart_duzeni->addWidget(header_);

    auto* govde = new QWidget(card_);
    govde->setObjectName(QStringLiteral("govde"));
    govde->setAutoFillBackground(true);
    auto* govde_duzeni = new QVBoxLayout(govde);
    // Content width is the card's width less the border and these margins: 500 - 2 - 40 = 458.
    // ModernAlert repeats this sum for its wrap width.
    govde_duzeni->setContentsMargins(20, 20, 20, 20);
    content_frame_ = new QFrame(govde);
    content_frame_->setObjectName(QStringLiteral("content_frame"));
    content_frame_->setAutoFillBackground(true);
    govde_duzeni->addWidget(content_frame_);
    kart_duzeni->addWidget(govde, 1);

    // The order counts: the overlay is lowered after the shadow and so ends beneath it, which
    // leaves overlay, shadow, card from back to front.
    shadow_->lower();
    if (overlay_ != nullptr) {
        overlay_->lower();
    }
    card_->raise();

    new SabitPalet(card_, sabit_);
    root_->installEventFilter(this);
    // Placed before show(), so the layer first appears at its final size and position.
    yerlestir();
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

ModernModal::~ModernModal() = default;

// The layer fills the window from its origin, so window and layer coordinates agree. In a 1280 x
// 800 window a 500 x 400 card goes to (390, 200) and its shadow to (388, 198); in a 400 x 300
// window the card goes to (-50, -50) and is cut equally on opposite sides.
void ModernModal::yerlestir() {
    const QRect alan = root_->rect();
    setGeometry(alan);
    if (overlay_ != nullptr) {
        overlay_->setGeometry(rect());
    }
    // Centred, cut at the window's edges when larger than it.
    card_->move((alan.width() - genislik_) / 2, (alan.height() - yukseklik_) / 2);
    shadow_->move(card_->x() - 2, card_->y() - 2);
}

void ModernModal::kapat() {
    if (kapatildi_) {
        return;
    }
    // Set before the signal, so a slot of kapandi() that calls kapat() again returns at once and
    // the signal is not repeated.
    kapatildi_ = true;
    root_->removeEventFilter(this);
    hide();
    // Slots called directly from here still find the object and its children alive; deletion is
    // scheduled only after they return.
    emit kapandi();
    deleteLater();
}

void ModernModal::bekle(ModernModal* modal) {
    // A modal that is already closed will not emit kapandi() again, so waiting for it could block.
    if (modal == nullptr || modal->kapatildi()) {
        return;
    }
    QEventLoop dongu;
    connect(modal, &ModernModal::kapandi, &dongu, &QEventLoop::quit);
    // Covers the window being destroyed with the card still open, when kapat() never runs.
    connect(modal, &QObject::destroyed, &dongu, &QEventLoop::quit);
    dongu.exec(QEventLoop::AllEvents);
}

bool ModernModal::eventFilter(QObject* nesne, QEvent* olay) {
    if (nesne == root_ && olay->type() == QEvent::Resize) {
        yerlestir();
    }
    // The resize is observed, not consumed, so the window still handles it itself.
    return QWidget::eventFilter(nesne, olay);
}

bool ModernModal::focusNextPrevChild(bool next) {
    // Tab stays on the card: the page beneath is blocked.
    QWidget* w = focusWidget() != nullptr ? focusWidget() : this;
    // The focus chain is a ring, so the bound ends the walk when nothing on the card can take the
    // focus. The layer itself qualifies, through its StrongFocus policy. True is returned even
    // without a match, so Qt does not look for a target outside the card.
    for (int i = 0; i < 1000; ++i) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w == nullptr) {
            break;
        }
        if ((w == this || isAncestorOf(w)) && w->isVisibleTo(this) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) != 0) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

// Every pointer and key event over the window ends here: none reaches the page beneath.
void ModernModal::mousePressEvent(QMouseEvent* e) {
    e->accept();
}
void ModernModal::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
}
void ModernModal::mouseDoubleClickEvent(QMouseEvent* e) {
    e->accept();
}
void ModernModal::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
}
void ModernModal::wheelEvent(QWheelEvent* e) {
    e->accept();
}
void ModernModal::keyPressEvent(QKeyEvent* e) {
    e->accept();
    // Repeats from a held key are dropped: the Enter that opened a card must not go on to answer
    // it.
    if (kapatildi_ || e->isAutoRepeat()) {
        return;
    }
    switch (e->key()) {
    case Qt::Key_Escape:
        escape_basildi();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b != nullptr && isAncestorOf(b) &&
                                                                 b->isVisible() && b->isEnabled()) {
            // click() runs the button's own connections, which may call kapat(). That just
            // schedules deletion, so this object is still valid when the call returns.
            b->click();
        } else {
            enter_basildi();
        }
        break;
    default:
        break;
    }
}

void ModernModal::escape_basildi() {
    kapat();
}
void ModernModal::keyReleaseEvent(QKeyEvent* e) {
    e->accept();
}
void ModernModal::contextMenuEvent(QContextMenuEvent* e) {
    e->accept();
}

} // namespace mirvelta::ui

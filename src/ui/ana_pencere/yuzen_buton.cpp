/*
 * Draws the floating button and tells a click from a drag. The constructor shapes the window to
 * the given image, or to a circle when the image is null. A left press records the grab point,
 * moves past it turn the gesture into a drag and report each new position, and the release reports
 * a click only if no drag took place. The image comes from a search through a fixed list of
 * candidate files.
 */
#include "yuzen_buton.h"

#include "core/modeller/ust_bilgi_modeli.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/bilesenler/renkler.h"

#include <QBitmap>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPixmap>
#include <QRegion>

namespace mirvelta::ui {

namespace {
constexpr int YUVARLAK = 64;
}

YuzenButon::YuzenButon(const QImage& resim, QWidget* parent)
    : QLabel(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool |
                         Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("adirare_penceresi"));
    setCursor(Qt::PointingHandCursor);
    // The button is for the pointer only: showing it never takes the keyboard from the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setTextFormat(Qt::PlainText);
    if (!resim.isNull()) {
        resimli_ = true;
        // The largest size of the 1920 x 1080 layout, at the interface's scale.
        const QSize en_buyuk = buton_boyutu(resim.size());
        const QSize boyut(olc(en_buyuk.width()), olc(en_buyuk.height()));
        QImage kucuk = boyut == resim.size()
                           ? resim
                           : resim.scaled(boyut, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        kucuk = kucuk.convertToFormat(QImage::Format_ARGB32);
        const QPixmap p = QPixmap::fromImage(kucuk);
        setStyleSheet(renkli(QStringLiteral("#adirare_penceresi { background: {SEFFAF_ANAHTAR}; }")));
        setPixmap(p);
        // The pixmap's own size is used because keeping the aspect ratio can leave it smaller than
        // the requested box in one direction; the mask below has to match it.
        setFixedSize(p.size());
        // Only the image's opaque pixels belong to the window.
        const QImage alfa = kucuk.createAlphaMask();
        setMask(QBitmap::fromImage(alfa));
    } else {
        setText(QStringLiteral("🤖"));
        setAlignment(Qt::AlignCenter);
        setFont(yazi(QStringLiteral("Segoe UI Emoji"), 30));
        const int cap = olc(YUVARLAK);
        setFixedSize(cap, cap);
        setStyleSheet(renkli(QStringLiteral("#adirare_penceresi { background: {MAVI}; color: {BEYAZ}; "
                                            "border-radius: %1px; }"))
                          .arg(cap / 2));
        // The style sheet only rounds what is painted; the mask takes the corners out of the
        // window itself.
        setMask(QRegion(0, 0, cap, cap, QRegion::Ellipse));
    }
}

void YuzenButon::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        return;
    }
    // Kept in window coordinates so that the grabbed point stays under the pointer: grabbed at
    // (10, 12), a pointer at global (500, 300) puts the window at (490, 288).
    ofset_ = e->position().toPoint();
    basili_ = true;
    is_dragging = false;
}

void YuzenButon::mouseMoveEvent(QMouseEvent* e) {
    if (!basili_ || !(e->buttons() & Qt::LeftButton)) {
        return;
    }
    const QPoint hedef = e->globalPosition().toPoint() - ofset_;
    // A move event that leaves the window where it is does not spoil a click. Once a drag has
    // begun, coming back to the starting point still counts as dragging.
    if (!is_dragging && hedef == pos()) {
        return;
    }
    is_dragging = true;
    move(hedef);
    emit tasindi();
}

void YuzenButon::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !basili_) {
        return;
    }
    basili_ = false;
    if (!is_dragging) {
        emit tiklandi();
    }
    is_dragging = false;
}

QImage adirare_resmi(const QString& kaynak) {
    const QDir k(kaynak);
    const QString logolar = k.filePath(QStringLiteral("logos"));
    for (const QString& aday :
         {QDir(logolar).filePath(QStringLiteral("robot.png")),
          QDir(logolar).filePath(QStringLiteral("robot1.png")),
          QDir(logolar).filePath(QStringLiteral("robot1.ico")), k.filePath(QStringLiteral("robot.png"))}) {
        // The first file that exists decides; later candidates are not tried even if it fails to
        // decode.
        if (QFileInfo(aday).isFile()) {
            QImageReader okuyucu(aday);
            return okuyucu.read(); // null when unreadable: the round button
        }
    }
    return {};
}

} // namespace mirvelta::ui

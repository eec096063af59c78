#pragma once
// The floating asdiraret button: a borderless, always-on-top window shaped by its image's alpha channel (no
// compositor is needed), dragged with the pointer. A click without movement asks to toggle the chat; any
// movement drags the button and leaves the chat's visibility alone. Without a readable image it is a plain
// round button with "🤖".

#include <QLabel>
#include <QPoint>

namespace mirvelta::ui {

class YuzenButon : public QLabel {
    Q_OBJECT
public:
    // `resim`: the image to show; a null image gives the round "🤖" button.
    explicit YuzenButon(const QImage& resim, QWidget* parent = nullptr);

    bool resimli() const { return resimli_; }
    bool is_dragging = false;

signals:
    void tiklandi();
    void tasindi();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QPoint ofset_;
    bool basili_ = false;
    bool resimli_ = false;
};

// The button's image: "robot.png" in "logos" under `kaynak`, else the first that exists of "robot1.png"
// and "robot1.ico" in "logos" and "robot.png" in `kaynak` itself. An image that exists but cannot be read
// counts as missing (null image).
QImage adirare_resmi(const QString& kaynak);

} // namespace mirvelta::ui

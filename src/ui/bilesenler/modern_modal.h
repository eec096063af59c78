#pragma once
// An overlay card drawn inside a window: the layer covers the whole top-level window (it paints nothing of
// its own, so the page stays in view, but takes every click over it), with a card centred on it: a header
// with the title and the close mark "✕", and `content_frame` for the caller's widgets. Its colours are
// fixed from the appearance when it is built. Overlays over one window stack, the newest on top.
//
//   auto* m = new ModernModal(sayfa, "Belge", 600, 450);   // covers sayfa->window() and returns
//   auto* l = new QVBoxLayout(m->content_frame());         // fill it
//   ... m->kapat();                                        // destroys the overlay and its widgets
//
// Keys: Escape closes the card, Enter presses its focused button (see enter_basildi / escape_basildi).
//
// The overlay owns itself (a child of the covered window) and is deleted after kapat() or with the window.

#include <QFrame>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace mirvelta::ui {

class ModernModal : public QWidget {
    Q_OBJECT
public:
    // The colours of a card, chosen once when it is built.
    struct Renkler {
        QString kart;   // card and content background
        QString baslik; // header background
        QString baslik_yazi;
        QString mesaj_yazi;
        QString golge;
        bool koyu = false;
    };
    static Renkler renkler_icin(bool koyu);

    // Covers the top-level window of `parent` at once. Throws std::invalid_argument when there is none.
    explicit ModernModal(QWidget* parent, const QString& title, int width = 500, int height = 400,
                         bool show_overlay = false);
    ~ModernModal() override;

    // Hides the overlay at once and deletes it with everything on it (on the next turn of the event loop).
    void kapat();
    bool kapatildi() const { return kapatildi_; }

    // Waits in a nested event loop (timers, redraws and other windows go on) until `modal` is closed or
    // its window destroyed. `modal` must not be used afterwards.
    static void bekle(ModernModal* modal);

    QWidget* root() const { return root_; }
    QFrame* content_frame() const { return content_frame_; }
    QFrame* card() const { return card_; }
    QFrame* shadow() const { return shadow_; }
    QFrame* header() const { return header_; }
    QLabel* title_label() const { return title_label_; }
    QPushButton* btn_close() const { return btn_close_; }
    QWidget* overlay() const { return overlay_; } // the dimming layer, or nullptr
    const Renkler& renkler() const { return renkler_; }

signals:
    // Emitted once, by kapat(), before the overlay goes.
    void kapandi();

protected:
    // Enter or Return: a focused button of the card is pressed; otherwise enter_basildi() runs
    // (default: nothing). Escape runs escape_basildi() (default: kapat()).
    virtual void enter_basildi() {}
    virtual void escape_basildi();

    bool eventFilter(QObject* nesne, QEvent* olay) override;
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void yerlestir();

    QWidget* root_ = nullptr;
    Renkler renkler_;
    QPalette sabit_;
    int genislik_;
    int yukseklik_;
    bool kapatildi_ = false;
    QWidget* overlay_ = nullptr;
    QFrame* shadow_ = nullptr;
    QFrame* card_ = nullptr;
    QFrame* header_ = nullptr;
    QLabel* title_label_ = nullptr;
    QPushButton* btn_close_ = nullptr;
    QFrame* content_frame_ = nullptr;
};

} // namespace mirvelta::ui

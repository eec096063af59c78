#pragma once
// The base window of the tool windows: borderless, with a title bar of its own (dragged by the bar or its
// title, closed by "✕" or Escape anywhere in the window), centred on the window it was opened from and
// kept inside the screen, application-modal.
// A pop-up opened from another one blocks it; when it closes the one below takes input again.
//
//   class FinansTahsilatPopup : public FramelessPopup {
//   public:
//       FinansTahsilatPopup(QWidget* parent, KabukArayuzu* kabuk, CalismaModu mod)
//           : FramelessPopup(parent, QStringLiteral("Finans ve Tahsilat"), 980, 560) {
//           auto* l = new QVBoxLayout(get_content_frame());   // the content area has no layout yet
//           ...
//           _center_window();
//       }
//   };
//   new FinansTahsilatPopup(this, kabuk, mod);   // always with new: the window deletes itself once closed
//
// A window never waits in its own constructor: the one opener of the tool windows
// (ui/arac_pencereleri/arac_pencereleri.h) calls kapanana_kadar_bekle() for a window whose row says so.
//
// The constructor shows the window at once. Widgets added to the content area through a layout show
// by themselves; widgets placed without a layout need show().

#include "renkler.h"

#include <QFrame>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;
class QScreen;
class QPushButton;

namespace mirvelta::ui {

class FramelessPopup : public QWidget {
    Q_OBJECT
public:
    static constexpr SabitRenk TITLEBAR_BG = renk::KOYU_BASLIK;
    static constexpr SabitRenk CLOSE_BUTTON_NORMAL = renk::KIRMIZI_KOYU;
    static constexpr SabitRenk CLOSE_BUTTON_HOVER = renk::KIRMIZI;
    static constexpr SabitRenk PENCERE_ZEMIN = renk::KOYU_PENCERE;
    static constexpr SabitRenk PENCERE_KENARI = renk::MAVI;

    explicit FramelessPopup(QWidget* parent, const QString& title = QStringLiteral("Popup"), int width = 600,
                            int height = 500);
    ~FramelessPopup() override;

    // The area for the subclass's widgets (without a layout of its own).
    QFrame* get_content_frame() const { return content_frame_; }

    // Moves the window to the middle of the window it was opened from (its parent's window, else the
    // main window, else the screen) by the size asked for, each half truncated; the window is kept inside
    // the screen's work area and, when larger than it, shrunk to it.
    void _center_window();

    // The place of a window of `boyut` centred over `uzerinde` (nullptr: the screen) and kept inside the
    // work area of `ekran` (nullptr: the screen of `uzerinde`, else the primary screen).
    static QRect pencere_yeri(QSize boyut, const QWidget* uzerinde, QScreen* ekran = nullptr);
    // `yer` moved (and shrunk when larger) so that it lies inside `alan`.
    static QRect yerini_ekrana_sigdir(QRect yer, const QRect& alan);
    // The window `pencere` is centred over: its parent's visible window, else the visible main window.
    static QWidget* acan_pencere(const QWidget* pencere);

    // Waits in a nested event loop (timers and redraws go on) until the window is closed, then returns.
    // The window is already visible when the constructor returns; QWidget::show() is left as it is.
    void kapanana_kadar_bekle();

    // Closes the window: hides it (releasing its modality at once) and deletes it on the next turn of the
    // event loop, or once kapanana_kadar_bekle() has returned when it is waiting. The close button and Escape
    // call it.
    void destroy();
    bool kapatildi() const { return kapatildi_; }

    QFrame* main_container() const { return main_container_; }
    QFrame* title_bar() const { return title_bar_; }
    QLabel* title_label() const { return title_label_; }
    QPushButton* close_button() const { return close_button_; }
    int popup_width() const { return _popup_width; }
    int popup_height() const { return _popup_height; }

signals:
    // Emitted once, when the window closes.
    void kapandi();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    bool event(QEvent* olay) override;
    void closeEvent(QCloseEvent* olay) override;
    void paintEvent(QPaintEvent* olay) override;

private:
    void _create_ui(const QString& title);
    void _bind_events();
    void _start_drag(const QPoint& ekran_konumu);
    void _on_drag(const QPoint& ekran_konumu);

    int _popup_width;
    int _popup_height;
    QPoint _drag_start;
    bool surukleniyor_ = false;
    bool kapatildi_ = false;
    int bekleyen_ = 0; // kapanana_kadar_bekle() calls waiting
    bool silinecek_ = false;

    QFrame* main_container_ = nullptr;
    QFrame* title_bar_ = nullptr;
    QLabel* title_label_ = nullptr;
    QPushButton* close_button_ = nullptr;
    QFrame* content_frame_ = nullptr;
};

} // namespace mirvelta::ui

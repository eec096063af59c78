#pragma once
// The chat asdiraret's window: a borderless 420 x 720 window over the main window with curved corners, a
// header that drags it, a read-only chat area and an entry line. The answers come from AdirareMotoru; lines
// that name a case file are links carrying only the file's id, and a click opens the mode's detail page.

#include "core/yapay_zeka/adirare_motoru.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>

#include <functional>

class QLineEdit;
class QTextBrowser;
class QWidget;

namespace mirvelta::ui {

class KabukArayuzu;

class GlobalAIAsdiraret : public QObject {
    Q_OBJECT
public:
    // `master`: the shell (working mode, show_frame); `yerlestir`: places the window beside the floating
    // button (the main window's adirare_penceresini_tasi); `sahip`: the window the chat floats over.
    GlobalAIAsdiraret(KabukArayuzu* master, DBManager& depo, std::function<bool()> yerlestir = {},
                      QWidget* sahip = nullptr, AdirareMotoru::Rastgele rastgele = {});
    ~GlobalAIAsdiraret() override;

    // Raises the window and focuses the entry, or builds it, places it and writes the greeting.
    void sohbet_penceresini_ac();
    // Answers the text of the entry line.
    void islem_yap();
    // The window's size by its layout, 420 x 720 (a smaller work area shrinks it: pencere_boyutu).
    static QSize istenen_boyut();
    // Gives the built window the size `boyut`, with its curved outline.
    void pencere_boyutu(QSize boyut);
    // Opens a case file from a link.
    void dosyaya_git(const QString& dosya_id);

    QPointer<QWidget> window;
    QPointer<QLineEdit> giris;
    QPointer<QTextBrowser> alan;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void pencereyi_kur();
    void yaz(const QList<SohbetParcasi>& parcalar);

    KabukArayuzu* master_;
    AdirareMotoru motor_;
    std::function<bool()> yerlestir_;
    QPointer<QWidget> sahip_;
    QPoint surukleme_baslangici_;
    bool surukleniyor_ = false;
};

} // namespace mirvelta::ui

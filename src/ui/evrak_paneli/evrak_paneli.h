#pragma once
// The base of the document panels of both modes: the title, and an accordion of groups of document
// buttons built from the mode's menu table (evrak_menusu.h). At most one group is open; after the menu
// is (re)built all are closed. A header reads "📂 " + title + "  ▼" while closed and "  ▲" while open; a
// document button reads "↳ " + its caption. A click on a document button emits belge_istendi with its
// request; the mode's panel routes it to its pop-up or to a builder. The busy counter keeps the busy
// cursor on the panel while any request of it is under way.
//
// The panel reads the shown case file only through its EvrakOkuyucu, never through the page.

#include "evrak_menusu.h"

#include <QFrame>
#include <QMap>
#include <QPointer>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace mirvelta::ui {

class EvrakOkuyucu;
class KabukArayuzu;

class EvrakPaneli : public QFrame {
    Q_OBJECT
public:
    EvrakPaneli(QWidget* parent, KabukArayuzu* controller, EvrakOkuyucu* okuyucu, const QString& baslik,
                const EvrakMenusu& menu);

    void belge_butonlarini_yenile();
    // Opens group `grup_id`, or closes it when it is the open one.
    void akordiyon_ac_kapa(const QString& grup_id);
    std::optional<QString> acik_olan_menu() const { return acik_; }

    // A request of this panel begins or ends: the busy cursor stays while any is under way.
    void mesgul_basla();
    void mesgul_bitti();
    int mesgul_sayisi() const { return mesgul_; }

    QSize sizeHint() const override;

    struct MenuCercevesi {
        QFrame* frame = nullptr;  // the group's button frame
        QPushButton* btn = nullptr; // its header
        QString baslik;
    };
    QMap<QString, MenuCercevesi> menu_cerceveleri;
    QLabel* lbl_baslik = nullptr;
    KabukArayuzu* controller = nullptr;
    EvrakOkuyucu* okuyucu = nullptr;

signals:
    void belge_istendi(const QString& belge_tipi, const QString& alt_tip);

private:
    void baslik_yaz(const QString& grup_id, bool acik);
    QPushButton* btn_ekle(QWidget* ust, const EvrakDugmesi& d);

    const EvrakMenusu* menu_;
    QFrame* frm_belge_butonlari = nullptr;
    QVBoxLayout* akordiyon_ = nullptr;
    std::optional<QString> acik_;
    int mesgul_ = 0;
};

// The document panel of mode `mod` for the detail page whose reader is `okuyucu`.
EvrakPaneli* evrak_paneli_olustur(CalismaModu mod, QWidget* parent, KabukArayuzu* controller,
                                  EvrakOkuyucu* okuyucu);

} // namespace mirvelta::ui

#pragma once
// The notes page: every open file's notes, or those of one file with a way back to it; filtered as the
// user types, copied, read in a window of their own and deleted. The rules are
// core/modeller/notlarim_modeli.h.

#include "core/modeller/notlarim_modeli.h"
#include "ui/sayfa/sayfa.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace mirvelta::ui {

class NotlarimSayfasi : public Sayfa {
    Q_OBJECT
public:
    NotlarimSayfasi(QWidget* parent, KabukArayuzu* controller);
    // A NotlarimGorunumu: a case-file id, or anything else for every open file's notes.
    void on_show(const GecisVerisi& data) override;

    void filtrele();
    void kopyala();
    void sil();
    // The read-only window of the selected note; each call opens another one.
    QWidget* detay_goster();
    void go_back();
    void sag_tik(const QPoint& konum);

    GecisVerisi last_source;
    NotlarTabloModeli model;
    QLabel* lbl_baslik = nullptr;
    QLineEdit* ent_search = nullptr;
    QTableView* tree = nullptr;
    QPushButton* btn_geri = nullptr;
    QMenu* popup_menu = nullptr;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    std::optional<NotSatiri> secili() const;
    void sutunlari_genislet();
};

} // namespace mirvelta::ui

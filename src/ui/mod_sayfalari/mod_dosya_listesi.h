#pragma once
// The case list of either mode: one implementation, driven by the mode's list description
// (DosyaListesiTanimi). DosyalarimSayfasi and ArbDosyalarimSayfasi only pick the mode. The page mirrors
// its controller (core/modeller/dosya_listesi_denetcisi.h): the title, the search field, a table over the
// controller's model, the context menu and, in conciliation, the report button.

#include "core/modeller/dosya_listesi_denetcisi.h"
#include "ui/sayfa/sayfa.h"

#include <functional>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace mirvelta {
class DBManager;
}

namespace mirvelta::ui {

class ModDosyaListesi : public Sayfa {
    Q_OBJECT
public:
    ModDosyaListesi(const ModTanimi& mod, QWidget* parent, KabukArayuzu* controller);

    // The list filter (DosyaFiltresi); empty means "Açık".
    void on_show(const GecisVerisi& data) override;
    void verileri_yukle(const QString& term = {}) override;

    // The search field's handler: the field's text, trimmed, reloads the list.
    void arama_yap();
    // The double click and the menu's entries, on the selected row.
    void on_double_click();
    void secili_klasor_ac();
    void secili_dosya_sil();
    void export_excel();
    // A right click at `konum` (in the table's viewport): selects the row there and shows the menu; a
    // click outside the rows shows nothing.
    void sag_tik(const QPoint& konum);

    // The save dialog of the report: the chosen path, or empty when cancelled. Tests put their own here.
    std::function<QString()> kayit_yolu_sor;

    DosyaListesiDenetcisi denetci;
    DosyaListesiModeli& model;

    QLabel* lbl_baslik = nullptr;
    QLineEdit* ent_search = nullptr;
    QTableView* tree = nullptr;
    QStringList columns;
    QPushButton* btn_excel = nullptr; // conciliation only
    QMenu* popup_menu = nullptr;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    int secili_satir() const;
    void sutunlari_genislet();
    void ayna();
    void menu_kur();
    QString dosya_sec();
};

} // namespace mirvelta::ui

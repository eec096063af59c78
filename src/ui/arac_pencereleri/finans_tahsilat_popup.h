#pragma once
// The finance and collections window of either mode: the mode's files with their agreed (or assessed) fee,
// the collections and the balance; "Tahsilat Ekle" records a collection, "Düzenle" opens the net-fee dialog
// that sets the agreed fee from a gross one. The rules live in core/modeller/finans_modeli.h; the store is
// the shell's.

#include "core/modeller/finans_modeli.h"
#include "core/sozluk/calisma_modu.h"
#include "ui/bilesenler/frameless_popup.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTableView;

namespace mirvelta {
class DBManager;
}

namespace mirvelta::ui {

class KabukArayuzu;
class NetUcretBlogu;
class FinansDuzenlemePenceresi;

class FinansTahsilatPopup : public FramelessPopup {
    Q_OBJECT
public:
    FinansTahsilatPopup(QWidget* parent, KabukArayuzu* kabuk, CalismaModu mod);

    // Reloads the table from the store; the selection does not survive.
    void _refresh();
    // The file id of the selected row, or none.
    std::optional<qint64> _get_selected_id() const;
    // "Tahsilat Ekle" and "Düzenle".
    void _tahsilat_ekle();
    void _duzenle();

    // Asks for the collection's text; no value when cancelled. The toolkit's text-input dialog by default.
    std::function<std::optional<QString>(QWidget* ust)> tahsilat_sor;

    CalismaModu mod() const { return mod_; }
    FinansModeli* model() const { return model_; }
    // The open net-fee dialog, or none.
    FinansDuzenlemePenceresi* duzenleme() const { return duzenleme_; }

    QTableView* tree = nullptr;
    QPushButton* btn_tahsilat = nullptr;
    QPushButton* btn_duzenle = nullptr;

private:
    DBManager& depo() const;

    KabukArayuzu* kabuk_;
    CalismaModu mod_;
    FinansModeli* model_ = nullptr;
    QPointer<FinansDuzenlemePenceresi> duzenleme_;
};

// The net-fee dialog of the finance window ("Tarife Hesaplayıcı"): the gross, the withholding rate and the
// result, "HESAPLA", "KAYDET" and "İPTAL". Modal, above the other windows; destroyed with the finance window.
class FinansDuzenlemePenceresi : public QDialog {
    Q_OBJECT
public:
    FinansDuzenlemePenceresi(FinansTahsilatPopup* ust, DBManager& depo, const FinansDuzenleme& durum);

    void hesapla();
    // Saves the kept net (computing first when there is none) and closes; with nothing to save the error
    // stays shown and the dialog stays open.
    void kaydet();

    const FinansDuzenleme& durum() const { return durum_; }

    QLabel* lbl_mevcut = nullptr;
    NetUcretBlogu* blok = nullptr;
    QPushButton* btn_hesapla = nullptr;
    QPushButton* btn_kaydet = nullptr;
    QPushButton* btn_iptal = nullptr;

private:
    QPointer<FinansTahsilatPopup> ust_;
    DBManager& depo_;
    FinansDuzenleme durum_;
};

} // namespace mirvelta::ui

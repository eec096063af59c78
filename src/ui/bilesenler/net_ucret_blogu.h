#pragma once
// The gross / withholding / NET block of the fee dialogs: "Brüt:" with its entry, "Stopaj (%):" with the
// editable rate box ("20", "15", "27", "20" preset), and the result area, over the one net-fee rule of
// ucret.h. The detail pages' fee dialog and the finance windows' edit dialog both use it; what differs is
// data: the amount reader, the amount format, the unit after each amount and the result area's colours.
// The dialogs keep their own buttons; a widget placed between the rate and the result (the detail page's
// "HESAPLA") goes in with ara_satir().

#include "core/araclar/ucret.h"

#include <QString>
#include <QWidget>

#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace mirvelta::ui {

struct NetUcretBicimi {
    std::optional<double> (*okuyucu)(const QString&);
    QString (*bicim)(double);
    QString birim; // after each amount: " TL", or nothing
    // Style sheets of the result area (theme colour names in braces), as a result and as an error.
    QString sonuc_stili;
    QString hata_stili;
};

class NetUcretBlogu : public QWidget {
    Q_OBJECT
public:
    NetUcretBlogu(const NetUcretBicimi& bicim, QWidget* parent = nullptr);

    // Reads both entries, computes, and shows the four lines or "Hata: Sayısal değer giriniz.".
    std::optional<NetUcret> hesapla();
    // Whether the result area shows the error.
    bool hata_gosteriyor() const { return hata_; }
    // Shows the result of a computation made elsewhere (no value: the error).
    void goster(const std::optional<NetUcret>& n);
    // Puts `w` on its own row between the rate box and the result area.
    void ara_satir(QWidget* w);

    QLineEdit* ent_brut = nullptr;
    QComboBox* cmb_stopaj = nullptr;
    QLabel* lbl_sonuc = nullptr;

private:
    void boya();

    NetUcretBicimi bicim_;
    bool hata_ = false;
    QGridLayout* izgara_ = nullptr;
};

} // namespace mirvelta::ui

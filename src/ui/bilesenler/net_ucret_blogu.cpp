/*
 * Reads a gross amount and a withholding rate, computes the net fee and shows either the result
 * lines or an error in one label. hesapla() does the reading and hands its optional result to
 * goster(), which sets text and error state together and then repaints. The reader, the formatter,
 * the unit and the styles come from the NetUcretBicimi copied at construction.
 */
#include "net_ucret_blogu.h"

#include "core/modeller/finans_modeli.h"
#include "renkler.h"
#include "tema.h"
#include "ui/bilesenler/olcekleme.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace mirvelta::ui {

NetUcretBlogu::NetUcretBlogu(const NetUcretBicimi& bicim, QWidget* parent) : QWidget(parent), bicim_(bicim) {
    izgara_ = new QGridLayout(this);
    izgara_->setContentsMargins(0, 0, 0, 0);
    izgara_->setHorizontalSpacing(olc(10));
    izgara_->setVerticalSpacing(olc(8));
    auto* lb = new QLabel(QStringLiteral("Brüt:"), this);
    izgara_->addWidget(lb, 0, 0);
    ent_brut = new QLineEdit(this);
    Tema::ornek().rol_ata(ent_brut, QStringLiteral("alan"));
    lb->setBuddy(ent_brut);
    izgara_->addWidget(ent_brut, 0, 1);
    auto* ls = new QLabel(QStringLiteral("Stopaj (%):"), this);
    izgara_->addWidget(ls, 1, 0);
    cmb_stopaj = new QComboBox(this);
    cmb_stopaj->setEditable(true);
    cmb_stopaj->addItems(STOPAJ_ORANLARI);
    cmb_stopaj->setCurrentIndex(0);
    Tema::ornek().rol_ata(cmb_stopaj, QStringLiteral("alan"));
    ls->setBuddy(cmb_stopaj);
    izgara_->addWidget(cmb_stopaj, 1, 1);
    lbl_sonuc = new QLabel(NET_UCRET_BEKLENIYOR, this);
    lbl_sonuc->setAlignment(Qt::AlignCenter);
    lbl_sonuc->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The handler restyles from the current error state, so a change of appearance keeps an error
    // looking like one.
    Tema::ornek().bagla(lbl_sonuc, [this](bool) { boya(); });
    // Row 2 is left empty for ara_satir(); an unused row has no height of its own.
    izgara_->addWidget(lbl_sonuc, 3, 0, 1, 2, Qt::AlignHCenter);
    izgara_->setColumnStretch(1, 1);
}

// The grid makes `w` a child of this block. There is one such row, so a second call would put two
// widgets in the same cell.
void NetUcretBlogu::ara_satir(QWidget* w) {
    izgara_->addWidget(w, 2, 0, 1, 2);
}

void NetUcretBlogu::boya() {
    // Fixed colours first, then the theme pairs of the appearance in force.
    lbl_sonuc->setStyleSheet(
        Tema::stil(renkli(hata_ ? bicim_.hata_stili : bicim_.sonuc_stili), Tema::ornek().koyu()));
}

// The rate is read from the text, not the index, so a typed rate counts like a preset. If either
// entry cannot be read, net_ucret() is not called and the empty value reaches both the label and
// the caller.
std::optional<NetUcret> NetUcretBlogu::hesapla() {
    const std::optional<double> brut = bicim_.okuyucu(ent_brut->text());
    const std::optional<int> oran = oran_oku(cmb_stopaj->currentText());
    std::optional<NetUcret> n;
    if (brut && oran) {
        n = net_ucret(*brut, *oran);
    }
    goster(n);
    return n;
}

void NetUcretBlogu::goster(const std::optional<NetUcret>& n) {
    if (n) {
        lbl_sonuc->setText(net_ucret_satirlari(*n, bicim_.bicim, bicim_.birim));
    } else {
        lbl_sonuc->setText(NET_UCRET_HATASI);
    }
    // Must come before boya(), which picks the style sheet by this flag.
    hata_ = !n;
    boya();
}

} // namespace mirvelta::ui

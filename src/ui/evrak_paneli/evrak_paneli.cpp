/*
 * Builds the accordion of document buttons from a menu table and turns clicks into document
 * requests. The constructor lays out the title and an empty group area, then
 * belge_butonlarini_yenile fills it with a header and a hidden button frame for each group. A
 * header click goes to akordiyon_ac_kapa, which finds the widgets through menu_cerceveleri and the
 * group to close through acik_. A document click only emits belge_istendi and leaves the work to
 * the derived panel. The factory at the end picks the panel class for the mode.
 */
#include "evrak_paneli.h"

#include "arb_evrak_paneli.h"

#include "core/modeller/dosya_detay_kurallari.h"
#include "evrak_okuyucu.h"
#include "uzl_evrak_paneli.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/bilesenler/tema.h"

#include <QApplication>
#include <QLabel>
#include <QLayoutItem>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirvelta::ui {

namespace {
// A button shows '&' as a shortcut mark unless doubled.
QString dugme_metni(QString metin) {
    return metin.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
} // namespace

// Keeps only the address of `menu`, so the table must outlive the panel: sizeHint and each rebuild
// read it again.
EvrakPaneli::EvrakPaneli(QWidget* parent, KabukArayuzu* controller_, EvrakOkuyucu* okuyucu_,
                         const QString& baslik, const EvrakMenusu& menu)
    : QFrame(parent), controller(controller_), okuyucu(okuyucu_), menu_(&menu) {
    setObjectName(QStringLiteral("evrak_paneli"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(olc(10), olc(12), olc(10), olc(10));
    l->setSpacing(0);
    lbl_baslik = new QLabel(baslik, this);
    lbl_baslik->setObjectName(QStringLiteral("evrak_paneli_basligi"));
    lbl_baslik->setAlignment(Qt::AlignHCenter);
    lbl_baslik->setFont(yazi(QStringLiteral("Segoe UI"), 14, true));
    Tema::ornek().stil_bagla(lbl_baslik, QStringLiteral("color: {VURGU_MAVI};"));
    l->addWidget(lbl_baslik);
    l->addSpacing(olc(15));
    frm_belge_butonlari = new QFrame(this);
    frm_belge_butonlari->setObjectName(QStringLiteral("frm_belge_butonlari"));
    akordiyon_ = new QVBoxLayout(frm_belge_butonlari);
    akordiyon_->setContentsMargins(0, 0, 0, 0);
    akordiyon_->setSpacing(olc(2));
    l->addWidget(frm_belge_butonlari);
    l->addStretch(1);
    // Comes last because it fills akordiyon_, which must exist by now.
    belge_butonlarini_yenile();
}

// The width comes from the menu table, scaled like the other sizes; the height is what the layout
// asks for.
QSize EvrakPaneli::sizeHint() const {
    return {olc(menu_->genislik), QFrame::sizeHint().height()};
}

void EvrakPaneli::belge_butonlarini_yenile() {
    // The widgets are deleted at once, so a rebuild must not be started from inside a click on one
    // of them. takeAt gives up the layout item, which is then deleted apart from its widget; a
    // group frame takes its document buttons with it.
    while (QLayoutItem* o = akordiyon_->takeAt(0)) {
        delete o->widget();
        delete o;
    }
    // Both still refer to the deleted groups and must be emptied before new ones are entered.
    menu_cerceveleri.clear();
    acik_.reset();
    for (const EvrakGrubu& g : menu_->gruplar) {
        auto* baslik = new QPushButton(frm_belge_butonlari);
        baslik->setObjectName(QStringLiteral("grup_") + g.id);
        baslik->setFixedHeight(olc(40));
        baslik->setFont(yazi(QStringLiteral("Segoe UI"), 12, true));
        baslik->setCursor(Qt::PointingHandCursor);
        // Each arg() call fills the lowest numbers still open, so the order of the calls has to
        // follow %1 to %5.
        baslik->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; "
                                             "border-radius: %3px; text-align: left; padding-left: %4px; }"
                                             "QPushButton:hover { background: %5; }")
                                  .arg(renk::EVRAK_GRUBU.metin(), renk::BEYAZ.metin())
                                  .arg(olc(6))
                                  .arg(olc(10))
                                  .arg(renk::EVRAK_GRUBU_UZERI.metin()));
        auto* cerceve = new QFrame(frm_belge_butonlari);
        cerceve->setObjectName(QStringLiteral("cerceve_") + g.id);
        auto* dl = new QVBoxLayout(cerceve);
        dl->setContentsMargins(0, 0, 0, olc(5));
        dl->setSpacing(olc(2));
        for (const EvrakDugmesi& d : g.dugmeler) {
            dl->addWidget(btn_ekle(cerceve, d));
        }
        // Hidden explicitly, otherwise showing the panel would show the frame too.
        cerceve->hide();
        akordiyon_->addWidget(baslik);
        akordiyon_->addWidget(cerceve);
        // Must precede baslik_yaz, which looks the header up here. Group ids have to differ, as a
        // second insert under the same id replaces the first entry.
        menu_cerceveleri.insert(g.id, {cerceve, baslik, g.baslik});
        baslik_yaz(g.id, false);
        connect(baslik, &QPushButton::clicked, this, [this, id = g.id] { akordiyon_ac_kapa(id); });
    }
}

QPushButton* EvrakPaneli::btn_ekle(QWidget* ust, const EvrakDugmesi& d) {
    auto* b = new QPushButton(dugme_metni(QStringLiteral("↳ ") + d.metin), ust);
    b->setObjectName(QStringLiteral("evrak_dugmesi"));
    b->setFixedHeight(olc(30));
    b->setFont(yazi(QStringLiteral("Segoe UI"), 11, true));
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none; "
                                    "border-radius: %2px; text-align: left; padding-left: %3px; }"
                                    "QPushButton:hover { background: %4; color: %5; }")
                         .arg(d.renk.metin())
                         .arg(olc(5))
                         .arg(olc(14))
                         .arg(d.renk.metin(), renk::BEYAZ.metin()));
    // The two type strings are copied into the handler, so it does not depend on `d` after this
    // call.
    connect(b, &QPushButton::clicked, this,
            [this, tip = d.belge_tipi, alt = d.alt_tip] { emit belge_istendi(tip, alt); });
    return b;
}

// `grup_id` must already be in menu_cerceveleri: operator[] would add an unknown id with a null
// button.
void EvrakPaneli::baslik_yaz(const QString& grup_id, bool acik) {
    const MenuCercevesi& m = menu_cerceveleri[grup_id];
    m.btn->setText(dugme_metni(QStringLiteral("📂 ") + m.baslik + (acik ? QStringLiteral("  ▲") : QStringLiteral("  ▼"))));
}

// With group A open, a click on B hides A and turns its arrow back, then shows B and stores it in
// acik_; a second click on B takes the first branch and leaves acik_ empty. Unknown ids are
// ignored.
void EvrakPaneli::akordiyon_ac_kapa(const QString& grup_id) {
    if (!menu_cerceveleri.contains(grup_id)) {
        return;
    }
    if (acik_ == grup_id) {
        menu_cerceveleri[grup_id].frame->hide();
        baslik_yaz(grup_id, false);
        acik_.reset();
        return;
    }
    if (acik_) {
        menu_cerceveleri[*acik_].frame->hide();
        baslik_yaz(*acik_, false);
    }
    menu_cerceveleri[grup_id].frame->show();
    baslik_yaz(grup_id, true);
    acik_ = grup_id;
}

// Calls nest: after two begins and one end the count is 1 and the wait cursor stays; the second
// end brings it to 0 and removes it.
void EvrakPaneli::mesgul_basla() {
    if (mesgul_++ == 0) {
        setCursor(Qt::WaitCursor);
    }
}

void EvrakPaneli::mesgul_bitti() {
    // An end without a begin is ignored, so the count never drops below 0.
    if (mesgul_ > 0 && --mesgul_ == 0) {
        unsetCursor();
    }
}

// Any mode other than Arabuluculuk gets the conciliation panel.
EvrakPaneli* evrak_paneli_olustur(CalismaModu mod, QWidget* parent, KabukArayuzu* controller,
                                  EvrakOkuyucu* okuyucu) {
    if (mod == CalismaModu::Arabuluculuk) {
        return arabulucu_evrak_paneli_olustur(parent, controller, okuyucu);
    }
    return new UzlastirmaEvrakPaneli(parent, controller, okuyucu);
}

} // namespace mirvelta::ui

/*
 * Lays out the fee calculator and refreshes its result as the input changes. The two forms are
 * pages of one stacked widget; typing in a field, a stepper, a chosen dispute type, the mediator
 * switch and a change of mode all end in _recalc. That method gathers the shown form's values into
 * one arb_tarife::Girdi, has arb_tarife::hesapla work them out and writes the result card. The
 * result stays in son_, from which the copy button takes its text. Party count and dispute type
 * are separate for each form, while the flag for several mediators is kept equal in both.
 */
#include "arb_tarife_hesaplayici_popup.h"

#include "ui/bilesenler/olcekleme.h"
#include "ui/bilesenler/renkler.h"
#include "ui/bilesenler/tema.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace mirvelta::ui {

namespace {

// The calculator's gold (the heading, the total and the result card's border): darker in the light
// appearance so it reads on the white card.
constexpr RenkCifti ALTIN{"#9a7d0a", "#f1c40f"};
// The subtitle and the note under the share.
constexpr RenkCifti SOLUK{"#7f8c8d", "#bdc3c7"};
// How long the copy mark stays.
constexpr int KOPYA_ISARETI_MS = 1200;

QFont f(int boyut, bool kalin = false) {
    return yazi(QStringLiteral("Segoe UI"), boyut, kalin);
}

QLabel* etiket(const QString& metin, QWidget* ust, int boyut = 13, bool kalin = true) {
    auto* l = new QLabel(metin, ust);
    l->setFont(f(boyut, kalin));
    return l;
}

// A text in one of the calculator's own colours, in step with the appearance.
void renk_bagla(QLabel* l, const RenkCifti& cift) {
    // The callback keeps a reference to `cift` and reads it again whenever it runs, so pass only
    // pairs that live as long as the label, such as the constants ALTIN and SOLUK; a temporary
    // would be gone by then.
    Tema::ornek().bagla(l, [l, &cift](bool koyu) { l->setStyleSheet(QStringLiteral("color: %1;").arg(cift.renk(koyu))); });
}

// The small buttons (the steppers' "-" and "+", "Kopyala"): a flat surface that takes the accent under the
// pointer and the keyboard's focus.
const QString KUCUK_DUGME_STILI = QStringLiteral(
    "QPushButton { background: {TABLO_BASLIK}; color: {YAZI_ANA}; border: none; border-radius: 6px; }"
    "QPushButton:hover, QPushButton:focus { background: {VURGU_MAVI}; color: {BEYAZ}; }");

// A switch: the indicator as a pill, green when on; the accent on its text while it has the focus.
const QString ANAHTAR_STILI = QStringLiteral(
    "QCheckBox { color: {YAZI_ANA}; spacing: 10px; }"
    "QCheckBox::indicator { width: 38px; height: 20px; border-radius: 10px; background: {BTN_GRI}; }"
    "QCheckBox::indicator:checked { background: {BASARI_YESIL}; }"
    "QCheckBox:focus { color: {VURGU_MAVI}; }");

} // namespace

// The shell parameter has no name because the calculator needs neither the store nor another page;
// it is there so that the table's factory can call this constructor. Every widget is created
// before the closing _switch_mode call, which already writes to the result labels.
ArbTarifeHesaplayiciPopup::ArbTarifeHesaplayiciPopup(QWidget* parent, KabukArayuzu*)
    : FramelessPopup(parent, QStringLiteral("Tarife Hesaplayıcı (2026)"), 760, 680) {
    // The calculator follows the appearance as the conciliation one does: the theme's surface, cards and
    // field role.
    auto* icerik = new QFrame(get_content_frame());
    // The style below addresses the frame by this name, which keeps the background off the widgets
    // inside it.
    icerik->setObjectName(QStringLiteral("arb_tarife_zemini"));
    Tema::ornek().stil_bagla(icerik, QStringLiteral("#arb_tarife_zemini { background: {TEMA_ZEMIN}; }"
                                                    " QLabel { color: {YAZI_ANA}; }"));
    auto* dis = new QVBoxLayout(get_content_frame());
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addWidget(icerik);
    auto* l = new QVBoxLayout(icerik);
    l->setContentsMargins(olc(18), olc(10), olc(18), olc(14));
    l->setSpacing(olc(8));

    auto* baslik = etiket(QStringLiteral("⚡ Tarife Hesaplayıcı"), icerik, 22);
    renk_bagla(baslik, ALTIN);
    l->addWidget(baslik);
    auto* alt = etiket(QStringLiteral("2026 Resmi Tarife Verileri"), icerik, 12, false);
    renk_bagla(alt, SOLUK);
    l->addWidget(alt);

    // The segmented switch.
    auto* anahtar = new QFrame(icerik);
    anahtar->setObjectName(QStringLiteral("mod_anahtari"));
    // Two fillings in a fixed order: Tema::stil replaces the names in braces for the given
    // appearance, then arg puts the focus ring's colour in place of %1. As that colour also
    // depends on the appearance, the whole style is rebuilt in a callback.
    Tema::ornek().bagla(anahtar, [anahtar](bool koyu) {
        anahtar->setStyleSheet(
            Tema::stil(QStringLiteral("#mod_anahtari { background: {KART_ZEMIN}; border: 1px solid {KENARLIK};"
                                      " border-radius: 8px; }"
                                      "QPushButton { background: transparent; color: {YAZI_ANA}; border: none;"
                                      " border-radius: 6px; padding: 6px; }"
                                      "QPushButton:checked { background: {VURGU_MAVI}; color: {BEYAZ}; }"
                                      "QPushButton:focus { border: 2px solid %1; }"),
                       koyu)
                .arg(ODAK_HALKASI.renk(koyu)));
    });
    auto* al = new QHBoxLayout(anahtar);
    al->setContentsMargins(olc(4), olc(4), olc(4), olc(4));
    btn_maktu = new QPushButton(arb_tarife::MOD_MAKTU_ETIKETI, anahtar);
    btn_nisbi = new QPushButton(arb_tarife::MOD_NISBI_ETIKETI, anahtar);
    // A button group is exclusive by default, so one of the two stays checked and pressing the
    // checked one again does not release it.
    auto* grup = new QButtonGroup(this);
    for (QPushButton* b : {btn_maktu, btn_nisbi}) {
        b->setCheckable(true);
        b->setAutoDefault(true);
        b->setFont(f(13, true));
        b->setCursor(Qt::PointingHandCursor);
        grup->addButton(b);
        al->addWidget(b, 1);
    }
    btn_maktu->setChecked(true);
    // clicked comes from a press and not from setChecked, so the setChecked calls inside
    // _switch_mode do not lead back into it.
    connect(btn_maktu, &QPushButton::clicked, this, [this] { _switch_mode(arb_tarife::Mod::Maktu); });
    connect(btn_nisbi, &QPushButton::clicked, this, [this] { _switch_mode(arb_tarife::Mod::Nisbi); });
    l->addWidget(anahtar);

    // The card of the chosen form.
    auto* kart = new QFrame(icerik);
    kart->setObjectName(QStringLiteral("form_karti"));
    Tema::ornek().stil_bagla(kart, QStringLiteral("#form_karti { background: {KART_ZEMIN}; border: 1px solid"
                                                  " {KENARLIK}; border-radius: 10px; }"));
    auto* kl = new QVBoxLayout(kart);
    kl->setContentsMargins(olc(14), olc(10), olc(14), olc(10));
    formlar = new QStackedWidget(kart);
    // The order of the pages counts: _switch_mode shows index 0 for the flat form and index 1 for
    // the proportional one. The flat form also has to be built first because _recalc takes an
    // existing ent_tutar, created with the second form, as the sign that both are ready.
    formlar->addWidget(form_kur(arb_tarife::Mod::Maktu));
    formlar->addWidget(form_kur(arb_tarife::Mod::Nisbi));
    kl->addWidget(formlar);
    l->addWidget(kart);

    // The result card.
    auto* sonuc = new QFrame(icerik);
    sonuc->setObjectName(QStringLiteral("sonuc_karti"));
    Tema::ornek().bagla(sonuc, [sonuc](bool koyu) {
        sonuc->setStyleSheet(Tema::stil(QStringLiteral("#sonuc_karti { background: {KART_ZEMIN}; border: 2px solid %1;"
                                                       " border-radius: 10px; } QLabel { color: {YAZI_ANA}; }"),
                                        koyu)
                                 .arg(ALTIN.renk(koyu)));
    });
    auto* sl = new QVBoxLayout(sonuc);
    sl->setContentsMargins(olc(14), olc(10), olc(14), olc(10));
    sl->setSpacing(olc(4));
    lbl_dokum = etiket(QString(), sonuc, 14, false);
    lbl_dokum->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbl_dokum->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sl->addWidget(lbl_dokum, 1);
    auto* toplam = new QHBoxLayout;
    lbl_toplam = etiket(QStringLiteral("TOPLAM HAK EDİLEN: -"), sonuc, 20);
    renk_bagla(lbl_toplam, ALTIN);
    toplam->addWidget(lbl_toplam, 1);
    btn_kopyala = new QPushButton(QStringLiteral("📋 Kopyala"), sonuc);
    btn_kopyala->setFont(f(12, true));
    btn_kopyala->setAutoDefault(true);
    btn_kopyala->setCursor(Qt::PointingHandCursor);
    Tema::ornek().stil_bagla(btn_kopyala, KUCUK_DUGME_STILI + QStringLiteral("QPushButton { padding: 6px 12px; }"));
    connect(btn_kopyala, &QPushButton::clicked, this, [this] { _copy_amount(); });
    toplam->addWidget(btn_kopyala);
    sl->addLayout(toplam);
    lbl_pay = etiket(QString(), sonuc, 13);
    sl->addWidget(lbl_pay);
    lbl_not = etiket(QStringLiteral("(Aksi kararlaştırılmadıkça ücret taraflarca eşit ödenir)"), sonuc, 11, false);
    renk_bagla(lbl_not, SOLUK);
    sl->addWidget(lbl_not);
    auto* arabulucu = new QHBoxLayout;
    lbl_arabulucu = etiket(QString(), sonuc, 13);
    arabulucu->addWidget(lbl_arabulucu, 1);
    lbl_kopyalandi = etiket(QString(), sonuc, 12);
    lbl_kopyalandi->setStyleSheet(QStringLiteral("color: %1;").arg(QString(renk::YESIL)));
    arabulucu->addWidget(lbl_kopyalandi);
    sl->addLayout(arabulucu);
    l->addWidget(sonuc, 1);

    // Fires once per start; _copy_amount starts it and _recalc stops it.
    kopya_zamani_.setSingleShot(true);
    kopya_zamani_.setInterval(KOPYA_ISARETI_MS);
    connect(&kopya_zamani_, &QTimer::timeout, this, [this] { lbl_kopyalandi->clear(); });

    // The mode is already Maktu at this point; the call is made for its recalculation, which fills
    // the result card from the starting values.
    _switch_mode(arb_tarife::Mod::Maktu);
    btn_maktu->setFocus();
}

// Builds one row of "-", field and "+", and hands the field back through `entry`. `taraf` decides
// what the buttons step: the party count in this very field, or the hours. The returned widget has
// no parent yet; the grid in form_kur gives it one.
QWidget* ArbTarifeHesaplayiciPopup::adimlayici(QLineEdit*& entry, const QString& baslangic, bool taraf) {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(olc(6));
    auto* eksi = new QPushButton(QStringLiteral("-"), w);
    auto* arti = new QPushButton(QStringLiteral("+"), w);
    entry = new QLineEdit(baslangic, w);
    entry->setAlignment(Qt::AlignCenter);
    entry->setFixedWidth(olc(90));
    entry->setFont(f(13, true));
    Tema::ornek().rol_ata(entry, QStringLiteral("alan"));
    for (QPushButton* b : {eksi, arti}) {
        b->setFixedSize(olc(36), olc(32));
        b->setFont(f(15, true));
        b->setAutoDefault(true);
        b->setCursor(Qt::PointingHandCursor);
        Tema::ornek().stil_bagla(b, KUCUK_DUGME_STILI);
    }
    h->addWidget(eksi);
    h->addWidget(entry);
    h->addWidget(arti);
    h->addStretch(1);
    // `entry` refers to the caller's pointer, which for the party field is a local variable of
    // form_kur. The button callbacks run long after that variable is gone, so they capture a copy
    // of the pointer.
    QLineEdit* e = entry;
    connect(eksi, &QPushButton::clicked, this, [this, e, taraf] { taraf ? _bump_party(e, -1) : _bump_hours(-1); });
    connect(arti, &QPushButton::clicked, this, [this, e, taraf] { taraf ? _bump_party(e, +1) : _bump_hours(+1); });
    // textEdited reports typing but not setText, so the steppers call _recalc themselves and a
    // step is computed once, not twice.
    connect(entry, &QLineEdit::textEdited, this, [this] { _recalc(); });
    return w;
}

// Builds the page of one mode and stores its widgets in that mode's members. The first three rows
// are the same in both pages; the fourth is the hours in the flat form and the agreed amount in
// the proportional one. The stacked widget takes ownership of the returned page.
QWidget* ArbTarifeHesaplayiciPopup::form_kur(arb_tarife::Mod mod) {
    const bool maktu = mod == arb_tarife::Mod::Maktu;
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(olc(14));
    g->setVerticalSpacing(olc(8));
    g->setColumnMinimumWidth(0, olc(190));

    auto* cmb = new QComboBox(w);
    // The box also accepts typed text. _recalc reads currentText() and not the index, so a name
    // that is not in the list reaches hesapla as typed.
    cmb->setEditable(true);
    for (const arb_tarife::TurVerisi& t : arb_tarife::TUR_VERI_2026()) {
        cmb->addItem(t.ad);
    }
    cmb->setCurrentIndex(0);
    cmb->setFont(f(13));
    cmb->setMinimumHeight(olc(32));
    Tema::ornek().rol_ata(cmb, QStringLiteral("alan"));
    connect(cmb, &QComboBox::activated, this, [this] { _recalc(); });
    g->addWidget(etiket(QStringLiteral("Uyuşmazlık Türü"), w), 0, 0);
    g->addWidget(cmb, 0, 1);

    auto* sw = new QCheckBox(QStringLiteral("Birden Fazla Arabulucu Görev Yaptı"), w);
    sw->setFont(f(12, true));
    Tema::ornek().stil_bagla(sw, ANAHTAR_STILI);
    sw->setCursor(Qt::PointingHandCursor);
    // toggled also fires when code changes the switch, which is why coklu_esle blocks signals
    // while it sets the other one.
    connect(sw, &QCheckBox::toggled, this, [this](bool acik) { coklu_esle(acik); });
    g->addWidget(sw, 1, 1);

    // Held in a local first, because the member it belongs to depends on the mode and is chosen
    // below.
    QLineEdit* taraf = nullptr;
    g->addWidget(etiket(QStringLiteral("Taraf Sayısı"), w), 2, 0);
    g->addWidget(adimlayici(taraf, QStringLiteral("2"), true), 2, 1);
    if (maktu) {
        cmb_tur_maktu = cmb;
        sw_coklu_maktu = sw;
        ent_taraf_maktu = taraf;
        g->addWidget(etiket(QStringLiteral("Süre (Saat)"), w), 3, 0);
        // Passed by reference, so adimlayici sets the member ent_saat directly.
        g->addWidget(adimlayici(ent_saat, QStringLiteral("2"), false), 3, 1);
    } else {
        cmb_tur_nisbi = cmb;
        sw_coklu_nisbi = sw;
        ent_taraf_nisbi = taraf;
        ent_tutar = new QLineEdit(w);
        ent_tutar->setPlaceholderText(QStringLiteral("Örn: 1.250.000,00"));
        ent_tutar->setFont(f(13));
        ent_tutar->setMinimumHeight(olc(32));
        Tema::ornek().rol_ata(ent_tutar, QStringLiteral("alan"));
        connect(ent_tutar, &QLineEdit::textEdited, this, [this] { _recalc(); });
        g->addWidget(etiket(QStringLiteral("Anlaşılan Tutar (TL)"), w), 3, 0);
        g->addWidget(ent_tutar, 3, 1);
    }
    g->setColumnStretch(1, 1);
    return w;
}

// Carries a change of one form's switch over to the other. Ticking it in the proportional form
// finds sw_coklu_nisbi already on and skips it, then turns sw_coklu_maktu on with its signals
// blocked; unblocked, that change would call this method again and compute twice. The null test
// covers a form that is not built yet.
void ArbTarifeHesaplayiciPopup::coklu_esle(bool acik) {
    // One flag for both forms.
    for (QCheckBox* s : {sw_coklu_maktu, sw_coklu_nisbi}) {
        if (s != nullptr && s->isChecked() != acik) {
            const QSignalBlocker b(s);
            s->setChecked(acik);
        }
    }
    _recalc();
}

void ArbTarifeHesaplayiciPopup::_switch_mode(arb_tarife::Mod mod) {
    // Set before _recalc, which picks the fields to read by mod_.
    mod_ = mod;
    const bool maktu = mod == arb_tarife::Mod::Maktu;
    // Needed when the mode is changed by a call and not by a press. The group refuses to uncheck
    // its checked button, so going from flat to proportional the first line has no effect, and
    // checking btn_nisbi in the second is what releases btn_maktu.
    btn_maktu->setChecked(maktu);
    btn_nisbi->setChecked(!maktu);
    formlar->setCurrentIndex(maktu ? 0 : 1);
    _recalc();
}

// Passes the fields on as text and checks nothing itself: parsing and errors are left to
// arb_tarife::hesapla. Hours and amount are both handed over in either mode, with g.mod telling
// which form is meant.
void ArbTarifeHesaplayiciPopup::_recalc() {
    if (formlar == nullptr || ent_tutar == nullptr) {
        return; // still being built
    }
    // The copy mark belongs to the previous amount, so it goes away together with its timer as
    // soon as anything is recomputed.
    kopya_zamani_.stop();
    lbl_kopyalandi->clear();
    lbl_pay->clear();
    lbl_arabulucu->clear();
    const bool maktu = mod_ == arb_tarife::Mod::Maktu;
    arb_tarife::Girdi g;
    g.mod = mod_;
    g.tur = (maktu ? cmb_tur_maktu : cmb_tur_nisbi)->currentText();
    g.taraf = (maktu ? ent_taraf_maktu : ent_taraf_nisbi)->text();
    g.saat = ent_saat->text();
    g.tutar = ent_tutar->text();
    // One switch is enough for both modes, since coklu_esle keeps the two equal.
    g.coklu_arabulucu = sw_coklu_maktu->isChecked();
    // The old result is replaced even when the new one is an error, so an amount that is no longer
    // shown cannot be copied later.
    son_ = arb_tarife::hesapla(g);
    // An error message takes the place of the breakdown.
    lbl_dokum->setText(son_.basarili() ? son_.dokum : son_.hata);
    lbl_toplam->setText(son_.toplam_satiri());
    lbl_pay->setText(son_.pay_satiri());
    lbl_arabulucu->setText(son_.arabulucu_satiri());
}

// The field is a parameter because each form has its own party count; the hours exist once, so
// _bump_hours goes straight to ent_saat. The stepping rule itself is in arb_tarife::taraf_adimla.
void ArbTarifeHesaplayiciPopup::_bump_party(QLineEdit* entry, int step) {
    entry->setText(arb_tarife::taraf_adimla(entry->text(), step));
    _recalc();
}

void ArbTarifeHesaplayiciPopup::_bump_hours(int step) {
    ent_saat->setText(arb_tarife::saat_adimla(ent_saat->text(), step));
    _recalc();
}

void ArbTarifeHesaplayiciPopup::_copy_amount() {
    const QString metin = son_.kopya_metni();
    // With no text to copy, the clipboard keeps its content and no mark appears.
    if (metin.isEmpty()) {
        return;
    }
    if (QClipboard* pano = QGuiApplication::clipboard()) {
        pano->setText(metin);
    }
    lbl_kopyalandi->setText(QStringLiteral("Kopyalandı"));
    // Starting a running timer begins its interval again: after copies at 0 ms and 1000 ms the
    // mark goes at 2200 ms, not at 1200 ms.
    kopya_zamani_.start();
}

} // namespace mirvelta::ui

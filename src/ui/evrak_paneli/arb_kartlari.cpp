/*
 * Builds the input cards of the mediation documents and turns what the user enters into a request.
 * Each card derives from ArbVeriKarti, lays out its fields, adds the action button with onay_ekle,
 * connects it to its own onayla and calls goster before setting the focus. onayla copies the
 * fields into a form struct, lets the arb functions check it or build the data map, and passes the
 * map to gonder, which closes the card and then runs the callback. Where a check returns a
 * warning, uyarisiz shows it and the card stays open with its entries.
 */
#include "arb_kartlari.h"

#include "core/belgeler/arb_metinleri.h"
#include "core/sozluk/saat.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/modern_alert.h"
#include "ui/bilesenler/renkler.h"
#include "ui/bilesenler/tema.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace mirvelta::ui {

namespace arb = belgeler::arb;

// The values are positional, so their order here has to follow the order of the struct's fields.
ArbPaneliPaleti ArbPaneliPaleti::icin(bool koyu) {
    if (koyu) {
        return {renk::KOYU_YUZEY, renk::KOYU_YAZI, renk::EVRAK_KOYU_GIRIS, renk::KOYU_YAZI, renk::MAVI};
    }
    return {renk::EVRAK_ACIK_ZEMIN, renk::SIYAH_YAZI, renk::BEYAZ_YUZEY, renk::SIYAH_YAZI, renk::LACIVERT};
}

namespace {

// Takes the date from the program's clock, not from Qt's; 5 March 2025 gives "05.03.2025". Inside
// the cards that have a field named saat an unqualified saat() would mean that field, so this call
// belongs in a free function.
QString bugun() {
    return saat().bugun().toString(QStringLiteral("dd.MM.yyyy"));
}

// The tallest cards are cut to the window they cover; their content scrolls.
int sigan_yukseklik(QWidget* parent, int yukseklik) {
    // Leaves 16 pixels of the window free: a card of 820 over a window 700 high becomes 684, over
    // one 900 high it stays 820. Without a parent, or with a window under 200 high, the asked
    // height is kept, since cutting to such a size would leave no usable card.
    const QWidget* p = parent != nullptr ? parent->window() : nullptr;
    if (p == nullptr || p->height() < 200) {
        return yukseklik;
    }
    return std::min(yukseklik, p->height() - 16);
}

QLabel* etiket(const QString& metin, const QString& renk, QWidget* ust, int punto = 10, bool kalin = true) {
    auto* l = new QLabel(metin, ust);
    // Texts with angle brackets or ampersands appear as written; the label's default would try to
    // detect rich text.
    l->setTextFormat(Qt::PlainText);
    l->setFont(metin_yazi_tipi(punto, kalin));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(renk));
    l->setWordWrap(true);
    return l;
}

QLabel* ipucu(const QString& metin, QWidget* ust) {
    return etiket(metin, renk::GRI, ust, 9, false);
}

} // namespace

// ---------------------------------------------------------------------------------------------------

ArbVeriKarti::ArbVeriKarti(QWidget* parent, const QString& baslik, int genislik, int yukseklik,
                           ArbIstekGonderici gonder)
    : ModernModal(parent, baslik, genislik, sigan_yukseklik(parent, yukseklik)), gonder_(std::move(gonder)) {
    // Follows the colours of the card itself, not the palette of the panel that opened it, so a
    // card opened after a switch of appearance can differ from its panel.
    palet_ = ArbPaneliPaleti::icin(renkler().koyu);
}

// Returns true when there is nothing to warn about, which the callers take as leave to send.
// Otherwise it shows the warning and returns false. `odak` is the field to correct, or null when
// the focus should be left alone.
bool ArbVeriKarti::uyarisiz(const std::optional<arb::PanelUyarisi>& u, QWidget* odak) {
    if (!u) {
        return true;
    }
    modern_showwarning(u->baslik, u->metin, this);
    if (odak != nullptr) {
        // The warning card takes the keyboard while it is open; the field gets it when it closes.
        odak->setFocus(Qt::OtherFocusReason);
        QWidget* kapsanan = ana_pencere() != nullptr ? ana_pencere()->window() : root();
        // The warning is not handed back by modern_showwarning, so it is looked up among the
        // direct children of the covered window, where the last one is taken as the one just
        // opened.
        const QList<ModernAlert*> kartlar = kapsanan->findChildren<ModernAlert*>(Qt::FindDirectChildrenOnly);
        if (!kartlar.isEmpty() && !kartlar.back()->kapatildi()) {
            // The field may be deleted while the warning is still open, as blogu_kur does with its
            // own; the weak pointer turns the late focus into nothing. Using the card as context
            // also drops the connection with the card.
            QPointer<QWidget> alan = odak;
            connect(kartlar.back(), &ModernModal::kapandi, this, [alan] {
                if (!alan.isNull()) {
                    alan->setFocus(Qt::OtherFocusReason);
                }
            });
        }
    }
    return false;
}

// The closed test lets a card send only once, even if a click and Enter both reach onayla. Closing
// comes before the callback because the callback may open the next prompt, which should not meet
// this card. gonder_ and the arguments are still used after kapat(), so kapat() must not destroy
// the card on the spot.
void ArbVeriKarti::gonder(const QString& belge_tipi, const QVariantMap& veri) {
    if (kapatildi()) {
        return;
    }
    kapat();
    if (gonder_) {
        gonder_(belge_tipi, veri);
    }
}

// With `sabit_acik` the field is light with dark text in either appearance; otherwise it takes the
// entry colours of the palette. The agreement and no-agreement cards use the fixed form, to match
// their text boxes.
QLineEdit* ArbVeriKarti::giris(const QString& metin, QWidget* ust, bool sabit_acik) {
    auto* e = new QLineEdit(metin, ust);
    e->setFont(metin_yazi_tipi(10));
    e->setMinimumHeight(28);
    const QString zemin = sabit_acik ? QString(renk::ACIK_YUZEY) : palet_.entry_bg;
    const QString yazi = sabit_acik ? QString(renk::SIYAH_YAZI) : palet_.entry_fg;
    e->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3; "
                                    "padding: 2px 6px; } QLineEdit:focus { border: 1px solid %4; }")
                         .arg(zemin, yazi, renk::GUMUS.metin(), renk::MAVI.metin()));
    return e;
}

// Once the indicator is styled here the platform no longer draws it: a ticked box is a green
// square without a tick mark, and the focus shows only in the text colour.
QCheckBox* ArbVeriKarti::kutu(const QString& metin, QWidget* ust) {
    auto* k = new QCheckBox(metin, ust);
    k->setFont(metin_yazi_tipi(10));
    k->setStyleSheet(QStringLiteral("QCheckBox { color: %1; background: transparent; spacing: 8px; }"
                                    "QCheckBox::indicator { width: 16px; height: 16px; border: 1px solid %2; "
                                    "border-radius: 3px; background: %3; }"
                                    "QCheckBox::indicator:checked { background: %4; border: 1px solid %4; }"
                                    "QCheckBox:focus { color: %5; }")
                         .arg(palet_.fg_color, renk::GUMUS.metin(), palet_.entry_bg, renk::YESIL.metin(),
                              renk::MAVI.metin()));
    return k;
}

// Sets onay_, so onay_butonu() is of use only after this call, and the connect to onayla has to
// follow it. The parameter renk does not get in the way of renk::BEYAZ, because a name before ::
// is looked up among namespaces and types only.
QPushButton* ArbVeriKarti::onay_ekle(const QString& metin, const char* renk, QVBoxLayout* duzen, int punto) {
    onay_ = new QPushButton(metin, content_frame());
    onay_->setObjectName(QStringLiteral("btn_olustur"));
    onay_->setFont(metin_yazi_tipi(punto, true));
    onay_->setMinimumHeight(40);
    onay_->setCursor(Qt::PointingHandCursor);
    // Lets the focused button answer Enter as well as Space.
    onay_->setAutoDefault(true);
    onay_->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 6px; }"
                                        "QPushButton:focus { border: 2px solid %3; }")
                             .arg(renk::BEYAZ.metin(), QString::fromLatin1(renk), renkler().mesaj_yazi));
    duzen->addWidget(onay_);
    return onay_;
}

// Widgets added to a parent that is already visible stay hidden until they are shown. Showing the
// direct children is enough, as their descendants come up with them. The cards call this after
// their content is built and before setFocus.
void ArbVeriKarti::goster() {
    for (QWidget* w : content_frame()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        w->show();
    }
}

namespace {

// The card's content: a scrolling body above the action button.
struct Govde {
    // `dis` is the outer layout, where the action button goes so that it does not scroll; `ic` is
    // the parent for the fields, and `duzen` is the layout that places them.
    QVBoxLayout* dis;
    QWidget* ic;
    QVBoxLayout* duzen;
};

// Installs the layout of the content frame. A widget can have only one, so call this once per card
// and not in a card that sets its own, as ArbUcretFormu does.
Govde govde_kur(ArbVeriKarti* k) {
    auto* dis = new QVBoxLayout(k->content_frame());
    dis->setContentsMargins(0, 0, 0, 0);
    dis->setSpacing(10);
    auto* alan = new QScrollArea(k->content_frame());
    // The body follows the width of the viewport, so labels wrap to it and long cards scroll
    // downwards.
    alan->setWidgetResizable(true);
    alan->setFrameShape(QFrame::NoFrame);
    alan->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }") +
                        kaydirma_cubugu_stili(k->renkler().koyu));
    auto* ic = new QWidget(alan);
    // The style sheet selects by this name, so the transparent background does not spread to the
    // fields inside.
    ic->setObjectName(QStringLiteral("kart_govdesi"));
    ic->setStyleSheet(QStringLiteral("#kart_govdesi { background: transparent; }"));
    auto* duzen = new QVBoxLayout(ic);
    duzen->setContentsMargins(0, 0, 6, 0);
    duzen->setSpacing(6);
    alan->setWidget(ic);
    // The stretch gives the spare height to the scroll area and leaves the button at its own
    // height below.
    dis->addWidget(alan, 1);
    return {dis, ic, duzen};
}

} // namespace

// ---------------------------------------------------------------------------------------------------

ArbTarafListesi::ArbTarafListesi(const QList<TarafSatiri>& taraflar, ArbVeriKarti* kart, QWidget* ust)
    : QWidget(ust), taraflar_(taraflar) {
    // Box i belongs to party i: kutular_ is filled in the order of taraflar_, and isaretli()
    // relies on that. Anything that sorts or filters one list has to do the same to the other.
    setObjectName(QStringLiteral("taraf_listesi"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->setSpacing(4);
    for (const TarafSatiri& t : taraflar_) {
        QCheckBox* k = kart->kutu(arb::taraf_etiketi(t), this);
        kutular_.append(k);
        l->addWidget(k);
    }
    l->addStretch(1);
}

// Keeps the order of the list, not the order of ticking: with parties A, B, C, ticking C and then
// A gives A, C. With nothing ticked the list is empty, and judging that is left to the request
// functions.
QList<TarafSatiri> ArbTarafListesi::isaretli() const {
    QList<TarafSatiri> r;
    for (qsizetype i = 0; i < kutular_.size(); ++i) {
        if (kutular_[i]->isChecked()) {
            r.append(taraflar_[i]);
        }
    }
    return r;
}

namespace {
// A positive `yukseklik` fixes the height; 0 sets a minimum of 120 and lets the layout stretch the
// list, as the party selection card does.
QScrollArea* liste_alani(ArbTarafListesi* liste, QWidget* ust, int yukseklik) {
    auto* a = new QScrollArea(ust);
    a->setWidgetResizable(true);
    a->setFrameShape(QFrame::StyledPanel);
    // The scroll area becomes the owner, which is why the cards create the list without a parent.
    a->setWidget(liste);
    if (yukseklik > 0) {
        a->setFixedHeight(yukseklik);
    } else {
        a->setMinimumHeight(120);
    }
    return a;
}
} // namespace

// One card for two kinds of request: KVKK has its own title, texts and button, while a query type
// uses its name as title and takes its heading and hint from the arb functions. The type is kept
// in tip_, because onayla needs it to choose the rule and to name the request.
ArbTarafSecimKarti::ArbTarafSecimKarti(QWidget* parent, const QString& belge_tipi,
                                       const QList<TarafSatiri>& taraflar, ArbIstekGonderici gonder)
    : ArbVeriKarti(parent, belge_tipi == arb::KVKK ? QStringLiteral("KVKK - Kişi Seçimi") : belge_tipi, 520, 600,
                   std::move(gonder)),
      tip_(belge_tipi) {
    setObjectName(QStringLiteral("ArbTarafSecimKarti"));
    const bool kvkk = belge_tipi == arb::KVKK;
    Govde g = govde_kur(this);
    g.duzen->addWidget(etiket(kvkk ? QStringLiteral("KVKK AYDINLATMA METNİ") : arb::sorgu_basligi(belge_tipi),
                              palet().fg_color, g.ic, 12));
    g.duzen->addWidget(ipucu(kvkk ? QStringLiteral("Lütfen aydınlatma metninde yer alacak tarafları seçiniz.")
                                  : arb::sorgu_ipucu(belge_tipi),
                             g.ic));
    liste_ = new ArbTarafListesi(taraflar, this, nullptr);
    g.duzen->addWidget(liste_alani(liste_, g.ic, 0), 1);
    onay_ekle(kvkk ? QStringLiteral("METNİ OLUŞTUR") : QStringLiteral("TALEBİ OLUŞTUR"), renk::YESIL_KOYU.deger,
              g.dis);
    connect(onay_butonu(), &QPushButton::clicked, this, &ArbTarafSecimKarti::onayla);
    goster();
    // front() must not be called on an empty list, so a card without parties is left without a set
    // focus.
    if (!liste_->kutular().isEmpty()) {
        liste_->kutular().front()->setFocus(Qt::OtherFocusReason);
    }
}

// The same ticked list goes through a different check for KVKK than for a query. The warning comes
// without a field to focus, since no text field is involved.
void ArbTarafSecimKarti::onayla() {
    const arb::IstekSonucu s =
        tip_ == arb::KVKK ? arb::kvkk_istegi(liste_->isaretli()) : arb::sorgu_istegi(liste_->isaretli());
    if (uyarisiz(s.uyari)) {
        gonder(tip_, s.veri);
    }
}

// ---------------------------------------------------------------------------------------------------

ArbIlkOturumKarti::ArbIlkOturumKarti(QWidget* parent, const QList<TarafSatiri>& taraflar, const QString& yer_,
                                     ArbIstekGonderici gonder)
    : ArbVeriKarti(parent, QStringLiteral("İlk Oturum Tutanağı"), 700, 760, std::move(gonder)) {
    // The parties and the meeting share one scrolling body. The date, time, session number and
    // place come filled in, so in the usual case only the parties need ticking.
    setObjectName(QStringLiteral("ArbIlkOturumKarti"));
    Govde g = govde_kur(this);
    const QString fg = palet().fg_color;
    g.duzen->addWidget(etiket(QStringLiteral("1. TARAF SEÇİMİ"), fg, g.ic, 11));
    liste_ = new ArbTarafListesi(taraflar, this, nullptr);
    // Fixed at 150, so a long party list scrolls inside its own frame and does not push the
    // meeting fields down.
    g.duzen->addWidget(liste_alani(liste_, g.ic, 150));
    g.duzen->addSpacing(8);
    g.duzen->addWidget(etiket(QStringLiteral("2. TOPLANTI BİLGİLERİ"), fg, g.ic, 11));
    auto* izgara = new QGridLayout();
    izgara->setHorizontalSpacing(10);
    tarih = giris(bugun(), g.ic);
    saat = giris(arb::VARSAYILAN_SAAT, g.ic);
    oturum_no = giris(QStringLiteral("1"), g.ic);
    izgara->addWidget(etiket(QStringLiteral("Toplantı Tarihi:"), fg, g.ic), 0, 0);
    izgara->addWidget(etiket(QStringLiteral("Toplantı Saati:"), fg, g.ic), 0, 1);
    izgara->addWidget(etiket(QStringLiteral("Oturum No:"), fg, g.ic), 0, 2);
    izgara->addWidget(tarih, 1, 0);
    izgara->addWidget(saat, 1, 1);
    izgara->addWidget(oturum_no, 1, 2);
    // The place and its label span all three columns, below the row of date, time and session
    // number.
    izgara->addWidget(etiket(QStringLiteral("Toplantı Yeri:"), fg, g.ic), 2, 0, 1, 3);
    yer = giris(yer_, g.ic);
    izgara->addWidget(yer, 3, 0, 1, 3);
    for (int i = 0; i < 3; ++i) {
        izgara->setColumnStretch(i, 1);
    }
    g.duzen->addLayout(izgara);
    telekonferans = kutu(arb::TELEKONFERANS, g.ic);
    e_imza = kutu(QStringLiteral("E-imza"), g.ic);
    g.duzen->addWidget(telekonferans);
    g.duzen->addWidget(e_imza);
    g.duzen->addStretch(1);
    onay_ekle(QStringLiteral("➡️ İLERLE - BELGEYİ OLUŞTUR"), renk::YESIL_KOYU.deger, g.dis, 12);
    connect(onay_butonu(), &QPushButton::clicked, this, &ArbIlkOturumKarti::onayla);
    goster();
    if (!liste_->kutular().isEmpty()) {
        liste_->kutular().front()->setFocus(Qt::OtherFocusReason);
    } else {
        // With no party box to start from, the keyboard goes to the first text field.
        tarih->setFocus(Qt::OtherFocusReason);
    }
}

// Texts are handed over as typed, with no trimming or date check here; ilk_oturum_istegi decides
// whether they make a request or a warning.
void ArbIlkOturumKarti::onayla() {
    arb::IlkOturumFormu f;
    f.isaretli = liste_->isaretli();
    f.tarih = tarih->text();
    f.saat = saat->text();
    f.yer = yer->text();
    f.telekonferans = telekonferans->isChecked();
    f.oturum_no = oturum_no->text();
    f.e_imza = e_imza->isChecked();
    const arb::IstekSonucu s = arb::ilk_oturum_istegi(f);
    if (uyarisiz(s.uyari)) {
        gonder(arb::ILK_OTURUM, s.veri);
    }
}

// ---------------------------------------------------------------------------------------------------

namespace {
QGroupBox* grup(const QString& baslik, QWidget* ust, int punto = 10) {
    auto* g = new QGroupBox(baslik, ust);
    g->setFont(metin_yazi_tipi(punto, true));
    // The title sits in the top margin of 10 pixels, so that margin has to stay large enough for
    // it.
    g->setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid %1; border-radius: 4px; margin-top: 10px; "
                                    "padding-top: 6px; background: transparent; }"
                                    "QGroupBox::title { subcontrol-origin: margin; left: 8px; color: %2; }")
                         .arg(renk::GUMUS.metin(), renk::MAVI_KOYU.metin()));
    return g;
}
} // namespace

// `ise_iade_sunulur` decides whether the ise_iade box is created. Without it the pointer is
// expected to stay null, and onayla reads that as "not offered".
ArbDavetKarti::ArbDavetKarti(QWidget* parent, const QString& yer_, bool ise_iade_sunulur, ArbIstekGonderici gonder)
    : ArbVeriKarti(parent, QStringLiteral("Davet Mektubu Detayları"), 500, 550, std::move(gonder)) {
    setObjectName(QStringLiteral("ArbDavetKarti"));
    Govde g = govde_kur(this);
    const QString fg = palet().fg_color;
    g.duzen->addWidget(etiket(QStringLiteral("TOPLANTI DETAYLARI"), renk::HAVUC, g.ic, 12));
    g.duzen->addWidget(etiket(QStringLiteral("Toplantı Tarihi:"), fg, g.ic));
    tarih = giris(bugun(), g.ic);
    g.duzen->addWidget(tarih);
    g.duzen->addWidget(etiket(QStringLiteral("Toplantı Saati:"), fg, g.ic));
    saat = giris(arb::VARSAYILAN_SAAT, g.ic);
    g.duzen->addWidget(saat);
    g.duzen->addWidget(etiket(QStringLiteral("Toplantı Yeri:"), fg, g.ic));
    yer = giris(yer_, g.ic);
    g.duzen->addWidget(yer);
    QGroupBox* ozel = grup(QStringLiteral(" Özel Durumlar "), g.ic);
    auto* ol = new QVBoxLayout(ozel);
    if (ise_iade_sunulur) {
        ise_iade = kutu(QStringLiteral("İşe İade Talebi Var"), ozel);
        ol->addWidget(ise_iade);
    }
    idare = kutu(QStringLiteral("Karşı Taraf İdare (Kamu)"), ozel);
    telekonferans = kutu(arb::TELEKONFERANS, ozel);
    ol->addWidget(idare);
    ol->addWidget(telekonferans);
    g.duzen->addSpacing(6);
    g.duzen->addWidget(ozel);
    g.duzen->addStretch(1);
    onay_ekle(QStringLiteral("MEKTUBU OLUŞTUR"), renk::YESIL_KOYU.deger, g.dis);
    connect(onay_butonu(), &QPushButton::clicked, this, &ArbDavetKarti::onayla);
    goster();
    tarih->setFocus(Qt::OtherFocusReason);
}

void ArbDavetKarti::onayla() {
    arb::DavetFormu f;
    f.tarih = tarih->text();
    f.saat = saat->text();
    f.yer = yer->text();
    f.telekonferans = telekonferans->isChecked();
    // Two flags keep three cases apart: not offered gives false and false, offered but unticked
    // gives true and false, ticked gives true and true. The null test has to come before
    // isChecked().
    f.ise_iade_sunuldu = ise_iade != nullptr;
    f.ise_iade = ise_iade != nullptr && ise_iade->isChecked();
    f.idare = idare->isChecked();
    const arb::IstekSonucu s = arb::davet_istegi(f);
    if (uyarisiz(s.uyari)) {
        gonder(arb::DAVET, s.veri);
    }
}

// ---------------------------------------------------------------------------------------------------

namespace {
QPlainTextEdit* metin_kutusu(const QString& metin, int satir, QWidget* ust) {
    auto* t = new QPlainTextEdit(metin, ust);
    t->setFont(metin_yazi_tipi(10));
    // Tab moves on to the next field and is not typed into the text, so the card can be walked
    // through by keyboard.
    t->setTabChangesFocus(true);
    // A fixed light field in either appearance, with dark text on it.
    t->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: 1px solid %3; }"
                                    "QPlainTextEdit:focus { border: 1px solid %4; }")
                         .arg(renk::ACIK_YUZEY.metin(), renk::SIYAH_YAZI.metin(), renk::GUMUS.metin(),
                              renk::MAVI.metin()));
    const int satir_y = QFontMetrics(t->font()).lineSpacing();
    // Room for `satir` lines plus 12 pixels for frame and margins: at a line spacing of 16, three
    // lines give 60 and ten give 172. The spacing is measured on the box's own font, so setFont
    // has to come first.
    t->setMinimumHeight(satir_y * satir + 12);
    return t;
}
} // namespace

// The meeting data sit in a group at the top, and the text of the agreement takes the rest. The
// focus starts in that text, because the other text fields are already filled in.
ArbAnlasmaKarti::ArbAnlasmaKarti(QWidget* parent, const QString& yer_, ArbIstekGonderici gonder)
    : ArbVeriKarti(parent, QStringLiteral("Son Tutanak (Anlaşma) Detayları"), 600, 650, std::move(gonder)) {
    setObjectName(QStringLiteral("ArbAnlasmaKarti"));
    Govde g = govde_kur(this);
    const QString fg = palet().fg_color;
    QGroupBox* bilgi = grup(QStringLiteral("Toplantı Bilgileri"), g.ic);
    auto* iz = new QGridLayout(bilgi);
    tarih = giris(bugun(), bilgi, true);
    saat = giris(arb::VARSAYILAN_SAAT, bilgi, true);
    yer = giris(yer_, bilgi, true);
    iz->addWidget(etiket(QStringLiteral("Tutanak Tarihi:"), fg, bilgi), 0, 0);
    iz->addWidget(tarih, 0, 1);
    iz->addWidget(etiket(QStringLiteral("Tutanak Saati:"), fg, bilgi), 1, 0);
    iz->addWidget(saat, 1, 1);
    iz->addWidget(etiket(QStringLiteral("Toplantı Yeri:"), fg, bilgi), 2, 0);
    iz->addWidget(yer, 2, 1);
    telekonferans = kutu(arb::TELEKONFERANS, bilgi);
    e_imza = kutu(QStringLiteral("E-imza"), bilgi);
    auto* kutular = new QHBoxLayout();
    kutular->addWidget(telekonferans);
    kutular->addWidget(e_imza);
    kutular->addStretch(1);
    iz->addLayout(kutular, 3, 0, 1, 2);
    iz->setColumnStretch(1, 1);
    g.duzen->addWidget(bilgi);
    g.duzen->addSpacing(6);
    g.duzen->addWidget(etiket(QStringLiteral("ANLAŞMA DETAYI / EDİM"), renk::YESIL_KOYU, g.ic, 11));
    g.duzen->addWidget(etiket(QStringLiteral("Taraflar nasıl anlaştı? (Ödenecek miktar, tarih, taksit vb.):"), fg,
                              g.ic, 10, false));
    detay = metin_kutusu(QString(), 10, g.ic);
    // The text box takes the spare height of the body; ten lines are only its minimum.
    g.duzen->addWidget(detay, 1);
    onay_ekle(QStringLiteral("BELGEYİ OLUŞTUR"), renk::YESIL_KOYU.deger, g.dis);
    connect(onay_butonu(), &QPushButton::clicked, this, &ArbAnlasmaKarti::onayla);
    goster();
    detay->setFocus(Qt::OtherFocusReason);
}

// The agreement text keeps its line breaks, as toPlainText returns them as newlines. Whether an
// empty text is accepted is up to anlasma_istegi.
void ArbAnlasmaKarti::onayla() {
    arb::AnlasmaFormu f;
    f.tarih = tarih->text();
    f.saat = saat->text();
    f.yer = yer->text();
    f.telekonferans = telekonferans->isChecked();
    f.e_imza = e_imza->isChecked();
    f.anlasma_detayi = detay->toPlainText();
    const arb::IstekSonucu s = arb::anlasma_istegi(f);
    if (uyarisiz(s.uyari)) {
        gonder(arb::SON_ANLASMA, s.veri);
    }
}

// ---------------------------------------------------------------------------------------------------

ArbAnlasamamaKarti::ArbAnlasamamaKarti(QWidget* parent, const QList<TarafSatiri>& taraflar, const QString& yer_,
                                       ArbIstekGonderici gonder)
    : ArbVeriKarti(parent, QStringLiteral("Son Tutanak (Anlaşamama)"), 620, 820, std::move(gonder)),
      adli_(arb::adi_olan_taraflar(taraflar)) {
    // Works with adli_, the parties that arb::adi_olan_taraflar lets through, not with the full
    // list it was given. The reason block is rebuilt at each choice, whereas the meeting fields
    // are built once and keep their entries.
    setObjectName(QStringLiteral("ArbAnlasamamaKarti"));
    Govde g = govde_kur(this);
    const QString fg = palet().fg_color;
    g.duzen->addWidget(etiket(QStringLiteral("1. TOPLANTI DETAYLARI"), fg, g.ic, 11));
    auto* satir = new QHBoxLayout();
    tarih_etiketi = etiket(QStringLiteral("Tarih:"), fg, g.ic);
    // blogu_kur swaps this label between "Tarih:" and the longer "İlk Oturum Tarihi:"; without
    // wrapping, both stay on one line beside the field.
    tarih_etiketi->setWordWrap(false);
    tarih = giris(bugun(), g.ic, true);
    saat = giris(arb::VARSAYILAN_SAAT, g.ic, true);
    satir->addWidget(tarih_etiketi);
    satir->addWidget(tarih, 2);
    satir->addSpacing(10);
    satir->addWidget(etiket(QStringLiteral("Saat:"), fg, g.ic));
    satir->addWidget(saat, 1);
    g.duzen->addLayout(satir);
    g.duzen->addWidget(etiket(QStringLiteral("Toplantı Yeri:"), fg, g.ic));
    yer = giris(yer_, g.ic, true);
    g.duzen->addWidget(yer);
    auto* kutular = new QHBoxLayout();
    telekonferans = kutu(arb::TELEKONFERANS, g.ic);
    e_imza = kutu(QStringLiteral("E-imza"), g.ic);
    kutular->addWidget(telekonferans);
    kutular->addWidget(e_imza);
    kutular->addStretch(1);
    g.duzen->addLayout(kutular);
    g.duzen->addSpacing(8);
    g.duzen->addWidget(etiket(QStringLiteral("2. ANLAŞAMAMA NEDENİ"), renk::KIRMIZI_KOYU, g.ic, 11));
    // An empty container that holds the block's place above the radio buttons; blogu_kur replaces
    // only what is inside it.
    blok_ = new QWidget(g.ic);
    blok_->setObjectName(QStringLiteral("anlasamama_blogu"));
    blok_duzeni_ = new QVBoxLayout(blok_);
    blok_duzeni_->setContentsMargins(0, 0, 0, 0);
    blok_duzeni_->setSpacing(4);
    g.duzen->addWidget(blok_);
    alternatif1 = new QRadioButton(QStringLiteral("Alternatif 1: Taraf Toplantıya Katılmadı"), g.ic);
    alternatif2 = new QRadioButton(QStringLiteral("Alternatif 2: Müzakere Edildi Ama Anlaşılmadı"), g.ic);
    for (QRadioButton* r : {alternatif1, alternatif2}) {
        r->setFont(metin_yazi_tipi(10, true));
        r->setStyleSheet(QStringLiteral("QRadioButton { color: %1; background: transparent; spacing: 8px; }"
                                        "QRadioButton::indicator { width: 14px; height: 14px; border-radius: 8px; "
                                        "border: 1px solid %2; background: %3; }"
                                        "QRadioButton::indicator:checked { background: %4; border: 1px solid %4; }"
                                        "QRadioButton:focus { color: %5; }")
                             .arg(fg, renk::GUMUS.metin(), palet().entry_bg, renk::KIRMIZI_KOYU.metin(),
                                  renk::MAVI.metin()));
        g.duzen->addWidget(r);
    }
    auto* secimler = new QButtonGroup(this);
    // The ids are the values of tur_: idClicked passes them straight to secim_yap.
    secimler->addButton(alternatif1, 1);
    secimler->addButton(alternatif2, 2);
    // Has to agree with the starting value of tur_, since blogu_kur and onayla read tur_ and not
    // the buttons. Checking a button from code does not emit idClicked, so the first block is
    // built by the explicit call below.
    alternatif2->setChecked(true);
    g.duzen->addStretch(1);
    connect(secimler, &QButtonGroup::idClicked, this, &ArbAnlasamamaKarti::secim_yap);
    onay_ekle(QStringLiteral("BELGEYİ OLUŞTUR"), renk::KIRMIZI_KOYU.deger, g.dis);
    connect(onay_butonu(), &QPushButton::clicked, this, &ArbAnlasamamaKarti::onayla);
    // Needs tarih_etiketi and blok_duzeni_ to exist already. It runs before goster(), so the first
    // block is in place when the card's content is shown.
    blogu_kur();
    goster();
    tarih->setFocus(Qt::OtherFocusReason);
}

// Any value but 1 counts as 2. The button is set as well, so a call from code leaves the same
// state as a click; setChecked does not emit idClicked and so does not lead back here. The block
// is built anew, and entries made in it are not carried over.
void ArbAnlasamamaKarti::secim_yap(int tur) {
    tur_ = tur == 1 ? 1 : 2;
    (tur_ == 1 ? alternatif1 : alternatif2)->setChecked(true);
    blogu_kur();
}

// Empties the block and fills it for the current tur_: party boxes or a typed name for 1, the text
// boxes for 2. Widgets are deleted at once, not later, so this must not be called from a signal of
// a widget inside blok_; the radio buttons sit outside it.
void ArbAnlasamamaKarti::blogu_kur() {
    while (QLayoutItem* o = blok_duzeni_->takeAt(0)) {
        // Taking an item out of the layout leaves its widget alive, so both are deleted, the
        // widget first because it is reached through the item.
        delete o->widget();
        delete o;
    }
    // These point to widgets just deleted. Resetting them also tells onayla which inputs the new
    // block has: manuel stays null unless the typed field is created below.
    katilmayan_kutulari.clear();
    metinler.clear();
    manuel = nullptr;
    const QString fg = palet().fg_color;
    if (tur_ == 1) {
        tarih_etiketi->setText(QStringLiteral("İlk Oturum Tarihi:"));
        blok_duzeni_->addWidget(etiket(QStringLiteral("Katılmayan Taraf/Taraflar (işaretleyin):"), fg, blok_));
        // With no named party to tick, the user types the name into one highlighted field that
        // starts with the placeholder text arb::BOS_YER.
        if (adli_.isEmpty()) {
            manuel = new QLineEdit(arb::BOS_YER, blok_);
            manuel->setObjectName(QStringLiteral("manuel_taraf"));
            manuel->setFont(metin_yazi_tipi(10));
            manuel->setMinimumHeight(28);
            manuel->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid %3; "
                                                 "padding: 2px 6px; }")
                                      .arg(renk::SARI_UYARI_ZEMIN.metin(), renk::SIYAH_YAZI.metin(),
                                           renk::GUMUS.metin()));
            blok_duzeni_->addWidget(manuel);
            blok_duzeni_->addWidget(ipucu(QStringLiteral("* Dosyada taraf bulunamadı. Lütfen manuel girin."), blok_));
        } else {
            for (const TarafSatiri& t : adli_) {
                QCheckBox* k = kutu(arb::taraf_etiketi(t), blok_);
                // Appended in the order of adli_, because onayla finds the party of box i at
                // adli_[i].
                katilmayan_kutulari.append(k);
                blok_duzeni_->addWidget(k);
            }
            blok_duzeni_->addWidget(ipucu(QStringLiteral("* Birden fazla taraf işaretleyebilirsiniz."), blok_));
        }
    } else {
        tarih_etiketi->setText(QStringLiteral("Tarih:"));
        for (const arb::AnlasamamaMetni& m : arb::anlasamama_metinleri()) {
            blok_duzeni_->addWidget(etiket(m.etiket, fg, blok_));
            QPlainTextEdit* t = metin_kutusu(m.dolu, 3, blok_);
            // Lets the box grow by no more than 8 pixels: with a minimum of 60 it stops at 68, and
            // longer text scrolls inside.
            t->setMaximumHeight(t->minimumHeight() + 8);
            // The position in metinler is the position in arb::anlasamama_metinleri(), and onayla
            // reads the boxes by that number. Reordering those texts means changing onayla too.
            metinler.append(t);
            blok_duzeni_->addWidget(t);
            blok_duzeni_->addWidget(ipucu(m.ornek, blok_));
        }
    }
    // A rebuild on an open card adds children to a visible parent, so they are shown here just as
    // goster() does for the content frame. A card already closed is left alone.
    if (!kapatildi()) {
        for (QWidget* w : blok_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            w->show();
        }
    }
}

// Sends without a warning step: anlasamama_istegi returns the data map directly. Only the fields
// of the chosen alternative are filled; those of the other keep their defaults in the form.
void ArbAnlasamamaKarti::onayla() {
    arb::AnlasamamaFormu f;
    f.tarih = tarih->text();
    f.saat = saat->text();
    f.yer = yer->text();
    f.telekonferans = telekonferans->isChecked();
    f.e_imza = e_imza->isChecked();
    f.tur = tur_;
    if (tur_ == 1) {
        if (manuel != nullptr) {
            f.manuel = manuel->text();
        }
        // Does nothing when the typed field is in use, as the box list is empty then. With parties
        // A, B, C and only the second box ticked, isaretli_adlar holds just the name of B.
        for (qsizetype i = 0; i < katilmayan_kutulari.size(); ++i) {
            if (katilmayan_kutulari[i]->isChecked()) {
                f.isaretli_adlar.append(arb::taraf_adi(adli_[i]));
            }
        }
    } else {
        // Proposal, solution and disputed subjects, in the order in which blogu_kur created the
        // boxes.
        f.taraf_teklifi = metinler.value(0)->toPlainText();
        f.cozum_onerisi = metinler.value(1)->toPlainText();
        f.uyusmazlik_konulari = metinler.value(2)->toPlainText();
    }
    gonder(arb::SON_ANLASAMAMA, arb::anlasamama_istegi(f));
}

// ---------------------------------------------------------------------------------------------------

ArbUcretFormu::ArbUcretFormu(QWidget* parent, const arb::UcretFormuTanimi& tanim, ArbIstekGonderici gonder)
    : ArbVeriKarti(parent, tanim.kart_basligi, 500, 500, std::move(gonder)), tanim_(&tanim) {
    // Serves all fee forms: titles, tax note, Enter and focus behaviour come from `tanim`. Only
    // its address is kept, so the definition has to live as long as the card.
    setObjectName(QStringLiteral("ArbUcretFormu"));
    // The two fields need no scrolling body, so the layout goes straight onto the content frame
    // and govde_kur is not used.
    auto* d = new QVBoxLayout(content_frame());
    d->setContentsMargins(20, 0, 20, 0);
    d->setSpacing(8);
    const QString fg = palet().fg_color;
    auto* baslik = etiket(tanim.baslik, fg, content_frame(), 14);
    baslik->setAlignment(Qt::AlignCenter);
    d->addWidget(baslik);
    d->addSpacing(10);
    // Captures by reference, including the local layout, and so must be used only within this
    // constructor.
    auto alan = [&](const QString& metin, const QString& dolu) {
        d->addWidget(etiket(metin, fg, content_frame(), 11));
        auto* e = new QLineEdit(dolu, content_frame());
        e->setFont(metin_yazi_tipi(11));
        e->setStyleSheet(QStringLiteral("QLineEdit { background: %1; color: %2; border: 2px solid %3; "
                                        "padding: 8px 6px; } QLineEdit:focus { border: 2px solid %4; }")
                             .arg(palet().entry_bg, palet().entry_fg, renk::GUMUS.metin(), renk::MAVI.metin()));
        d->addWidget(e);
        return e;
    };
    birim = alan(QStringLiteral("🏛️ Harcama Birimi:"), QStringLiteral("... Cumhuriyet Başsavcılığı"));
    d->addSpacing(6);
    tutar = alan(QStringLiteral("💵 Brüt Tutar (TL):"), QStringLiteral("0.00"));
    if (tanim.vergi_notu) {
        d->addSpacing(6);
        // The card calculates nothing; it only announces the deductions. For a gross 1000.00 the
        // rates named give 200.00 and 7.59. The percent signs are literal: chaining .arg() to this
        // text would take %20 and %0 for place markers.
        not_etiketi = ipucu(QStringLiteral("⚠️ Brüt tutara göre %20 stopaj ve %0.759 damga vergisi\n"
                                           "otomatik hesaplanacaktır."),
                            content_frame());
        not_etiketi->setAlignment(Qt::AlignCenter);
        d->addWidget(not_etiketi);
    }
    d->addStretch(1);
    onay_ekle(QStringLiteral("➡️ İLERLE - BELGEYİ OLUŞTUR"), renk::YESIL_KOYU.deger, d, 12);
    // Raises the height of 40 that onay_ekle has just set, so it has to come after that call.
    onay_butonu()->setMinimumHeight(46);
    d->addSpacing(10);
    connect(onay_butonu(), &QPushButton::clicked, this, &ArbUcretFormu::onayla);
    if (tanim.enter_onaylar) {
        // Enter in the amount field then does the same as the button. Enter in the unit field is
        // not connected.
        connect(tutar, &QLineEdit::returnPressed, this, &ArbUcretFormu::onayla);
    }
    goster();
    birim->setFocus(Qt::OtherFocusReason);
}

void ArbUcretFormu::onayla() {
    const arb::UcretDenetimi d = arb::ucret_formu_denetle(birim->text(), tutar->text());
    if (d.uyari) {
        // The return value is ignored because it is known to be false here. The focus goes to the
        // field the check named, birim or else tutar, and only if the definition asks for it.
        uyarisiz(d.uyari, tanim_->odak_tasir ? (d.alan == arb::UcretAlani::Birim ? birim : tutar) : nullptr);
        return;
    }
    // The request leaves without a format: the panel's callback asks for it once this card has
    // closed and adds it as hedef_format.
    gonder(tanim_->belge_tipi, arb::ucret_istegi(d, QString()));
}

} // namespace mirvelta::ui

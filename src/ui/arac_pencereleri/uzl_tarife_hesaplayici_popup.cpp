/*
 * Lays out the calculator's window in its constructor and keeps the look of the result label apart
 * from its text. The current texts of the two combo boxes go to uzl_tarife::hesapla, and its
 * outcome sets both the label's text and gorunum_. boya then turns gorunum_ into a font and a
 * colour. The constructor also registers boya with the theme, so the look can be set again without
 * a new calculation.
 */
#include "uzl_tarife_hesaplayici_popup.h"

#include "core/araclar/uzlastirma_tarifesi.h"
#include "ui/bilesenler/olcekleme.h"
#include "ui/bilesenler/renkler.h"
#include "ui/bilesenler/tema.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirvelta::ui {

namespace {

// One grey for both appearances, so the labels that use it take a plain style sheet with no theme
// lookup.
constexpr SabitRenk SOLUK_YAZI{"#888888"};

QFont f(int boyut, bool kalin = false) {
    return yazi(QStringLiteral("Segoe UI"), boyut, kalin);
}

QFrame* kart(const QString& ad, QWidget* ust) {
    auto* k = new QFrame(ust);
    k->setObjectName(ad);
    // The object name doubles as the style selector: "uzl_tarife_sonuc" gives "#uzl_tarife_sonuc {
    // ... }". A plain QFrame selector would also draw the border around the labels inside, because
    // QLabel derives from QFrame.
    Tema::ornek().stil_bagla(k, QStringLiteral("#%1 { background: {KART_ZEMIN}; border: 1px solid {KENARLIK};"
                                               " border-radius: 10px; }")
                                    .arg(ad));
    return k;
}

QPushButton* dugme(const QString& metin, QWidget* ust) {
    auto* b = new QPushButton(metin, ust);
    b->setFont(f(14, true));
    b->setMinimumHeight(olc(42));
    b->setAutoDefault(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

UzlTarifeHesaplayiciPopup::UzlTarifeHesaplayiciPopup(QWidget* parent, KabukArayuzu*)
    : FramelessPopup(parent, QStringLiteral("Uzlaştırma Tarife Hesaplayıcı"), 500, 720) {
    auto* zemin = new QFrame(get_content_frame());
    zemin->setObjectName(QStringLiteral("uzl_tarife_zemini"));
    // The QLabel rule colours the labels below this frame. The title, the subtitle and the result
    // label set a colour of their own, and a widget's own sheet wins over that of its ancestor.
    Tema::ornek().stil_bagla(zemin, QStringLiteral("#uzl_tarife_zemini { background: {TEMA_ZEMIN}; }"
                                                   " QLabel { color: {YAZI_ANA}; }"));
    auto* dis = new QVBoxLayout(get_content_frame());
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addWidget(zemin);
    auto* l = new QVBoxLayout(zemin);
    l->setContentsMargins(olc(20), olc(14), olc(20), olc(16));
    l->setSpacing(olc(10));

    auto* baslik = new QLabel(QStringLiteral("💰 Uzlaştırma Ücreti Hesaplayıcı"), zemin);
    baslik->setFont(f(20, true));
    baslik->setAlignment(Qt::AlignCenter);
    Tema::ornek().stil_bagla(baslik, QStringLiteral("color: {VURGU_MAVI};"));
    l->addWidget(baslik);
    auto* alt = new QLabel(QStringLiteral("2026 Resmi Gazete Tarifesi"), zemin);
    alt->setFont(f(12));
    alt->setAlignment(Qt::AlignCenter);
    alt->setStyleSheet(QStringLiteral("color: %1;").arg(QString(SOLUK_YAZI)));
    l->addWidget(alt);

    auto* giris = kart(QStringLiteral("uzl_tarife_girdi"), zemin);
    auto* gl = new QVBoxLayout(giris);
    gl->setContentsMargins(olc(16), olc(12), olc(16), olc(14));
    gl->setSpacing(olc(6));
    auto* ld = new QLabel(QStringLiteral("Dosya Durumu:"), giris);
    ld->setFont(f(13, true));
    gl->addWidget(ld);
    cmb_durum = new QComboBox(giris);
    // Both boxes are editable, so hesapla can receive typed text that is not in the lists.
    cmb_durum->setEditable(true);
    cmb_durum->addItems(uzl_tarife::DURUMLAR);
    cmb_durum->setCurrentIndex(1);
    gl->addWidget(cmb_durum);
    auto* lt = new QLabel(QStringLiteral("Taraf Sayısı:"), giris);
    lt->setFont(f(13, true));
    gl->addWidget(lt);
    cmb_taraf = new QComboBox(giris);
    cmb_taraf->setEditable(true);
    cmb_taraf->addItems(uzl_tarife::TARAF_BANTLARI);
    cmb_taraf->setCurrentIndex(0);
    gl->addWidget(cmb_taraf);
    for (QComboBox* c : {cmb_durum, cmb_taraf}) {
        c->setFont(f(13));
        c->setMinimumHeight(olc(34));
        Tema::ornek().rol_ata(c, QStringLiteral("alan"));
    }
    // The label texts hold no "&", so the buddies add no shortcut; they tie each label to its box
    // for accessibility tools.
    ld->setBuddy(cmb_durum);
    lt->setBuddy(cmb_taraf);
    l->addWidget(giris);

    btn_hesapla = dugme(QStringLiteral("🧮 HESAPLA"), zemin);
    Tema::ornek().rol_ata(btn_hesapla, QStringLiteral("birincil"));
    l->addWidget(btn_hesapla);

    auto* sonuc = kart(QStringLiteral("uzl_tarife_sonuc"), zemin);
    auto* sl = new QVBoxLayout(sonuc);
    sl->setContentsMargins(olc(16), olc(12), olc(16), olc(12));
    auto* sb = new QLabel(QStringLiteral("📊 Hesaplama Sonucu"), sonuc);
    sb->setFont(f(14, true));
    sl->addWidget(sb);
    lbl_sonuc = new QLabel(uzl_tarife::BASLANGIC_METNI, sonuc);
    lbl_sonuc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbl_sonuc->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lbl_sonuc->setFont(f(12));
    // The stretch here and on the card gives spare height to the result, while the top alignment
    // keeps its text under the heading.
    sl->addWidget(lbl_sonuc, 1);
    l->addWidget(sonuc, 1);

    btn_kapat = dugme(QStringLiteral("Kapat"), zemin);
    btn_kapat->setStyleSheet(renkli(QStringLiteral("QPushButton { background: {KIRMIZI}; color: {BEYAZ}; border: none;"
                                                   " border-radius: 6px; } QPushButton:hover, QPushButton:focus"
                                                   " { background: {KIRMIZI_KOYU}; }")));
    l->addWidget(btn_kapat);

    // The flag is ignored because boya asks the theme for koyu() itself. The binding is needed for
    // the Sonuc look, whose colour is resolved once when boya runs and would otherwise stay that
    // of the old appearance.
    Tema::ornek().bagla(lbl_sonuc, [this](bool) { boya(); });
    // activated answers a choice made by the user, not the setCurrentIndex call above, so the
    // party box starts enabled. Typing a character does not switch it either.
    connect(cmb_durum, &QComboBox::activated, this, [this](int i) { on_durum_change(cmb_durum->itemText(i)); });
    connect(btn_hesapla, &QPushButton::clicked, this, [this] { hesapla(); });
    connect(btn_kapat, &QPushButton::clicked, this, [this] { destroy(); });
    _center_window();
    cmb_durum->setFocus();
}

void UzlTarifeHesaplayiciPopup::on_durum_change(const QString& choice) {
    // Only the enabled state changes: a disabled party box keeps its text, and hesapla still
    // passes that text on.
    cmb_taraf->setEnabled(uzl_tarife::taraf_kutusu_acik(choice));
}

void UzlTarifeHesaplayiciPopup::hesapla() {
    const uzl_tarife::Hesap h = uzl_tarife::hesapla(cmb_durum->currentText(), cmb_taraf->currentText());
    if (h.metin) {
        lbl_sonuc->setText(*h.metin);
        gorunum_ = Gorunum::Sonuc;
    } else {
        // No range for that band: the old result goes, so it is not read as the answer.
        lbl_sonuc->setText(uzl_tarife::GECERSIZ_TARAF);
        gorunum_ = Gorunum::Hata;
    }
    // boya reads gorunum_ and not the text, so it has to come after both branches have set the new
    // state.
    boya();
}

void UzlTarifeHesaplayiciPopup::boya() {
    // The label keeps its last font and sheet, so each case sets both: an error after a result
    // must replace the 16 fixed-width font with the 13 bold one. A new Gorunum value needs its own
    // case, or the label keeps the previous look.
    switch (gorunum_) {
    case Gorunum::Bekliyor:
        lbl_sonuc->setFont(f(12));
        lbl_sonuc->setStyleSheet(QStringLiteral("color: %1;").arg(QString(SOLUK_YAZI)));
        break;
    case Gorunum::Sonuc:
        // The box is drawn with characters of one width.
        lbl_sonuc->setFont(yazi(QStringLiteral("DejaVu Sans Mono"), 16));
        lbl_sonuc->setStyleSheet(Tema::stil(QStringLiteral("color: {YAZI_ANA};"), Tema::ornek().koyu()));
        break;
    case Gorunum::Hata:
        lbl_sonuc->setFont(f(13, true));
        lbl_sonuc->setStyleSheet(QStringLiteral("color: %1;").arg(QString(renk::KIRMIZI)));
        break;
    }
}

} // namespace mirvelta::ui

/*
 * Provides accordion cards and the popup body that holds them. A card watches its header and
 * everything inside it through an event filter, turns presses and keys into single or double click
 * signals, and leaves the reaction to whoever is connected. The free functions cover the usual
 * reactions, toggling one card among many and opening the case file page, and build the popup
 * frame, labels and party boxes.
 */
#include "akordeon_kart.h"

#include "core/sozluk/gecis_verileri.h"
#include "ui/bilesenler/frameless_popup.h"
#include "ui/bilesenler/tema.h"
#include "ui/sayfa/kabuk_arayuzu.h"

#include <QDebug>
#include <exception>

#include <QChildEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace mirvelta::ui {

AkordeonKart::AkordeonKart(QWidget* parent, qint64 dosya_id, SabitRenk kart, SabitRenk baslik)
    : QFrame(parent), dosya_id_(dosya_id) {
    setObjectName(QStringLiteral("akordeon_kart"));
    // The header always has a 2 px border, transparent without focus, so gaining focus changes
    // only its colour and does not shift the contents.
    setStyleSheet(QStringLiteral("#akordeon_kart { background: %1; border-radius: 10px; }"
                                 "#kart_baslik { background: %2; border-radius: 8px; border: 2px solid transparent; }"
                                 "#kart_baslik:focus { border: 2px solid %4; }"
                                 "#kart_detay { background: %3; border-radius: 8px; }")
                      .arg(kart.metin(), baslik.metin(), renk::KOYU_ORTA.metin(), renk::MAVI.metin()));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(5, 5, 5, 5);
    duzen->setSpacing(4);

    kural_ = std::make_unique<TiklamaKurali>([this] { emit tek_tiklandi(); }, [this] { emit cift_tiklandi(); });

    baslik_ = new QFrame(this);
    baslik_->setObjectName(QStringLiteral("kart_baslik"));
    baslik_->setCursor(Qt::PointingHandCursor);
    // The key handling in eventFilter needs the header itself to hold the focus.
    baslik_->setFocusPolicy(Qt::StrongFocus);
    baslik_duzeni_ = new QHBoxLayout(baslik_);
    baslik_duzeni_->setContentsMargins(12, 8, 12, 8);
    baslik_duzeni_->setSpacing(10);
    duzen->addWidget(baslik_);
    izle(baslik_);

    detay_ = new QWidget(this);
    detay_->setObjectName(QStringLiteral("kart_detay"));
    detay_->setAttribute(Qt::WA_StyledBackground, true);
    detay_duzeni_ = new QVBoxLayout(detay_);
    detay_duzeni_->setContentsMargins(12, 10, 12, 10);
    detay_duzeni_->setSpacing(6);
    detay_->hide();
    duzen->addWidget(detay_);
}

AkordeonKart::~AkordeonKart() = default;

// Watches a widget and all widgets below it. Calling it again for the same widget is harmless,
// since Qt keeps one installation of a given filter per object.
void AkordeonKart::izle(QObject* nesne) {
    nesne->installEventFilter(this);
    for (QObject* c : nesne->children()) {
        if (c->isWidgetType()) {
            izle(c);
        }
    }
}

bool AkordeonKart::eventFilter(QObject* nesne, QEvent* olay) {
    // Widgets put into the header after construction are picked up here, so callers can fill it at
    // any time. The detail area is not watched, so presses there do not toggle the card.
    if (olay->type() == QEvent::ChildAdded) {
        auto* c = static_cast<QChildEvent*>(olay)->child();
        if (c->isWidgetType()) {
            izle(c);
        }
    } else if (olay->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(olay)->button() == Qt::LeftButton) {
            kural_->bas();
            // The press is consumed: a label ignores it, so it would otherwise travel up to the
            // header, pass this filter again and be counted twice.
            return true;
        }
    } else if (olay->type() == QEvent::KeyPress && nesne == baslik_) {
        // From the keyboard: Space opens or closes the card, Enter opens the case file.
        const int tus = static_cast<QKeyEvent*>(olay)->key();
        if (tus == Qt::Key_Space) {
            // Keys emit the signals directly, without passing through the click rule.
            emit tek_tiklandi();
            return true;
        }
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            emit cift_tiklandi();
            return true;
        }
    } else if (olay->type() == QEvent::MouseButtonDblClick) {
        // The second press of a double click arrives as this event.
        if (static_cast<QMouseEvent*>(olay)->button() == Qt::LeftButton) {
            kural_->bas();
            return true;
        }
    }
    return QFrame::eventFilter(nesne, olay);
}

// The label is stored and rewritten by each later ac(), so it has to live as long as the card is
// used. Its text is set at once from the current state.
void AkordeonKart::ok_ayarla(QLabel* ok, const QString& onek) {
    ok_ = ok;
    ok_onek_ = onek;
    ok_->setText(ok_onek_ + kart_oku(acik_));
}

// Only changes the state, the detail area and the arrow; no signal is emitted, so a handler may
// call it freely.
void AkordeonKart::ac(bool acik) {
    acik_ = acik;
    detay_->setVisible(acik);
    if (ok_ != nullptr) {
        ok_->setText(ok_onek_ + kart_oku(acik_));
    }
}

// A minimum width of zero lets a layout squeeze the label below its text width; the height stays
// that of a normal label.
QSize KisalanEtiket::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

// Shortens the text only while painting, so text() still returns it in full and a wider label
// shows more again. The dynamic property "yazi_rengi" overrides the palette colour when set.
void KisalanEtiket::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QString renk_metni = property("yazi_rengi").toString();
    p.setPen(renk_metni.isEmpty() ? palette().color(foregroundRole()) : QColor(renk_metni));
    const QRect r = contentsRect();
    p.drawText(r, static_cast<int>(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, r.width()));
}

// Closes the other open cards first, then flips the chosen one, so at most one of the list stays
// open. With A open, choosing B closes A and opens B; choosing B again leaves none open. `kart`
// must not be null.
void akordeon_degistir(const QList<AkordeonKart*>& kartlar, AkordeonKart* kart) {
    for (AkordeonKart* k : kartlar) {
        if (k != kart && k->acik()) {
            k->ac(false);
        }
    }
    kart->ac(!kart->acik());
}

void dosya_detayina_git(FramelessPopup* pencere, KabukArayuzu* kabuk, CalismaModu mod, qint64 dosya_id) {
    try {
        // The popup goes first, so it closes even when there is no shell or the page change fails.
        // `pencere` is not touched after this; the remaining arguments do not depend on it.
        pencere->destroy();
        if (kabuk == nullptr) {
            qInfo().noquote() << QStringLiteral("Controller bulunamadı!");
            return;
        }
        const ModTanimi& t = mod_tanimi(mod);
        kabuk->show_frame(t.dosya_detay,
                          DetayGecisVerisi(dosya_id, t.ana_sayfa, ana_sayfa_gorunumu_verisi(AnaSayfaGorunumu::Acik)).veri());
    } catch (const std::exception& e) {
        qInfo().noquote() << QStringLiteral("Detay sayfasına gidilemedi: ") + QString::fromUtf8(e.what());
    }
}

// Stacks title, optional `ara`, scroll area and close button, and returns the body frame. The
// scrolled widget and its layout are handed back through `alan` and `alan_duzeni`, which must both
// be valid pointers.
QWidget* kart_penceresi_govdesi(FramelessPopup* p, const QString& baslik, QWidget* ara, QWidget** alan,
                                QVBoxLayout** alan_duzeni) {
    auto* kap = new QVBoxLayout(p->get_content_frame());
    kap->setContentsMargins(0, 0, 0, 0);
    auto* govde = new QFrame(p->get_content_frame());
    govde->setObjectName(QStringLiteral("kart_govde"));
    Tema::ornek().stil_bagla(govde, QStringLiteral("#kart_govde { background: {TEMA_ZEMIN}; } #kart_govde QLabel { color: {YAZI_ANA}; }"));
    kap->addWidget(govde);
    auto* d = new QVBoxLayout(govde);
    d->setContentsMargins(20, 20, 20, 20);
    d->setSpacing(12);
    auto* b = new QLabel(baslik, govde);
    b->setObjectName(QStringLiteral("kart_baslik_yazisi"));
    b->setFont(metin_yazi_tipi(20, true));
    b->setWordWrap(true);
    Tema::ornek().stil_bagla(b, QStringLiteral("#kart_baslik_yazisi { color: {VURGU_MAVI}; }"));
    d->addWidget(b);
    if (ara != nullptr) {
        // The body frame takes ownership of the caller's widget.
        ara->setParent(govde);
        d->addWidget(ara);
    }
    auto* kaydirma = new QScrollArea(govde);
    kaydirma->setObjectName(QStringLiteral("kart_kaydirma"));
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* a = new QWidget(kaydirma);
    a->setObjectName(QStringLiteral("kart_alani"));
    Tema::ornek().stil_bagla(a, QStringLiteral("#kart_alani { background: {TEMA_ZEMIN}; }"));
    auto* ad = new QVBoxLayout(a);
    ad->setContentsMargins(0, 0, 4, 0);
    ad->setSpacing(8);
    // This stretch keeps the cards at the top, so new ones belong before it: insert at count() -
    // 1, which is 0 for the first card. Appended widgets would land below the gap.
    ad->addStretch(1);
    kaydirma->setWidget(a);
    kaydirma->viewport()->setAutoFillBackground(false);
    // The scroll area alone takes the spare height; title and button row keep theirs.
    d->addWidget(kaydirma, 1);
    auto* alt = new QHBoxLayout();
    alt->addStretch(1);
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), govde);
    kapat->setObjectName(QStringLiteral("kapat_dugmesi"));
    kapat->setFixedSize(120, 35);
    kapat->setFont(metin_yazi_tipi(11, true));
    kapat->setCursor(Qt::PointingHandCursor);
    kapat->setStyleSheet(QStringLiteral("#kapat_dugmesi { background: %1; color: white; border: none; border-radius: 8px; }"
                                        "#kapat_dugmesi:hover, #kapat_dugmesi:focus { background: %2; }")
                             .arg(renk::KIRMIZI_KOYU.metin(), renk::KIRMIZI.metin()));
    QObject::connect(kapat, &QPushButton::clicked, p, [p] { p->destroy(); });
    alt->addWidget(kapat);
    d->addLayout(alt);
    *alan = a;
    *alan_duzeni = ad;
    return govde;
}

QLabel* renkli_etiket(QWidget* parent, const QString& metin, SabitRenk renk, qreal punto, bool kalin) {
    auto* l = new QLabel(metin, parent);
    l->setFont(metin_yazi_tipi(punto, kalin));
    l->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(renk.metin()));
    // Plain text keeps characters such as "<" or "&" in names from being read as markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QWidget* taraf_kutusu(QWidget* parent, const TarafSatirlari& satirlar) {
    auto* kutu = new QFrame(parent);
    kutu->setObjectName(QStringLiteral("taraf_kutusu"));
    kutu->setStyleSheet(QStringLiteral("#taraf_kutusu { background: %1; border-radius: 6px; }").arg(renk::KOYU_YUZEY.metin()));
    auto* d = new QVBoxLayout(kutu);
    d->setContentsMargins(10, 6, 10, 6);
    d->setSpacing(2);
    auto* ana = renkli_etiket(kutu, satirlar.taraf, renk::BEYAZ, 10);
    ana->setWordWrap(true);
    d->addWidget(ana);
    // The representative's line is optional; without a value the box holds only the party's line.
    if (satirlar.vekil) {
        auto* v = renkli_etiket(kutu, *satirlar.vekil, renk::GUMUS, 9);
        v->setWordWrap(true);
        d->addWidget(v);
    }
    return kutu;
}

} // namespace mirvelta::ui

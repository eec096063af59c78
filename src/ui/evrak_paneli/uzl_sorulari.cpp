/*
 * Builds two kinds of overlay card on ModernModal, both laid out inside its content_frame(). The
 * format card holds a row of buttons whose clicks put a string into a shared answer and close the
 * card; the helper function at its end opens such a card, waits for it and reads that answer. The
 * data card starts as an empty scrolling column, and callers fill it from top to bottom, so the
 * order of the calls is the order on screen. Colours are read from renkler() while widgets are
 * being made and are fixed into their style sheets from then on.
 */
#include "uzl_sorulari.h"

#include "ui/bilesenler/tema.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace mirvelta::ui {

namespace {

// The literals are decoded as UTF-8, so Turkish letters such as "ç" come out right as long as this
// source is saved in that encoding.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// A flat button in `zemin` with bold text; the keyboard focus draws a frame in `odak`.
QPushButton* duz_buton(const QString& metin, const QString& zemin, const QString& basili, const QString& yazi,
                       const QString& odak, int punto, QWidget* ust) {
    auto* b = new QPushButton(metin, ust);
    b->setFont(metin_yazi_tipi(punto, true));
    b->setCursor(Qt::PointingHandCursor);
    // An auto-default button is clicked by Enter while it has the focus, not just by Space.
    b->setAutoDefault(true);
    // The four-argument arg() fills the places in one pass and in the order %1 text, %2
    // background, %3 pressed, %4 focus, which differs from the parameter order of this function.
    b->setStyleSheet(QStringLiteral("QPushButton { color: %1; background-color: %2; border: none; "
                                    "border-radius: 4px; padding: 6px 10px; }"
                                    "QPushButton:pressed { background-color: %3; }"
                                    "QPushButton:focus { border: 2px solid %4; }")
                         .arg(yazi, zemin, basili, odak));
    return b;
}

// The card is already on screen when its content is made: show the content now, so the focus can be set.
void icerigi_goster(QWidget* cerceve) {
    // Direct children are enough: showing a widget also shows its descendants that were not hidden
    // explicitly.
    for (QWidget* w : cerceve->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        w->show();
    }
}

// A card never taller than the window it covers (less a margin), so its buttons stay in view.
int sigan_yukseklik(QWidget* parent, int yukseklik) {
    // With no window to measure, the requested height is used as it is, without the lower limit
    // below.
    if (parent == nullptr || parent->window() == nullptr || parent->window()->height() <= 0) {
        return yukseklik;
    }
    // A 650 card over a 600 window becomes min(650, 576) = 576. The floor of 200 is applied last
    // and so wins: over a 180 window, min(650, 156) = 156 is raised to 200.
    return std::max(200, std::min(yukseklik, parent->window()->height() - 24));
}

} // namespace

// Lays out the question above a row of equally wide buttons, then connects them and puts the focus
// on the Word button, so the keyboard can answer at once. `udf_goster` decides whether udf_ is
// made at all; when it is false, udf_ stays null and the row has two buttons.
UzlFormatKarti::UzlFormatKarti(QWidget* parent, bool udf_goster)
    : ModernModal(parent, u("Format Seçimi"), GENISLIK, YUKSEKLIK) {
    setObjectName(QStringLiteral("UzlFormatKarti"));
    auto* duzen = new QVBoxLayout(content_frame());
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(12);
    auto* soru = new QLabel(u("Belge hangi formatta oluşturulsun?"), content_frame());
    soru->setFont(metin_yazi_tipi(12, true));
    soru->setAlignment(Qt::AlignCenter);
    soru->setWordWrap(true);
    duzen->addWidget(soru);

    auto* satir = new QHBoxLayout();
    satir->setSpacing(10);
    const QString odak = renkler().mesaj_yazi;
    word_ = duz_buton(u("WORD\n(.docx)"), renk::MAVI_KOYU.metin(), renk::MAVI.metin(), renk::BEYAZ.metin(), odak,
                      10, content_frame());
    word_->setObjectName(QStringLiteral("btn_docx"));
    pdf_ = duz_buton(u("PDF\n(.pdf)"), renk::KIRMIZI_KOYU.metin(), renk::KIRMIZI.metin(), renk::BEYAZ.metin(), odak,
                     10, content_frame());
    pdf_->setObjectName(QStringLiteral("btn_pdf"));
    QList<QPushButton*> dugmeler{word_, pdf_};
    if (udf_goster) {
        udf_ = duz_buton(u("UYAP\n(.udf)"), renk::MOR.metin(), renk::MOR_KOYU.metin(), renk::BEYAZ.metin(), odak, 10,
                         content_frame());
        udf_->setObjectName(QStringLiteral("btn_udf"));
        dugmeler << udf_;
    }
    const QFontMetrics olcu(word_->font());
    for (QPushButton* b : dugmeler) {
        // The captions have two lines, hence twice the line spacing plus 16 for padding: a spacing
        // of 18 gives 52. Measuring word_ serves for the whole row because the buttons share one
        // font.
        b->setMinimumHeight(olcu.lineSpacing() * 2 + 16);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The equal stretch of 1 shares the width evenly, whether two or three buttons are in the
        // row.
        satir->addWidget(b, 1);
    }
    duzen->addLayout(satir);
    duzen->addStretch(1);
    connect(word_, &QPushButton::clicked, this, [this] { sec(u("docx")); });
    connect(pdf_, &QPushButton::clicked, this, [this] { sec(u("pdf")); });
    // connect() needs an existing sender, so the third button is connected only if it was made.
    if (udf_ != nullptr) {
        connect(udf_, &QPushButton::clicked, this, [this] { sec(u("udf")); });
    }
    icerigi_goster(content_frame());
    word_->setFocus(Qt::OtherFocusReason);
}

// Stores the choice and closes the card. The kapatildi() test makes the first answer final: a
// further click on a card that is already closed changes nothing. The answer must be written
// before kapat(), because the waiting caller reads it once the card is gone.
void UzlFormatKarti::sec(const QString& bicim) {
    if (!kapatildi()) {
        *cevap_ = bicim;
        kapat();
    }
}

std::optional<QString> uzl_format_sor_popup(QWidget* parent, bool udf_goster) {
    auto* kart = new UzlFormatKarti(parent, udf_goster);
    // The shared pointer is taken before the wait, so the answer outlives the card and `kart` need
    // not be touched afterwards. If the card is closed without a choice, the optional is still
    // empty and the caller gets nullopt.
    const auto cevap = kart->cevap();
    ModernModal::bekle(kart);
    return *cevap;
}

SabitRenk UzlVeriKarti::buton_zemini(bool koyu) {
    return koyu ? renk::EVRAK_KOYU_GIRIS : renk::BEYAZ;
}

SabitRenk UzlVeriKarti::buton_basili(bool koyu) {
    return koyu ? renk::EVRAK_BASILI_KOYU : renk::GUMUS;
}

// Nests the content as content_frame(), scroll area, inner widget `ic`, and duzen_ on top of that.
// The adding methods use duzen_->parentWidget(), which is `ic`, as the parent of their widgets, so
// duzen_ must stay installed on it.
UzlVeriKarti::UzlVeriKarti(QWidget* parent, const QString& baslik, int genislik, int yukseklik)
    : ModernModal(parent, baslik, genislik, sigan_yukseklik(parent, yukseklik)) {
    auto* dis = new QVBoxLayout(content_frame());
    dis->setContentsMargins(0, 0, 0, 0);
    // The content scrolls when the window is lower than the card would be.
    auto* kaydirma = new QScrollArea(content_frame());
    kaydirma->setObjectName(QStringLiteral("kart_kaydirma"));
    // Lets `ic` follow the width of the visible area, so headings wrap and entries stretch with
    // the card.
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    // Keeps Tab moving between the fields and buttons instead of stopping on the scroll area.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    // The theme's scroll bar, so its handle stands out from the track in both appearances.
    kaydirma->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }") +
                            kaydirma_cubugu_stili(renkler().koyu));
    auto* ic = new QWidget(kaydirma);
    ic->setObjectName(QStringLiteral("kart_icerigi"));
    // The id selector confines the background to this widget; a bare declaration would pass down
    // to the fields inside it.
    ic->setStyleSheet(QStringLiteral("#kart_icerigi { background: %1; }").arg(renkler().kart));
    duzen_ = new QVBoxLayout(ic);
    duzen_->setContentsMargins(4, 4, 8, 4);
    duzen_->setSpacing(6);
    kaydirma->setWidget(ic);
    dis->addWidget(kaydirma);
    const bool koyu = renkler().koyu;
    // Holds declarations without a selector; giris_ekle() and metin_ekle() each wrap them in the
    // class name of their own widget, so both kinds of field look alike.
    giris_stili_ = QStringLiteral("background: %1; color: %2; border: 1px solid %3; border-radius: 3px; padding: 3px;")
                       .arg(koyu ? renk::EVRAK_KOYU_GIRIS.metin() : renk::BEYAZ.metin(),
                            koyu ? renk::BEYAZ.metin() : renk::SIYAH.metin(),
                            koyu ? renk::EVRAK_BASILI_KOYU.metin() : renk::GUMUS.metin());
    icerigi_goster(content_frame());
}

// Adds a bold heading. One with its own `renk` is a section title in size 12; without a colour it
// is a field label in size 10 and the card's text colour, which is how giris_ekle() and
// metin_ekle() use it.
QLabel* UzlVeriKarti::baslik_ekle(const QString& metin, std::optional<SabitRenk> renk) {
    auto* l = new QLabel(metin, duzen_->parentWidget());
    l->setFont(metin_yazi_tipi(renk ? 12 : 10, true));
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                         .arg(renk ? renk->metin() : renkler().mesaj_yazi));
    // The gap separates a heading from what stands above it, so the first item of the card gets
    // none.
    if (!duzen_->isEmpty()) {
        duzen_->addSpacing(6);
    }
    duzen_->addWidget(l);
    return l;
}

// Returns the inner layout of the frame, meant to be passed to kutu_ekle() as `hedef`. With
// `yukseklik` of 0 or less the frame goes straight into the column and grows with its boxes.
QVBoxLayout* UzlVeriKarti::liste_ekle(int yukseklik) {
    auto* cerceve = new QFrame(duzen_->parentWidget());
    cerceve->setObjectName(QStringLiteral("kisi_listesi"));
    cerceve->setStyleSheet(QStringLiteral("#kisi_listesi { border: 1px solid %1; border-radius: 4px; background: %2; }")
                               .arg(renkler().koyu ? renk::EVRAK_BASILI_KOYU.metin() : renk::GUMUS.metin(),
                                    renkler().kart));
    auto* l = new QVBoxLayout(cerceve);
    l->setContentsMargins(8, 6, 8, 6);
    l->setSpacing(4);
    if (yukseklik > 0) {
        auto* kaydirma = new QScrollArea(duzen_->parentWidget());
        kaydirma->setWidgetResizable(true);
        kaydirma->setFixedHeight(yukseklik);
        kaydirma->setFrameShape(QFrame::NoFrame);
        kaydirma->setStyleSheet(kaydirma_cubugu_stili(renkler().koyu));
        kaydirma->setFocusPolicy(Qt::NoFocus);
        // setWidget() takes over the frame, which from here on belongs to the scroll area; the
        // layout returned below stays installed on it.
        kaydirma->setWidget(cerceve);
        duzen_->addWidget(kaydirma);
    } else {
        duzen_->addWidget(cerceve);
    }
    return l;
}

QCheckBox* UzlVeriKarti::kutu_ekle(QVBoxLayout* hedef, const QString& metin, bool isaretli) {
    // `hedef` must already be installed on a widget, since that widget becomes the parent of the
    // box.
    auto* k = new QCheckBox(metin, hedef->parentWidget());
    k->setObjectName(QStringLiteral("kisi_kutusu"));
    k->setChecked(isaretli);
    k->setFont(metin_yazi_tipi(10));
    k->setStyleSheet(QStringLiteral("QCheckBox { color: %1; background: transparent; }").arg(renkler().mesaj_yazi));
    hedef->addWidget(k);
    return k;
}

QLineEdit* UzlVeriKarti::giris_ekle(const QString& etiket, const QString& deger) {
    baslik_ekle(etiket);
    auto* g = new QLineEdit(deger, duzen_->parentWidget());
    g->setFont(metin_yazi_tipi(10));
    g->setMinimumHeight(28);
    g->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(giris_stili_));
    duzen_->addWidget(g);
    return g;
}

QPlainTextEdit* UzlVeriKarti::metin_ekle(const QString& etiket, int satir, const QString& deger) {
    baslik_ekle(etiket);
    auto* m = new QPlainTextEdit(deger, duzen_->parentWidget());
    m->setFont(metin_yazi_tipi(10));
    // Tab leaves the text box for the next field instead of typing a tab character.
    m->setTabChangesFocus(true);
    m->setStyleSheet(QStringLiteral("QPlainTextEdit { %1 }").arg(giris_stili_));
    const QFontMetrics olcu(m->font());
    // Room for `satir` lines plus 14 for border and padding: 3 lines at a spacing of 17 give 65.
    // The height is fixed, so longer text scrolls inside the box.
    m->setFixedHeight(olcu.lineSpacing() * satir + 14);
    duzen_->addWidget(m);
    return m;
}

// `zemin` chooses between two looks. With it, the button is filled, borderless and takes `yazi`;
// without it, the button gets the plain colours and a thin border.
QPushButton* UzlVeriKarti::buton_ekle(const QString& metin, std::optional<SabitRenk> zemin,
                                      std::optional<SabitRenk> yazi, QLayout* hedef) {
    const bool koyu = renkler().koyu;
    const QString z = zemin ? zemin->metin() : buton_zemini(koyu).metin();
    const QString basili = zemin ? renk::EVRAK_GRUBU_UZERI.metin() : buton_basili(koyu).metin();
    // `yazi` counts only together with `zemin`. Its default is white, which would vanish on the
    // white plain button of the light appearance.
    const QString y = zemin && yazi ? yazi->metin() : renkler().mesaj_yazi;
    auto* b = duz_buton(metin, z, basili, y, renkler().mesaj_yazi, 10, duzen_->parentWidget());
    // One line more than there are line breaks, plus 18: "A\nB" at a spacing of 17 gives 2 * 17 +
    // 18 = 52.
    b->setMinimumHeight(b->fontMetrics().lineSpacing() * (metin.count(QLatin1Char('\n')) + 1) + 18);
    if (!zemin) {
        // Coming later with equal weight, this rule overrides the "border: none" of duz_buton(),
        // while the more specific :focus rule still draws its frame.
        b->setStyleSheet(b->styleSheet() +
                         QStringLiteral("QPushButton { border: 1px solid %1; }")
                             .arg(koyu ? renk::EVRAK_BASILI_KOYU.metin() : renk::GUMUS.metin()));
    }
    // A caller's own layout, such as a row of buttons, controls its spacing itself; the extra gap
    // is added just in the card's column.
    if (hedef != nullptr) {
        hedef->addWidget(b);
    } else {
        duzen_->addSpacing(6);
        duzen_->addWidget(b);
    }
    return b;
}

// Takes up the spare height of the column, so what is added afterwards sits at the bottom.
void UzlVeriKarti::esnek_bosluk() {
    duzen_->addStretch(1);
}

void UzlVeriKarti::odakla(QWidget* w) {
    // Widgets added to a card already on screen are shown on the next turn of the event loop.
    QTimer::singleShot(0, w, [w = QPointer<QWidget>(w)] {
        if (w) {
            w->setFocus(Qt::OtherFocusReason);
        }
    });
}

} // namespace mirvelta::ui

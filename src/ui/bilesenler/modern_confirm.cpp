/*
 * Asks a yes-or-no question on a modal card and keeps the answer in a flag that starts as false.
 * Both buttons, Escape and Enter lead to evet() or hayir(), which store the answer and then close
 * the card through the base class. The "✕" mark calls kapat() directly, so it leaves the flag at
 * its initial false. The kind of question picks the icon and the colours of the yes button, not
 * the way the answer travels.
 */
#include "modern_confirm.h"

#include "tema.h"
#include "ui/bilesenler/renkler.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace mirvelta::ui {

namespace {

// `ad` becomes both the object name and the selector in the style sheet, so the two stay in step
// and the rules touch this button alone. It must therefore be a valid style sheet identifier and
// differ between the buttons of one card.
QPushButton* yanit_butonu(const QString& metin, const char* ad, const QString& renk, const QString& uzerinde,
                          const QString& odak, QWidget* ust) {
    auto* b = new QPushButton(metin, ust);
    b->setObjectName(QString::fromLatin1(ad));
    b->setFont(metin_yazi_tipi(14, true));
    // 160 x 50; a longer caption than the program's font fits widens the button rather than being cut.
    b->setFixedSize(std::max(160, QFontMetrics(b->font()).horizontalAdvance(metin) + 24), 50);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(
        renkli(
            QStringLiteral("#%1 { color: {BEYAZ}; background-color: %2; border: none; border-radius: 6px; }"
                           "#%1:hover { background-color: %3; }"
                           "#%1:focus { border: 3px solid %4; }"))
            .arg(QString::fromLatin1(ad), renk, uzerinde, odak));
    return b;
}

} // namespace

ModernConfirm::ModernConfirm(QWidget* parent, const QString& title, const QString& message,
                             const QString& yes_text, const QString& no_text, SoruTuru tur)
    : ModernModal(parent, title, 650, 420), tur_(tur) {
    const bool yikici = tur == SoruTuru::Yikici;
    auto* duzen = new QVBoxLayout(content_frame());
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);

    ikon_ = new QLabel(yikici ? QStringLiteral("⚠️") : QStringLiteral("✅"), content_frame());
    ikon_->setObjectName(QStringLiteral("ikon"));
    ikon_->setFont(emoji_yazi_tipi(40));
    ikon_->setAlignment(Qt::AlignCenter);
    ikon_->setStyleSheet(renkli(yikici ? QStringLiteral("#ikon { color: {KIRMIZI}; background: transparent; }")
                                       : QStringLiteral("#ikon { color: {YESIL}; background: transparent; }")));
    ikon_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    duzen->addSpacing(5);
    duzen->addWidget(ikon_);
    duzen->addSpacing(10);

    // A read-only text area, 55 characters by 6 lines, scrolling when the question is longer.
    mesaj_ = new QPlainTextEdit(content_frame());
    mesaj_->setObjectName(QStringLiteral("mesaj"));
    mesaj_->setPlainText(message);
    mesaj_->setReadOnly(true);
    mesaj_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Breaking anywhere when a word is too long matters because the horizontal scroll bar is off:
    // an unbroken path would otherwise run out of reach.
    mesaj_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    mesaj_->setFrameShape(QFrame::NoFrame);
    mesaj_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mesaj_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Keeps the text out of the Tab order, since focusNextPrevChild() accepts just widgets with a
    // Tab policy. It can still be clicked to select and copy.
    mesaj_->setFocusPolicy(Qt::ClickFocus);
    const QFont yazi = metin_yazi_tipi(11);
    mesaj_->setFont(yazi);
    // With no document margin, the style sheet padding is the whole inset that the size sums below
    // count on.
    mesaj_->document()->setDocumentMargin(0);
    mesaj_->setStyleSheet(
        QStringLiteral("#mesaj { color: %1; background-color: %2; border: none; padding: 8px 10px; }")
                .arg(renkler().mesaj_yazi, renkler().kart) +
        kaydirma_cubugu_stili(renkler().koyu));
    const QFontMetrics fm(yazi);
    const int kaydirma = mesaj_->verticalScrollBar()->sizeHint().width();
    // Six lines plus the vertical padding (2 x 8) and 4 spare pixels: a line spacing of 18 gives
    // 108 + 16 + 4 = 128.
    mesaj_->setFixedHeight(6 * fm.lineSpacing() + 16 + 4);
    // The 20 is the horizontal padding (2 x 10). This is an upper limit: the row offers 650 - 2 -
    // 40 - 50 = 558 pixels, and the area takes the smaller of the two.
    mesaj_->setMaximumWidth(55 * fm.horizontalAdvance(QLatin1Char('0')) + 20 + kaydirma + 4);
    mesaj_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* mesaj_satiri = new QHBoxLayout();
    mesaj_satiri->setContentsMargins(25, 0, 25, 0);
    mesaj_satiri->addWidget(mesaj_);
    duzen->addLayout(mesaj_satiri);
    duzen->addSpacing(20);

    // The program's focus ring, so the answer Enter gives is plain to see.
    const QString odak = ODAK_HALKASI.renk(renkler().koyu);
    evet_ = yikici ? yanit_butonu(yes_text, "evet", QString(renk::KIRMIZI_KOYU), QString(renk::KIRMIZI), odak,
                                  content_frame())
                   : yanit_butonu(yes_text, "evet", QString(renk::YESIL_KOYU), QString(renk::YESIL), odak,
                                  content_frame());
    hayir_ = yanit_butonu(no_text, "hayir", QString(renk::PASIF_DUGME), QString(renk::PASIF_DUGME_UZERI),
                          odak, content_frame());
    connect(evet_, &QPushButton::clicked, this, &ModernConfirm::evet);
    connect(hayir_, &QPushButton::clicked, this, &ModernConfirm::hayir);
    auto* butonlar = new QHBoxLayout();
    butonlar->setSpacing(12);
    butonlar->addStretch(1);
    butonlar->addWidget(evet_);
    butonlar->addWidget(hayir_);
    butonlar->addStretch(1);
    duzen->addLayout(butonlar);
    duzen->addStretch(1);

    // The base constructor gave the focus to the layer itself, so it is moved to "no" shortly
    // after the card is up. Enter pressed before that reaches enter_basildi(), which answers no as
    // well. With the button as context object, the timer's call is dropped if the card is
    // destroyed first.
    QTimer::singleShot(100, hayir_, [this] { hayir_->setFocus(Qt::OtherFocusReason); });
}

// The answer is stored before kapat(), because kapat() emits kapandi() and whoever listens may
// read result() right then.
void ModernConfirm::evet() {
    result_ = true;
    kapat();
}

void ModernConfirm::hayir() {
    result_ = false;
    kapat();
}

} // namespace mirvelta::ui

/*
 * Fills a modal card from top to bottom with an icon, a message and one button, all coloured by a
 * severity string. The base constructor has already built and shown the card, so this code just
 * adds to its content frame. The button, and Enter when no button has focus, both end in the
 * base's kapat(), and no answer is kept.
 */
#include "modern_alert.h"

#include "tema.h"
#include "ui/bilesenler/renkler.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace mirvelta::ui {

// The comparison is exact and case-sensitive: "error" gives the red set, while "Error" or an empty
// string falls through to the blue one.
ModernAlert::Seviye ModernAlert::seviye(const QString& level) {
    if (level == QLatin1String("success")) {
        return {QStringLiteral("✅"), QString(renk::YESIL), QString(renk::YESIL_KOYU)};
    }
    if (level == QLatin1String("error")) {
        return {QStringLiteral("⛔"), QString(renk::KIRMIZI), QString(renk::KIRMIZI_KOYU)};
    }
    if (level == QLatin1String("warning")) {
        return {QStringLiteral("⚠️"), QString(renk::TURUNCU), QString(renk::TURUNCU_KOYU)};
    }
    return {QStringLiteral("ℹ️"), QString(renk::MAVI), QString(renk::MAVI_KOYU)};
}

ModernAlert::ModernAlert(QWidget* parent, const QString& title, const QString& message, const QString& level)
    : ModernModal(parent, title, 550, 500) {
    const Seviye s = seviye(level);
    auto* duzen = new QVBoxLayout(content_frame());
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);

    ikon_ = new QLabel(s.ikon, content_frame());
    ikon_->setObjectName(QStringLiteral("ikon"));
    ikon_->setFont(emoji_yazi_tipi(40));
    ikon_->setAlignment(Qt::AlignCenter);
    ikon_->setStyleSheet(QStringLiteral("#ikon { color: %1; background: transparent; }").arg(s.ikon_rengi));
    ikon_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    duzen->addSpacing(5);
    duzen->addWidget(ikon_);
    duzen->addSpacing(10);

    // Wrapped at 480 pixels (less when the card is narrower), centred as a block with its lines
    // left-justified. A message longer than the card is cut at its edge; the button stays in view.
    mesaj_ = new QLabel(message, content_frame());
    mesaj_->setObjectName(QStringLiteral("mesaj"));
    mesaj_->setTextFormat(Qt::PlainText);
    mesaj_->setWordWrap(true);
    mesaj_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mesaj_->setFont(metin_yazi_tipi(11));
    // What is left of the 550-pixel card after its border (2), the body margins (2 x 20) and the
    // message row's own margins (2 x 20): 468. So the wrap width here is min(480, 468) = 468, and
    // a change to the card width or to those margins must be repeated in this sum.
    const int kullanilabilir = 550 - 2 - 2 * 20 - 2 * 20;
    const int sarma = std::min(480, kullanilabilir);
    // Measures the wrapped text in a rectangle tall enough not to limit it, so a short message
    // gets a narrow label that can be centred as a block.
    const QRect kaplanan =
        QFontMetrics(mesaj_->font())
            .boundingRect(QRect(0, 0, sarma, 100000), Qt::TextWordWrap | Qt::AlignLeft, message);
    // Two spare pixels keep the label from wrapping earlier than the measurement did. Text 100
    // wide gives 102, an empty message gives 2, and 467 is held at 468.
    mesaj_->setFixedWidth(std::clamp(kaplanan.width() + 2, 1, sarma));
    // Lets the layout squeeze a long message instead of pushing the button off the card.
    mesaj_->setMinimumHeight(1);
    mesaj_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    mesaj_->setStyleSheet(
        QStringLiteral("#mesaj { color: %1; background: transparent; }").arg(renkler().mesaj_yazi));
    auto* mesaj_satiri = new QHBoxLayout();
    mesaj_satiri->setContentsMargins(20, 0, 20, 0);
    mesaj_satiri->addWidget(mesaj_, 0, Qt::AlignHCenter);
    duzen->addLayout(mesaj_satiri);
    duzen->addSpacing(15);

    tamam_ = new QPushButton(QStringLiteral("TAMAM"), content_frame());
    tamam_->setObjectName(QStringLiteral("tamam"));
    const QFont yazi = yazi_tipi(QStringLiteral("Arial"), 11, true);
    tamam_->setFont(yazi);
    const QFontMetrics fm(yazi);
    // 20 characters wide, 2 lines tall.
    tamam_->setFixedSize(20 * fm.horizontalAdvance(QLatin1Char('0')) + 12, 2 * fm.lineSpacing() + 10);
    tamam_->setCursor(Qt::PointingHandCursor);
    tamam_->setStyleSheet(
        renkli(QStringLiteral("#tamam { color: {BEYAZ}; background-color: %1; border: none; }"
                              "#tamam:focus { border: 3px solid %2; }"))
            .arg(s.buton_rengi, ODAK_HALKASI.renk(renkler().koyu)));
    connect(tamam_, &QPushButton::clicked, this, &ModernModal::kapat);
    duzen->addWidget(tamam_, 0, Qt::AlignHCenter);
    duzen->addStretch(1);
}

} // namespace mirvelta::ui

/*
 * Builds two small overlay cards, one asking for a file format and one for a date, and wraps each
 * in a blocking call. The card writes its answer into a shared optional and closes itself; the
 * wrapper holds a second handle to that optional, waits for the card to go, then reads it. A card
 * closed without a choice leaves the optional empty, which the caller sees as no answer.
 */
#include "arb_sorulari.h"

#include "core/sozluk/saat.h"
#include "ui/bilesenler/renkler.h"
#include "ui/bilesenler/tema.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirvelta::ui {

namespace {

// A white bold button on `zemin`; the keyboard focus draws a frame in the card's text colour.
QPushButton* renkli_buton(const QString& metin, const char* zemin, const char* uzeri, const QString& odak,
                          QWidget* ust) {
    auto* b = new QPushButton(metin, ust);
    b->setFont(metin_yazi_tipi(10, true));
    b->setCursor(Qt::PointingHandCursor);
    // Outside a QDialog a push button has this off by default; with it on, Return presses the
    // focused button just as Space does.
    b->setAutoDefault(true);
    b->setStyleSheet(
        renkli(QStringLiteral("QPushButton { color: {BEYAZ}; background-color: %1; border: none; "
                              "border-radius: 4px; padding: 4px 8px; }"
                              "QPushButton:hover { background-color: %2; }"
                              "QPushButton:focus { border: 2px solid %3; }"))
            .arg(QString::fromLatin1(zemin), QString::fromLatin1(uzeri), odak));
    return b;
}

// The card is already on screen when its content is made: show the content now, so the focus can be
// set at once.
void icerigi_goster(QWidget* cerceve) {
    // Direct children are enough: a deeper widget appears along with its parent unless it was
    // hidden explicitly.
    for (QWidget* w : cerceve->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        w->show();
    }
}

} // namespace

ArbFormatKarti::ArbFormatKarti(QWidget* parent, bool udf_goster)
    : ModernModal(parent, QStringLiteral("Format Seçimi"), GENISLIK, YUKSEKLIK) {
    Q_UNUSED(udf_goster);
    setObjectName(QStringLiteral("ArbFormatKarti"));
    auto* duzen = new QVBoxLayout(content_frame());
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(12);
    auto* soru = new QLabel(QStringLiteral("Belge hangi formatta oluşturulsun?"), content_frame());
    soru->setFont(metin_yazi_tipi(12, true));
    soru->setAlignment(Qt::AlignCenter);
    soru->setWordWrap(true);
    duzen->addWidget(soru);

    auto* satir = new QHBoxLayout();
    satir->setSpacing(10);
    udf_ = renkli_buton(QStringLiteral("UYAP\n(.udf)"), renk::MOR.deger, renk::MOR_KOYU.deger,
                        renkler().mesaj_yazi, content_frame());
    udf_->setObjectName(QStringLiteral("btn_udf"));
    pdf_ = renkli_buton(QStringLiteral("PDF\n(.pdf)"), renk::KIRMIZI.deger, renk::KIRMIZI_KOYU.deger,
                        renkler().mesaj_yazi, content_frame());
    pdf_->setObjectName(QStringLiteral("btn_pdf"));
    // Twelve characters wide and two lines high, sharing the row.
    const QFontMetrics olcu(udf_->font());
    for (QPushButton* b : {udf_, pdf_}) {
        // The height is two text lines plus 14 pixels, which leaves room for the 4-pixel padding
        // above and below: a line spacing of 16 gives 2 * 16 + 14 = 46.
        b->setMinimumSize(olcu.horizontalAdvance(QLatin1Char('0')) * 12, olcu.lineSpacing() * 2 + 14);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        satir->addWidget(b, 1);
    }
    duzen->addLayout(satir);
    duzen->addStretch(1);
    connect(udf_, &QPushButton::clicked, this, [this] { sec(QStringLiteral("udf")); });
    connect(pdf_, &QPushButton::clicked, this, [this] { sec(QStringLiteral("pdf")); });
    icerigi_goster(content_frame());
    udf_->setFocus(Qt::OtherFocusReason);
}

// The first choice wins: once the card is closed, a late click can no longer change the answer.
// The answer is stored before closing, so it is in place when the waiting caller resumes.
void ArbFormatKarti::sec(const QString& bicim) {
    if (!kapatildi()) {
        *cevap_ = bicim;
        kapat();
    }
}

ArbTarihKarti::ArbTarihKarti(QWidget* parent, const QString& baslik)
    : ModernModal(parent, baslik, GENISLIK, YUKSEKLIK) {
    setObjectName(QStringLiteral("ArbTarihKarti"));
    auto* duzen = new QVBoxLayout(content_frame());
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(12);
    auto* etiket = new QLabel(QStringLiteral("Lütfen Belge Tarihini Giriniz:"), content_frame());
    etiket->setFont(metin_yazi_tipi(11, true));
    etiket->setAlignment(Qt::AlignCenter);
    duzen->addWidget(etiket);
    // The day is padded to two digits and the year to four, so 5 March 2025 is shown as
    // 05.03.2025.
    giris_ = new QLineEdit(saat().bugun().toString(QStringLiteral("dd.MM.yyyy")), content_frame());
    giris_->setObjectName(QStringLiteral("tarih_girisi"));
    giris_->setFont(metin_yazi_tipi(11));
    giris_->setAlignment(Qt::AlignCenter);
    giris_->setMinimumHeight(30);
    duzen->addWidget(giris_);
    onay_ = renkli_buton(QStringLiteral("ONAYLA VE OLUŞTUR"), renk::MAVI_KOYU.deger, renk::MAVI.deger,
                         renkler().mesaj_yazi, content_frame());
    onay_->setObjectName(QStringLiteral("btn_onay"));
    onay_->setMinimumHeight(36);
    duzen->addWidget(onay_);
    duzen->addStretch(1);
    // The button and Return share one slot, and its closed check keeps a second trigger from
    // answering again.
    connect(onay_, &QPushButton::clicked, this, &ArbTarihKarti::onayla);
    connect(giris_, &QLineEdit::returnPressed, this, &ArbTarihKarti::onayla);
    icerigi_goster(content_frame());
    giris_->setFocus(Qt::OtherFocusReason);
    // With the whole date selected, the first key typed replaces it.
    giris_->selectAll();
}

// The text goes back as typed apart from outer spaces, with no check that it is a date, so parsing
// is left to the caller. An emptied entry answers "", which differs from the empty optional of a
// dismissed card.
void ArbTarihKarti::onayla() {
    if (!kapatildi()) {
        *cevap_ = giris_->text().trimmed();
        kapat();
    }
}

std::optional<QString> format_sor_popup(QWidget* parent, bool udf_goster) {
    auto* kart = new ArbFormatKarti(parent, udf_goster);
    // Take the shared handle before waiting: the card may no longer exist afterwards, so it must
    // not be asked for its answer then.
    const auto cevap = kart->cevap();
    ModernModal::bekle(kart);
    return *cevap;
}

std::optional<QString> tarih_sor_popup(QWidget* parent, const QString& baslik) {
    auto* kart = new ArbTarihKarti(parent, baslik);
    // As with the format card, this copy keeps the answer alive after the card is gone.
    const auto cevap = kart->cevap();
    ModernModal::bekle(kart);
    return *cevap;
}

} // namespace mirvelta::ui

/*
 * Shows an application-modal window for writing a note with an optional reminder date, and saves
 * it for one file id through not_formunu_kaydet(). Unlike the cards, it is a real top-level window
 * that deletes itself when closed. Tamam gathers the fields into a NotFormu and saves; an empty
 * note or a failure leaves the window open with its text, and success closes it and then runs the
 * caller's callback. İptal closes it without saving or calling back.
 */
#include "not_ekle_popup.h"
#include "core/sozluk/saat.h"

#include "core/servisler/not_ekleme.h"
#include "mesaj_kutulari.h"
#include "sabit_palet.h"
#include "tema.h"
#include "ui/bilesenler/renkler.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDebug>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <exception>

namespace mirvelta::ui {

namespace {

QPushButton* buton(const QString& metin, const QString& ad, const QString& renk, const QString& uzerinde,
                   QWidget* ebeveyn) {
    auto* b = new QPushButton(metin, ebeveyn);
    b->setObjectName(ad);
    b->setFont(metin_yazi_tipi(11, true));
    b->setCursor(Qt::PointingHandCursor);
    // A minimum, not a fixed size: a longer caption or a larger font widens the button.
    b->setMinimumSize(110, 36);
    b->setStyleSheet(
        renkli(QStringLiteral("#%1 { background-color: %2; color: {BEYAZ}; border: none; border-radius: 6px;"
                              " padding: 6px 18px; } #%1:hover { background-color: %3; }"))
            .arg(ad, renk, uzerinde));
    return b;
}

} // namespace

// A null `master` gives a window without a parent, which is then centred on the primary screen.
// Otherwise the parent is the whole window around `master`, so the popup is destroyed with it.
NotEklePopup::NotEklePopup(QWidget* master, qint64 dosya_id, std::function<void()> on_success,
                           DBManager& depo)
    : QWidget(master != nullptr ? master->window() : nullptr, Qt::Window), dosya_id_(dosya_id),
      on_success_(std::move(on_success)), depo_(depo) {
    // Closing by any route, İptal, the title bar or a successful save, deletes the object, so
    // pointers to it must not be kept past that.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("NotEklePopup"));
    setWindowTitle(QStringLiteral("Not Ekle"));
    setWindowModality(Qt::ApplicationModal);
    resize(GENISLIK, YUKSEKLIK);

    // Colours of the appearance at opening.
    const bool koyu = Tema::ornek().koyu();
    const QString vurgu = VURGU_MAVI.renk(koyu);
    const QPalette palet = Tema::palet(koyu);
    setAutoFillBackground(true);

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(20, 20, 20, 20);
    duzen->setSpacing(8);

    auto* baslik = new QLabel(QStringLiteral("Notunuz:"), this);
    baslik->setFont(metin_yazi_tipi(12, true));
    duzen->addWidget(baslik);

    metin_ = new QPlainTextEdit(this);
    // Tab moves on to the next field (a note has no use for tab characters).
    metin_->setTabChangesFocus(true);
    metin_->setObjectName(QStringLiteral("not_metni"));
    metin_->setFont(metin_yazi_tipi(12));
    metin_->setFixedHeight(120);
    duzen->addWidget(metin_);

    duzen->addSpacing(6);
    auto* tarih_basligi = new QLabel(QStringLiteral("Hatırlatma Tarihi (opsiyonel):"), this);
    tarih_basligi->setFont(metin_yazi_tipi(11));
    duzen->addWidget(tarih_basligi);

    auto* satir = new QHBoxLayout();
    satir->setSpacing(15);
    // The field starts at today and holds a date at all times, so whether a reminder is wanted is
    // told by the checkbox alone.
    tarih_ = new QDateEdit(saat().bugun(), this);
    tarih_->setObjectName(QStringLiteral("hatirlatma_tarihi"));
    tarih_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    tarih_->setCalendarPopup(true);
    tarih_->setFont(metin_yazi_tipi(11));
    // 18 characters wide, plus the frame and the drop-down arrow.
    tarih_->setFixedWidth(QFontMetrics(tarih_->font()).horizontalAdvance(QLatin1Char('0')) * 18 + 28);
    satir->addWidget(tarih_);

    hatirlatma_ = new QCheckBox(QStringLiteral("Hatırlatma aktif"), this);
    hatirlatma_->setObjectName(QStringLiteral("hatirlatma_aktif"));
    hatirlatma_->setFont(metin_yazi_tipi(11));
    hatirlatma_->setChecked(false);
    // The box has an accent-coloured rim (the style draws it from the window colour, darkened), and once
    // ticked is filled with the accent colour with a white mark.
    hatirlatma_->setProperty(SabitPalet::KENDI_PALETI, true);
    // Starts from the untouched palette each time, so unticking takes the filled colours away
    // again. The palette and accent are captured by value because the handler outlives this
    // constructor; capturing these locals by reference would leave it with dangling ones.
    const auto kutu_boya = [this, palet, vurgu](bool secili) {
        QPalette p = palet;
        p.setColor(QPalette::Window, QColor(vurgu).lighter(140));
        if (secili) {
            for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
                p.setColor(g, QPalette::Base, QColor(vurgu));
                p.setColor(g, QPalette::Text, renk::BEYAZ.qrenk());
            }
        }
        p.setColor(QPalette::Highlight, QColor(vurgu));
        hatirlatma_->setPalette(p);
    };
    // toggled() fires on a change only, so the unticked look has to be applied once by hand.
    kutu_boya(false);
    connect(hatirlatma_, &QCheckBox::toggled, this, kutu_boya);
    satir->addWidget(hatirlatma_);
    satir->addStretch(1);
    duzen->addLayout(satir);

    duzen->addStretch(1);

    auto* butonlar = new QHBoxLayout();
    butonlar->setSpacing(10);
    butonlar->addStretch(1);
    iptal_ = buton(QStringLiteral("İptal"), QStringLiteral("iptal"), QString(renk::PASIF_DUGME),
                   QString(renk::PASIF_DUGME_UZERI), this);
    tamam_ = buton(QStringLiteral("Tamam"), QStringLiteral("tamam"), vurgu, QString(renk::MAVI_KOYU), this);
    butonlar->addWidget(iptal_);
    butonlar->addWidget(tamam_);
    duzen->addLayout(butonlar);

    connect(iptal_, &QPushButton::clicked, this, &QWidget::close);
    // tamam() handles std::exception from the save itself; anything else thrown there passes out
    // to korumali(), together with the window title.
    connect(tamam_, &QPushButton::clicked, this, [this] { korumali([this] { tamam(); }, windowTitle()); });

    new SabitPalet(this, palet);

    // In the middle of the screen.
    QScreen* ekran = master != nullptr && master->screen() != nullptr ? master->screen()
                                                                      : QGuiApplication::primaryScreen();
    if (ekran != nullptr) {
        const QRect alan = ekran->geometry();
        // The screen's origin is added because a second monitor does not start at zero: on one
        // 1920 wide that begins at x = 1920, a 500-pixel window would go to 1920 + 710 = 2630.
        move(alan.x() + (alan.width() - GENISLIK) / 2, alan.y() + (alan.height() - YUKSEKLIK) / 2);
    }
}

// Runs on each press of Tamam. Until a save succeeds it may run again with the corrected text;
// after that bitti_ turns further presses away.
void NotEklePopup::tamam() {
    if (bitti_) {
        return;
    }
    NotFormu form;
    form.metin = metin_->toPlainText();
    form.hatirlatma_aktif = hatirlatma_->isChecked();
    form.hatirlatma_tarihi = tarih_->date();

    NotEklemeSonucu sonuc;
    // Only the save is inside this try. A failure is logged and shown, and the return leaves the
    // window open so the note can be saved again.
    try {
        sonuc = not_formunu_kaydet(depo_, dosya_id_, form);
    } catch (const std::exception& e) {
        const QString hata = QString::fromUtf8(e.what());
        qWarning().noquote() << QStringLiteral("Not ekleme hatası: ") + hata;
        modern_showerror(QStringLiteral("Hata"), QStringLiteral("Not kaydedilemedi: ") + hata, this);
        return;
    }
    // Nothing is marked as done here, so the user can type a note and press Tamam again.
    if (sonuc == NotEklemeSonucu::BosNot) {
        modern_showwarning(QStringLiteral("Uyarı"), QStringLiteral("Not boş olamaz."), this);
        return;
    }

    // Set before the message is shown, so a press arriving while it is up cannot save the same
    // note twice.
    bitti_ = true;
    modern_showinfo(QStringLiteral("OK"), QStringLiteral("Not eklendi."), this);
    // A local copy, so the callback does not depend on the window's member once close() has
    // scheduled the deletion, even if the callback runs an event loop of its own.
    const std::function<void()> sonra = on_success_;
    close(); // deletes the window once control is back in the event loop
    // An empty std::function would throw when called, so a caller may leave the callback out.
    if (sonra) {
        try {
            sonra();
        } catch (const std::exception& e) {
            // By now the note is saved and the window closed, so a failure in the callback is
            // logged and not reported as a failed save.
            qWarning().noquote() << QStringLiteral("Not ekleme sonrası hata: ") + QString::fromUtf8(e.what());
        } catch (...) {
            qWarning().noquote() << QStringLiteral("Not ekleme sonrası bilinmeyen hata");
        }
    }
}

// Returns as soon as the window is up, without waiting for the user; the outcome comes through
// `on_success`. The returned pointer is valid until the window closes, and the caller must not
// delete it after that.
NotEklePopup* not_ekle_popup_show(QWidget* master, qint64 dosya_id, std::function<void()> on_success,
                                  DBManager& depo) {
    auto* pencere = new NotEklePopup(master, dosya_id, std::move(on_success), depo);
    pencere->show();
    pencere->raise();
    pencere->activateWindow();
    return pencere;
}

} // namespace mirvelta::ui

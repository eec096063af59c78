/*
 * Shows a modal window listing message templates as buttons and passes the chosen text to a
 * WhatsAppGonderimi, which gets platform::url_ac as its way to open a link. The
 * show_wa_sablon_popup overloads end in one function that reads the templates before constructing
 * the window, because the constructor turns the options it finds into buttons. Template and
 * blank-message clicks both end in gonder, which acts once per window, closes it and reports a
 * failure in a message box.
 */
#include "whatsapp_popup.h"

#include "core/platform/platform.h"
#include "mesaj_kutulari.h"
#include "sabit_palet.h"
#include "tema.h"
#include "ui/bilesenler/renkler.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace mirvelta::ui {

namespace {

// Kept as strings because the same values go into style sheet text and, through QColor, into the
// palette.
struct Renkler {
    QString zemin;
    QString yazi;
    QString buton;
    QString kenar; // a thin rim, so that white buttons stand out from the light background
};

Renkler renkler_icin(bool koyu) {
    // Dark buttons already stand out, so rim and button share KOYU_YUZEY: the border keeps its one
    // pixel without showing.
    if (koyu) {
        return {QString(renk::KOYU_BASLIK), QString(renk::BEYAZ), QString(renk::KOYU_YUZEY),
                QString(renk::KOYU_YUZEY)};
    }
    return {QString(renk::ACIK_YUZEY), QString(renk::KOYU_BASLIK), QString(renk::BEYAZ),
            QString::fromLatin1(KENARLIK.acik)};
}

} // namespace

// The parent is the top-level window of `master`, and Qt::Window keeps this a separate window
// although it has a parent. `gonderim` is moved from here, so the body must read gonderim_.
WhatsAppPopup::WhatsAppPopup(QWidget* master, WhatsAppGonderimi gonderim)
    : QWidget(master != nullptr ? master->window() : nullptr, Qt::Window), gonderim_(std::move(gonderim)) {
    // The window deletes itself on closing: it has to be created with new, and pointers to it are
    // dead afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("WhatsAppPopup"));
    setWindowTitle(QStringLiteral("WhatsApp ile Mesaj Gönder"));
    setWindowModality(Qt::ApplicationModal);
    resize(GENISLIK, YUKSEKLIK);

    // Colours of the appearance at opening.
    const Renkler r = renkler_icin(Tema::ornek().koyu());
    QPalette palet = Tema::palet(Tema::ornek().koyu());
    // Disabled is left out so that disabled text keeps the theme's colour; only its Window colour
    // is set below, to match the background.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        palet.setColor(g, QPalette::Window, QColor(r.zemin));
        palet.setColor(g, QPalette::Base, QColor(r.zemin));
        palet.setColor(g, QPalette::WindowText, QColor(r.yazi));
        palet.setColor(g, QPalette::Text, QColor(r.yazi));
    }
    palet.setColor(QPalette::Disabled, QPalette::Window, QColor(r.zemin));
    setAutoFillBackground(true);

    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(15, 15, 15, 15);
    duzen->setSpacing(10);

    auto* ust = new QHBoxLayout();
    ust->setSpacing(10);
    auto* baslik = new QLabel(QStringLiteral("💬 WhatsApp"), this);
    baslik->setObjectName(QStringLiteral("wa_baslik"));
    baslik->setFont(metin_yazi_tipi(18, true));
    baslik->setStyleSheet(QStringLiteral("#wa_baslik { color: %1; }").arg(renk::WHATSAPP));
    ust->addWidget(baslik);
    auto* aciklama = new QLabel(QStringLiteral("Şablon seçin, hazır mesaj gönderilsin."), this);
    aciklama->setObjectName(QStringLiteral("wa_aciklama"));
    aciklama->setFont(metin_yazi_tipi(11));
    aciklama->setStyleSheet(renkli(QStringLiteral("#wa_aciklama { color: {GRI}; }")));
    aciklama->setWordWrap(true);
    ust->addWidget(aciklama, 1);
    duzen->addLayout(ust);

    auto* kaydirma = new QScrollArea(this);
    kaydirma->setObjectName(QStringLiteral("wa_liste"));
    // The list takes the width of the viewport, so the buttons stretch across it and no horizontal
    // bar is needed.
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* liste = new QWidget(kaydirma);
    auto* liste_duzeni = new QVBoxLayout(liste);
    liste_duzeni->setContentsMargins(0, 0, 0, 0);
    liste_duzeni->setSpacing(8);

    // Placeholders go by argument number, not by place in the text: %3 is the hover colour, %4 the
    // rim. Hover recolours the border too, or the rim would stay visible around the filled button.
    const QString sablon_stili =
        QStringLiteral(
            "QPushButton { background-color: %1; color: %2; border: 1px solid %4; border-radius: 12px;"
            " text-align: left; padding-left: 16px; padding-right: 12px; }"
            "QPushButton:hover { background-color: %3; border-color: %3; }")
            .arg(r.buton, r.yazi, QString(renk::WHATSAPP), r.kenar);
    for (const WhatsAppGonderimi::Secenek& s : gonderim_.secenekler()) {
        auto* b = new QPushButton(s.etiket, liste);
        b->setFont(metin_yazi_tipi(13, true));
        b->setFixedHeight(52);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(sablon_stili);
        // The click comes long after the loop, when `s` is gone, so the lambda captures its own
        // copy of the text.
        const QString metin = s.metin;
        connect(b, &QPushButton::clicked, this, [this, metin] { gonder(metin); });
        liste_duzeni->addWidget(b);
        sablon_butonlari_ << b;
    }

    bos_mesaj_ = new QPushButton(QStringLiteral("💬 Boş mesajla aç"), liste);
    bos_mesaj_->setFont(metin_yazi_tipi(12));
    bos_mesaj_->setFixedHeight(44);
    bos_mesaj_->setCursor(Qt::PointingHandCursor);
    // Transparent at rest; under the pointer it takes the colour the template buttons have at
    // rest.
    bos_mesaj_->setStyleSheet(
        renkli(QStringLiteral("QPushButton { background-color: transparent; color: {GRI}; border: none;"
                              " border-radius: 10px; }"
                              "QPushButton:hover { background-color: %1; }"))
            .arg(r.buton));
    connect(bos_mesaj_, &QPushButton::clicked, this, [this] { gonder(QString()); });
    liste_duzeni->addWidget(bos_mesaj_);
    liste_duzeni->addStretch(1);
    // Set only once the list has its layout and buttons, as QScrollArea requires; the scroll area
    // then owns it.
    kaydirma->setWidget(liste);
    duzen->addWidget(kaydirma, 1);

    new SabitPalet(this, palet);
    ortala(master);
}

// Centres by the constants, not the current size. With a main window at x = 100 and 200 pixels
// wider than GENISLIK, the popup goes to x = 200; with a narrower one the offset is held at 0 and
// it stays at x = 100.
void WhatsAppPopup::ortala(QWidget* master) {
    if (master == nullptr || master->window() == nullptr) {
        return;
    }
    if (layout() != nullptr) {
        layout()->activate();
    }
    const QRect ana = master->window()->geometry();
    move(ana.x() + std::max(0, (ana.width() - GENISLIK) / 2),
         ana.y() + std::max(0, (ana.height() - YUKSEKLIK) / 2));
}

// An empty `sablon` comes from the blank-message button.
void WhatsAppPopup::gonder(const QString& sablon) {
    if (gonderildi_) {
        return;
    }
    // Set before sending, so a second click arriving meanwhile does nothing. It is not reset after
    // a failure: another try needs a new window.
    gonderildi_ = true;
    QString hata;
    bool tamam = false;
    // Exceptions become text in `hata`, so that closing and the error box below still happen.
    try {
        tamam = gonderim_.gonder(
            sablon, [](const QString& url) { return platform::url_ac(url); }, &hata);
    } catch (const std::exception& e) {
        hata = QString::fromUtf8(e.what());
    } catch (...) {
        hata = QStringLiteral("Bilinmeyen hata");
    }
    close(); // in every case; deleted once control is back in the event loop
    // Reads only local variables, since the window has already been closed.
    if (!tamam) {
        qWarning().noquote() << QStringLiteral("WhatsApp hatası: ") + hata;
        modern_showerror(QStringLiteral("WhatsApp"), QStringLiteral("Mesaj gönderilemedi:\n") + hata);
    }
}

WhatsAppPopup* show_wa_sablon_popup(QWidget* master, const QList<WhatsAppAlici>& alicilar,
                                    const QString& dosya_no, const QString& mod, DBManager& depo) {
    WhatsAppGonderimi gonderim(alicilar, dosya_no, mod);
    gonderim.sablonlari_oku(depo);
    auto* pencere = new WhatsAppPopup(master, std::move(gonderim));
    // show() does not wait: the caller gets the pointer while the window is still open, and must
    // not use it after closing.
    pencere->show();
    pencere->raise();
    pencere->activateWindow();
    return pencere;
}

WhatsAppPopup* show_wa_sablon_popup(QWidget* master, const QString& phone, const QString& kisi,
                                    const QString& dosya_no, const QString& mod, DBManager& depo) {
    return show_wa_sablon_popup(master, WhatsAppGonderimi::tek_alici(phone, kisi), dosya_no, mod, depo);
}

WhatsAppPopup* show_wa_sablon_popup(QWidget* master, const QStringList& numaralar, const QString& kisi,
                                    const QString& dosya_no, const QString& mod, DBManager& depo) {
    return show_wa_sablon_popup(master, WhatsAppGonderimi::ayni_isimle(numaralar, kisi), dosya_no, mod, depo);
}

} // namespace mirvelta::ui

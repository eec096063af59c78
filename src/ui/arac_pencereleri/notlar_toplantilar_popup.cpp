/*
 * Shows a mode's notes, upcoming meetings or past meetings as a list of folding cards, one view at
 * a time. Choosing a view empties the shared list, reads the store again and builds a card per
 * row, or puts a single message there when nothing is found. Cards and messages go in just before
 * the layout's last item, which stays in place through every change of view. The cards on show are
 * also kept in a list, which the folding works on.
 */
#include "notlar_toplantilar_popup.h"

#include "akordeon_kart.h"
#include "core/modeller/toplanti_kartlari.h"
#include "core/sozluk/saat.h"
#include "core/veritabani/dbmanager.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/tema.h"
#include "ui/sayfa/kabuk_arayuzu.h"

#include <QButtonGroup>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace mirvelta::ui {

namespace {
// A missing value becomes an empty text, so a row with gaps still gets its card, with only the
// icon or caption where the value would be.
QString m(const Metin& v) {
    return v.value_or(QString());
}
} // namespace

// The switch buttons are made first because the body takes them as a part; the body call is also
// handed the addresses of the list area and its layout, so no view may be loaded before it.
NotlarToplantilarPopup::NotlarToplantilarPopup(QWidget* parent, KabukArayuzu* kabuk, CalismaModu mod)
    : FramelessPopup(parent, QStringLiteral("Notlar ve Toplantılar"), 550, 650), kabuk_(kabuk), mod_(mod) {
    auto* anahtar = new QWidget();
    auto* sd = new QHBoxLayout(anahtar);
    sd->setContentsMargins(0, 0, 0, 0);
    sd->setSpacing(0);
    grup_ = new QButtonGroup(this);
    grup_->setExclusive(true);
    // These texts are both the captions and the values that on_tab_change compares and
    // gorunum_dugmesi looks up. A caption changed on the button alone would break the match.
    const QStringList etiketler{NOTLAR, TOPLANTILAR, GECMIS};
    for (qsizetype i = 0; i < etiketler.size(); ++i) {
        auto* b = new QPushButton(etiketler.at(i), anahtar);
        b->setObjectName(QStringLiteral("gorunum_") + QString::number(i));
        b->setCheckable(true);
        b->setFixedHeight(40);
        b->setFont(metin_yazi_tipi(11, true));
        b->setCursor(Qt::PointingHandCursor);
        Tema::ornek().stil_bagla(
            b, QStringLiteral("QPushButton { background: {KART_ZEMIN}; color: {YAZI_ANA}; border: 1px solid {KENARLIK}; }"
                              "QPushButton:checked { background: {VURGU_MAVI}; color: white; border-color: {VURGU_MAVI}; }"
                              "QPushButton:focus { text-decoration: underline; }"));
        grup_->addButton(b, static_cast<int>(i));
        sd->addWidget(b, 1);
        dugmeler_ << b;
        const QString deger = etiketler.at(i);
        connect(b, &QPushButton::clicked, this, [this, deger] { korumali([this, deger] { on_tab_change(deger); }); });
    }
    // setChecked does not emit clicked, so this only marks the first button; the first load comes
    // from the timer below.
    dugmeler_.first()->setChecked(true);
    kart_penceresi_govdesi(this, QStringLiteral("📝 Notlar ve Toplantılar"), anahtar, &alan_, &alan_duzeni_);
    _center_window();
    // A zero timer puts the first load off until the event loop runs, after the constructor has
    // finished. With the window as its context, the call is dropped if the window is destroyed
    // before then.
    QTimer::singleShot(0, this, [this] { korumali([this] { on_tab_change(NOTLAR); }); });
}

NotlarToplantilarPopup::~NotlarToplantilarPopup() = default;

DBManager& NotlarToplantilarPopup::depo() {
    return kabuk_deposu(kabuk_);
}

// Looks for the button by its visible text and returns null when none carries it, so callers have
// to test the result.
QPushButton* NotlarToplantilarPopup::gorunum_dugmesi(const QString& deger) const {
    for (QPushButton* b : dugmeler_) {
        if (b->text() == deger) {
            return b;
        }
    }
    return nullptr;
}

// Also works when called from code instead of a click: it checks the matching button itself, and
// that does not emit clicked, so the load is not started twice. A value that is neither of the
// first two captions opens the past meetings.
void NotlarToplantilarPopup::on_tab_change(const QString& deger) {
    // Emptied before the widgets go, so that the list never names cards already due for deletion.
    kartlar_.clear();
    // Stops at one item: the last one is the anchor that mesaj_goster and kart_ekle insert in
    // front of.
    while (alan_duzeni_->count() > 1) {
        QLayoutItem* o = alan_duzeni_->takeAt(0);
        if (QWidget* w = o->widget()) {
            // takeAt hands over the layout item but not its widget, so each is disposed of
            // separately. The widget is hidden first because deleteLater leaves it alive until the
            // event loop runs.
            w->hide();
            w->deleteLater();
        }
        delete o;
    }
    if (QPushButton* b = gorunum_dugmesi(deger)) {
        b->setChecked(true);
    }
    if (deger == NOTLAR) {
        _load_notlar();
    } else if (deger == TOPLANTILAR) {
        _load_toplantilar();
    } else {
        _load_gecmis_toplantilar();
    }
}

// Errors are red and smaller (12), plain notices muted and larger (14). The label is an item of
// the list like a card, so the next change of view removes it.
void NotlarToplantilarPopup::mesaj_goster(const QString& metin, bool hata) {
    auto* l = renkli_etiket(alan_, metin, hata ? renk::KIRMIZI : renk::SOLUK_YAZI, hata ? 12 : 14);
    l->setObjectName(QStringLiteral("gorunum_mesaji"));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    alan_duzeni_->insertWidget(alan_duzeni_->count() - 1, l);
}

// Inserting before the last item keeps the order of the calls: with two cards and the anchor the
// count is 3, so the new card goes to index 2, behind both cards.
void NotlarToplantilarPopup::kart_ekle(AkordeonKart* kart) {
    kartlar_ << kart;
    alan_duzeni_->insertWidget(alan_duzeni_->count() - 1, kart);
    // The handler reads the list at the time of the click, so cards added after this one take part
    // in the folding too.
    connect(kart, &AkordeonKart::tek_tiklandi, this, [this, kart] { akordeon_degistir(kartlar_, kart); });
    connect(kart, &AkordeonKart::cift_tiklandi, this,
            [this, kart] { dosya_detayina_git(this, kabuk_, mod_, kart->dosya_id()); });
}

// An exception in the middle of the loop leaves the cards built so far, and the error line then
// appears below them.
void NotlarToplantilarPopup::_load_notlar() {
    try {
        const QList<DosyaNotSatiri> notlar = notlari_sirala(mod_ == CalismaModu::Arabuluculuk ? depo().tum_notlari_getir_arb()
                                                                                           : depo().tum_notlari_getir_uzl());
        if (notlar.isEmpty()) {
            mesaj_goster(QStringLiteral("📭 Henüz not eklenmemiş!"), false);
            return;
        }
        for (const DosyaNotSatiri& n : notlar) {
            _create_not_card(n);
        }
    } catch (const std::exception& e) {
        mesaj_goster(QStringLiteral("❌ Notlar yüklenemedi: ") + QString::fromUtf8(e.what()), true);
    }
}

void NotlarToplantilarPopup::_load_toplantilar() {
    // Runs before the query so that meetings moved out of the notes are already among the rows it
    // reads. It stands outside the try of toplantilari_yukle, so an exception here goes to the
    // caller and no meetings are loaded.
    const int tasinan = depo().notlardan_toplantilari_migrate_et();
    if (tasinan > 0) {
        qInfo().noquote() << QString::number(tasinan) + QStringLiteral(" toplantı notlardan taşındı");
    }
    toplantilari_yukle(false);
}

void NotlarToplantilarPopup::_load_gecmis_toplantilar() {
    toplantilari_yukle(true);
}

// Both meeting views read the same full list of the mode and differ only in the filter, which gets
// the view and today's date. The date is taken anew on each load, so a window left open past
// midnight sorts correctly after the next change of view.
void NotlarToplantilarPopup::toplantilari_yukle(bool gecmis) {
    try {
        const QList<ToplantiSatiri> hepsi =
            mod_ == CalismaModu::Arabuluculuk ? depo().toplantilari_getir_arb() : depo().toplantilari_getir_uzl();
        const QList<ToplantiSatiri> l = gorunum_toplantilari(
            hepsi, gecmis ? ToplantiGorunumu::Gecmis : ToplantiGorunumu::Yaklasan, saat().bugun());
        if (l.isEmpty()) {
            mesaj_goster(gecmis ? QStringLiteral("📭 Geçmiş toplantı yok!") : QStringLiteral("📭 Yaklaşan toplantı yok!"),
                         false);
            return;
        }
        for (const ToplantiSatiri& t : l) {
            _create_toplanti_card(t, gecmis);
        }
    } catch (const std::exception& e) {
        mesaj_goster((gecmis ? QStringLiteral("❌ Geçmiş toplantılar yüklenemedi: ")
                             : QStringLiteral("❌ Toplantılar yüklenemedi: ")) +
                         QString::fromUtf8(e.what()),
                     true);
    }
}

void NotlarToplantilarPopup::_create_not_card(const DosyaNotSatiri& n) {
    auto* kart = new AkordeonKart(alan_, n.dosya_id, renk::KOYU_BASLIK, renk::KOYU_YUZEY);
    QHBoxLayout* b = kart->baslik_duzeni();
    b->addWidget(renkli_etiket(kart->baslik(), QStringLiteral("📁 ") + m(n.dosya_no), renk::MAVI, 12, true));
    // Keeps the first 16 characters: "2024-05-01 14:30:15" would show as "2024-05-01 14:30". A
    // shorter text stays whole.
    b->addWidget(renkli_etiket(kart->baslik(), QStringLiteral("📅 ") + m(n.tarih).left(16), renk::TURUNCU, 10));
    auto* ozet = new KisalanEtiket(not_ozeti(m(n.icerik)), kart->baslik());
    ozet->setObjectName(QStringLiteral("not_ozeti"));
    // Without this, a note holding something that looks like markup could be drawn as rich text
    // instead of as typed.
    ozet->setTextFormat(Qt::PlainText);
    ozet->setFont(metin_yazi_tipi(10));
    ozet->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }").arg(renk::GRI.metin()));
    ozet->setProperty("yazi_rengi", renk::GRI.metin());
    // Ignored makes the layout disregard the text's own width, so a long summary cannot widen the
    // card; the label gets whatever space the other parts of the header leave.
    ozet->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ozet->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ozet->setToolTip(not_ozeti(m(n.icerik)));
    b->addWidget(ozet, 1);
    auto* ok = renkli_etiket(kart->baslik(), QString(), renk::GRI, 10);
    b->addWidget(ok);
    kart->ok_ayarla(ok, QStringLiteral("  "));
    kart->detay_duzeni()->addWidget(renkli_etiket(kart->detay(), QStringLiteral("📝 Not İçeriği:"), renk::BEYAZ, 11, true));
    auto* metin = new QPlainTextEdit(m(n.icerik), kart->detay());
    metin->setObjectName(QStringLiteral("not_icerigi"));
    metin->setReadOnly(true);
    // The height is fixed, so a long note scrolls inside the box and does not stretch the card.
    metin->setFixedHeight(150);
    metin->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    metin->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; color: white; border: none; border-radius: 6px; }")
                             .arg(renk::KOYU_YUZEY.metin()));
    kart->detay_duzeni()->addWidget(metin);
    kart_ekle(kart);
}

void NotlarToplantilarPopup::_create_toplanti_card(const ToplantiSatiri& t, bool gecmis) {
    auto* kart = new AkordeonKart(alan_, t.dosya_id, gecmis ? renk::GECMIS_KART : renk::KOYU_BASLIK,
                                  gecmis ? renk::GECMIS_KART_BASLIK : renk::KOYU_YUZEY);
    // A missing value counts as 0, that is, not yet notified. This one flag decides the badge's
    // text and colour as well as the line in the details, so they cannot contradict each other.
    const bool bildirildi = t.whatsapp_gonderildi.value_or(0) != 0;
    QHBoxLayout* b = kart->baslik_duzeni();
    auto* sol = new QWidget(kart->baslik());
    auto* sd = new QVBoxLayout(sol);
    sd->setContentsMargins(0, 0, 0, 0);
    sd->setSpacing(2);
    sd->addWidget(renkli_etiket(sol, QStringLiteral("📁 Dosya: ") + m(t.dosya_no), renk::MAVI, 13, true));
    sd->addWidget(renkli_etiket(sol, QStringLiteral("📅 ") + m(t.tarih) + QStringLiteral("  🕐 ") + m(t.saat),
                                renk::TURUNCU, 12, true));
    b->addWidget(sol, 1);
    auto* rozet = renkli_etiket(kart->baslik(), bildirildi ? QStringLiteral("✅ Bildirildi") : QStringLiteral("⏳ Bekliyor"),
                                renk::BEYAZ, 9, true);
    rozet->setObjectName(QStringLiteral("rozet"));
    // The style is limited to the badge by its object name, so the name set above has to stay the
    // same as the one in the selector.
    rozet->setStyleSheet(QStringLiteral("#rozet { color: white; background: %1; border-radius: 10px; padding: 3px 10px; }")
                             .arg(bildirildi ? renk::YESIL_KOYU.metin() : renk::HAVUC.metin()));
    b->addWidget(rozet);
    auto* ok = renkli_etiket(kart->baslik(), QString(), renk::GRI, 11);
    b->addWidget(ok);
    kart->ok_ayarla(ok, QString());

    QVBoxLayout* d = kart->detay_duzeni();
    d->addWidget(renkli_etiket(kart->detay(), QStringLiteral("📋 Toplantı Bilgileri:"), renk::BEYAZ, 11, true));
    auto* kutu = new QFrame(kart->detay());
    kutu->setObjectName(QStringLiteral("bilgi_kutusu"));
    kutu->setStyleSheet(QStringLiteral("#bilgi_kutusu { background: %1; border-radius: 6px; }").arg(renk::KOYU_YUZEY.metin()));
    auto* kd = new QVBoxLayout(kutu);
    kd->setContentsMargins(10, 6, 10, 6);
    kd->addWidget(renkli_etiket(kutu, QStringLiteral("📅 Tarih: ") + m(t.tarih) + QStringLiteral("  |  🕐 Saat: ") + m(t.saat),
                                renk::BEYAZ, 10));
    kd->addWidget(renkli_etiket(kutu,
                                bildirildi ? QStringLiteral("✅ WhatsApp bildirimi gönderildi")
                                           : QStringLiteral("⏳ WhatsApp bildirimi bekleniyor"),
                                bildirildi ? renk::YESIL_KOYU : renk::HAVUC, 10));
    d->addWidget(kutu);
    d->addWidget(renkli_etiket(kart->detay(), QStringLiteral("👥 Katılımcı Taraflar:"), renk::BEYAZ, 11, true));
    // The parties are read for each card while it is being built, not when it is opened, so a view
    // costs one such query per meeting. The separate try keeps a failure local: that card shows a
    // red line in its details, is still added, and the remaining meetings follow.
    try {
        const QList<ToplantiTarafSatiri> taraflar = depo().toplanti_taraflari_getir(t.dosya_id);
        if (taraflar.isEmpty()) {
            d->addWidget(renkli_etiket(kart->detay(), QStringLiteral("Taraf bilgisi bulunamadı"), renk::GRI, 10));
        }
        for (const ToplantiTarafSatiri& p : taraflar) {
            d->addWidget(taraf_kutusu(kart->detay(), taraf_satirlari(p)));
        }
    } catch (const std::exception& e) {
        d->addWidget(renkli_etiket(kart->detay(), QStringLiteral("Taraflar yüklenemedi: ") + QString::fromUtf8(e.what()),
                                   renk::KIRMIZI, 10));
    }
    // Added last, so the card enters the list with its header and details complete.
    kart_ekle(kart);
}

} // namespace mirvelta::ui

/*
 * Fills a popup with cards for the first files the database returns for one mode, each with a
 * title row, a status badge and its parties. The constructor builds the frame and leaves the query
 * to a timer, so alan_ and alan_duzeni_ are set before a card or message needs them. One query
 * lists the files, then each card runs a further one for its parties. Card signals drive opening,
 * closing and the jump to the detail page, with kartlar_ as the shared list.
 */
#include "son_dosyalar_popup.h"

#include "akordeon_kart.h"
#include "core/modeller/toplanti_kartlari.h"
#include "core/veritabani/dbmanager.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/bilesenler/tema.h"
#include "ui/sayfa/kabuk_arayuzu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace mirvelta::ui {

namespace {
QString m(const Metin& v) {
    return v.value_or(QString());
}
SabitRenk rozet_rengi(RozetRengi r) {
    switch (r) {
    case RozetRengi::Yesil:
        return renk::YESIL_KOYU;
    case RozetRengi::Kirmizi:
        return renk::KIRMIZI;
    case RozetRengi::Turuncu:
        break;
    }
    // Turuncu breaks out to this line, so a value outside the three cases also gets orange.
    return renk::TURUNCU;
}
} // namespace

SonDosyalarPopup::SonDosyalarPopup(QWidget* parent, KabukArayuzu* kabuk, CalismaModu mod)
    : FramelessPopup(parent, QStringLiteral("Son Görevlendirilen Dosyalar"), 550, 650), kabuk_(kabuk), mod_(mod) {
    kart_penceresi_govdesi(this, QStringLiteral("📂 Son Görevlendirilen Dosyalar (") + mod_metni(mod) + QLatin1Char(')'),
                           nullptr, &alan_, &alan_duzeni_);
    _center_window();
    // The zero timer runs the load from the event loop, after the constructor has returned.
    QTimer::singleShot(0, this, [this] { korumali([this] { _load_dosyalar(); }); });
}

SonDosyalarPopup::~SonDosyalarPopup() = default;

DBManager& SonDosyalarPopup::depo() {
    return kabuk_deposu(kabuk_);
}

void SonDosyalarPopup::mesaj_goster(const QString& metin, bool hata) {
    auto* l = renkli_etiket(alan_, metin, hata ? renk::KIRMIZI : renk::SOLUK_YAZI, hata ? 12 : 14);
    l->setObjectName(QStringLiteral("gorunum_mesaji"));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    // Index count() - 1 lies just before the layout's last item, so rows keep their order of
    // arrival above it: with 4 items the new one lands at index 3.
    alan_duzeni_->insertWidget(alan_duzeni_->count() - 1, l);
}

void SonDosyalarPopup::_load_dosyalar() {
    // The query stands before the try, so its exception goes up to korumali in the timer. One
    // thrown while a card is built ends the loop and adds a red line below the cards already made.
    const QList<DosyaListeSatiri> dosyalar =
        depo().dosyalari_getir(DosyaFiltresi(DosyaFiltresi::HEPSI), QString(), mod_metni(mod_));
    if (dosyalar.isEmpty()) {
        mesaj_goster(QStringLiteral("📭 Görevlendirilmiş dosya bulunamadı!"), false);
        return;
    }
    try {
        for (qsizetype i = 0; i < dosyalar.size() && i < EN_FAZLA; ++i) {
            _create_accordion_card(dosyalar.at(i));
        }
    } catch (const std::exception& e) {
        mesaj_goster(QStringLiteral("❌ Veri yüklenemedi: ") + QString::fromUtf8(e.what()), true);
    }
}

void SonDosyalarPopup::_create_accordion_card(const DosyaListeSatiri& d) {
    auto* kart = new AkordeonKart(alan_, d.id, renk::KOYU_BASLIK, renk::KOYU_YUZEY);
    QHBoxLayout* b = kart->baslik_duzeni();
    b->addWidget(renkli_etiket(kart->baslik(), QStringLiteral("📁 ") + m(d.sorusturma_no), renk::MAVI, 13, true));
    const QString durum = m(d.durum);
    auto* rozet = renkli_etiket(kart->baslik(), QStringLiteral("● ") + durum, renk::BEYAZ, 9, true);
    rozet->setObjectName(QStringLiteral("rozet"));
    rozet->setStyleSheet(QStringLiteral("#rozet { color: white; background: %1; border-radius: 10px; padding: 3px 10px; }")
                             .arg(rozet_rengi(durum_rozeti(durum)).metin()));
    rozet->setProperty("rozet_rengi", rozet_rengi(durum_rozeti(durum)).metin());
    b->addWidget(rozet);
    b->addStretch(1);
    auto* ok = renkli_etiket(kart->baslik(), QString(), renk::GRI, 10);
    ok->setObjectName(QStringLiteral("tarih_oku"));
    b->addWidget(ok);
    // A null date becomes an empty text, and anything behind the first ten characters, such as a
    // time of day, is cut off.
    kart->ok_ayarla(ok, QStringLiteral("📅 ") + m(d.gorevlendirme_tarihi).left(10) + QStringLiteral("  "));
    _add_detail_content(kart, d.id);
    kartlar_ << kart;
    alan_duzeni_->insertWidget(alan_duzeni_->count() - 1, kart);
    connect(kart, &AkordeonKart::tek_tiklandi, this, [this, kart] { akordeon_degistir(kartlar_, kart); });
    connect(kart, &AkordeonKart::cift_tiklandi, this,
            [this, kart] { dosya_detayina_git(this, kabuk_, mod_, kart->dosya_id()); });
}

// Catches its own errors: a failed query puts a red line in this card's detail area, and the loop
// in _load_dosyalar goes on with the next file.
void SonDosyalarPopup::_add_detail_content(AkordeonKart* kart, qint64 dosya_id) {
    QVBoxLayout* d = kart->detay_duzeni();
    try {
        const QList<TarafSatiri> taraflar = depo().dosya_detay_getir(dosya_id).second;
        if (taraflar.isEmpty()) {
            d->addWidget(renkli_etiket(kart->detay(), QStringLiteral("📝 Taraf bilgisi bulunamadı"), renk::GRI, 10));
            return;
        }
        d->addWidget(renkli_etiket(kart->detay(), QStringLiteral("👥 Taraflar:"), renk::MAVI, 11, true));
        for (const TarafSatiri& t : taraflar) {
            d->addWidget(taraf_kutusu(kart->detay(), taraf_satirlari(toplanti_tarafi(t))));
        }
    } catch (const std::exception& e) {
        d->addWidget(renkli_etiket(kart->detay(), QStringLiteral("❌ Detay yüklenemedi: ") + QString::fromUtf8(e.what()),
                                   renk::KIRMIZI, 10));
    }
}

} // namespace mirvelta::ui

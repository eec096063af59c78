#pragma once
// The rules of the card windows (notes and meetings, recent files) without a window: which view a
// meeting belongs to, the order of the cards, the note summary, the party lines, the state badge, the
// card headers and the click rule that tells one press from two.

#include "core/veritabani/satirlar.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

namespace mirvelta {

enum class ToplantiGorunumu { Yaklasan, Gecmis, Hicbiri };

// The date rule against `bugun`: an empty text or one that is not three parts split at "." is in
// neither view; three whole numbers forming a calendar day are upcoming from `bugun` on and past
// before it (the year as written: "25" is the year 25); three parts that form no day are upcoming.
ToplantiGorunumu toplanti_gorunumu(const QString& tarih, const QDate& bugun);

// The calendar moment of a card's date text ("dd.mm.yyyy" with an optional " HH:MM" after it, the time
// also given apart); no value when the date does not read.
std::optional<QDateTime> kart_zamani(const QString& tarih, const QString& saat = {});

// Cards by calendar date and time, newest first (`eskiden_yeniye`: oldest first); the same moment keeps
// the store's order; a date that does not read goes last, in the store's order.
QList<DosyaNotSatiri> notlari_sirala(QList<DosyaNotSatiri> notlar);
QList<ToplantiSatiri> toplantilari_sirala(QList<ToplantiSatiri> toplantilar, bool eskiden_yeniye);

// The meetings of one view, in card order: upcoming soonest first, past newest first.
QList<ToplantiSatiri> gorunum_toplantilari(const QList<ToplantiSatiri>& hepsi, ToplantiGorunumu gorunum,
                                           const QDate& bugun);

// The first 50 characters of the note and "..." when it is longer; the whole note otherwise.
QString not_ozeti(const QString& icerik);

// The party lines of a card: "• tur: ad_soyad" (" 📱 telefon" with a phone) and, when the representative
// is not blank and not the party's own name, "  ↳ Vekil: vekil" (" 📱 telefon" with a phone).
struct TarafSatirlari {
    QString taraf;
    std::optional<QString> vekil;
};
TarafSatirlari taraf_satirlari(const ToplantiTarafSatiri& t);
ToplantiTarafSatiri toplanti_tarafi(const TarafSatiri& t);

// The state badge of a recent file.
enum class RozetRengi { Yesil, Kirmizi, Turuncu };
RozetRengi durum_rozeti(const QString& durum);

// The right-hand text of a recent file's header: "📅 ", the first 10 characters of the date, two
// blanks and the arrow.
QString son_dosya_tarih_metni(const QString& gorevlendirme_tarihi, bool acik);
// The arrow of a card.
inline QString kart_oku(bool acik) {
    return acik ? QStringLiteral("▲") : QStringLiteral("▼");
}

// Tells a single press from a double one: the first press starts a 300 ms wait; a second press within it
// is a double click (and the wait ends), the wait running out a single one. A double click never gives
// a single one.
class TiklamaKurali {
public:
    static constexpr int BEKLEME_MS = 300;

    TiklamaKurali(std::function<void()> tek, std::function<void()> cift);
    // A press of the primary button.
    void bas();
    // The wait ran out (called by the timer; tests may call it).
    void bekleme_bitti();
    bool bekliyor() const { return zamanlayici_.isActive(); }

private:
    std::function<void()> tek_;
    std::function<void()> cift_;
    int sayac_ = 0;
    QTimer zamanlayici_;
};

} // namespace mirvelta

/*
 * Works out the texts, order and colours of the meeting, note and file cards, and tells single
 * from double clicks. Dates arrive as typed text, so uc_parca reads the day, month and year for
 * both the view choice and the sort time. gorunum_toplantilari first picks the meetings of one
 * view and then sorts them through kart_zamani and sirala. TiklamaKurali stands apart: it counts
 * clicks and lets a timer decide which callback runs.
 */
#include "toplanti_kartlari.h"

#include <algorithm>
#include <array>

namespace mirvelta {

namespace {
// Turns a missing value into an empty text, so the functions below need not tell the two apart.
QString m(const Metin& v) {
    return v.value_or(QString());
}

// Three whole numbers, or no value.
std::optional<std::array<int, 3>> uc_parca(const QString& tarih, bool* uc_parca_mi = nullptr) {
    // The flag separates two failures: "12.03" does not have three parts, while "12.xx.2025" has
    // three but does not read as numbers. "12.03.2025" gives 12, 3, 2025.
    const QStringList p = tarih.split(QLatin1Char('.'));
    if (uc_parca_mi != nullptr) {
        *uc_parca_mi = p.size() == 3;
    }
    if (p.size() != 3) {
        return std::nullopt;
    }
    std::array<int, 3> s{};
    for (int i = 0; i < 3; ++i) {
        bool tamam = false;
        s[static_cast<std::size_t>(i)] = p.at(i).trimmed().toInt(&tamam);
        if (!tamam) {
            return std::nullopt;
        }
    }
    return s;
}
} // namespace

ToplantiGorunumu toplanti_gorunumu(const QString& tarih, const QDate& bugun) {
    if (tarih.isEmpty()) {
        return ToplantiGorunumu::Hicbiri;
    }
    bool uc = false;
    const auto s = uc_parca(tarih, &uc);
    if (!uc) {
        return ToplantiGorunumu::Hicbiri;
    }
    // A date with three parts that is unreadable or not in the calendar, such as "31.02.2025", is
    // listed as upcoming instead of dropping out of both views.
    if (!s) {
        return ToplantiGorunumu::Yaklasan;
    }
    const QDate gun((*s)[2], (*s)[1], (*s)[0]);
    if (!gun.isValid()) {
        return ToplantiGorunumu::Yaklasan;
    }
    // A meeting dated today still counts as upcoming, whatever its hour.
    return gun >= bugun ? ToplantiGorunumu::Yaklasan : ToplantiGorunumu::Gecmis;
}

std::optional<QDateTime> kart_zamani(const QString& tarih, const QString& saat) {
    QString t = tarih.trimmed();
    QString s = saat.trimmed();
    const qsizetype bosluk = t.indexOf(QLatin1Char(' '));
    // The date may carry a time after a blank: "05.03.2025 09:30" with an empty `saat` gives
    // 09:30. A `saat` that is filled in wins over it.
    if (bosluk >= 0) {
        if (s.isEmpty()) {
            s = t.mid(bosluk + 1).trimmed();
        }
        t = t.left(bosluk);
    }
    const auto p = uc_parca(t);
    if (!p) {
        return std::nullopt;
    }
    const QDate gun((*p)[2], (*p)[1], (*p)[0]);
    if (!gun.isValid()) {
        return std::nullopt;
    }
    // Midnight stands in for a missing or unreadable time, so the card keeps its place by day.
    QTime zaman(0, 0);
    if (!s.isEmpty()) {
        // Cutting to five characters drops the seconds: "14:30:00" is read as "14:30".
        const QTime okunan = QTime::fromString(s.left(5), QStringLiteral("H:mm"));
        if (okunan.isValid()) {
            zaman = okunan;
        }
    }
    return QDateTime(gun, zaman);
}

namespace {
template <typename T, typename Z> QList<T> sirala(QList<T> l, Z zaman, bool eskiden_yeniye) {
    std::stable_sort(l.begin(), l.end(), [&](const T& a, const T& b) {
        const auto za = zaman(a);
        const auto zb = zaman(b);
        // Cards without a readable time go last in both directions. Two such cards compare as
        // equal, which keeps the ordering consistent for the sort and, as it is stable, leaves
        // them in their given order.
        if (!za || !zb) {
            return za.has_value() && !zb.has_value();
        }
        return eskiden_yeniye ? *za < *zb : *za > *zb;
    });
    return l;
}
} // namespace

QList<DosyaNotSatiri> notlari_sirala(QList<DosyaNotSatiri> notlar) {
    return sirala(std::move(notlar), [](const DosyaNotSatiri& n) { return kart_zamani(m(n.tarih)); }, false);
}

QList<ToplantiSatiri> toplantilari_sirala(QList<ToplantiSatiri> toplantilar, bool eskiden_yeniye) {
    return sirala(
        std::move(toplantilar), [](const ToplantiSatiri& t) { return kart_zamani(m(t.tarih), m(t.saat)); },
        eskiden_yeniye);
}

QList<ToplantiSatiri> gorunum_toplantilari(const QList<ToplantiSatiri>& hepsi, ToplantiGorunumu gorunum,
                                           const QDate& bugun) {
    QList<ToplantiSatiri> l;
    for (const ToplantiSatiri& t : hepsi) {
        if (toplanti_gorunumu(m(t.tarih), bugun) == gorunum) {
            l << t;
        }
    }
    // Upcoming meetings run from the nearest date on; past ones start with the latest.
    return toplantilari_sirala(std::move(l), gorunum == ToplantiGorunumu::Yaklasan);
}

QString not_ozeti(const QString& icerik) {
    // Counts code points, not UTF-16 units, so an emoji is not cut in half. 50 characters stay as
    // they are; 51 become the first 50 and "...".
    const QList<uint> harfler = icerik.toUcs4();
    if (harfler.size() <= 50) {
        return icerik;
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(harfler.constData()), 50) + QStringLiteral("...");
}

TarafSatirlari taraf_satirlari(const ToplantiTarafSatiri& t) {
    TarafSatirlari s;
    s.taraf = QStringLiteral("• ") + m(t.tur) + QStringLiteral(": ") + m(t.ad_soyad);
    if (!m(t.telefon).isEmpty()) {
        s.taraf += QStringLiteral(" 📱 ") + m(t.telefon);
    }
    const QString vekil = m(t.vekil);
    // The representative gets a line only when named and not the same text as the party's own
    // name.
    if (!vekil.trimmed().isEmpty() && vekil != m(t.ad_soyad)) {
        QString v = QStringLiteral("  ↳ Vekil: ") + vekil;
        if (!m(t.vekil_telefon).trimmed().isEmpty()) {
            v += QStringLiteral(" 📱 ") + m(t.vekil_telefon);
        }
        s.vekil = v;
    }
    return s;
}

ToplantiTarafSatiri toplanti_tarafi(const TarafSatiri& t) {
    // The values are passed by position, so their order must match the fields of
    // ToplantiTarafSatiri.
    return {t.id, t.tur, t.ad_soyad, t.telefon, t.vekil, t.vekil_telefon};
}

// The comparison is exact; an empty or unknown status gets orange.
RozetRengi durum_rozeti(const QString& durum) {
    if (durum == QStringLiteral("Açık")) {
        return RozetRengi::Yesil;
    }
    if (durum == QStringLiteral("Kapalı")) {
        return RozetRengi::Kirmizi;
    }
    return RozetRengi::Turuncu;
}

QString son_dosya_tarih_metni(const QString& gorevlendirme_tarihi, bool acik) {
    // The first ten characters hold a date such as "12.03.2025"; a time after it is cut off.
    return QStringLiteral("📅 ") + gorevlendirme_tarihi.left(10) + QStringLiteral("  ") + kart_oku(acik);
}

TiklamaKurali::TiklamaKurali(std::function<void()> tek, std::function<void()> cift)
    : tek_(std::move(tek)), cift_(std::move(cift)) {
    zamanlayici_.setSingleShot(true);
    zamanlayici_.setInterval(BEKLEME_MS);
    QObject::connect(&zamanlayici_, &QTimer::timeout, [this] { bekleme_bitti(); });
}

void TiklamaKurali::bas() {
    ++sayac_;
    // The first click only starts the wait, so the single-click action comes BEKLEME_MS later. A
    // second click within that time stops the timer and runs the double-click action instead.
    zamanlayici_.stop();
    if (sayac_ == 1) {
        zamanlayici_.start();
        return;
    }
    // The count is reset before the callback runs, so a click that arrives during it counts as a
    // first click.
    sayac_ = 0;
    if (cift_) {
        cift_();
    }
}

void TiklamaKurali::bekleme_bitti() {
    zamanlayici_.stop();
    // With no click pending there is nothing to report, so a call outside a wait does nothing.
    if (sayac_ == 0) {
        return;
    }
    sayac_ = 0;
    if (tek_) {
        tek_();
    }
}

} // namespace mirvelta

/*
 * Turns feed data into ticker entries and moves them, and decides on reminders, the one-time start
 * and window placement. An announcement passes from duyurulari_oku to duyuru_girdileri and then to
 * kayan_yazi_yerlesimi, whose positions kayan_yazi_adimi shifts in place. A missing list and an
 * empty one stay distinct along that path, because they lead to different ticker lines. What must
 * be remembered between calls lives in the caller's list or set, or in the small classes.
 */
#include "ust_bilgi_modeli.h"

#include <QDebug>

#include <nlohmann/json.hpp>

#include <exception>

namespace mirvelta {

namespace {

// The flag, not the returned value, tells whether the item counts: a record without text is still
// valid here and is dropped later by duyuru_girdileri.
DuyuruOgesi oge_oku(const nlohmann::json& j, bool& gecerli) {
    gecerli = true;
    if (j.is_string()) {
        return {false, {}, QString::fromStdString(j.get<std::string>())};
    }
    if (j.is_object()) {
        DuyuruOgesi o{true, QStringLiteral("genel"), {}};
        const auto tur = j.find("tur");
        if (tur != j.end() && tur->is_string()) {
            o.tur = QString::fromStdString(tur->get<std::string>());
        }
        // The order of the names is their priority, and an empty text does not stop the search:
        // {"message": "", "text": "x"} gives "x".
        for (const char* alan : {"icerik", "message", "text", "mesaj", "body"}) {
            const auto m = j.find(alan);
            if (m != j.end() && m->is_string() && !m->get<std::string>().empty()) {
                o.metin = QString::fromStdString(m->get<std::string>());
                break;
            }
        }
        return o;
    }
    gecerli = false;
    return {};
}

} // namespace

std::optional<QList<DuyuruOgesi>> duyurulari_oku(const QByteArray& json) {
    nlohmann::json j;
    try {
        // The parser throws on malformed or empty input, which becomes no value rather than an
        // empty list, so the ticker shows its neutral line.
        j = nlohmann::json::parse(json.constBegin(), json.constEnd());
    } catch (const std::exception&) {
        return std::nullopt;
    }
    QList<DuyuruOgesi> liste;
    const auto ekle = [&liste](const nlohmann::json& o) {
        bool gecerli = false;
        DuyuruOgesi d = oge_oku(o, gecerli);
        if (gecerli) {
            liste.append(std::move(d));
        }
    };
    if (j.is_array()) {
        for (const auto& o : j) {
            ekle(o);
        }
    } else if (!j.is_null()) {
        // A lone object or text becomes a one-item list. JSON null is left out before this, and a
        // lone number is refused by oge_oku, so both end as an empty list, not as no value.
        ekle(j);
    }
    return liste;
}

QList<DuyuruGirdisi> duyuru_girdileri(const std::optional<QList<DuyuruOgesi>>& duyuru) {
    if (!duyuru) {
        return {{QStringLiteral("📢 Duyuru bulunamadı"), DuyuruRengi::Notr}};
    }
    QList<DuyuruGirdisi> g;
    // Announcements are shown upper-cased by the language-independent mapping ("i" gives "I").
    for (const DuyuruOgesi& o : *duyuru) {
        if (o.kayit) {
            if (o.metin.isEmpty()) {
                continue;
            }
            if (o.tur == QLatin1String("ozel")) {
                g.append({QStringLiteral("💎 ÖZEL: ") + o.metin.toUpper(), DuyuruRengi::Ozel});
            } else {
                g.append({QStringLiteral("📢 DUYURU: ") + o.metin.toUpper(), DuyuruRengi::Genel});
            }
        } else {
            g.append({QStringLiteral("📢 ") + o.metin.toUpper(), DuyuruRengi::Genel});
        }
    }
    if (g.isEmpty()) {
        g.append(
            {QStringLiteral("✨ MIRVELTA SİSTEMİ AKTİF - SUNUCU BAĞLANTISI KURULDU ✨"), DuyuruRengi::Aktif});
    }
    return g;
}

QList<KayanOge> kayan_yazi_yerlesimi(const QList<DuyuruGirdisi>& girdiler, int genislik,
                                     const std::function<double(const QString&)>& olc) {
    using namespace kayan_yazi;
    // A bar 60 pixels wide is laid out as 1200, so its first entry starts at 1250.
    const int w = genislik < DAR_SINIR ? EN_GENIS : genislik;
    QList<KayanOge> ogeler;
    double x = w + BASLANGIC;
    for (const DuyuruGirdisi& g : girdiler) {
        double en = olc ? olc(g.metin) : 0;
        // Written as a negation so that a NaN measurement also falls back to the estimate; 10
        // characters then count as 80 pixels.
        if (!(en > 0)) {
            en = HARF_GENISLIGI * static_cast<double>(g.metin.size());
        }
        ogeler.append({x, en});
        x += en + ARALIK;
    }
    return ogeler;
}

void kayan_yazi_adimi(QList<KayanOge>& ogeler) {
    if (ogeler.isEmpty()) {
        return;
    }
    // The rightmost edge must be known before entries wrap, and it moves on with each wrap so that
    // two entries leaving in one step queue up instead of overlapping. A single entry at -99 with
    // width 100 has its edge at 1; the step brings that edge to -1, so the entry restarts at 101.
    double en_sag = ogeler.first().sag();
    for (const KayanOge& o : ogeler) {
        en_sag = std::max(en_sag, o.sag());
    }
    for (KayanOge& o : ogeler) {
        o.x -= kayan_yazi::ADIM;
        if (o.sag() < 0) {
            o.x = en_sag + kayan_yazi::ARALIK;
            en_sag = o.sag();
        }
    }
}

bool BoyutIzleyici::degisti(int genislik, bool gizli) {
    if (gizli) {
        return false;
    }
    // The first visible width is just recorded, since there is nothing to compare it with.
    if (!son_) {
        son_ = genislik;
        return false;
    }
    // The reference stays put on an ignored change, so slow drift adds up: after 800, a width of
    // 803 is ignored but 806 is reported.
    if (std::abs(genislik - *son_) < kayan_yazi::BOYUT_ESIGI) {
        return false;
    }
    son_ = genislik;
    return true;
}

QList<HatirlatmaSatiri> yeni_hatirlatmalar(const QList<HatirlatmaSatiri>& vadeli, QSet<qint64>& gosterilen) {
    QList<HatirlatmaSatiri> yeni;
    for (const HatirlatmaSatiri& h : vadeli) {
        if (!gosterilen.contains(h.id)) {
            yeni.append(h);
        }
    }
    // Ids are marked after the selection is complete, so the same id twice in one batch is
    // returned twice, but not again by a later call with the same set.
    for (const HatirlatmaSatiri& h : yeni) {
        gosterilen.insert(h.id);
    }
    return yeni;
}

QString hatirlatma_metni(const QList<HatirlatmaSatiri>& notlar) {
    QStringList satirlar;
    for (const HatirlatmaSatiri& h : notlar) {
        const QString metin = h.icerik.value_or(QString());
        // The first 80 characters (code points), never half of a surrogate pair.
        qsizetype son = 0;
        int harf = 0;
        while (son < metin.size() && harf < 80) {
            son += metin.at(son).isHighSurrogate() && son + 1 < metin.size() ? 2 : 1;
            ++harf;
        }
        // The dots appear when something was cut off; a note of exactly 80 characters stays whole.
        const QString kisa = son < metin.size() ? metin.left(son) + QStringLiteral("...") : metin;
        satirlar.append(QStringLiteral("📌 Dosya ") + h.dosya_no + QStringLiteral(": ") + kisa);
    }
    return QStringLiteral("Hatırlatma tarihi gelen notlarınız:\n\n") + satirlar.join(QStringLiteral("\n\n"));
}

bool TekSeferlikBaslatma::baslat(const std::function<void()>& adimlar) {
    // calisiyor_ turns away a call made from inside adimlar itself, before baslatildi_ is set.
    if (baslatildi_ || calisiyor_) {
        return false;
    }
    calisiyor_ = true;
    try {
        adimlar();
        // Reached only when adimlar returns normally, so an exception leaves the start open for
        // another try. Exceptions are logged and not passed on to the caller.
        baslatildi_ = true;
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Adirare başlatma hatası: ") + QString::fromUtf8(e.what());
    } catch (...) {
        qWarning().noquote() << QStringLiteral("Adirare başlatma hatası: bilinmeyen hata");
    }
    calisiyor_ = false;
    return baslatildi_;
}

// Prefers the place left of and above the button, and corrects each axis separately when it would
// go negative. A button at (1000, 700) with a 400 by 500 window gives (590, 250); a button at
// (200, 100) gives (290, 190).
QPoint sohbet_konumu(QPoint buton, QSize pencere) {
    int x = buton.x() - pencere.width() - 10;
    int y = buton.y() - pencere.height() + 50;
    if (x < 0) {
        x = buton.x() + 90;
    }
    if (y < 0) {
        y = buton.y() + 90;
    }
    return {x, y};
}

QSize buton_boyutu(QSize resim) {
    if (resim.width() <= 80 && resim.height() <= 80) {
        return resim;
    }
    // One side over 80 is enough to scale both: 160 by 40 becomes 80 by 20.
    return resim.scaled(80, 80, Qt::KeepAspectRatio);
}

} // namespace mirvelta

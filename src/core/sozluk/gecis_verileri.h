#pragma once
// The typed navigation data that show_frame hands to a page's on_show, each with its text form (the
// GecisVerisi the page receives). Senders build the type, pages read it back with oku(); a value that is
// not of the type reads as no value.
//
//   kabuk->show_frame(mod.dosya_detay, DetayGecisVerisi(id, mod.ana_sayfa,
//   ana_sayfa_gorunumu_verisi(g)).veri()); if (const auto d = DetayGecisVerisi::oku(data)) { ... d->dosya_id
//   ... }

#include "dosya_filtresi.h"
#include "sayfa_anahtarlari.h"

#include <QList>
#include <QString>

#include <optional>

namespace mirvelta {

// The data that opens a case detail page: the file id alone, (id, page key, data for that page),
// (id, page key) or (id, list filter). The id is a whole number, or a text of digits when read.
struct DetayGecisVerisi {
    qint64 dosya_id = 0;
    // The second element: a page key or a list filter; absent with the id alone.
    std::optional<QString> donus;
    // The third element: the data for the page named by `donus`.
    std::optional<GecisVerisi> donus_verisi;

    DetayGecisVerisi() = default;
    explicit DetayGecisVerisi(qint64 id) : dosya_id(id) {}
    DetayGecisVerisi(qint64 id, const SayfaAnahtari& sayfa) : dosya_id(id), donus(sayfa) {}
    DetayGecisVerisi(qint64 id, const SayfaAnahtari& sayfa, const GecisVerisi& veri)
        : dosya_id(id), donus(sayfa), donus_verisi(veri) {}
    DetayGecisVerisi(qint64 id, const DosyaFiltresi& filtre) : dosya_id(id), donus(filtre.deger) {}

    // The id alone as a number; otherwise the list of the elements given.
    GecisVerisi veri() const;
    // The id (a whole number or a text of digits) as the value or the first element of a list.
    static std::optional<DetayGecisVerisi> oku(const GecisVerisi& veri);

    bool operator==(const DetayGecisVerisi&) const = default;
};

// The list filter of a list page as navigation data; no value means "Açık".
GecisVerisi dosya_filtresi_verisi(const DosyaFiltresi& filtre);
DosyaFiltresi dosya_filtresi_oku(const GecisVerisi& veri);

// The views of a home page.
enum class AnaSayfaGorunumu { Acik, Bekleyen, Kritik, Basari };
// "Açık", "Bekleyen", "Kritik", "Basari".
QString ana_sayfa_gorunumu_metni(AnaSayfaGorunumu g);
inline GecisVerisi ana_sayfa_gorunumu_verisi(AnaSayfaGorunumu g) {
    return ana_sayfa_gorunumu_metni(g);
}
// Also accepts "acik_dosyalar" for the open-files list; anything else is no view.
std::optional<AnaSayfaGorunumu> ana_sayfa_gorunumu_oku(const GecisVerisi& veri);

// What the notes page shows: "GLOBAL" (the notes of every open file) or one file's notes.
struct NotlarimGorunumu {
    static inline const QString GLOBAL = QStringLiteral("GLOBAL");
    QString deger = GLOBAL;

    static NotlarimGorunumu genel() { return {}; }
    static NotlarimGorunumu dosya(qint64 id) { return {QString::number(id)}; }
    static NotlarimGorunumu oku(const GecisVerisi& veri) { return {veri.toString()}; }
    GecisVerisi veri() const { return deger; }

    bool genel_mi() const { return deger == GLOBAL; }
    // The file id when the value is a whole number.
    std::optional<qint64> dosya_id() const;
};

// The tabs of the settings page, in tab order.
enum class AyarlarSekmesi { Genel, Iletisim, Sablon, Veri, Yz };
// "tab_genel", "tab_iletisim", "tab_sablon", "tab_veri", "tab_yz".
QString ayarlar_sekmesi_anahtari(AyarlarSekmesi s);
// The tab's title on the page.
QString ayarlar_sekmesi_basligi(AyarlarSekmesi s);
inline GecisVerisi ayarlar_sekmesi_verisi(AyarlarSekmesi s) {
    return ayarlar_sekmesi_anahtari(s);
}
std::optional<AyarlarSekmesi> ayarlar_sekmesi_oku(const GecisVerisi& veri);
QList<AyarlarSekmesi> ayarlar_sekmeleri();

} // namespace mirvelta

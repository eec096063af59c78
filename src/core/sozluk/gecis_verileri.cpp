/*
 * Converts the typed navigation data to the QVariant a page receives and reads it back. The
 * writers produce plain numbers, texts or lists; the readers check what arrives and answer with an
 * empty optional, or the default filter, when it does not fit. The detail page data and the notes
 * view share one whole-number reader, and the settings tabs share one table for keys, titles and
 * order.
 */
#include "gecis_verileri.h"

#include <QVariantList>

#include <array>
#include <utility>

namespace mirvelta {

namespace {

// Number types are taken as they are, while a text must consist of digits only: "42" gives 42, but
// "", "-5" and "4a" give no value.
std::optional<qint64> tamsayi_oku(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return v.toLongLong();
    case QMetaType::QString: {
        const QString metin = v.toString();
        if (metin.isEmpty()) {
            return std::nullopt;
        }
        for (const QChar c : metin) {
            // toLongLong by itself would also accept a sign or surrounding white space, such as
            // "+12" or " 12".
            if (c < u'0' || c > u'9') {
                return std::nullopt;
            }
        }
        bool tamam = false;
        const qint64 deger = metin.toLongLong(&tamam);
        // A run of digits too long for qint64 passes the loop above but fails here, so it gives no
        // value instead of a wrong id.
        return tamam ? std::optional<qint64>(deger) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

struct SekmeSatiri {
    AyarlarSekmesi sekme;
    const char* anahtar;
    const char* baslik;
};

// The rows must stand in the order of the enum, because the key and title functions use the enum
// value as index: Veri is 3 and takes the fourth row.
const std::array<SekmeSatiri, 5>& sekme_tablosu() {
    static const std::array<SekmeSatiri, 5> tablo{{
        {AyarlarSekmesi::Genel, "tab_genel", "🎨 Tema & Süre"},
        {AyarlarSekmesi::Iletisim, "tab_iletisim", "💬 İletişim & Şablon"},
        {AyarlarSekmesi::Sablon, "tab_sablon", "📂 Word & Udf"},
        {AyarlarSekmesi::Veri, "tab_veri", "🛠️ Veri & Bakım"},
        {AyarlarSekmesi::Yz, "tab_yz", "🔄 Güncelleme & Yedekleme"},
    }};
    return tablo;
}

} // namespace

GecisVerisi DetayGecisVerisi::veri() const {
    // Without a return target any donus_verisi is left out too, since the reader knows the
    // elements only by position.
    if (!donus) {
        return dosya_id;
    }
    QVariantList liste{dosya_id, *donus};
    if (donus_verisi) {
        // Appended as one element, so data that is itself a list stays nested in third place.
        liste.append(*donus_verisi);
    }
    return liste;
}

std::optional<DetayGecisVerisi> DetayGecisVerisi::oku(const GecisVerisi& veri) {
    // A string list is accepted as well; its id then arrives as text and is read from its digits.
    if (veri.typeId() != QMetaType::QVariantList && veri.typeId() != QMetaType::QStringList) {
        const auto id = tamsayi_oku(veri);
        return id ? std::optional<DetayGecisVerisi>(DetayGecisVerisi(*id)) : std::nullopt;
    }
    const QVariantList liste = veri.toList();
    if (liste.isEmpty()) {
        return std::nullopt;
    }
    const auto id = tamsayi_oku(liste.constFirst());
    if (!id) {
        return std::nullopt;
    }
    DetayGecisVerisi d(*id);
    // The list length decides which optionals are set: two elements leave donus_verisi empty, and
    // elements after the third are ignored.
    if (liste.size() >= 2) {
        d.donus = liste.at(1).toString();
    }
    if (liste.size() >= 3) {
        d.donus_verisi = liste.at(2);
    }
    return d;
}

GecisVerisi dosya_filtresi_verisi(const DosyaFiltresi& filtre) {
    return filtre.deger;
}

DosyaFiltresi dosya_filtresi_oku(const GecisVerisi& veri) {
    const QString metin = veri.toString();
    // Data without text falls back to the default filter; other text is kept unchecked, because a
    // filter may be any durum.
    return metin.isEmpty() ? DosyaFiltresi() : DosyaFiltresi(metin);
}

QString ana_sayfa_gorunumu_metni(AnaSayfaGorunumu g) {
    switch (g) {
    case AnaSayfaGorunumu::Acik:
        return QStringLiteral("Açık");
    case AnaSayfaGorunumu::Bekleyen:
        return QStringLiteral("Bekleyen");
    case AnaSayfaGorunumu::Kritik:
        return QStringLiteral("Kritik");
    case AnaSayfaGorunumu::Basari:
        return QStringLiteral("Basari");
    }
    return {};
}

std::optional<AnaSayfaGorunumu> ana_sayfa_gorunumu_oku(const GecisVerisi& veri) {
    const QString metin = veri.toString();
    // This spelling is only read: written again, the view becomes "Açık".
    if (metin == QLatin1String("acik_dosyalar")) {
        return AnaSayfaGorunumu::Acik;
    }
    // Comparing with the writer's own texts keeps both directions in step, but a new view must be
    // added to this list to be readable.
    for (const AnaSayfaGorunumu g : {AnaSayfaGorunumu::Acik, AnaSayfaGorunumu::Bekleyen,
                                     AnaSayfaGorunumu::Kritik, AnaSayfaGorunumu::Basari}) {
        if (metin == ana_sayfa_gorunumu_metni(g)) {
            return g;
        }
    }
    return std::nullopt;
}

std::optional<qint64> NotlarimGorunumu::dosya_id() const {
    // "GLOBAL" contains no digits and so gives no id.
    return tamsayi_oku(deger);
}

QString ayarlar_sekmesi_anahtari(AyarlarSekmesi s) {
    return QString::fromLatin1(sekme_tablosu().at(static_cast<std::size_t>(s)).anahtar);
}

QString ayarlar_sekmesi_basligi(AyarlarSekmesi s) {
    return QString::fromUtf8(sekme_tablosu().at(static_cast<std::size_t>(s)).baslik);
}

std::optional<AyarlarSekmesi> ayarlar_sekmesi_oku(const GecisVerisi& veri) {
    const QString metin = veri.toString();
    for (const SekmeSatiri& s : sekme_tablosu()) {
        if (metin == QLatin1String(s.anahtar)) {
            return s.sekme;
        }
    }
    return std::nullopt;
}

QList<AyarlarSekmesi> ayarlar_sekmeleri() {
    QList<AyarlarSekmesi> liste;
    for (const SekmeSatiri& s : sekme_tablosu()) {
        // Table order is the tab order handed to the caller.
        liste.append(s.sekme);
    }
    return liste;
}

} // namespace mirvelta

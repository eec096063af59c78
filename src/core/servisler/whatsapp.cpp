/*
 * Picks, fills and opens the WhatsApp messages of a case file. One table ties each purpose to its
 * two settings keys, and the lookups of keys and built-in texts all walk it. WhatsAppGonderimi
 * settles names, case number and mode in its constructor and starts with the built-in texts;
 * sablonlari_oku must run before secenekler is read if the stored ones are wanted. gonder takes
 * the chosen text from its caller, then fills it, builds the link and opens it for one recipient
 * after another.
 */
#include "whatsapp.h"

#include "core/araclar/kurulum.h"
#include "core/araclar/telefon.h"
#include "core/sozluk/ayar_anahtarlari.h"
#include "core/sozluk/calisma_modu.h"
#include "core/veritabani/dbmanager.h"

#include <QUrl>

namespace mirvelta {

namespace {

// The six message keys: per purpose (in the pop-up's order) the mediation and the conciliation key.
struct SablonSatiri {
    WhatsAppAmaci amac;
    // References, not copies: the settings keys must live as long as the table.
    const AyarAnahtari& arabuluculuk;
    const AyarAnahtari& uzlastirma;
};

// The row order becomes the order of secenekler(). A new purpose needs a row here, or
// whatsapp_sablon_anahtari returns an empty key for it.
const SablonSatiri SABLONLAR[] = {
    {WhatsAppAmaci::Davet, ayar::WP_DAVET_ARABULUCULUK, ayar::WP_DAVET_UZLASTIRMA},
    {WhatsAppAmaci::Hatirlatma, ayar::WP_HATIRLATMA_ARABULUCULUK, ayar::WP_HATIRLATMA_UZLASTIRMA},
    {WhatsAppAmaci::Bilgi, ayar::WP_BILGI_ARABULUCULUK, ayar::WP_BILGI_UZLASTIRMA},
};

const QString& arabuluculuk_kelimesi() {
    return mod_tanimi(CalismaModu::Arabuluculuk).whatsapp_kelimesi;
}

QList<WhatsAppGonderimi::Secenek> varsayilan_secenekler(const QString& mod_kelimesi) {
    QList<WhatsAppGonderimi::Secenek> sonuc;
    for (const SablonSatiri& s : SABLONLAR) {
        const QString anahtar = whatsapp_sablon_anahtari(s.amac, mod_kelimesi);
        sonuc << WhatsAppGonderimi::Secenek{s.amac, whatsapp_etiketi(s.amac), anahtar,
                                            whatsapp_varsayilan_sablonu(anahtar)};
    }
    return sonuc;
}

} // namespace

// The comparison is exact and case-sensitive; a differently written mode word falls to
// conciliation without an error.
QString whatsapp_mod_kelimesi(const QString& mod) {
    return mod_tanimi(mod == arabuluculuk_kelimesi() ? CalismaModu::Arabuluculuk : CalismaModu::Uzlastirma)
        .whatsapp_kelimesi;
}

// Normalises the mode itself, so callers may pass either the raw text or a mode word.
QString whatsapp_sablon_anahtari(WhatsAppAmaci amac, const QString& mod) {
    const bool arabuluculuk = whatsapp_mod_kelimesi(mod) == arabuluculuk_kelimesi();
    for (const SablonSatiri& s : SABLONLAR) {
        if (s.amac == amac) {
            return (arabuluculuk ? s.arabuluculuk : s.uzlastirma).anahtar();
        }
    }
    return {};
}

QString whatsapp_etiketi(WhatsAppAmaci amac) {
    switch (amac) {
    case WhatsAppAmaci::Davet:
        return QStringLiteral("📨 Davet Mesajı");
    case WhatsAppAmaci::Hatirlatma:
        return QStringLiteral("⏰ Hatırlatma");
    case WhatsAppAmaci::Bilgi:
        // Leaves the switch for the shared return below, which also serves a value outside the
        // enumeration. Without a default label, compilers can warn when a new purpose is not
        // handled.
        break;
    }
    return QStringLiteral("📋 Bilgi / Ulaşılamadı");
}

QString whatsapp_varsayilan_sablonu(const QString& anahtar) {
    for (const SablonSatiri& s : SABLONLAR) {
        // The key alone identifies the text, so both modes' keys of each row are compared. The
        // loop runs over pointers and copies no setting.
        for (const AyarAnahtari* a : {&s.arabuluculuk, &s.uzlastirma}) {
            if (anahtar == QLatin1String(a->ad)) {
                return a->varsayilan();
            }
        }
    }
    return {};
}

QString whatsapp_sablonu(DBManager& depo, const QString& anahtar) {
    // ayar_getir never throws: a closed or unreadable store gives the empty default.
    const QString saklanan = depo.ayar_getir(anahtar, QString()).trimmed();
    // The built-in text is only returned, not saved under the key, unlike in toplanti_sablonu_oku.
    return saklanan.isEmpty() ? whatsapp_varsayilan_sablonu(anahtar) : saklanan;
}

QString whatsapp_mesaji(const QString& sablon, const QString& kisi, const QString& dosya) {
    QString m = sablon;
    // The second replacement also scans the name just inserted, so the order affects the result
    // when a name contains "{dosya}". Other braces stay as text and never cause an error, unlike
    // in toplanti_sablonu_doldur.
    m.replace(QStringLiteral("{kisi}"), kisi);
    m.replace(QStringLiteral("{dosya}"), dosya);
    return m;
}

QString whatsapp_yuzde_kodla(const QString& metin) {
    // Qt leaves exactly the unreserved characters (letters, digits, "-", ".", "_", "~") as they are.
    return QString::fromLatin1(QUrl::toPercentEncoding(metin, QByteArrayLiteral("/")));
}

QString whatsapp_sunucusu() {
    const QString sunucu = kurulum_degeri(QStringLiteral("WHATSAPP_SUNUCUSU")).trimmed();
    return sunucu.isEmpty() ? QStringLiteral("wa.me") : sunucu;
}

std::optional<QString> whatsapp_baglantisi(const QString& telefon, const QString& mesaj,
                                           const QString& sunucu, QString* hata) {
    // A missing result and an empty one are treated alike: both mean there is no number.
    const QString rakamlar = telefon_temizle(telefon).value_or(QString());
    if (rakamlar.isEmpty()) {
        // Without a number the address would open WhatsApp's own recipient picker instead of this party.
        if (hata != nullptr) {
            *hata = QStringLiteral("Telefon numarası yok: \"%1\"").arg(telefon);
        }
        return std::nullopt;
    }
    QString url = QStringLiteral("https://") + sunucu + QLatin1Char('/') + rakamlar;
    if (!mesaj.isEmpty()) {
        url += QStringLiteral("?text=") + whatsapp_yuzde_kodla(mesaj);
    }
    return url;
}

// secenekler_ is built from mod_kelimesi_, and members are initialised in the order of their
// declaration, so mod_kelimesi_ must stay declared before it.
WhatsAppGonderimi::WhatsAppGonderimi(QList<WhatsAppAlici> alicilar, const QString& dosya_no,
                                     const QString& mod)
    : alicilar_(std::move(alicilar)), dosya_no_(dosya_no.trimmed()),
      mod_kelimesi_(whatsapp_mod_kelimesi(mod)), secenekler_(varsayilan_secenekler(mod_kelimesi_)) {
    // The fallback names are set once here, so the recipients that gonder walks through never have
    // an empty name.
    for (WhatsAppAlici& a : alicilar_) {
        a.kisi = a.kisi.trimmed();
        if (a.kisi.isEmpty()) {
            a.kisi = QString::fromUtf8(VARSAYILAN_KISI);
        }
    }
    if (dosya_no_.isEmpty()) {
        dosya_no_ = QString::fromUtf8(VARSAYILAN_DOSYA);
    }
}

QList<WhatsAppAlici> WhatsAppGonderimi::tek_alici(const QString& telefon, const QString& kisi) {
    return {WhatsAppAlici{telefon, kisi}};
}

QList<WhatsAppAlici> WhatsAppGonderimi::ayni_isimle(const QStringList& numaralar, const QString& kisi) {
    QList<WhatsAppAlici> sonuc;
    for (const QString& n : numaralar) {
        sonuc << WhatsAppAlici{n, kisi};
    }
    return sonuc;
}

// Replaces only the texts; purposes, labels and keys stay as the constructor set them. A second
// call picks up texts changed in the store since.
void WhatsAppGonderimi::sablonlari_oku(DBManager& depo) {
    for (Secenek& s : secenekler_) {
        s.metin = whatsapp_sablonu(depo, s.anahtar);
    }
}

// Uses the name exactly as passed: a recipient that did not come from alicilar() gets no fallback
// name.
QString WhatsAppGonderimi::mesaj(const QString& sablon, const WhatsAppAlici& alici) const {
    return whatsapp_mesaji(sablon, alici.kisi, dosya_no_);
}

// `ac` must hold a function, since it is called without a check. With no recipients nothing is
// opened and the result is true.
bool WhatsAppGonderimi::gonder(const QString& sablon, const Acici& ac, QString* hata,
                               const QString& sunucu) const {
    for (const WhatsAppAlici& a : alicilar_) {
        // The reason is collected locally and copied out only on failure, so `hata` keeps its
        // former content after a success.
        QString neden;
        const auto url = whatsapp_baglantisi(a.telefon, mesaj(sablon, a), sunucu, &neden);
        // Numbers are checked one at a time, not up front: if the second of three recipients has
        // no number, the first link is already open and the third is never tried.
        if (!url) {
            if (hata != nullptr) {
                *hata = neden;
            }
            return false;
        }
        if (!ac(*url)) {
            if (hata != nullptr) {
                *hata = QStringLiteral("Bağlantı tarayıcıda açılamadı.");
            }
            return false;
        }
    }
    return true;
}

} // namespace mirvelta

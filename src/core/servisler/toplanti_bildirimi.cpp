/*
 * Builds one WhatsApp link per meeting participant and opens the links at the pace of the mode.
 * toplanti_sablonu_oku supplies the text and the signer; toplanti_davetlerini_hazirla then cleans
 * each phone, fills the text and sorts participants into invitations and names without a number.
 * Preparing opens nothing, so a template fault shows before the first link.
 * baglantilari_sirayla_ac opens the finished links, and toplanti_bildirim_sonucu words the result
 * from the same ToplantiDavetleri.
 */
#include "toplanti_bildirimi.h"

#include "core/servisler/whatsapp.h"
#include "core/sozluk/ayar_anahtarlari.h"
#include "core/veritabani/dbmanager.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <memory>

namespace mirvelta {

// Both "0 (532) 123 45 67" and "532 123 45 67" give "905321234567".
QString toplanti_telefonu(const QString& telefon) {
    if (std::none_of(telefon.cbegin(), telefon.cend(),
                     [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); })) {
        return {}; // nothing of a number: the rule's own "90" makes no link
    }
    QString t = telefon.trimmed();
    t.remove(QLatin1Char(' '));
    t.remove(QLatin1Char('('));
    t.remove(QLatin1Char(')'));
    t.remove(QLatin1Char('-'));
    // The prefix tests need the brackets and blanks gone: "(0532)" would otherwise not be seen to
    // begin with "0".
    if (t.startsWith(QLatin1Char('0'))) {
        t = QStringLiteral("90") + t.mid(1);
    } else if (!t.startsWith(QLatin1String("90")) && !t.startsWith(QLatin1Char('+'))) {
        t = QStringLiteral("90") + t;
    }
    // The plus goes only after the prefix test, where it marks a number that has its own country
    // code: "+49 30 1234" gives "49301234", not "9049301234".
    t.remove(QLatin1Char('+'));
    // Drops whatever the removals above did not cover, such as dots, slashes or letters, and keeps
    // ASCII digits only.
    QString rakamlar;
    for (const QChar c : std::as_const(t)) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            rakamlar += c;
        }
    }
    return rakamlar;
}

std::optional<QString> toplanti_sablonu_doldur(const QString& sablon, const QHash<QString, QString>& degerler,
                                               QString* hata) {
    auto hatali = [hata](const QString& neden) -> std::optional<QString> {
        if (hata != nullptr) {
            *hata = neden;
        }
        return std::nullopt;
    };
    QString sonuc;
    sonuc.reserve(sablon.size());
    const qsizetype n = sablon.size();
    // One pass over the template, writing to a separate result. Doubled braces are tested before
    // placeholders, so "{{isim}}" comes out as the plain text "{isim}" without a lookup.
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sablon.at(i);
        if (c == QLatin1Char('{')) {
            if (i + 1 < n && sablon.at(i + 1) == QLatin1Char('{')) {
                sonuc += QLatin1Char('{');
                ++i;
                continue;
            }
            const qsizetype kapanis = sablon.indexOf(QLatin1Char('}'), i + 1);
            const qsizetype sonraki_acilis = sablon.indexOf(QLatin1Char('{'), i + 1);
            // Another opening brace before the next closing one also counts as unclosed: "{isim
            // {tarih}" fails at character 1 instead of looking up "isim {tarih". Positions in the
            // messages count from 1.
            if (kapanis < 0 || (sonraki_acilis >= 0 && sonraki_acilis < kapanis)) {
                return hatali(QStringLiteral("şablonda kapanmayan süslü parantez (%1. karakter)").arg(i + 1));
            }
            const QString ad = sablon.mid(i + 1, kapanis - i - 1);
            if (ad.isEmpty()) {
                return hatali(QStringLiteral("şablonda boş süslü parantez (%1. karakter)").arg(i + 1));
            }
            const auto it = degerler.constFind(ad);
            if (it == degerler.constEnd()) {
                return hatali(QLatin1Char('\'') + ad + QLatin1Char('\''));
            }
            // The value goes straight to the result and is not scanned again, so braces inside a
            // participant's name stay plain text.
            sonuc += it.value();
            // Lands on the closing brace; the loop's own increment then steps past it.
            i = kapanis;
        } else if (c == QLatin1Char('}')) {
            if (i + 1 < n && sablon.at(i + 1) == QLatin1Char('}')) {
                sonuc += QLatin1Char('}');
                ++i;
                continue;
            }
            return hatali(QStringLiteral("şablonda açılmamış süslü parantez (%1. karakter)").arg(i + 1));
        } else {
            sonuc += c;
        }
    }
    return sonuc;
}

QString toplanti_sablonu_oku(DBManager& depo, CalismaModu mod, QString* imza) {
    if (mod == CalismaModu::Arabuluculuk) {
        if (imza != nullptr) {
            imza->clear();
        }
        return QString::fromUtf8(ayar::TOPLANTI_WHATSAPP_METNI_ARABULUCULUK);
    }
    const AyarAnahtari& anahtar = ayar::TOPLANTI_WHATSAPP_SABLONU_UZLASTIRMA;
    QString sablon = anahtar.varsayilan();
    QString imzaci = ayar::UZLASTIRMACI_ADI.varsayilan();
    try {
        imzaci = depo.ayar_getir(ayar::UZLASTIRMACI_ADI.anahtar(), ayar::UZLASTIRMACI_ADI.varsayilan());
        const QString kayitli = depo.ayar_getir(anahtar.anahtar(), QString());
        // A missing key and a stored empty text both read as empty here, so either one leads to
        // the default being saved.
        if (kayitli.isEmpty()) {
            depo.ayar_kaydet(anahtar.anahtar(), anahtar.varsayilan());
        } else {
            sablon = kayitli;
        }
    } catch (const std::exception&) {
        // Both values return to their defaults together, even when the signer had been read before
        // the exception.
        sablon = anahtar.varsayilan();
        imzaci = ayar::UZLASTIRMACI_ADI.varsayilan();
    }
    if (imza != nullptr) {
        *imza = imzaci;
    }
    return sablon;
}

QHash<QString, QString> toplanti_degerleri(CalismaModu mod, const ToplantiBilgisi& bilgi, const QString& isim) {
    QHash<QString, QString> d{
        {QStringLiteral("isim"), isim},
        {QStringLiteral("dosya_no"), bilgi.dosya_no},
        {QStringLiteral("tarih"), bilgi.tarih},
        {QStringLiteral("saat"), bilgi.saat},
    };
    // Only conciliation knows this name; "{uzlastirmaci}" in a mediation text would make
    // toplanti_sablonu_doldur fail.
    if (mod == CalismaModu::Uzlastirma) {
        d.insert(QStringLiteral("uzlastirmaci"), bilgi.imza);
    }
    return d;
}

// Only the message is encoded. The number goes in as it stands, so it must already be the bare
// digits from toplanti_telefonu.
QString toplanti_baglantisi(const QString& numara, const QString& mesaj, const QString& sunucu) {
    return QStringLiteral("https://") + sunucu + QLatin1Char('/') + numara + QStringLiteral("?text=") +
           whatsapp_yuzde_kodla(mesaj);
}

QStringList ToplantiDavetleri::baglantilar() const {
    QStringList l;
    for (const ToplantiDavetiyesi& d : davetler) {
        l << d.baglanti;
    }
    return l;
}

std::optional<ToplantiDavetleri> toplanti_davetlerini_hazirla(const QList<DavetKatilimcisi>& katilimcilar,
                                                             CalismaModu mod, const ToplantiBilgisi& bilgi,
                                                             const QString& sablon, const QString& sunucu,
                                                             QString* hata) {
    ToplantiDavetleri sonuc;
    for (const DavetKatilimcisi& k : katilimcilar) {
        const QString numara = k.telefon.trimmed().isEmpty() ? QString() : toplanti_telefonu(k.telefon);
        // A participant without a number is recorded and skipped before the template is filled. If
        // nobody has a number, a template fault therefore stays unnoticed and the call succeeds.
        if (numara.isEmpty()) {
            sonuc.telefonsuzlar << k.ad_soyad;
            continue;
        }
        const std::optional<QString> mesaj = toplanti_sablonu_doldur(sablon, toplanti_degerleri(mod, bilgi, k.ad_soyad), hata);
        if (!mesaj) {
            // One failed text discards the invitations already built, so the caller gets either
            // the whole set or none.
            return std::nullopt;
        }
        sonuc.davetler << ToplantiDavetiyesi{k.ad_soyad, numara, *mesaj, toplanti_baglantisi(numara, *mesaj, sunucu)};
    }
    return sonuc;
}

// The zero for mediation makes baglantilari_sirayla_ac open everything in a plain loop, without
// timers.
std::chrono::milliseconds toplanti_baglanti_araligi(CalismaModu mod) {
    return mod == CalismaModu::Uzlastirma ? std::chrono::milliseconds(1000) : std::chrono::milliseconds(0);
}

namespace {

// Opens one link and schedules itself for the next. Each timer's lambda holds the shared pointer,
// so the single list lives until the last step has run. The result of `ac` is not looked at: a
// link that fails to open does not stop the later ones.
void sonrakini_ac(std::shared_ptr<const QStringList> liste, qsizetype sira, std::chrono::milliseconds aralik,
                  BaglantiAcici ac) {
    if (sira >= liste->size()) {
        return;
    }
    ac(liste->at(sira));
    if (sira + 1 < liste->size()) {
        // The application object is the timer's context, so a pending step runs in that object's
        // thread and is dropped once the object is destroyed. The interval starts after `ac`
        // returns.
        QTimer::singleShot(aralik, QCoreApplication::instance(),
                           [liste, sira, aralik, ac] { sonrakini_ac(liste, sira + 1, aralik, ac); });
    }
}

} // namespace

void baglantilari_sirayla_ac(const QStringList& baglantilar, std::chrono::milliseconds aralik, BaglantiAcici ac) {
    // An empty std::function would throw when called, so it is turned away here together with the
    // empty list.
    if (baglantilar.isEmpty() || !ac) {
        return;
    }
    if (aralik.count() <= 0) {
        for (const QString& b : baglantilar) {
            ac(b);
        }
        return;
    }
    sonrakini_ac(std::make_shared<const QStringList>(baglantilar), 0, aralik, std::move(ac));
}

BildirimSonucMetni toplanti_bildirim_sonucu(const ToplantiDavetleri& d) {
    QString eksik;
    // The names go in with the last arg call, so a percent sign in a name is not taken for a place
    // marker.
    if (!d.telefonsuzlar.isEmpty()) {
        eksik = QStringLiteral("\n\n⚠️ Telefon numarası bulunamayan %1 kişi: %2")
                    .arg(d.telefonsuzlar.size())
                    .arg(d.telefonsuzlar.join(QStringLiteral(", ")));
    }
    if (d.davetler.isEmpty()) {
        return {false, QStringLiteral("WhatsApp"),
                QStringLiteral("Toplantı kaydedildi. Hiçbir katılımcı için telefon numarası bulunamadı; "
                               "WhatsApp bildirimi açılmadı.") +
                    eksik};
    }
    // The arg call applies to the literal alone; the list of missing names is appended afterwards
    // and its text is never searched for markers.
    return {true, QStringLiteral("Başarılı"),
            QStringLiteral("Toplantı kaydedildi ve %1 kişi için WhatsApp Web açıldı.\nMesajları manuel olarak "
                           "gönderin.")
                    .arg(d.davetler.size()) +
                eksik};
}

} // namespace mirvelta

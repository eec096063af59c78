/*
 * Moves the profile between the store and a map of form texts keyed by field name. Reading merges
 * the profile record and the workplace and title pair into one map; saving splits that map again
 * and writes the two parts separately. The working mode decides which of two registry numbers the
 * single form key stands for, in both directions. A failure in one part does not stop the other
 * from being written, and the result's message tells which part was lost.
 */
#include "uzlastirmaci_bilgileri_modeli.h"

#include "core/veritabani/dbmanager.h"

#include <exception>

namespace mirvelta {

namespace {

const QString SICIL = QStringLiteral("sicil_no");
const QString GOREV_YERI = QStringLiteral("gorev_yeri");
const QString UNVAN = QStringLiteral("unvan");

// Ties a form key to a record member, so reading and saving walk the same table and a row added
// there works in both directions. The key must also match the one in profil_alanlari.
struct KayitAlani {
    const char* anahtar;
    Metin UzlastirmaciKaydi::*alan;
};
// The profile fields the form edits as they are (the registry numbers go by the mode).
const KayitAlani DUZ_ALANLAR[] = {
    {"ad_soyad", &UzlastirmaciKaydi::ad_soyad}, {"tckn", &UzlastirmaciKaydi::tckn},
    {"mail", &UzlastirmaciKaydi::mail},         {"telefon", &UzlastirmaciKaydi::telefon},
    {"adres", &UzlastirmaciKaydi::adres},       {"komisyon", &UzlastirmaciKaydi::komisyon},
    {"banka", &UzlastirmaciKaydi::banka},       {"iban", &UzlastirmaciKaydi::iban},
};

// The one place that maps the mode to a registry member; any mode other than Arabuluculuk uses
// sicil_no.
Metin UzlastirmaciKaydi::*sicil_alani(CalismaModu mod) {
    return mod == CalismaModu::Arabuluculuk ? &UzlastirmaciKaydi::arabulucu_sicil : &UzlastirmaciKaydi::sicil_no;
}

QString hata_metni(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

} // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// may be kept. Its keys are the ones profil_degerleri fills in and the save functions look up.
const QList<ProfilAlani>& profil_alanlari() {
    static const QList<ProfilAlani> a{
        {QStringLiteral("ad_soyad"), QStringLiteral("👤"), QStringLiteral("Adı Soyadı:"), 0, 0, 0, false},
        {QStringLiteral("tckn"), QStringLiteral("🆔"), QStringLiteral("T.C. Kimlik:"), 0, 0, 1, false},
        {QStringLiteral("mail"), QStringLiteral("📧"), QStringLiteral("E-Posta:"), 0, 1, 0, false},
        {QStringLiteral("telefon"), QStringLiteral("📱"), QStringLiteral("Telefon:"), 0, 1, 1, false},
        {QStringLiteral("adres"), QStringLiteral("🏠"), QStringLiteral("Adres:"), 0, 2, 0, true},
        {SICIL, QStringLiteral("⚖️"), QStringLiteral("Sicil Numarası:"), 1, 0, 0, false},
        {QStringLiteral("komisyon"), QStringLiteral("🏛️"), QStringLiteral("Bağlı Komisyon:"), 1, 0, 1, false},
        {QStringLiteral("banka"), QStringLiteral("🏦"), QStringLiteral("Banka Adı:"), 1, 1, 0, false},
        {QStringLiteral("iban"), QStringLiteral("💳"), QStringLiteral("IBAN:"), 1, 1, 1, false},
        {GOREV_YERI, QStringLiteral("🏢"), QStringLiteral("Görev Yeri / Büro:"), 2, 0, 0, false},
        {UNVAN, QStringLiteral("⚖️"), QStringLiteral("Unvan:"), 2, 0, 1, false},
    };
    return a;
}

ProfilModGorunumu profil_mod_gorunumu(CalismaModu mod) {
    const ModTanimi& t = mod_tanimi(mod);
    if (mod == CalismaModu::Arabuluculuk) {
        return {QStringLiteral("#d35400"), QStringLiteral("Arabulucu Sicil"), QStringLiteral("A"),
                t.buyuk_metin + QStringLiteral(" PROFİLİ"), t.metin};
    }
    return {QStringLiteral("#27ae60"), QStringLiteral("Uzl. Sicil"), QStringLiteral("U"),
            t.buyuk_metin + QStringLiteral(" PROFİLİ"), t.metin};
}

ProfilDegerleri profil_degerleri(const UzlastirmaciKaydi& kayit, const std::pair<QString, QString>& mesleki,
                                 CalismaModu mod) {
    ProfilDegerleri d;
    for (const KayitAlani& a : DUZ_ALANLAR) {
        d.alanlar.insert(QString::fromLatin1(a.anahtar), (kayit.*a.alan).value_or(QString()));
    }
    // The form key stays "sicil_no" in both modes, though under Arabuluculuk the value comes from
    // arabulucu_sicil.
    d.alanlar.insert(SICIL, (kayit.*sicil_alani(mod)).value_or(QString()));
    d.alanlar.insert(GOREV_YERI, mesleki.first);
    d.alanlar.insert(UNVAN, mesleki.second);
    d.ad_ozeti = kayit.bos() ? QStringLiteral("Kullanıcı") : kayit.ad_soyad.value_or(QString());
    return d;
}

ProfilDegerleri profil_degerleri_oku(DBManager& depo, CalismaModu mod) {
    return profil_degerleri(depo.uzlastirmaci_getir(), depo.mesleki_bilgiler_getir(), mod);
}

UzlastirmaciKaydi profil_kaydi_kur(const QMap<QString, QString>& girilen, const UzlastirmaciKaydi& kayitli,
                                   CalismaModu mod) {
    UzlastirmaciKaydi k;
    for (const KayitAlani& a : DUZ_ALANLAR) {
        // A key absent from the map gives an empty text, so the field is stored as empty rather
        // than as no value.
        k.*a.alan = girilen.value(QString::fromLatin1(a.anahtar));
    }
    const auto kendi = sicil_alani(mod);
    const auto diger = sicil_alani(mod == CalismaModu::Arabuluculuk ? CalismaModu::Uzlastirma
                                                                    : CalismaModu::Arabuluculuk);
    k.*kendi = girilen.value(SICIL);
    // The form shows one registry number, so the other mode's number has to be carried over from
    // the stored record; otherwise saving in one mode would blank it.
    k.*diger = (kayitli.*diger).value_or(QString());
    return k;
}

// Each part has its own try block, so there are four outcomes. When just the workplace and title
// fail, profil_yazildi is true while basarili stays false, and the message says the rest was
// saved.
ProfilKayitSonucu profil_kaydet(DBManager& depo, const QMap<QString, QString>& girilen, CalismaModu mod) {
    ProfilKayitSonucu s;
    const QString gorev_yeri = girilen.value(GOREV_YERI);
    const QString unvan = girilen.value(UNVAN);
    QString mesleki_hatasi;
    qint64 satirlar = 0;
    try {
        satirlar = depo.mesleki_bilgileri_kaydet(mod_metni(mod), gorev_yeri, unvan);
    } catch (const std::exception& e) {
        // The error is held back rather than returned, because the profile must still be tried and
        // the final wording depends on both results.
        mesleki_hatasi = hata_metni(e);
    }
    try {
        // The stored record is read inside the try as well, so a failed read is reported as a
        // failed save and nothing is written over it.
        const UzlastirmaciKaydi yeni = profil_kaydi_kur(girilen, depo.uzlastirmaci_getir(), mod);
        depo.uzlastirmaci_kaydet(yeni);
        s.profil_yazildi = true;
        s.ad_ozeti = yeni.ad_soyad.value_or(QString());
    } catch (const std::exception& e) {
        s.mesaj = QStringLiteral("Kaydedilemedi: ") + hata_metni(e);
        if (!mesleki_hatasi.isEmpty()) {
            s.mesaj += QStringLiteral("\nGörev yeri ve unvan da kaydedilemedi: ") + mesleki_hatasi;
        }
        return s;
    }
    if (!mesleki_hatasi.isEmpty()) {
        s.mesaj = QStringLiteral("Görev yeri ve unvan kaydedilemedi: ") + mesleki_hatasi +
                  QStringLiteral("\nDiğer bilgiler kaydedildi.");
        return s;
    }
    s.basarili = true;
    s.mesaj = QStringLiteral("Bilgiler güncellendi.");
    // A zero count alone does not prove a loss, so the notice also needs a non-empty entry and
    // stored values that differ from the entered ones. Saving the same pair again, or leaving both
    // fields empty, adds no notice. The comparison comes last so that the store is read again only
    // when the cheaper tests pass. The result still counts as successful, because the profile
    // itself was written.
    if (satirlar == 0 && !(gorev_yeri.isEmpty() && unvan.isEmpty()) &&
        depo.mesleki_bilgiler_getir() != std::pair{gorev_yeri, unvan}) {
        s.mesaj += QStringLiteral("\n\nGörev yeri ve unvan, %1 modunda henüz dosya olmadığı için saklanamadı. "
                                  "İlk dosyayı açtıktan sonra yeniden kaydedin.")
                       .arg(mod_metni(mod));
    }
    return s;
}

} // namespace mirvelta

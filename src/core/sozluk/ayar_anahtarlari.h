#pragma once
// The keys of the settings table (`ayarlar`) with the default their readers use. A key is written only
// here; readers name the constant:
//
//   depo.ayar_getir(ayar::TEMA.anahtar(), ayar::TEMA.varsayilan());

#include <QList>
#include <QString>

namespace mirvelta {

struct AyarAnahtari {
    const char* ad;
    const char* varsayilan_metin;
    // Stored enciphered ("enc:" and a token under the machine's key).
    bool sifreli = false;

    QString anahtar() const { return QString::fromLatin1(ad); }
    QString varsayilan() const { return QString::fromUtf8(varsayilan_metin); }
};

namespace ayar {
// "light" or "dark"; every value but "light" gives the dark appearance.
inline constexpr AyarAnahtari TEMA{"tema", "dark"};
inline constexpr AyarAnahtari MAIL_USER{"mail_user", ""};
// The mail password as a SecurityManager token.
inline constexpr AyarAnahtari MAIL_PASS{"mail_pass", ""};
inline constexpr AyarAnahtari GOOGLE_API_KEY{"google_api_key", "", true};
// Warning limit in days of the status page.
inline constexpr AyarAnahtari UYARI_GUNU{"uyari_gunu", "5"};
inline constexpr AyarAnahtari VURGU_RENGI{"vurgu_rengi", ""};
inline constexpr AyarAnahtari SON_RAPOR_YERI{"son_rapor_yeri", ""};
// Signer of the meeting invitations.
inline constexpr AyarAnahtari UZLASTIRMACI_ADI{"uzlastirmaci_adi", "Uzlaştırmacı"};
inline constexpr AyarAnahtari TOPLANTI_WHATSAPP_SABLONU_ARABULUCULUK{"toplanti_whatsapp_sablonu_arabuluculuk",
                                                                     ""};
inline constexpr AyarAnahtari TOPLANTI_WHATSAPP_SABLONU_UZLASTIRMA{"toplanti_whatsapp_sablonu_uzlastirma",
                                                                   ""};
// The place of the mediation minutes when the request names none and no practitioner profile is set.
inline constexpr AyarAnahtari VARSAYILAN_TUTANAK_YERI{"varsayilan_tutanak_yeri", "Arabuluculuk Bürosu"};
// "1" once the meetings were taken over from the notes.
inline constexpr AyarAnahtari TOPLANTI_MIGRATION_V2{"toplanti_migration_v2_yapildi", ""};
// The WhatsApp message templates; their defaults are the built-in texts of whatsapp.cpp.
inline constexpr AyarAnahtari WP_DAVET_ARABULUCULUK{"wp_tmpl_davet_arabuluculuk", ""};
inline constexpr AyarAnahtari WP_HATIRLATMA_ARABULUCULUK{"wp_tmpl_hatirlatma_arabuluculuk", ""};
inline constexpr AyarAnahtari WP_BILGI_ARABULUCULUK{"wp_tmpl_bilgi_arabuluculuk", ""};
inline constexpr AyarAnahtari WP_DAVET_UZLASTIRMA{"wp_tmpl_davet_uzlastirma", ""};
inline constexpr AyarAnahtari WP_HATIRLATMA_UZLASTIRMA{"wp_tmpl_hatirlatma_uzlastirma", ""};
inline constexpr AyarAnahtari WP_BILGI_UZLASTIRMA{"wp_tmpl_bilgi_uzlastirma", ""};
} // namespace ayar

// The one rule for the value of `tema`: "light" (exactly) is the light appearance, every other value
// (also a missing or unknown one) the dark one.
bool tema_koyu_mu(const QString& tema);

// Every key above, in this order.
const QList<AyarAnahtari>& ayar_tablosu();

} // namespace mirvelta

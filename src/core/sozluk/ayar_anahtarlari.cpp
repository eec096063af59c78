/*
 * Holds the settings keys as one run-time table and finds an entry by its key text. The table is
 * built on first use and lives until the program ends, so the pointers that the lookup returns
 * stay valid.
 */
#include "ayar_anahtarlari.h"

namespace mirvelta {

bool tema_koyu_mu(const QString& tema) {
    return tema != QLatin1String("light");
}

const QList<AyarAnahtari>& ayar_tablosu() {
    // The entries are copies of the constants, listed by hand. DBManager::sifreli_anahtarlar
    // collects the enciphered keys from this table, so a constant with sifreli set but no row here
    // would be stored as plain text.
    static const QList<AyarAnahtari> tablo{ayar::TEMA,
                                           ayar::MAIL_USER,
                                           ayar::MAIL_PASS,
                                           ayar::GOOGLE_API_KEY,
                                           ayar::UYARI_GUNU,
                                           ayar::VURGU_RENGI,
                                           ayar::SON_RAPOR_YERI,
                                           ayar::UZLASTIRMACI_ADI,
                                           ayar::VARSAYILAN_TUTANAK_YERI,
                                           ayar::TOPLANTI_WHATSAPP_SABLONU_ARABULUCULUK,
                                           ayar::TOPLANTI_WHATSAPP_SABLONU_UZLASTIRMA,
                                           ayar::TOPLANTI_MIGRATION_V2,
                                           ayar::WP_DAVET_ARABULUCULUK,
                                           ayar::WP_HATIRLATMA_ARABULUCULUK,
                                           ayar::WP_BILGI_ARABULUCULUK,
                                           ayar::WP_DAVET_UZLASTIRMA,
                                           ayar::WP_HATIRLATMA_UZLASTIRMA,
                                           ayar::WP_BILGI_UZLASTIRMA};
    return tablo;
}

const AyarAnahtari* ayar_bul(const QString& anahtar) {
    for (const AyarAnahtari& a : ayar_tablosu()) {
        // The match is exact and case-sensitive: "tema" finds its entry, "Tema" gives nullptr.
        if (anahtar == QLatin1String(a.ad)) {
            return &a;
        }
    }
    return nullptr;
}

} // namespace mirvelta

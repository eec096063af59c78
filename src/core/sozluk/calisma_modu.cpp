/*
 * Turns a working mode into its stored text and back, and supplies the description that the pages
 * of that mode are driven by. A stored text goes through mod_oku to the mode and from there
 * through mod_tanimi to the description.
 */
#include "calisma_modu.h"

namespace mirvelta {

QString mod_metni(CalismaModu mod) {
    return mod == CalismaModu::Arabuluculuk ? MOD_ARABULUCULUK : MOD_UZLASTIRMA;
}

CalismaModu mod_oku(const QString& metin) {
    // The comparison is case-sensitive, so the button text "ARABULUCULUK" reads as the
    // conciliation mode.
    return metin == MOD_ARABULUCULUK ? CalismaModu::Arabuluculuk : CalismaModu::Uzlastirma;
}

const ModTanimi& mod_tanimi(CalismaModu mod) {
    // The values are matched to the fields of ModTanimi by position. Neighbouring fields share a
    // type, so two swapped page keys would still compile and open the wrong page.
    static const ModTanimi uzlastirma{CalismaModu::Uzlastirma,
                                      MOD_UZLASTIRMA,
                                      QStringLiteral("UZLAŞTIRMA"),
                                      sayfa::UzlastirmaAnaSayfa,
                                      sayfa::YeniDosyaSayfasi,
                                      sayfa::DosyalarimSayfasi,
                                      sayfa::DosyaDetaySayfasi,
                                      QStringLiteral("UZLASTIRMA"),
                                      QStringLiteral("UZLASTIRMA_ARSIVI"),
                                      QStringLiteral("uzlastirma")};
    static const ModTanimi arabuluculuk{CalismaModu::Arabuluculuk,
                                        MOD_ARABULUCULUK,
                                        QStringLiteral("ARABULUCULUK"),
                                        sayfa::ArabuluculukAnaSayfa,
                                        sayfa::ArbYeniDosyaSayfasi,
                                        sayfa::ArbDosyalarimSayfasi,
                                        sayfa::ArbDosyaDetaySayfasi,
                                        QStringLiteral("ARABULUCULUK"),
                                        QStringLiteral("ARABULUCULUK_ARSIVI"),
                                        QStringLiteral("arabuluculuk")};
    // Both descriptions are static, so a caller may keep the reference.
    return mod == CalismaModu::Arabuluculuk ? arabuluculuk : uzlastirma;
}

} // namespace mirvelta

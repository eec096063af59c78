/*
 * Turns a style sheet template with colour names in braces into a finished sheet, replacing each
 * name it knows with the text of the matching constant from renkler.h. It is one pass over a fixed
 * table, and nothing is carried from one call to the next.
 */
#include "renkler.h"

#include <array>
#include <utility>

namespace mirvelta::ui {

// The template is taken by value and edited in place, so the caller's string stays as it was. A
// name without a row in the table remains in the text, braces included.
QString renkli(QString sablon) {
    // Built once, on the first call. The count is part of the type: more rows than it says do not
    // compile, and a count above the rows leaves empty entries at the end, so both change
    // together.
    static const std::array<std::pair<const char*, SabitRenk>, 54> adlar{{
        {"{BEYAZ}", renk::BEYAZ},
        {"{SIYAH}", renk::SIYAH},
        {"{GRI}", renk::GRI},
        {"{UST_CUBUK}", renk::UST_CUBUK},
        {"{DUYURU_BANDI}", renk::DUYURU_BANDI},
        {"{MENU_ZEMIN}", renk::MENU_ZEMIN},
        {"{CIKIS_ZEMIN}", renk::CIKIS_ZEMIN},
        {"{CIKIS_CERCEVE}", renk::CIKIS_CERCEVE},
        {"{NAV_AKTIF}", renk::NAV_AKTIF},
        {"{NAV_UZERI}", renk::NAV_UZERI},
        {"{NAV_PASIF_YAZI}", renk::NAV_PASIF_YAZI},
        {"{DRIVE}", renk::DRIVE},
        {"{DRIVE_UZERI}", renk::DRIVE_UZERI},
        {"{KOYU_DUGME}", renk::KOYU_DUGME},
        {"{KOYU_DUGME_UZERI}", renk::KOYU_DUGME_UZERI},
        {"{CIKIS_DUGMESI}", renk::CIKIS_DUGMESI},
        {"{CIKIS_DUGMESI_UZERI}", renk::CIKIS_DUGMESI_UZERI},
        {"{MAVI}", renk::MAVI},
        {"{MAVI_KOYU}", renk::MAVI_KOYU},
        {"{YESIL}", renk::YESIL},
        {"{YESIL_KOYU}", renk::YESIL_KOYU},
        {"{KIRMIZI}", renk::KIRMIZI},
        {"{KIRMIZI_KOYU}", renk::KIRMIZI_KOYU},
        {"{TURUNCU}", renk::TURUNCU},
        {"{TURUNCU_KOYU}", renk::TURUNCU_KOYU},
        {"{HAVUC}", renk::HAVUC},
        {"{TURKUAZ}", renk::TURKUAZ},
        {"{MOR}", renk::MOR},
        {"{MOR_KOYU}", renk::MOR_KOYU},
        {"{GUMUS}", renk::GUMUS},
        {"{PASIF_DUGME}", renk::PASIF_DUGME},
        {"{PASIF_DUGME_UZERI}", renk::PASIF_DUGME_UZERI},
        {"{WHATSAPP}", renk::WHATSAPP},
        {"{KOYU_PENCERE}", renk::KOYU_PENCERE},
        {"{KOYU_BASLIK}", renk::KOYU_BASLIK},
        {"{KOYU_KART}", renk::KOYU_KART},
        {"{KOYU_ORTA}", renk::KOYU_ORTA},
        {"{KOYU_YUZEY}", renk::KOYU_YUZEY},
        {"{KOYU_ORTU}", renk::KOYU_ORTU},
        {"{ACIK_YUZEY}", renk::ACIK_YUZEY},
        {"{ACIK_ZEMIN}", renk::ACIK_ZEMIN},
        {"{KOYU_YAZI}", renk::KOYU_YAZI},
        {"{LACIVERT}", renk::LACIVERT},
        {"{DUYURU_ZEMIN}", renk::DUYURU_ZEMIN},
        {"{DUYURU_OZEL}", renk::DUYURU_OZEL},
        {"{DUYURU_GENEL}", renk::DUYURU_GENEL},
        {"{SEFFAF_ANAHTAR}", renk::SEFFAF_ANAHTAR},
        {"{SOHBET_CERCEVE}", renk::SOHBET_CERCEVE},
        {"{SOHBET_BASLIK_PEMBE}", renk::SOHBET_BASLIK_PEMBE},
        {"{SOHBET_KULLANICI}", renk::SOHBET_KULLANICI},
        {"{SOHBET_ALANI}", renk::SOHBET_ALANI},
        {"{TARAF_CIFT_SATIR_ACIK}", renk::TARAF_CIFT_SATIR_ACIK},
        {"{TARAF_CIFT_SATIR_KOYU}", renk::TARAF_CIFT_SATIR_KOYU},
        {"{WHATSAPP_UZERI}", renk::WHATSAPP_UZERI},
    }};
    for (const auto& [ad, r] : adlar) {
        // The closing brace is part of the match, so {MAVI} does not hit the start of {MAVI_KOYU},
        // which becomes #2980b9 by its own row. No colour text contains a brace, so the order of
        // the rows does not matter.
        sablon.replace(QLatin1String(ad), r.metin());
    }
    return sablon;
}

} // namespace mirvelta::ui

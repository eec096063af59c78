// The conciliation documents panel's menu.
#include "evrak_menusu.h"

namespace mirvelta::ui {

// Unlike the mediation table, this one has rows that share a request key, so a document is
// identified by key and subtype together. The four report rows all request "Uzlaşma Raporu" and
// the four cover letters "Üst Yazı"; the preparation and request groups leave the subtype empty.
const EvrakMenusu& uzl_evrak_menusu() {
    using namespace renk;
    // Subtypes are plain ASCII identifiers, not display text: the caption "Sağlanamadı" goes with
    // the subtype "Saglanamadi". Colour words in the report captions are fixed text and do not
    // follow the colour field, so change both together. Group ids are unique only within one
    // table, since grp_hazirlik, grp_rapor and grp_talepler occur in the mediation menu too.
    static const EvrakMenusu m{
        280,
        {
            {QStringLiteral("grp_hazirlik"),
             QStringLiteral("HAZIRLIK EVRAKLARI"),
             {
                 {QStringLiteral("📝 Teklif Formu"), EVRAK_DENIZ_YESILI, QStringLiteral("Teklif Formu"), {}},
                 {QStringLiteral("✉️ Davet Mektubu"), MAVI_KOYU, QStringLiteral("Davet Mektubu"), {}},
             }},
            {QStringLiteral("grp_rapor"),
             QStringLiteral("UZLAŞMA RAPORU"),
             {
                 {QStringLiteral("✅ Edimsiz (Yeşil)"), YESIL_KOYU, QStringLiteral("Uzlaşma Raporu"),
                  QStringLiteral("Edimsiz")},
                 {QStringLiteral("🤝 Edimli (Turuncu)"), HAVUC, QStringLiteral("Uzlaşma Raporu"), QStringLiteral("Edimli")},
                 {QStringLiteral("🚫 Sağlanamadı (Kırmızı)"), KIRMIZI_KOYU, QStringLiteral("Uzlaşma Raporu"),
                  QStringLiteral("Saglanamadi")},
                 {QStringLiteral("⚖️ Kısmi / Özel (Mor)"), EVRAK_MOR, QStringLiteral("Uzlaşma Raporu"),
                  QStringLiteral("Kismi")},
             }},
            {QStringLiteral("grp_ustyazi"),
             QStringLiteral("ÜST YAZILAR"),
             {
                 {QStringLiteral("📁 Sağlandı (Edimsiz)"), YESIL_KOYU, QStringLiteral("Üst Yazı"),
                  QStringLiteral("Saglandi_Edimsiz")},
                 {QStringLiteral("📂 Sağlandı (Edimli)"), TURUNCU, QStringLiteral("Üst Yazı"),
                  QStringLiteral("Saglandi_Edimli")},
                 {QStringLiteral("📬 Tebligat Yapıldı"), MAVI_KOYU, QStringLiteral("Üst Yazı"), QStringLiteral("Tebligat")},
                 {QStringLiteral("❌ Teklif Reddedildi"), KIRMIZI_KOYU, QStringLiteral("Üst Yazı"), QStringLiteral("Red")},
             }},
            {QStringLiteral("grp_talepler"),
             QStringLiteral("TALEPLER & DİĞER"),
             {
                 {QStringLiteral("📬 Tebligat Talebi"), EVRAK_PARLAK_MAVI, QStringLiteral("Tebligat Talebi"), {}},
                 {QStringLiteral("⏳ Ek Süre Talebi"), EVRAK_MERCAN, QStringLiteral("Ek Süre Talebi"), {}},
                 {QStringLiteral("📡 SEGBİS Talebi"), EVRAK_LAVANTA, QStringLiteral("SEGBİS Talebi"), {}},
                 {QStringLiteral("📜 Talimat Talebi"), EVRAK_NANE, QStringLiteral("Talimat Talebi"), {}},
             }},
        }};
    // The table lives until the program ends, so handing out a reference is sound.
    return m;
}

} // namespace mirvelta::ui

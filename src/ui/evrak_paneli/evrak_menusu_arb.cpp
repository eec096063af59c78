// The mediation documents panel's menu.
#include "evrak_menusu.h"

namespace mirvelta::ui {

// Returns one shared table, so callers get a reference that stays valid between calls and needs no
// copy. No row here has a subtype; the request key alone tells the documents apart.
const EvrakMenusu& arb_evrak_menusu() {
    using namespace renk;
    // Built on the first call and constant from then on. Each row is filled by position: caption,
    // colour, request key, subtype. The first row thus shows the KVKK caption in EVRAK_MOR and
    // requests "Arb KVKK". A caption can be reworded freely, but a key is matched as text
    // elsewhere, so its spelling must change together with its users.
    static const EvrakMenusu m{
        240,
        {
            {QStringLiteral("grp_hazirlik"),
             QStringLiteral("SÜREÇ BAŞLANGICI"),
             {
                 {QStringLiteral("🔒 KVKK Aydınlatma Metni"), EVRAK_MOR, QStringLiteral("Arb KVKK"), {}},
                 {QStringLiteral("📝 Davet Mektubu"), MAVI_KOYU, QStringLiteral("Arb Davet"), {}},
                 {QStringLiteral("ℹ️ İlk Oturum Tutanağı"), YESIL_KOYU, QStringLiteral("Arb IlkOturum"), {}},
             }},
            {QStringLiteral("grp_rapor"),
             QStringLiteral("SON TUTANAKLAR"),
             {
                 {QStringLiteral("🤝 Anlaşma Tutanağı"), TURUNCU, QStringLiteral("Arb Son Anlasma"), {}},
                 {QStringLiteral("🚫 Anlaşamama Tutanağı"), KIRMIZI_KOYU, QStringLiteral("Arb Son Anlasamama"), {}},
             }},
            {QStringLiteral("grp_resmi"),
             QStringLiteral("ÜST YAZILAR"),
             {
                 {QStringLiteral("🏛️ Daire Bşk. (Anlaşma)"), EVRAK_PARLAK_MAVI,
                  QStringLiteral("Arb UstYazi Daire Anlasma"), {}},
                 {QStringLiteral("🏛️ Daire Bşk. (Anlaşamama)"), KIRMIZI_KOYU,
                  QStringLiteral("Arb UstYazi Daire Anlasamama"), {}},
                 {QStringLiteral("🏛️ Daire Bşk. (Vazgeçme)"), HAVUC, QStringLiteral("Arb UstYazi Daire Vazgecme"), {}},
                 {QStringLiteral("👨⚖️ İdari İşler (Avukat)"), YESIL_KOYU, QStringLiteral("Arb UstYazi Idari Avukat"),
                  {}},
                 {QStringLiteral("👮♂️ İdari İşler (Memur)"), MAVI, QStringLiteral("Arb UstYazi Idari Memur"), {}},
             }},
            {QStringLiteral("grp_talepler"),
             QStringLiteral("TALEPLER & DİĞER"),
             {
                 {QStringLiteral("📬 Telefon Sorgu Talebi"), MAVI, QStringLiteral("Telefon Sorgu Talebi"), {}},
                 {QStringLiteral("📡 Nusuf Kayıt Sorgu Talebi"), KIRMIZI, QStringLiteral("Nusuf Kayıt Sorgu Talebi"),
                  {}},
                 {QStringLiteral("🏠 Adres Sorgu Talebi"), YESIL_KOYU, QStringLiteral("Adres Sorgu Talebi"), {}},
                 {QStringLiteral("💰 Harcama Pusulası"), KIRMIZI, QStringLiteral("Harcama Pusulası"), {}},
             }},
        }};
    return m;
}

// Any mode other than Arabuluculuk gets the conciliation table, so a mode added to the enum would
// fall there without a compile error until it has its own branch.
const EvrakMenusu& evrak_menusu(CalismaModu mod) {
    return mod == CalismaModu::Arabuluculuk ? arb_evrak_menusu() : uzl_evrak_menusu();
}

} // namespace mirvelta::ui

/*
 * Builds the entries of a floating menu from its key and computes the window size that fits them.
 * Only the "files" menu depends on the working mode, which supplies its pages; the other menus are
 * the same in both arguments' combinations. Entries that share a page differ in the data they
 * carry, which picks the filter, view or tab to open.
 */
#include "menu_tablosu.h"

#include <algorithm>

namespace mirvelta::ui {

QList<MenuOgesi> menu_ogeleri(const QString& menu_key, CalismaModu mod) {
    const ModTanimi& m = mod_tanimi(mod);
    if (menu_key == QLatin1String("files")) {
        // The three list entries below lead to this same page and differ only in their filter.
        const QString& liste = m.dosya_listesi;
        return {
            {QStringLiteral("➕ Yeni Dosya"), m.yeni_dosya, {}},
            {QStringLiteral("📂 Açık Dosyalar"), liste, dosya_filtresi_verisi(DosyaFiltresi::ACIK)},
            {QStringLiteral("🗄️ Kapalı / Arşiv"), liste, dosya_filtresi_verisi(DosyaFiltresi::KAPALI)},
            {QStringLiteral("🔍 Tüm Dosyalar"), liste, dosya_filtresi_verisi(DosyaFiltresi::HEPSI)}};
    }
    if (menu_key == QLatin1String("tools")) {
        return {{QStringLiteral("📝 Notlarım"), sayfa::NotlarimSayfasi, NotlarimGorunumu::genel().veri()},
                {QStringLiteral("⚖️ Kişi Bilgileri"), sayfa::UzlastirmaciBilgileriSayfasi, {}},
                {QStringLiteral("📊 Durum Analizi"), sayfa::DurumlarimSayfasi, {}},
                {QStringLiteral("🤖 YZ Adirare"), HEDEF_AI_TOGGLE, {}}};
    }
    if (menu_key == QLatin1String("settings")) {
        return {{QStringLiteral("🎨 Tema & Süre"), sayfa::AyarlarSayfasi,
                 ayarlar_sekmesi_verisi(AyarlarSekmesi::Genel)},
                {QStringLiteral("💬 İletişim & WhatsApp"), sayfa::AyarlarSayfasi,
                 ayarlar_sekmesi_verisi(AyarlarSekmesi::Iletisim)},
                {QStringLiteral("📂 Word & UDF Şablon"), sayfa::AyarlarSayfasi,
                 ayarlar_sekmesi_verisi(AyarlarSekmesi::Sablon)},
                {QStringLiteral("🛠️ Veri & Bakım"), sayfa::AyarlarSayfasi,
                 ayarlar_sekmesi_verisi(AyarlarSekmesi::Veri)},
                {QStringLiteral("🔄 Güncelleme & Yedekleme"), sayfa::AyarlarSayfasi,
                 ayarlar_sekmesi_verisi(AyarlarSekmesi::Yz)},
                {QStringLiteral("📞 Destek Talebi"), sayfa::IletisimDestekSayfasi, {}}};
    }
    return {};
}

QSize menu_boyutu(const QList<MenuOgesi>& ogeler) {
    qsizetype en_uzun = 0;
    for (const MenuOgesi& o : ogeler) {
        // Counted in code points because an emoji beyond the basic plane takes two QString units
        // but should weigh as one character.
        en_uzun = std::max(en_uzun, static_cast<qsizetype>(o.metin.toUcs4().size()));
    }
    // 20 code points give 156; 14 or fewer stay at 120, and 28 would give 204 and is cut to 200.
    // An empty list gives 120 x 12.
    const int genislik = std::clamp(static_cast<int>(en_uzun) * 6 + 36, 120, 200);
    return {genislik, 36 * static_cast<int>(ogeler.size()) + 12};
}

} // namespace mirvelta::ui

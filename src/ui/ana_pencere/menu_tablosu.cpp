#include "menu_tablosu.h"

#include <algorithm>

namespace mirvelta::ui {

QStringList sayfa_anahtarlari() {
    return {sayfa::GirisSecimEkrani,
            sayfa::UzlastirmaAnaSayfa,
            sayfa::ArabuluculukAnaSayfa,
            sayfa::YeniDosyaSayfasi,
            sayfa::DosyalarimSayfasi,
            sayfa::ArbYeniDosyaSayfasi,
            sayfa::ArbDosyalarimSayfasi,
            sayfa::DosyaDetaySayfasi,
            sayfa::ArbDosyaDetaySayfasi,
            sayfa::NotlarimSayfasi,
            sayfa::UzlastirmaciBilgileriSayfasi,
            sayfa::DurumlarimSayfasi,
            sayfa::AyarlarSayfasi,
            sayfa::IletisimDestekSayfasi};
}

QString mod_ana_sayfasi(const QString& mod) {
    return mod == MOD_ARABULUCULUK ? sayfa::ArabuluculukAnaSayfa : sayfa::UzlastirmaAnaSayfa;
}

QList<MenuOgesi> menu_ogeleri(const QString& menu_key, const QString& mod) {
    const bool arb = mod == MOD_ARABULUCULUK;
    if (menu_key == QLatin1String("files")) {
        const QString yeni = arb ? sayfa::ArbYeniDosyaSayfasi : sayfa::YeniDosyaSayfasi;
        const QString liste = arb ? sayfa::ArbDosyalarimSayfasi : sayfa::DosyalarimSayfasi;
        return {{QStringLiteral("➕ Yeni Dosya"), yeni, {}},
                {QStringLiteral("📂 Açık Dosyalar"), liste, QStringLiteral("Açık")},
                {QStringLiteral("🗄️ Kapalı / Arşiv"), liste, QStringLiteral("Kapalı")},
                {QStringLiteral("🔍 Tüm Dosyalar"), liste, QStringLiteral("Hepsi")}};
    }
    if (menu_key == QLatin1String("tools")) {
        return {{QStringLiteral("📝 Notlarım"), sayfa::NotlarimSayfasi, QStringLiteral("GLOBAL")},
                {QStringLiteral("⚖️ Kişi Bilgileri"), sayfa::UzlastirmaciBilgileriSayfasi, {}},
                {QStringLiteral("📊 Durum Analizi"), sayfa::DurumlarimSayfasi, {}},
                {QStringLiteral("🤖 YZ Adirare"), HEDEF_AI_TOGGLE, {}}};
    }
    if (menu_key == QLatin1String("settings")) {
        return {
            {QStringLiteral("🎨 Tema & Süre"), sayfa::AyarlarSayfasi, QStringLiteral("tab_genel")},
            {QStringLiteral("💬 İletişim & WhatsApp"), sayfa::AyarlarSayfasi, QStringLiteral("tab_iletisim")},
            {QStringLiteral("📂 Word & UDF Şablon"), sayfa::AyarlarSayfasi, QStringLiteral("tab_sablon")},
            {QStringLiteral("🛠️ Veri & Bakım"), sayfa::AyarlarSayfasi, QStringLiteral("tab_veri")},
            {QStringLiteral("🔄 Güncelleme & Yedekleme"), sayfa::AyarlarSayfasi, QStringLiteral("tab_yz")},
            {QStringLiteral("📞 Destek Talebi"), sayfa::IletisimDestekSayfasi, {}}};
    }
    return {};
}

QSize menu_boyutu(const QList<MenuOgesi>& ogeler) {
    qsizetype en_uzun = 0;
    for (const MenuOgesi& o : ogeler) {
        en_uzun = std::max(en_uzun, static_cast<qsizetype>(o.metin.toUcs4().size()));
    }
    const int genislik = std::clamp(static_cast<int>(en_uzun) * 6 + 36, 120, 200);
    return {genislik, 36 * static_cast<int>(ogeler.size()) + 12};
}

} // namespace mirvelta::ui

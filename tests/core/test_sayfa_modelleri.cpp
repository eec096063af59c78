// The core models of the pages, driven without a window.
#include "core/modeller/ana_sayfa_modeli.h"
#include "core/modeller/ayarlar_modeli.h"

#include <gtest/gtest.h>

using namespace mirvelta;

TEST(AnaSayfaModeli, IlkGosterimPanoSonrasiBosVeriHicbirSey) {
    AnaSayfaModeli m(mod_tanimi(CalismaModu::Arabuluculuk));
    EXPECT_EQ(m.mod().ana_sayfa, sayfa::ArabuluculukAnaSayfa);
    EXPECT_FALSE(m.yuklendi());
    EXPECT_TRUE(m.on_show({}).pano);
    EXPECT_TRUE(m.yuklendi());
    EXPECT_FALSE(m.on_show({}).pano);
    // A view passed as data asks for the dashboard again even though the page is already loaded,
    // unlike the empty call just before.
    EXPECT_TRUE(m.on_show(ana_sayfa_gorunumu_verisi(AnaSayfaGorunumu::Bekleyen)).pano);
    // Asking for a view does not record it; son_gorunum() stays empty until gorunum_acildi()
    // reports the view that opened.
    EXPECT_FALSE(m.son_gorunum());
    m.gorunum_acildi(AnaSayfaGorunumu::Kritik);
    EXPECT_EQ(m.son_gorunum(), AnaSayfaGorunumu::Kritik);
}

TEST(AyarlarModeli, BosIlkSekmeBilinmeyenKorunur) {
    AyarlarModeli m;
    // The steps share one model, so their order matters: the unknown key keeps Veri from the step
    // before, while the null value goes back to Genel.
    const std::pair<QVariant, AyarlarSekmesi> adimlar[] = {
        {QStringLiteral("tab_veri"), AyarlarSekmesi::Veri},
        {QStringLiteral("bilinmeyen"), AyarlarSekmesi::Veri},
        {QVariant(), AyarlarSekmesi::Genel},
        {QStringLiteral("tab_yz"), AyarlarSekmesi::Yz},
    };
    for (const auto& [veri, sekme] : adimlar) {
        m.on_show(veri);
        EXPECT_EQ(m.aktif_sekme(), sekme) << veri.toString().toStdString();
    }
}

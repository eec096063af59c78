// The core models of the pages, driven without a window.
#include "core/modeller/ana_sayfa_modeli.h"
#include "core/modeller/ayarlar_modeli.h"
#include "core/modeller/dosya_listesi_modeli.h"

#include <gtest/gtest.h>

using namespace mirvelta;

TEST(AnaSayfaModeli, IlkGosterimPanoSonrasiBosVeriHicbirSey) {
    AnaSayfaModeli m(mod_tanimi(CalismaModu::Arabuluculuk));
    EXPECT_EQ(m.mod().ana_sayfa, sayfa::ArabuluculukAnaSayfa);
    EXPECT_FALSE(m.yuklendi());
    EXPECT_EQ(m.on_show({}), AnaSayfaModeli::Gosterim::Pano);
    EXPECT_TRUE(m.yuklendi());
    EXPECT_EQ(m.on_show({}), AnaSayfaModeli::Gosterim::Yok);
    EXPECT_EQ(m.on_show(ana_sayfa_gorunumu_verisi(AnaSayfaGorunumu::Bekleyen)),
              AnaSayfaModeli::Gosterim::Pano);
    EXPECT_FALSE(m.son_gorunum());
    m.gorunum_acildi(AnaSayfaGorunumu::Kritik);
    EXPECT_EQ(m.son_gorunum(), AnaSayfaGorunumu::Kritik);
}

TEST(AyarlarModeli, BosIlkSekmeBilinmeyenKorunur) {
    AyarlarModeli m;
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

TEST(DosyaListesiModeli, FiltreVeAdlaSeciliSutunlar) {
    DosyaListesiModeli m(mod_tanimi(CalismaModu::Uzlastirma));
    EXPECT_EQ(m.filtre().deger, DosyaFiltresi::ACIK);
    m.on_show(QStringLiteral("Kapalı"));
    EXPECT_EQ(m.filtre().deger, DosyaFiltresi::KAPALI);
    m.on_show({});
    EXPECT_EQ(m.filtre().deger, DosyaFiltresi::ACIK);

    m.sutunlari_ayarla({{QStringLiteral("Dosya No"), QStringLiteral("uzlastirma_no")},
                        {QStringLiteral("Durum"), QStringLiteral("durum")}});
    DosyaListeSatiri a;
    a.id = 1;
    a.uzlastirma_no = QStringLiteral("2024/15");
    a.durum = QStringLiteral("Açık");
    DosyaListeSatiri b;
    b.id = 2;
    m.satirlari_ayarla({a, b});
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.columnCount(), 2);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Durum"));
    EXPECT_EQ(m.data(m.index(0, 0)).toString(), QStringLiteral("2024/15"));
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), QStringLiteral("Açık"));
    EXPECT_FALSE(m.data(m.index(1, 0)).isValid());
    EXPECT_FALSE(m.data(m.index(0, 0), Qt::EditRole).isValid());
}

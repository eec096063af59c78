// The widget scaling rule for the desktop work area and DPI.
#include "ui/bilesenler/olcekleme.h"

#include <gtest/gtest.h>

using mirvelta::ui::olcek_faktoru_hesapla;

TEST(Olcekleme, CalismaAlaniVeDpiTablosu) {
    const struct {
        QSize alan;
        QSize ekran;
        double dpi;
        double faktor;
    } durumlar[] = {
        {{1920, 1040}, {1920, 1080}, 144, 0.642}, // logical 1280 x 693.3
        {{3840, 2120}, {3840, 2160}, 96, 1.0},    // 1.96, clamped
        {{1024, 728}, {1024, 768}, 96, 0.6},      // 0.533, clamped
        {{1366, 728}, {1366, 768}, 96, 0.674},    {{1920, 1080}, {1920, 1080}, 0, 1.0}, // DPI 0 counts as 96
        {{0, 0}, {1366, 768}, 96, 0.711},     // no work area: the screen's size
        {{1600, 0}, {1600, 900}, 96, 0.8333}, // only the height missing
    };
    for (const auto& d : durumlar) {
        EXPECT_NEAR(olcek_faktoru_hesapla(d.alan, d.ekran, d.dpi), d.faktor, 0.0005)
            << d.alan.width() << "x" << d.alan.height() << "@" << d.dpi;
    }
}

TEST(Olcekleme, BoyutlarFaktorleOlceklenir) {
    mirvelta::ui::widget_olcegi_ayarla(0.642);
    EXPECT_EQ(mirvelta::ui::olc(65), 42);
    EXPECT_EQ(mirvelta::ui::olc(1), 1);
    EXPECT_EQ(mirvelta::ui::olc(0), 0);
    EXPECT_EQ(mirvelta::ui::yazi(QStringLiteral("Segoe UI"), 28, true).pixelSize(), 18);
    mirvelta::ui::widget_olcegi_ayarla(1.0);
    EXPECT_EQ(mirvelta::ui::olc(65), 65);
}

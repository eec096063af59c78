#pragma once
// The settings page: five tabs from the table of settings tabs (ayarlar_sekmeleri.h) in a tab view whose
// own tab bar is hidden; only on_show chooses the tab (by its AyarlarSekmesi key), through the model.

#include "core/modeller/ayarlar_modeli.h"
#include "ui/ofis/ayarlar_sekmeleri.h"
#include "ui/sayfa/sayfa.h"

#include <chrono>

class QTabWidget;

namespace mirvelta::ui {

class AyarlarGenelSekmesi;
class AyarlarIletisimSekmesi;
class AyarlarSablonSekmesi;
class AyarlarVeriSekmesi;
class AyarlarYzSekmesi;

class AyarlarSayfasi : public Sayfa {
    Q_OBJECT
public:
    AyarlarSayfasi(QWidget* parent, KabukArayuzu* controller);
    // Closes the shell's floating menu, rebuilds the template lists 50 ms later, then selects the tab of
    // `data`: empty selects the first tab, an unknown key keeps the current one.
    void on_show(const GecisVerisi& data) override;

    // The page of a tab.
    QWidget* sekme(AyarlarSekmesi s) const;
    AyarlarGenelSekmesi* tab_genel() const;
    AyarlarIletisimSekmesi* tab_iletisim() const;
    AyarlarSablonSekmesi* tab_sablon() const;
    AyarlarVeriSekmesi* tab_veri() const;
    AyarlarYzSekmesi* tab_yz() const;

    static constexpr std::chrono::milliseconds SABLON_YENILEME{50};

    AyarlarModeli model;
    // What the tabs use around them (the program's own boxes, dialogs and services; tests replace them).
    AyarlarOrtami ortam;
    QTabWidget* tabview = nullptr;
};

} // namespace mirvelta::ui

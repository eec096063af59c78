#pragma once
// A fake of the shell for page tests: records what a page asks of the main window, so a page is built and
// driven without one.

#include "core/veritabani/dbmanager.h"
#include "ui/sayfa/kabuk_arayuzu.h"

#include <QList>
#include <QPair>

namespace mirvelta::test {

class SahteKabuk : public ui::KabukArayuzu {
public:
    void show_frame(const SayfaAnahtari& page_name, const GecisVerisi& data = {}) override {
        gosterilenler.append({page_name, data});
    }
    CalismaModu aktif_mod() const override { return mod_; }
    void aktif_modu_ayarla(CalismaModu mod) override { mod_ = mod; }
    void _floating_menu_kapat() override { ++menu_kapatma; }
    void header_bilgi_guncelle() override { ++baslik_guncelleme; }
    void sayfa_verilerini_yukle(const SayfaAnahtari& page_name) override { yenilenenler.append(page_name); }
    // The test's own store when set.
    DBManager& depo() override { return sahte_depo != nullptr ? *sahte_depo : db(); }

    DBManager* sahte_depo = nullptr;

    QList<QPair<SayfaAnahtari, GecisVerisi>> gosterilenler;
    int menu_kapatma = 0;
    int baslik_guncelleme = 0;
    QList<SayfaAnahtari> yenilenenler;

private:
    CalismaModu mod_ = CalismaModu::Uzlastirma;
};

} // namespace mirvelta::test

#pragma once
// The tabs of the settings page as one table, in tab order, keyed by AyarlarSekmesi: each row builds its
// tab page, loads it from the store and saves it back. Adding a settings tab: its key in AyarlarSekmesi
// (core/sozluk/gecis_verileri.h), a file pair in this folder with its tab page, and one row in
// ayarlar_sekmesi_tablosu() (ayarlar_sekmeleri.cpp).

#include "core/guncelleme/guncelleme.h"
#include "core/servisler/guncelleme_drive_servisi.h"
#include "core/sozluk/gecis_verileri.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace mirvelta {
class DBManager;
class DriveUploader;
}

namespace mirvelta::ui {

class KabukArayuzu;

// What the tabs use around them: the shell, the boxes, the file dialogs, the file opener and the online
// services. The page fills it with the program's own; tests replace single entries.
struct AyarlarOrtami {
    KabukArayuzu* kabuk = nullptr;
    QWidget* sayfa = nullptr;
    ServisDiyaloglari diyaloglar;
    // The save-file dialog (proposed name) and the open-file dialog; empty text: cancelled.
    std::function<QString(const QString& onerilen)> kayit_yeri_sor;
    std::function<QString()> acilacak_dosya_sor;
    // Opens a file with the system's default program.
    std::function<bool(const QString& yol)> dosya_ac;
    // The update download with its progress callback (called on the worker thread).
    std::function<guncelleme::GuncellemeSonucu(const guncelleme::IlerlemeCb&)> guncelle;
    // The process-wide Drive client.
    std::function<DriveUploader&()> drive;
    // The program folder (token file, leftovers, backups) and the resource folder (templates).
    std::function<QString()> program_klasoru;
    std::function<QString()> kaynak_klasoru;

    DBManager& depo() const;
};

struct AyarlarSekmesiTanimi {
    AyarlarSekmesi anahtar;
    QString baslik;
    std::function<QWidget*(QWidget* parent, AyarlarOrtami& ortam)> kur;
    // The tab's fields from the store, and back.
    std::function<void(QWidget* sekme, DBManager& depo)> yukle;
    std::function<void(QWidget* sekme, DBManager& depo)> kaydet;
};

const QList<AyarlarSekmesiTanimi>& ayarlar_sekmesi_tablosu();
const AyarlarSekmesiTanimi& ayarlar_sekmesi_tanimi(AyarlarSekmesi s);

} // namespace mirvelta::ui

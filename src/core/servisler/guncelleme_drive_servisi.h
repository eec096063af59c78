#pragma once
// The update and Drive sequences that the main window's menus and the settings page share: the quiet
// update check with its question, the update-ready question, the manual Drive backup and the restore of
// the newest backup. A sequence shows its dialogs through the caller's ServisDiyaloglari and runs its slow
// steps through the caller's ArkaCalistirici, so it holds no widget and no thread of its own; every
// callback of a sequence runs on the interface thread.

#include "core/drive/drive_uploader.h"
#include "core/guncelleme/guncelleme.h"
#include "core/sozluk/soru_turu.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace mirvelta {

struct ServisDiyaloglari {
    // A yes-or-no question with these button texts; true for yes. `tur` tells a question whose yes
    // destroys data.
    std::function<bool(const QString& baslik, const QString& mesaj, const QString& evet, const QString& hayir,
                       SoruTuru tur)>
        sor;
    std::function<void(const QString& baslik, const QString& mesaj)> bilgi;
    std::function<void(const QString& baslik, const QString& mesaj)> hata;
};

// Runs `is` off the interface thread, then `sonra` on it while the caller still exists. `depo`: the step
// uses the store, so the closing waits for it.
using ArkaCalistirici = std::function<void(std::function<void()> is, std::function<void()> sonra, bool depo)>;

// What the sequences use of the services around them (the shell's KabukBaglantilari gives them).
struct GuncellemeDriveBaglantilari {
    std::function<guncelleme::GuncellemeDurumu()> guncelleme_kontrol;
    std::function<guncelleme::GuncellemeSonucu()> guncelleme_indir;
    std::function<std::unique_ptr<DriveUploader>()> drive_yukleyici;
    std::function<bool()> depo_kaydet;
    std::function<bool()> depo_dosyasi_okunamadi;
    std::function<void()> depo_kapat;
    // The program folder (token file, database file).
    std::function<QString()> klasor;
};

// The quiet check: nothing is shown when no update is found or the check fails; when one is found and
// `devam()` still holds, asks before the download. `indirildi` gets the finished download, `indirme_hatasi`
// runs when the download failed (nothing is shown: it left no folder and no script behind).
void guncelleme_kontrolu(const GuncellemeDriveBaglantilari& b, const ServisDiyaloglari& d,
                         const ArkaCalistirici& arka, std::function<bool()> devam,
                         std::function<void(const guncelleme::GuncellemeSonucu&)> indirildi,
                         std::function<void()> indirme_hatasi);

// The update-ready question after a download of version `yeni_surum`: true when the user chose to apply
// it now (the caller then closes the program); false after "Sonra", with the box that says it is applied
// at the next closing.
bool guncelleme_hazir_sorusu(const QString& yeni_surum, const ServisDiyaloglari& d);

// The manual backup and the restore of the newest backup; `bitti` runs on the interface thread once the
// sequence has ended, whatever way.
void drive_yedekle(const GuncellemeDriveBaglantilari& b, const ServisDiyaloglari& d, const ArkaCalistirici& arka,
                   std::function<void()> bitti);
void drive_senkronize(const GuncellemeDriveBaglantilari& b, const ServisDiyaloglari& d,
                      const ArkaCalistirici& arka, std::function<void()> bitti);

} // namespace mirvelta

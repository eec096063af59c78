#pragma once
// The settings page's state and rules, without a window: the tab in view, the presets of the appearance
// tab, the message texts, the secret fields, the template lists, the data tab's figures and clean-ups, the
// local backup and restore, the update check's state and the Drive status line.

#include "core/sozluk/ayar_anahtarlari.h"
#include "core/sozluk/calisma_modu.h"
#include "core/sozluk/gecis_verileri.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace mirvelta {

class AyarlarModeli {
public:
    // An AyarlarSekmesi key: empty selects the first tab, an unknown key keeps the current one.
    void on_show(const GecisVerisi& data) {
        if (data.toString().isEmpty()) {
            aktif_sekme_ = ayarlar_sekmeleri().constFirst();
        } else if (const auto s = ayarlar_sekmesi_oku(data)) {
            aktif_sekme_ = *s;
        }
    }
    AyarlarSekmesi aktif_sekme() const { return aktif_sekme_; }

private:
    AyarlarSekmesi aktif_sekme_ = AyarlarSekmesi::Genel;
};

namespace ayarlar {

// --- Appearance tab ----------------------------------------------------------------------------------
inline constexpr int UYARI_GUNU_EN_AZ = 1;
inline constexpr int UYARI_GUNU_EN_COK = 30;
// The stored `uyari_gunu` as the slider's value: read as a decimal number, truncated, held to 1..30; a
// text that is no number gives 5.
int uyari_gunu_oku(const QString& saklanan);
// "12 Gün".
QString gun_metni(int gun);
// "Uyarı limiti 12 gün olarak ayarlandı."
QString uyari_kaydedildi_metni(int gun);

struct PaletRengi {
    const char* baslik;
    const char* ana;     // stored under `vurgu_rengi`
    const char* uzerinde; // under the pointer
};
// The eight accent colours, in the order they are shown (two per row).
const QList<PaletRengi>& vurgu_paleti();
// "Vurgu rengi değiştirildi: #16a085\nTam etki için programı yeniden başlatın."
QString vurgu_kaydedildi_metni(const QString& renk);
// The stored `tema` from the day/night switch's segment text.
QString tema_degeri(const QString& segment_metni);

// --- Messages tab ------------------------------------------------------------------------------------
struct MesajSablonu {
    CalismaModu mod;
    const char* tur; // the inner tab's title
    AyarAnahtari anahtar;
};
// The eight message texts: the four of mediation, then the four of conciliation, each invitation,
// reminder, information, meeting. Their defaults are the settings keys' own.
const QList<MesajSablonu>& mesaj_sablonlari();
// What a message box shows first: the stored text, or the default only when nothing is stored under the
// key (a stored empty text stays empty).
QString mesaj_kutusu_metni(const std::optional<QString>& saklanan, const AyarAnahtari& anahtar);
// A text as it is stored: white space at both ends removed, inner line breaks kept.
QString mesaj_kayit_metni(const QString& kutu_metni);

// Why a mail address cannot be stored (a line break or any other control character), or no value.
std::optional<QString> mail_kullanici_hatasi(const QString& adres);

// A secret field (mail password, AI key) is never shown again. What saving does with it: keeps the stored
// value when nothing was typed, stores the typed one, or removes the stored one when the field is left
// empty with the delete choice.
struct GizliAlanKarari {
    enum class Tur { Koru, Yaz, Sil } tur = Tur::Koru;
    QString deger; // for Yaz
};
GizliAlanKarari gizli_alan_karari(const QString& yazilan, bool sil_secili);
// The line under a secret field: whether one is stored.
QString gizli_alan_durumu(bool saklanan_var);

// --- Templates tab -----------------------------------------------------------------------------------
struct SablonDugmesi {
    QString baslik;
    QString dosya;
    bool sol = true;     // left column
    bool word = false;   // a Word (.docx) template: the blue button
};
// The buttons of the mode, from the document builders' catalogues: mediation, the invitations at the left
// and the other templates at the right; conciliation, the Word templates at the left and the UDF ones at
// the right.
QList<SablonDugmesi> sablon_dugmeleri(CalismaModu mod);
// "ARABULUCULUK" or "UZLASTIRMA".
QString sablon_klasoru(CalismaModu mod);
// The two column headings of the mode.
QString sablon_sol_basligi(CalismaModu mod);
QString sablon_sag_basligi(CalismaModu mod);
QString sablon_alt_bilgi(CalismaModu mod);
// The path of a template: resource folder / SABLONLAR / folder / file; empty for a name that would leave
// that folder.
QString sablon_yolu(const QString& kaynak_dizini, const QString& klasor, const QString& dosya);

// --- Data tab ----------------------------------------------------------------------------------------
// Bytes / 1024 with one decimal and " KB" below 1024 KB, else MB with two decimals.
QString boyut_metni(qint64 bayt);

struct BudamaSonucu {
    bool klasor_var = false;
    int bulunan = 0; // ".db" files found
    int silinen = 0; // really deleted
};
// Keeps the `tutulacak` newest ".db" files of `klasor` by modification time and deletes the others; other
// files are neither counted nor deleted.
BudamaSonucu yedekleri_buda(const QString& klasor, int tutulacak = 5);
QString budama_mesaji(const BudamaSonucu& s, int tutulacak = 5);
// The number of ".db" files of the folder; no value when it does not exist.
std::optional<int> yedek_sayisi(const QString& klasor);

// Whether a file of the program folder is a leftover the program writes itself: ".tmp" or ".bak" after one
// of the program's own file names (the database, the installation file, the Drive token, the update).
bool artik_dosya_mi(const QString& dosya_adi);
// Deletes the program's leftovers directly in `klasor` (no subfolders); the number really deleted.
int artik_dosyalari_temizle(const QString& klasor);

inline const QStringList& hata_kayitlari() {
    static const QStringList adlar{QStringLiteral("hata_logu.txt"), QStringLiteral("ACILIS_HATASI.txt"),
                                   QStringLiteral("KRITIK_HATA_LOGU.txt")};
    return adlar;
}

// --- Local backup and restore ------------------------------------------------------------------------
// "Yedek_2025-03-01.db".
QString yedek_onerisi(const QDate& bugun);
// Whether two paths name the same file (also through links, and before the target exists).
bool ayni_dosya(const QString& a, const QString& b);

struct IslemSonucu {
    bool basarili = false;
    QString hata; // the reason, for the box
    bool depo_kapandi = false; // the store was shut down (the program must end)
};
// The manual backup: writes the store's file first (`depo_kaydet`), then copies the database file to
// `hedef` through a temporary file and a rename. The database file itself as target is refused.
IslemSonucu yedek_kopyala(const QString& db_path, const QString& hedef, const std::function<bool()>& depo_kaydet);

// A chosen restore source is examined before anything changes: not the database file itself, readable, and
// a database of this installation (deciphers under the file key with at least 5 tables, or an older plain
// SQLite file with at least 5 tables, which the store converts at the next start).
IslemSonucu geri_yukleme_kaynagi_incele(const QString& kaynak, const QString& db_path);
// After the yes: the store writes its file (`depo_kaydet`), the current file is kept beside itself as
// "<name>_geri_yukleme_oncesi_<time>.db", the chosen file is written to a temporary file in the same folder,
// and only then is the store shut down (`depo_kapat`) and the temporary file renamed over the database file.
// A failure before the shutdown leaves the store open and the file as it was. `kopya_yolu` gets the copy.
struct GeriYuklemeAdimlari {
    std::function<bool()> depo_kaydet;
    std::function<void()> depo_kapat;
};
IslemSonucu geri_yukle(const QString& kaynak, const QString& db_path, const GeriYuklemeAdimlari& adimlar,
                       QString* kopya_yolu = nullptr);

// --- Update centre -----------------------------------------------------------------------------------
// The state of the update check on the interface thread. Each check gets a number; the animation and the
// time-out name the check they belong to and do nothing for another.
class GuncellemeKontrolu {
public:
    // false while a check's worker still runs (the click changes nothing).
    bool basla();
    std::uint64_t kontrol_no() const { return no_; }
    bool calisiyor() const { return calisiyor_; }
    bool sonuc_gosterildi() const { return bitti_; }

    struct Adim {
        bool devam = false; // false: the animation of this check ends
        double cubuk = 0;
        QString metin;      // empty: the status line stays
    };
    // One animation step of check `no`.
    Adim animasyon(std::uint64_t no);
    // A progress report (interface thread): the status line and the bar; no value once the result shows.
    std::optional<Adim> ilerleme(int yuzde, const QString& mesaj);
    // The time-out of check `no`: true when it must show the failure now.
    bool zaman_asimi(std::uint64_t no);
    // The result is shown (from the worker or the time-out); the bar fills.
    void sonuc_goster() { bitti_ = true; }
    // The worker of the current check ended: a new check may start.
    void isci_bitti() { calisiyor_ = false; }

    static inline const QStringList SEMBOLLER{QStringLiteral("⏳"), QStringLiteral("⟳"), QStringLiteral("⌛"),
                                              QStringLiteral("↻")};

private:
    std::uint64_t no_ = 0;
    bool calisiyor_ = false;
    bool bitti_ = true;
    bool yuzde_modu_ = false;
    int yuzde_ = 0;
    int sembol_ = 0;
    double cubuk_ = 1.0;
};

// --- Drive status ------------------------------------------------------------------------------------
enum class DriveDurumu { BaglanmadiTokenYok, ModulYok, BaglanmadiOturumYok, YedekVar, YedekYok, Hata };
struct DriveDurumSatiri {
    QString metin;
    enum class Renk { Gri, Yesil, Kirmizi } renk = Renk::Gri;
};
// `yedek_zamani`: the newest backup's modifiedTime (RFC 3339, UTC), for YedekVar.
DriveDurumSatiri drive_durum_satiri(DriveDurumu d, const QString& yedek_zamani = {});
// "dd.MM.yyyy HH:mm" of an RFC 3339 UTC time in local time; "Bilinmiyor" when empty or unreadable.
QString yedek_zamani_metni(const QString& modified_time);

} // namespace ayarlar
} // namespace mirvelta

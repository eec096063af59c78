#pragma once
// Self-update: the manifest on the update server is compared with the program's version and, file by
// file, by MD5 with the installed files; the files that differ are downloaded and verified into
// "Mirvelta_Update_temp" in the program folder, and an apply script is written that, once the program has
// ended, copies them over the installation, removes the update folder, starts the program again and
// deletes itself. Nothing is replaced while the program runs.
//
// Downloaded code is never taken unchecked: every manifest entry carries an MD5 (an entry without one makes
// the manifest unreadable), compared without regard to case, and a "sha256" beside it is checked too. A path
// that would leave the program folder, or that names what the program keeps for the user (the database, the
// installation file, the Drive token, the backups, the update's own folders), makes the manifest
// unreadable; names are compared as Windows' file system does. The manifest itself is not signed.
//
// Every transfer has its limits: the manifest at most 1 MiB, each file at most the size its entry declares
// (or `azami_dosya_boyutu` when it declares none), each with an overall time. The apply script keeps a copy
// of every file it replaces and puts them all back when a copy fails, so an installation is never left
// mixed; it then leaves a note that the next start reads (onceki_guncelleme_sonucu).

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace mirvelta::guncelleme {

inline constexpr const char* UPDATE_KLASOR_ADI = "Mirvelta_Update_temp";
// The apply script's copies of the files it replaces, in the program folder.
inline constexpr const char* ONCEKI_KLASOR_ADI = "Mirvelta_Update_onceki";
// The apply script's note of a failed apply, beside the script.
inline constexpr const char* SONUC_DOSYASI_ADI = "Mirvelta_update_sonucu.txt";
#ifdef _WIN32
inline constexpr const char* APPLY_BETIK_ADI = "Mirvelta_apply_update.bat";
#else
inline constexpr const char* APPLY_BETIK_ADI = "Mirvelta_apply_update.sh";
#endif
inline constexpr qint64 BLOK_BOYUTU = 65'536;

// A failure of the update, with the Turkish text the caller shows.
class GuncellemeHatasi : public std::runtime_error {
public:
    explicit GuncellemeHatasi(const QString& mesaj) : std::runtime_error(mesaj.toStdString()) {}
    QString mesaj() const { return QString::fromUtf8(what()); }
};

// The manifest could not be read: not downloaded, not JSON, a path that leaves the program folder, or an
// entry without a digest. check_and_apply_updates reports it as "Manifest alınamadı: {e}".
class ManifestOkunamadi : public GuncellemeHatasi {
public:
    using GuncellemeHatasi::GuncellemeHatasi;
};

struct DosyaBilgisi {
    QString md5; // as the manifest gives it
    qint64 size = 0;
    QString sha256; // empty when the entry has none
};

struct ManifestDosyasi {
    QString rel_path;
    DosyaBilgisi bilgi;
};

struct Manifest {
    QString version = QStringLiteral("0");
    std::vector<ManifestDosyasi> files; // in manifest order
};

struct GuncellemeSonucu {
    bool guncelleme_yapildi = false;
    std::optional<QString> yeni_surum;
    std::optional<QString> batch_path;
};

struct GuncellemeDurumu {
    bool var = false;
    std::optional<QString> surum;
    qint64 boyut = 0; // bytes to download, 0 when it cannot be told
};

using IlerlemeCb = std::function<void(int yuzde, const QString& mesaj)>;

// Where and how the update runs. The program uses programdan(); tests point it at their own folders and peer.
struct GuncellemeAyarlari {
    QString manifest_url;
    QString files_base_url;
    QString app_dir;       // the program folder
    QString betik_klasoru; // where the apply script goes (the user's private temporary folder)
    QString program_yolu;  // the executable the script starts again
    QString surum;         // the installed version
    QString ca_dosyasi;
    qint64 pid = 0;
    // Connection and stall limits.
    std::chrono::milliseconds manifest_suresi{15'000};
    std::chrono::milliseconds dosya_suresi{60'000};
    // Overall limits of one request.
    std::chrono::milliseconds manifest_toplam_suresi{60'000};
    std::chrono::milliseconds dosya_toplam_suresi{30 * 60'000};
    qint64 azami_manifest_boyutu = 1024 * 1024;
    // The limit of a file whose entry declares no size.
    qint64 azami_dosya_boyutu = 512LL * 1024 * 1024;

    static GuncellemeAyarlari programdan();
};

// --- Rules ------------------------------------------------------------------------------------------
std::array<int, 3> _versiyon_sirala(const QString& surum);
// Lower-case hexadecimal MD5 of a file, read in blocks of 65,536 bytes; no value when it is not a file.
std::optional<QString> _md5_dosya(const QString& yol);
// A file entry (text or object) to its digest and size; throws ManifestOkunamadi without an MD5.
DosyaBilgisi _parse_file_meta(const QString& rel_path, const nlohmann::ordered_json& giris);
// Whether a manifest path stays inside the program folder: not absolute, no drive, no ".." part, no ":".
bool yol_guvenli(const QString& rel_path);
// A path's parts as Windows' file system compares them: "." and empty parts dropped, trailing dots and
// blanks cut, case folded.
QStringList dosya_sistemi_parcalari(const QString& rel_path);
// Why a manifest path may not be written by an update, or empty: a reserved device name (CON, NUL, COM1,
// ... with or without an extension), a short-name alias ("MIRVEL~1.DB"), or what the program keeps for
// the user in its folder.
QString yasak_yol_nedeni(const QString& rel_path);
// The manifest of a reply body. JSON, path and digest failures throw ManifestOkunamadi; a manifest of
// another shape (not an object, "files" not an object) throws GuncellemeHatasi with its own message.
Manifest manifest_coz(const QByteArray& govde);
// "Bilinmiyor" for 0; MiB with two decimals and " MB" from 1 MiB; else KiB with one decimal and " KB".
QString boyut_metni(qint64 bayt);

// --- Steps ------------------------------------------------------------------------------------------
QString _app_dir();
QString update_klasoru(const QString& app_dir);
QByteArray _manifest_indir(const GuncellemeAyarlari& a);
// Downloads one file to `hedef` (its folders made), written in blocks of 65,536 bytes, at most `azami`
// bytes. Throws GuncellemeHatasi with the transfer's own reason.
void _dosya_indir(const QString& url, const QString& hedef, const GuncellemeAyarlari& a, qint64 azami);
// A file's address: the base with one "/" and each part of the path percent-encoded.
QString dosya_adresi(const QString& files_base_url, const QString& rel_path);

// The apply script as text, for the files `dosyalar` (manifest paths) of the update folder. It waits for the
// program to end, copies every file it will replace into the copies folder, copies the update over the
// installation and, when any copy fails, puts the copies back, removes the files the update added and
// writes SONUC_DOSYASI_ADI to `sonuc_dosyasi` ("geri_alindi", "yedeklenemedi", or "eksik" when a copy could
// not be put back, which keeps the copies folder). Windows: the command script, CR LF line ends; folders end
// in one backslash.
QString apply_bat_metni(const QString& update_dir, const QString& app_dir, qint64 pid,
                        const QStringList& dosyalar = {}, const QString& sonuc_dosyasi = {});
// POSIX: the same steps for /bin/sh, starting `program_yolu` again.
QString apply_sh_metni(const QString& update_dir, const QString& app_dir, qint64 pid,
                       const QString& program_yolu, const QStringList& dosyalar = {},
                       const QString& sonuc_dosyasi = {});
// Writes this system's script into a.betik_klasoru (an old one is replaced by a newly made file) and
// returns its path. Throws GuncellemeHatasi.
QString _apply_batch_olustur(const QString& update_dir, const QString& app_dir, qint64 pid,
                             const GuncellemeAyarlari& a, const QStringList& dosyalar = {});

// --- Calls ------------------------------------------------------------------------------------------
// Reads the manifest and sizes the download; downloads no file. Every failure is thrown as it comes.
GuncellemeDurumu check_updates_only(const GuncellemeAyarlari& a = GuncellemeAyarlari::programdan());
// The whole download, one call at a time in the process. Failures are thrown as GuncellemeHatasi with the
// caller's text; a failed download leaves neither update folder nor script behind.
GuncellemeSonucu check_and_apply_updates(const IlerlemeCb& progress_callback = {},
                                         const GuncellemeAyarlari& a = GuncellemeAyarlari::programdan());

// At the program's exit: a running download stops at its next block and removes what it wrote; waits up to
// `bekleme` for that. Later downloads of this process do not start.
void indirmeyi_durdur(std::chrono::milliseconds bekleme = std::chrono::milliseconds(3'000));
// Allows downloads again (tests).
void indirmeye_izin_ver();

// At start: removes an update folder an ended download left behind, and reads (and removes) the apply
// script's note of a failed apply. The text to show the user, or no value when the last apply did not fail.
std::optional<QString>
onceki_guncelleme_sonucu(const GuncellemeAyarlari& a = GuncellemeAyarlari::programdan());

} // namespace mirvelta::guncelleme

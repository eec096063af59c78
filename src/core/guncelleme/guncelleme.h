#pragma once
// Self-update: the manifest on the update server is compared with the program's version and, file by
// file, by MD5 with the installed files; the files that differ are downloaded and verified into
// "Mirvelta_Update_temp" in the program folder, and an apply script is written that, once the program has
// ended, copies them over the installation, removes the update folder, starts the program again and
// deletes itself. Nothing is replaced while the program runs.
//
// Downloaded code is never taken unchecked: every manifest entry carries an MD5 (an entry without one makes
// the manifest unreadable), compared without regard to case, and a "sha256" beside it is checked too. A path
// that would leave the program folder makes the manifest unreadable. The manifest itself is not signed.

#include <QString>

#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace mirvelta::guncelleme {

inline constexpr const char* UPDATE_KLASOR_ADI = "Mirvelta_Update_temp";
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
    std::chrono::milliseconds manifest_suresi{15'000};
    std::chrono::milliseconds dosya_suresi{60'000};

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
// The manifest of a reply body. JSON, path and digest failures throw ManifestOkunamadi; a manifest of
// another shape (not an object, "files" not an object) throws GuncellemeHatasi with its own message.
Manifest manifest_coz(const QByteArray& govde);
// "Bilinmiyor" for 0; MiB with two decimals and " MB" from 1 MiB; else KiB with one decimal and " KB".
QString boyut_metni(qint64 bayt);

// --- Steps ------------------------------------------------------------------------------------------
QString _app_dir();
QString update_klasoru(const QString& app_dir);
QByteArray _manifest_indir(const GuncellemeAyarlari& a);
// Downloads one file to `hedef` (its folders made), written in blocks of 65,536 bytes. Throws
// GuncellemeHatasi with the transfer's own reason.
void _dosya_indir(const QString& url, const QString& hedef, const GuncellemeAyarlari& a);

// The apply script as text. Windows: the command script, CR LF line ends; folders end in one backslash.
QString apply_bat_metni(const QString& update_dir, const QString& app_dir, qint64 pid);
// POSIX: the same steps for /bin/sh, starting `program_yolu` again.
QString apply_sh_metni(const QString& update_dir, const QString& app_dir, qint64 pid,
                       const QString& program_yolu);
// Writes this system's script into a.betik_klasoru (an old one is replaced by a newly made file) and
// returns its path. Throws GuncellemeHatasi.
QString _apply_batch_olustur(const QString& update_dir, const QString& app_dir, qint64 pid,
                             const GuncellemeAyarlari& a);

// --- Calls ------------------------------------------------------------------------------------------
// Reads the manifest and sizes the download; downloads no file. Every failure is thrown as it comes.
GuncellemeDurumu check_updates_only(const GuncellemeAyarlari& a = GuncellemeAyarlari::programdan());
// The whole download, one call at a time in the process. Failures are thrown as GuncellemeHatasi with the
// caller's text; a failed download leaves neither update folder nor script behind.
GuncellemeSonucu check_and_apply_updates(const IlerlemeCb& progress_callback = {},
                                         const GuncellemeAyarlari& a = GuncellemeAyarlari::programdan());

} // namespace mirvelta::guncelleme

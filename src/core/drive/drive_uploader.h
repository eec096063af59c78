#pragma once
// DriveUploader: copies of the database file in the user's Google Drive, in the folder "Mirvelta_Yedek".
//
// Sign-in is OAuth for an installed application: PKCE (S256) and a random state, the browser sent to the
// provider, the answer taken by a listener on 127.0.0.1 that accepts one request on its path and waits at
// most five minutes. A request to the listener with a wrong or missing state is answered with an error and
// the listener goes on waiting; each connection has a short read limit of its own. The authorisation address
// must be HTTPS. The credentials live in the token file of the program folder, enciphered with the
// machine-bound cipher and written whole (mode 0600). The client id and secret, the tokens and the
// refresh token never reach the console, a status text or an error text (they are masked in every reply
// and error of the service); an access token that is not printable ASCII is refused.
//
// No operation throws; each reports by its result and by Turkish status texts to the callback, which it
// calls on its own thread.

#include "core/araclar/sifre.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

namespace mirvelta {

struct HttpsYaniti;

inline constexpr const char* DRIVE_FOLDER_NAME = "Mirvelta_Yedek";
inline constexpr const char* TOKEN_FILE = "drive_token.enc";
inline constexpr const char* DRIVE_RESTORE_DOSYASI = "mirvelta_drive_restore.db";
inline constexpr int DRIVE_TUTULAN_YEDEK = 10;

struct DriveYedekKaydi {
    QString id;
    QString name;
    QString size;
    QString createdTime;
    QString modifiedTime;
};

using DriveCb = std::function<void(const QString&)>;

// The service's addresses and the desktop client: installation values with the public defaults.
struct DriveAyarlari {
    QString api_adresi = QStringLiteral("https://www.googleapis.com");
    QString yetki_adresi = QStringLiteral("https://accounts.google.com/o/oauth2/auth");
    QString token_adresi = QStringLiteral("https://oauth2.googleapis.com/token");
    QString istemci_kimligi;
    QString istemci_sirri;
    QString ca_dosyasi;
    // Connection and stall time-out of each request.
    std::chrono::milliseconds istek_suresi{60'000};
    // Overall limits: a JSON call or the token endpoint, and the upload or download of a backup.
    std::chrono::milliseconds cagri_toplam_suresi{120'000};
    std::chrono::milliseconds aktarim_toplam_suresi{30 * 60'000};
    // Size limits of the replies: the token endpoint, the JSON calls, a downloaded backup.
    qint64 azami_token_yaniti = 64 * 1024;
    qint64 azami_json_yaniti = 4 * 1024 * 1024;
    qint64 azami_yedek_boyutu = 1024LL * 1024 * 1024;
    // The longest wait for the browser's answer.
    std::chrono::milliseconds oturum_acma_suresi{5 * 60'000};
    // How long one connection to the sign-in listener may take to send its request.
    std::chrono::milliseconds dinleyici_okuma_suresi{3'000};
    // The token file's cipher; no value: the machine-bound cipher of the installation.
    std::optional<Fernet> token_sifresi;

    // DRIVE_API_ADRESI, OAUTH_YETKI_ADRESI, OAUTH_TOKEN_ADRESI, DRIVE_ISTEMCI_KIMLIGI, DRIVE_ISTEMCI_SIRRI
    // and CA_DOSYASI of mirvelta.ini.
    static DriveAyarlari kurulumdan();
};

struct DriveKimlik {
    QString access_token;
    QString refresh_token;
    QDateTime expiry; // UTC; invalid: no expiry known
    QStringList scopes;
    bool gecerli() const;
};

// The connected Drive client: the service address and the access token it sends.
struct DriveServisi {
    QString api;
    QString access_token;
};

class DriveUploader {
public:
    explicit DriveUploader(const QString& base_path = {},
                           std::optional<DriveAyarlari> ayarlar = std::nullopt);

    QString base_path;
    std::optional<DriveKimlik> credentials;
    std::optional<DriveServisi> service;
    bool is_authenticated = false;
    QString folder_id;

    // Whether the Drive client can be used at all (HTTPS is there); no network.
    bool is_available() const;
    // Whether the installation supplies the desktop client's id and secret.
    bool has_credentials_file() const;
    // `tarayici` false: only the stored token (renewed when it expired); without a usable one the answer
    // is false and no sign-in is started.
    bool authenticate(const DriveCb& callback = {}, bool tarayici = true);
    bool upload_backup(const QString& db_path, const DriveCb& callback = {});
    QList<DriveYedekKaydi> get_backup_list(const DriveCb& callback = {});
    std::optional<DriveYedekKaydi> get_last_backup_info();
    bool download_backup(const QString& file_id, const QString& local_path, const DriveCb& callback = {});

    QString token_dosyasi() const;
    const DriveAyarlari& ayarlar() const { return ayarlar_; }

    // "Mirvelta_Yedek_" + yyyy-MM-dd_HH-mm-ss + ".db".
    static QString yedek_adi(const QDateTime& zaman);
    // The token file of a folder.
    static QString token_dosyasi(const QString& klasor);

private:
    std::optional<QString> _get_or_create_folder(const DriveCb& cb);
    void _cleanup_old_backups(const QString& klasor, const DriveCb& cb, int keep_count = DRIVE_TUTULAN_YEDEK);
    QList<DriveYedekKaydi> listele(const QString& klasor, const QString& alanlar, const QString& sira);
    DriveKimlik tarayicida_oturum_ac();
    DriveKimlik yenile(const DriveKimlik& eski);
    // A request to the token endpoint with these fields and the client's id and secret.
    HttpsYaniti token_istegi(const QList<QPair<QString, QString>>& alanlar);
    std::optional<DriveKimlik> token_oku();
    void token_yaz(const DriveKimlik& k);

    DriveAyarlari ayarlar_;
    std::recursive_mutex kilit_;
};

// The process-wide uploader, made at the first call with that call's folder (the program folder when none).
DriveUploader& get_drive_uploader(const QString& base_path = {});

// The database file a backup takes: "mirvelta.db" in `klasor`, else "uzlastirma.db"; no value when neither.
std::optional<QString> drive_veritabani_dosyasi(const QString& klasor);

// The silent upload at exit: nothing when the token file is missing, no database file exists, the Drive
// client is unavailable or not set up; else upload_backup without callback. Never throws.
void drive_cikis_yedegi(const QString& program_klasoru,
                        const std::optional<DriveAyarlari>& ayarlar = std::nullopt);

// The restore of one backup. The download goes to a file made afresh in the private temporary folder and
// must be a database file of this installation (it deciphers under the file key and holds at least 5
// tables) before anything is shut down; then `depo_kapat` runs, the current database file is kept beside
// itself as "<name>_geri_yukleme_oncesi_<time>.db" and replaced whole by the download.
struct GeriYuklemeSonucu {
    bool basarili = false;
    bool indirme_basarisiz = false; // the download itself failed: store open, file untouched
    QString hata;                   // any other failure, for the box
};
using YedekDogrulayici = std::function<bool(const QByteArray&)>;
GeriYuklemeSonucu drive_geri_yukle(DriveUploader& uploader, const DriveYedekKaydi& yedek,
                                   const QString& program_klasoru, const std::function<void()>& depo_kapat,
                                   const YedekDogrulayici& dogrula = {});

} // namespace mirvelta

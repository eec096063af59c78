#pragma once
// A local sign-in provider and Drive service for the tests, on a TestHttpsSunucusu: the OAuth token
// endpoint (authorisation code with PKCE, refresh), and a Drive v3 subset over files kept in memory
// (files.list with q, fields and orderBy; files.create for folders and resumable uploads; files.delete;
// files.get with alt=media). The consent step runs in tarayici_ac(), which a test installs as the
// browser opener: it checks the authorisation request and calls the loopback redirect like a browser.

#include "https_sunucusu.h"

#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <QTimeZone>

#include <atomic>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace mirvelta::test {

class TestDriveSunucusu {
public:
    struct DriveDosyasi {
        QString id;
        QString name;
        QString mimeType;
        QStringList parents;
        QByteArray icerik;
        QDateTime createdTime;
        QDateTime modifiedTime;
        bool trashed = false;
    };

    // Ver: the code; Reddet: access_denied; BaskaState: another state; Cevapsiz: no redirect; Kodsuz: the
    // right state but neither a code nor an error.
    enum class Onay { Ver, Reddet, BaskaState, Cevapsiz, Kodsuz };

    struct Gorulen {
        int yetki_istegi = 0;
        QString client_id;
        QString redirect_uri;
        QString scope;
        QString state;
        QString code_challenge;
        QString code_challenge_method;
        QString code_verifier;        // sent with the code
        bool verifier_uyustu = false; // its S256 equals the challenge
        int kod_takasi = 0;
        int yenileme = 0;
        QString istemci_sirri;     // as the token endpoint received it
        QStringList adresler;      // every address the browser and the clients used (path and query)
        QList<int> araya_girenler; // the listener's status to each interloper, in the order they asked
    };

    explicit TestDriveSunucusu(const SunucuSertifikasi& sertifika, QString client_id, QString client_secret);
    ~TestDriveSunucusu();

    QString adres() const { return sunucu_.adres(); }
    QString yetki_adresi() const { return adres() + QStringLiteral("/o/oauth2/auth"); }
    QString token_adresi() const { return adres() + QStringLiteral("/token"); }
    TestHttpsSunucusu& sunucu() { return sunucu_; }

    // The browser: checks the authorisation address and, unless told otherwise, calls its redirect.
    bool tarayici_ac(const QString& url);
    void onay(Onay o) { onay_ = o; }
    // Seconds the access tokens live (0: they are expired at once).
    void token_omru(int saniye) { omur_ = saniye; }
    void yenilemeyi_reddet(bool r) { yenileme_ret_ = r; }
    // Before the browser's redirect, other local programs reach the listener first: one connects and stays
    // silent, one sends a byte a second, one asks with another state, one without a state.
    void araya_girenler(bool a) { araya_girenler_ = a; }
    // The token endpoint answers every request with an error that repeats the request's whole body.
    void token_yankila(bool y) { token_yankila_ = y; }
    // Appended to every access token handed out (a token with CR LF in it).
    void erisim_eki(const QString& ek) {
        QMutexLocker l(&kilit_);
        erisim_eki_ = ek;
    }
    // Every access and refresh token handed out so far.
    QStringList verilen_belirtecler() const {
        QMutexLocker l(&kilit_);
        return erisim_ + yenileme_;
    }
    void yuklemeyi_reddet(bool r) { yukleme_ret_ = r; }
    void listelemeyi_reddet(bool r) { liste_ret_ = r; }
    // The resumable upload's address points to this origin instead of the peer's own.
    void yukleme_koken(const QString& koken) {
        QMutexLocker l(&kilit_);
        yukleme_koken_ = koken;
    }

    // A file put there by hand (or by an earlier program).
    QString dosya_ekle(const DriveDosyasi& d);
    std::vector<DriveDosyasi> dosyalar() const;
    QString klasor_id() const; // the first folder named "Mirvelta_Yedek", or empty
    Gorulen gorulen() const;
    // Requests to the Drive part (files.*), not counting the token endpoint.
    int drive_istekleri() const;
    bool tarayici_bitti(int ms) const;

private:
    HttpYaniti token(const HttpIstegi& i);
    HttpYaniti liste(const HttpIstegi& i);
    HttpYaniti olustur(const HttpIstegi& i);
    HttpYaniti yukleme_baslat(const HttpIstegi& i);
    HttpYaniti yukleme_govdesi(const HttpIstegi& i);
    HttpYaniti sil_veya_al(const HttpIstegi& i);
    bool yetkili(const HttpIstegi& i) const;
    QDateTime saat();

    TestHttpsSunucusu sunucu_;
    QString client_id_;
    QString client_secret_;
    mutable QMutex kilit_;
    Gorulen gorulen_;
    std::map<QString, DriveDosyasi> dosyalar_;
    std::vector<QString> sira_;             // ids in creation order
    std::map<QString, QString> kodlar_;     // code -> challenge
    std::map<QString, QString> yuklemeler_; // upload id -> metadata JSON
    QString yukleme_koken_;
    QStringList erisim_;
    QStringList yenileme_;
    int sayac_ = 0;
    QDateTime saat_ = QDateTime(QDate(2026, 3, 1), QTime(8, 0), QTimeZone::utc());
    std::atomic<Onay> onay_{Onay::Ver};
    std::atomic<int> omur_{3600};
    std::atomic<bool> yenileme_ret_{false};
    std::atomic<bool> yukleme_ret_{false};
    std::atomic<bool> liste_ret_{false};
    std::atomic<bool> araya_girenler_{false};
    std::atomic<bool> token_yankila_{false};
    QString erisim_eki_;
    std::atomic<int> drive_istek_{0};
    std::vector<std::thread> tarayicilar_;
    std::atomic<int> acik_tarayici_{0};
};

} // namespace mirvelta::test

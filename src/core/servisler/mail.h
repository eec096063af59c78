#pragma once
// MailManager: the reminder e-mail of the open conciliation files whose legal period ends within 3 days.
//
// Sent over SMTP with STARTTLS required (the server's certificate chain and host name verified), logged in
// as and addressed to the user's own `mail_user`, at most once per run. Silent on every failure: nothing is
// shown, written or retried, and the password never reaches the console.

#include "core/sozluk/saat.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace mirvelta {

class DBManager;

// One open conciliation file as the reminder reads it (columns of the case-list row).
struct HatirlatmaDosyasi {
    QString uzlastirma_no;
    QString suc;
    QString gorevlendirme_tarihi;
    qint64 ek_sure_1 = 0;
    qint64 ek_sure_2 = 0;
};

// Where the reminder reads its inputs; each is asked only when it is needed, in this order.
struct HatirlatmaKaynagi {
    // A settings value (`mail_user`, `mail_pass`) or the default.
    std::function<QString(const QString& anahtar, const QString& varsayilan)> ayar_getir;
    // The stored `mail_pass` in clear text (a value that does not decipher comes back unchanged).
    std::function<QString(const QString& saklanan)> sifre_coz;
    // The open files of the conciliation mode, newest first.
    std::function<std::vector<HatirlatmaDosyasi>()> acik_uzlastirma_dosyalari;
};

// The inputs from the store: `mail_user` and `mail_pass` through ayar_getir, the password deciphered with
// SecurityManager::coz, and dosyalari_getir("Açık", no search, "Uzlaştırma"). `depo` must outlive it.
HatirlatmaKaynagi hatirlatma_kaynagi(DBManager& depo);

// The mail server, from the installation values SMTP_SUNUCUSU, SMTP_PORT and CA_DOSYASI.
struct SmtpAyarlari {
    QString sunucu = QStringLiteral("smtp.gmail.com");
    int port = 587;
    QString ca_dosyasi; // a CA bundle (PEM), relative to the program folder; empty: the system's store
    std::chrono::seconds baglanti_suresi{15};
    std::chrono::seconds toplam_sure{60};

    static SmtpAyarlari kurulumdan();
};

enum class HatirlatmaSonucu {
    Gonderildi,
    DahaOnceCalisti,   // this run already had its reminder
    AyarEksik,         // `mail_user` or `mail_pass` empty
    GecersizKullanici, // `mail_user` holds anything but printable ASCII (a console line says so)
    DosyaYok,          // no file with 0 to 3 days left
    Gonderilemedi,     // connection, TLS, verification, login or sending failed
};

inline const QString HATIRLATMA_KONUSU = QStringLiteral("⚠️ Dosya Hatırlatması");

// The body lines, one per file with 0 to 3 days left, in the given order:
// "• " + uzlastirma_no + " | " + suc + " | Kalan: " + days + " Gün".
QStringList hatirlatma_satirlari(const std::vector<HatirlatmaDosyasi>& dosyalar,
                                 std::optional<QDate> bugun = std::nullopt);

// Whether `adres` can go into the envelope and the headers: printable ASCII without spaces (no line
// break or control character, and no letter a server without SMTPUTF8 would refuse).
bool mail_kullanicisi_gecerli(const QString& adres);

// The name the program gives in EHLO: the machine's full name, or else an address literal ("[a.b.c.d]",
// "[IPv6:...]") of the local address towards `sunucu`.
QString ehlo_adi(const QString& sunucu, int port);

// The message as it is sent: From and To `adres`, the subject as an RFC 2047 UTF-8 word, a Date and a
// Message-ID, and the lines joined by CR LF as the single UTF-8 text part of a multipart message. CR LF
// line ends.
QByteArray hatirlatma_mesaji(const QString& adres, const QStringList& satirlar,
                             const QDateTime& zaman = saat().simdi());

// One run's reminder: the first call does the work, every later call returns DahaOnceCalisti.
class HatirlatmaPostasi {
public:
    explicit HatirlatmaPostasi(SmtpAyarlari ayarlar);
    HatirlatmaSonucu gonder(const HatirlatmaKaynagi& kaynak, std::optional<QDate> bugun = std::nullopt);

private:
    SmtpAyarlari ayarlar_;
    std::atomic<bool> calisti_{false};
};

class MailManager {
public:
    // The program's reminder, at most once per process, with the installation's mail server. Blocks for
    // the whole exchange (bounded by the time-outs of SmtpAyarlari): call it on a worker thread of its own.
    // Never throws.
    static void hatirlatici_gonder(const HatirlatmaKaynagi& kaynak);
    // The same with the settings and open conciliation files of `db_manager` (the program passes db()).
    static void hatirlatici_gonder(DBManager& db_manager);
};

} // namespace mirvelta

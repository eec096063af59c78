#include "mail.h"

#include "core/araclar/https.h"
#include "core/araclar/kurulum.h"
#include "core/araclar/sifre.h"
#include "core/araclar/yasal_sure.h"
#include "core/sozluk/ayar_anahtarlari.h"
#include "core/sozluk/calisma_modu.h"
#include "core/veritabani/dbmanager.h"

#include <QDebug>
#include <QHostAddress>
#include <QHostInfo>
#include <QRandomGenerator>
#include <QUdpSocket>

#include <curl/curl.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace mirvelta {

namespace {

constexpr int EN_COK_GUN = 3;

// Base64 in lines of at most 76 characters, each ended by CR LF.
QByteArray base64_satirlari(const QByteArray& veri) {
    const QByteArray b64 = veri.toBase64();
    QByteArray sonuc;
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        sonuc += b64.mid(i, 76);
        sonuc += "\r\n";
    }
    return sonuc;
}

// "<time.random@domain>", the domain of the user's own address.
QByteArray mesaj_kimligi(const QString& adres, const QDateTime& zaman) {
    QByteArray rastgele(8, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(rastgele.data()), 2);
    const qsizetype at = adres.lastIndexOf(QLatin1Char('@'));
    QByteArray alan = at >= 0 ? adres.mid(at + 1).toLatin1() : QByteArray();
    if (alan.isEmpty()) {
        alan = "mirvelta.invalid";
    }
    return "<" + QByteArray::number(zaman.toMSecsSinceEpoch()) + "." + rastgele.toHex() + "@" + alan + ">";
}

QByteArray sinir_uret() {
    QByteArray rastgele(12, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(rastgele.data()), 3);
    return "===============" + rastgele.toHex() + "==";
}

struct Yukleme {
    QByteArray veri;
    qsizetype konum = 0;
};

size_t oku_cb(char* hedef, size_t boyut, size_t adet, void* kullanici) {
    auto* y = static_cast<Yukleme*>(kullanici);
    const size_t kalan = static_cast<size_t>(y->veri.size() - y->konum);
    const size_t n = std::min(boyut * adet, kalan);
    std::memcpy(hedef, y->veri.constData() + y->konum, n);
    y->konum += static_cast<qsizetype>(n);
    return n;
}

// Overwrites a buffer that held a secret before it is freed.
void sil(QByteArray& b) {
    if (!b.isEmpty()) {
        std::memset(b.data(), 0, static_cast<size_t>(b.size()));
    }
    b.clear();
}

bool ana_makine_adi_gecerli(const QString& ad) {
    if (ad.isEmpty() || ad.size() > 253 || ad.startsWith(QLatin1Char('.')) || ad.endsWith(QLatin1Char('.'))) {
        return false;
    }
    for (const QChar c : ad) {
        if (!(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('-') ||
              c == QLatin1Char('.'))) {
            return false;
        }
    }
    return true;
}

} // namespace

QString ehlo_adi(const QString& sunucu, int port) {
    // The machine's full name when it has one (RFC 5321 4.1.1.1) ...
    QString ad = QHostInfo::localHostName();
    const QString alan = QHostInfo::localDomainName();
    if (!ad.contains(QLatin1Char('.')) && !alan.isEmpty()) {
        ad += QLatin1Char('.') + alan;
    }
    if (ad.contains(QLatin1Char('.')) && ana_makine_adi_gecerli(ad)) {
        return ad;
    }
    // ... else an address literal of the address the connection to the server leaves from.
    QHostAddress hedef(sunucu);
    if (hedef.isNull()) {
        const QList<QHostAddress> adresler = QHostInfo::fromName(sunucu).addresses();
        if (!adresler.isEmpty()) {
            hedef = adresler.first();
        }
    }
    QHostAddress yerel;
    if (!hedef.isNull()) {
        QUdpSocket u; // connecting a datagram socket sends nothing; it only picks the way out
        u.connectToHost(hedef, static_cast<quint16>(port));
        if (u.waitForConnected(1000)) {
            yerel = u.localAddress();
        }
    }
    if (yerel.isNull()) {
        yerel = QHostAddress(QHostAddress::LocalHost);
    }
    bool v4 = false;
    const quint32 ipv4 = yerel.toIPv4Address(&v4);
    if (v4) {
        return QLatin1Char('[') + QHostAddress(ipv4).toString() + QLatin1Char(']');
    }
    yerel.setScopeId(QString());
    return QStringLiteral("[IPv6:") + yerel.toString() + QLatin1Char(']');
}

namespace {

bool smtp_gonder(const SmtpAyarlari& a, const QString& kullanici, const QString& sifre,
                 const QByteArray& mesaj) {
    curl_hazirla();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> c(curl_easy_init(), &curl_easy_cleanup);
    if (!c) {
        return false;
    }
    const QString sunucu = a.sunucu.contains(QLatin1Char(':')) && !a.sunucu.startsWith(QLatin1Char('['))
                               ? QLatin1Char('[') + a.sunucu + QLatin1Char(']')
                               : a.sunucu;
    // The URL's path is the name given in EHLO (libcurl's own default is "localhost").
    const QByteArray url =
        QStringLiteral("smtp://%1:%2/%3").arg(sunucu).arg(a.port).arg(ehlo_adi(a.sunucu, a.port)).toUtf8();
    const QByteArray kullanici_utf8 = kullanici.toUtf8();
    QByteArray sifre_utf8 = sifre.toUtf8();
    const QByteArray zarf = "<" + kullanici_utf8 + ">";
    const QByteArray ca = a.ca_dosyasi.toUtf8();
    Yukleme yukleme{mesaj, 0};
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> alicilar(
        curl_slist_append(nullptr, zarf.constData()), &curl_slist_free_all);

    CURL* h = c.get();
    bool tamam = alicilar != nullptr;
    auto ayarla = [&](CURLcode rc) { tamam = tamam && rc == CURLE_OK; };
    ayarla(curl_easy_setopt(h, CURLOPT_URL, url.constData()));
    ayarla(curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp"));
    // STARTTLS is required: a server that does not offer it, or whose certificate chain or host name does
    // not verify, never sees the login.
    ayarla(curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL)));
    tamam = tamam && curl_tls_dogrula(h, ca);
    ayarla(curl_easy_setopt(h, CURLOPT_USERNAME, kullanici_utf8.constData()));
    ayarla(curl_easy_setopt(h, CURLOPT_PASSWORD, sifre_utf8.constData()));
    ayarla(curl_easy_setopt(h, CURLOPT_MAIL_FROM, zarf.constData()));
    ayarla(curl_easy_setopt(h, CURLOPT_MAIL_RCPT, alicilar.get()));
    ayarla(curl_easy_setopt(h, CURLOPT_READFUNCTION, &oku_cb));
    ayarla(curl_easy_setopt(h, CURLOPT_READDATA, &yukleme));
    ayarla(curl_easy_setopt(h, CURLOPT_UPLOAD, 1L));
    ayarla(curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L));
    ayarla(curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, static_cast<long>(a.baglanti_suresi.count())));
    ayarla(curl_easy_setopt(h, CURLOPT_TIMEOUT, static_cast<long>(a.toplam_sure.count())));
    const bool gonderildi = tamam && curl_easy_perform(h) == CURLE_OK;
    sil(sifre_utf8);
    return gonderildi;
}

} // namespace

HatirlatmaKaynagi hatirlatma_kaynagi(DBManager& depo) {
    HatirlatmaKaynagi k;
    k.ayar_getir = [&depo](const QString& anahtar, const QString& varsayilan) {
        return depo.ayar_getir(anahtar, varsayilan);
    };
    k.sifre_coz = [](const QString& saklanan) { return SecurityManager::coz(saklanan); };
    k.acik_uzlastirma_dosyalari = [&depo] {
        std::vector<HatirlatmaDosyasi> dosyalar;
        for (const DosyaListeSatiri& s :
             depo.dosyalari_getir(DosyaFiltresi::ACIK, QString(), MOD_UZLASTIRMA)) {
            dosyalar.push_back({s.uzlastirma_no.value_or(QString()), s.suc.value_or(QString()),
                                s.gorevlendirme_tarihi.value_or(QString()), s.ek_sure_1.value_or(0),
                                s.ek_sure_2.value_or(0)});
        }
        return dosyalar;
    };
    return k;
}

SmtpAyarlari SmtpAyarlari::kurulumdan() {
    SmtpAyarlari a;
    a.sunucu = kurulum_degeri(QStringLiteral("SMTP_SUNUCUSU"), a.sunucu).trimmed();
    bool ok = false;
    const int port =
        kurulum_degeri(QStringLiteral("SMTP_PORT"), QString::number(a.port)).trimmed().toInt(&ok);
    if (ok && port > 0 && port <= 65535) {
        a.port = port;
    }
    a.ca_dosyasi = kurulum_ca_dosyasi();
    return a;
}

QStringList hatirlatma_satirlari(const std::vector<HatirlatmaDosyasi>& dosyalar, std::optional<QDate> bugun) {
    QStringList satirlar;
    for (const HatirlatmaDosyasi& d : dosyalar) {
        const KalanSure s =
            kalan_sure_hesapla(d.gorevlendirme_tarihi, d.ek_sure_1, d.ek_sure_2, MOD_UZLASTIRMA, {}, bugun);
        if (s.gun >= 0 && s.gun <= EN_COK_GUN) {
            satirlar << QStringLiteral("• %1 | %2 | Kalan: %3 Gün").arg(d.uzlastirma_no, d.suc).arg(s.gun);
        }
    }
    return satirlar;
}

bool mail_kullanicisi_gecerli(const QString& adres) {
    // Printable ASCII only: a line break would add headers, and a server without SMTPUTF8 refuses other
    // letters after the login, where nothing would tell the user.
    for (const QChar c : adres) {
        const char16_t u = c.unicode();
        if (u <= 0x20 || u >= 0x7f) {
            return false;
        }
    }
    return true;
}

QByteArray hatirlatma_mesaji(const QString& adres, const QStringList& satirlar, const QDateTime& zaman) {
    const QByteArray a = adres.toUtf8();
    const QByteArray sinir = sinir_uret();
    QByteArray m;
    m += "Content-Type: multipart/mixed; boundary=\"" + sinir + "\"\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "From: " + a + "\r\n";
    m += "To: " + a + "\r\n";
    m += "Subject: =?UTF-8?B?" + HATIRLATMA_KONUSU.toUtf8().toBase64() + "?=\r\n";
    m += "Date: " + zaman.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    m += "Message-ID: " + mesaj_kimligi(adres, zaman) + "\r\n";
    m += "\r\n";
    m += "--" + sinir + "\r\n";
    m += "Content-Type: text/plain; charset=\"utf-8\"\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "\r\n";
    // Text in its canonical form: lines end in CR LF before the encoding (RFC 2045).
    m += base64_satirlari(satirlar.join(QStringLiteral("\r\n")).toUtf8());
    m += "\r\n";
    m += "--" + sinir + "--\r\n";
    return m;
}

HatirlatmaPostasi::HatirlatmaPostasi(SmtpAyarlari ayarlar) : ayarlar_(std::move(ayarlar)) {}

HatirlatmaSonucu HatirlatmaPostasi::gonder(const HatirlatmaKaynagi& kaynak, std::optional<QDate> bugun) {
    if (calisti_.exchange(true)) {
        return HatirlatmaSonucu::DahaOnceCalisti;
    }
    try {
        const QString kullanici =
            kaynak.ayar_getir ? kaynak.ayar_getir(ayar::MAIL_USER.anahtar(), ayar::MAIL_USER.varsayilan())
                              : QString();
        QString sifre = kaynak.ayar_getir
                            ? kaynak.ayar_getir(ayar::MAIL_PASS.anahtar(), ayar::MAIL_PASS.varsayilan())
                            : QString();
        if (!sifre.isEmpty() && kaynak.sifre_coz) {
            sifre = kaynak.sifre_coz(sifre);
        }
        if (kullanici.isEmpty() || sifre.isEmpty()) {
            return HatirlatmaSonucu::AyarEksik;
        }
        if (!mail_kullanicisi_gecerli(kullanici)) {
            qWarning().noquote() << QStringLiteral(
                "Hatırlatma e-postası gönderilmedi: e-posta adresi (mail_user) yalnızca boşluksuz ASCII "
                "harf, rakam ve işaretlerden oluşabilir; Türkçe harf, boşluk ve satır sonu içeremez.");
            return HatirlatmaSonucu::GecersizKullanici;
        }
        const std::vector<HatirlatmaDosyasi> dosyalar = kaynak.acik_uzlastirma_dosyalari
                                                            ? kaynak.acik_uzlastirma_dosyalari()
                                                            : std::vector<HatirlatmaDosyasi>{};
        const QStringList satirlar = hatirlatma_satirlari(dosyalar, bugun);
        if (satirlar.isEmpty()) {
            return HatirlatmaSonucu::DosyaYok;
        }
        const bool gitti = smtp_gonder(ayarlar_, kullanici, sifre, hatirlatma_mesaji(kullanici, satirlar));
        sifre.fill(QChar(0));
        return gitti ? HatirlatmaSonucu::Gonderildi : HatirlatmaSonucu::Gonderilemedi;
    } catch (...) {
        return HatirlatmaSonucu::Gonderilemedi;
    }
}

void MailManager::hatirlatici_gonder(const HatirlatmaKaynagi& kaynak) {
    try {
        static HatirlatmaPostasi programin(SmtpAyarlari::kurulumdan());
        programin.gonder(kaynak);
    } catch (...) {
    }
}

void MailManager::hatirlatici_gonder(DBManager& db_manager) {
    try {
        hatirlatici_gonder(hatirlatma_kaynagi(db_manager));
    } catch (...) {
    }
}

} // namespace mirvelta

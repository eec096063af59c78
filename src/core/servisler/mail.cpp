#include "mail.h"

#include "core/araclar/https.h"
#include "core/araclar/sifre.h"
#include "core/araclar/yasal_sure.h"
#include "core/kurulum.h"
#include "core/sozluk/calisma_modu.h"
#include "core/veritabani/dbmanager.h"

#include <QRandomGenerator>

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
    const QByteArray url = QStringLiteral("smtp://%1:%2").arg(sunucu).arg(a.port).toUtf8();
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
    for (const QChar c : adres) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0) || u == 0x2028 || u == 0x2029) {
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
    m += "\r\n";
    m += "--" + sinir + "\r\n";
    m += "Content-Type: text/plain; charset=\"utf-8\"\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "\r\n";
    m += base64_satirlari(satirlar.join(QLatin1Char('\n')).toUtf8());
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
            kaynak.ayar_getir ? kaynak.ayar_getir(QStringLiteral("mail_user"), QString()) : QString();
        QString sifre =
            kaynak.ayar_getir ? kaynak.ayar_getir(QStringLiteral("mail_pass"), QString()) : QString();
        if (!sifre.isEmpty() && kaynak.sifre_coz) {
            sifre = kaynak.sifre_coz(sifre);
        }
        if (kullanici.isEmpty() || sifre.isEmpty()) {
            return HatirlatmaSonucu::AyarEksik;
        }
        if (!mail_kullanicisi_gecerli(kullanici)) {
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

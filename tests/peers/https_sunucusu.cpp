/*
 * Runs an HTTPS server on a thread of its own and answers each request through handlers registered
 * by method and path. Sunucu collects the bytes of a connection until the request is complete,
 * records it, and cevapla() looks up the handler, calls it and sends the answer at once, in drips,
 * as a long stream or with a pause. Each connection carries one request and is then closed. The
 * handler list and the request log are shared with the test's thread under kilit, which is
 * released before a handler runs, so a handler may lock things of its own.
 */
#include "https_sunucusu.h"

#include "sunucu_dongusu.h"

#include <QFile>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace mirvelta::test {

// Names are stored in lower case by the parser, so the argument must be lower case too:
// "Authorization" would find nothing. The first match counts, and a missing header gives an empty
// value.
QByteArray HttpIstegi::baslik(const QByteArray& ad_kucuk) const {
    for (const auto& [ad, deger] : basliklar) {
        if (ad == ad_kucuk) {
            return deger;
        }
    }
    return {};
}

QString HttpIstegi::sorgu_degeri(const QString& ad) const {
    return sorgu.queryItemValue(ad, QUrl::FullyDecoded);
}

HttpYaniti HttpYaniti::json_yaniti(const QByteArray& json, int durum) {
    HttpYaniti y;
    y.durum = durum;
    y.basliklar = {{"Content-Type", "application/json; charset=UTF-8"}};
    y.govde = json;
    return y;
}

HttpYaniti HttpYaniti::metin_yaniti(int durum, const QByteArray& govde) {
    HttpYaniti y;
    y.durum = durum;
    y.basliklar = {{"Content-Type", "text/plain; charset=UTF-8"}};
    y.govde = govde;
    return y;
}

struct TestHttpsSunucusu::Ic : QThread {
    Secenekler secenekler;
    mutable QMutex kilit;
    QList<std::pair<std::pair<QByteArray, QString>, HttpIsleyici>> isleyiciler;
    QList<HttpIstegi> istekler;
    quint16 port = 0;
    QSemaphore hazir;

    void run() override;

    HttpIsleyici bul(const QByteArray& yontem, const QString& yol) const {
        QMutexLocker l(&kilit);
        for (const auto& [anahtar, is] : isleyiciler) {
            if (anahtar.first != yontem) {
                continue;
            }
            const QString& kalip = anahtar.second;
            if (kalip.endsWith(QLatin1Char('*')) ? yol.startsWith(kalip.chopped(1)) : yol == kalip) {
                return is;
            }
        }
        return {};
    }
};

namespace {

const char* neden(int durum) {
    switch (durum) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    // Only the wording of the status line is affected: a 503 goes out as "503 Status", and the
    // number is what clients act on.
    default:
        return "Status";
    }
}

class Sunucu : public QTcpServer {
public:
    explicit Sunucu(TestHttpsSunucusu::Ic* ic) : ic_(ic) {}

protected:
    void incomingConnection(qintptr tanitici) override;

private:
    void cevapla(QSslSocket* s, const HttpIstegi& istek);
    TestHttpsSunucusu::Ic* ic_;
};

void Sunucu::incomingConnection(qintptr tanitici) {
    QSslSocket* s = tls_soketi(tanitici, ic_->secenekler.sertifika, this);
    if (s == nullptr) {
        return;
    }
    // readyRead can fire several times for one request, so the bytes read so far and the done flag
    // live in shared pointers that the slot holds between calls.
    auto tampon = std::make_shared<QByteArray>();
    auto bitti = std::make_shared<bool>(false);
    connect(s, &QSslSocket::readyRead, s, [this, s, tampon, bitti] {
        // Anything that arrives after the first complete request is read and dropped, which keeps
        // a connection from being answered twice.
        if (*bitti) {
            s->readAll();
            return;
        }
        *tampon += s->readAll();
        const qsizetype son = tampon->indexOf("\r\n\r\n");
        if (son < 0) {
            return;
        }
        HttpIstegi istek;
        const QList<QByteArray> satirlar = tampon->left(son).split('\n');
        const QList<QByteArray> ilk = satirlar.value(0).trimmed().split(' ');
        istek.yontem = ilk.value(0);
        istek.hedef = ilk.value(1);
        qint64 uzunluk = 0;
        for (qsizetype i = 1; i < satirlar.size(); ++i) {
            const QByteArray satir = satirlar.at(i).trimmed();
            const qsizetype iki = satir.indexOf(':');
            if (iki <= 0) {
                continue;
            }
            const QByteArray ad = satir.left(iki).trimmed().toLower();
            const QByteArray deger = satir.mid(iki + 1).trimmed();
            istek.basliklar.append({ad, deger});
            if (ad == "content-length") {
                uzunluk = deger.toLongLong();
            }
        }
        // The body starts four bytes after son, past the blank line. With son at 100 and a
        // Content-Length of 20, the buffer must hold 124 bytes; until then the slot returns and
        // parses the head again next time. Without that header the length is 0 and the request is
        // complete at the blank line.
        if (tampon->size() - (son + 4) < uzunluk) {
            return; // the body is still coming
        }
        istek.govde = tampon->mid(son + 4, uzunluk);
        const QUrl url = QUrl::fromEncoded(istek.hedef);
        istek.yol = url.path(QUrl::FullyDecoded);
        istek.sorgu = QUrlQuery(url);
        *bitti = true;
        {
            // Logged before the handler runs, so a request without a handler, or with one that
            // throws, is recorded too. The block ends the lock before cevapla(), because bul()
            // takes the same mutex.
            QMutexLocker l(&ic_->kilit);
            ic_->istekler.append(istek);
        }
        cevapla(s, istek);
    });
    connect(s, &QSslSocket::disconnected, s, &QObject::deleteLater);
    s->startServerEncryption();
}

void Sunucu::cevapla(QSslSocket* s, const HttpIstegi& istek) {
    HttpYaniti y;
    const HttpIsleyici is = ic_->bul(istek.yontem, istek.yol);
    if (is) {
        try {
            y = is(istek);
        } catch (...) {
            y = HttpYaniti::metin_yaniti(500, "handler failed");
        }
    } else {
        y = HttpYaniti::metin_yaniti(404, "no handler");
    }
    QByteArray bas = "HTTP/1.1 " + QByteArray::number(y.durum) + ' ' + neden(y.durum) + "\r\n";
    for (const auto& [ad, deger] : y.basliklar) {
        bas += ad + ": " + deger + "\r\n";
    }
    // Without a Content-Length the client can recognise the end of the body only by the closing of
    // the connection.
    if (!y.uzunluk_yok) {
        bas += "Content-Length: " + QByteArray::number(y.govde.size() + y.akis_boyutu) + "\r\n";
    }
    bas += "Connection: close\r\n\r\n";
    // Closes only after the pending bytes have left, both the plain ones and those already
    // encrypted; otherwise it waits for the next encryptedBytesWritten and checks again.
    auto kapat = [s] {
        if (s->bytesToWrite() == 0) {
            s->disconnectFromHost();
        } else {
            QObject::connect(s, &QSslSocket::encryptedBytesWritten, s, [s](qint64) {
                if (s->bytesToWrite() == 0 && s->encryptedBytesToWrite() == 0) {
                    s->disconnectFromHost();
                }
            });
        }
    };
    // The sending modes are tested in this order and the first that applies is used. Here a timer
    // sends damla_bayt bytes per tick: a body of 25 bytes with 10 per tick goes out as 10, 10 and
    // 5. The timer belongs to the socket and dies with it if the client leaves.
    if (y.damla_ms > 0 && y.damla_bayt > 0) {
        s->write(bas);
        auto kalan = std::make_shared<QByteArray>(y.govde);
        auto zamanlayici = new QTimer(s);
        const int bayt = y.damla_bayt;
        QObject::connect(zamanlayici, &QTimer::timeout, s, [s, kalan, zamanlayici, bayt, kapat] {
            s->write(kalan->left(bayt));
            kalan->remove(0, std::min<qsizetype>(bayt, kalan->size()));
            if (kalan->isEmpty()) {
                zamanlayici->stop();
                kapat();
            }
        });
        zamanlayici->start(y.damla_ms);
        return;
    }
    if (y.akis_boyutu > 0) {
        s->write(bas + y.govde);
        auto kalan = std::make_shared<qint64>(y.akis_boyutu);
        auto besle = [s, kalan, kapat] {
            static const QByteArray PARCA(64 * 1024, 'x');
            // Keeps the unsent backlog around 256 KiB, so a huge answer does not have to fit in
            // memory; each encryptedBytesWritten calls for more.
            while (*kalan > 0 && s->bytesToWrite() + s->encryptedBytesToWrite() < 256 * 1024) {
                const qint64 n = std::min<qint64>(*kalan, PARCA.size());
                s->write(PARCA.constData(), n);
                *kalan -= n;
            }
            // The count goes on to -1 so that later signals do not close again. For 100 KiB,
            // pieces of 65536 and 36864 bytes bring it to 0, and then it is marked.
            if (*kalan == 0) {
                *kalan = -1;
                kapat();
            }
        };
        QObject::connect(s, &QSslSocket::encryptedBytesWritten, s, [besle](qint64) { besle(); });
        besle();
        return;
    }
    if (y.durma_ms > 0) {
        s->write(bas + y.govde.left(y.durmadan_once));
        const QByteArray kalan = y.govde.mid(y.durmadan_once);
        // The socket is the timer's context, so nothing is written if it has been deleted during
        // the pause.
        QTimer::singleShot(y.durma_ms, s, [s, kalan, kapat] {
            s->write(kalan);
            kapat();
        });
        return;
    }
    s->write(bas + y.govde);
    kapat();
}

} // namespace

void TestHttpsSunucusu::Ic::run() {
    // Created inside run() so that the server and its sockets belong to this thread; their slots,
    // and with them the handlers, run here.
    Sunucu sunucu(this);
    dinle_ve_calis(sunucu, port, hazir, secenekler.omur_ms);
}

TestHttpsSunucusu::TestHttpsSunucusu(Secenekler secenekler) : ic_(std::make_unique<Ic>()) {
    ic_->secenekler = std::move(secenekler);
    ic_->start();
    // Blocks until the listening loop signals hazir, so that port() and adres() can be used as
    // soon as the constructor returns.
    ic_->hazir.acquire();
}

TestHttpsSunucusu::~TestHttpsSunucusu() {
    durdur();
}

// May be called more than once, and the destructor does call it again: for a finished thread
// exit() does nothing and wait() returns at once.
void TestHttpsSunucusu::durdur() {
    ic_->exit(0);
    ic_->wait();
}

void TestHttpsSunucusu::isleyici(const QByteArray& yontem, const QString& yol, HttpIsleyici is) {
    QMutexLocker l(&ic_->kilit);
    // The same method and path replace the earlier handler in its place, so a test can override a
    // default one without it still matching first.
    for (auto& [anahtar, eski] : ic_->isleyiciler) {
        if (anahtar.first == yontem && anahtar.second == yol) {
            eski = std::move(is);
            return;
        }
    }
    ic_->isleyiciler.append({{yontem, yol}, std::move(is)});
}

quint16 TestHttpsSunucusu::port() const {
    return ic_->port;
}

QString TestHttpsSunucusu::adres() const {
    return QStringLiteral("https://127.0.0.1:%1").arg(ic_->port);
}

QList<HttpIstegi> TestHttpsSunucusu::istekler() const {
    QMutexLocker l(&ic_->kilit);
    return ic_->istekler;
}

void TestHttpsSunucusu::istekleri_temizle() {
    QMutexLocker l(&ic_->kilit);
    ic_->istekler.clear();
}

bool ca_dosyasi_yaz(const TestCA& ca, const QString& yol) {
    QFile f(yol);
    // Truncating matters when the file exists: a shorter certificate would otherwise be followed
    // by the tail of the old content.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    const QByteArray pem = ca.sertifika_pem();
    return f.write(pem) == pem.size();
}

} // namespace mirvelta::test

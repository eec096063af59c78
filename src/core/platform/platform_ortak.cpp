// The parts of the platform layer that are the same on every system.
#include "platform.h"
#include "platform_ic.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSysInfo>
#include <QUrl>

namespace mirvelta::platform {

namespace {
QMutex acici_kilidi;
AciciKaydi acici;

bool ac(const QString& hedef, bool url_mi) {
    AciciKaydi kayit;
    {
        QMutexLocker l(&acici_kilidi);
        kayit = acici;
    }
    return kayit ? kayit(hedef, url_mi) : ic::sistemde_ac(hedef, url_mi);
}
} // namespace

bool dosya_ac(const QString& yol) {
    if (yol.isEmpty()) {
        return false;
    }
    return ac(QFileInfo(yol).absoluteFilePath(), false);
}

bool url_ac(const QString& url) {
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid()) {
        return false;
    }
    const QString sema = u.scheme().toLower();
    if (sema == QLatin1String("http") || sema == QLatin1String("https")) {
        if (u.host().isEmpty()) {
            return false;
        }
    } else if (sema != QLatin1String("mailto")) {
        return false; // file:, javascript: and the like never go to the default program as a "link"
    }
    return ac(url, true);
}

void acici_ayarla(AciciKaydi kayit) {
    QMutexLocker l(&acici_kilidi);
    acici = std::move(kayit);
}

void acici_sifirla() {
    acici_ayarla({});
}

int bellek_yuku_meminfo(const QByteArray& icerik) {
    qint64 toplam = -1;
    qint64 kullanilabilir = -1;
    for (const QByteArray& satir : icerik.split('\n')) {
        const QList<QByteArray> parcalar = satir.simplified().split(' ');
        if (parcalar.size() < 2) {
            continue;
        }
        bool ok = false;
        const qint64 deger = parcalar.at(1).toLongLong(&ok);
        if (!ok) {
            continue;
        }
        if (parcalar.at(0) == "MemTotal:") {
            toplam = deger;
        } else if (parcalar.at(0) == "MemAvailable:") {
            kullanilabilir = deger;
        }
    }
    if (toplam <= 0 || kullanilabilir < 0 || kullanilabilir > toplam) {
        return -1;
    }
    // Same rounding as the Windows figure: the share of memory in use, in whole percent.
    return static_cast<int>(((toplam - kullanilabilir) * 100 + toplam / 2) / toplam);
}

namespace {
// One argument as the C runtime reads it back: quotes only when needed; backslashes are literal
// except before a quote, where each one is doubled.
QString windows_argumani(const QString& a) {
    if (!a.isEmpty() && !a.contains(QLatin1Char(' ')) && !a.contains(QLatin1Char('\t')) &&
        !a.contains(QLatin1Char('\n')) && !a.contains(QLatin1Char('\v')) && !a.contains(QLatin1Char('"'))) {
        return a;
    }
    QString s(QLatin1Char('"'));
    qsizetype ters = 0;
    for (const QChar c : a) {
        if (c == QLatin1Char('\\')) {
            ++ters;
            continue;
        }
        if (c == QLatin1Char('"')) {
            s += QString(ters * 2 + 1, QLatin1Char('\\'));
        } else {
            s += QString(ters, QLatin1Char('\\'));
        }
        s += c;
        ters = 0;
    }
    s += QString(ters * 2, QLatin1Char('\\')); // the closing quote must stay a quote
    s += QLatin1Char('"');
    return s;
}
} // namespace

QString windows_komut_satiri(const QString& program, const QStringList& argumanlar) {
    // The program name is read by other rules (no backslash escapes): quote it whole.
    QString satir = QLatin1Char('"') + program + QLatin1Char('"');
    for (const QString& a : argumanlar) {
        satir += QLatin1Char(' ');
        satir += windows_argumani(a);
    }
    return satir;
}

QString makine_kimligi() {
    return QString::fromLatin1(QSysInfo::machineUniqueId());
}

} // namespace mirvelta::platform

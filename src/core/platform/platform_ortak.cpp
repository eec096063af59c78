// The parts of the platform layer that are the same on every system.
#include "platform.h"
#include "platform_ic.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSysInfo>
#include <QUrl>

#include <algorithm>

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

QString cmd_betik_satiri(const QString& cmd_yolu, const QString& betik) {
    QString yol = betik;
    yol.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // A drive path (C:\...) or a network one (\\server\share\...): never looked up from a folder.
    const bool surucu = yol.size() > 3 && yol.at(0).isLetter() && yol.at(0).unicode() < 128 &&
                        yol.at(1) == QLatin1Char(':') && yol.at(2) == QLatin1Char('\\');
    const bool ag = yol.size() > 2 && yol.startsWith(QLatin1String("\\\\"));
    if (cmd_yolu.isEmpty() || !(surucu || ag)) {
        return {};
    }
    for (const QString& metin : {cmd_yolu, yol}) {
        for (const QChar c : metin) {
            if (c.unicode() < 0x20 || c == QLatin1Char('"') || c == QLatin1Char('%') ||
                c == QLatin1Char('!')) {
                return {};
            }
        }
    }
    return QLatin1Char('"') + cmd_yolu + QStringLiteral("\" /d /s /c \"\"") + yol + QStringLiteral("\"\"");
}

quint32 windows_surec_bayraklari() {
    return SUREC_PENCERESIZ_KONSOL | SUREC_GENIS_BASLANGIC;
}

namespace {
// Rights that let a holder put, remove or change what is in a folder, or the folder itself: write and
// append data (add file, add subfolder), extended attributes, delete child, attributes, delete, change
// the access list or the owner, and the generic forms that include them.
constexpr quint32 YAZMA_HAKLARI = 0x00000002 | 0x00000004 | 0x00000010 | 0x00000040 | 0x00000100 |
                                  0x00010000 | 0x00040000 | 0x00080000 | 0x02000000 | 0x10000000 | 0x40000000;

bool ayni_sid(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

bool ozel_klasor_guvenligi_uygun(const QString& sahip, const QString& kullanici, bool erisim_listesi_var,
                                 const QList<ErisimGirdisi>& girdiler) {
    if (kullanici.isEmpty() || !ayni_sid(sahip, kullanici) || !erisim_listesi_var) {
        return false;
    }
    // The system account and the administrators can take any file; the creator owner of what is made
    // inside and the owner rights entry both name the user's own files.
    const QStringList guvenilen = {kullanici, QStringLiteral("S-1-5-18"), QStringLiteral("S-1-5-32-544"),
                                   QStringLiteral("S-1-3-0"), QStringLiteral("S-1-3-4")};
    for (const ErisimGirdisi& g : girdiler) {
        if (g.tur == ErisimGirdisi::Tur::Ret || (g.haklar & YAZMA_HAKLARI) == 0) {
            continue; // a denial only narrows
        }
        if (g.tur == ErisimGirdisi::Tur::Diger) {
            return false; // an entry of a kind not read here: not trusted
        }
        const bool bilinen = std::any_of(guvenilen.begin(), guvenilen.end(),
                                         [&](const QString& sid) { return ayni_sid(sid, g.sid); });
        if (!bilinen) {
            return false;
        }
    }
    return true;
}

QString makine_kimligi() {
    return QString::fromLatin1(QSysInfo::machineUniqueId());
}

} // namespace mirvelta::platform

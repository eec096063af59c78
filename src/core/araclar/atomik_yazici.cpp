/*
 * Writes a file so that its name shows either the old content or the complete new one: the data
 * goes to a temporary file beside the target, is synced to disk and then takes the target's place.
 * A writer is used in the order ac, yaz as often as needed, tamamla; a failure before the swap, or
 * the destructor, removes the temporary file through vazgec. The reason of a failure stays in
 * hata_. Two replaceable functions, one to force errors and one to choose temporary names, are
 * shared by all writers under one mutex.
 */
#include "atomik_yazici.h"

#include "core/platform/platform.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>

#include <algorithm>

namespace mirvelta {

namespace {

// The progress check and the error function are asked before each block, so this size also sets
// how soon a write can be stopped.
constexpr qint64 YAZMA_BLOGU = 64 * 1024;
constexpr int AD_DENEMESI = 16;

// atomik_gecici_adi_mi recognises leftovers by this marker; files left under a former marker would
// no longer be cleaned up.
const QString GECICI_EKI = QStringLiteral(".yaziliyor-");

// Guards the two functions below, which writers on several threads may read while they are being
// set.
QMutex ariza_kilidi;
YazmaArizasi ariza_fonksiyonu;
GeciciAdUreteci ad_ureteci;

QString gecici_ad(const QString& hedef, int deneme) {
    GeciciAdUreteci u;
    {
        // The function is copied under the lock and called after it is released, so it may take
        // its time or call the setters without a deadlock.
        QMutexLocker l(&ariza_kilidi);
        u = ad_ureteci;
    }
    if (u) {
        return u(hedef, deneme);
    }
    // The name extends the target's full path, so both files lie in the same folder and the swap
    // is a rename within it. The number is in base 36 with small letters, the form
    // atomik_gecici_adi_mi expects.
    return hedef + GECICI_EKI + QString::number(QRandomGenerator::global()->generate(), 36);
}

} // namespace

void yazma_arizasi_ayarla(YazmaArizasi ariza) {
    QMutexLocker l(&ariza_kilidi);
    ariza_fonksiyonu = std::move(ariza);
}

void gecici_ad_ureteci_ayarla(GeciciAdUreteci ureteci) {
    QMutexLocker l(&ariza_kilidi);
    ad_ureteci = std::move(ureteci);
}

bool atomik_gecici_adi_mi(const QString& dosya_adi) {
    const qsizetype ek = dosya_adi.lastIndexOf(GECICI_EKI);
    // A name must stand before the marker: "a.pdf.yaziliyor-k3x9" is accepted, while
    // ".yaziliyor-k3x9" is not.
    if (ek <= 0) {
        return false;
    }
    const QStringView cekilen = QStringView(dosya_adi).mid(ek + GECICI_EKI.size());
    if (cekilen.isEmpty() || cekilen.size() > 7) { // 2^32 - 1 in base 36 has seven digits
        return false;
    }
    return std::all_of(cekilen.begin(), cekilen.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    });
}

// The temporary file of a writer still at work has the same kind of name, so call this only when
// nothing is being written in the folder. A file that cannot be removed is just missing from the
// returned list.
QStringList atomik_artiklari_temizle(const QString& klasor) {
    QStringList silinen;
    const QDir dizin(klasor);
    const QFileInfoList girdiler =
        dizin.entryInfoList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& g : girdiler) {
        if (!atomik_gecici_adi_mi(g.fileName())) {
            continue;
        }
        // A link is removed as a link (QFile::remove never follows it); a folder is never listed.
        if (!g.isSymLink() && !g.isFile()) {
            continue;
        }
        if (QFile::remove(g.absoluteFilePath())) {
            silinen << g.fileName();
        }
    }
    return silinen;
}

// The path is made absolute at once, so a later change of the working directory does not move the
// target.
AtomikYazici::AtomikYazici(const QString& hedef, std::optional<QFileDevice::Permissions> yeni_izinler)
    : hedef_(QFileInfo(hedef).absoluteFilePath()), yeni_izinler_(yeni_izinler) {}

AtomikYazici::~AtomikYazici() {
    vazgec();
}

// A non-zero code from the function is treated as a system error at this step. The caller must
// still do its own clean-up with vazgec.
bool AtomikYazici::ariza_var(YazmaAdimi adim) {
    YazmaArizasi ariza;
    {
        QMutexLocker l(&ariza_kilidi);
        ariza = ariza_fonksiyonu;
    }
    const int kod = ariza ? ariza(adim, hedef_, yazilan_) : 0;
    if (kod != 0) {
        hata_ = qt_error_string(kod);
        return true;
    }
    return false;
}

// A negative total means "not known yet"; tamamla then replaces it with the number of bytes
// written.
void AtomikYazici::denetim_ayarla(YazmaDenetimi denetim, qint64 toplam) {
    denetim_ = std::move(denetim);
    toplam_ = toplam;
}

bool AtomikYazici::denetimden_gecer() {
    bool gecti = true;
    try {
        gecti = !denetim_ || denetim_(yazilan_, toplam_);
    } catch (...) {
        // The check may throw; the temporary file is removed before the exception goes on to the
        // caller.
        vazgec();
        throw;
    }
    if (!gecti) {
        hata_ = QStringLiteral("yazma %1 baytta kesildi").arg(yazilan_);
        vazgec();
    }
    return gecti;
}

bool AtomikYazici::ac() {
    // Opening again drops an unfinished earlier attempt, so one writer can be used for several
    // tries.
    vazgec();
    hata_.clear();
    yazilan_ = 0;
    if (ariza_var(YazmaAdimi::Ac)) {
        return false;
    }
    const QFileInfo hedef(hedef_);
    // An existing target keeps its own permissions; `yeni_izinler_` or the default applies only to
    // a new file.
    const bool hedef_var = hedef.exists();
    const QFileDevice::Permissions izinler =
        hedef_var ? hedef.permissions()
                  : yeni_izinler_.value_or(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // Created private; the target's own mode is set once the file is ours. NewOnly never opens a file or
    // a link someone else put there.
    const QFileDevice::Permissions ozel = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    for (int deneme = 0; deneme < AD_DENEMESI; ++deneme) {
        const QString ad = gecici_ad(hedef_, deneme);
        gecici_.setFileName(ad);
        if (gecici_.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered, ozel)) {
            acik_ = true;
            if (izinler != ozel &&
                !gecici_.setPermissions(izinler | QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
                hata_ = gecici_.errorString();
                vazgec();
                return false;
            }
            return true;
        }
        // Only a taken name is worth another try. exists() follows links, so a dangling one needs
        // the second test. Other failures, such as a missing folder, would repeat and end the
        // loop.
        if (QFileInfo::exists(ad) || QFileInfo(ad).isSymLink()) {
            continue; // a name clash: draw another
        }
        break;
    }
    hata_ = gecici_.errorString();
    return false;
}

bool AtomikYazici::yaz(const char* veri, qint64 n) {
    if (!acik_) {
        // An earlier reason is kept, so a call after a failure still reports what first went
        // wrong.
        if (hata_.isEmpty()) {
            hata_ = QStringLiteral("dosya açık değil");
        }
        return false;
    }
    for (qint64 konum = 0; konum < n;) {
        if (!denetimden_gecer()) {
            return false;
        }
        if (ariza_var(YazmaAdimi::Yaz)) {
            vazgec();
            return false;
        }
        // 150,000 bytes go out as 65,536, 65,536 and 18,928. The position moves by what was really
        // written, so a short write is continued from there.
        const qint64 parca = std::min(YAZMA_BLOGU, n - konum);
        const qint64 yazildi = gecici_.write(veri + konum, parca);
        if (yazildi <= 0) {
            hata_ = gecici_.errorString();
            vazgec();
            return false;
        }
        konum += yazildi;
        yazilan_ += yazildi;
    }
    return true;
}

bool AtomikYazici::tamamla() {
    if (!acik_) {
        if (hata_.isEmpty()) {
            hata_ = QStringLiteral("dosya açık değil");
        }
        return false;
    }
    if (toplam_ < 0) {
        toplam_ = yazilan_; // all is written: the total is known now
    }
    // Asked once more with everything written, which is the last chance to stop before the target
    // is touched.
    if (!denetimden_gecer()) {
        return false;
    }
    // Unbuffered, so flush() has nothing left to write; it is checked all the same.
    if (!gecici_.flush() || gecici_.error() != QFileDevice::NoError) {
        hata_ = gecici_.errorString();
        vazgec();
        return false;
    }
    // The data must be on disk before the rename; otherwise a power cut could leave the new name
    // with incomplete content.
    if (ariza_var(YazmaAdimi::DiskeYaz) || !platform::diske_yaz(gecici_, &hata_)) {
        vazgec();
        return false;
    }
    // Closed before the swap, since Windows may refuse to rename an open file. acik_ stays true,
    // so vazgec still removes the temporary file if the swap fails.
    gecici_.close();
    if (gecici_.error() != QFileDevice::NoError) {
        hata_ = gecici_.errorString();
        vazgec();
        return false;
    }
    if (ariza_var(YazmaAdimi::YerineKoy) || !platform::yerine_koy(gecici_.fileName(), hedef_, &hata_)) {
        vazgec();
        return false;
    }
    // The temporary name is gone after the swap, so from here on vazgec and the destructor have
    // nothing to remove.
    acik_ = false;
    // The new content is in place; a folder that cannot be synced still fails the write, so the caller
    // writes it again rather than trust a rename the disk may lose.
    if (ariza_var(YazmaAdimi::KlasoruYaz) ||
        !platform::klasoru_diske_yaz(QFileInfo(hedef_).absolutePath(), &hata_)) {
        return false;
    }
    return true;
}

void AtomikYazici::vazgec() {
    if (!acik_) {
        return;
    }
    // Cleared first, so repeated calls, the destructor's included, do nothing more.
    acik_ = false;
    gecici_.close();
    QFile::remove(gecici_.fileName());
}

bool atomik_yaz(const QString& yol, const QByteArray& veri, QString* hata, const YazmaDenetimi& denetim,
                std::optional<QFileDevice::Permissions> yeni_izinler) {
    AtomikYazici y(yol, yeni_izinler);
    y.denetim_ayarla(denetim, veri.size());
    // The steps stop at the first failure, and `hata` then gets its reason; it may be null when
    // the caller does not need it.
    if (!y.ac() || !y.yaz(veri) || !y.tamamla()) {
        if (hata != nullptr) {
            *hata = y.hata();
        }
        return false;
    }
    return true;
}

} // namespace mirvelta

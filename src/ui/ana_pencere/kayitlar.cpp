/*
 * Writes failure records as UTF-8 text, each stamped with the local time to the microsecond. The
 * start-up record replaces its file as a whole, while menu records are added at the end of theirs.
 * Both writers return false on failure and leave it to the caller to react.
 */
#include "kayitlar.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <chrono>
#include <ctime>

namespace mirvelta::ui {

QString yerel_zaman_mikrosaniye() {
    using namespace std::chrono;
    // Seconds and microseconds come from this one reading; two readings could fall on either side
    // of a full second.
    const auto simdi = system_clock::now();
    const std::time_t saniye = system_clock::to_time_t(simdi);
    const auto mikro = duration_cast<microseconds>(simdi.time_since_epoch()).count() % 1000000;
    std::tm yerel{};
#ifdef _WIN32
    localtime_s(&yerel, &saniye);
#else
    localtime_r(&saniye, &yerel);
#endif
    char tampon[32];
    std::strftime(tampon, sizeof tampon, "%Y-%m-%d %H:%M:%S", &yerel);
    // Padded with zeros to six digits: 42 microseconds give ".000042".
    return QString::fromLatin1(tampon) +
           QStringLiteral(".%1").arg(static_cast<qint64>(mikro), 6, 10, QLatin1Char('0'));
}

bool baslatma_hata_logu_yaz(const QString& klasor, const QString& hata) {
    QSaveFile f(QDir(klasor).filePath(QString::fromLatin1(BASLATMA_HATA_DOSYASI)));
    if (!f.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QString metin = QStringLiteral("Hata Zamanı: ") + yerel_zaman_mikrosaniye() +
                          QStringLiteral("\nHata Detayı: ") + hata + u'\n';
    f.write(metin.toUtf8());
    // QSaveFile puts the new content in place only here, so after a failed write the earlier file
    // remains.
    return f.commit();
}

bool menu_hata_kaydi_yaz(const QString& dosya, const QString& yer, const QString& hata,
                         const QString& detay) {
    QFile f(dosya);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return false;
    }
    const QString kayit = QStringLiteral("[") + yerel_zaman_mikrosaniye() +
                          QStringLiteral("] MENÜ HATASI (") + yer + QStringLiteral("):\n") + hata + u'\n' +
                          detay + u'\n' + QString(60, u'-') + u'\n';
    const QByteArray b = kayit.toUtf8();
    // Compared in bytes, since Turkish letters take more than one byte in UTF-8.
    return f.write(b) == b.size();
}

} // namespace mirvelta::ui

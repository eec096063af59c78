#include "uygulama.h"

#include "core/araclar/hata_kutusu.h"
#include "mesaj_kutulari.h"

#include <QDebug>
#include <QPointer>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <exception>

namespace mirvelta::ui {

bool turkce_arayuz_kur() {
    const QLocale turkce(QLocale::Turkish, QLocale::Turkey);
    QLocale::setDefault(turkce);
    auto* uygulama = QCoreApplication::instance();
    if (uygulama == nullptr) {
        return false;
    }
    static QPointer<QTranslator> kurulu;
    if (kurulu) {
        return true;
    }
    const QStringList klasorler = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                   QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))};
    for (const QString& klasor : klasorler) {
        auto* ceviri = new QTranslator(uygulama);
        // "qtbase" holds the dialogs and buttons; "qt" is the catalogue that loads it with the rest.
        if (ceviri->load(turkce, QStringLiteral("qtbase"), QStringLiteral("_"), klasor) ||
            ceviri->load(turkce, QStringLiteral("qt"), QStringLiteral("_"), klasor)) {
            QCoreApplication::installTranslator(ceviri);
            kurulu = ceviri;
            return true;
        }
        delete ceviri;
    }
    qWarning().noquote() << QStringLiteral("Qt'nin Türkçe çevirileri bulunamadı; sistem pencereleri İngilizce görünebilir.");
    return false;
}

MirveltaUygulamasi::MirveltaUygulamasi(int& argc, char** argv) : QApplication(argc, argv) {
    turkce_arayuz_kur();
    // The error boxes of the core library's services (archive folders, the AI client).
    hata_kutusu_ayarla([](const QString& baslik, const QString& mesaj) { modern_showerror(baslik, mesaj); });
}

MirveltaUygulamasi::~MirveltaUygulamasi() {
    hata_kutusu_ayarla({});
}

bool MirveltaUygulamasi::notify(QObject* alici, QEvent* olay) {
    const int tur = olay != nullptr ? static_cast<int>(olay->type()) : -1;
    try {
        return QApplication::notify(alici, olay);
    } catch (const std::exception& e) {
        // The receiver may be gone by now: only the event's type is named.
        qWarning().noquote()
            << QStringLiteral("Olay işlenirken hata (olay %1): %2").arg(tur).arg(QString::fromUtf8(e.what()));
    } catch (...) {
        qWarning().noquote() << QStringLiteral("Olay işlenirken bilinmeyen hata (olay %1)").arg(tur);
    }
    return false;
}

} // namespace mirvelta::ui

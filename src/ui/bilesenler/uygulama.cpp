#include "uygulama.h"

#include "core/araclar/hata_kutusu.h"
#include "mesaj_kutulari.h"

#include <QDebug>

#include <exception>

namespace mirvelta::ui {

MirveltaUygulamasi::MirveltaUygulamasi(int& argc, char** argv) : QApplication(argc, argv) {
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

// Mirvelta: office program for mediators and conciliators.
#include "core/platform/sonlandirma.h"
#include "core/sabitler.h"
#include "ui/ana_pencere/tek_ornek.h"
#include "ui/ana_pencere/uzlastirma_app.h"

#include <QApplication>

namespace {

// What the main window uses of the program's services.
mirvelta::ui::KabukBaglantilari baglantilar() {
    mirvelta::ui::KabukBaglantilari b;
    // The start-up health checks are not part of this build.
    qWarning().noquote() << QStringLiteral("⚠️ Güvenlik kontrol modülü bulunamadı");
    return b;
}

} // namespace

int main(int argc, char** argv) {
    // A termination request from now on waits for the main window, which ends the program in order.
    mirvelta::platform::sonlandirma_sinyallerini_yakala();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mirvelta"));
    QApplication::setApplicationVersion(QString::fromLatin1(mirvelta::SURUM));
    QApplication::setQuitOnLastWindowClosed(false);

    // Constants first (settles the Word-to-PDF flag), then the store and the other services.
    mirvelta::PDF_MODULE_AVAILABLE();
    mirvelta::ui::KabukBaglantilari b = baglantilar();

    std::unique_ptr<mirvelta::ui::SingleInstance> guard;
    try {
        guard = std::make_unique<mirvelta::ui::SingleInstance>();
    } catch (const mirvelta::ui::SingleInstanceException&) {
        return 0;
    }

    auto pencere = std::make_unique<mirvelta::ui::UzlastirmaApp>(guard.get(), std::move(b));
    const int kod = QApplication::exec();
    pencere.reset();
    guard.reset();
    return kod;
}

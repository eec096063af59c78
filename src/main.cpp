// Mirvelta: office program for mediators and conciliators.
#include "core/sabitler.h"
#include "ui/bilesenler/eksik_kutuphane.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mirvelta"));
    // Before anything else is loaded: a missing component ends the program here.
    mirvelta::ui::kutuphane_kontrol();
    mirvelta::PDF_MODULE_AVAILABLE();

    QLabel pencere(QStringLiteral("Mirvelta ") + QString::fromLatin1(mirvelta::SURUM));
    pencere.resize(480, 200);
    pencere.show();
    return QApplication::exec();
}

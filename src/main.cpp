// Mirvelta: office program for mediators and conciliators.
#include "core/sabitler.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mirvelta"));
    QLabel pencere(QStringLiteral("Mirvelta ") + QString::fromLatin1(mirvelta::SURUM));
    pencere.resize(480, 200);
    pencere.show();
    return QApplication::exec();
}

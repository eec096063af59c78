#pragma once
// The program's application object. It is the last guard of every event handler: anything thrown out of
// a handler, slot or timer is caught here and printed to the console, and the program runs on (pages
// that must show "Hata" wrap their handler in korumali()). It also points the core's error reports at
// the message boxes.

#include <QApplication>

namespace mirvelta::ui {

class MirveltaUygulamasi : public QApplication {
    Q_OBJECT
public:
    MirveltaUygulamasi(int& argc, char** argv);
    ~MirveltaUygulamasi() override;

    bool notify(QObject* alici, QEvent* olay) override;
};

} // namespace mirvelta::ui

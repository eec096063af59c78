#pragma once
// The program's application object. It is the last guard of every event handler: anything thrown out of
// a handler, slot or timer is caught here and printed to the console, and the program runs on (pages
// that must show "Hata" wrap their handler in korumali()). It also points the core's error reports at
// the message boxes, and sets the interface in Turkish (turkce_arayuz_kur).

#include <QApplication>

namespace mirvelta::ui {

// Turkish for the whole interface: the default QLocale (month and day names of the date picker, number
// forms) and Qt's own texts (file dialogs, standard buttons) from its Turkish translations, looked for in
// Qt's translation folder and in "translations" beside the program. Returns whether the translations
// were found. The application object calls it; it may be called again (it installs them once).
bool turkce_arayuz_kur();

class MirveltaUygulamasi : public QApplication {
    Q_OBJECT
public:
    MirveltaUygulamasi(int& argc, char** argv);
    ~MirveltaUygulamasi() override;

    bool notify(QObject* alici, QEvent* olay) override;
};

} // namespace mirvelta::ui

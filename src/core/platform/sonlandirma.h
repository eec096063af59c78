#pragma once
// Termination requests from outside the program (POSIX: SIGTERM, SIGINT, SIGHUP), delivered as an
// ordinary call on the event loop of the thread that installed the listener. The signal handler itself
// only writes one byte into a pipe; all the work happens in `is`.

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace mirvelta::platform {

// Installs the handlers now; a request that arrives before a listener exists waits for it. Call it as
// early as possible in main(). Returns whether the handlers are installed.
bool sonlandirma_sinyallerini_yakala();

class SonlandirmaDinleyici : public QObject {
    Q_OBJECT
public:
    // `is` receives the signal number (also of a request that arrived before the listener). Only one
    // listener can be active in the process; when it goes, the signals get their default action back.
    explicit SonlandirmaDinleyici(std::function<void(int)> is, QObject* parent = nullptr);
    ~SonlandirmaDinleyici() override;

    // Whether the handlers are installed (false on a system without these signals or when the pipe
    // cannot be made).
    bool etkin() const { return etkin_; }

private:
    void oku();

    std::function<void(int)> is_;
    QSocketNotifier* bildirici_ = nullptr;
    bool etkin_ = false;
};

} // namespace mirvelta::platform

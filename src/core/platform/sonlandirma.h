#pragma once
// Termination requests from outside the program (POSIX: SIGTERM, SIGINT, SIGHUP), delivered as an
// ordinary call on the event loop of the thread that installed the listener. The signal handler itself
// only writes one byte into a pipe; all the work happens in `is`.

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace mirvelta::platform {

class SonlandirmaDinleyici : public QObject {
    Q_OBJECT
public:
    // `is` receives the signal number. Only one listener can be active in the process.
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

/*
 * Carries termination signals into a Qt event loop through a non-blocking pipe: the handler writes
 * the signal number as one byte, a socket notifier sees it, and oku() empties the pipe and calls
 * the callback. The pipe and the handlers are shared by the whole process and are set up by the
 * early installer or by a listener, whichever runs first. On Windows the same functions exist but
 * catch nothing.
 */
#include "sonlandirma.h"

#ifndef _WIN32

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace mirvelta::platform {

namespace {

int boru[2] = {-1, -1};
constexpr int SINYALLER[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void sinyal_yakala(int sinyal) {
    // The handler may interrupt code that is about to read errno, so write() must not leave its
    // own value there.
    const int eski_errno = errno;
    const unsigned char bayt = static_cast<unsigned char>(sinyal);
    // write() is async-signal-safe; a full pipe only drops a repeat of a request already queued.
    [[maybe_unused]] const ssize_t n = ::write(boru[1], &bayt, 1);
    errno = eski_errno;
}

bool kanal_ac(int uc) {
    const int bayraklar = ::fcntl(uc, F_GETFL);
    return bayraklar >= 0 && ::fcntl(uc, F_SETFL, bayraklar | O_NONBLOCK) == 0 &&
           ::fcntl(uc, F_SETFD, FD_CLOEXEC) == 0;
}

bool handler_kuruldu = false;
std::atomic<bool> dinleyici_var{false};

bool kur() {
    if (handler_kuruldu) {
        return true;
    }
    if (::pipe(boru) != 0 || !kanal_ac(boru[0]) || !kanal_ac(boru[1])) {
        for (int& uc : boru) {
            if (uc >= 0) {
                ::close(uc);
                uc = -1;
            }
        }
        return false;
    }
    for (const int sinyal : SINYALLER) {
        struct sigaction sa {};
        sa.sa_handler = sinyal_yakala;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        ::sigaction(sinyal, &sa, nullptr);
    }
    handler_kuruldu = true;
    return true;
}

} // namespace

bool sonlandirma_sinyallerini_yakala() {
    return kur();
}

SonlandirmaDinleyici::SonlandirmaDinleyici(std::function<void(int)> is, QObject* parent)
    : QObject(parent), is_(std::move(is)) {
    bool beklenen = false;
    if (!dinleyici_var.compare_exchange_strong(beklenen, true)) {
        return;
    }
    if (!kur()) {
        // Frees the place, so that a later listener can try again.
        dinleyici_var = false;
        return;
    }
    bildirici_ = new QSocketNotifier(boru[0], QSocketNotifier::Read, this);
    connect(bildirici_, &QSocketNotifier::activated, this, &SonlandirmaDinleyici::oku);
    etkin_ = true;
}

SonlandirmaDinleyici::~SonlandirmaDinleyici() {
    // A listener that never became active owns nothing and must leave the pipe of the active one
    // alone.
    if (!etkin_) {
        return;
    }
    // The handlers go before the pipe closes; otherwise a signal in between would write to a
    // closed or reused descriptor.
    for (const int sinyal : SINYALLER) {
        struct sigaction sa {};
        sa.sa_handler = SIG_DFL;
        sigemptyset(&sa.sa_mask);
        ::sigaction(sinyal, &sa, nullptr);
    }
    delete bildirici_;
    ::close(boru[0]);
    ::close(boru[1]);
    boru[0] = boru[1] = -1;
    handler_kuruldu = false;
    dinleyici_var = false;
}

void SonlandirmaDinleyici::oku() {
    unsigned char tampon[16];
    int son = 0;
    for (;;) {
        const ssize_t n = ::read(boru[0], tampon, sizeof tampon);
        if (n <= 0) {
            break;
        }
        // Only the last byte counts: SIGINT (2) followed by SIGTERM (15) before a read gives one
        // call with 15.
        son = tampon[n - 1];
    }
    if (son != 0 && is_) {
        is_(son);
    }
}

} // namespace mirvelta::platform

#else // _WIN32

namespace mirvelta::platform {

// Windows has no such signals; logging off reaches the program through the toolkit.
bool sonlandirma_sinyallerini_yakala() {
    return false;
}
SonlandirmaDinleyici::SonlandirmaDinleyici(std::function<void(int)> is, QObject* parent)
    : QObject(parent), is_(std::move(is)) {}
SonlandirmaDinleyici::~SonlandirmaDinleyici() = default;
void SonlandirmaDinleyici::oku() {}

} // namespace mirvelta::platform

#endif

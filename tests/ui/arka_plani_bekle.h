#pragma once
// Waits until a page's background reads and fills have ended and their results have been applied.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace mirvelta::test {

template <typename Sayfa> bool arka_plani_bekle(Sayfa& sayfa, int sinir_ms = 20'000) {
    QElapsedTimer sure;
    sure.start();
    while (sayfa.arka_plan_suruyor()) {
        if (sure.elapsed() > sinir_ms) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    // The results were posted before the workers ended: one more turn hands them to the page.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return true;
}

} // namespace mirvelta::test

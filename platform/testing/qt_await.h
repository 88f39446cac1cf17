#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QTimer>
#include <stdexcept>
#include <type_traits>

#include "platform/testing/test_application.h"

namespace kavro::testing {

// Runs the event loop until the future is finished (a hang fails after `limitMs`), then returns its
// result, rethrowing its failure. The loop sleeps between events: woken by the future's end or the
// limit, it costs no processor time of its own, so a bench can count the work it waits for.
template <typename T>
T await(QFuture<T> future, int limitMs = 60'000) {
    ensureTestApplication<QCoreApplication>();
    if (!future.isFinished()) {
        QEventLoop loop;
        QFutureWatcher<T> watcher;
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
        watcher.setFuture(future);  // reports an end that came before it, too
        loop.exec();
    }
    if (!future.isFinished()) throw std::runtime_error("future did not finish");
    future.waitForFinished();  // rethrows the failure, if any
    if (future.isCanceled()) throw std::runtime_error("future was cancelled");
    if constexpr (!std::is_void_v<T>) return future.result();
}

// Runs the event loop until the condition holds, looking again every few milliseconds; false when
// it still does not after `limitMs`, a bound for failures only (a passing wait ends at once).
template <typename Condition>
bool waitUntil(Condition condition, int limitMs = 60'000) {
    ensureTestApplication<QCoreApplication>();
    const QDeadlineTimer deadline(limitMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Lets the work already queued on the event loop happen (and what it queues in turn, a few rounds).
inline void processPendingEvents() {
    for (int round = 0; round < 5; ++round) QCoreApplication::processEvents();
}

// Runs the event loop for a moment, letting queued work and short timers happen.
inline void spinEventLoop(int ms = 50) {
    ensureTestApplication<QCoreApplication>();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace kavro::testing

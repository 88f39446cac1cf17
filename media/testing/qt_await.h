#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QTimer>
#include <stdexcept>
#include <type_traits>

namespace kavro::testing {

// The process-wide QCoreApplication the tests run their event loop on (made on first use).
QCoreApplication& testApplication();

// Runs the event loop until the future is finished, then returns its result, rethrowing its
// failure. `limitMs` only turns a hang into a failure: it is far past what any work here takes under
// the sanitizers on a loaded machine, so no honest run ever meets it. The loop sleeps between events: woken
// by the future's end or the limit, it costs no processor time of its own, so a bench can count the work it
// waits for.
template <typename T>
T await(QFuture<T> future, int limitMs = 900'000) {
    testApplication();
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

// Runs the event loop for a moment, letting queued work happen.
void spinEventLoop(int ms = 50);

}  // namespace kavro::testing

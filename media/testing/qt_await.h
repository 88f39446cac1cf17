#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFuture>
#include <stdexcept>
#include <type_traits>

namespace kavro::testing {

// The process-wide QCoreApplication the tests run their event loop on (made on first use).
QCoreApplication& testApplication();

// Runs the event loop until the future is finished (a hang fails after `limitMs`), then returns its
// result, rethrowing its failure.
template <typename T>
T await(QFuture<T> future, int limitMs = 60'000) {
    testApplication();
    const QDeadlineTimer deadline(limitMs);
    while (!future.isFinished() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    if (!future.isFinished()) throw std::runtime_error("future did not finish");
    future.waitForFinished();  // rethrows the failure, if any
    if (future.isCanceled()) throw std::runtime_error("future was cancelled");
    if constexpr (!std::is_void_v<T>) return future.result();
}

// Runs the event loop for a moment, letting queued work happen.
void spinEventLoop(int ms = 50);

}  // namespace kavro::testing

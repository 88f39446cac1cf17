#pragma once

#include <QFuture>
#include <QFutureWatcher>

#include "speech/voice/async_task.h"
#include "speech/voice/qt_awaiters.h"

namespace kavro {

// The value of a QFuture from the rest of the application, awaited on the event loop; its
// failure is rethrown.
template <class T>
Async<T> awaitFuture(QFuture<T> future) {
    QFutureWatcher<T> watcher;
    auto finished = nextSignal(&watcher, &QFutureWatcherBase::finished);
    watcher.setFuture(future);
    if (!future.isFinished()) co_await finished;
    co_return future.result();
}

}  // namespace kavro

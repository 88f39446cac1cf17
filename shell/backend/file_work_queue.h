#pragma once

#include <QFuture>
#include <QObject>
#include <QThreadPool>
#include <atomic>
#include <functional>

#include "media/tools/background_task.h"

namespace kavro {

// Runs file work (reads, flushed writes) off the UI thread, one job after another in the order the
// jobs were queued: a slow disk or a network folder never freezes the window, and two saves of one
// file land in the order they were asked for. A job's future finishes on the worker: continue it
// with a context object (`then(widget, …)`) to come back to the UI thread. Jobs still queued when
// the queue goes are finished first, so nothing queued is lost.
class FileWorkQueue {
public:
    FileWorkQueue();
    ~FileWorkQueue();

    FileWorkQueue(const FileWorkQueue&) = delete;
    FileWorkQueue& operator=(const FileWorkQueue&) = delete;

    // The job's result, or what it threw, becomes the future's.
    template <typename T, typename Work>
    QFuture<T> run(Work work) {
        ++unfinished_;
        return runInBackground<T>(pool_, [this, work = std::move(work)]() mutable {
            const JobEnd end{unfinished_};
            return work();
        });
    }

    // Calls `done` once every job queued before this call has finished: at once when none is left,
    // else later on the context's thread (never when the context is gone by then).
    void whenIdle(QObject* context, std::function<void()> done);

private:
    // Counts a job out however it ends, returned or thrown.
    struct JobEnd {
        std::atomic<int>& unfinished;
        ~JobEnd() { --unfinished; }
    };

    std::atomic<int> unfinished_ = 0;
    QThreadPool pool_;
};

}  // namespace kavro

#include "shell/backend/file_work_queue.h"

namespace kavro {

FileWorkQueue::FileWorkQueue() {
    // One worker keeps the jobs in order; it stays so that a burst of saves does not restart it.
    pool_.setMaxThreadCount(1);
    pool_.setExpiryTimeout(-1);
}

FileWorkQueue::~FileWorkQueue() { pool_.waitForDone(); }

void FileWorkQueue::whenIdle(QObject* context, std::function<void()> done) {
    if (unfinished_ == 0) return done();
    // The one worker reaches this empty job only after every earlier one.
    run<void>([] {}).then(context, [done = std::move(done)] { done(); });
}

}  // namespace kavro

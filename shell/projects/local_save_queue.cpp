#include "shell/projects/local_save_queue.h"

namespace kavro {

QFuture<void> LocalSaveQueue::enqueue(std::function<void()> write) {
    QFuture<void> run = tail_.then(QtFuture::Launch::Async, [write = std::move(write)] { write(); });
    tail_ = run.onFailed([] {});
    return run;
}

}  // namespace kavro

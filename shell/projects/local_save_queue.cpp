#include "shell/projects/local_save_queue.h"

#include <memory>

#include <QPromise>

namespace kavro {

QFuture<void> LocalSaveQueue::enqueue(std::function<void()> write) {
    // The caller's future is its own: the chain of writes keeps the tail's single continuation.
    auto result = std::make_shared<QPromise<void>>();
    result->start();
    tail_ = tail_.then(QtFuture::Launch::Async, [write = std::move(write), result] {
        try {
            write();
        } catch (...) {
            result->setException(std::current_exception());
        }
        result->finish();
    });
    return result->future();
}

}  // namespace kavro

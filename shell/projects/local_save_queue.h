#pragma once

#include <functional>

#include <QFuture>

namespace kavro {

// Runs local-copy writes one after another, off the UI thread, in the order they were queued. A
// failed write reaches its own caller and does not stop the next one.
class LocalSaveQueue {
public:
    QFuture<void> enqueue(std::function<void()> write);
    // Completes when the last queued write has finished.
    QFuture<void> tail() const { return tail_; }

private:
    QFuture<void> tail_ = QtFuture::makeReadyFuture();
};

}  // namespace kavro

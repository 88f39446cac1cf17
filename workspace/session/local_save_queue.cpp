/*
 * Holds waiting writes in a queue and passes them to the writer from the front; the callback of a
 * finished write reports the result and takes up the next.
 */
#include "workspace/session/local_save_queue.h"

namespace kavro {

std::shared_ptr<LocalSaveQueue> LocalSaveQueue::create(std::shared_ptr<LocalCopyWriter> writer) {
    return std::shared_ptr<LocalSaveQueue>(new LocalSaveQueue(std::move(writer)));
}

void LocalSaveQueue::queueLocalSave(LocalCopyRequest request, LocalWriteDone done) {
    if (!writer_) {
        if (done) done(QStringLiteral("no local copy writer"));
        return;
    }
    waiting_.push_back({std::move(request), std::move(done)});
    if (!writing_) writeNext();
}

void LocalSaveQueue::writeNext() {
    if (waiting_.empty()) return;
    writing_ = true;
    // This local ends with the function, so the writer's reference to the request is valid only
    // during the call.
    QueuedWrite write = std::move(waiting_.front());
    waiting_.pop_front();
    auto self = shared_from_this();
    writer_->writeLocalProjectCopy(
        write.request, [self, done = std::move(write.done)](const std::optional<QString>& failure) {
            self->writing_ = false;
            if (done) done(failure);
            self->writeNext();
        });
}

}  // namespace kavro

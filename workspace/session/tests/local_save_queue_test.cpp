/*
 * Drives the local save queue with a writer that holds its writes until the test finishes them, so
 * the moment between two writes can be observed. The cases cover the order of writes, a failure in
 * the middle, a queue whose owner lets go early, and a queue made without a writer.
 */
#include "workspace/session/local_save_queue.h"

#include <gtest/gtest.h>

#include "workspace/session/tests/session_fakes.h"

namespace kavro {
namespace {

LocalCopyRequest requestFor(qint64 revision) {
    return {"u1", "w1", "p1", revision, buildTimelineDocument({}), {}, true};
}

TEST(LocalSaveQueue, WritesOneAfterAnotherAndAFailureDoesNotStopTheNext) {
    auto writer = std::make_shared<test::HeldLocalCopyWriter>();
    auto queue = LocalSaveQueue::create(writer);
    std::vector<std::optional<QString>> outcomes(2);
    // The callback turns an absent failure into "ok", so an outcome that is still nullopt means
    // its write has not been reported yet.
    queue->queueLocalSave(requestFor(1),
                          [&](const std::optional<QString>& f) { outcomes[0] = f.value_or("ok"); });
    queue->queueLocalSave(requestFor(2),
                          [&](const std::optional<QString>& f) { outcomes[1] = f.value_or("ok"); });
    ASSERT_EQ(writer->requests.size(), 1u);  // the second waits for the first
    writer->finishNext(QStringLiteral("disque plein"));
    EXPECT_EQ(outcomes[0], QStringLiteral("disque plein"));
    ASSERT_EQ(writer->requests.size(), 2u);
    EXPECT_EQ(writer->requests[1].revision, 2);
    writer->finishNext();
    EXPECT_EQ(outcomes[1], QStringLiteral("ok"));
    EXPECT_TRUE(queue->isIdle());
}

TEST(LocalSaveQueue, QueuedWritesOutliveTheirQueueOwner) {
    auto writer = std::make_shared<test::HeldLocalCopyWriter>();
    int finished = 0;
    {
        auto queue = LocalSaveQueue::create(writer);
        queue->queueLocalSave(requestFor(1), [&](const auto&) { ++finished; });
        queue->queueLocalSave(requestFor(2), [&](const auto&) { ++finished; });
    }
    // Ending the first write must hand over the second although the owner's handle is gone;
    // otherwise the next finishNext() would take the front of an empty deque.
    writer->finishNext();
    writer->finishNext();
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(writer->requests.size(), 2u);
}

TEST(LocalSaveQueue, WithoutAWriterEveryWriteFails) {
    auto queue = LocalSaveQueue::create(nullptr);
    bool failed = false;
    queue->queueLocalSave(requestFor(1), [&](const std::optional<QString>& f) { failed = f.has_value(); });
    EXPECT_TRUE(failed);
    EXPECT_TRUE(queue->isIdle());
}

}  // namespace
}  // namespace kavro

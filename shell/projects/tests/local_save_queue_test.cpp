/*
 * Checks that the queue runs its writes one at a time in the order they were enqueued, and that a
 * write's exception reaches its own future without stopping the writes behind it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "shell/backend/testing/future_wait.h"
#include "shell/backend/testing/qt_application.h"
#include "shell/projects/local_save_queue.h"

namespace kavro {
namespace {

TEST(LocalSaveQueue, WritesRunInOrderAndAFailureStopsOnlyItself) {
    testing::ensureCoreApplication();
    LocalSaveQueue queue;
    std::vector<int> order;
    std::atomic<int> running{0};
    auto write = [&](int n, bool fails) {
        // n and fails are copied because write's parameters are gone by the time the job runs.
        return [&, n, fails] {
            EXPECT_EQ(running.fetch_add(1), 0) << "writes never overlap";
            order.push_back(n);
            running.fetch_sub(1);
            if (fails) {
                throw std::runtime_error("disk full");
            }
        };
    };
    QFuture<void> first = queue.enqueue(write(1, true));
    QFuture<void> second = queue.enqueue(write(2, false));
    QFuture<void> third = queue.enqueue(write(3, false));
    EXPECT_THROW(testing::awaitFuture(first), std::runtime_error);
    EXPECT_NO_THROW(testing::awaitFuture(second));
    EXPECT_NO_THROW(testing::awaitFuture(third));
    // order has no lock, so it is read once the tail has ended.
    testing::awaitFuture(queue.tail());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace kavro

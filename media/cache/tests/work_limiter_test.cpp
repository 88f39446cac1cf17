/*
 * Checks the queue that bounds how many jobs run at once, and the sharing of one result among
 * several askers. The jobs return futures that the test finishes itself, so the order of events is
 * fixed and no timing is involved.
 */
#include "media/cache/work_limiter.h"

#include <gtest/gtest.h>

#include <QPromise>

#include "platform/testing/qt_await.h"

namespace kavro {
namespace {

// Jobs whose end the test decides.
struct ManualJobs {
    // In order of start, not of request. Holding the promises keeps the futures open, since
    // destroying an unfinished QPromise cancels its future.
    std::vector<std::shared_ptr<QPromise<int>>> started;
    // The returned job refers to this object, which must outlive each call of it.
    std::function<QFuture<int>()> job() {
        return [this] {
            auto promise = std::make_shared<QPromise<int>>();
            promise->start();
            started.push_back(promise);
            return promise->future();
        };
    }
    void succeed(std::size_t index, int value) {
        // finish() is what completes the future and lets the limiter move on.
        started[index]->addResult(value);
        started[index]->finish();
    }
    void fail(std::size_t index) {
        started[index]->setException(std::make_exception_ptr(std::runtime_error("job failed")));
        started[index]->finish();
    }
};

TEST(WorkLimiter, RunsAtMostTheMaximumAndQueuesTheRestInOrder) {
    WorkLimiter limiter(2);
    ManualJobs jobs;
    std::vector<QFuture<int>> results;
    // Two jobs start inside run() itself; the other three wait.
    for (int i = 0; i < 5; ++i) results.push_back(limiter.run(jobs.job()));
    EXPECT_EQ(jobs.started.size(), 2u);
    EXPECT_EQ(limiter.running(), 2);
    EXPECT_EQ(limiter.waiting(), 3);

    jobs.succeed(1, 11);
    EXPECT_EQ(jobs.started.size(), 3u);  // the first waiter took the freed place
    EXPECT_EQ(limiter.running(), 2);
    EXPECT_EQ(testing::await(results[1]), 11);

    // A failure frees the place just as a success does, and its exception reaches that caller
    // alone.
    jobs.fail(0);
    EXPECT_EQ(jobs.started.size(), 4u);
    EXPECT_THROW(testing::await(results[0]), std::runtime_error);

    // The end of job 2 starts the fifth and last job, so after job 3 ends only that one runs.
    jobs.succeed(2, 12);
    jobs.succeed(3, 13);
    EXPECT_EQ(jobs.started.size(), 5u);
    EXPECT_EQ(limiter.running(), 1);
    jobs.succeed(4, 14);
    EXPECT_EQ(limiter.running(), 0);
    EXPECT_EQ(limiter.waiting(), 0);
    EXPECT_EQ(testing::await(results[4]), 14);
}

// With a single place, the second job could never run if the throw kept it taken. The throw comes
// out of the future, not out of run().
TEST(WorkLimiter, AJobThatThrowsAtStartStillFreesItsPlace) {
    WorkLimiter limiter(1);
    auto failing = limiter.run<int>([]() -> QFuture<int> { throw std::runtime_error("no start"); });
    auto next = limiter.run<int>([] { return QtFuture::makeReadyFuture(7); });
    EXPECT_THROW(testing::await(failing), std::runtime_error);
    EXPECT_EQ(testing::await(next), 7);
    EXPECT_EQ(limiter.running(), 0);
}

TEST(SharedOutcome, EveryAskerGetsTheOneResult) {
    QPromise<int> work;
    work.start();
    SharedOutcome<int> shared(work.future());
    // A QFuture takes one continuation, so each asker needs a future of its own; both must then
    // fire.
    auto first = shared.share();
    auto second = shared.share();
    int continued = 0;
    first.then([&](int) { ++continued; });
    second.then([&](int) { ++continued; });
    work.addResult(42);
    work.finish();
    EXPECT_EQ(continued, 2);
    // Asking after the end still gives the result.
    EXPECT_EQ(testing::await(shared.share()), 42);
}

}  // namespace
}  // namespace kavro

#include "shell/backend/file_work_queue.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <stdexcept>

#include "platform/testing/qt_await.h"
#include "platform/testing/test_application.h"
#include "shell/backend/durable_file.h"

namespace kavro {
namespace {

using testing::await;
using testing::waitUntil;

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FileWorkQueueTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ensureTestApplication<QCoreApplication>(); }
    // Lets the worker go on past a job that waits on the latch; a failing test opens it too, so
    // the queue's end does not wait forever.
    void TearDown() override { latch.release(100); }

    QTemporaryDir folder;
    QSemaphore latch;
    QObject context;
};

// A write held on a slow disk (here: a latch) leaves the caller's event loop running: a timer fires
// while the write waits, and the answer comes back on the caller's thread once it ends.
TEST_F(FileWorkQueueTest, AHeldWriteLeavesTheEventLoopRunningAndAnswersOnTheCallersThread) {
    FileWorkQueue queue;
    const QString path = folder.filePath("project.kavro");
    QFuture<void> write = queue.run<void>([&] {
        latch.acquire();
        writeFileDurably(path, "saved");
    });
    QThread* answeredOn = nullptr;
    QFuture<void> answered = write.then(&context, [&] { answeredOn = QThread::currentThread(); });

    bool timerFired = false;
    QTimer::singleShot(0, &context, [&] { timerFired = true; });
    ASSERT_TRUE(waitUntil([&] { return timerFired; }));
    EXPECT_FALSE(write.isFinished());
    EXPECT_EQ(answeredOn, nullptr);

    latch.release();
    await(answered);
    EXPECT_EQ(answeredOn, QThread::currentThread());
    EXPECT_EQ(contentOf(path), "saved");
}

// Two saves of one file asked for in a row land in that order, even when the first one is slow.
TEST_F(FileWorkQueueTest, TwoSavesInARowLandInOrder) {
    FileWorkQueue queue;
    const QString path = folder.filePath("project.kavro");
    // Read back on the worker right after each write: the UI thread's continuations may run only
    // once both writes are done.
    std::vector<QByteArray> landed;
    for (const QByteArray& content : {QByteArray("first"), QByteArray("second")}) {
        queue.run<void>([&, content] {
            if (content == "first") latch.acquire();
            writeFileDurably(path, content);
            landed.push_back(contentOf(path));
        });
    }
    bool idle = false;
    queue.whenIdle(&context, [&] { idle = true; });
    QTimer::singleShot(0, &context, [&] { latch.release(); });
    ASSERT_TRUE(waitUntil([&] { return idle; }));
    EXPECT_EQ(landed, (std::vector<QByteArray>{"first", "second"}));
    EXPECT_EQ(contentOf(path), "second");
}

TEST_F(FileWorkQueueTest, WhatAJobThrowsIsItsFuturesFailure) {
    FileWorkQueue queue;
    QFuture<int> read = queue.run<int>([]() -> int { throw std::runtime_error("cannot read"); });
    EXPECT_THROW(await(read), std::runtime_error);
    EXPECT_EQ(await(queue.run<int>([] { return 7; })), 7);  // the next job still runs
}

// A queue that goes (the window closing) first finishes what was queued: no save is dropped.
TEST_F(FileWorkQueueTest, QueuedWritesAreFinishedWhenTheQueueGoes) {
    const QString path = folder.filePath("last.kavro");
    {
        FileWorkQueue queue;
        queue.run<void>([&] { writeFileDurably(path, "one"); });
        queue.run<void>([&] { writeFileDurably(path, "two"); });
    }
    EXPECT_EQ(contentOf(path), "two");
}

}  // namespace
}  // namespace kavro

#pragma once

// One Qt application object for a whole test program, and a way to let queued work run.
// Include it in exactly one source file of a test target.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>
#include <memory>

namespace kavro::testing {

template <typename App>
class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { app_ = std::make_unique<App>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[8] = "test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<App> app_;
};

// Runs the event loop until the condition holds; false if it still fails after the bound.
inline bool processEventsUntil(const std::function<bool()>& condition, int boundMs = 5000) {
    QDeadlineTimer deadline(boundMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

inline void processPendingEvents() {
    for (int round = 0; round < 5; ++round) QCoreApplication::processEvents();
}

}  // namespace kavro::testing

#define KAVRO_QT_TEST_APPLICATION(AppType)                        \
    static ::testing::Environment* const kavroQtTestEnvironment = \
        ::testing::AddGlobalTestEnvironment(new ::kavro::testing::QtApplicationEnvironment<AppType>)

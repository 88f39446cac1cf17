/*
 * Checks how LoginThrottle turns recorded failures into waiting times, counted separately for the
 * account and for the client address. The clock is a plain number that only the tests move, so
 * each wait can be compared to the exact millisecond.
 */
#include "backend/login_throttle.h"

#include <gtest/gtest.h>

namespace kavro::backend {
namespace {

class LoginThrottleTest : public ::testing::Test {
protected:
    void failTimes(int times, const QString& account, const QString& address = "127.0.0.1") {
        for (int i = 0; i < times; ++i) throttle.recordFailure(account, address);
    }

    qint64 now = 0;
    LoginThrottle throttle{ThrottleSettings{5, 30'000, 120'000, 30, 60'000}, [this] { return now; }};
};

TEST_F(LoginThrottleTest, AnAccountWaitsAfterFiveFailuresAndLongerAfterEachMore) {
    failTimes(4, "ana@example.com");
    EXPECT_EQ(throttle.waitBeforeTrying("ana@example.com", "127.0.0.1"), 0);
    // The wait doubles from 30'000 with each failure after the fifth; the eighth would give
    // 240'000 but stops at the cap of 120'000.
    const struct {
        int failures;
        qint64 wait;
    } steps[] = {{5, 30'000}, {6, 60'000}, {7, 120'000}, {8, 120'000}};
    for (const auto& step : steps) {
        // Each failure comes from a new address and the question from yet another, so only the
        // account's count can cause the wait.
        failTimes(1, "ana@example.com", "10.0.0." + QString::number(step.failures));
        EXPECT_EQ(throttle.waitBeforeTrying("ana@example.com", "192.168.1.1"), step.wait) << step.failures;
    }
    EXPECT_EQ(throttle.waitBeforeTrying("bruno@example.com", "127.0.0.1"), 0);  // others are not held up
    now += 120'000;
    EXPECT_EQ(throttle.waitBeforeTrying("ana@example.com", "127.0.0.1"), 0);
    // Success clears the count: the four failures that follow are below five again.
    throttle.recordSuccess("ana@example.com");
    failTimes(4, "ana@example.com", "10.0.0.9");
    EXPECT_EQ(throttle.waitBeforeTrying("ana@example.com", "127.0.0.1"), 0);
}

// One address trying many accounts is held up once it has failed 30 times within the minute.
TEST_F(LoginThrottleTest, AnAddressWaitsAfterTooManyFailuresWithinTheWindow) {
    for (int i = 0; i < 29; ++i) {
        failTimes(1, QString("user-%1@example.com").arg(i), "10.1.1.1");
        now += 1000;
    }
    EXPECT_EQ(throttle.waitBeforeTrying("new@example.com", "10.1.1.1"), 0);
    failTimes(1, "user-29@example.com", "10.1.1.1");
    // The 30 failures lie between 0 and 29'000, so the wait lasts until the first is 60'000 old,
    // 31'000 from now.
    EXPECT_EQ(throttle.waitBeforeTrying("new@example.com", "10.1.1.1"), 60'000 - 29'000);
    EXPECT_EQ(throttle.waitBeforeTrying("new@example.com", "10.2.2.2"), 0);
    now += 60'000 - 29'000;  // the first failure leaves the window
    EXPECT_EQ(throttle.waitBeforeTrying("new@example.com", "10.1.1.1"), 0);
}

}  // namespace
}  // namespace kavro::backend

/*
 * Checks the shuttle on top of the real preview playback: forward presses change the playback
 * rate, while reverse has no playing player and moves the position back on a timer of its own. The
 * two exclude each other, so several tests start one while the other runs.
 */
#include "workspace/monitor/shuttle_control.h"

#include "workspace/monitor/tests/preview_fixture.h"

namespace kavro {
namespace {

// The shuttle is built from the base fixture's playback_ and timers_, which exist before it and
// outlive it. Both draw on the same timers_, so made.back() is the newest timer of either.
class ShuttleControlTest : public PreviewFixture {
protected:
    ShuttleControlTest() { load({mediaClip("c1", "a", 0, 0, 10000)}); }
    ShuttleControl shuttle_{*playback_, timers_.factory()};
};

TEST_F(ShuttleControlTest, ForwardPressesDoubleTheRateUpToEight) {
    std::vector<double> rates;
    for (int press = 0; press < 5; ++press) {
        shuttle_.shuttleForward();
        rates.push_back(preview_->rate());
    }
    // The first press only starts playback at 1; doubling begins with the second and stops at 8.
    EXPECT_EQ(rates, (std::vector<double>{1, 2, 4, 8, 8}));
    EXPECT_TRUE(preview_->isPlaying());
    shuttle_.shuttleStop();
    EXPECT_FALSE(preview_->isPlaying());
}

TEST_F(ShuttleControlTest, ReverseStepsBackEightyMillisecondsPerTickTimesItsSpeed) {
    preview_->seekPreview(100);
    shuttle_.shuttleReverse();
    EXPECT_EQ(shuttle_.reverseSpeed(), 1);
    FakeTimer& tick = *timers_.made.back();
    EXPECT_EQ(tick.interval, kReverseShuttleTickMs);
    tick.fire();
    // 100 - 80 = 20. The next tick would give -60, so it stops at 0 and ends the reverse.
    EXPECT_EQ(preview_->position(), 20);
    tick.fire();
    EXPECT_EQ(preview_->position(), 0);
    EXPECT_FALSE(shuttle_.isReversing());
    EXPECT_EQ(shuttle_.reverseSpeed(), 0);
}

TEST_F(ShuttleControlTest, ASecondReversePressDoublesTheReverseSpeed) {
    preview_->seekPreview(5000);
    shuttle_.shuttleReverse();
    shuttle_.shuttleReverse();
    EXPECT_EQ(shuttle_.reverseSpeed(), 2);
    timers_.made.back()->fire();
    // 5000 - 2 × 80 = 4840.
    EXPECT_EQ(preview_->position(), 4840);
}

TEST_F(ShuttleControlTest, ReverseAtTheStartStartsNoTimer) {
    shuttle_.shuttleReverse();
    EXPECT_FALSE(shuttle_.isReversing());
    // Either outcome will do: no timer made, or one that is not running.
    EXPECT_TRUE(timers_.made.empty() || !timers_.made.back()->isActive());
}

TEST_F(ShuttleControlTest, PlayPauseDuringReverseOnlyStopsTheReverse) {
    preview_->seekPreview(5000);
    shuttle_.shuttleReverse();
    // The first press only ends the reverse; playing takes a second one.
    shuttle_.togglePlayPause();
    EXPECT_FALSE(shuttle_.isReversing());
    EXPECT_FALSE(preview_->isPlaying());
    shuttle_.togglePlayPause();
    EXPECT_TRUE(preview_->isPlaying());
}

TEST_F(ShuttleControlTest, ForwardDuringReverseStopsItAndPlaysAtNormalSpeed) {
    preview_->seekPreview(5000);
    shuttle_.shuttleReverse();
    shuttle_.shuttleReverse();
    shuttle_.shuttleForward();
    EXPECT_FALSE(shuttle_.isReversing());
    EXPECT_TRUE(preview_->isPlaying());
    // The doubled reverse speed is not carried over to forward play.
    EXPECT_EQ(preview_->rate(), 1.0);
}

}  // namespace
}  // namespace kavro

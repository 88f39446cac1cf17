/*
 * Replaces real time in tests: the clock shows what the test writes into elapsed, and a timer
 * ticks only when the test calls fire().
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "workspace/editor/playback_timing.h"

namespace kavro {

class FakeClock final : public PlaybackClock {
public:
    qint64 elapsedMs() const override { return elapsed; }
    void restart() override {
        elapsed = 0;
        running = true;
    }
    // The elapsed time is kept; only restart() sets it back to 0.
    void stop() override { running = false; }
    bool isRunning() const override { return running; }

    qint64 elapsed = 0;
    bool running = false;
};

class FakeTimer final : public PeriodicTimer {
public:
    void start(int intervalMs, std::function<void()> tick) override {
        interval = intervalMs;
        tick_ = std::move(tick);
        active = true;
    }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    void fire() {
        // A stopped timer ignores fire(). The tick may stop its own timer, since stop() leaves the
        // callback in place.
        if (active) tick_();
    }

    int interval = 0;
    bool active = false;

private:
    std::function<void()> tick_;
};

// Hands out fake timers and keeps them reachable by the test.
struct FakeTimers {
    // Not owned: a pointer is valid only while the code that asked for the timer keeps it.
    std::vector<FakeTimer*> made;
    PeriodicTimerFactory factory() {
        // Captures this, so the FakeTimers must outlive each use of the factory.
        return [this] {
            auto timer = std::make_unique<FakeTimer>();
            made.push_back(timer.get());
            return timer;
        };
    }
};

}  // namespace kavro

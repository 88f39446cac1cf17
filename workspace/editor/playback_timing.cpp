/*
 * Implements the two timing interfaces over QElapsedTimer and QTimer and hands them out through
 * factories as interface pointers.
 */
#include "workspace/editor/playback_timing.h"

#include <QElapsedTimer>
#include <QTimer>

namespace kavro {
namespace {

class ElapsedPlaybackClock final : public PlaybackClock {
public:
    qint64 elapsedMs() const override {
        // While the timer runs stoppedAtMs_ is 0, because restart clears it; after a stop it alone
        // holds the reading.
        return timer_.isValid() ? timer_.elapsed() + stoppedAtMs_ : stoppedAtMs_;
    }
    void restart() override {
        stoppedAtMs_ = 0;
        timer_.start();
    }
    void stop() override {
        // Read before invalidating, or the time would be lost. Stopping at 1200 ms keeps 1200, and
        // a second stop changes nothing.
        stoppedAtMs_ = elapsedMs();
        timer_.invalidate();
    }
    bool isRunning() const override { return timer_.isValid(); }

private:
    QElapsedTimer timer_;
    qint64 stoppedAtMs_ = 0;
};

class QtPeriodicTimer final : public PeriodicTimer {
public:
    QtPeriodicTimer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // Calling an empty std::function would throw.
            if (tick_) tick_();
        });
    }
    void start(int intervalMs, std::function<void()> tick) override {
        tick_ = std::move(tick);
        timer_.start(intervalMs);
    }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> tick_;
};

}  // namespace

std::unique_ptr<PlaybackClock> makeElapsedPlaybackClock() { return std::make_unique<ElapsedPlaybackClock>(); }
std::unique_ptr<PeriodicTimer> makeQtPeriodicTimer() { return std::make_unique<QtPeriodicTimer>(); }

}  // namespace kavro

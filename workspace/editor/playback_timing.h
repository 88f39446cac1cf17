#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>

namespace kavro {

// The stopwatch of preview playback, behind an interface so tests move time by hand.
class PlaybackClock {
public:
    virtual ~PlaybackClock() = default;
    virtual qint64 elapsedMs() const = 0;
    // From zero; running afterwards.
    virtual void restart() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
};

// A repeating UI-thread timer, behind an interface so tests fire its ticks by hand.
class PeriodicTimer {
public:
    virtual ~PeriodicTimer() = default;
    virtual void start(int intervalMs, std::function<void()> tick) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

using PeriodicTimerFactory = std::function<std::unique_ptr<PeriodicTimer>()>;

std::unique_ptr<PlaybackClock> makeElapsedPlaybackClock();
std::unique_ptr<PeriodicTimer> makeQtPeriodicTimer();

}  // namespace kavro

#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace kavro {

// A timer that runs its callback once, after a delay; starting it again replaces the pending run.
// The session takes one so tests can drive its save timer by hand.
class OneShotTimer {
public:
    virtual ~OneShotTimer() = default;
    virtual void start(std::chrono::milliseconds delay, std::function<void()> callback) = 0;
    virtual void cancel() = 0;
    virtual bool isActive() const = 0;
};

// The real timer, on the Qt event loop of the thread that made it.
std::unique_ptr<OneShotTimer> makeQtOneShotTimer();

}  // namespace kavro

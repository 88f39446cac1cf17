#pragma once

#include <memory>

#include "workspace/editor/playback_timing.h"
#include "workspace/monitor/preview_playback.h"

namespace kavro {

inline constexpr int kReverseShuttleTickMs = 80;

// The speed after `speed` in 1, 2, 4, 8, staying at 8; 1 for a speed not in the list.
int nextShuttleSpeed(int speed);

// The play/pause and J, K, L keys: forward playback at 1, 2, 4 or 8 times, and reverse playback by
// steps of 80 ms times the reverse speed on its own timer.
class ShuttleControl {
public:
    ShuttleControl(PreviewPlayback& playback, PeriodicTimerFactory makeTimer = makeQtPeriodicTimer);

    int reverseSpeed() const { return reverseSpeed_; }
    bool isReversing() const { return reverseTimer_ && reverseTimer_->isActive(); }

    void togglePlayPause();
    void shuttleForward();
    void shuttleStop();
    void shuttleReverse();
    void reverseShuttleTick();
    void stopRewindTimer();

private:
    PreviewPlayback& playback_;
    PreviewController& preview_;
    PeriodicTimerFactory makeTimer_;
    std::unique_ptr<PeriodicTimer> reverseTimer_;
    int reverseSpeed_ = 0;
};

}  // namespace kavro

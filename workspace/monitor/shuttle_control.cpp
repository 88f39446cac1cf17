/*
 * Turns the shuttle keys into calls on the playback and the preview. Forward speeds are playback
 * rates, while reverse has no playing media: a timer seeks the paused preview backwards step by
 * step. reverseSpeed_ is 0 whenever no reverse run is on, and stopRewindTimer resets it together
 * with the timer.
 */
#include "workspace/monitor/shuttle_control.h"

#include <algorithm>
#include <cmath>

namespace kavro {

int nextShuttleSpeed(int speed) {
    switch (speed) {
        case 1:
            return 2;
        case 2:
            return 4;
        case 4:
        case 8:
            return 8;
        default:
            return 1;
    }
}

ShuttleControl::ShuttleControl(PreviewPlayback& playback, PeriodicTimerFactory makeTimer)
    : playback_(playback), preview_(playback.preview()), makeTimer_(std::move(makeTimer)) {}

void ShuttleControl::stopRewindTimer() {
    // Stopped, not destroyed: this may run inside the timer's own tick.
    if (reverseTimer_) reverseTimer_->stop();
    reverseSpeed_ = 0;
}

void ShuttleControl::togglePlayPause() {
    const bool wasReversing = reverseSpeed_ != 0;
    stopRewindTimer();
    // During a reverse run the key only halts it; a second press starts playback.
    if (!wasReversing) playback_.togglePreviewPlayback();
}

void ShuttleControl::shuttleForward() {
    // Worked out before stopRewindTimer clears reverseSpeed_. Playing at rate 2 gives 4; from a
    // stop or from reverse it gives 1.
    const int speed = !preview_.isPlaying() || reverseSpeed_ != 0
                          ? 1
                          : nextShuttleSpeed(static_cast<int>(std::lround(preview_.rate())));
    stopRewindTimer();
    if (!preview_.isPlaying()) playback_.togglePreviewPlayback();
    // Tested again, since the toggle may not have started playback.
    if (preview_.isPlaying()) playback_.setPreviewRate(speed);
}

void ShuttleControl::shuttleStop() {
    stopRewindTimer();
    if (preview_.isPlaying()) playback_.stopPreview();
}

void ShuttleControl::shuttleReverse() {
    // The reverse steps start from 1 and then run 2, 4, 8.
    const int speed = reverseSpeed_ < 1 ? 1 : nextShuttleSpeed(reverseSpeed_);
    if (preview_.isPlaying()) playback_.stopPreview();
    if (preview_.position() <= 0) return;
    reverseSpeed_ = speed;
    // A running timer is left alone: its tick reads reverseSpeed_ anew and so takes up the higher
    // speed.
    if (!isReversing()) {
        if (!reverseTimer_) reverseTimer_ = makeTimer_();
        reverseTimer_->start(kReverseShuttleTickMs, [this] { reverseShuttleTick(); });
    }
}

void ShuttleControl::reverseShuttleTick() {
    if (preview_.isPlaying()) {
        stopRewindTimer();
        return;
    }
    // At speed 4 a tick goes back 320 ms; from 200 ms that reaches -120, so the preview seeks to 0
    // and the run ends.
    const std::int64_t reached =
        preview_.position() - static_cast<std::int64_t>(reverseSpeed_) * kReverseShuttleTickMs;
    preview_.seekPreview(std::max<std::int64_t>(reached, 0));
    if (reached < 1) stopRewindTimer();
}

}  // namespace kavro

/*
 * Drives starting, stopping, stepping and rate changes across a PreviewController, which holds the
 * playhead, flags and clock, and a PreviewPlayerPool, which holds the players. Playback begins
 * with a synchronisation while still paused; startPlayback then sets the clock base and starts the
 * tick timer kept here. Each tick moves the playhead and refreshes the preview, until the end of
 * the montage stops it.
 */
#include "workspace/monitor/preview_playback.h"

#include <algorithm>
#include <cmath>

namespace kavro {
namespace {

constexpr double kFramesPerSecond = 30.0;

}  // namespace

PreviewPlayback::PreviewPlayback(PreviewController& preview, PreviewPlayerPool& players,
                                 PeriodicTimerFactory makeTimer, QObject* parent)
    : QObject(parent), preview_(preview), players_(players), makeTimer_(std::move(makeTimer)) {}

void PreviewPlayback::notify() {
    if (!preview_.isDisposed()) emit changed();
}

// settled, when given, runs last on both paths: at once after a plain stop, and after the players
// are disposed of for a release.
void PreviewPlayback::stopPreview(bool release, std::function<void()> settled) {
    preview_.setPlaying(false);
    preview_.clock().stop();
    if (tickTimer_) tickTimer_->stop();
    if (!release) {
        players_.pauseAll();
        notify();
        if (settled) settled();
        return;
    }
    preview_.setReleased(true);
    players_.whenSyncDone(preview_, [this, settled = std::move(settled)] {
        players_.pauseAll();
        players_.disposeAll();
        notify();
        if (settled) settled();
    });
}

void PreviewPlayback::togglePreviewPlayback() {
    if (preview_.isPlaying()) {
        stopPreview();
        return;
    }
    if (preview_.document().clips().empty()) return;
    preview_.setReleased(false);
    preview_.setRate(1.0);
    if (preview_.position() >= timelineDuration(preview_.document())) preview_.seekPreview(0);
    players_.syncPreviewPlayers(preview_);
    players_.whenSyncDone(preview_, [this] { startPlayback(); });
}

void PreviewPlayback::startPlayback() {
    if (preview_.isDisposed()) return;
    preview_.setPlaying(true);
    // The base and the clock are reset together, since each tick adds the elapsed time to this
    // base.
    preview_.setClockBaseMs(preview_.position());
    preview_.clock().restart();
    if (tickTimer_) tickTimer_->stop();
    tickTimer_ = makeTimer_();
    tickTimer_->start(kPlaybackTickMs, [this] { advancePreviewClock(); });
    preview_.refreshPreview();
    notify();
}

void PreviewPlayback::advancePreviewClock() {
    const std::int64_t duration = timelineDuration(preview_.document());
    const std::int64_t reached =
        preview_.clockBaseMs() +
        std::llround(static_cast<double>(preview_.clock().elapsedMs()) * preview_.rate());
    // An overshoot is clamped for the playhead but still ends playback: with a duration of 5000
    // ms, a tick that reaches 5020 sets 5000 and stops.
    preview_.setPosition(std::clamp<std::int64_t>(reached, 0, duration));
    preview_.refreshPreview();
    if (reached >= duration) stopPreview();
}

void PreviewPlayback::setPreviewRate(double rate) {
    if (preview_.isPlaying()) {
        // Without a new base, 2000 ms played at rate 1 would count as 4000 once the rate became 2,
        // and the playhead would jump.
        preview_.setClockBaseMs(preview_.position());
        preview_.clock().restart();
    }
    preview_.setRate(rate);
    players_.setRateOnAll(rate);
    notify();
}

void PreviewPlayback::stepPreviewByFrames(int frames) {
    // Stopped first so that no tick moves the playhead as well; from 1000 ms, one frame forward is
    // frame 31, at 1033 ms.
    stopPreview();
    const std::int64_t frame =
        std::llround(static_cast<double>(preview_.position()) * kFramesPerSecond / 1000.0);
    preview_.seekPreview(std::llround(static_cast<double>(frame + frames) * 1000.0 / kFramesPerSecond));
}

void PreviewPlayback::setPreviewResolutionScale(double factor) {
    if (preview_.isDisposed()) return;
    preview_.setResolutionFactor(factor);
    players_.resizeVideoOutputs(factor);
    notify();
}

void PreviewPlayback::disposePreviewController() {
    if (preview_.isDisposed()) return;
    preview_.dispose();
    if (tickTimer_) tickTimer_->stop();
    players_.whenSyncDone(preview_, [this] { players_.disposeAll(); });
}

}  // namespace kavro

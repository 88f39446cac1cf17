/*
 * Keeps the previewed document, playhead and clock consistent, then passes itself to the player
 * sync. A new timeline or a seek first settles the position and seek generation, then syncs, and
 * emits changed() last.
 */
#include "workspace/editor/preview_controller.h"

#include <algorithm>

namespace kavro {

PreviewController::PreviewController(std::shared_ptr<PreviewPlayerSync> playerSync,
                                     std::unique_ptr<PlaybackClock> clock, QObject* parent)
    : QObject(parent),
      playerSync_(std::move(playerSync)),
      clock_(std::move(clock)),
      document_(buildTimelineDocument({})) {}

bool hasMovedClip(const ClipsById& previous, const TimelineClip& clip) {
    const auto found = previous.find(clip.id);
    return found != previous.end() &&
           (found->second->startMs != clip.startMs || found->second->atMs != clip.atMs);
}

void PreviewController::setPreviewTimeline(const TimelineDocument& document, const MediaPaths& mediaPaths) {
    // These pointers lead into the old document's clips, so the comparison must finish before
    // document_ is replaced below.
    ClipsById previous;
    for (const auto& clip : document_.clips()) previous.emplace(clip.id, &clip);
    const auto& clips = document.clips();
    if (std::any_of(clips.begin(), clips.end(),
                    [&](const TimelineClip& c) { return hasMovedClip(previous, c); })) {
        ++seekGeneration_;
    }
    document_ = document;
    mediaPaths_ = mediaPaths;
    const std::int64_t end = timelineDuration(document_);
    // With the playhead at 8000 and a new duration of 5000, it moves to 5000.
    if (position_ > end) setPosition(end);
    refreshPreview();
    notify();
}

void PreviewController::setPosition(std::int64_t ms) {
    if (position_ == ms) return;
    position_ = ms;
    if (!disposed_) emit positionChanged(ms);
}

void PreviewController::refreshPreview() {
    // Released players are not synced, which is why seekPreview clears the flag before it
    // refreshes.
    if (released_) return;
    stale_ = true;
    if (playerSync_) playerSync_->syncPreviewPlayers(*this);
}

void PreviewController::seekPreview(std::int64_t ms) {
    released_ = false;
    setPosition(std::clamp<std::int64_t>(ms, 0, timelineDuration(document_)));
    ++seekGeneration_;
    // Taken after clamping, so the base is the position really reached. A stopped clock stays
    // stopped.
    clockBaseMs_ = position_;
    if (clock_->isRunning()) clock_->restart();
    refreshPreview();
    notify();
}

void PreviewController::dispose() {
    disposed_ = true;
    playing_ = false;
    clock_->stop();
}

void PreviewController::notify() {
    if (!disposed_) emit changed();
}

}  // namespace kavro

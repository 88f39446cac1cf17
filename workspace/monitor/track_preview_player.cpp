/*
 * Builds unloaded preview players and their default video settings.
 */
#include "workspace/monitor/track_preview_player.h"

namespace kavro {

std::shared_ptr<TrackPreviewPlayer> createTrackPreviewPlayer(const TimelineClip& clip,
                                                             const VideoOutputConfiguration& configuration,
                                                             const MediaPlayerFactory& factory) {
    auto entry = std::make_shared<TrackPreviewPlayer>();
    // After release() no smart pointer owns the player and the entry will not delete it: the
    // caller must give it an owner.
    entry->player = factory(clip.kind == ClipKind::video, configuration).release();
    return entry;
}

VideoOutputConfiguration defaultPlayerConfiguration() { return VideoOutputConfiguration{true, 1.0}; }

}  // namespace kavro

#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "document/timeline_clip.h"
#include "platform/player/media_player.h"

namespace kavro {

// One player of the preview, kept under the id of the clip it plays.
struct TrackPreviewPlayer {
    // Owned by the preview controller (its QObject child); never null.
    MediaPlayer* player = nullptr;
    std::optional<QString> loadedSource;
    // The seek generation at which it was last positioned; -1 forces a seek.
    qint64 positionedGeneration = -1;

    bool hasVideoOutput() const { return player->hasVideoOutput(); }
};

// Makes a player, with a video output when asked.
using MediaPlayerFactory = std::function<std::unique_ptr<MediaPlayer>(
    bool withVideoOutput, const VideoOutputConfiguration& configuration)>;

// A player for the clip: a video output for a video clip only, nothing loaded, never positioned.
std::shared_ptr<TrackPreviewPlayer> createTrackPreviewPlayer(const TimelineClip& clip,
                                                             const VideoOutputConfiguration& configuration,
                                                             const MediaPlayerFactory& factory);

// The one configuration of every video output: hardware decoding on, the scale at 1.0.
VideoOutputConfiguration defaultPlayerConfiguration();

}  // namespace kavro

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavro {

enum class TrackKind { video, audio };

std::string_view trackKindName(TrackKind kind);
std::optional<TrackKind> trackKindFromName(std::string_view name);

// One row of the timeline. A locked track refuses every edit of its clips.
struct TimelineTrack {
    std::string id;
    std::string label;
    TrackKind kind = TrackKind::video;
    bool muted = false;
    bool hidden = false;
    bool locked = false;

    bool operator==(const TimelineTrack&) const = default;
};

struct TrackChanges {
    std::optional<std::string> label{};
    std::optional<bool> muted{};
    std::optional<bool> hidden{};
    std::optional<bool> locked{};
};

// id and kind never change.
TimelineTrack copyTrackWith(const TimelineTrack& track, const TrackChanges& changes);

bool isVideoTrack(const TimelineTrack& track);

// V1, V2, A1, A2: the tracks of a new project.
const std::vector<TimelineTrack>& defaultTracks();

}  // namespace kavro

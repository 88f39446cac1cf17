/*
 * Maps track kinds to and from their text names, applies partial edits to a copy of a track and
 * supplies the starting set of tracks.
 */
#include "document/timeline_track.h"

#include "document/apply_if_given.h"

namespace kavro {

std::string_view trackKindName(TrackKind kind) { return kind == TrackKind::audio ? "audio" : "video"; }

// Names match exactly, case included; any other text gives nothing, which the timeline reader
// refuses as an unknown kind.
std::optional<TrackKind> trackKindFromName(std::string_view name) {
    if (name == "video") return TrackKind::video;
    if (name == "audio") return TrackKind::audio;
    return std::nullopt;
}

TimelineTrack copyTrackWith(const TimelineTrack& track, const TrackChanges& changes) {
    TimelineTrack copy = track;
    applyIfGiven(copy.label, changes.label);
    applyIfGiven(copy.muted, changes.muted);
    applyIfGiven(copy.hidden, changes.hidden);
    applyIfGiven(copy.locked, changes.locked);
    return copy;
}

bool isVideoTrack(const TimelineTrack& track) { return track.kind == TrackKind::video; }

const std::vector<TimelineTrack>& defaultTracks() {
    // Built on the first call; callers share this one list.
    static const std::vector<TimelineTrack> tracks{
        {"v1", "V1", TrackKind::video},
        {"v2", "V2", TrackKind::video},
        {"a1", "A1", TrackKind::audio},
        {"a2", "A2", TrackKind::audio},
    };
    return tracks;
}

}  // namespace kavro

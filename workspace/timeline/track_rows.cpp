/*
 * Turns a document's tracks into a vertical stack of rows and finds the row under a y position.
 * layoutTimelineRows takes the display order once, then walks it three times so that video rows,
 * linked audio lanes and audio rows form separate bands between the two new-track zones. Heights
 * come from the caller's lookup and are used as returned, without clampTrackHeight.
 */
#include "workspace/timeline/track_rows.h"

#include <algorithm>

#include "workspace/timeline/timeline_geometry.h"

namespace kavro {

std::string linkedAudioLaneKey(const std::string& trackId) { return trackId + "-audio"; }

double clampTrackHeight(double height) { return std::clamp(height, kMinTrackHeight, kMaxTrackHeight); }

std::vector<TimelineClip> linkedAudioClipsOnTrack(const TimelineDocument& document,
                                                  const std::string& trackId) {
    std::vector<TimelineClip> clips;
    for (const TimelineClip& clip : document.clips()) {
        if (clip.trackId == trackId && clip.kind == ClipKind::video && clip.volume > 0) clips.push_back(clip);
    }
    return clips;
}

bool hasLinkedAudioLane(const TimelineDocument& document, const std::string& trackId) {
    // Same test as linkedAudioClipsOnTrack; if the two diverge, a lane could appear with no clips,
    // or audible clips could lack a lane.
    return std::any_of(document.clips().begin(), document.clips().end(), [&](const TimelineClip& clip) {
        return clip.trackId == trackId && clip.kind == ClipKind::video && clip.volume > 0;
    });
}

std::vector<TimelineTrack> displayTrackOrder(const TimelineDocument& document) {
    std::vector<TimelineTrack> order;
    // Stepping back before reading keeps end() from being dereferenced and copes with no tracks.
    // V1, A1, V2, A2 gives V2, V1, A1, A2.
    for (auto it = document.tracks().end(); it != document.tracks().begin();) {
        --it;
        if (it->kind == TrackKind::video) order.push_back(*it);
    }
    for (const TimelineTrack& track : document.tracks()) {
        if (track.kind == TrackKind::audio) order.push_back(track);
    }
    return order;
}

namespace {

void stack(TimelineRows& rows, TimelineRowKind kind, std::optional<TimelineTrack> track, double height) {
    // The running total is this row's top, so it must grow only after the push.
    rows.rows.push_back(TimelineRow{kind, std::move(track), rows.totalHeight, height});
    rows.totalHeight += height;
}

}  // namespace

TimelineRows layoutTimelineRows(const TimelineDocument& document, const TrackHeightLookup& heightFor) {
    TimelineRows rows;
    const std::vector<TimelineTrack> order = displayTrackOrder(document);
    stack(rows, TimelineRowKind::newVideoZone, std::nullopt, kNewTrackZoneHeight);
    for (const TimelineTrack& track : order) {
        if (track.kind == TrackKind::video) stack(rows, TimelineRowKind::track, track, heightFor(track.id));
    }
    for (const TimelineTrack& track : order) {
        if (track.kind == TrackKind::video && hasLinkedAudioLane(document, track.id)) {
            // The suffixed key lets the lane's height differ from its video track's.
            stack(rows, TimelineRowKind::linkedAudio, track, heightFor(linkedAudioLaneKey(track.id)));
        }
    }
    for (const TimelineTrack& track : order) {
        if (track.kind == TrackKind::audio) stack(rows, TimelineRowKind::track, track, heightFor(track.id));
    }
    stack(rows, TimelineRowKind::newAudioZone, std::nullopt, kNewTrackZoneHeight);
    return rows;
}

const TimelineRow* rowAt(const TimelineRows& rows, double y) {
    for (const TimelineRow& row : rows.rows) {
        // The bottom edge is exclusive, so a shared boundary belongs to the lower row. The pointer
        // refers into `rows` and must not outlive it.
        if (y >= row.top && y < row.bottom()) return &row;
    }
    return nullptr;
}

}  // namespace kavro

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/timeline_document.h"

namespace kavro {

inline constexpr double kDefaultTrackHeight = 76.0;
inline constexpr double kMinTrackHeight = 40.0;
inline constexpr double kMaxTrackHeight = 160.0;

// The height key of a video track's linked audio lane.
std::string linkedAudioLaneKey(const std::string& trackId);
double clampTrackHeight(double height);

// The clips of the track whose kind is video and whose volume is above 0, in document order: the
// sound shown in the track's linked audio lane.
std::vector<TimelineClip> linkedAudioClipsOnTrack(const TimelineDocument& document,
                                                  const std::string& trackId);
bool hasLinkedAudioLane(const TimelineDocument& document, const std::string& trackId);

// Video tracks in reverse document order (the last one on top), then audio tracks in document order.
std::vector<TimelineTrack> displayTrackOrder(const TimelineDocument& document);

enum class TimelineRowKind { newVideoZone, track, linkedAudio, newAudioZone };

// One row of the lanes body, top to bottom.
struct TimelineRow {
    TimelineRowKind kind = TimelineRowKind::track;
    std::optional<TimelineTrack> track;  // the track, or the video track of a linked audio lane
    double top = 0.0;
    double height = 0.0;

    double bottom() const { return top + height; }
    bool operator==(const TimelineRow&) const = default;
};

struct TimelineRows {
    std::vector<TimelineRow> rows;
    double totalHeight = 0.0;
};

using TrackHeightLookup = std::function<double(const std::string& key)>;

// The new video track zone, the video rows, the linked audio lanes (same order as the video rows),
// the audio rows and the new audio track zone, stacked from 0.
TimelineRows layoutTimelineRows(const TimelineDocument& document, const TrackHeightLookup& heightFor);

// The row under y, or none outside the rows.
const TimelineRow* rowAt(const TimelineRows& rows, double y);

}  // namespace kavro

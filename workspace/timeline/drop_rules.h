#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "document/edit/clip_placement.h"
#include "document/timeline_document.h"
#include "workspace/timeline/timeline_drag_item.h"

namespace kavro {

// The placement rule of the edits (`acceptsClipKind`), and nothing while editing is refused.
bool canDropOnTrackLane(bool editingAllowed, const TimelineTrack& track, const TimelineDragItem& item);

// The same rule for the two zones that create a track.
bool canDropOnNewTrackZone(bool editingAllowed, bool audioZone, const TimelineDragItem& item);

// The start nearest to `wantedMs` that puts the item's start or end on an edge (0, the playhead, the
// starts and ends of the other clips), within `thresholdMs`; `wantedMs` when no edge is that near.
// Ties keep the earlier edge of that list.
std::int64_t snapDropTime(const TimelineDocument& document, std::int64_t wantedMs, std::int64_t lengthMs,
                          const std::optional<std::string>& excludedClipId, std::int64_t playheadMs,
                          std::int64_t thresholdMs);

// 10 px in ms at this scale: how close magnetism pulls.
std::int64_t magnetismThresholdMs(double pps);

// The first start at or after a wanted time where the item fits between the other clips of a
// track, the dragged clip aside (the edit core's free-place rule).
using FreeStartFinder =
    std::function<std::int64_t(const TimelineDocument&, std::string_view trackId, std::int64_t wantedMs,
                               std::int64_t lengthMs, std::optional<std::string_view> excludedClipId)>;

struct LaneDropContext {
    const TimelineDocument& document;
    std::string trackId;
    double pps = 0.0;
    bool magnetism = true;
    std::int64_t playheadMs = 0;
    FreeStartFinder firstFreeStart = firstFreeStartOnTrack;
};

// Where the item lands when released at `x` in the lane: the pointer time less the grab offset (not
// below 0), pulled to a nearby edge with magnetism on, then moved to the first free place.
std::int64_t laneDropTimeMs(const LaneDropContext& context, const TimelineDragItem& item, double x);

// Where an item dropped on a new-track zone starts: the pointer time less the grab offset, not below 0.
std::int64_t newTrackDropTimeMs(const TimelineDragItem& item, double x, double pps);

}  // namespace kavro

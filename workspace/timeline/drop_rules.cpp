/*
 * Decides whether a dragged item may land somewhere and at what time. For a lane, the pointer time
 * is first pulled to a near edge by snapDropTime and then passed to the context's firstFreeStart,
 * which has the last word. A new-track zone needs neither step. All functions only compute; the
 * document is left unchanged.
 */
#include "workspace/timeline/drop_rules.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "workspace/timeline/timeline_geometry.h"

namespace kavro {

bool canDropOnTrackLane(bool editingAllowed, const TimelineTrack& track, const TimelineDragItem& item) {
    return editingAllowed && acceptsClipKind(track, item.kind);
}

bool canDropOnNewTrackZone(bool editingAllowed, bool audioZone, const TimelineDragItem& item) {
    return editingAllowed && trackKindFor(item.kind) == (audioZone ? TrackKind::audio : TrackKind::video);
}

namespace {

std::vector<std::int64_t> snapEdges(const TimelineDocument& document,
                                    const std::optional<std::string>& excludedClipId,
                                    std::int64_t playheadMs) {
    std::vector<std::int64_t> edges;
    const auto add = [&edges](std::int64_t edge) {
        // Only repeats are dropped and the insertion order stays, because snapDropTime settles
        // ties by it.
        if (std::find(edges.begin(), edges.end(), edge) == edges.end()) edges.push_back(edge);
    };
    add(0);
    add(playheadMs);
    for (const TimelineClip& clip : document.clips()) {
        // The dragged clip's own edges are left out, or it would be pulled back to its old place.
        if (excludedClipId && clip.id == *excludedClipId) continue;
        add(clip.atMs);
        add(clipTimelineEnd(clip));
    }
    return edges;
}

}  // namespace

std::int64_t snapDropTime(const TimelineDocument& document, std::int64_t wantedMs, std::int64_t lengthMs,
                          const std::optional<std::string>& excludedClipId, std::int64_t playheadMs,
                          std::int64_t thresholdMs) {
    std::int64_t result = wantedMs;
    std::optional<std::int64_t> bestDistance;
    for (std::int64_t edge : snapEdges(document, excludedClipId, playheadMs)) {
        // The first candidate puts the item's start on the edge, the second its end: for an edge
        // at 5000 and a length of 2000 they are 5000 and 3000.
        for (std::int64_t candidate : {edge, edge - lengthMs}) {
            const std::int64_t distance = std::llabs(candidate - wantedMs);
            if (candidate < 0 || distance > thresholdMs) continue;
            // Only a strictly smaller distance wins, so the first of two equally near candidates
            // stays.
            if (bestDistance && distance >= *bestDistance) continue;
            bestDistance = distance;
            result = candidate;
        }
    }
    return result;
}

std::int64_t magnetismThresholdMs(double pps) { return pxToMs(10.0, pps); }

std::int64_t laneDropTimeMs(const LaneDropContext& context, const TimelineDragItem& item, double x) {
    std::int64_t wanted = std::max(pxToMs(x, context.pps) - item.grabOffsetMs, std::int64_t{0});
    if (context.magnetism) {
        wanted = snapDropTime(context.document, wanted, item.lengthMs, item.clipId, context.playheadMs,
                              magnetismThresholdMs(context.pps));
    }
    // The view points into the item's clipId, which outlives the call below; an item without a
    // clip excludes nothing.
    std::optional<std::string_view> excluded;
    if (item.clipId) excluded = *item.clipId;
    // The free-place search runs after snapping, so the result can lie away from the edge just
    // snapped to.
    return context.firstFreeStart(context.document, context.trackId, wanted, item.lengthMs, excluded);
}

std::int64_t newTrackDropTimeMs(const TimelineDragItem& item, double x, double pps) {
    return std::max(pxToMs(x, pps) - item.grabOffsetMs, std::int64_t{0});
}

}  // namespace kavro

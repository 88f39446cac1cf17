/*
 * Finds the timeline area under a dropped media item by asking the registered areas in turn, and
 * turns the point into a track and a time.
 */
#include "workspace/editor/timeline_drop_areas.h"

#include <algorithm>
#include <cmath>

namespace kavro {

void TimelineDropAreas::registerArea(const QString& key, TimelineDropArea area) {
    const auto found =
        std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == key; });
    // Replaced in place, so the area keeps its turn in the search; a new key goes to the end.
    if (found != entries_.end()) {
        found->second = std::move(area);
    } else {
        entries_.emplace_back(key, std::move(area));
    }
}

// Both key and owner must match, so an owner that goes away after another has registered under the
// same key cannot remove the newer area.
void TimelineDropAreas::removeArea(const QString& key, const void* owner) {
    std::erase_if(entries_, [&](const auto& e) { return e.first == key && e.second.owner == owner; });
}

std::optional<MediaDropTarget> TimelineDropAreas::dropTargetAt(const TimelineDocument& document,
                                                               QPointF globalPosition,
                                                               ClipKind mediaKind) const {
    const bool wantsAudio = trackKindFor(mediaKind) == TrackKind::audio;
    for (const auto& [key, area] : entries_) {
        if (area.audio != wantsAudio || !area.localPositionOf || !area.size) continue;
        const std::optional<QPointF> local = area.localPositionOf(globalPosition);
        if (!local) continue;
        const QSizeF size = area.size();
        if (local->x() < 0 || local->x() >= size.width() || local->y() < 0 || local->y() >= size.height())
            continue;
        if (area.trackId) {
            const TimelineTrack* track = findById(document.tracks(), *area.trackId);
            // A track that refuses the clip ends the whole search, so no area behind it can take
            // the drop. An id the document does not hold passes this check.
            if (track && !acceptsClipKind(*track, mediaKind)) return std::nullopt;
        }
        if (area.pixelsPerSecond <= 0) continue;
        // At 100 px per second, 250 px give 2500 ms.
        const auto ms = static_cast<std::int64_t>(std::llround(local->x() / area.pixelsPerSecond * 1000.0));
        return MediaDropTarget{area.trackId, std::max<std::int64_t>(ms, 0), area.newTrack};
    }
    return std::nullopt;
}

}  // namespace kavro

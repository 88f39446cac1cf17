#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/timeline_document.h"

namespace kavro {

// The shortest clip part any edit may leave, and the longest transition.
inline constexpr std::int64_t kMinEditPartMs = 34;
inline constexpr std::int64_t kMaxEditTransitionMs = 5000;

// Orders two clips by atMs, ascending: the comparator of every sort of clips by time.
bool compareClipsByStart(const TimelineClip& a, const TimelineClip& b);

// Where the clip with that id stands in the clip list. An absent id is a fault (std::out_of_range),
// which the edit gate reports with its generic message.
std::size_t clipIndexById(const SharedList<TimelineClip>& clips, std::string_view id);
const TimelineClip& clipById(const TimelineDocument& document, std::string_view id);

// Indexes of the clips of one track sorted by atMs; clips at one time keep their document order.
std::vector<std::size_t> trackClipIndexesByStart(const SharedList<TimelineClip>& clips,
                                                 std::string_view trackId);

// value within lowest..highest. Inverted bounds are a fault (std::logic_error), never a guess.
std::int64_t clampWithin(std::int64_t value, std::int64_t lowest, std::int64_t highest);

// The media item with that id; an absent id is a fault (std::out_of_range).
const ProjectAsset& assetById(const TimelineDocument& document, std::string_view id);

// Where the clip's source may end: the media item's duration, or the time limit for text and images.
std::int64_t sourceLimitOf(const TimelineDocument& document, const TimelineClip& clip);

// The lane builder's predicates: a clip shown on the lane of `trackId`, and the media item of a
// lane's clip (whose length limits its trims).
inline auto isClipInLane(std::string trackId) {
    return [trackId = std::move(trackId)](const TimelineClip& clip) { return clip.trackId == trackId; };
}
inline auto isAssetOfLaneClip(const TimelineClip& clip) {
    return [assetId = clip.assetId](const ProjectAsset& asset) { return asset.id == assetId; };
}

// The same clip with another id: what a split or a detach makes of a clip.
TimelineClip withNewId(TimelineClip clip, std::string id);

}  // namespace kavro

/*
 * Lookups, ordering and limits shared by the edit functions. Lookups by id throw when nothing
 * matches, so callers use the result without testing it.
 */
#include "document/edit/edit_support.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "document/time_limits.h"

namespace kavro {

bool compareClipsByStart(const TimelineClip& a, const TimelineClip& b) { return a.atMs < b.atMs; }

std::size_t clipIndexById(const SharedList<TimelineClip>& clips, std::string_view id) {
    const auto found =
        std::find_if(clips.begin(), clips.end(), [&](const TimelineClip& c) { return c.id == id; });
    if (found == clips.end()) throw std::out_of_range("no clip with id " + std::string(id));
    return static_cast<std::size_t>(found - clips.begin());
}

const TimelineClip& clipById(const TimelineDocument& document, std::string_view id) {
    // The reference points into the document's own clip list, so it must not be used after that
    // list is gone.
    return document.clips()[clipIndexById(document.clips(), id)];
}

std::vector<std::size_t> trackClipIndexesByStart(const SharedList<TimelineClip>& clips,
                                                 std::string_view trackId) {
    std::vector<std::size_t> indexes;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].trackId == trackId) indexes.push_back(i);
    }
    // Sorts positions rather than clips, so callers can index the original list with the result.
    // The comparator sees only atMs, which is why ties need a stable sort.
    std::stable_sort(indexes.begin(), indexes.end(),
                     [&](std::size_t a, std::size_t b) { return compareClipsByStart(clips[a], clips[b]); });
    return indexes;
}

std::int64_t clampWithin(std::int64_t value, std::int64_t lowest, std::int64_t highest) {
    // std::clamp has undefined behaviour when its bounds cross, so this test must precede it.
    if (lowest > highest) throw std::logic_error("clamp bounds are inverted");
    return std::clamp(value, lowest, highest);
}

const ProjectAsset& assetById(const TimelineDocument& document, std::string_view id) {
    const ProjectAsset* found = findById(document.assets(), id);
    if (found == nullptr) throw std::out_of_range("no media item with id " + std::string(id));
    return *found;
}

std::int64_t sourceLimitOf(const TimelineDocument& document, const TimelineClip& clip) {
    // Answers before the asset lookup, so text and image clips never reach assetById and its
    // exception.
    if (clip.kind == ClipKind::text || clip.kind == ClipKind::image) return kMaxTimelineMs;
    return assetById(document, clip.assetId).durationMs;
}

TimelineClip withNewId(TimelineClip clip, std::string id) {
    clip.id = std::move(id);
    return clip;
}

}  // namespace kavro

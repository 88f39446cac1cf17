#pragma once

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/shared_list.h"
#include "document/timeline_clip.h"

namespace kavro {

// The clips of each track by position on the timeline. The sort is stable, so clips at one position
// keep their document order and every refusal is the same for the same document.
class TrackOrder {
public:
    explicit TrackOrder(const SharedList<TimelineClip>& clips);

    // Indexes into the clip list, sorted by atMs; empty for a track without clips.
    const std::vector<std::size_t>& clipsOf(std::string_view trackId) const;
    // Where clip `index` stands among the clips of its track.
    std::size_t placeOf(std::size_t index) const { return place_[index]; }

private:
    std::unordered_map<std::string_view, std::vector<std::size_t>> byTrack_;
    std::vector<std::size_t> place_;
};

}  // namespace kavro

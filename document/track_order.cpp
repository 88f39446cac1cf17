/*
 * Groups clip indexes by track, sorts each group by atMs and records each clip's rank in its
 * group.
 */
#include "document/track_order.h"

#include <algorithm>

namespace kavro {

TrackOrder::TrackOrder(const SharedList<TimelineClip>& clips) : place_(clips.size(), 0) {
    // The keys view the clips' own trackId strings, so those must outlive this object.
    for (std::size_t i = 0; i < clips.size(); ++i) byTrack_[clips[i].trackId].push_back(i);
    for (auto& [track, indexes] : byTrack_) {
        std::stable_sort(indexes.begin(), indexes.end(),
                         [&](std::size_t a, std::size_t b) { return clips[a].atMs < clips[b].atMs; });
        // Clips at 500, 0 and 500 on one track get places 1, 0 and 2.
        for (std::size_t k = 0; k < indexes.size(); ++k) place_[indexes[k]] = k;
    }
}

const std::vector<std::size_t>& TrackOrder::clipsOf(std::string_view trackId) const {
    static const std::vector<std::size_t> none;
    const auto found = byTrack_.find(trackId);
    return found == byTrack_.end() ? none : found->second;
}

}  // namespace kavro

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "document/project_asset.h"
#include "document/timeline_clip.h"

namespace kavro {

// What every drag onto the timeline carries: a clip of the montage or a media item of the bin.
struct TimelineDragItem {
    ClipKind kind = ClipKind::video;
    std::optional<std::string> clipId;
    std::optional<std::string> assetId;
    std::int64_t lengthMs = 0;
    std::string label;
    // From the start of the dragged item to where it was grabbed; 0 for media items.
    std::int64_t grabOffsetMs = 0;

    bool operator==(const TimelineDragItem&) const = default;
};

// Also called the drag payload where the media bin builds it.
using TimelineDragPayload = TimelineDragItem;

TimelineDragItem dragItemForClip(const TimelineClip& clip, std::int64_t grabOffsetMs = 0);
// An image is placed 5 s long; other media for their whole duration.
TimelineDragItem dragItemForAsset(const ProjectAsset& asset);

}  // namespace kavro

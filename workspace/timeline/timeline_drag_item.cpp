/*
 * Builds the payload of a timeline drag from either a clip or a media item, filling just one of
 * the two ids so that a receiver can tell them apart.
 */
#include "workspace/timeline/timeline_drag_item.h"

#include "workspace/timeline/clip_tile_geometry.h"

namespace kavro {

TimelineDragItem dragItemForClip(const TimelineClip& clip, std::int64_t grabOffsetMs) {
    return TimelineDragItem{clip.kind,           clip.id,     std::nullopt, clipLength(clip),
                            clipTileLabel(clip), grabOffsetMs};
}

TimelineDragItem dragItemForAsset(const ProjectAsset& asset) {
    const std::int64_t length = asset.kind == ClipKind::image ? 5000 : asset.durationMs;
    return TimelineDragItem{asset.kind, std::nullopt, asset.id, length, asset.label, 0};
}

}  // namespace kavro

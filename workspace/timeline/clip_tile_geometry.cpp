/*
 * Turns clip times into pixel boxes for timeline tiles and tells which part of a tile lies under a
 * point. Boxes are in lane coordinates, while hit testing takes coordinates relative to the tile.
 * The minimum width applies to resting and trimmed tiles alike, so short clips remain wide enough
 * to grab.
 */
#include "workspace/timeline/clip_tile_geometry.h"

#include <algorithm>
#include <set>

#include "workspace/timeline/fade_handles.h"
#include "workspace/timeline/timeline_geometry.h"

namespace kavro {

TileBox clipTileBox(const TimelineClip& clip, double pps, double laneHeight) {
    return timeSpanBox(clip.atMs, clipLength(clip), pps, kTileInset, laneHeight - 2 * kTileInset);
}

TileBox timeSpanBox(std::int64_t timeMs, std::int64_t lengthMs, double pps, double top, double height) {
    return TileBox{msToPx(timeMs, pps), top, std::max(msToPx(lengthMs, pps), kMinTileWidth), height};
}

TileBox trimmingTileBox(const TileBox& box, bool startEdge, double dragDistancePx) {
    TileBox moved = box;
    if (startEdge) {
        moved.left += dragDistancePx;
        moved.width = std::max(box.width - dragDistancePx, kMinTileWidth);
    } else {
        // The distance is signed: a 20 px tile dragged by -15 would be 5 px wide and is held at
        // 12.
        moved.width = std::max(box.width + dragDistancePx, kMinTileWidth);
    }
    return moved;
}

namespace {

bool inFadeHandle(double x, double y, double handleLeft) {
    return y >= 0 && y < kFadeHandleHeight && x >= handleLeft && x < handleLeft + kFadeHandleWidth;
}

}  // namespace

TilePart tilePartAt(double x, double y, double tileWidth, double pps, const TileHandles& handles) {
    if (handles.fades && tileShowsFadeHandles(tileWidth)) {
        const double outLeft =
            tileWidth - fadeHandleOffset(tileWidth, pps, handles.fadeOutMs) - kFadeHandleWidth;
        // The fade-out handle is tested first, so it wins where the two overlap.
        if (inFadeHandle(x, y, outLeft)) return TilePart::fadeOut;
        if (inFadeHandle(x, y, fadeHandleOffset(tileWidth, pps, handles.fadeInMs))) return TilePart::fadeIn;
    }
    if (handles.trims) {
        // The start wins on narrow tiles: at 12 px, x below 8 trims the start and the remaining 4
        // px trim the end, leaving no body.
        if (x < kTrimHandleWidth) return TilePart::trimStart;
        if (x >= tileWidth - kTrimHandleWidth) return TilePart::trimEnd;
    }
    return TilePart::body;
}

std::vector<std::int64_t> keyframeTickTimes(const TimelineClip& clip) {
    // The set both sorts and merges, so channels keyed at the same millisecond give one tick.
    std::set<std::int64_t> times;
    for (const AnimationChannel& channel : clip.animation.channels()) {
        for (const Keyframe& keyframe : channel.keyframes) {
            if (keyframe.ms >= clip.startMs && keyframe.ms <= clip.endMs) times.insert(keyframe.ms);
        }
    }
    return {times.begin(), times.end()};
}

std::string transitionBadgeText(const TimelineClip& clip) {
    return "Transition " + clip.transition.kind + " · " + std::to_string(clip.transition.durationMs) + " ms";
}

// The reference points into the clip and must not outlive it.
const std::string& clipTileLabel(const TimelineClip& clip) {
    return clip.kind == ClipKind::text ? clip.text : clip.label;
}

}  // namespace kavro

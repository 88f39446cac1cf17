#include "workspace/timeline/trim_rules.h"

#include <algorithm>
#include <cmath>

#include "document/time_limits.h"

namespace kavro {

namespace {

constexpr std::int64_t kShortestTrimMs = 34;

// std::clamp with the upper bound winning when the bounds cross, so a trim never throws.
std::int64_t clampTo(std::int64_t value, std::int64_t lowest, std::int64_t highest) {
    return std::min(std::max(value, lowest), highest);
}

}  // namespace

std::int64_t snapDragToFrames(double distancePx, double pps) {
    const double frames = std::round(distancePx / pps * 30.0);
    return std::llround(frames * 1000.0 / 30.0);
}

TimelineClip finishTrimDrag(const TimelineClip& clip, TrimEdge edge, std::int64_t deltaMs,
                            std::int64_t sourceEndLimitMs) {
    const std::int64_t start = clip.startMs;
    const std::int64_t end = clip.endMs;
    const std::int64_t at = clip.atMs;
    const std::int64_t length = end - start;
    const std::int64_t shortest = std::min(length, kShortestTrimMs);
    std::int64_t newStart = start;
    std::int64_t newEnd = end;
    std::int64_t newAt = at;
    if (edge == TrimEdge::end) {
        newEnd = clampTo(end + deltaMs, start + shortest, std::max(sourceEndLimitMs, start + shortest));
    } else if (clip.kind == ClipKind::text) {
        newAt = clampTo(at + deltaMs, 0, at + length - shortest);
        newStart = 0;
        newEnd = at + length - newAt;
    } else {
        newStart = clampTo(start + deltaMs, std::max(start - at, std::int64_t{0}), end - shortest);
        newAt = at + newStart - start;
    }
    const std::int64_t newLength = newEnd - newStart;
    const std::int64_t fadeIn = std::clamp(clip.fadeInMs, std::int64_t{0}, newLength);
    const std::int64_t fadeOut =
        std::clamp(clip.fadeOutMs, std::int64_t{0}, std::max(newLength - clip.fadeInMs, std::int64_t{0}));
    return copyClipWith(
        clip,
        ClipChanges{
            .startMs = newStart, .endMs = newEnd, .atMs = newAt, .fadeInMs = fadeIn, .fadeOutMs = fadeOut});
}

std::int64_t trimSourceEndLimit(const TimelineClip& clip, std::int64_t mediaDurationMs) {
    return clip.kind == ClipKind::text ? kMaxTimelineMs - clip.atMs : mediaDurationMs;
}

}  // namespace kavro

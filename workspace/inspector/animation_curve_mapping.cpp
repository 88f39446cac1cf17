/*
 * Converts between keyframes and canvas pixels and sets the limits for dragging and adding points.
 * Both conversions use the same channel range and minimum size, so for a clip with some length
 * they undo each other, apart from rounding and clamping.
 */
#include "workspace/inspector/animation_curve_mapping.h"

#include <algorithm>
#include <cmath>

#include "document/edit/clip_keyframes.h"

namespace kavro {
namespace {

AnimationChannelRange rangeOf(const std::string& channel) {
    for (const AnimationChannelRange& range : animationChannelRanges())
        if (range.name == channel) return range;
    // A channel missing from the table gets a range of 0 to 1, which keeps the division in
    // curveCanvasPosition away from zero.
    return {channel, 0.0, 1.0};
}

}  // namespace

QPointF AnimationCurveCanvas::curveCanvasPosition(const Keyframe& point) const {
    const AnimationChannelRange range = rangeOf(channel);
    const double span = std::max<double>(1.0, static_cast<double>(clipLength(clip)));
    return {
        static_cast<double>(point.ms - clip.startMs) / span * std::max(1.0, size.width()),
        (1.0 - (point.value - range.lowest) / (range.highest - range.lowest)) * std::max(1.0, size.height())};
}

Keyframe AnimationCurveCanvas::curvePointFromCanvas(double x, double y, const std::string& ease) const {
    const AnimationChannelRange range = rangeOf(channel);
    const double width = std::max(1.0, size.width());
    const double height = std::max(1.0, size.height());
    // With a start of 1000 ms, a length of 2000 ms and a width of 400, x = 100 gives 1500 ms.
    const auto ms = static_cast<std::int64_t>(
        std::round(static_cast<double>(clip.startMs) + x / width * static_cast<double>(clipLength(clip))));
    const double value = range.highest - y / height * (range.highest - range.lowest);
    return {std::clamp(ms, clip.startMs, clip.endMs), std::clamp(value, range.lowest, range.highest), ease};
}

std::optional<Keyframe> AnimationCurveCanvas::curveHitTest(QPointF position) const {
    const ImmutableVector<Keyframe>* points = clip.animation.find(channel);
    if (!points) return std::nullopt;
    for (const Keyframe& point : *points) {
        if (point.ms < clip.startMs || point.ms > clip.endMs) continue;
        const QPointF offset = curveCanvasPosition(point) - position;
        if (std::hypot(offset.x(), offset.y()) < kCurveHitRadius) return point;
    }
    return std::nullopt;
}

std::int64_t curveDragMs(const TimelineClip& clip, const std::string& channel, std::int64_t oldMs,
                         std::int64_t newMs) {
    // A missing neighbour is replaced by a time 1 ms outside the clip, so the point can still
    // reach the exact start or end. Neighbours at 500 and 900 allow 501 to 899.
    const std::int64_t before = neighbourKeyframeMs(clip, channel, oldMs, false).value_or(clip.startMs - 1);
    const std::int64_t after = neighbourKeyframeMs(clip, channel, oldMs, true).value_or(clip.endMs + 1);
    // std::clamp needs its upper bound to be no lower than its lower one; the max ensures that
    // when the neighbours leave no free millisecond between them.
    return std::clamp(newMs, before + 1, std::max(before + 1, after - 1));
}

std::optional<QString> curvePointLimitRefusal(const TimelineClip& clip, const std::string& channel,
                                              std::int64_t ms) {
    const ImmutableVector<Keyframe>* points = clip.animation.find(channel);
    if (!points || points->size() < kMaxCurvePoints || keyframeOf(clip, channel, ms)) return std::nullopt;
    return kCurvePointLimitMessage;
}

}  // namespace kavro

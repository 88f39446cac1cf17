/*
 * Stateless arithmetic between time, pixels, zoom and scroll offsets of the timeline, where pps is
 * the number of pixels per second and must not be 0 in pxToMs().
 */
#include "workspace/timeline/timeline_geometry.h"

#include <algorithm>
#include <cmath>

namespace kavro {

std::int64_t pxToMs(double x, double pps) { return std::llround(x / pps * 1000.0); }

double msToPx(std::int64_t ms, double pps) { return static_cast<double>(ms) / 1000.0 * pps; }

TimelineMetrics timelineMetrics(double panelWidth, std::int64_t durationMs, std::optional<double> zoom) {
    TimelineMetrics metrics;
    metrics.usableWidth = std::max(panelWidth - kTimelineHeaderWidth, 100.0);
    const double durationSeconds = static_cast<double>(durationMs) / 1000.0;
    // The lower bounds keep the division below away from zero. A 1320 px panel has 1200 px usable:
    // a fitted 60 s montage gets 20 pps and a content width of 1440, an empty one 120 pps.
    metrics.seconds = durationMs == 0 ? 10.0 : std::max(durationSeconds, 1.0);
    metrics.pps =
        zoom ? *zoom : std::clamp(metrics.usableWidth / metrics.seconds, kMinTimelinePps, kMaxFittedPps);
    metrics.contentWidth = std::max(metrics.usableWidth, durationSeconds * metrics.pps + 240.0);
    return metrics;
}

double clampZoomPps(double pps) {
    // std::clamp would let NaN through, so NaN and minus infinity become the minimum and plus
    // infinity the maximum.
    if (!std::isfinite(pps)) return pps > 0 ? kMaxZoomPps : kMinTimelinePps;
    return std::clamp(pps, kMinTimelinePps, kMaxZoomPps);
}

TimelineWheelAction timelineWheelAction(bool shiftHeld, bool altHeld, bool lanesAttached) {
    if (!shiftHeld && altHeld) return TimelineWheelAction::zoom;
    if (shiftHeld && lanesAttached) return TimelineWheelAction::scrollHorizontally;
    return TimelineWheelAction::none;
}

double wheelZoomFactor(double verticalDelta) {
    return verticalDelta < 0 ? kWheelZoomInFactor : kWheelZoomOutFactor;
}

double scrollOffsetAfterZoom(double focusSeconds, double newPps, double anchorX, double maxOffset) {
    // std::clamp needs an upper bound not below the lower one, hence the inner max. Keeping 10 s
    // under x = 200 at 50 pps gives offset 300.
    return std::clamp(focusSeconds * newPps - anchorX, 0.0, std::max(maxOffset, 0.0));
}

double scrollOffsetAfterWheel(double offset, double verticalDelta, double horizontalDelta, double maxOffset) {
    return std::clamp(offset + verticalDelta + horizontalDelta, 0.0, std::max(maxOffset, 0.0));
}

}  // namespace kavro

#pragma once

#include <cstdint>
#include <optional>

namespace kavro {

inline constexpr double kTimelineHeaderWidth = 120.0;
inline constexpr double kNewTrackZoneHeight = 24.0;
inline constexpr double kMinTimelinePps = 0.01;
inline constexpr double kMaxFittedPps = 120.0;
inline constexpr double kMaxZoomPps = 500.0;
inline constexpr double kButtonZoomFactor = 1.5;
inline constexpr double kWheelZoomInFactor = 1.2;
inline constexpr double kWheelZoomOutFactor = 1.0 / 1.2;

// Timeline positions: ms = round(x / pps * 1000), x = ms / 1000 * pps.
std::int64_t pxToMs(double x, double pps);
double msToPx(std::int64_t ms, double pps);

// The horizontal geometry of one layout pass of the timeline panel.
struct TimelineMetrics {
    double usableWidth = 0.0;
    double seconds = 0.0;
    double pps = 0.0;
    double contentWidth = 0.0;

    bool operator==(const TimelineMetrics&) const = default;
};

// `panelWidth` is the width given to the whole panel, header column included; `zoom` is the fixed
// scale chosen by the user, none while the montage is fitted to the width.
TimelineMetrics timelineMetrics(double panelWidth, std::int64_t durationMs, std::optional<double> zoom);

double clampZoomPps(double pps);

// What a mouse wheel over the timeline does: Alt alone zooms, Shift scrolls sideways (when the lanes
// can scroll), anything else scrolls the rows.
enum class TimelineWheelAction { zoom, scrollHorizontally, none };
TimelineWheelAction timelineWheelAction(bool shiftHeld, bool altHeld, bool lanesAttached);

// Wheel up (negative vertical delta) zooms in; 0 or down zooms out.
double wheelZoomFactor(double verticalDelta);

// The horizontal scroll offset after a zoom that keeps `focusSeconds` under `anchorX`, clamped to
// 0 .. maxOffset.
double scrollOffsetAfterZoom(double focusSeconds, double newPps, double anchorX, double maxOffset);

// The offset after a Shift+wheel: both deltas add up, clamped to 0 .. maxOffset.
double scrollOffsetAfterWheel(double offset, double verticalDelta, double horizontalDelta, double maxOffset);

}  // namespace kavro

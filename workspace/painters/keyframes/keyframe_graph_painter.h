#pragma once

#include <QPainter>
#include <QPointF>
#include <QSizeF>
#include <cstdint>
#include <optional>
#include <string>

#include "document/timeline_clip.h"

namespace kavro {

// The value range a channel's graph shows, bottom to top.
struct GraphValueRange {
    double bottom;
    double top;
};
GraphValueRange graphValueRangeOf(std::string_view channel);

// The value curve of one channel over the clip's source span: a dark area with a 4 × 4 grid, the
// curve of the given animation (the clip's own value where it has no keyframes for the channel),
// cut at the area's edges, and a dot per keyframe within the span, the highlighted one in white.
// Values outside the channel's range map outside the area.
class KeyframeGraphPainter {
public:
    static constexpr double kDotRadius = 5;

    KeyframeGraphPainter(TimelineClip clip, std::string channel, ClipAnimation animation,
                         std::optional<std::int64_t> highlightedMs)
        : clip_(std::move(clip)),
          channel_(std::move(channel)),
          animation_(std::move(animation)),
          highlightedMs_(highlightedMs) {}

    // Where (t ms, value) lies in an area of that size.
    QPointF pointOf(double t, double value, QSizeF size) const;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const KeyframeGraphPainter& old) const;

private:
    TimelineClip clip_;
    std::string channel_;
    ClipAnimation animation_;
    std::optional<std::int64_t> highlightedMs_;
};

}  // namespace kavro

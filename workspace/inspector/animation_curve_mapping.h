#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "document/timeline_clip.h"

namespace kavro {

// The animation curves dialog's canvas for one channel of a clip: the clip's source span across its
// width, the channel's range from the bottom to the top.
struct AnimationCurveCanvas {
    const TimelineClip& clip;
    std::string channel;
    QSizeF size;  // each side taken as at least 1

    // Where a point lies; higher values are drawn higher.
    QPointF curveCanvasPosition(const Keyframe& point) const;
    // The point under (x, y): its time rounded and held within the span, its value within the range.
    Keyframe curvePointFromCanvas(double x, double y, const std::string& ease = "linear") const;
    // The first point in time order, within the span, less than 16 px from `position`.
    std::optional<Keyframe> curveHitTest(QPointF position) const;
};

inline constexpr double kCurveHitRadius = 16;
inline constexpr std::size_t kMaxCurvePoints = 100;
inline const QString kCurvePointLimitMessage =
    QStringLiteral("Conservez au maximum 100 points par propriété.");

// A dragged point's new time, kept strictly between its neighbours and within the clip's span.
std::int64_t curveDragMs(const TimelineClip& clip, const std::string& channel, std::int64_t oldMs,
                         std::int64_t newMs);
// The limit's message when adding a point at `ms` would make a 101st; replacing a point is allowed.
std::optional<QString> curvePointLimitRefusal(const TimelineClip& clip, const std::string& channel,
                                              std::int64_t ms);

}  // namespace kavro

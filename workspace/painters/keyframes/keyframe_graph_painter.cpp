/*
 * Draws one channel's value curve over a clip's source span. paint() samples the animation once
 * per pixel column and places both the samples and the keyframe dots through pointOf(), so dots
 * sit on the curve; pointOf() takes its vertical scale from graphValueRangeOf().
 */
#include "workspace/painters/keyframes/keyframe_graph_painter.h"

#include <QPainterPath>

#include "platform/theme/theme_colours.h"

namespace kavro {

// Channels not named here, such as opacity, get 0 .. 1.
GraphValueRange graphValueRangeOf(std::string_view channel) {
    if (channel == "x" || channel == "y") return {-2.0, 3.0};
    if (channel == "scale") return {0.01, 5.0};
    if (channel == "rotation") return {-3600.0, 3600.0};
    return {0.0, 1.0};
}

// Height runs downwards, so the value is flipped: for "x", 0.5 gives 1 - 2.5 / 5, the middle of
// the area.
QPointF KeyframeGraphPainter::pointOf(double t, double value, QSizeF size) const {
    // At least 1, so a clip of no length does not divide by zero.
    const double span = std::max<double>(1.0, static_cast<double>(clipLength(clip_)));
    const GraphValueRange range = graphValueRangeOf(channel_);
    return {(t - static_cast<double>(clip_.startMs)) / span * size.width(),
            (1.0 - (value - range.bottom) / (range.top - range.bottom)) * size.height()};
}

void KeyframeGraphPainter::paint(QPainter& painter, QSizeF size) const {
    const QRectF area(QPointF(0, 0), size);
    painter.fillRect(area, kGraphAreaColour);
    painter.setPen(QPen(kGraphGridColour, 0));
    for (int i = 0; i <= 4; ++i) {
        painter.drawLine(QPointF(size.width() * i / 4, 0), QPointF(size.width() * i / 4, size.height()));
        painter.drawLine(QPointF(0, size.height() * i / 4), QPointF(size.width(), size.height() * i / 4));
    }

    painter.save();
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath curve;
    const double span = static_cast<double>(clipLength(clip_));
    for (int x = 0; x <= static_cast<int>(size.width()); ++x) {
        const double t = static_cast<double>(clip_.startMs) + x / size.width() * span;
        const double value =
            animatedValueAt(animation_, channel_, t, clipPropertyValueAt(clip_, channel_, t));
        // Only the height is taken from pointOf(); x stays on the exact column.
        const QPointF point(x, pointOf(t, value, size).y());
        if (x == 0) {
            curve.moveTo(point);
        } else {
            curve.lineTo(point);
        }
    }
    painter.strokePath(curve, QPen(kKeyframeColour, 2));
    // Lifts the clipping, so dots on the edge are drawn whole, and also undoes the antialiasing,
    // which is set again below.
    painter.restore();

    const ImmutableVector<Keyframe>* keyframes = animation_.find(channel_);
    if (!keyframes) return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const Keyframe& keyframe : *keyframes) {
        if (keyframe.ms < clip_.startMs || keyframe.ms > clip_.endMs) continue;
        painter.setBrush(highlightedMs_ == keyframe.ms ? QColor(Qt::white) : kCurrentKeyframeColour);
        painter.drawEllipse(pointOf(static_cast<double>(keyframe.ms), keyframe.value, size), kDotRadius,
                            kDotRadius);
    }
}

// Compares every field that paint() reads.
bool KeyframeGraphPainter::shouldRepaint(const KeyframeGraphPainter& old) const {
    return !(old.clip_ == clip_ && old.channel_ == channel_ && old.animation_ == animation_ &&
             old.highlightedMs_ == highlightedMs_);
}

}  // namespace kavro

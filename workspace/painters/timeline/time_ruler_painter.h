#pragma once

#include <QPainter>
#include <QSizeF>

namespace kavro {

// The ticks and labels of the visible part of the timeline above its tracks.
class TimeRulerPainter {
public:
    TimeRulerPainter(double pixelsPerSecond, double scrollOffset, double visibleWidth)
        : pps_(pixelsPerSecond), scrollOffset_(scrollOffset), visibleWidth_(visibleWidth) {}

    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const TimeRulerPainter& old) const {
        return old.pps_ != pps_ || old.scrollOffset_ != scrollOffset_ || old.visibleWidth_ != visibleWidth_;
    }

private:
    double pps_;
    double scrollOffset_;
    double visibleWidth_;
};

}  // namespace kavro

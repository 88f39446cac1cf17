/*
 * Paints the time ruler above the lanes and turns left presses and drags on it into preview seeks.
 * The zoom and scroll position come in through setScale(), and painting and seeking both use that
 * pair, so a click lands on the time drawn under it. The playhead is read from the editor during
 * painting, so a playhead move shows up only after a repaint.
 */
#include "workspace/timeline/timeline_ruler.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "platform/theme/theme_colours.h"
#include "platform/theme/theme_fonts.h"
#include "workspace/painters/timeline/time_ruler_painter.h"
#include "workspace/timeline/timeline_geometry.h"

namespace kavro {

TimelineRuler::TimelineRuler(TimelineEditor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    setFixedHeight(32);
    setObjectName(QStringLiteral("fixed-timeline-ruler"));
}

void TimelineRuler::setScale(double pps, double scrollOffset) {
    if (pps == pps_ && scrollOffset == scrollOffset_) return;
    pps_ = pps;
    scrollOffset_ = scrollOffset;
    update();
}

void TimelineRuler::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackgroundColour);
    painter.setFont(textFont(10));
    painter.setPen(kRulerTextColour);
    painter.drawText(QRectF(0, 0, kTimelineHeaderWidth, height()), Qt::AlignCenter, QStringLiteral("TEMPS"));
    const double width = this->width() - kTimelineHeaderWidth;
    painter.save();
    painter.translate(kTimelineHeaderWidth, 0);
    painter.setClipRect(QRectF(0, 0, width, height()));
    TimeRulerPainter(pps_, scrollOffset_, width).paint(painter, QSizeF(width, height()));
    // The marker is 12 px wide with its tip 6 px in: a playhead 100 px into the view gives corners
    // at 95 and 107 and the tip at 101.
    const double marker = msToPx(editor_.playheadMs(), pps_) - scrollOffset_ - 5;
    QPainterPath triangle;
    triangle.moveTo(marker, 16);
    triangle.lineTo(marker + 12, 16);
    triangle.lineTo(marker + 6, 30);
    triangle.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(triangle, kPlayheadColour);
    painter.restore();
}

void TimelineRuler::seekAt(double x) {
    if (editor_.isBusy()) return;
    editor_.seekPreview(pxToMs(x - kTimelineHeaderWidth + scrollOffset_, pps_));
}

void TimelineRuler::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && event->position().x() >= kTimelineHeaderWidth)
        seekAt(event->position().x());
}

void TimelineRuler::mouseMoveEvent(QMouseEvent* event) {
    // A drag past the left edge holds at the first visible time instead of seeking before it.
    if (event->buttons() & Qt::LeftButton) seekAt(std::max(event->position().x(), kTimelineHeaderWidth));
}

}  // namespace kavro

/*
 * Strokes mask outlines and a mask tool's marks in amber over an area. Both painters share one pen
 * setup and take the outline from maskOutlinePath, while points and drag corners are stored as
 * fractions of the area and become pixels only at paint time. Each paint saves and restores the
 * painter, so the pen and brush set here do not leak to the caller.
 */
#include "workspace/painters/monitor/mask_painters.h"

#include "media/composition_capture/mask_outline_path.h"

namespace kavro {
namespace {

QPointF at(double x, double y, QSizeF size) { return {x * size.width(), y * size.height()}; }

void useMaskStroke(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kAmberColour, kMaskStrokeWidth));
    painter.setBrush(Qt::NoBrush);
}

// Needs at least one point, since points[0] is read at once; paint calls it only when penPoints is
// not empty. A single point has no curve segment, so just its ring and handles show.
void paintPenPoints(QPainter& painter, const std::vector<MaskPoint>& points, QSizeF size) {
    QPainterPath curve(at(points[0].x, points[0].y, size));
    for (std::size_t j = 1; j < points.size(); ++j) {
        const MaskPoint& from = points[j - 1];
        const MaskPoint& to = points[j];
        // Tangents are offsets from their own point: x 0.5 with outX 0.1 puts the control point at
        // 0.6, pixel 600 of 1000.
        curve.cubicTo(at(from.x + from.outX, from.y + from.outY, size),
                      at(to.x + to.inX, to.y + to.inY, size), at(to.x, to.y, size));
    }
    painter.drawPath(curve);
    for (const MaskPoint& point : points) {
        const QPointF centre = at(point.x, point.y, size);
        painter.drawEllipse(centre, 3.0, 3.0);
        for (const QPointF handle : {QPointF(point.inX, point.inY), QPointF(point.outX, point.outY)}) {
            const QPointF end = at(point.x + handle.x(), point.y + handle.y(), size);
            painter.drawLine(centre, end);
            painter.drawEllipse(end, 2.0, 2.0);
        }
    }
}

}  // namespace

void MaskOverlayPainter::paint(QPainter& painter, QSizeF size) const {
    painter.save();
    useMaskStroke(painter);
    if (mask.kind != "none") painter.drawPath(maskOutlinePath(mask, size));
    if (penPoints.empty()) {
        // Both corners must be set; normalized() lets the box be dragged up or to the left.
        if (dragStart && dragCurrent)
            painter.drawRect(
                QRectF(at(dragStart->x(), dragStart->y(), size), at(dragCurrent->x(), dragCurrent->y(), size))
                    .normalized());
    } else {
        paintPenPoints(painter, penPoints, size);
    }
    painter.restore();
}

bool MaskOverlayPainter::shouldRepaint(const MaskOverlayPainter& old) const {
    return !(old.mask == mask) || old.penPoints != penPoints || old.dragStart != dragStart ||
           old.dragCurrent != dragCurrent;
}

void MaskOutlinePainter::paint(QPainter& painter, QSizeF size) const {
    painter.save();
    useMaskStroke(painter);
    painter.drawPath(maskOutlinePath(mask, size));
    painter.restore();
}

}  // namespace kavro

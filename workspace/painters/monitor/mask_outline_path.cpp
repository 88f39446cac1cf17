#include "workspace/painters/monitor/mask_outline_path.h"

#include <algorithm>

namespace kavro {
namespace {

QPointF at(double x, double y, QSizeF area) { return {x * area.width(), y * area.height()}; }

QPainterPath penPath(const ClipMask& mask, QSizeF area) {
    const auto& points = mask.points;
    QPainterPath path(at(points[0].x, points[0].y, area));
    for (std::size_t i = 1; i <= points.size(); ++i) {
        const MaskPoint& from = points[i - 1];
        const MaskPoint& to = points[i % points.size()];
        path.cubicTo(at(from.x + from.outX, from.y + from.outY, area), at(to.x + to.inX, to.y + to.inY, area),
                     at(to.x, to.y, area));
    }
    path.closeSubpath();
    return path;
}

}  // namespace

QPainterPath maskOutlinePath(const ClipMask& mask, QSizeF area) {
    const QRectF whole(QPointF(0, 0), area);
    const QRectF bounds(at(mask.left, mask.top, area), at(mask.right, mask.bottom, area));
    QPainterPath shape;
    if (mask.kind == "none") {
        shape.addRect(whole);
        return shape;
    }
    if (mask.kind == "ellipse") {
        shape.addEllipse(bounds);
    } else if (mask.kind == "rounded") {
        const double radius = mask.radius * std::min(area.width(), area.height());
        shape.addRoundedRect(bounds, radius, radius);
    } else if (mask.kind == "pen" && mask.points.size() >= 3) {
        shape = penPath(mask, area);
    } else {
        shape.addRect(bounds);
    }
    if (!mask.inverted) return shape;
    QPainterPath frame;
    frame.addRect(whole);
    return frame.subtracted(shape);
}

}  // namespace kavro

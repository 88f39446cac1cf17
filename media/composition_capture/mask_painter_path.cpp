/*
 * Replays an already built mask outline into a painter path, and cuts it out of the frame when the
 * outline says so. The frame's size comes from the outline itself, so no area is passed in.
 */
#include "media/composition_capture/mask_painter_path.h"

namespace kavro {
namespace {

QPointF toPoint(PathPoint point) { return {point.x, point.y}; }

}  // namespace

QPainterPath maskPainterPath(const MaskPath& path) {
    QPainterPath shape;
    // Set on the shape before the subtraction, which reads its filled area by this rule.
    shape.setFillRule(Qt::WindingFill);
    for (const PathElement& element : path.shape) {
        switch (element.verb) {
            case PathVerb::moveTo:
                shape.moveTo(toPoint(element.to));
                break;
            case PathVerb::lineTo:
                shape.lineTo(toPoint(element.to));
                break;
            case PathVerb::cubicTo:
                shape.cubicTo(toPoint(element.control1), toPoint(element.control2), toPoint(element.to));
                break;
            case PathVerb::close:
                shape.closeSubpath();
                break;
        }
    }
    if (!path.subtractedFromFrame) return shape;
    QPainterPath frame;
    frame.addRect(0, 0, path.frameWidth, path.frameHeight);
    return frame.subtracted(shape);
}

}  // namespace kavro

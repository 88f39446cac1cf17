/*
 * Converts a clip's mask into a painter path at a given size. The document code builds the
 * outline, its elements are replayed one by one into the path, and an inverting mask is then cut
 * out of the full rectangle.
 */
#include "media/composition_capture/mask_outline_path.h"

#include "document/edit/mask_path.h"

namespace kavro {
namespace {

QPointF pointOf(const PathPoint& point) { return {point.x, point.y}; }

QPainterPath painterPathOf(const std::vector<PathElement>& elements) {
    QPainterPath path;
    // With Qt's default odd-even rule, overlapping parts drawn in the same direction would leave
    // holes.
    path.setFillRule(Qt::WindingFill);
    for (const PathElement& element : elements) {
        switch (element.verb) {
            case PathVerb::moveTo:
                path.moveTo(pointOf(element.to));
                break;
            case PathVerb::lineTo:
                path.lineTo(pointOf(element.to));
                break;
            case PathVerb::cubicTo:
                path.cubicTo(pointOf(element.control1), pointOf(element.control2), pointOf(element.to));
                break;
            case PathVerb::close:
                path.closeSubpath();
                break;
        }
    }
    return path;
}

}  // namespace

QPainterPath maskOutlinePath(const ClipMask& mask, QSizeF area) {
    const MaskPath outline = buildMaskPath(mask, area.width(), area.height());
    QPainterPath shape = painterPathOf(outline.shape);
    if (!outline.subtractedFromFrame) return shape;
    QPainterPath frame;
    // On 1920 × 1080, a shape over the right half leaves x from 0 to 960 visible.
    frame.addRect(QRectF(QPointF(0, 0), area));
    return frame.subtracted(shape);
}

}  // namespace kavro

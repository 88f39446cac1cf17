/*
 * Turns a drag, given as a shift in fractions of the clip's box, into a changed copy of a mask;
 * the mask passed in stays as it was. Pen masks are handled as a list of points, other kinds as
 * four edges. A vertex index is a position in the list maskVertices returns, so the corner order
 * there and the edge choices in maskWithVertexMoved must change together.
 */
#include "workspace/monitor/mask_vertex_drag.h"

#include <algorithm>

namespace kavro {
namespace {

constexpr double kMinMaskSide = 0.005;

bool isPen(const ClipMask& mask) { return mask.kind == "pen"; }

struct Bounds {
    double minX, maxX, minY, maxY;
};

// A pen mask without points falls back to the four edges, since the 1e9 start values would
// otherwise come back as inverted bounds.
Bounds boundsOf(const ClipMask& mask) {
    if (!isPen(mask) || mask.points.empty()) return {mask.left, mask.right, mask.top, mask.bottom};
    Bounds bounds{1e9, -1e9, 1e9, -1e9};
    for (const MaskPoint& p : mask.points) {
        bounds.minX = std::min(bounds.minX, p.x);
        bounds.maxX = std::max(bounds.maxX, p.x);
        bounds.minY = std::min(bounds.minY, p.y);
        bounds.maxY = std::max(bounds.maxY, p.y);
    }
    return bounds;
}

}  // namespace

std::vector<QPointF> maskVertices(const ClipMask& mask) {
    if (isPen(mask)) {
        std::vector<QPointF> points;
        for (const MaskPoint& p : mask.points) points.emplace_back(p.x, p.y);
        return points;
    }
    return {
        {mask.left, mask.top}, {mask.right, mask.top}, {mask.right, mask.bottom}, {mask.left, mask.bottom}};
}

ClipMask maskWithVertexMoved(const ClipMask& mask, std::size_t index, double dx, double dy) {
    if (isPen(mask)) {
        if (index >= mask.points.size()) return mask;
        std::vector<MaskPoint> points(mask.points.begin(), mask.points.end());
        points[index].x = std::clamp(points[index].x + dx, 0.0, 1.0);
        points[index].y = std::clamp(points[index].y + dy, 0.0, 1.0);
        return copyMaskWith(mask, {.points = ImmutableVector<MaskPoint>(std::move(points))});
    }
    if (index > 3) return mask;
    MaskChanges changes;
    // Each edge belongs to two corners: left to 0 and 3, top to 0 and 1. With left 0.2, right 0.5
    // and dx 0.4, left stops at 0.5 - 0.005 = 0.495 and cannot cross right.
    if (index == 0 || index == 3) changes.left = std::clamp(mask.left + dx, 0.0, mask.right - kMinMaskSide);
    if (index == 1 || index == 2) changes.right = std::clamp(mask.right + dx, mask.left + kMinMaskSide, 1.0);
    if (index == 0 || index == 1) changes.top = std::clamp(mask.top + dy, 0.0, mask.bottom - kMinMaskSide);
    if (index == 2 || index == 3) changes.bottom = std::clamp(mask.bottom + dy, mask.top + kMinMaskSide, 1.0);
    return copyMaskWith(mask, changes);
}

ClipMask maskMovedWhole(const ClipMask& mask, double dx, double dy) {
    const Bounds bounds = boundsOf(mask);
    // The shift is clamped once for the whole mask, not per point, so the shape survives at the
    // border: with x from 0.2 to 0.7, a dx of 0.5 becomes 0.3 for every point.
    const double sx = std::clamp(dx, -bounds.minX, 1.0 - bounds.maxX);
    const double sy = std::clamp(dy, -bounds.minY, 1.0 - bounds.maxY);
    if (isPen(mask)) {
        std::vector<MaskPoint> points(mask.points.begin(), mask.points.end());
        for (MaskPoint& p : points) {
            p.x += sx;
            p.y += sy;
        }
        return copyMaskWith(mask, {.points = ImmutableVector<MaskPoint>(std::move(points))});
    }
    return copyMaskWith(
        mask,
        {.left = mask.left + sx, .top = mask.top + sy, .right = mask.right + sx, .bottom = mask.bottom + sy});
}

}  // namespace kavro

/*
 * Turns pointer positions on the overlay into pen points, boxes and masks, keeping no state
 * between calls.
 */
#include "document/edit/mask_drawing.h"

#include <algorithm>
#include <cmath>

namespace kavro {
namespace {

double normalized(double local, double extent) {
    // A zero or negative extent gives 0 instead of being divided by; a pointer at 300 on an extent
    // of 200 gives 1.
    return extent > 0 ? std::clamp(local / extent, 0.0, 1.0) : 0.0;
}

}  // namespace

MaskPosition normalizedOverlayPosition(double localX, double localY, double width, double height) {
    return {normalized(localX, width), normalized(localY, height)};
}

MaskPoint draggedPenPoint(MaskPosition start, MaskPosition current) {
    const double outX = std::clamp(current.x - start.x, -1.0, 1.0);
    const double outY = std::clamp(current.y - start.y, -1.0, 1.0);
    // Handles are offsets from the point, not positions: a drag from (0.5, 0.5) to (0.6, 0.4)
    // stores out (0.1, -0.1) and in (-0.1, 0.1).
    return {start.x, start.y, -outX, -outY, outX, outY};
}

std::optional<ClipMask> draggedMaskBox(const std::string& kind, MaskPosition start, MaskPosition current) {
    ClipMask mask;
    mask.kind = kind;
    mask.left = std::min(start.x, current.x);
    mask.right = std::max(start.x, current.x);
    mask.top = std::min(start.y, current.y);
    mask.bottom = std::max(start.y, current.y);
    if (mask.right - mask.left < kMinMaskBoxSide || mask.bottom - mask.top < kMinMaskBoxSide)
        return std::nullopt;
    return mask;
}

ClipMask penMaskFrom(const std::vector<MaskPoint>& points) {
    ClipMask mask;
    mask.kind = "pen";
    mask.points = points;
    return mask;
}

bool tapClosesPenOutline(const std::vector<MaskPoint>& points, const MaskPoint& pending, double width,
                         double height) {
    // This also keeps front() from being called on an empty list.
    if (points.size() < 3) return false;
    // Each axis is scaled back to pixels, since 0.01 is 16 px across a 1600 px width but 9 px down
    // a 900 px height.
    const double dx = (pending.x - points.front().x) * width;
    const double dy = (pending.y - points.front().y) * height;
    return std::hypot(dx, dy) < kPenCloseDistancePx;
}

}  // namespace kavro

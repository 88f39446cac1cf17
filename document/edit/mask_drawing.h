#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "document/clip_mask.h"

namespace kavro {

// The pure steps of drawing a mask on the monitor's overlay; positions are normalised to the
// overlay (0..1 across its width and height).
struct MaskPosition {
    double x = 0.0;
    double y = 0.0;

    bool operator==(const MaskPosition&) const = default;
};

inline constexpr std::size_t kMaxPenPoints = 64;
// How close (in overlay pixels) a tap must come to the first pen point to close the outline.
inline constexpr double kPenCloseDistancePx = 12.0;
// The smallest box, in normalised units on each side, that a drag turns into a mask.
inline constexpr double kMinMaskBoxSide = 0.005;

// A pointer position on an overlay of that size, each coordinate clamped to 0..1.
MaskPosition normalizedOverlayPosition(double localX, double localY, double width, double height);

// The pen point being dragged out from `start`: its outgoing handle follows the pointer (each
// component within -1..1), its incoming handle mirrors it.
MaskPoint draggedPenPoint(MaskPosition start, MaskPosition current);

// The mask of kind `kind` ("rectangle", "rounded" or "ellipse") spanning the dragged box, or nothing
// when the box is under 0.005 on a side.
//
//   start +-------+              the mask's bounds are the box, whichever corner the drag began at
//         |  box  |
//         +-------+ current
std::optional<ClipMask> draggedMaskBox(const std::string& kind, MaskPosition start, MaskPosition current);

// The pen mask of the points drawn so far.
ClipMask penMaskFrom(const std::vector<MaskPoint>& points);

// Whether a tap at `pending` closes the outline: three points or more and within 12 overlay pixels
// of the first one.
//
//   p1 o------o p2        a tap near p1 closes p1 p2 p3 into the outline;
//   tap ·      \          a tap elsewhere adds a point
//       p3 o----o
bool tapClosesPenOutline(const std::vector<MaskPoint>& points, const MaskPoint& pending, double width,
                         double height);

}  // namespace kavro

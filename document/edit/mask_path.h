#pragma once

#include <vector>

#include "document/clip_mask.h"

namespace kavro {

// A mask's outline as plain geometry in frame pixels, so the monitor, the PNG capture and the export
// draw the very same shape with whatever drawing library they use.
struct PathPoint {
    double x = 0.0;
    double y = 0.0;

    bool operator==(const PathPoint&) const = default;
};

enum class PathVerb { moveTo, lineTo, cubicTo, close };

// One step of the outline: moveTo and lineTo use `to`; cubicTo goes to `to` through the two control
// points; close returns to the last moveTo.
struct PathElement {
    PathVerb verb = PathVerb::moveTo;
    PathPoint to;
    PathPoint control1;
    PathPoint control2;

    bool operator==(const PathElement&) const = default;
};

struct MaskPath {
    double frameWidth = 0.0;
    double frameHeight = 0.0;
    // The shape, filled with the non-zero winding rule.
    std::vector<PathElement> shape;
    // The visible area is the frame minus the shape (an inverted mask) rather than the shape.
    bool subtractedFromFrame = false;
};

// The mask's shape on a frame of width x height pixels: an ellipse, a rounded rectangle whose corner
// radius is `radius` times the frame's shorter side, a closed cubic curve through the pen points
// (three or more), the whole frame for kind "none", and the bounds rectangle otherwise.
//
//   rounded, inverted:  +------------------+     shape: the rounded box; visible: the frame
//                       |   .----------.   |     around it (subtractedFromFrame)
//                       |   '----------'   |
//                       +------------------+
MaskPath buildMaskPath(const ClipMask& mask, double width, double height);

// The outline as closed polygons, each cubic cut into `segmentsPerCurve` straight pieces.
std::vector<std::vector<PathPoint>> flattenPath(const std::vector<PathElement>& elements,
                                                int segmentsPerCurve = 24);

// Whether the point is in the visible area of the mask.
bool maskPathContains(const MaskPath& path, PathPoint point);

}  // namespace kavro

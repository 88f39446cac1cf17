/*
 * Builds a mask's outline in frame pixels as a list of path verbs and tests whether a point falls
 * inside it. buildMaskPath scales the normalised mask to the frame and picks one shape builder;
 * maskPathContains flattens that outline into polygons and takes the winding number around the
 * point. Inversion is never drawn into the outline: it travels as a flag on the MaskPath, which
 * the containment test applies last.
 */
#include "document/edit/mask_path.h"

#include <algorithm>

namespace kavro {
namespace {

// Control-point distance that makes a cubic follow a quarter circle.
constexpr double kQuarterArc = 0.5522847498307936;

struct Box {
    double left, top, right, bottom;
};

void moveTo(std::vector<PathElement>& path, double x, double y) {
    path.push_back({PathVerb::moveTo, {x, y}, {}, {}});
}
void lineTo(std::vector<PathElement>& path, double x, double y) {
    path.push_back({PathVerb::lineTo, {x, y}, {}, {}});
}
void cubicTo(std::vector<PathElement>& path, PathPoint c1, PathPoint c2, PathPoint to) {
    path.push_back({PathVerb::cubicTo, to, c1, c2});
}
void close(std::vector<PathElement>& path) { path.push_back({PathVerb::close, {}, {}, {}}); }

std::vector<PathElement> rectangle(const Box& b) {
    std::vector<PathElement> path;
    moveTo(path, b.left, b.top);
    lineTo(path, b.right, b.top);
    lineTo(path, b.right, b.bottom);
    lineTo(path, b.left, b.bottom);
    close(path);
    return path;
}

// Clockwise on screen (y down), from the top of the oval.
std::vector<PathElement> ellipse(const Box& b) {
    const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    const double rx = (b.right - b.left) / 2, ry = (b.bottom - b.top) / 2;
    // Each control point lies on the tangent at its end of the quarter, so neighbouring arcs join
    // smoothly; a radius of 100 puts it about 55.2 from the end point.
    const double kx = rx * kQuarterArc, ky = ry * kQuarterArc;
    std::vector<PathElement> path;
    moveTo(path, cx, b.top);
    cubicTo(path, {cx + kx, b.top}, {b.right, cy - ky}, {b.right, cy});
    cubicTo(path, {b.right, cy + ky}, {cx + kx, b.bottom}, {cx, b.bottom});
    cubicTo(path, {cx - kx, b.bottom}, {b.left, cy + ky}, {b.left, cy});
    cubicTo(path, {b.left, cy - ky}, {cx - kx, b.top}, {cx, b.top});
    close(path);
    return path;
}

// Corners larger than half the box would overlap; they stop at half its shorter side.
std::vector<PathElement> roundedRectangle(const Box& b, double radius) {
    // In a 200 by 100 box a radius of 80 becomes 50, and the left and right sides shrink to
    // nothing. The box must not be inverted, as std::clamp needs an upper bound of at least 0;
    // draggedMaskBox orders its sides accordingly.
    const double r = std::clamp(radius, 0.0, std::min(b.right - b.left, b.bottom - b.top) / 2);
    const double k = r * kQuarterArc;
    std::vector<PathElement> path;
    moveTo(path, b.left + r, b.top);
    lineTo(path, b.right - r, b.top);
    cubicTo(path, {b.right - r + k, b.top}, {b.right, b.top + r - k}, {b.right, b.top + r});
    lineTo(path, b.right, b.bottom - r);
    cubicTo(path, {b.right, b.bottom - r + k}, {b.right - r + k, b.bottom}, {b.right - r, b.bottom});
    lineTo(path, b.left + r, b.bottom);
    cubicTo(path, {b.left + r - k, b.bottom}, {b.left, b.bottom - r + k}, {b.left, b.bottom - r});
    lineTo(path, b.left, b.top + r);
    cubicTo(path, {b.left, b.top + r - k}, {b.left + r - k, b.top}, {b.left + r, b.top});
    close(path);
    return path;
}

// Each vertex to the next, and the last back to the first, with the outgoing handle of the one and
// the incoming handle of the other as control points.
std::vector<PathElement> penCurve(const ImmutableVector<MaskPoint>& points, double w, double h) {
    std::vector<PathElement> path;
    moveTo(path, points[0].x * w, points[0].y * h);
    // Running up to size() inclusive lets the modulo close the loop: three points give 0 to 1, 1
    // to 2 and 2 to 0. The list must not be empty; buildMaskPath calls this with at least three
    // points.
    for (std::size_t i = 1; i <= points.size(); ++i) {
        const MaskPoint& p = points[i - 1];
        const MaskPoint& q = points[i % points.size()];
        cubicTo(path, {(p.x + p.outX) * w, (p.y + p.outY) * h}, {(q.x + q.inX) * w, (q.y + q.inY) * h},
                {q.x * w, q.y * h});
    }
    close(path);
    return path;
}

PathPoint cubicPoint(PathPoint a, PathPoint c1, PathPoint c2, PathPoint b, double t) {
    const double u = 1 - t;
    // The four weights add up to 1: t = 0 gives a, t = 1 gives b, and t = 0.5 weighs the points
    // 1/8, 3/8, 3/8 and 1/8.
    const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    return {w0 * a.x + w1 * c1.x + w2 * c2.x + w3 * b.x, w0 * a.y + w1 * c1.y + w2 * c2.y + w3 * b.y};
}

// Non-zero winding number of the polygons around the point.
int windingAround(const std::vector<std::vector<PathPoint>>& polygons, PathPoint p) {
    int winding = 0;
    for (const auto& polygon : polygons) {
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const PathPoint a = polygon[i];
            const PathPoint b = polygon[(i + 1) % polygon.size()];
            const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            // Counts the edges crossing the horizontal ray to the right of p, up or down by
            // direction. Taking one end of the y range and not the other counts a vertex level
            // with p once and skips horizontal edges. For (5, 5) in a clockwise square from 0 to
            // 10, only the right side counts, giving 1.
            if (a.y <= p.y && b.y > p.y && side > 0) ++winding;
            if (a.y > p.y && b.y <= p.y && side < 0) --winding;
        }
    }
    return winding;
}

}  // namespace

MaskPath buildMaskPath(const ClipMask& mask, double width, double height) {
    const Box bounds{mask.left * width, mask.top * height, mask.right * width, mask.bottom * height};
    MaskPath path{width, height, {}, false};
    // Returns before `inverted` is read, so a mask of kind "none" covers the whole frame even when
    // that flag is set.
    if (mask.kind == "none") {
        path.shape = rectangle({0, 0, width, height});
        return path;
    }
    if (mask.kind == "ellipse") {
        path.shape = ellipse(bounds);
    } else if (mask.kind == "rounded") {
        // The radius is a fraction of the frame's shorter side, not of the box: 0.1 on a 1920 by
        // 1080 frame is 108 px.
        path.shape = roundedRectangle(bounds, mask.radius * std::min(width, height));
    } else if (mask.kind == "pen" && mask.points.size() >= 3) {
        path.shape = penCurve(mask.points, width, height);
    } else {
        // Also reached by a pen mask with fewer than three points and by any kind not named above.
        path.shape = rectangle(bounds);
    }
    path.subtractedFromFrame = mask.inverted;
    return path;
}

std::vector<std::vector<PathPoint>> flattenPath(const std::vector<PathElement>& elements,
                                                int segmentsPerCurve) {
    std::vector<std::vector<PathPoint>> polygons;
    PathPoint current;
    for (const auto& element : elements) {
        switch (element.verb) {
            case PathVerb::moveTo:
                polygons.push_back({element.to});
                break;
            case PathVerb::lineTo:
                if (polygons.empty()) polygons.push_back({current});
                polygons.back().push_back(element.to);
                break;
            case PathVerb::cubicTo:
                if (polygons.empty()) polygons.push_back({current});
                // Starts at 1 because the point for t = 0 is already in the polygon. With 8
                // segments an ellipse becomes 1 + 4 * 8 = 33 points, the last one repeating the
                // first.
                for (int k = 1; k <= segmentsPerCurve; ++k) {
                    const double t = static_cast<double>(k) / segmentsPerCurve;
                    polygons.back().push_back(
                        cubicPoint(current, element.control1, element.control2, element.to, t));
                }
                break;
            // Nothing is added, since windingAround joins each polygon's last point to its first
            // anyway.
            case PathVerb::close:
                break;
        }
        if (element.verb != PathVerb::close) current = element.to;
    }
    return polygons;
}

bool maskPathContains(const MaskPath& path, PathPoint point) {
    const bool inShape = windingAround(flattenPath(path.shape), point) != 0;
    if (!path.subtractedFromFrame) return inShape;
    // The right and bottom borders are excluded: in a frame 1920 wide, x = 1919.5 is inside and
    // 1920 is not. Only an inverted mask is limited to the frame here.
    const bool inFrame =
        point.x >= 0 && point.x < path.frameWidth && point.y >= 0 && point.y < path.frameHeight;
    return inFrame && !inShape;
}

}  // namespace kavro

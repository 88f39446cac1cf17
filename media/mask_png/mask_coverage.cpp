/*
 * Turns a mask outline into a grid of visible shares, row by row. The outline is flattened to
 * polygons once; each row is then cut by two horizontal lines, whose edge crossings are sorted and
 * walked with a running winding number, and the stretches where it is not zero add their weight to
 * the row. A subtracted outline is complemented only after both lines are in, because the sums are
 * not finished shares before that.
 */
#include "media/mask_png/mask_coverage.h"

#include <algorithm>
#include <cmath>

#include "document/edit/mask_path.h"

namespace kavro {
namespace {

using Polygons = std::vector<std::vector<PathPoint>>;

// Where an outline edge crosses a sample line, and which way it goes (+1 downwards, −1 upwards).
struct Crossing {
    double x;
    int direction;
};

std::vector<Crossing> crossingsAt(const Polygons& polygons, double line) {
    std::vector<Crossing> crossings;
    for (const auto& polygon : polygons) {
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const PathPoint a = polygon[i];
            const PathPoint b = polygon[(i + 1) % polygon.size()];
            // A point exactly on the line counts as not past it, so a vertex shared by two edges
            // is never counted twice in one direction. Horizontal edges drop out here too, which
            // keeps the division below from dividing by zero.
            if ((a.y > line) == (b.y > line)) continue;
            crossings.push_back({a.x + (line - a.y) * (b.x - a.x) / (b.y - a.y), b.y > a.y ? 1 : -1});
        }
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
    return crossings;
}

// Adds half a pixel's weight (one of two sample lines) for the part of each column within start..end.
void addSpan(double* row, double start, double end) {
    start = std::clamp(start, 0.0, double(kMaskRasterWidth));
    end = std::clamp(end, 0.0, double(kMaskRasterWidth));
    for (int c = int(std::floor(start)); c < std::ceil(end) && c < kMaskRasterWidth; ++c) {
        // For a span from 10.5 to 640, column 10 gains 0.5 × (11 − 10.5) = 0.25 per sample line,
        // so 0.5 after both.
        row[c] += 0.5 * std::clamp(std::min(c + 1.0, end) - std::max(double(c), start), 0.0, 1.0);
    }
}

void addSampleLine(double* row, const Polygons& polygons, double line) {
    const auto crossings = crossingsAt(polygons, line);
    int winding = 0;
    // Each crossing opens a span up to the next one. The last opens none: the polygons are closed,
    // so the directions sum to zero there.
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += crossings[i].direction;
        if (winding != 0) addSpan(row, crossings[i].x, crossings[i + 1].x);
    }
}

}  // namespace

std::vector<double> maskCoverage(const ClipMask& mask) {
    const MaskPath path = buildMaskPath(mask, kMaskRasterWidth, kMaskRasterHeight);
    const Polygons polygons = flattenPath(path.shape);
    std::vector<double> coverage(std::size_t(kMaskRasterWidth) * kMaskRasterHeight, 0.0);
    for (int y = 0; y < kMaskRasterHeight; ++y) {
        double* row = coverage.data() + std::size_t(y) * kMaskRasterWidth;
        addSampleLine(row, polygons, y + 0.25);
        addSampleLine(row, polygons, y + 0.75);
        if (path.subtractedFromFrame) {
            for (int c = 0; c < kMaskRasterWidth; ++c) row[c] = 1.0 - row[c];
        }
    }
    return coverage;
}

}  // namespace kavro

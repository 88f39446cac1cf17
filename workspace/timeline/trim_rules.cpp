#include "workspace/timeline/trim_rules.h"

#include <cmath>

namespace kavro {

std::int64_t snapDragToFrames(double distancePx, double pps) {
    // Rounding whole frames first keeps the grid: 4 px at 100 pps is 1.2 frames, so 1 frame, 33
    // ms.
    const double frames = std::round(distancePx / pps * 30.0);
    return std::llround(frames * 1000.0 / 30.0);
}

}  // namespace kavro

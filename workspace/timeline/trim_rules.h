#pragma once

#include <cstdint>

namespace kavro {

// A drag distance in px as ms on the 30 frames-per-second grid (half a frame rounds away from zero).
std::int64_t snapDragToFrames(double distancePx, double pps);

}  // namespace kavro

#pragma once

#include <cstdint>

#include "document/clip_animation.h"

namespace kavro {

// Every channel moved by `offsetMs`: a "linear" keyframe at 0 holds the value the channel had at
// -offsetMs, then the moved keyframes that land at 1 ms or later. Refuses with the keyframe rules'
// message when a channel breaks them.
ClipAnimation shiftAnimation(const ClipAnimation& animation, std::int64_t offsetMs);

}  // namespace kavro

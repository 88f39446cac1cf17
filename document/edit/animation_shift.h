#pragma once

#include <cstdint>

#include "document/clip_animation.h"

namespace kavro {

// Every channel moved by `offsetMs`: a "linear" keyframe at 0 holds the value the channel had at
// -offsetMs, then the moved keyframes that land at 1 ms or later. Refuses with the keyframe rules'
// message when a channel breaks them.
//
//   before:            x  ----*400-------*1000     (keyframes at 400 and 1000 ms)
//   shifted by -500:   x  *0-------*500            (0 holds x as it was at 500; 400 lands at -100
//                                                   and is dropped)
ClipAnimation shiftAnimation(const ClipAnimation& animation, std::int64_t offsetMs);

}  // namespace kavro

#pragma once

#include <cstdint>

namespace kavro {

// 60 hours: the bound of media durations, source ends, clip ends on the timeline and keyframe times.
inline constexpr std::int64_t kMaxTimelineMs = 216'000'000;

}  // namespace kavro

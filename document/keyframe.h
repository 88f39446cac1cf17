#pragma once

#include <cstdint>
#include <string>

namespace kavro {

// An animation point. ms is clip source time (the clip's startMs/endMs time base); the ease governs the
// segment that starts at this keyframe.
struct Keyframe {
    std::int64_t ms = 0;
    double value = 0.0;
    std::string ease = "linear";  // "linear", "smooth" or "hold"

    bool operator==(const Keyframe&) const = default;
};

inline auto isSameKeyframeTime(const Keyframe& reference) {
    return [ms = reference.ms](const Keyframe& keyframe) { return keyframe.ms == ms; };
}

}  // namespace kavro

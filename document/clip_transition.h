#pragma once

#include <cstdint>
#include <string>

namespace kavro {

// The transition into a clip from the previous clip of its track; it equals their overlap.
struct ClipTransition {
    std::string kind = "none";  // "none", "dissolve", "dip" or "slide"
    std::int64_t durationMs = 0;

    bool operator==(const ClipTransition&) const = default;
};

}  // namespace kavro

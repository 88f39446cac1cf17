#pragma once

#include <optional>
#include <string_view>

#include "document/timeline_clip.h"

namespace kavro {

inline constexpr char kInvalidTimingMessage[] = "Indiquez des durées valides.";

// The typed texts of the timing fields, in seconds.
struct TypedTiming {
    std::string_view position;
    std::string_view in;
    std::string_view out;
};

// The clip with the typed timing (in ms, rounded half away from zero) and its fades clamped into
// the new length, the fade-out after the fade-in; nothing when a value is unreadable, negative or
// past the timeline's limit, or when out is not after in. The limits the fields do not check
// (media length, overlaps) are the document's and the edit's.
std::optional<TimelineClip> clipWithTypedTiming(const TimelineClip& clip, const TypedTiming& typed);

}  // namespace kavro

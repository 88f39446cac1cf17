/*
 * Turns the three typed times into a changed copy of a clip, or into nothing if one of them fails.
 * Each text is parsed and range-checked on its own, then the order of in and out is checked, and
 * last the fades are fitted to the new length.
 */
#include "workspace/inspector/clip_timing_input.h"

#include <algorithm>

#include "document/time_limits.h"
#include "workspace/inspector/fade_bounds.h"
#include "workspace/timeline/decimal_text.h"

namespace kavro {
namespace {

// Checked before the conversion, so a huge entry never overflows the milliseconds.
std::optional<std::int64_t> typedMs(std::string_view text) {
    const std::optional<double> seconds = readDecimal(text);
    if (!seconds || *seconds < 0 || *seconds * 1000 > static_cast<double>(kMaxTimelineMs))
        return std::nullopt;
    return secondsToMs(*seconds);
}

}  // namespace

std::optional<TimelineClip> clipWithTypedTiming(const TimelineClip& clip, const TypedTiming& typed) {
    const auto at = typedMs(typed.position);
    const auto start = typedMs(typed.in);
    const auto end = typedMs(typed.out);
    // Equal in and out points are refused too, so the length below is at least 1 ms.
    if (!at || !start || !end || *end <= *start) return std::nullopt;
    const std::int64_t length = *end - *start;
    const std::int64_t fadeIn = std::clamp<std::int64_t>(clip.fadeInMs, 0, length);
    // The fade-in has priority and the fade-out gets what is left: with a length of 1000 ms, fades
    // of 700 and 500 become 700 and 300. A fade-in of 1500 becomes 1000 and leaves a room of 0,
    // not -500.
    const std::int64_t fadeOutRoom = std::clamp<std::int64_t>(length - clip.fadeInMs, 0, length);
    const std::int64_t fadeOut = std::clamp<std::int64_t>(clip.fadeOutMs, 0, fadeOutRoom);
    return copyClipWith(
        clip, {.startMs = *start, .endMs = *end, .atMs = *at, .fadeInMs = fadeIn, .fadeOutMs = fadeOut});
}

}  // namespace kavro

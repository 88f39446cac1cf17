#include "workspace/inspector/fade_bounds.h"

#include <algorithm>
#include <cmath>

namespace kavro {
namespace {

constexpr double kLongestFadeSeconds = 10.0;

double fadeRoomSeconds(const TimelineClip& clip, std::int64_t otherFadeMs) {
    const double room = static_cast<double>(clipLength(clip) - otherFadeMs) / 1000.0;
    return std::clamp(room, 0.0, kLongestFadeSeconds);
}

}  // namespace

double fadeInMaxSeconds(const TimelineClip& clip) { return fadeRoomSeconds(clip, clip.fadeOutMs); }
double fadeOutMaxSeconds(const TimelineClip& clip) { return fadeRoomSeconds(clip, clip.fadeInMs); }

TimelineClip setClipFadeDuration(const TimelineClip& clip, bool atStart, double seconds) {
    const std::int64_t ms = secondsToMs(seconds);
    return atStart ? copyClipWith(clip, {.fadeInMs = ms}) : copyClipWith(clip, {.fadeOutMs = ms});
}

// A decimal such as 1.2345 is a hair below its value in binary (1234.4999... ms); the nudge, far
// below a millisecond, lets the half the user typed round away from zero as written.
std::int64_t secondsToMs(double seconds) {
    const double ms = seconds * 1000.0;
    return std::llround(ms + std::copysign(std::abs(ms) * 1e-12, ms));
}

}  // namespace kavro

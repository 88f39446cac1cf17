/*
 * Finds the clip that a transition would start from and limits the transition's length by the
 * shorter of the two clips.
 */
#include "workspace/inspector/joined_clip.h"

#include <algorithm>

namespace kavro {

std::optional<TimelineClip> clipJoinedBefore(const TimelineDocument& document, const TimelineClip& clip) {
    const auto& clips = document.clips();
    // A clip at 5000 ms with a 500 ms transition needs a predecessor ending at exactly 5500 ms.
    // The strict comparison of starts also keeps the clip from matching itself.
    const auto found = std::find_if(clips.begin(), clips.end(), [&clip](const TimelineClip& previous) {
        return previous.trackId == clip.trackId && previous.atMs < clip.atMs &&
               clipTimelineEnd(previous) == clip.atMs + clip.transition.durationMs;
    });
    return found == clips.end() ? std::nullopt : std::optional<TimelineClip>(*found);
}

double longestTransitionSeconds(const std::optional<TimelineClip>& previous, const TimelineClip& clip) {
    if (!previous) return 0.5;
    // With clips of 2 s and 6 s the limit is 1.966 s; with two of 8 s it is the 5 s cap.
    const double shorter = static_cast<double>(std::min(clipLength(*previous), clipLength(clip)));
    return std::min(shorter / 1000.0 - 0.034, 5.0);
}

}  // namespace kavro

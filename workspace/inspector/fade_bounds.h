#pragma once

#include <cstdint>

#include "document/timeline_clip.h"

namespace kavro {

// The inspector's fade fields, in seconds: each fade runs from 0 to at most 10 s and never
// further than the room the other fade leaves in the clip.
double fadeInMaxSeconds(const TimelineClip& clip);
double fadeOutMaxSeconds(const TimelineClip& clip);

// The clip with the fade at its start (fade-in) or end set to `seconds`.
TimelineClip setClipFadeDuration(const TimelineClip& clip, bool atStart, double seconds);

// Seconds typed or dragged to whole milliseconds, halves away from zero (1.2345 s is 1235 ms).
std::int64_t secondsToMs(double seconds);

}  // namespace kavro

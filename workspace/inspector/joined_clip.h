#pragma once

#include <optional>

#include "document/timeline_document.h"

namespace kavro {

// The clip joined before `clip`: on its track, starting earlier and ending exactly where `clip`
// starts plus its transition (they touch, or overlap by the transition). The first in the document.
std::optional<TimelineClip> clipJoinedBefore(const TimelineDocument& document, const TimelineClip& clip);

// The longest transition between the two, in seconds: 34 ms short of the shorter clip, at most 5 s;
// 0.5 s when nothing is joined (the controls are then inert).
double longestTransitionSeconds(const std::optional<TimelineClip>& previous, const TimelineClip& clip);

}  // namespace kavro

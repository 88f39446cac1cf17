#pragma once

#include <cstdint>

#include "document/timeline_clip.h"

namespace kavro {

// A drag distance in px as ms on the 30 frames-per-second grid (half a frame rounds away from zero).
std::int64_t snapDragToFrames(double distancePx, double pps);

enum class TrimEdge { start, end };

// The clip after a select-tool trim of `edge` by `deltaMs` (already snapped): the edge stops at the
// source end limit, at time 0 and at the shortest length (34 ms, or the clip's own length when it is
// shorter); the other edge stays where it is on the timeline, and the fades shrink to fit.
TimelineClip finishTrimDrag(const TimelineClip& clip, TrimEdge edge, std::int64_t deltaMs,
                            std::int64_t sourceEndLimitMs);

// The highest endMs an end trim may reach: the time limit less atMs for a text clip, else the
// duration of the clip's media item.
std::int64_t trimSourceEndLimit(const TimelineClip& clip, std::int64_t mediaDurationMs);

}  // namespace kavro

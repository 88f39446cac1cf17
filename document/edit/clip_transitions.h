#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/timeline_document.h"

namespace kavro {

// A transition belongs to the second of two neighbours on a track: the carrier starts its duration
// before the previous clip ends. Every edit here keeps that placement.

// Gives the carrier the transition (kind "none" stores 0 ms). The carrier and every later clip of its
// track move by the change of overlap: a longer transition pulls them earlier, a shorter one pushes
// them later.
//
//   before:  V1  [  prev  ][ carrier ][ next ]
//   d ms:    V1  [  prev  ]
//                      [d| carrier ][ next ]       (the carrier and `next` d ms earlier)
TimelineDocument createTransitionBetweenClips(const TimelineDocument& document, std::string_view carrierId,
                                              const std::string& kind, std::int64_t durationMs);

// Removes the transition at the clip's start and those at its end, so the clip and its neighbours
// only touch afterwards.
//
//   before:  V1  [  prev  ]                   after:  V1  [  prev  ][ clip ][ next ]
//                      [d| clip ]                         (the clip and `next` move later
//                               [e| next ]                 by the overlaps they lose)
TimelineDocument resetTransitionsTouching(const TimelineDocument& document, std::string_view clipId);

// The clip that carries the transition at that edge of `clip` (a touching neighbour counts, with or
// without a transition), or nothing.
std::optional<TimelineClip> transitionClipAtEdge(const TimelineDocument& document, const TimelineClip& clip,
                                                 bool atStart);

// Sets an edge to `lengthMs`: the transition with the neighbour touching that edge, or the clip's own
// fade when none touches it or when `fadeOnly`. A length under 34 ms removes the transition.
//
//   a neighbour touches the start:   V1  [ prev ]|len|[ clip ]   (a transition of len)
//   none, or fadeOnly:               V1  ---- /len[ clip ]        (a fade-in of len)
TimelineDocument setClipEdgeLength(const TimelineDocument& document, std::string_view clipId, bool atStart,
                                   std::int64_t lengthMs, const std::string& kind, bool fadeOnly);

}  // namespace kavro

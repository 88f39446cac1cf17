#pragma once

#include <cstdint>
#include <string_view>

#include "document/timeline_document.h"

namespace kavro {

enum class TrimEdge { start, end };

// The select tool's trim of one clip: `edge` moves by `deltaMs` (already snapped) and the other edge
// stays where it is on the timeline; the edge stops at the source end limit, at time 0 and at the
// shortest length (34 ms, or the clip's own length when it is shorter), and the fades shrink to fit.
//
//   before:              ----[===== clip =====]--------
//   end edge by +d:      ----[===== clip =====|+d]-----
//   start edge by +d:    ----|+d|[=== clip ===]--------   (the clip's end on the timeline stays)
TimelineClip trimmedClip(const TimelineClip& clip, TrimEdge edge, std::int64_t deltaMs,
                         std::int64_t sourceEndLimitMs);

// The highest endMs an end trim may reach: the time limit less atMs for a text clip, else the
// duration of the clip's media item.
std::int64_t trimSourceEndLimit(const TimelineClip& clip, std::int64_t mediaDurationMs);

// The clip with that id, as the document holds it now, trimmed by `trimmedClip` and put back
// through `requireUnlockedClipTrack`: a change made to the clip while the drag ran is kept.
TimelineDocument trimClipEdge(const TimelineDocument& document, std::string_view clipId, TrimEdge edge,
                              std::int64_t deltaMs);

// Shows other source frames of a video or audio clip: the source window moves by `deltaMs`, the
// clip keeps its place and length.
//
//   source:  |--[## shown ##]------|      slip by +d:  |----[## shown ##]----|   (the tile stays)
TimelineDocument slipClip(const TimelineDocument& document, std::string_view clipId, std::int64_t deltaMs);

// Trims one edge by `deltaMs`; the later clips of the track follow the change of length.
//
//   before:  V1  [ A ][  B  ][ C ]        end of B by -d:  V1  [ A ][ B ][ C ]   (C d ms earlier)
TimelineDocument rippleTrim(const TimelineDocument& document, std::string_view clipId, std::int64_t deltaMs,
                            bool atStart);

// Moves the cut between the left clip and the clip joined to its end by `deltaMs`; the two lengths
// change in opposite directions and nothing else moves.
//
//   before:  V1  [ left ][ right ]        by +d:  V1  [ left +d][right]
TimelineDocument rollEdit(const TimelineDocument& document, std::string_view leftClipId,
                          std::int64_t deltaMs);

// The rolling tool at an edge of a tile's clip. At the end edge the clip is the left clip of the cut;
// at the start edge the left clip is the first clip of the same track that ends where the clip
// begins, refused with "Aucun clip joint à gauche. Placez deux clips bord à bord pour le montage
// compensé." when there is none. Then `rollEdit` of the left clip by `deltaMs`:
//
//   before:        ----[=== left ===][=== clip ===]----
//   roll by +d:    ----[=== left ===|+d][= clip ==]----
TimelineDocument rollEditAtEdge(const TimelineDocument& document, std::string_view clipId, bool atStart,
                                std::int64_t deltaMs);

}  // namespace kavro

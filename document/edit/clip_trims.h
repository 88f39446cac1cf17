#pragma once

#include <cstdint>
#include <string_view>

#include "document/timeline_document.h"

namespace kavro {

// Shows other source frames of a video or audio clip: the source window moves by `deltaMs`, the
// clip keeps its place and length.
TimelineDocument slipClip(const TimelineDocument& document, std::string_view clipId, std::int64_t deltaMs);

// Trims one edge by `deltaMs`; the later clips of the track follow the change of length.
TimelineDocument rippleTrim(const TimelineDocument& document, std::string_view clipId, std::int64_t deltaMs,
                            bool atStart);

// Moves the cut between the left clip and the clip joined to its end by `deltaMs`; the two lengths
// change in opposite directions and nothing else moves.
TimelineDocument rollEdit(const TimelineDocument& document, std::string_view leftClipId,
                          std::int64_t deltaMs);

}  // namespace kavro

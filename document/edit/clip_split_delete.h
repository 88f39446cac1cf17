#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "document/timeline_document.h"

namespace kavro {

// An empty stretch of one track, as selected in the timeline view (startMs before endMs).
struct TimelineGap {
    std::string trackId;
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;

    bool operator==(const TimelineGap&) const = default;
};

// Cuts the clip in two at timeline time `timeMs`; both parts keep at least 34 ms. The left part keeps
// the id, the right part gets a new one and follows it in the clip list.
//
//   before:  V1  [====== a ======]        split at t:  V1  [== a ==|== a' ==]
TimelineDocument splitClipAtPlayhead(const TimelineDocument& document, std::string_view clipId,
                                     std::int64_t timeMs);

// Cuts every clip of an unlocked track under `timeMs` (34 ms either side), as one edit.
TimelineDocument splitClipsAtPlayhead(const TimelineDocument& document, std::int64_t timeMs);

// The razor tapped `offsetMs` into the clip: that clip cut there, or every unlocked track cut at that
// time when `allTracks`.
TimelineDocument razorCut(const TimelineDocument& document, std::string_view clipId, std::int64_t offsetMs,
                          bool allTracks);

// Drops the clip after resetting the transitions that touch it; its place becomes a gap.
//
//   before:  V1  [ a ][ b ][ c ]          remove b:  V1  [ a ]     [ c ]
TimelineDocument removeClipById(const TimelineDocument& document, std::string_view clipId);

// Closes the gap: every clip of every track that starts at or after its end moves earlier by its
// length.
//
//   before:  V1  [ a ]    [ b ]           after:  V1  [ a ][ b ]
//            A1     [ s ]    [ t ]                A1     [ s ][ t ]   (t was after the gap's end)
TimelineDocument deleteTimelineGap(const TimelineDocument& document, const TimelineGap& gap);

}  // namespace kavro

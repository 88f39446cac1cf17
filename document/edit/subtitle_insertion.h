#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/timeline_document.h"

namespace kavro {

// One subtitle to place: its times within the source span of the transcribed clip and its text.
struct SubtitleSpan {
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
    std::string text;
};

// The subtitles as text clips "Sous-titre" on a new video track "Sous-titres", each placed at the
// clip's position plus the subtitle's start. All of them must end within the clip's length, and the
// document may hold at most 500 clips afterwards, else FormatError "Sous-titres hors durée ou limite
// de 500 clips atteinte."; the track limit refuses with `addTrack`'s message. A clip id that is not
// in the document is a fault of the caller (std::out_of_range).
//
//   before:  V1  --[====== clip ======]--
//   after:   V1  --[====== clip ======]--
//            V3  ----[un]---[deux]-------   (subtitles at clip + 1 s and clip + 3 s)
TimelineDocument insertSubtitleClips(const TimelineDocument& document, std::string_view clipId,
                                     const std::vector<SubtitleSpan>& subtitles);

}  // namespace kavro

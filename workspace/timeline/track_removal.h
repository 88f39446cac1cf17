#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "document/timeline_document.h"

namespace kavro {

// The document without the track and its clips; media items stay. Refuses a locked track and the
// last track of the document.
TimelineDocument deleteTrack(const TimelineDocument& document, std::string_view trackId);

// The document with the track of the same id replaced by `track`; order and other tracks stay.
TimelineDocument replaceTrackIn(const TimelineDocument& document, const TimelineTrack& track);

std::size_t clipCountOnTrack(const TimelineDocument& document, std::string_view trackId);

// "3 clip(s) seront retirés du montage. Les fichiers originaux sont conservés."
std::string deleteTrackConfirmText(std::size_t clipCount);

}  // namespace kavro

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "document/edit/clip_split_delete.h"
#include "document/timeline_document.h"

namespace kavro {

// The empty stretch of the track around `timeMs`: from the latest clip end at or before it (or 0) to
// the next clip start after it. None on a clip or after the track's last clip.
std::optional<TimelineGap> findGapAt(const TimelineDocument& document, const std::string& trackId,
                                     std::int64_t timeMs);

// Closes every stretch of the montage that no clip of any track covers, the one before the first
// clip included, so the montage starts at 0 and clips of different tracks keep their placement:
//
//   V1  ..[a]....[b]      ->  [a][b]
//   A1  ......[c]            [c]      (c keeps its place relative to a; it is moved by the gap before it)
//
// Refuses an empty montage, a montage without gaps and a move of a clip on a locked track.
TimelineDocument closeAllGaps(const TimelineDocument& document);

// "Supprimer ce vide (1.50 s)".
std::string closeGapMenuLabel(const TimelineGap& gap);

}  // namespace kavro

#pragma once

#include <cstddef>
#include <string_view>

#include "document/timeline_document.h"

namespace kavro {

// The document without the track and its clips; media items stay. Refuses a locked track
// ("Déverrouillez cette piste avant de la retirer.") and the last track of the document ("Conservez
// au moins une piste.").
//
//   before:  V1  [ a ][ b ]          delete V2:  V1  [ a ][ b ]
//            V2    [ c ]                         A1  [   d   ]
//            A1  [   d   ]
TimelineDocument deleteTrack(const TimelineDocument& document, std::string_view trackId);

// How many clips `deleteTrack` takes off with the track.
std::size_t clipCountOnTrack(const TimelineDocument& document, std::string_view trackId);

// The document with the track of the same id replaced by `track` (its name, lock, visibility or
// sound); the order of the tracks and every clip stay.
//
//   before:  V1  V2  A1          V2 locked:  V1  V2 (locked)  A1
TimelineDocument replaceTrackIn(const TimelineDocument& document, const TimelineTrack& track);

}  // namespace kavro

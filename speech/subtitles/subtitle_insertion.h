#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "document/timeline_document.h"
#include "speech/subtitles/subtitle_cue.h"

namespace kavro {

// The edit that adds a track of a kind at the end of the track list (the editing library's `addTrack`,
// with its limit of 8 tracks of each kind).
using AddTrackEdit = std::function<TimelineDocument(const TimelineDocument&, TrackKind)>;

// The cues as text clips "Sous-titre" on a new video track "Sous-titres", each placed at the clip's
// position plus the cue's start. Cues are times within the clip's source span: all of them must end
// within its length, and the document may hold at most 500 clips afterwards, else FormatError
// "Sous-titres hors durée ou limite de 500 clips atteinte."; the track limit refuses with addTrack's
// message. A clip id that is not in the document is a fault of the caller (std::out_of_range).
TimelineDocument insertSubtitleClips(const TimelineDocument& document, std::string_view clipId,
                                     const std::vector<SubtitleCue>& cues, const AddTrackEdit& addTrack);

}  // namespace kavro

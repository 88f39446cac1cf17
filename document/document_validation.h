#pragma once

#include <cstdint>

#include "document/clip_mask.h"
#include "document/clip_transition.h"
#include "document/color_grade.h"
#include "document/media_folder.h"
#include "document/project_asset.h"
#include "document/shared_list.h"
#include "document/timeline_clip.h"
#include "document/timeline_track.h"

namespace kavro {

// The rules every document obeys, in the order they apply; each refusal is a FormatError with the
// message of the first rule broken. Validation never repairs a value.

// Counts, ids, labels, clip timing and placement on tracks: "Timeline multipiste invalide.".
void validateTracks(const SharedList<TimelineClip>& clips, const SharedList<TimelineTrack>& tracks,
                    const SharedList<ProjectAsset>& assets);
// Folders, then each clip's grade, mask, transition, rotation and transition placement.
void validateTimelineClips(const SharedList<TimelineClip>& clips, const SharedList<ProjectAsset>& assets,
                           const SharedList<MediaFolder>& folders);

void validateColorGrade(const ColorGrade& grade);
void validateMask(const ClipMask& mask);
void validateTransition(const ClipTransition& transition, std::int64_t clipLength);

// The compact JSON form is at most 2,097,152 bytes.
void validateDocumentSize(std::int64_t encodedBytes);

inline constexpr std::int64_t kMaxDocumentBytes = 2'097'152;

}  // namespace kavro

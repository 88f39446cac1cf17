#pragma once

#include <string>
#include <string_view>

#include "document/timeline_document.h"

namespace kavro {

// Separates a video clip's sound: the clip is muted and an audio clip of a new media item
// (`newAssetId`, same file) takes its time, source window, fades and volume on the first unlocked
// audio track that is free there, or on a new audio track.
//
//   before:  V1  [ v (with sound) ]       after:  V1  [ v (muted) ]
//            A1                                   A1  [ v's sound ]
TimelineDocument unlinkClipAudio(const TimelineDocument& document, std::string_view clipId,
                                 const std::string& newAssetId);

}  // namespace kavro

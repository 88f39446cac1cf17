#pragma once

#include <string_view>

#include "document/timeline_document.h"

namespace kavro {

// The clip a generated voice may go over: still in the document and on an unlocked track, else
// FormatError "Déverrouillez la piste source avant d’ajouter la voix et d’atténuer son audio.". The
// same check `addVoiceOverTrack` makes, for callers that prepare the voice's media first.
const TimelineClip& voiceOverSource(const TimelineDocument& document, std::string_view clipId);

// A generated voice for a clip: `voice` joins the media items and plays on a new audio track from
// the clip's position, while the clip itself is muted; the rest stays. Refuses as `voiceOverSource`
// and, at the track limit, with `addTrack`'s message.
//
//   before:  V1  --[===== clip =====]--
//   after:   V1  --[===== clip =====]--   (volume 0)
//            A3  --[===== voice ====]--
TimelineDocument addVoiceOverTrack(const TimelineDocument& document, std::string_view sourceClipId,
                                   const ProjectAsset& voice);

}  // namespace kavro

#pragma once

#include <optional>
#include <string>

#include "document/timeline_clip.h"
#include "speech/voice/voice_editor.h"

namespace kavro {

// The job's source clip as the open document holds it now, so its result goes only where its audio
// came from. FormatErrors: editing is not allowed now; the clip left the montage or its track is
// locked (the voice-over's own refusal); its span, place or media file changed since the job cut its
// audio (`fingerprint`, none once a cancel dropped it, matches nothing).
TimelineClip unchangedVoiceSource(const VoiceEditor& editor, const TimelineClip& source,
                                  const std::optional<std::string>& fingerprint);

}  // namespace kavro

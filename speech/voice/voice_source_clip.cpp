/*
 * Confirms that a job's source clip is still the one its audio was cut from, and returns the
 * current clip or throws.
 */
#include "speech/voice/voice_source_clip.h"

#include "document/edit/voice_over_track.h"
#include "document/format_error.h"
#include "speech/voice/clip_audio.h"
#include "speech/voice/voice_messages.h"

namespace kavro {

TimelineClip unchangedVoiceSource(const VoiceEditor& editor, const TimelineClip& source,
                                  const std::optional<std::string>& fingerprint) {
    if (!editor.isEditingAllowed()) throw FormatError(voice_text::kNotEditable);
    const TimelineClip& current = voiceOverSource(editor.currentDocument(), source.id);
    const auto mediaPath = editor.mediaPathOf(current.assetId);
    // The path is tested first, since clipFingerprint needs it. Moving the clip is enough to fail,
    // even with its audio unchanged.
    if (!mediaPath || current.startMs != source.startMs || current.endMs != source.endMs ||
        current.atMs != source.atMs || clipFingerprint(current, *mediaPath) != fingerprint) {
        throw FormatError(voice_text::kClipChanged);
    }
    return current;
}

}  // namespace kavro

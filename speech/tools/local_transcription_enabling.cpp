/*
 * Works out the tab's control states from one snapshot, with no side effects.
 */
#include "speech/tools/local_transcription_enabling.h"

namespace kavro {

LocalTranscriptionEnabling localTranscriptionEnabling(const LocalTranscriptionView& view) {
    const bool idle = !view.running;
    // Text made only of spaces or line breaks counts as none.
    const bool hasText = !view.srtText.trimmed().isEmpty();
    return {
        .inputs = idle,
        .transcribe = idle && view.clipSelected && view.clipHasMediaPath,
        .progress = view.running,
        .addToMontage = idle && view.clipSelected && hasText,
        .saveSrt = idle && hasText,
    };
}

}  // namespace kavro

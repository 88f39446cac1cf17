#pragma once

#include <QString>

namespace kavro {

// What the local transcription tab is showing from: the job, the selection and the SRT text.
struct LocalTranscriptionView {
    bool running = false;
    bool clipSelected = false;
    bool clipHasMediaPath = false;
    QString srtText;
};

// Which of the tab's controls are enabled and shown.
struct LocalTranscriptionEnabling {
    bool inputs = false;      // language, translation and the SRT field
    bool transcribe = false;  // "Transcrire le clip sélectionné"
    bool progress = false;    // the progress bar and "Annuler", while a job runs
    bool addToMontage = false;
    bool saveSrt = false;
};

// Nothing but the cancel while a job runs; transcribing needs a selected clip with a local media
// file; inserting needs a selected clip and SRT text, saving only the text.
LocalTranscriptionEnabling localTranscriptionEnabling(const LocalTranscriptionView& view);

}  // namespace kavro

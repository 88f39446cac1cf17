#pragma once

#include <QFuture>
#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace kavro {

// The engine's four speech calls. The engine's job lock, cancel request and progress are
// process-wide: calls made through one holder act on the job that another holder runs.
class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;

    // True when no job runs; the engine's cancel request and progress are then reset.
    virtual bool prepare() = 0;
    // 0 to 100.
    virtual int progress() = 0;
    virtual void cancel() = 0;
    // Blocks for the whole job: 1 done, -2 cancelled, -1 or anything else failed.
    virtual int transcribe(const QString& modelPath, const QString& audioPath, const QString& language,
                           const QString& outputPath) = 0;
};

// Makes a holder: the transcription keeps one for the calls of its own thread, and its worker makes
// its own for the long call.
using SpeechEngineFactory = std::function<std::unique_ptr<SpeechEngine>()>;

// The engine's answer to one recognition, or what kept it from answering (the library cannot be
// opened, an export is missing).
struct RecognitionOutcome {
    int result = -1;
    std::exception_ptr error;
};

// The recognition on a new worker, through a holder of its own made there.
QFuture<RecognitionOutcome> runTranscriptionInBackground(SpeechEngineFactory engines, QString modelPath,
                                                         QString audioPath, QString language,
                                                         QString outputPath);

}  // namespace kavro

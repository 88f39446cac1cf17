/*
 * Runs one recognition on a thread of Qt's global pool and hands back its result code or its
 * exception as a plain value, so the future itself does not fail.
 */
#include "speech/transcription/speech_engine.h"

#include <QtConcurrent/QtConcurrentRun>

namespace kavro {

QFuture<RecognitionOutcome> runTranscriptionInBackground(SpeechEngineFactory engines, QString modelPath,
                                                         QString audioPath, QString language,
                                                         QString outputPath) {
    return QtConcurrent::run([engines = std::move(engines), modelPath = std::move(modelPath),
                              audioPath = std::move(audioPath), language = std::move(language),
                              outputPath = std::move(outputPath)] {
        RecognitionOutcome outcome;
        try {
            // The engine is made on the worker and lives until transcribe returns; a factory that
            // throws is caught here too.
            outcome.result = engines()->transcribe(modelPath, audioPath, language, outputPath);
        } catch (...) {
            outcome.error = std::current_exception();
        }
        return outcome;
    });
}

}  // namespace kavro

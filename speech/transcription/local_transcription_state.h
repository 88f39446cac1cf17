#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "speech/subtitles/subtitle_cue.h"
#include "speech/transcription/audio_extraction.h"
#include "speech/transcription/speech_engine.h"
#include "speech/transcription/speech_model.h"

namespace kavro {

// What to transcribe: the clip's media file, its source span and the language ("auto", "fr", "en").
struct TranscriptionRequest {
    QString mediaPath;
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
    QString language = QStringLiteral("auto");
    bool translate = false;
};

// What a transcription needs from the machine.
struct TranscriptionServices {
    std::shared_ptr<AudioExtractor> audioExtractor;
    SpeechEngineFactory engines;
    SpeechModelLocation model;
};

// The shipped model, ffmpeg and the engine library beside the executable.
TranscriptionServices defaultTranscriptionServices();

// One transcription panel's job: model and audio on a worker, the engine's recognition on another,
// the progress polled every 500 ms on this object's thread, and the transcript turned into cues.
// Every outcome ends in a status text; the job's temporary files never outlive it.
class LocalTranscriptionState : public QObject {
    Q_OBJECT

public:
    explicit LocalTranscriptionState(TranscriptionServices services = defaultTranscriptionServices(),
                                     QObject* parent = nullptr);
    // Disposes; a job still running is cancelled and awaited, and its files removed.
    ~LocalTranscriptionState() override;

    bool running() const { return running_; }
    bool cancelRequested() const { return cancelRequested_; }
    bool disposed() const { return disposed_; }
    const QString& status() const { return status_; }
    const std::vector<SubtitleCue>& cues() const { return cues_; }
    double progress() const { return progress_; }

    // Starts a job unless one runs; `finished` tells when it is over.
    void runLocalTranscription(const TranscriptionRequest& request);
    // Asks the running job to stop; on an idle state it only records the request. Never fails.
    void cancelLocalTranscription();
    // Cancels and silences: nothing is emitted afterwards.
    void dispose();

signals:
    void changed();
    void finished();

private:
    struct PreparedFiles {
        QString modelPath;
        QString audioPath;
        std::exception_ptr error;
    };

    SpeechEngine& engine();
    void notify();
    void setStatus(const QString& status);
    void onPrepared(const PreparedFiles& files);
    void onRecognised(const RecognitionOutcome& recognition);
    void readTranscript();
    void fail(std::exception_ptr error);
    void finish();
    void removeJobFiles();

    TranscriptionServices services_;
    std::unique_ptr<SpeechEngine> engine_;
    bool running_ = false;
    bool cancelRequested_ = false;
    bool disposed_ = false;
    bool inEngine_ = false;
    QString status_;
    std::vector<SubtitleCue> cues_;
    double progress_ = 0;

    TranscriptionRequest request_;
    QString audioPath_;
    QString transcriptPath_;
    std::shared_ptr<std::atomic_bool> workerCancel_;
    QTimer progressTimer_;
    QFutureWatcher<PreparedFiles> preparation_;
    QFutureWatcher<RecognitionOutcome> recognition_;
};

}  // namespace kavro

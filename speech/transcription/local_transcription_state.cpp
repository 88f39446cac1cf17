/*
 * Runs one transcription job at a time as a chain of two background steps: a worker checks the
 * model and extracts the audio, then onPrepared starts the recognition, and onRecognised reads the
 * transcript into cues. Failures go through fail(), and both success and failure end in finish(),
 * which removes the files and reports the end. The handlers run on this object's thread, so the
 * members need no lock; the preparation worker shares only the atomic cancel flag. A cancel sets a
 * flag that each handler checks, and also reaches whichever step is running.
 */
#include "speech/transcription/local_transcription_state.h"

#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include "document/format_error.h"
#include "document/uuid.h"
#include "speech/subtitles/engine_transcript.h"
#include "speech/transcription/speech_engine_library.h"

namespace kavro {
namespace {

constexpr int kProgressPollMs = 500;

const QString kIdle = QStringLiteral("Transcription locale, sans abonnement ni transfert de votre média.");
const QString kCancelled = QStringLiteral("Transcription annulée.");
const QString kUnavailable = QStringLiteral(
    "Le moteur local est indisponible ou le média ne contient pas de piste audio exploitable.");

}  // namespace

TranscriptionServices defaultTranscriptionServices() {
    return TranscriptionServices{
        std::make_shared<FfmpegAudioExtractor>(),
        [] { return std::make_unique<SpeechEngineLibrary>(); },
        defaultSpeechModelLocation(),
    };
}

LocalTranscriptionState::LocalTranscriptionState(TranscriptionServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)), status_(kIdle) {
    progressTimer_.setInterval(kProgressPollMs);
    connect(&progressTimer_, &QTimer::timeout, this, [this] {
        try {
            // The engine counts in percent, this class from 0 to 1: 42 becomes 0.42.
            progress_ = engine().progress() / 100.0;
        } catch (...) {
            return;  // the library answered prepare; a failing poll only loses one reading
        }
        notify();
    });
    connect(&preparation_, &QFutureWatcherBase::finished, this,
            [this] { onPrepared(preparation_.result()); });
    connect(&recognition_, &QFutureWatcherBase::finished, this,
            [this] { onRecognised(recognition_.result()); });
}

LocalTranscriptionState::~LocalTranscriptionState() {
    dispose();
    // Without a running job, finish() has already removed the files.
    if (!running_) return;
    // The workers were told to stop; they end within one recognition step or one poll of ffmpeg.
    preparation_.disconnect(this);
    // With the watchers disconnected, neither handler can run on an object being destroyed. Their
    // cleanup is therefore done here.
    recognition_.disconnect(this);
    preparation_.waitForFinished();
    // If onPrepared never ran, the path of the extracted audio is known only from the worker's
    // result. Without this step that file would stay behind.
    if (preparation_.isFinished() && preparation_.future().isValid() &&
        preparation_.future().resultCount() > 0 && audioPath_.isEmpty()) {
        audioPath_ = preparation_.result().audioPath;
    }
    recognition_.waitForFinished();
    // Only after both waits, since a worker still running could write its file after the removal.
    removeJobFiles();
}

SpeechEngine& LocalTranscriptionState::engine() {
    // Made on first use and kept for prepare, progress and cancel. The recognition worker makes
    // its own instance from the same factory.
    if (!engine_) engine_ = services_.engines();
    return *engine_;
}

void LocalTranscriptionState::notify() {
    if (!disposed_) emit changed();
}

void LocalTranscriptionState::setStatus(const QString& status) {
    status_ = status;
    notify();
}

void LocalTranscriptionState::runLocalTranscription(const TranscriptionRequest& request) {
    if (running_) return;
    running_ = true;
    // Also drops a cancel recorded while idle, which would otherwise end this new job.
    cancelRequested_ = false;
    inEngine_ = false;
    cues_.clear();
    progress_ = 0;
    request_ = request;
    audioPath_.clear();
    transcriptPath_.clear();
    // Each job gets a new flag, shared with its worker.
    workerCancel_ = std::make_shared<std::atomic_bool>(false);
    setStatus(QStringLiteral("Préparation du modèle et de l’audio…"));

    // The worker gets copies and no pointer to this object, so it never touches the members.
    preparation_.setFuture(QtConcurrent::run(
        [model = services_.model, extractor = services_.audioExtractor, request, cancel = workerCancel_] {
            PreparedFiles files;
            try {
                files.modelPath = prepareSpeechModel(model);
                // A cancel raised while the model was being prepared skips the extraction.
                if (!*cancel) {
                    files.audioPath = extractor->extractTranscriptionAudio(request.mediaPath, request.startMs,
                                                                           request.endMs, *cancel);
                }
            } catch (...) {
                // Carried as a value, so that fail() can still tell a FormatError from other
                // exceptions.
                files.error = std::current_exception();
            }
            return files;
        }));
}

void LocalTranscriptionState::onPrepared(const PreparedFiles& files) {
    // Stored before any early return, because finish() removes only the files whose paths are
    // known here.
    audioPath_ = files.audioPath;
    // A cancel wins over an error of the worker, so the user reads that the job was cancelled.
    if (cancelRequested_) return fail(std::make_exception_ptr(FormatError(kCancelled.toStdString())));
    if (files.error) return fail(files.error);
    try {
        transcriptPath_ = QFileInfo(audioPath_).absolutePath() + QStringLiteral("/kavro-") +
                          QString::fromStdString(newUuidV4()) + QStringLiteral(".tsv");
        setStatus(QStringLiteral("Transcription locale en cours…"));
        if (!engine().prepare()) throw FormatError("Le moteur local est déjà occupé.");
        // Preparing clears the engine's cancel request: one made before it would be lost, and the
        // job would run to its end only to be reported as cancelled.
        if (cancelRequested_) throw FormatError(kCancelled.toStdString());
        inEngine_ = true;
        progressTimer_.start();
        // French with translation becomes "translate:fr", without it plain "fr".
        const QString language =
            request_.translate ? QStringLiteral("translate:") + request_.language : request_.language;
        recognition_.setFuture(runTranscriptionInBackground(services_.engines, files.modelPath, audioPath_,
                                                            language, transcriptPath_));
    } catch (...) {
        fail(std::current_exception());
    }
}

void LocalTranscriptionState::onRecognised(const RecognitionOutcome& recognition) {
    progressTimer_.stop();
    inEngine_ = false;
    try {
        if (recognition.error) std::rethrow_exception(recognition.error);
        // A cancel that arrives after the engine has succeeded still discards the transcript. -2
        // is the engine's own report of a cancelled run.
        if (cancelRequested_ || recognition.result == -2) throw FormatError(kCancelled.toStdString());
        if (recognition.result != 1) throw FormatError("Transcription impossible sur cet appareil.");
        readTranscript();
    } catch (...) {
        return fail(std::current_exception());
    }
    finish();
}

void LocalTranscriptionState::readTranscript() {
    QFile file(transcriptPath_);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("the transcript cannot be read");
    cues_ = parseEngineTranscript(QString::fromUtf8(file.readAll()));
    progress_ = 1;
    // No speech is a success with no cues. The status is set without a signal because finish()
    // sends it.
    status_ = cues_.empty() ? QStringLiteral("Aucune parole détectée.")
                            : QStringLiteral("Transcription terminée. Relisez et corrigez les sous-titres.");
}

void LocalTranscriptionState::fail(std::exception_ptr error) {
    cues_.clear();
    try {
        std::rethrow_exception(error);
    } catch (const FormatError& refusal) {
        // Only a FormatError carries words meant for the user. The text of any other exception is
        // replaced by a general one.
        status_ = QString::fromStdString(refusal.what());
    } catch (...) {
        status_ = kUnavailable;
    }
    finish();
}

void LocalTranscriptionState::finish() {
    progressTimer_.stop();
    inEngine_ = false;
    // The files are gone and running_ is false before anything is emitted, so a slot called from
    // here finds the job over.
    removeJobFiles();
    running_ = false;
    notify();
    if (!disposed_) emit finished();
}

void LocalTranscriptionState::removeJobFiles() {
    if (!audioPath_.isEmpty()) QFile::remove(audioPath_);
    if (!transcriptPath_.isEmpty()) QFile::remove(transcriptPath_);
}

void LocalTranscriptionState::cancelLocalTranscription() {
    cancelRequested_ = true;
    if (!running_) return;
    // This flag stops the preparation only. A recognition under way is stopped through the engine
    // below.
    if (workerCancel_) *workerCancel_ = true;
    // The engine's cancel request is process-wide: raise it only while the engine runs our job, so
    // that a cancel during our preparation never stops another panel's recognition.
    if (inEngine_) {
        try {
            engine().cancel();
        } catch (...) {
        }
    }
    setStatus(QStringLiteral("Annulation en cours…"));
}

void LocalTranscriptionState::dispose() {
    if (disposed_) return;
    // Set before cancelling, so that the status change made by the cancel is no longer emitted.
    disposed_ = true;
    cancelLocalTranscription();
}

}  // namespace kavro

/*
 * Runs a voice job for the selected timeline clip and holds the state the studio shows. Public
 * calls spawn coroutines into steps_: runStart uploads the clip's audio, has the service process
 * it, polls until the job settles and writes any audio to a file, which runAddResult later places
 * on a track. The steps share job_, busy_, processUnconfirmed_ and generation_. A step that finds
 * its generation outdated returns without touching busy_, because whoever raised the generation
 * answers for it. In the start, poll and add steps a FormatError's text becomes the status, while
 * other failures get a fixed message.
 */
#include "speech/voice/voice_job_controller.h"

#include <cstdlib>

#include "document/edit/voice_over_track.h"
#include "document/format_error.h"
#include "document/timeline_document.h"
#include "speech/voice/clip_audio.h"
#include "speech/voice/voice_messages.h"
#include "speech/voice/voice_result_files.h"
#include "speech/voice/voice_source_clip.h"

namespace kavro {
namespace {

// The difference may be exactly 150 ms: for a clip from 10 000 to 14 000 ms, an asset of 4 150 ms
// is accepted and one of 4 151 ms is refused.
constexpr qint64 kLengthToleranceMs = 150;

}  // namespace

// The client is held by shared_ptr because the last cancel, started by dispose(), can outlast the
// controller.
VoiceJobController::VoiceJobController(VoiceJobServices services, VoiceServiceConfig client,
                                       VoiceServiceLimits limits, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      client_(std::make_shared<VoiceServiceClient>(std::move(client), limits)) {}

VoiceJobController::~VoiceJobController() { dispose(); }

// Created on first use, so const readers such as hasDraft() test review_ for null instead of
// calling this. It is built from *client_, and review_ is declared after client_, so it is
// destroyed before the controller lets go of the client.
TranslationReviewState& VoiceJobController::review() {
    if (!review_) review_ = std::make_unique<TranslationReviewState>(*client_);
    return *review_;
}

void VoiceJobController::notify() {
    if (!disposed_) emit changed();
}

void VoiceJobController::setStatus(std::string text) {
    statusText_ = std::move(text);
    notify();
}

std::vector<VoiceOption> VoiceJobController::voicesOfMode() const {
    return voicesForOperation(capabilities_, synthesisVoices_, choice_.operation, choice_.targetLanguage);
}

// An empty list clears the choice rather than keeping a voice of the previous operation;
// voiceStartRefusal then refuses everything but a transcription.
void VoiceJobController::selectFirstVoice() {
    const auto voices = voicesOfMode();
    choice_.voiceId = voices.empty() ? std::nullopt : std::optional<std::string>(voices.front().id);
}

void VoiceJobController::setOperation(const std::string& operation) {
    choice_.operation = operation;
    selectFirstVoice();
    notify();
}

// The draft was made for the previous language pair, so a change of either language drops it.
void VoiceJobController::setSourceLanguage(const std::string& language) {
    choice_.sourceLanguage = language;
    review().clearDraft();
    notify();
}

void VoiceJobController::setTargetLanguage(const std::string& language) {
    choice_.targetLanguage = language;
    review().clearDraft();
    // Only the dubbing voices are filtered by target language; for other operations the user's
    // voice stays selected.
    if (choice_.operation == "dub") selectFirstVoice();
    notify();
}

void VoiceJobController::setSelectedVoice(const std::string& voiceId) {
    choice_.voiceId = voiceId;
    notify();
}

void VoiceJobController::setText(const std::string& text) {
    choice_.text = text;
    notify();
}

void VoiceJobController::setConsent(bool consent) {
    consent_ = consent;
    notify();
}

// These calls return before the job is done; the outcome shows later through changed() and the
// getters.
void VoiceJobController::loadVoiceEngine() { steps_.spawn(runLoad()); }
void VoiceJobController::startVoiceJob() { steps_.spawn(runStart()); }
void VoiceJobController::pollVoiceJob() { steps_.spawn(runPoll()); }
void VoiceJobController::cancelVoiceJob() { steps_.spawn(runCancel()); }
void VoiceJobController::addVoiceResultTrack() { steps_.spawn(runAddResult()); }
void VoiceJobController::saveVoiceAudio(const VoiceFileSaver& saver) { steps_.spawn(runSaveAudio(saver)); }
void VoiceJobController::saveTranslatedSubtitles(const VoiceFileSaver& saver) {
    steps_.spawn(runSaveSubtitles(saver));
}

Async<void> VoiceJobController::runLoad() {
    if (busy_) co_return;
    busy_ = true;
    statusText_.reset();
    notify();
    try {
        auto loading = client_->getMediaCapabilities();
        Json capabilities = co_await std::move(loading);
        capabilities_ = std::move(capabilities);
        synthesisVoices_ = capabilities_->contains("synthesis_voices")
                               ? voiceOptionsFrom((*capabilities_)["synthesis_voices"])
                               : std::vector<VoiceOption>{};
        try {
            auto listing = client_->listSynthesisVoices();
            const auto voices = co_await std::move(listing);
            for (const auto& voice : voices) {
                // On a shared id the capabilities' voice wins: with a and b there and b and c in
                // the list, the result is a, b, c, with b as the capabilities gave it.
                if (!findById(synthesisVoices_, voice.id)) synthesisVoices_.push_back(voice);
            }
        } catch (...) {
            // The separate voice list is a complement; the capabilities' own voices serve without it.
        }
        selectFirstVoice();
    } catch (const FormatError& error) {
        statusText_ = error.what();
    } catch (...) {
        statusText_ = voice_text::kUnreachable;
    }
    busy_ = false;
    notify();
}

// Copies the result's text into the user's choice, so a transcription can be edited and then
// spoken. Without a job, a result or a text in it, the text already there stays.
void VoiceJobController::applyResultText() {
    const Json* result = job_ ? jsonObject(*job_, "result") : nullptr;
    if (const auto text = result ? jsonText(*result, "text") : std::nullopt) choice_.text = *text;
}

Async<void> VoiceJobController::runStart() {
    // Consent is tested here, before any audio is cut or uploaded.
    if (busy_ || !consent_) co_return;
    const auto clip = services_.editor.selectedClip();
    if (!clip) co_return;
    const auto mediaPath = services_.editor.mediaPathOf(clip->assetId);
    if (!mediaPath) co_return;
    // A process request may have reached the service without its answer being taken, so a second
    // start could run the work twice. An answered poll or a successful cancel clears the flag.
    if (processUnconfirmed_ || isJobActive(job_)) {
        setStatus(voice_text::kCheckExisting);
        co_return;
    }
    // Refusals come before the generation is raised and the state reset, so a refused start keeps
    // the earlier result file and job.
    if (const auto refusal = voiceStartRefusal(choice_, *clip, capabilities_, voicesOfMode())) {
        setStatus(*refusal);
        co_return;
    }

    const int generation = ++generation_;
    busy_ = true;
    statusText_ = voice_text::kPreparing;
    progress_ = 0.0;
    // A snapshot of the clip as it was sent; runAddResult compares the timeline with it before
    // placing the voice.
    sourceClip_ = clip;
    resultFile_.reset();
    notify();

    try {
        auto importing = importSourceAudio(*clip, *mediaPath, generation);
        const bool imported = co_await std::move(importing);
        // False means the generation has moved on, so busy_ is left to the cancel that raised it.
        if (!imported) co_return;
        auto processing = processImport(generation);
        co_await std::move(processing);
    } catch (const FormatError& error) {
        if (isCurrent(generation)) statusText_ = error.what();
    } catch (...) {
        if (isCurrent(generation)) statusText_ = voice_text::kServiceDown;
    }
    // After a cancel, busy_ may already belong to a newer start, so an outdated run must not clear
    // it.
    if (isCurrent(generation)) {
        busy_ = false;
        notify();
    }
}

// Compares fingerprints of clip and media path to decide whether the held import can serve again.
// For instance, a dub after a transcription of the same clip reuses the import, while a cancelled
// or failed one is uploaded anew. The arguments are taken by value because they must survive the
// suspensions.
Async<bool> VoiceJobController::importSourceAudio(TimelineClip clip, QString mediaPath, int generation) {
    const std::string fingerprint = clipFingerprint(clip, mediaPath);
    const std::string status = jobStatus(job_);
    const bool reuse =
        fingerprint == sourceFingerprint_ && job_ && status != "cancelled" && status != "error";
    if (!reuse) {
        auto uploading =
            uploadClipAudio(services_.mediaTools, *client_, clip, mediaPath, services_.folders.temporary,
                            wantedBy(generation), [this, generation](double fraction) {
                                if (!isCurrent(generation)) return;
                                // The upload fills the first fifth of the bar: half uploaded gives
                                // 0.2 * 0.5 = 0.1. Polling then holds it at 0.2 until
                                // processImport ends at 1.0.
                                progress_ = 0.2 * fraction;
                                notify();
                            });
        std::optional<Json> uploaded = co_await std::move(uploading);
        if (!uploaded) co_return false;
        job_ = std::move(uploaded);
        // Stored together with the job, since the reuse test above relies on the fingerprint
        // describing the import in job_. The old draft goes because it belonged to another import.
        sourceFingerprint_ = fingerprint;
        review().clearDraft();
    }
    if (!isCurrent(generation)) {
        // The import was made although the user cancelled meanwhile: stop it on the service too.
        if (isJobActive(job_)) {
            auto cancelling = client_->cancelMediaImport(jobId(job_));
            Json cancelled = co_await std::move(cancelling);
            job_ = std::move(cancelled);
        }
        co_return false;
    }
    co_return true;
}

Async<void> VoiceJobController::processImport(int generation) {
    setStatus(voice_text::kProcessing);
    // For a dub the review state picks the action, so what is sent can differ from the chosen
    // operation. It is remembered in lastAction_ so that a later runPoll applies the same mix
    // check.
    const std::string action = choice_.operation == "dub"
                                   ? review().reviewAction(choice_.sourceLanguage, choice_.targetLanguage)
                                   : choice_.operation;
    lastAction_ = action;
    // Set before the request leaves and cleared only once its answer is stored. If the request
    // throws or a cancel intervenes, the flag stays up and runStart refuses until the job's state
    // is known.
    processUnconfirmed_ = true;
    auto processing =
        client_->processMediaImport(jobId(job_), voiceProcessBody(choice_, action, review().draftRevision()));
    Json answer = co_await std::move(processing);
    if (!isCurrent(generation)) co_return;
    job_ = std::move(answer);
    processUnconfirmed_ = false;

    // Each polled state is copied into job_ at once, so a cancel during the wait acts on the
    // latest status and the checks below read the settled one.
    auto settling = awaitSettledVoiceJob(*client_, services_.clock, *job_, wantedBy(generation),
                                         [this](const Json& polled) {
                                             job_ = polled;
                                             progress_ = 0.2;
                                             notify();
                                         });
    const std::optional<Json> settled = co_await std::move(settling);
    if (!settled) co_return;
    // A JSON null under "error" counts as no error.
    if (job_->contains("error") && !(*job_)["error"].is_null()) throw FormatError(voice_text::kFailed);
    applyResultText();

    // A translation draft is tested first, because it needs the user's review before any audio is
    // made. A settled job that gives neither draft, transcription nor success is reported as
    // having no result.
    if (review().readTranslationDraft(*job_)) {
        statusText_ = voice_text::kTranslated;
    } else if (jobStatus(job_) == "transcribed") {
        statusText_ = voice_text::kTranscribed;
    } else if (jobStatus(job_) == "succeeded") {
        auto taking = takeSucceededResult(action, generation);
        co_await std::move(taking);
        if (!isCurrent(generation)) co_return;
        statusText_ = voice_text::kAudioReady;
    } else {
        throw FormatError(voice_text::kNoResult);
    }
    progress_ = 1.0;
}

// Checks the mix before downloading, so a dub that the service does not confirm never becomes
// resultFile_. It returns silently when outdated, so callers must test the generation again
// afterwards.
Async<void> VoiceJobController::takeSucceededResult(std::string action, int generation) {
    if (action == "dub" && !confirmsDubbingMix(*job_)) throw FormatError(voice_text::kMixNotConfirmed);
    auto downloading = client_->downloadResultContent(jobId(job_));
    const QByteArray bytes = co_await std::move(downloading);
    if (!isCurrent(generation)) co_return;
    resultFile_ = writeVoiceResultFile(services_.folders.documents, bytes);
}

// Asks once for the held job's state, without sending a new import. It borrows the current
// generation instead of raising it: busy_ keeps a new start out meanwhile, and a cancel or
// disposal makes the answer stale.
Async<void> VoiceJobController::runPoll() {
    if (busy_ || jobId(job_).empty()) co_return;
    const int generation = generation_;
    busy_ = true;
    notify();
    try {
        auto polling = client_->getMediaImport(jobId(job_));
        Json polled = co_await std::move(polling);
        if (!isCurrent(generation)) co_return;
        job_ = std::move(polled);
        // The service has answered, so from here the job's own status decides whether a new start
        // is allowed.
        processUnconfirmed_ = false;
        applyResultText();
        review().readTranslationDraft(*job_);
        if (jobStatus(job_) == "succeeded") {
            // Without a recorded action, the currently chosen operation decides whether the dub's
            // mix must be confirmed.
            auto taking = takeSucceededResult(lastAction_.value_or(choice_.operation), generation);
            co_await std::move(taking);
            if (!isCurrent(generation)) co_return;
        }
        statusText_ = isJobActive(job_) ? voice_text::kStillActive : voice_text::kRefreshed;
    } catch (const FormatError& error) {
        if (isCurrent(generation)) statusText_ = error.what();
    } catch (...) {
        if (isCurrent(generation)) statusText_ = voice_text::kNotConfirmed;
    }
    if (isCurrent(generation)) {
        busy_ = false;
        notify();
    }
}

// Does not test busy_, since its purpose is to interrupt a running step. The generation is raised
// before the client is closed, so steps that wake up because of the closing already see themselves
// as outdated.
Async<void> VoiceJobController::runCancel() {
    ++generation_;
    // The client is used again just below for the cancel request, so this differs from the final
    // shutdown() in cancelThenClose.
    client_->closeVoiceServiceClient();
    // Only an import that still runs is cancelled: after an aborted upload the job held is an
    // older, finished one.
    if (isJobActive(job_)) {
        try {
            auto cancelling = client_->cancelMediaImport(jobId(job_));
            Json cancelled = co_await std::move(cancelling);
            job_ = std::move(cancelled);
            processUnconfirmed_ = false;
            // Forgetting the fingerprint forces a fresh upload at the next start, even for the
            // same clip.
            sourceFingerprint_.reset();
        } catch (...) {
            // The user asked to stop; the service's state is checked with "Vérifier le traitement existant".
        }
    }
    // The interrupted steps leave busy_ alone, so it is released here for them, whether or not the
    // service accepted the cancel.
    busy_ = false;
    setStatus(voice_text::kCancelled);
}

// Turns the result file into a project asset and puts it over its source clip, after checking the
// clip before and after the asset is made.
Async<void> VoiceJobController::runAddResult() {
    if (!resultFile_ || !sourceClip_ || busy_) co_return;
    const int generation = generation_;
    busy_ = true;
    notify();
    try {
        const TimelineClip source = unchangedVoiceSource(services_.editor, *sourceClip_, sourceFingerprint_);
        // Copied because a cancel followed by a new start can reset resultFile_ during the await.
        const QString resultPath = *resultFile_;
        auto creating = services_.editor.createMediaAsset(resultPath, "Tembrin · " + source.label);
        const ProjectAsset asset = co_await std::move(creating);
        if (!isCurrent(generation)) co_return;
        if (std::llabs(asset.durationMs - (source.endMs - source.startMs)) > kLengthToleranceMs) {
            throw FormatError(voice_text::kLengthMismatch);
        }
        // The timeline may have been edited while the asset was created. The returned clip is
        // ignored here; the call matters for the exception that stops the edit.
        unchangedVoiceSource(services_.editor, *sourceClip_, sourceFingerprint_);

        VoiceEditor& editor = services_.editor;
        // The path is recorded before the edit, so the asset's file is known by the time the new
        // track refers to it.
        editor.recordMediaPath(asset.id, resultPath);
        // The edit works on the document the editor passes in and captures its data by value, so
        // it depends on neither this coroutine nor an older document.
        editor.applyEdit([sourceId = source.id, asset](const TimelineDocument& current) {
            return addVoiceOverTrack(current, sourceId, asset);
        });
        // A notice from the editor takes precedence over the success message.
        statusText_ = editor.editorNotice().value_or(voice_text::kVoiceAdded);
    } catch (const FormatError& error) {
        if (isCurrent(generation)) statusText_ = error.what();
    } catch (...) {
        if (isCurrent(generation)) statusText_ = voice_text::kAddFailed;
    }
    if (isCurrent(generation)) {
        busy_ = false;
        notify();
    }
}

// The saver is taken by value, because the caller's reference may be gone when the coroutine
// resumes. Without a readable result file nothing is saved and the status stays unchanged.
Async<void> VoiceJobController::runSaveAudio(VoiceFileSaver saver) {
    if (!resultFile_) co_return;
    const std::optional<QByteArray> bytes = readVoiceResultFile(*resultFile_);
    if (!bytes) co_return;
    try {
        auto saving = saver(*bytes, "Kavro-Tembrin.wav", "wav");
        co_await std::move(saving);
    } catch (const FormatError& error) {
        setStatus(error.what());
    }
}

Async<void> VoiceJobController::runSaveSubtitles(VoiceFileSaver saver) {
    // A draft names the import its translation came from, so its id is preferred to that of the
    // held job.
    const std::string id = review_ && review_->draft() ? review_->draft()->jobId : jobId(job_);
    try {
        auto downloading = client_->downloadTranslatedSubtitles(id);
        const QByteArray srt = co_await std::move(downloading);
        auto saving = saver(srt, "Kavro-traduction.srt", "srt");
        co_await std::move(saving);
    } catch (...) {
        setStatus(voice_text::kSubtitlesNotSaved);
    }
}

namespace {

// Outlives the controller: the last cancel of a running job, then the client closes.
Detached cancelThenClose(std::shared_ptr<VoiceServiceClient> client, std::string activeJobId) {
    // An empty id means no job was active, so the client shuts down straight away.
    if (!activeJobId.empty()) {
        try {
            auto cancelling = client->cancelMediaImport(activeJobId);
            co_await std::move(cancelling);
        } catch (...) {
            // The editor is closing; nobody is left to tell.
        }
    }
    // Comes last, since the cancel request still needs the client; the shared_ptr in this
    // coroutine keeps it alive until then.
    client->shutdown();
}

}  // namespace

// Can be called early by the owner and again by the destructor; the second call does nothing.
// disposed_ is set first, so steps that wake up while the client closes emit no signal and count
// as outdated.
void VoiceJobController::dispose() {
    if (disposed_) return;
    disposed_ = true;
    ++generation_;
    client_->closeVoiceServiceClient();
    // The job id is passed as a copy because the controller's members may be destroyed before the
    // cancel completes.
    cancelThenClose(client_, isJobActive(job_) ? jobId(job_) : std::string());
}

}  // namespace kavro

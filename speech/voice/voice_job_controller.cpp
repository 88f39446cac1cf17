#include "speech/voice/voice_job_controller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "document/format_error.h"
#include "document/uuid.h"
#include "speech/voice/clip_audio.h"

namespace kavro {
namespace {

constexpr char kUnreachable[] =
    "Le moteur Tembrin n’est pas joignable. La transcription locale reste disponible.";
constexpr char kCheckExisting[] = "Vérifiez le traitement existant avant d’en démarrer un autre.";
constexpr char kChooseClip[] =
    "Choisissez un clip audio ou vidéo, une opération disponible et une voix compatible.";
constexpr char kFiveMinutes[] = "Sélectionnez un clip de cinq minutes maximum pour Tembrin.";
constexpr char kPreparing[] = "Préparation locale de l’audio sélectionné…";
constexpr char kProcessing[] = "Traitement par le moteur Tembrin…";
constexpr char kStillRunning[] =
    "Le traitement continue côté Tembrin. Vérifiez le résultat avant de relancer.";
constexpr char kFailed[] = "Le traitement Tembrin n’a pas abouti.";
constexpr char kTranslated[] = "Traduction préparée. Relisez toutes les unités avant de générer le doublage.";
constexpr char kTranscribed[] = "Transcription Tembrin reçue. Relisez le texte avant génération.";
constexpr char kAudioReady[] = "Audio Tembrin prêt. Vous pouvez l’ajouter au montage.";
constexpr char kNoResult[] = "Le résultat Tembrin n’est pas disponible.";
constexpr char kServiceDown[] = "Traitement Tembrin indisponible. Aucun droit n’a été modifié.";
constexpr char kMixNotConfirmed[] =
    "Le moteur n’a pas confirmé le mixage avec la bande originale. Le montage est conservé.";
constexpr char kStillActive[] = "Traitement encore en cours. Aucun nouvel import n’est envoyé.";
constexpr char kRefreshed[] = "État Tembrin actualisé.";
constexpr char kNotConfirmed[] = "État non confirmé. Aucun traitement n’est relancé.";
constexpr char kCancelled[] = "Annulation demandée. Aucun résultat n’est ajouté automatiquement.";
constexpr char kNotEditable[] = "Le montage n’est pas modifiable actuellement.";
constexpr char kUnlockSource[] =
    "Déverrouillez la piste source avant d’ajouter la voix et d’atténuer son audio.";
constexpr char kClipChanged[] = "Le clip ou sa source a changé. Recommencez depuis sa nouvelle découpe.";
constexpr char kLengthMismatch[] =
    "La durée audio ne correspond pas au clip. Le montage original est conservé.";
constexpr char kVoiceAdded[] = "Voix ajoutée sur une piste dédiée. Le fichier source est conservé.";
constexpr char kAddFailed[] = "Impossible d’ajouter ce résultat. Le montage original est conservé.";
constexpr char kSubtitlesNotSaved[] = "Enregistrement des sous-titres impossible.";

constexpr qint64 kMaxClipMs = 300'000;
constexpr qint64 kDeadlineMs = 30 * 60 * 1000;
constexpr double kOriginalGain = 0.13;
constexpr qint64 kLengthToleranceMs = 150;

// Deletes the job's temporary audio however the step ends.
struct TemporaryAudio {
    QString path;
    ~TemporaryAudio() {
        if (!path.isEmpty()) QFile::remove(path);
    }
};

bool confirmsDubbingMix(const Json& job) {
    const Json* result = jsonObject(job, "result");
    if (!result) return false;
    const auto gain = result->find("original_gain");
    return jsonText(*result, "background") == "underlay" && jsonTrue(*result, "translation_reviewed") &&
           jsonTrue(*result, "synthetic_voice") && result->contains("truncated") &&
           (*result)["truncated"] == false && jsonTrue(*result, "full_decode") && gain != result->end() &&
           gain->is_number() && std::abs(gain->get<double>() - kOriginalGain) <= 0.001;
}

// Writes the bytes to a new file and flushes them; a partial file is deleted.
void writeResultFile(const QString& path, const QByteArray& bytes) {
    // The documents folder of a fresh account may not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    const bool written = file.open(QIODevice::NewOnly) && file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written) {
        QFile::remove(path);
        throw std::runtime_error("the result audio could not be written");
    }
}

}  // namespace

VoiceJobController::VoiceJobController(VoiceJobServices services, VoiceServiceConfig client,
                                       VoiceServiceLimits limits, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      client_(std::make_shared<VoiceServiceClient>(std::move(client), limits)) {}

VoiceJobController::~VoiceJobController() { dispose(); }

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
    if (operation_ == "convert") {
        return capabilities_ && capabilities_->contains("voices")
                   ? voiceOptionsFrom((*capabilities_)["voices"])
                   : std::vector<VoiceOption>{};
    }
    if (operation_ == "dub") {
        std::vector<VoiceOption> voices;
        if (!capabilities_ || !capabilities_->contains("dubbing_voices")) return voices;
        // A locale matches the target when it is the language code or begins with it ("en", "en-US").
        for (auto& voice : voiceOptionsFrom((*capabilities_)["dubbing_voices"])) {
            if (voice.locale == targetLanguage_ || voice.locale.starts_with(targetLanguage_ + "-")) {
                voices.push_back(std::move(voice));
            }
        }
        return voices;
    }
    return synthesisVoices_;
}

void VoiceJobController::selectFirstVoice() {
    const auto voices = voicesOfMode();
    selectedVoiceId_ = voices.empty() ? std::nullopt : std::optional<std::string>(voices.front().id);
}

void VoiceJobController::setOperation(const std::string& operation) {
    operation_ = operation;
    selectFirstVoice();
    notify();
}

void VoiceJobController::setSourceLanguage(const std::string& language) {
    sourceLanguage_ = language;
    review().clearDraft();
    notify();
}

void VoiceJobController::setTargetLanguage(const std::string& language) {
    targetLanguage_ = language;
    review().clearDraft();
    if (operation_ == "dub") selectFirstVoice();
    notify();
}

void VoiceJobController::setSelectedVoice(const std::string& voiceId) {
    selectedVoiceId_ = voiceId;
    notify();
}

void VoiceJobController::setText(const std::string& text) {
    text_ = text;
    notify();
}

void VoiceJobController::setConsent(bool consent) {
    consent_ = consent;
    notify();
}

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
                const bool known = std::any_of(synthesisVoices_.begin(), synthesisVoices_.end(),
                                               [&](const VoiceOption& held) { return held.id == voice.id; });
                if (!known) synthesisVoices_.push_back(voice);
            }
        } catch (...) {
            // The separate voice list is a complement; the capabilities' own voices serve without it.
        }
        selectFirstVoice();
    } catch (const FormatError& error) {
        statusText_ = error.what();
    } catch (...) {
        statusText_ = kUnreachable;
    }
    busy_ = false;
    notify();
}

std::optional<std::string> VoiceJobController::refusalBeforeStart(const TimelineClip& clip) const {
    if (processUnconfirmed_ || isJobActive(job_)) return kCheckExisting;
    const auto voices = voicesOfMode();
    const bool voiceKnown =
        selectedVoiceId_ && std::any_of(voices.begin(), voices.end(),
                                        [&](const VoiceOption& v) { return v.id == *selectedVoiceId_; });
    if (clip.kind == ClipKind::image || clip.kind == ClipKind::text ||
        (operation_ == "dub" && (!isDubbingCapable(capabilities_) || sourceLanguage_ == targetLanguage_)) ||
        (operation_ != "transcribe" && !voiceKnown)) {
        return kChooseClip;
    }
    if (clip.endMs - clip.startMs > kMaxClipMs) return kFiveMinutes;
    return std::nullopt;
}

void VoiceJobController::applyResultText() {
    const Json* result = job_ ? jsonObject(*job_, "result") : nullptr;
    if (const auto text = result ? jsonText(*result, "text") : std::nullopt) text_ = *text;
}

Async<void> VoiceJobController::runStart() {
    if (busy_ || !consent_) co_return;
    const auto clip = services_.editor.selectedClip();
    if (!clip) co_return;
    const auto mediaPath = services_.editor.mediaPathOf(clip->assetId);
    if (!mediaPath) co_return;
    if (const auto refusal = refusalBeforeStart(*clip)) {
        setStatus(*refusal);
        co_return;
    }

    const int generation = ++generation_;
    busy_ = true;
    statusText_ = kPreparing;
    progress_ = 0.0;
    sourceClip_ = clip;
    resultFile_.reset();
    notify();

    TemporaryAudio audio;
    try {
        const std::string fingerprint = clipFingerprint(*clip, *mediaPath);
        const std::string status = jobStatus(job_);
        const bool reuse =
            fingerprint == sourceFingerprint_ && job_ && status != "cancelled" && status != "error";
        if (!reuse) {
            auto extracting =
                extractClipAudio(services_.mediaTools, *clip, *mediaPath, services_.folders.temporary);
            audio.path = co_await std::move(extracting);
            if (!isCurrent(generation)) co_return;
            auto uploading =
                client_->uploadMediaImport(std::make_unique<FileAudioStream>(audio.path),
                                           QFileInfo(audio.path).size(), [this, generation](double fraction) {
                                               if (!isCurrent(generation)) return;
                                               progress_ = 0.2 * fraction;
                                               notify();
                                           });
            Json uploaded = co_await std::move(uploading);
            job_ = std::move(uploaded);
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
            co_return;
        }

        setStatus(kProcessing);
        const std::string action =
            operation_ == "dub" ? review().reviewAction(sourceLanguage_, targetLanguage_) : operation_;
        lastAction_ = action;
        processUnconfirmed_ = true;
        Json body{{"operation", action}};
        if (action == "dub") body["translation_revision"] = review().draftRevision();
        body["voice_id"] = selectedVoiceId_.value_or("");
        body["format"] = "wav";
        body["text"] = text_;
        body["consent"] = true;
        body["background"] = operation_ == "dub" ? "underlay" : "replace";
        body["source_language"] = sourceLanguage_;
        body["target_language"] = targetLanguage_;
        body["original_gain"] = kOriginalGain;
        auto processing = client_->processMediaImport(jobId(job_), std::move(body));
        Json answer = co_await std::move(processing);
        if (!isCurrent(generation)) co_return;
        job_ = std::move(answer);
        processUnconfirmed_ = false;

        const qint64 deadline = services_.clock.nowMs() + kDeadlineMs;
        while (isJobActive(job_)) {
            if (services_.clock.nowMs() > deadline) throw FormatError(kStillRunning);
            auto waiting = services_.clock.sleep(1000);
            co_await std::move(waiting);
            if (!isCurrent(generation)) co_return;
            auto polling = client_->getMediaImport(jobId(job_));
            Json polled = co_await std::move(polling);
            if (!isCurrent(generation)) co_return;
            job_ = std::move(polled);
            progress_ = 0.2;
            notify();
        }
        if (job_->contains("error") && !(*job_)["error"].is_null()) throw FormatError(kFailed);
        applyResultText();

        if (review().readTranslationDraft(*job_)) {
            statusText_ = kTranslated;
        } else if (jobStatus(job_) == "transcribed") {
            statusText_ = kTranscribed;
        } else if (jobStatus(job_) == "succeeded") {
            auto taking = takeSucceededResult(action, generation);
            co_await std::move(taking);
            if (!isCurrent(generation)) co_return;
            statusText_ = kAudioReady;
        } else {
            throw FormatError(kNoResult);
        }
        progress_ = 1.0;
    } catch (const FormatError& error) {
        if (isCurrent(generation)) statusText_ = error.what();
    } catch (...) {
        if (isCurrent(generation)) statusText_ = kServiceDown;
    }
    if (isCurrent(generation)) {
        busy_ = false;
        notify();
    }
}

Async<void> VoiceJobController::takeSucceededResult(std::string action, int generation) {
    if (action == "dub" && !confirmsDubbingMix(*job_)) throw FormatError(kMixNotConfirmed);
    auto downloading = client_->downloadResultContent(jobId(job_));
    const QByteArray bytes = co_await std::move(downloading);
    if (!isCurrent(generation)) co_return;
    const QString path =
        QDir(services_.folders.documents).filePath("Tembrin-" + QString::fromStdString(newUuidV4()) + ".wav");
    writeResultFile(path, bytes);
    resultFile_ = path;
}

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
        processUnconfirmed_ = false;
        applyResultText();
        review().readTranslationDraft(*job_);
        if (jobStatus(job_) == "succeeded") {
            if (lastAction_ == "dub" && !confirmsDubbingMix(*job_)) throw FormatError(kMixNotConfirmed);
            auto taking = takeSucceededResult(lastAction_.value_or(operation_), generation);
            co_await std::move(taking);
            if (!isCurrent(generation)) co_return;
        }
        statusText_ = isJobActive(job_) ? kStillActive : kRefreshed;
    } catch (const FormatError& error) {
        if (isCurrent(generation)) statusText_ = error.what();
    } catch (...) {
        if (isCurrent(generation)) statusText_ = kNotConfirmed;
    }
    if (isCurrent(generation)) {
        busy_ = false;
        notify();
    }
}

Async<void> VoiceJobController::runCancel() {
    ++generation_;
    client_->closeVoiceServiceClient();
    // Only an import that still runs is cancelled: after an aborted upload the job held is an
    // older, finished one.
    if (isJobActive(job_)) {
        try {
            auto cancelling = client_->cancelMediaImport(jobId(job_));
            Json cancelled = co_await std::move(cancelling);
            job_ = std::move(cancelled);
            processUnconfirmed_ = false;
            sourceFingerprint_.reset();
        } catch (...) {
            // The user asked to stop; the service's state is checked with "Vérifier le traitement existant".
        }
    }
    busy_ = false;
    setStatus(kCancelled);
}

TimelineClip VoiceJobController::requireUnchangedSourceClip() const {
    if (!services_.editor.isEditingAllowed()) throw FormatError(kNotEditable);
    const TimelineDocument& document = services_.editor.currentDocument();
    const auto found =
        std::find_if(document.clips().begin(), document.clips().end(), matchesId(sourceClip_->id));
    if (found == document.clips().end() || trackById(document, found->trackId).locked)
        throw FormatError(kUnlockSource);
    const auto mediaPath = services_.editor.mediaPathOf(found->assetId);
    if (!mediaPath || found->startMs != sourceClip_->startMs || found->endMs != sourceClip_->endMs ||
        found->atMs != sourceClip_->atMs || clipFingerprint(*found, *mediaPath) != sourceFingerprint_) {
        throw FormatError(kClipChanged);
    }
    return *found;
}

Async<void> VoiceJobController::runAddResult() {
    if (!resultFile_ || !sourceClip_ || busy_) co_return;
    const int generation = generation_;
    busy_ = true;
    notify();
    try {
        const TimelineClip source = requireUnchangedSourceClip();
        const QString resultPath = *resultFile_;
        auto creating = services_.editor.createMediaAsset(resultPath, "Tembrin · " + source.label);
        const ProjectAsset asset = co_await std::move(creating);
        if (!isCurrent(generation)) co_return;
        if (std::llabs(asset.durationMs - (source.endMs - source.startMs)) > kLengthToleranceMs) {
            throw FormatError(kLengthMismatch);
        }
        requireUnchangedSourceClip();

        VoiceEditor& editor = services_.editor;
        const std::string clipId = newUuidV4();
        editor.recordMediaPath(asset.id, resultPath);
        editor.applyEdit([&editor, asset, source, clipId](const TimelineDocument& current) {
            const TimelineDocument withTrack = editor.addTrack(current, TrackKind::audio);
            TimelineClip voice;
            voice.id = clipId;
            voice.assetId = asset.id;
            voice.label = asset.label;
            voice.trackId = withTrack.tracks()[withTrack.tracks().size() - 1].id;
            voice.kind = ClipKind::audio;
            voice.startMs = 0;
            voice.endMs = asset.durationMs;
            voice.atMs = source.atMs;
            auto clips = withTrack.clips()
                             .transformed([&](const TimelineClip& clip) -> std::optional<TimelineClip> {
                                 if (clip.id != source.id) return std::nullopt;
                                 return copyClipWith(clip, {.volume = 0.0});
                             })
                             .appended(voice);
            return copyTimelineWith(withTrack,
                                    {.clips = clips, .assets = withTrack.assets().appended(asset)});
        });
        statusText_ = editor.editorNotice().value_or(kVoiceAdded);
    } catch (const FormatError& error) {
        if (isCurrent(generation)) statusText_ = error.what();
    } catch (...) {
        if (isCurrent(generation)) statusText_ = kAddFailed;
    }
    if (isCurrent(generation)) {
        busy_ = false;
        notify();
    }
}

Async<void> VoiceJobController::runSaveAudio(VoiceFileSaver saver) {
    if (!resultFile_) co_return;
    QFile file(*resultFile_);
    if (!file.open(QIODevice::ReadOnly)) co_return;
    const QByteArray bytes = file.readAll();
    try {
        auto saving = saver(bytes, "Kavro-Tembrin.wav", "wav");
        co_await std::move(saving);
    } catch (const FormatError& error) {
        setStatus(error.what());
    }
}

Async<void> VoiceJobController::runSaveSubtitles(VoiceFileSaver saver) {
    const std::string id = review_ && review_->draft() ? review_->draft()->jobId : jobId(job_);
    try {
        auto downloading = client_->downloadTranslatedSubtitles(id);
        const QByteArray srt = co_await std::move(downloading);
        auto saving = saver(srt, "Kavro-traduction.srt", "srt");
        co_await std::move(saving);
    } catch (...) {
        setStatus(kSubtitlesNotSaved);
    }
}

namespace {

// Outlives the controller: the last cancel of a running job, then the client closes.
Detached cancelThenClose(std::shared_ptr<VoiceServiceClient> client, std::string activeJobId) {
    if (!activeJobId.empty()) {
        try {
            auto cancelling = client->cancelMediaImport(activeJobId);
            co_await std::move(cancelling);
        } catch (...) {
            // The editor is closing; nobody is left to tell.
        }
    }
    client->shutdown();
}

}  // namespace

void VoiceJobController::dispose() {
    if (disposed_) return;
    disposed_ = true;
    ++generation_;
    client_->closeVoiceServiceClient();
    cancelThenClose(client_, isJobActive(job_) ? jobId(job_) : std::string());
}

}  // namespace kavro

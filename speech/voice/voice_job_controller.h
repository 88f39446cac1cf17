#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/json_fields.h"
#include "document/timeline_clip.h"
#include "speech/voice/async_task.h"
#include "speech/voice/translation_review.h"
#include "speech/voice/voice_editor.h"
#include "speech/voice/voice_job_request.h"
#include "speech/voice/voice_job_steps.h"
#include "speech/voice/voice_objects.h"
#include "speech/voice/voice_service_client.h"

namespace kavro {

struct VoiceJobServices {
    VoiceEditor& editor;
    VoiceMediaTools& mediaTools;
    VoiceClock& clock;
    VoiceFolders folders;
};

// The state of the voice studio for one open editor: capabilities and voices, the user's choice, the
// consent, the running job and its result file. It sequences the job's steps: cut and upload the
// selected clip's audio, start the job, poll it, download the result and put it over the clip on a
// dedicated audio track. Emits changed() after every change of state, and nothing once disposed.
//
// Every step after an await checks the generation it started with: a cancel or a new start raises
// it, and a step of an older generation drops its effects.
class VoiceJobController : public QObject {
    Q_OBJECT

public:
    VoiceJobController(VoiceJobServices services, VoiceServiceConfig client, VoiceServiceLimits limits = {},
                       QObject* parent = nullptr);
    ~VoiceJobController() override;

    void loadVoiceEngine();
    void setOperation(const std::string& operation);
    void setSourceLanguage(const std::string& language);
    void setTargetLanguage(const std::string& language);
    void setSelectedVoice(const std::string& voiceId);
    void setText(const std::string& text);
    void setConsent(bool consent);
    void startVoiceJob();
    void pollVoiceJob();
    void cancelVoiceJob();
    void addVoiceResultTrack();
    void saveVoiceAudio(const VoiceFileSaver& saver);
    void saveTranslatedSubtitles(const VoiceFileSaver& saver);
    // Cancels a queued or running job on the service (its failure ignored), then closes the client.
    void dispose();

    // The voices the current operation may use.
    std::vector<VoiceOption> voicesOfMode() const;

    const std::optional<Json>& capabilities() const { return capabilities_; }
    const std::vector<VoiceOption>& synthesisVoices() const { return synthesisVoices_; }
    const std::optional<std::string>& selectedVoiceId() const { return choice_.voiceId; }
    const std::optional<Json>& job() const { return job_; }
    const std::optional<std::string>& statusText() const { return statusText_; }
    const std::string& operation() const { return choice_.operation; }
    const std::string& sourceLanguage() const { return choice_.sourceLanguage; }
    const std::string& targetLanguage() const { return choice_.targetLanguage; }
    const std::string& text() const { return choice_.text; }
    bool consent() const { return consent_; }
    bool isBusy() const { return busy_; }
    bool isDisposed() const { return disposed_; }
    double progress() const { return progress_; }
    const std::optional<TimelineClip>& sourceClip() const { return sourceClip_; }
    const std::optional<QString>& resultFile() const { return resultFile_; }
    TranslationReviewState& review();
    bool hasDraft() const { return review_ && review_->draft().has_value(); }
    bool isReviewed() const { return review_ && review_->isReviewed(); }
    VoiceServiceClient& client() { return *client_; }
    // Expires once the client is gone, which after disposal waits for the last cancel.
    std::weak_ptr<const VoiceServiceClient> clientLifetime() const { return client_; }
    // True when none of the controller's steps is running (tests wait for it).
    bool isIdle() const { return steps_.idle(); }

signals:
    void changed();

private:
    Async<void> runLoad();
    Async<void> runStart();
    Async<void> runPoll();
    Async<void> runCancel();
    Async<void> runAddResult();
    Async<void> runSaveAudio(VoiceFileSaver saver);
    Async<void> runSaveSubtitles(VoiceFileSaver saver);
    // The selected clip's audio on the service: the import held when it is of the same clip and
    // usable, else a new upload. False when the job was cancelled meanwhile.
    Async<bool> importSourceAudio(TimelineClip clip, QString mediaPath, int generation);
    // Asks the service to process the import, waits for it to settle and takes what it made.
    Async<void> processImport(int generation);
    Async<void> takeSucceededResult(std::string action, int generation);
    void applyResultText();
    void selectFirstVoice();
    bool isCurrent(int generation) const { return generation == generation_ && !disposed_; }
    StillWanted wantedBy(int generation) const {
        return [this, generation] { return isCurrent(generation); };
    }
    void setStatus(std::string text);
    void notify();

    VoiceJobServices services_;
    std::shared_ptr<VoiceServiceClient> client_;
    std::unique_ptr<TranslationReviewState> review_;
    std::optional<Json> capabilities_;
    std::vector<VoiceOption> synthesisVoices_;
    std::optional<Json> job_;
    std::optional<std::string> statusText_;
    VoiceJobChoice choice_;
    bool consent_ = false;
    bool busy_ = false;
    bool disposed_ = false;
    double progress_ = 0.0;
    int generation_ = 0;
    std::optional<TimelineClip> sourceClip_;
    std::optional<std::string> sourceFingerprint_;
    std::optional<std::string> lastAction_;
    bool processUnconfirmed_ = false;
    std::optional<QString> resultFile_;
    AsyncScope steps_;  // last: its steps are destroyed before the state they use
};

}  // namespace kavro

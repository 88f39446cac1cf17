#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/json_fields.h"
#include "speech/voice/async_task.h"
#include "speech/voice/voice_service_client.h"

namespace kavro {

// A translation the service made for one import, as the user reviews it.
struct TranslationDraft {
    std::string jobId;
    Json translation;  // "source_language", "target_language", "revision", "reviewed", "warnings", "units"
};

// The two passes of a dub: the service translates, the user reviews and saves every unit, and only
// then may the dub run, naming the saved revision. Holds the draft and the languages it was made for.
class TranslationReviewState {
public:
    explicit TranslationReviewState(VoiceServiceClient& client) : client_(client) {}

    // False for a job that is not "translated"; otherwise takes its translation as the draft.
    bool readTranslationDraft(const Json& job);
    bool isReviewed() const;
    std::string draftRevision() const;
    void clearDraft() { draft_.reset(); }
    // "translate" before a reviewed draft, "dub" after; refuses an unreviewed draft. Languages other
    // than the draft's drop it.
    std::string reviewAction(const std::string& source, const std::string& target);

    const std::optional<TranslationDraft>& draft() const { return draft_; }
    VoiceServiceClient& client() { return client_; }
    // The service's answer to a save replaces the draft's translation.
    void replaceTranslation(Json translation) { draft_->translation = std::move(translation); }

private:
    VoiceServiceClient& client_;
    std::optional<TranslationDraft> draft_;
    std::string sourceLanguage_;
    std::string targetLanguage_;
};

// One unit as the review dialog shows and edits it.
struct ReviewUnit {
    std::string heading;  // "n · start → end s"
    std::string source;   // "Texte source"
    std::string text;     // "Traduction à prononcer"
};

// The review dialog's state: the editable units, the warnings, the saving flag and the error line.
// Texts come from the service and are shown as plain text.
class TranslationReviewDialogState {
public:
    explicit TranslationReviewDialogState(TranslationReviewState& review);

    std::vector<ReviewUnit>& units() { return units_; }
    // The warnings joined by line feeds; empty when there are none.
    const std::string& warnings() const { return warnings_; }
    bool isSaving() const { return saving_; }
    const std::string& errorLine() const { return errorLine_; }
    // "Valider la relecture" or "Enregistrement…".
    std::string confirmLabel() const;

    // Copies the fields back, saves them under the draft's revision and takes the service's answer.
    // True when the dialog may close; false with the error line set otherwise.
    Async<bool> save();

private:
    TranslationReviewState& review_;
    std::vector<ReviewUnit> units_;
    std::string warnings_;
    bool saving_ = false;
    std::string errorLine_;
};

// A JSON number as the service wrote it ("shown as given"); other values as their JSON text.
std::string jsonNumberText(const Json& value);

}  // namespace kavro

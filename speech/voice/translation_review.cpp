/*
 * Holds the draft of a translation, turns it into editable units and sends them back. A translated
 * job becomes the draft, the dialog state copies its units into headings and texts, and save()
 * joins the edited texts with the draft's own ids and times. The service's answer then replaces
 * the draft's translation, and its "reviewed" flag decides whether reviewAction() allows the dub.
 * The dialog state keeps a reference to the review state and must not outlive it.
 */
#include "speech/voice/translation_review.h"

#include "document/format_error.h"
#include "speech/voice/voice_messages.h"
#include "speech/voice/voice_objects.h"

namespace kavro {
namespace {

// A missing or non-array "units" counts as no units. The fallback is static because the result is
// returned by reference.
const Json& unitsOf(const Json& translation) {
    static const Json empty = Json::array();
    const auto found = translation.find("units");
    return found != translation.end() && found->is_array() ? *found : empty;
}

}  // namespace

// A string comes back without its quotes; 1.5 gives "1.5" and null gives "null".
std::string jsonNumberText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

bool TranslationReviewState::readTranslationDraft(const Json& job) {
    if (jsonText(job, "status") != "translated") return false;
    const Json* result = jsonObject(job, "result");
    const Json* translation = result ? jsonObject(*result, "translation") : nullptr;
    // Thrown before any member is assigned, so an earlier draft and its languages stay as they
    // were.
    if (!translation) throw FormatError(voice_text::kMissingDraft);
    draft_ = TranslationDraft{jsonText(job, "id").value_or(""), *translation};
    sourceLanguage_ = jsonText(*translation, "source_language").value_or("");
    targetLanguage_ = jsonText(*translation, "target_language").value_or("");
    return true;
}

bool TranslationReviewState::isReviewed() const {
    return draft_ && jsonTrue(draft_->translation, "reviewed");
}

std::string TranslationReviewState::draftRevision() const {
    return draft_ ? jsonText(draft_->translation, "revision").value_or("") : std::string();
}

std::string TranslationReviewState::reviewAction(const std::string& source, const std::string& target) {
    // Languages are compared before the review check, so changing them also gets past an
    // unreviewed draft: with one for fr to en, a call for fr to de drops it and returns
    // "translate", while fr to en throws.
    if (source != sourceLanguage_ || target != targetLanguage_) {
        draft_.reset();
        sourceLanguage_ = source;
        targetLanguage_ = target;
    }
    if (draft_ && !isReviewed()) throw FormatError(voice_text::kUnreviewed);
    return isReviewed() ? "dub" : "translate";
}

TranslationReviewDialogState::TranslationReviewDialogState(TranslationReviewState& review) : review_(review) {
    // Dereferences the draft unchecked, so the review must hold one.
    const Json& translation = review.draft()->translation;
    int number = 0;
    for (const auto& unit : unitsOf(translation)) {
        const auto field = [&](const char* key) { return unit.contains(key) ? unit[key] : Json(); };
        // A first unit from 0.5 to 2.25 is headed "1 · 0.5 → 2.25 s"; a missing time reads "null".
        units_.push_back({std::to_string(++number) + " · " + jsonNumberText(field("start")) + " → " +
                              jsonNumberText(field("end")) + " s",
                          jsonText(unit, "source").value_or(""), jsonText(unit, "text").value_or("")});
    }
    const auto warnings = translation.find("warnings");
    if (warnings != translation.end() && warnings->is_array()) {
        for (const auto& warning : *warnings) {
            if (!warning.is_string()) continue;
            if (!warnings_.empty()) warnings_ += "\n";
            warnings_ += warning.get<std::string>();
        }
    }
}

std::string TranslationReviewDialogState::confirmLabel() const {
    return saving_ ? "Enregistrement…" : "Valider la relecture";
}

Async<bool> TranslationReviewDialogState::save() {
    if (saving_ || !review_.draft()) co_return false;
    saving_ = true;
    errorLine_.clear();
    // A copy, so the job id and units used here don't depend on changes to the review state while
    // the save is awaited.
    const TranslationDraft draft = *review_.draft();
    std::vector<TranslationUnit> units;
    const Json& given = unitsOf(draft.translation);
    // The units were copied when the dialog state was built and are matched to the draft by
    // position, so the loop stops at the shorter list.
    for (std::size_t i = 0; i < given.size() && i < units_.size(); ++i) {
        const Json& unit = given[i];
        const auto field = [&](const char* key) { return unit.contains(key) ? unit[key] : Json(); };
        units.push_back({field("id"), field("start"), field("end"), units_[i].source, units_[i].text});
    }
    bool saved = false;
    try {
        auto saving =
            review_.client().saveTranslation(draft.jobId, review_.draftRevision(), std::move(units));
        Json answer = co_await std::move(saving);
        // From here on draftRevision() and isReviewed() read the answer, so a later save names the
        // revision found there.
        review_.replaceTranslation(std::move(answer));
        saved = true;
    } catch (const FormatError& error) {
        errorLine_ = error.what();
    } catch (...) {
        errorLine_ = voice_text::kNotSaved;
    }
    // Both handlers swallow the exception, so a failed save also gets here and can be tried again.
    saving_ = false;
    co_return saved;
}

}  // namespace kavro

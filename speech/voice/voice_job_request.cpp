/*
 * Holds the rules of a voice job as functions without state of their own: which voices an
 * operation offers, whether a start is allowed, what the process request contains and whether a
 * finished dub is acceptable. The controller feeds the voices from the first function into the
 * refusal check, then builds the body and finally checks the service's answer. The same gain
 * constant goes into the request and into that last check.
 */
#include "speech/voice/voice_job_request.h"

#include <cmath>

#include "document/timeline_document.h"
#include "speech/voice/voice_messages.h"

namespace kavro {
namespace {

// A clip of exactly 300 000 ms is allowed; one of 300 001 ms is refused.
constexpr std::int64_t kMaxClipMs = 300'000;

// Capabilities not loaded yet and a missing key both give an empty list, so no voice can be
// chosen.
std::vector<VoiceOption> voicesOfCapability(const std::optional<Json>& capabilities, const char* key) {
    return capabilities && capabilities->contains(key) ? voiceOptionsFrom((*capabilities)[key])
                                                       : std::vector<VoiceOption>{};
}

}  // namespace

std::vector<VoiceOption> voicesForOperation(const std::optional<Json>& capabilities,
                                            const std::vector<VoiceOption>& synthesisVoices,
                                            const std::string& operation, const std::string& targetLanguage) {
    if (operation == "convert") return voicesOfCapability(capabilities, "voices");
    if (operation != "dub") return synthesisVoices;
    std::vector<VoiceOption> voices;
    for (auto& voice : voicesOfCapability(capabilities, "dubbing_voices")) {
        // The hyphen keeps longer language codes apart: "fi" accepts "fi-FI" but not "fil-PH".
        if (voice.locale == targetLanguage || voice.locale.starts_with(targetLanguage + "-")) {
            voices.push_back(std::move(voice));
        }
    }
    return voices;
}

std::optional<std::string> voiceStartRefusal(const VoiceJobChoice& choice, const TimelineClip& clip,
                                             const std::optional<Json>& capabilities,
                                             const std::vector<VoiceOption>& voices) {
    // The id is looked up in the current list, so a voice left from another operation or language
    // does not pass.
    const bool voiceKnown = choice.voiceId && findById(voices, *choice.voiceId);
    const bool dubImpossible = choice.operation == "dub" && (!isDubbingCapable(capabilities) ||
                                                             choice.sourceLanguage == choice.targetLanguage);
    if (clip.kind == ClipKind::image || clip.kind == ClipKind::text || dubImpossible ||
        (choice.operation != "transcribe" && !voiceKnown)) {
        return voice_text::kChooseClip;
    }
    if (clip.endMs - clip.startMs > kMaxClipMs) return voice_text::kFiveMinutes;
    return std::nullopt;
}

Json voiceProcessBody(const VoiceJobChoice& choice, const std::string& action,
                      const std::string& translationRevision) {
    Json body{{"operation", action}};
    if (action == "dub") body["translation_revision"] = translationRevision;
    // A transcription may start without a voice and then sends an empty id.
    body["voice_id"] = choice.voiceId.value_or("");
    body["format"] = "wav";
    body["text"] = choice.text;
    body["consent"] = true;
    // Follows the chosen operation, not the action, so every request on the way to a dub asks for
    // "underlay".
    body["background"] = choice.operation == "dub" ? "underlay" : "replace";
    body["source_language"] = choice.sourceLanguage;
    body["target_language"] = choice.targetLanguage;
    body["original_gain"] = kDubbingOriginalGain;
    return body;
}

// Strict on purpose: a missing field counts as unconfirmed, including "truncated", which must be
// present and false. The gain may be off by rounding: 0.1305 passes against 0.13, 0.14 does not.
bool confirmsDubbingMix(const Json& job) {
    const Json* result = jsonObject(job, "result");
    if (!result) return false;
    const auto gain = result->find("original_gain");
    return jsonText(*result, "background") == "underlay" && jsonTrue(*result, "translation_reviewed") &&
           jsonTrue(*result, "synthetic_voice") && result->contains("truncated") &&
           (*result)["truncated"] == false && jsonTrue(*result, "full_decode") && gain != result->end() &&
           gain->is_number() && std::abs(gain->get<double>() - kDubbingOriginalGain) <= 0.001;
}

}  // namespace kavro

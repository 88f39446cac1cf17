/*
 * Reads single members out of the voice service's JSON and derives the small facts the voice code
 * asks of it: voice entries, menu labels, job state, id shape and dubbing support. jsonText,
 * jsonTrue and jsonObject turn a missing or mistyped member into an absent value. The readers of
 * voices, jobs and capabilities build on the first two, so an unexpected answer shape leads to
 * empty text or false instead of an exception. The functions keep no state.
 */
#include "speech/voice/voice_objects.h"

#include <algorithm>
#include <cctype>

namespace kavro {

std::optional<std::string> jsonText(const Json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

bool jsonTrue(const Json& object, const char* key) {
    if (!object.is_object()) return false;
    const auto found = object.find(key);
    return found != object.end() && found->is_boolean() && found->get<bool>();
}

const Json* jsonObject(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    // Points into object, so the result holds only while that Json lives unchanged.
    return found != object.end() && found->is_object() ? &*found : nullptr;
}

std::vector<VoiceOption> voiceOptionsFrom(const Json& list) {
    std::vector<VoiceOption> voices;
    if (!list.is_array()) return voices;
    for (const auto& item : list) {
        const auto id = jsonText(item, "id");
        if (!id) continue;
        voices.push_back({*id, jsonText(item, "name").value_or(""), jsonText(item, "provider").value_or(""),
                          jsonText(item, "locale").value_or("")});
    }
    return voices;
}

std::string voiceOptionLabel(const VoiceOption& voice) {
    return (voice.name.empty() ? voice.id : voice.name) + " · " +
           (voice.provider.empty() ? std::string("Tembrin") : voice.provider);
}

std::string jobStatus(const std::optional<Json>& job) {
    return job ? jsonText(*job, "status").value_or("") : std::string();
}

std::string jobId(const std::optional<Json>& job) {
    return job ? jsonText(*job, "id").value_or("") : std::string();
}

bool isJobActive(const std::optional<Json>& job) {
    const auto status = jobStatus(job);
    return status == "queued" || status == "running";
}

bool isValidImportId(const std::string& id) {
    // Length and characters are what counts: a slash, dot or percent sign fails, so the id stays a
    // single path segment.
    return id.size() == 36 && std::all_of(id.begin(), id.end(),
                                          [](unsigned char c) { return std::isxdigit(c) != 0 || c == '-'; });
}

bool isDubbingCapable(const std::optional<Json>& capabilities) {
    if (!capabilities) return false;
    // A missing contract is an empty optional, which equals no text, so the comparison is then
    // false.
    return jsonText(*capabilities, "contract") == "tembrin_dubbing_v1" &&
           jsonTrue(*capabilities, "translation_available") && jsonTrue(*capabilities, "dubbing_available") &&
           jsonTrue(*capabilities, "translation_review_supported");
}

}  // namespace kavro

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "document/json_fields.h"

namespace kavro {

// The objects the voice service exchanges are kept as the JSON it sent (capabilities, import,
// result, translation); these helpers read them. Absent or mistyped members read as absent.

struct VoiceOption {
    std::string id;
    std::string name;      // empty: the id is shown
    std::string provider;  // empty: "Tembrin" is shown
    std::string locale;    // dubbing voices

    bool operator==(const VoiceOption&) const = default;
};

// The voice objects of a list that have a text "id"; other entries are skipped.
std::vector<VoiceOption> voiceOptionsFrom(const Json& list);

// name (or id) · provider (or "Tembrin"), as the voice menu lists it.
std::string voiceOptionLabel(const VoiceOption& voice);

// The member when it is a text.
std::optional<std::string> jsonText(const Json& object, const char* key);
// True only for a member that is the boolean true.
bool jsonTrue(const Json& object, const char* key);
// The member when it is an object.
const Json* jsonObject(const Json& object, const char* key);

// True for a job whose "status" is "queued" or "running".
bool isJobActive(const std::optional<Json>& job);
std::string jobStatus(const std::optional<Json>& job);
std::string jobId(const std::optional<Json>& job);

// An import id that may go into a path: 36 hexadecimal digits and dashes.
bool isValidImportId(const std::string& id);

// Contract "tembrin_dubbing_v1" with translation, dubbing and review all available.
bool isDubbingCapable(const std::optional<Json>& capabilities);

}  // namespace kavro

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "document/json_fields.h"
#include "document/timeline_clip.h"
#include "speech/voice/voice_objects.h"

namespace kavro {

// What the user chose for the next voice job in the studio.
struct VoiceJobChoice {
    std::string operation = "transcribe";
    std::string sourceLanguage = "fr";
    std::string targetLanguage = "en";
    std::optional<std::string> voiceId;
    std::string text;
};

// How loud the original sound stays under a dubbed voice.
inline constexpr double kDubbingOriginalGain = 0.13;

// The voices an operation may use: the capabilities' "voices" to convert, their "dubbing_voices" of
// the target language to dub ("en" matches "en" and "en-US"), else the synthesis voices.
std::vector<VoiceOption> voicesForOperation(const std::optional<Json>& capabilities,
                                            const std::vector<VoiceOption>& synthesisVoices,
                                            const std::string& operation, const std::string& targetLanguage);

// Why the choice may not start on the clip, or nothing: an image or text clip, a dub the engine
// cannot make or into the same language, a voice the operation does not offer, or a clip over five
// minutes.
std::optional<std::string> voiceStartRefusal(const VoiceJobChoice& choice, const TimelineClip& clip,
                                             const std::optional<Json>& capabilities,
                                             const std::vector<VoiceOption>& voices);

// The body of the process request of the import: the action (the reviewed dub, or the operation),
// the chosen voice, language and text, the user's consent, and for a dub the reviewed translation and
// the original sound kept under the voice.
Json voiceProcessBody(const VoiceJobChoice& choice, const std::string& action,
                      const std::string& translationRevision);

// Whether the engine's answer confirms the dub we asked for: the voice mixed over the original at
// its gain, from the reviewed translation, decoded whole and not cut.
bool confirmsDubbingMix(const Json& job);

}  // namespace kavro

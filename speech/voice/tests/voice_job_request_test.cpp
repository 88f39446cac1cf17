/*
 * Checks the two steps that turn the voice form into a request: choosing the voices an operation
 * may use and building the JSON body for it. Both are called directly on values written out here,
 * with no server involved. The body tests use one choice at two stages of a dub, then change that
 * same choice in place for a transcription.
 */
#include "speech/voice/voice_job_request.h"

#include <gtest/gtest.h>

namespace kavro {
namespace {

std::vector<std::string> idsOf(const std::vector<VoiceOption>& voices) {
    std::vector<std::string> ids;
    for (const auto& voice : voices) ids.push_back(voice.id);
    return ids;
}

TEST(VoiceJobRequest, EachOperationOffersItsOwnVoices) {
    const std::optional<Json> capabilities = Json{
        {"voices", {{{"id", "conv-1"}}}},
        {"dubbing_voices",
         {{{"id", "dub-en"}, {"locale", "en"}},
          {{"id", "dub-us"}, {"locale", "en-US"}},
          {{"id", "dub-eng"}, {"locale", "eng"}},  // another language, though it starts with "en"
          {{"id", "dub-de"}, {"locale", "de-DE"}}}},
    };
    const std::vector<VoiceOption> synthesis{{"syn-1", "", "", ""}};
    // Transcribe has no list of its own and gets the synthesis voices. A dub filters by target
    // language instead: "de" finds "de-DE", and "fr" finds nothing and gives an empty list.
    const struct {
        std::string operation;
        std::string target;
        std::vector<std::string> voices;
    } cases[] = {
        {"convert", "en", {"conv-1"}},   {"dub", "en", {"dub-en", "dub-us"}},
        {"dub", "de", {"dub-de"}},       {"dub", "fr", {}},
        {"synthesize", "en", {"syn-1"}}, {"transcribe", "en", {"syn-1"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(idsOf(voicesForOperation(capabilities, synthesis, c.operation, c.target)), c.voices)
            << c.operation << " " << c.target;
    }
    // Without capabilities a dub gets no voices; the synthesis voices do not stand in for them.
    EXPECT_TRUE(voicesForOperation(std::nullopt, synthesis, "dub", "en").empty());
}

TEST(VoiceJobRequest, OnlyADubAsksForTheReviewedTranslationAndTheUnderlay) {
    VoiceJobChoice choice{"dub", "fr", "en", "dub-en", "Bonjour"};
    // The operation sent comes from the second argument, not from choice.operation, which stays
    // "dub" for both bodies.
    const Json dub = voiceProcessBody(choice, "dub", "rev-3");
    EXPECT_EQ(dub["translation_revision"], "rev-3");
    EXPECT_EQ(dub["background"], "underlay");
    EXPECT_EQ(dub["voice_id"], "dub-en");
    // Before the review the same choice only asks for the translation, with no revision yet.
    const Json translate = voiceProcessBody(choice, "translate", "rev-3");
    EXPECT_FALSE(translate.contains("translation_revision"));
    EXPECT_EQ(translate["operation"], "translate");

    choice.operation = "transcribe";
    // With no voice chosen, voice_id is still sent, as an empty string.
    choice.voiceId.reset();
    const Json transcribe = voiceProcessBody(choice, "transcribe", "");
    EXPECT_EQ(transcribe["background"], "replace");
    EXPECT_EQ(transcribe["voice_id"], "");
    EXPECT_EQ(transcribe["consent"], true);
}

}  // namespace
}  // namespace kavro

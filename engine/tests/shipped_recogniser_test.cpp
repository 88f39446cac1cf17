#include <gtest/gtest.h>

#include <string_view>

#include "engine/tests/engine_exports.h"
#include "engine/tests/temp_folder.h"

namespace kavro::engine::testing {
namespace {

// Without a recogniser at build time the shipped library still checks everything, then fails
// cleanly: no transcript is created and the engine is free again.
TEST(ShippedRecogniser, WithoutARecogniserTheJobFailsAfterItsChecks) {
    if (std::string_view(KAVRO_ENGINE_RECOGNISER) != "none")
        GTEST_SKIP() << "built with " KAVRO_ENGINE_RECOGNISER;
    const auto& engine = shippedEngine();
    TempFolder folder;
    const std::string model = folder.file("model.bin");
    const std::string audio = folder.file("audio.f32");
    const std::string output = folder.file("transcript.tsv");
    writeText(model, "kavro-scripted-recogniser\n");
    writeText(audio, std::string(64, '\0'));

    ASSERT_EQ(engine.aiPrepare(), 1);
    EXPECT_EQ(engine.aiTranscribe(model.c_str(), audio.c_str(), "fr", output.c_str()), -1);
    EXPECT_FALSE(pathExists(output));
    EXPECT_EQ(engine.aiTranscribe(model.c_str(), audio.c_str(), "xx", output.c_str()), -1);
    engine.aiCancel();
    EXPECT_EQ(engine.aiTranscribe(model.c_str(), audio.c_str(), "fr", output.c_str()), -2);
    EXPECT_EQ(engine.aiPrepare(), 1);
    EXPECT_EQ(engine.aiProgress(), 0);
}

}  // namespace
}  // namespace kavro::engine::testing

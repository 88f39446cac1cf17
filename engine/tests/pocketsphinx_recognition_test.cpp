// Real recognition through the shipped engine when it is built with PocketSphinx, on recordings of
// the pocketsphinx-testdata package: goforward.raw says "go forward ten meters".
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <optional>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/recogniser_build.h"
#include "engine/tests/engine_exports.h"
#include "engine/tests/temp_folder.h"

namespace kavro::engine::testing {
namespace {

constexpr int64_t samplesPerMs = 16;
const std::string goForward = std::string(KAVRO_POCKETSPHINX_TEST_DATA) + "/goforward.raw";

struct TranscriptLine {
    int64_t startMs = 0;
    int64_t endMs = 0;
    std::string text;
};

std::vector<TranscriptLine> readTranscript(const std::string& path) {
    std::vector<TranscriptLine> lines;
    std::istringstream in(readText(path));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        TranscriptLine parsed;
        std::istringstream fields(line);
        fields >> parsed.startMs >> parsed.endMs;
        fields.get();
        std::getline(fields, parsed.text);
        lines.push_back(parsed);
    }
    return lines;
}

// The recording's 16-bit samples as the floats the application extracts.
std::vector<float> goForwardSamples() {
    const std::string bytes = readText(goForward);
    std::vector<int16_t> pcm(bytes.size() / sizeof(int16_t));
    std::memcpy(pcm.data(), bytes.data(), pcm.size() * sizeof(int16_t));
    std::vector<float> samples;
    for (const int16_t sample : pcm) samples.push_back(static_cast<float>(sample) / 32768.0f);
    return samples;
}

void writeSamples(const std::string& path, const std::vector<float>& samples) {
    writeText(path,
              std::string(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float)));
}

// The recording said `count` times, each followed by a second of silence: a clip of several
// utterances that spans more than one of the job's windows when count is large.
std::vector<float> repeatedGoForward(int count, int64_t& periodSamples) {
    const std::vector<float> once = goForwardSamples();
    periodSamples = static_cast<int64_t>(once.size()) + 1000 * samplesPerMs;
    std::vector<float> samples;
    for (int i = 0; i < count; ++i) {
        samples.insert(samples.end(), once.begin(), once.end());
        samples.insert(samples.end(), 1000 * samplesPerMs, 0.0f);
    }
    return samples;
}

class PocketSphinxRecognition : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string_view(KAVRO_ENGINE_RECOGNISER) != "pocketsphinx")
            GTEST_SKIP() << "built with " KAVRO_ENGINE_RECOGNISER;
        ASSERT_TRUE(pathExists(goForward)) << "install pocketsphinx-testdata";
        ASSERT_EQ(engine().aiPrepare(), 1);
    }

    static const EngineExports& engine() { return shippedEngine(); }

    int32_t transcribe(const std::string& language, const char* model = kInstalledSpeechModelFolder) const {
        return engine().aiTranscribe(model, audio.c_str(), language.c_str(), output.c_str());
    }

    // The job on another thread, its progress read as the application polls it; with cancelAt the
    // job is cancelled once the progress reaches it. The result and every distinct reading.
    std::pair<int32_t, std::vector<int32_t>> transcribeWatchingProgress(std::optional<int32_t> cancelAt) {
        std::atomic_bool done = false;
        std::vector<int32_t> seen;
        auto job = std::async(std::launch::async, [&] {
            const int32_t result = transcribe("en");
            done = true;
            return result;
        });
        while (!done) {
            const int32_t progress = engine().aiProgress();
            if (seen.empty() || seen.back() != progress) seen.push_back(progress);
            if (cancelAt && progress >= *cancelAt) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (cancelAt) engine().aiCancel();
        return {job.get(), seen};
    }

    TempFolder folder;
    std::string audio = folder.file("audio.f32");
    std::string output = folder.file("transcript.tsv");
};

TEST_F(PocketSphinxRecognition, RecognisesTheRecordingExactlyInEnglishAndAuto) {
    const std::vector<float> samples = goForwardSamples();
    writeSamples(audio, samples);
    const int64_t clipMs = static_cast<int64_t>(samples.size()) / samplesPerMs;
    for (const std::string language : {"en", "auto"}) {
        SCOPED_TRACE(language);
        std::filesystem::remove(output);
        ASSERT_EQ(engine().aiPrepare(), 1);
        ASSERT_EQ(transcribe(language), 1);
        const auto lines = readTranscript(output);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, "go forward ten meters");
        EXPECT_GT(lines[0].startMs, 0);
        EXPECT_LT(lines[0].startMs, lines[0].endMs);
        EXPECT_LE(lines[0].endMs, clipMs);
        EXPECT_EQ(engine().aiProgress(), 100);
    }
}

// Each utterance is one cue timed where it is said, across the job's 30-second windows.
TEST_F(PocketSphinxRecognition, TimesEachUtteranceWhereItIsSaid) {
    int64_t period = 0;
    const int count = 14;  // about 53 s: two windows
    writeSamples(audio, repeatedGoForward(count, period));
    const int64_t periodMs = period / samplesPerMs;
    ASSERT_EQ(transcribe("en"), 1);
    const auto lines = readTranscript(output);
    // The window break at 30 s may cut the one utterance it falls in; every other one is exact.
    ASSERT_GE(lines.size(), static_cast<size_t>(count - 1));
    int64_t previousEnd = 0;
    int exact = 0;
    for (const auto& line : lines) {
        EXPECT_GE(line.startMs, previousEnd);
        EXPECT_LT(line.startMs, line.endMs);
        previousEnd = line.endMs;
        if (line.text != "go forward ten meters") continue;
        ++exact;
        const int64_t copy = line.startMs / periodMs;
        EXPECT_LE(line.endMs, copy * periodMs + periodMs) << line.startMs;
    }
    EXPECT_GE(exact, count - 1);
    EXPECT_LE(previousEnd, count * periodMs);
}

TEST_F(PocketSphinxRecognition, ReportsRisingProgressAndHonoursACancelMidJob) {
    int64_t period = 0;
    writeSamples(audio, repeatedGoForward(40, period));  // about 150 s
    const auto [result, seen] = transcribeWatchingProgress(40);
    EXPECT_EQ(result, -2);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    ASSERT_FALSE(seen.empty());
    EXPECT_GE(seen.back(), 40);
    EXPECT_LT(seen.back(), 100);
}

TEST_F(PocketSphinxRecognition, ReachesOneHundredOnlyAtTheEnd) {
    int64_t period = 0;
    writeSamples(audio, repeatedGoForward(3, period));
    const auto [result, seen] = transcribeWatchingProgress(std::nullopt);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_THAT(seen, ::testing::Each(::testing::Le(100)));
    EXPECT_EQ(engine().aiProgress(), 100);
}

// French, translation and a model folder that is not the package's end on the job's failure.
TEST_F(PocketSphinxRecognition, RefusesWhatTheModelCannotDo) {
    writeSamples(audio, goForwardSamples());
    const std::string notAFolder = folder.file("model.bin");
    writeText(notAFolder, "model");
    const std::string emptyFolder = folder.file("empty");
    std::filesystem::create_directory(emptyFolder);
    const struct {
        const char* language;
        std::string model;
    } cases[] = {
        {"fr", kInstalledSpeechModelFolder},
        {"translate:en", kInstalledSpeechModelFolder},
        {"translate:auto", kInstalledSpeechModelFolder},
        {"en", notAFolder},
        {"en", emptyFolder},
        {"en", folder.file("missing")},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(std::string(refused.language) + " " + refused.model);
        ASSERT_EQ(engine().aiPrepare(), 1);
        EXPECT_EQ(transcribe(refused.language, refused.model.c_str()), -1);
        EXPECT_FALSE(pathExists(output));
    }
}

}  // namespace
}  // namespace kavro::engine::testing
